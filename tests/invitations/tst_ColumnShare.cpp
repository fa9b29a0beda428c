#include "TestRegistry.h"
#include "controls/Grid.h"
#include "invitations/ColumnShare.h"

#include <QHeaderView>
#include <QTest>

#include <memory>

namespace {

// A row mark, a main name column, a count and a note: the name and the note
// share the room, the count keeps its width.
constexpr int Name = 1, Count = 2, Note = 3;

struct SharedGrid
{
    std::unique_ptr<controls::Grid> grid = std::make_unique<controls::Grid>();
    ColumnShare *share = new ColumnShare(grid.get());
    int countWidth = 0;

    explicit SharedGrid(int width)
    {
        controls::Grid &g = *grid;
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
        g.resize(width, 300);
        g.show();
        share->setColumns({Name, Note}, Name, Name);
        share->fit();
    }
    int natural(int col) const { return std::max(grid->horizontalHeader()->sectionSizeHint(col), grid->contentWidth(col)); }
    int room() const { return grid->viewport()->width(); }
    int columns() const { return grid->horizontalHeader()->length(); }
};

} // namespace

class ColumnShareTest : public QObject
{
    Q_OBJECT
private slots:
    // Room for every text: each whole, the fill column taking what is left,
    // so that nothing scrolls sideways and no band stays empty.
    void wideGridShowsEveryTextWholeAndFills()
    {
        SharedGrid s(1600);
        QCOMPARE(s.columns(), s.room());
        QCOMPARE(s.grid->columnWidth(Note), s.natural(Note));
        QVERIFY(s.grid->columnWidth(Name) > s.natural(Name));
        QCOMPARE(s.grid->columnWidth(Count), s.countWidth);
    }

    // Too little room: the text columns share it, the main one twice the
    // other's cut width, the count whole, and the grid does not scroll
    // sideways; a change of the grid's width refits on its own.
    void narrowGridSharesTheRoom_data()
    {
        QTest::addColumn<int>("width");
        QTest::addColumn<bool>("resized");
        QTest::newRow("opened narrow") << 420 << false;
        QTest::newRow("narrowed after opening wide") << 420 << true;
        QTest::newRow("a little short") << 700 << false;
    }
    void narrowGridSharesTheRoom()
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
    void gridNarrowerThanTheLeastWidthsKeepsTextsWhole()
    {
        SharedGrid s(120);
        QCOMPARE(s.grid->columnWidth(Name), s.natural(Name));
        QCOMPARE(s.grid->columnWidth(Note), s.natural(Note));
        QVERIFY(s.columns() > s.room());
    }
};

CELEBRIX_TEST_CLASS(ColumnShareTest)
#include "tst_ColumnShare.moc"
