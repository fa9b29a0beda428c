// Times what a planner waits for on the guest pages: a 20,000-line guest
// list read into the import grid and imported into an event with all twenty
// fields mapped, and the guest list of an event of 2,000 families opening.
// Prints the timings and the peak memory of the process, with the targets.
#include "BenchFigures.h"
#include "BenchHost.h"
#include "core/CurrentEvent.h"
#include "core/DatabaseBuilder.h"
#include "guests/GuestStore.h"
#include "guests/ImportGrid.h"
#include "guests/ImportMapping.h"
#include "guests/ImportRun.h"
#include "core/SubMain.h"
#include "ado/Connection.h"
#include "guests/frmGuests.h"
#include "guests/frmImport.h"
#include "msgbox.h"

#include <QApplication>
#include <QCheckBox>
#include <QDir>
#include <QElapsedTimer>
#include <QFile>
#include <QLineEdit>
#include <QListWidget>
#include <QPushButton>
#include <QTemporaryDir>

#include <sys/resource.h>

#include <cstdio>

namespace {

// Writes a guest list file, takes it through the import page and the import itself, then fills a
// second event and opens its guest list. One timer is started or restarted before each of the
// three measured stretches. The order matters: the file must be in the grid before its columns can
// be mapped, and ImportRun works from the mapped grid. The exit code depends on the import's
// success alone, not on the timings.
double milliseconds(const QElapsedTimer &timer)
{
    return double(timer.nsecsElapsed()) / 1e6;
}

// Linux gives ru_maxrss in kilobytes, so one division makes megabytes. It is a high-water mark
// that never falls during the process.
double peakMegabytes()
{
    rusage usage{};
    getrusage(RUSAGE_SELF, &usage);
    return double(usage.ru_maxrss) / 1024.0;
}

// A guest list as a spreadsheet exports it: a row of column names (the
// twenty targets), then one family per line, every second one a couple.
QString writeGuestList(const QString &folder, int lines)
{
    const QString path = QDir(folder).filePath(QStringLiteral("guests.txt"));
    QFile file(path);
    file.open(QIODevice::WriteOnly);
    // The header uses the target names themselves, which gives Auto Map a column for each target.
    QByteArray text = ImportMapping::Targets().join(QLatin1Char('\t')).toUtf8() + "\r\n";
    for (int i = 0; i < lines; ++i) {
        // Even lines are couples, so 20,000 lines hold 10,000 of them.
        const bool couple = i % 2 == 0;
        const QStringList fields{QStringLiteral("Mr."), QStringLiteral("John%1").arg(i), QStringLiteral("Smith%1").arg(i % 977),
                                 i % 10 == 0 ? QStringLiteral("Jr.") : QString(), QStringLiteral("%1 Orchard Lane").arg(i),
                                 QStringLiteral("Apt %1").arg(i % 40), QStringLiteral("Springfield"), QStringLiteral("IL"),
                                 QStringLiteral("62704"), QStringLiteral("USA"), QStringLiteral("Johnny"), QStringLiteral("(217) 555-0100"),
                                 QStringLiteral("(217) 555-0101"), QStringLiteral("(217) 555-0102"), QStringLiteral("(217) 555-0103"),
                                 QStringLiteral("john%1@example.com").arg(i), couple ? QStringLiteral("Mrs.") : QString(),
                                 couple ? QStringLiteral("Jane%1").arg(i) : QString(), couple ? QStringLiteral("Smith%1").arg(i % 977) : QString(),
                                 couple ? QStringLiteral("Janie") : QString()};
        text += fields.join(QLatin1Char('\t')).toUtf8() + "\r\n";
    }
    // The text goes out in one write, and the QFile closes as the function returns, so the list is
    // complete on disk before the import page reads it.
    file.write(text);
    return path;
}

// Returns the new event's id, narrowed to the 32 bits that the pages and CurrentEvent are given.
qint32 addEvent(ado::Connection &db, const QString &name)
{
    db.Execute(QStringLiteral("INSERT INTO Events (EventName, EventTypeID, EventStatusID) VALUES (?, 1, 2)"), {name});
    return qint32(db.LastInsertID());
}

} // namespace

int main(int argc, char *argv[])
{
    // The platform has to be chosen before QApplication is constructed; a choice made by the
    // caller wins.
    if (qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM"))
        qputenv("QT_QPA_PLATFORM", "offscreen");
    QApplication app(argc, argv);
    msgbox::script::start(); // the summary boxes answer themselves
    QTemporaryDir dir;
    SubMain::DatabaseFolder = dir.path();
    DatabaseBuilder::BuildInto(SubMain::DatabasePath());
    ado::ConnectionPtr db = ado::Connection::OpenDatabase(SubMain::DatabasePath());
    QElapsedTimer timer;

    constexpr int Lines = 20000;
    const QString file = writeGuestList(dir.path(), Lines);
    const qint32 weddingID = addEvent(*db, QStringLiteral("Import Wedding"));
    CurrentEvent::SetEventID(weddingID);
    BenchHost host;
    host.SetEventID(weddingID);
    frmImport import(host);
    import.setEventID(weddingID);
    import.chkFirstRow->setChecked(true);
    import.txtFile->setText(file);
    // The clock starts after the box and the file name are set, so it covers just the click, which
    // emits its signal before it returns.
    timer.start();
    import.cmdButton[1]->click(); // Load File in Grid
    bench::Report("read a 20,000-line guest list into the import grid", milliseconds(timer), 1000);
    import.cmdButton[4]->click(); // Auto Map: the twenty targets
    // Counts the columns that have a target, from column 1 on. The figure is printed with the
    // import so that a run with fewer mapped columns can be told apart.
    int mapped = 0;
    for (int c = 1; c < import.grid().columns(); ++c)
        mapped += import.grid().mapping(c).isEmpty() ? 0 : 1;

    // Taken before the run because the peak cannot drop: if both figures are equal, the import
    // stayed below an earlier peak.
    const double before = peakMegabytes();
    // Restarted before the ImportRun is constructed, so its setup counts as part of the import.
    timer.restart();
    ImportRun run(import.grid(), import.firstDataRow(), false, weddingID);
    const bool imported = run.Run();
    bench::Report("import the 20,000 lines, 20 targets mapped, with name texts", milliseconds(timer), 3000);
    std::printf("    %s: %d added (%d couples), %d targets mapped; peak memory %.0f MB (before the run %.0f MB, limit 200 MB)\n",
                imported ? "imported" : "FAILED", run.summary().added, run.summary().couples, mapped, peakMegabytes(), before);

    // Despite its name, partyID holds the id of a second event, separate from the imported one.
    const qint32 partyID = addEvent(*db, QStringLiteral("Guest List Wedding"));
    GuestStore store(*db);
    db->BeginTrans();
    for (int i = 0; i < 2000; ++i) {
        GuestPerson primary;
        primary.GTitle = QStringLiteral("Mr.");
        primary.GFName = QStringLiteral("Guest%1").arg(i);
        // 7919 shares no factor with 2000, so each family number occurs exactly once but out of
        // order: 0, 1919, 1838 and so on. Families are therefore not added in name order.
        primary.GLName = QStringLiteral("Family%1").arg((i * 7919) % 2000);
        GuestPerson other;
        other.GFName = QStringLiteral("Partner%1").arg(i);
        // Every third partner has a different last name, so the list holds both kinds of couple.
        other.GLName = i % 3 == 0 ? QStringLiteral("Other") : primary.GLName;
        store.addFamily(partyID, 0, primary, other);
    }
    db->CommitTrans();
    CurrentEvent::SetEventID(partyID);
    // The time includes building the page as well as loading it.
    timer.restart();
    frmGuests guests(host);
    guests.setEventID(partyID);
    guests.setEventTypeID(1);
    guests.Load();
    bench::Report("open the guest list of an event of 2,000 families", milliseconds(timer), 300);
    std::printf("    %d families listed, first: %s\n", guests.lstPGuests->count(), qPrintable(guests.lstPGuests->item(0)->text()));
    guests.Unload();
    return imported ? 0 : 1;
}
