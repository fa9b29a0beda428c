#pragma once

#include "ChartControl.h"

namespace chart {

// Bars side by side, a group per point and a bar per subset, over a value
// axis in the page's currency pattern; or the table of the values, or both.
class BarChart : public ChartControl
{
    Q_OBJECT
public:
    explicit BarChart(QWidget *parent = nullptr);

    Currency yData(int subset, int point) const { return value(subset, point); }
    void setYData(int subset, int point, Currency value) { setValue(subset, point, value); }

    void setXAxisLabel(const QString &label) { editModel().bar.xAxisLabel = label; }
    void setYAxisLabel(const QString &label) { editModel().bar.yAxisLabel = label; }
    // "prefix|group separator|suffix", as "$|,| " or "|.| €".
    void setAxisFormatY(const QString &pattern) { editModel().bar.axisFormatY = pattern; }
    // A subset's colour, 0xBBGGRR.
    void setSubsetColor(int subset, std::int32_t color) { editModel().bar.subsetColors.insert(subset, color); }
    void setGradientBars(bool on) { editModel().bar.gradientBars = on; }

    // Zooming by dragging a box: 0 none, 1 horizontal, 2 vertical, 3 both.
    int allowZooming() const { return m_zooming; }
    void setAllowZooming(int directions);
    void undoZoom();

protected:
    void addKindMenus(QMenu *menu) override;

private:
    int m_zooming = 0;
};

} // namespace chart
