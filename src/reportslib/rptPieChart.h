#pragma once

#include "ReportFrame.h"

class srptPieChart;

// One pie chart of an event's master budget on the report's page, with the
// page frame: the amount charted is the digit the caller's clause ends in
// (1 suggested budget, 2 actual budget, 3 actual expenses).
class CELEBRIXREPORTS_EXPORT rptPieChart : public ReportFrame
{
public:
    rptPieChart();
    QString Name() const override { return QStringLiteral("rptPieChart"); }

protected:
    bool setOwnProperty(const QString &name, const QVariant &value) override;
    void PrepareRun() override;

private:
    // The last character of the caller's trimmed clause.
    QString m_choice;
    reportengine::Control *m_srptPieChart;
};
