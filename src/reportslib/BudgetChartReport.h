#pragma once

#include "Report.h"

#include "chart/ChartModel.h"
#include "reportengine/ReportDesign.h"

// A sub-report that draws one chart of an event's master budget, once: the
// event's expense categories in name order with their suggested budget,
// actual budget and actual expenses. The host hands it the connection
// string, the event and its clause (the amount chosen, as text).
class CELEBRIXREPORTS_EXPORT BudgetChartReport : public reportengine::ReportDesign
{
public:
    void SetConnectionString(const QString &connectionString) { m_connectionString = connectionString; }
    void SetEventID(qint32 eventID) { m_eventID = eventID; }
    // Kept, and read as a whole number (0 when it is none).
    void SetSQLWhere(const QString &sqlWhere);

protected:
    // The chart control of the design, in its Detail.
    reportengine::Control &AddChart(const QString &name, int left, int top, int width, int height);
    // The chart's data of the event's categories: the listed amount fields
    // (as the pie takes them or as the bar chart does) and the labels, put
    // into the model for subsets series.
    void LoadChart(chart::ChartModel &model, const QList<qint16> &fields, int subsets, bool asX) const;
    // Shows the model in the chart control, as drawn and as its text.
    static void Show(reportengine::Control &chart, const chart::ChartModel &model);

    qint32 m_eventID = 0;
    QString m_sqlWhere;
    int m_choice = 0;

private:
    QString m_connectionString;
};
