/*
 * Prints each party's tables with their seats and the guests sitting there, plus a block for
 * attending guests without a table. PrepareRun joins three selects into one sorted row set, which
 * the group on TableName splits into blocks. Figures for used seats come from separate counts: the
 * table header's Format handler stores one in m_seated and its BeforePrint handler shows it.
 * fillTotals does the same job for the whole party.
 */
#include "rptTableAssign.h"

#include "ReportSql.h"
#include "SeatingSql.h"
#include "rptGuestTables.h"
#include "reportengine/ValueFormat.h"

using namespace reportengine;


rptTableAssign::rptTableAssign() : ReplyReport(960, 1290)
{
    // Only the callback is handed over here; the counts it needs are opened later, in PrepareRun.
    addSeatTotals([this] { fillTotals(); });

    auto [table, tableFooter] = AddGroup(QStringLiteral("ghTable"), QStringLiteral("gfTable"), QStringLiteral("TableName"), 990, 180);
    m_ghTable = table;
    using PartyBlock::Labelled;
    Labelled(*table, QStringLiteral("lblTableName"), QStringLiteral("Table:"), QStringLiteral("txtTableName"), QStringLiteral("TableName"), 180, 60,
             FrameWidth - 180, 800)
        .Font.bold = true;
    Labelled(*table, QStringLiteral("lblNumSeats"), QStringLiteral("# Seats:"), QStringLiteral("txtNumSeats"), QStringLiteral("NumSeats"), 180, 360, 2400,
             1000);
    Labelled(*table, QStringLiteral("lblSeatsUsed"), QStringLiteral("# Used:"), QStringLiteral("txtSeatsUsed"), {}, 2580, 360, 2400, 1000);
    Labelled(*table, QStringLiteral("lblSeatsAvail"), QStringLiteral("# Avail.:"), QStringLiteral("txtSeatsAvail"), {}, 4980, 360, 2400, 1000);
    Section &detail = Detail();
    detail.Height = 300;
    PartyBlock::AddColumns(*table, detail,
                           {
                               {"lblGuest", "Guest", "txtName", "FullName", 540, 4200},
                               {"lblSeat", "Seat", "txtSeat", "FormatSeats", 4740, 900},
                               {"lblMenuSelection", "Menu Selection", "txtMenuSelection", "MenuItem", 5640, FrameWidth - 5640},
                           });
    // The headings share this section with the table's own lines at 60 and 360, so they are moved
    // down below those.
    for (const char *name : {"lblGuest", "lblSeat", "lblMenuSelection"})
        (*table)[QLatin1String(name)].Top = 690;
    // The capture copies the section pointer under its own name, since table comes from a
    // structured binding local to the constructor.
    table->Format = [this, table = table] {
        Control &name = (*table)[QStringLiteral("txtTableName")];
        // Every invitee with a seat at the table takes it, attending or not,
        // as the party's totals count them; the block lists those attending.
        m_seated = m_counts->Count(QStringLiteral("SELECT Count(1) FROM Invitees INNER JOIN Tables ON Tables.TableID = Invitees.TableID "
                                                  "AND Tables.PartyID = Invitees.PartyID "
                                                  "WHERE Invitees.PartyID = ? AND Tables.TableName = ? AND Invitees.Seat > 0"),
                                   {DataControl().Value(QStringLiteral("PartyID")), name.Text})
                       .toInt();
        // The replacement text is set only after the count, which needs the name as it came from
        // the row.
        if (name.Text.isEmpty())
            name.Text = QStringLiteral("Unseated");
    };
    table->BeforePrint = [this, table = table] {
        PartyBlock::ShowCount((*table)[QStringLiteral("txtSeatsUsed")], QString::number(m_seated));
        // The block of guests without a table has no seat number, so its available figure is not
        // filled in. Otherwise 10 seats with 7 used show 3.
        const QString seats = (*table)[QStringLiteral("txtNumSeats")].Text;
        if (!seats.isEmpty())
            PartyBlock::ShowCount((*table)[QStringLiteral("txtSeatsAvail")], QString::number(seats.toInt() - m_seated));
    };
}

void rptTableAssign::PrepareRun()
{
    openCounts();
    m_seated = 0;
    const QString key = QString::number(rptGuestTables::PartyKeyOf(SQLWhere()));
    // Seat numbers become text of at least two digits, so that seat 2, as "02", sorts before "10".
    const QString seated = SeatingSql::PartyColumns()
                           + QStringLiteral("Tables.TableName, Tables.NumSeats, printf('%02d', Invitees.Seat) AS FormatSeats, Menu.MenuItem, ")
                           + ReportSql::ContactName() + QStringLiteral(" AS FullName, GuestCategories.Category ") + SeatingSql::GuestsFrom()
                           + QStringLiteral("INNER JOIN Tables ON Tables.TableID = Invitees.TableID AND Tables.PartyID = Invitees.PartyID ")
                           + ReportSql::WithCondition(SQLWhere(), QStringLiteral("Invitees.Attending <> 0 AND Invitees.Seat > 0"));
    // Adds tables to which no invitee is assigned, so that they get a block too. The four NULLs
    // stand in for seat, menu item, guest name and category; the three selects must keep the same
    // number and order of columns.
    const QString empty = SeatingSql::PartyColumns()
                          + QStringLiteral("Tables.TableName, Tables.NumSeats, NULL, NULL, NULL, NULL ") + SeatingSql::PartyTables()
                          + QStringLiteral("INNER JOIN Tables ON Parties.PartyID = Tables.PartyID ")
                          + ReportSql::WithCondition(SQLWhere(), QStringLiteral("NOT EXISTS (SELECT 1 FROM Invitees WHERE Invitees.PartyID = Tables.PartyID "
                                                                                "AND Invitees.TableID = Tables.TableID)"));
    // The leading blank in ' Not Seated' sorts this block ahead of table names that begin with a
    // letter or digit. A TableID of 0 selects the guests without a table, and the party is fixed
    // by its key instead of the caller's clause.
    const QString unseated = SeatingSql::PartyColumns() + QStringLiteral("' Not Seated', NULL, NULL, Menu.MenuItem, ") + ReportSql::ContactName()
                             + QStringLiteral(" AS FullName, GuestCategories.Category ") + SeatingSql::GuestsFrom() + QStringLiteral("WHERE Parties.PartyID = ") + key
                             + QStringLiteral(" AND Invitees.Attending <> 0 AND Invitees.TableID = 0");
    // The seated select stands first because a union takes its column names from there, and both
    // the sort and the controls use them. Sorting by TableName first keeps a table's rows
    // together, without which its group would break more than once. Rows without a seat fall back
    // to the order of guest names.
    DataControl().Source = seated + QStringLiteral(" UNION ALL ") + empty + QStringLiteral(" UNION ALL ") + unseated
                           + QStringLiteral(" ORDER BY TableName, FormatSeats, FullName");
}

// Fills the party header's figures from three counts that share the same bound party number. The
// used seats are counted by seat number alone, attending or not, and ShowSeatTotals receives them
// together with the sum of seats.
void rptTableAssign::fillTotals()
{
    Section &party = *m_ghPartyName;
    const QVariantList key{m_partyID};
    PartyBlock::ShowCount(party[QStringLiteral("txtTablesTotal")], m_counts->Count(QStringLiteral("SELECT Count(1) AS NumTables FROM Tables WHERE PartyID = ?"), key));
    // A party without tables has no seats rather than no total.
    const QString seats = m_counts->Count(QStringLiteral("SELECT COALESCE(Sum(NumSeats), 0) AS TotalSeats FROM Tables WHERE PartyID = ?"), key);
    const QString used = m_counts->Count(QStringLiteral("SELECT Count(1) AS TotalSeatsUsed FROM Invitees WHERE PartyID = ? AND Seat > 0"), key);
    PartyBlock::ShowSeatTotals(party, seats, used);
}
