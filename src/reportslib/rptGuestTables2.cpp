/*
 * Lists the attending guests of one party with room, table and chair, grouped by the first letter
 * of GLName. PrepareRun joins two queries, one for guests without a chair and one for occupied
 * chairs, and sorts them together. The first works from the party key that setOwnProperty reads
 * out of the filter, the second from the filter itself, so the filter must be set before the run.
 */
#include "rptGuestTables2.h"

#include "ReportSql.h"
#include "SeatingSql.h"
#include "rptGuestTables.h"

using namespace reportengine;

rptGuestTables2::rptGuestTables2() : ReplyReport(960, 1290)
{
    formatTimeOnly();
    // A new band starts when the first letter changes, so the rows must arrive sorted by GLName;
    // otherwise a letter would come up more than once.
    auto [letter, letterFooter] = AddGroup(QStringLiteral("ghDetail"), QStringLiteral("gfDetail"), QStringLiteral("=Left(GLName, 1)"), 480, 0);
    Control &initial = letter->AddField(QStringLiteral("txtNameChar"), {}, 180, 60, FrameWidth - 180, 360);
    initial.BackColor = QColor(224, 224, 224);
    initial.Font.bold = true;
    initial.Font.size = 14;
    // The lambda refers to the control itself, not to the local name, so it stays valid after the
    // constructor for as long as the section keeps the control. An empty GLName gives an empty
    // heading.
    letter->Format = [this, &initial] { initial.Text = DataControl().Value(QStringLiteral("GLName")).toString().left(1); };
    Section &detail = Detail();
    detail.Height = 1260;
    int top = 60;
    // The four rows are 300 apart, at 60, 360, 660 and 960, and the last ends at the band's height
    // of 1260. A further row needs a taller band.
    for (auto [label, caption, field, column] : {std::tuple{"lblName", "Name:", "txtName", "FullName"}, std::tuple{"lblRoomName", "Room:", "txtRoomName", "RoomName"},
                                                 std::tuple{"lblTableNo", "Table:", "txtTableNo", "TableSum"},
                                                 std::tuple{"lblMenuSelection", "Meal:", "txtMenuSelection", "MenuItem"}}) {
        PartyBlock::Labelled(detail, QLatin1String(label), QLatin1String(caption), QLatin1String(field), QLatin1String(column), 540, top, FrameWidth - 540,
                             900);
        top += 300;
    }
}

bool rptGuestTables2::setOwnProperty(const QString &name, const QVariant &value)
{
    if (name.compare(QStringLiteral("SQLWhere"), Qt::CaseInsensitive) == 0)
        m_partyKey = rptGuestTables::PartyKeyOf(value.toString());
    return false; // the frame keeps the filter as well
}

void rptGuestTables2::PrepareRun()
{
    openCounts();
    // Both halves of the union share this column list, because UNION ALL matches columns by
    // position. A column added to one half must be added to the other at the same place.
    const QString guest = QStringLiteral("Menu.MenuItem, ") + SeatingSql::FullName()
                          + QStringLiteral(", GuestCategories.Category, GuestNames.GLName, GuestNames.GSuffix, GuestNames.GFName, GuestNames.Type, ");
    // The party's attending guests on no chair of its rooms (whatever room
    // the filter names), then each chair of the filter's rooms holding an
    // attending guest.
    const QString notSeated = SeatingSql::PartyColumns() + guest + QStringLiteral("'' AS RoomName, 'Not Seated' AS TableSum ") + SeatingSql::GuestsFrom()
                              + QStringLiteral("WHERE Parties.PartyID = %1 AND Invitees.Attending <> 0 AND ").arg(m_partyKey)
                              + SeatingSql::OnNoChair(m_partyKey);
    // For item 4 labelled "Round" and chair 2, TableSum reads "#4: Round / 2". A NULL in any of
    // the joined parts makes the whole text NULL.
    const QString seated = SeatingSql::PartyColumns() + guest
                           + QStringLiteral("Rooms.RoomName, '#' || RoomObjects.ItemNumber || ': ' || RoomObjects.ObjectLabel || ' / ' || "
                                            "RoomObjectChairs.ChairNumber AS TableSum ")
                           + SeatingSql::GuestsFrom() + SeatingSql::ChairsOfTheGuest()
                           + ReportSql::WithCondition(SQLWhere(), QStringLiteral("Invitees.Attending <> 0"));
    // UNION ALL drops no duplicates, so a guest found on two chairs gets two entries. The sort
    // applies to the combined rows and therefore uses the bare result column names, without a
    // table in front.
    DataControl().Source = notSeated + QStringLiteral(" UNION ALL ") + seated + QStringLiteral(" ORDER BY GLName, GSuffix, Type, GFName");
}
