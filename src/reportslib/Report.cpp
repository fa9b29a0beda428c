#include "Report.h"

ReportObject::~ReportObject() = default;

void ReportObject::SetProperty(const QString &name, const QVariant &value)
{
    m_properties.insert(name, value);
}

QVariant ReportObject::Property(const QString &name) const
{
    return m_properties.value(name);
}

std::unique_ptr<ReportObject> Report::GetNewReport(const QString &) const
{
    // The report designs register here as they are added to the library.
    return nullptr;
}
