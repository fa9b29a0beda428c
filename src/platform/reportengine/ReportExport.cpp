/*
 * Turns finished report pages into printed output, PDF, RTF or plain text. Printing and PDF share
 * one painting path, PrintPages, while RTF and text rebuild lines from the pages' text runs
 * through TextLines. Those two are built whole in memory and reach writeFile only at the end. The
 * three exports do nothing for an empty page list, and report a missing folder or a failed write
 * through fail, which throws ado::Error.
 */
#include "ReportExport.h"

#include "ExportFiles.h"

#include "ado/Error.h"
#include "printer/Printer.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QPageSize>
#include <QPainter>
#include <QPdfWriter>
#include <QSaveFile>

#include <algorithm>
#include <map>
#include <set>

namespace reportengine {

using namespace ExportFiles;

namespace ExportFiles {

void fail(const QString &description)
{
    throw ado::Error(ado::ErrorNumber::General, description, QStringLiteral("Report export"));
}

void requireFolder(const QString &path)
{
    const QFileInfo info(path);
    if (!info.absoluteDir().exists())
        fail(QStringLiteral("The folder %1 does not exist.").arg(QDir::toNativeSeparators(info.absolutePath())));
}

// QSaveFile writes to a temporary file and puts it in place only on commit, so a short or failed
// write leaves an earlier file at the path as it was.
void writeFile(const QString &path, const QByteArray &bytes)
{
    requireFolder(path);
    QSaveFile file(path);
    if (!file.open(QIODevice::WriteOnly) || file.write(bytes) != bytes.size() || !file.commit())
        fail(QStringLiteral("%1 could not be written: %2").arg(QDir::toNativeSeparators(path), file.errorString()));
}

QString plainLines(const QString &text)
{
    QString out = text;
    // Pairs go first: "a\r\nb" gives one break here, but would give two if each \r were replaced
    // before.
    out.replace(QStringLiteral("\r\n"), QStringLiteral("\n"));
    out.replace(u'\r', u'\n');
    return out;
}

} // namespace ExportFiles

namespace {

// Twips to points, 20 to 1: a letter page of 12240 by 15840 becomes 612 by 792. ExactMatch keeps
// an odd size from snapping to a near standard one.
QPageSize pageSizeOf(const Page &page)
{
    return QPageSize(QSizeF(page.width / 20.0, page.height / 20.0), QPageSize::Point, QString(), QPageSize::ExactMatch);
}

} // namespace

std::vector<std::vector<TextRun>> TextLines(const Page &page, bool checkBoxes)
{
    std::vector<std::vector<TextRun>> lines;
    int lineTop = 0;
    for (TextRun &run : TextRuns(page, checkBoxes)) {
        // Measured from the line's first run, not the run before, so small steps down cannot drift
        // into one long line. This relies on the runs arriving from top to bottom.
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

// Pages count from 1, and a toPage of 0 or less means the last page; an empty range leaves the
// device untouched.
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
            // The size has to be set before newPage, since it applies to the page begun next.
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
    // At 1440 dots per inch one device pixel is one twip, so a 12240-twip page is 12240 pixels
    // wide.
    writer.setResolution(1440);
    try {
        PrintPages(pages, writer);
    } catch (const printer::PrinterError &) {
        fail(QStringLiteral("%1 could not be written.").arg(QDir::toNativeSeparators(path)));
    }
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
            // RTF takes a signed 16-bit number, so U+F0B7 (61623) goes out as -3913. The ? is what
            // readers without Unicode support show.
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
                // Stops count from the 720-twip left margin: runs at 720, 2880 and 5760 give 0,
                // 2160 and 5040. The first gets no stop, as no tab precedes it.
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
            // The test sees the joined text: two empty fields with a tab between them count as
            // blank, with a comma they do not.
            if (!(options.suppressBlankLines && text.trimmed().isEmpty()))
                out += text + u'\n';
            previousBottom = bottom;
        }
        // Follows every page, the last included; "\f" goes out with a line break after it, and an
        // empty delimiter adds nothing.
        out += options.pageDelimiter;
        if (!options.pageDelimiter.isEmpty() && !options.pageDelimiter.endsWith(u'\n'))
            out += u'\n';
    }
    writeFile(path, out.toUtf8());
}

} // namespace reportengine
