#pragma once

#include "reportslib/Report.h"

// A report object the tests can read back.
class RecordedReport : public ReportObject
{
public:
    QString Name() const override { return QStringLiteral("Recorded"); }
};
