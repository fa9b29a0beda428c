/*
 * Copies chart settings between a live chart and its database row, in both directions, with one
 * shared private path for pie and bar charts. The public methods add just the chart type: display
 * reads a row and hands it to applySettings, while save turns the chart's settings into a value
 * list with storedValues and then updates or inserts a row. Reading goes by column name but
 * writing goes by position, so WrittenColumns and storedValues must change together.
 */
#include "CChartUtils.h"

#include "core/CDBConnection.h"
#include "chart/BarChart.h"
#include "chart/PieChart.h"

#include <QVariant>

namespace {

// The same statements run on both tables with just the name swapped, so a column added to one is
// needed in the other too.
const QString PerEvent = QStringLiteral("ChartCfg");
const QString Defaults = QStringLiteral("ChartCfgDef");

// The columns a save writes, in this order (see storedValues).
const QStringList WrittenColumns{
    QStringLiteral("MainTitle"),         QStringLiteral("SubTitle"),          QStringLiteral("BorderStyle"),
    QStringLiteral("ViewingStyle"),      QStringLiteral("FontSize"),          QStringLiteral("NumericPrecision"),
    QStringLiteral("DataLabelType"),     QStringLiteral("GroupPercentages"),  QStringLiteral("ThreeD"),
    QStringLiteral("MainTitleFont"),     QStringLiteral("MainTitleBold"),     QStringLiteral("MainTitleItalic"),
    QStringLiteral("MainTitleUnderline"), QStringLiteral("SubTitleFont"),     QStringLiteral("SubTitleBold"),
    QStringLiteral("SubTitleItalic"),    QStringLiteral("SubTitleUnderline"), QStringLiteral("LabelFont"),
    QStringLiteral("LabelBold"),         QStringLiteral("LabelItalic"),       QStringLiteral("LabelUnderline"),
    QStringLiteral("DeskForeGround"),    QStringLiteral("DeskBackGround"),    QStringLiteral("ShadowColor"),
    QStringLiteral("GraphForeColor"),    QStringLiteral("GraphBackColor"),    QStringLiteral("QuickStyle"),
    QStringLiteral("BitmapGradientMode"), QStringLiteral("GraphPlusTable"),   QStringLiteral("GridLineControl"),
    QStringLiteral("GridInFront"),
};

// The prefix picks one of three column groups: "Label" reads LabelFont, LabelBold, LabelItalic and
// LabelUnderline.
chart::ChartFont fontOf(const ado::Recordset &row, const QString &prefix)
{
    return {row[prefix + QStringLiteral("Font")].toString(), row[prefix + QStringLiteral("Bold")].toBool(),
            row[prefix + QStringLiteral("Italic")].toBool(), row[prefix + QStringLiteral("Underline")].toBool()};
}

// The order name, bold, italic, underline must match each font group in WrittenColumns, because
// the values are bound by position.
void addFont(QVariantList &values, const chart::ChartFont &font)
{
    values << font.name << font.bold << font.italic << font.underline;
}

} // namespace

CChartUtils::CChartUtils()
{
    // The trailing space matters: readRows appends FROM directly to this text.
    m_columns = QStringLiteral("SELECT ChartID, EventID, ") + WrittenColumns.join(QStringLiteral(", ")) + QStringLiteral(", ChartType ");
}

void CChartUtils::DisplayPieChart(chart::PieChart &pieChart, qint32 EventID, const QString &EventName, bool UseDefault)
{
    display(pieChart, PieType, EventID, EventName, UseDefault);
}

void CChartUtils::SavePieChartDisplay(chart::PieChart &pieChart, qint32 EventID, bool UseDefault)
{
    save(pieChart, PieType, EventID, UseDefault);
}

void CChartUtils::DisplayBarChart(chart::BarChart &barChart, qint32 EventID, const QString &EventName, bool UseDefault)
{
    display(barChart, BarType, EventID, EventName, UseDefault);
}

void CChartUtils::SaveBarChartDisplay(chart::BarChart &barChart, qint32 EventID, bool UseDefault)
{
    save(barChart, BarType, EventID, UseDefault);
}

// With byEvent false the eventID is ignored, which is why applyDefaultSettings can pass 0.
// Ordering by ChartID makes the row with the lowest key the current one, so display and save
// settle on the same row if several match.
ado::Recordset CChartUtils::readRows(const QString &table, ChartType type, qint32 eventID, bool byEvent) const
{
    CDBConnection db;
    const QString sql = m_columns + QStringLiteral("FROM ") + table
                        + (byEvent ? QStringLiteral(" WHERE EventID = ? AND ChartType = ?") : QStringLiteral(" WHERE ChartType = ?"))
                        + QStringLiteral(" ORDER BY ChartID");
    ado::Recordset rows = byEvent ? db->Open(sql, {eventID, int(type)}) : db->Open(sql, {int(type)});
    // Callers read the rows after this close, so they rely on the recordset and no longer on the
    // connection.
    db.CloseConnection();
    return rows;
}

void CChartUtils::display(chart::ChartControl &chart, ChartType type, qint32 eventID, const QString &eventName, bool useDefault)
{
    if (useDefault) {
        applyDefaultSettings(chart, type, eventName);
    } else {
        const ado::Recordset rows = readRows(PerEvent, type, eventID, true);
        if (rows.isEmpty())
            applyDefaultSettings(chart, type, eventName);
        else
            applySettings(chart, type, rows, eventName);
    }
    // Runs on every path, even when neither table had a row and the settings were left alone.
    chart.reinitialize();
    chart.setAllowStylePage(false);
}

void CChartUtils::applyDefaultSettings(chart::ChartControl &chart, ChartType type, const QString &eventName)
{
    const ado::Recordset rows = readRows(Defaults, type, 0, false);
    if (!rows.isEmpty())
        applySettings(chart, type, rows, eventName);
}

void CChartUtils::applySettings(chart::ChartControl &chart, ChartType type, const ado::Recordset &row, const QString &eventName)
{
    // Starting from the chart's present settings keeps whatever the row does not set; for a bar
    // chart that includes the data label type and the grouping percentage.
    chart::ChartSettings s = chart.settings();
    s.borderTypes = row["BorderStyle"].toInt();
    s.viewingStyle = row["ViewingStyle"].toInt();
    s.fontSize = row["FontSize"].toInt();
    s.dataPrecision = row["NumericPrecision"].toInt();
    if (type == PieType) {
        s.dataLabelType = row["DataLabelType"].toInt();
        s.groupingPercent = row["GroupPercentages"].toInt();
    }
    s.dataShadows = row["ThreeD"].toInt();
    s.mainTitle = row["MainTitle"].toString();
    // Default rows are saved with an empty title, so a chart drawn from one takes the name of the
    // event it is shown for.
    if (s.mainTitle.isEmpty())
        s.mainTitle = eventName;
    s.mainTitleFont = fontOf(row, QStringLiteral("MainTitle"));
    s.subTitle = row["SubTitle"].toString();
    s.subTitleFont = fontOf(row, QStringLiteral("SubTitle"));
    s.labelFont = fontOf(row, QStringLiteral("Label"));
    // Colours are read as 64-bit numbers and cut to 32 bits, so a value stored unsigned still
    // fits: 4294967295 becomes -1. DeskForeGround alone supplies the desk colour here.
    s.deskColor = std::int32_t(row["DeskForeGround"].toLongLong());
    s.shadowColor = std::int32_t(row["ShadowColor"].toLongLong());
    s.graphForeColor = std::int32_t(row["GraphForeColor"].toLongLong());
    s.graphBackColor = std::int32_t(row["GraphBackColor"].toLongLong());
    s.bitmapGradientMode = row["BitmapGradientMode"].toBool();
    // Codes out of their range are brought into it before the quick style
    // (which sets colours and border of its own) goes on last.
    s = s.clamped();
    s.applyQuickStyle(row["QuickStyle"].toInt());
    if (type == BarType) {
        s.graphPlusTable = row["GraphPlusTable"].toInt();
        s.gridLineControl = row["GridLineControl"].toInt();
        s.gridInFront = row["GridInFront"].toBool();
    }
    // The second clamp covers the bar chart's table and grid codes, which were set after the first
    // one.
    chart.setSettings(s.clamped());
}

// Settings that belong to the other chart type are written as 0 or false, so a pie row has no
// table or grid and a bar row no label type or grouping. The list must hold 31 values, one for
// each entry of WrittenColumns.
QVariantList CChartUtils::storedValues(const chart::ChartSettings &s, ChartType type, bool useDefault)
{
    const bool pie = type == PieType;
    QVariantList values;
    values << (useDefault ? QString() : s.mainTitle.trimmed()) << (useDefault ? QString() : s.subTitle.trimmed())
           << s.borderTypes << s.viewingStyle << s.fontSize << s.dataPrecision << (pie ? s.dataLabelType : 0)
           << (pie ? s.groupingPercent : 0) << s.dataShadows;
    addFont(values, s.mainTitleFont);
    addFont(values, s.subTitleFont);
    addFont(values, s.labelFont);
    // The desk colour goes in twice, for DeskForeGround and then DeskBackGround; dropping one
    // would shift every later value by a column.
    values << s.deskColor << s.deskColor << s.shadowColor << s.graphForeColor << s.graphBackColor << s.quickStyle
           << s.bitmapGradientMode << (pie ? 0 : s.graphPlusTable) << (pie ? 0 : s.gridLineControl)
           << (pie ? false : s.gridInFront);
    return values;
}

void CChartUtils::save(const chart::ChartControl &chart, ChartType type, qint32 eventID, bool useDefault)
{
    const QString table = useDefault ? Defaults : PerEvent;
    const QVariantList values = storedValues(chart.settings(), type, useDefault);
    const ado::Recordset rows = readRows(table, type, eventID, !useDefault);
    CDBConnection db;
    // Staying at 0 leads to the INSERT below, both when no row was found and when the UPDATE
    // matched none.
    qint64 changed = 0;
    if (!rows.isEmpty()) {
        QStringList assignments;
        for (const QString &column : WrittenColumns)
            assignments << column + QStringLiteral(" = ?");
        // The key is bound last because its mark follows the 31 assignments.
        changed = db->Execute(QStringLiteral("UPDATE %1 SET %2 WHERE ChartID = ?").arg(table, assignments.join(QStringLiteral(", "))),
                              QVariantList(values) << rows["ChartID"].value());
    }
    // A row gone since it was read (another window deleted the event's
    // rows) is written anew rather than lost.
    if (changed == 0) {
        // Two marks more than the columns, 33 in all, for EventID and ChartType at the front. A
        // default row is stored with EventID 0.
        QStringList marks(WrittenColumns.size() + 2, QStringLiteral("?"));
        db->Execute(QStringLiteral("INSERT INTO %1 (EventID, ChartType, %2) VALUES (%3)")
                        .arg(table, WrittenColumns.join(QStringLiteral(", ")), marks.join(QStringLiteral(", "))),
                    QVariantList{useDefault ? 0 : eventID, int(type)} + values);
    }
    db.CloseConnection();
}
