#pragma once

#include <QString>

class ReportObject;

// The home page's print drop-down: which report each tool asks of the
// reports library and the properties it is given.
namespace OverviewPrint {

inline QString InvoiceTool() { return QStringLiteral("btnPrintInvoice"); }

// The report of the tool: a summary of events (the one with pictures when
// asked and the tool is none of the band's), or the invoice.
QString ReportNameFor(const QString &ButtonName, bool WithPics);

struct Settings
{
    QString TimeFormat;
    QString DateFormat;
    QString ConnectionString;
    QString Title;         // the planner's company, "My Company" without one
    qint32 EventID = 0;    // the invoice's, for the invoice tool
    qint32 InvoiceID = 0;
};

// Sets the tool's criteria, filter and order (or the invoice's keys), then
// the properties every report of the page gets.
void Configure(ReportObject &report, const QString &ButtonName, const Settings &settings);

} // namespace OverviewPrint
