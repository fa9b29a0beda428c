#include "ReportExport.h"

#include "ado/Error.h"
#include "printer/Printer.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QPageSize>
#include <QPainter>
#include <QPdfWriter>
#include <QSaveFile>

#include <xlsxwriter.h>

#include <algorithm>
#include <map>
#include <set>

namespace reportengine {

namespace {

// Texts whose tops lie this close count as one line.
constexpr int LineTolerance = 90;
// Starts across closer than this share a spreadsheet column.
constexpr int ColumnTolerance = 120;

[[noreturn]] void fail(const QString &description)
{
    throw ado::Error(ado::ErrorNumber::General, description, QStringLiteral("Report export"));
}

void requireFolder(const QString &path)
{
    const QFileInfo info(path);
    if (!info.absoluteDir().exists())
        fail(QStringLiteral("The folder %1 does not exist.").arg(QDir::toNativeSeparators(info.absolutePath())));
}

void writeFile(const QString &path, const QByteArray &bytes)
{
    requireFolder(path);
    QSaveFile file(path);
    if (!file.open(QIODevice::WriteOnly) || file.write(bytes) != bytes.size() || !file.commit())
        fail(QStringLiteral("%1 could not be written: %2").arg(QDir::toNativeSeparators(path), file.errorString()));
}

QPageSize pageSizeOf(const Page &page)
{
    return QPageSize(QSizeF(page.width / 20.0, page.height / 20.0), QPageSize::Point, QString(), QPageSize::ExactMatch);
}

QString plainLines(const QString &text)
{
    QString out = text;
    out.replace(QStringLiteral("\r\n"), QStringLiteral("\n"));
    out.replace(u'\r', u'\n');
    return out;
}

} // namespace

std::vector<std::vector<TextRun>> TextLines(const Page &page)
{
    std::vector<std::vector<TextRun>> lines;
    int lineTop = 0;
    for (TextRun &run : TextRuns(page)) {
        if (lines.empty() || run.rect.top() - lineTop > LineTolerance) {
            lines.emplace_back();
            lineTop = run.rect.top();
        }
        lines.back().push_back(std::move(run));
    }
    for (auto &line : lines)
        std::stable_sort(line.begin(), line.end(), [](const TextRun &a, const TextRun &b) { return a.rect.left() < b.rect.left(); });
    return lines;
}

void PrintPages(const std::vector<Page> &pages, QPagedPaintDevice &device, int fromPage, int toPage)
{
    const int first = std::max(1, fromPage);
    const int last = toPage <= 0 ? int(pages.size()) : std::min(toPage, int(pages.size()));
    if (first > last)
        return;
    device.setPageMargins(QMarginsF(0, 0, 0, 0));
    device.setPageSize(pageSizeOf(pages[size_t(first - 1)]));
    device.setPageOrientation(QPageLayout::Portrait);
    QPainter painter;
    if (!painter.begin(&device))
        throw printer::PrinterError(printer::ErrPrinterError, QStringLiteral("The pages could not be printed."));
    for (int i = first; i <= last; ++i) {
        if (i > first) {
            device.setPageSize(pageSizeOf(pages[size_t(i - 1)]));
            device.newPage();
        }
        const QRect paper = device.pageLayout().fullRectPixels(device.logicalDpiX());
        PaintPage(pages[size_t(i - 1)], painter, QRectF(0, 0, paper.width(), paper.height()));
    }
    if (!painter.end())
        throw printer::PrinterError(printer::ErrPrinterError, QStringLiteral("The pages could not be printed."));
}

void ExportPdf(const std::vector<Page> &pages, const QString &path)
{
    if (pages.empty())
        return;
    requireFolder(path);
    QPdfWriter writer(path);
    writer.setCreator(QStringLiteral("Celebrix"));
    writer.setResolution(1440);
    try {
        PrintPages(pages, writer);
    } catch (const printer::PrinterError &) {
        fail(QStringLiteral("%1 could not be written.").arg(QDir::toNativeSeparators(path)));
    }
}

void ExportXlsx(const std::vector<Page> &pages, const QString &path)
{
    if (pages.empty())
        return;
    requireFolder(path);
    // Columns: every place across where a text starts, close places merged.
    std::set<int> starts;
    std::vector<std::vector<std::vector<TextRun>>> linesOfPages;
    for (const Page &page : pages) {
        linesOfPages.push_back(TextLines(page));
        for (const auto &line : linesOfPages.back())
            for (const TextRun &run : line)
                starts.insert(run.rect.left());
    }
    std::vector<int> columns;
    for (int x : starts)
        if (columns.empty() || x - columns.back() > ColumnTolerance)
            columns.push_back(x);
    auto columnOf = [&](int x) {
        auto it = std::upper_bound(columns.begin(), columns.end(), x + ColumnTolerance);
        return lxw_col_t(std::max<std::ptrdiff_t>(0, (it - columns.begin()) - 1));
    };

    const QByteArray file = QFile::encodeName(path);
    lxw_workbook *workbook = workbook_new(file.constData());
    if (!workbook)
        fail(QStringLiteral("%1 could not be written.").arg(QDir::toNativeSeparators(path)));
    lxw_worksheet *sheet = workbook_add_worksheet(workbook, "Report");
    lxw_format *wrap = workbook_add_format(workbook);
    format_set_text_wrap(wrap);
    lxw_row_t row = 0;
    for (const auto &lines : linesOfPages)
        for (const auto &line : lines) {
            std::map<lxw_col_t, QString> cells;
            for (const TextRun &run : line) {
                QString &cell = cells[columnOf(run.rect.left())];
                cell += (cell.isEmpty() ? QString() : QStringLiteral(" ")) + plainLines(run.text);
            }
            for (const auto &[col, text] : cells) {
                const QByteArray utf8 = text.toUtf8();
                worksheet_write_string(sheet, row, col, utf8.constData(), text.contains(u'\n') ? wrap : nullptr);
            }
            ++row;
        }
    const lxw_error result = workbook_close(workbook);
    if (result != LXW_NO_ERROR)
        fail(QStringLiteral("%1 could not be written: %2").arg(QDir::toNativeSeparators(path), QString::fromUtf8(lxw_strerror(result))));
}

namespace {

QString htmlColor(const QColor &color)
{
    return color.name(QColor::HexRgb);
}

QString htmlAlign(int alignment)
{
    if (alignment & Qt::AlignRight)
        return QStringLiteral("right");
    if (alignment & Qt::AlignHCenter)
        return QStringLiteral("center");
    return QStringLiteral("left");
}

QString px(int twips)
{
    return QString::number(twips / 15.0, 'f', 1) + QStringLiteral("px");
}

} // namespace

void ExportHtml(const std::vector<Page> &pages, const QString &folder, const QString &prefix)
{
    if (pages.empty())
        return;
    const QDir dir(folder.isEmpty() ? QStringLiteral(".") : folder);
    if (!dir.exists())
        fail(QStringLiteral("The folder %1 does not exist.").arg(QDir::toNativeSeparators(dir.absolutePath())));
    const QString base = QFileInfo(prefix).completeBaseName();
    QString html = QStringLiteral("<!DOCTYPE html>\n<html><head><meta charset=\"utf-8\"><title>%1</title>\n"
                                  "<style>.page{position:relative;background:#fff;margin:12px auto;border:1px solid #999;overflow:hidden}"
                                  ".page div{position:absolute;white-space:pre-wrap;overflow:hidden}</style></head><body>\n")
                       .arg(base.toHtmlEscaped());
    int pictures = 0;
    for (const Page &page : pages) {
        html += QStringLiteral("<div class=\"page\" style=\"width:%1;height:%2\">\n").arg(px(page.width), px(page.height));
        for (const DisplayItem &item : page.items) {
            const QString place = QStringLiteral("left:%1;top:%2;width:%3;height:%4").arg(px(item.rect.left()), px(item.rect.top()),
                                                                                        px(item.rect.width()), px(item.rect.height()));
            switch (item.kind) {
            case ItemKind::Text:
            case ItemKind::CheckBox:
            case ItemKind::Picture: {
                if (item.text.isEmpty())
                    break;
                QString text = (item.kind == ItemKind::CheckBox ? QString(item.checked ? QStringLiteral("\u2612 ") : QStringLiteral("\u2610 "))
                                                                : QString())
                               + plainLines(item.text);
                html += QStringLiteral("<div style=\"%1;font-family:'%2';font-size:%3pt;color:%4;text-align:%5%6%7\">%8</div>\n")
                            .arg(place, item.font.name.toHtmlEscaped(), QString::number(item.font.size), htmlColor(item.color),
                                 htmlAlign(item.alignment), item.font.bold ? QStringLiteral(";font-weight:bold") : QString(),
                                 item.font.italic ? QStringLiteral(";font-style:italic") : QString(), text.toHtmlEscaped());
                break;
            }
            case ItemKind::Line: {
                const QRect r = QRect(item.line.p1(), item.line.p2()).normalized();
                html += QStringLiteral("<div style=\"left:%1;top:%2;width:%3;height:%4;background:%5\"></div>\n")
                            .arg(px(r.left()), px(r.top()), px(std::max(r.width(), item.lineWidth)), px(std::max(r.height(), item.lineWidth)),
                                 htmlColor(item.lineColor));
                break;
            }
            case ItemKind::Box:
                html += QStringLiteral("<div style=\"%1;border:1px solid %2%3\"></div>\n")
                            .arg(place, htmlColor(item.lineColor),
                                 item.backColor.isValid() ? QStringLiteral(";background:") + htmlColor(item.backColor) : QString());
                break;
            case ItemKind::Image: {
                const QImage image = ItemImage(item);
                if (image.isNull())
                    break;
                const QString name = QStringLiteral("%1_%2.png").arg(base).arg(++pictures);
                if (!image.save(dir.filePath(name), "PNG"))
                    fail(QStringLiteral("%1 could not be written.").arg(QDir::toNativeSeparators(dir.filePath(name))));
                html += QStringLiteral("<img style=\"position:absolute;%1\" src=\"%2\" alt=\"\">\n").arg(place, name.toHtmlEscaped());
                break;
            }
            }
        }
        html += QStringLiteral("</div>\n");
    }
    html += QStringLiteral("</body></html>\n");
    writeFile(dir.filePath(prefix), html.toUtf8());
}

namespace {

QByteArray rtfText(const QString &text)
{
    QByteArray out;
    for (QChar c : plainLines(text)) {
        const ushort u = c.unicode();
        if (c == u'\\' || c == u'{' || c == u'}') {
            out += '\\';
            out += char(u);
        } else if (c == u'\n') {
            out += "\\line ";
        } else if (c == u'\t') {
            out += "\\tab ";
        } else if (u < 0x80) {
            out += char(u);
        } else {
            out += "\\u" + QByteArray::number(qint16(u)) + '?';
        }
    }
    return out;
}

} // namespace

void ExportRtf(const std::vector<Page> &pages, const QString &path)
{
    if (pages.empty())
        return;
    QByteArray rtf = "{\\rtf1\\ansi\\ansicpg1252\\deff0{\\fonttbl{\\f0\\fswiss Arial;}}\n";
    rtf += "\\paperw" + QByteArray::number(pages.front().width) + "\\paperh" + QByteArray::number(pages.front().height)
           + "\\margl720\\margr720\\margt720\\margb720\n";
    for (size_t p = 0; p < pages.size(); ++p) {
        if (p > 0)
            rtf += "\\page\n";
        for (const auto &line : TextLines(pages[p])) {
            rtf += "\\pard";
            int last = -1;
            for (const TextRun &run : line) {
                const int stop = std::max(0, run.rect.left() - 720);
                if (stop > last && last >= 0)
                    rtf += "\\tx" + QByteArray::number(stop);
                last = std::max(last, stop);
            }
            rtf += "\\f0\\fs20 ";
            bool first = true;
            for (const TextRun &run : line) {
                if (!first)
                    rtf += "\\tab ";
                rtf += rtfText(run.text);
                first = false;
            }
            rtf += "\\par\n";
        }
    }
    rtf += "}\n";
    writeFile(path, rtf);
}

void ExportText(const std::vector<Page> &pages, const QString &path, const TextExportOptions &options)
{
    if (pages.empty())
        return;
    QString out;
    for (const Page &page : pages) {
        int previousBottom = -1;
        for (const auto &line : TextLines(page)) {
            const int top = line.front().rect.top();
            int bottom = top;
            for (const TextRun &run : line)
                bottom = std::max(bottom, run.rect.bottom());
            // A gap of more than a line between two lines is a blank line.
            if (previousBottom >= 0 && top - previousBottom > 270 && !options.suppressBlankLines)
                out += u'\n';
            QStringList fields;
            for (const TextRun &run : line)
                fields << plainLines(run.text).replace(u'\n', u' ');
            const QString text = fields.join(options.fieldDelimiter);
            if (!(options.suppressBlankLines && text.trimmed().isEmpty()))
                out += text + u'\n';
            previousBottom = bottom;
        }
        out += options.pageDelimiter;
        if (!options.pageDelimiter.isEmpty() && !options.pageDelimiter.endsWith(u'\n'))
            out += u'\n';
    }
    writeFile(path, out.toUtf8());
}

} // namespace reportengine
