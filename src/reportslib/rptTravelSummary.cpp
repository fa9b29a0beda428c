/*
 * Prints travel details per party and invited group, with arrival, stay and departure in three
 * equal columns. The constructor builds the layout and its hooks, and PrepareRun supplies one
 * joined query for it. The group header hook stores the current GroupID in m_groupID, and the
 * detail hook passes that on with the party to a rooms sub-report. The header must therefore be
 * formatted before its detail.
 */
#include "rptTravelSummary.h"

#include "ReportSql.h"
#include "srptRooms.h"

using namespace reportengine;

namespace {

// (10890 - 180) / 3 = 3570, so the columns start at 180, 3750 and 7320 and the last one ends at
// 10890. Most controls are 120 narrower, 3450, which leaves a gap between the columns.
constexpr int TravelColumnWidth = (10890 - 180) / 3;
constexpr int Arrival = 180;
constexpr int Stay = 180 + TravelColumnWidth;
constexpr int Departure = 180 + 2 * TravelColumnWidth;

// Adds a column heading in bold, underlined 9 point type. Both strings are read as Latin-1, so
// characters outside that set cannot be used here.
void caption(Section &section, const char *name, const char *text, int left, int top, int width)
{
    Control &label = section.AddLabel(QLatin1String(name), QLatin1String(text), left, top, width, 270);
    label.Font.bold = true;
    label.Font.underline = true;
    label.Font.size = 9;
}

} // namespace

// Builds the layout on top of the party block of the base class, whose date, time and notes
// controls are adjusted first. The two names passed on are those of the base's count fields to
// use.
rptTravelSummary::rptTravelSummary() : ReplyReport(660, 1290, "txtInvitees", "txtAttendees")
{
    m_dateAndTime.date->OutputFormat = QStringLiteral("Short Date");
    m_dateAndTime.time->OutputFormat = QStringLiteral("Long Time");
    (*m_ghPartyName)[QStringLiteral("txtPNotes")].Height = 540;

    auto [group, groupFooter] = AddGroup(QStringLiteral("ghDetail"), QStringLiteral("gfDetail"), QStringLiteral("GroupID"), 1020, 0);
    group->AddLine(QStringLiteral("Line3"), 180, 30, FrameWidth, 30);
    using PartyBlock::Labelled;
    Labelled(*group, QStringLiteral("lblGuest"), QStringLiteral("Guest"), QStringLiteral("txtNames"), QStringLiteral("FormalLabel"), 180, 90,
             Departure - 180, 800)
        .Font.bold = true;
    // Has no data field: the number is not in the query, and the Format hook of this section fills
    // it in.
    Labelled(*group, QStringLiteral("lblRSVPTtl"), QStringLiteral("# in Party:"), QStringLiteral("txtNumber"), {}, Departure, 90, TravelColumnWidth, 1200);
    Control &note = group->AddField(QStringLiteral("txtRSVPNote"), QStringLiteral("RSVPNote"), 180, 390, FrameWidth - 180, 270);
    note.Font.size = 9;
    note.Font.italic = true;
    note.CanGrow = true;
    caption(*group, "lblArrival", "Arrival", Arrival, 720, TravelColumnWidth - 120);
    caption(*group, "lblRoomType", "Accomodations", Stay, 720, TravelColumnWidth - 120);
    caption(*group, "lblDeparture", "Departure", Departure, 720, TravelColumnWidth - 120);
    // Capturing note by reference is sound only because the section keeps the control for the life
    // of the report; it is not a local object.
    group->Format = [this, &note] {
        if (!DataControl().HasRow())
            return;
        // Kept for the detail hook, which needs the group to build its rooms sub-report.
        m_groupID = qint32(DataControl().Value(QStringLiteral("GroupID")).toLongLong());
        PartyBlock::ShowCount((*FindSection(QStringLiteral("ghDetail")))[QStringLiteral("txtNumber")], m_counts->AttendingOfGroup(m_partyID, m_groupID));
        // An empty or null note hides its field, since toString() gives an empty string for both.
        note.Visible = !DataControl().Value(QStringLiteral("RSVPNote")).toString().isEmpty();
    };

    Section &detail = Detail();
    detail.Height = 1560;
    // 3450 / 2 = 1725, the width of each of two fields that share a row, such as date and time.
    const int half = (TravelColumnWidth - 120) / 2;
    // Adds one labelled field to the detail. Without a format the control keeps its default output
    // format, as for the location and carrier texts.
    auto field = [&detail](const char *label, const char *caption, const char *name, const char *column, int left, int top, int width, int labelWidth,
                           const char *format = nullptr) {
        Control &control = Labelled(detail, QLatin1String(label), QLatin1String(caption), QLatin1String(name), QLatin1String(column), left, top, width,
                                    labelWidth);
        if (format)
            control.OutputFormat = QLatin1String(format);
    };
    // Arrival and departure have the same five fields and differ in position, control names and
    // column prefix, so one loop places both.
    for (auto [left, prefix, dateLabel, dateField, timeLabel, timeField, placeLabel, placeField, carrierLabel, carrierField, numberLabel, numberField] :
         {std::tuple{Arrival, "A", "lblADate", "Field6", "lblATime", "Field7", "lblALocation", "Field8", "lblACarrier", "Field9", "Label16", "Field10"},
          std::tuple{Departure, "D", "lblDDate", "txtDDate", "lblDTime", "txtDTime", "lblDLocation", "Field13", "lblDCarrier", "Field14", "lblDCarrierNo",
                     "Field15"}}) {
        const QByteArray p(prefix);
        // "A" + "Date" gives the column ADate, and "D" gives DDate. The joined name is a temporary
        // that ends with the statement, so field may use the pointer during the call but must not
        // keep it.
        field(dateLabel, "Date:", dateField, (p + "Date").constData(), left, 30, half, 600, "Short Date");
        field(timeLabel, "Time:", timeField, (p + "Time").constData(), left + half, 30, half, 600, "Long Time");
        field(placeLabel, "Location:", placeField, (p + "Location").constData(), left, 330, TravelColumnWidth - 120, 1000);
        field(carrierLabel, "Carrier:", carrierField, (p + "Carrier").constData(), left, 630, TravelColumnWidth - 120, 1000);
        field(numberLabel, "Carrier No.:", numberField, (p + "CarrierNo").constData(), left, 930, TravelColumnWidth - 120, 1000);
    }
    Control &pickup = detail.AddPlaced(ControlKind::CheckBox, QStringLiteral("chkPickUp"), Arrival, 1230, TravelColumnWidth - 120, 270);
    pickup.Caption = QStringLiteral("Requires Pickup");
    pickup.DataField = QStringLiteral("Pickup");
    Control &dropoff = detail.AddPlaced(ControlKind::CheckBox, QStringLiteral("chkDropoff"), Departure, 1230, TravelColumnWidth - 120, 270);
    dropoff.Caption = QStringLiteral("Requires Dropp-off");
    dropoff.DataField = QStringLiteral("DropOff");
    for (Control *box : {&pickup, &dropoff})
        box->Font.size = 9;
    field("lblHotel", "Hotel:", "Field4", "Hotel", Stay, 30, TravelColumnWidth - 120, 700);
    field("Label6", "Check-in:", "txtTDate", "CheckInDate", Stay, 330, half, 900, "Short Date");
    field("Label7", "Check-out:", "txtCheckOutDate", "CheckOutDate", Stay + half, 330, half, 900, "Short Date");
    // 3450 / 3 = 1150, so the three headings start at 3750, 4900 and 6050, each 1090 wide. They
    // stand at 630, directly above the rooms sub-report at 930, and so serve as its column
    // headings.
    const int third = (TravelColumnWidth - 120) / 3;
    for (auto [name, text, k] : {std::tuple{"Label8", "Room Type", 0}, std::tuple{"Label9", "# Nights", 1}, std::tuple{"Label10", "Non-Smoking?", 2}}) {
        Control &heading = detail.AddLabel(QLatin1String(name), QLatin1String(text), Stay + k * third, 630, third - 60, 270);
        heading.Font.bold = true;
        heading.Font.size = 8;
    }
    m_srptRooms = &detail.AddPlaced(ControlKind::SubReport, QStringLiteral("srptRooms"), Stay, 930, TravelColumnWidth - 120, 270);
    Control &accNote = detail.AddField(QStringLiteral("txtAccNote"), QStringLiteral("AccNote"), Stay, 1230, TravelColumnWidth - 120, 270);
    accNote.Font.size = 9;
    accNote.CanGrow = true;
    // The sub-report takes its party and group in the constructor, so a new one is made for each
    // record and its ownership passes to the control. m_groupID must already hold the group of
    // this record.
    detail.Format = [this] {
        if (DataControl().HasRow())
            m_srptRooms->SetSubReport(std::make_unique<srptRooms>(m_srptRooms->Width, m_partyID, m_groupID, DataControl().ConnectionString));
    };
}

// Opens the counts that the group header reads, then builds the query. The date test keeps its
// parentheses because it joins other conditions with AND: without them the OR would let in groups
// outside the party selection. A group with a check-in date but no arrival date is listed; one
// with only a departure date is not.
void rptTravelSummary::PrepareRun()
{
    openCounts();
    // One record per invited group and party with at least one of its
    // persons invited, named by its primary guest.
    DataControl().Source =
        QStringLiteral("SELECT PartyDetails.PartyID, SubEvents.SubEventName, Parties.GivenBy, Parties.Date, Parties.Time, ")
        + ReportSql::Location(QStringLiteral("Parties"))
        + QStringLiteral(" AS Address, Parties.Notes, PartyDetails.GroupID, PartyDetails.FormalLabel, PartyDetails.ADate, PartyDetails.ATime, "
                         "PartyDetails.ALocation, PartyDetails.ACarrier, PartyDetails.ACarrierNo, PartyDetails.Pickup, PartyDetails.Hotel, "
                         "PartyDetails.CheckInDate, PartyDetails.CheckOutDate, PartyDetails.AccNote, PartyDetails.DDate, PartyDetails.DTime, "
                         "PartyDetails.DLocation, PartyDetails.DCarrier, PartyDetails.DCarrierNo, PartyDetails.DropOff, PartyDetails.RSVPNote ")
        + ReportSql::InvitedGroups()
        + ReportSql::WithCondition(ReportSql::WithCondition(SQLWhere(), ReportSql::HasInvitee()),
                                   QStringLiteral("(PartyDetails.ADate IS NOT NULL OR PartyDetails.CheckInDate IS NOT NULL)"))
        + ReportSql::PartyOrder(QStringLiteral("ORDER BY GuestNames.GLName, GuestNames.GSuffix, GuestNames.GFName"));
}
