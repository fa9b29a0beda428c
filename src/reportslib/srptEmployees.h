#pragma once

#include "reportengine/ReportDesign.h"

// The contacts of one professional in the phone book, those whose report
// order is above 0 in that order: the job title before the name, the e-mail
// address and up to four phone numbers, under a "Contacts:" caption that
// prints only when there are contacts.
class srptEmployees : public reportengine::ReportDesign
{
public:
    explicit srptEmployees(int width = 5130);

    void SetConnectionString(const QString &connectionString) { DataControl().ConnectionString = connectionString; }
    void SetVendorID(qint64 id) { m_vendorID = id; }

protected:
    void ReportStart() override;
    void NoData(bool &cancel) override { cancel = true; }

private:
    qint64 m_vendorID = 0;
};
