#pragma once

#include "ReportFrame.h"

class srptEventContacts;

// The event professionals engaged for one event, a line per quote of a
// category that needs a professional: company, service, the quote's
// contacts and the delivery time.
class CELEBRIXREPORTS_EXPORT rptVendorOneLine : public ReportFrame
{
public:
    rptVendorOneLine();
    QString Name() const override { return QStringLiteral("rptVendorOneLine"); }

protected:
    bool setOwnProperty(const QString &name, const QVariant &value) override;
    void PrepareRun() override;

private:
    reportengine::Control *m_srptContacts;
    srptEventContacts *m_contacts = nullptr;
};
