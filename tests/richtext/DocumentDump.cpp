/*
 * Writes a document out as plain text lines for comparison, and supplies inputs for tests. The
 * dump starts with the page geometry, then walks the body and any switched-on header and footer
 * paragraph by paragraph, and ends with the fixed pictures. One table of field numbers is handed
 * down through the whole walk, so numbering runs on from body to header to footer. The inputs are
 * RTF strings cut out of SQL files and PNG bytes made in memory.
 */
#include "DocumentDump.h"

#include "richtext/Document.h"
#include "richtext/LayoutUnits.h"

#include <QBuffer>
#include <QCryptographicHash>
#include <QDir>
#include <QFile>
#include <QImage>
#include <QRegularExpression>
#include <QTextBlock>
#include <QTextDocument>
#include <QTextTable>

using namespace richtext;

namespace {

// Runs must be passed in document order, since fieldOrder numbers a field when its id is first
// met. Ids 7, 3, 7 come out as 1, 2, 1, so two documents with different ids but the same sequence
// dump alike.
QString charText(const QTextCharFormat &f, QHash<int, int> &fieldOrder)
{
    QStringList p;
    const QStringList families = f.fontFamilies().toStringList();
    p << (families.isEmpty() ? QStringLiteral("-") : families.first()) << QString::number(f.fontPointSize());
    // The threshold makes DemiBold and Bold both read as "b", so a change between those two
    // weights does not show.
    if (f.fontWeight() >= QFont::DemiBold)
        p << QStringLiteral("b");
    if (f.fontItalic())
        p << QStringLiteral("i");
    if (f.fontUnderline())
        p << QStringLiteral("u");
    if (f.fontStrikeOut())
        p << QStringLiteral("s");
    // A colour is written only when a brush is set, so explicit black gives "fg#000000" while an
    // unset colour gives nothing.
    if (f.foreground().style() != Qt::NoBrush)
        p << QStringLiteral("fg") + f.foreground().color().name();
    if (f.background().style() != Qt::NoBrush)
        p << QStringLiteral("bg") + f.background().color().name();
    if (f.verticalAlignment() == QTextCharFormat::AlignSuperScript)
        p << QStringLiteral("sup");
    // Id 0 means the run is not a field.
    if (const int id = MergeField::idOf(f)) {
        if (!fieldOrder.contains(id))
            fieldOrder.insert(id, int(fieldOrder.size()) + 1);
        p << QStringLiteral("field%1:%2:%3")
                 .arg(fieldOrder.value(id))
                 .arg(f.stringProperty(MergeField::DataProperty))
                 .arg(f.boolProperty(MergeField::ProtectedProperty) ? QStringLiteral("protected") : QStringLiteral("open"));
    }
    return p.join(QLatin1Char(' '));
}

// An empty paragraph gives just the bracketed format with no runs after it. Measures are rounded
// to whole layout units so that small floating-point differences from conversion do not count as
// changes.
QString blockText(const Document &document, const QTextBlock &block, QHash<int, int> &fieldOrder)
{
    const QTextBlockFormat f = block.blockFormat();
    // The mask drops vertical alignment flags. The last two placeholders stand together because
    // the page break is either " page" with its own space or nothing.
    QString line = QStringLiteral("P[a%1 li%2 ri%3 fi%4 sb%5 sa%6 lh%7/%8%9]")
                       .arg(int(f.alignment() & Qt::AlignHorizontal_Mask))
                       .arg(qRound(LayoutUnits::fromIndent(f.leftMargin())))
                       .arg(qRound(LayoutUnits::fromIndent(f.rightMargin())))
                       .arg(qRound(LayoutUnits::fromIndent(f.textIndent())))
                       .arg(qRound(LayoutUnits::fromFormat(f.topMargin())))
                       .arg(qRound(LayoutUnits::fromFormat(f.bottomMargin())))
                       .arg(f.lineHeightType())
                       .arg(qRound(f.lineHeight()))
                       .arg(f.pageBreakPolicy() & QTextFormat::PageBreak_AlwaysBefore ? QStringLiteral(" page") : QString());
    for (QTextBlock::iterator it = block.begin(); !it.atEnd(); ++it) {
        const QTextFragment fragment = it.fragment();
        if (!fragment.isValid())
            continue;
        if (fragment.charFormat().isImageFormat()) {
            const QTextImageFormat image = fragment.charFormat().toImageFormat();
            const Picture *picture = document.picture(image.name());
            // The picture's name is left out, and the first 8 hex digits of the MD5 of its bytes
            // stand in for it. Documents that name the same picture differently therefore still
            // match.
            line += QStringLiteral("[picture %1x%2 %3]")
                        .arg(qRound(LayoutUnits::fromFormat(image.width())))
                        .arg(qRound(LayoutUnits::fromFormat(image.height())))
                        .arg(picture ? QString::fromLatin1(QCryptographicHash::hash(picture->bytes, QCryptographicHash::Md5).toHex().left(8))
                                     : QStringLiteral("missing"));
            continue;
        }
        line += QLatin1Char('{') + charText(fragment.charFormat(), fieldOrder) + QLatin1Char('}') + fragment.text();
    }
    return line;
}

void dumpText(const Document &document, const QTextDocument *text, QStringList &lines, QHash<int, int> &fieldOrder)
{
    // Paragraphs inside table cells are part of this walk too, so a table needs no walk of its
    // own. A cell with two paragraphs gives two lines with the same prefix.
    for (QTextBlock block = text->begin(); block.isValid(); block = block.next()) {
        QString prefix;
        // The table is null for a paragraph outside any table, and the prefix then stays empty.
        if (QTextTable *table = QTextCursor(block).currentTable()) {
            const QTextTableCell cell = table->cellAt(block.position());
            prefix = QStringLiteral("T%1x%2 border%3 cell(%4,%5 span%6x%7) ")
                         .arg(table->rows())
                         .arg(table->columns())
                         .arg(qRound(LayoutUnits::fromFormat(table->format().border())))
                         .arg(cell.row())
                         .arg(cell.column())
                         .arg(cell.rowSpan())
                         .arg(cell.columnSpan());
            const QList<QTextLength> widths = table->format().columnWidthConstraints();
            QStringList w;
            for (const QTextLength &l : widths)
                w << QString::number(qRound(LayoutUnits::fromFormat(l.rawValue())));
            prefix += QStringLiteral("widths ") + w.join(QLatin1Char(',')) + QLatin1Char(' ');
            if (cell.format().background().style() != Qt::NoBrush)
                prefix += QStringLiteral("shade") + cell.format().background().color().name() + QLatin1Char(' ');
        }
        lines << prefix + blockText(document, block, fieldOrder);
    }
}

} // namespace

QString dumpDocument(const Document &document)
{
    QStringList lines;
    const PageGeometry &g = document.pageGeometry();
    lines << QStringLiteral("page %1x%2 margins %3 %4 %5 %6").arg(g.width).arg(g.height).arg(g.left).arg(g.top).arg(g.right).arg(g.bottom);
    QHash<int, int> fieldOrder;
    dumpText(document, document.body(), lines, fieldOrder);
    const int flags = document.headerFooterFlags();
    lines << QStringLiteral("headers %1").arg(flags);
    // Header and footer text is dumped only when its flag is set. The order body, header, footer
    // decides the field numbers, so changing it changes the dump.
    if (flags & HeaderFooter::Header)
        dumpText(document, document.part(Part::Header), lines, fieldOrder);
    if (flags & HeaderFooter::Footer)
        dumpText(document, document.part(Part::Footer), lines, fieldOrder);
    for (const FixedPicture &p : document.fixedPictures())
        lines << QStringLiteral("fixed at %1: %2,%3 %4x%5 origins %6/%7")
                     .arg(p.anchor)
                     .arg(p.x)
                     .arg(p.y)
                     .arg(p.width)
                     .arg(p.height)
                     .arg(int(p.horizontal))
                     .arg(int(p.vertical));
    return lines.join(QLatin1Char('\n'));
}

// Names are the file name and a count that restarts at 1 in each file, such as "stationery.sql#1".
// A file that cannot be opened is passed over, so the list may be short or empty.
QList<std::pair<QString, QByteArray>> shippedTemplates()
{
    QList<std::pair<QString, QByteArray>> found;
    const QDir source(QStringLiteral(CELEBRIX_SOURCE_DIR));
    QStringList files{source.filePath(QStringLiteral("data/defaults/stationery.sql"))};
    for (const QString &name : QDir(source.filePath(QStringLiteral("data/templates"))).entryList({QStringLiteral("*.sql")}))
        files << source.filePath(QStringLiteral("data/templates/") + name);
    // Matches a quoted SQL string that begins with {\rtf. Inside it a doubled quote counts as
    // content, so the match ends at the first quote that is not doubled.
    static const QRegularExpression literal(QStringLiteral("'(\\{\\\\rtf(?:[^']|'')*)'"));
    for (const QString &path : files) {
        QFile file(path);
        if (!file.open(QIODevice::ReadOnly))
            continue;
        const QString sql = QString::fromUtf8(file.readAll());
        int n = 0;
        for (auto it = literal.globalMatch(sql); it.hasNext();) {
            QString rtf = it.next().captured(1);
            // Undoes the SQL quoting: \''e9 in the file becomes the RTF escape \'e9.
            rtf.replace(QStringLiteral("''"), QStringLiteral("'"));
            found.append({QFileInfo(path).fileName() + QLatin1Char('#') + QString::number(++n), rtf.toLatin1()});
        }
    }
    return found;
}

QByteArray pngBytes(int width, int height, Qt::GlobalColor colour)
{
    // This format has no alpha channel, so the picture is opaque.
    QImage image(width, height, QImage::Format_RGB32);
    image.fill(colour);
    QByteArray bytes;
    QBuffer buffer(&bytes);
    buffer.open(QIODevice::WriteOnly);
    // The format is named because a buffer has no file suffix for Qt to choose it by.
    image.save(&buffer, "PNG");
    return bytes;
}
