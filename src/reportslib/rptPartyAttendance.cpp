/*
 * Turns attendance records into a grid of guests against parties, with columns known only at run
 * time. Setting SQLWhere fixes the filter; PrepareRun then has pivot query and reshape the
 * records, gives the resulting rows to the data control and has addPartyColumns create a heading
 * and a check box per party. The party name links the two halves: it is both a column name of the
 * rows and the data field of the check box. The event id must be set before SQLWhere, because the
 * filter copies it.
 */
#include "rptPartyAttendance.h"

#include <map>

using namespace reportengine;

namespace {
// Equals the right edge of the total column's heading, 2340 + 630.
constexpr int FirstPartyLeft = 2970;
constexpr int PartyPitch = 790;
const QString NoParty = QStringLiteral("<>");
} // namespace

rptPartyAttendance::rptPartyAttendance()
{
    Section &header = PageHeader();
    header.Height = 2640;
    lblTitle().Width = 10680;
    lblReportName().Width = 10680;
    Control &note = header.AddLabel(QStringLiteral("Label1"), QStringLiteral("Note: Parties with no attendees are not included."), 90, 1170, 2070, 1080);
    note.Font.italic = true;
    note.Font.size = 9;
    Control &total = header.AddLabel(QStringLiteral("lblRSVPTtl"), QStringLiteral("# of Parties Attending"), 2340, 1260, 630, 1350);
    total.Angle = 900;
    total.Font.bold = true;
    total.Font.size = 9;
    Control &guest = header.AddLabel(QStringLiteral("lblGuest"), QStringLiteral("Guest"), 0, 2340, 2340, 270);
    guest.Font.bold = true;
    guest.Font.size = 9;

    Section &detail = Detail();
    detail.Height = 300;
    detail.AddField(QStringLiteral("txtName"), QStringLiteral("Name"), 90, 15, 2250, 270).Font.size = 9;
    Control &attending = detail.AddField(QStringLiteral("txtTotalAttending"), QStringLiteral("TotalOfAttending"), 2430, 15, 450, 270);
    attending.Text = QStringLiteral("0");
    attending.Alignment = Qt::AlignHCenter;
    attending.Font.size = 9;

    // In landscape the company footer ends at the right margin.
    KeepCompanyFooterInside(0);
}

bool rptPartyAttendance::setOwnProperty(const QString &name, const QVariant &value)
{
    // For event 7 an empty text becomes "Where GuestPartyAttendance.EventID = 7 ". A given text is
    // joined directly to the AND, so it must bring its own WHERE and end in a space. Until this
    // property is set, m_filter is empty and the query has no event condition.
    if (name.compare(QStringLiteral("SQLWhere"), Qt::CaseInsensitive) == 0) {
        const QString given = value.toString();
        m_filter = (given.isEmpty() ? QStringLiteral("Where GuestPartyAttendance.EventID = ") : given + QStringLiteral("AND GuestPartyAttendance.EventID = "))
                   + QString::number(EventID()) + u' ';
        return false; // the frame keeps the given text as well
    }
    if (name.compare(QStringLiteral("Mode"), Qt::CaseInsensitive) == 0) {
        m_mode = qint16(value.toInt());
        return true;
    }
    return false;
}

ado::Recordset rptPartyAttendance::pivot()
{
    // One row per guest (category and name) in name order; a column per
    // party name with 1 where the guest attends it; the null name first as
    // "<>", the others in ascending order.
    ado::ConnectionPtr cnn = OpenReadOnly(DataControl().ConnectionString);
    ado::Recordset rs = cnn->Open(QStringLiteral("SELECT GuestPartyAttendance.Category, GuestPartyAttendance.Name, GuestPartyAttendance.SubEventName, "
                                                 "Count(GuestPartyAttendance.Attending) AS Attended "
                                                 "FROM GuestPartyAttendance ")
                                  + m_filter
                                  + QStringLiteral("GROUP BY GuestPartyAttendance.Category, GuestPartyAttendance.Name, GuestPartyAttendance.SubEventName "
                                                   "ORDER BY GuestPartyAttendance.Name, GuestPartyAttendance.Category"));
    // Strict ordering for the map: equal names must compare false both ways. Names that differ
    // only in case fall back to the exact comparison, so "Brunch" and "brunch" remain two columns,
    // the capital first.
    auto lessName = [](const QString &a, const QString &b) {
        if (a == b)
            return false;
        if (a == NoParty || b == NoParty)
            return a == NoParty;
        const int c = a.compare(b, Qt::CaseInsensitive);
        return c != 0 ? c < 0 : a < b;
    };
    std::map<QString, int, decltype(lessName)> parties(lessName);
    struct Guest
    {
        QVariant category, name;
        qint64 total = 0;
        QStringList attends;
    };
    std::vector<Guest> guests;
    for (int r = 0; r < rs.RecordCount(); ++r) {
        rs.Move(r);
        const QString party = rs["SubEventName"].isNull() ? NoParty : rs["SubEventName"].toString();
        parties.emplace(party, 0);
        const QVariant category = rs["Category"].value(), name = rs["Name"].value();
        // A new guest starts when category or name changes from the row before. This works only
        // because the query sorts by these two, which keeps a guest's rows together.
        if (guests.empty() || guests.back().category != category || guests.back().name != name)
            guests.push_back({category, name});
        // Adds the number of non-null Attending values, so a group that counts 2 raises the total
        // by 2 but gives a single tick.
        guests.back().total += rs["Attended"].toLongLong();
        guests.back().attends << party;
    }
    QStringList columns{QStringLiteral("Category"), QStringLiteral("Name"), QStringLiteral("TotalOfAttending")};
    int index = 3;
    // Columns can be numbered only now that the names are complete, and the map supplies them in
    // sorted order. With "<>", "Brunch" and "Dinner" the indexes are 3, 4 and 5, and a guest with
    // one record, for Dinner, gets 0, 0, 1 after a total of 1.
    for (auto &[party, column] : parties) {
        columns << party;
        column = index++;
    }
    std::vector<QVariantList> rows;
    rows.reserve(guests.size());
    for (const Guest &guest : guests) {
        QVariantList row{guest.category, guest.name, guest.total};
        for (int i = 3; i < columns.size(); ++i)
            row << 0;
        for (const QString &party : guest.attends)
            row[parties.at(party)] = 1;
        rows.push_back(std::move(row));
    }
    return ado::Recordset(columns, std::move(rows));
}

void rptPartyAttendance::PrepareRun()
{
    ado::Recordset rows = pivot();
    // Drops the three fixed columns; the names must be read before the rows are moved away.
    const QStringList parties = rows.columns().mid(3);
    DataControl().SetRows(std::move(rows));
    if (parties.isEmpty())
        return;
    FitRunTimeColumns(int(parties.size()), LandscapeFrom, MaxPartyColumns,
                      QStringLiteral("You have more parties than can be displyed on the report.  Some parties will not be shown."));
    addPartyColumns(parties);
}

// Needs a non-empty list, which PrepareRun ensures. The limit applies to positions, not to columns
// shown: 14 named parties use 0 to 13, while a leading "<>" takes position 0 and leaves 13 for
// named ones.
void rptPartyAttendance::addPartyColumns(const QStringList &parties)
{
    Section &header = PageHeader();
    Section &detail = Detail();
    int left = FirstPartyLeft;
    // A first column of rows without a party is never shown; positions
    // beyond the page's columns are left out.
    for (int i = parties.first() == NoParty ? 1 : 0; i < parties.size() && i < MaxPartyColumns; ++i) {
        const QString suffix = QString::number(i);
        if (header.Find(QStringLiteral("lblPartyName") + suffix))
            continue; // added by an earlier run of this object
        Control &heading = header.AddLabel(QStringLiteral("lblPartyName") + suffix, parties[i], left, 1170, 540, 1530);
        heading.Angle = 900;
        heading.VerticalAlign = VerticalAlignment::Bottom;
        heading.Alignment = Qt::AlignHCenter;
        heading.Font.size = 9;
        Control &box = detail.AddPlaced(ControlKind::CheckBox, QStringLiteral("chkAttendance") + suffix, left + 150, 15, 270, 270);
        box.Value = 0;
        box.DataField = parties[i];
        // The box stands 150 into its column, so each column starts 790 after the last: 2970,
        // 3760, 4550.
        left = box.Left + 640;
    }
}
