/*
 * Runs report designs end to end and checks the pages they produce, mostly against a small
 * generated database. A test sets up sections, controls and event handlers on a Design, calls Run,
 * and then reads the finished pages through textsOf, sequence or Dump, or paints one into an image
 * and looks at its pixels. Positions and sizes are in twips, 1440 to the inch, so the expected
 * numbers are sums of margins, section heights and control offsets. Where a test uses SmallData it
 * declares it before the report, so that the database file outlives the report reading it.
 */
#include "SmallData.h"
#include "TestRegistry.h"
#include "reportengine/ReportDesign.h"
#include "reportengine/ValueFormat.h"
#include "userlocale.h"

#include <QBuffer>
#include <QImage>
#include <QPainter>
#include <QRegularExpression>
#include <QSignalSpy>
#include <QTest>

using namespace reportengine;

namespace {

// A design whose run events are set by the test.
class Design : public ReportDesign
{
public:
    // Hooks are optional: an empty one is skipped, while the event is still logged. Those taking a
    // Design receive the running report itself, so a hook can change it without capturing it.
    std::function<void(Design &)> onStart, onDataInitialize, onEnd;
    std::function<void(bool &)> onNoData;
    // Log of run events in the order they fire. It is not cleared between runs, so a second Run on
    // the same object appends to it.
    QStringList events;

protected:
    void ReportStart() override
    {
        events << QStringLiteral("start");
        if (onStart)
            onStart(*this);
    }
    void DataInitialize() override
    {
        events << QStringLiteral("data");
        if (onDataInitialize)
            onDataInitialize(*this);
    }
    // The flag is passed on by reference. Without a hook it keeps the value the engine gave it,
    // which lets the run go on.
    void NoData(bool &cancel) override
    {
        events << QStringLiteral("nodata");
        if (onNoData)
            onNoData(cancel);
    }
    void PageStart() override { events << QStringLiteral("page"); }
    void ReportEnd() override
    {
        events << QStringLiteral("end");
        if (onEnd)
            onEnd(*this);
    }
    void Terminate() override { events << QStringLiteral("terminate"); }
};

// The texts of the named control on every page, in page order.
QStringList textsOf(const ReportDesign &report, const QString &name)
{
    // Goes through the raw display items, so the result follows the order in which items were put
    // on the page, not their position. A name that never printed gives an empty list.
    QStringList texts;
    for (const Page &page : report.Pages())
        for (const DisplayItem &item : page.items)
            if (item.name == name)
                texts << item.text;
    return texts;
}

// The names and texts of all text items in reading order, one "name=text" each.
QStringList sequence(const ReportDesign &report)
{
    // Relies on TextRuns for the reading order within a page, so a test can compare a whole report
    // as one flat list. Page boundaries leave no mark in the result.
    QStringList out;
    for (const Page &page : report.Pages())
        for (const TextRun &run : TextRuns(page))
            out << run.name + u'=' + run.text;
    return out;
}

// Adds a "1 of 5" style footer of three controls placed edge to edge: 4770 + 450 = 5220 and 5220 +
// 360 = 5580. The two numbers are fields with no data column, filled from their SummaryType.
void pageFooterOfN(ReportDesign &report)
{
    Section &footer = report.PageFooter();
    footer.Height = 300;
    Control &number = footer.AddField(QStringLiteral("txtPage"), {}, 4770, 0, 450, 270);
    number.SummaryType = Summary::PageNumber;
    footer.AddLabel(QStringLiteral("lblOf"), QStringLiteral("of"), 5220, 0, 360, 270);
    Control &count = footer.AddField(QStringLiteral("txtPageTtl"), {}, 5580, 0, 450, 270);
    // The total cannot be known until the last page exists, so this text has to be settled after
    // the earlier pages have been laid out.
    count.SummaryType = Summary::PageCount;
}

} // namespace

// Qt Test calls each private slot as a test of its own, and a slot ending in _data supplies the
// rows for the slot of the same name. The tests share no fields, so they can run alone or in any
// order.
class ReportEngineTest : public QObject
{
    Q_OBJECT

private slots:
    void nestedGroupsWithColumnExpressionAndKeylessKeys()
    {
        SmallData data;
        Design report;
        report.DataControl().ConnectionString = data.connectionString();
        report.DataControl().Source = QStringLiteral("SELECT Name, City, Amount FROM People ORDER BY City, Name");
        // Groups nest in the order they are added, outermost first. The query must sort by the
        // same keys, because a group changes when its key differs from that of the row before.
        auto [city, cityEnd] = report.AddGroup(QStringLiteral("ghCity"), QStringLiteral("gfCity"), QStringLiteral("City"), 300, 300);
        // A key starting with an equals sign is an expression worked out for each row, so Adams
        // and Avery share the group "A" and Baker starts "B".
        auto [letter, letterEnd] = report.AddGroup(QStringLiteral("ghLetter"), QStringLiteral("gfLetter"), QStringLiteral("=Left(Name, 1)"), 300);
        // An empty key never changes by itself, so this innermost group starts anew just when a
        // group around it does. That is why the headings print once under each letter.
        auto [headings, headingsEnd] = report.AddGroup(QStringLiteral("ghHeadings"), QStringLiteral("gfHeadings"), QString(), 300);
        // The bound name carries its table, although the result column is plain City; the field
        // must still find it.
        city->AddField(QStringLiteral("txtCity"), QStringLiteral("People.City"), 0, 0, 2000, 270);
        Control &letterKey = letter->AddField(QStringLiteral("txtLetter"), QStringLiteral("Name"), 0, 0, 2000, 270);
        // Format runs after the field has taken its value from the row, so the handler can cut
        // "Adams" down to "A". Before binding there would be nothing to cut.
        letter->Format = [&letterKey] { letterKey.Text = letterKey.Text.left(1); };
        headings->AddLabel(QStringLiteral("lblName"), QStringLiteral("Name"), 0, 0, 2000, 270);
        report.Detail().Height = 300;
        report.Detail().AddField(QStringLiteral("txtName"), QStringLiteral("Name"), 0, 0, 2000, 270);
        // The running total goes on across the groups, this row included.
        Control &running = report.Detail().AddField(QStringLiteral("txtRunning"), QStringLiteral("Amount"), 2000, 0, 2000, 270);
        running.SummaryType = Summary::RunningSum;
        running.OutputFormat = QStringLiteral("0.00");
        // A running sum in a group footer is not reset by the group. For Denver it shows 19.00,
        // where the group sum beside it shows 4.00.
        Control &cityRunning = cityEnd->AddField(QStringLiteral("txtCityRunning"), QStringLiteral("Amount"), 2000, 0, 2000, 270);
        cityRunning.SummaryType = Summary::RunningSum;
        cityRunning.OutputFormat = QStringLiteral("0.00");
        Control &sum = cityEnd->AddField(QStringLiteral("txtCityTotal"), QStringLiteral("Amount"), 0, 0, 2000, 270);
        sum.SummaryType = Summary::GroupSum;
        sum.OutputFormat = QStringLiteral("0.00");
        Control &grand = report.ReportFooter().AddField(QStringLiteral("txtGrand"), QStringLiteral("Amount"), 0, 0, 2000, 270);
        grand.SummaryType = Summary::GrandSum;
        grand.OutputFormat = QStringLiteral("0.00");
        report.ReportFooter().Height = 300;
        report.Run();

        // Stored amounts are ten thousand times the shown value, so 125000 prints as 12.50. Boston
        // gives 12.50 + 2.00 + 0.50 = 15.00, Denver 1.00 + 3.00 = 4.00, and the grand total is
        // 19.00.
        QCOMPARE(sequence(report), QStringList({
            "txtCity=Boston", "txtLetter=A", "lblName=Name", "txtName=Adams", "txtRunning=12.50", "txtName=Avery", "txtRunning=14.50",
            "txtLetter=B", "lblName=Name", "txtName=Baker", "txtRunning=15.00", "txtCityTotal=15.00", "txtCityRunning=15.00",
            "txtCity=Denver", "txtLetter=C", "lblName=Name", "txtName=Carter", "txtRunning=16.00", "txtName=Chen", "txtRunning=19.00",
            "txtCityTotal=4.00", "txtCityRunning=19.00",
            "txtGrand=19.00"}));
    }

    void detailWithoutDataSourcePrintsOnce()
    {
        // With neither a connection nor a source the detail still prints one time, with the
        // keyless group's header and footer around it.
        Design report;
        auto [header, footer] = report.AddGroup(QStringLiteral("gh"), QStringLiteral("gf"), QString(), 300, 300);
        header->AddLabel(QStringLiteral("lblHead"), QStringLiteral("Head"), 0, 0, 1000, 270);
        report.Detail().AddLabel(QStringLiteral("lblOnce"), QStringLiteral("Once"), 0, 0, 1000, 270);
        footer->AddLabel(QStringLiteral("lblFoot"), QStringLiteral("Foot"), 0, 0, 1000, 270);
        report.Run();
        QCOMPARE(sequence(report), QStringList({"lblHead=Head", "lblOnce=Once", "lblFoot=Foot"}));
        // Having no data source is not the same as finding no rows: NoData does not fire here.
        QCOMPARE(report.events, QStringList({"start", "data", "page", "end", "terminate"}));
    }

    void columnsAcrossThenDownWithNegativeSpacingClamped()
    {
        SmallData data;
        Design report;
        report.DataControl().ConnectionString = data.connectionString();
        report.DataControl().Source = QStringLiteral("SELECT Name FROM People ORDER BY Name");
        report.PrintWidth = 9000;
        report.Detail().ColumnCount = 3;
        // A negative gap counts as zero, so each column gets 9000 / 3 = 3000 twips. Taken
        // literally it would change the column positions checked below.
        report.Detail().ColumnSpacing = -500;
        report.Detail().Height = 400;
        report.Detail().AddField(QStringLiteral("txtName"), QStringLiteral("Name"), 0, 0, 2000, 270);
        report.Run();
        std::vector<QPoint> places;
        for (const DisplayItem &item : report.Pages().front().items)
            places.push_back(item.rect.topLeft());
        const int top = report.TopMargin;
        const int left = report.LeftMargin;
        // Five names fill three places in the first row and two in the next, one section height of
        // 400 lower. Names run across before they go down.
        QCOMPARE(places, (std::vector<QPoint>{{left, top}, {left + 3000, top}, {left + 6000, top}, {left, top + 400}, {left + 3000, top + 400}}));
        QCOMPARE(textsOf(report, QStringLiteral("txtName")), QStringList({"Adams", "Avery", "Baker", "Carter", "Chen"}));
    }

    // Rows of columns stand RowSpacing apart, and a page's first row starts
    // at its top margin even when the spacing would not fit below the last.
    void rowSpacingBetweenRowsOfColumnsNotAtThePageTop()
    {
        // Seven generated rows and the five fixed ones make twelve, which is two pages of three
        // rows with two columns each.
        SmallData data(7);
        Design report;
        report.DataControl().ConnectionString = data.connectionString();
        report.DataControl().Source = QStringLiteral("SELECT Name FROM People ORDER BY ID");
        report.Printer().PaperHeight = 720 + 3 * 2000 + 500 + 720; // room for three rows but not the third spacing
        report.PrintWidth = 6000;
        report.Detail().ColumnCount = 2;
        report.Detail().RowSpacing = 250;
        report.Detail().Height = 2000;
        report.Detail().AddField(QStringLiteral("txtName"), QStringLiteral("Name"), 0, 0, 2000, 270);
        report.Run();
        QCOMPARE(report.Pages().size(), size_t(2));
        std::vector<int> tops;
        for (const DisplayItem &item : report.Pages().front().items)
            tops.push_back(item.rect.top());
        const int top = report.TopMargin;
        // Each row of columns starts 2000 + 250 = 2250 below the one before. Three rows with two
        // gaps take 6500, exactly the height left between the margins, so a gap demanded after the
        // third row would push that row off the page.
        QCOMPARE(tops, (std::vector<int>{top, top, top + 2250, top + 2250, top + 4500, top + 4500}));
        // The gap belongs between rows, so none is carried over to the top of the second page.
        QCOMPARE(report.Pages()[1].items.front().rect.top(), top);
        QCOMPARE(report.Pages()[1].items.size(), size_t(6));
    }

    // Rich text its owner draws when the page is painted: the drawing fills
    // the control's box and the control's Text is what the page dump reads.
    void richTextDrawnByItsOwner()
    {
        Design report;
        Control &box = report.Detail().AddPlaced(ControlKind::RichText, QStringLiteral("rtfCard"), 100, 0, 3000, 1500);
        report.Detail().Height = 1500;
        QRectF asked;
        // The painter is called while the page is painted, after Run has returned, so what it
        // captures by reference must still be alive then.
        box.RichTextPainter = [&asked](QPainter &painter, const QRectF &area) {
            asked = area;
            painter.fillRect(area, Qt::red);
        };
        box.Text = QStringLiteral("Dear Zoë\r\n{Brace}");
        report.Run();
        // The dump writes a line break as a visible backslash and n, and the CR LF pair of the
        // text counts as one break.
        QVERIFY(report.Dump().contains(QStringLiteral("rtfCard: drawing Dear Zoë\\n{Brace}")));
        QImage image(300, 400, QImage::Format_RGB32);
        image.fill(Qt::white);
        {
            // The inner scope ends the painter before the image's pixels are read.
            QPainter painter(&image);
            PaintPage(report.Pages().front(), painter, QRectF(0, 0, 300, 400));
        }
        // The owner draws in twips from its own corner, whatever the box's place on the page or
        // the scale of the image. Shifting and scaling are left to PaintPage.
        QCOMPARE(asked, QRectF(0, 0, 3000, 1500));
        // The middle of the box, converted from page twips to image pixels. Across, (720 + 100 +
        // 1500) * 300 / 12240 gives 56 on letter paper.
        const int x = (report.LeftMargin + 100 + 1500) * 300 / report.Pages().front().width;
        const int y = (report.TopMargin + 750) * 400 / report.Pages().front().height;
        QCOMPARE(image.pixelColor(x, y), QColor(Qt::red));
    }

    void pageNumberOfCountOnEveryPageAndFormatOncePerInstance()
    {
        // 150 generated rows plus the five fixed ones give the 155 details expected below, enough
        // to fill several pages at 400 twips each.
        SmallData data(150);
        Design report;
        report.DataControl().ConnectionString = data.connectionString();
        report.DataControl().Source = QStringLiteral("SELECT Name FROM People ORDER BY ID");
        pageFooterOfN(report);
        report.Detail().Height = 400;
        report.Detail().AddField(QStringLiteral("txtName"), QStringLiteral("Name"), 0, 0, 2000, 270);
        int formats = 0, prints = 0;
        report.Detail().Format = [&] { ++formats; };
        report.Detail().BeforePrint = [&] { ++prints; };
        report.Run();
        const int pages = int(report.Pages().size());
        QVERIFY(pages >= 3);
        // A detail that does not fit and moves to the next page must not be formatted again.
        // Handlers that count or add up would otherwise give wrong results at each page end.
        QCOMPARE(formats, 155);
        QCOMPARE(prints, 155);
        QCOMPARE(textsOf(report, QStringLiteral("txtName")).size(), 155);
        QStringList numbers, counts;
        // Page numbers run from 1, while the total has to be the same final figure on each page,
        // the first included.
        for (int i = 1; i <= pages; ++i) {
            numbers << QString::number(i);
            counts << QString::number(pages);
        }
        QCOMPARE(textsOf(report, QStringLiteral("txtPage")), numbers);
        QCOMPARE(textsOf(report, QStringLiteral("txtPageTtl")), counts);
        // No detail runs into the page footer.
        for (const Page &page : report.Pages()) {
            // The page footer stands directly on the bottom margin, so its top is the lowest edge
            // a detail may reach.
            const int footerTop = page.height - report.BottomMargin - report.PageFooter().Height;
            for (const DisplayItem &item : page.items)
                if (item.name == QLatin1String("txtName"))
                    QVERIFY(item.rect.top() + 400 <= footerTop);
        }
    }

    void subReportSplitsAcrossPages()
    {
        // 85 child rows of 300 twips need 25500, more than the height of one sheet, so the
        // sub-report has to split.
        SmallData data(80);
        Design report;
        pageFooterOfN(report);
        report.Detail().Height = 600;
        report.Detail().AddLabel(QStringLiteral("lblAbove"), QStringLiteral("Above"), 0, 0, 2000, 270);
        Control &holder = report.Detail().Add(ControlKind::SubReport, QStringLiteral("srptPeople"));
        holder.Top = 300;
        holder.Width = 5000;
        // The holder is just one row high and ends where lblBelow starts. It must grow with its
        // child and push that label down.
        holder.Height = 300;
        report.Detail().AddLabel(QStringLiteral("lblBelow"), QStringLiteral("Below"), 0, 600, 2000, 270);
        auto child = std::make_unique<Design>();
        // The holder takes over the child further down, so this plain pointer is kept for reading
        // the child's events. It is valid as long as the holder keeps the child.
        Design *childDesign = child.get();
        // The child gets its data source in its own ReportStart, so the engine must raise that
        // event before it opens the child's data.
        child->onStart = [&data](Design &d) {
            d.DataControl().ConnectionString = data.connectionString();
            d.DataControl().Source = QStringLiteral("SELECT Name FROM People ORDER BY ID");
        };
        child->PageHeader().Height = 500;
        // Inside a parent the child has no pages of its own: its page header does not print and
        // its PageStart does not fire, as checked after the run.
        child->PageHeader().AddLabel(QStringLiteral("lblIgnored"), QStringLiteral("Ignored"), 0, 0, 1000, 270);
        child->Detail().Height = 300;
        child->Detail().AddField(QStringLiteral("txtChild"), QStringLiteral("Name"), 0, 0, 3000, 270);
        holder.SetSubReport(std::move(child));
        report.Run();

        QVERIFY(report.Pages().size() >= 2);
        QCOMPARE(textsOf(report, QStringLiteral("txtChild")).size(), 85);
        QVERIFY(textsOf(report, QStringLiteral("lblIgnored")).isEmpty());
        QCOMPARE(childDesign->events.count(QStringLiteral("page")), 0);
        // The child's rows continue on the next page, and the label under the
        // sub-report comes after the last of them.
        const Page &last = report.Pages().back();
        // Item positions are page coordinates, so rows of the child and controls of the parent can
        // be compared directly. The starting value of -1 makes the checks fail if either is
        // missing from the last page.
        int lastChild = -1, below = -1;
        for (const DisplayItem &item : last.items) {
            if (item.name == QLatin1String("txtChild"))
                lastChild = std::max(lastChild, item.rect.top());
            if (item.name == QLatin1String("lblBelow"))
                below = item.rect.top();
        }
        QVERIFY(lastChild > 0);
        QVERIFY(below > lastChild);
        for (const Page &page : report.Pages()) {
            const int footerTop = page.height - report.BottomMargin - report.PageFooter().Height;
            // Rows are checked one by one, because the child must break between its rows and not
            // run on into the parent's footer.
            for (const DisplayItem &item : page.items)
                if (item.name == QLatin1String("txtChild"))
                    QVERIFY2(item.rect.top() + 270 <= footerTop, qPrintable(item.text));
        }
    }

    void subReportRunsForEachRowOfItsParent()
    {
        SmallData data;
        Design report;
        report.DataControl().ConnectionString = data.connectionString();
        report.DataControl().Source = QStringLiteral("SELECT DISTINCT City FROM People ORDER BY City");
        report.Detail().Height = 300;
        report.Detail().AddField(QStringLiteral("txtCity"), QStringLiteral("City"), 0, 0, 2000, 270);
        // Three sub-reports side by side, fed from the parent's current row.
        std::vector<Design *> children;
        for (int i = 0; i < 3; ++i) {
            Control &holder = report.Detail().Add(ControlKind::SubReport, QStringLiteral("srpt%1").arg(i));
            // Holders are 3000 apart and 2800 wide, so they stand at 2000, 5000 and 8000 without
            // overlapping.
            holder.Left = 2000 + i * 3000;
            holder.Width = 2800;
            holder.Height = 300;
            auto child = std::make_unique<Design>();
            child->Detail().Height = 300;
            child->Detail().AddField(QStringLiteral("txtName%1").arg(i), QStringLiteral("Name"), 0, 0, 2800, 270);
            children.push_back(child.get());
            holder.SetSubReport(std::move(child));
        }
        // The parent's Format runs with its row already current and before the children run for
        // it. A source set here is therefore the one used for this very row, and each child runs
        // again for the next city.
        report.Detail().Format = [&] {
            const QString city = report.DataControl().Value(QStringLiteral("City")).toString();
            for (size_t i = 0; i < children.size(); ++i) {
                children[i]->DataControl().ConnectionString = data.connectionString();
                // The limit grows with the index, giving the three children at most 1, 2 and 3
                // names. Side by side they end up with different heights.
                children[i]->DataControl().Source =
                    QStringLiteral("SELECT Name FROM People WHERE City = '%1' ORDER BY Name LIMIT %2").arg(city).arg(i + 1);
            }
        };
        report.Run();
        // The third child gets all three Boston names and both Denver names, while the first gets
        // one name for each city.
        QCOMPARE(textsOf(report, QStringLiteral("txtName2")), QStringList({"Adams", "Avery", "Baker", "Carter", "Chen"}));
        QCOMPARE(textsOf(report, QStringLiteral("txtName0")), QStringList({"Adams", "Carter"}));
        // Denver's block starts below Boston's tallest sub-report.
        const auto &items = report.Pages().front().items;
        auto top = [&](const QString &name, const QString &text) {
            for (const DisplayItem &item : items)
                if (item.name == name && item.text == text)
                    return item.rect.top();
            return -1;
        };
        // Boston's tallest child has three rows of 300, so the parent's detail grows from 300 to
        // 900. The tallest child decides the height, not the last one or the sum.
        QCOMPARE(top(QStringLiteral("txtCity"), QStringLiteral("Denver")) - top(QStringLiteral("txtCity"), QStringLiteral("Boston")), 900);
    }

    void noDataCancelGivesNoPagesAndNoError()
    {
        SmallData data;
        Design report;
        report.DataControl().ConnectionString = data.connectionString();
        // The condition 0 is false for each row, so the query is valid but returns nothing.
        report.DataControl().Source = QStringLiteral("SELECT Name FROM People WHERE 0");
        report.PageHeader().AddLabel(QStringLiteral("lblTitle"), QStringLiteral("Title"), 0, 0, 1000, 270);
        report.onNoData = [](bool &cancel) { cancel = true; };
        report.Run();
        QVERIFY(report.Pages().empty());
        // Cancelling stops the run before the first page starts, and neither ReportEnd nor
        // Terminate follows. The caller sees an empty page list and no exception.
        QCOMPARE(report.events, QStringList({"start", "data", "nodata"}));

        Design kept;
        kept.DataControl().ConnectionString = data.connectionString();
        kept.DataControl().Source = QStringLiteral("SELECT Name FROM People WHERE 0");
        kept.PageHeader().AddLabel(QStringLiteral("lblTitle"), QStringLiteral("Title"), 0, 0, 1000, 270);
        kept.Run();
        // Without a cancel the same empty result still gives one page, carrying its page header.
        QCOMPARE(kept.Pages().size(), size_t(1));
        QCOMPARE(textsOf(kept, QStringLiteral("lblTitle")), QStringList({"Title"}));
    }

    void handlerFailureEndsTheRunAndReachesTheCaller()
    {
        SmallData data;
        Design report;
        report.DataControl().ConnectionString = data.connectionString();
        report.DataControl().Source = QStringLiteral("SELECT Name FROM People");
        int formats = 0;
        // The first detail succeeds and the second throws, so the failure comes in the middle of a
        // run with output already begun.
        report.Detail().Format = [&] {
            if (++formats == 2)
                throw ado::Error(3021, QStringLiteral("Either BOF or EOF is True"));
        };
        try {
            report.Run();
            QFAIL("the run should have failed");
        } catch (const ado::Error &e) {
            // The error must arrive with its own number and text, not wrapped in another or
            // replaced by a general one.
            QCOMPARE(e.number(), 3021);
            QCOMPARE(e.description(), QStringLiteral("Either BOF or EOF is True"));
        }
        // A count of 2 shows that no later row was formatted after the failure.
        QCOMPARE(formats, 2);
        QVERIFY(!report.Running());
        QVERIFY(!report.events.contains(QStringLiteral("end")));
        // A failed run leaves the design ready for the next one.
        report.Detail().Format = nullptr;
        report.Run();
        // One page also shows that nothing of the failed run was left in the page list.
        QCOMPARE(report.Pages().size(), size_t(1));
    }

    void dataSourceIsReadOnly()
    {
        SmallData data;
        Design report;
        report.DataControl().ConnectionString = data.connectionString();
        // A statement that changes data must be refused when used as a report source. An error
        // alone would not prove that, so the rows are counted afterwards.
        report.DataControl().Source = QStringLiteral("DELETE FROM People");
        QVERIFY_THROWS_EXCEPTION(ado::Error, report.Run());
        // A separate connection looks at the file itself, independent of the report's own.
        auto cnn = ado::Connection::OpenConnectionString(data.connectionString());
        QCOMPARE(cnn->Scalar(QStringLiteral("SELECT Count(*) FROM People")).toInt(), 5);
    }

    void controlsAddedAtReportStartAndReachedByIndex()
    {
        Design report;
        report.Detail().Height = 300;
        report.Detail().AddLabel(QStringLiteral("lblFirst"), QStringLiteral("First"), 0, 0, 1000, 270);
        // ReportStart comes before layout, so controls added here, a changed caption and even the
        // paper orientation all take effect in the same run.
        report.onStart = [](Design &d) {
            Control &added = d.Detail().Add(ControlKind::Label, QStringLiteral("lblAdded"));
            added.Caption = QStringLiteral("Added");
            added.Left = 3000;
            d.Detail().Controls(0).Caption = QStringLiteral("Changed");
            Control &rotated = d.Detail().Add(ControlKind::Label, QStringLiteral("lblUp"));
            rotated.Caption = QStringLiteral("Up");
            rotated.Angle = 900;
            // The box is given as it stands on the page, 300 wide and 1500 tall, and the turned
            // text has to fit into it.
            rotated.Left = 6000;
            rotated.Width = 300;
            rotated.Height = 1500;
            rotated.Font.size = 14;
            d.Printer().Orientation = PrinterSettings::Landscape;
        };
        report.Run();
        QCOMPARE(report.Detail().ControlCount(), 3);
        QCOMPARE(report.Detail().Controls(1).Name(), QStringLiteral("lblAdded"));
        // Indexes start at 0, so with three controls the last is 2, and 3 raises an error.
        QVERIFY_THROWS_EXCEPTION(ado::Error, report.Detail().Controls(3));
        const Page &page = report.Pages().front();
        QVERIFY(page.width > page.height);
        // Landscape makes the long side of letter paper, 11 inches or 15840 twips, the page width.
        QCOMPARE(page.width, 15840);
        const QString dump = report.Dump();
        QVERIFY2(dump.contains(QStringLiteral("lblFirst: Changed")), qPrintable(dump));
        // The dump gives page positions: the left margin of 720 plus the control's 3000 makes
        // 3720.
        QVERIFY(dump.contains(QStringLiteral("3720,720 lblAdded: Added")));
        QVERIFY(dump.contains(QStringLiteral("lblUp: Up @900")));

        // The turned label paints inside its tall, narrow box.
        QImage image(page.width / 10, page.height / 10, QImage::Format_RGB32);
        image.fill(Qt::white);
        {
            QPainter painter(&image);
            PaintPage(page, painter, QRectF(0, 0, image.width(), image.height()));
        }
        const QRect box(672, 72, 30, 150); // (6720,720) 300 x 1500 twips at a tenth
        int inside = 0, outsideRight = 0;
        // The scan starts 12 pixels left of the box, past the other two labels, and covers the
        // full height. Text painted unturned would stretch to the right of the narrow box and be
        // counted as outside.
        for (int y = 0; y < image.height(); ++y)
            for (int x = 660; x < image.width(); ++x)
                if (qGray(image.pixel(x, y)) < 128)
                    (box.contains(x, y) ? inside : outsideRight)++;
        QVERIFY(inside > 10);
        QCOMPARE(outsideRight, 0);
    }

    void sectionsGrowAndHideInFormat()
    {
        Design report;
        report.Detail().Height = 600;
        Control &notes = report.Detail().AddField(QStringLiteral("txtNotes"), {}, 0, 0, 4000, 270);
        notes.CanGrow = true;
        // The text mixes a lone CR with a CR LF pair. Each counts as one line break, so there are
        // three lines.
        notes.Text = QStringLiteral("one\rtwo\r\nthree");
        report.Detail().AddLabel(QStringLiteral("lblBelow"), QStringLiteral("Below"), 0, 300, 2000, 270);
        report.Detail().AddLabel(QStringLiteral("lblBeside"), QStringLiteral("Beside"), 5000, 0, 2000, 270);
        auto [header, footer] = report.AddGroup(QStringLiteral("gh"), QStringLiteral("gf"), {}, 500, 500);
        header->AddLabel(QStringLiteral("lblHidden"), QStringLiteral("Hidden"), 0, 0, 1000, 270);
        // The pointer is copied into a capture of its own, since a structured binding cannot be
        // captured by its plain name before C++20. A header hidden in Format takes no room, so the
        // detail starts at the top margin.
        header->Format = [header = header] { header->Visible = false; };
        footer->AddLabel(QStringLiteral("lblFoot"), QStringLiteral("Foot"), 0, 0, 1000, 270);
        // The height is set to 0 although the section holds a label, and that label must still
        // print where the footer begins.
        footer->Format = [footer = footer] { footer->Height = 0; };
        report.Run();
        const QString dump = report.Dump();
        QVERIFY2(dump.contains(QStringLiteral("txtNotes: one\\ntwo\\nthree")), qPrintable(dump));
        QVERIFY(!dump.contains(QStringLiteral("Hidden")));
        // Zero stands for an item that was not found, and the comparisons below would then fail.
        int notesHeight = 0, below = 0, beside = 0, foot = 0;
        for (const DisplayItem &item : report.Pages().front().items) {
            if (item.name == QLatin1String("txtNotes"))
                notesHeight = item.rect.height();
            if (item.name == QLatin1String("lblBelow"))
                below = item.rect.top();
            if (item.name == QLatin1String("lblBeside"))
                beside = item.rect.top();
            if (item.name == QLatin1String("lblFoot"))
                foot = item.rect.top();
        }
        QVERIFY(notesHeight > 3 * 150);
        // The growth is what the box gained over its design height of 270. It is measured rather
        // than fixed, because line height depends on the font.
        const int grown = notesHeight - 270;
        // A control that starts below the growing one, here 300 against a bottom edge of 270,
        // moves down by the full growth. One that starts level with it stays, and the section
        // itself becomes 600 plus the growth.
        QCOMPARE(below, report.TopMargin + 300 + grown);
        QCOMPARE(beside, report.TopMargin);
        QCOMPARE(foot, report.TopMargin + 600 + grown);
    }

    void groupFormattedBeforeItsHeaderPrints()
    {
        SmallData data;
        Design report;
        report.DataControl().ConnectionString = data.connectionString();
        report.DataControl().Source = QStringLiteral("SELECT Name, City FROM People ORDER BY City, Name");
        auto [city, cityEnd] = report.AddGroup(QStringLiteral("ghCity"), QStringLiteral("gfCity"), QStringLiteral("City"), 300);
        // The header's own Format runs first, then the details of its group are formatted, and
        // just then is the header printed. It can therefore show something learned from rows that
        // stand below it.
        city->FormatGroupFirst = true;
        Control &count = city->AddField(QStringLiteral("txtCount"), {}, 0, 0, 2000, 270);
        int counted = 0;
        // Resetting here works because the header's Format comes before its group's details.
        // Without the reset Denver would show 5 instead of 2.
        city->Format = [&] { counted = 0; };
        report.Detail().Format = [&] { ++counted; };
        // BeforePrint is the first moment at which the count is complete. In Format it would still
        // be 0.
        city->BeforePrint = [&] { count.Text = QString::number(counted); };
        report.Detail().Height = 300;
        report.Detail().AddField(QStringLiteral("txtName"), QStringLiteral("Name"), 0, 0, 2000, 270);
        report.Run();
        QCOMPARE(sequence(report), QStringList({"txtCount=3", "txtName=Adams", "txtName=Avery", "txtName=Baker", "txtCount=2",
                                                "txtName=Carter", "txtName=Chen"}));
    }

    void headerRepeatedOnEveryPageItsGroupRunsOnTo_data()
    {
        QTest::addColumn<bool>("formattedFirst");
        // The same expectations hold whether the header is placed at once or held back until its
        // group has been formatted.
        QTest::newRow("placed at once") << false;
        QTest::newRow("group formatted first") << true;
    }

    void headerRepeatedOnEveryPageItsGroupRunsOnTo()
    {
        QFETCH(bool, formattedFirst);
        // Zurich's 120 rows of 300 twips need 36000, more than two sheets of 15840, so its group
        // runs over several pages.
        SmallData data(120);
        Design report;
        report.DataControl().ConnectionString = data.connectionString();
        report.DataControl().Source = QStringLiteral("SELECT Name, City FROM People ORDER BY City, Name");
        auto [city, cityEnd] = report.AddGroup(QStringLiteral("ghCity"), QStringLiteral("gfCity"), QStringLiteral("City"), 300);
        city->AddField(QStringLiteral("txtCity"), QStringLiteral("City"), 0, 0, 2000, 270);
        auto [headings, headingsEnd] = report.AddGroup(QStringLiteral("ghHeadings"), QStringLiteral("gfHeadings"), QString(), 300);
        // Just the inner headings repeat. The city header around them does not, which the last
        // check of this test confirms.
        headings->RepeatOnEveryPage = true;
        headings->FormatGroupFirst = formattedFirst;
        headings->AddLabel(QStringLiteral("lblName"), QStringLiteral("Name"), 0, 0, 2000, 270);
        // A bound field in the repeated header shows whether the repeat keeps the group's values.
        headings->AddField(QStringLiteral("txtOf"), QStringLiteral("City"), 2000, 0, 2000, 270);
        report.Detail().Height = 300;
        report.Detail().AddField(QStringLiteral("txtName"), QStringLiteral("Name"), 0, 0, 2000, 270);
        report.ReportFooter().Height = 300;
        // The new page puts the report footer on a sheet after the last group has ended, where no
        // heading may repeat.
        report.ReportFooter().NewPageMode = NewPage::Before;
        report.ReportFooter().AddLabel(QStringLiteral("lblEnd"), QStringLiteral("End"), 0, 0, 2000, 270);
        report.Run();

        const std::vector<Page> &pages = report.Pages();
        QVERIFY(pages.size() >= 4);
        for (size_t i = 0; i < pages.size(); ++i) {
            QStringList names;
            for (const TextRun &run : TextRuns(pages[i]))
                names << run.name + u'=' + run.text;
            const qsizetype firstName = names.indexOf(QRegularExpression(QStringLiteral("txtName=.*")));
            if (i == 0) {
                QCOMPARE(names.mid(0, 4), QStringList({"txtCity=Boston", "lblName=Name", "txtOf=Boston", "txtName=Adams"}));
            } else if (i + 1 < pages.size()) {
                // The headings once, at the top, as they printed for the group.
                QCOMPARE(names.mid(0, 2), QStringList({"lblName=Name", "txtOf=Zurich"}));
                QCOMPARE(names.count(QStringLiteral("lblName=Name")), 1);
                // Index 2 means the first name follows the two heading items directly, with
                // nothing between them.
                QCOMPARE(firstName, 2);
            } else {
                // The group has ended: nothing repeats over what follows it.
                QCOMPARE(names, QStringList({"lblEnd=End"}));
            }
        }
        // Each city name appears one time in the whole report, however many pages its group
        // covers.
        QCOMPARE(textsOf(report, QStringLiteral("txtCity")), QStringList({"Boston", "Denver", "Zurich"}));
    }

    void runWithYieldingCanBeStopped()
    {
        SmallData data(400);
        Design report;
        report.DataControl().ConnectionString = data.connectionString();
        report.DataControl().Source = QStringLiteral("SELECT Name FROM People ORDER BY ID");
        report.Detail().Height = 300;
        report.Detail().AddField(QStringLiteral("txtName"), QStringLiteral("Name"), 0, 0, 2000, 270);
        QSignalSpy pages(&report, &ReportDesign::PageAdded);
        // Page indexes start at 0, so index 1 is the second page. The stop is requested from
        // within the run, while the engine is still laying out rows.
        QObject::connect(&report, &ReportDesign::PageAdded, &report, [&report](int index) {
            if (index == 1)
                report.Stop();
        });
        // The argument makes the run yield to the event loop as it goes, which is how a user could
        // stop a long report.
        report.Run(true);
        QVERIFY(report.Stopped());
        // The page already announced is kept and no third one is begun. A stopped run returns
        // normally, without an exception.
        QCOMPARE(report.Pages().size(), size_t(2));
        QCOMPARE(pages.count(), 2);
        QVERIFY(textsOf(report, QStringLiteral("txtName")).size() < 405);
    }

    // The column text goes into the query as SQL, so a row can use an expression as well as a
    // name. The two expected texts belong to Adams and Avery, the first rows by ID.
    void fieldsAndCheckBoxes_data()
    {
        QTest::addColumn<QString>("column");
        QTest::addColumn<QString>("format");
        QTest::addColumn<QStringList>("texts");
        // Expected texts are built with the current locale, so the test does not depend on the
        // machine's currency sign or separators.
        QTest::newRow("currency") << "Amount" << "Currency"
                                  << QStringList({QLocale().toCurrencyString(12.5, QString(), 2), QLocale().toCurrencyString(2.0, QString(), 2)});
        // An expression has no declared column type, so the stored integer is used without
        // currency scaling: 125000 * 1000 = 125000000.
        QTest::newRow("#,##0") << "Amount * 1000" << "#,##0" << QStringList({QLocale().toString(125000000), QLocale().toString(20000000)});
        QTest::newRow("00") << "ID" << "00" << QStringList({"01", "02"});
        // In this pattern nn is the minutes, as mm is taken by the month.
        QTest::newRow("user pattern") << "Joined" << "yyyy/MM/dd hh:nn" << QStringList({"2024/03/07 14:30", "2024/03/08 00:00"});
        QTest::newRow("general date") << "Joined" << "General Date"
                                      << QStringList({userlocale::GeneralDate(QDateTime(QDate(2024, 3, 7), QTime(14, 30))),
                                                      userlocale::GeneralDate(QDateTime(QDate(2024, 3, 8), QTime(0, 0)))});
    }

    void fieldsAndCheckBoxes()
    {
        QFETCH(QString, column);
        QFETCH(QString, format);
        QFETCH(QStringList, texts);
        SmallData data;
        Design report;
        report.DataControl().ConnectionString = data.connectionString();
        // The alias gives an expression a fixed name that the field can be bound to.
        report.DataControl().Source = QStringLiteral("SELECT %1 AS V FROM People ORDER BY ID LIMIT 2").arg(column);
        report.Detail().Height = 300;
        Control &field = report.Detail().AddField(QStringLiteral("txtV"), QStringLiteral("V"), 0, 0, 3000, 270);
        field.OutputFormat = format;
        report.Run();
        QCOMPARE(textsOf(report, QStringLiteral("txtV")), texts);
    }

    void checkBoxesTickOnYesAndPivotOnes()
    {
        SmallData data;
        Design report;
        report.DataControl().ConnectionString = data.connectionString();
        report.DataControl().Source = QStringLiteral("SELECT Name, Member FROM People ORDER BY ID");
        report.Detail().Height = 300;
        Control &box = report.Detail().Add(ControlKind::CheckBox, QStringLiteral("chkMember"));
        box.DataField = QStringLiteral("Member");
        // The caption is set from the current row, so each dump line ties a tick to a name.
        report.Detail().Format = [&] { box.Caption = report.DataControl().Value(QStringLiteral("Name")).toString(); };
        report.Run();
        const QString dump = report.Dump();
        // Any value other than zero ticks the box, so both -1 and 1 count as yes. Zero leaves it
        // empty, and so does the NULL of Carter.
        QVERIFY(dump.contains(QStringLiteral("chkMember: [x] Adams")));
        QVERIFY(dump.contains(QStringLiteral("chkMember: [ ] Avery")));
        QVERIFY(dump.contains(QStringLiteral("chkMember: [x] Baker")));
        QVERIFY(dump.contains(QStringLiteral("chkMember: [ ] Carter")));
        QVERIFY(dump.contains(QStringLiteral("chkMember: [x] Chen")));
    }

    void pageBreakControlAndNewPageSections()
    {
        Design report;
        report.Detail().Height = 1000;
        report.Detail().AddLabel(QStringLiteral("lblOne"), QStringLiteral("One"), 0, 0, 1000, 270);
        Control &pageBreak = report.Detail().Add(ControlKind::PageBreak, QStringLiteral("brk"));
        // The break splits the section at 400: lblOne stays above it, while lblTwo at 500 goes to
        // the next page.
        pageBreak.Top = 400;
        report.Detail().AddLabel(QStringLiteral("lblTwo"), QStringLiteral("Two"), 0, 500, 1000, 270);
        report.ReportFooter().NewPageMode = NewPage::Before;
        report.ReportFooter().AddLabel(QStringLiteral("lblThree"), QStringLiteral("Three"), 0, 0, 1000, 270);
        report.Run();
        QCOMPARE(report.Pages().size(), size_t(3));
        // After the break, offsets count from the break itself, so lblTwo lands at 720 + (500 -
        // 400) = 820. The report footer's new page makes the third one.
        QVERIFY(report.Dump().contains(QStringLiteral("--- page 2 ---\n720,820 lblTwo: Two")));
    }

    void imagesFromBytes()
    {
        QImage picture(40, 20, QImage::Format_RGB32);
        picture.fill(Qt::red);
        QByteArray png;
        {
            QBuffer buffer(&png);
            buffer.open(QIODevice::WriteOnly);
            picture.save(&buffer, "PNG");
        }
        Control image(ControlKind::Image, QStringLiteral("imgPic"));
        QVERIFY(image.SetPictureBytes(png));
        QCOMPARE(image.Picture.size(), QSize(40, 20));
        // Bytes that cannot be decoded return false and also clear the earlier picture, so an old
        // image does not stay in the control.
        QVERIFY(!image.SetPictureBytes(QByteArray("not a picture")));
        QVERIFY(image.Picture.isNull());

        // A large photograph is kept on the page at 300 dots an inch of its box.
        Design report;
        // The box is 1440 by 720 twips, or 1 by half an inch. At 300 dots an inch that is 300 x
        // 150, and the 3:1 picture keeps its shape, which makes 300 x 100.
        Control &photo = report.Detail().AddPlaced(ControlKind::Image, QStringLiteral("imgPhoto"), 0, 0, 1440, 720);
        photo.Picture = QImage(3000, 1000, QImage::Format_RGB32);
        photo.Picture.fill(Qt::green);
        report.Run();
        QVERIFY(report.Dump().contains(QStringLiteral("imgPhoto: picture 300x100")));

        // A small picture keeps its bytes on the page and is drawn from them.
        Design small;
        Control &logo = small.Detail().AddPlaced(ControlKind::Image, QStringLiteral("imgLogo"), 0, 0, 1440, 720);
        QVERIFY(logo.SetPictureBytes(png));
        small.Run();
        const DisplayItem &item = small.Pages().front().items.front();
        // The item holds the encoded bytes and no decoded image, so the size in the dump and the
        // drawing both have to come from the bytes.
        QVERIFY(item.image.isNull());
        QCOMPARE(item.imageData, png);
        QVERIFY(small.Dump().contains(QStringLiteral("imgLogo: picture 40x20")));
        QImage paper(1224, 1584, QImage::Format_RGB32);
        paper.fill(Qt::white);
        {
            QPainter painter(&paper);
            PaintPage(small.Pages().front(), painter, QRectF(0, 0, paper.width(), paper.height()));
        }
        // The point lies 50 dots across and 20 down in a box of 144 x 72 dots. That is beyond the
        // picture's own width of 40, so red there shows it was scaled up to the box.
        QCOMPARE(paper.pixelColor(72 + 50, 72 + 20), QColor(Qt::red));
    }

    // A drawing (a chart, rich text) stays in its box on paper of any
    // resolution, as printers and PDF files have.
    void drawingsKeepTheirBoxAtAnyResolution_data()
    {
        QTest::addColumn<int>("dpi");
        // The two rows differ in resolution alone. The pixel size of the paper is the same, so the
        // drawing must cover the same pixels in both.
        QTest::newRow("screen") << 96;
        QTest::newRow("printer") << 600;
    }
    void drawingsKeepTheirBoxAtAnyResolution()
    {
        QFETCH(int, dpi);
        Design report;
        Control &chart = report.Detail().AddPlaced(ControlKind::Chart, QStringLiteral("chtBox"), 1440, 0, 2880, 1440);
        chart.ChartPainter = [](QPainter &painter, const QRectF &twips) { painter.fillRect(twips, Qt::red); };
        report.Run();
        // Letter paper at a tenth of a twip a dot, marked with the resolution.
        QImage paper(1224, 1584, QImage::Format_RGB32);
        paper.fill(Qt::white);
        // An image stores its resolution in dots per metre, and an inch is 0.0254 metres: 96 dots
        // an inch become 3780. This changes no pixel, but it is what drawing code sees as the
        // device's resolution.
        paper.setDotsPerMeterX(qRound(dpi / 0.0254));
        paper.setDotsPerMeterY(qRound(dpi / 0.0254));
        {
            QPainter painter(&paper);
            PaintPage(report.Pages().front(), painter, QRectF(0, 0, paper.width(), paper.height()));
        }
        const QRect box(72 + 144, 72, 288, 144); // (2160, 720) 2880 x 1440 twips at a tenth
        int inside = 0, outside = 0;
        // Looking at each second pixel both ways keeps the loop short and still finds a box of the
        // wrong size or place.
        for (int y = 0; y < paper.height(); y += 2)
            for (int x = 0; x < paper.width(); x += 2)
                if (paper.pixelColor(x, y) == QColor(Qt::red))
                    (box.adjusted(-1, -1, 1, 1).contains(x, y) ? inside : outside)++;
        QCOMPARE(outside, 0);
        // The box of 288 x 144 pixels sampled at each second one gives 144 * 72 red points. A
        // drawing shrunk by the resolution would give fewer.
        QCOMPARE(inside, 144 * 72);
    }
};

// The moc output is included after this line because a class with Q_OBJECT is declared in a source
// file, and its slots are found through that generated code.
CELEBRIX_TEST_CLASS(ReportEngineTest)
#include "tst_ReportEngine.moc"
