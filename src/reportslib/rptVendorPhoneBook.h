#pragma once

#include "ReportFrame.h"

#include <vector>

class srptEmployees;

// The planner's phone book of event professionals in two columns: by
// company name under a band for each initial letter, or by expense category
// under each category a professional serves. Each entry shows the company's
// address, main lines and web address and its contacts; the page header
// shows the first and the last entry of the page.
class CELEBRIXREPORTS_EXPORT rptVendorPhoneBook : public ReportFrame
{
public:
    rptVendorPhoneBook();
    QString Name() const override { return QStringLiteral("rptVendorPhoneBook"); }

protected:
    bool setOwnProperty(const QString &name, const QVariant &value) override;
    void PrepareRun() override;
    void PageEnd() override;

private:
    bool byCompany() const { return m_groupBy == QLatin1String("CompanyName"); }

    QString m_groupBy;
    reportengine::Section *m_ghNameChar;
    reportengine::Control *m_txtNameChar;
    reportengine::Control *m_lblFrom;
    reportengine::Control *m_lblTo;
    reportengine::Control *m_srptContacts;
    srptEmployees *m_contacts = nullptr;
    // The entry each printed detail stands for, in printing order, and how
    // many of them earlier pages hold.
    std::vector<QString> m_entries;
    size_t m_entriesBefore = 0;
};
