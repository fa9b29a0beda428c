// Times the data layer on the work a planner waits for: making a database,
// writing a large guest list in one transaction, and opening a connection.
#include "BenchFigures.h"
#include "core/DatabaseBuilder.h"
#include "ado/Connection.h"

#include <QCoreApplication>
#include <QDir>
#include <QElapsedTimer>
#include <QTemporaryDir>

#include <cstdio>

namespace {

} // namespace

// Runs a chain of single measurements on one scratch database, where each step uses what the one
// before left behind: the file, then the event, its guests, and finally their removal. No window
// is involved, so a QCoreApplication is enough.
int main(int argc, char *argv[])
{
    QCoreApplication app(argc, argv);
    QTemporaryDir dir;
    QElapsedTimer timer;

    timer.start();
    const QString path = DatabaseBuilder::CreateDatabase(dir.path());
    bench::Report("create a database from the shipped schema and rows", double(timer.nsecsElapsed()) / 1e6);

    ado::ConnectionPtr db = ado::Connection::OpenDatabase(path);
    // The event is added while no figure is being taken. Its key ties the groups to it, and both
    // the read and the delete go by that key.
    db->Execute(QStringLiteral("INSERT INTO Events (EventName, EventTypeID, EventStatusID) VALUES ('Benchmark Wedding', 1, 2)"));
    const qint64 eventId = db->LastInsertID();

    constexpr int Guests = 100000;
    timer.restart();
    db->BeginTrans();
    // Each turn writes one family: a group row and two guests. The 50,000 turns make 150,000 rows,
    // of which 100,000 are guests.
    for (int i = 0; i < Guests / 2; ++i) {
        db->Execute(QStringLiteral("INSERT INTO GroupIDs (EventID, ContactNumber, Address, City, State, PostalCode) VALUES (?, 0, ?, ?, ?, ?)"),
                    {eventId, QStringLiteral("%1 Orchard Lane").arg(i), QStringLiteral("Springfield"), QStringLiteral("IL"), QStringLiteral("62704")});
        // Must be read before the first guest goes in, since that insert sets a new last key; both
        // guests need the group's.
        const qint64 groupId = db->LastInsertID();
        db->Execute(QStringLiteral("INSERT INTO GuestNames (GroupID, Type, GTitle, GFName, GLName) VALUES (?, 0, 'Mr.', ?, ?)"),
                    {groupId, QStringLiteral("John%1").arg(i), QStringLiteral("Smith")});
        db->Execute(QStringLiteral("INSERT INTO GuestNames (GroupID, Type, GTitle, GFName, GLName) VALUES (?, 1, 'Mrs.', ?, ?)"),
                    {groupId, QStringLiteral("Jane%1").arg(i), QStringLiteral("Smith")});
    }
    // The commit is part of the figure, as the clock is read after it.
    db->CommitTrans();
    bench::Report("insert 100,000 guests (50,000 families) in one transaction", double(timer.nsecsElapsed()) / 1e6);

    constexpr int Opens = 200;
    timer.restart();
    // db stays open meanwhile, so this measures a further connection to a database already in use.
    // The total is divided by 200 below.
    for (int i = 0; i < Opens; ++i) {
        ado::ConnectionPtr c = ado::Connection::OpenDatabase(path);
        c->Close();
    }
    bench::Report("open and close a connection (mean of 200)", double(timer.nsecsElapsed()) / 1e6 / Opens);

    timer.restart();
    const ado::Recordset rs = db->Open(QStringLiteral(
        "SELECT g.GroupID, n.GFName, n.GLName FROM GroupIDs g INNER JOIN GuestNames n ON n.GroupID = g.GroupID WHERE g.EventID = ?"), {eventId});
    bench::Report("read the event's 100,000 guests", double(timer.nsecsElapsed()) / 1e6);

    timer.restart();
    // The statement names the event alone; groups and guests are left to the cascade.
    db->Execute(QStringLiteral("DELETE FROM Events WHERE EventID = ?"), {eventId});
    bench::Report("delete the event with its guests (cascade)", double(timer.nsecsElapsed()) / 1e6);
    // The join yields one row per guest, so the count must equal Guests. The times do not affect
    // the exit code.
    return rs.RecordCount() == Guests ? 0 : 1;
}
