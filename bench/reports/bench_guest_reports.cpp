// Times the guest reports a planner waits for: the guest list of one party
// of an event of 2,000 families run and written to PDF, and the table
// assignments of 500 guests at 60 tables by guest and by table.
#include "BenchFigures.h"
#include "core/DatabaseBuilder.h"
#include "reportslib/Report.h"
#include "ado/Connection.h"
#include "reportengine/ReportExport.h"

#include <QApplication>
#include <QDir>
#include <QTemporaryDir>

#include <cstdio>

namespace {

struct Event
{
    QString connectionString;
    qint64 party = 0;
};

// An event whose one party invites families of two (the second a child
// every fourth family), every guest attending; with tables, the guests are
// seated in turn at tables of ten.
Event eventDatabase(const QString &folder, int families, int tables)
{
    const QString path = QDir(folder).filePath(QStringLiteral("Celebrix5DB.mdb"));
    DatabaseBuilder::BuildInto(path);
    auto cnn = ado::Connection::OpenDatabase(path);
    cnn->BeginTrans();
    cnn->Execute(QStringLiteral("INSERT INTO Events (EventName, EventTypeID, EventStatusID) VALUES ('Big Wedding', 1, 2)"));
    const qint64 event = cnn->LastInsertID();
    cnn->Execute(QStringLiteral("INSERT INTO Parties (EventID, SubEventID, Date, Time, Address, City) VALUES (?, 5, '2026-06-20', '18:30:00', "
                                "'Grand Hall', 'Boston')"),
                 {event});
    const qint64 party = cnn->LastInsertID();
    for (int t = 1; t <= tables; ++t)
        cnn->Execute(QStringLiteral("INSERT INTO Tables (PartyID, TableID, TableName, NumSeats) VALUES (?, ?, ?, 10)"),
                     {party, t, QStringLiteral("Table %1").arg(t)});
    int seated = 0;
    for (int f = 0; f < families; ++f) {
        cnn->Execute(QStringLiteral("INSERT INTO GroupIDs (EventID, Label, HPhone, \"E-Mail\") VALUES (?, ?, '555-0100', 'family@example.com')"),
                     {event, QStringLiteral("The Family %1").arg(f)});
        const qint64 group = cnn->LastInsertID();
        cnn->Execute(QStringLiteral("INSERT INTO PartyDetails (PartyID, GroupID, FormalLabel, CasualLabel) VALUES (?, ?, ?, ?)"),
                     {party, group, QStringLiteral("Mr. and Mrs. Family%1").arg(f), QStringLiteral("Ann and Bob")});
        for (int person = 0; person < 2; ++person) {
            cnn->Execute(QStringLiteral("INSERT INTO GuestNames (GroupID, Type, GFName, GLName) VALUES (?, ?, ?, ?)"),
                         {group, person == 1 && f % 4 == 0 ? 2 : person, person ? QStringLiteral("Bob") : QStringLiteral("Ann"),
                          QStringLiteral("Family%1").arg(f, 4, 10, QLatin1Char('0'))});
            const int table = tables ? seated / 10 % tables + 1 : 0;
            cnn->Execute(QStringLiteral("INSERT INTO Invitees (PartyID, GuestID, \"Primary\", Attending, TableID, Seat) VALUES (?, ?, ?, -1, ?, ?)"),
                         {party, cnn->LastInsertID(), person == 0 ? -1 : 0, table, table ? seated % 10 + 1 : 0});
            ++seated;
        }
    }
    cnn->CommitTrans();
    return {cnn->ConnectionString(), party};
}

std::unique_ptr<ReportObject> configured(const QString &name, const Event &event, const QString &orderBy)
{
    auto report = Report().GetNewReport(name);
    report->SetProperty(QStringLiteral("TimeFormat"), QStringLiteral("h:nn AP"));
    report->SetProperty(QStringLiteral("DateFormat"), QStringLiteral("M/d/yyyy"));
    report->SetProperty(QStringLiteral("ConnectionString"), event.connectionString);
    report->SetProperty(QStringLiteral("SQLWhere"), QStringLiteral(" Where Parties.PartyID = %1 ").arg(event.party));
    report->SetProperty(QStringLiteral("SQLOrderBy"), orderBy);
    return report;
}

} // namespace

int main(int argc, char **argv)
{
    QApplication app(argc, argv);
    {
        QTemporaryDir dir;
        const Event event = eventDatabase(dir.path(), 2000, 0);
        bench::Report("guest list of 2,000 families run and written to PDF", bench::Time(3, [&] {
                          auto list = configured(QStringLiteral("Guest List - with notes"), event, QStringLiteral("ORDER BY GuestNames.GLName"));
                          list->Run();
                          reportengine::ExportPdf(list->Pages(), dir.filePath(QStringLiteral("list.pdf")));
                      }),
                      1000);
    }
    QTemporaryDir dir;
    const Event event = eventDatabase(dir.path(), 250, 60);
    for (const char *name : {"Table Assignments By Guest", "Table Assignments By Table"}) {
        auto once = configured(QLatin1String(name), event, QString());
        once->Run();
        std::printf("%s: %d pages\n", name, int(once->Pages().size()));
        bench::Report(QStringLiteral("%1 of 500 guests at 60 tables").arg(QLatin1String(name)).toUtf8().constData(), bench::Time(3, [&] {
                          auto tables = configured(QLatin1String(name), event, QString());
                          tables->Run();
                      }),
                      500);
    }
    return 0;
}
