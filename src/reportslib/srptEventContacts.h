#pragma once

#include "reportengine/ReportDesign.h"

// The contacts of one quote: its primary and secondary contact of the
// quote's own company, each a name line and a line of phone numbers, or the
// company's business and fax lines when it names neither.
class srptEventContacts : public reportengine::ReportDesign
{
public:
    explicit srptEventContacts(int width = 3960);

    void SetConnectionString(const QString &connectionString) { DataControl().ConnectionString = connectionString; }
    void SetVendorAssignmentID(qint64 id) { m_vendorAssignmentID = id; }

protected:
    void ReportStart() override;

private:
    qint64 m_vendorAssignmentID = 0;
};
