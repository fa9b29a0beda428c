#pragma once

#include "reportengine/ReportDesign.h"

#include <QString>
#include <QVariant>

#include <memory>

#if defined(CELEBRIXREPORTS_LIBRARY)
#define CELEBRIXREPORTS_EXPORT Q_DECL_EXPORT
#else
#define CELEBRIXREPORTS_EXPORT Q_DECL_IMPORT
#endif

// A report design of the reports library, configured by its set-only
// properties by name ("Title", "EventID", "ConnectionString", ...) before it
// runs, then run and shown by the preview window.
class CELEBRIXREPORTS_EXPORT ReportObject : public reportengine::ReportDesign
{
public:
    ~ReportObject() override;
    virtual QString Name() const = 0;
    // Sets a property by name (case-insensitive); a name the design does not
    // have is error 438.
    void SetProperty(const QString &name, const QVariant &value);

protected:
    // A design's own properties; true when it knows the name.
    virtual bool setDesignProperty(const QString &name, const QVariant &value) = 0;
};

// The library's factory: a new report object for one of the report names it
// knows (exact, case-sensitive), no object for any other name.
class CELEBRIXREPORTS_EXPORT Report
{
public:
    // Kept only; nothing reads them (the report objects take their own).
    QString ConnectionString;
    QString SQLWhere;
    QString SQLOrderBy;

    std::unique_ptr<ReportObject> GetNewReport(const QString &strReportName) const;

    // Whether the name is one of the factory's names, and whether its design
    // is in this version of the library (a name without a design answers
    // no object, as an unknown name does).
    static bool IsReportName(const QString &name);
    static bool HasDesign(const QString &name);
    // The factory's names, in the order they are compared.
    static QStringList ReportNames();
};
