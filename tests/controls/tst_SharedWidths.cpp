#include "Clipping.h"
#include "TestRegistry.h"
#include "controls/Grid.h"
#include "controls/SharedWidths.h"

#include <QHeaderView>
#include <QScrollBar>
#include <QTest>

#include <memory>

using namespace controls;

namespace {

// A row mark, a main name column that fills, a count and a note: the name
// and the note share the room, the count keeps its width.
constexpr int Name = 1, Count = 2, Note = 3;

struct SharedGrid
{
    std::unique_ptr<Grid> grid = std::make_unique<Grid>();
    int countWidth = 0;

    explicit SharedGrid(int width)
    {
        Grid &g = *grid;
        g.setColumns({QString(), QStringLiteral("Name"), QStringLiteral("Count"), QStringLiteral("Note")},
                     {QString(), QStringLiteral("Name"), QStringLiteral("#"), QStringLiteral("Note")});
        const QStringList names{QStringLiteral("Lieutenant Colonel Evangeline Abernathy-Björnsdóttir de Montmorency"),
                                QStringLiteral("Ms. Chloé Abernathy")};
        for (int i = 0; i < names.size(); ++i)
            g.addRow({QString(), names[i], QString::number(150 * (i + 1)),
                      QStringLiteral("Arrives the evening before with the bridesmaids from Montréal")});
        g.setColumnWidth(0, 12);
        g.autoSizeColumns(Count, Count, 20);
        countWidth = g.columnWidth(Count);
        g.setColumnWidth(Note, g.contentWidth(Note));
        g.resize(width, 300);
        g.show();
        g.setFillColumn(Name, 0, false);
        g.setSharedColumns({Note});
    }
    int natural(int col) const { return std::max(grid->horizontalHeader()->sectionSizeHint(col), grid->contentWidth(col)); }
    int room() const { return grid->viewport()->width(); }
    int columns() const { return grid->horizontalHeader()->length(); }
};

} // namespace

class SharedWidthsTest : public QObject
{
    Q_OBJECT
private slots:
    // Columns given as their needs, least widths and weights, the room and
    // the filling column (-1: none, the leftover by weight).
    void theRoomIsShared_data()
    {
        QTest::addColumn<QList<int>>("needs");
        QTest::addColumn<QList<int>>("leasts");
        QTest::addColumn<QList<int>>("weights");
        QTest::addColumn<int>("room");
        QTest::addColumn<int>("fill");
        QTest::addColumn<QList<int>>("widths");
        using L = QList<int>;
        QTest::newRow("no columns") << L{} << L{} << L{} << 500 << 0 << L{};
        QTest::newRow("room for all: the filling column takes the rest") << L{100, 80} << L{50, 50} << L{2, 1} << 300 << 0 << L{220, 80};
        QTest::newRow("room for all: a filling column other than the main one") << L{100, 80} << L{50, 50} << L{2, 1} << 300 << 1 << L{100, 200};
        QTest::newRow("room for all: no filling column, the rest by weight") << L{100, 50, 60, 70} << L{50, 50, 50, 50} << L{3, 1, 1, 2} << 300 << -1
                                                                            << L{111, 52, 62, 75};
        QTest::newRow("exactly the needs") << L{100, 80} << L{50, 50} << L{2, 1} << 180 << 0 << L{100, 80};
        QTest::newRow("short: the main column twice the other's width") << L{600, 600} << L{80, 80} << L{2, 1} << 300 << 0 << L{200, 100};
        QTest::newRow("short: the pixel the shares leave to the filling column") << L{600, 600} << L{80, 80} << L{2, 1} << 301 << 0 << L{201, 100};
        QTest::newRow("short: no filling column, the pixel to the heaviest") << L{600, 600} << L{80, 80} << L{1, 3} << 401 << -1 << L{100, 301};
        QTest::newRow("short: a column needing less than its share gives the rest") << L{600, 50, 600} << L{80, 50, 80} << L{2, 1, 1} << 450 << 0
                                                                                    << L{267, 50, 133};
        QTest::newRow("short: a filling column whole passes the pixel on") << L{100, 600, 600} << L{100, 80, 80} << L{2, 1, 1} << 501 << 0
                                                                           << L{100, 201, 200};
        QTest::newRow("short: no column below its least") << L{600, 600} << L{80, 150} << L{2, 1} << 350 << 0 << L{200, 150};
        QTest::newRow("least widths just fit") << L{600, 600} << L{80, 150} << L{2, 1} << 230 << 0 << L{80, 150};
        QTest::newRow("least widths do not fit: texts whole") << L{600, 600} << L{80, 150} << L{2, 1} << 200 << 0 << L{600, 600};
        QTest::newRow("no room at all: texts whole") << L{600, 40} << L{80, 40} << L{2, 1} << -20 << 0 << L{600, 40};
    }
    void theRoomIsShared()
    {
        QFETCH(QList<int>, needs);
        QFETCH(QList<int>, leasts);
        QFETCH(QList<int>, weights);
        QFETCH(int, room);
        QFETCH(int, fill);
        QFETCH(QList<int>, widths);
        QList<SharedWidth> columns;
        for (qsizetype i = 0; i < needs.size(); ++i)
            columns.append({.need = needs[i], .least = leasts[i], .weight = weights[i]});
        QCOMPARE(shareWidths(columns, room, fill), widths);
    }

    // A grid whose texts fit shows each whole, the filling column taking
    // what is left, so that nothing scrolls sideways and no band stays empty.
    void aWideGridShowsEveryTextWholeAndFills()
    {
        SharedGrid s(1600);
        QCOMPARE(s.columns(), s.room());
        QVERIFY(testsupport::clippedItems(s.grid.get()).isEmpty());
        QVERIFY(s.grid->columnWidth(Name) > s.natural(Name));
        QCOMPARE(s.grid->columnWidth(Count), s.countWidth);
    }

    // Too little room: the text columns share it, the main one twice the
    // other's cut width, the count whole, and the grid does not scroll
    // sideways; a change of the grid's width refits on its own.
    void aNarrowGridSharesTheRoom_data()
    {
        QTest::addColumn<int>("width");
        QTest::addColumn<bool>("resized");
        QTest::newRow("opened narrow") << 420 << false;
        QTest::newRow("narrowed after opening wide") << 420 << true;
        QTest::newRow("a little short") << 700 << false;
    }
    void aNarrowGridSharesTheRoom()
    {
        QFETCH(int, width);
        QFETCH(bool, resized);
        SharedGrid s(resized ? 1600 : width);
        if (resized) {
            s.grid->resize(width, 300);
            QCoreApplication::processEvents();
        }
        QCOMPARE(s.columns(), s.room());
        QCOMPARE(s.grid->columnWidth(Count), s.countWidth);
        const int name = s.grid->columnWidth(Name), note = s.grid->columnWidth(Note);
        QVERIFY2(name < s.natural(Name), qPrintable(QString::number(name)));
        if (note < s.natural(Note))
            QVERIFY2(std::abs(name - 2 * note) <= 2, qPrintable(QStringLiteral("%1 and %2").arg(name).arg(note)));
        else
            QVERIFY(name > note);
        // At least the caption and about ten characters each.
        const int tenCharacters = 10 * s.grid->fontMetrics().averageCharWidth();
        QVERIFY(name >= tenCharacters);
        QVERIFY(note >= tenCharacters);
    }

    // Where even the least widths do not fit, the texts stay whole and the
    // grid scrolls sideways rather than cutting them and scrolling too.
    void aGridNarrowerThanTheLeastWidthsKeepsTextsWhole()
    {
        SharedGrid s(120);
        QVERIFY(testsupport::clippedItems(s.grid.get()).isEmpty());
        QVERIFY(s.columns() > s.room());
        QVERIFY(s.grid->horizontalScrollBar()->maximum() > 0);
    }
};

CELEBRIX_TEST_CLASS(SharedWidthsTest)
#include "tst_SharedWidths.moc"
