#pragma once

#include "Report.h"

// What every top-level design of the library shares: the set-only
// properties, the title, report-name and criteria labels of the page header,
// the page footer with the print date, "page N of M" and the company footer,
// and the run's start that fills the company footer.
class CELEBRIXREPORTS_EXPORT ReportFrame : public ReportObject
{
public:
    ReportFrame();

    reportengine::Control &lblTitle() { return *m_lblTitle; }
    reportengine::Control &lblReportName() { return *m_lblReportName; }
    reportengine::Control &lblCriteria() { return *m_lblCriteria; }
    reportengine::Control &lblDatePrinted() { return *m_lblDatePrinted; }
    reportengine::Control &txtCompanyFooter() { return *m_txtCompanyFooter; }

    const QString &TimeFormat() const { return m_timeFormat; }
    const QString &DateFormat() const { return m_dateFormat; }
    const QString &SQLWhere() const { return m_sqlWhere; }
    const QString &SQLOrderBy() const { return m_sqlOrderBy; }
    qint32 EventID() const { return m_eventID; }

    // "AP" becomes "AMPM" (exact, every occurrence), as time formats are kept.
    static QString KeptTimeFormat(const QString &format);

protected:
    bool setDesignProperty(const QString &name, const QVariant &value) override;
    // A design's own properties, asked before the frame's.
    virtual bool setOwnProperty(const QString &name, const QVariant &value) { return false; }
    void ReportStart() override;
    // The design's own preparation after the company footer: its sub-report
    // objects and the data control's source.
    virtual void PrepareRun() = 0;
    // A party's date and time fields shown in the report's date and time
    // formats, as a party block prints.
    void FormatDateAndTime(reportengine::Control &date, reportengine::Control &time) const;
    // The width the designs lay their sections out in.
    static constexpr int FrameWidth = 10890;
    // The paper of a report whose columns are made at the start of its run:
    // portrait below landscapeFrom columns; from there landscape, with the
    // header labels widened to the landscape page, and above most columns
    // the message tooMany first. Gives the number of columns to make.
    int FitRunTimeColumns(int count, int landscapeFrom, int most, const QString &tooMany);
    // In landscape the company footer is moved to end inset twips inside the
    // right margin; in portrait it stays where the design put it.
    void KeepCompanyFooterInside(int inset);

private:
    QString m_timeFormat;
    QString m_dateFormat;
    QString m_sqlWhere;
    QString m_sqlOrderBy;
    qint32 m_eventID = 0;
    reportengine::Control *m_lblTitle;
    reportengine::Control *m_lblReportName;
    reportengine::Control *m_lblCriteria;
    reportengine::Control *m_lblDatePrinted;
    reportengine::Control *m_txtCompanyFooter;
};
