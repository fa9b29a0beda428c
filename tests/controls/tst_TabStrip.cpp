/*
 * Drives a tab strip by mouse, keyboard and code and checks which switches go through and in what
 * order the questions are asked. Details builds a page with three tabs and writes each validation
 * and each before and after signal to one log, which the tests compare with the expected order.
 * Setting refuseTab makes the beforeSwitch handler cancel a move to that tab. The tests clear the
 * log between steps, so that each comparison covers only the latest ones.
 */
#include "controls/TabStrip.h"
#include "TestRegistry.h"
#include "controls/Validation.h"

#include <QLineEdit>
#include <QTabBar>
#include <QTest>
#include <QVBoxLayout>

using controls::TabStrip;
namespace Validation = controls::Validation;

namespace {

// A reply's details: travel, hotel and a note, one field on each tab.
struct Details
{
    // Declared first because members are initialized in this order and the strip takes the page as
    // its parent. The page then owns the strip, and the fields once they are laid out in its
    // panes.
    QWidget page;
    TabStrip *tabs = new TabStrip(&page);
    QLineEdit *arrival = new QLineEdit;
    QLineEdit *hotel = new QLineEdit;
    QLineEdit *note = new QLineEdit;
    QStringList log;
    // No tab has the index -1, so by default nothing is refused.
    int refuseTab = -1;

    Details()
    {
        auto *layout = new QVBoxLayout(&page);
        layout->addWidget(tabs);
        // The order fixes the indexes the tests use: 0 travel, 1 hotel, 2 note.
        for (const auto &[field, caption] : {std::pair{arrival, "&Travel Info."}, {hotel, "H&otel"}, {note, "RS&VP Note"}}) {
            auto *pane = new QWidget;
            (new QVBoxLayout(pane))->addWidget(field);
            tabs->addTab(pane, QString::fromLatin1(caption));
        }
        Validation::attach(arrival, [this] {
            log << QStringLiteral("validate '%1'").arg(arrival->text());
            return !arrival->text().contains(u'?');
        });
        // cancel is a reference, so the answer reaches the strip only because the handler runs
        // directly, during the signal.
        QObject::connect(tabs, &TabStrip::beforeSwitch, tabs, [this](int from, int to, bool &cancel) {
            log << QStringLiteral("before %1>%2").arg(from).arg(to);
            cancel = to == refuseTab;
        });
        QObject::connect(tabs, &TabStrip::afterSwitch, tabs,
                         [this](int from, int to) { log << QStringLiteral("after %1>%2").arg(from).arg(to); });
        page.show();
    }

    void clickTab(int index)
    {
        // The click goes to the bar and not to the strip, since tabRect gives coordinates of the
        // bar.
        QTabBar *bar = tabs->tabBar();
        QTest::mouseClick(bar, Qt::LeftButton, {}, bar->tabRect(index).center());
    }
};

} // namespace

class TabStripTest : public QObject
{
    Q_OBJECT
private slots:
    void aSwitchValidatesTheFieldAndAsksFirst()
    {
        Details d;
        // Without an active window the field could not really take the focus.
        QVERIFY(QTest::qWaitForWindowActive(&d.page));
        d.arrival->setFocus();
        d.arrival->setText(QStringLiteral("LAX?"));
        d.clickTab(1);
        QCOMPARE(d.tabs->currentIndex(), 0);
        // A failed validation ends the switch at once: beforeSwitch is not even asked.
        QCOMPARE(d.log, QStringList{"validate 'LAX?'"});
        d.arrival->setText(QStringLiteral("LAX"));
        d.log.clear();
        d.refuseTab = 1;
        d.clickTab(1);
        QCOMPARE(d.tabs->currentIndex(), 0);
        QCOMPARE(d.log, (QStringList{"validate 'LAX'", "before 0>1"}));
        d.refuseTab = -1;
        d.log.clear();
        d.clickTab(1);
        QCOMPARE(d.tabs->currentIndex(), 1);
        // Only the first three entries are compared, so anything logged after the switch is left
        // open.
        QCOMPARE(d.log.mid(0, 3), (QStringList{"validate 'LAX'", "before 0>1", "after 0>1"}));
    }

    void mnemonicsKeysHiddenAndDisabledTabs()
    {
        Details d;
        QVERIFY(QTest::qWaitForWindowActive(&d.page));
        d.hotel->setFocus();
        QTest::keyClick(d.hotel, Qt::Key_V, Qt::AltModifier);
        QCOMPARE(d.tabs->currentIndex(), 2);
        QCOMPARE(d.log, (QStringList{"before 0>2", "after 0>2"}));
        // Tab 2 is the last, so a Ctrl+Tab that goes round to tab 0 meets the refusal and has to
        // leave the strip where it is.
        d.refuseTab = 0;
        QTest::keyClick(d.tabs, Qt::Key_Tab, Qt::ControlModifier);
        QCOMPARE(d.tabs->currentIndex(), 2);
        // A hidden tab cannot be chosen; a disabled one neither; code switches ask nothing.
        d.tabs->setTabShown(1, false);
        QVERIFY(!d.tabs->isTabShown(1));
        d.log.clear();
        QTest::keyClick(d.note, Qt::Key_O, Qt::AltModifier);
        QCOMPARE(d.tabs->currentIndex(), 2);
        d.tabs->setTabShown(1, true);
        d.tabs->setTabEnabled(1, false);
        d.clickTab(1);
        QCOMPARE(d.tabs->currentIndex(), 2);
        // refuseTab is still 0, so this switch succeeds only because code is not asked; the empty
        // log confirms it for the steps since the last clear.
        d.tabs->setCurrentIndex(0);
        QCOMPARE(d.tabs->currentIndex(), 0);
        QVERIFY(d.log.isEmpty());
    }
};

CELEBRIX_TEST_CLASS(TabStripTest)
#include "tst_TabStrip.moc"
