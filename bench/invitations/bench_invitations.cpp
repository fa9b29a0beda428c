// Times what a planner waits for on the invitation pages of an event of
// 2,000 families: opening the invitation page, inviting everyone with the
// party's name texts made, and moving between families on the replies page.
#include "core/DatabaseBuilder.h"
#include "FakeHost.h"
#include "core/SubMain.h"
#include "ado/Connection.h"
#include "invitations/frmInvite.h"
#include "invitations/frmRSVPs.h"
#include "settings.h"

#include <QApplication>
#include <QElapsedTimer>
#include <QListWidget>
#include <QTemporaryDir>

#include <algorithm>
#include <cstdio>
#include <vector>

namespace {

// Fills a temporary database with one event and times three things on it: opening the invitation
// page, inviting everyone, and moving through the replies page. The pages get the event and the
// party's name through the shared FakeHost, so currentParty is set before each page is made. The
// repeated openings come before InviteAll, so that they all start from the rows fillEvent wrote.
// The helpers measure one piece of work, pick the median and print a line.
constexpr int Families = 2000;

// Runs the work once and returns milliseconds. Pending events are handled before the clock is
// read, so layout and painting that the work has queued are part of the figure.
template <typename Work>
double timed(Work &&work)
{
    QElapsedTimer timer;
    timer.start();
    work();
    QApplication::processEvents();
    return double(timer.nsecsElapsed()) / 1e6;
}

// Takes a copy, so sorting leaves the caller's list in run order. An even count gives the upper of
// the two middle values: for 60 times that is the 31st. The list must not be empty.
double median(std::vector<double> values)
{
    std::sort(values.begin(), values.end());
    return values[values.size() / 2];
}

// target 0: a figure to watch, without a target.
void report(const char *what, double ms, double target = 0)
{
    // The target only changes what is printed; a slower time neither fails nor stops the run.
    if (target > 0)
        std::printf("%-62s %10.2f ms  (target %.0f ms)\n", what, ms, target);
    else
        std::printf("%-62s %10.2f ms\n", what, ms);
}

// An event with two parties and its families: primary guest, companion and
// two children each; everyone invited to the second party.
qint32 fillEvent(ado::Connection &db)
{
    // Each family takes ten inserts, 20,000 in all, kept in one transaction.
    db.BeginTrans();
    db.Execute(QStringLiteral("INSERT INTO Events (EventName, EventTypeID, EventStatusID) VALUES ('Large Wedding', 1, 2)"));
    const qint64 eventID = db.LastInsertID();
    db.Execute(QStringLiteral("INSERT INTO Parties (EventID, SubEventID) VALUES (?, 4)"), {eventID});
    db.Execute(QStringLiteral("INSERT INTO Parties (EventID, SubEventID) VALUES (?, 5)"), {eventID});
    // Read after the second party insert, so this is the second party; the first one starts
    // without any invitees.
    const qint64 reception = db.LastInsertID();
    for (int i = 0; i < Families; ++i) {
        db.Execute(QStringLiteral("INSERT INTO GroupIDs (EventID, CategoryID, ContactNumber) VALUES (?, ?, 0)"), {eventID, 1 + i % 3});
        const qint64 group = db.LastInsertID();
        const QString last = QStringLiteral("Family%1").arg(i, 4, 10, QLatin1Char('0'));
        // Even families have replied, and the same test below marks all four of their members as
        // attending.
        db.Execute(QStringLiteral("INSERT INTO PartyDetails (PartyID, GroupID, RSVPd) VALUES (?, ?, ?)"), {reception, group, i % 2 == 0});
        // The number is the guest's Type, which also decides the title and the Primary flag: 0 is
        // Mr. and primary, 1 is Mrs., and the two of type 2 have no title.
        const std::array<std::pair<int, const char *>, 4> people{{{0, "John"}, {1, "Mary"}, {2, "Ann"}, {2, "Tom"}}};
        for (const auto &[type, first] : people) {
            db.Execute(QStringLiteral("INSERT INTO GuestNames (GroupID, Type, GTitle, GFName, GLName) VALUES (?, ?, ?, ?, ?)"),
                       {group, type, type == 0 ? QStringLiteral("Mr.") : type == 1 ? QStringLiteral("Mrs.") : QString(),
                        QString::fromLatin1(first), last});
            db.Execute(QStringLiteral("INSERT INTO Invitees (PartyID, GuestID, \"Primary\", Attending) VALUES (?, ?, ?, ?)"),
                       {reception, db.LastInsertID(), type == 0, i % 2 == 0});
        }
    }
    db.CommitTrans();
    return qint32(eventID);
}

} // namespace

int main(int argc, char *argv[])
{
    if (qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM"))
        qputenv("QT_QPA_PLATFORM", "offscreen");
    QApplication app(argc, argv);
    QTemporaryDir dir;
    settings::SetFolder(dir.filePath(QStringLiteral("settings")));
    SubMain::DatabaseFolder = dir.path();
    const QString path = DatabaseBuilder::CreateDatabase(dir.path());
    // Declared outside the block so that the id outlives the connection, which is released before
    // any page opens.
    qint32 eventID = 0;
    {
        ado::ConnectionPtr db = ado::Connection::OpenDatabase(path);
        eventID = fillEvent(*db);
    }

    FakeHost host;
    host.eventID = eventID;
    host.eventTypeID = 1;
    host.currentParty = QStringLiteral("Ceremony");

    std::vector<double> opening;
    // Each run makes a new page, so every time is a first load. Construction, resizing and Unload
    // stay outside the clock.
    for (int run = 0; run < 5; ++run) {
        frmInvite page(host);
        page.setEventID(eventID);
        page.resize(1200, 800);
        opening.push_back(timed([&] { page.Load(); }));
        page.Unload();
    }
    report("open the invitation page of 2,000 families (median of 5)", median(opening), 300);

    {
        frmInvite page(host);
        page.setEventID(eventID);
        page.resize(1200, 800);
        page.Load();
        // Done once, without a median, because inviting changes the data. Unload is inside the
        // measured work, so whatever the page finishes on leaving counts towards the target.
        report("invite all 2,000 families and make their name texts", timed([&] {
                   page.InviteAll();
                   page.Unload();
               }),
               2000);
    }

    host.currentParty = QStringLiteral("Reception");
    frmRSVPs replies(host);
    replies.setEventID(eventID);
    replies.resize(1200, 800);
    report("open the replies page of 2,000 families", timed([&] { replies.Load(); }));
    std::vector<double> switches;
    // Rows 30 to 1,800 in steps of 30 stay within the 2,000 families. Each step lands on a new
    // row, since selecting the current row again would signal no change.
    for (int row = 1; row <= 60; ++row)
        switches.push_back(timed([&] { replies.lstInvitees->setCurrentRow(row * 30); }));
    report("switch family on the replies page (median of 60)", median(switches), 30);
    replies.Unload();
    return 0;
}
