#pragma once

#include <QString>
#include <QStringList>

namespace ado {
class Recordset;
}
namespace chart {
class BarChart;
class ChartControl;
class PieChart;
struct ChartSettings;
} // namespace chart

// Keeps the display settings of an event's budget charts: one ChartCfg row
// per event and chart type, and for an event without one the default row of
// the type in ChartCfgDef. Display puts the stored settings on a chart that
// already holds its data; Save stores what the chart shows now (the page
// calls it on every ParamUpdate). With UseDefault the default rows
// themselves are read and written. Each operation opens a connection of its
// own; errors reach the caller.
class CChartUtils
{
public:
    CChartUtils();

    void DisplayPieChart(chart::PieChart &pieChart, qint32 EventID, const QString &EventName, bool UseDefault);
    void SavePieChartDisplay(chart::PieChart &pieChart, qint32 EventID, bool UseDefault);
    void DisplayBarChart(chart::BarChart &barChart, qint32 EventID, const QString &EventName, bool UseDefault);
    void SaveBarChartDisplay(chart::BarChart &barChart, qint32 EventID, bool UseDefault);

private:
    enum ChartType : int { PieType = 0, BarType = 1 };

    void display(chart::ChartControl &chart, ChartType type, qint32 eventID, const QString &eventName, bool useDefault);
    void save(const chart::ChartControl &chart, ChartType type, qint32 eventID, bool useDefault);
    ado::Recordset readRows(const QString &table, ChartType type, qint32 eventID, bool byEvent) const;
    // The default row of the type applied; without one the chart stays as it is.
    void applyDefaultSettings(chart::ChartControl &chart, ChartType type, const QString &eventName);
    // The current row put on the chart, in the order the chart takes them:
    // the quick style after the colours, the bar chart's table and grid last.
    static void applySettings(chart::ChartControl &chart, ChartType type, const ado::Recordset &row, const QString &eventName);
    // The values written, in the order of the stored columns.
    static QVariantList storedValues(const chart::ChartSettings &settings, ChartType type, bool useDefault);

    // The columns every read selects, in order.
    QString m_columns;
};
