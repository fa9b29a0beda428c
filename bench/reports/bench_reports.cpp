// Times what a planner waits for when printing: a 20,000-line guest list
// (name, address, phone) run and written to PDF, beside the same text drawn
// with the PDF writer alone; and the summary of events with pictures for
// 1,000 events, its first page and its whole run. Prints the timings and
// the peak memory of the process, with the targets.
#include "DatabaseBuilder.h"
#include "Report.h"
#include "ado/Connection.h"
#include "reportengine/ReportDesign.h"
#include "reportengine/ReportExport.h"

#include <QApplication>
#include <QBuffer>
#include <QDir>
#include <QElapsedTimer>
#include <QImage>
#include <QPainter>
#include <QPdfWriter>
#include <QTemporaryDir>

#include <sys/resource.h>

#include <algorithm>
#include <cstdio>
#include <vector>

using namespace reportengine;

namespace {

// Works from nanoseconds to keep the fraction: 1,500,000 ns gives 1.5, where whole milliseconds
// would give 1.
double milliseconds(const QElapsedTimer &timer)
{
    return double(timer.nsecsElapsed()) / 1e6;
}

// A time equal to the target still passes. SLOW is only printed; it does not change the exit code.
void report(const char *what, double ms, double target)
{
    std::printf("%-62s %9.1f ms  (target %5.0f ms)%s\n", what, ms, target, ms <= target ? "" : "  SLOW");
}

// Linux gives ru_maxrss in kilobytes, hence the division to MiB. It is a high-water mark for the
// whole process and does not fall when memory is freed, so the moment of the call decides what it
// covers.
double peakMegabytes()
{
    rusage usage{};
    getrusage(RUSAGE_SELF, &usage);
    return double(usage.ru_maxrss) / 1024.0;
}

// Takes a copy, so sorting leaves the caller's order alone. Three values give the one at index 1;
// an even count gives the upper of the two middle ones. The list must not be empty, as index 0
// would then be out of range.
double median(std::vector<double> values)
{
    std::sort(values.begin(), values.end());
    return values[values.size() / 2];
}

constexpr int GuestLines = 20000;

// Creates the file and its single table, then adds all lines in one transaction, so that the
// 20,000 inserts are not committed one by one. The string returned lets the report and the plain
// drawing each open the data for themselves.
QString guestDatabase(const QString &folder)
{
    ado::OpenOptions options;
    options.create = true;
    auto cnn = ado::Connection::OpenDatabase(QDir(folder).filePath(QStringLiteral("guests.db")), options);
    cnn->ExecuteScript(QStringLiteral("CREATE TABLE Guests (ID INTEGER PRIMARY KEY, Name TEXT, Address TEXT, Phone TEXT);"));
    cnn->BeginTrans();
    for (int i = 0; i < GuestLines; ++i)
        cnn->Execute(QStringLiteral("INSERT INTO Guests (Name, Address, Phone) VALUES (?, ?, ?)"),
                     {QStringLiteral("Mr. and Mrs. John Smith%1").arg(i), QStringLiteral("%1 Elm Street, Springfield, IL 6270%2").arg(i).arg(i % 10),
                      QStringLiteral("(217) 555-%1").arg(i % 10000, 4, 10, QLatin1Char('0'))});
    cnn->CommitTrans();
    return cnn->ConnectionString();
}

class GuestList : public ReportDesign
{
public:
    explicit GuestList(const QString &connectionString)
    {
        DataControl().ConnectionString = connectionString;
        DataControl().Source = QStringLiteral("SELECT Name, Address, Phone FROM Guests ORDER BY ID");
        PageHeader().Height = 400;
        PageHeader().AddLabel(QStringLiteral("lblTitle"), QStringLiteral("Guest List"), 0, 0, 6000, 360).Font.size = 14;
        Detail().Height = 270;
        Detail().AddField(QStringLiteral("txtName"), QStringLiteral("Name"), 0, 0, 3600, 270).Font.size = 9;
        Detail().AddField(QStringLiteral("txtAddress"), QStringLiteral("Address"), 3700, 0, 4600, 270).Font.size = 9;
        Detail().AddField(QStringLiteral("txtPhone"), QStringLiteral("Phone"), 8400, 0, 2000, 270).Font.size = 9;
        PageFooter().Height = 300;
        // Bound to no column; the page number summary supplies its text.
        PageFooter().AddField(QStringLiteral("txtPage"), {}, 4800, 0, 600, 270).SummaryType = Summary::PageNumber;
    }
};

// The same lines drawn straight onto the PDF writer, 50 to a page.
void drawAlone(const QString &connectionString, const QString &path)
{
    auto cnn = ado::Connection::OpenConnectionString(connectionString);
    ado::Recordset rs = cnn->Open(QStringLiteral("SELECT Name, Address, Phone FROM Guests ORDER BY ID"));
    QPdfWriter writer(path);
    // With 1440 units to the inch, the painter can use the same numbers as the report's layout.
    // Resolution, page size and margins are all set before the painter starts on the writer.
    writer.setResolution(1440);
    writer.setPageSize(QPageSize(QPageSize::Letter));
    writer.setPageMargins(QMarginsF(0, 0, 0, 0));
    QPainter painter(&writer);
    QFont font(QStringLiteral("Arial"));
    // Matches the report's size 9: 9 / 72 of an inch at 1440 units to the inch is 180.
    font.setPixelSize(180);
    painter.setFont(font);
    int line = 0;
    for (int r = 0; r < rs.RecordCount(); ++r) {
        rs.Move(r);
        // Tested before a line is drawn, so a new page starts only when there is a line to put on
        // it. 20,000 lines fill exactly 400 pages with no blank one at the end.
        if (line == 50) {
            writer.newPage();
            line = 0;
        }
        // The first line starts at 1120, which is 720 plus the 400 of the report's page header.
        // The fiftieth starts at 1120 + 49 * 270 = 14350.
        const int y = 1120 + line * 270;
        painter.drawText(QRect(720, y, 3600, 270), Qt::AlignLeft | Qt::TextWordWrap, rs["Name"].toString());
        painter.drawText(QRect(4420, y, 4600, 270), Qt::AlignLeft | Qt::TextWordWrap, rs["Address"].toString());
        painter.drawText(QRect(9120, y, 2000, 270), Qt::AlignLeft | Qt::TextWordWrap, rs["Phone"].toString());
        ++line;
    }
}

// One plain JPEG, encoded in memory. The buffer has to be open for writing before save() can write
// through it into bytes.
QByteArray picture()
{
    QImage image(160, 200, QImage::Format_RGB32);
    image.fill(QColor(200, 180, 160));
    QByteArray bytes;
    QBuffer buffer(&bytes);
    buffer.open(QIODevice::WriteOnly);
    image.save(&buffer, "JPG");
    return bytes;
}

// Each event gets two contacts with a picture and three parties, so 1,000 events make 2,000 stored
// pictures and 3,000 parties. The tables are built into the file before it is opened here, and all
// rows go in as one transaction.
QString eventsDatabase(const QString &folder, int events)
{
    const QString path = QDir(folder).filePath(QStringLiteral("Celebrix5DB.mdb"));
    DatabaseBuilder::BuildInto(path);
    auto cnn = ado::Connection::OpenDatabase(path);
    const QByteArray pic = picture();
    cnn->BeginTrans();
    for (int e = 0; e < events; ++e) {
        // The padded number makes ordering by EventName, as main asks for, the same as the order
        // of creation. The budget rises by one unit per event, from 20000.
        cnn->Execute(QStringLiteral("INSERT INTO Events (EventName, EventTypeID, EventStatusID, EventStartDate, Budget) VALUES (?, 1, 2, '2026-06-20', ?)"),
                     {QStringLiteral("Wedding %1").arg(e, 4, 10, QLatin1Char('0')), QVariant::fromValue(Currency::fromUnits(20000 + e))});
        const qint64 event = cnn->LastInsertID();
        for (int contact = 1; contact <= 2; ++contact) {
            cnn->Execute(QStringLiteral("INSERT INTO GroupIDs (EventID, ContactNumber, HPhone, WPhone, \"E-Mail\") VALUES (?, ?, '555-0100', '555-0101', "
                                        "'couple@example.com')"),
                         {event, contact});
            // LastInsertID still names the GroupIDs row added just above, which ties this guest to
            // its contact.
            cnn->Execute(QStringLiteral("INSERT INTO GuestNames (GroupID, GFName, GLName, ContactPic) VALUES (?, 'Anna', ?, ?)"),
                         {cnn->LastInsertID(), QStringLiteral("Smith%1").arg(e), pic});
        }
        for (int sub = 1; sub <= 3; ++sub)
            cnn->Execute(QStringLiteral("INSERT INTO Parties (EventID, SubEventID, Date, Time) VALUES (?, ?, '2026-06-20', '18:30:00')"), {event, sub});
    }
    cnn->CommitTrans();
    return cnn->ConnectionString();
}

} // namespace

int main(int argc, char **argv)
{
    QApplication app(argc, argv);
    QTemporaryDir dir;
    const QString guests = guestDatabase(dir.path());

    std::vector<double> engine, alone;
    int pages = 0;
    // Each round times the engine and then the plain drawing, so a slow spell of the machine is
    // likelier to touch both than to tilt the ratio.
    for (int round = 0; round < 3; ++round) {
        QElapsedTimer timer;
        timer.start();
        {
            // The inner block destroys the report before the timer is read. Its clean-up therefore
            // counts towards the engine's time, and its pages are gone before drawAlone starts.
            GuestList list(guests);
            list.Run();
            pages = int(list.Pages().size());
            ExportPdf(list.Pages(), dir.filePath(QStringLiteral("list.pdf")));
        }
        engine.push_back(milliseconds(timer));
        timer.restart();
        drawAlone(guests, dir.filePath(QStringLiteral("alone.pdf")));
        alone.push_back(milliseconds(timer));
    }
    // Read before the events database is built, because the mark cannot go down again and would
    // otherwise include that work.
    const double peak = peakMegabytes();
    std::printf("guest list of %d lines: %d pages\n", GuestLines, pages);
    report("guest list run and written to PDF (median of 3)", median(engine), 2000);
    // The engine's own median stands as the target here, so SLOW would mean that the plain drawing
    // took longer than the engine.
    report("the same text drawn with the PDF writer alone", median(alone), median(engine));
    std::printf("%-62s %9.2f x   (target  3.00 x)\n", "report engine against the PDF writer alone", median(engine) / median(alone));
    std::printf("%-62s %9.1f MiB (target   100 MiB)\n", "peak memory after the guest lists", peak);

    const QString events = eventsDatabase(dir.path(), 1000);
    std::vector<double> first, whole;
    for (int round = 0; round < 3; ++round) {
        auto summary = Report().GetNewReport(QStringLiteral("SummaryOfEventsWithPics"));
        summary->SetProperty(QStringLiteral("TimeFormat"), QStringLiteral("h:nn AP"));
        summary->SetProperty(QStringLiteral("ConnectionString"), events);
        summary->SetProperty(QStringLiteral("SQLOrderBy"), QStringLiteral("ORDER BY EventName"));
        QElapsedTimer timer;
        // Stays at -1 if no page is ever added, which tells that case apart from a very quick
        // first page.
        double firstPage = -1;
        // Connected before the run so that the first page is not missed. Later pages are ignored,
        // and firstPage keeps the time of index 0.
        QObject::connect(summary.get(), &ReportDesign::PageAdded, [&](int index) {
            if (index == 0)
                firstPage = milliseconds(timer);
        });
        // Started after the report is made and configured, so unlike the guest list above, these
        // times cover the run alone.
        timer.start();
        summary->Run(true);
        whole.push_back(milliseconds(timer));
        first.push_back(firstPage);
        pages = int(summary->Pages().size());
    }
    std::printf("summary of 1,000 events with pictures: %d pages\n", pages);
    report("first page of the summary shown (median of 3)", median(first), 300);
    report("whole summary run (median of 3)", median(whole), 3000);
    // Covers the whole process, guest lists included, so it cannot be lower than the peak printed
    // earlier.
    std::printf("%-62s %9.1f MiB\n", "peak memory at the end", peakMegabytes());
    return 0;
}
