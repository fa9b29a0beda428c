#pragma once

#include "reportengine/ReportDesign.h"

// The sub-events of one event with their date and time, under headings
// printed once above them.
class srptSubEvents : public reportengine::ReportDesign
{
public:
    explicit srptSubEvents(int width = 5300);

    void SetConnectionString(const QString &connectionString) { DataControl().ConnectionString = connectionString; }
    // Kept with "AP" as "AMPM".
    void SetTimeFormat(const QString &format);
    void SetEventID(qint32 eventID) { m_eventID = eventID; }

protected:
    void ReportStart() override;

private:
    QString m_timeFormat;
    qint32 m_eventID = 0;
};
