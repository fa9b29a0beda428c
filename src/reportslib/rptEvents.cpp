/*
 * Prints a line per event with two subreports under it, one for contacts and one for sub-events.
 * The constructor fixes the layout, which depends on the picture variant; PrepareRun creates the
 * subreports, hands them to their controls and sets the record source. For each event the detail's
 * Format handler then passes the event's number to both, through plain pointers that PrepareRun
 * has to set first.
 */
#include "rptEvents.h"

#include "reportengine/ValueFormat.h"
#include "srptClientContact.h"
#include "srptSubEvents.h"

using namespace reportengine;

namespace {
struct Column
{
    const char *heading;
    const char *field;
    const char *dataField;
    int left;
    int width;
};
// One row makes both the heading and the bound field below it, so the two stay aligned. The last
// column ends at 9480 + 1410 = 10890.
constexpr Column Columns[] = {
    {"Event Name", "txtEventName", "EventName", 180, 2880},
    {"Type Of Event", "txtTypeOfEvent", "EventType", 3120, 1800},
    {"Budget", "txtBudget", "Budget", 4980, 1500},
    {"Start Date", "txtStartDate", "EventStartDate", 6600, 1380},
    {"End Date", "txtEndDate", "EventEndDate", 8040, 1380},
    {"Status", "txtStatus", "Status", 9480, 1410},
};
} // namespace

rptEvents::rptEvents(bool withPictures) : m_withPictures(withPictures)
{
    Section &header = PageHeader();
    header.Height = 1440;
    header.AddLine(QStringLiteral("lnHeadings"), 180, 1420, FrameWidth, 1420);
    Section &detail = Detail();
    detail.Height = 720;
    for (const Column &column : Columns) {
        // The heading's name is its caption without blanks: "Type Of Event" gives lblTypeOfEvent.
        Control &heading = header.AddLabel(QString::fromLatin1(column.heading).remove(u' ').prepend(QStringLiteral("lbl")),
                                           QLatin1String(column.heading), column.left, 1140, column.width, 270);
        heading.Font.bold = true;
        heading.Font.size = 9;
        Control &field = detail.AddField(QLatin1String(column.field), QLatin1String(column.dataField), column.left, 60, column.width, 270);
        field.Font.size = 9;
        // The string_view makes this compare the characters; two plain char pointers would compare
        // addresses.
        field.Font.bold = column.field == std::string_view("txtEventName");
        if (column.field == std::string_view("txtBudget")) {
            heading.Alignment = Qt::AlignRight;
            field.Alignment = Qt::AlignRight;
        }
    }
    // Without pictures the blocks stand side by side: contacts run from 360 to 180 + half, where
    // the sub-events begin. With pictures the contacts take the full width and the sub-events
    // start at 690, just below their 390 + 270 = 660.
    const int half = (FrameWidth - 180) / 2;
    m_srptContact = &detail.AddPlaced(ControlKind::SubReport, QStringLiteral("srptContact"), 360, 390, withPictures ? FrameWidth - 360 : half - 180,
                                      270);
    m_srptSubEvt = withPictures ? &detail.AddPlaced(ControlKind::SubReport, QStringLiteral("srptSubEvt"), 360, 690, FrameWidth / 2, 0)
                                : &detail.AddPlaced(ControlKind::SubReport, QStringLiteral("srptSubEvt"), 180 + half, 390, half - 180, 270);
    detail.AddLine(QStringLiteral("lnEvent"), 180, 0, FrameWidth, 0).LineWeight = 10;
    detail.Format = [this] {
        Control &budget = Detail()[QStringLiteral("txtBudget")];
        budget.ShowValue(budget.Value, QStringLiteral("Currency"));
        // EventID isn't printed, but it has to stay in the select list because both subreports
        // depend on it.
        if (DataControl().HasRow()) {
            const qint32 eventID = qint32(DataControl().Value(QStringLiteral("EventID")).toLongLong());
            m_contact->SetEventID(eventID);
            m_subEvents->SetEventID(eventID);
        }
    };
}

void rptEvents::PrepareRun()
{
    // Both branches need one type, so the picture variant is converted to a pointer to its base
    // here.
    auto contact = m_withPictures ? std::unique_ptr<srptClientContact>(std::make_unique<srptClientContactWithPic>())
                                  : std::make_unique<srptClientContact>();
    auto subEvents = std::make_unique<srptSubEvents>(m_srptSubEvt->Width);
    // The plain pointers are taken before the moves below, which empty the local owners; from then
    // on the controls hold the subreports.
    m_contact = contact.get();
    m_subEvents = subEvents.get();
    m_subEvents->SetTimeFormat(TimeFormat());
    m_subEvents->SetConnectionString(DataControl().ConnectionString);
    m_contact->SetConnectionString(DataControl().ConnectionString);
    m_srptContact->SetSubReport(std::move(contact));
    m_srptSubEvt->SetSubReport(std::move(subEvents));
    // The inner joins list an event only if both its type and its status are found.
    DataControl().Source = QStringLiteral("SELECT Events.EventID, Events.EventName, EventTypes.EventType, Events.Budget, "
                                          "Events.EventStartDate, Events.EventEndDate, EventStatuses.Status "
                                          "FROM EventStatuses INNER JOIN (EventTypes INNER JOIN Events ON "
                                          "EventTypes.EventTypeID = Events.EventTypeID) ON EventStatuses.EventStatusID = "
                                          "Events.EventStatusID ")
                           + u' ' + SQLWhere() + u' ' + SQLOrderBy();
}
