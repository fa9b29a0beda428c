/*
 * Runs the two summary reports, with and without pictures, and the event information report, and
 * compares their dumped text, positions and text widths with rows the tests insert. The summary
 * class builds its events once and shares them, except for the damaged picture test, which opens a
 * database of its own. The event information tests each create a fresh database, so their rows
 * cannot mix. In both classes a helper sets the common properties, and the test then calls Run
 * before it reads Dump or Pages.
 */
#include "EventRows.h"
#include "Fixtures.h"
#include "ReportDump.h"
#include "reportslib/Report.h"
#include "TestRegistry.h"
#include "reportengine/ReportPage.h"
#include "reportengine/ValueFormat.h"
#include "userlocale.h"

#include <QBuffer>
#include <QFontMetricsF>
#include <QRegularExpression>
#include <QImage>
#include <QTest>

using namespace eventrows;
using reportdump::linesWith;

namespace {

// Builds a real PNG in memory, so no image file is needed. The size matters more than the colour,
// because the dump shows a picture as its width and height, such as "picture 60x40".
QByteArray pngOf(int width, int height)
{
    QImage image(width, height, QImage::Format_RGB32);
    image.fill(Qt::blue);
    QByteArray bytes;
    QBuffer buffer(&bytes);
    buffer.open(QIODevice::WriteOnly);
    image.save(&buffer, "PNG");
    return bytes;
}

// The where and order texts are whole clauses with their keywords, for example "ORDER BY
// EventName". An empty where text lists all events, and an empty order text is accepted too.
std::unique_ptr<ReportObject> summary(const QString &name, ado::Connection &cnn, const QString &where, const QString &orderBy)
{
    auto report = Report().GetNewReport(name);
    report->SetProperty(QStringLiteral("TimeFormat"), QStringLiteral("h:nn AP"));
    report->SetProperty(QStringLiteral("DateFormat"), QStringLiteral("dd.MM.yyyy"));
    report->SetProperty(QStringLiteral("ConnectionString"), cnn.ConnectionString());
    report->SetProperty(QStringLiteral("SQLWhere"), where);
    report->SetProperty(QStringLiteral("Criteria"), QStringLiteral("Active Events"));
    report->SetProperty(QStringLiteral("Title"), QStringLiteral("Bells & Bows"));
    report->SetProperty(QStringLiteral("ReportName"), QStringLiteral("Summary Of Events"));
    report->SetProperty(QStringLiteral("SQLOrderBy"), orderBy);
    return report;
}

// Expected amounts go through the same formatter as the reports' values, so the comparisons do not
// depend on the currency format of the machine.
QString money(qint64 units)
{
    return reportengine::FormatValue(QVariant::fromValue(Currency::fromUnits(units)), QStringLiteral("Currency"));
}

} // namespace

class SummaryOfEventsTest : public QObject
{
    Q_OBJECT

    testsupport::TempDatabase *m_db = nullptr;
    ado::ConnectionPtr m_cnn;
    qint64 m_smith = 0, m_jones = 0, m_prospect = 0;

private slots:
    void initTestCase()
    {
        testsupport::initialiseProcess();
        m_db = new testsupport::TempDatabase;
        m_cnn = m_db->open();
        // Status 2 prints as "Active". The prospect below gets status 1, which lets a where clause
        // on the status leave it out.
        m_smith = addEvent(*m_cnn, QStringLiteral("Smith Wedding"), 2, 25000);
        // This contact has a picture and a title but no suffix, home phone, mobile or fax, so the
        // test can see which parts are skipped. Named initialisers must keep the order in which
        // the struct declares its members.
        addContact(*m_cnn, m_smith, 1, {.title = "Ms.", .first = "Anna", .last = "Smith", .work = "555-0101", .mail = "anna@example.com",
                                         .picture = pngOf(60, 40)});
        // The mobile number is two blanks, which has to count as no number at all.
        addContact(*m_cnn, m_smith, 2, {.first = "Ben", .last = "Smith", .suffix = "Jr.", .home = "555-0200", .mobile = "  ", .fax = "555-0299"});
        addParty(*m_cnn, m_smith, {.subEventID = 1, .date = QDate(2026, 6, 20), .time = QTime(18, 30)});
        // Sub-event 3 falls a day before sub-event 1, so the printed order shows whether the dates
        // decide it. They do not: sub-event 1 is expected first.
        addParty(*m_cnn, m_smith, {.subEventID = 3, .date = QDate(2026, 6, 19), .time = QTime(9, 5)});
        m_jones = addEvent(*m_cnn, QStringLiteral("Jones Party"), 2, 0);
        m_prospect = addEvent(*m_cnn, QStringLiteral("Prospect Gala"), 1, 1000);
    }

    void cleanupTestCase()
    {
        m_cnn.reset();
        delete m_db;
    }

    void eventsWithContactsAndSubEvents()
    {
        auto report = summary(QStringLiteral("SummaryOfEventsWithOutPics"), *m_cnn, QStringLiteral("WHERE Events.EventStatusID = 2 "),
                              QStringLiteral("ORDER BY EventName"));
        report->Run();
        const QString dump = report->Dump();
        // Sorted by name, Jones comes before Smith although it was added later. In the lists
        // below, entry 0 therefore belongs to Jones and entry 1 to Smith.
        QCOMPARE(linesWith(dump, QStringLiteral("txtEventName")), QStringList({"Jones Party", "Smith Wedding"}));
        QCOMPARE(linesWith(dump, QStringLiteral("txtBudget")), QStringList({money(0), money(25000)}));
        QCOMPARE(linesWith(dump, QStringLiteral("txtStatus")), QStringList({"Active", "Active"}));
        // The start date is expected in the user's short date pattern, not in the dd.MM.yyyy that
        // the helper sets as DateFormat.
        QCOMPARE(linesWith(dump, QStringLiteral("txtStartDate")).value(1), userlocale::Format(QDate(2026, 6, 20), userlocale::ShortDatePattern()));
        // Each event has the contact headings; the one without contacts has empty fields.
        QCOMPARE(linesWith(dump, QStringLiteral("lblContact1")), QStringList({"Primary Contact", "Primary Contact"}));
        // The space after the last name stays when there is no suffix. A missing title, as for
        // Ben, leaves no space in front.
        QCOMPARE(linesWith(dump, QStringLiteral("txtContact1")), QStringList({"", "Ms. Anna Smith "}));
        // The dump shows a line break as a backslash and an n, so a field with several lines
        // remains a single entry.
        QCOMPARE(linesWith(dump, QStringLiteral("txtContactInfo1")), QStringList({"", "(W) 555-0101\\nanna@example.com"}));
        QCOMPARE(linesWith(dump, QStringLiteral("txtContact2")), QStringList({"", "Ben Smith Jr."}));
        // The blank mobile number leaves no line. The fax number still ends in a line break
        // because no mail address follows it, whereas the first contact's text ends with the mail
        // address and has none.
        QCOMPARE(linesWith(dump, QStringLiteral("txtContactInfo2")), QStringList({"", "(H) 555-0200\\n(F) 555-0299\\n"}));
        // Sub-events with the General Date form and the time in the kept time format.
        // The event without sub-events prints neither headings nor rows.
        QCOMPARE(linesWith(dump, QStringLiteral("lblSubEvents")).size(), 1);
        QCOMPARE(linesWith(dump, QStringLiteral("txtSubEvent")), QStringList({"Engagement Party", "Rehearsal Dinner"}));
        QCOMPARE(linesWith(dump, QStringLiteral("txtSubEventDate")),
                 QStringList({userlocale::GeneralDate(QDateTime(QDate(2026, 6, 20), QTime(0, 0))),
                              userlocale::GeneralDate(QDateTime(QDate(2026, 6, 19), QTime(0, 0)))}));
        QCOMPARE(linesWith(dump, QStringLiteral("txtSubEventTime")), QStringList({"6:30 PM", "9:05 AM"}));
        QVERIFY(dump.contains(QStringLiteral("lblTitle: Bells & Bows")));
        QVERIFY(!dump.contains(QStringLiteral("Prospect Gala")));
    }

    void allEventsWithPictures()
    {
        auto report = summary(QStringLiteral("SummaryOfEventsWithPics"), *m_cnn, QString(), QStringLiteral("ORDER BY EventName"));
        report->Run();
        const QString dump = report->Dump();
        QCOMPARE(linesWith(dump, QStringLiteral("txtEventName")), QStringList({"Jones Party", "Prospect Gala", "Smith Wedding"}));
        // Smith's first contact is the one with a picture. Events without contacts still print the
        // picture control, as "no picture", so the list has one entry per event.
        QCOMPARE(linesWith(dump, QStringLiteral("imgPic1")), QStringList({"no picture", "no picture", "picture 60x40"}));
        QCOMPARE(linesWith(dump, QStringLiteral("imgPic2")), QStringList({"no picture", "no picture", "no picture"}));
        // The sub-events stand below the contacts across the width.
        int contactTop = -1, subEventTop = -1;
        // Smith's fields are picked out by their text, since the other events print controls with
        // the same names. If the text is not on the first page, the top stays at -1 and the checks
        // below fail.
        for (const reportengine::DisplayItem &item : report->Pages().front().items) {
            if (item.name == QLatin1String("txtContactInfo1") && item.text.startsWith(QLatin1String("(W)")))
                contactTop = item.rect.top();
            if (item.name == QLatin1String("txtSubEvent") && item.text == QLatin1String("Engagement Party"))
                subEventTop = item.rect.top();
        }
        QVERIFY(contactTop > 0);
        // The margin of 300 rules out a sub-event that merely starts slightly lower beside the
        // contact. It has to stand clearly beneath.
        QVERIFY(subEventTop > contactTop + 300);
    }

    void damagedPictureShowsNone()
    {
        // The connection is declared after the database, so it is destroyed first when the test
        // ends.
        testsupport::TempDatabase db;
        auto cnn = db.open();
        const qint64 event = addEvent(*cnn, QStringLiteral("Broken Picture"));
        addContact(*cnn, event, 1, {.first = "Cleo", .picture = QByteArray("not a picture at all")});
        auto report = summary(QStringLiteral("SummaryOfEventsWithPics"), *cnn, QString(), QString());
        report->Run();
        QCOMPARE(linesWith(report->Dump(), QStringLiteral("imgPic1")), QStringList({"no picture"}));
        // The stored value is still the 20 bytes of "not a picture at all", which proves that "no
        // picture" came from unreadable data and not from an empty column.
        QCOMPARE(cnn->Scalar(QStringLiteral("SELECT length(ContactPic) FROM GuestNames")).toInt(), 20);
    }

    void unusableConnectionReachesTheCaller()
    {
        // The connection itself works; it is the unknown column that makes the query fail. Run
        // must let the ado::Error through instead of printing an empty report.
        auto report = summary(QStringLiteral("SummaryOfEventsWithOutPics"), *m_cnn, QStringLiteral("WHERE NoSuchColumn = 1"), QString());
        QVERIFY_THROWS_EXCEPTION(ado::Error, report->Run());
    }
};

class EventInfoTest : public QObject
{
    Q_OBJECT

    std::unique_ptr<ReportObject> eventInfo(ado::Connection &cnn, qint64 eventID, const QString &orderBy)
    {
        auto report = Report().GetNewReport(QStringLiteral("EventInfo"));
        report->SetProperty(QStringLiteral("TimeFormat"), QStringLiteral("h:nn AP"));
        report->SetProperty(QStringLiteral("DateFormat"), QStringLiteral("M/d/yyyy"));
        report->SetProperty(QStringLiteral("ConnectionString"), cnn.ConnectionString());
        report->SetProperty(QStringLiteral("Title"), QStringLiteral("Smith Wedding"));
        report->SetProperty(QStringLiteral("ReportName"), QStringLiteral("Event Information"));
        report->SetProperty(QStringLiteral("EventID"), eventID);
        report->SetProperty(QStringLiteral("Criteria"), QString());
        // This clause would match no rows. The tests still expect contacts and sub-events, so the
        // report has to choose its event by EventID and leave this text unused.
        report->SetProperty(QStringLiteral("SQLWhere"), QStringLiteral("WHERE 1 = 0"));
        // The order text applies to the journal: the tests pass an order on EntryDate and expect
        // the entries to follow it.
        report->SetProperty(QStringLiteral("SQLOrderBy"), orderBy);
        return report;
    }

private slots:
    void initTestCase() { testsupport::initialiseProcess(); }

    void contactsSubEventsAndJournal()
    {
        testsupport::TempDatabase db;
        auto cnn = db.open();
        const qint64 event = addEvent(*cnn, QStringLiteral("Smith Wedding"), 2, 18000);
        addContact(*cnn, event, 1, {.title = "Ms.", .first = "Anna", .last = "Smith", .home = "555-0100", .work = "555-0101", .mail = "anna@example.com",
                                    .address = "12 Elm St", .city = "Boston", .state = "MA", .postalCode = "02110", .country = "USA",
                                    .notes = "Prefers mail"});
        addParty(*cnn, event, {.subEventID = 1, .date = QDate(2026, 6, 20), .time = QTime(18, 30), .address = "Grand Hall", .city = "Boston",
                               .state = "MA", .postalCode = "02111", .theme = "Garden"});
        // These two sub-events have incomplete places: one has a city alone, the other an address
        // made of blanks.
        addParty(*cnn, event, {.subEventID = 2, .city = "Salem"});
        addParty(*cnn, event, {.subEventID = 3, .address = "  "});
        addJournal(*cnn, event, QDateTime(QDate(2026, 1, 5), QTime(10, 0)), QStringLiteral("First call"));
        addJournal(*cnn, event, QDateTime(QDate(2026, 2, 9), QTime(10, 0)), QStringLiteral("Venue booked"));

        auto report = eventInfo(*cnn, event, QStringLiteral("ORDER BY EntryDate DESC"));
        report->Run();
        const QString dump = report->Dump();
        QCOMPARE(linesWith(dump, QStringLiteral("txtEventStatus")), QStringList({"Active"}));
        QCOMPARE(linesWith(dump, QStringLiteral("txtBudget")), QStringList({money(18000)}));
        // Name, address, city line and country become four lines of one field. The city line reads
        // city, comma, state, two spaces and postal code.
        QCOMPARE(linesWith(dump, QStringLiteral("txtContact1")), QStringList({"Ms. Anna Smith \\n12 Elm St\\nBoston, MA  02110\\nUSA"}));
        QCOMPARE(linesWith(dump, QStringLiteral("txtHPhone1")), QStringList({"555-0100"}));
        QCOMPARE(linesWith(dump, QStringLiteral("txtWPhone1")), QStringList({"555-0101"}));
        QCOMPARE(linesWith(dump, QStringLiteral("txtEMail1")), QStringList({"anna@example.com"}));
        QCOMPARE(linesWith(dump, QStringLiteral("txtNotes1")), QStringList({"Prefers mail"}));
        // There is no second contact, yet its field prints once with empty text.
        QCOMPARE(linesWith(dump, QStringLiteral("txtContact2")), QStringList({""}));
        QCOMPARE(linesWith(dump, QStringLiteral("Field7")), QStringList({"Engagement Party", "Bridal Shower", "Rehearsal Dinner"}));
        // A city alone prints without the comma, and a blank address gives an empty location, not
        // a line of spaces.
        QCOMPARE(linesWith(dump, QStringLiteral("txtLocation")), QStringList({"Grand Hall\\nBoston, MA  02111", "Salem", ""}));
        QCOMPARE(linesWith(dump, QStringLiteral("Field14")), QStringList({"Garden", "", ""}));
        // With EntryDate DESC the entry of 9 February comes before that of 5 January, the reverse
        // of the order in which they were added.
        QCOMPARE(linesWith(dump, QStringLiteral("fldEntry")), QStringList({"Venue booked", "First call"}));
        QVERIFY(dump.contains(QStringLiteral("lblJournalEntry: Journal Entry")));
        // The contacts print once, before the first sub-event; the journal after the last.
        QVERIFY(dump.indexOf(QStringLiteral("txtContact1")) < dump.indexOf(QStringLiteral("Field7")));
        // The dump follows the print order, so text positions can stand in for places on the
        // paper. The last sub-event is compared with the first journal entry, which leaves no room
        // for the two to mix.
        QVERIFY(dump.lastIndexOf(QStringLiteral("Field7")) < dump.indexOf(QStringLiteral("fldEntry")));
    }

    // A phone number prints whole on its line, for either contact: a field
    // too narrow for it would wrap after the area code and cut the rest.
    void phoneNumbersPrintWhole()
    {
        testsupport::TempDatabase db;
        auto cnn = db.open();
        const qint64 event = addEvent(*cnn, QStringLiteral("Phones"), 2, 100);
        // Both contacts get the same values, so a field that is too narrow on one side alone is
        // still caught.
        for (int contact : {1, 2})
            addContact(*cnn, event, contact, {.first = "Ann", .home = "(503) 555-0142", .work = "(503) 555-0177", .mobile = "(503) 555-0199",
                                              .fax = "(503) 555-0123", .mail = "ann.worthington@example.com"});
        addParty(*cnn, event, {});
        auto report = eventInfo(*cnn, event, QString());
        report->Run();
        QStringList checked;
        for (const reportengine::Page &page : report->Pages())
            for (const reportengine::DisplayItem &item : page.items) {
                if (!QRegularExpression(QStringLiteral("^txt(HPhone|WPhone|Mobile|Fax|EMail)[12]$")).match(item.name).hasMatch())
                    continue;
                QVERIFY2(!item.text.isEmpty(), qPrintable(item.name));
                // The font is measured at twip scale, so the advance of the text can be compared
                // directly with the width of the item's rectangle.
                const QFontMetricsF metrics(reportengine::twipFont(item.font));
                QVERIFY2(metrics.horizontalAdvance(item.text) <= item.rect.width(), qPrintable(item.name + u' ' + item.text));
                checked << item.name;
            }
        // Two contacts with five fields each make 10. Without this count the test would also pass
        // if no item matched the pattern.
        QCOMPARE(checked.size(), 10);
    }

    void journalFollowsTheEventsFlag()
    {
        testsupport::TempDatabase db;
        auto cnn = db.open();
        // The last argument turns the journal off for this event, although an entry is added
        // below.
        const qint64 event = addEvent(*cnn, QStringLiteral("No Journal"), 1, 500, false);
        addContact(*cnn, event, 1, {.first = "Dana"});
        addParty(*cnn, event, {});
        addJournal(*cnn, event, QDateTime(QDate(2026, 1, 5), QTime(10, 0)), QStringLiteral("Hidden entry"));
        auto report = eventInfo(*cnn, event, QString());
        // Asking for the journal here does not override the event's own flag, so neither the entry
        // nor its heading may appear.
        report->SetProperty(QStringLiteral("PrintJournal"), true);
        report->Run();
        const QString dump = report->Dump();
        QVERIFY(!dump.contains(QStringLiteral("Hidden entry")));
        QVERIFY(!dump.contains(QStringLiteral("Journal Entry")));
        QCOMPARE(linesWith(dump, QStringLiteral("txtEventStatus")), QStringList({"Prospective Client"}));
    }

    void eventWithoutContactsOrSubEventsStillPrintsStatusBudgetAndJournal()
    {
        testsupport::TempDatabase db;
        auto cnn = db.open();
        // This event has neither contacts nor sub-events, so a report that built its output from
        // those rows alone would lose the status, the budget and the journal.
        const qint64 event = addEvent(*cnn, QStringLiteral("Bare"), 2, 700, true);
        addJournal(*cnn, event, QDateTime(QDate(2026, 3, 1), QTime(8, 0)), QStringLiteral("Only entry"));
        auto report = eventInfo(*cnn, event, QStringLiteral("ORDER BY EntryDate ASC"));
        report->Run();
        const QString dump = report->Dump();
        QCOMPARE(linesWith(dump, QStringLiteral("txtEventStatus")), QStringList({"Active"}));
        QCOMPARE(linesWith(dump, QStringLiteral("txtBudget")), QStringList({money(700)}));
        QCOMPARE(linesWith(dump, QStringLiteral("fldEntry")), QStringList({"Only entry"}));
        // An empty list means that no sub-event line was printed at all, unlike a list holding one
        // empty string.
        QCOMPARE(linesWith(dump, QStringLiteral("Field7")), QStringList());
    }
};

CELEBRIX_TEST_CLASS(SummaryOfEventsTest)
CELEBRIX_TEST_CLASS(EventInfoTest)
#include "tst_EventReports.moc"
