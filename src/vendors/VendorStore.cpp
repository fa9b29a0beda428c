/*
 * Reads and writes the company tables through the connection it is given, turning recordset rows
 * into plain structs. Single-column writes share one path: columnOf() turns an enum value into a
 * column name, the value is brought to its stored form, and a bound UPDATE tells whether a row
 * changed. New image bytes must pass isImage() before they are stored, while empty bytes clear a
 * contact picture or a logo. Work made of several writes runs in an ado::Transaction, and
 * removeVendor() recalculates budgets only after its own has committed.
 */
#include "VendorStore.h"

#include "domain/CNvFunctions.h"
#include "ado/Connection.h"
#include "ado/Transaction.h"

#include <QBuffer>
#include <QImageReader>

#include <set>
#include <utility>

namespace {

// The name returned is pasted into SQL by write() and distinctValues(), since a column name cannot
// be bound as a parameter. It therefore comes only from the literals here, not from a caller's
// text.
const char *columnOf(VendorStore::Field field)
{
    using F = VendorStore::Field;
    switch (field) {
    case F::CompanyName: return "CompanyName";
    case F::Address: return "Address";
    case F::City: return "City";
    case F::State: return "State";
    case F::PostalCode: return "PostalCode";
    case F::Country: return "Country";
    case F::MainBusinessLine: return "MainBusinessLine";
    case F::MainFaxLine: return "MainFaxLine";
    case F::WWW: return "WWW";
    case F::Specialties: return "Specialties";
    case F::Notes: return "Notes";
    case F::AvgPrice: return "AvgPrice";
    case F::PerUnit: return "PerUnit";
    case F::Tax: return "Tax";
    case F::Tip: return "Tip";
    case F::ReportFooter: return "ReportFooter";
    case F::FontName: return "FontName";
    case F::FontSize: return "FontSize";
    case F::FontBold: return "FontBold";
    case F::FontItalic: return "FontItalic";
    case F::FontColor: return "FontColor";
    }
    return "CompanyName";
}

// The overload for VendorContacts, used by writeContact(). A new ContactField needs its column
// here and, to be read back, in ContactColumns and contactOf().
const char *columnOf(VendorStore::ContactField field)
{
    using F = VendorStore::ContactField;
    switch (field) {
    case F::Title: return "Title";
    case F::FirstName: return "FirstName";
    case F::LastName: return "LastName";
    case F::Suffix: return "Suffix";
    case F::Nickname: return "Nickname";
    case F::JobTitle: return "JobTitle";
    case F::Phone: return "Phone";
    case F::Fax: return "Fax";
    case F::Mobile: return "Mobile";
    case F::Pager: return "Pager";
    case F::EMail: return "EMail";
    case F::ContactNotes: return "ContactNotes";
    case F::ReportOrder: return "ReportOrder";
    }
    return "FirstName";
}

// Brings a value to the form its column holds before write() binds it. Text is trimmed, so " Acme
// " is stored as "Acme"; text that is no number, such as "abc", becomes 0 in a numeric column.
QVariant storedValue(VendorStore::Field field, const QVariant &value)
{
    using F = VendorStore::Field;
    switch (field) {
    case F::AvgPrice:
        // The variant must hold exactly a Currency. Another type, a double such as 12.5 included,
        // is stored as a default Currency and not converted.
        return value.canConvert<Currency>() && value.userType() == qMetaTypeId<Currency>() ? value
                                                                                            : QVariant::fromValue(Currency());
    case F::Tax:
    case F::Tip:
    case F::FontSize: return value.toDouble();
    case F::FontBold:
    // True is kept as -1, the value ensureMyCompany() also writes for its flag, so readers test
    // for non-zero and not for 1.
    case F::FontItalic: return value.toBool() ? -1 : 0;
    case F::FontColor: return value.toInt();
    default: return value.toString().trimmed();
    }
}

} // namespace

// Builds the text from left to right; a part made only of spaces counts as blank. The comma comes
// with the suffix step, so it stands either way: Lee with only the first name Ann gives "Lee,
// Ann", and with suffix Sr. and title Dr. as well it gives "Lee Sr., Dr. Ann".
QString VendorContactRow::displayName() const
{
    const auto blank = [](const QString &part) { return part.trimmed().isEmpty(); };
    QString name = LastName;
    name += blank(Suffix) ? QStringLiteral(", ") : QLatin1Char(' ') + Suffix + QStringLiteral(", ");
    if (!blank(Title))
        name += Title + QLatin1Char(' ');
    if (!blank(FirstName))
        name += FirstName;
    if (!blank(Nickname))
        name += QStringLiteral(" (") + Nickname + QLatin1Char(')');
    return name;
}

std::optional<VendorRow> VendorStore::vendor(qint32 vendorID) const
{
    ado::Recordset rs = m_db.Open(QStringLiteral("SELECT * FROM Vendors WHERE VendorID = ?"), {vendorID});
    if (rs.EOF_())
        return std::nullopt;
    VendorRow v;
    v.VendorID = rs["VendorID"].toInt();
    v.CompanyName = rs["CompanyName"].toString();
    v.Address = rs["Address"].toString();
    v.City = rs["City"].toString();
    v.State = rs["State"].toString();
    v.PostalCode = rs["PostalCode"].toString();
    v.Country = rs["Country"].toString();
    v.MainBusinessLine = rs["MainBusinessLine"].toString();
    v.MainFaxLine = rs["MainFaxLine"].toString();
    v.WWW = rs["WWW"].toString();
    v.Specialties = rs["Specialties"].toString();
    v.Notes = rs["Notes"].toString();
    v.PerUnit = rs["PerUnit"].toString();
    v.AvgPrice = rs["AvgPrice"].toCurrency();
    v.Tax = rs["Tax"].toDouble();
    v.Tip = rs["Tip"].toDouble();
    v.MyCompany = rs["MyCompany"].toLongLong() != 0;
    v.ReportFooter = rs["ReportFooter"].toString();
    v.FontName = rs["FontName"].toString();
    v.FontSize = rs["FontSize"].toDouble();
    v.FontBold = rs["FontBold"].toLongLong() != 0;
    v.FontItalic = rs["FontItalic"].toLongLong() != 0;
    v.FontColor = rs["FontColor"].toInt();
    return v;
}

std::optional<bool> VendorStore::isMyCompany(qint32 vendorID) const
{
    const QVariant flag = m_db.Scalar(QStringLiteral("SELECT MyCompany FROM Vendors WHERE VendorID = ?"), {vendorID});
    if (flag.isNull())
        return std::nullopt;
    return flag.toLongLong() != 0;
}

// Leaves exactly one row flagged MyCompany. With flagged rows 4 and 9, MIN gives 4 and row 9 is
// deleted; with none, MIN over no rows is NULL and a new row is inserted.
qint32 VendorStore::ensureMyCompany()
{
    ado::Transaction tx(m_db);
    const QVariant first = m_db.Scalar(QStringLiteral("SELECT MIN(VendorID) FROM Vendors WHERE MyCompany <> 0"));
    qint32 id = 0;
    if (first.isNull()) {
        m_db.Execute(QStringLiteral("INSERT INTO Vendors (CompanyName, MyCompany, System) VALUES (?, -1, 0)"),
                     {QStringLiteral("My Company")});
        // Read straight after the insert, because the ImageLibrary insert below would replace the
        // last inserted id.
        id = qint32(m_db.LastInsertID());
    } else {
        id = first.toInt();
        m_db.Execute(QStringLiteral("DELETE FROM Vendors WHERE MyCompany <> 0 AND VendorID <> ?"), {id});
    }
    m_db.Execute(QStringLiteral("INSERT INTO ImageLibrary (VendorID) SELECT ? WHERE NOT EXISTS "
                                "(SELECT 1 FROM ImageLibrary WHERE VendorID = ?)"),
                 {id, id});
    tx.commit();
    return id;
}

bool VendorStore::write(qint32 vendorID, Field field, const QVariant &value)
{
    const QString sql = QStringLiteral("UPDATE Vendors SET %1 = ? WHERE VendorID = ?").arg(QLatin1String(columnOf(field)));
    return m_db.Execute(sql, {storedValue(field, value), vendorID}) > 0;
}

QStringList VendorStore::distinctValues(Field field) const
{
    const QString column = QLatin1String(columnOf(field));
    ado::Recordset rs = m_db.Open(QStringLiteral("SELECT DISTINCT %1 FROM Vendors ORDER BY %1").arg(column));
    QStringList values;
    for (; !rs.EOF_(); rs.MoveNext()) {
        const QString v = rs.field(0).toString();
        // DISTINCT compares stored values, while this list holds their text. Values that differ in
        // the table but read as the same text are kept once, in the database's order.
        if (!values.contains(v))
            values << v;
    }
    return values;
}

// Both queries give the same column names, so one loop fills the rows for either. A company linked
// to three categories gives three grouped rows; one without links gives none there because of the
// inner joins, though the flat list shows it.
QList<VendorSummaryRow> VendorStore::summary(bool grouped, qint32 categoryID) const
{
    const QString company = QStringLiteral("Vendors.CompanyName, Vendors.MainBusinessLine, Vendors.MainFaxLine, Vendors.WWW, "
                                           "Vendors.Specialties, Vendors.MyCompany ");
    ado::Recordset rs;
    if (!grouped) {
        rs = m_db.Open(QStringLiteral("SELECT Vendors.VendorID, 1 AS CategoryID, 'Category' AS Category, ") + company
                       + QStringLiteral("FROM Vendors WHERE Vendors.System = 0 ORDER BY CompanyName"));
    } else {
        const QString sql = QStringLiteral("SELECT Vendors.VendorID, ExpenseCategories.CategoryID, ExpenseCategories.Category, ") + company
                            + QStringLiteral("FROM ExpenseCategories INNER JOIN (Vendors INNER JOIN CategoriesToVendors "
                                             "ON Vendors.VendorID = CategoriesToVendors.VendorID) "
                                             "ON ExpenseCategories.CategoryID = CategoriesToVendors.CategoryID "
                                             "WHERE Vendors.System = 0 %1ORDER BY ExpenseCategories.Category, CompanyName");
        // %1 takes either the extra condition or nothing. The condition ends in a blank because
        // ORDER BY follows the marker directly, and its ? needs the bound id that the unfiltered
        // call leaves out.
        rs = categoryID > 0 ? m_db.Open(sql.arg(QStringLiteral("AND ExpenseCategories.CategoryID = ? ")), {categoryID})
                            : m_db.Open(sql.arg(QString()));
    }
    QList<VendorSummaryRow> rows;
    for (; !rs.EOF_(); rs.MoveNext()) {
        VendorSummaryRow r;
        r.VendorID = rs["VendorID"].toInt();
        r.CategoryID = rs["CategoryID"].toInt();
        r.Category = rs["Category"].toString();
        r.CompanyName = rs["CompanyName"].toString();
        r.MainBusinessLine = rs["MainBusinessLine"].toString();
        r.MainFaxLine = rs["MainFaxLine"].toString();
        r.WWW = rs["WWW"].toString();
        r.Specialties = rs["Specialties"].toString();
        r.MyCompany = rs["MyCompany"].toBool();
        rows << r;
    }
    return rows;
}

bool VendorStore::renameCategory(qint32 categoryID, const QString &name)
{
    return m_db.Execute(QStringLiteral("UPDATE ExpenseCategories SET Category = ? WHERE CategoryID = ?"), {name.trimmed(), categoryID}) > 0;
}

QList<ExpenseCategoryChoice> VendorStore::categories() const
{
    ado::Recordset rs = m_db.Open(QStringLiteral("SELECT CategoryID, Category FROM ExpenseCategories ORDER BY Category"));
    QList<ExpenseCategoryChoice> list;
    for (; !rs.EOF_(); rs.MoveNext())
        list.append({rs["CategoryID"].toInt(), rs["Category"].toString()});
    return list;
}

QList<qint32> VendorStore::servedCategories(qint32 vendorID) const
{
    ado::Recordset rs = m_db.Open(QStringLiteral("SELECT CategoryID FROM CategoriesToVendors WHERE VendorID = ? ORDER BY CategoryID"),
                                  {vendorID});
    QList<qint32> ids;
    for (; !rs.EOF_(); rs.MoveNext())
        ids << rs.field(0).toInt();
    return ids;
}

// INSERT OR IGNORE passes over a pair that a uniqueness constraint already holds, and DELETE finds
// nothing for an absent one. Both then report 0 rows, which becomes false.
bool VendorStore::setServed(qint32 vendorID, qint32 categoryID, bool served)
{
    if (served)
        return m_db.Execute(QStringLiteral("INSERT OR IGNORE INTO CategoriesToVendors (CategoryID, VendorID) VALUES (?, ?)"),
                            {categoryID, vendorID}) > 0;
    return m_db.Execute(QStringLiteral("DELETE FROM CategoriesToVendors WHERE CategoryID = ? AND VendorID = ?"),
                        {categoryID, vendorID}) > 0;
}

namespace {
VendorContactRow contactOf(const ado::Recordset &rs)
{
    VendorContactRow c;
    c.ContactID = rs["ContactID"].toInt();
    c.VendorID = rs["VendorID"].toInt();
    c.Title = rs["Title"].toString();
    c.FirstName = rs["FirstName"].toString();
    c.LastName = rs["LastName"].toString();
    c.Suffix = rs["Suffix"].toString();
    c.Nickname = rs["Nickname"].toString();
    c.JobTitle = rs["JobTitle"].toString();
    c.Phone = rs["Phone"].toString();
    c.Fax = rs["Fax"].toString();
    c.Mobile = rs["Mobile"].toString();
    c.Pager = rs["Pager"].toString();
    c.EMail = rs["EMail"].toString();
    c.ContactNotes = rs["ContactNotes"].toString();
    c.ReportOrder = rs["ReportOrder"].toInt();
    return c;
}
// Must name each column contactOf() reads. ContactPic is left out, so listing people does not load
// their images; contactPicture() fetches one when asked.
const QString ContactColumns = QStringLiteral("ContactID, VendorID, Title, FirstName, LastName, Suffix, Nickname, JobTitle, "
                                              "Phone, Fax, Mobile, Pager, EMail, ContactNotes, ReportOrder");
} // namespace

QList<VendorContactRow> VendorStore::contacts(qint32 vendorID) const
{
    ado::Recordset rs = m_db.Open(QStringLiteral("SELECT %1 FROM VendorContacts WHERE VendorID = ? "
                                                 "ORDER BY LastName, Suffix, FirstName, ContactID").arg(ContactColumns),
                                  {vendorID});
    QList<VendorContactRow> list;
    for (; !rs.EOF_(); rs.MoveNext())
        list << contactOf(rs);
    return list;
}

std::optional<VendorContactRow> VendorStore::contact(qint32 contactID) const
{
    ado::Recordset rs = m_db.Open(QStringLiteral("SELECT %1 FROM VendorContacts WHERE ContactID = ?").arg(ContactColumns), {contactID});
    if (rs.EOF_())
        return std::nullopt;
    return contactOf(rs);
}

qint32 VendorStore::addContact(qint32 vendorID, const QString &title, const QString &firstName, const QString &lastName,
                               const QString &suffix)
{
    m_db.Execute(QStringLiteral("INSERT INTO VendorContacts (VendorID, Title, FirstName, LastName, Suffix) VALUES (?, ?, ?, ?, ?)"),
                 {vendorID, title.trimmed(), firstName.trimmed(), lastName.trimmed(), suffix.trimmed()});
    return qint32(m_db.LastInsertID());
}

bool VendorStore::removeContact(qint32 contactID)
{
    return m_db.Execute(QStringLiteral("DELETE FROM VendorContacts WHERE ContactID = ?"), {contactID}) > 0;
}

bool VendorStore::writeContact(qint32 contactID, ContactField field, const QString &value)
{
    const QString sql = QStringLiteral("UPDATE VendorContacts SET %1 = ? WHERE ContactID = ?").arg(QLatin1String(columnOf(field)));
    // ReportOrder is kept as a number: " 3 " is stored as 3, and text that is not a number as 0.
    // The other columns take the trimmed text.
    const QVariant stored = field == ContactField::ReportOrder ? QVariant(value.trimmed().toLongLong()) : QVariant(value.trimmed());
    return m_db.Execute(sql, {stored, contactID}) > 0;
}

QByteArray VendorStore::contactPicture(qint32 contactID) const
{
    return m_db.Scalar(QStringLiteral("SELECT ContactPic FROM VendorContacts WHERE ContactID = ?"), {contactID}).toByteArray();
}

// Tells three cases apart: empty bytes store NULL and clear the picture, image bytes are stored,
// and anything else returns false before the database is touched. False can also mean that the
// contact no longer exists.
bool VendorStore::setContactPicture(qint32 contactID, const QByteArray &image)
{
    if (!image.isEmpty() && !isImage(image))
        return false;
    const QVariant value = image.isEmpty() ? QVariant() : QVariant(image);
    return m_db.Execute(QStringLiteral("UPDATE VendorContacts SET ContactPic = ? WHERE ContactID = ?"), {value, contactID}) > 0;
}

QList<VendorPicRow> VendorStore::pictures(qint32 vendorID) const
{
    ado::Recordset rs = m_db.Open(QStringLiteral("SELECT PicID, PicName, PicDescription FROM VendorPics WHERE VendorID = ? ORDER BY PicName, PicID"),
                                  {vendorID});
    QList<VendorPicRow> list;
    for (; !rs.EOF_(); rs.MoveNext())
        list.append({rs["PicID"].toInt(), rs["PicName"].toString(), rs["PicDescription"].toString()});
    return list;
}

QByteArray VendorStore::picture(qint32 picID) const
{
    return m_db.Scalar(QStringLiteral("SELECT VendorPic FROM VendorPics WHERE PicID = ?"), {picID}).toByteArray();
}

// Empty bytes fail isImage() too, so no row is added without an image. A refusal gives 0, which
// callers must test for before using the result as a PicID.
qint32 VendorStore::addPicture(qint32 vendorID, const QString &name, const QString &description, const QByteArray &image)
{
    if (!isImage(image))
        return 0;
    m_db.Execute(QStringLiteral("INSERT INTO VendorPics (VendorID, PicName, PicDescription, VendorPic) VALUES (?, ?, ?, ?)"),
                 {vendorID, name, description, image});
    return qint32(m_db.LastInsertID());
}

bool VendorStore::removePicture(qint32 picID)
{
    return m_db.Execute(QStringLiteral("DELETE FROM VendorPics WHERE PicID = ?"), {picID}) > 0;
}

// Empty bytes are refused here, unlike in setContactPicture(), so a picture cannot be cleared this
// way; removePicture() takes the whole row away.
bool VendorStore::replacePicture(qint32 picID, const QByteArray &image)
{
    if (!isImage(image))
        return false;
    return m_db.Execute(QStringLiteral("UPDATE VendorPics SET VendorPic = ? WHERE PicID = ?"), {image, picID}) > 0;
}

bool VendorStore::renamePicture(qint32 picID, const QString &name)
{
    return m_db.Execute(QStringLiteral("UPDATE VendorPics SET PicName = ? WHERE PicID = ?"), {name, picID}) > 0;
}

bool VendorStore::describePicture(qint32 picID, const QString &description)
{
    return m_db.Execute(QStringLiteral("UPDATE VendorPics SET PicDescription = ? WHERE PicID = ?"), {description.trimmed(), picID}) > 0;
}

QByteArray VendorStore::logo(qint32 vendorID) const
{
    return m_db.Scalar(QStringLiteral("SELECT ImageBLOB FROM ImageLibrary WHERE VendorID = ?"), {vendorID}).toByteArray();
}

// An UPDATE alone would change nothing for a company without an ImageLibrary row, so the row is
// created first when needed. Both steps are committed together.
bool VendorStore::setLogo(qint32 vendorID, const QByteArray &image)
{
    if (!image.isEmpty() && !isImage(image))
        return false;
    const QVariant value = image.isEmpty() ? QVariant() : QVariant(image);
    ado::Transaction tx(m_db);
    m_db.Execute(QStringLiteral("INSERT INTO ImageLibrary (VendorID) SELECT ? WHERE NOT EXISTS "
                                "(SELECT 1 FROM ImageLibrary WHERE VendorID = ?)"),
                 {vendorID, vendorID});
    const bool changed = m_db.Execute(QStringLiteral("UPDATE ImageLibrary SET ImageBLOB = ? WHERE VendorID = ?"), {value, vendorID}) > 0;
    tx.commit();
    return changed;
}

qint32 VendorStore::addVendor(const QString &companyName, const QList<qint32> &categoryIDs)
{
    ado::Transaction tx(m_db);
    m_db.Execute(QStringLiteral("INSERT INTO Vendors (CompanyName, System, MyCompany) VALUES (?, 0, 0)"), {companyName});
    // Taken before the link inserts, which would move the last inserted id on.
    const qint32 id = qint32(m_db.LastInsertID());
    for (const qint32 categoryID : categoryIDs)
        m_db.Execute(QStringLiteral("INSERT OR IGNORE INTO CategoriesToVendors (CategoryID, VendorID) VALUES (?, ?)"), {categoryID, id});
    tx.commit();
    return id;
}

// Works in two stages: the rows go in one transaction, then the budget lines that lost a chosen
// quote are recalculated. If a recalculation throws, the removal is already committed and stays.
bool VendorStore::removeVendor(qint32 vendorID)
{
    std::set<std::pair<qint32, qint32>> chosen; // (EventID, CategoryID) whose chosen quote goes
    {
        ado::Transaction tx(m_db);
        // Must run before the deletes, since the quotes may go with the company and their events
        // and categories could then not be found. The set keeps a pair once: two chosen quotes for
        // event 7, category 3 cause one recalculation.
        ado::Recordset rs = m_db.Open(QStringLiteral("SELECT EventID, CategoryID FROM VendorAssignments "
                                                     "WHERE VendorID = ? AND Selected <> 0"),
                                      {vendorID});
        for (; !rs.EOF_(); rs.MoveNext())
            chosen.emplace(rs["EventID"].toInt(), rs["CategoryID"].toInt());
        m_db.Execute(QStringLiteral("DELETE FROM CategoriesToVendors WHERE VendorID = ?"), {vendorID});
        // The System = 0 condition keeps built-in rows. For such a row or an unknown id the
        // function leaves here, before commit() and before the budget loop.
        if (m_db.Execute(QStringLiteral("DELETE FROM Vendors WHERE VendorID = ? AND System = 0"), {vendorID}) == 0)
            return false;
        tx.commit();
    }
    // The roll-up reads through a connection of its own: it runs once the
    // deletion is committed.
    const CNvFunctions nv;
    for (const auto &[eventID, categoryID] : chosen)
        nv.UpdateMasterBudget(eventID, categoryID, 0);
    return true;
}

// Accepts bytes that a Qt image reader recognises and for which it reports a width and height
// above 0. A format handler that cannot tell the size gives an invalid QSize, which counts as
// empty. The pixels are not decoded, so passing does not prove that the whole picture loads.
bool VendorStore::isImage(const QByteArray &bytes)
{
    if (bytes.isEmpty())
        return false;
    QBuffer buffer;
    buffer.setData(bytes);
    buffer.open(QIODevice::ReadOnly);
    // The reader only points at the buffer, so the buffer is declared first and outlives it; it
    // must also be open for reading by now.
    QImageReader reader(&buffer);
    return reader.canRead() && !reader.size().isEmpty();
}
