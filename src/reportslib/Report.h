#pragma once

#include <QString>
#include <QVariant>
#include <QVariantMap>

#include <memory>

#if defined(CELEBRIXREPORTS_LIBRARY)
#define CELEBRIXREPORTS_EXPORT Q_DECL_EXPORT
#else
#define CELEBRIXREPORTS_EXPORT Q_DECL_IMPORT
#endif

// A report of the reports library, configured by its properties by name
// ("Title", "EventID", "ConnectionString", ...) before it runs.
class CELEBRIXREPORTS_EXPORT ReportObject
{
public:
    virtual ~ReportObject();
    virtual QString Name() const = 0;
    void SetProperty(const QString &name, const QVariant &value);
    QVariant Property(const QString &name) const;

private:
    QVariantMap m_properties;
};

// The library's factory: a new report object for one of the report names it
// knows (exact, case-sensitive), no object for any other name.
class CELEBRIXREPORTS_EXPORT Report
{
public:
    std::unique_ptr<ReportObject> GetNewReport(const QString &reportName) const;
};
