// Times what a planner waits for in the stationery designer: opening the
// designer on a stationery item of two pages with a picture (the window
// built, the item read, its RTF loaded, the page set and the window drawn),
// and switching between two such templates. Prints medians with targets.
#include "core/DatabaseBuilder.h"
#include "core/SubMain.h"
#include "designer/frmStationeryDesign.h"
#include "richtext/Document.h"
#include "richtext/MergeField.h"
#include "settings.h"

#include "core/CDBConnection.h"
#include "controls/Grid.h"

#include <QApplication>
#include <QBuffer>
#include <QElapsedTimer>
#include <QImage>
#include <QPainter>
#include <QTemporaryDir>
#include <QTextCursor>
#include <QTimer>

#include <algorithm>
#include <cstdio>
#include <functional>
#include <vector>

namespace {

// Each call of run returns its own milliseconds, so the caller decides what is inside the clock.
// runs must be at least 1; with the default 7 the result is the fourth fastest.
double median(const std::function<double()> &run, int runs = 7)
{
    std::vector<double> times;
    for (int i = 0; i < runs; ++i)
        times.push_back(run());
    std::sort(times.begin(), times.end());
    return times[times.size() / 2];
}

void report(const char *what, double ms, double target)
{
    std::printf("%-70s %8.1f ms  (target %4.0f ms)%s\n", what, ms, target, ms <= target ? "" : "  SLOW");
}

// A reply card of two pages: a picture, text in two fonts and the merge fields.
QString twoPagesWithAPicture()
{
    richtext::Document document;
    QTextCursor c(document.body());
    QImage image(600, 400, QImage::Format_RGB32);
    QPainter painter(&image);
    // Paints 50 bands of 8 pixels whose hue moves 24 degrees at a time and wraps at 360, so the
    // picture is not one flat colour.
    for (int y = 0; y < 400; y += 8)
        painter.fillRect(0, y, 600, 8, QColor::fromHsv((y * 3) % 360, 120, 230));
    // The painter must let go of the image before it is saved.
    painter.end();
    QByteArray png;
    QBuffer buffer(&png);
    buffer.open(QIODevice::WriteOnly);
    image.save(&buffer, "PNG");
    document.insertPicture(c, richtext::Picture::fromFileBytes(png));
    QTextCharFormat body;
    body.setFontFamilies({QStringLiteral("Times New Roman")});
    body.setFontPointSize(12);
    // Adds paragraphs until the layout reports a second page, instead of a fixed number, because
    // how much fits on a page depends on the fonts of the machine.
    while (document.pageCount() < 2) {
        c.insertBlock();
        c.insertText(QStringLiteral("Kindly reply by the first of June. Dear "), body);
        document.insertField(c, richtext::MergeField::GuestName, richtext::MergeField::GuestName);
        c.insertText(QStringLiteral(", you are seated at "), body);
        document.insertField(c, richtext::MergeField::TableName);
        c.insertText(QStringLiteral(" in the garden room, with dinner served at seven and dancing until late. "), body);
    }
    // Latin-1 turns each byte into one character, so the size of this string, printed by main, is
    // also the number of bytes.
    return QString::fromLatin1(document.save(richtext::Format::Rtf));
}

// Opens the designer and gives the milliseconds until its window is drawn.
double openDesigner(qint32 id, qint32 type, qint32 mode, const std::function<void(frmStationeryDesign &)> &inside = {})
{
    QElapsedTimer timer;
    double ms = 0;
    QTimer::singleShot(0, [&] {
        auto *window = qobject_cast<frmStationeryDesign *>(QApplication::activeModalWidget());
        if (!window)
            return;
        // Draws at once, so the clock below is read with the window painted.
        window->repaint();
        ms = double(timer.nsecsElapsed()) / 1e6;
        // Called after the time is taken, so extra work on the open window is not counted in the
        // result.
        if (inside)
            inside(*window);
        // The qualified call goes straight to QDialog and passes by any override of done() in the
        // designer. Closing the window is what lets EditStationery return.
        window->QDialog::done(0);
    });
    timer.start();
    frmStationeryDesign::EditStationery(id, type, mode, QStringLiteral("Reception"));
    return ms;
}

} // namespace

int main(int argc, char *argv[])
{
    if (qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM"))
        qputenv("QT_QPA_PLATFORM", "offscreen");
    QApplication app(argc, argv);
    QTemporaryDir dir;
    // Keeps settings in the scratch folder, apart from those of an installed program.
    settings::SetFolder(dir.filePath(QStringLiteral("settings")));
    SubMain::DatabaseFolder = dir.path();
    DatabaseBuilder::CreateDatabase(dir.path());
    const QString rtf = twoPagesWithAPicture();
    // Takes no path, so the folder and the database must be in place before this line.
    CDBConnection cnn;
    cnn->Execute(QStringLiteral("INSERT INTO StationeryTypes (Description) VALUES ('Reply Card')"));
    const qint64 type = cnn->LastInsertID();
    cnn->Execute(QStringLiteral("INSERT INTO StationerySetup (StationeryTypeID, \"Document\") VALUES (?, ?)"), {type, rtf});
    const qint64 item = cnn->LastInsertID();
    // Both templates hold the same document, so a switch in either direction loads the same
    // amount. Default is an SQL keyword and has to be quoted as a column name.
    for (const char *style : {"Garden", "Ballroom"})
        cnn->Execute(QStringLiteral("INSERT INTO StationeryTemplates (StationeryTypeID, Style, \"Document\", \"Default\") VALUES (?, ?, ?, 0)"),
                     {type, QString::fromLatin1(style), rtf});

    const double open = median([&] { return openDesigner(qint32(item), qint32(type), 0); });
    report("open the designer on a two-page item with a picture (drawn)", open, 200);
    std::printf("    %lld bytes of RTF\n", qint64(rtf.size()));

    double switching = 0;
    // The switching is timed inside one open window, through the callback; the opening time that
    // openDesigner returns is dropped here. The id -1 stands where an item's key would go, as mode
    // 2 works on the type.
    openDesigner(qint32(-1), qint32(type), 2, [&](frmStationeryDesign &w) {
        switching = median([&] {
            QElapsedTimer timer;
            timer.start();
            // Moves between rows 0 and 1, so every run really changes the template; choosing the
            // current row again would give nothing to load.
            w.vsfTemplates->setCurrentCell(w.vsfTemplates->currentRow() == 0 ? 1 : 0, 1);
            w.repaint();
            return double(timer.nsecsElapsed()) / 1e6;
        });
    });
    report("switch to another two-page template (load, page, drawn)", switching, 200);
    return 0;
}
