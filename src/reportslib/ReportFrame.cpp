/*
 * Lays out the page header and footer common to the designs and takes in their properties by name.
 * Property values go straight into the labels, the data control or the fields kept for the design,
 * so they must be set before the run starts. At the start of the run the company footer is filled
 * first and the design's own PrepareRun follows. The remaining methods are helpers that a design
 * calls for its date and time fields, its paper orientation and the place of the company footer.
 */
#include "ReportFrame.h"

#include "CCustomSettings.h"
#include "appinfo.h"
#include "msgbox.h"
#include "reportengine/ValueFormat.h"
#include "userlocale.h"

using namespace reportengine;

ReportFrame::ReportFrame()
{
    LeftMargin = 540;
    RightMargin = 540;
    Section &header = PageHeader();
    header.Height = 1140;
    m_lblTitle = &header.AddLabel(QStringLiteral("lblTitle"), QStringLiteral("Wedding name"), 180, 0, 10710, 420);
    m_lblTitle->Font.size = 16;
    m_lblTitle->Font.bold = true;
    m_lblTitle->Alignment = Qt::AlignHCenter;
    m_lblReportName = &header.AddLabel(QStringLiteral("lblReportName"), QStringLiteral("Report Name"), 180, 450, 10710, 330);
    m_lblReportName->Font.size = 12;
    m_lblReportName->Font.bold = true;
    m_lblReportName->Alignment = Qt::AlignHCenter;
    m_lblCriteria = &header.AddLabel(QStringLiteral("lblCriteria"), QStringLiteral("Criteria"), 180, 800, 10710, 300);
    m_lblCriteria->Alignment = Qt::AlignHCenter;

    Section &footer = PageFooter();
    footer.Height = 630;
    footer.AddLine(QStringLiteral("Line1"), 180, 90, 10890, 90);
    m_lblDatePrinted = &footer.AddLabel(QStringLiteral("lblDatePrinted"), QStringLiteral("Date Printed:"), 180, 270, 2250, 270);
    m_lblDatePrinted->Font.size = 8;
    Control &page = footer.AddField(QStringLiteral("txtPageNumber"), {}, 4770, 270, 450, 270);
    page.Text = QStringLiteral("#");
    page.SummaryType = Summary::PageNumber;
    page.Alignment = Qt::AlignRight;
    page.Font.size = 8;
    footer.AddLabel(QStringLiteral("lblOf"), QStringLiteral("of"), 5220, 270, 360, 270).Alignment = Qt::AlignHCenter;
    // Reaches the "of" label just added as the last control of the footer; a control added between
    // these two statements would get the font size instead.
    footer.Controls(footer.ControlCount() - 1).Font.size = 8;
    Control &count = footer.AddField(QStringLiteral("txtPageTtl"), {}, 5580, 270, 450, 270);
    count.Text = QStringLiteral("##");
    count.SummaryType = Summary::PageCount;
    count.Font.size = 8;
    m_txtCompanyFooter = &footer.AddField(QStringLiteral("txtCompanyFooter"), {}, 6195, 210, 4410, 360);
    m_txtCompanyFooter->Alignment = Qt::AlignRight;
    m_txtCompanyFooter->Font.size = 8;
    // The date is read when the footer is formatted, not when the design is built, and replaces
    // the placeholder caption.
    footer.Format = [this] {
        m_lblDatePrinted->Caption = QStringLiteral("Date Printed: ")
                                    + userlocale::Format(QDate::currentDate(), userlocale::ShortDatePattern());
    };
}

// "hh:mm AP" becomes "hh:mm AMPM". Lower-case "ap" is left alone, and a text already converted
// holds no "AP", so a second pass changes nothing.
QString ReportFrame::KeptTimeFormat(const QString &format)
{
    QString kept = format;
    kept.replace(QStringLiteral("AP"), QStringLiteral("AMPM"), Qt::CaseSensitive);
    return kept;
}

bool ReportFrame::setDesignProperty(const QString &name, const QVariant &value)
{
    auto is = [&name](const char *property) { return name.compare(QLatin1String(property), Qt::CaseInsensitive) == 0; };
    // A design's own handling of a name comes first, so that it can keep a
    // frame property its own way.
    if (setOwnProperty(name, value))
        return true;
    // The time format is the one text that is converted before it is kept; the others are taken as
    // given.
    if (is("TimeFormat"))
        m_timeFormat = KeptTimeFormat(value.toString());
    else if (is("DateFormat"))
        m_dateFormat = value.toString();
    else if (is("ConnectionString"))
        DataControl().ConnectionString = value.toString();
    else if (is("SQLWhere"))
        m_sqlWhere = value.toString();
    else if (is("SQLOrderBy"))
        m_sqlOrderBy = value.toString();
    else if (is("Title"))
        m_lblTitle->Caption = value.toString();
    else if (is("ReportName"))
        m_lblReportName->Caption = value.toString();
    else if (is("Criteria"))
        m_lblCriteria->Caption = value.toString();
    else if (is("EventID"))
        m_eventID = qint32(value.toLongLong());
    else
        return false;
    // Reached only when one of the names matched. The false above travels back to SetProperty,
    // which throws.
    return true;
}

void ReportFrame::ReportStart()
{
    // Uses the connection string that the property of that name put on the data control, so it has
    // to be set by now.
    CCustomSettings().SetCompanyFooter(DataControl().ConnectionString, *m_txtCompanyFooter);
    PrepareRun();
}

void ReportFrame::FormatDateAndTime(Control &date, Control &time) const
{
    // Each field shows again the value it already holds, now in the report's format, so the values
    // must be in place before this call.
    date.ShowValue(date.Value, m_dateFormat);
    time.ShowValue(time.Value, m_timeFormat);
}

// With landscapeFrom 7 and most 10, a count of 5 gives portrait and 5, 8 gives landscape and 8,
// and 12 shows the message, then gives landscape and 10. A count equal to most shows no message.
// Callers must make the returned number of columns, not the number they asked for.
int ReportFrame::FitRunTimeColumns(int count, int landscapeFrom, int most, const QString &tooMany)
{
    if (count < landscapeFrom) {
        Printer().Orientation = PrinterSettings::Portrait;
        return count;
    }
    if (count > most)
        MsgBox(tooMany, vbInformation | vbOKOnly, appinfo::ProductName());
    Printer().Orientation = PrinterSettings::Landscape;
    // The header texts are centred within their labels, so the label width decides where they
    // stand on the wider page.
    for (Control *label : {m_lblTitle, m_lblReportName, m_lblCriteria})
        label->Width = 14400;
    return std::min(count, most);
}

void ReportFrame::KeepCompanyFooterInside(int inset)
{
    // The orientation is tested when the footer prints, because it may be chosen only once the run
    // has started. With a print width of 14400, the footer's width of 4410 and an inset of 100,
    // the left edge moves to 9890. This takes the footer's BeforePrint handler; the print date
    // uses Format and is not affected.
    PageFooter().BeforePrint = [this, inset] {
        if (Printer().Orientation == PrinterSettings::Landscape)
            m_txtCompanyFooter->Left = EffectivePrintWidth() - m_txtCompanyFooter->Width - inset;
    };
}
