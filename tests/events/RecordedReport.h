/*
 * Keeps the design properties set on a report in a map, so that a test can compare them.
 */
#pragma once

#include "reportslib/Report.h"

#include <QVariantMap>

#include <QVariantMap>

// A report object the tests can read back.
class RecordedReport : public ReportObject
{
public:
    QString Name() const override { return QStringLiteral("Recorded"); }
    QVariant Property(const QString &name) const { return m_properties.value(name); }

protected:
    // A name set twice keeps its last value.
    bool setDesignProperty(const QString &name, const QVariant &value) override
    {
        m_properties.insert(name, value);
        return true;
    }

private:
    QVariantMap m_properties;
};
