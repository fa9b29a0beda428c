/*
 * Runs the rptLabels report against a temporary database and checks what lands on its pages:
 * positions, texts, fonts, paper and printer. A test stores a set of texts, hands the report that
 * set's id with its layout properties, calls Run and then reads the display items back by control
 * name. Qt Test runs initTestCase first and cleanupTestCase last, so the tests share one
 * connection and one fake printer, while each stores a set of its own and makes its own report.
 * Lengths are in twips, 1440 to the inch, and expected positions are worked out by hand or from
 * the report's own text measurements.
 */
#include "Fixtures.h"
#include "ReportDump.h"
#include "TestRegistry.h"
#include "msgbox.h"
#include "printer/Printers.h"
#include "reportslib/Report.h"
#include "reportslib/rptLabels.h"

#include <QTemporaryDir>
#include <QTest>

#include <cmath>

using reportdump::linesWith;

namespace {

using Place = QPair<int, QPoint>; // page index, top left of the label's text
using Properties = QList<QPair<QString, QVariant>>;

int whole(double twips)
{
    return int(std::nearbyint(twips));
}

// The items of one control on every page, with the page each is on.
QList<QPair<int, reportengine::DisplayItem>> itemsOf(const ReportObject &report, const QString &name)
{
    // Pages are walked in order and each page's items in their stored order, so index n of the
    // result is the nth printed instance of the control. Tests rely on this when they match items
    // to names by index. The items are copies, and a name that printed nowhere gives an empty
    // list.
    QList<QPair<int, reportengine::DisplayItem>> found;
    for (size_t p = 0; p < report.Pages().size(); ++p)
        for (const reportengine::DisplayItem &item : report.Pages()[p].items)
            if (item.name == name)
                found.append({int(p), item});
    return found;
}

} // namespace

class LabelReportTest : public QObject
{
    Q_OBJECT

    testsupport::TempDatabase *m_db = nullptr;
    // Opened once and used by the helpers to store sets; reports get only its connection string.
    ado::ConnectionPtr m_cnn;
    QTemporaryDir m_jobs;

    // A label set and an envelope set with one text per name, ticked when
    // the name is in `ticked`, with Lookup keys in the order of `names`.
    qint32 labelSet(const QStringList &names, const QStringList &ticked)
    {
        // The NULL row exists just to obtain an id. LastInsertID has to be read before the texts
        // are inserted, because those inserts would change it.
        m_cnn->Execute(QStringLiteral("INSERT INTO LabelSetup (LabelTypeID) VALUES (NULL)"));
        const qint32 id = qint32(m_cnn->LastInsertID());
        // Keys are padded to four digits so that sorting them as text agrees with their number:
        // "0002" comes before "0010", while "2" would come after "10". Print holds -1 for a ticked
        // text and 0 otherwise. Ticking goes by the text itself, so equal names are ticked
        // together.
        for (int i = 0; i < names.size(); ++i)
            m_cnn->Execute(QStringLiteral("INSERT INTO LabelText (LabelSetupID, Lookup, Label, Print) VALUES (?, ?, ?, ?)"),
                           {id, QStringLiteral("%1").arg(i, 4, 10, QLatin1Char('0')), names[i], ticked.contains(names[i]) ? -1 : 0});
        return id;
    }
    // The envelope counterpart of labelSet, except that every text is ticked. An empty list leaves
    // a set with no texts at all.
    qint32 envelopeSet(const QStringList &names)
    {
        m_cnn->Execute(QStringLiteral("INSERT INTO EnvelopeSetup (EnvelopeTypeID) VALUES (NULL)"));
        const qint32 id = qint32(m_cnn->LastInsertID());
        // Inserted backwards: the report prints them by their Lookup keys.
        for (int i = int(names.size()) - 1; i >= 0; --i)
            m_cnn->Execute(QStringLiteral("INSERT INTO EnvelopeText (EnvelopeID, Lookup, Label, Print) VALUES (?, ?, ?, -1)"),
                           {id, QStringLiteral("%1").arg(i, 4, 10, QLatin1Char('0')), names[i]});
        return id;
    }
    // Makes a report that is ready to Run but has not run. The setID must come from labelSet when
    // envelopes is false and from envelopeSet when it is true, since the ids belong to two
    // separate tables.
    std::unique_ptr<ReportObject> report(bool envelopes, qint32 setID, const Properties &properties)
    {
        auto rpt = Report().GetNewReport(QStringLiteral("rptLabels"));
        rpt->SetProperty(QStringLiteral("Envelopes"), envelopes);
        rpt->SetProperty(QStringLiteral("PaperSetupID"), setID);
        rpt->SetProperty(QStringLiteral("ConnectionString"), m_cnn->ConnectionString());
        rpt->SetProperty(QStringLiteral("FontName"), QStringLiteral("DejaVu Sans"));
        rpt->SetProperty(QStringLiteral("FontSize"), 10);
        // Applied last, so a caller's value replaces a default set above: a FontSize of 10.6 in
        // the list wins over the 10.
        for (const auto &[name, value] : properties)
            rpt->SetProperty(name, value);
        return rpt;
    }
    // An envelope of 13680 by 5940 twips on its own size (256) unless told.
    std::unique_ptr<ReportObject> envelope(qint32 setID, const Properties &properties)
    {
        Properties all{{QStringLiteral("PaperSize"), 256},
                       {QStringLiteral("Orientation"), 2},
                       {QStringLiteral("PaperWidth"), 13680},
                       {QStringLiteral("PaperHeight"), 5940},
                       {QStringLiteral("NumberAcross"), 1},
                       {QStringLiteral("Width"), 13680},
                       {QStringLiteral("Height"), 5940}};
        // The caller's entries follow the defaults and the properties are set in list order, so a
        // name present in both ends up with the caller's value.
        return report(true, setID, all + properties);
    }

private slots:
    void initTestCase()
    {
        // The database comes first because the connection is opened from it, and the set helpers
        // need that connection.
        m_db = new testsupport::TempDatabase;
        m_cnn = m_db->open();
        // The envelopes' standard sizes come from a printer of the test's.
        printer::fake::start();
        printer::fake::setOutputFolder(m_jobs.path());
        printer::fake::install(printer::fake::OfficePrinter(QStringLiteral("Office")));
    }
    void cleanupTestCase()
    {
        printer::fake::stop();
        // The connection is let go before the database object it was opened from is deleted.
        m_cnn.reset();
        delete m_db;
    }

    void labelsStandOnTheStocksPitches_data()
    {
        QTest::addColumn<Properties>("stock");
        QTest::addColumn<int>("count");
        // Read in step with the next column: places[k] is where label number which[k] must stand,
        // so both lists need the same length. Numbers count from 0 through the whole run, not per
        // page.
        QTest::addColumn<QList<Place>>("places"); // of the labels named, in order
        QTest::addColumn<QList<int>>("which");
        // The arguments are positional: columns, label width, horizontal pitch, label height,
        // vertical pitch, then the top margin before the left one. The page is 12240 by 15840, or
        // 8.5 by 11 inches.
        const auto stock = [](int across, double labelWidth, double hPitch, double labelHeight, double vPitch, double top,
                              double left) {
            return Properties{{QStringLiteral("PaperWidth"), 12240}, {QStringLiteral("PaperHeight"), 15840},
                              {QStringLiteral("TMargin"), top},      {QStringLiteral("LMargin"), left},
                              {QStringLiteral("NumberAcross"), across}, {QStringLiteral("LabelWidth"), labelWidth},
                              {QStringLiteral("LabelHeight"), labelHeight}, {QStringLiteral("HPitch"), hPitch},
                              {QStringLiteral("VPitch"), vPitch}};
        };
        // Thirty to a sheet: three across, ten down, the 31st on a new sheet.
        QTest::newRow("three across") << stock(3, 3780, 3960, 1440, 1440, 720, 270) << 31
                                      << QList<Place>{{0, {450, 720}}, {0, {4410, 720}}, {0, {8370, 720}}, {0, {450, 2160}},
                                                      {0, {8370, 13680}}, {1, {450, 720}}}
                                      << QList<int>{0, 1, 2, 3, 29, 30};
        // A pitch equal to the label leaves no space between columns; a
        // smaller one none either.
        QTest::newRow("no gap") << stock(2, 6000, 6000, 1440, 1440, 0, 100) << 3
                                << QList<Place>{{0, {280, 0}}, {0, {6280, 0}}, {0, {280, 1440}}} << QList<int>{0, 1, 2};
        // The second column stands at 100 + 180 + 6000 = 6280, not at 5280: columns step by the
        // label's width when the pitch is smaller, so labels do not overlap.
        QTest::newRow("pitch below the width") << stock(2, 6000, 5000, 1440, 1440, 0, 100) << 2
                                               << QList<Place>{{0, {280, 0}}, {0, {6280, 0}}} << QList<int>{0, 1};
        // Rows a vertical pitch apart, with a gap below each label.
        QTest::newRow("gap between rows") << stock(2, 5000, 5500, 1000, 1500, 500, 0) << 5
                                          << QList<Place>{{0, {180, 500}}, {0, {5680, 500}}, {0, {180, 2000}}, {0, {180, 3500}}}
                                          << QList<int>{0, 1, 2, 4};
        // Rows start at 720 + n * 2880. The fifth starts at 12240 and ends at 15120, inside the
        // 15840 page; a sixth would end at 18000, so label 5 opens the second page. The left is
        // the margin of 720 plus the text's inset of 180.
        QTest::newRow("one across") << stock(1, 5760, 5760, 2880, 2880, 720, 720) << 6
                                    << QList<Place>{{0, {900, 720}}, {0, {900, 3600}}, {0, {900, 12240}}, {1, {900, 720}}}
                                    << QList<int>{0, 1, 4, 5};
        // Fractions of twips are rounded before they place anything.
        QTest::newRow("fractions") << stock(2, 3779.6, 3960.4, 1439.5, 1440.4, 719.6, 270.4) << 3
                                   << QList<Place>{{0, {450, 720}}, {0, {4410, 720}}, {0, {450, 2160}}} << QList<int>{0, 1, 2};
    }
    void labelsStandOnTheStocksPitches()
    {
        // QFETCH is a macro, and a comma inside a type would split its arguments. The aliases
        // Place and Properties keep the QPair commas out of it.
        QFETCH(Properties, stock);
        QFETCH(int, count);
        QFETCH(QList<Place>, places);
        QFETCH(QList<int>, which);
        QStringList names;
        for (int i = 0; i < count; ++i)
            names << QStringLiteral("Guest %1").arg(i, 2, 10, QLatin1Char('0'));
        auto rpt = report(false, labelSet(names, names), stock);
        rpt->Run();
        const auto items = itemsOf(*rpt, QStringLiteral("txtLabel"));
        // A wrong count ends the test here, before the loop below indexes into the items.
        QCOMPARE(items.size(), count);
        for (int k = 0; k < which.size(); ++k) {
            const auto &[page, item] = items[which[k]];
            QCOMPARE(item.text, names[which[k]]);
            QCOMPARE(Place(page, item.rect.topLeft()), places[k]);
        }
    }

    void aLabelIsInsetAndCentredDownItsHeight()
    {
        // The same text is passed as the name and as the ticked name, so the set's single label
        // prints.
        auto rpt = report(false, labelSet({QStringLiteral("Ann Smith\r\n12 Elm St")}, {QStringLiteral("Ann Smith\r\n12 Elm St")}),
                          {{QStringLiteral("PaperWidth"), 12240}, {QStringLiteral("PaperHeight"), 15840},
                           {QStringLiteral("TMargin"), 720}, {QStringLiteral("NumberAcross"), 3}, {QStringLiteral("LabelWidth"), 3780},
                           {QStringLiteral("LabelHeight"), 1440}, {QStringLiteral("HPitch"), 3960},
                           {QStringLiteral("VPitch"), 1440}, {QStringLiteral("LAlignment"), 2},
                           {QStringLiteral("FontBold"), true}, {QStringLiteral("FontSize"), 10.6},
                           {QStringLiteral("FontColor"), 0x0000FF}});
        rpt->Run();
        // value(0) gives a default item when nothing printed, so the comparisons below fail
        // instead of indexing an empty list.
        const reportengine::DisplayItem item = itemsOf(*rpt, QStringLiteral("txtLabel")).value(0).second;
        // No left margin is set, so the left is the 180 inset alone, and the width loses the same
        // amount: 3780 - 180 = 3600. The rectangle keeps the label's full height of 1440; the
        // centring down it comes from the alignment flag, not from a moved top.
        QCOMPARE(item.rect, QRect(180, 720, 3600, 1440));
        QCOMPARE(item.alignment, int(Qt::AlignHCenter | Qt::AlignVCenter));
        QCOMPARE(item.text, QStringLiteral("Ann Smith\n12 Elm St"));
        // The size of 10.6 is rounded to whole points.
        QCOMPARE(item.font.size, 11.0);
        QVERIFY(item.font.bold);
        // Colours are stored with red in the lowest byte, so 0x0000FF is red and not blue.
        QCOMPARE(item.color, QColor(Qt::red));
        QCOMPARE(rpt->Pages().front().width, 12240);
        QCOMPARE(rpt->Pages().front().height, 15840);
    }

    void onlyTickedTextsPrintInLookupOrder()
    {
        // The third name stays unticked and must be missing from the dump. The other two carry
        // accents, braces and a backslash, which must come through unchanged.
        const QStringList names{QStringLiteral("Zoë Brontë"), QStringLiteral("{Brace} \\Back"), QStringLiteral("Cy")};
        auto rpt = report(false, labelSet(names, {names[0], names[1]}),
                          {{QStringLiteral("PaperWidth"), 12240}, {QStringLiteral("PaperHeight"), 15840},
                           {QStringLiteral("NumberAcross"), 1}, {QStringLiteral("LabelWidth"), 5000},
                           {QStringLiteral("LabelHeight"), 1440}, {QStringLiteral("VPitch"), 1440}});
        rpt->Run();
        QCOMPARE(linesWith(rpt->Dump(), QStringLiteral("txtLabel")), (QStringList{names[0], names[1]}));
    }

    void nothingTickedSaysSoAndPrintsNothing_data()
    {
        QTest::addColumn<bool>("envelopes");
        QTest::newRow("labels") << false;
        QTest::newRow("envelopes") << true;
    }
    void nothingTickedSaysSoAndPrintsNothing()
    {
        QFETCH(bool, envelopes);
        testsupport::ScriptedDialogs dialogs;
        // The two rows reach the message differently: the envelope set has no texts at all, while
        // the label set has one that is not ticked.
        const qint32 id = envelopes ? envelopeSet({}) : labelSet({QStringLiteral("Ann")}, {});
        auto rpt = envelopes ? envelope(id, {}) : report(false, id, {});
        // The answer is queued before Run, because the report asks its question while it runs.
        msgbox::script::answer(vbOK);
        rpt->Run();
        QCOMPARE(msgbox::script::prompts(), QStringList{"You have not selected any guests."});
        QCOMPARE(msgbox::script::shown().last().buttons, int(vbInformation));
        QCOMPARE(msgbox::script::shown().last().title, QStringLiteral("Nuptiva"));
        QVERIFY(rpt->Pages().empty());
    }

    void oneEnvelopePerTextOnItsPaper_data()
    {
        QTest::addColumn<int>("paperSize");
        QTest::addColumn<int>("orientation");
        // The #10 sizes are 9.5 by 4.125 inches: 9.5 * 1440 = 13680 and 4.125 * 1440 = 5940.
        // Orientation 1 is portrait and 2 landscape, which swaps the two.
        QTest::addColumn<QSize>("page");
        // A standard size is the printer's in the set's orientation (the
        // set's width and height as the page setup stores them).
        QTest::newRow("#10 landscape") << 20 << 2 << QSize(13680, 5940);
        QTest::newRow("#10 portrait") << 20 << 1 << QSize(5940, 13680);
        // A size of the user's, and a code the printer does not know, take
        // the set's width and height.
        QTest::newRow("user's size") << 256 << 2 << QSize(13680, 5940);
        QTest::newRow("unknown code") << 255 << 2 << QSize(13680, 5940);
    }
    void oneEnvelopePerTextOnItsPaper()
    {
        QFETCH(int, paperSize);
        QFETCH(int, orientation);
        QFETCH(QSize, page);
        const QStringList names{QStringLiteral("Ann Ames"), QStringLiteral("Bo Bell"), QStringLiteral("Cy Cole")};
        auto rpt = envelope(envelopeSet(names), {{QStringLiteral("PaperSize"), paperSize},
                                                 {QStringLiteral("Orientation"), orientation},
                                                 {QStringLiteral("PaperWidth"), page.width()},
                                                 {QStringLiteral("PaperHeight"), page.height()},
                                                 {QStringLiteral("PrinterName"), QStringLiteral("Office")},
                                                 {QStringLiteral("AutoPositionContent"), true}});
        rpt->Run();
        QCOMPARE(int(rpt->Pages().size()), 3);
        const auto items = itemsOf(*rpt, QStringLiteral("txtLabel"));
        for (int i = 0; i < 3; ++i) {
            // One envelope per page: item i is on page i. Since envelopeSet stores the texts
            // backwards, names[i] matches only when the report sorts by Lookup.
            QCOMPARE(items[i].first, i);
            QCOMPARE(items[i].second.text, names[i]);
            QCOMPARE(QSize(rpt->Pages()[size_t(i)].width, rpt->Pages()[size_t(i)].height), page);
        }
        QCOMPARE(rpt->Printer().DeviceName, QStringLiteral("Office"));
        // The code reads back as it was set, even 255, which the printer does not know; only the
        // page size falls back to the set's own.
        QCOMPARE(rpt->Printer().PaperSize, paperSize);
        QCOMPARE(rpt->Printer().Orientation, orientation);
        QCOMPARE(rpt->Printer().PageSize(), page);
    }

    void aPrinterThatIsGoneLeavesTheDefault()
    {
        // No printer named "Gone" is installed. The report still prints its page, and its device
        // name stays empty.
        auto rpt = envelope(envelopeSet({QStringLiteral("Ann")}), {{QStringLiteral("PrinterName"), QStringLiteral("Gone")}});
        rpt->Run();
        QCOMPARE(rpt->Printer().DeviceName, QString());
        QCOMPARE(int(rpt->Pages().size()), 1);
    }

    void envelopeBlocksArePlaced_data()
    {
        QTest::addColumn<bool>("autoContent");
        QTest::addColumn<bool>("autoReturn");
        QTest::addColumn<int>("angle");
        QTest::newRow("automatic") << true << true << 0;
        QTest::newRow("custom") << false << false << 0;
        QTest::newRow("automatic, turned") << true << true << 90;
        QTest::newRow("custom, turned") << false << false << 90;
    }
    void envelopeBlocksArePlaced()
    {
        QFETCH(bool, autoContent);
        QFETCH(bool, autoReturn);
        QFETCH(int, angle);
        const QString name = QStringLiteral("Mr. and Mrs. John Smith\r\n12 Elm Street\r\nSpringfield,  IL  62701");
        const QString from = QStringLiteral("  Bright Day Events\r\n1 Main St  ");
        auto rpt = envelope(envelopeSet({name}), {{QStringLiteral("PaperWidth"), 12960},
                                                  {QStringLiteral("PaperHeight"), 6000},
                                                  {QStringLiteral("TextAngle"), angle},
                                                  {QStringLiteral("AutoPositionContent"), autoContent},
                                                  {QStringLiteral("ContentTopPosition"), 2880},
                                                  {QStringLiteral("ContentLeftPosition"), 1000},
                                                  {QStringLiteral("AutoPositionReturn"), autoReturn},
                                                  {QStringLiteral("ReturnTopPosition"), 500},
                                                  {QStringLiteral("ReturnLeftPosition"), 700},
                                                  {QStringLiteral("ReturnAddress"), from}});
        // Needed for the text measurements, which the test takes from the report itself so that
        // expectations follow the font in use. The cast holds because the helper asked for
        // "rptLabels" by name.
        auto &labels = static_cast<rptLabels &>(*rpt);
        rpt->Run();
        const int a = whole(labels.TextWidth(name));
        // The return address is measured without its outer blanks, as it prints, and its box is
        // 500 wider than the text.
        const int r = whole(labels.TextWidth(from.trimmed()) + 500);
        const reportengine::DisplayItem block = itemsOf(*rpt, QStringLiteral("txtLabel")).value(0).second;
        const reportengine::DisplayItem back = itemsOf(*rpt, QStringLiteral("txtReturn")).value(0).second;
        QCOMPARE(back.text, QStringLiteral("Bright Day Events\n1 Main St"));
        // Items hold their angle in tenths of a degree, so 90 becomes 900.
        QCOMPARE(block.angle, angle * 10);
        QCOMPARE(back.angle, angle * 10);
        // The usable height is 10 less than the envelope's: 5990.
        const int band = 6000 - 10;
        QRect expectedBlock, expectedBack;
        if (angle == 0) {
            // The automatic top is one line above the middle: a line height of 240 would give 3000
            // - 240 = 2760, and a box 5990 - 2760 - 300 = 2930 high.
            const int top = autoContent ? whole(6000 / 2.0 - labels.LineHeight()) : 2880;
            // Half of 12960 is 6480, so a text 2400 wide starts at 6480 - 1200 = 5280. The extra
            // 500 of box width is not part of the centring.
            expectedBlock = autoContent ? QRect(whole(6480 - a / 2.0), top, a + 500, band - top - 300)
                                        : QRect(1000, 2880, a + 500, whole(6000 - 2880 - labels.LineHeight() - 10));
            expectedBack = autoReturn ? QRect(360, 360, r, band / 2) : QRect(700, 500, r, band - 500 - 100);
        } else {
            // Turned, the automatic block is centred both ways on the text's width. The custom one
            // swaps its axes: the top position of 2880 becomes the left, and the left position of
            // 1000 counts up from the bottom edge, so a 2400 wide text gives a top of 6000 - 1000
            // - 2400 = 2600.
            expectedBlock = autoContent ? QRect(whole(6480 - a / 2.0), whole(3000 - a / 2.0), a + 500, a + 300)
                                        : QRect(2880, 6000 - 1000 - a, a + 500, a + 200);
            // The return address turns the same way, with its width r now the box's height. At r =
            // 2000 the custom top is 6000 - 700 - 2000 = 3300, and the box ends at 5300, 700 above
            // the bottom edge.
            expectedBack = autoReturn ? QRect(300, 6000 - r - 360, 2160, r) : QRect(500, 6000 - 700 - r, 2160, r);
        }
        QCOMPARE(block.rect, expectedBlock);
        QCOMPARE(back.rect, expectedBack);
        // Automatic placing overwrites the 2880 that was set: the property reads back as the
        // computed top, before rounding to whole twips.
        if (autoContent && angle == 0)
            QCOMPARE(labels.ContentTopPosition(), 6000 / 2.0 - labels.LineHeight());
    }

    void aReturnAddressOfBlanksPrintsNone()
    {
        // Blanks alone trim to nothing, so no txtReturn item is made at all, while the envelope's
        // own text still prints.
        auto rpt = envelope(envelopeSet({QStringLiteral("Ann")}), {{QStringLiteral("ReturnAddress"), QStringLiteral("   ")}});
        rpt->Run();
        QVERIFY(itemsOf(*rpt, QStringLiteral("txtReturn")).isEmpty());
        QCOMPARE(linesWith(rpt->Dump(), QStringLiteral("txtLabel")), QStringList{"Ann"});
    }

    void anUnknownPropertyIsRefused()
    {
        auto rpt = Report().GetNewReport(QStringLiteral("rptLabels"));
        // The refusal comes from SetProperty itself, so the report never has to run. The two calls
        // after it must not throw, and the second shows that a name written all in lower case is
        // accepted.
        QVERIFY_THROWS_EXCEPTION(ado::Error, rpt->SetProperty(QStringLiteral("LabelCount"), 10));
        rpt->SetProperty(QStringLiteral("NumberDown"), 10);
        rpt->SetProperty(QStringLiteral("displayborder"), 1);
    }
};

CELEBRIX_TEST_CLASS(LabelReportTest)
#include "tst_LabelReport.moc"
