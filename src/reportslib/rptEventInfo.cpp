/*
 * Lays out and fills a report on one event. The constructor places the controls and hooks two
 * Format handlers: the group header's reads status, budget and both contacts through the report's
 * own connection, the footer's attaches the journal or closes the footer up. Between them the
 * detail section prints a block per party from the record source set in PrepareRun. The connection
 * opens in PrepareRun and is released in ReportEnd, so the header's handler can query only between
 * the two. The journal flag is shared: the header's handler sets it, the footer's reads it.
 */
#include "rptEventInfo.h"

#include "ReportSql.h"
#include "reportengine/ValueFormat.h"
#include "srptJournal.h"

using namespace reportengine;

namespace {

// The left column starts at 180 and is 5200 wide, so it ends at 5380 and leaves a gap of 200
// before this one.
constexpr int RightColumn = 5580;
constexpr int LabelWidth = 1500;
// Two phone numbers share a contact's 5200: the first takes 3000, with 1300 for the label and 1700
// for the number, the second the other 2200, with 750 and 1450.
constexpr int PhoneWidth = 3000;
constexpr int PhoneLabelWidth = 1300;
constexpr int SecondPhoneLabelWidth = 750;

// Adds a bold caption and its value side by side; width covers both. The budget, at 5580 with 5200
// in all, gets a label of 1500 and a value from 7080 that is 3700 wide. The label's name puts lbl
// in place of the first three letters of the field's, so txtBudget gets lblBudget. The value comes
// back unbound, for the caller to bind or fill.
Control &labelled(Section &section, const QString &field, const QString &caption, int left, int top, int width, int labelWidth = LabelWidth)
{
    Control &label = section.AddLabel(QStringLiteral("lbl") + field.mid(3), caption, left, top, labelWidth, 270);
    label.Font.bold = true;
    label.Font.size = 9;
    Control &value = section.AddField(field, {}, left + labelWidth, top, width - labelWidth, 270);
    value.Font.size = 9;
    return value;
}

// The contact columns of the two contacts, in the contact query's names.
const std::pair<const char *, const char *> ContactFields[] = {
    {"txtContact", "Contact"}, {"txtHPhone", "HPhone"}, {"txtWPhone", "WPhone"}, {"txtMobile", "MPhone"},
    {"txtFax", "FPhone"},      {"txtEMail", "E-Mail"},  {"txtNotes", "Notes"},
};

} // namespace

rptEventInfo::rptEventInfo()
{
    // The record source has a row per party, so an event without parties yields none; its contacts
    // and journal come from elsewhere and still have to print.
    PrintGroupsWithoutRows = true;
    auto [header, footer] = AddGroup(QStringLiteral("grpHContacts"), QStringLiteral("grpFContacts"), QString(), 2160, 660);
    m_grpHContacts = header;
    m_grpFContacts = footer;
    labelled(*header, QStringLiteral("txtEventStatus"), QStringLiteral("Event Status:"), 180, 60, 5200);
    labelled(*header, QStringLiteral("txtBudget"), QStringLiteral("Budget:"), RightColumn, 60, 5200);
    // Both contacts get the same set of controls, told apart by the digit at the end of the name.
    // fillContact builds these names again, so the two must stay in step.
    for (int i = 1; i <= 2; ++i) {
        const int left = i == 1 ? 180 : RightColumn;
        const QString n = QString::number(i);
        Control &contact = labelled(*header, QStringLiteral("txtContact") + n, i == 1 ? QStringLiteral("Primary Contact:") : QStringLiteral("Secondary Contact:"),
                                    left, 420, 5200, 1800);
        // Name and place arrive as one text with a line break between them, so the height of one
        // line isn't enough.
        contact.CanGrow = true;
        // Each phone number has the room of a whole number with its area
        // code and an extension; the labels take only what their captions need.
        labelled(*header, QStringLiteral("txtHPhone") + n, QStringLiteral("Home Phone:"), left, 780, PhoneWidth, PhoneLabelWidth);
        labelled(*header, QStringLiteral("txtMobile") + n, QStringLiteral("Mobile:"), left + PhoneWidth, 780, 5200 - PhoneWidth,
                 SecondPhoneLabelWidth);
        labelled(*header, QStringLiteral("txtWPhone") + n, QStringLiteral("Work Phone:"), left, 1080, PhoneWidth, PhoneLabelWidth);
        labelled(*header, QStringLiteral("txtFax") + n, QStringLiteral("Fax:"), left + PhoneWidth, 1080, 5200 - PhoneWidth,
                 SecondPhoneLabelWidth);
        labelled(*header, QStringLiteral("txtEMail") + n, QStringLiteral("E-Mail:"), left, 1380, 5200);
        labelled(*header, QStringLiteral("txtNotes") + n, QStringLiteral("Notes:"), left, 1680, 5200).CanGrow = true;
    }
    header->Format = [this] { fillContacts(); };

    Section &detail = Detail();
    detail.AddLine(QStringLiteral("Line3"), 180, 30, FrameWidth, 30);
    auto bound = [&detail](const char *name, const char *dataField, const char *caption, int left, int top, int width) -> Control & {
        Control &field = labelled(detail, QLatin1String(name), QLatin1String(caption), left, top, width);
        field.DataField = QLatin1String(dataField);
        return field;
    };
    bound("Field7", "SubEventName", "Sub-Event:", 180, 120, 5200).Font.bold = true;
    bound("txtLocation", "Address", "Location:", 180, 420, 5200).CanGrow = true;
    bound("Field13", "Date", "Date:", RightColumn, 120, 2600);
    bound("Field12", "Time", "Time:", RightColumn + 2600, 120, 2600);
    bound("Field14", "Theme", "Theme:", RightColumn, 420, 5200);
    bound("Field11", "Colors", "Colors:", RightColumn, 720, 5200);
    bound("Field10", "Style", "Style:", RightColumn, 1020, 5200);
    bound("Field9", "FoodService", "Food Service:", RightColumn, 1320, 5200);
    bound("Field8", "EstGuests", "Est. # Guests:", RightColumn, 1620, 5200);
    detail.Height = 2220;
    bound("Field15", "Notes", "Notes:", 180, 1920, FrameWidth - 180).CanGrow = true;

    Control &entryDate = footer->AddLabel(QStringLiteral("lblEntryDate"), QStringLiteral("Entry Date"), 180, 60, 1800, 270);
    Control &entry = footer->AddLabel(QStringLiteral("lblJournalEntry"), QStringLiteral("Journal Entry"), 2100, 60, 4000, 270);
    for (Control *label : {&entryDate, &entry}) {
        label->Font.bold = true;
        label->Font.underline = true;
        label->Font.size = 9;
    }
    // The journal itself is attached when the footer is formatted; the pointer is kept for that.
    m_srptJournal = &footer->AddPlaced(ControlKind::SubReport, QStringLiteral("srptJournal"), 180, 360, FrameWidth - 180, 270);
    footer->Format = [this] { prepareJournal(); };
}

// Names match in any case, and false means that the name isn't one of this report's own. A text
// value counts as false when it is empty, "0" or "false", otherwise as true.
bool rptEventInfo::setOwnProperty(const QString &name, const QVariant &value)
{
    if (name.compare(QStringLiteral("PrintJournal"), Qt::CaseInsensitive) == 0)
        m_printJournal = value.toBool();
    else if (name.compare(QStringLiteral("PrintSubEvents"), Qt::CaseInsensitive) == 0)
        m_printSubEvents = value.toBool();
    else
        return false;
    return true;
}

void rptEventInfo::PrepareRun()
{
    // prepareJournal may have hidden the footer and set its height to 0 in an earlier run; without
    // this reset a later run with a journal would have no place to print it.
    m_grpFContacts->Visible = true;
    m_grpFContacts->Height = 660;
    m_connection = reportengine::ReportDesign::OpenReadOnly(DataControl().ConnectionString);
    // The inner joins leave out a party without a sub-event. The event number goes into the last
    // literal alone, as the call to arg binds tighter than the plus signs.
    DataControl().Source = QStringLiteral("SELECT SubEvents.SubEventName, Parties.Date, Parties.Time, ") + ReportSql::Location(QStringLiteral("Parties"))
                           + QStringLiteral(" AS Address, Parties.Theme, Parties.EstGuests, Parties.Style, Parties.Colors, "
                                            "Parties.FoodService, Parties.Notes "
                                            "FROM Events INNER JOIN (SubEvents INNER JOIN Parties ON "
                                            "SubEvents.SubEventID = Parties.SubEventID) ON Events.EventID = Parties.EventID "
                                            "WHERE Parties.EventID = %1")
                                 .arg(EventID());
}

void rptEventInfo::ReportEnd()
{
    m_connection.reset();
}

// Runs when the group header is formatted, ahead of the footer, so the journal flag read here is
// the one prepareJournal tests.
void rptEventInfo::fillContacts()
{
    // Status, budget and the journal flag are the event's own, so an event
    // without a primary contact still shows them.
    ado::Recordset event = m_connection->Open(QStringLiteral("SELECT EventStatuses.Status, Events.Budget, Events.PrintJournal "
                                                             "FROM Events LEFT JOIN EventStatuses ON EventStatuses.EventStatusID = Events.EventStatusID "
                                                             "WHERE Events.EventID = ?"),
                                              {EventID()});
    // The left join keeps an event whose status has no match, so its budget and flag are still
    // read.
    if (!event.isEmpty()) {
        (*m_grpHContacts)[QStringLiteral("txtEventStatus")].Text = event["Status"].toString();
        (*m_grpHContacts)[QStringLiteral("txtBudget")].ShowValue(event["Budget"].value(), QStringLiteral("Currency"));
        // Replaces what setOwnProperty stored; that value lasts only when the event isn't found.
        m_printJournal = event["PrintJournal"].toBool();
    }
    const QString contact = ReportSql::ContactName() + QStringLiteral(" || char(13) || ") + ReportSql::Location(QStringLiteral("GroupIDs"));
    const QString columns = QStringLiteral("SELECT ") + contact
                            + QStringLiteral(" AS Contact, GroupIDs.HPhone, GroupIDs.WPhone, GroupIDs.MPhone, GroupIDs.FPhone, "
                                             "GroupIDs.\"E-Mail\", GroupIDs.Notes "
                                             "FROM GroupIDs INNER JOIN GuestNames ON GroupIDs.GroupID = GuestNames.GroupID ");
    for (int i = 0; i < 2; ++i) {
        // Contact numbers are 1 and 2 while the loop counts from 0. A contact that isn't found
        // leaves its column untouched, and the other one is still filled.
        ado::Recordset rs = m_connection->Open(columns + QStringLiteral("WHERE GroupIDs.ContactNumber = %1 AND GroupIDs.EventID = ?").arg(i + 1),
                                               {EventID()});
        if (!rs.isEmpty())
            fillContact(rs, i + 1);
    }
}

void rptEventInfo::fillContact(const ado::Recordset &rs, int column)
{
    // With column 2 the pair txtHPhone and HPhone writes to txtHPhone2. Each source name has to be
    // in the select list of fillContacts.
    for (const auto &[field, source] : ContactFields)
        (*m_grpHContacts)[QLatin1String(field) + QString::number(column)].Text = rs[source].toString();
}

void rptEventInfo::prepareJournal()
{
    // The footer holds nothing but the journal and its headings, so it goes as a whole, and its
    // height with it, to leave no gap of 660.
    if (!m_printJournal) {
        m_grpFContacts->Visible = false;
        m_grpFContacts->Height = 0;
        return;
    }
    // Each formatting builds a new subreport and hands it over to the control, so the settings
    // have to be made before the move; the local pointer is empty afterwards.
    auto journal = std::make_unique<srptJournal>(m_srptJournal->Width);
    journal->SetConnectionString(DataControl().ConnectionString);
    journal->SetEventID(EventID());
    journal->SetSQLOrderBy(SQLOrderBy());
    m_srptJournal->SetSubReport(std::move(journal));
}
