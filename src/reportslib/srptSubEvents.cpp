/*
 * Lists the sub-events of one event in three columns, with the headings in a group header above
 * the detail. Column edges are worked out once from the width and shared by headings and fields,
 * so they line up. Date and time are formatted as each detail is printed, and the query is built
 * at report start from the event ID.
 */
#include "srptSubEvents.h"

#include "ReportFrame.h"
#include "reportengine/ValueFormat.h"

using namespace reportengine;

srptSubEvents::srptSubEvents(int width)
{
    // Multiplying before dividing matters in integer arithmetic, as 45 / 100 alone would be 0. The
    // default width 5300 gives a date column at 2385 and a time column at 3975.
    const int dateLeft = width * 45 / 100;
    const int timeLeft = width * 75 / 100;
    auto [header, footer] = AddGroup(QStringLiteral("ghSubEvents"), QStringLiteral("gfSubEvents"), QString(), 300, 60);
    for (auto [name, caption, left, right] : {std::tuple{"lblSubEvents", "Sub Events", 0, dateLeft}, std::tuple{"lblDate", "Date", dateLeft, timeLeft},
                                              std::tuple{"lblTime", "Time", timeLeft, width}}) {
        Control &label = header->AddLabel(QLatin1String(name), QLatin1String(caption), left, 0, right - left - 60, 270);
        label.Font.bold = true;
        label.Font.underline = true;
        label.Font.size = 9;
    }
    Section &detail = Detail();
    detail.Height = 270;
    Control &name = detail.AddField(QStringLiteral("txtSubEvent"), QStringLiteral("SubEventName"), 0, 0, dateLeft - 60, 270);
    Control &date = detail.AddField(QStringLiteral("txtSubEventDate"), QStringLiteral("Date"), dateLeft, 0, timeLeft - dateLeft - 60, 270);
    Control &time = detail.AddField(QStringLiteral("txtSubEventTime"), QStringLiteral("Time"), timeLeft, 0, width - timeLeft, 270);
    for (Control *field : {&name, &date, &time})
        field->Font.size = 9;
    // Formats the raw values again for each row. The time format is read through the object at
    // that moment, so it may be set after construction.
    detail.Format = [this, &date, &time] {
        date.ShowValue(date.Value, QStringLiteral("General Date"));
        time.ShowValue(time.Value, m_timeFormat);
    };
}

void srptSubEvents::SetTimeFormat(const QString &format)
{
    m_timeFormat = ReportFrame::KeptTimeFormat(format);
}

void srptSubEvents::ReportStart()
{
    // Parties holds the date and time, so a sub-event gives one line for each of its parties in
    // this event; a party without a sub-event gives none.
    DataControl().Source = QStringLiteral("SELECT SubEvents.SubEventName, Parties.Date, Parties.Time "
                                          "FROM SubEvents INNER JOIN Parties ON SubEvents.SubEventID = Parties.SubEventID "
                                          "WHERE Parties.EventID = %1")
                               .arg(m_eventID);
}
