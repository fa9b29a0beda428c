#pragma once

#include <QString>

#include <functional>
#include <memory>

class ReportObject;

// The properties the event pages give the reports they print, set on a
// report object of the reports library by name.
namespace EventReports {

// The report names asked of the library.
inline QString SummaryOfEventsReportName() { return QStringLiteral("SummaryOfEventsWithOutPics"); }
inline QString EventInfoReportName() { return QStringLiteral("EventInfo"); }

// Whether the report can be printed: the reports library knows it and there
// is a preview window. The print tools are enabled only then.
bool Available(const QString &reportName);

// A new report of that name from the reports library, or none.
std::unique_ptr<ReportObject> NewReport(const QString &reportName);

struct SummaryOfEvents
{
    QString TimeFormat;
    QString DateFormat;
    QString ConnectionString;
    QString Title;      // the planner's company, "My Company" without one
    QString SQLWhere;   // "WHERE EVENTS.EventStatusID = 2 " or empty for all events
    QString StatusName; // the status of SQLWhere; unused for all events
    QString SQLOrderBy; // the events list's print order
};
void Configure(ReportObject &report, const SummaryOfEvents &summary);

struct EventInfo
{
    QString TimeFormat;
    QString DateFormat;
    QString ConnectionString;
    QString Title;      // the event's name
    qint32 EventID = 0;
    QString SQLOrderBy; // the journal's order
};
void Configure(ReportObject &report, const EventInfo &info);

} // namespace EventReports
