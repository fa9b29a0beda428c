#pragma once

#include "ReportFrame.h"

// The checklist tasks as one table: event name, checklist name, the done
// mark with the task, due date, time and assigned-to. The caller's statement
// is the whole record source. Any of four columns can be left out; the start
// of the run closes the gap by moving and widening the others, so the table
// keeps its width.
class CELEBRIXREPORTS_EXPORT rptChecklist : public ReportFrame
{
public:
    rptChecklist();
    QString Name() const override { return QStringLiteral("rptChecklist"); }

protected:
    bool setOwnProperty(const QString &name, const QVariant &value) override;
    void PrepareRun() override;
    void NoData(bool &cancel) override;

private:
    void relayColumns();

    bool m_hideEventName = false;
    bool m_hideChecklistName = false;
    bool m_hideTime = false;
    bool m_hideAssignedTo = false;
};
