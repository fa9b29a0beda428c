/*
 * Shows a paged rich text document in a scrolling viewport and edits it through one cursor,
 * m_cursor, which always belongs to the active part: the body, a header or a footer. Key, mouse
 * and clipboard input ends in a few editing methods, which change the text, call edited() where
 * the document has to be told, and finish with cursorChanged() to scroll, repaint and signal.
 * Painting, hit testing and the caret share scale() and pageRectInView(), so these must agree with
 * contentSize(). Fields in the body are handled as units, and the caret is kept out of them.
 */
#include "TextControl.h"

#include "DocumentFormats.h"
#include "FindReplaceDialog.h"
#include "FontDialog.h"
#include "ParagraphDialog.h"
#include "RichTextError.h"
#include "TableAttributesDialog.h"

#include "controls/FocusRing.h"

#include <QApplication>
#include <QClipboard>
#include <QFile>
#include <QImageReader>
#include <QKeyEvent>
#include <QMimeData>
#include <QPainter>
#include <QScrollBar>
#include <QTextBlock>
#include <QTextDocumentFragment>
#include <QTextLayout>
#include <QTextTable>

namespace richtext {

namespace {

constexpr qreal Gap = 16; // pixels around and between pages
// copy() stores the same RTF under both names, and paste() looks for this one first.
const QString RichMime = QStringLiteral("application/x-celebrix-rtf");
const QString RtfMime = QStringLiteral("text/rtf");

// Throws Error for a file that is too large or cannot be opened. The size is checked before
// anything is read, so a huge file never reaches memory; a missing file has size 0, passes that
// check and fails in open().
QByteArray readFile(const QString &path)
{
    QFile file(path);
    if (file.size() > Picture::MaximumBytes)
        throw Error(ErrorNumber::PictureNotRead, QStringLiteral("The picture is larger than %1 MB.").arg(Picture::MaximumBytes >> 20));
    if (!file.open(QIODevice::ReadOnly))
        throw Error(ErrorNumber::PictureNotRead, file.errorString());
    return file.readAll();
}

} // namespace

TextControl::TextControl(QWidget *parent)
    : QAbstractScrollArea(parent), m_document(std::make_unique<Document>())
{
    setAttribute(Qt::WA_InputMethodEnabled);
    setFocusPolicy(Qt::StrongFocus);
    viewport()->setCursor(Qt::IBeamCursor);
    viewport()->setBackgroundRole(QPalette::Dark);
    viewport()->setAutoFillBackground(true);
    controls::FocusRing::attach(this);
    attach();
}

// The keys that edit the text are the text's, not a shortcut of the window
// (the Delete key of a page's Delete tool deletes text here). Insert stays
// the window's.
bool TextControl::event(QEvent *event)
{
    // Accepting a ShortcutOverride makes Qt deliver the key as an ordinary key press instead of
    // firing a shortcut. Copy and Select All are claimed even when the control is read-only, the
    // editing keys only when it is not. Shift does not count as a command key, so capital letters
    // are claimed as well.
    if (event->type() == QEvent::ShortcutOverride) {
        auto *key = static_cast<QKeyEvent *>(event);
        const bool command = key->modifiers() & (Qt::ControlModifier | Qt::AltModifier | Qt::MetaModifier);
        const bool edits = key->key() == Qt::Key_Delete || key->key() == Qt::Key_Backspace ||
                           (!command && !key->text().isEmpty() && key->text().at(0).isPrint());
        if (key == QKeySequence::SelectAll || key == QKeySequence::Copy || (!m_readOnly && edits)) {
            event->accept();
            return true;
        }
    }
    return QAbstractScrollArea::event(event);
}

TextControl::~TextControl() = default;

// Follows the document's signals and puts the caret at the start.
void TextControl::attach()
{
    m_part = Part::Body;
    m_cursor = QTextCursor(m_document->body());
    m_currentField = 0;
    // load() and setText() refill this same Document instead of replacing it, so the connections
    // stay good for both.
    connect(m_document.get(), &Document::changed, this, [this] {
        updateScrollBars();
        viewport()->update();
        emit changed();
    });
    connect(m_document.get(), &Document::pageGeometryChanged, this, [this] {
        updateScrollBars();
        viewport()->update();
        emit viewChanged();
    });
    updateScrollBars();
    viewport()->update();
}

// The old cursor and field id refer to the former content, so both are reset before anything is
// painted or signalled. The caret starts at the top of the body.
void TextControl::load(const QByteArray &bytes, Format format)
{
    m_document->load(bytes, format);
    m_part = Part::Body;
    m_cursor = QTextCursor(m_document->body());
    m_currentField = 0;
    updateScrollBars();
    viewport()->update();
    emit viewChanged();
    emit editStateChanged();
}

// Works like load(), but leaves the caret at the end of the new text.
void TextControl::setText(const QString &text)
{
    m_document->setText(text);
    m_part = Part::Body;
    m_cursor = QTextCursor(m_document->body());
    m_cursor.movePosition(QTextCursor::End);
    m_currentField = 0;
    updateScrollBars();
    viewport()->update();
    emit editStateChanged();
}

// A header or footer counts as page 1, the page on which textToView() places its caret.
int TextControl::currentPage() const
{
    return m_part == Part::Body ? m_document->pageOfPosition(m_cursor.position()) : 1;
}

void TextControl::setViewMode(ViewMode mode)
{
    m_viewMode = mode;
    // Normal view shows no headers or footers, so an active one has to give way to the body. The
    // mode is already stored, so the caret is placed by the new layout.
    if (mode == ViewMode::Normal && m_part != Part::Body)
        setActivePart(Part::Body);
    updateScrollBars();
    viewport()->update();
    emit viewChanged();
}

// Values outside 10 to 400 percent are moved to the nearer limit: 5 becomes 10 and 1000 becomes
// 400.
void TextControl::setZoom(int percent)
{
    m_zoom = qBound(10, percent, 400);
    updateScrollBars();
    viewport()->update();
    emit viewChanged();
}

void TextControl::setShowControlCharacters(bool show)
{
    m_controlCharacters = show;
    viewport()->update();
}

void TextControl::setShowGridLines(bool show)
{
    m_gridLines = show;
    viewport()->update();
}

void TextControl::setMeasureUnit(MeasureUnit unit)
{
    m_unit = unit;
    emit viewChanged();
}

void TextControl::setReadOnly(bool readOnly)
{
    m_readOnly = readOnly;
    viewport()->setCursor(readOnly ? Qt::ArrowCursor : Qt::IBeamCursor);
}

// Gives the top of the view in twips of the document, where pages follow each other at full height
// without gaps. At scale 0.1 a page of 15840 twips fills a slot of 1584 + 16 = 1600 pixels. A
// scroll value of 1776 leaves 1760 after the first gap: page index 1 and 160 pixels, or 1600
// twips, into it, so the result is 17440.
int TextControl::scrollPositionY() const
{
    const PageGeometry &page = m_document->pageGeometry();
    const qreal s = scale();
    const qreal y = verticalScrollBar()->value() - Gap;
    if (y <= 0)
        return 0;
    const qreal slot = (m_viewMode == ViewMode::Normal ? page.textHeight() : page.height) * s + (m_viewMode == ViewMode::Normal ? 0 : Gap);
    const int index = int(y / slot);
    // A view that starts in the gap below a page counts as the end of that page, hence the limit.
    // Normal view has no gaps and leaves out the top margin, which is added back in the result.
    const qreal within = qMin((y - index * slot) / s, qreal(m_viewMode == ViewMode::Normal ? page.textHeight() : page.height));
    return qRound(index * qreal(page.height) + within + (m_viewMode == ViewMode::Normal ? page.top : 0));
}

// Moves editing to another part and puts the caret at its start. Returns false and changes nothing
// if the document lacks that header or footer or if the view is Normal; the body can always be
// chosen.
bool TextControl::setActivePart(Part part)
{
    if (part != Part::Body) {
        const int flags = m_document->headerFooterFlags();
        const int need = part == Part::Header        ? HeaderFooter::Header
                         : part == Part::Footer      ? HeaderFooter::Footer
                         : part == Part::FirstHeader ? HeaderFooter::FirstHeader
                                                     : HeaderFooter::FirstFooter;
        if (!(flags & need) || m_viewMode == ViewMode::Normal)
            return false;
    }
    // m_part has to change first, because the new cursor must belong to the document that
    // activeText() gives for the new part.
    m_part = part;
    m_cursor = QTextCursor(activeText());
    m_currentField = 0;
    cursorChanged();
    return true;
}

// Pixels per twip. At 100 percent and 96 dpi this is 96 / 1440, so a page 12240 twips wide covers
// 816 pixels.
qreal TextControl::scale() const
{
    return m_zoom / 100.0 * logicalDpiX() / 1440.0;
}

// Normal view stacks the text areas directly, with a gap round the whole. The page views put a gap
// above the first page and below each one: two pages of 1056 pixels need 2 * 1072 + 16 = 2160.
QSizeF TextControl::contentSize() const
{
    const PageGeometry &page = m_document->pageGeometry();
    const qreal s = scale();
    const int pages = m_document->pageCount();
    if (m_viewMode == ViewMode::Normal)
        return {page.textWidth() * s + 2 * Gap, pages * page.textHeight() * s + 2 * Gap};
    return {page.width * s + 2 * Gap, pages * (page.height * s + Gap) + Gap};
}

// Each range is the part of the content that does not fit: 2160 pixels in a view of 600 give 0 to
// 1560, and content that fits gives 0. It has to run again whenever the page count, page size,
// zoom, view mode or viewport size changes.
void TextControl::updateScrollBars()
{
    const QSizeF size = contentSize();
    const QSize view = viewport()->size();
    horizontalScrollBar()->setRange(0, qMax(0, qCeil(size.width()) - view.width()));
    horizontalScrollBar()->setPageStep(view.width());
    horizontalScrollBar()->setSingleStep(20);
    verticalScrollBar()->setRange(0, qMax(0, qCeil(size.height()) - view.height()));
    verticalScrollBar()->setPageStep(view.height());
    verticalScrollBar()->setSingleStep(20);
}

QPointF TextControl::viewOrigin() const
{
    const QSizeF size = contentSize();
    qreal x = -horizontalScrollBar()->value();
    // Content narrower than the view is centred: 848 pixels in a view of 1000 start at 76. The
    // horizontal scroll range is 0 in that case, so no scroll offset is lost.
    if (m_viewMode == ViewMode::CenteredPageLayout && size.width() < viewport()->width())
        x = (viewport()->width() - size.width()) / 2;
    return {x, qreal(-verticalScrollBar()->value())};
}

// The rectangle of a page, counted from 1, in viewport pixels; in Normal view it is the text area
// alone. Its spacing must match contentSize(), or the last page could not be scrolled fully into
// view.
QRectF TextControl::pageRectInView(int page) const
{
    const PageGeometry &geometry = m_document->pageGeometry();
    const qreal s = scale();
    const QPointF origin = viewOrigin();
    if (m_viewMode == ViewMode::Normal)
        return {origin.x() + Gap, origin.y() + Gap + (page - 1) * geometry.textHeight() * s, geometry.textWidth() * s,
                geometry.textHeight() * s};
    return {origin.x() + Gap, origin.y() + Gap + (page - 1) * (geometry.height * s + Gap), geometry.width * s, geometry.height * s};
}

// Converts a point of a part's text layout, in twips, to viewport pixels; hitTest() goes the other
// way, so the two must be changed together.
QPointF TextControl::textToView(Part part, const QPointF &textPoint) const
{
    const PageGeometry &geometry = m_document->pageGeometry();
    const qreal s = scale();
    if (part != Part::Body) {
        const int page = 1;
        const QRectF rect = pageRectInView(page);
        const QTextDocument *text = m_document->part(part);
        const bool footer = part == Part::Footer || part == Part::FirstFooter;
        // A header's text starts at a fixed distance from the top edge, while a footer stands on
        // its distance from the bottom edge and grows upwards. With a page of 15840, a distance of
        // 720 and text 276 high, the footer starts at 14844.
        const qreal top = footer ? geometry.height - geometry.footerDistance - text->size().height() : geometry.headerDistance;
        return rect.topLeft() + QPointF((geometry.left + textPoint.x()) * s, (top + textPoint.y()) * s);
    }
    // The body is one tall strip of full-height pages, so the division gives the page: y = 17440
    // with pages of 15840 lies on page 2, 1600 twips down. Its x already includes the left margin,
    // unlike that of a header or footer.
    const int page = qMax(1, int(textPoint.y() / geometry.height) + 1);
    const qreal y = textPoint.y() - (page - 1) * qreal(geometry.height);
    const QRectF rect = pageRectInView(page);
    if (m_viewMode == ViewMode::Normal)
        return rect.topLeft() + QPointF((textPoint.x() - geometry.left) * s, (y - geometry.top) * s);
    return rect.topLeft() + QPointF(textPoint.x() * s, y * s);
}

// Finds the text position under a viewport point, and through part, which may be null, the part it
// lies in. Callers treat a negative result as no hit.
int TextControl::hitTest(const QPointF &viewPoint, Part *part) const
{
    const PageGeometry &geometry = m_document->pageGeometry();
    const qreal s = scale();
    const int pages = m_document->pageCount();
    int page = 1;
    // Stops at the first page whose lower edge, plus half the gap below it, is under the point. A
    // point above all pages falls on page 1, one below them on the last page.
    for (int p = 1; p <= pages; ++p) {
        const QRectF rect = pageRectInView(p);
        page = p;
        if (viewPoint.y() < rect.bottom() + (m_viewMode == ViewMode::Normal ? 0 : Gap / 2))
            break;
    }
    const QRectF rect = pageRectInView(page);
    QPointF onPage = (viewPoint - rect.topLeft()) / s;
    if (m_viewMode == ViewMode::Normal)
        onPage += QPointF(geometry.left, geometry.top);
    Part target = Part::Body;
    if (m_viewMode != ViewMode::Normal) {
        if (onPage.y() < geometry.top && m_document->headerOf(page))
            target = page == 1 && (m_document->headerFooterFlags() & HeaderFooter::FirstHeader) ? Part::FirstHeader : Part::Header;
        else if (onPage.y() > geometry.height - geometry.bottom && m_document->footerOf(page))
            target = page == 1 && (m_document->headerFooterFlags() & HeaderFooter::FirstFooter) ? Part::FirstFooter : Part::Footer;
    }
    // While the body is active, a point over a header or footer still counts as body, so a click
    // alone does not enter one. From an active header or footer the target found above stands, and
    // a point between the margins leads back to the body.
    if (m_part == Part::Body || target == Part::Body)
        target = m_part == Part::Body ? Part::Body : target;
    if (part)
        *part = target;
    const QTextDocument *text = m_document->part(target);
    QPointF point;
    if (target == Part::Body) {
        point = QPointF(onPage.x(), onPage.y() + (page - 1) * qreal(geometry.height));
    } else {
        const bool footer = target == Part::Footer || target == Part::FirstFooter;
        const qreal top = footer ? geometry.height - geometry.footerDistance - text->size().height() : geometry.headerDistance;
        point = QPointF(onPage.x() - geometry.left, onPage.y() - top);
    }
    // FuzzyHit settles for the nearest position, so a click beside a line still places the caret
    // in it.
    return text->documentLayout()->hitTest(point, Qt::FuzzyHit);
}

// The caret's place in viewport pixels, built from the block's position in the layout, the line
// within the block and the x within the line. It is an empty rectangle while the block has no laid
// out lines, which ensureCaretVisible() takes as nothing to show.
QRectF TextControl::caretRect() const
{
    const QTextBlock block = m_cursor.block();
    const QTextLayout *layout = block.layout();
    if (!layout || layout->lineCount() == 0)
        return {};
    const int inBlock = m_cursor.position() - block.position();
    // A block's length includes its paragraph separator, so the last caret position is length - 1:
    // the block "abc" has length 4 and positions 0 to 3.
    const QTextLine line = layout->lineForTextPosition(qBound(0, inBlock, block.length() - 1));
    if (!line.isValid())
        return {};
    const QRectF blockRect = activeText()->documentLayout()->blockBoundingRect(block);
    const QPointF top(blockRect.left() + line.cursorToX(inBlock), blockRect.top() + line.y());
    const QPointF viewTop = textToView(m_part, top);
    return {viewTop, QSizeF(qMax(1.0, devicePixelRatioF() > 1 ? 1.5 : 1.0), line.height() * scale())};
}

// Scrolls just far enough to show the caret, plus 20 pixels so that it does not stick to the edge.
// A caret 35 pixels above the view moves the scroll bar back by 55; the scroll bar itself holds
// the value within its range.
void TextControl::ensureCaretVisible()
{
    const QRectF caret = caretRect();
    if (caret.isNull())
        return;
    const QRect view = viewport()->rect();
    if (caret.top() < 0)
        verticalScrollBar()->setValue(verticalScrollBar()->value() + int(caret.top()) - 20);
    else if (caret.bottom() > view.bottom())
        verticalScrollBar()->setValue(verticalScrollBar()->value() + int(caret.bottom() - view.bottom()) + 20);
    if (caret.left() < 0)
        horizontalScrollBar()->setValue(horizontalScrollBar()->value() + int(caret.left()) - 20);
    else if (caret.right() > view.right())
        horizontalScrollBar()->setValue(horizontalScrollBar()->value() + int(caret.right() - view.right()) + 20);
}

// Shows the caret at once, so it stays visible while it moves, and starts the blink period anew.
// The flash time covers one on and off cycle, so the timer runs at half of it: 1000 ms gives a
// tick every 500. Without focus no timer is started.
void TextControl::restartBlink()
{
    m_caretVisible = true;
    if (hasFocus())
        m_blink.start(QApplication::cursorFlashTime() > 0 ? QApplication::cursorFlashTime() / 2 : 500, this);
}

// The common last step after the caret or selection changes. Callers pass false where scrolling to
// the caret would be unwelcome, as after a mouse click or Select All.
void TextControl::cursorChanged(bool ensureVisible)
{
    if (ensureVisible)
        ensureCaretVisible();
    restartBlink();
    viewport()->update();
    emit editStateChanged();
}

void TextControl::paintEvent(QPaintEvent *event)
{
    QPainter painter(viewport());
    painter.setRenderHint(QPainter::Antialiasing);
    painter.setRenderHint(QPainter::SmoothPixmapTransform);
    QAbstractTextDocumentLayout::PaintContext context;
    // -1 keeps the text layout from drawing a caret of its own; the control paints it last, over
    // the pages.
    context.cursorPosition = -1;
    if (m_cursor.hasSelection()) {
        QAbstractTextDocumentLayout::Selection selection;
        selection.cursor = m_cursor;
        selection.format.setBackground(palette().color(QPalette::Highlight));
        selection.format.setForeground(palette().color(QPalette::HighlightedText));
        context.selections.append(selection);
    }
    RenderOptions options;
    options.controlCharacters = m_controlCharacters;
    options.gridLines = m_gridLines;
    options.fieldShading = true;
    options.activePart = m_part;
    options.context = &context;
    const PageGeometry &geometry = m_document->pageGeometry();
    const qreal s = scale();
    const int pages = m_document->pageCount();
    for (int page = 1; page <= pages; ++page) {
        const QRectF rect = pageRectInView(page);
        // The second test takes in the shadow, which reaches 3 pixels past the right and bottom
        // edges. Without it, a repaint of that strip alone would skip the page.
        if (!rect.intersects(event->rect()) && !rect.adjusted(0, 0, 4, 4).intersects(event->rect()))
            continue;
        if (m_viewMode == ViewMode::Normal) {
            painter.save();
            painter.fillRect(rect, Qt::white);
            painter.setClipRect(rect);
            options.pageBackground = false;
            // renderPage() works with a whole page, so it gets a rectangle enlarged by the
            // margins. The text then lands exactly in rect, and the clip set above cuts the
            // margins off.
            const QRectF whole(rect.left() - geometry.left * s, rect.top() - geometry.top * s, geometry.width * s, geometry.height * s);
            m_document->renderPage(painter, page, whole, options);
            painter.restore();
            if (page > 1) {
                painter.setPen(QPen(Qt::gray, 0, Qt::DotLine));
                painter.drawLine(rect.topLeft(), rect.topRight());
            }
            continue;
        }
        // The shadow goes first, so the page covers all of it but a strip at the right and bottom.
        painter.fillRect(rect.translated(3, 3), QColor(90, 90, 90));
        options.pageBackground = true;
        m_document->renderPage(painter, page, rect, options);
        // While a header or footer is being edited, dashed lines mark the margins that bound the
        // body. A pen of width 0 stays one pixel wide at any zoom.
        if (m_part != Part::Body) {
            painter.setPen(QPen(QColor(70, 110, 200), 0, Qt::DashLine));
            painter.drawLine(QPointF(rect.left(), rect.top() + geometry.top * s), QPointF(rect.right(), rect.top() + geometry.top * s));
            const qreal bottom = rect.top() + (geometry.height - geometry.bottom) * s;
            painter.drawLine(QPointF(rect.left(), bottom), QPointF(rect.right(), bottom));
        }
    }
    // A selection replaces the caret, and a read-only control shows none. In overwrite mode the
    // caret is painted half transparent.
    if (m_caretVisible && hasFocus() && !m_readOnly && !m_cursor.hasSelection())
        painter.fillRect(caretRect(), m_overwrite ? QColor(0, 0, 0, 160) : QColor(Qt::black));
}

void TextControl::resizeEvent(QResizeEvent *event)
{
    QAbstractScrollArea::resizeEvent(event);
    updateScrollBars();
}

// Repaints everything instead of shifting the old pixels, and signals the change because
// scrollPositionY() now gives another value.
void TextControl::scrollContentsBy(int, int)
{
    viewport()->update();
    emit viewChanged();
}

void TextControl::timerEvent(QTimerEvent *event)
{
    if (event->timerId() != m_blink.timerId()) {
        QAbstractScrollArea::timerEvent(event);
        return;
    }
    m_caretVisible = !m_caretVisible;
    // Only the caret's own rectangle is repainted on a tick, two pixels larger on each side to
    // cover its fractional edges.
    viewport()->update(caretRect().toAlignedRect().adjusted(-2, -2, 2, 2));
}

void TextControl::focusInEvent(QFocusEvent *event)
{
    QAbstractScrollArea::focusInEvent(event);
    restartBlink();
    viewport()->update();
}

void TextControl::focusOutEvent(QFocusEvent *event)
{
    QAbstractScrollArea::focusOutEvent(event);
    m_blink.stop();
    m_caretVisible = false;
    viewport()->update();
}

// A cursor of another document, such as that of an inactive header, is ignored; every position in
// this class counts within the active part.
void TextControl::setTextCursor(const QTextCursor &cursor)
{
    if (cursor.document() != activeText())
        return;
    m_cursor = cursor;
    cursorChanged();
}

// Places the caret and drops the selection, so it has to be called before setSelectionLength(). A
// negative position means the end. characterCount() includes the final paragraph separator, so
// "abc" counts 4 and ends at position 3.
void TextControl::setSelectionStart(int position)
{
    const int end = activeText()->characterCount() - 1;
    m_cursor.setPosition(position < 0 ? end : qBound(0, position, end));
    cursorChanged();
}

// Selects from the present start, with the caret at the far end. The range stops at the end of the
// text: start 5 and length 10 in a text ending at 12 select 5 to 12. A negative length selects
// everything up to the end.
void TextControl::setSelectionLength(int length)
{
    const int end = activeText()->characterCount() - 1;
    const int start = m_cursor.selectionStart();
    m_cursor.setPosition(start);
    m_cursor.setPosition(length < 0 ? end : qBound(start, start + length, end), QTextCursor::KeepAnchor);
    cursorChanged();
}

QString TextControl::selectedText() const
{
    QString text = m_cursor.selectedText();
    // Qt reports paragraph breaks as U+2029. Line separators within a paragraph stay as they are
    // here, whereas copy() turns them into newlines too.
    text.replace(QChar::ParagraphSeparator, QLatin1Char('\n'));
    return text;
}

// Replaces the selection, or inserts at the caret, and returns false if a field is in the way.
// Newlines start paragraphs. m_readOnly is not consulted here: typeText(), paste() and
// insertDocument() test it before they call.
bool TextControl::setSelectedText(const QString &text)
{
    if (insideField())
        return false;
    // The format is read before the old text goes, so the new text looks like what it replaces.
    // Next to a field it may carry the field's mark, which has to come off or the new text would
    // be taken for part of the field.
    QTextCharFormat format = m_cursor.charFormat();
    MergeField::unmark(format);
    // The edit block makes the removal and all the insertions a single undo step.
    m_cursor.beginEditBlock();
    m_cursor.removeSelectedText();
    const QStringList parts = QString(text).replace(QStringLiteral("\r\n"), QStringLiteral("\n")).split(QLatin1Char('\n'));
    for (int i = 0; i < parts.size(); ++i) {
        if (i > 0)
            m_cursor.insertBlock();
        QString part = parts[i];
        const qsizetype page = part.indexOf(QLatin1Char('\f'));
        if (page < 0) {
            m_cursor.insertText(part, format);
            continue;
        }
        // A form feed is a page break: the text after it starts a new page.
        const QStringList pages = part.split(QLatin1Char('\f'));
        for (int k = 0; k < pages.size(); ++k) {
            if (k > 0) {
                // Starting from the current block format keeps alignment and indents. For "a\fb",
                // "a" stays in its paragraph and "b" gets a new one with the page break before it.
                QTextBlockFormat block = m_cursor.blockFormat();
                block.setPageBreakPolicy(QTextFormat::PageBreak_AlwaysBefore);
                m_cursor.insertBlock(block);
            }
            m_cursor.insertText(pages[k], format);
        }
    }
    m_cursor.endEditBlock();
    edited(EditKind::Input);
    cursorChanged();
    return true;
}

void TextControl::setOverwriteMode(bool overwrite)
{
    m_overwrite = overwrite;
    viewport()->update();
    emit editStateChanged();
}

QTextCharFormat TextControl::selectionFormat() const
{
    return m_cursor.charFormat();
}

// Without a selection only the cursor's own format changes, and the next typed text picks it up
// through charFormat(). The document is untouched then, so edited() is not called.
void TextControl::mergeSelectionFormat(const QTextCharFormat &format)
{
    if (m_readOnly)
        return;
    if (m_cursor.hasSelection()) {
        m_cursor.mergeCharFormat(format);
        edited(EditKind::Formatting);
    } else {
        m_cursor.mergeCharFormat(format);
    }
    viewport()->update();
    emit editStateChanged();
}

// The one colour of the selected text, or an invalid QColor when it has several. Text without a
// colour of its own counts as black, so plain text beside explicitly black text still gives one
// colour.
QColor TextControl::selectionTextColor() const
{
    auto colourOf = [](const QTextCharFormat &f) {
        return f.foreground().style() == Qt::NoBrush ? QColor(Qt::black) : f.foreground().color();
    };
    if (!m_cursor.hasSelection())
        return colourOf(m_cursor.charFormat());
    const int from = m_cursor.selectionStart();
    const int to = m_cursor.selectionEnd();
    QColor found;
    for (QTextBlock block = activeText()->findBlock(from); block.isValid() && block.position() < to; block = block.next()) {
        for (QTextBlock::iterator it = block.begin(); !it.atEnd(); ++it) {
            const QTextFragment f = it.fragment();
            // The first and last blocks can hold fragments outside the selection; these must not
            // influence the result.
            if (!f.isValid() || f.position() + f.length() <= from || f.position() >= to)
                continue;
            const QColor c = colourOf(f.charFormat());
            if (found.isValid() && c != found)
                return {};
            found = c;
        }
    }
    // A selection without any fragment, such as a lone paragraph break, falls back to the cursor's
    // format.
    return found.isValid() ? found : colourOf(m_cursor.charFormat());
}

void TextControl::setSelectionTextColor(const QColor &colour)
{
    QTextCharFormat format;
    format.setForeground(colour);
    mergeSelectionFormat(format);
}

void TextControl::mergeParagraphFormat(const QTextBlockFormat &format)
{
    if (m_readOnly)
        return;
    m_cursor.mergeBlockFormat(format);
    edited(EditKind::Formatting);
    viewport()->update();
    emit editStateChanged();
}

// Reports a change of the active part to the document. The edit may have removed the current
// field; field() then answers with id 0 and the stored id is dropped, so it never names a field
// that is gone.
void TextControl::edited(EditKind kind)
{
    m_document->noteEdit(activeText(), kind);
    if (m_currentField != 0 && m_document->field(m_currentField).id == 0)
        m_currentField = 0;
}

// Acts on the active part alone. The step may remove or bring back fields, so the current field is
// forgotten.
void TextControl::undo()
{
    m_document->undo(m_part);
    m_currentField = 0;
    cursorChanged();
}

void TextControl::redo()
{
    m_document->redo(m_part);
    m_currentField = 0;
    cursorChanged();
}

bool TextControl::canPaste() const
{
    if (m_readOnly)
        return false;
    const QMimeData *data = QApplication::clipboard()->mimeData();
    return data && (data->hasFormat(RichMime) || data->hasFormat(RtfMime) || data->hasText());
}

void TextControl::copy() const
{
    if (!m_cursor.hasSelection())
        return;
    // Works on a copy of the cursor, so widening the copied range to whole fields leaves the
    // visible selection alone.
    QTextCursor whole = m_cursor;
    widenToFields(whole);
    auto *data = new QMimeData;
    // Headers and footers are copied as plain text only.
    if (m_part == Part::Body) {
        const QByteArray rtf = m_document->fragment(whole)->save(Format::Rtf);
        data->setData(RichMime, rtf);
        data->setData(RtfMime, rtf);
    }
    QString text = whole.selectedText();
    text.replace(QChar::ParagraphSeparator, QLatin1Char('\n')).replace(QChar::LineSeparator, QLatin1Char('\n'));
    data->setText(text);
    // The clipboard takes ownership of data.
    QApplication::clipboard()->setMimeData(data);
}

void TextControl::cut()
{
    if (m_readOnly || !m_cursor.hasSelection())
        return;
    // copy() and deleteSelection() both widen to whole fields, so the clipboard receives exactly
    // the text that is removed.
    copy();
    deleteSelection();
}

// Takes the richest form that the active part accepts: RTF goes into the body only, and a header
// or footer gets the plain text.
void TextControl::paste()
{
    if (m_readOnly)
        return;
    const QMimeData *data = QApplication::clipboard()->mimeData();
    if (!data)
        return;
    if (insideField())
        return;
    const QString format = data->hasFormat(RichMime) ? RichMime : data->hasFormat(RtfMime) ? RtfMime : QString();
    if (m_part == Part::Body && !format.isEmpty()) {
        try {
            m_document->insert(m_cursor, data->data(format), Format::Rtf);
            cursorChanged();
            return;
        } catch (const Error &) {
            // not readable as RTF: take its plain text below
        }
    }
    if (data->hasText())
        setSelectedText(data->text());
}

// The selection holds part of a field, or the caret stands inside one.
bool TextControl::insideField() const
{
    if (m_part != Part::Body)
        return false;
    // touchesField() is also true for a field that lies wholly within the selection, so that
    // counts as well.
    if (m_cursor.hasSelection())
        return touchesField(m_cursor.selectionStart(), m_cursor.selectionEnd());
    const int id = m_document->fieldAt(m_cursor.position());
    // The position just before a field is free, since text inserted there stays outside it. With a
    // field from 5 to 9, caret 5 passes and caret 6 does not.
    return id != 0 && m_document->field(id).start != m_cursor.position();
}

bool TextControl::insertDocument(const QByteArray &bytes, Format format)
{
    if (m_readOnly || insideField())
        return false;
    // A header or footer takes plain text only; any other format is refused.
    if (m_part != Part::Body) {
        if (format != Format::Text)
            return false;
        return setSelectedText(DocumentFormats::decodeText(bytes));
    }
    m_document->insert(m_cursor, bytes, format);
    cursorChanged();
    return true;
}

void TextControl::deleteSelection()
{
    if (m_readOnly || !m_cursor.hasSelection())
        return;
    // Widening first keeps a field from being cut in two when the selection ends inside it.
    widenToFields(m_cursor);
    m_cursor.removeSelectedText();
    edited(EditKind::Deletion);
    cursorChanged();
}

void TextControl::selectAll()
{
    m_cursor.select(QTextCursor::Document);
    // Passing false keeps the view where it is instead of jumping to the end of the document.
    cursorChanged(false);
}

// Ranges that merely meet do not touch. For a field from 5 to 9, the range 8 to 12 touches it and
// 9 to 12 does not.
bool TextControl::touchesField(int from, int to) const
{
    if (m_part != Part::Body)
        return false;
    for (const FieldInfo &f : m_document->fields())
        if (f.start < to && f.end > from)
            return true;
    return false;
}

// A selection that holds part of a field takes the whole field.
void TextControl::widenToFields(QTextCursor &cursor) const
{
    if (m_part != Part::Body || !cursor.hasSelection())
        return;
    int from = cursor.selectionStart();
    int to = cursor.selectionEnd();
    // Both ends grow outwards only: a selection from 3 to 7 over a field from 5 to 9 becomes 3 to
    // 9.
    for (const FieldInfo &f : m_document->fields()) {
        if (f.start < to && f.end > from) {
            from = qMin(from, f.start);
            to = qMax(to, f.end);
        }
    }
    // The direction is read before the cursor moves and restored after, so the next Shift+arrow
    // goes on from the end the user was moving.
    const bool forward = cursor.anchor() <= cursor.position();
    cursor.setPosition(forward ? from : to);
    cursor.setPosition(forward ? to : from, QTextCursor::KeepAnchor);
}

// The caret never stands inside a field: it jumps to the field's edge in
// the direction it moves.
void TextControl::skipFields(bool forward, bool keepAnchor)
{
    if (m_part != Part::Body)
        return;
    const int position = m_cursor.position();
    for (const FieldInfo &f : m_document->fields()) {
        // Both edges are allowed positions. With a field from 5 to 9, a step right to 6 ends at 9
        // and a step left to 8 ends at 5.
        if (position > f.start && position < f.end) {
            m_cursor.setPosition(forward ? f.end : f.start, keepAnchor ? QTextCursor::KeepAnchor : QTextCursor::MoveAnchor);
            return;
        }
    }
}

// Returns false when nothing could be typed, which keyPressEvent() answers with a beep.
// Overwriting is done by selecting the characters ahead and letting setSelectedText() replace
// them.
bool TextControl::typeText(const QString &text)
{
    if (m_readOnly || text.isEmpty())
        return false;
    if (m_overwrite && !m_cursor.hasSelection() && !m_cursor.atBlockEnd()) {
        // Overwriting directly before a field would eat into it, so the key is refused.
        if (m_part == Part::Body && m_document->fieldAt(m_cursor.position()) != 0)
            return false;
        QTextCursor next = m_cursor;
        next.movePosition(QTextCursor::NextCharacter, QTextCursor::KeepAnchor, int(text.size()));
        // If the characters to be overwritten reach a field or the end of the paragraph, none are
        // replaced. Three characters typed with two left in the paragraph are all inserted.
        if (touchesField(next.selectionStart(), next.selectionEnd()) || next.selectedText().contains(QChar::ParagraphSeparator))
            next.setPosition(m_cursor.position());
        m_cursor = next;
    }
    return setSelectedText(text);
}

// Deletes the selection if there is one, else a whole field next to the caret, else one character
// or word. At the start or end of the text no selection arises and nothing changes.
void TextControl::deleteAtCaret(bool forward, bool word)
{
    if (m_readOnly)
        return;
    if (m_cursor.hasSelection()) {
        deleteSelection();
        return;
    }
    const int position = m_cursor.position();
    // The index of the character to be deleted: the one at the caret going forward, the one before
    // it going back. With a field from 5 to 9 and the caret at 9, Backspace looks at 8 and removes
    // the field.
    const int neighbour = forward ? position : position - 1;
    if (m_part == Part::Body && neighbour >= 0) {
        if (const int id = m_document->fieldAt(neighbour)) {
            deleteField(id, true);
            return;
        }
    }
    if (word)
        m_cursor.movePosition(forward ? QTextCursor::NextWord : QTextCursor::PreviousWord, QTextCursor::KeepAnchor);
    else
        m_cursor.movePosition(forward ? QTextCursor::NextCharacter : QTextCursor::PreviousCharacter, QTextCursor::KeepAnchor);
    if (!m_cursor.hasSelection())
        return;
    deleteSelection();
}

// Needs a caret inside a table, which keyPressEvent() checks before calling. The content of the
// cell reached is selected, so typing replaces it.
void TextControl::nextCell(bool backward)
{
    QTextTable *table = m_cursor.currentTable();
    const QTextTableCell cell = table->cellAt(m_cursor);
    int row = cell.row();
    // Going forward steps over the whole width of a merged cell: from column 1 with a span of 2
    // the next column is 3, which in a table of three columns means the start of the next row.
    int column = backward ? cell.column() - 1 : cell.column() + cell.columnSpan();
    if (column >= table->columns()) {
        column = 0;
        ++row;
    } else if (column < 0) {
        column = table->columns() - 1;
        --row;
    }
    if (row < 0)
        return;
    // Going on from the last cell adds a row below it; going back from the first cell does
    // nothing.
    if (row >= table->rows()) {
        if (!m_document->insertRows(m_cursor, true))
            return;
        edited(EditKind::Input);
    }
    m_cursor = table->cellAt(row, column).firstCursorPosition();
    m_cursor.setPosition(table->cellAt(row, column).lastCursorPosition().position(), QTextCursor::KeepAnchor);
}

// The format at the cursor decides for the whole selection, so a mixed selection becomes uniform.
// Weights from DemiBold up count as bold. The default branch is underline.
void TextControl::toggleFormat(QTextFormat::Property property)
{
    const QTextCharFormat current = m_cursor.charFormat();
    QTextCharFormat format;
    switch (property) {
    case QTextFormat::FontWeight:
        format.setFontWeight(current.fontWeight() >= QFont::DemiBold ? QFont::Normal : QFont::Bold);
        break;
    case QTextFormat::FontItalic:
        format.setFontItalic(!current.fontItalic());
        break;
    default:
        format.setFontUnderline(!current.fontUnderline());
        break;
    }
    mergeSelectionFormat(format);
}

// Handles the navigation keys and returns false for the others. Shift keeps the anchor and so
// extends the selection; Control turns characters into words and line ends into document ends.
bool TextControl::moveCursor(QKeyEvent *event)
{
    const bool shift = event->modifiers() & Qt::ShiftModifier;
    const bool control = event->modifiers() & Qt::ControlModifier;
    const QTextCursor::MoveMode mode = shift ? QTextCursor::KeepAnchor : QTextCursor::MoveAnchor;
    QTextCursor::MoveOperation operation = QTextCursor::NoMove;
    bool forward = true;
    switch (event->key()) {
    case Qt::Key_Left: operation = control ? QTextCursor::PreviousWord : QTextCursor::Left; forward = false; break;
    case Qt::Key_Right: operation = control ? QTextCursor::NextWord : QTextCursor::Right; break;
    case Qt::Key_Up: operation = QTextCursor::Up; forward = false; break;
    case Qt::Key_Down: operation = QTextCursor::Down; break;
    case Qt::Key_Home: operation = control ? QTextCursor::Start : QTextCursor::StartOfLine; forward = false; break;
    case Qt::Key_End: operation = control ? QTextCursor::End : QTextCursor::EndOfLine; break;
    case Qt::Key_PageUp:
    case Qt::Key_PageDown: {
        forward = event->key() == Qt::Key_PageDown;
        // The caret's place is taken before scrolling. Hit testing the same spot of the view
        // afterwards finds the text one view further on and keeps the caret at its height on the
        // screen.
        const QRectF caret = caretRect();
        const qreal step = viewport()->height() * (forward ? 1 : -1);
        verticalScrollBar()->setValue(verticalScrollBar()->value() + int(step));
        const int position = hitTest(QPointF(caret.left(), caret.center().y()));
        if (position >= 0)
            m_cursor.setPosition(position, mode);
        skipFields(forward, shift);
        cursorChanged(false);
        return true;
    }
    default:
        return false;
    }
    // Left and Right without Shift only collapse a selection to its edge: from 3 to 8, Left goes
    // to 3 and Right to 8.
    if (!shift && m_cursor.hasSelection() && (operation == QTextCursor::Left || operation == QTextCursor::Right)) {
        const int edge = operation == QTextCursor::Left ? m_cursor.selectionStart() : m_cursor.selectionEnd();
        m_cursor.setPosition(edge);
    } else {
        m_cursor.movePosition(operation, mode);
    }
    // The plain move may have ended inside a field, so this has to follow it.
    skipFields(forward, shift);
    m_currentField = 0;
    cursorChanged();
    return true;
}

// Returns true once a key is recognised, even if its command found nothing to do, so the key is
// not handled a second time. Copy and Select All come before the read-only test because they
// change nothing.
bool TextControl::handleShortcut(QKeyEvent *event)
{
    if (event == QKeySequence::Copy || (event->key() == Qt::Key_Insert && event->modifiers() == Qt::ControlModifier)) {
        copy();
        return true;
    }
    if (event == QKeySequence::SelectAll) {
        selectAll();
        return true;
    }
    if (m_readOnly)
        return false;
    if (event == QKeySequence::Cut || (event->key() == Qt::Key_Delete && event->modifiers() == Qt::ShiftModifier)) {
        cut();
    } else if (event == QKeySequence::Paste || (event->key() == Qt::Key_Insert && event->modifiers() == Qt::ShiftModifier)) {
        paste();
    } else if (event == QKeySequence::Undo) {
        undo();
    } else if (event == QKeySequence::Redo || (event->key() == Qt::Key_Y && event->modifiers() == Qt::ControlModifier)) {
        redo();
    } else if (event == QKeySequence::Bold) {
        toggleFormat(QTextFormat::FontWeight);
    } else if (event == QKeySequence::Italic) {
        toggleFormat(QTextFormat::FontItalic);
    } else if (event == QKeySequence::Underline) {
        toggleFormat(QTextFormat::FontUnderline);
    } else if (event->modifiers() == Qt::ControlModifier
               && (event->key() == Qt::Key_L || event->key() == Qt::Key_E || event->key() == Qt::Key_R || event->key() == Qt::Key_J)) {
        QTextBlockFormat format;
        format.setAlignment(event->key() == Qt::Key_L   ? Qt::AlignLeft
                            : event->key() == Qt::Key_E ? Qt::AlignHCenter
                            : event->key() == Qt::Key_R ? Qt::AlignRight
                                                        : Qt::AlignJustify);
        mergeParagraphFormat(format);
    } else {
        return false;
    }
    return true;
}

// keyDown goes out first, so listeners see each key before the control acts on it. Navigation and
// shortcuts come before the read-only test and work without editing. Shift+Delete is taken there
// as Cut and never reaches the Delete case below.
void TextControl::keyPressEvent(QKeyEvent *event)
{
    emit keyDown(event->key(), event->modifiers());
    if (moveCursor(event) || handleShortcut(event)) {
        event->accept();
        return;
    }
    if (m_readOnly) {
        QAbstractScrollArea::keyPressEvent(event);
        return;
    }
    const bool control = event->modifiers() & Qt::ControlModifier;
    switch (event->key()) {
    case Qt::Key_Backspace:
        deleteAtCaret(false, control);
        return;
    case Qt::Key_Delete:
        deleteAtCaret(true, control);
        return;
    case Qt::Key_Return:
    case Qt::Key_Enter:
        // Shift+Enter breaks the line within the paragraph. Control+Enter types a form feed, which
        // setSelectedText() turns into a page break; in a header or footer it is an ordinary new
        // paragraph.
        if (event->modifiers() & Qt::ShiftModifier)
            typeText(QString(QChar::LineSeparator));
        else if (control && m_part == Part::Body)
            typeText(QStringLiteral("\f"));
        else
            typeText(QStringLiteral("\n"));
        return;
    case Qt::Key_Tab:
    case Qt::Key_Backtab: {
        const bool backward = event->key() == Qt::Key_Backtab || (event->modifiers() & Qt::ShiftModifier);
        // The base class is called by name because this class's own focusNextPrevChild() returns
        // false while the text can be edited, and focus would not move.
        if (control || (backward && !m_cursor.currentTable()))
            QAbstractScrollArea::focusNextPrevChild(!backward);
        else if (m_cursor.currentTable()) {
            nextCell(backward);
            cursorChanged();
        } else {
            typeText(QStringLiteral("\t"));
        }
        return;
    }
    case Qt::Key_Insert:
        // The window decides what the Insert key does (it sees keyDown first).
        return;
    default:
        break;
    }
    const QString text = event->text();
    if (!text.isEmpty() && !control && text.at(0).isPrint()) {
        if (!typeText(text))
            QApplication::beep();
        event->accept();
        return;
    }
    QAbstractScrollArea::keyPressEvent(event);
}

// A document being written keeps Tab, as a word processor does: it goes
// from cell to cell in a table and types a tab elsewhere. Ctrl+Tab, and
// Shift+Tab outside a table, go on along the window's Tab order
// (keyPressEvent); a document that is only shown lets Tab pass as well.
bool TextControl::focusNextPrevChild(bool next)
{
    // Returning false tells Qt that focus did not move, so Tab arrives in keyPressEvent() as a
    // key.
    if (!m_readOnly)
        return false;
    return QAbstractScrollArea::focusNextPrevChild(next);
}

// Only committed text is typed, through the same path as the keyboard, so read-only mode,
// overwriting and fields apply to it too.
void TextControl::inputMethodEvent(QInputMethodEvent *event)
{
    if (!event->commitString().isEmpty())
        typeText(event->commitString());
    event->accept();
}

QVariant TextControl::inputMethodQuery(Qt::InputMethodQuery query) const
{
    switch (query) {
    case Qt::ImCursorRectangle:
        return caretRect().toRect();
    // Counted from the start of the block, because the surrounding text given below is that
    // block's text.
    case Qt::ImCursorPosition:
        return m_cursor.position() - m_cursor.block().position();
    case Qt::ImSurroundingText:
        return m_cursor.block().text();
    case Qt::ImEnabled:
        return !m_readOnly;
    default:
        return QAbstractScrollArea::inputMethodQuery(query);
    }
}

void TextControl::mousePressEvent(QMouseEvent *event)
{
    if (event->button() != Qt::LeftButton) {
        QAbstractScrollArea::mousePressEvent(event);
        return;
    }
    setFocus(Qt::MouseFocusReason);
    Part part = m_part;
    const int position = hitTest(event->position(), &part);
    if (position < 0)
        return;
    // The position found belongs to the new part's text, so the part has to be switched before the
    // cursor is set.
    if (part != m_part)
        setActivePart(part);
    // Shift+click goes past this to extend the selection instead. A click on a field returns
    // before m_dragging is set, so a small movement of the mouse does not change the selected
    // field.
    if (m_part == Part::Body && !(event->modifiers() & Qt::ShiftModifier)) {
        const int id = m_document->fieldAt(position);
        const FieldInfo field = m_document->field(id);
        // A click on a field's text (not on its far edge) selects it whole.
        if (id != 0 && position < field.end) {
            selectField(id);
            m_currentField = id;
            emit fieldClicked(id);
            return;
        }
    }
    m_currentField = 0;
    m_cursor.setPosition(position, event->modifiers() & Qt::ShiftModifier ? QTextCursor::KeepAnchor : QTextCursor::MoveAnchor);
    skipFields(true, event->modifiers() & Qt::ShiftModifier);
    m_dragging = true;
    cursorChanged(false);
}

// A drag stays in the part where it began; points over another part are ignored because their
// positions belong to another text. Fields reached on the way are taken in whole.
void TextControl::mouseMoveEvent(QMouseEvent *event)
{
    if (!m_dragging || !(event->buttons() & Qt::LeftButton))
        return;
    Part part = m_part;
    const int position = hitTest(event->position(), &part);
    if (position < 0 || part != m_part)
        return;
    m_cursor.setPosition(position, QTextCursor::KeepAnchor);
    widenToFields(m_cursor);
    cursorChanged(true);
}

void TextControl::mouseReleaseEvent(QMouseEvent *event)
{
    m_dragging = false;
    event->accept();
}

void TextControl::mouseDoubleClickEvent(QMouseEvent *event)
{
    const int position = hitTest(event->position());
    if (position < 0)
        return;
    // The first press of the double click has already selected the field, and a word selection
    // would break it up.
    if (m_part == Part::Body && m_document->fieldAt(position) != 0)
        return;
    m_cursor.setPosition(position);
    m_cursor.select(QTextCursor::WordUnderCursor);
    widenToFields(m_cursor);
    cursorChanged(false);
}

// Searches from the cursor and, if that fails, once more from the other end of the text. Qt starts
// beyond an existing selection, so repeated calls go from match to match. The text and flags are
// stored even if nothing is found.
bool TextControl::find(const QString &text, QTextDocument::FindFlags flags)
{
    if (text.isEmpty())
        return false;
    m_lastFind = text;
    m_lastFlags = flags;
    const bool backward = flags & QTextDocument::FindBackward;
    QTextCursor found = activeText()->find(text, m_cursor, flags);
    if (found.isNull()) {
        QTextCursor wrap(activeText());
        if (backward)
            wrap.movePosition(QTextCursor::End);
        found = activeText()->find(text, wrap, flags);
    }
    if (found.isNull())
        return false;
    m_cursor = found;
    cursorChanged();
    return true;
}

// Replaces the selection only if it matches the search text and touches no field, then moves to
// the next match, always forwards. With nothing suitable selected it therefore only finds, and the
// following call replaces.
bool TextControl::replaceSelection(const QString &text, const QString &replacement, QTextDocument::FindFlags flags)
{
    const Qt::CaseSensitivity sensitivity = flags & QTextDocument::FindCaseSensitively ? Qt::CaseSensitive : Qt::CaseInsensitive;
    if (m_cursor.hasSelection() && m_cursor.selectedText().compare(text, sensitivity) == 0
        && !touchesField(m_cursor.selectionStart(), m_cursor.selectionEnd())) {
        setSelectedText(replacement);
    }
    return find(text, flags & ~QTextDocument::FindBackward);
}

// Replaces from the start of the text to its end without wrapping, and returns how many matches
// were replaced. The user's cursor is not used for the search.
int TextControl::replaceAll(const QString &text, const QString &replacement, QTextDocument::FindFlags flags)
{
    if (text.isEmpty() || m_readOnly)
        return 0;
    int count = 0;
    QTextCursor search(activeText());
    QTextCursor edit(activeText());
    // This cursor only opens and closes the edit block, which makes all replacements one undo
    // step.
    edit.beginEditBlock();
    flags &= ~QTextDocument::FindBackward;
    for (;;) {
        const QTextCursor found = activeText()->find(text, search, flags);
        if (found.isNull())
            break;
        // Moving on before the field test lets the loop get past a match it must leave alone.
        search = found;
        if (touchesField(found.selectionStart(), found.selectionEnd()))
            continue;
        QTextCursor replace = found;
        QTextCharFormat format = replace.charFormat();
        replace.insertText(replacement, format);
        // The search resumes behind the inserted text, so replacing "a" with "aa" does not match
        // its own result for ever.
        search = replace;
        ++count;
    }
    edit.endEditBlock();
    if (count > 0)
        edited(EditKind::Input);
    viewport()->update();
    return count;
}

void TextControl::showFontDialog()
{
    FontDialog dialog(m_cursor.charFormat(), this);
    if (dialog.exec() == QDialog::Accepted)
        mergeSelectionFormat(dialog.charFormat());
}

void TextControl::showParagraphDialog()
{
    ParagraphDialog dialog(m_cursor.blockFormat(), m_unit == MeasureUnit::Metric, this);
    if (dialog.exec() == QDialog::Accepted)
        mergeParagraphFormat(dialog.blockFormat());
}

void TextControl::showFindDialog()
{
    FindReplaceDialog dialog(*this, false, this);
    dialog.exec();
}

void TextControl::showReplaceDialog()
{
    FindReplaceDialog dialog(*this, true, this);
    dialog.exec();
}

// Hands the caret's column to the dialog, whose width box applies to that column alone. The table
// changes only after OK.
void TextControl::showTableAttributesDialog()
{
    QTextTable *table = currentTable();
    if (!table)
        return;
    TableAttributesDialog dialog(*table, table->cellAt(m_cursor).column(), m_unit == MeasureUnit::Metric, this);
    if (dialog.exec() == QDialog::Accepted) {
        dialog.apply(*table);
        edited(EditKind::Formatting);
        viewport()->update();
    }
}

// Returns the new field's id, or 0 if none was made: fields belong to the body and cannot be added
// to a read-only text.
int TextControl::insertField(const QString &text, const QString &data)
{
    if (m_readOnly || m_part != Part::Body)
        return 0;
    const int id = m_document->insertField(m_cursor, text, data);
    if (id != 0)
        m_currentField = id;
    cursorChanged();
    return id;
}

void TextControl::setCurrentField(int id)
{
    // field() answers with id 0 for an unknown field, so a wrong id clears the current field
    // instead of being stored.
    m_currentField = m_document->field(id).id;
}

// Field positions count within the body, so nothing is selected while a header or footer is
// active.
bool TextControl::selectField(int id)
{
    const FieldInfo field = m_document->field(id);
    if (field.id == 0 || m_part != Part::Body)
        return false;
    m_cursor.setPosition(field.start);
    m_cursor.setPosition(field.end, QTextCursor::KeepAnchor);
    cursorChanged();
    return true;
}

bool TextControl::deleteField(int id, bool withText)
{
    if (m_readOnly || !m_document->deleteField(id, withText))
        return false;
    if (m_currentField == id)
        m_currentField = 0;
    cursorChanged();
    return true;
}

QString TextControl::imageFilters()
{
    return QStringLiteral("Pictures (*.png *.jpg *.jpeg *.bmp *.gif);;PNG (*.png);;JPEG (*.jpg *.jpeg);;Bitmap (*.bmp);;GIF (*.gif)");
}

void TextControl::insertPicture(const QString &path)
{
    if (m_readOnly)
        return;
    // The file is read and decoded before the document is touched, so an Error thrown by
    // readFile() reaches the caller with the text unchanged.
    const Picture picture = Picture::fromFileBytes(readFile(path));
    m_document->insertPicture(m_cursor, picture);
    cursorChanged();
}

// The picture is placed at a given point and not at the caret, so the cursor stays put and a
// repaint is enough.
void TextControl::insertFixedPicture(const QString &path, int left, int top)
{
    if (m_readOnly)
        return;
    const Picture picture = Picture::fromFileBytes(readFile(path));
    m_document->placeFixedPicture(picture, left, top);
    viewport()->update();
}

bool TextControl::canInsertTable() const
{
    return !m_readOnly && m_part == Part::Body && m_document->canInsertTable(m_cursor);
}

bool TextControl::insertTable(int rows, int columns)
{
    if (!canInsertTable() || !m_document->insertTable(m_cursor, rows, columns))
        return false;
    cursorChanged();
    return true;
}

// Null outside a table and in headers and footers. The caret and selection methods below rely on
// this to do nothing there.
QTextTable *TextControl::currentTable() const
{
    return m_part == Part::Body ? m_cursor.currentTable() : nullptr;
}

// Counts from 1, so that 0 can mean that the caret is in no table.
int TextControl::caretRow() const
{
    QTextTable *table = currentTable();
    return table ? table->cellAt(m_cursor).row() + 1 : 0;
}

int TextControl::caretColumn() const
{
    QTextTable *table = currentTable();
    return table ? table->cellAt(m_cursor).column() + 1 : 0;
}

// As in the other row and column methods below, the document does the work and refuses by
// returning false; the caret and signals follow only after success.
bool TextControl::insertColumn(bool right)
{
    if (m_readOnly || !m_document->insertColumn(m_cursor, right))
        return false;
    cursorChanged();
    return true;
}

bool TextControl::insertRows(bool below, int count)
{
    if (m_readOnly || !m_document->insertRows(m_cursor, below, count))
        return false;
    cursorChanged();
    return true;
}

bool TextControl::deleteRows()
{
    if (m_readOnly || !m_document->deleteRows(m_cursor))
        return false;
    cursorChanged();
    return true;
}

bool TextControl::deleteColumn()
{
    if (m_readOnly || !m_document->deleteColumn(m_cursor))
        return false;
    cursorChanged();
    return true;
}

// Selects from the start of the first cell to the end of the last one, with the caret at the end.
bool TextControl::selectTable()
{
    QTextTable *table = currentTable();
    if (!table)
        return false;
    m_cursor.setPosition(table->cellAt(0, 0).firstPosition());
    m_cursor.setPosition(table->cellAt(table->rows() - 1, table->columns() - 1).lastPosition(), QTextCursor::KeepAnchor);
    cursorChanged();
    return true;
}

bool TextControl::selectRow()
{
    QTextTable *table = currentTable();
    if (!table)
        return false;
    const int row = table->cellAt(m_cursor).row();
    m_cursor.setPosition(table->cellAt(row, 0).firstPosition());
    // The last column bounds the selection, so the row is covered whichever of its cells holds the
    // caret.
    m_cursor.setPosition(table->cellAt(row, table->columns() - 1).lastPosition(), QTextCursor::KeepAnchor);
    cursorChanged();
    return true;
}

bool TextControl::selectCell()
{
    QTextTable *table = currentTable();
    if (!table)
        return false;
    const QTextTableCell cell = table->cellAt(m_cursor);
    m_cursor.setPosition(cell.firstPosition());
    m_cursor.setPosition(cell.lastPosition(), QTextCursor::KeepAnchor);
    cursorChanged();
    return true;
}

} // namespace richtext
