#include "Fixtures.h"
#include "ReportDump.h"
#include "RowBuilders.h"
#include "StationeryRows.h"
#include "TestRegistry.h"
#include "reportengine/ReportExport.h"
#include "reportslib/Report.h"
#include "richtext/MergeField.h"

#include <QImage>
#include <QPainter>
#include <QTemporaryDir>
#include <QTest>

#include <tuple>

using namespace testsupport;
using reportdump::linesWith;
namespace MF = richtext::MergeField;

namespace {

// A sub-event with the Smiths (John, Mary and Tom, each with a table, a
// seat and a meal of their own choosing) and Zoë, whose name is written
// with the characters RTF itself uses, and a place card for them.
struct PlaceCards
{
    TempDatabase temp;
    ado::ConnectionPtr db = temp.open();
    qint32 party = 0;
    qint64 smiths = 0, zoe = 0;
    qint64 john = 0, mary = 0, tom = 0, zoeGuest = 0;
    qint32 type = 0;
    qint32 stock = 0;

    PlaceCards()
    {
        const qint32 event = testsupport::addEvent(*db, QStringLiteral("Ball"));
        const qint32 kind = qint32(addRow(*db, QStringLiteral("SubEvents"),
                                          {{QStringLiteral("EventTypeID"), 1}, {QStringLiteral("SubEventName"), QStringLiteral("Reception")}}));
        // Seated at the built-in tables; roomLayout() seats it on its room.
        party = addParty(*db, event, kind, {{QStringLiteral("UseSalonyx5"), 0}});
        const qint64 smithFamily = addFamily(*db, event);
        john = addGuest(*db, smithFamily, QStringLiteral("John"), QStringLiteral("Smith"));
        mary = addGuest(*db, smithFamily, QStringLiteral("Mary"), QStringLiteral("Smith"), 1);
        tom = addGuest(*db, smithFamily, QStringLiteral("Tom"), QStringLiteral("Smith"), 2);
        smiths = addInvitation(*db, party, smithFamily);
        const qint64 zoeFamily = addFamily(*db, event);
        zoeGuest = addGuest(*db, zoeFamily, QStringLiteral("Zoë"), QStringLiteral("Ångström"));
        zoe = addInvitation(*db, party, zoeFamily);
        type = addStationeryType(*db, QStringLiteral("Place Card"));
        stock = addCardStock(*db, {{QStringLiteral("LabelWidth"), 5400}, {QStringLiteral("LabelHeight"), 2880}});
    }

    void seat(qint64 guest, const QString &table, int seatNumber, const QString &meal = {})
    {
        QVariant tableID = 0;
        if (!table.isEmpty()) {
            tableID = db->Scalar(QStringLiteral("SELECT TableID FROM Tables WHERE PartyID = ? AND TableName = ?"), {party, table});
            if (tableID.isNull() || !tableID.isValid()) {
                tableID = db->Scalar(QStringLiteral("SELECT COALESCE(MAX(TableID), 0) + 1 FROM Tables"));
                addRow(*db, QStringLiteral("Tables"),
                       {{QStringLiteral("PartyID"), party}, {QStringLiteral("TableID"), tableID}, {QStringLiteral("TableName"), table}});
            }
        }
        QVariant menu;
        if (!meal.isEmpty())
            menu = addRow(*db, QStringLiteral("Menu"), {{QStringLiteral("PartyID"), party}, {QStringLiteral("MenuItem"), meal}});
        addInvitee(*db, party, guest,
                   {{QStringLiteral("TableID"), tableID}, {QStringLiteral("Seat"), seatNumber}, {QStringLiteral("MenuID"), menu}});
    }

    // The sub-event seated on a room layout: a room whose tables are the
    // labelled table 1 with four chairs and the unlabelled table 7 with two.
    // Gives the chairs' keys by table, in chair order.
    QList<QList<qint64>> roomLayout()
    {
        db->Execute(QStringLiteral("UPDATE Parties SET UseSalonyx5 = -1 WHERE PartyID = ?"), {party});
        const qint64 room = addRow(*db, QStringLiteral("Rooms"), {{QStringLiteral("PartyID"), party}, {QStringLiteral("RoomName"), QStringLiteral("Hall")}});
        QList<QList<qint64>> chairs;
        for (const auto &[label, number, count] : {std::tuple{QStringLiteral("Round 1"), 1, 4}, std::tuple{QStringLiteral(" "), 7, 2}}) {
            const qint64 table = addRow(*db, QStringLiteral("RoomObjects"),
                                        {{QStringLiteral("RoomID"), room}, {QStringLiteral("ObjectLabel"), label},
                                         {QStringLiteral("ItemNumber"), number}, {QStringLiteral("NumOfChairs"), count}});
            chairs.append(QList<qint64>());
            for (int chair = 1; chair <= count; ++chair)
                chairs.last() << addRow(*db, QStringLiteral("RoomObjectChairs"),
                                        {{QStringLiteral("ObjectID"), table}, {QStringLiteral("ChairNumber"), chair}});
        }
        return chairs;
    }

    void sitOn(qint64 chair, qint64 guest) { db->Execute(QStringLiteral("UPDATE RoomObjectChairs SET GuestID = ? WHERE ChairID = ?"), {guest, chair}); }

    qint32 item(const QStringList &pieces)
    {
        return addStationeryItem(*db, party, type, stationeryRtf(pieces),
                                 {{QStringLiteral("MultiplePerPage"), -1}, {QStringLiteral("LabelID"), stock}});
    }

    QString ids(std::initializer_list<qint64> guests) const
    {
        QStringList keys;
        for (qint64 g : guests)
            keys << QString::number(g);
        return keys.join(u';');
    }

    // The report as the stationery screen sets it up for a card sheet of
    // two cards across, 5760 and 3000 twips apart.
    std::unique_ptr<ReportObject> report(qint32 stationeryID, bool multiplePerPage = true)
    {
        std::unique_ptr<ReportObject> rpt = Report().GetNewReport(QStringLiteral("Stationery"));
        rpt->SetProperty(QStringLiteral("StationeryID"), stationeryID);
        rpt->SetProperty(QStringLiteral("ConnectionString"), db->ConnectionString());
        rpt->SetProperty(QStringLiteral("Text"),
                         db->Scalar(QStringLiteral("SELECT Document FROM StationerySetup WHERE StationeryID = ?"), {stationeryID}));
        rpt->SetProperty(QStringLiteral("MultiplePerPage"), multiplePerPage);
        rpt->SetProperty(QStringLiteral("PaperWidth"), 12240.0f);
        rpt->SetProperty(QStringLiteral("PaperHeight"), 15840.0f);
        rpt->SetProperty(QStringLiteral("TopMargin"), 720.0f);
        rpt->SetProperty(QStringLiteral("LeftMargin"), 540.0f);
        rpt->SetProperty(QStringLiteral("NumberAcross"), 2);
        rpt->SetProperty(QStringLiteral("LabelWidth"), 5400.0f);
        rpt->SetProperty(QStringLiteral("LabelHeight"), 2880.0f);
        rpt->SetProperty(QStringLiteral("HPitch"), 5760.0f);
        rpt->SetProperty(QStringLiteral("VPitch"), 3000.0f);
        return rpt;
    }
};

const QStringList FourFields{QStringLiteral("Dear "), MF::GuestName, QStringLiteral(" at "), MF::TableName,
                             QStringLiteral(" seat "), MF::SeatNumber, QStringLiteral(" eats "), MF::MenuSelection};

QStringList cards(ReportObject &report)
{
    report.Run();
    return linesWith(report.Dump(), QStringLiteral("rtfDocument"));
}

} // namespace

class StationeryReportTest : public QObject
{
    Q_OBJECT
private slots:
    // Each guest of a family row adds the first table and seat it has at the
    // sub-event; a table repeats only after another one.
    void tablesSeatsAndMealsOfAFamily_data()
    {
        QTest::addColumn<QStringList>("tables");
        QTest::addColumn<QString>("card");
        QTest::newRow("two at A, one at B") << QStringList({"A", "A", "B"})
                                            << QStringLiteral("drawing Dear The Smiths at A, B seat 1, 2, 3 eats Beef, Fish");
        QTest::newRow("A, B and A again") << QStringList({"A", "B", "A"})
                                          << QStringLiteral("drawing Dear The Smiths at A, B, A seat 1, 2, 3 eats Beef, Fish");
        QTest::newRow("a guest without a table") << QStringList({"A", "", "B"})
                                                 << QStringLiteral("drawing Dear The Smiths at A, B seat 1, 3 eats Beef, Fish");
        QTest::newRow("nobody seated") << QStringList({"", "", ""}) << QStringLiteral("drawing Dear The Smiths at  seat  eats Beef, Fish");
    }
    void tablesSeatsAndMealsOfAFamily()
    {
        QFETCH(QStringList, tables);
        QFETCH(QString, card);
        PlaceCards f;
        f.seat(f.john, tables[0], 1, QStringLiteral("Beef"));
        f.seat(f.mary, tables[1], 2, QStringLiteral("Fish"));
        f.seat(f.tom, tables[2], 3);
        const qint32 item = f.item(FourFields);
        addStationeryText(*f.db, item, f.smiths, f.ids({f.john, f.mary, f.tom}), QStringLiteral("Smith"), QStringLiteral("The Smiths"), true);
        std::unique_ptr<ReportObject> report = f.report(item);
        QCOMPARE(cards(*report), QStringList({card}));
    }

    // A sub-event seated on a room layout names the tables and chairs of its
    // rooms, whatever built-in table its guests still have; a guest on no
    // chair adds nothing, and free chairs name nobody.
    void tablesAndSeatsOfARoomLayout()
    {
        PlaceCards f;
        f.seat(f.john, QStringLiteral("Old table"), 9, QStringLiteral("Beef"));
        f.seat(f.mary, QString(), 0);
        f.seat(f.tom, QString(), 0);
        f.seat(f.zoeGuest, QString(), 0);
        const QList<QList<qint64>> chairs = f.roomLayout();
        f.sitOn(chairs[0][2], f.john);
        f.sitOn(chairs[0][3], f.mary);
        f.sitOn(chairs[1][1], f.tom);
        const qint32 item = f.item(FourFields);
        addStationeryText(*f.db, item, f.smiths, f.ids({f.john, f.mary, f.tom}), QStringLiteral("A"), QStringLiteral("The Smiths"), true);
        addStationeryText(*f.db, item, f.zoe, f.ids({f.zoeGuest}), QStringLiteral("B"), QStringLiteral("Zoë"), true);
        addStationeryText(*f.db, item, f.zoe, QStringLiteral("0"), QStringLiteral("C"), QStringLiteral("Nobody"), true);
        std::unique_ptr<ReportObject> report = f.report(item);
        QCOMPARE(cards(*report), QStringList({QStringLiteral("drawing Dear The Smiths at Round 1, 7 seat 3, 4, 2 eats Beef"),
                                              QStringLiteral("drawing Dear Zoë at  seat  eats "),
                                              QStringLiteral("drawing Dear Nobody at  seat  eats ")}));
    }

    // The ticked names only, in their Lookup order, two cards to a row at
    // the stock's pitches, a new sheet when the rows are full; the text
    // stays as written, braces, backslashes and accents included, and a
    // name of two lines becomes two paragraphs.
    void cardsAtTheStocksPitchesInLookupOrder()
    {
        PlaceCards f;
        const qint32 item = f.item({QStringLiteral("For "), MF::GuestName});
        const QString odd = QStringLiteral("Zoë {Ångström} \\par \\Back");
        addStationeryText(*f.db, item, f.zoe, f.ids({f.zoeGuest}), QStringLiteral("Angstrom"), odd, true);
        addStationeryText(*f.db, item, f.smiths, f.ids({f.john}), QStringLiteral("Smith, John"),
                          QStringLiteral("Mr. John Smith\r\nand guest"), true);
        addStationeryText(*f.db, item, f.smiths, f.ids({f.mary}), QStringLiteral("Smith, Mary"), QStringLiteral("Mrs. Mary Smith"), false);
        for (int i = 0; i < 9; ++i)
            addStationeryText(*f.db, item, f.smiths, f.ids({f.tom}), QStringLiteral("Z%1").arg(i), QStringLiteral("Guest %1").arg(i), true);
        std::unique_ptr<ReportObject> report = f.report(item);
        QStringList expected{QStringLiteral("drawing For ") + odd, QStringLiteral("drawing For Mr. John Smith\\nand guest")};
        for (int i = 0; i < 9; ++i)
            expected << QStringLiteral("drawing For Guest %1").arg(i);
        QCOMPARE(cards(*report), expected);

        // 15840 twips hold the top margin and five rows of 2880 with 120 between.
        const std::vector<reportengine::Page> &pages = report->Pages();
        QCOMPARE(pages.size(), size_t(2));
        QCOMPARE(QSize(pages[0].width, pages[0].height), QSize(12240, 15840));
        QList<QPoint> places;
        for (const reportengine::DisplayItem &card : pages[0].items)
            places << card.rect.topLeft();
        QList<QPoint> grid;
        for (int row = 0; row < 5; ++row)
            for (int col = 0; col < 2; ++col)
                grid << QPoint(540 + col * 5760, 720 + row * 3000);
        QCOMPARE(places, grid);
        QCOMPARE(pages[0].items.front().rect.size(), QSize(5400, 2880));
        QCOMPARE(pages[1].items.size(), size_t(1));
        QCOMPARE(pages[1].items.front().rect.topLeft(), QPoint(540, 720));
    }

    // Cards whose pitches equal their size touch: no space across or down.
    void cardsTouchWhenThePitchIsTheirSize()
    {
        PlaceCards f;
        const qint32 item = f.item({MF::GuestName});
        for (int i = 0; i < 3; ++i)
            addStationeryText(*f.db, item, f.smiths, f.ids({f.john}), QString::number(i), QStringLiteral("Card %1").arg(i), true);
        std::unique_ptr<ReportObject> report = f.report(item);
        report->SetProperty(QStringLiteral("HPitch"), 5400.0f);
        report->SetProperty(QStringLiteral("VPitch"), 2880.0f);
        report->Run();
        QList<QPoint> places;
        for (const reportengine::DisplayItem &card : report->Pages().front().items)
            places << card.rect.topLeft();
        QCOMPARE(places, QList<QPoint>({{540, 720}, {5940, 720}, {540, 3600}}));
    }

    // Without a ticked name one copy prints, every placeholder emptied; a
    // placeholder typed as text is filled as a field is, one in other
    // letters is left as it stands.
    void noTickedNamePrintsOneEmptiedCopy()
    {
        PlaceCards f;
        const qint32 item = f.item({MF::GuestName, QStringLiteral("|"), MF::TableName, QStringLiteral("|"), MF::SeatNumber,
                                    QStringLiteral("|"), MF::MenuSelection, QStringLiteral("|<Table#>|<guest's name here>")});
        addStationeryText(*f.db, item, f.smiths, f.ids({f.john}), QStringLiteral("Smith"), QStringLiteral("The Smiths"), false);
        std::unique_ptr<ReportObject> report = f.report(item);
        QCOMPARE(cards(*report), QStringList({QStringLiteral("drawing |||||<guest's name here>")}));
    }

    // One copy per page: the page is the paper, the copy fills the room
    // between its margins.
    void onePerPage()
    {
        PlaceCards f;
        const qint32 item = f.item({QStringLiteral("Welcome "), MF::GuestName});
        addStationeryText(*f.db, item, f.smiths, f.ids({f.john}), QStringLiteral("A"), QStringLiteral("The Smiths"), true);
        addStationeryText(*f.db, item, f.zoe, f.ids({f.zoeGuest}), QStringLiteral("B"), QStringLiteral("Zoë"), true);
        std::unique_ptr<ReportObject> report = f.report(item, false);
        report->SetProperty(QStringLiteral("BottomMargin"), 1000.0f);
        report->SetProperty(QStringLiteral("RightMargin"), 540.0f);
        report->Run();
        const std::vector<reportengine::Page> &pages = report->Pages();
        QCOMPARE(pages.size(), size_t(2));
        for (const reportengine::Page &page : pages) {
            QCOMPARE(page.items.size(), size_t(1));
            QCOMPARE(page.items.front().rect, QRect(540, 720, 12240 - 1080, 15840 - 720 - 1000));
        }
        QCOMPARE(linesWith(report->Dump(), QStringLiteral("rtfDocument")),
                 QStringList({QStringLiteral("drawing Welcome The Smiths"), QStringLiteral("drawing Welcome Zoë")}));
    }

    // The cards are drawn, not only listed: their text reaches a PDF as
    // text, accents and braces intact, and the card's ink lies in its box.
    void cardsReachThePaper()
    {
        PlaceCards f;
        const qint32 item = f.item({QStringLiteral("Dear "), MF::GuestName});
        addStationeryText(*f.db, item, f.zoe, f.ids({f.zoeGuest}), QStringLiteral("A"), QStringLiteral("Zoë {Ångström}"), true);
        std::unique_ptr<ReportObject> report = f.report(item);
        report->Run();
        QImage page(612, 792, QImage::Format_RGB32);
        page.fill(Qt::white);
        {
            QPainter painter(&page);
            reportengine::PaintPage(report->Pages().front(), painter, QRectF(0, 0, 612, 792));
        }
        // The card is 5400 by 2880 twips at 540, 720: 270 by 144 points at 27, 36.
        int inside = 0, outside = 0;
        for (int y = 0; y < page.height(); ++y)
            for (int x = 0; x < page.width(); ++x)
                if (qGray(page.pixel(x, y)) < 128)
                    ++(QRect(27, 36, 270, 144).contains(x, y) ? inside : outside);
        QVERIFY(inside > 50);
        QCOMPARE(outside, 0);

        QTemporaryDir dir;
        const QString pdf = dir.filePath(QStringLiteral("cards.pdf"));
        reportengine::ExportPdf(report->Pages(), pdf);
        SKIP_WITHOUT_PDFTOTEXT();
        const testsupport::PdfText text = testsupport::readPdf(pdf);
        QVERIFY2(text.failure.isEmpty(), qPrintable(text.failure));
        QCOMPARE(text.text.trimmed(), QStringLiteral("Dear Zoë {Ångström}"));
    }
};

CELEBRIX_TEST_CLASS(StationeryReportTest)
#include "tst_StationeryReport.moc"
