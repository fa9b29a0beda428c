/*
 * Lays out a seating list grouped by room and table and builds the query that feeds it. The
 * constructor sets the sections and their hooks; PrepareRun then picks the table grouping and
 * joins unseated and seated guests into one source. During the run m_chairs gathers the occupied
 * chair numbers of the current table: the table header empties it, the details add to it and the
 * table footer reads it. The totals of the party come from separate count queries in fillTotals.
 */
#include "rptTableAssign2.h"

#include "ReportSql.h"
#include "SeatingSql.h"
#include "rptGuestTables.h"

using namespace reportengine;

rptTableAssign2::rptTableAssign2() : ReplyReport(960, 1290)
{
    // Handed over as a callback because fillTotals needs m_counts and SQLWhere(), which belong to
    // a run and not to construction.
    addSeatTotals([this] { fillTotals(); });

    auto [room, roomFooter] = AddGroup(QStringLiteral("ghRoom"), QStringLiteral("gfRoom"), QStringLiteral("RoomName"), 360, 0);
    using PartyBlock::Labelled;
    Labelled(*room, QStringLiteral("lblRoomName"), QStringLiteral("Room Name:"), QStringLiteral("txtRoomName"), QStringLiteral("RoomName"), 180, 60,
             FrameWidth - 180, 1200)
        .Font.bold = true;
    auto [table, tableFooter] = AddGroup(QStringLiteral("ghTable"), QStringLiteral("gfTable"), QStringLiteral("ItemNumber"), 690, 390);
    m_ghTable = table;
    Labelled(*table, QStringLiteral("lblTableName"), QStringLiteral("Table:"), QStringLiteral("txtTableName"), QStringLiteral("TableSum"), 360, 60,
             FrameWidth - 360, 800)
        .Font.bold = true;
    Section &detail = Detail();
    detail.Height = 300;
    PartyBlock::AddColumns(*table, detail,
                           {
                               {"lblGuest", "Guest", "txtName", "FullName", 540, 4200},
                               {"lblSeat", "Seat", "txtSeat", "ChairNumber", 4740, 900},
                               {"lblMenuSelection", "Menu Selection", "txtMenuSelection", "MenuItem", 5640, FrameWidth - 5640},
                           });
    // The headings go down to 390 so that they stand below the table name, which is placed at 60.
    for (const char *name : {"lblGuest", "lblSeat", "lblMenuSelection"})
        (*table)[QLatin1String(name)].Top = 390;
    // Must run before the details of the table, or its footer would also count the chairs of the
    // table before.
    table->Format = [this] { m_chairs.clear(); };
    // A structured binding cannot be captured directly in C++17, so the pointer is copied into a
    // capture of its own.
    table->BeforePrint = [table = table] {
        Control &name = (*table)[QStringLiteral("txtTableName")];
        if (name.Text.isEmpty())
            name.Text = QStringLiteral("Unseated");
    };
    // A set counts a chair once even if several records name it or a record is formatted again.
    // Chair 0, which the unseated guests carry, is left out.
    detail.Format = [this] {
        const qint64 chair = DataControl().Value(QStringLiteral("ChairNumber")).toLongLong();
        if (chair > 0)
            m_chairs.insert(chair);
    };
    Labelled(*tableFooter, QStringLiteral("lblNumSeats"), QStringLiteral("# Seats:"), QStringLiteral("txtNumSeats"), QStringLiteral("NumOfChairs"), 540,
             30, 2400, 1000);
    Labelled(*tableFooter, QStringLiteral("lblSeatsUsed"), QStringLiteral("# Used:"), QStringLiteral("txtSeatsUsed"), {}, 2940, 30, 2400, 1000);
    Labelled(*tableFooter, QStringLiteral("lblSeatsAvail"), QStringLiteral("# Avail.:"), QStringLiteral("txtSeatsAvail"), {}, 5340, 30, 2400, 1000);
    tableFooter->AddLine(QStringLiteral("Line2"), 540, 330, FrameWidth, 330);
    // With 8 chairs and guests on chairs 1, 2 and 5, the set holds 3 numbers, so 3 are used and 8
    // - 3 = 5 available. For the unseated guests both figures are 0.
    tableFooter->BeforePrint = [this, tableFooter = tableFooter] {
        Section &footer = *tableFooter;
        const qint64 used = qint64(m_chairs.size());
        PartyBlock::ShowCount(footer[QStringLiteral("txtSeatsUsed")], QString::number(used));
        PartyBlock::ShowCount(footer[QStringLiteral("txtSeatsAvail")], QString::number(footer[QStringLiteral("txtNumSeats")].Text.toLongLong() - used));
    };
}

void rptTableAssign2::PrepareRun()
{
    openCounts();
    m_chairs.clear();
    const qint32 key = rptGuestTables::PartyKeyOf(SQLWhere());
    // The order must equal ByLabel character for character; any difference falls back to grouping
    // by number. The key is set again on each run because the order may have changed.
    const bool byLabel = SQLOrderBy() == ByLabel;
    m_ghTable->GroupKey = byLabel ? QStringLiteral("ObjectLabel") : QStringLiteral("ItemNumber");
    // Table 4 labelled Head reads "Head (#4)" by label and "#4 (Head)" by number, so the part that
    // sorts comes first.
    const QString caption = byLabel ? QStringLiteral("RoomObjects.ObjectLabel || ' (#' || RoomObjects.ItemNumber || ')'")
                                    : QStringLiteral("'#' || RoomObjects.ItemNumber || ' (' || RoomObjects.ObjectLabel || ')'");
    const QString guest = QStringLiteral("Menu.MenuItem, ") + SeatingSql::FullName()
                          + QStringLiteral(", GuestCategories.Category, GuestNames.GLName, GuestNames.GSuffix, GuestNames.GFName, GuestNames.Type, ");
    // UNION ALL pairs columns by position, so the constants here must keep the number and order of
    // the room and table columns in the seated query below. The empty RoomName sorts ahead of
    // named rooms when the order starts with it.
    const QString notSeated = SeatingSql::PartyColumns() + guest
                              + QStringLiteral("'' AS RoomName, '' AS ObjectLabel, 0 AS ItemNumber, 'Not Seated' AS TableSum, 0 AS GuestID, "
                                               "0 AS ChairNumber, 0 AS NumOfChairs ")
                              + SeatingSql::GuestsFrom() + QStringLiteral("WHERE Parties.PartyID = %1 AND Invitees.Attending <> 0 AND ").arg(key)
                              + SeatingSql::OnNoChair(key);
    const QString seated = SeatingSql::PartyColumns() + guest + QStringLiteral("Rooms.RoomName, RoomObjects.ObjectLabel, RoomObjects.ItemNumber, ") + caption
                           + QStringLiteral(" AS TableSum, RoomObjectChairs.GuestID, RoomObjectChairs.ChairNumber, RoomObjects.NumOfChairs ")
                           + SeatingSql::GuestsFrom() + SeatingSql::ChairsOfTheGuest()
                           + ReportSql::WithCondition(SQLWhere(), QStringLiteral("Invitees.Attending <> 0"));
    // The order clause applies to the whole union, so its terms have to be result column names
    // such as RoomName, not names qualified by a table.
    DataControl().Source = notSeated + QStringLiteral(" UNION ALL ") + seated + u' ' + SQLOrderBy();
}

void rptTableAssign2::fillTotals()
{
    Section &party = *m_ghPartyName;
    const QString rooms = QStringLiteral("FROM Parties INNER JOIN Rooms ON Parties.PartyID = Rooms.PartyID "
                                         "INNER JOIN RoomObjects ON Rooms.RoomID = RoomObjects.RoomID ");
    const QString chairs = rooms + QStringLiteral("INNER JOIN RoomObjectChairs ON RoomObjects.ObjectID = RoomObjectChairs.ObjectID ");
    // Room objects without chairs are not counted as tables.
    PartyBlock::ShowCount(party[QStringLiteral("txtTablesTotal")],
                          m_counts->Count(QStringLiteral("SELECT Count(1) AS TotalTables ") + rooms
                                          + ReportSql::WithCondition(SQLWhere(), QStringLiteral("RoomObjects.NumOfChairs > 0"))));
    const QString seats = m_counts->Count(QStringLiteral("SELECT Count(1) AS TotalChairs ") + chairs + SQLWhere());
    // A chair row with GuestID 0 is a free chair: it counts among the seats above but not here.
    const QString used = m_counts->Count(QStringLiteral("SELECT Count(1) AS TotalChairsUsed ") + chairs
                                         + ReportSql::WithCondition(SQLWhere(), QStringLiteral("RoomObjectChairs.GuestID <> 0")));
    PartyBlock::ShowSeatTotals(party, seats, used);
}
