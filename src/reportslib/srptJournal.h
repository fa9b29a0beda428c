#pragma once

#include "reportengine/ReportDesign.h"

// The journal of one event: entry date and entry, in the given order.
class srptJournal : public reportengine::ReportDesign
{
public:
    explicit srptJournal(int width = 10700);

    void SetConnectionString(const QString &connectionString) { DataControl().ConnectionString = connectionString; }
    void SetEventID(qint32 eventID) { m_eventID = eventID; }
    void SetSQLOrderBy(const QString &orderBy) { m_sqlOrderBy = orderBy; }

protected:
    void ReportStart() override;

private:
    qint32 m_eventID = 0;
    QString m_sqlOrderBy;
};
