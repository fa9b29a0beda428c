/*
 * Prints a stored rich text document once for each selected name, either as cards in columns or as
 * one copy per page. Settings arrive one at a time through setDesignProperty and take effect only
 * in ReportStart, which sizes the paper, loads the document, fits it to the card and chooses the
 * rows. For each row formatCopy then merges the values into a copy of the document and gives the
 * control a painter for it. ReportEnd removes the last painter.
 */
#include "rptStationery.h"

#include "StationeryMerge.h"
#include "printer/PaperSizes.h"
#include "richtext/Document.h"
#include "richtext/DocumentFormats.h"
#include "richtext/MergeField.h"

#include <QPageSize>

#include <cmath>

using namespace reportengine;

namespace {

// Rounds to the nearest whole unit rather than cutting off, so 2879.6 becomes 2880 and not 2879.
int twips(double value)
{
    return int(std::lround(value));
}

} // namespace

rptStationery::rptStationery()
{
    LeftMargin = RightMargin = TopMargin = BottomMargin = 0;
    m_rtfDocument = &Detail().AddPlaced(ControlKind::RichText, QStringLiteral("rtfDocument"), 0, 0, 1440, 1440);
    Detail().Format = [this] { formatCopy(); };
}

rptStationery::~rptStationery() = default;

// Sheet measures are offered to m_sheet first, then names are compared without regard to case.
// False means that the name is unknown here. MultiplePerPage is tested both as a number and as a
// truth value, so "-1" and "true" both switch it on.
bool rptStationery::setDesignProperty(const QString &name, const QVariant &value)
{
    if (m_sheet.set(name, value))
        return true;
    auto is = [&name](const char *property) { return name.compare(QLatin1String(property), Qt::CaseInsensitive) == 0; };
    if (is("StationeryID"))
        m_stationeryID = value.toInt();
    else if (is("ConnectionString"))
        DataControl().ConnectionString = value.toString();
    else if (is("Text"))
        m_text = value.toString();
    else if (is("MultiplePerPage"))
        m_multiplePerPage = value.toInt() != 0 || value.toBool();
    else if (is("PaperWidth"))
        m_paperWidth = value.toDouble();
    else if (is("PaperHeight"))
        m_paperHeight = value.toDouble();
    else if (is("TopMargin"))
        m_topMargin = value.toDouble();
    else if (is("LeftMargin"))
        m_leftMargin = value.toDouble();
    else if (is("BottomMargin"))
        m_bottomMargin = value.toDouble();
    else if (is("RightMargin"))
        m_rightMargin = value.toDouble();
    else
        // Accepted for the callers that set them; the layout needs none.
        return is("PrinterName") || is("PaperBin") || is("NumberDown") || is("SQL") || is("TimeFormat") || is("DateFormat")
               || is("EventID");
    return true;
}

void rptStationery::ReportStart()
{
    // The sheet: a standard paper when its size is one, else a size of its own.
    PrinterSettings &paper = Printer();
    const int width = twips(m_paperWidth);
    const int height = twips(m_paperHeight);
    // Twenty twips make a point: 12240 by 15840 twips is looked up as 612 by 792 points. A result
    // of zero or less means that no standard size was found.
    const int code = printer::PaperSizeCodeOf(QPageSize(QSizeF(width / 20.0, height / 20.0), QPageSize::Point));
    paper.SetPaperSize(code > 0 ? code : printer::UserDefinedPaperSize);
    paper.PaperWidth = width;
    paper.PaperHeight = height;

    m_document = std::make_unique<richtext::Document>();
    if (!m_text.isEmpty())
        m_document->load(richtext::DocumentFormats::storedBytes(m_text), richtext::Format::Rtf);

    TopMargin = twips(m_topMargin);
    LeftMargin = twips(m_leftMargin);
    BottomMargin = twips(m_bottomMargin);
    RightMargin = twips(m_rightMargin);
    Section &detail = Detail();
    // Starting from the document's own geometry keeps whatever is not overwritten below. The
    // margins go to zero because the control's box already marks the printable room.
    richtext::PageGeometry card = m_document->pageGeometry();
    card.left = card.top = card.right = card.bottom = 0;
    if (m_multiplePerPage) {
        // Cards across at the horizontal pitch, rows at the vertical pitch:
        // the print width holds exactly the cards and the spaces between them.
        const int across = std::max(1, m_sheet.numberAcross);
        const int cardWidth = twips(m_sheet.labelWidth);
        const int cardHeight = twips(m_sheet.labelHeight);
        detail.Height = cardHeight;
        detail.ColumnCount = across;
        detail.ColumnSpacing = twips(m_sheet.hPitch) - cardWidth;
        detail.RowSpacing = twips(m_sheet.vPitch) - cardHeight;
        // With 3 cards of 2880 at a pitch of 3000, the spacing is 120 and the width 3 * 2880 + 2 *
        // 120 = 8880. There is one space fewer than there are cards, and a negative spacing counts
        // as zero here.
        PrintWidth = across * cardWidth + (across - 1) * std::max(0, detail.ColumnSpacing);
        card.width = cardWidth;
        card.height = cardHeight;
    } else {
        // A page per copy: the copy fills the room between the margins.
        detail.Height = height - TopMargin - BottomMargin;
        detail.ColumnCount = 1;
        detail.ColumnSpacing = 0;
        detail.RowSpacing = 0;
        // A sheet 12240 wide with side margins of 720 leaves 10800 for the copy.
        PrintWidth = width - LeftMargin - RightMargin;
        card.width = PrintWidth;
        card.height = detail.Height;
    }
    m_rtfDocument->Left = 0;
    m_rtfDocument->Top = 0;
    m_rtfDocument->Width = card.width;
    m_rtfDocument->Height = card.height;
    // The new size goes into the stored document before any row is formatted, as the copies are
    // filled from it.
    m_document->setPageGeometry(card);

    m_connection = OpenReadOnly(DataControl().ConnectionString);
    m_merge = std::make_unique<StationeryMerge>(*m_connection, m_stationeryID, *m_document);
    const QString names = StationeryMerge::selectedNamesSql(m_stationeryID);
    // The names query is tried once to see whether it yields rows. If not, the count query takes
    // its place, because a count without grouping returns exactly one row and so gives one copy.
    DataControl().Source = m_connection->Open(names).isEmpty()
                               ? QStringLiteral("SELECT Count(1) FROM StationerySetup WHERE StationeryID = %1").arg(m_stationeryID)
                               : names;
}

void rptStationery::formatCopy()
{
    StationeryMerge::Values values = StationeryMerge::emptyValues();
    // The one row of a run without ticked names has no name.
    if (DataControl().Rows().columnIndex(QStringLiteral("Label")) >= 0) {
        const StationeryMerge::Name name{DataControl().Value(QStringLiteral("Label")).toString(),
                                         DataControl().Value(QStringLiteral("GuestID")).toString()};
        // The name goes in before the look-up: if valuesFor throws, the assignment never happens
        // and this entry is still there.
        values.insert(richtext::MergeField::GuestName, name.label);
        try {
            values = m_merge->valuesFor(name);
        } catch (const std::exception &) {
            // A failed look-up adds nothing: the card prints with the name.
        }
    }
    std::shared_ptr<const richtext::Document> copy = StationeryMerge::fill(*m_document, values);
    m_rtfDocument->Text = copy->text();
    // The painter runs later than this method, so it holds its own share of the copy and keeps
    // that document alive.
    m_rtfDocument->RichTextPainter = [copy](QPainter &painter, const QRectF &area) { copy->renderPage(painter, 1, area); };
}

void rptStationery::ReportEnd()
{
    m_rtfDocument->RichTextPainter = nullptr;
}
