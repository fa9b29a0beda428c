/*
 * Turns a Document into one RTF byte string in two passes. The first walks the body, headers and
 * footers and gathers their font families and colours into lists. The second writes those lists as
 * the file's tables and then the text, which names a font or colour by its place in the list, so
 * the lists must be full before text is written and must not be reordered. Writing goes from
 * frames down to tables and blocks, then to runs and pictures, and each step appends to one shared
 * buffer. Lengths leave as twips and font sizes as half-points.
 */
#include "RtfWriter.h"

#include "Document.h"
#include "DocumentFormats.h"
#include "LayoutUnits.h"
#include "TextCodePage.h"

#include <QColor>
#include <QHash>
#include <QTextBlock>
#include <QTextDocument>
#include <QTextFrame>
#include <QTextTable>

namespace richtext::RtfWriter {

namespace {

// RTF control words take whole numbers only, so fractions are rounded here: 2.4 gives 2.
QByteArray number(qreal value)
{
    return QByteArray::number(qRound(value));
}

QByteArray escape(const QString &text)
{
    QByteArray out;
    out.reserve(text.size() + 16);
    for (const QChar c : text) {
        const char16_t u = c.unicode();
        if (u == '\\' || u == '{' || u == '}') {
            out += '\\';
            out += char(u);
        } else if (u == '\t') {
            // The space ends the control word and is swallowed by the reader; without it a letter
            // that follows would be taken as part of the word.
            out += "\\tab ";
        } else if (u == QChar::LineSeparator) {
            out += "\\line ";
        } else if (u == 0x00A0) {
            out += "\\~";
        } else if (u == 0x2011) {
            out += "\\_";
        } else if (u == QChar::ObjectReplacementCharacter || u == QChar::ParagraphSeparator || u < 0x20) {
            // Picture marks are dropped because writeRun puts the picture itself in their place.
            // Tab is below 0x20 as well, so its own branch has to come before this one.
            continue;
        } else if (u < 0x80) {
            out += char(u);
        } else {
            out += "\\u" + QByteArray::number(qint16(u));
            const char fallback = TextCodePage::toWindows1252(c);
            if (fallback != 0)
                out += "\\'" + QByteArray::number(quint8(fallback), 16).rightJustified(2, '0');
            else
                out += '?';
        }
    }
    return out;
}

// Gives the bytes as hex digits in lines of 128 digits, or 64 bytes. Empty input gives an empty
// result.
QByteArray hex(const QByteArray &bytes)
{
    QByteArray out = bytes.toHex();
    QByteArray lines;
    lines.reserve(out.size() + out.size() / 128 + 2);
    for (qsizetype i = 0; i < out.size(); i += 128) {
        // The break comes before each line, the first included, because the digits follow the
        // number of \pichgoal directly and would otherwise be read as part of it.
        lines += "\r\n";
        lines += out.mid(i, 128);
    }
    return lines;
}

// Holds the state of one conversion. The collecting methods fill the lists, the const methods turn
// formats into control words, and the write methods append to m_out.
class Writer
{
public:
    explicit Writer(const Document &document)
        : m_document(document)
    {
    }

    QByteArray run();

private:
    void collect(const QTextDocument *text);
    void noteFormat(const QTextCharFormat &format);
    int fontIndex(const QTextCharFormat &format) const;
    int colourIndex(const QColor &colour) const;
    QByteArray charProperties(const QTextCharFormat &format) const;
    QByteArray paragraphProperties(const QTextBlock &block, bool inTable) const;
    void writeText(const QTextDocument *text);
    void writeFrame(const QTextFrame *frame, bool &first);
    void writeBlock(const QTextBlock &block, bool inTable, const QByteArray &end);
    void writeTable(const QTextTable *table);
    void writeFragments(const QTextBlock &block);
    void writeRun(const QTextFragment &fragment);
    void writePicture(const QString &name, QSize twips);
    void writeFixedPictures(const QTextBlock &block);

    const Document &m_document;
    QByteArray m_out;
    // A font's position here is its number in the font table, so entries are only appended, and
    // never twice. Colours work the same way, shifted by one.
    QStringList m_fonts;
    QList<QColor> m_colours;
    // The text being written at the moment; it tells writeBlock whether it is in the body and
    // writeFrame which block is the last.
    const QTextDocument *m_text = nullptr;
    QList<FixedPicture> m_fixed;
    QHash<int, FieldInfo> m_fields;
};

// Only the first family of a format counts; an empty result means that the format names none.
QString familyOf(const QTextCharFormat &format)
{
    const QStringList families = format.fontFamilies().toStringList();
    if (!families.isEmpty() && !families.first().isEmpty())
        return families.first();
    return {};
}

// Adds the format's font and its text and background colours to the lists unless they are there
// already. Brushes without a style are passed over, as charProperties writes no colour for them.
void Writer::noteFormat(const QTextCharFormat &format)
{
    const QString family = familyOf(format);
    if (!family.isEmpty() && !m_fonts.contains(family))
        m_fonts.append(family);
    for (const QBrush &brush : {format.foreground(), format.background()}) {
        if (brush.style() != Qt::NoBrush && !m_colours.contains(brush.color()))
            m_colours.append(brush.color());
    }
}

// Must look at each format that the writing pass will look up, or fontIndex and colourIndex would
// fall back to their defaults for it.
void Writer::collect(const QTextDocument *text)
{
    for (QTextBlock block = text->begin(); block.isValid(); block = block.next()) {
        noteFormat(block.charFormat());
        for (QTextBlock::iterator it = block.begin(); !it.atEnd(); ++it)
            if (it.fragment().isValid())
                noteFormat(it.fragment().charFormat());
    }
    // Cell backgrounds belong to the table cells and not to blocks or fragments, so the frames are
    // walked as well. The queue takes in child frames, which also reaches tables inside tables.
    QList<QTextFrame *> frames{text->rootFrame()};
    while (!frames.isEmpty()) {
        QTextFrame *frame = frames.takeFirst();
        frames += frame->childFrames();
        if (auto *table = qobject_cast<QTextTable *>(frame))
            for (int r = 0; r < table->rows(); ++r)
                for (int c = 0; c < table->columns(); ++c)
                    if (const QBrush b = table->cellAt(r, c).format().background(); b.style() != Qt::NoBrush && !m_colours.contains(b.color()))
                        m_colours.append(b.color());
    }
}

// A missing or unlisted family gives 0, the font that \deff0 names as the default.
int Writer::fontIndex(const QTextCharFormat &format) const
{
    const QString family = familyOf(format);
    const qsizetype i = family.isEmpty() ? -1 : m_fonts.indexOf(family);
    return i < 0 ? 0 : int(i);
}

// Entry 0 of the colour table is the empty, automatic one, so the first collected colour is 1. A
// colour that is not in the list gives -1 + 1 = 0, the automatic colour.
int Writer::colourIndex(const QColor &colour) const
{
    return int(m_colours.indexOf(colour)) + 1;
}

// The result ends without a space, so the caller has to add one before any text.
QByteArray Writer::charProperties(const QTextCharFormat &format) const
{
    QByteArray p = "\\f" + QByteArray::number(fontIndex(format));
    // \fs counts half-points: 10.5 points become 21, and a format without a size is written as 12
    // points, or 24.
    const qreal size = format.fontPointSize() > 0 ? format.fontPointSize() : 12;
    p += "\\fs" + number(size * 2);
    if (format.fontWeight() >= QFont::DemiBold)
        p += "\\b";
    if (format.fontItalic())
        p += "\\i";
    if (format.fontUnderline())
        p += "\\ul";
    if (format.fontStrikeOut())
        p += "\\strike";
    if (format.foreground().style() != Qt::NoBrush)
        p += "\\cf" + QByteArray::number(colourIndex(format.foreground().color()));
    if (format.background().style() != Qt::NoBrush)
        p += "\\chcbpat" + QByteArray::number(colourIndex(format.background().color()));
    if (format.verticalAlignment() == QTextCharFormat::AlignSuperScript)
        p += "\\super";
    else if (format.verticalAlignment() == QTextCharFormat::AlignSubScript)
        p += "\\sub";
    if (format.fontCapitalization() == QFont::AllUppercase)
        p += "\\caps";
    else if (format.fontCapitalization() == QFont::SmallCaps)
        p += "\\scaps";
    return p;
}

// Starts with \pard because RTF carries paragraph settings over from one paragraph to the next.
// That reset also makes it right to leave out zero indents, and it ends \intbl for the paragraph
// after a table.
QByteArray Writer::paragraphProperties(const QTextBlock &block, bool inTable) const
{
    const QTextBlockFormat f = block.blockFormat();
    QByteArray p = "\\pard";
    if (inTable)
        p += "\\intbl";
    const Qt::Alignment a = f.alignment() & Qt::AlignHorizontal_Mask;
    p += a & Qt::AlignHCenter ? "\\qc" : a & Qt::AlignRight ? "\\qr" : a & Qt::AlignJustify ? "\\qj" : "\\ql";
    if (f.leftMargin() != 0)
        p += "\\li" + number(LayoutUnits::fromIndent(f.leftMargin()));
    if (f.rightMargin() != 0)
        p += "\\ri" + number(LayoutUnits::fromIndent(f.rightMargin()));
    if (f.textIndent() != 0)
        p += "\\fi" + number(LayoutUnits::fromIndent(f.textIndent()));
    p += "\\sb" + number(LayoutUnits::fromFormat(f.topMargin())) + "\\sa" + number(LayoutUnits::fromFormat(f.bottomMargin()));
    switch (f.lineHeightType()) {
    case QTextBlockFormat::ProportionalHeight:
        // With \slmult1 the value is a multiple of single spacing, where 240 is one line: 150
        // percent gives 360.
        p += "\\sl" + number(f.lineHeight() * 240.0 / 100.0) + "\\slmult1";
        break;
    case QTextBlockFormat::MinimumHeight:
        p += "\\sl" + number(LayoutUnits::fromFormat(f.lineHeight())) + "\\slmult0";
        break;
    case QTextBlockFormat::FixedHeight:
        // The sign tells the two absolute kinds apart: a negative \sl is an exact height, a
        // positive one, as above, a minimum.
        p += "\\sl-" + number(LayoutUnits::fromFormat(f.lineHeight())) + "\\slmult0";
        break;
    default:
        break;
    }
    // The kind of a tab must come before its \tx position. A left tab has no word for its kind.
    for (const QTextOption::Tab &tab : f.tabPositions()) {
        if (tab.type == QTextOption::CenterTab)
            p += "\\tqc";
        else if (tab.type == QTextOption::RightTab)
            p += "\\tqr";
        else if (tab.type == QTextOption::DelimiterTab)
            p += "\\tqdec";
        p += "\\tx" + number(LayoutUnits::fromFormat(tab.position));
    }
    if (f.pageBreakPolicy() & QTextFormat::PageBreak_AlwaysBefore)
        p += "\\pagebb";
    p += "\\plain" + charProperties(block.charFormat()) + ' ';
    return p;
}

// Writes the stored bytes unchanged, with the pixel size of the image and the size it is to be
// shown at in twips. A name the document has no picture for writes nothing.
void Writer::writePicture(const QString &name, QSize twips)
{
    const Picture *picture = m_document.picture(name);
    if (!picture)
        return;
    QByteArray kind;
    switch (picture->kind) {
    case Picture::Kind::Png: kind = "\\pngblip"; break;
    case Picture::Kind::Jpeg: kind = "\\jpegblip"; break;
    case Picture::Kind::Emf: kind = "\\emfblip"; break;
    case Picture::Kind::Wmf: kind = "\\wmetafile8"; break;
    case Picture::Kind::Bitmap: kind = "\\dibitmap0"; break;
    }
    const QSize pixels = picture->image.size();
    m_out += "{\\pict" + kind + "\\picw" + QByteArray::number(pixels.width()) + "\\pich" + QByteArray::number(pixels.height())
             + "\\picwgoal" + QByteArray::number(twips.width()) + "\\pichgoal" + QByteArray::number(twips.height())
             + hex(picture->bytes) + "}";
}

void Writer::writeRun(const QTextFragment &fragment)
{
    const QTextCharFormat format = fragment.charFormat();
    if (format.isImageFormat()) {
        const QTextImageFormat image = format.toImageFormat();
        const QSize twips(qRound(LayoutUnits::fromFormat(image.width())), qRound(LayoutUnits::fromFormat(image.height())));
        // Equal pictures side by side can share one fragment, one character for each, so a
        // fragment of length 3 writes the picture three times.
        for (int i = 0; i < fragment.length(); ++i)
            writePicture(image.name(), twips);
        return;
    }
    m_out += "{" + charProperties(format) + ' ' + escape(fragment.text()) + "}";
}

// Wraps neighbouring fragments with the same field id in one field group. With the ids 0, 5, 5, 7
// the first is plain text, one group holds both 5s, and it is closed before the group for 7 opens.
void Writer::writeFragments(const QTextBlock &block)
{
    int openField = 0;
    for (QTextBlock::iterator it = block.begin(); !it.atEnd(); ++it) {
        const QTextFragment fragment = it.fragment();
        if (!fragment.isValid())
            continue;
        const QTextCharFormat format = fragment.charFormat();
        const int id = MergeField::idOf(format);
        if (id != openField && openField != 0) {
            // Closes two groups, \fldrslt and \field, which were left open so that the runs of the
            // field could go inside.
            m_out += "}}";
            openField = 0;
        }
        if (id != 0 && id != openField) {
            const FieldInfo field = m_fields.value(id);
            const QString data = format.stringProperty(MergeField::DataProperty);
            QString argument = data.isEmpty() ? field.text : data;
            // Quotes and backslashes are escaped for the field instruction first, and escape()
            // then does the same for RTF: a"b becomes a\"b and leaves as a\\"b. Backslashes go
            // first, or those added for the quotes would be doubled.
            argument.replace(QLatin1Char('\\'), QLatin1String("\\\\")).replace(QLatin1Char('"'), QLatin1String("\\\""));
            m_out += "{\\field{\\*\\fldinst MERGEFIELD \"" + escape(argument) + "\"}{\\*\\cbxfielddata " + escape(data)
                     + "}{\\fldrslt ";
            openField = id;
        }
        writeRun(fragment);
    }
    // A field must not stay open past its block, since the paragraph end written next would fall
    // inside the group.
    if (openField != 0)
        m_out += "}}";
}

// Writes the pictures whose anchor is the first position of this block. RTF wants edges, so right
// and bottom are sums: x 720 and width 1440 give \shpright2160.
void Writer::writeFixedPictures(const QTextBlock &block)
{
    auto origin = [](FixedPicture::Origin o, bool horizontal) -> QByteArray {
        if (o == FixedPicture::Origin::Page)
            return horizontal ? "\\shpbxpage" : "\\shpbypage";
        if (o == FixedPicture::Origin::Margin)
            return horizontal ? "\\shpbxmargin" : "\\shpbymargin";
        return horizontal ? "\\shpbxcolumn" : "\\shpbypara";
    };
    for (const FixedPicture &p : m_fixed) {
        if (p.anchor != block.position())
            continue;
        m_out += "{\\shp{\\*\\shpinst\\shpleft" + QByteArray::number(p.x) + "\\shptop" + QByteArray::number(p.y) + "\\shpright"
                 + QByteArray::number(p.x + p.width) + "\\shpbottom" + QByteArray::number(p.y + p.height) + "\\shpfhdr0"
                 + origin(p.horizontal, true) + "\\shpbxignore" + origin(p.vertical, false)
                 + "\\shpbyignore\\shpwr3\\shpwrk0\\shpfblwtxt0\\shpz0{\\sp{\\sn shapeType}{\\sv 75}}{\\sp{\\sn pib}{\\sv ";
        writePicture(p.name, QSize(p.width, p.height));
        // Closes \sv, \sp, \shpinst and \shp, in that order.
        m_out += "}}}}";
    }
}

// The caller chooses the ending: \par between paragraphs, \cell for the last one in a cell,
// nothing at the end of a text.
void Writer::writeBlock(const QTextBlock &block, bool inTable, const QByteArray &end)
{
    m_out += paragraphProperties(block, inTable);
    // Anchors are positions in the body. Each header and footer counts its positions from 0 too,
    // so without this test a picture could be written there as well.
    if (m_text == m_document.body())
        writeFixedPictures(block);
    writeFragments(block);
    m_out += end;
}

// Writes each row as a definition with one \cellx for each column, then the contents with one
// \cell for each, then \row. The two counts must agree, also where cells are merged.
void Writer::writeTable(const QTextTable *table)
{
    const QTextTableFormat format = table->format();
    const int gap = format.hasProperty(DocumentFormats::CellGapProperty) ? format.intProperty(DocumentFormats::CellGapProperty)
                                                                          : qRound(LayoutUnits::fromFormat(format.cellPadding()));
    const int border = qRound(LayoutUnits::fromFormat(format.border()));
    const QList<QTextLength> widths = format.columnWidthConstraints();
    // Used for columns without a fixed width: an even share of the text width, but at least 144
    // twips. A width of 9360 and three columns give 3120.
    const int fallback = qMax(144, m_document.pageGeometry().textWidth() / qMax(1, table->columns()));
    const int left = qRound(LayoutUnits::fromFormat(format.leftMargin())) - gap;
    for (int r = 0; r < table->rows(); ++r) {
        QByteArray row = "\\trowd\\trgaph" + QByteArray::number(gap) + "\\trleft" + QByteArray::number(left);
        if (format.alignment() & Qt::AlignHCenter)
            row += "\\trqc";
        int right = left;
        for (int c = 0; c < table->columns(); ++c) {
            const QTextTableCell cell = table->cellAt(r, c);
            // cellAt returns the same merged cell for every place it covers, so a cell that starts
            // in another column or row marks a continuation. A cell over columns 0 and 1 gives
            // \clmgf, then \clmrg.
            if (cell.column() != c)
                row += "\\clmrg";
            else if (cell.columnSpan() > 1)
                row += "\\clmgf";
            if (cell.row() != r)
                row += "\\clvmrg";
            else if (cell.rowSpan() > 1)
                row += "\\clvmgf";
            const QTextCharFormat cellFormat = cell.format();
            if (cellFormat.verticalAlignment() == QTextCharFormat::AlignMiddle)
                row += "\\clvertalc";
            else if (cellFormat.verticalAlignment() == QTextCharFormat::AlignBottom)
                row += "\\clvertalb";
            if (border > 0)
                for (const char *side : {"t", "l", "b", "r"})
                    row += QByteArray("\\clbrdr") + side + "\\brdrs\\brdrw" + QByteArray::number(border);
            if (cellFormat.background().style() != Qt::NoBrush)
                row += "\\clcbpat" + QByteArray::number(colourIndex(cellFormat.background().color()));
            const QTextLength width = widths.value(c);
            // \cellx is the right edge of the cell and not its width, so widths add up: from -108,
            // widths of 2000 and 3000 give 1892 and 4892.
            right += width.type() == QTextLength::FixedLength ? qRound(LayoutUnits::fromFormat(width.rawValue())) : fallback;
            row += "\\cellx" + QByteArray::number(right);
        }
        m_out += row + "\r\n";
        for (int c = 0; c < table->columns(); ++c) {
            const QTextTableCell cell = table->cellAt(r, c);
            if (cell.row() != r || cell.column() != c) {
                // Places covered by a merged cell get an empty cell to keep the count; the text is
                // written once, at the cell's own row and column.
                m_out += "\\pard\\intbl\\cell ";
                continue;
            }
            const QTextBlock last = cell.lastCursorPosition().block();
            for (QTextBlock block = cell.firstCursorPosition().block(); block.isValid(); block = block.next()) {
                const bool isLast = block == last;
                // \cell itself ends the paragraph; a \par before it would add an empty one to the
                // cell.
                writeBlock(block, true, isLast ? "\\cell " : "\\par ");
                if (isLast)
                    break;
            }
        }
        m_out += "\\row\r\n";
    }
}

// Writes blocks and tables in reading order; other child frames are written as plain paragraphs
// without a frame of their own. The caller's flag is shared through the recursion, so only the
// very first item of a text counts as first.
void Writer::writeFrame(const QTextFrame *frame, bool &first)
{
    for (QTextFrame::iterator it = frame->begin(); !it.atEnd(); ++it) {
        if (QTextFrame *child = it.currentFrame()) {
            if (auto *table = qobject_cast<QTextTable *>(child))
                writeTable(table);
            else
                writeFrame(child, first);
            first = false;
            continue;
        }
        const QTextBlock block = it.currentBlock();
        QTextFrame::iterator next = it;
        ++next;
        // The layout needs a paragraph before a table at the start of the text;
        // it comes back by itself when the file is read.
        const bool placeholder = first && block.length() == 1 && !next.atEnd() && qobject_cast<QTextTable *>(next.currentFrame());
        first = false;
        if (placeholder)
            continue;
        const bool last = block == m_text->lastBlock();
        // The last paragraph gets no \par, or reading the file back would add an empty paragraph.
        writeBlock(block, false, last ? QByteArray() : QByteArray("\\par\r\n"));
    }
}

void Writer::writeText(const QTextDocument *text)
{
    m_text = text;
    bool first = true;
    writeFrame(text->rootFrame(), first);
}

// Collects from all five parts before the first byte is written, because the tables stand at the
// top of the file.
QByteArray Writer::run()
{
    for (Part part : {Part::Body, Part::Header, Part::Footer, Part::FirstHeader, Part::FirstFooter})
        collect(m_document.part(part));
    // \deff0 and fontIndex both rely on a font 0, even when no format names a family.
    if (m_fonts.isEmpty())
        m_fonts.append(QStringLiteral("Times New Roman"));
    m_fixed = m_document.fixedPictures();
    for (const FieldInfo &field : m_document.fields())
        m_fields.insert(field.id, field);

    m_out = "{\\rtf1\\ansi\\ansicpg1252\\deff0\\uc1{\\fonttbl";
    for (int i = 0; i < m_fonts.size(); ++i)
        m_out += "{\\f" + QByteArray::number(i) + "\\fnil\\fcharset0 " + escape(m_fonts[i]) + ";}";
    // The lone semicolon is the empty entry 0 that colourIndex allows for.
    m_out += "}{\\colortbl;";
    for (const QColor &c : m_colours)
        m_out += "\\red" + QByteArray::number(c.red()) + "\\green" + QByteArray::number(c.green()) + "\\blue" + QByteArray::number(c.blue()) + ";";
    m_out += "}\r\n";
    const PageGeometry &page = m_document.pageGeometry();
    m_out += "\\paperw" + QByteArray::number(page.width) + "\\paperh" + QByteArray::number(page.height) + "\\margl"
             + QByteArray::number(page.left) + "\\margr" + QByteArray::number(page.right) + "\\margt" + QByteArray::number(page.top)
             + "\\margb" + QByteArray::number(page.bottom) + "\\headery" + QByteArray::number(page.headerDistance) + "\\footery"
             + QByteArray::number(page.footerDistance);
    const int flags = m_document.headerFooterFlags();
    if (flags & (HeaderFooter::FirstHeader | HeaderFooter::FirstFooter))
        m_out += "\\titlepg";
    m_out += "\r\n";
    const std::pair<int, std::pair<Part, const char *>> parts[] = {
        {HeaderFooter::Header, {Part::Header, "header"}},
        {HeaderFooter::Footer, {Part::Footer, "footer"}},
        {HeaderFooter::FirstHeader, {Part::FirstHeader, "headerf"}},
        {HeaderFooter::FirstFooter, {Part::FirstFooter, "footerf"}},
    };
    // Headers and footers go before the body, and only those whose flag is set.
    for (const auto &[flag, part] : parts) {
        if (!(flags & flag))
            continue;
        m_out += QByteArray("{\\") + part.second + ' ';
        writeText(m_document.part(part.first));
        m_out += "}\r\n";
    }
    writeText(m_document.body());
    m_out += "}";
    return m_out;
}

} // namespace

// Each call has a Writer of its own, so nothing carries over from one document to the next.
QByteArray write(const Document &document)
{
    return Writer(document).run();
}

} // namespace richtext::RtfWriter
