// Times the schema upgrade of an older database of 1,000 events and 100,000
// guests, and the conversion of Jet files. Prints figures, asserts nothing.
#include "BenchFigures.h"
#include "core/JetConversion.h"
#include "core/JetReader.h"
#include "LegacyDatabase.h"
#include "core/RoomTablesImport.h"
#include "core/SchemaUpgrade.h"
#include "core/SubMain.h"
#include "ado/Connection.h"
#include "msgbox.h"

#include <QApplication>
#include <QDir>
#include <QElapsedTimer>
#include <QFileInfo>
#include <QTemporaryDir>

#include <cstdio>

namespace {

// Reads the timer without stopping it; nanoseconds keep the fraction that whole milliseconds would
// lose.
double elapsedMs(const QElapsedTimer &timer)
{
    return double(timer.nsecsElapsed()) / 1e6;
}

// A busy planner's older database: 1,000 events with two parties, 40
// families of 100 guests invited to both, a budget, quotes with items and
// payments, and timelines.
void fillPlannerData(const QString &path)
{
    ado::ConnectionPtr db = ado::Connection::OpenDatabase(path);
    // One transaction for all the rows: each event takes 402 inserts, so about 402,000 in all, and
    // outside a transaction SQLite would commit every one of them by itself.
    db->BeginTrans();
    db->Execute(QStringLiteral("INSERT INTO Vendors (VendorID, CompanyName) VALUES (500, 'Evergreen Catering')"));
    // The stage has to belong to sub-event 5, the one the reception is given below. min picks one
    // when there are several; with none the result is null and stage becomes 0.
    const qint64 stage = db->Scalar(QStringLiteral("SELECT min(DefStageOfEventID) FROM DefSubEventStages WHERE SubEventID = 5")).toLongLong();
    // The IDs are counted here instead of being asked back from the database, so child rows can
    // name their parents at once. The counters run on across events and must not be reset: guests
    // go from 10000 to 109999, families to 49999, parties to 11999 and assignments to 12999.
    qint64 guest = 10000, group = 10000, party = 10000, assignment = 10000;
    for (int e = 0; e < 1000; ++e) {
        const qint64 event = 10000 + e;
        db->Execute(QStringLiteral("INSERT INTO Events (EventID, EventName, EventTypeID, EventStatusID, EventStartDate) VALUES (?, ?, 1, 2, '2027-06-12')"),
                    {event, QStringLiteral("Wedding %1").arg(e)});
        // Initialised left to right, so the first event has ceremony 10000 and reception 10001.
        const qint64 ceremony = party++, reception = party++;
        db->Execute(QStringLiteral("INSERT INTO Parties (PartyID, EventID, SubEventID) VALUES (?, ?, 4)"), {ceremony, event});
        db->Execute(QStringLiteral("INSERT INTO Parties (PartyID, EventID, SubEventID) VALUES (?, ?, 5)"), {reception, event});
        for (int f = 0; f < 40; ++f) {
            const qint64 family = group++;
            db->Execute(QStringLiteral("INSERT INTO GroupIDs (GroupID, EventID, Address, City) VALUES (?, ?, ?, 'Annapolis')"),
                        {family, event, QStringLiteral("%1 Harbor Lane").arg(f)});
            // Even families have two guests and odd ones three: 20 * 2 + 20 * 3 = 100 for each
            // event.
            for (int g = 0; g < (f % 2 ? 3 : 2); ++g) {
                const qint64 id = guest++;
                // The first guest of a family gets Type 0, the others 1.
                db->Execute(QStringLiteral("INSERT INTO GuestNames (GuestID, GroupID, Type, GFName, GLName) VALUES (?, ?, ?, ?, 'Smith')"),
                            {id, family, g == 0 ? 0 : 1, QStringLiteral("Guest%1").arg(id)});
                // Both parties get the same table and seat, worked out from the guest's ID: 10001
                // gives table 5 and seat 1. Every twentieth guest, such as 10020, gets table -99
                // instead.
                for (qint64 p : {ceremony, reception})
                    db->Execute(QStringLiteral("INSERT INTO Invitees (PartyID, GuestID, TableID, Seat) VALUES (?, ?, ?, ?)"),
                                {p, id, id % 20 == 0 ? -99 : int(id % 12), int(id % 10)});
            }
        }
        for (int c = 1; c <= 19; ++c)
            db->Execute(QStringLiteral("INSERT INTO SPCategories (EventID, CategoryID, Budget) VALUES (?, ?, 10000000)"), {event, c});
        // q is also the WorkSheetType, so each event has one sheet of each of the types 0, 1 and
        // 2.
        for (int q = 0; q < 3; ++q) {
            const qint64 sheet = assignment++;
            db->Execute(QStringLiteral("INSERT INTO VendorAssignments (VendorAssignmentID, EventID, VendorID, CategoryID, WorkSheetType) VALUES (?, ?, 500, 3, ?)"),
                        {sheet, event, q});
            for (int i = 0; i < 7; ++i)
                db->Execute(QStringLiteral("INSERT INTO Items (VendorAssignmentID, Item, Description, Qty, Price) VALUES (?, ?, 'Plated, three courses', 100, 450000)"),
                            {sheet, QStringLiteral("Dinner course %1").arg(i)});
            // The first payment of a sheet carries invoice 99999 and the second 0; no invoice is
            // inserted here.
            for (int i = 0; i < 2; ++i)
                db->Execute(QStringLiteral("INSERT INTO PaymentSchedule (VendorAssignmentID, Amount, InvoiceID) VALUES (?, 1000000, ?)"), {sheet, i ? 0 : 99999});
        }
        // The ten rows differ only in EventOrder, 0 to 9, and all belong to the reception, whose
        // sub-event the stage was looked up for.
        for (int s = 0; s < 10; ++s)
            db->Execute(QStringLiteral("INSERT INTO StageOfEvents (PartyID, DefStageOfEventID, EventOrder, StageOfEvent, Notes) VALUES (?, ?, ?, 'Toasts', 'Best man first')"),
                        {reception, stage, s});
    }
    db->CommitTrans();
    db->Close();
}

// Builds the older database in folder, upgrades it, then runs the upgrade once more. The upgraded
// file stays there and is what timeConversion reads, so this must run first.
void timeUpgrade(const QString &folder)
{
    const QString path = QDir(folder).filePath(SubMain::DatabaseFileName());
    QElapsedTimer timer;
    timer.start();
    legacy::BuildOlderDatabase(path);
    fillPlannerData(path);
    bench::Report(QStringLiteral("make the older database (1,000 events, 100,000 guests)"), elapsedMs(timer));

    // Run is given a version but no path, so the folder has to be set before the call.
    SubMain::DatabaseFolder = folder;
    RoomTablesImport::UpdatesDatabaseFolder = QStringLiteral(CELEBRIX_UPDATES_DATABASE_FOLDER);
    // Starts again from zero, so that building the database does not count towards the upgrade.
    timer.restart();
    const bool goesOn = SchemaUpgrade::Run(QString::fromLatin1(legacy::OlderVersion));
    bench::Report(QStringLiteral("upgrade it to the current schema"), elapsedMs(timer));
    // Read from the file itself, as Run only tells whether the start goes on. The figure has been
    // taken by now, so opening the database again does not add to it.
    const QString version = ado::Connection::OpenDatabase(path)->Scalar(QStringLiteral("SELECT DatabaseVersion FROM DBInfo")).toString();
    std::printf("  start goes on: %s, version now %s, messages shown: %lld\n", goesOn ? "yes" : "no", qPrintable(version),
                qint64(msgbox::script::shown().size()));

    // This time Run is told that the database already has the current version.
    timer.restart();
    SchemaUpgrade::Run(SubMain::CurrentDatabaseVersion());
    bench::Report(QStringLiteral("run the upgrade again on the upgraded database"), elapsedMs(timer));
}

// Times the test files that are present, skipping the others, and then the large database that
// timeUpgrade left in folder.
void timeConversion(const QString &folder)
{
    // No Jet file of 50 MB is at hand: the two test files are converted,
    // and a Jet-shaped copy of the large older database stands for the
    // writing side at that size.
    const QString jetFolder = QStringLiteral(CELEBRIX_TESTDATA_DIR "/jet");
    for (const char *name : {"nwind.mdb", "DateTestDatabase.mdb"}) {
        const QString path = QDir(jetFolder).filePath(QString::fromLatin1(name));
        if (!QFileInfo::exists(path)) {
            std::printf("  %s: not on this machine\n", name);
            continue;
        }
        constexpr int Rounds = 10;
        QElapsedTimer timer;
        timer.start();
        // Each round writes a new file and removes it, so ten copies never pile up. The removal is
        // inside the timed stretch, and the figure is the total divided by the rounds, hence a
        // mean and not a median.
        for (int i = 0; i < Rounds; ++i) {
            const QString target = QDir(folder).filePath(QStringLiteral("converted-%1.mdb").arg(i));
            JetConversion::ConvertFile(path, target);
            QFile::remove(target);
        }
        const double ms = elapsedMs(timer) / Rounds;
        const double mb = double(QFileInfo(path).size()) / (1024.0 * 1024.0);
        bench::Report(QStringLiteral("convert %1 (%2 MB, mean of %3)").arg(QString::fromLatin1(name)).arg(mb, 0, 'f', 1).arg(Rounds), ms);
        // 2 MB in 100 ms are 20 MB/s, which makes 2.5 s for 50 MB.
        std::printf("  %.1f MB/s: a 50 MB file at this rate would take %.1f s\n", mb / (ms / 1000.0), 50.0 / (mb / (ms / 1000.0)));
    }

    // The same path as in timeUpgrade, so the source is the database after its upgrade.
    const QString older = QDir(folder).filePath(SubMain::DatabaseFileName());
    const QString target = QDir(folder).filePath(QStringLiteral("from-jet-shape.mdb"));
    QElapsedTimer timer;
    timer.start();
    {
        // The block ends the source's life before the timer is read, so letting go of it is part
        // of the figure.
        legacy::JetShapedSource source(ado::Connection::OpenDatabase(older));
        JetConversion::Convert(source, target);
    }
    bench::Report(QStringLiteral("convert the large database from its Jet shape (%1 MB written)")
               .arg(double(QFileInfo(target).size()) / (1024.0 * 1024.0), 0, 'f', 1),
           elapsedMs(timer));
}

} // namespace

int main(int argc, char *argv[])
{
    // QApplication picks its platform while it is constructed, so this has to come first. A value
    // already set wins, which lets the benchmark run on a real display.
    if (qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM"))
        qputenv("QT_QPA_PLATFORM", "offscreen");
    QApplication app(argc, argv);
    // Must come before timeUpgrade, which prints how many messages were shown.
    msgbox::script::start();
    // Removes the folder with all the databases in it when main ends.
    QTemporaryDir dir;
    timeUpgrade(dir.path());
    timeConversion(dir.path());
    msgbox::script::stop();
    return 0;
}
