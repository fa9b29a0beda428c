/*
 * Sets up events and sub-events from the default tables, rolls worksheets and payments up into the
 * budget, counts replies, and writes the names for envelopes, labels, stationery and party lists.
 * Merge names take one path: GetMergeNames reads the configuration and hands it to the family or
 * the individual writer, which collects people and addresses and lets NameText form the text. Rows
 * marked Freeze survive a rewrite and keep their family or guest from getting a second row. Some
 * methods open a connection of their own, others work on the caller's and leave it open.
 */
#include "CNvFunctions.h"

#include "core/CDBConnection.h"
#include "core/CurrentEvent.h"
#include "NameText.h"
#include "WorksheetMath.h"
#include "ado/Transaction.h"
#include "appinfo.h"
#include "msgbox.h"

#include <QCursor>
#include <QGuiApplication>
#include <QHash>
#include <QSet>

#include <functional>
#include <optional>

using namespace LabelConfiguration;

namespace {

// The hourglass while a long call blocks the window, where there is a window.
class BusyCursor
{
public:
    // An override cursor needs a QGuiApplication; under a plain QCoreApplication, or none, the
    // object does nothing and m_active stays false.
    BusyCursor()
    {
        if (qobject_cast<QGuiApplication *>(QCoreApplication::instance())) {
            QGuiApplication::setOverrideCursor(QCursor(Qt::WaitCursor));
            m_active = true;
        }
    }
    ~BusyCursor() { restore(); }
    BusyCursor(const BusyCursor &) = delete;
    BusyCursor &operator=(const BusyCursor &) = delete;

    // Can be called early, before a message is shown. Qt keeps override cursors on a stack, so the
    // flag is cleared to stop the destructor from taking off one that belongs to somebody else.
    void restore()
    {
        if (m_active)
            QGuiApplication::restoreOverrideCursor();
        m_active = false;
    }

private:
    bool m_active = false;
};

void showSetUpError(const QString &failure)
{
    MsgBox(QStringLiteral("An error has occurred while setting up your event: ") + failure, vbCritical + vbOKOnly, appinfo::ProductName());
}

// Runs a set-up on a connection opened for it; a connection that cannot be
// opened is reported as the set-up's own failure.
bool onConnectionOfItsOwn(const std::function<bool(ado::Connection &)> &setUp, const std::function<void(const ado::Error &)> &report)
{
    // The optional lets the connection be opened inside the try and live on after it. Only the
    // failure to open is reported here; setUp runs outside the try and has to report its own
    // errors.
    std::optional<CDBConnection> connection;
    try {
        connection.emplace();
    } catch (const ado::Error &e) {
        report(e);
        return false;
    }
    const bool done = setUp(*connection->DBConnection());
    // The set-up's result is kept in done, so closing the connection does not affect what is
    // returned.
    if (connection->DBConnection()->IsOpen())
        connection->CloseConnection();
    return done;
}

// The message of the name texts: the error number in decimal and the text.
void showNameError(qint32 number, const QString &description)
{
    MsgBox(QString::number(number) + QStringLiteral(" : ") + description, vbExclamation, appinfo::ProductName());
}

// Keeps a database null apart from an empty text, a difference that toString alone would not pass
// on to AddressBlock.
std::optional<QString> optionalText(const ado::Field &field)
{
    if (field.isNull())
        return std::nullopt;
    return field.toString();
}

// Reads the recordset's current row, which must hold the fields of PersonColumns; a field added
// here has to be added to that list too.
NameText::Person personOf(const ado::Recordset &rs)
{
    NameText::Person p;
    p.GuestID = rs["GuestID"].toLongLong();
    p.Type = rs["Type"].toInt();
    p.GTitle = rs["GTitle"].toString();
    p.GFName = rs["GFName"].toString();
    p.GCName = rs["GCName"].toString();
    p.GLName = rs["GLName"].toString();
    p.GSuffix = rs["GSuffix"].toString();
    p.GuestOf = rs["GuestOf"].toBool();
    return p;
}

// Needs the fields of AddressColumns in the current row. The four parts of the block pass a null
// on as nullopt, while Country is read as plain text.
NameText::PostalAddress addressOf(const ado::Recordset &rs)
{
    return {NameText::AddressBlock(optionalText(rs["Address"]), optionalText(rs["City"]), optionalText(rs["State"]),
                                   optionalText(rs["PostalCode"])),
            rs["Country"].toString()};
}

// The prefixes bind these lists to their queries: a query using them must call GuestNames g and
// GroupIDs gr.
const QString PersonColumns = QStringLiteral("g.GuestID, g.Type, g.GTitle, g.GFName, g.GCName, g.GLName, g.GSuffix, g.GuestOf");
const QString AddressColumns = QStringLiteral("gr.Address, gr.City, gr.State, gr.PostalCode, gr.Country");
// Oldest first; a person without an age after those with one.
const QString ByAge = QStringLiteral("CASE WHEN g.Age IS NULL THEN 1 ELSE 0 END, g.Age DESC");

// The people invited to a party by invitation (PartyGroupID), the primary
// invitee first, then by Type, then oldest first. Who of them is named is
// the configuration's choice (NameText::Family).
QHash<qint64, QList<NameText::Person>> invitedPeople(ado::Connection &db, qint32 partyID, std::optional<qint64> partyGroupID = {})
{
    // Invitees is joined on the guest and the party together, so members of the group who are not
    // invited to this party are left out.
    QString sql = QStringLiteral("SELECT pd.PartyGroupID, %1 FROM PartyDetails pd"
                                 " INNER JOIN GuestNames g ON g.GroupID = pd.GroupID"
                                 " INNER JOIN Invitees i ON i.GuestID = g.GuestID AND i.PartyID = pd.PartyID"
                                 " WHERE pd.PartyID = ?")
                      .arg(PersonColumns);
    QVariantList params{partyID};
    // The extra condition and its parameter are added together, which keeps the question marks and
    // the values in the same order.
    if (partyGroupID) {
        sql += QStringLiteral(" AND pd.PartyGroupID = ?");
        params << *partyGroupID;
    }
    // GuestID comes last so that people of the same type and age keep a repeatable order, and with
    // it the names on a label.
    sql += QStringLiteral(" ORDER BY pd.PartyGroupID, i.\"Primary\", g.Type, %1, g.GuestID").arg(ByAge);
    QHash<qint64, QList<NameText::Person>> people;
    // Appending keeps the query's order within each invitation. An invitation without invited
    // people gets no entry, so callers look it up with value(), which then returns an empty list.
    for (ado::Recordset rs = db.Open(sql, params); !rs.EOF_(); rs.MoveNext())
        people[rs["PartyGroupID"].toLongLong()] << personOf(rs);
    return people;
}

// The invitation row must hold ChildFlag and the fields of AddressColumns. People are expected in
// the order in which they are to be named, as nothing is sorted here.
NameText::Group groupOf(const ado::Recordset &invitation, QList<NameText::Person> people)
{
    NameText::Group group;
    group.people = std::move(people);
    group.childrenByName = invitation["ChildFlag"].toLongLong() != 0;
    group.address = addressOf(invitation);
    return group;
}

// Any ID other than Formal means the casual label. A column name cannot be bound as a parameter
// and is put into the SQL as text, so only these two fixed names can come out.
QString partyLabelColumn(qint32 paperID)
{
    return paperID == PaperType::Formal ? QStringLiteral("FormalLabel") : QStringLiteral("CasualLabel");
}

// Where a paper item keeps its configuration and its merge-name rows.
struct PaperTables
{
    QString setup;  // the configuration holder
    QString text;   // the merge-name rows
    QString key;    // the holder's key, also the rows' first column
};

// An empty result means that the paper has no holder and no rows of its own. configurationOf then
// looks for party names, CreateFamilyMergeNames writes to PartyDetails, and
// CreateIndividualMergeNames does nothing.
std::optional<PaperTables> paperTablesOf(qint32 paperType)
{
    switch (paperType) {
    case PaperType::Envelope:
        return PaperTables{QStringLiteral("EnvelopeSetup"), QStringLiteral("EnvelopeText"), QStringLiteral("EnvelopeID")};
    case PaperType::Label:
        return PaperTables{QStringLiteral("LabelSetup"), QStringLiteral("LabelText"), QStringLiteral("LabelSetupID")};
    case PaperType::Stationery:
        return PaperTables{QStringLiteral("StationerySetup"), QStringLiteral("StationeryText"), QStringLiteral("StationeryID")};
    default:
        return std::nullopt;
    }
}

// The configuration of a paper item with its companions; a missing holder
// row fails with the no-current-row error.
NameConfiguration configurationOf(ado::Connection &db, qint32 partyID, qint32 paperID, qint32 paperType)
{
    ado::Recordset rs;
    QString column = QStringLiteral("LabelConfiguration");
    // Envelopes, labels and stationery are found by paperID alone. For party names the row is
    // found by partyID, and paperID only chooses between the formal and the casual configuration.
    if (const auto tables = paperTablesOf(paperType)) {
        rs = db.Open(QStringLiteral("SELECT LabelConfiguration, Separator, ShowChildNamesAs FROM %1 WHERE %2 = ?").arg(tables->setup, tables->key),
                     {paperID});
    } else if (paperType == PaperType::PartyNames) {
        column = paperID == PaperType::Formal ? QStringLiteral("LabelConfiguration1") : QStringLiteral("LabelConfiguration2");
        rs = db.Open(QStringLiteral("SELECT %1, Separator, ShowChildNamesAs FROM Parties WHERE PartyID = ?").arg(column), {partyID});
    } else {
        // An unknown paper type ends here, before GetMergeNames has changed any row.
        throw ado::Error(ado::ErrorNumber::ItemNotFound, QStringLiteral("There are no merge names for paper type %1.").arg(paperType));
    }
    return {rs[column].toInt(), rs["Separator"].toString(), rs["ShowChildNamesAs"].toString()};
}

// GuestIDs already on the item's surviving (frozen) rows.
QSet<qint64> guestsOnRows(ado::Connection &db, const PaperTables &tables, qint32 paperID)
{
    // The query does not look at Freeze: it relies on the caller having deleted the unfrozen rows
    // first.
    QSet<qint64> guests;
    const QString sql = QStringLiteral("SELECT GuestID FROM %1 WHERE %2 = ?").arg(tables.text, tables.key);
    for (ado::Recordset rs = db.Open(sql, {paperID}); !rs.EOF_(); rs.MoveNext()) {
        // One row can name several guests: "12; 15" adds 12 and 15. Blanks are trimmed and empty
        // parts skipped.
        for (const QString &id : rs["GuestID"].toString().split(u';', Qt::SkipEmptyParts))
            guests.insert(id.trimmed().toLongLong());
    }
    return guests;
}

} // namespace

bool CNvFunctions::InitializeEvent(qint32 EventID, qint32 EventTypeID) const
{
    return onConnectionOfItsOwn([&](ado::Connection &db) { return InitializeEvent(db, EventID, EventTypeID); },
                                [](const ado::Error &e) { showSetUpError(e.description()); });
}

// Copies the default expense categories of the event type into the event: for each one a row in
// SPCategories, one or two worksheets, and the default items on each worksheet. The commit comes
// after the last category, so an error on the way never reaches it. An event type without default
// categories adds nothing and still returns true.
bool CNvFunctions::InitializeEvent(ado::Connection &db, qint32 EventID, qint32 EventTypeID) const
{
    BusyCursor busy;
    // The catch blocks only store the text. The message is shown after the try block, when the
    // transaction object is gone, so it is not kept open while the box waits for an answer.
    QString failure;
    try {
        ado::Transaction transaction(db);
        ado::Recordset categories = db.Open(
            QStringLiteral("SELECT d.DefExpCatID, d.CategoryID, d.VendorRequired, d.PercentBgt"
                           " FROM DefExpenseCategories d INNER JOIN ExpenseCategories c ON c.CategoryID = d.CategoryID"
                           " WHERE d.EventTypeID = ? ORDER BY c.Category, d.DefExpCatID"),
            {EventTypeID});
        // Of several built-in vendors linked to the category, the first row is used, which is the
        // one with the lowest VendorID.
        const QString linkedBuiltInVendor = QStringLiteral(
            "SELECT v.VendorID FROM Vendors v INNER JOIN CategoriesToVendors cv ON cv.VendorID = v.VendorID"
            " WHERE v.System <> 0 AND cv.CategoryID = ? ORDER BY v.VendorID");
        const QString addWorksheet = QStringLiteral(
            "INSERT INTO VendorAssignments (EventID, CategoryID, WorkSheetType, VendorID) VALUES (?, ?, ?, ?)");
        // The first parameter is the new worksheet and the second the default category whose items
        // are copied; the worksheet's ID is repeated on every copied row.
        const QString copyItems = QStringLiteral(
            "INSERT INTO Items (VendorAssignmentID, Tax, Tip, Item, Description, Qty, PaidBy)"
            " SELECT ?, Tax, Tip, Item, Description, Qty, PaidBy FROM DefExpenseItems WHERE DefExpCatID = ? ORDER BY ItemID");

        for (ado::Recordset &rs = categories; !rs.EOF_(); rs.MoveNext()) {
            const bool vendorRequired = rs["VendorRequired"].toBool();
            const qint64 defExpCatID = rs["DefExpCatID"].toLongLong();
            const qint64 categoryID = rs["CategoryID"].toLongLong();
            db.Execute(QStringLiteral("INSERT INTO SPCategories (EventID, CategoryID, VendorRequired, PercentBgt) VALUES (?, ?, ?, ?)"),
                       {EventID, categoryID, vendorRequired, rs.value(QStringLiteral("PercentBgt"))});

            ado::Recordset vendor = db.Open(linkedBuiltInVendor, {categoryID});
            // A category without a linked built-in vendor is linked to the built-in vendor with
            // the lowest ID. The query then runs again, so that the line after this block finds a
            // row either way. At least one vendor with System set must exist.
            if (vendor.EOF_()) {
                const ado::Recordset builtIn = db.Open(QStringLiteral("SELECT VendorID FROM Vendors WHERE System <> 0 ORDER BY VendorID"));
                db.Execute(QStringLiteral("INSERT INTO CategoriesToVendors (CategoryID, VendorID) VALUES (?, ?)"),
                           {categoryID, builtIn["VendorID"].value()});
                vendor = db.Open(linkedBuiltInVendor, {categoryID});
            }
            const QVariant vendorID = vendor["VendorID"].value();

            // Worksheet type 0 is the budget and type 1 the actual cost; UpdateMasterBudget
            // chooses the columns it writes by the same numbers.
            db.Execute(addWorksheet, {EventID, categoryID, 0, vendorID});
            // Read straight after the insert, because the next one would replace the value.
            const qint64 budgetSheet = db.LastInsertID();
            qint64 actualSheet = 0;
            // A category that requires a vendor starts with the budget worksheet only. With four
            // default items it gets four Items rows, any other category eight, four on each
            // worksheet.
            if (!vendorRequired) {
                db.Execute(addWorksheet, {EventID, categoryID, 1, vendorID});
                actualSheet = db.LastInsertID();
            }
            db.Execute(copyItems, {budgetSheet, defExpCatID});
            if (!vendorRequired)
                db.Execute(copyItems, {actualSheet, defExpCatID});
        }
        // Reached only when every category has been copied, which makes the set-up whole or
        // absent.
        transaction.commit();
        return true;
    } catch (const ado::Error &e) {
        failure = e.description();
    } catch (const std::exception &e) {
        failure = QString::fromUtf8(e.what());
    }
    // Without this the message box would appear under the hourglass, as busy lives until the
    // method returns.
    busy.restore();
    showSetUpError(failure);
    return false;
}

bool CNvFunctions::InitializeSubEvent(qint32 PartyID, qint32 SubEventID) const
{
    return onConnectionOfItsOwn([&](ado::Connection &db) { return InitializeSubEvent(db, PartyID, SubEventID); },
                                [](const ado::Error &e) { msgbox::ShowUnexpectedError(e); });
}

// Fills four tables with INSERT ... SELECT, so missing defaults simply add no rows and are not an
// error. Nothing here looks for rows the party already has, so it belongs to the creation of a
// party and not to a later refresh.
bool CNvFunctions::InitializeSubEvent(ado::Connection &db, qint32 PartyID, qint32 SubEventID) const
{
    try {
        // The party's set-up comes whole or not at all.
        ado::Transaction transaction(db);
        // The default StageOrder becomes the party's EventOrder, and DefStageOfEventID keeps the
        // link to the default stage.
        db.Execute(QStringLiteral("INSERT INTO StageOfEvents (PartyID, DefStageOfEventID, StageOfEvent, EventOrder)"
                                   " SELECT ?, DefStageOfEventID, StageOfEvent, StageOrder FROM DefSubEventStages WHERE SubEventID = ?"),
                   {PartyID, SubEventID});
        // Adds one stationery item for each default template of the types linked to the sub-event.
        // Document and page geometry are copied into the party's row, so the item can be edited
        // without touching the template.
        db.Execute(QStringLiteral("INSERT INTO StationerySetup (PartyID, StationeryTypeID, TemplateID, Document, TopMargin, BottomMargin,"
                                   " LeftMargin, RightMargin, MultiplePerPage, LabelID, Orientation, PaperSize, Height, Width)"
                                   " SELECT ?, t.StationeryTypeID, t.TemplateID, t.Document, t.TopMargin, t.BottomMargin,"
                                   " t.LeftMargin, t.RightMargin, t.MultiplePerPage, t.LabelID, t.Orientation, t.PaperSize, t.Height, t.Width"
                                   " FROM StationeryTypes st"
                                   " INNER JOIN StationeryTemplates t ON t.StationeryTypeID = st.StationeryTypeID"
                                   " INNER JOIN SubEventsToStationeryTypes s ON s.StationeryTypeID = st.StationeryTypeID"
                                   " WHERE s.SubEventID = ? AND t.\"Default\" = -1"),
                   {PartyID, SubEventID});
        // Envelopes and labels do not depend on the sub-event: each party gets every type marked
        // as default.
        db.Execute(QStringLiteral("INSERT INTO EnvelopeSetup (PartyID, EnvelopeTypeID)"
                                   " SELECT ?, EnvelopeTypeID FROM EnvelopeTypes WHERE \"Default\" <> 0"),
                   {PartyID});
        db.Execute(QStringLiteral("INSERT INTO LabelSetup (PartyID, LabelTypeID)"
                                   " SELECT ?, LabelTypeID FROM LabelTypes WHERE \"Default\" <> 0"),
                   {PartyID});
        transaction.commit();
        return true;
    } catch (const ado::Error &e) {
            msgbox::ShowUnexpectedError(e);
        return false;
    }
}

// Brings the figures of one category in SPCategories up to date from one worksheet. A budget
// worksheet sets Budget; an actual one, or a vendor category without an assignment, sets Actual
// and PaymentsMade. Errors are not caught here and go to the caller.
void CNvFunctions::UpdateMasterBudget(qint32 EventID, qint32 lngCategoryID, qint32 VendorAssignmentID) const
{
    CDBConnection db;
    const ado::Recordset category = db->Open(QStringLiteral("SELECT VendorRequired FROM SPCategories WHERE EventID = ? AND CategoryID = ?"),
                                             {EventID, lngCategoryID});
    // Read without a test for an empty result, so the category must already have its SPCategories
    // row, as InitializeEvent creates it.
    const bool vendorRequired = category["VendorRequired"].toBool();

    // Stays empty when the worksheet is not found under this category. An empty optional equals
    // none of the numbers compared below, so nothing is written then.
    std::optional<int> worksheetType;
    WorksheetMath::Totals totals;
    const ado::Recordset sheet = db->Open(QStringLiteral("SELECT WorkSheetType, Tax, Tip FROM VendorAssignments"
                                                         " WHERE VendorAssignmentID = ? AND CategoryID = ?"),
                                          {VendorAssignmentID, lngCategoryID});
    if (!sheet.EOF_()) {
        worksheetType = sheet["WorkSheetType"].toInt();
        std::vector<WorksheetMath::Line> lines;
        ado::Recordset items = db->Open(QStringLiteral("SELECT Price, Qty, Tax, Tip, Purchased FROM Items WHERE VendorAssignmentID = ?"),
                                        {VendorAssignmentID});
        lines.reserve(size_t(items.RecordCount()));
        for (; !items.EOF_(); items.MoveNext())
            lines.push_back({items["Price"].toCurrency(), items["Qty"].toDouble(), items["Tax"].toBool(), items["Tip"].toBool(),
                             items["Purchased"].toBool()});
        // Tax and Tip of the worksheet are passed as numbers, while those of a line only say
        // whether they apply to it. The last argument is true for an actual worksheet alone.
        totals = WorksheetMath::RollUp(lines, sheet["Tax"].toDouble(), sheet["Tip"].toDouble(), worksheetType == 1);
    }

    Currency amount = totals.amount;
    Currency paid = totals.paid;
    if (vendorRequired) {
        // An ID of 0 stands for no assignment. Type 2 is set so that the update of Actual below
        // runs and puts it to zero instead of leaving the old amount.
        if (VendorAssignmentID == 0) {
            worksheetType = 2;
            amount = Currency();
        }
        ado::Recordset payments = db->Open(QStringLiteral("SELECT Amount FROM PaymentSchedule WHERE VendorAssignmentID = ? AND Paid <> 0"),
                                           {VendorAssignmentID});
        // Only instalments marked as paid count, on top of what the worksheet lines gave: a paid
        // total of 100 with instalments of 200 and 300 becomes 600.
        for (; !payments.EOF_(); payments.MoveNext())
            paid += payments["Amount"].toCurrency();
    }

    // The budget worksheet leaves Actual and PaymentsMade alone, and the other branch leaves
    // Budget alone, so the two worksheets of a category can be rolled up in either order.
    if (worksheetType == 0) {
        db->Execute(QStringLiteral("UPDATE SPCategories SET Budget = ? WHERE CategoryID = ? AND EventID = ?"),
                    {QVariant::fromValue(amount), lngCategoryID, EventID});
    } else if (worksheetType == 1 || worksheetType == 2) {
        db->Execute(QStringLiteral("UPDATE SPCategories SET Actual = ?, PaymentsMade = ? WHERE CategoryID = ? AND EventID = ?"),
                    {QVariant::fromValue(amount), QVariant::fromValue(paid), lngCategoryID, EventID});
    }
    db.CloseConnection();
}

// Writes the label a group carries in GroupIDs, apart from any party. That is why it reads all
// people of the group itself instead of using invitedPeople, and why it asks for the group rules
// of NameText. An unknown group changes nothing.
void CNvFunctions::CreateLabelForGroup(qint32 GroupID, qint32 Options, const QString &Separator, const QString &ShowChildNamesAs,
                                       CDBConnection &cnnNuptiva) const
{
    try {
        ado::Connection &db = *cnnNuptiva.DBConnection();
        const ado::Recordset group = db.Open(
            QStringLiteral("SELECT ChildFlag, Address, City, State, PostalCode, Country FROM GroupIDs WHERE GroupID = ?"), {GroupID});
        if (group.EOF_())
            return;
        QList<NameText::Person> people;
        const QString sql = QStringLiteral("SELECT %1 FROM GuestNames g WHERE g.GroupID = ? ORDER BY g.Type, %2, g.GuestID").arg(PersonColumns, ByAge);
        for (ado::Recordset rs = db.Open(sql, {GroupID}); !rs.EOF_(); rs.MoveNext())
            people << personOf(rs);
        const auto text = NameText::Family(groupOf(group, std::move(people)), {Options, Separator, ShowChildNamesAs}, NameText::Rules::Group);
        // When there is no text to write, the label already stored stays.
        if (!text)
            return;
        db.Execute(QStringLiteral("UPDATE GroupIDs SET Label = ? WHERE GroupID = ?"), {text->label, GroupID});
    } catch (const ado::Error &e) {
        showNameError(e.number(), e.description());
    }
}

// Results holds, in order: invitations, those answered, those unanswered, people invited, people
// coming, people declining, and people not attending whose invitation is unanswered. The first
// three count PartyDetails rows, the others count persons.
void CNvFunctions::AttendanceSummary(qint32 lngPartyID, std::array<qint32, 7> &Results, CDBConnection &cnnNuptiva, qint32 CategoryID) const
{
    ado::Connection &db = *cnnNuptiva.DBConnection();
    QString category;
    QVariantList params{lngPartyID};
    // 0 means all categories. The condition is part of both base queries, so one parameter list
    // fits them all.
    if (CategoryID != 0) {
        category = QStringLiteral(" AND g.CategoryID = ?");
        params << CategoryID;
    }
    const QString groups = QStringLiteral("SELECT COUNT(*) FROM GroupIDs g INNER JOIN PartyDetails pd ON pd.GroupID = g.GroupID"
                                          " WHERE pd.PartyID = ?")
                           + category;
    const QString invitees = QStringLiteral("SELECT COUNT(*) FROM PartyDetails pd"
                                            " INNER JOIN GroupIDs g ON g.GroupID = pd.GroupID"
                                            " INNER JOIN GuestNames gn ON gn.GroupID = pd.GroupID"
                                            " INNER JOIN Invitees i ON i.GuestID = gn.GuestID AND i.PartyID = pd.PartyID"
                                            " WHERE pd.PartyID = ?")
                             + category;
    // Every query runs with the same params, so conditions added in the calls below must not bring
    // a question mark of their own.
    const auto count = [&](const QString &sql) { return qint32(db.Open(sql, params).field(0).toLongLong()); };

    Results[0] = count(groups);
    Results[1] = count(groups + QStringLiteral(" AND pd.RSVPd <> 0"));
    // Taken as the difference, so that answered and unanswered always add up to the total: 40
    // invitations with 25 replies leave 15.
    Results[2] = Results[0] - Results[1];
    Results[3] = count(invitees);
    Results[4] = count(invitees + QStringLiteral(" AND pd.RSVPd <> 0 AND i.Attending <> 0"));
    Results[5] = count(invitees + QStringLiteral(" AND pd.RSVPd <> 0 AND i.Attending = 0"));
    Results[6] = count(invitees + QStringLiteral(" AND pd.RSVPd = 0 AND i.Attending = 0"));
}

// Rewrites the names of one paper item, or the formal or casual labels of a party's invitations,
// as its configuration says.
void CNvFunctions::GetMergeNames(qint32 PartyID, qint32 PaperID, qint32 PaperType) const
{
    CDBConnection db;
    // A missing row or an unknown paper type throws from here to the caller, before any name has
    // been deleted.
    const NameConfiguration configuration = configurationOf(*db.DBConnection(), PartyID, PaperID, PaperType);
    // PerFamily is tested first and wins if both flags are set. With neither flag nothing is
    // rewritten and the existing rows stay.
    if (configuration.has(PerFamily))
        CreateFamilyMergeNames(*db.DBConnection(), PartyID, PaperID, configuration, PaperType);
    else if (configuration.has(PerGuest))
        CreateIndividualMergeNames(*db.DBConnection(), PartyID, PaperID, configuration, PaperType);
    db.CloseConnection();
}

// Writes one name per invitation. Paper with its own text table gets its unfrozen rows replaced;
// party names have no such table, so their label is updated in PartyDetails. Database errors are
// shown here and do not reach GetMergeNames, which goes on to close its connection.
void CNvFunctions::CreateFamilyMergeNames(ado::Connection &db, qint32 PartyID, qint32 PaperID, const NameConfiguration &configuration,
                                          qint32 PaperType) const
{
    const std::optional<PaperTables> tables = paperTablesOf(PaperType);
    try {
        ado::Transaction transaction(db);
        QString families = QStringLiteral("SELECT pd.PartyGroupID, gr.ChildFlag, %1 FROM PartyDetails pd"
                                          " INNER JOIN GroupIDs gr ON gr.GroupID = pd.GroupID WHERE pd.PartyID = ?")
                               .arg(AddressColumns);
        QVariantList params{PartyID};
        QString write;
        if (tables) {
            // The delete shares the transaction with the inserts, so the old names are given up
            // only together with the arrival of the new ones. It must also run before the family
            // query, whose NOT EXISTS would otherwise skip families with an unfrozen row.
            db.Execute(QStringLiteral("DELETE FROM %1 WHERE %2 = ? AND Freeze = 0").arg(tables->text, tables->key), {PaperID});
            // A family that still has a (frozen) row gets no second one.
            families += QStringLiteral(" AND NOT EXISTS (SELECT * FROM %1 t WHERE t.%2 = ? AND t.PartyGroupID = pd.PartyGroupID)")
                            .arg(tables->text, tables->key);
            // Belongs to the question mark in the NOT EXISTS condition and must follow PartyID,
            // because the values are matched by position.
            params << PaperID;
            write = QStringLiteral("INSERT INTO %1 (%2, PartyGroupID, Lookup, Label, GuestID) VALUES (?, ?, ?, ?, ?)").arg(tables->text, tables->key);
        } else {
            // For party names PaperID is no key: it only chooses the formal or the casual column.
            write = QStringLiteral("UPDATE PartyDetails SET %1 = ? WHERE PartyGroupID = ?").arg(partyLabelColumn(PaperID));
        }
        families += QStringLiteral(" ORDER BY gr.GroupID, pd.PartyGroupID");

        // Read once for the whole party, which saves a query for each family in the loop.
        const auto people = invitedPeople(db, PartyID);
        for (ado::Recordset rs = db.Open(families, params); !rs.EOF_(); rs.MoveNext()) {
            const qint64 partyGroupID = rs["PartyGroupID"].toLongLong();
            const auto text = NameText::Family(groupOf(rs, people.value(partyGroupID)), configuration, NameText::Rules::Party);
            // Without a text a paper item gets no row for this family, while a party name keeps
            // the label it had.
            if (!text)
                continue;
            if (tables)
                db.Execute(write, {PaperID, partyGroupID, text->lookup, text->label, text->guestIDs});
            else
                db.Execute(write, {text->label, partyGroupID});
        }
        transaction.commit();
    } catch (const ado::Error &e) {
        showNameError(e.number(), e.description());
    }
}

// Writes one row per invited person, for paper with its own text table. Other paper types return
// at once, since PartyDetails has label columns for an invitation but none for a person. Errors
// are not caught here and go to the caller.
void CNvFunctions::CreateIndividualMergeNames(ado::Connection &db, qint32 PartyID, qint32 PaperID, const NameConfiguration &configuration,
                                              qint32 PaperType) const
{
    const std::optional<PaperTables> tables = paperTablesOf(PaperType);
    if (!tables)
        return;
    ado::Transaction transaction(db);
    db.Execute(QStringLiteral("DELETE FROM %1 WHERE %2 = ? AND Freeze = 0").arg(tables->text, tables->key), {PaperID});
    // Must follow the delete: before it, guests on unfrozen rows would count as frozen too, lose
    // their old row and get no new one.
    const QSet<qint64> frozen = guestsOnRows(db, *tables, PaperID);
    const QString insert = QStringLiteral("INSERT INTO %1 (%2, PartyGroupID, GuestID, Lookup, Label) VALUES (?, ?, ?, ?, ?)")
                               .arg(tables->text, tables->key);
    // Sorted by last name, suffix and first name, so the rows are inserted in the order of a guest
    // list and not by family.
    const QString sql = QStringLiteral("SELECT pd.PartyGroupID, i.Attending, %1, %2 FROM PartyDetails pd"
                                       " INNER JOIN GroupIDs gr ON gr.GroupID = pd.GroupID"
                                       " INNER JOIN GuestNames g ON g.GroupID = pd.GroupID"
                                       " INNER JOIN Invitees i ON i.GuestID = g.GuestID AND i.PartyID = pd.PartyID"
                                       " WHERE pd.PartyID = ? ORDER BY g.GLName, g.GSuffix, g.GFName, g.GuestID")
                            .arg(PersonColumns, AddressColumns);
    for (ado::Recordset rs = db.Open(sql, {PartyID}); !rs.EOF_(); rs.MoveNext()) {
        const NameText::Person person = personOf(rs);
        // Type 2 is a child, who gets a row only if the configuration includes children.
        if (person.Type == 2 && !configuration.has(IncludeChildren))
            continue;
        if (person.GuestOf && configuration.has(ExcludeGuestsOfInvitees))
            continue;
        // A companion placeholder stands for a person only once the reply
        // says that the companion comes: a place card, escort card or
        // envelope of its own before that would name nobody.
        if (person.GuestOf && rs["Attending"].toInt() == 0)
            continue;
        // A frozen row can be a family row naming several guests, and each of them is passed over.
        // With "12; 15" frozen, neither 12 nor 15 gets a row here.
        if (frozen.contains(person.GuestID))
            continue;
        const NameText::IndividualText text = NameText::Individual(person, addressOf(rs), configuration.LabelConfiguration);
        // GuestID is written as text, because the same column also takes the ID lists of family
        // rows.
        db.Execute(insert, {PaperID, rs["PartyGroupID"].toLongLong(), QString::number(person.GuestID), text.lookup, text.label});
    }
    transaction.commit();
}

// Rewrites one label column of a group's invitations at all parties of the current event. PaperID
// chooses the column as in CreateFamilyMergeNames; paper items with their own text tables are not
// touched. Errors are shown in a message and not passed on.
void CNvFunctions::UpdateFamilyNames(qint32 GroupID, qint32 PaperID) const
{
    const qint32 eventID = CurrentEvent::EventID();
    try {
        CDBConnection connection;
        ado::Connection &db = *connection.DBConnection();
        const QString column = partyLabelColumn(PaperID);
        ado::Recordset parties = db.Open(QStringLiteral("SELECT p.PartyID, p.LabelConfiguration2, p.Separator, p.ShowChildNamesAs"
                                                        " FROM Parties p INNER JOIN PartyDetails pd ON pd.PartyID = p.PartyID"
                                                        " WHERE pd.GroupID = ? AND p.EventID = ?"),
                                         {GroupID, eventID});
        for (; !parties.EOF_(); parties.MoveNext()) {
            const qint32 partyID = parties["PartyID"].toInt();
            // The formal label follows one fixed configuration for every party, while the casual
            // one takes the party's own. Separator and the wording for children come from the
            // party in both cases.
            const NameConfiguration configuration{
                PaperID == PaperType::Formal ? FormalPartyConfiguration : parties["LabelConfiguration2"].toInt(),
                parties["Separator"].toString(), parties["ShowChildNamesAs"].toString()};
            ado::Recordset invitations = db.Open(
                QStringLiteral("SELECT pd.PartyGroupID, gr.ChildFlag, %1 FROM GroupIDs gr INNER JOIN PartyDetails pd ON pd.GroupID = gr.GroupID"
                               " WHERE pd.PartyID = ? AND gr.GroupID = ?")
                    .arg(AddressColumns),
                {partyID, GroupID});
            for (; !invitations.EOF_(); invitations.MoveNext()) {
                const qint64 partyGroupID = invitations["PartyGroupID"].toLongLong();
                // Limited to this invitation, so people of other groups at the party are not read.
                const auto people = invitedPeople(db, partyID, partyGroupID);
                const auto text = NameText::Family(groupOf(invitations, people.value(partyGroupID)), configuration, NameText::Rules::Party);
                // If no text results, the label already stored is kept.
                if (text)
                    db.Execute(QStringLiteral("UPDATE PartyDetails SET %1 = ? WHERE PartyGroupID = ?").arg(column), {text->label, partyGroupID});
            }
        }
        connection.CloseConnection();
    } catch (const ado::Error &e) {
        showNameError(e.number(), e.description());
    }
}
