#include "TestRegistry.h"
#include "controls/SharedWidths.h"

#include <QTest>

using namespace controls;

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
};

CELEBRIX_TEST_CLASS(SharedWidthsTest)
#include "tst_SharedWidths.moc"
