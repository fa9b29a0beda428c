/*
 * Lists the groups that stay in a hotel, by party and then by hotel, with their rooms in a
 * subreport. The party header's Format handler stores the party's number; for each row fillLine
 * combines it with the group's number to get the attending count and to build the rooms subreport.
 * PrepareRun creates the counts object and the query, and ReportEnd drops the object, so fillLine
 * works only between the two.
 */
#include "rptGuestHotel.h"

#include "ReportSql.h"
#include "srptRooms.h"

using namespace reportengine;

namespace {
// The rooms fill 4500 to 8700, between the check-in and check-out columns, whose edges are
// computed from these two values.
constexpr int RoomsLeft = 4500;
constexpr int RoomsWidth = 4200;
} // namespace

rptGuestHotel::rptGuestHotel()
{
    auto [party, partyFooter] = AddGroup(QStringLiteral("ghPartyName"), QStringLiteral("gfPartyName"), QStringLiteral("PartyID"), 720, 0);
    const auto [date, time] = PartyBlock::AddDetails(*party, 60, QStringLiteral("PartyNotes"));
    PartyBlock::NotesAtRight(*party, FrameWidth, 540);
    party->Format = [this] {
        if (DataControl().HasRow())
            m_partyID = qint32(DataControl().Value(QStringLiteral("PartyID")).toLongLong());
    };
    party->BeforePrint = [this, date = date, time = time] { FormatDateAndTime(*date, *time); };

    auto [hotel, hotelFooter] = AddGroup(QStringLiteral("ghDetail"), QStringLiteral("gfDetail"), QStringLiteral("Hotel"), 660, 90);
    PartyBlock::Labelled(*hotel, QStringLiteral("lblHotel"), QStringLiteral("Hotel:"), QStringLiteral("txtHotel"), QStringLiteral("Hotel"), 180, 60,
                         FrameWidth - 180, 700)
        .Font.bold = true;
    Section &detail = Detail();
    detail.Height = 600;
    // The check-in column is 4500 - 3480 = 1020 wide, so it ends where the rooms begin; check-out
    // takes what is left to the right of 8700.
    PartyBlock::AddColumns(*hotel, detail,
                           {
                               {"lblGuest", "Guest", "txtNames", "FormalLabel", 180, 2400},
                               {"lblRSVPTtl", "# in Party", "txtNumber", nullptr, 2580, 900},
                               {"lblCheckIn", "Check-in Date", "txtTDate", "CheckInDate", 3480, RoomsLeft - 3480},
                               {"lblRide", "Check-out Date", "txtCheckOutDate", "CheckOutDate", RoomsLeft + RoomsWidth, FrameWidth - RoomsLeft - RoomsWidth},
                           });
    // The rooms subreport gets three headings, each over a third of its width: at 4500, 5900 and
    // 7300, 1400 apart and 1340 wide. Here left is a position from 0 to 2, not a coordinate.
    for (auto [name, caption, left] : {std::tuple{"lblRoomType", "Room Type", 0}, std::tuple{"lblNumNights", "# Nights", 1}, std::tuple{"lblNonSmoking", "Non Smoking?", 2}}) {
        Control &heading = hotel->AddLabel(QLatin1String(name), QLatin1String(caption), RoomsLeft + left * RoomsWidth / 3, 60, RoomsWidth / 3 - 60, 270);
        heading.Font = (*hotel)[QStringLiteral("lblGuest")].Font;
    }
    // Moves the column headings below the hotel's own line, leaving lblHotel in place. It goes by
    // the lbl prefix, so it has to follow the last heading added, and a new label in this header
    // would be moved too.
    for (int i = 0; i < hotel->ControlCount(); ++i)
        if (hotel->Controls(i).Name().startsWith(QLatin1String("lbl")) && hotel->Controls(i).Name() != QLatin1String("lblHotel"))
            hotel->Controls(i).Top = 360;
    Control &checkIn = detail[QStringLiteral("txtTDate")];
    Control &checkOut = detail[QStringLiteral("txtCheckOutDate")];
    checkIn.OutputFormat = QStringLiteral("Short Date");
    checkOut.OutputFormat = QStringLiteral("Short Date");
    m_srptRooms = &detail.AddPlaced(ControlKind::SubReport, QStringLiteral("srptRooms"), RoomsLeft, 30, RoomsWidth, 270);
    // The note sits under the first line, from 330 to 600, and can grow beyond that when the text
    // is long.
    Control &note = detail.AddField(QStringLiteral("txtRSVPNote"), QStringLiteral("RSVPNote"), 2580, 330, FrameWidth - 2580, 270);
    note.Font.size = 9;
    note.Font.italic = true;
    note.CanGrow = true;
    detail.Format = [this] { fillLine(); };
    hotelFooter->AddLine(QStringLiteral("Line3"), 180, 45, FrameWidth, 45);
}

void rptGuestHotel::PrepareRun()
{
    // Built anew for each run with its own read-only connection.
    m_counts.emplace(OpenReadOnly(DataControl().ConnectionString));
    // Null and empty hotels both drop out through COALESCE. The hotel is also passed to the sort,
    // since the hotel group needs a party's rows for one hotel next to each other; scattered rows
    // would repeat its header.
    DataControl().Source =
        QStringLiteral("SELECT SubEvents.SubEventName, Parties.GivenBy, Parties.Date, Parties.Time, ") + ReportSql::Location(QStringLiteral("Parties"))
        + QStringLiteral(" AS Address, Parties.Notes AS PartyNotes, PartyDetails.Hotel, PartyDetails.FormalLabel, PartyDetails.CheckInDate, "
                         "PartyDetails.CheckOutDate, Parties.PartyID, PartyDetails.RSVPNote, PartyDetails.GroupID ")
        + ReportSql::InvitedPersons()
        + ReportSql::WithCondition(ReportSql::WithCondition(SQLWhere(), QStringLiteral("Invitees.\"Primary\" <> 0")),
                                   QStringLiteral("COALESCE(PartyDetails.Hotel, '') <> ''"))
        + ReportSql::PartyOrder(SQLOrderBy(), QStringLiteral("PartyDetails.Hotel"));
}

void rptGuestHotel::ReportEnd()
{
    m_counts.reset();
}

void rptGuestHotel::fillLine()
{
    if (!DataControl().HasRow())
        return;
    Section &detail = Detail();
    const qint32 group = qint32(DataControl().Value(QStringLiteral("GroupID")).toLongLong());
    // The stored party number is that of the current party only because its header is formatted
    // before its rows.
    PartyBlock::ShowCount(detail[QStringLiteral("txtNumber")], m_counts->AttendingOfGroup(m_partyID, group));
    // Each row gets a new subreport for its own party and group, handed over to the control in
    // place of the previous row's.
    m_srptRooms->SetSubReport(std::make_unique<srptRooms>(m_srptRooms->Width, m_partyID, group, DataControl().ConnectionString));
    // Set for each row in both directions, so that a row without a note doesn't hide the note of
    // the next one.
    detail[QStringLiteral("txtRSVPNote")].Visible = !DataControl().Value(QStringLiteral("RSVPNote")).toString().isEmpty();
}
