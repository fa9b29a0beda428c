/*
 * Reads and edits families and their people with SQL on the connection the store was given; it
 * caches nothing, so a read shows the database as it stands. A family is one GroupIDs row plus
 * GuestNames rows told apart by Type: 0 for the primary guest, 1 for the second person, 2 for
 * children. Values travel as bound parameters, while the column names of updates and inserts come
 * from the enums through columnName. Adding a family and the deletions touch several rows and so
 * run inside InTransaction.
 */
#include "GuestStore.h"

#include "GuestText.h"
#include "invitations/InvitationStore.h"
#include "ado/Catalog.h"
#include "ado/Connection.h"
#include "ado/Transaction.h"

namespace {

// The columns personOf reads, and so the two must change together. The query in group() spells
// them out again with a table prefix, because GroupID exists in both of the tables it joins.
const QString PersonColumns = QStringLiteral("GuestID, GroupID, Type, GTitle, GFName, GLName, GSuffix, GCName, Age, RoleID, GuestOf");

// Converts the row the recordset stands on and does not move it; the caller has to check EOF_
// first.
GuestPerson personOf(const ado::Recordset &rs)
{
    GuestPerson p;
    p.GuestID = rs["GuestID"].toLongLong();
    p.GroupID = rs["GroupID"].toLongLong();
    p.Type = rs["Type"].toInt();
    p.GTitle = rs["GTitle"].toString();
    p.GFName = rs["GFName"].toString();
    p.GLName = rs["GLName"].toString();
    p.GSuffix = rs["GSuffix"].toString();
    p.GCName = rs["GCName"].toString();
    p.Age = rs["Age"].toInt();
    p.RoleID = rs["RoleID"].toInt();
    p.GuestOf = rs["GuestOf"].toBool();
    return p;
}

// Walks the recordset to its end and takes the first column by position, so it serves any query
// whose wanted value is selected first.
QStringList firstColumn(ado::Recordset rs)
{
    QStringList values;
    for (; !rs.EOF_(); rs.MoveNext())
        values << rs.field(0).toString();
    return values;
}

} // namespace

// The names are those of the database, which differ from the enumerator for EMail: the hyphen in
// E-Mail is why callers pass the result through ado::quoteName. The switch has no default, so a
// compiler can warn when a new enumerator lacks a case; the empty return is reached only by a
// value outside the enum.
QString GuestStore::columnName(GroupColumn column)
{
    switch (column) {
    case GroupColumn::CategoryID: return QStringLiteral("CategoryID");
    case GroupColumn::Address: return QStringLiteral("Address");
    case GroupColumn::City: return QStringLiteral("City");
    case GroupColumn::State: return QStringLiteral("State");
    case GroupColumn::PostalCode: return QStringLiteral("PostalCode");
    case GroupColumn::Country: return QStringLiteral("Country");
    case GroupColumn::HPhone: return QStringLiteral("HPhone");
    case GroupColumn::WPhone: return QStringLiteral("WPhone");
    case GroupColumn::MPhone: return QStringLiteral("MPhone");
    case GroupColumn::FPhone: return QStringLiteral("FPhone");
    case GroupColumn::EMail: return QStringLiteral("E-Mail");
    case GroupColumn::ChildFlag: return QStringLiteral("ChildFlag");
    case GroupColumn::Notes: return QStringLiteral("Notes");
    }
    return {};
}

QString GuestStore::columnName(PersonColumn column)
{
    switch (column) {
    case PersonColumn::GTitle: return QStringLiteral("GTitle");
    case PersonColumn::GFName: return QStringLiteral("GFName");
    case PersonColumn::GLName: return QStringLiteral("GLName");
    case PersonColumn::GSuffix: return QStringLiteral("GSuffix");
    case PersonColumn::GCName: return QStringLiteral("GCName");
    case PersonColumn::Age: return QStringLiteral("Age");
    case PersonColumn::RoleID: return QStringLiteral("RoleID");
    case PersonColumn::GuestOf: return QStringLiteral("GuestOf");
    case PersonColumn::ContactPic: return QStringLiteral("ContactPic");
    }
    return {};
}

// An unknown event gives a default-constructed format instead of an error. The label configuration
// is handed on as a variant, unconverted, while the other two become strings.
EventNameFormat GuestStore::eventNameFormat(qint32 EventID) const
{
    const ado::Recordset rs = m_db.Open(
        QStringLiteral("SELECT DefaultLabelConfiguration, Separator, ShowChildNamesAs FROM Events WHERE EventID = ?"), {EventID});
    if (rs.EOF_())
        return {};
    return {rs["DefaultLabelConfiguration"].value(), rs["Separator"].toString(), rs["ShowChildNamesAs"].toString()};
}

QList<GuestRole> GuestStore::roles(qint32 EventTypeID) const
{
    QList<GuestRole> roles;
    for (ado::Recordset rs = m_db.Open(QStringLiteral("SELECT RoleID, Role, NoGuestAllowed FROM EventRoles WHERE EventTypeID = ?"),
                                       {EventTypeID});
         !rs.EOF_(); rs.MoveNext())
        roles.append({rs["RoleID"].toInt(), rs["Role"].toString(), rs["NoGuestAllowed"].toBool()});
    return roles;
}

QList<GuestCategory> GuestStore::categories(qint32 EventTypeID) const
{
    QList<GuestCategory> categories;
    for (ado::Recordset rs = m_db.Open(QStringLiteral("SELECT CategoryID, Category FROM GuestCategories WHERE EventTypeID = ?"),
                                       {EventTypeID});
         !rs.EOF_(); rs.MoveNext())
        categories.append({rs["CategoryID"].toInt(), rs["Category"].toString()});
    return categories;
}

// Nothing filters out blanks, so an empty city stored with a family comes back as an entry too.
QStringList GuestStore::distinctCities() const
{
    return firstColumn(m_db.Open(QStringLiteral("SELECT DISTINCT City FROM GroupIDs ORDER BY City")));
}

QStringList GuestStore::distinctStates() const
{
    return firstColumn(m_db.Open(QStringLiteral("SELECT DISTINCT State FROM GroupIDs ORDER BY State")));
}

// Only rows of Type 0 count, so a differing last name of a partner or child is not listed. There
// is no ORDER BY, so a caller that needs an order has to sort.
QStringList GuestStore::lastNamesOfEvent(qint32 EventID) const
{
    return firstColumn(m_db.Open(QStringLiteral("SELECT DISTINCT GuestNames.GLName FROM GroupIDs INNER JOIN GuestNames ON "
                                                "GroupIDs.GroupID = GuestNames.GroupID WHERE GuestNames.Type = 0 AND GroupIDs.EventID = ?"),
                                 {EventID}));
}

// Reads the family and its second person afresh, so after an edit the text matches what was
// stored. A second person flagged GuestOf is left out: John Smith with such a companion gives
// "Smith, John", but with a named Jane Doe "Smith, John and Jane Doe". An unknown family gives an
// empty string.
QString GuestStore::familyListText(qint64 GroupID) const
{
    const std::optional<GuestGroup> family = group(GroupID);
    if (!family)
        return {};
    std::optional<GuestText::Partner> partner;
    if (const std::optional<GuestPerson> second = secondPerson(GroupID); second && !second->GuestOf)
        partner = GuestText::Partner{second->GFName, second->GLName};
    return GuestText::FamilyListText(family->primary.GLName, family->primary.GSuffix, family->primary.GFName, partner);
}

// The inner join makes the primary guest a condition: a GroupIDs row without a GuestNames row of
// Type 0 gives nullopt, just like a missing group. Should there be several such rows, the one with
// the lowest GuestID is used.
std::optional<GuestGroup> GuestStore::group(qint64 GroupID) const
{
    const ado::Recordset rs = m_db.Open(
        QStringLiteral("SELECT GroupIDs.EventID, GroupIDs.CategoryID, GroupIDs.Address, GroupIDs.City, GroupIDs.State, "
                       "GroupIDs.PostalCode, GroupIDs.Country, GroupIDs.HPhone, GroupIDs.WPhone, GroupIDs.MPhone, GroupIDs.FPhone, "
                       "GroupIDs.\"E-Mail\", GroupIDs.ChildFlag, GroupIDs.Notes, g.GuestID, g.GroupID, g.Type, g.GTitle, g.GFName, "
                       "g.GLName, g.GSuffix, g.GCName, g.Age, g.RoleID, g.GuestOf "
                       "FROM GroupIDs INNER JOIN GuestNames g ON GroupIDs.GroupID = g.GroupID "
                       "WHERE g.Type = 0 AND GroupIDs.GroupID = ? ORDER BY g.GuestID"),
        {GroupID});
    if (rs.EOF_())
        return std::nullopt;
    GuestGroup group;
    group.GroupID = GroupID;
    group.EventID = rs["EventID"].toInt();
    group.CategoryID = rs["CategoryID"].toInt();
    group.Address = rs["Address"].toString();
    group.City = rs["City"].toString();
    group.State = rs["State"].toString();
    group.PostalCode = rs["PostalCode"].toString();
    group.Country = rs["Country"].toString();
    group.HPhone = rs["HPhone"].toString();
    group.WPhone = rs["WPhone"].toString();
    group.MPhone = rs["MPhone"].toString();
    group.FPhone = rs["FPhone"].toString();
    group.EMail = rs["E-Mail"].toString();
    group.ChildFlag = rs["ChildFlag"].toInt();
    group.Notes = rs["Notes"].toString();
    group.primary = personOf(rs);
    return group;
}

// Returns nullopt when the family has no row of Type 1; of several, the lowest GuestID wins, so
// repeated calls agree.
std::optional<GuestPerson> GuestStore::secondPerson(qint64 GroupID) const
{
    const ado::Recordset rs =
        m_db.Open(QStringLiteral("SELECT %1 FROM GuestNames WHERE Type = 1 AND GroupID = ? ORDER BY GuestID").arg(PersonColumns), {GroupID});
    if (rs.EOF_())
        return std::nullopt;
    return personOf(rs);
}

// GuestID comes last in the ordering so that children of equal age and first name keep the same
// order from one read to the next.
QList<GuestPerson> GuestStore::children(qint64 GroupID) const
{
    QList<GuestPerson> children;
    for (ado::Recordset rs = m_db.Open(
             QStringLiteral("SELECT %1 FROM GuestNames WHERE Type = 2 AND GroupID = ? ORDER BY Age, GFName, GuestID").arg(PersonColumns),
             {GroupID});
         !rs.EOF_(); rs.MoveNext())
        children.append(personOf(rs));
    return children;
}

std::optional<GuestPerson> GuestStore::person(qint64 GuestID) const
{
    const ado::Recordset rs = m_db.Open(QStringLiteral("SELECT %1 FROM GuestNames WHERE GuestID = ?").arg(PersonColumns), {GuestID});
    if (rs.EOF_())
        return std::nullopt;
    return personOf(rs);
}

// A bound parameter can stand for a value but not for a column name, so the name is put into the
// statement from the enum and quoted, and only the value is bound.
qint64 GuestStore::setGroupColumn(qint64 GroupID, GroupColumn column, const QVariant &value)
{
    return m_db.Execute(QStringLiteral("UPDATE GroupIDs SET %1 = ? WHERE GroupID = ?").arg(ado::quoteName(columnName(column))), {value, GroupID});
}

// Updates the given columns in a single statement, leaving the others alone. At least one pair is
// required, since an empty list would leave SET without an assignment.
qint64 GuestStore::setPerson(qint64 GuestID, PersonValues values)
{
    QStringList assignments;
    QVariantList params;
    for (const auto &[column, value] : values) {
        assignments << ado::quoteName(columnName(column)) + QStringLiteral(" = ?");
        params << value;
    }
    // GuestID must be appended after the values, because its mark in the WHERE clause is the last
    // one in the statement.
    params << GuestID;
    return m_db.Execute(QStringLiteral("UPDATE GuestNames SET %1 WHERE GuestID = ?").arg(assignments.join(QStringLiteral(", "))), params);
}

// Columns and parameters grow side by side, so the position of a name matches that of its value.
// GroupID and Type are always written; two further values make four columns and the marks "?, ?,
// ?, ?".
qint64 GuestStore::addPerson(qint64 GroupID, int Type, PersonValues values)
{
    QStringList columns{QStringLiteral("GroupID"), QStringLiteral("Type")};
    QVariantList params{GroupID, Type};
    for (const auto &[column, value] : values) {
        columns << ado::quoteName(columnName(column));
        params << value;
    }
    const QString marks = QStringList(QList<QString>(params.size(), QStringLiteral("?"))).join(QStringLiteral(", "));
    m_db.Execute(QStringLiteral("INSERT INTO GuestNames (%1) VALUES (%2)").arg(columns.join(QStringLiteral(", ")), marks), params);
    // Has to follow the insert directly, as another insert on this connection would replace the
    // ID.
    return m_db.LastInsertID();
}

void GuestStore::deletePerson(qint64 GuestID)
{
    // The chairs the person held in room layouts are free again, and the
    // family's invitations keep their rule without the person: another
    // member becomes the primary invitee, or the family is no longer invited.
    ado::InTransaction(m_db, [&] {
        // The family has to be looked up before the delete, as the row that links person and
        // family is gone afterwards. If the person no longer exists the result is null and no
        // invitations are settled.
        const QVariant group = m_db.Scalar(QStringLiteral("SELECT GroupID FROM GuestNames WHERE GuestID = ?"), {GuestID});
        FreeRoomChairs(m_db, GuestID);
        m_db.Execute(QStringLiteral("DELETE FROM GuestNames WHERE GuestID = ?"), {GuestID});
        // Runs after the delete so that the person no longer counts among the members when the
        // invitations are settled.
        if (!group.isNull())
            InvitationStore(m_db).settleFamily(group.toLongLong());
    });
}

void GuestStore::deletePeople(const QList<qint64> &GuestIDs)
{
    // deletePerson opens InTransaction again inside this one, so the code relies on such calls
    // being nestable; the outer one makes the whole list a single unit.
    ado::InTransaction(m_db, [&] {
        for (const qint64 id : GuestIDs)
            deletePerson(id);
    });
}

// Any non-zero flag counts as set. Primary is an SQL keyword and therefore stands in quotes.
int GuestStore::primaryInvitations(qint64 GuestID) const
{
    return m_db.Scalar(QStringLiteral("SELECT COUNT(1) AS NumRecs FROM Invitees WHERE \"Primary\" <> 0 AND GuestID = ?"), {GuestID}).toInt();
}

// Only the names are taken from the two persons, plus GuestOf for the second; their IDs, Type, Age
// and RoleID are ignored. Type comes from the constants passed to addPerson, whatever the structs
// say.
qint64 GuestStore::addFamily(qint32 EventID, qint32 CategoryID, const GuestPerson &primary, const GuestPerson &second)
{
    return ado::InTransaction(m_db, [&] {
        m_db.Execute(QStringLiteral("INSERT INTO GroupIDs (EventID, CategoryID) VALUES (?, ?)"), {EventID, CategoryID});
        // Kept in a variable because both people need it and each addPerson call inserts a row of
        // its own, which changes the last ID.
        const qint64 groupID = m_db.LastInsertID();
        addPerson(groupID, GuestPerson::Primary,
                  {{PersonColumn::GTitle, primary.GTitle}, {PersonColumn::GFName, primary.GFName}, {PersonColumn::GLName, primary.GLName},
                   {PersonColumn::GSuffix, primary.GSuffix}, {PersonColumn::GCName, primary.GCName}});
        addPerson(groupID, GuestPerson::Other,
                  {{PersonColumn::GTitle, second.GTitle}, {PersonColumn::GFName, second.GFName}, {PersonColumn::GLName, second.GLName},
                   {PersonColumn::GSuffix, second.GSuffix}, {PersonColumn::GCName, second.GCName},
                   {PersonColumn::GuestOf, second.GuestOf}});
        return groupID;
    });
}

void GuestStore::deleteFamily(qint64 GroupID)
{
    ado::InTransaction(m_db, [&] {
        // The chairs are freed while the GuestNames rows still exist, since these rows are the
        // only source here for who belongs to the family.
        for (ado::Recordset rs = m_db.Open(QStringLiteral("SELECT GuestID FROM GuestNames WHERE GroupID = ?"), {GroupID}); !rs.EOF_();
             rs.MoveNext())
            FreeRoomChairs(m_db, rs.field(0).toLongLong());
        // People of Type 2 and 1 go before the group row they refer to. Unlike deletePerson,
        // nothing is settled here, because no family remains to be invited.
        m_db.Execute(QStringLiteral("DELETE FROM GuestNames WHERE Type = 2 AND GroupID = ?"), {GroupID});
        m_db.Execute(QStringLiteral("DELETE FROM GuestNames WHERE Type = 1 AND GroupID = ?"), {GroupID});
        m_db.Execute(QStringLiteral("DELETE FROM GroupIDs WHERE GroupID = ?"), {GroupID});
    });
}
