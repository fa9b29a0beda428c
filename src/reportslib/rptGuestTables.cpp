/*
 * Lists the attending guests of one party with their table and seat, from a single query that
 * PrepareRun composes. The filter arrives through setOwnProperty, which takes the party's key out
 * of its text and still lets the frame store the whole filter. PrepareRun needs both: the filter
 * selects the rows, and the key limits the join to that party's own tables. The filter must
 * therefore be set before the run.
 */
#include "rptGuestTables.h"

#include "ReportSql.h"
#include "ado/Error.h"
#include "reportengine/ValueFormat.h"

using namespace reportengine;

rptGuestTables::rptGuestTables() : ReplyReport(960, 1290)
{
    formatTimeOnly();
    auto [headings, headingsFooter] = AddGroup(QStringLiteral("ghDetail"), QStringLiteral("gfDetail"), QString(), 360, 0);
    Section &detail = Detail();
    detail.Height = 300;
    // Each column starts where the one before it ends, as with 180 + 3300 = 3480 for the table,
    // and the last takes the rest of the frame's width. Changing one width means moving the
    // columns after it.
    PartyBlock::AddColumns(*headings, detail,
                           {
                               {"lblGuest", "Guest", "txtName", "FullName", 180, 3300},
                               {"lblTable", "Table", "txtTable", "TableName", 3480, 1800},
                               {"lblSeat", "Seat", "txtSeat", "FormatSeats", 5280, 720},
                               {"lblMenuSelection", "Menu Selection", "txtMenuSelection", "MenuItem", 6000, 2600},
                               {"lblCategory", "Guest Category", "txtCategory", "Category", 8600, FrameWidth - 8600},
                           });
}

qint32 rptGuestTables::PartyKeyOf(const QString &sqlWhere)
{
    const int equals = sqlWhere.indexOf(u'=');
    QString key = equals < 0 ? QString() : sqlWhere.mid(equals + 1);
    // The search is case-sensitive: a lower-case " and " stays in the key, and the conversion then
    // fails.
    const int next = key.indexOf(QStringLiteral(" AND "), 0, Qt::CaseSensitive);
    if (next >= 0)
        key.truncate(next);
    bool ok = false;
    const qint32 value = key.trimmed().toInt(&ok);
    if (!ok)
        throw ado::Error(13, QStringLiteral("Type mismatch"));
    return value;
}

bool rptGuestTables::setOwnProperty(const QString &name, const QVariant &value)
{
    // The key is read when the property is set, so an unusable filter throws here and not during
    // the run.
    if (name.compare(QStringLiteral("SQLWhere"), Qt::CaseInsensitive) == 0)
        m_partyKey = PartyKeyOf(value.toString());
    return false; // the frame keeps the filter as well
}

// The party's key stands in the join to Tables, not in the WHERE part, so guests with TableID 0
// survive the LEFT JOIN. A guest whose table belongs to another party finds no Tables row and is
// dropped by the last condition. Seats are padded to two digits, so seat 3 shows as "03".
void rptGuestTables::PrepareRun()
{
    openCounts();
    // The attending invitees at one of the party's own tables, and those at
    // no table as "Not Seated", in one name order.
    DataControl().Source =
        QStringLiteral("SELECT Parties.PartyID, SubEvents.SubEventName, Parties.GivenBy, Parties.Date, Parties.Time, Parties.Style, Parties.Notes, ")
        + ReportSql::Location(QStringLiteral("Parties"))
        + QStringLiteral(" AS Address, Parties.FoodService, "
                         "CASE WHEN Invitees.TableID = 0 THEN 'Not Seated' ELSE Tables.TableName END AS TableName, "
                         "COALESCE(Tables.NumSeats, 0) AS NumSeats, printf('%02d', Invitees.Seat) AS FormatSeats, Menu.MenuItem, ")
        + ReportSql::ContactName()
        + QStringLiteral(" AS FullName, GuestCategories.Category, GuestNames.GLName, GuestNames.GSuffix, GuestNames.GFName, GuestNames.Type "
                         "FROM SubEvents INNER JOIN Parties ON SubEvents.SubEventID = Parties.SubEventID "
                         "INNER JOIN Invitees ON Parties.PartyID = Invitees.PartyID "
                         "INNER JOIN GuestNames ON GuestNames.GuestID = Invitees.GuestID "
                         "INNER JOIN GroupIDs ON GroupIDs.GroupID = GuestNames.GroupID "
                         "LEFT JOIN GuestCategories ON GuestCategories.CategoryID = GroupIDs.CategoryID "
                         "LEFT JOIN Tables ON Tables.TableID = Invitees.TableID AND Tables.PartyID = ")
        + QString::number(m_partyKey) + QStringLiteral(" LEFT JOIN Menu ON Menu.MenuID = Invitees.MenuID ")
        + ReportSql::WithCondition(SQLWhere(), QStringLiteral("Invitees.Attending <> 0 AND (Invitees.TableID = 0 OR Tables.TableID IS NOT NULL)"))
        + QStringLiteral(" ORDER BY GuestNames.GLName, GuestNames.GSuffix, GuestNames.Type, GuestNames.GFName");
}
