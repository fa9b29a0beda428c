#include "rptLabels.h"

#include "colordialog.h"
#include "msgbox.h"
#include "printer/Printer.h"

#include <QFontMetricsF>

#include <cmath>

using namespace reportengine;

namespace {

// Lengths reach the engine in whole twips, halves to the even neighbour.
int whole(double twips)
{
    return int(std::nearbyint(twips));
}

// The envelope's page as it prints (width across, height down): the paper
// size of the code on the printer in the orientation given, or the set's own
// width and height for a size of the user's and for a code the printer does
// not know.
QSize envelopePage(const QString &deviceName, int orientation, int code, double width, double height)
{
    const QSize own(whole(width), whole(height));
    if (printer::IsUserDefinedPaperSize(code))
        return own;
    try {
        printer::Printer device;
        const QString name = deviceName.isEmpty() ? printer::DefaultPrinter() : deviceName;
        if (!name.isEmpty())
            device.setDeviceName(name);
        device.setOrientation(orientation);
        device.setPaperSize(code);
        return QSize(whole(device.paperWidth()), whole(device.paperHeight()));
    } catch (const printer::PrinterError &) {
        return own;
    }
}

} // namespace

rptLabels::rptLabels()
{
    Section &detail = Detail();
    detail.CanGrow = false;
    m_txtLabel = &detail.AddField(QStringLiteral("txtLabel"), QStringLiteral("Label"), 0, 0, 1440, 270);
    m_txtReturn = &detail.AddField(QStringLiteral("txtReturn"), {}, 0, 0, 2160, 270);
    detail.Format = [this] {
        if (!m_envelopes)
            return;
        placeReturnAddress();
        placeNameBlock();
    };
}

bool rptLabels::setDesignProperty(const QString &name, const QVariant &value)
{
    if (m_sheet.set(name, value))
        return true;
    auto is = [&name](const char *property) { return name.compare(QLatin1String(property), Qt::CaseInsensitive) == 0; };
    if (is("Envelopes"))
        m_envelopes = value.toBool();
    else if (is("PaperSetupID"))
        m_paperSetupID = value.toInt();
    else if (is("ConnectionString"))
        DataControl().ConnectionString = value.toString();
    else if (is("PaperWidth"))
        m_paperWidth = value.toDouble();
    else if (is("PaperHeight"))
        m_paperHeight = value.toDouble();
    else if (is("TMargin"))
        m_tMargin = value.toDouble();
    else if (is("LMargin"))
        m_lMargin = value.toDouble();
    else if (is("LAlignment"))
        m_lAlignment = value.toInt();
    else if (is("FontName"))
        m_fontName = value.toString();
    else if (is("FontSize"))
        m_fontSize = whole(value.toDouble());
    else if (is("FontBold"))
        m_fontBold = value.toBool();
    else if (is("FontItalic"))
        m_fontItalic = value.toBool();
    else if (is("FontColor"))
        m_fontColor = value.toInt();
    else if (is("TextAngle"))
        m_textAngle = value.toInt() * 10;
    else if (is("Orientation"))
        m_orientation = value.toInt();
    else if (is("PrinterName"))
        m_printerName = value.toString();
    else if (is("PaperSize"))
        m_paperSize = value.toInt();
    else if (is("AutoPositionContent"))
        m_autoContent = value.toBool();
    else if (is("ContentTopPosition"))
        m_contentTop = value.toDouble();
    else if (is("ContentLeftPosition"))
        m_contentLeft = value.toDouble();
    else if (is("AutoPositionReturn"))
        m_autoReturn = value.toBool();
    else if (is("ReturnTopPosition"))
        m_returnTop = value.toDouble();
    else if (is("ReturnLeftPosition"))
        m_returnLeft = value.toDouble();
    else if (is("ReturnAddress"))
        m_returnAddress = value.toString().trimmed();
    // Accepted for the callers that set them, with no effect on this layout:
    // the standard formats and event, the border switch, and the envelope's
    // width and height, which the page takes from PaperWidth and PaperHeight,
    // and the rows of a sheet, which follow from its height.
    else if (!(is("TimeFormat") || is("DateFormat") || is("EventID") || is("DisplayBorder") || is("Width") ||
               is("Height") || is("NumberDown")))
        return false;
    return true;
}

ItemFont rptLabels::reportFont() const
{
    ItemFont font;
    font.name = m_fontName;
    font.size = m_fontSize;
    font.bold = m_fontBold;
    font.italic = m_fontItalic;
    return font;
}

double rptLabels::TextWidth(const QString &text) const
{
    const QFontMetricsF metrics(twipFont(reportFont()));
    double widest = 0;
    // The stored texts end their lines with CR LF.
    for (const QString &line : QString(text).replace(QStringLiteral("\r\n"), QStringLiteral("\n")).split(u'\n'))
        widest = std::max(widest, metrics.horizontalAdvance(line));
    return widest;
}

double rptLabels::LineHeight() const
{
    return QFontMetricsF(twipFont(reportFont())).height();
}

int rptLabels::horizontalAlignment() const
{
    switch (m_lAlignment) {
    case 1: return Qt::AlignRight;
    case 2: return Qt::AlignHCenter;
    default: return Qt::AlignLeft;
    }
}

VerticalAlignment rptLabels::turnedVerticalAlignment() const
{
    return m_lAlignment == 1 ? VerticalAlignment::Bottom : VerticalAlignment::Middle;
}

void rptLabels::ReportStart()
{
    const ItemFont font = reportFont();
    const QColor color = colordialog::FromColorNumber(m_fontColor);
    m_txtReturn->Visible = !m_returnAddress.isEmpty();
    m_txtReturn->Font = font;
    m_txtReturn->ForeColor = color;
    m_txtReturn->Text.clear();
    if (m_envelopes)
        startEnvelopes();
    else
        startLabels();
    m_txtLabel->Alignment = Qt::Alignment(horizontalAlignment());
    m_txtLabel->Font = font;
    m_txtLabel->ForeColor = color;
}

void rptLabels::startEnvelopes()
{
    DataControl().Source = QStringLiteral("SELECT Label FROM EnvelopeText WHERE EnvelopeID = %1 AND Print <> 0 "
                                          "ORDER BY Lookup, EnvelopeTextID")
                               .arg(m_paperSetupID);
    // A printer that is no longer installed leaves the envelope on the
    // default printer; the screen that chose it has said so.
    PrinterSettings &paper = Printer();
    paper.DeviceName = printer::IsInstalled(m_printerName) ? m_printerName : QString();
    paper.Orientation = m_orientation == PrinterSettings::Landscape ? PrinterSettings::Landscape : PrinterSettings::Portrait;
    paper.PaperSize = m_paperSize;
    const QSize page = envelopePage(paper.DeviceName, paper.Orientation, m_paperSize, m_paperWidth, m_paperHeight);
    const bool turned = paper.Orientation == PrinterSettings::Landscape;
    paper.PaperWidth = turned ? page.height() : page.width();
    paper.PaperHeight = turned ? page.width() : page.height();
    // Positions are distances from the envelope's edges: the page has no
    // margins, and one envelope fills one detail band.
    LeftMargin = RightMargin = TopMargin = BottomMargin = 0;
    PrintWidth = whole(m_paperWidth) - 100;
    Detail().Height = whole(m_paperHeight - 10);

    Control &block = *m_txtLabel;
    block.WordWrap = false;
    m_txtReturn->WordWrap = false;
    const double lineHeight = LineHeight();
    if (m_autoContent) {
        if (m_textAngle == 0)
            m_contentTop = m_paperHeight / 2 - lineHeight;
    } else if (m_textAngle == 0) {
        block.Top = whole(m_contentTop);
        block.Left = whole(m_contentLeft);
        block.Height = whole(m_paperHeight - m_contentTop - lineHeight - 10);
    } else {
        block.Left = whole(m_contentTop);
    }
}

void rptLabels::startLabels()
{
    DataControl().Source = QStringLiteral("SELECT Label FROM LabelText WHERE LabelSetupID = %1 AND Print <> 0 "
                                          "ORDER BY Lookup, LabelTextID")
                               .arg(m_paperSetupID);
    PrinterSettings &paper = Printer();
    paper.PaperWidth = whole(m_paperWidth);
    paper.PaperHeight = whole(m_paperHeight);
    TopMargin = whole(m_tMargin);
    LeftMargin = whole(m_lMargin);
    RightMargin = 0;
    // Rows follow each other down the sheet by the stock's vertical pitch to
    // its last row: the sheet keeps no margin of its own at the bottom.
    BottomMargin = 0;

    const int across = std::max(1, m_sheet.numberAcross);
    const int labelWidth = whole(m_sheet.labelWidth), labelHeight = whole(m_sheet.labelHeight);
    const int spacing = std::max(0, whole(m_sheet.hPitch) - labelWidth);
    Section &detail = Detail();
    detail.ColumnCount = across;
    detail.ColumnSpacing = spacing;
    // One band is one label with the space below it to the next row, so that
    // every row starts one vertical pitch below the one before.
    detail.Height = std::max(labelHeight, whole(m_sheet.vPitch));
    // Columns as wide as a label put each one a horizontal pitch from the
    // one before.
    PrintWidth = across > 1 ? across * labelWidth + (across - 1) * spacing : whole(m_paperWidth) - whole(m_lMargin);

    Control &label = *m_txtLabel;
    label.VerticalAlign = VerticalAlignment::Middle;
    label.Left = 180;
    label.Top = 0;
    label.Width = labelWidth - 180;
    label.Height = labelHeight;
}

void rptLabels::placeReturnAddress()
{
    if (m_returnAddress.isEmpty())
        return;
    Control &box = *m_txtReturn;
    const int width = whole(TextWidth(m_returnAddress) + 500);
    if (m_textAngle == 0) {
        box.Width = width;
        box.VerticalAlign = VerticalAlignment::Top;
        box.Alignment = Qt::Alignment(horizontalAlignment());
        if (m_autoReturn) {
            box.Top = 360;
            box.Left = 360;
            box.Height = Detail().Height / 2;
        } else {
            box.Top = whole(m_returnTop);
            box.Left = whole(m_returnLeft);
            box.Height = whole(Detail().Height - m_returnTop - 100);
        }
    } else {
        box.Height = width;
        box.Angle = m_textAngle;
        box.Alignment = Qt::AlignLeft;
        box.VerticalAlign = turnedVerticalAlignment();
        if (m_autoReturn) {
            box.Left = 300;
            box.Top = whole(m_paperHeight - width - 360);
        } else {
            box.Left = whole(m_returnTop);
            box.Top = whole(m_paperHeight - m_returnLeft - width);
        }
    }
    box.Text = m_returnAddress;
}

void rptLabels::placeNameBlock()
{
    Control &block = *m_txtLabel;
    const int textWidth = whole(TextWidth(block.Text));
    block.Width = textWidth + 500;
    const int centre = whole(whole(m_paperWidth) / 2.0 - textWidth / 2.0);
    if (m_autoContent && m_textAngle == 0) {
        block.Left = centre;
        block.Top = whole(m_contentTop);
        block.Alignment = Qt::Alignment(horizontalAlignment());
        block.VerticalAlign = VerticalAlignment::Top;
        block.Height = whole(Detail().Height - m_contentTop - 300);
    } else if (m_autoContent) {
        m_contentTop = m_paperHeight / 2 + TopMargin - textWidth / 2.0;
        block.Height = textWidth + 300;
        block.Top = whole(m_contentTop);
        block.Left = centre;
        block.Angle = m_textAngle;
        block.VerticalAlign = turnedVerticalAlignment();
        block.Alignment = Qt::AlignHCenter;
    } else if (m_textAngle == 0) {
        block.Alignment = Qt::Alignment(horizontalAlignment());
        block.VerticalAlign = VerticalAlignment::Top;
    } else {
        block.Height = textWidth + 200;
        block.Top = whole(m_paperHeight - m_contentLeft - textWidth);
        block.Angle = m_textAngle;
        block.VerticalAlign = turnedVerticalAlignment();
        block.Alignment = Qt::AlignLeft;
    }
}

void rptLabels::NoData(bool &cancel)
{
    MsgBox(QStringLiteral("You have not selected any guests."), vbInformation, QStringLiteral("Nuptiva"));
    cancel = true;
}
