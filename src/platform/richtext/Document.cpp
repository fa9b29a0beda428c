/*
 * Keeps a rich text as five QTextDocuments, a body plus headers and footers, all laid out in twips
 * on one page geometry. Content comes in as text, as bytes read through DocumentFormats or from
 * another document, and the body's margins are set again from the geometry whenever the documents
 * are replaced. Merge fields are not stored anywhere as objects: they are runs of characters
 * marked with format properties, found by scanning the text. Pictures live in a table by name and
 * are registered in each of the five documents, while fixed pictures hang on cursors that move
 * with the body text. Editing methods change the text first and call noteEdit() afterwards, so
 * that the list of edit kinds matches Qt's undo stack. Painting scales the page to a target
 * rectangle and is shared by the screen and the printer.
 */
#include "Document.h"

#include "DocumentFormats.h"
#include "LayoutUnits.h"
#include "RichTextError.h"

#include <QFile>
#include <QFileInfo>
#include <QPagedPaintDevice>
#include <QPainter>
#include <QTextBlock>
#include <QTextDocument>
#include <QTextDocumentFragment>
#include <QTextFrame>
#include <QTextLayout>
#include <QTextTable>

#include <atomic>

namespace richtext {

namespace {

// Picture names are unique in the whole program, so that content copied
// from one document to another keeps its pictures' names.
QString newPictureName()
{
    // The counter is atomic, so two threads that add pictures at the same moment still get
    // different numbers. The first name is "picture:1".
    static std::atomic<int> last{0};
    return QStringLiteral("picture:%1").arg(++last);
}

const QFont &defaultFont()
{
    // Built on first use and not at program start, because QFont needs the application object to
    // exist.
    static const QFont font = [] {
        QFont f(QStringLiteral("Times New Roman"));
        f.setPointSizeF(12);
        return f;
    }();
    return font;
}

// Walks the text in document order and returns one entry for each run of characters with the same
// field id. Positions are absolute and the end is exclusive. They hold only until the next edit,
// so callers scan again instead of keeping the list.
QList<FieldInfo> scanFields(const QTextDocument *text)
{
    QList<FieldInfo> found;
    for (QTextBlock block = text->begin(); block.isValid(); block = block.next()) {
        for (QTextBlock::iterator it = block.begin(); !it.atEnd(); ++it) {
            const QTextFragment fragment = it.fragment();
            if (!fragment.isValid())
                continue;
            const QTextCharFormat format = fragment.charFormat();
            const int id = MergeField::idOf(format);
            if (id == 0)
                continue;
            // Qt splits a run wherever its formatting changes, so a field with one bold word
            // arrives as several fragments. Fragments with the same id whose positions meet are
            // joined: 10 to 14 and 14 to 20 become one field from 10 to 20. Data and protection
            // are those of the first fragment.
            if (!found.isEmpty() && found.last().id == id && found.last().end == fragment.position()) {
                found.last().end += fragment.length();
                found.last().text += fragment.text();
                continue;
            }
            found.append({id, fragment.position(), fragment.position() + fragment.length(), fragment.text(),
                          format.stringProperty(MergeField::DataProperty), format.boolProperty(MergeField::ProtectedProperty)});
        }
    }
    return found;
}

// Both ranges exclude their end, so ranges that only meet do not touch. For a field from 10 to 20,
// the range 20 to 25 is free, while 19 to 25 overlaps.
bool touchesField(const QList<FieldInfo> &fields, int from, int to)
{
    for (const FieldInfo &f : fields)
        if (f.start < to && f.end > from)
            return true;
    return false;
}

// Puts plain text in place of a range in the given formatting; each line
// break starts a new paragraph of the same kind.
void replaceRange(QTextDocument *text, int start, int end, const QString &value, const QTextCharFormat &format)
{
    QTextCursor cursor(text);
    cursor.setPosition(start);
    cursor.setPosition(end, QTextCursor::KeepAnchor);
    cursor.removeSelectedText();
    QString normalised = value;
    // The pair must be replaced before the single carriage return, or a Windows line end would
    // count as two breaks and leave an empty paragraph between the lines.
    normalised.replace(QStringLiteral("\r\n"), QStringLiteral("\n")).replace(QLatin1Char('\r'), QLatin1Char('\n'));
    // An empty value splits into one empty string, so the range is removed and nothing is put in
    // its place.
    const QStringList lines = normalised.split(QLatin1Char('\n'));
    for (int i = 0; i < lines.size(); ++i) {
        if (i > 0)
            cursor.insertBlock(cursor.blockFormat(), format);
        cursor.insertText(lines[i], format);
    }
}

QTextCharFormat formatAt(const QTextDocument *text, int position)
{
    // QTextCursor takes only a non-const document. Nothing is changed through this one.
    QTextCursor cursor(const_cast<QTextDocument *>(text));
    // A cursor reports the format of the character before it, so it has to stand one place further
    // on to report the character at the given position.
    cursor.setPosition(position + 1);
    return cursor.charFormat();
}

// Cells have the table's space between their edge and their text at the
// left and right, as RTF rows do; cells added later get it too.
void padCells(QTextTable *table)
{
    const QTextTableFormat format = table->format();
    const int gap = format.hasProperty(DocumentFormats::CellGapProperty) ? format.intProperty(DocumentFormats::CellGapProperty)
                                                                          : DocumentFormats::DefaultCellPadding;
    for (int r = 0; r < table->rows(); ++r) {
        for (int c = 0; c < table->columns(); ++c) {
            QTextTableCell cell = table->cellAt(r, c);
            QTextTableCellFormat cellFormat = cell.format().toTableCellFormat();
            // A cell that already has a left padding keeps its own values, which lets this run
            // again over a whole table after rows or columns are added. A merged cell is met once
            // for each grid place it covers and is changed only the first time.
            if (cellFormat.hasProperty(QTextFormat::TableCellLeftPadding))
                continue;
            cellFormat.setLeftPadding(LayoutUnits::toFormat(gap));
            cellFormat.setRightPadding(LayoutUnits::toFormat(gap));
            cellFormat.setTopPadding(0);
            cellFormat.setBottomPadding(0);
            cell.setFormat(cellFormat);
        }
    }
}

// Adds a table before the tables nested in it, and also looks inside plain frames. The result
// follows the frame tree, so a caller that needs text order must sort it.
void collectTables(QTextFrame *frame, QList<QTextTable *> &tables)
{
    for (QTextFrame *child : frame->childFrames()) {
        if (auto *table = qobject_cast<QTextTable *>(child))
            tables.append(table);
        collectTables(child, tables);
    }
}

} // namespace

Document::Document(QObject *parent)
    : QObject(parent)
{
    std::array<QTextDocument *, 5> parts{};
    for (QTextDocument *&text : parts)
        text = new QTextDocument;
    adoptParts(parts);
}

Document::~Document() = default;

// Takes ownership of the five documents and deletes the ones held before. Cursors into the old
// documents are of no use afterwards, so callers that replace the text also have to replace
// m_fixed. The page geometry is applied last and must already be set in m_page.
void Document::adoptParts(const std::array<QTextDocument *, 5> &parts)
{
    for (QTextDocument *old : m_parts)
        delete old;
    // The kinds are keyed by document address, and a new document may get the address of a deleted
    // one, so no old entry may stay.
    m_undoKinds.clear();
    m_parts = parts;
    for (QTextDocument *text : m_parts) {
        text->setParent(this);
        LayoutUnits::prepare(*text);
        text->setDefaultFont(defaultFont());
        text->setUndoRedoEnabled(true);
        // m_quiet is read when the signal arrives, not when the connection is made, so one flag
        // silences all five documents during a bulk change.
        connect(text, &QTextDocument::contentsChanged, this, [this] {
            if (!m_quiet)
                emit changed();
        });
    }
    applyGeometry();
}

// Gives the body a page size, which makes Qt break it into pages, and puts the page margins on its
// root frame. The headers and footers get only a text width and so run on without page breaks.
void Document::applyGeometry()
{
    QTextDocument *text = body();
    text->setPageSize(QSizeF(m_page.width, m_page.height));
    QTextFrameFormat frame = text->rootFrame()->frameFormat();
    frame.setLeftMargin(LayoutUnits::toFormat(m_page.left));
    frame.setRightMargin(LayoutUnits::toFormat(m_page.right));
    frame.setTopMargin(LayoutUnits::toFormat(m_page.top));
    frame.setBottomMargin(LayoutUnits::toFormat(m_page.bottom));
    frame.setPadding(0);
    frame.setBorder(0);
    // Turning undo off throws away the undo history, so this is done only when the margins really
    // differ. Otherwise a call with the same geometry would cost the user their undo steps.
    if (frame != text->rootFrame()->frameFormat()) {
        // The margins are the page's, not an edit: an undo must not take
        // them back, so the body's undo history starts again here.
        text->setUndoRedoEnabled(false);
        text->rootFrame()->setFrameFormat(frame);
        text->setUndoRedoEnabled(true);
        // The stack was emptied above, so the recorded kinds have to go with it.
        m_undoKinds.remove(text);
    }
    for (size_t i = 1; i < m_parts.size(); ++i)
        m_parts[i]->setTextWidth(m_page.textWidth());
}

void Document::setHeaderFooterFlags(int flags)
{
    // Bits other than the four known ones are dropped, so a comparison of the flags with 0 tells
    // reliably whether there is any header or footer.
    m_headerFooterFlags = flags & (HeaderFooter::Header | HeaderFooter::FirstHeader | HeaderFooter::Footer | HeaderFooter::FirstFooter);
}

// Page 1 takes the first-page header if its flag is set and otherwise falls back to the normal
// one. With only FirstHeader set, page 1 has a header and page 2 gets a null pointer.
QTextDocument *Document::headerOf(int page) const
{
    if (page == 1 && (m_headerFooterFlags & HeaderFooter::FirstHeader))
        return part(Part::FirstHeader);
    return (m_headerFooterFlags & HeaderFooter::Header) ? part(Part::Header) : nullptr;
}

QTextDocument *Document::footerOf(int page) const
{
    if (page == 1 && (m_headerFooterFlags & HeaderFooter::FirstFooter))
        return part(Part::FirstFooter);
    return (m_headerFooterFlags & HeaderFooter::Footer) ? part(Part::Footer) : nullptr;
}

void Document::setPageGeometry(const PageGeometry &page)
{
    // The check runs before m_page is touched, so an exception from it leaves the page as it was.
    page.validate();
    // An unchanged geometry ends here, without a new layout or a signal.
    if (page == m_page)
        return;
    m_page = page;
    applyGeometry();
    emit pageGeometryChanged();
}

// Changes one value in a copy and passes on the whole geometry, so each single setter is checked
// against the other values in force at that moment. To change several values that are valid only
// together, set them in one call to setPageGeometry().
void Document::changePage(int PageGeometry::*value, int twips)
{
    PageGeometry page = m_page;
    page.*value = twips;
    setPageGeometry(page);
}

void Document::setPageWidth(int twips)
{
    changePage(&PageGeometry::width, twips);
}

void Document::setPageHeight(int twips)
{
    changePage(&PageGeometry::height, twips);
}

void Document::setMarginLeft(int twips)
{
    changePage(&PageGeometry::left, twips);
}

void Document::setMarginTop(int twips)
{
    changePage(&PageGeometry::top, twips);
}

void Document::setMarginRight(int twips)
{
    changePage(&PageGeometry::right, twips);
}

void Document::setMarginBottom(int twips)
{
    changePage(&PageGeometry::bottom, twips);
}

int Document::pageCount() const
{
    return qMax(1, body()->pageCount());
}

// Returns the distance from the top edge of the page to the line that holds the position. The top
// margin is included, because the body layout counts it. On a page 15840 high, a line at 17000 in
// the body is on page 2, and the result is 1160.
qreal Document::yOnPage(int position) const
{
    const QTextBlock block = body()->findBlock(position);
    if (!block.isValid())
        return m_page.top;
    const QRectF rect = body()->documentLayout()->blockBoundingRect(block);
    qreal y = rect.top();
    // A block's length counts its closing paragraph mark, so length minus one is the place after
    // the last character and the highest one a line can be asked for. A block without lines yet is
    // measured by its top alone.
    if (const QTextLayout *layout = block.layout(); layout && layout->lineCount() > 0)
        y += layout->lineForTextPosition(qBound(0, position - block.position(), block.length() - 1)).y();
    return y - (pageOfY(y) - 1) * qreal(m_page.height);
}

int Document::pageOfY(qreal y) const
{
    // The body layout is one tall strip with the pages one below another. With a height of 15840,
    // y 15839 is on page 1 and 15840 on page 2. Values above the strip count as page 1.
    return qMax(1, int(y / m_page.height) + 1);
}

// Goes by the line and not by the paragraph, so a position late in a long paragraph can be on a
// later page than the paragraph's start.
int Document::pageOfPosition(int position) const
{
    const QTextBlock block = body()->findBlock(position);
    if (!block.isValid())
        return 1;
    qreal y = body()->documentLayout()->blockBoundingRect(block).top();
    if (const QTextLayout *layout = block.layout(); layout && layout->lineCount() > 0)
        y += layout->lineForTextPosition(qBound(0, position - block.position(), block.length() - 1)).y();
    return qMin(pageOfY(y), pageCount());
}

bool Document::isEmpty() const
{
    // A text without content still counts one character, its closing paragraph mark. Headers and
    // footers are not looked at here.
    return body()->characterCount() <= 1 && m_fixed.isEmpty();
}

// Qt's stacks and the recorded kinds are cleared together, since undoKind() pairs them by
// position. The documents also count as unmodified afterwards.
void Document::resetHistory()
{
    for (QTextDocument *text : m_parts) {
        text->clearUndoRedoStacks();
        text->setModified(false);
    }
    m_undoKinds.clear();
}

// Replaces the body and the fixed pictures but leaves headers, footers and their flags alone.
// Signals are held back, so changed() is not sent, and the new text cannot be undone.
void Document::setText(const QString &text)
{
    m_quiet = true;
    QTextDocument *content = body();
    content->clear();
    // Clearing the document also resets its root frame and drops its resources, so the layout
    // settings, the margins and the pictures all have to be put back before the text goes in.
    LayoutUnits::prepare(*content);
    content->setDefaultFont(defaultFont());
    applyGeometry();
    for (auto it = m_pictures.cbegin(); it != m_pictures.cend(); ++it)
        content->addResource(QTextDocument::ImageResource, QUrl(it.key()), it.value().image);
    m_fixed.clear();
    QTextCursor cursor(content);
    cursor.insertText(text);
    resetHistory();
    m_quiet = false;
}

QString Document::text() const
{
    return body()->toPlainText();
}

QByteArray Document::save(Format format) const
{
    return DocumentFormats::write(*this, format);
}

// Reads into a separate document first, so an exception while reading leaves this one untouched.
// The page geometry here is kept, and the caller gets no changed() signal.
void Document::load(const QByteArray &bytes, Format format)
{
    Document fresh;
    fresh.m_imageFolder = m_imageFolder;
    fresh.m_page = m_page;
    fresh.applyGeometry();
    DocumentFormats::read(fresh, bytes, format);
    m_quiet = true;
    // The documents themselves are handed over and not copied, because the anchors of the fixed
    // pictures are cursors into them and stay valid only this way.
    std::array<QTextDocument *, 5> parts = fresh.m_parts;
    // The connections made by the temporary document would otherwise remain until it is destroyed
    // and send the signals there. adoptParts() makes new ones to this object.
    for (QTextDocument *text : parts)
        disconnect(text, nullptr, &fresh, nullptr);
    // After this the temporary document no longer refers to the parts, and adoptParts() then
    // changes their parent, so its destruction does not take them along.
    fresh.m_parts = {};
    adoptParts(parts);
    m_pictures = std::move(fresh.m_pictures);
    m_fixed = std::move(fresh.m_fixed);
    m_headerFooterFlags = fresh.m_headerFooterFlags;
    m_lastFieldId = fresh.m_lastFieldId;
    m_loaded = fresh.m_loaded;
    resetHistory();
    m_quiet = false;
}

// Registers the pictures in the headers and footers as well as in the body, so an image can be
// drawn wherever its name turns up. Names already present are overwritten, which does no harm
// because a name belongs to one picture.
void Document::copyPicturesFrom(const Document &other)
{
    for (auto it = other.m_pictures.cbegin(); it != other.m_pictures.cend(); ++it) {
        m_pictures.insert(it.key(), it.value());
        for (QTextDocument *text : m_parts)
            text->addResource(QTextDocument::ImageResource, QUrl(it.key()), it.value().image);
    }
}

// Replaces the cursor's selection with the body of the read content. Headers, footers and page
// settings of that content are not taken over.
void Document::insert(QTextCursor &cursor, const QByteArray &bytes, Format format)
{
    Document source;
    source.m_imageFolder = m_imageFolder;
    DocumentFormats::read(source, bytes, format);
    copyPicturesFrom(source);
    // The insertion and the new field numbers form one edit block, so that a single undo takes
    // back both.
    cursor.beginEditBlock();
    const int start = cursor.selectionStart();
    cursor.insertFragment(QTextDocumentFragment(source.body()));
    const int end = cursor.position();
    renumberFields(start, end);
    cursor.endEditBlock();
    for (const Anchored &fixed : source.m_fixed) {
        FixedPicture picture = fixed.picture;
        // The source body begins at start, so its positions shift by that much: an anchor at 12 in
        // content inserted at 40 becomes 52.
        picture.anchor = start + fixed.anchor.position();
        addFixedPicture(picture);
    }
    // Called after the edit block is closed, because only then does the undo stack count the new
    // step.
    noteEdit(body(), EditKind::Input);
}

// Makes a document of its own from the selection, on the same page geometry and with the pictures
// it may name. Fixed pictures, headers and footers are left out.
std::unique_ptr<Document> Document::fragment(const QTextCursor &selection) const
{
    auto copy = std::make_unique<Document>();
    copy->m_page = m_page;
    copy->applyGeometry();
    copy->copyPicturesFrom(*this);
    QTextCursor(copy->body()).insertFragment(selection.selection());
    // The copied fields keep their numbers, so the counter must go along. Otherwise a field added
    // to the copy could get a number already in use there.
    copy->m_lastFieldId = m_lastFieldId;
    copy->resetHistory();
    return copy;
}

void Document::append(const Document &other, bool onNewPage)
{
    copyPicturesFrom(other);
    QTextCursor cursor(body());
    cursor.movePosition(QTextCursor::End);
    cursor.beginEditBlock();
    const bool wasEmpty = body()->characterCount() <= 1;
    if (!wasEmpty)
        cursor.insertBlock();
    // Taken after the new paragraph is inserted, so the page break, the field numbers and the
    // anchors all refer to the appended part and not to the old last paragraph.
    const int start = cursor.position();
    insertBodyOf(other, cursor);
    const int end = cursor.position();
    if (!wasEmpty && onNewPage)
        startPageAt(start);
    renumberFields(start, end);
    cursor.endEditBlock();
    for (const Anchored &fixed : other.m_fixed) {
        FixedPicture picture = fixed.picture;
        picture.anchor = start + fixed.anchor.position();
        addFixedPicture(picture);
    }
    // Headers and footers are taken over only when this document shows none. In a chain of
    // appended documents, the first one that has them decides for the whole.
    if (m_headerFooterFlags == 0 && other.m_headerFooterFlags != 0) {
        m_headerFooterFlags = other.m_headerFooterFlags;
        for (size_t i = 1; i < m_parts.size(); ++i) {
            QTextCursor(m_parts[i]).insertFragment(QTextDocumentFragment(other.m_parts[i]));
        }
    }
}

// The layout leaves out the space before the first paragraph of a document,
// but after a page break it adds the larger of the space before the
// paragraph and the space after the one before the break. A document
// appended on a new page starts that page as it starts its own first page:
// the break takes the place of both spaces, and the copy's lines stand where
// the document's stand.
void Document::startPageAt(int position)
{
    QTextCursor first(body());
    first.setPosition(position);
    QTextBlockFormat format = first.blockFormat();
    // The flag is added to the existing policy, so a break after the paragraph, if it has one, is
    // kept.
    format.setPageBreakPolicy(format.pageBreakPolicy() | QTextFormat::PageBreak_AlwaysBefore);
    format.setTopMargin(0);
    first.setBlockFormat(format);
    if (QTextCursor before = first; before.movePosition(QTextCursor::PreviousBlock)) {
        QTextBlockFormat last = before.blockFormat();
        last.setBottomMargin(0);
        before.setBlockFormat(last);
    }
}

// A fragment put into a paragraph merges its first paragraph into that one,
// which keeps its own alignment, spacing and font. Where the paragraph is
// empty (a new one at the end, an empty document) nothing of its own is
// lost: the other document's first paragraph keeps its format there, so each
// copy of a merge lays out as its template does.
void Document::insertBodyOf(const Document &other, QTextCursor &cursor)
{
    // Must be found out before the insertion, which fills the paragraph. A length of one is the
    // paragraph mark alone.
    const bool intoEmptyParagraph = !cursor.hasSelection() && cursor.block().length() <= 1;
    const int start = cursor.position();
    cursor.insertFragment(QTextDocumentFragment(other.body()));
    if (!intoEmptyParagraph)
        return;
    const QTextBlock first = other.body()->begin();
    QTextCursor paragraph(body());
    // The cursor passed in now stands at the end of the inserted text, so a second one goes back
    // to the first paragraph to give it its format.
    paragraph.setPosition(start);
    paragraph.setBlockFormat(first.blockFormat());
    paragraph.setBlockCharFormat(first.charFormat());
}

// Fields copied into a document get numbers of their own; a run that was
// one field stays one field.
void Document::renumberFields(int from, int to)
{
    // The list is made once before the loop. That is enough, because setting a property moves no
    // text and the positions stay right. Fields that merely meet the range are left alone.
    for (const FieldInfo &f : scanFields(body())) {
        if (f.end <= from || f.start >= to)
            continue;
        QTextCursor cursor(body());
        cursor.setPosition(f.start);
        cursor.setPosition(f.end, QTextCursor::KeepAnchor);
        QTextCharFormat id;
        id.setProperty(MergeField::IdProperty, newFieldId());
        cursor.mergeCharFormat(id);
    }
}

// Takes over only the values above zero; the others count as not given and keep the present
// setting. The result is set in one step, so it is checked as a whole.
void Document::applyPageSettings(const PageSettings &settings)
{
    PageGeometry page = m_page;
    auto take = [](int &into, int value) {
        if (value > 0)
            into = value;
    };
    take(page.width, settings.width);
    take(page.height, settings.height);
    take(page.left, settings.left);
    take(page.top, settings.top);
    take(page.right, settings.right);
    take(page.bottom, settings.bottom);
    setPageGeometry(page);
}

// Writes at the offset and cuts the file off behind the new bytes, so nothing longer from before
// is left at the end. Returns the position of the last byte written: 50 bytes at offset 100 give
// 149.
qint64 Document::saveToFile(const QString &path, qint64 offset, Format format) const
{
    const QByteArray bytes = save(format);
    QFile file(path);
    // ReadWrite keeps the existing content when the file is opened. WriteOnly would empty the file
    // and lose whatever stands before the offset.
    if (!file.open(QIODevice::ReadWrite) || !file.seek(offset) || file.write(bytes) != bytes.size()
        || !file.resize(offset + bytes.size()))
        throw Error(ErrorNumber::FileNotWritten, QStringLiteral("The file %1 could not be written: %2").arg(path, file.errorString()));
    return offset + bytes.size() - 1;
}

void Document::loadFromFile(const QString &path, qint64 offset, Format format, bool append)
{
    QFile file(path);
    if (!file.open(QIODevice::ReadOnly) || !file.seek(offset))
        throw Error(ErrorNumber::FileNotRead, QStringLiteral("The file %1 could not be read: %2").arg(path, file.errorString()));
    // Only the part from the offset on counts towards the limit, and it is checked before the
    // bytes are read into memory.
    if (file.size() - offset > DocumentFormats::MaximumFileBytes)
        throw Error(ErrorNumber::FileNotRead, QStringLiteral("The file %1 is too large to be read.").arg(path));
    const QByteArray bytes = file.readAll();
    if (!append) {
        load(bytes, format);
        return;
    }
    Document copy;
    copy.m_imageFolder = m_imageFolder;
    DocumentFormats::read(copy, bytes, format);
    // Unlike append(), this starts no new paragraph: the read text goes on in the last one, and
    // only an empty last paragraph takes the format of the incoming text.
    QTextCursor cursor(body());
    cursor.movePosition(QTextCursor::End);
    copyPicturesFrom(copy);
    const int start = cursor.position();
    insertBodyOf(copy, cursor);
    renumberFields(start, cursor.position());
}

void Document::setImageFolder(const QString &folder)
{
    // An empty path is accepted and leaves no folder set. Any other path must be an existing
    // directory.
    if (!folder.isEmpty() && !QFileInfo(folder).isDir())
        throw Error(ErrorNumber::InvalidImageFolder, folder);
    m_imageFolder = folder;
}

// Scans anew on each call, so the result is right after typing, undo and redo without any
// bookkeeping. It also costs a walk through the whole body, which matters in loops.
QList<FieldInfo> Document::fields() const
{
    return scanFields(body());
}

FieldInfo Document::field(int id) const
{
    for (const FieldInfo &f : fields())
        if (f.id == id)
            return f;
    // No match gives an entry with id 0, which the callers test for. Numbers of real fields are
    // therefore never 0.
    return {};
}

bool Document::hasFields() const
{
    return !fields().isEmpty();
}

// The end is exclusive: for a field from 10 to 20, position 10 is inside and 20 is not.
int Document::fieldAt(int position) const
{
    for (const FieldInfo &f : fields())
        if (position >= f.start && position < f.end)
            return f.id;
    return 0;
}

// Steps through the fields in text order and not by number. Passing 0 gives the first one, and 0
// comes back after the last one or for an unknown id, so a loop can start and stop with 0.
int Document::nextField(int afterId) const
{
    const QList<FieldInfo> all = fields();
    if (afterId == 0)
        return all.isEmpty() ? 0 : all.first().id;
    for (int i = 0; i < all.size(); ++i)
        if (all[i].id == afterId)
            return i + 1 < all.size() ? all[i + 1].id : 0;
    return 0;
}

// Returns the new field's number, or 0 if nothing was inserted. Empty text is refused because a
// field exists only as marked characters.
int Document::insertField(QTextCursor &cursor, const QString &text, const QString &data, bool isProtected)
{
    if (text.isEmpty() || cursor.document() != body())
        return 0;
    const QList<FieldInfo> all = fields();
    const int from = cursor.selectionStart();
    const int to = cursor.selectionEnd();
    if (cursor.hasSelection() && touchesField(all, from, to))
        return 0;
    // The comparison is strict on both sides, so a field may be put directly before or after
    // another one but not inside it.
    for (const FieldInfo &f : all)
        if (from > f.start && from < f.end)
            return 0;
    QTextCharFormat format = cursor.charFormat();
    // A cursor right behind a field takes over that field's format, marks included. They are
    // removed first so that only the new field's marks are on the text.
    MergeField::unmark(format);
    const int id = newFieldId();
    MergeField::mark(format, id, data, isProtected);
    cursor.beginEditBlock();
    cursor.insertText(text, format);
    cursor.endEditBlock();
    // The cursor would go on writing in the format of the field, and the next typed character
    // would become part of it. It gets the same formatting back without the marks.
    QTextCharFormat plain = format;
    MergeField::unmark(plain);
    cursor.setCharFormat(plain);
    noteEdit(body(), EditKind::Input);
    return id;
}

bool Document::setFieldText(int id, const QString &text)
{
    const FieldInfo f = field(id);
    if (f.id == 0)
        return false;
    // Read before the old text is removed, since the marks are carried by the characters. With
    // this format the new text has the same number, data and protection, and it looks like the
    // field's first character throughout.
    QTextCharFormat format = formatAt(body(), f.start);
    QTextCursor cursor(body());
    cursor.setPosition(f.start);
    cursor.setPosition(f.end, QTextCursor::KeepAnchor);
    cursor.beginEditBlock();
    cursor.removeSelectedText();
    cursor.insertText(text, format);
    cursor.endEditBlock();
    noteEdit(body(), EditKind::Input);
    return true;
}

bool Document::setFieldData(int id, const QString &data)
{
    const FieldInfo f = field(id);
    if (f.id == 0)
        return false;
    QTextCursor cursor(body());
    cursor.setPosition(f.start);
    cursor.setPosition(f.end, QTextCursor::KeepAnchor);
    // Only the one property is in this format, and merging leaves all others alone, so fonts and
    // colours inside the field stay as they are.
    QTextCharFormat format;
    format.setProperty(MergeField::DataProperty, data);
    cursor.mergeCharFormat(format);
    noteEdit(body(), EditKind::Formatting);
    return true;
}

bool Document::setFieldProtected(int id, bool isProtected)
{
    const FieldInfo f = field(id);
    if (f.id == 0)
        return false;
    QTextCursor cursor(body());
    cursor.setPosition(f.start);
    cursor.setPosition(f.end, QTextCursor::KeepAnchor);
    QTextCharFormat format;
    format.setProperty(MergeField::ProtectedProperty, isProtected);
    cursor.mergeCharFormat(format);
    noteEdit(body(), EditKind::Formatting);
    return true;
}

// Either removes the field with its text or only takes off the marks, so that the characters stay
// as ordinary text.
bool Document::deleteField(int id, bool withText)
{
    const FieldInfo f = field(id);
    if (f.id == 0)
        return false;
    QTextCursor cursor(body());
    cursor.setPosition(f.start);
    cursor.setPosition(f.end, QTextCursor::KeepAnchor);
    if (withText) {
        cursor.removeSelectedText();
        noteEdit(body(), EditKind::Deletion);
        return true;
    }
    cursor.beginEditBlock();
    // Goes character by character because the formatting may change inside the field, and merging
    // a format can add or change a property but not remove one. Each character gets back its own
    // format without the marks.
    for (int p = f.start; p < f.end; ++p) {
        QTextCursor one(body());
        one.setPosition(p);
        // With this selection the cursor stands behind the character, so charFormat() reports
        // exactly that one.
        one.setPosition(p + 1, QTextCursor::KeepAnchor);
        QTextCharFormat format = one.charFormat();
        MergeField::unmark(format);
        one.setCharFormat(format);
    }
    cursor.endEditBlock();
    noteEdit(body(), EditKind::Formatting);
    return true;
}

QString Document::addPicture(const Picture &picture)
{
    const QString name = newPictureName();
    m_pictures.insert(name, picture);
    for (QTextDocument *text : m_parts)
        text->addResource(QTextDocument::ImageResource, QUrl(name), picture.image);
    return name;
}

// Returns null for an unknown name. The pointer leads into m_pictures and must not be kept across
// a change to that table.
const Picture *Document::picture(const QString &name) const
{
    const auto it = m_pictures.constFind(name);
    return it == m_pictures.cend() ? nullptr : &it.value();
}

void Document::insertPicture(QTextCursor &cursor, const Picture &picture)
{
    QTextImageFormat format;
    format.setName(addPicture(picture));
    format.setWidth(LayoutUnits::toFormat(picture.sizeTwips.width()));
    format.setHeight(LayoutUnits::toFormat(picture.sizeTwips.height()));
    cursor.insertImage(format);
    // The cursor may be in a header or footer, so the edit is recorded for its own document and
    // not for the body.
    noteEdit(cursor.document(), EditKind::Input);
}

QList<FixedPicture> Document::fixedPictures() const
{
    QList<FixedPicture> list;
    for (const Anchored &fixed : m_fixed) {
        FixedPicture picture = fixed.picture;
        // The number stored with the picture dates from when it was added. The cursor has moved
        // with the edits since then, so its position is the one to give out.
        picture.anchor = fixed.anchor.position();
        list.append(picture);
    }
    return list;
}

void Document::addFixedPicture(const FixedPicture &picture)
{
    QTextCursor anchor(body());
    // Out-of-range anchors are moved to the nearest valid place; the highest is the character
    // count minus one, before the closing paragraph mark. The anchor then goes to the start of its
    // paragraph.
    anchor.setPosition(qBound(0, picture.anchor, body()->characterCount() - 1));
    anchor.movePosition(QTextCursor::StartOfBlock);
    m_fixed.append({picture, anchor});
    if (!m_quiet)
        emit changed();
}

// Takes a point measured in the strip of all pages and turns it into a page and a place on it.
// With a page height of 15840, y 20000 is on page 2 at 4160.
void Document::placeFixedPicture(const Picture &picture, int x, int y)
{
    const int page = qBound(1, y / m_page.height + 1, pageCount());
    // The anchor is the first paragraph that starts on the page or later. If there is none, as
    // when one long paragraph fills the end of the text, the last paragraph is used.
    int anchor = body()->lastBlock().position();
    for (QTextBlock block = body()->begin(); block.isValid(); block = block.next()) {
        if (pageOfPosition(block.position()) >= page) {
            anchor = block.position();
            break;
        }
    }
    FixedPicture fixed;
    fixed.name = addPicture(picture);
    fixed.anchor = anchor;
    fixed.x = x;
    fixed.y = y - (page - 1) * m_page.height;
    fixed.width = picture.sizeTwips.width();
    fixed.height = picture.sizeTwips.height();
    addFixedPicture(fixed);
}

// The index is that of the list from fixedPictures(); others are ignored. The removal is not an
// edit of the text, so undo does not bring the picture back.
void Document::removeFixedPicture(int index)
{
    if (index < 0 || index >= m_fixed.size())
        return;
    m_fixed.removeAt(index);
    emit changed();
}

std::unique_ptr<Document> Document::clone() const
{
    auto copy = std::make_unique<Document>();
    std::array<QTextDocument *, 5> parts{};
    for (size_t i = 0; i < parts.size(); ++i)
        parts[i] = m_parts[i]->clone();
    // The page must be set before the parts are adopted, because adoptParts() lays them out with
    // it. The pictures come afterwards, since they are registered in the adopted parts.
    copy->m_page = m_page;
    copy->adoptParts(parts);
    copy->m_headerFooterFlags = m_headerFooterFlags;
    copy->m_lastFieldId = m_lastFieldId;
    copy->m_imageFolder = m_imageFolder;
    copy->m_loaded = m_loaded;
    copy->copyPicturesFrom(*this);
    for (const Anchored &fixed : m_fixed) {
        // A cursor belongs to one document, so each anchor is made anew in the copy. The texts are
        // equal, so the same position is right.
        QTextCursor anchor(copy->body());
        anchor.setPosition(fixed.anchor.position());
        copy->m_fixed.append({fixed.picture, anchor});
    }
    copy->resetHistory();
    return copy;
}

// Fills in a copy and leaves this document as it is. Fields whose placeholder has a value become
// ordinary text and the others stay fields. With plainText, matching text outside fields is
// replaced as well, in headers and footers too.
std::unique_ptr<Document> Document::merged(const QHash<QString, QString> &values, bool plainText) const
{
    std::unique_ptr<Document> copy = clone();
    copy->m_quiet = true;
    for (QTextDocument *text : copy->m_parts) {
        const QList<FieldInfo> all = scanFields(text);
        // Runs from the last field to the first, because a replacement shifts whatever follows it.
        // With fields at 10 and 30, filling the one at 30 first leaves the position 10 correct.
        for (auto it = all.crbegin(); it != all.crend(); ++it) {
            const auto value = values.constFind(it->placeholder());
            if (value == values.cend())
                continue;
            QTextCharFormat format = formatAt(text, it->start);
            MergeField::unmark(format);
            replaceRange(text, it->start, it->end, value.value(), format);
        }
        if (!plainText)
            continue;
        for (auto value = values.cbegin(); value != values.cend(); ++value) {
            // An empty key marks no text that could be replaced.
            if (value.key().isEmpty())
                continue;
            int from = 0;
            for (;;) {
                const QTextCursor found = text->find(value.key(), from, QTextDocument::FindCaseSensitively);
                if (found.isNull())
                    break;
                const int start = found.selectionStart();
                // Fields are scanned again for each match, since every replacement moves them. A
                // match that overlaps a remaining field is passed over, and the search goes on
                // behind it.
                if (touchesField(scanFields(text), start, found.selectionEnd())) {
                    from = found.selectionEnd();
                    continue;
                }
                QTextCharFormat format = formatAt(text, start);
                replaceRange(text, start, found.selectionEnd(), value.value(), format);
                // The search continues behind the inserted value. If it began at the same place
                // again, a value that contains its own key would be replaced without end.
                QTextCursor after(text);
                after.setPosition(start);
                after.movePosition(QTextCursor::NextCharacter, QTextCursor::MoveAnchor, int(value.value().size()));
                from = after.position();
            }
        }
    }
    copy->resetHistory();
    copy->m_quiet = false;
    return copy;
}

// Refuses a place inside a table, so this way no table is nested in another. A cursor at the very
// start of a field is refused too, while one right behind it is allowed.
bool Document::canInsertTable(const QTextCursor &cursor) const
{
    return cursor.document() == body() && tableAt(cursor) == nullptr && fieldAt(cursor.selectionStart()) == 0
           && (!cursor.hasSelection() || !touchesField(fields(), cursor.selectionStart(), cursor.selectionEnd()));
}

bool Document::insertTable(QTextCursor &cursor, int rows, int columns)
{
    if (rows < 1 || columns < 1 || rows > MaximumRows || columns > MaximumColumns || !canInsertTable(cursor))
        return false;
    QTextTableFormat format;
    // The text width is shared out evenly, but no column is narrower than 144 twips. A width of
    // 9000 gives three columns of 3000 each.
    const int width = qMax(144, m_page.textWidth() / columns);
    QList<QTextLength> widths;
    for (int c = 0; c < columns; ++c)
        widths.append(QTextLength(QTextLength::FixedLength, LayoutUnits::toFormat(width)));
    format.setColumnWidthConstraints(widths);
    // The table's own padding is zero because the space belongs only at the left and right, where
    // padCells() sets it for each cell. The gap is kept as a property of the table, so cells added
    // later get the same one.
    format.setCellPadding(0);
    format.setProperty(DocumentFormats::CellGapProperty, DocumentFormats::DefaultCellPadding);
    format.setCellSpacing(0);
    format.setBorder(0);
    format.setBorderCollapse(true);
    cursor.beginEditBlock();
    cursor.removeSelectedText();
    padCells(cursor.insertTable(rows, columns, format));
    cursor.endEditBlock();
    noteEdit(body(), EditKind::Input);
    return true;
}

QTextTable *Document::tableAt(const QTextCursor &cursor) const
{
    return cursor.document() == body() ? cursor.currentTable() : nullptr;
}

QList<QTextTable *> Document::tables() const
{
    QList<QTextTable *> list;
    collectTables(body()->rootFrame(), list);
    // Frames are collected by nesting, so sorting by first position gives the order in which the
    // tables stand in the text.
    std::sort(list.begin(), list.end(), [](QTextTable *a, QTextTable *b) { return a->firstPosition() < b->firstPosition(); });
    return list;
}

bool Document::insertColumn(QTextCursor &cursor, bool right)
{
    QTextTable *table = tableAt(cursor);
    if (!table || table->columns() >= MaximumColumns)
        return false;
    const QTextTableCell cell = table->cellAt(cursor);
    // To the right means behind the whole cell: from a cell in column 1 that spans two columns,
    // the new column is number 3.
    const int column = cell.column() + (right ? cell.columnSpan() : 0);
    QTextTableFormat format = table->format();
    QList<QTextLength> widths = format.columnWidthConstraints();
    table->insertColumns(column, 1);
    padCells(table);
    if (!widths.isEmpty()) {
        // The new column gets the width of the cursor's column. With widths 2000 and 3000 and the
        // cursor in the first, a column to the right gives 2000, 2000, 3000.
        widths.insert(qMin(column, int(widths.size())), widths.value(qMin(cell.column(), int(widths.size()) - 1)));
        // The format is read again because the insertion changed the column count in it. Writing
        // back the earlier copy would restore the old count.
        format = table->format();
        format.setColumnWidthConstraints(widths);
        table->setFormat(format);
    }
    noteEdit(body(), EditKind::Input);
    return true;
}

bool Document::insertRows(QTextCursor &cursor, bool below, int count)
{
    QTextTable *table = tableAt(cursor);
    if (!table || count < 1 || table->rows() + count > MaximumRows)
        return false;
    const QTextTableCell cell = table->cellAt(cursor);
    table->insertRows(cell.row() + (below ? cell.rowSpan() : 0), count);
    padCells(table);
    noteEdit(body(), EditKind::Input);
    return true;
}

bool Document::deleteRows(QTextCursor &cursor)
{
    QTextTable *table = tableAt(cursor);
    if (!table)
        return false;
    // Both ends of the selection decide the range. An end outside the table gives an invalid cell
    // and stands for the first or last row. A last cell in row 3 that spans two rows takes row 4
    // along.
    const QTextTableCell first = table->cellAt(cursor.selectionStart());
    const QTextTableCell last = table->cellAt(cursor.selectionEnd());
    const int from = first.isValid() ? first.row() : 0;
    const int to = last.isValid() ? last.row() + last.rowSpan() - 1 : table->rows() - 1;
    table->removeRows(from, to - from + 1);
    noteEdit(body(), EditKind::Deletion);
    return true;
}

bool Document::deleteColumn(QTextCursor &cursor)
{
    QTextTable *table = tableAt(cursor);
    if (!table)
        return false;
    const int column = table->cellAt(cursor).column();
    QTextTableFormat format = table->format();
    QList<QTextLength> widths = format.columnWidthConstraints();
    // Asked before the removal, because removing the only column removes the table with it, and
    // the pointer must not be used after that.
    const bool last = table->columns() == 1;
    table->removeColumns(column, 1);
    if (!last && column < widths.size()) {
        widths.removeAt(column);
        format = table->format();
        format.setColumnWidthConstraints(widths);
        table->setFormat(format);
    }
    noteEdit(body(), EditKind::Deletion);
    return true;
}

// Brings the list of kinds to the length of Qt's undo stack. An edit that made several steps adds
// its kind for each of them. Typing that Qt joins to the previous step adds none, and the step
// keeps the kind it had.
void Document::noteEdit(const QTextDocument *text, EditKind kind)
{
    UndoKinds &kinds = m_undoKinds[text];
    const int steps = text->availableUndoSteps();
    while (kinds.undo.size() < steps)
        kinds.undo.append(kind);
    while (kinds.undo.size() > steps)
        kinds.undo.removeLast();
    // A new edit makes Qt drop its redo steps, so their kinds are dropped as well.
    if (text->availableRedoSteps() == 0)
        kinds.redo.clear();
}

EditKind Document::undoKind(Part which) const
{
    const QTextDocument *text = part(which);
    if (!text->isUndoAvailable())
        return EditKind::None;
    const UndoKinds kinds = m_undoKinds.value(text);
    // A step that nobody recorded counts as input.
    return kinds.undo.isEmpty() ? EditKind::Input : kinds.undo.last();
}

EditKind Document::redoKind(Part which) const
{
    const QTextDocument *text = part(which);
    if (!text->isRedoAvailable())
        return EditKind::None;
    const UndoKinds kinds = m_undoKinds.value(text);
    return kinds.redo.isEmpty() ? EditKind::Input : kinds.redo.last();
}

void Document::undo(Part which)
{
    QTextDocument *text = part(which);
    if (!text->isUndoAvailable())
        return;
    // Read before the entry is taken off the list. The kind then moves to the redo list, from
    // which redo() moves it back.
    const EditKind kind = undoKind(which);
    UndoKinds &kinds = m_undoKinds[text];
    if (!kinds.undo.isEmpty())
        kinds.undo.removeLast();
    kinds.redo.append(kind);
    // Comes last, because it sends the change signal at once and a listener that asks for the
    // kinds should find them already up to date.
    text->undo();
}

void Document::redo(Part which)
{
    QTextDocument *text = part(which);
    if (!text->isRedoAvailable())
        return;
    const EditKind kind = redoKind(which);
    UndoKinds &kinds = m_undoKinds[text];
    if (!kinds.redo.isEmpty())
        kinds.redo.removeLast();
    kinds.undo.append(kind);
    text->redo();
}

// Draws one page, numbered from 1, into the target rectangle. The painter is scaled once at the
// start, so all that follows is measured in twips from the page's top left corner.
void Document::renderPage(QPainter &painter, int page, const QRectF &target, const RenderOptions &options) const
{
    const qreal w = m_page.width;
    const qreal h = m_page.height;
    painter.save();
    painter.translate(target.topLeft());
    painter.scale(target.width() / w, target.height() / h);
    const QRectF sheet(0, 0, w, h);
    if (options.pageBackground)
        painter.fillRect(sheet, Qt::white);
    painter.setClipRect(sheet, Qt::IntersectClip);

    auto contextFor = [&](Part which, const QRectF &clip) {
        QAbstractTextDocumentLayout::PaintContext context;
        // Only the part being edited gets the caller's context, with its cursor and selection.
        // Clip and text colour are set for each part, whatever the caller passed.
        if (options.context && options.activePart == which)
            context = *options.context;
        context.palette.setColor(QPalette::Text, Qt::black);
        context.clip = clip;
        return context;
    };

    const qreal top = (page - 1) * h;
    const QRectF clip(0, top, w, h);
    painter.save();
    // The strip of pages is pushed up so that the wanted page lies under the sheet: for page 3
    // with a height of 15840, by 31680.
    painter.translate(0, -top);
    // Field shading goes under the text, so it is drawn before it. Control characters and grid
    // lines follow in a second pass on top.
    drawMarks(painter, body(), clip, {false, false, options.fieldShading});
    body()->documentLayout()->draw(&painter, contextFor(Part::Body, clip));
    drawMarks(painter, body(), clip, {options.controlCharacters, options.gridLines, false});
    painter.restore();

    auto drawPart = [&](QTextDocument *text, Part which, qreal y) {
        if (!text)
            return;
        painter.save();
        painter.translate(m_page.left, y);
        const QRectF area(0, 0, m_page.textWidth(), text->size().height());
        text->documentLayout()->draw(&painter, contextFor(which, area));
        drawMarks(painter, text, area, {options.controlCharacters, options.gridLines, false});
        painter.restore();
    };
    const bool first = page == 1;
    drawPart(headerOf(page), first && (m_headerFooterFlags & HeaderFooter::FirstHeader) ? Part::FirstHeader : Part::Header,
             m_page.headerDistance);
    // The footer is placed from the bottom edge and grows upwards. With a height of 15840, a
    // distance of 720 and a footer 500 high, it starts at 14620.
    if (QTextDocument *footer = footerOf(page))
        drawPart(footer, first && (m_headerFooterFlags & HeaderFooter::FirstFooter) ? Part::FirstFooter : Part::Footer,
                 h - m_page.footerDistance - footer->size().height());

    // Fixed pictures come last and lie over the text. Each appears on the page its anchor is on
    // now, so it moves along when the text before it grows.
    for (const Anchored &fixed : m_fixed) {
        if (pageOfPosition(fixed.anchor.position()) != page)
            continue;
        const Picture *picture = this->picture(fixed.picture.name);
        if (!picture)
            continue;
        const FixedPicture &p = fixed.picture;
        const qreal x = p.horizontal == FixedPicture::Origin::Page ? p.x : m_page.left + p.x;
        qreal y = p.y;
        if (p.vertical == FixedPicture::Origin::Margin)
            y += m_page.top;
        else if (p.vertical == FixedPicture::Origin::Paragraph)
            y += yOnPage(fixed.anchor.position());
        painter.drawImage(QRectF(x, y, p.width, p.height), picture->image);
    }
    painter.restore();
}

void Document::drawMarks(QPainter &painter, const QTextDocument *text, const QRectF &clip, const RenderOptions &options) const
{
    if (!options.controlCharacters && !options.gridLines && !options.fieldShading)
        return;
    QAbstractTextDocumentLayout *layout = text->documentLayout();
    const QColor markColour(70, 110, 200);
    painter.save();
    QFont markFont(QStringLiteral("DejaVu Sans"));
    // The size is in layout units, which the painter's scale turns into pixels: 200 twips are 10
    // points.
    markFont.setPixelSize(200);
    painter.setFont(markFont);
    painter.setPen(markColour);
    for (QTextBlock block = text->begin(); block.isValid(); block = block.next()) {
        const QRectF rect = layout->blockBoundingRect(block);
        if (!rect.intersects(clip) || !block.layout())
            continue;
        const QTextLayout *lines = block.layout();
        const QString content = block.text();
        for (int l = 0; l < lines->lineCount(); ++l) {
            const QTextLine line = lines->lineAt(l);
            const qreal y = rect.top() + line.y();
            if (options.fieldShading) {
                for (QTextBlock::iterator it = block.begin(); !it.atEnd(); ++it) {
                    const QTextFragment f = it.fragment();
                    if (!f.isValid() || MergeField::idOf(f.charFormat()) == 0)
                        continue;
                    // Cuts the field to the present line. For a line from 40 to 80 and a field
                    // from 70 to 90, this line shades 70 to 80 and the next one the rest.
                    const int from = qMax(f.position() - block.position(), line.textStart());
                    const int to = qMin(f.position() + f.length() - block.position(), line.textStart() + line.textLength());
                    if (from >= to)
                        continue;
                    const qreal x1 = line.cursorToX(from), x2 = line.cursorToX(to);
                    // In right-to-left text the later position has the smaller x, so the left edge
                    // is the lesser of the two.
                    painter.fillRect(QRectF(rect.left() + qMin(x1, x2), y, qAbs(x2 - x1), line.height()), QColor(225, 225, 225));
                }
            }
            if (!options.controlCharacters)
                continue;
            for (int i = line.textStart(); i < line.textStart() + line.textLength() && i < content.size(); ++i) {
                const QChar c = content.at(i);
                const qreal x1 = line.cursorToX(i), x2 = line.cursorToX(i + 1);
                const QRectF cell(rect.left() + qMin(x1, x2), y, qMax(qAbs(x2 - x1), 60.0), line.height());
                if (c == QLatin1Char(' '))
                    painter.drawText(cell, Qt::AlignCenter, QString(QChar(0x00B7)));
                else if (c == QLatin1Char('\t'))
                    painter.drawText(cell, Qt::AlignCenter, QString(QChar(0x2192)));
                else if (c == QChar::LineSeparator)
                    painter.drawText(cell, Qt::AlignLeft | Qt::AlignVCenter, QString(QChar(0x21B5)));
            }
            // The paragraph mark belongs only behind the last line, at the place after the last
            // character.
            if (l == lines->lineCount() - 1) {
                const qreal x = line.cursorToX(block.length() - 1);
                painter.drawText(QRectF(rect.left() + x + 20, y, 400, line.height()), Qt::AlignLeft | Qt::AlignVCenter,
                                 QString(QChar(0x00B6)));
            }
        }
    }
    if (options.gridLines) {
        // A pen of width 0 is one device pixel wide at any scale, so the lines stay thin when the
        // page is enlarged.
        QPen pen(QColor(150, 150, 150), 0, Qt::DotLine);
        painter.setPen(pen);
        QList<QTextTable *> all;
        collectTables(text->rootFrame(), all);
        for (QTextTable *table : all) {
            const QRectF frame = layout->frameBoundingRect(table);
            if (!frame.intersects(clip))
                continue;
            painter.drawRect(frame);
            for (int r = 0; r < table->rows(); ++r) {
                for (int c = 0; c < table->columns(); ++c) {
                    const QTextTableCell cell = table->cellAt(r, c);
                    // cellAt() returns the same merged cell for each place it covers, so its lines
                    // are drawn only from its top left place.
                    if (cell.row() != r || cell.column() != c)
                        continue;
                    // The text starts to the right of the cell's edge by the padding, so the
                    // padding is taken off again to find the edge.
                    const qreal padding = LayoutUnits::fromFormat(cell.format().toTableCellFormat().leftPadding());
                    const QRectF first = layout->blockBoundingRect(cell.firstCursorPosition().block());
                    painter.drawLine(QPointF(first.left() - padding, frame.top()), QPointF(first.left() - padding, frame.bottom()));
                    if (c == 0)
                        painter.drawLine(QPointF(frame.left(), first.top()), QPointF(frame.right(), first.top()));
                }
            }
        }
    }
    painter.restore();
}

// Prints the pages from one number to the other, both included and cut to the pages that exist.
// Copies come out as complete sets, one after another.
void Document::print(QPagedPaintDevice &device, int from, int to, int copies) const
{
    from = qMax(1, from);
    to = qMin(to, pageCount());
    QPainter painter(&device);
    // There are 1440 twips to the inch. At 300 dots per inch, a page 12240 twips wide becomes 2550
    // dots.
    const qreal scaleX = device.logicalDpiX() / 1440.0;
    const qreal scaleY = device.logicalDpiY() / 1440.0;
    const QRectF target(0, 0, m_page.width * scaleX, m_page.height * scaleY);
    bool first = true;
    for (int copy = 0; copy < copies; ++copy) {
        for (int page = from; page <= to; ++page) {
            // The device already stands on its first page, so a new one is started only before the
            // later ones. This leaves no blank page at either end.
            if (!first)
                device.newPage();
            first = false;
            renderPage(painter, page, target);
        }
    }
}

} // namespace richtext
