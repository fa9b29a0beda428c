#pragma once

#include "ChartControl.h"

namespace chart {

// Pies side by side, one per subset, a slice per point. Slices below the
// grouping percentage join into one; each is labelled with its share or its
// value; a legend names the points.
class PieChart : public ChartControl
{
    Q_OBJECT
public:
    explicit PieChart(QWidget *parent = nullptr);

    Currency xData(int subset, int point) const { return value(subset, point); }
    void setXData(int subset, int point, Currency value) { setValue(subset, point, value); }

    bool autoExplode() const { return model().pie.autoExplode; }
    void setAutoExplode(bool on) { editModel().pie.autoExplode = on; }
    bool showPieLegend() const { return model().pie.showLegend; }
    void setShowPieLegend(bool on) { editModel().pie.showLegend = on; }

protected:
    void addKindMenus(QMenu *menu) override;
};

} // namespace chart
