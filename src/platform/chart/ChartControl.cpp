/*
 * Holds a chart model and shows it in a window, on a printer or on a given painter. The setters
 * change the model through editModel(), which schedules a single redraw, while the user's choices
 * in the menu or dialog go through userChanged(), which redraws at once and emits ParamUpdate().
 * The canvas has its own copy of the model and lags behind until the next rebuild; printing and
 * render() start from the control's model and include changes not yet on screen.
 */
#include "ChartControl.h"

#include "ChartCanvas.h"
#include "ChartDescription.h"
#include "ChartPicture.h"
#include "ChartSettingsDialog.h"

#include "controls/FocusRing.h"

#include <QActionGroup>
#include <QChartView>
#include <QMenu>
#include <QMouseEvent>
#include <QPainter>
#include <QPrinter>
#include <QTimer>
#include <QVBoxLayout>

namespace chart {

namespace {

constexpr qreal TwipsPerInch = 1440;

// The right button opens the pop-up menu; it does not undo zooming, which
// the menu does.
class ChartView : public QChartView
{
public:
    using QChartView::QChartView;

protected:
    void mouseReleaseEvent(QMouseEvent *event) override
    {
        if (event->button() == Qt::RightButton)
            QGraphicsView::mouseReleaseEvent(event);
        else
            QChartView::mouseReleaseEvent(event);
    }
};

} // namespace

ChartControl::ChartControl(ChartKind kind, QWidget *parent) : QWidget(parent)
{
    m_model.kind = kind;
    // Made without a parent, since the view takes ownership of its chart.
    m_canvas = new ChartCanvas;
    m_view = new ChartView(m_canvas, this);
    m_view->setRenderHint(QPainter::Antialiasing);
    m_view->setFrameShape(QFrame::NoFrame);
    m_view->setContextMenuPolicy(Qt::CustomContextMenu);
    controls::FocusRing::attach(m_view);
    connect(m_view, &QWidget::customContextMenuRequested, this, [this](const QPoint &pos) {
        // Built anew for each click, so its check marks show the current settings. popup() returns
        // at once, so the menu has to delete itself when closed.
        QMenu *menu = createContextMenu(this);
        menu->setAttribute(Qt::WA_DeleteOnClose);
        menu->popup(m_view->mapToGlobal(pos));
    });
    auto *layout = new QVBoxLayout(this);
    layout->setContentsMargins(0, 0, 0, 0);
    layout->addWidget(m_view);
    m_canvas->build(m_model);
}

ChartModel &ChartControl::editModel()
{
    // Scheduled before the caller has changed anything, which works because the redraw runs only
    // from the event loop, after the caller is done.
    scheduleRebuild();
    return m_model;
}

void ChartControl::setSettings(const ChartSettings &settings) { editModel().settings = settings.clamped(); }

void ChartControl::setSubsets(int count) { editModel().data.setSubsets(count); }
void ChartControl::setPoints(int count) { editModel().data.setPoints(count); }
void ChartControl::setSubsetLabel(int subset, const QString &label) { editModel().data.setSubsetLabel(subset, label); }
void ChartControl::setPointLabel(int point, const QString &label) { editModel().data.setPointLabel(point, label); }
void ChartControl::setValue(int subset, int point, Currency value) { editModel().data.setValue(subset, point, value); }

// A page sets dozens of values in a row; they are drawn once, when the event
// loop next runs or when the page asks for it.
void ChartControl::scheduleRebuild()
{
    if (m_rebuildPending)
        return;
    m_rebuildPending = true;
    // The flag is tested again because reinitialize() may have drawn the chart in the meantime.
    // Forty setters in a row cost one rebuild.
    QTimer::singleShot(0, this, [this] {
        if (m_rebuildPending)
            reinitialize();
    });
}

void ChartControl::reinitialize()
{
    m_rebuildPending = false;
    m_canvas->build(m_model);
}

void ChartControl::userChanged(const ChartSettings &settings)
{
    // Compared after clamping, so picking the choice already set neither redraws nor emits.
    if (settings.clamped() == m_model.settings)
        return;
    setSettings(settings);
    // setSettings() has also scheduled a rebuild; this clears its flag and the timer finds nothing
    // to do. The signal follows, so its receivers meet the new chart.
    reinitialize();
    emit ParamUpdate();
}

bool ChartControl::launchCustomize(int page)
{
    ChartSettingsDialog dialog(m_model.kind, m_model.settings, m_allowStylePage, this);
    dialog.showPage(page);
    if (dialog.exec() != QDialog::Accepted)
        return false;
    // Kept as a copy, since userChanged() replaces the settings. OK without a change thus gives
    // false, like Cancel.
    const ChartSettings before = m_model.settings;
    userChanged(dialog.settings());
    return !(before == m_model.settings);
}

// The position of a choice is the code stored in the field, so the order of choices must match the
// setting's codes.
void ChartControl::addChoiceMenu(QMenu *menu, const QString &title, const QStringList &choices, int ChartSettings::*code)
{
    QMenu *sub = menu->addMenu(title);
    auto *group = new QActionGroup(sub);
    for (int i = 0; i < choices.size(); ++i) {
        QAction *action = sub->addAction(choices.at(i));
        action->setCheckable(true);
        action->setChecked(m_model.settings.*code == i);
        group->addAction(action);
        // Code and position are captured by value, because the action outlives this call.
        connect(action, &QAction::triggered, this, [this, code, i] {
            ChartSettings changed = m_model.settings;
            changed.*code = i;
            userChanged(changed);
        });
    }
}

QMenu *ChartControl::createContextMenu(QWidget *parent)
{
    auto *menu = new QMenu(parent);
    connect(menu->addAction(tr("&Customize...")), &QAction::triggered, this, [this] { launchCustomize(); });
    menu->addSeparator();
    addChoiceMenu(menu, tr("&Viewing Style"), {tr("Color"), tr("Monochrome"), tr("Monochrome with Symbols")},
                  &ChartSettings::viewingStyle);
    addChoiceMenu(menu, tr("&Font Size"), {tr("Large"), tr("Medium"), tr("Small")}, &ChartSettings::fontSize);
    addChoiceMenu(menu, tr("&Depth"), {tr("None"), tr("Shadows"), tr("3-D")}, &ChartSettings::dataShadows);
    addKindMenus(menu);
    return menu;
}

bool ChartControl::printChart(QPrinter &printer, bool fullPage, QSizeF twips) const
{
    QPainter painter;
    if (!painter.begin(&printer))
        return false;
    // The painter's origin is the corner of the printable area, so that area is moved to start at
    // 0,0.
    const QRectF page = printer.pageLayout().paintRectPixels(printer.resolution()).translated(
        -printer.pageLayout().paintRectPixels(printer.resolution()).topLeft());
    QRectF target = page;
    if (!fullPage) {
        const qreal dpi = printer.resolution();
        // Without a size the chart prints as large as it is on screen, converted through the
        // screen's resolution.
        const QSizeF inches = twips.isEmpty() ? QSizeF(width() / qreal(logicalDpiX()), height() / qreal(logicalDpiY()))
                                              : twips / TwipsPerInch;
        // 2880 by 1440 twips are 2 by 1 inches, 1200 by 600 pixels at 600 dpi; what exceeds the
        // page is cut off the target.
        target = QRectF(page.topLeft(), inches * dpi).intersected(page);
    }
    renderChart(m_model, painter, target);
    // Ended here rather than by the destructor, so a failure to finish reaches the caller.
    return painter.end();
}

void ChartControl::render(QPainter &painter, const QRectF &target) const { renderChart(m_model, painter, target); }

QStringList ChartControl::description() const { return describeChart(m_model); }

} // namespace chart
