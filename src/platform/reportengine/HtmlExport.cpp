/*
 * Writes the pages of a finished run as one HTML file, with a PNG file beside it for each picture
 * that yields an image. ExportHtml first gathers the text lines of all pages and derives one set
 * of columns from them; a PageWriter then turns each page's lines into paragraphs and tables, with
 * the pictures slotted in by height. The columns are asked by a line's index over the whole
 * report, so each writer must know how many lines came before its page.
 */
#include "ReportExport.h"

#include "ExportFiles.h"
#include "SheetColumns.h"

#include <QDir>
#include <QFileInfo>
#include <QUrl>

#include <algorithm>
#include <limits>
#include <map>

namespace reportengine {

using namespace ExportFiles;

namespace {

// Lines further apart than this begin a table of their own.
constexpr int TableGap = 600;

// Twips to pixels at 96 to the inch: 1440 twips become 1440 / 15 = 96 pixels.
QString px(int twips)
{
    return QString::number(qRound(twips / 15.0));
}

// Empty for left-aligned text, so that callers leave the declaration out and the default holds.
QString alignOf(int alignment)
{
    if (alignment & Qt::AlignRight)
        return QStringLiteral("right");
    if (alignment & Qt::AlignHCenter)
        return QStringLiteral("center");
    return {};
}

// A text with its emphasis and colour, its line breaks as breaks.
QString content(const TextRun &run)
{
    const DisplayItem &item = *run.item;
    // Escaping comes before any tag is added; done later, it would turn the tags below into
    // visible text.
    QString text = plainLines(run.text).toHtmlEscaped();
    if (item.kind == ItemKind::CheckBox)
        text = (item.checked ? QStringLiteral("\u2612") : QStringLiteral("\u2610")) + (text.isEmpty() ? QString() : u' ' + text);
    text.replace(u'\n', QStringLiteral("<br>"));
    if (item.font.bold)
        text = QStringLiteral("<b>") + text + QStringLiteral("</b>");
    if (item.font.italic)
        text = QStringLiteral("<i>") + text + QStringLiteral("</i>");
    if (item.color.isValid() && item.color != QColor(Qt::black))
        text = QStringLiteral("<span style=\"color:%1\">%2</span>").arg(item.color.name(QColor::HexRgb), text);
    return text;
}

QString styleOf(const QStringList &declarations)
{
    return declarations.isEmpty() ? QString() : QStringLiteral(" style=\"%1\"").arg(declarations.join(u';'));
}

QString paragraph(const TextRun &run)
{
    QStringList style;
    if (const QString align = alignOf(run.item->alignment); !align.isEmpty())
        style << QStringLiteral("text-align:") + align;
    // 10pt is the body size in the style sheet ExportHtml writes, so only other sizes are
    // declared.
    if (run.item->font.size != 10.0)
        style << QStringLiteral("font-size:%1pt").arg(run.item->font.size);
    // One arg call with both texts fills the places in a single pass, so a "%1" inside the
    // report's text is not taken for a place to fill.
    return QStringLiteral("<p%1>%2</p>\n").arg(styleOf(style), content(run));
}

// What one page's lines become: paragraphs for texts that stand alone, and
// tables for lines whose texts stand in columns.
class PageWriter
{
public:
    // The columns are held by reference and must outlive the writer. firstLine is the index, over
    // the whole report, of the page's first line.
    PageWriter(const SheetColumns &columns, size_t firstLine) : m_columns(columns), m_first(firstLine) {}

    // The lines in reading order, the pictures (by their tops) among them.
    QString write(const std::vector<SheetColumns::Line> &lines, std::multimap<int, QString> pictures)
    {
        QString html;
        // Puts out the pictures that start at or above the given height and erases them, so each
        // appears once. The multimap keeps them ordered by top, and those with equal tops in the
        // order they were added.
        auto picturesAbove = [&](int top) {
            while (!pictures.empty() && pictures.begin()->first <= top) {
                html += pictures.begin()->second;
                pictures.erase(pictures.begin());
            }
        };
        size_t i = 0;
        while (i < lines.size()) {
            picturesAbove(lines[i].front().rect.top());
            if (standsAlone(lines[i])) {
                html += paragraph(lines[i].front());
                ++i;
                continue;
            }
            // A table: the lines up to the next that stands alone, lies far
            // below or has a picture above it; lines of one narrow text each
            // are paragraphs.
            size_t end = i + 1;
            // With the line before ending at 3000, a line starting at 3600 still joins the table,
            // while one at 3601 starts afresh. The picture test keeps a picture that is due before
            // a line from being passed over, since a table is written in one piece.
            while (end < lines.size() && !standsAlone(lines[end]) && lines[end].front().rect.top() - bottomOf(lines[end - 1]) <= TableGap
                   && (pictures.empty() || pictures.begin()->first > lines[end].front().rect.top()))
                ++end;
            const bool columns = std::any_of(lines.begin() + qsizetype(i), lines.begin() + qsizetype(end), [](const auto &line) { return line.size() > 1; });
            if (columns) {
                html += table(lines, i, end);
            } else {
                for (size_t k = i; k < end; ++k)
                    html += paragraph(lines[k].front());
            }
            i = end;
        }
        // Puts out what lies below the last line, and on a page without text all of its pictures.
        picturesAbove(std::numeric_limits<int>::max());
        return html;
    }

private:
    static bool standsAlone(const SheetColumns::Line &line)
    {
        return line.size() == 1 && line.front().rect.width() >= SheetColumns::WideText;
    }

    static int bottomOf(const SheetColumns::Line &line)
    {
        int bottom = 0;
        for (const TextRun &run : line)
            bottom = std::max(bottom, run.rect.bottom());
        return bottom;
    }

    QString table(const std::vector<SheetColumns::Line> &lines, size_t from, size_t to) const
    {
        // Only columns these lines use become columns of the table: if their texts stand in report
        // columns 2, 5 and 9, the table has three, and used maps them to 0, 1 and 2.
        std::vector<int> used;
        for (size_t l = from; l < to; ++l)
            for (size_t t = 0; t < lines[l].size(); ++t)
                used.push_back(m_columns.column(m_first + l, t));
        std::sort(used.begin(), used.end());
        used.erase(std::unique(used.begin(), used.end()), used.end());
        QString html = QStringLiteral("<table>\n");
        for (size_t l = from; l < to; ++l)
            html += row(lines[l], l, used);
        return html + QStringLiteral("</table>\n");
    }

    QString row(const SheetColumns::Line &line, size_t index, const std::vector<int> &used) const
    {
        // The texts of each of the table's columns.
        std::vector<std::vector<size_t>> cells(used.size());
        for (size_t t = 0; t < line.size(); ++t) {
            const int column = m_columns.column(m_first + index, t);
            // The column is sure to be found, because table filled used from the same lookups.
            // Texts that share a column gather in one cell, in line order.
            cells[size_t(std::lower_bound(used.begin(), used.end(), column) - used.begin())].push_back(t);
        }
        // A row is a heading only when every text in it is bold; its empty cells are still written
        // as td.
        const bool heading = std::all_of(line.begin(), line.end(), [](const TextRun &run) { return run.item->font.bold; });
        const QString cell = heading ? QStringLiteral("th") : QStringLiteral("td");
        QString html = QStringLiteral("<tr>");
        for (size_t c = 0; c < cells.size();) {
            if (cells[c].empty()) {
                html += QStringLiteral("<td></td>");
                ++c;
                continue;
            }
            const TextRun &first = line[cells[c].front()];
            const QString align = first.item->kind == ItemKind::CheckBox ? QString() : alignOf(first.item->alignment);
            // A text that reads from the left runs on over the empty columns
            // that begin under it.
            size_t span = 1;
            // With columns starting at 0, 1500 and 3000, a text in the first that reaches to 2000
            // spans two cells if the second is empty: 1500 lies under it, 3000 does not.
            // Right-aligned and centred texts keep to their own cell, since spanning would move
            // the edge they align to.
            while (align.isEmpty() && c + span < cells.size() && cells[c + span].empty() && m_columns.left(used[c + span]) < first.rect.right())
                ++span;
            QStringList texts;
            for (size_t t : cells[c])
                texts << content(line[t]);
            QStringList style;
            if (!align.isEmpty())
                style << QStringLiteral("text-align:") + align;
            html += QStringLiteral("<%1%2%3>%4</%1>")
                        .arg(cell, span > 1 ? QStringLiteral(" colspan=\"%1\"").arg(span) : QString(), styleOf(style), texts.join(u' '));
            c += span;
        }
        return html + QStringLiteral("</tr>\n");
    }

    const SheetColumns &m_columns;
    size_t m_first;
};

} // namespace

void ExportHtml(const std::vector<Page> &pages, const QString &folder, const QString &prefix)
{
    if (pages.empty())
        return;
    const QDir dir(folder.isEmpty() ? QStringLiteral(".") : folder);
    if (!dir.exists())
        fail(QStringLiteral("The folder %1 does not exist.").arg(QDir::toNativeSeparators(dir.absolutePath())));
    // The name without its last suffix serves as title and as stem of the picture files:
    // "list.a.html" gives "list.a".
    const QString base = QFileInfo(prefix).completeBaseName();

    // One set of columns through the report, as the spreadsheet has.
    std::vector<std::vector<SheetColumns::Line>> linesOfPages;
    std::vector<SheetColumns::Line> all;
    for (const Page &page : pages) {
        linesOfPages.push_back(TextLines(page, true));
        // The order of this list defines the line indexes that firstLine counts through below, so
        // both must go page by page.
        all.insert(all.end(), linesOfPages.back().begin(), linesOfPages.back().end());
    }
    const SheetColumns columns(all);

    QString html = QStringLiteral("<!DOCTYPE html>\n<html><head><meta charset=\"utf-8\"><title>%1</title>\n"
                                  "<style>body{font-family:Arial,Helvetica,sans-serif;font-size:10pt}"
                                  ".page{margin:12px auto}.page+.page{page-break-before:always;border-top:1px solid #999}"
                                  "table{border-collapse:collapse}td,th{padding:1px 8px;vertical-align:top;text-align:left}</style>"
                                  "</head><body>\n")
                       .arg(base.toHtmlEscaped());
    // Counted through the whole report, not by page, so that no two pictures get the same file
    // name.
    int pictures = 0;
    size_t firstLine = 0;
    for (size_t p = 0; p < pages.size(); ++p) {
        const Page &page = pages[p];
        std::multimap<int, QString> images;
        for (const DisplayItem &item : page.items) {
            if (item.kind != ItemKind::Image)
                continue;
            const QImage image = ItemImage(item);
            if (image.isNull())
                continue;
            const QString name = QStringLiteral("%1_%2.png").arg(base).arg(++pictures);
            if (!image.save(dir.filePath(name), "PNG"))
                fail(QStringLiteral("%1 could not be written.").arg(QDir::toNativeSeparators(dir.filePath(name))));
            // The file keeps the image's full resolution; only the shown size is fitted to the
            // box. An image of 600 by 300 in a box of 2880 by 2880 twips is shown at 2880 by 1440
            // twips, which is 192 by 96 pixels.
            const QSize shown = image.size().scaled(item.rect.size(), Qt::KeepAspectRatio);
            // The file's name as a link: a '#', '?' or '%' in the prefix is
            // part of the name, not of the address.
            const QString link = QString::fromLatin1(QUrl::toPercentEncoding(name));
            images.emplace(item.rect.top(), QStringLiteral("<p><img src=\"%1\" width=\"%2\" height=\"%3\" alt=\"\"></p>\n")
                                                .arg(link.toHtmlEscaped(), px(shown.width()), px(shown.height())));
        }
        html += QStringLiteral("<div class=\"page\">\n") + PageWriter(columns, firstLine).write(linesOfPages[p], std::move(images))
                + QStringLiteral("</div>\n");
        firstLine += linesOfPages[p].size();
    }
    html += QStringLiteral("</body></html>\n");
    // Written last, so the page file appears only after the pictures it links to. It takes the
    // prefix as given, suffix included.
    writeFile(dir.filePath(prefix), html.toUtf8());
}

} // namespace reportengine
