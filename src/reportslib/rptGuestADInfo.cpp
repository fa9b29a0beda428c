/*
 * Lists, party by party, the groups that arrive or depart, as the mode says. PrepareRun picks the
 * columns of that direction and gives them neutral names, so one layout serves both. During the
 * run the party header's Format handler stores the party's number, and fillLine uses it with the
 * row's group to look up the attending count, show it and add it to the total in the footer. The
 * counts object lives from PrepareRun to ReportEnd, and fillLine needs it for each row.
 */
#include "rptGuestADInfo.h"

#include "PartyBlock.h"
#include "ReportSql.h"
#include "reportengine/ValueFormat.h"

using namespace reportengine;

rptGuestADInfo::rptGuestADInfo(int mode) : m_mode(mode)
{
    auto [party, partyFooter] = AddGroup(QStringLiteral("ghPartyName"), QStringLiteral("gfPartyName"), QStringLiteral("PartyID"), 990, 0);
    const auto [date, time] = PartyBlock::AddDetails(*party, 660, QStringLiteral("PartyNotes"));
    (*party)[QStringLiteral("txtPNotes")].Width = FrameWidth - 180 - 1100;
    party->Format = [this] {
        if (DataControl().HasRow())
            m_partyID = qint32(DataControl().Value(QStringLiteral("PartyID")).toLongLong());
    };
    // The names are captured as copies with an initializer because C++17 doesn't let a lambda
    // capture structured bindings directly.
    party->BeforePrint = [this, date = date, time = time] { FormatDateAndTime(*date, *time); };

    auto [headings, totals] = AddGroup(QStringLiteral("ghDetail"), QStringLiteral("gfDetail"), QString(), 360, 360);
    Section &detail = Detail();
    detail.Height = 300;
    // Each column starts where the one before ends: 180 + 2160 = 2340, 2340 + 900 = 3240, and so
    // on to 10200, where the check box column takes the last 690. The count has no data field
    // because fillLine fills it.
    PartyBlock::AddColumns(*headings, detail,
                           {
                               {"lblGuest", "Guest", "txtNames", "FormalLabel", 180, 2160},
                               {"lblRSVPTtl", "# in Party", "txtNumber", nullptr, 2340, 900},
                               {"lblTDate", "Date", "txtTDate", "TDate", 3240, 1080},
                               {"lblTTime", "Time", "txtTTime", "TTime", 4320, 900},
                               {"lblLocation", "Location", "txtTLocation", "TLocation", 5220, 1620},
                               {"lblCarrier", "Carrier", "txtTCarrier", "TCarrier", 6840, 1260},
                               {"lblCarrierNo", "Carrier No.", "txtCarrierNo", "TCarrierNo", 8100, 900},
                               {"lblHotel", "Hotel", "txtHotel", "Hotel", 9000, 1200},
                           });
    // Added by hand because its column holds a check box and not a text field. It borrows the font
    // of lblGuest, so AddColumns has to come first.
    Control &ride = headings->AddLabel(QStringLiteral("lblRide"), QStringLiteral("Pickup?"), 10200, 60, 690, 270);
    ride.Font = (*headings)[QStringLiteral("lblGuest")].Font;
    // The caption is chosen at formatting and not in the constructor, since setOwnProperty can
    // still change the mode in between.
    headings->Format = [this, &ride] {
        if (m_mode == Departure)
            ride.Caption = QStringLiteral("Dropoff?");
    };
    detail.AddPlaced(ControlKind::CheckBox, QStringLiteral("chkRide"), 10350, 30, 270, 270).DataField = QStringLiteral("Ride");
    detail.Format = [this] { fillLine(); };

    Control &label = totals->AddLabel(QStringLiteral("Label6"), QStringLiteral("Total:"), 1440, 60, 840, 270);
    label.Font.bold = true;
    label.Font.size = 9;
    label.Alignment = Qt::AlignRight;
    Control &total = totals->AddField(QStringLiteral("txtTotal"), {}, 2340, 60, 840, 270);
    total.Font.bold = true;
    total.Font.size = 9;
    // The sum isn't set back between parties: after counts of 12 for one party and 8 for the next,
    // it stands at 20.
    totals->Format = [this, &total] { total.ShowValue(qint64(m_runningTotal)); };
}

// Defined here because the header only declares Counts, and the unique_ptr needs the complete type
// to delete it.
rptGuestADInfo::~rptGuestADInfo() = default;

// Takes the one name Mode, in any case, and returns false for others. A value that isn't a number
// converts to 0, which is Arrival.
bool rptGuestADInfo::setOwnProperty(const QString &name, const QVariant &value)
{
    if (name.compare(QStringLiteral("Mode"), Qt::CaseInsensitive) != 0)
        return false;
    m_mode = value.toInt();
    return true;
}

void rptGuestADInfo::PrepareRun()
{
    m_counts = std::make_unique<PartyBlock::Counts>(OpenReadOnly(DataControl().ConnectionString));
    // The direction is the first letter of the column names: Date becomes PartyDetails.ADate for
    // arrivals and PartyDetails.DDate for departures.
    const QString d = m_mode == Arrival ? QStringLiteral("A") : QStringLiteral("D");
    auto travel = [&d](const char *column) { return QStringLiteral("PartyDetails.") + d + QLatin1String(column); };
    // A group travels in this direction when any of its five details is given.
    const QString travels = QStringLiteral("(%1 IS NOT NULL OR %2 IS NOT NULL OR COALESCE(%3, '') <> '' OR COALESCE(%4, '') <> '' OR COALESCE(%5, '') <> '')")
                                .arg(travel("Date"), travel("Time"), travel("Carrier"), travel("CarrierNo"), travel("Location"));
    // The caller's condition comes first, then the limit to primary invitees, then the travel
    // test. Primary is quoted because it is an SQL keyword.
    const QString where = ReportSql::WithCondition(ReportSql::WithCondition(SQLWhere(), QStringLiteral("Invitees.\"Primary\" <> 0")), travels);
    DataControl().Source =
        QStringLiteral("SELECT SubEvents.SubEventName, Parties.GivenBy, Parties.Date, Parties.Time, ")
        + ReportSql::Location(QStringLiteral("Parties"))
        + QStringLiteral(" AS Address, Parties.Notes AS PartyNotes, PartyDetails.FormalLabel, %1 AS TDate, %2 AS TTime, %3 AS TLocation, "
                         "%4 AS TCarrier, %5 AS TCarrierNo, PartyDetails.Hotel, %6 AS Ride, Parties.PartyID, PartyDetails.GroupID ")
              .arg(travel("Date"), travel("Time"), travel("Location"), travel("Carrier"), travel("CarrierNo"),
                   m_mode == Arrival ? QStringLiteral("PartyDetails.Pickup") : QStringLiteral("PartyDetails.DropOff"))
        + ReportSql::InvitedPersons()
        + where + ReportSql::PartyOrder(SQLOrderBy());
}

void rptGuestADInfo::ReportEnd()
{
    m_counts.reset();
}

void rptGuestADInfo::fillLine()
{
    if (!DataControl().HasRow())
        return;
    Section &detail = Detail();
    // The party's number comes from the party header's handler, which therefore has to run before
    // the party's lines.
    const QString attending = m_counts->AttendingOfGroup(m_partyID, DataControl().Value(QStringLiteral("GroupID")).toLongLong());
    PartyBlock::ShowCount(detail[QStringLiteral("txtNumber")], attending);
    // An empty or non-numeric count converts to 0 and leaves the total as it is.
    m_runningTotal += attending.toLongLong();
    Control &date = detail[QStringLiteral("txtTDate")];
    Control &time = detail[QStringLiteral("txtTTime")];
    FormatDateAndTime(date, time);
}
