// Times what a planner waits on with stationery documents: the RTF round
// trip (write and read back) of a 20-page document, and opening a stationery
// item of two pages with a picture (its RTF into the text control and the
// first page laid out and drawn). Prints the medians with their targets.
#include "BenchFigures.h"
#include "richtext/Document.h"
#include "richtext/MergeField.h"
#include "richtext/TextControl.h"

#include <QApplication>
#include <QBuffer>
#include <QElapsedTimer>
#include <QImage>
#include <QPainter>
#include <QTextCursor>
#include <QTextTable>

#include <algorithm>
#include <cstdio>
#include <functional>
#include <vector>

using namespace richtext;

namespace {

// The median of seven runs.
double median(const std::function<void()> &work)
{
    // Each of the seven runs calls work anew, so whatever a lambda captures by reference holds the
    // last run's value afterwards.
    return bench::Median(bench::Time(7, work));
}

// A menu and programme of about n pages: headings, body text in two
// fonts, merge fields, and a seating table on every fifth page.
void fill(Document &document, int pages)
{
    // The cursor starts at the beginning of the body, and each insertion through it moves it on,
    // so the text is written in order.
    QTextCursor c(document.body());
    QTextCharFormat heading;
    heading.setFontFamilies({QStringLiteral("Arial")});
    heading.setFontPointSize(16);
    heading.setFontWeight(QFont::Bold);
    QTextCharFormat body;
    body.setFontFamilies({QStringLiteral("Times New Roman")});
    body.setFontPointSize(12);
    QTextCharFormat accent = body;
    accent.setFontItalic(true);
    accent.setForeground(QColor(94, 72, 40));
    int page = 0;
    // The page count is looked at only before a whole course is added, so the document may end up
    // longer than asked. The variable page counts the courses written, not the pages laid out, and
    // it is this number that decides where tables go: after courses 5, 10 and so on.
    while (document.pageCount() < pages) {
        c.insertText(QStringLiteral("Course %1 — for ").arg(++page), heading);
        document.insertField(c, MergeField::GuestName, MergeField::GuestName);
        QTextBlockFormat centred;
        centred.setAlignment(Qt::AlignHCenter);
        // Ends the heading's paragraph and starts a centred one. Only the first of the six
        // paragraphs is centred, as each later one is started below with a default block format.
        // The last of those blocks stays empty and takes the next heading.
        c.insertBlock(centred);
        for (int p = 0; p < 6; ++p) {
            c.insertText(QStringLiteral("Seared scallops with brown butter, capers and a lemon émulsion; "), body);
            c.insertText(QStringLiteral("paired with a crisp Sancerre from the Loire valley. "), accent);
            c.insertText(QStringLiteral("Your choice: "), body);
            document.insertField(c, MergeField::MenuSelection);
            c.insertBlock(QTextBlockFormat());
        }
        if (page % 5 == 0) {
            document.insertTable(c, 4, 3);
            // currentTable() is null when the cursor is outside a table, so this relies on
            // insertTable leaving c inside the new one.
            QTextTable *table = c.currentTable();
            for (int r = 0; r < 4; ++r)
                for (int col = 0; col < 3; ++col)
                    table->cellAt(r, col).firstCursorPosition().insertText(QStringLiteral("Table %1 seat %2").arg(r).arg(col), body);
            // Leaves the table. Without this the next heading would be written into one of its
            // cells.
            c.movePosition(QTextCursor::End);
        }
    }
}

QByteArray png(int width, int height)
{
    // A new QImage holds undefined pixels. The bands below cover all of them, with the last one
    // clipped at the lower edge if the height is not a multiple of 8. The hues repeat every 120
    // rows, as 120 * 3 % 360 is 0 again.
    QImage image(width, height, QImage::Format_RGB32);
    QPainter painter(&image);
    for (int y = 0; y < height; y += 8)
        painter.fillRect(0, y, width, 8, QColor::fromHsv((y * 3) % 360, 120, 230));
    painter.end();
    QByteArray bytes;
    QBuffer buffer(&bytes);
    buffer.open(QIODevice::WriteOnly);
    image.save(&buffer, "PNG");
    return bytes;
}

} // namespace

int main(int argc, char *argv[])
{
    // QApplication reads the platform name when it is built, so the variable has to be set first;
    // a value given by the user is kept.
    if (qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM"))
        qputenv("QT_QPA_PLATFORM", "offscreen");
    QApplication app(argc, argv);

    Document twenty;
    fill(twenty, 20);
    const QByteArray rtf20 = twenty.save(Format::Rtf);
    int pagesRead = 0;
    const double roundTrip = median([&] {
        const QByteArray written = twenty.save(Format::Rtf);
        Document read;
        read.load(written, Format::Rtf);
        // Asking for the page count inside the timed work brings the layout of the document read
        // back into the figure.
        pagesRead = read.pageCount();
    });
    bench::Report("RTF round trip of a 20-page document (write, read, lay out)", roundTrip, 300);
    std::printf("    %d pages, %lld bytes of RTF, read back as %d pages\n", twenty.pageCount(), qint64(rtf20.size()), pagesRead);
    const double writing = median([&] { twenty.save(Format::Rtf); });
    const double reading = median([&] {
        Document read;
        read.load(rtf20, Format::Rtf);
    });
    // These are medians of separate runs, so what is left after taking them from the round trip is
    // an estimate, not a measured time.
    std::printf("    of which writing %.1f ms, reading %.1f ms, the rest laying out\n", writing, reading);

    Document item;
    // The geometry is set before filling because fill goes by the page count, which depends on the
    // page size.
    item.setPageGeometry({12240, 15840, 1080, 1080, 1080, 1080, 720, 720});
    fill(item, 2);
    // A fresh cursor stands at the start of the body, which puts the picture on the first page,
    // the one drawn in the timing below.
    QTextCursor start(item.body());
    item.insertPicture(start, Picture::fromFileBytes(png(600, 400)));
    const QByteArray stored = item.save(Format::Rtf);
    TextControl control;
    control.resize(900, 700);
    control.setZoom(50);
    // The size is the page's 12240 by 15840 divided by 20, so the page keeps its proportions.
    // Image and control are made once, outside the timing, and each run loads over the item of the
    // run before.
    QImage firstPage(612, 792, QImage::Format_RGB32);
    const double open = median([&] {
        control.load(stored, Format::Rtf);
        QPainter painter(&firstPage);
        control.document().renderPage(painter, 1, firstPage.rect());
    });
    bench::Report("open a two-page stationery item with a picture (load, first page)", open, 200);
    std::printf("    %d pages, %lld bytes of RTF\n", control.pageCount(), qint64(stored.size()));
    return 0;
}
