/*
 * Drives pie and bar charts the way a user and a page do, and checks the settings and signals that
 * come out. Dialog tests either arm a handler with onNextModal and then call launchCustomize, or
 * build ChartSettingsDialog directly and read settings() back. Menu tests create a context menu,
 * find actions by text through menuAction and trigger them. The others compare the window with
 * what render() draws, or check that codes are corrected and indexes refused. Each test builds its
 * own objects, so none depends on another.
 */
#include "ModalHelper.h"
#include "PixelCount.h"
#include "TestRegistry.h"
#include "chart/BarChart.h"
#include "chart/ChartSettingsDialog.h"
#include "chart/ColorChoice.h"
#include "chart/PieChart.h"

#include <QChartView>
#include <QCheckBox>
#include <QComboBox>
#include <QDialogButtonBox>
#include <QLineEdit>
#include <QListWidget>
#include <QMenu>
#include <QPainter>
#include <QPushButton>
#include <QSignalSpy>
#include <QSpinBox>
#include <QTabWidget>
#include <QTest>

#include <stdexcept>

using namespace chart;

namespace {

// The action of a pop-up menu by its path of texts without accelerators.
QAction *menuAction(QMenu *menu, const QStringList &path)
{
    // Follows the path one level per call. The first entry with the right text decides: a later
    // one of the same text is not tried, and null comes back if it has no submenu for the rest of
    // the path. The path must not be empty, because first() needs an element.
    for (QAction *action : menu->actions()) {
        if (action->text().remove(QLatin1Char('&')) != path.first())
            continue;
        if (path.size() == 1)
            return action;
        return action->menu() ? menuAction(action->menu(), path.mid(1)) : nullptr;
    }
    return nullptr;
}

ChartSettingsDialog *settingsDialog(QDialog *dialog) { return qobject_cast<ChartSettingsDialog *>(dialog); }

} // namespace

// What the user changes on a chart, through its settings dialog and its
// pop-up menu, and what the chart tells its page.
class ChartControlTest : public QObject
{
    Q_OBJECT
private slots:
    void dialogOkWithAChangeRaisesParamUpdateOnce()
    {
        PieChart pie;
        QSignalSpy updates(&pie, &ChartControl::ParamUpdate);
        // The handler has to be set before launchCustomize, since that call does not come back
        // until the dialog is closed.
        onNextModal([](QDialog *dialog) {
            ChartSettingsDialog *d = settingsDialog(dialog);
            QCOMPARE(d->tabs->currentIndex(), 1);
            d->txtMainTitle->setText(QStringLiteral("Our budget"));
            // The row number is the percentage: row 3 gives groupingPercent 3 below.
            d->cboGrouping->setCurrentIndex(3);
            d->spnPrecision->setValue(2);
            d->buttons->button(QDialogButtonBox::Ok)->click();
        });
        QVERIFY(pie.launchCustomize(1));
        QCOMPARE(updates.size(), 1);
        QCOMPARE(pie.settings().mainTitle, QStringLiteral("Our budget"));
        QCOMPARE(pie.settings().groupingPercent, 3);
        QCOMPARE(pie.settings().dataPrecision, 2);
        QVERIFY(pie.description().contains(QStringLiteral("Main title: Our budget")));
    }

    void cancelOrNoChangeRaisesNothing()
    {
        BarChart bar;
        QSignalSpy updates(&bar, &ChartControl::ParamUpdate);
        onNextModal([](QDialog *dialog) {
            settingsDialog(dialog)->txtMainTitle->setText(QStringLiteral("Not kept"));
            dialog->reject();
        });
        QVERIFY(!bar.launchCustomize(0));
        onNextModal([](QDialog *dialog) { settingsDialog(dialog)->buttons->button(QDialogButtonBox::Ok)->click(); });
        // A page number with no tab behind it is accepted, and OK without an edit still counts as
        // no change.
        QVERIFY(!bar.launchCustomize(14666));
        QCOMPARE(updates.size(), 0);
        QCOMPARE(bar.settings().mainTitle, QString());
    }

    // A quick style brings its colours and border; a colour of one's own
    // ends the quick style, which would otherwise put its colours back.
    void quickStylesAndOwnColours()
    {
        ChartSettings start;
        start.labelFont.name = QStringLiteral("A Font Not Installed");
        ChartSettingsDialog dialog(ChartKind::Bar, start, true);
        QCOMPARE(dialog.tabs->count(), 4);
        dialog.lstQuickStyle->setCurrentRow(9); // dark inset
        // Colours keep red in the lowest byte, so 0x483830 is red 0x30, green 0x38 and blue 0x48.
        QCOMPARE(dialog.cboDeskColor->color(), 0x483830);
        QCOMPARE(dialog.cboBorder->currentIndex(), int(BorderType::Inset));
        ChartSettings styled = dialog.settings();
        // The row in the list is the style's number, and 0 stands for no quick style.
        QCOMPARE(styled.quickStyle, 9);
        QCOMPARE(styled.graphForeColor, 0xC8C8C8);
        QCOMPARE(styled.labelFont.name, QStringLiteral("A Font Not Installed"));

        dialog.cboGraphBackColor->setCurrentIndex(dialog.cboGraphBackColor->findText(QStringLiteral("Navy")));
        const ChartSettings own = dialog.settings();
        QCOMPARE(own.quickStyle, 0);
        QCOMPARE(own.graphBackColor, 0x800000); // navy, blue in the third byte
        // Ending the quick style clears just its number: the colours it brought stay, apart from
        // the one changed.
        QCOMPARE(own.deskColor, 0x483830);

        // Only the bar chart's own settings are on its plot page.
        QVERIFY(!dialog.cboGraphTable->isHidden());
        // isHidden asks whether the control itself was hidden. The dialog is never shown here, so
        // isVisible would be false for both controls.
        QVERIFY(dialog.cboGrouping->isHidden());
    }

    void hiddenStylePageKeepsTheQuickStyle()
    {
        ChartSettings start;
        start.applyQuickStyle(5);
        // The last argument decides whether there is a quick style page: four tabs with it, three
        // without.
        ChartSettingsDialog dialog(ChartKind::Pie, start, false);
        QCOMPARE(dialog.tabs->count(), 3);
        QVERIFY(!dialog.lstQuickStyle->isVisibleTo(&dialog));
        // With three tabs the last index is 2, so page 3 does not exist and the first page stays
        // current.
        dialog.showPage(3);
        QCOMPARE(dialog.tabs->currentIndex(), 0);
        dialog.txtSubTitle->setText(QStringLiteral("June"));
        // A title is no part of a quick style, so editing it must leave the style number in place
        // although the list of styles is not on view.
        QCOMPARE(dialog.settings().quickStyle, 5);
        QCOMPARE(dialog.settings().subTitle, QStringLiteral("June"));
        // A stored colour that is none of the named ones stays as it was.
        ChartSettings odd;
        odd.shadowColor = 0x010203;
        QCOMPARE(ChartSettingsDialog(ChartKind::Pie, odd, false).settings(), odd);
    }

    void popupMenuChangesRaiseParamUpdate()
    {
        BarChart bar;
        QSignalSpy updates(&bar, &ChartControl::ParamUpdate);
        std::unique_ptr<QMenu> menu(bar.createContextMenu(nullptr));
        QAction *mono = menuAction(menu.get(), {QStringLiteral("Viewing Style"), QStringLiteral("Monochrome")});
        QVERIFY(mono);
        mono->trigger();
        QCOMPARE(bar.settings().viewingStyle, int(ViewingStyle::Monochrome));
        menuAction(menu.get(), {QStringLiteral("Grid Lines"), QStringLiteral("None")})->trigger();
        QCOMPARE(bar.settings().gridLineControl, int(GridLineControl::None));
        menuAction(menu.get(), {QStringLiteral("Grid Lines in Front")})->trigger();
        QVERIFY(bar.settings().gridInFront);
        QCOMPARE(updates.size(), 3);
        // Choosing what is already set changes nothing.
        menuAction(menu.get(), {QStringLiteral("Viewing Style"), QStringLiteral("Monochrome")})->trigger();
        QCOMPARE(updates.size(), 3);
        QVERIFY(!menuAction(menu.get(), {QStringLiteral("Group Slices")}));

        PieChart pie;
        std::unique_ptr<QMenu> pieMenu(pie.createContextMenu(nullptr));
        menuAction(pieMenu.get(), {QStringLiteral("Data Labels"), QStringLiteral("Value")})->trigger();
        QCOMPARE(pie.settings().dataLabelType, int(DataLabelType::Value));
        QVERIFY(!menuAction(pieMenu.get(), {QStringLiteral("Grid Lines")}));
    }

    // What a report draws through render() is what the window shows.
    void windowShowsWhatRenderDraws()
    {
        BarChart bar;
        bar.setSubsets(2);
        bar.setPoints(3);
        for (int p = 0; p < 3; ++p) {
            bar.setPointLabel(p, QStringLiteral("Category %1").arg(p));
            bar.setYData(0, p, Currency::fromUnits(100 * (p + 1)));
            bar.setYData(1, p, Currency::fromUnits(50 * (p + 2)));
        }
        ChartSettings s;
        s.mainTitle = QStringLiteral("Smith Wedding");
        s.applyQuickStyle(5);
        bar.setSettings(s);
        bar.resize(700, 450);
        bar.show();
        QVERIFY(QTest::qWaitForWindowExposed(&bar));
        // The grab waits for exposure and pending events, or it could catch a window that is not
        // fully laid out.
        QCoreApplication::processEvents();
        const QImage shown = bar.grab().toImage().convertToFormat(QImage::Format_RGB32);
        QImage drawn(shown.size(), QImage::Format_RGB32);
        drawn.fill(Qt::white);
        QPainter painter(&drawn);
        bar.render(painter, QRectF(QPointF(), drawn.size()));
        painter.end();
        const int differing = differingPixels(shown, drawn);
        // Fewer than 2 percent may differ: at 700 by 450 pixels that is 315,000 / 50 = 6,300.
        QVERIFY2(differing < shown.width() * shown.height() / 50, qPrintable(QString::number(differing)));
    }

    void zoomIsUndoneFromTheMenu()
    {
        BarChart bar;
        bar.setSubsets(1);
        bar.setPoints(4);
        bar.setAllowZooming(3);
        bar.reinitialize();
        bar.resize(600, 400);
        auto *view = bar.findChild<QChartView *>();
        QCOMPARE(view->rubberBand(), QChartView::RectangleRubberBand);
        std::unique_ptr<QMenu> unzoomed(bar.createContextMenu(nullptr));
        QVERIFY(!menuAction(unzoomed.get(), {QStringLiteral("Undo Zoom")}));
        view->chart()->zoomIn(QRectF(100, 100, 100, 100));
        QVERIFY(view->chart()->isZoomed());
        // Undo Zoom is present only if the chart is zoomed at the time the menu is built, so a new
        // menu is needed after zoomIn.
        std::unique_ptr<QMenu> zoomed(bar.createContextMenu(nullptr));
        menuAction(zoomed.get(), {QStringLiteral("Undo Zoom")})->trigger();
        QVERIFY(!view->chart()->isZoomed());
    }

    void codesAndIndexesAreChecked()
    {
        PieChart pie;
        ChartSettings wild;
        wild.viewingStyle = 8;
        wild.dataPrecision = -2;
        wild.deskColor = 0x7FFFFFFF;
        // setSettings corrects codes instead of refusing them: style 8 becomes MonochromeSymbols,
        // -2 decimals become 0 and too large a colour becomes MaxColor.
        pie.setSettings(wild);
        QCOMPARE(pie.settings().viewingStyle, int(ViewingStyle::MonochromeSymbols));
        QCOMPARE(pie.settings().dataPrecision, 0);
        QCOMPARE(pie.settings().deskColor, ChartSettings::MaxColor);
        pie.setSubsets(1);
        pie.setPoints(2);
        pie.setXData(0, 1, Currency::fromUnits(5));
        // Indexes, unlike codes, are not corrected. One subset and two points allow subset 0 and
        // points 0 and 1, so subset 1 and point 2 are the first to throw.
        QVERIFY_THROWS_EXCEPTION(std::out_of_range, pie.setXData(1, 0, Currency()));
        QVERIFY_THROWS_EXCEPTION(std::out_of_range, pie.setPointLabel(2, QString()));
        // Growing the counts keeps what was set.
        pie.setPoints(5);
        pie.setSubsets(2);
        QCOMPARE(pie.xData(0, 1), Currency::fromUnits(5));
        QCOMPARE(pie.xData(1, 4), Currency());
    }
};

CELEBRIX_TEST_CLASS(ChartControlTest)
#include "tst_ChartControl.moc"
