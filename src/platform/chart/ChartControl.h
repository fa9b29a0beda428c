#pragma once

#include "ChartModel.h"

#include <QRectF>
#include <QSizeF>
#include <QWidget>

class QChartView;
class QMenu;
class QPainter;
class QPrinter;

namespace chart {

class ChartCanvas;

// A chart on a page: the data and display settings, the picture on Qt
// Charts, a pop-up menu and the settings dialog through which the user
// restyles it. Settings changed by code show after reinitialize() or, at the
// latest, once the event loop runs; ParamUpdate tells that the user changed
// them. The same picture goes to a printer or into a report through
// render(). PieChart and BarChart add what only their kind has.
class ChartControl : public QWidget
{
    Q_OBJECT
public:
    const ChartModel &model() const { return m_model; }
    ChartKind kind() const { return m_model.kind; }

    // Display settings; codes outside their range are brought into it.
    const ChartSettings &settings() const { return m_model.settings; }
    void setSettings(const ChartSettings &settings);

    // Data: counts first, then values (through the kind's own setter) and
    // labels. An index outside the counts throws std::out_of_range.
    int subsets() const { return m_model.data.subsets(); }
    int points() const { return m_model.data.points(); }
    void setSubsets(int count);
    void setPoints(int count);
    QString subsetLabel(int subset) const { return m_model.data.subsetLabel(subset); }
    void setSubsetLabel(int subset, const QString &label);
    QString pointLabel(int point) const { return m_model.data.pointLabel(point); }
    void setPointLabel(int point, const QString &label);

    // Redraws from the current data and settings now.
    void reinitialize();

    // Whether the settings dialog offers its page of quick styles.
    bool allowStylePage() const { return m_allowStylePage; }
    void setAllowStylePage(bool allow) { m_allowStylePage = allow; }

    // Opens the settings dialog on the given page; after OK with a change the
    // chart redraws and raises ParamUpdate. True when the settings changed.
    bool launchCustomize(int page = 0);
    // The pop-up menu of the chart (the caller owns it).
    QMenu *createContextMenu(QWidget *parent);

    // Prints the chart on the printer's current page: across the whole
    // printable area, or at the given size in twips (an empty size takes the
    // chart's size on screen). False when the printer cannot be opened.
    bool printChart(QPrinter &printer, bool fullPage, QSizeF twips = {}) const;

    // Draws what the window shows into a rectangle of any painter.
    void render(QPainter &painter, const QRectF &target) const;
    using QWidget::render;
    // One line per title, pie or series and slice or bar (see describeChart).
    QStringList description() const;

signals:
    void ParamUpdate();

protected:
    ChartControl(ChartKind kind, QWidget *parent);
    void setValue(int subset, int point, Currency value);
    Currency value(int subset, int point) const { return m_model.data.value(subset, point); }
    ChartModel &editModel();
    QChartView *view() const { return m_view; }
    // Adds the menu entries only this kind has.
    virtual void addKindMenus(QMenu *menu) = 0;
    // A change the user made: store it, redraw and raise ParamUpdate.
    void userChanged(const ChartSettings &settings);
    // A sub-menu of choices for one setting code.
    void addChoiceMenu(QMenu *menu, const QString &title, const QStringList &choices, int ChartSettings::*code);

private:
    void scheduleRebuild();

    ChartModel m_model;
    QChartView *m_view;
    ChartCanvas *m_canvas;
    bool m_allowStylePage = true;
    bool m_rebuildPending = false;
};

} // namespace chart
