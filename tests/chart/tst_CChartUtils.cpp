/*
 * Checks how chart settings travel between a chart object and its database row. The tests load a
 * pie or bar chart through CChartUtils, change the settings on the chart, save them, and read the
 * row back with plain SQL. ChartCfg holds rows by event and chart type (0 pie, 1 bar), and
 * ChartCfgDef holds the defaults shown when an event has no row. The last argument of the display
 * and save calls picks the defaults directly. init() has to open the database first, since
 * CChartUtils is handed no connection yet works on the same data.
 */
#include "Fixtures.h"
#include "TestRegistry.h"
#include "budget/CChartUtils.h"
#include "chart/BarChart.h"
#include "chart/PieChart.h"
#include "RowBuilders.h"

#include <QTest>

using chart::BarChart;
using chart::ChartSettings;
using chart::PieChart;

// The chart settings store on a fresh database with the shipped default rows
// (inset border, 3-D, Times New Roman titles, quick style 1 and so on).
class CChartUtilsTest : public QObject
{
    Q_OBJECT

    std::unique_ptr<testsupport::TempDatabase> m_db;
    // Opened from m_db, so it is released before m_db. Tests also use it to plant and inspect rows
    // behind CChartUtils' back.
    ado::ConnectionPtr m_cnn;
    qint32 m_event = 0;
    // A second event that no test saves a chart for, so rows turning up under it would mean a save
    // hit the wrong event.
    qint32 m_other = 0;

    qint32 addEvent(const QString &name)
    {
        return testsupport::addEvent(*m_cnn, name);
    }
    // The table name goes in as text because SQL parameters can stand for values but not for
    // identifiers. Ordering by ChartID makes the current record the earliest row when several
    // match.
    ado::Recordset rowsOf(const QString &table, qint32 eventID, int type)
    {
        return m_cnn->Open(QStringLiteral("SELECT * FROM %1 WHERE EventID = ? AND ChartType = ? ORDER BY ChartID").arg(table),
                           {eventID, type});
    }
    // Counts both chart types together, unlike rowsOf().
    int countRows(qint32 eventID)
    {
        return m_cnn->Scalar(QStringLiteral("SELECT COUNT(*) FROM ChartCfg WHERE EventID = ?"), {eventID}).toInt();
    }
    // A pie chart row of the event's own, with every column given.
    void addOwnRow(qint32 eventID, int type, const QString &title, int border, int quickStyle, qint32 desk = 255)
    {
        // The bound values follow the column order, so desk comes before quickStyle although the
        // parameters run the other way round. No subtitle font is inserted, which the range test
        // relies on to see a null font. Fixed values such as 4 for GroupPercentages and -1 for
        // GridInFront are what later tests expect to find or to see ignored.
        m_cnn->Execute(QStringLiteral("INSERT INTO ChartCfg (ChartType, EventID, MainTitle, SubTitle, BorderStyle, ViewingStyle, FontSize, "
                                      "NumericPrecision, DataLabelType, GroupPercentages, ThreeD, MainTitleFont, LabelFont, DeskForeGround, "
                                      "DeskBackGround, ShadowColor, GraphForeColor, GraphBackColor, QuickStyle, BitmapGradientMode, "
                                      "GraphPlusTable, GridLineControl, GridInFront) "
                                      "VALUES (?, ?, ?, 'Costs', ?, 1, 2, 3, 1, 4, 1, 'Courier', 'Verdana', ?, 0, 0, 65280, 16777215, ?, 0, 2, 1, -1)"),
                       {type, eventID, title, border, desk, quickStyle});
    }

private slots:
    // QtTest runs this before each test function and again for each data row, so rows added by one
    // case never reach the next.
    void init()
    {
        m_db = std::make_unique<testsupport::TempDatabase>();
        m_cnn = m_db->open();
        m_event = addEvent(QStringLiteral("Smith Wedding"));
        m_other = addEvent(QStringLiteral("Jones Reunion"));
    }
    void cleanup()
    {
        // The connection goes before the database object that opened it; the other order would
        // destroy the database while this handle is still held.
        m_cnn.reset();
        m_db.reset();
    }

    void eventWithoutRowsShowsTheDefaultRowTitledWithItsName()
    {
        PieChart pie;
        BarChart bar;
        CChartUtils().DisplayPieChart(pie, m_event, QStringLiteral("Smith Wedding"), false);
        CChartUtils().DisplayBarChart(bar, m_event, QStringLiteral("Smith Wedding"), false);
        // The casts give both pointers one type, without which the braced list could not be
        // deduced.
        for (const chart::ChartControl *c : {static_cast<chart::ChartControl *>(&pie), static_cast<chart::ChartControl *>(&bar)}) {
            const ChartSettings &s = c->settings();
            QCOMPARE(s.mainTitle, QStringLiteral("Smith Wedding"));
            QCOMPARE(s.subTitle, QString());
            QCOMPARE(s.mainTitleFont.name, QStringLiteral("Times New Roman"));
            QCOMPARE(s.labelFont.name, QStringLiteral("Arial"));
            QCOMPARE(s.dataShadows, 2);
            QCOMPARE(s.dataPrecision, 1);
            QCOMPARE(s.shadowColor, 8421504);
            // Quick style 1, light inset, sets the colours and border it stands for.
            QCOMPARE(s.quickStyle, 1);
            QCOMPARE(s.borderTypes, chart::BorderType::Inset);
            QVERIFY(!c->allowStylePage());
        }
        QCOMPARE(pie.settings().groupingPercent, 1);
        // Displaying must not write: showing the defaults leaves the event without rows of its
        // own.
        QCOMPARE(countRows(m_event), 0);
    }

    // Follows one event through saving a pie, then a bar, then showing both again, to prove that
    // the two rows neither mix nor take each other's fields.
    void saveStoresTrimmedTitlesAndTheOtherChartStaysApart()
    {
        PieChart pie;
        CChartUtils().DisplayPieChart(pie, m_event, QStringLiteral("Smith Wedding"), false);
        // This is a copy, so the edits below reach the chart only through setSettings().
        ChartSettings s = pie.settings();
        s.mainTitle = QStringLiteral("  Budget at a glance ");
        s.subTitle = QStringLiteral("\tJune ");
        s.dataLabelType = chart::DataLabelType::Value;
        s.groupingPercent = 3;
        s.graphPlusTable = 2; // a bar-only setting: never stored for a pie
        s.deskColor = 0x123456;
        pie.setSettings(s);
        CChartUtils().SavePieChartDisplay(pie, m_event, false);

        const ado::Recordset row = rowsOf(QStringLiteral("ChartCfg"), m_event, 0);
        QCOMPARE(row.RecordCount(), 1);
        QCOMPARE(row["MainTitle"].toString(), QStringLiteral("Budget at a glance"));
        QCOMPARE(row["SubTitle"].toString(), QStringLiteral("June"));
        QCOMPARE(row["DataLabelType"].toInt(), 1);
        QCOMPARE(row["GroupPercentages"].toInt(), 3);
        QCOMPARE(row["GraphPlusTable"].toInt(), 0);
        QCOMPARE(row["GridLineControl"].toInt(), 0);
        QCOMPARE(row["GridInFront"].toInt(), 0);
        // One desk colour is written to both the foreground and background columns.
        QCOMPARE(row["DeskForeGround"].toInt(), 0x123456);
        QCOMPARE(row["DeskBackGround"].toInt(), 0x123456);
        QCOMPARE(row["MainTitleFont"].toString(), QStringLiteral("Times New Roman"));
        QCOMPARE(row["BitmapGradientMode"].toInt(), -1);
        QCOMPARE(rowsOf(QStringLiteral("ChartCfg"), m_event, 1).RecordCount(), 0);

        // The bar chart gets its own row; saving it leaves the pie's alone.
        BarChart bar;
        CChartUtils().DisplayBarChart(bar, m_event, QStringLiteral("Smith Wedding"), false);
        ChartSettings b = bar.settings();
        b.graphPlusTable = 2;
        b.gridLineControl = 3;
        b.gridInFront = true;
        b.dataLabelType = 1; // pie-only
        b.groupingPercent = 4;
        bar.setSettings(b);
        CChartUtils().SaveBarChartDisplay(bar, m_event, false);
        // The second save must update the row the first one added; a plain insert would make the
        // count below 2.
        CChartUtils().SaveBarChartDisplay(bar, m_event, false);
        const ado::Recordset barRow = rowsOf(QStringLiteral("ChartCfg"), m_event, 1);
        QCOMPARE(barRow.RecordCount(), 1);
        QCOMPARE(barRow["MainTitle"].toString(), QStringLiteral("Smith Wedding"));
        QCOMPARE(barRow["GraphPlusTable"].toInt(), 2);
        QCOMPARE(barRow["GridLineControl"].toInt(), 3);
        // True is stored as -1, not 1.
        QCOMPARE(barRow["GridInFront"].toInt(), -1);
        QCOMPARE(barRow["DataLabelType"].toInt(), 0);
        QCOMPARE(barRow["GroupPercentages"].toInt(), 0);
        QCOMPARE(rowsOf(QStringLiteral("ChartCfg"), m_event, 0)["MainTitle"].toString(), QStringLiteral("Budget at a glance"));
        QCOMPARE(countRows(m_other), 0);

        // Each display reads its own type's row.
        PieChart again;
        // A different event name is passed on purpose, to show that a stored title wins over it.
        CChartUtils().DisplayPieChart(again, m_event, QStringLiteral("Renamed Wedding"), false);
        QCOMPARE(again.settings().mainTitle, QStringLiteral("Budget at a glance"));
        QCOMPARE(again.settings().groupingPercent, 3);
        BarChart barAgain;
        CChartUtils().DisplayBarChart(barAgain, m_event, QStringLiteral("Renamed Wedding"), false);
        // The bar was saved while showing the event name, so that name became its stored title and
        // no longer follows a rename.
        QCOMPARE(barAgain.settings().mainTitle, QStringLiteral("Smith Wedding"));
        QCOMPARE(barAgain.settings().gridLineControl, 3);
    }

    void clearedMainTitleShowsTheEventNameAgain()
    {
        PieChart pie;
        CChartUtils().DisplayPieChart(pie, m_event, QStringLiteral("Smith Wedding"), false);
        ChartSettings s = pie.settings();
        // Blanks alone trim down to an empty title, which on display means the event name is used,
        // including a later new one.
        s.mainTitle = QStringLiteral("   ");
        s.subTitle = QString();
        pie.setSettings(s);
        CChartUtils().SavePieChartDisplay(pie, m_event, false);
        // Compared as a QVariant because toString() would also give empty text for an invalid
        // value.
        QCOMPARE(rowsOf(QStringLiteral("ChartCfg"), m_event, 0)["MainTitle"].value(), QVariant(QString()));
        PieChart shown;
        CChartUtils().DisplayPieChart(shown, m_event, QStringLiteral("Smith & Brown Wedding"), false);
        QCOMPARE(shown.settings().mainTitle, QStringLiteral("Smith & Brown Wedding"));
        QCOMPARE(shown.settings().subTitle, QString());
    }

    void storedCodesAreBroughtIntoRangeBeforeTheyShow_data()
    {
        QTest::addColumn<int>("border");
        QTest::addColumn<int>("quickStyle");
        QTest::addColumn<int>("shownBorder");
        QTest::addColumn<int>("shownQuickStyle");
        QTest::addColumn<qint32>("shownDesk");
        QTest::newRow("as stored") << 1 << 0 << 1 << 0 << qint32(255);
        // Border codes run from 0 to 3, so 9 shows as 3 and -4 in the next row as 0.
        QTest::newRow("border past the last") << 9 << 0 << 3 << 0 << qint32(255);
        QTest::newRow("negative border") << -4 << 0 << 0 << 0 << qint32(255);
        // Dark no border: its own colours and border win over the stored ones.
        QTest::newRow("quick style sets colours") << 1 << 12 << 2 << 12 << qint32(0x483830);
        // 40 is brought down to 12 first and then applied like a stored 12, which turns border 1
        // into 2 and desk 255 into 0x483830.
        QTest::newRow("quick style past the last") << 1 << 40 << 2 << 12 << qint32(0x483830);
    }
    void storedCodesAreBroughtIntoRangeBeforeTheyShow()
    {
        QFETCH(int, border);
        QFETCH(int, quickStyle);
        addOwnRow(m_event, 0, QStringLiteral("Our budget"), border, quickStyle);
        // No WHERE is needed, as the row just added is the only one in the table. The values cover
        // too high, null and negative: precision 12 shows as MaxPrecision, a null font size as 0,
        // ThreeD 7 as 2 and grouping -3 as 0.
        m_cnn->Execute(QStringLiteral("UPDATE ChartCfg SET NumericPrecision = 12, FontSize = NULL, ThreeD = 7, GroupPercentages = -3"));
        PieChart pie;
        CChartUtils().DisplayPieChart(pie, m_event, QStringLiteral("Smith Wedding"), false);
        const ChartSettings &s = pie.settings();
        QTEST(s.borderTypes, "shownBorder");
        QTEST(s.quickStyle, "shownQuickStyle");
        QTEST(s.deskColor, "shownDesk");
        QCOMPARE(s.dataPrecision, ChartSettings::MaxPrecision);
        QCOMPARE(s.fontSize, 0);
        QCOMPARE(s.dataShadows, 2);
        QCOMPARE(s.groupingPercent, 0);
        QCOMPARE(s.mainTitle, QStringLiteral("Our budget"));
        QCOMPARE(s.subTitle, QStringLiteral("Costs"));
        QCOMPARE(s.mainTitleFont.name, QStringLiteral("Courier"));
        QCOMPARE(s.subTitleFont.name, QString()); // Null font: the default family
    }

    void barDisplayKeepsWhatOnlyPiesHaveAndTakesTableAndGrid()
    {
        // Quick style 0 imposes no colours, so the stored GraphForeColor of 65280 is what shows.
        addOwnRow(m_event, 1, QStringLiteral("Bars"), 1, 0);
        BarChart bar;
        ChartSettings before = bar.settings();
        before.dataLabelType = 1;
        before.groupingPercent = 5;
        bar.setSettings(before);
        CChartUtils().DisplayBarChart(bar, m_event, QStringLiteral("Smith Wedding"), false);
        QCOMPARE(bar.settings().dataLabelType, 1);
        // The row holds 4, so 5 proves that the bar display left the pie-only field alone.
        QCOMPARE(bar.settings().groupingPercent, 5);
        QCOMPARE(bar.settings().graphPlusTable, 2);
        QCOMPARE(bar.settings().gridLineControl, 1);
        QVERIFY(bar.settings().gridInFront);
        QCOMPARE(bar.settings().graphForeColor, 65280);
    }

    void firstOfSeveralRowsIsShownAndUpdated()
    {
        // Nothing stops an event from having two rows of one type; the earlier one is then both
        // shown and updated, and the later one stays as it was.
        addOwnRow(m_event, 0, QStringLiteral("First"), 1, 0);
        addOwnRow(m_event, 0, QStringLiteral("Second"), 1, 0);
        PieChart pie;
        CChartUtils().DisplayPieChart(pie, m_event, QStringLiteral("Smith Wedding"), false);
        QCOMPARE(pie.settings().mainTitle, QStringLiteral("First"));
        ChartSettings s = pie.settings();
        s.mainTitle = QStringLiteral("Changed");
        pie.setSettings(s);
        CChartUtils().SavePieChartDisplay(pie, m_event, false);
        const ado::Recordset rows = rowsOf(QStringLiteral("ChartCfg"), m_event, 0);
        QCOMPARE(rows.RecordCount(), 2);
        QCOMPARE(rows["MainTitle"].toString(), QStringLiteral("Changed"));
        QCOMPARE(rows.row(1).at(rows.columnIndex(QStringLiteral("MainTitle"))).toString(), QStringLiteral("Second"));
    }

    // With the last argument true, the event's own row is neither read nor written, even though it
    // exists.
    void defaultRowsReadAndWrittenThemselves()
    {
        addOwnRow(m_event, 0, QStringLiteral("Own"), 1, 0);
        PieChart pie;
        CChartUtils().DisplayPieChart(pie, m_event, QStringLiteral("Smith Wedding"), true);
        // The default row has no title, so the event name fills in here too.
        QCOMPARE(pie.settings().mainTitle, QStringLiteral("Smith Wedding"));
        QCOMPARE(pie.settings().borderTypes, 3);

        // An odd EventID shows that the default row is found by chart type, and that saving keeps
        // the ID it has.
        m_cnn->Execute(QStringLiteral("UPDATE ChartCfgDef SET EventID = 77 WHERE ChartType = 0"));
        ChartSettings s = pie.settings();
        s.subTitle = QStringLiteral("A subtitle");
        s.viewingStyle = 2;
        pie.setSettings(s);
        CChartUtils().SavePieChartDisplay(pie, m_event, true);
        const ado::Recordset def = m_cnn->Open(QStringLiteral("SELECT * FROM ChartCfgDef WHERE ChartType = 0"));
        QCOMPARE(def.RecordCount(), 1);
        // Titles are stored empty in the defaults, even the subtitle just typed, so one event's
        // wording cannot appear on another's chart. Other settings such as ViewingStyle are saved.
        QCOMPARE(def["MainTitle"].value(), QVariant(QString()));
        QCOMPARE(def["SubTitle"].value(), QVariant(QString()));
        QCOMPARE(def["ViewingStyle"].toInt(), 2);
        QCOMPARE(def["EventID"].toInt(), 77);
        QCOMPARE(rowsOf(QStringLiteral("ChartCfg"), m_event, 0)["MainTitle"].toString(), QStringLiteral("Own"));
        // The bar chart's default row is untouched.
        QCOMPARE(m_cnn->Scalar(QStringLiteral("SELECT ViewingStyle FROM ChartCfgDef WHERE ChartType = 1")).toInt(), 0);
    }

    void withoutADefaultRowTheChartKeepsItsLook()
    {
        m_cnn->Execute(QStringLiteral("DELETE FROM ChartCfgDef"));
        BarChart bar;
        ChartSettings s;
        s.mainTitle = QStringLiteral("As the page set it");
        s.borderTypes = chart::BorderType::SingleLine;
        bar.setSettings(s);
        // Switched on beforehand so that the check below shows the display call turning it off
        // even when it finds no row.
        bar.setAllowStylePage(true);
        CChartUtils().DisplayBarChart(bar, m_event, QStringLiteral("Smith Wedding"), false);
        // With neither an own nor a default row, nothing is changed, and the event name does not
        // replace the title either.
        QCOMPARE(bar.settings(), s);
        QVERIFY(!bar.allowStylePage());

        // Saving the defaults then adds the missing row.
        CChartUtils().SaveBarChartDisplay(bar, m_event, true);
        QCOMPARE(m_cnn->Scalar(QStringLiteral("SELECT COUNT(*) FROM ChartCfgDef WHERE ChartType = 1 AND EventID = 0")).toInt(), 1);
    }

    void deletingTheEventTakesItsRows()
    {
        PieChart pie;
        CChartUtils().DisplayPieChart(pie, m_event, QStringLiteral("Smith Wedding"), false);
        CChartUtils().SavePieChartDisplay(pie, m_event, false);
        // Makes sure there is a row to lose, or the zero below would prove nothing.
        QCOMPARE(countRows(m_event), 1);
        // Only the event is named here; its chart rows have to go along with it.
        m_cnn->Execute(QStringLiteral("DELETE FROM Events WHERE EventID = ?"), {m_event});
        QCOMPARE(countRows(m_event), 0);
    }

    // A failing query must surface as ado::Error instead of falling back to the defaults, whose
    // table still exists, and must leave the chart's settings as they were.
    void missingTableReachesTheCaller()
    {
        m_cnn->Execute(QStringLiteral("DROP TABLE ChartCfg"));
        PieChart pie;
        const ChartSettings before = pie.settings();
        QVERIFY_THROWS_EXCEPTION(ado::Error, CChartUtils().DisplayPieChart(pie, m_event, QStringLiteral("Smith Wedding"), false));
        QVERIFY_THROWS_EXCEPTION(ado::Error, CChartUtils().SavePieChartDisplay(pie, m_event, false));
        QCOMPARE(pie.settings(), before);
    }
};

// The class with Q_OBJECT is declared in a .cpp, so the moc output has to be included below it.
CELEBRIX_TEST_CLASS(CChartUtilsTest)
#include "tst_CChartUtils.moc"
