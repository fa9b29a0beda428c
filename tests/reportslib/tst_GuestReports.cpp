/*
 * Runs the guest reports on a small wedding database and compares what they print with values
 * worked out from that data. GuestEvent builds the data and sets up a report by name. Its run()
 * returns a text dump, in which the tests look up the printed lines of a control by its name,
 * while report() hands over the finished report for checks on pages, places or a workbook. Data
 * must be in the database before either is called, because both run the report at once. Tests that
 * write further rows build a GuestEvent of their own, so that the event shared within a class
 * keeps its counts.
 */
#include "Fixtures.h"
#include "GuestRows.h"
#include "SheetCells.h"
#include "reportengine/ReportExport.h"
#include "reportslib/Report.h"
#include "reportslib/rptGuestTables.h"
#include "ReportDump.h"
#include "TestRegistry.h"
#include "msgbox.h"
#include "userlocale.h"

#include <QTemporaryDir>
#include <QTest>

using namespace guestrows;
using reportdump::linesWith;
using reportdump::overlappingTexts;
using reportdump::pagesOf;

namespace {

// An event of three groups and two parties, and a second event whose guests
// must never show.
struct GuestEvent
{
    // The order of these two members matters: cnn is initialised from db.open(), so db must be
    // constructed first. Members are destroyed in reverse, so the fixture also lets go of its
    // connection before the database object goes.
    testsupport::TempDatabase db;
    ado::ConnectionPtr cnn = db.open();
    qint64 event = 0, family = 0, friends = 0;
    qint64 reception = 0, dinner = 0, fish = 0;
    qint64 adams = 0, baker = 0, abbott = 0;
    qint64 ann = 0, bob = 0, cid = 0, carl = 0, dan = 0;

    // Worked counts that the expected values below rest on. Reception: 2 groups invited, 1
    // replied, 4 guests invited (3 adults, 1 child), 2 attending. Dinner: 1 group, no reply, 1
    // guest invited, 1 attending. Changing a row here shifts expected numbers in several test
    // classes at once.
    GuestEvent()
    {
        event = eventrows::addEvent(*cnn, QStringLiteral("Smith Wedding"));
        family = addGuestCategory(*cnn, QStringLiteral("Family"));
        friends = addGuestCategory(*cnn, QStringLiteral("Friends"));
        const qint64 bestMan = addRole(*cnn, QStringLiteral("Best Man"));
        const qint64 maid = addRole(*cnn, QStringLiteral("Maid of Honor"));
        reception = eventrows::addParty(*cnn, event, {.subEventID = 5, .date = QDate(2026, 6, 20), .time = QTime(18, 30), .address = "Grand Hall",
                                                      .city = "Boston", .state = "MA", .postalCode = "02110", .notes = "Black tie"});
        // The dinner has no date, time, street, state or postcode, so the reports that list both
        // parties also show how missing values print, for example "Salem\nUSA" as its whole
        // address.
        dinner = eventrows::addParty(*cnn, event, {.subEventID = 3, .city = "Salem", .country = "USA"});
        adams = addGroup(*cnn, event, {.label = "The Adams Family", .categoryID = family, .home = "555-1000", .mail = "adams@example.com",
                                       .address = "1 Oak Rd", .city = "Boston", .state = "MA", .postalCode = "02111", .notes = "Vegetarian"});
        // The three Adamses cover the guest types: Ann has the default type, Bob type 1 and Cid
        // type 2. The reports count type 2 as a child and the others as adults.
        ann = addGuest(*cnn, adams, {.title = "Ms.", .first = "Ann", .last = "Adams", .roleID = maid});
        bob = addGuest(*cnn, adams, {.type = 1, .first = "Bob", .last = "Adams"});
        cid = addGuest(*cnn, adams, {.type = 2, .first = "Cid", .last = "Adams", .age = 5});
        baker = addGroup(*cnn, event, {.label = "Mr. Baker", .categoryID = friends});
        carl = addGuest(*cnn, baker, {.first = "Carl", .last = "Baker", .suffix = "Jr.", .roleID = bestMan});
        // This group has no category and only a work and a fax number. Its last name sorts before
        // Adams and Baker although it is added last, so a report that printed in insertion order
        // would fail the order checks.
        abbott = addGroup(*cnn, event, {.label = "Abbotts", .work = "555-2000", .fax = "555-2001"});
        dan = addGuest(*cnn, abbott, {.first = "Dan", .last = "Abbott", .roleID = bestMan});

        // Nobody chooses the beef, so a meal list that printed the whole menu instead of the
        // chosen meals would show one line too many.
        cnn->Execute(QStringLiteral("INSERT INTO Menu (PartyID, MenuItem) VALUES (?, 'Fish'), (?, 'Beef')"), {reception, reception});
        // The lookup goes by the item's name alone, without a party, so 'Fish' has to stay unique
        // among the menu rows inserted here.
        fish = cnn->Scalar(QStringLiteral("SELECT MenuID FROM Menu WHERE MenuItem = 'Fish'")).toLongLong();
        inviteGroup(*cnn, reception, adams, {.replied = true, .formal = "Mr. and Mrs. Adams", .casual = "Ann and Bob"});
        // Ann attends with a meal, Bob attends without one, and Cid and Carl are invited but do
        // not attend. These cases separate the counts of invited guests, attending guests and
        // chosen meals from one another.
        invite(*cnn, reception, ann, {.primary = true, .attending = true, .menuID = fish});
        invite(*cnn, reception, bob, {.attending = true});
        invite(*cnn, reception, cid);
        inviteGroup(*cnn, reception, baker, {.formal = "Mr. Carl Baker", .casual = "Carl"});
        invite(*cnn, reception, carl, {.primary = true});
        // Dan attends although his group has not replied, so the number of replies (0) and the
        // number of attendees (1) differ for the dinner.
        inviteGroup(*cnn, dinner, abbott, {.formal = "Mr. Dan Abbott", .casual = "Dan"});
        invite(*cnn, dinner, dan, {.primary = true, .attending = true});

        const qint64 other = eventrows::addEvent(*cnn, QStringLiteral("Other Wedding"));
        const qint64 zed = addGroup(*cnn, other, {.label = "Zed Zulu"});
        // Zed takes the same role as Carl and Dan. A roles report that did not keep to its event
        // would list a third Best Man.
        addGuest(*cnn, zed, {.first = "Zed", .last = "Zulu", .roleID = bestMan});
    }

    // A report as the report list sets it up, run.
    QString run(const QString &name, const QString &where, const QString &orderBy = {}) const { return report(name, where, orderBy)->Dump(); }
    // Returns the report after Run(), with its pages built, and the caller owns it. Properties are
    // all set before Run(), and the database is described by a connection string instead of the
    // fixture's connection object. Use this instead of run() when a test needs pages, printer
    // settings or item positions and not just the text.
    std::unique_ptr<ReportObject> report(const QString &name, const QString &where, const QString &orderBy = {}) const
    {
        auto report = Report().GetNewReport(name);
        report->SetProperty(QStringLiteral("EventID"), event);
        // With these two formats the reception's 18:30 prints as "6:30 PM" and its date as
        // "20.06.2026". Some reports print the user's own short date all the same, and the tests
        // for those compute the expected text from the locale.
        report->SetProperty(QStringLiteral("TimeFormat"), QStringLiteral("h:nn AP"));
        report->SetProperty(QStringLiteral("DateFormat"), QStringLiteral("dd.MM.yyyy"));
        // The title is the same text as the event's name; checkSheetFrame() searches a workbook
        // for exactly this text.
        report->SetProperty(QStringLiteral("Title"), QStringLiteral("Smith Wedding"));
        report->SetProperty(QStringLiteral("ConnectionString"), cnn->ConnectionString());
        report->SetProperty(QStringLiteral("SQLWhere"), where);
        report->SetProperty(QStringLiteral("SQLOrderBy"), orderBy);
        report->SetProperty(QStringLiteral("Criteria"), QString());
        report->SetProperty(QStringLiteral("ReportName"), name);
        report->Run();
        return report;
    }
};

// Adds groups "Guest 01" ... to the reception, each with an attending primary
// guest and a companion who attends in every second group; returns the
// primary guests.
QList<qint64> addReceptionGroups(GuestEvent &data, int count)
{
    ado::Connection &cnn = *data.cnn;
    QList<qint64> primaries;
    for (int i = 1; i <= count; ++i) {
        // The number is padded to two digits so that sorting by text gives the numeric order:
        // "Guest 02" comes before "Guest 10". That holds up to 99 groups.
        const QString name = QStringLiteral("Guest %1").arg(i, 2, 10, QLatin1Char('0'));
        const qint64 group = addGroup(cnn, data.event, {.label = name});
        const qint64 primary = addGuest(cnn, group, {.first = name, .last = QStringLiteral("Host")});
        const qint64 companion = addGuest(cnn, group, {.type = 1, .first = name, .last = QStringLiteral("Companion")});
        inviteGroup(cnn, data.reception, group, {.formal = name});
        invite(cnn, data.reception, primary, {.primary = true, .attending = true});
        // Odd groups bring their companion, even ones do not. With 65 groups that makes 33
        // attending companions, with 70 it makes 35, and the totals of the tests over several
        // pages are worked out from these numbers.
        invite(cnn, data.reception, companion, {.attending = i % 2 == 1});
        primaries << primary;
    }
    return primaries;
}

// The report written as a workbook, read back.
testsupport::SheetCells spreadsheetOf(const ReportObject &report)
{
    // The directory and the workbook in it are deleted when the function returns. The returned
    // object is built from the path before that, so the file still exists while the constructor
    // runs.
    QTemporaryDir dir;
    const QString path = dir.filePath(QStringLiteral("report.xlsx"));
    reportengine::ExportXlsx(report.Pages(), path);
    return testsupport::SheetCells(path);
}

// The cells to the right of each cell that holds the text, in its row; a
// label's value first.
QList<testsupport::SheetCell> rightOf(const testsupport::SheetCells &sheet, const QString &text)
{
    // Gives at most one cell per label: the first one met in the row whose column lies beyond the
    // label's. It is the nearest one as long as row() goes from left to right. A label with
    // nothing to its right adds no entry, so the result can be shorter than the number of labels
    // found.
    QList<testsupport::SheetCell> found;
    for (const QString &reference : sheet.find(text)) {
        // Columns are compared as numbers because letters sort wrongly as text: "AA" would come
        // before "B".
        const int column = testsupport::columnNumber(testsupport::columnOf(reference));
        for (const auto &[other, cell] : sheet.row(testsupport::rowOf(reference)))
            if (testsupport::columnNumber(other) > column) {
                found << cell;
                break;
            }
    }
    return found;
}

// The numbers among cells, or the texts of those that are none.
QStringList numbersOf(const QList<testsupport::SheetCell> &cells)
{
    // A number becomes its plain digits, such as "60", and a text is wrapped as text "60". A count
    // that was exported as text therefore cannot pass for a number in the comparison.
    QStringList found;
    for (const testsupport::SheetCell &cell : cells)
        found << (cell.kind == testsupport::SheetCell::Kind::Number ? QString::number(cell.number) : QStringLiteral("text \"%1\"").arg(cell.text));
    return found;
}

// No text of the sheet ends in a blank, no page footer stands in it, and the
// report's title stands once, above the report's first line.
void checkSheetFrame(const testsupport::SheetCells &sheet, const QString &firstLine)
{
    // The check macros return from this helper alone by default. The test that called it is then
    // marked as failed but goes on with its next statement.
    for (const auto &[reference, cell] : sheet.all()) {
        QVERIFY2(cell.kind != testsupport::SheetCell::Kind::Text || !cell.text.endsWith(u' '), qPrintable(reference + u' ' + cell.text));
        QVERIFY2(!cell.text.startsWith(QLatin1String("Date Printed")), qPrintable(reference));
    }
    const QStringList titles = sheet.find(QStringLiteral("Smith Wedding"));
    QCOMPARE(titles.size(), 1);
    // Taking the first title relies on the size check before it, which leaves the function when
    // the title is missing.
    QVERIFY(testsupport::rowOf(titles.first()) < sheet.rowOfText(firstLine));
}

// True when the control has lines on the first and on a later page.
bool runsOverPages(const QString &dump, const QString &name)
{
    // Looks at the first and the last page and at none between them. A control whose lines stop
    // before the last page gives false, even if they cover several pages.
    const QStringList pages = pagesOf(dump);
    return pages.size() >= 2 && !linesWith(pages.first(), name).isEmpty() && !linesWith(pages.last(), name).isEmpty();
}

// Hall: table #3 "Oval 1" with Ann and Bob on chairs 1 and 2 of four, and
// table #1 "Round" with Carl (not attending) on one of two; Cid attends on
// no chair.
void seatInTheHall(GuestEvent &data)
{
    // With -1 for true, Cid now attends as well. The reception then has three attending guests, of
    // whom Ann and Bob have a chair and Cid has none. Carl has a chair without attending.
    ado::Connection &cnn = *data.cnn;
    cnn.Execute(QStringLiteral("UPDATE Invitees SET Attending = -1 WHERE GuestID = ?"), {data.cid});
    cnn.Execute(QStringLiteral("INSERT INTO Rooms (PartyID, RoomName) VALUES (?, 'Hall')"), {data.reception});
    // The key must be read before the next INSERT, which would replace it. The same goes for both
    // tables below.
    const qint64 hall = cnn.LastInsertID();
    cnn.Execute(QStringLiteral("INSERT INTO RoomObjects (RoomID, ObjectLabel, ItemNumber, NumOfChairs) VALUES (?, 'Oval 1', 3, 4)"), {hall});
    const qint64 oval = cnn.LastInsertID();
    cnn.Execute(QStringLiteral("INSERT INTO RoomObjects (RoomID, ObjectLabel, ItemNumber, NumOfChairs) VALUES (?, 'Round', 1, 2)"), {hall});
    const qint64 round = cnn.LastInsertID();
    // A chair without a guest is a row with GuestID 0, so every chair has a row. The numbered
    // parameters let one value serve several rows: ?1 is the oval table in four of them and ?4 the
    // round one in two. In all there are 6 chairs, 3 of them taken.
    cnn.Execute(QStringLiteral("INSERT INTO RoomObjectChairs (ObjectID, ChairNumber, GuestID) VALUES (?1, 1, ?2), (?1, 2, ?3), (?1, 3, 0), (?1, 4, 0), "
                               "(?4, 1, ?5), (?4, 2, 0)"),
                {oval, data.ann, data.bob, round, data.carl});
}

} // namespace

// The tests share one GuestEvent and write nothing to it. The test that needs more groups builds
// its own.
class GuestListReportsTest : public QObject
{
    Q_OBJECT

    std::unique_ptr<GuestEvent> m_data;

private slots:
    // QtTest calls this once before the first test of the class and cleanupTestCase() once after
    // the last, so a single database serves them all. A test that changed m_data would change the
    // figures for those that run after it.
    void initTestCase()
    {
        testsupport::initialiseProcess();
        m_data = std::make_unique<GuestEvent>();
    }
    void cleanupTestCase() { m_data.reset(); }

    void masterGuestListByLastNameUnderLetterBands()
    {
        // The order passed in would give The Adams Family, Mr. Baker, Abbotts. The expected order
        // follows the guests' last names (Abbott, Adams, Baker), so it shows that this report
        // sorts by itself.
        const QString dump = m_data->run(QStringLiteral("Master Guest List"), QString(), QStringLiteral("ORDER BY GroupIDs.Label DESC"));
        QCOMPARE(linesWith(dump, QStringLiteral("txtLabel")), QStringList({"Abbotts", "The Adams Family", "Mr. Baker"}));
        // Two families fall under A, yet the letter is printed once, because a band opens when the
        // initial changes and not for each family.
        QCOMPARE(linesWith(dump, QStringLiteral("txtNameChar")), QStringList({"A", "B"}));
        // The lists of the family's fields run parallel to the labels: a family without a value
        // still has an empty entry. Here the second entry belongs to the Adams family.
        QCOMPARE(linesWith(dump, QStringLiteral("txtPhone")), QStringList({"", "555-1000", ""}));
        QCOMPARE(linesWith(dump, QStringLiteral("Field2")), QStringList({"555-2000", "", ""}));
        QCOMPARE(linesWith(dump, QStringLiteral("txtFax")), QStringList({"555-2001", "", ""}));
        QCOMPARE(linesWith(dump, QStringLiteral("txtEMail")), QStringList({"", "adams@example.com", ""}));
        QCOMPARE(linesWith(dump, QStringLiteral("Field3")), QStringList({"", "Family", "Friends"}));
        // The range in the heading comes from the last names of the first and last family printed,
        // not from their labels.
        QCOMPARE(linesWith(dump, QStringLiteral("lblFrom")), QStringList({"Abbott"}));
        QCOMPARE(linesWith(dump, QStringLiteral("lblTo")), QStringList({"Baker"}));
        QCOMPARE(linesWith(dump, QStringLiteral("lblTitle")), QStringList({"Smith Wedding"}));
    }

    // Two families across on paper, a row each in a workbook: every field in
    // one column under its label, given once.
    void masterGuestListAsASpreadsheet()
    {
        // This stands first because the steps below read an .xlsx file, which is a zip archive.
        SKIP_WITHOUT_UNZIP();
        const auto report = m_data->report(QStringLiteral("Master Guest List"), QString(), QStringLiteral("ORDER BY GroupIDs.Label DESC"));
        const testsupport::SheetCells sheet = spreadsheetOf(*report);
        checkSheetFrame(sheet, QStringLiteral("Abbotts"));
        const QString labels = sheet.columnOfText(QStringLiteral("Abbotts"));
        for (const char *family : {"The Adams Family", "Mr. Baker"})
            QCOMPARE(sheet.columnOfText(QLatin1String(family)), labels);
        // The row of one caption serves as the reference. The loop further down checks that the
        // other captions stand in the same row and occur once in the whole sheet.
        const int captions = sheet.rowOfText(QStringLiteral("Phone:"));
        QVERIFY(captions < sheet.rowOfText(QStringLiteral("Abbotts")));
        // The family's fields in its row, each under its caption.
        const auto under = [&](const char *caption, const char *family) {
            // Takes the cell where the caption's column crosses the family's row, so a value that
            // slipped into a neighbouring column is not found.
            return sheet.at(sheet.columnOfText(QLatin1String(caption)), sheet.rowOfText(QLatin1String(family))).text;
        };
        QCOMPARE(under("Phone:", "The Adams Family"), QStringLiteral("555-1000"));
        QCOMPARE(under("E-Mail:", "The Adams Family"), QStringLiteral("adams@example.com"));
        QCOMPARE(under("Category:", "The Adams Family"), QStringLiteral("Family"));
        QCOMPARE(under("Fax:", "Abbotts"), QStringLiteral("555-2001"));
        QCOMPARE(under("Work:", "Abbotts"), QStringLiteral("555-2000"));
        QCOMPARE(under("Category:", "Mr. Baker"), QStringLiteral("Friends"));
        // "Mobile:" is among the captions although no family here has such a number, so a caption
        // has to appear even over an empty column.
        for (const char *caption : {"Phone:", "Fax:", "Mobile:", "Work:", "E-Mail:", "Category:"}) {
            QCOMPARE(sheet.find(QLatin1String(caption)).size(), 1);
            QCOMPARE(sheet.rowOfText(QLatin1String(caption)), captions);
        }
        // A family's row holds its own fields alone.
        QCOMPARE(sheet.row(sheet.rowOfText(QStringLiteral("Mr. Baker"))).size(), size_t(2));
    }

    void masterGuestListKeepsTheCatalogueFilter()
    {
        // Unlike the order, the filter passed in does take effect: of the three families, only the
        // one in this category remains.
        const QString dump = m_data->run(QStringLiteral("Master Guest List"), QStringLiteral(" Where GroupIDs.CategoryID = %1").arg(m_data->family));
        QCOMPARE(linesWith(dump, QStringLiteral("txtLabel")), QStringList({"The Adams Family"}));
    }

    void guestListOfOneParty_data()
    {
        QTest::addColumn<QString>("name");
        QTest::addColumn<bool>("notes");
        QTest::newRow("with notes") << "Guest List - with notes" << true;
        QTest::newRow("without notes") << "Guest List - without notes" << false;
    }

    // Runs once for each of the two report names. Both must give the same party block and group
    // lines and differ only in the group's note.
    void guestListOfOneParty()
    {
        QFETCH(QString, name);
        QFETCH(bool, notes);
        const QString dump = m_data->run(name, QStringLiteral(" Where Parties.PartyID = %1 ").arg(m_data->reception),
                                         QStringLiteral("ORDER BY GuestNames.GLName, GuestNames.GFName"));
        // The dump writes a line break inside a text as a backslash and an n, hence the doubled
        // backslash in the expected text. The postcode follows the state after two blanks.
        QCOMPARE(linesWith(dump, QStringLiteral("txtAddress")), QStringList({"Grand Hall\\nBoston, MA  02110"}));
        QCOMPARE(linesWith(dump, QStringLiteral("txtDate")), QStringList({"20.06.2026"}));
        QCOMPARE(linesWith(dump, QStringLiteral("txtTime")), QStringList({"6:30 PM"}));
        QCOMPARE(linesWith(dump, QStringLiteral("txtPNotes")), QStringList({"Black tie"}));
        // These three count invited guests, whether they attend or not: Ann, Bob and Carl as
        // adults and Cid as the child, 3 + 1 = 4.
        QCOMPARE(linesWith(dump, QStringLiteral("txtNumInvitees")), QStringList({"4"}));
        QCOMPARE(linesWith(dump, QStringLiteral("txtAdults")), QStringList({"3"}));
        QCOMPARE(linesWith(dump, QStringLiteral("txtChildren")), QStringList({"1"}));
        QCOMPARE(linesWith(dump, QStringLiteral("lblRSVPTtl")), QStringList({"# in Party"}));
        QCOMPARE(linesWith(dump, QStringLiteral("txtGAddress")), QStringList({"Mr. and Mrs. Adams", "Mr. Carl Baker"}));
        // The number of invited guests in each group: three Adamses and one Baker. In the one-line
        // reply report a control of the same name counts the attending guests instead and gives 2
        // and 0.
        QCOMPARE(linesWith(dump, QStringLiteral("txtNumber")), QStringList({"3", "1"}));
        QCOMPARE(linesWith(dump, QStringLiteral("txtCasualNames")), QStringList({"Ann and Bob", "Carl"}));
        QCOMPARE(linesWith(dump, QStringLiteral("txtContact")), QStringList({"(H) 555-1000\\n(E) adams@example.com", ""}));
        QCOMPARE(linesWith(dump, QStringLiteral("txtCategory")), QStringList({"Family", "Friends"}));
        // With notes, a group that has none still gives an empty entry. In the other report the
        // control does not appear at all, so its list is empty, not a list of empty texts.
        QCOMPARE(linesWith(dump, QStringLiteral("txtGNote")), notes ? QStringList({"Vegetarian", ""}) : QStringList());
    }

    void guestListOfEveryPartyCountsEachPartyOnItsOwn()
    {
        // With an empty filter both parties of the event are listed. The dinner's counts must
        // start again from zero: 1 invitee and 0 children, not 5 and 1.
        const QString dump = m_data->run(QStringLiteral("Guest List - without notes"), QString(), QStringLiteral("ORDER BY GuestNames.GLName"));
        QCOMPARE(linesWith(dump, QStringLiteral("txtAddress")), QStringList({"Grand Hall\\nBoston, MA  02110", "Salem\\nUSA"}));
        QCOMPARE(linesWith(dump, QStringLiteral("txtNumInvitees")), QStringList({"4", "1"}));
        QCOMPARE(linesWith(dump, QStringLiteral("txtChildren")), QStringList({"1", "0"}));
        QCOMPARE(linesWith(dump, QStringLiteral("txtGAddress")), QStringList({"Mr. and Mrs. Adams", "Mr. Carl Baker", "Mr. Dan Abbott"}));
        // The fax line ends in a line break, while the mail line that closes the Adamses' contact
        // text does not. The comparison is exact, so both forms are fixed by these tests.
        QCOMPARE(linesWith(dump, QStringLiteral("txtContact")).last(), QStringLiteral("(W) 555-2000\\n(F) 555-2001\\n"));
        QCOMPARE(linesWith(dump, QStringLiteral("txtDate")), QStringList({"20.06.2026", ""}));
    }

    // A party whose lines run over pages has its column headings above them
    // on each page, and its party block once.
    void columnHeadingsOnEveryPageOfAParty()
    {
        // A separate event, because the 65 extra groups would upset the counts of the tests that
        // share m_data. With the Adamses and Mr. Baker the party has 67 lines.
        GuestEvent data;
        addReceptionGroups(data, 65);
        const QString dump = data.run(QStringLiteral("Guest List - without notes"), QStringLiteral(" Where Parties.PartyID = %1 ").arg(data.reception),
                                      QStringLiteral("ORDER BY PartyDetails.FormalLabel"));
        const QStringList pages = pagesOf(dump);
        // Without this check the loop would also pass for a report that fits on one page, where
        // repeated headings are never put to the test.
        QVERIFY(pages.size() >= 2);
        for (const QString &page : pages) {
            // A page must hold the heading exactly once. This also makes sure that there is a
            // first place to compare just below.
            QCOMPARE(linesWith(page, QStringLiteral("lblCasual")), QStringList({"Casual Names"}));
            QVERIFY(reportdump::placesOf(page, QStringLiteral("lblCasual")).first().y()
                    < reportdump::placesOf(page, QStringLiteral("txtCasualNames")).first().y());
        }
        // A single entry shows that the party block is not repeated on the further pages, although
        // the column headings are.
        QCOMPARE(linesWith(dump, QStringLiteral("txtNumInvitees")).size(), 1);
    }

    void guestsWithRolesInRoleOrderWhateverTheFilter()
    {
        // The filter would let no row through and the order names a column that does not exist.
        // The report still lists three guests, so it uses neither of them.
        const QString dump = m_data->run(QStringLiteral("Guests with Roles"), QStringLiteral(" Where 1 = 0"), QStringLiteral("ORDER BY Nothing"));
        // Sorted by role and, within Best Man, with Abbott before Baker. Zed of the other event
        // has the same role and must not appear.
        QCOMPARE(linesWith(dump, QStringLiteral("Field4")), QStringList({"Best Man", "Best Man", "Maid of Honor"}));
        QCOMPARE(linesWith(dump, QStringLiteral("txtCategory")), QStringList({"(No Category)", "(Friends)", "(Family)"}));
        // The blank after a name is the place of the suffix: "Dan Abbott " has none, "Carl Baker
        // Jr." has one. Dan also has no address, which leaves an empty line between his name and
        // his phone numbers.
        QCOMPARE(linesWith(dump, QStringLiteral("ContactIno")),
                 QStringList({"Dan Abbott \\n\\n555-2000 (W)\\n555-2001 (FAX)", "Carl Baker Jr.\\n", "Ms. Ann Adams \\n1 Oak Rd\\nBoston, MA  02111\\n555-1000 (H)\\nadams@example.com (E-Mail)"}));
    }
};

// Covers the two reply reports, which share the party block but differ below it: one prints a line
// for each group, the other each invited guest under the group. The shared event is only read.
class ReplyReportsTest : public QObject
{
    Q_OBJECT

    std::unique_ptr<GuestEvent> m_data;

private slots:
    void initTestCase()
    {
        testsupport::initialiseProcess();
        m_data = std::make_unique<GuestEvent>();
    }
    void cleanupTestCase() { m_data.reset(); }

    // Both reports open each party with the same block and counts.
    void partyBlockCounts_data()
    {
        QTest::addColumn<QString>("name");
        QTest::newRow("one-line") << "RSVPs - One-line";
        QTest::newRow("detailed") << "RSVPs - Detailed";
    }

    void partyBlockCounts()
    {
        QFETCH(QString, name);
        const QString dump = m_data->run(name, QString(), QStringLiteral("ORDER BY GuestNames.GLName"));
        QCOMPARE(linesWith(dump, QStringLiteral("txtAddress")), QStringList({"Grand Hall\\nBoston, MA  02110", "Salem\\nUSA"}));
        // In each list the reception comes first and the dinner second. Invitations count groups
        // (2 and 1), while invitees and attendees count guests (4 and 1, 2 and 1).
        QCOMPARE(linesWith(dump, QStringLiteral("txtNumInvitations")), QStringList({"2", "1"}));
        // Only the Adamses have replied. Dan attends without a reply, so the dinner shows 0
        // replies beside 1 attendee, and neither number may be derived from the other.
        QCOMPARE(linesWith(dump, QStringLiteral("txtRSVPs")), QStringList({"1", "0"}));
        QCOMPARE(linesWith(dump, QStringLiteral("txtNumInvitees")), QStringList({"4", "1"}));
        QCOMPARE(linesWith(dump, QStringLiteral("txtNumAttendees")), QStringList({"2", "1"}));
        QCOMPARE(linesWith(dump, QStringLiteral("txtPNotes")), QStringList({"Black tie", ""}));
    }

    void oneLinePerGroupWithItsAttendingCount()
    {
        // Sorting by category downwards would put Friends, and so Mr. Baker, first. The expected
        // lines start with the Adamses, so the order passed in does not decide here.
        const QString dump = m_data->run(QStringLiteral("RSVPs - One-line"), QStringLiteral(" Where Parties.PartyID = %1 ").arg(m_data->reception),
                                         QStringLiteral("ORDER BY GuestCategories.Category DESC"));
        QCOMPARE(linesWith(dump, QStringLiteral("txtGAddress")), QStringList({"Mr. and Mrs. Adams", "Mr. Carl Baker"}));
        // A check box is dumped as its mark, a blank and its caption. These boxes have no caption,
        // which is why the texts end in a blank.
        QCOMPARE(linesWith(dump, QStringLiteral("chkRSVP")), QStringList({"[x] ", "[ ] "}));
        // Counts attending guests: Ann and Bob for the first group, and none for the second, since
        // Carl is invited but does not attend.
        QCOMPARE(linesWith(dump, QStringLiteral("txtNumber")), QStringList({"2", "0"}));
        QCOMPARE(linesWith(dump, QStringLiteral("txtCategory")), QStringList({"Family", "Friends"}));
        // Unformatted: the date and time in the engine's default form.
        QCOMPARE(linesWith(dump, QStringLiteral("txtDate")), QStringList({userlocale::Format(QDate(2026, 6, 20), userlocale::ShortDatePattern())}));
    }

    void detailedListsEachInviteeUnderItsGroup()
    {
        // The same filter as for the one-line report, but here the date and time do follow the
        // formats passed in.
        const QString dump = m_data->run(QStringLiteral("RSVPs - Detailed"), QStringLiteral(" Where Parties.PartyID = %1 ").arg(m_data->reception),
                                         QStringLiteral("ORDER BY GuestNames.GLName"));
        QCOMPARE(linesWith(dump, QStringLiteral("txtDate")), QStringList({"20.06.2026"}));
        QCOMPARE(linesWith(dump, QStringLiteral("txtTime")), QStringList({"6:30 PM"}));
        QCOMPARE(linesWith(dump, QStringLiteral("txtLName")), QStringList({"Adams", "Baker Jr."}));
        QCOMPARE(linesWith(dump, QStringLiteral("chkRSVP")), QStringList({"[x] ", "[ ] "}));
        // The primary guest of each group has a box of its own, with title and suffix. The other
        // members are listed through a different control, checked next.
        QCOMPARE(linesWith(dump, QStringLiteral("chkAttendeesName")), QStringList({"[x] Ms. Ann Adams", "[ ] Carl Baker Jr."}));
        // The companion before the child; the group without others none.
        QCOMPARE(linesWith(dump, QStringLiteral("chkAttending")), QStringList({"[x] Bob Adams", "[ ] Cid Adams"}));
        // The dump follows the printed order, so this shows that the Adamses' members stand before
        // the next group begins. indexOf() gives -1 for a missing text, which would satisfy the
        // comparison, but the check above has already found Cid.
        QVERIFY(dump.indexOf(QStringLiteral("Cid Adams")) < dump.indexOf(QStringLiteral("Carl Baker")));
    }

    void detailedKeepsTheReplyFilterInItsMembers()
    {
        // The condition on the reply has to reach the members as well as the groups: Mr. Baker's
        // group drops out, while Bob and Cid stay under theirs.
        const QString dump = m_data->run(QStringLiteral("RSVPs - Detailed"),
                                         QStringLiteral(" Where Parties.PartyID = %1 and PartyDetails.RSVPd = -1 ").arg(m_data->reception));
        QCOMPARE(linesWith(dump, QStringLiteral("txtLName")), QStringList({"Adams"}));
        QCOMPARE(linesWith(dump, QStringLiteral("chkAttending")), QStringList({"[x] Bob Adams", "[ ] Cid Adams"}));
    }
};

// Checks the statistics of both parties in one run. The lists hold the reception's figures before
// the dinner's.
class PartyStatisticsTest : public QObject
{
    Q_OBJECT

    std::unique_ptr<GuestEvent> m_data;

private slots:
    void initTestCase()
    {
        testsupport::initialiseProcess();
        m_data = std::make_unique<GuestEvent>();
    }
    void cleanupTestCase() { m_data.reset(); }

    void countsCategoriesMealsAndTotalsOfEachParty()
    {
        // The filter names the event and not a party, so both parties are printed. The order names
        // no real column, and the report runs regardless.
        const QString dump = m_data->run(QStringLiteral("Party Statistics"), QStringLiteral(" Where Parties.EventID = %1 ").arg(m_data->event),
                                         QStringLiteral("ORDER BY Nothing"));
        QCOMPARE(linesWith(dump, QStringLiteral("txtDate")), QStringList({"20.06.2026", ""}));
        QCOMPARE(linesWith(dump, QStringLiteral("txtNumInvitations")), QStringList({"2", "1"}));
        QCOMPARE(linesWith(dump, QStringLiteral("txtNumRSVPs")), QStringList({"1", "0"}));
        // Invited by category at the left, attending in the middle, meals at the right.
        QCOMPARE(linesWith(dump, QStringLiteral("txtGCategory")), QStringList({"Family", "Family", "Friends", "No Category", "No Category"}));
        // Read together with the categories above, line by line: Family has 3 invited and 2
        // attending, Friends 1 invited and no attending entry, because Carl stays away. The dinner
        // then gives 1 invited and 1 attending without a category.
        QCOMPARE(linesWith(dump, QStringLiteral("txtGCount")), QStringList({"3", "2", "1", "1", "1"}));
        // Lists the meals that attending guests have chosen. Bob has made no choice and adds no
        // line, and the beef on the menu does not appear.
        QCOMPARE(linesWith(dump, QStringLiteral("txtMeal")), QStringList({"Fish"}));
        // The invited and the attending totals are kept apart: at the reception 3 adults and 1
        // child are invited, 2 adults and no child attend. The totals below are the sums 3 + 1 and
        // 2 + 0.
        QCOMPARE(linesWith(dump, QStringLiteral("txtIAdults")), QStringList({"3", "1"}));
        QCOMPARE(linesWith(dump, QStringLiteral("txtIChildren")), QStringList({"1", "0"}));
        QCOMPARE(linesWith(dump, QStringLiteral("txtITtl")), QStringList({"4", "1"}));
        QCOMPARE(linesWith(dump, QStringLiteral("txtAAdults")), QStringList({"2", "1"}));
        QCOMPARE(linesWith(dump, QStringLiteral("txtAChildren")), QStringList({"0", "0"}));
        QCOMPARE(linesWith(dump, QStringLiteral("txtATtl")), QStringList({"2", "1"}));
        QCOMPARE(linesWith(dump, QStringLiteral("txtMTtl")), QStringList({"1", "0"}));
        QCOMPARE(linesWith(dump, QStringLiteral("chkMenuSelectionRqd")), QStringList({"[ ] Menu Selection Required", "[ ] Menu Selection Required"}));
    }
};

class MenuSelectionsTest : public QObject
{
    Q_OBJECT

    std::unique_ptr<GuestEvent> m_data;

private slots:
    void initTestCase()
    {
        testsupport::initialiseProcess();
        m_data = std::make_unique<GuestEvent>();
    }
    void cleanupTestCase() { m_data.reset(); }

    void attendingGuestsWithTheirMeals()
    {
        // Sorting by first name downwards would put Bob before Ann. The expected names have Ann
        // first, so the report keeps its own order.
        const QString dump = m_data->run(QStringLiteral("Guest Menu Selections"), QStringLiteral(" Where Parties.PartyID = %1 ").arg(m_data->reception),
                                         QStringLiteral("ORDER BY GuestNames.GFName DESC"));
        QCOMPARE(linesWith(dump, QStringLiteral("txtName")), QStringList({"Ms. Ann Adams ", "Bob Adams "}));
        // An attending guest without a choice is listed as "Undecided", but is left out of the
        // count of meals below, where Fish stands at 1.
        QCOMPARE(linesWith(dump, QStringLiteral("txtMenuSelections")), QStringList({"Fish", "Undecided"}));
        // In this report the control counts attending guests, so it shows 2 here, where the guest
        // list shows 4 for the same party.
        QCOMPARE(linesWith(dump, QStringLiteral("txtNumInvitees")), QStringList({"2"}));
        QCOMPARE(linesWith(dump, QStringLiteral("txtAdults")), QStringList({"2"}));
        QCOMPARE(linesWith(dump, QStringLiteral("txtChildren")), QStringList({"0"}));
        QCOMPARE(linesWith(dump, QStringLiteral("txtMeal")), QStringList({"Fish"}));
        QCOMPARE(linesWith(dump, QStringLiteral("txtCount")), QStringList({"1"}));
        QCOMPARE(linesWith(dump, QStringLiteral("txtTime")), QStringList({"6:30 PM"}));
    }

    void everyPartyAndTheMealFilter()
    {
        // Without a filter Dan of the dinner joins the list. He has chosen no meal, so the meals
        // stay as they were.
        QString dump = m_data->run(QStringLiteral("Guest Menu Selections"), QString());
        QCOMPARE(linesWith(dump, QStringLiteral("txtName")), QStringList({"Ms. Ann Adams ", "Bob Adams ", "Dan Abbott "}));
        QCOMPARE(linesWith(dump, QStringLiteral("txtMeal")), QStringList({"Fish"}));
        // A condition on the menu item removes guests without a choice too, so Bob disappears
        // although he attends the same party.
        dump = m_data->run(QStringLiteral("Guest Menu Selections"),
                           QStringLiteral(" Where Parties.PartyID = %1 and Menu.MenuItem = 'Fish'").arg(m_data->reception));
        QCOMPARE(linesWith(dump, QStringLiteral("txtName")), QStringList({"Ms. Ann Adams "}));
    }
};

class TimelineTest : public QObject
{
    Q_OBJECT

private slots:
    void initTestCase() { testsupport::initialiseProcess(); }

    // The two stages are stored so that the two orders contradict each other: Entrance is second
    // by number but first by time. Each row can therefore pass only if the caller's order is
    // really used.
    void stagesInTheCallersOrderWithTheirTimes_data()
    {
        QTest::addColumn<QString>("orderBy");
        QTest::addColumn<QStringList>("stages");
        QTest::addColumn<QStringList>("times");
        QTest::newRow("event time") << "ORDER BY EventTime" << QStringList({"Entrance", "First Dance"}) << QStringList({"6:45 PM", "7:05 PM"});
        QTest::newRow("event order") << "ORDER BY EventOrder" << QStringList({"First Dance", "Entrance"}) << QStringList({"7:05 PM", "6:45 PM"});
    }

    void stagesInTheCallersOrderWithTheirTimes()
    {
        QFETCH(QString, orderBy);
        QFETCH(QStringList, stages);
        QFETCH(QStringList, times);
        GuestEvent data;
        // The second stage has NULL notes, so the insert covers a stage with notes and one
        // without.
        data.cnn->Execute(QStringLiteral("INSERT INTO StageOfEvents (PartyID, EventOrder, EventTime, StageOfEvent, Song, SungBy, Notes) VALUES "
                                         "(?, 2, '18:45:00', 'Entrance', 'Canon', 'Quartet', 'Doors open'), "
                                         "(?, 1, '19:05:00', 'First Dance', 'At Last', 'Band', NULL)"),
                          {data.reception, data.reception});
        const QString dump = data.run(QStringLiteral("Sub-Event Timelines"), QString(), orderBy);
        QCOMPARE(linesWith(dump, QStringLiteral("txtEvent")), stages);
        QCOMPARE(linesWith(dump, QStringLiteral("txtETime")), times);
        // Only the party with stages has a block; its notes apart from the stages'.
        QCOMPARE(linesWith(dump, QStringLiteral("txtPNotes")), QStringList({"Black tie"}));
        // Looks for one text among the stage notes and does not compare the whole list, so it
        // leaves open how a stage without notes is printed.
        QCOMPARE(linesWith(dump, QStringLiteral("txtNotes")).contains(QStringLiteral("Doors open")), true);
        QCOMPARE(linesWith(dump, QStringLiteral("txtTime")), QStringList({"6:30 PM"}));
    }
};

class ArrivalDepartureTest : public QObject
{
    Q_OBJECT

private slots:
    void initTestCase() { testsupport::initialiseProcess(); }

    // Arrival and departure run on the same data and differ in which fields make a group appear.
    // For arrival these are the Adamses and the Abbotts, for departure the Adamses alone.
    void groupsThatTravelWithARunningTotal_data()
    {
        QTest::addColumn<QString>("name");
        QTest::addColumn<QStringList>("groups");
        QTest::addColumn<QStringList>("dates");
        QTest::addColumn<QStringList>("carrierNumbers");
        QTest::addColumn<QStringList>("totals");
        QTest::addColumn<QString>("rideHeading");
        QTest::addColumn<QStringList>("rides");
        // The total goes on from one party to the next: 2 attending Adamses at the reception, then
        // 2 + 1 with Dan at the dinner. Dan's group has no date and no carrier, and these print as
        // empty texts.
        QTest::newRow("arrival") << "Guest Arrival Information" << QStringList({"Mr. and Mrs. Adams", "Mr. Dan Abbott"})
                                 << QStringList({"19.06.2026", ""}) << QStringList({"DL12", ""}) << QStringList({"2", "3"}) << "Pickup?"
                                 << QStringList({"[x] ", "[ ] "});
        // The Adamses have nothing for their departure but a carrier number, which is enough to
        // list them. Their date stays empty and the drop-off box unticked.
        QTest::newRow("departure") << "Guest Departure Information" << QStringList({"Mr. and Mrs. Adams"}) << QStringList({""})
                                   << QStringList({"UA9"}) << QStringList({"2"}) << "Dropoff?" << QStringList({"[ ] "});
    }

    void groupsThatTravelWithARunningTotal()
    {
        QFETCH(QString, name);
        QFETCH(QStringList, groups);
        QFETCH(QStringList, dates);
        QFETCH(QStringList, carrierNumbers);
        QFETCH(QStringList, totals);
        QFETCH(QString, rideHeading);
        QFETCH(QStringList, rides);
        GuestEvent data;
        // Fills the fields of an arrival but just one of a departure, so the same group shows both
        // a full line and a nearly empty one.
        data.cnn->Execute(QStringLiteral("UPDATE PartyDetails SET ADate = '2026-06-19', ATime = '14:00:00', ALocation = 'Logan', ACarrier = 'Delta', "
                                         "ACarrierNo = 'DL12', Hotel = 'Harbor Inn', Pickup = -1, DCarrierNo = 'UA9' WHERE GroupID = ?"),
                          {data.adams});
        // A hotel and a ride alone do not make a group travel.
        data.cnn->Execute(QStringLiteral("UPDATE PartyDetails SET Hotel = 'Harbor Inn', Pickup = -1, DropOff = -1, ACarrier = '' WHERE GroupID = ?"),
                          {data.baker});
        // A place of arrival alone, without date or carrier, is enough for the arrival report to
        // list the group.
        data.cnn->Execute(QStringLiteral("UPDATE PartyDetails SET ALocation = 'Station' WHERE GroupID = ?"), {data.abbott});
        const QString dump = data.run(name, QString(), QStringLiteral("ORDER BY PartyDetails.FormalLabel"));
        QCOMPARE(linesWith(dump, QStringLiteral("txtNames")), groups);
        QCOMPARE(linesWith(dump, QStringLiteral("txtTDate")), dates);
        QCOMPARE(linesWith(dump, QStringLiteral("txtCarrierNo")), carrierNumbers);
        QCOMPARE(linesWith(dump, QStringLiteral("txtTotal")), totals);
        // value(0) gives an empty text when the control is missing, so a missing heading shows up
        // as a failed comparison and not as an access beyond the list.
        QCOMPARE(linesWith(dump, QStringLiteral("lblRide")).value(0), rideHeading);
        QCOMPARE(linesWith(dump, QStringLiteral("chkRide")), rides);
        QCOMPARE(linesWith(dump, QStringLiteral("txtNumber")).value(0), QStringLiteral("2"));
    }

    // Lines over two pages each add their count once.
    void theRunningTotalOverPages()
    {
        GuestEvent data;
        addReceptionGroups(data, 70);
        // Giving the whole party an arrival date brings in Mr. Baker's group too, although nobody
        // of it attends. That makes 70 + 2 = 72 lines.
        data.cnn->Execute(QStringLiteral("UPDATE PartyDetails SET ADate = '2026-06-19' WHERE PartyID = ?"), {data.reception});
        const QString dump = data.run(QStringLiteral("Guest Arrival Information"), QStringLiteral(" Where Parties.PartyID = %1 ").arg(data.reception),
                                      QStringLiteral("ORDER BY PartyDetails.FormalLabel"));
        QVERIFY(runsOverPages(dump, QStringLiteral("txtNames")));
        const QStringList counts = linesWith(dump, QStringLiteral("txtNumber"));
        // with the Adams, two attending, and Mr. Baker, none
        QCOMPARE(counts.size(), 72);
        QCOMPARE(linesWith(dump, QStringLiteral("txtNames")).first(), QStringLiteral("Guest 01"));
        // The 35 odd groups with an attending companion and the Adamses have 2 each, which makes
        // 36.
        QCOMPARE(counts.count(QStringLiteral("2")), 36);
        // The 35 even groups, where the primary guest comes alone. The one line still left is Mr.
        // Baker's with 0.
        QCOMPARE(counts.count(QStringLiteral("1")), 35);
        // 36 * 2 + 35 * 1 = 107, printed once for the 72 lines. If a line were counted again at
        // the page break, the total would be higher.
        QCOMPARE(linesWith(dump, QStringLiteral("txtTotal")), QStringList({"107"}));
    }
};

class HotelAndTravelTest : public QObject
{
    Q_OBJECT

    std::unique_ptr<GuestEvent> m_data;

private slots:
    // The travel data is written here, once, before any test runs, and the tests then only read
    // it. The three groups differ on purpose: the Adamses have hotel and arrival, the Abbotts a
    // hotel only, and Mr. Baker an empty hotel name and a departure date.
    void initTestCase()
    {
        testsupport::initialiseProcess();
        m_data = std::make_unique<GuestEvent>();
        ado::Connection &cnn = *m_data->cnn;
        cnn.Execute(QStringLiteral("UPDATE PartyDetails SET Hotel = 'Harbor Inn', CheckInDate = '2026-06-19', CheckOutDate = '2026-06-21', "
                                   "ADate = '2026-06-19', ALocation = 'Logan', RSVPNote = 'Late arrival' WHERE GroupID = ?"),
                    {m_data->adams});
        cnn.Execute(QStringLiteral("UPDATE PartyDetails SET Hotel = '', DDate = '2026-06-22' WHERE GroupID = ?"), {m_data->baker});
        cnn.Execute(QStringLiteral("UPDATE PartyDetails SET Hotel = 'Grand Hotel', CheckInDate = '2026-06-18' WHERE GroupID = ?"), {m_data->abbott});
        // The rooms belong to the invitation, so its key is fetched by a SELECT within the INSERT.
        // ?1 stands in both halves of the UNION and is passed once.
        cnn.Execute(QStringLiteral("INSERT INTO HotelRooms (PartyGroupID, RoomType, NumNights, NonSmoking) "
                                   "SELECT PartyGroupID, 'King', 2, -1 FROM PartyDetails WHERE GroupID = ?1 UNION ALL "
                                   "SELECT PartyGroupID, 'Queen', 1200, 0 FROM PartyDetails WHERE GroupID = ?1"),
                    {m_data->adams});
    }
    void cleanupTestCase() { m_data.reset(); }

    void hotelBlocksOfTheGroupsThatGaveAHotel()
    {
        const QString dump = m_data->run(QStringLiteral("Guest Hotel Information"), QString(), QStringLiteral("ORDER BY PartyDetails.FormalLabel"));
        // Mr. Baker's hotel is an empty text and not NULL, and his group must be left out all the
        // same.
        QCOMPARE(linesWith(dump, QStringLiteral("txtHotel")), QStringList({"Harbor Inn", "Grand Hotel"}));
        QCOMPARE(linesWith(dump, QStringLiteral("txtNames")), QStringList({"Mr. and Mrs. Adams", "Mr. Dan Abbott"}));
        QCOMPARE(linesWith(dump, QStringLiteral("txtNumber")), QStringList({"2", "1"}));
        QCOMPARE(linesWith(dump, QStringLiteral("txtRoomType")), QStringList({"King", "Queen"}));
        // The large number shows that the control groups its digits. The expected text comes from
        // the default locale, because the separator depends on it.
        QCOMPARE(linesWith(dump, QStringLiteral("txtNumRooms")), QStringList({"2", QLocale().toString(1200)}));
        // The ticked box belongs to the King room, stored with NonSmoking = -1, and the empty one
        // to the Queen room, stored with 0.
        QCOMPARE(linesWith(dump, QStringLiteral("chkSmoking")), QStringList({"[x] ", "[ ] "}));
        // A group without a note gives no entry here, unlike the guest list with notes, where it
        // gives an empty one.
        QCOMPARE(linesWith(dump, QStringLiteral("txtRSVPNote")), QStringList({"Late arrival"}));
        QCOMPARE(linesWith(dump, QStringLiteral("txtTDate")).first(), userlocale::Format(QDate(2026, 6, 19), userlocale::ShortDatePattern()));
    }

    void travelSummaryOfTheGroupsArrivingOrStaying()
    {
        // Mr. Baker's departure date does not bring his group into the summary, which lists the
        // groups with an arrival or a hotel.
        const QString dump = m_data->run(QStringLiteral("Guest Travel Summary"), QString(), QStringLiteral("ORDER BY PartyDetails.FormalLabel DESC"));
        QCOMPARE(linesWith(dump, QStringLiteral("txtNames")), QStringList({"Mr. and Mrs. Adams", "Mr. Dan Abbott"}));
        // From here to the attendees the figures belong to the party as a whole, so the reception
        // still counts Mr. Baker's group: 2 invitations and 4 invitees, though one group is
        // listed.
        QCOMPARE(linesWith(dump, QStringLiteral("txtNumInvitations")), QStringList({"2", "1"}));
        QCOMPARE(linesWith(dump, QStringLiteral("txtRSVPs")), QStringList({"1", "0"}));
        QCOMPARE(linesWith(dump, QStringLiteral("txtInvitees")), QStringList({"4", "1"}));
        QCOMPARE(linesWith(dump, QStringLiteral("txtAttendees")), QStringList({"2", "1"}));
        QCOMPARE(linesWith(dump, QStringLiteral("txtNumber")), QStringList({"2", "1"}));
        QCOMPARE(linesWith(dump, QStringLiteral("Field8")), QStringList({"Logan", ""}));
        QCOMPARE(linesWith(dump, QStringLiteral("Field4")), QStringList({"Harbor Inn", "Grand Hotel"}));
        QCOMPARE(linesWith(dump, QStringLiteral("txtRoomType")), QStringList({"King", "Queen"}));
        QCOMPARE(linesWith(dump, QStringLiteral("txtRSVPNote")), QStringList({"Late arrival"}));
    }
};

class TableAssignmentsTest : public QObject
{
    Q_OBJECT

private slots:
    void initTestCase() { testsupport::initialiseProcess(); }

    void attendingGuestsWithTableAndSeat()
    {
        GuestEvent data;
        // Table 2 belongs to the dinner. It is there so that a guest of the reception can point to
        // a table that is not the reception's.
        data.cnn->Execute(QStringLiteral("INSERT INTO Tables (PartyID, TableID, TableName, NumSeats) VALUES (?, 1, 'Table 1', 8), (?, 2, 'Other', 8)"),
                          {data.reception, data.dinner});
        data.cnn->Execute(QStringLiteral("UPDATE Invitees SET TableID = 1, Seat = 3 WHERE GuestID = ?"), {data.ann});
        // A table of another party is no table of this one.
        data.cnn->Execute(QStringLiteral("UPDATE Invitees SET TableID = 2, Seat = 1, Attending = -1 WHERE GuestID = ?"), {data.cid});
        const QString dump = data.run(QStringLiteral("Table Assignments By Guest"), QStringLiteral(" Where Parties.PartyID = %1 ").arg(data.reception),
                                      QStringLiteral("ORDER BY Nothing"));
        // Cid attends but points to the dinner's table, and he gets no line. The count of
        // attendees further down still includes him and shows 3 for these two names.
        QCOMPARE(linesWith(dump, QStringLiteral("txtName")), QStringList({"Ms. Ann Adams ", "Bob Adams "}));
        QCOMPARE(linesWith(dump, QStringLiteral("txtTable")), QStringList({"Table 1", "Not Seated"}));
        // Seats are padded to two digits, and a guest without a table shows "00" beside "Not
        // Seated".
        QCOMPARE(linesWith(dump, QStringLiteral("txtSeat")), QStringList({"03", "00"}));
        QCOMPARE(linesWith(dump, QStringLiteral("txtMenuSelection")), QStringList({"Fish", ""}));
        QCOMPARE(linesWith(dump, QStringLiteral("txtCategory")), QStringList({"Family", "Family"}));
        QCOMPARE(linesWith(dump, QStringLiteral("txtNumInvitations")), QStringList({"2"}));
        QCOMPARE(linesWith(dump, QStringLiteral("txtNumAttendees")), QStringList({"3"}));
        QCOMPARE(linesWith(dump, QStringLiteral("txtTime")), QStringList({"6:30 PM"}));
    }

    void tablesWithTheirGuestsAndSeats()
    {
        GuestEvent data;
        // Table 10 stays empty, which shows how a table without guests prints: with its figures
        // and one line without a name.
        data.cnn->Execute(QStringLiteral("INSERT INTO Tables (PartyID, TableID, TableName, NumSeats) VALUES (?, 1, 'Table 1', 8), (?, 2, 'Table 10', 6)"),
                          {data.reception, data.reception});
        data.cnn->Execute(QStringLiteral("UPDATE Invitees SET TableID = 1, Seat = 3 WHERE GuestID = ?"), {data.ann});
        // Not attending: no line, but the seat is taken, at its table as in
        // the totals.
        data.cnn->Execute(QStringLiteral("UPDATE Invitees SET TableID = 1, Seat = 4 WHERE GuestID = ?"), {data.carl});
        const QString dump = data.run(QStringLiteral("Table Assignments By Table"), QStringLiteral(" Where Parties.PartyID = %1 ").arg(data.reception));
        // The block of guests without a table comes first, and its caption starts with a blank
        // that belongs to the text.
        QCOMPARE(linesWith(dump, QStringLiteral("txtTableName")), QStringList({" Not Seated", "Table 1", "Table 10"}));
        QCOMPARE(linesWith(dump, QStringLiteral("txtNumSeats")), QStringList({"", "8", "6"}));
        // Table 1 has two seats taken, by Ann and by Carl, although only Ann is listed. Bob waits
        // in the first block and takes no seat, so that block shows 0.
        QCOMPARE(linesWith(dump, QStringLiteral("txtSeatsUsed")), QStringList({"0", "2", "0"}));
        // Seats less used ones: 8 - 2 = 6 and 6 - 0 = 6. The block without a table has no seats,
        // and so an empty text and not a zero or a negative number.
        QCOMPARE(linesWith(dump, QStringLiteral("txtSeatsAvail")), QStringList({"", "6", "6"}));
        QCOMPARE(linesWith(dump, QStringLiteral("txtName")), QStringList({"Bob Adams ", "Ms. Ann Adams ", ""}));
        QCOMPARE(linesWith(dump, QStringLiteral("txtSeat")), QStringList({"", "03", ""}));
        // The block of guests not seated is no table: 2 tables with 8 + 6 = 14 seats, of which 2
        // are used and 12 free.
        QCOMPARE(linesWith(dump, QStringLiteral("txtTablesTotal")), QStringList({"2"}));
        QCOMPARE(linesWith(dump, QStringLiteral("txtSeatsTotal")), QStringList({"14"}));
        QCOMPARE(linesWith(dump, QStringLiteral("txtSeatsUsedTotal")), QStringList({"2"}));
        QCOMPARE(linesWith(dump, QStringLiteral("txtSeatsAvailTotal")), QStringList({"12"}));
    }

    // A table whose guests run over two pages counts each of them once, and
    // the next table counts afresh.
    void seatCountsOfATableOverPages()
    {
        GuestEvent data;
        const QList<qint64> guests = addReceptionGroups(data, 65);
        data.cnn->Execute(QStringLiteral("INSERT INTO Tables (PartyID, TableID, TableName, NumSeats) VALUES (?, 1, 'Table 1', 70), (?, 2, 'Table 2', 8)"),
                          {data.reception, data.reception});
        // The first 60 primary guests go to seats 1 to 60 of Table 1. The last five go to Table 2,
        // where i - 59 turns the indexes 60 to 64 into seats 1 to 5. The companions stay without a
        // table.
        for (int i = 0; i < guests.size(); ++i)
            data.cnn->Execute(QStringLiteral("UPDATE Invitees SET TableID = ?, Seat = ? WHERE GuestID = ?"),
                              {i < 60 ? 1 : 2, i < 60 ? i + 1 : i - 59, guests.at(i)});
        const QString dump = data.run(QStringLiteral("Table Assignments By Table"), QStringLiteral(" Where Parties.PartyID = %1 ").arg(data.reception));
        QVERIFY(runsOverPages(dump, QStringLiteral("txtSeat")));
        // Each table once, and again, with its whole figures, over its lines
        // on every further page they run on to.
        QStringList tables = linesWith(dump, QStringLiteral("txtTableName"));
        const QStringList used = linesWith(dump, QStringLiteral("txtSeatsUsed"));
        const QStringList avail = linesWith(dump, QStringLiteral("txtSeatsAvail"));
        QStringList figures;
        // Joins the three parallel lists into one text for each printed table heading, such as
        // "Table 1 60/10". Repeated headings with the same figures then collapse into one, while a
        // heading with partial figures for its page would remain as an extra entry.
        for (int i = 0; i < tables.size(); ++i)
            figures << tables.at(i) + u' ' + used.value(i) + u'/' + avail.value(i);
        figures.removeDuplicates();
        // Table 1 has 70 - 60 = 10 seats free and Table 2 has 8 - 5 = 3. The guests not seated use
        // 0 seats and have no number of free ones, so nothing follows the slash.
        QCOMPARE(figures, QStringList({" Not Seated 0/", "Table 1 60/10", "Table 2 5/3"}));
        // More headings than the three blocks means that at least one was printed again on a
        // further page. Without that, the check on duplicates would prove nothing.
        QVERIFY(tables.size() > 3);
        for (const QString &page : pagesOf(dump).mid(1))
            QVERIFY(reportdump::placesOf(page, QStringLiteral("txtTableName")).first().y()
                    < reportdump::placesOf(page, QStringLiteral("txtName")).first().y());
        // Seat 1 is taken once at each table. A guest printed again after a page break would raise
        // the count.
        QCOMPARE(linesWith(dump, QStringLiteral("txtSeat")).count(QStringLiteral("01")), 2);
        QCOMPARE(linesWith(dump, QStringLiteral("txtSeatsUsedTotal")), QStringList({"65"}));
        // 70 + 8 - 65 = 13.
        QCOMPARE(linesWith(dump, QStringLiteral("txtSeatsAvailTotal")), QStringList({"13"}));
    }

    // The chart as a workbook, over pages: every count a number right of its
    // label, each table once with its guests under it.
    void seatingChartAsASpreadsheet()
    {
        SKIP_WITHOUT_UNZIP();
        GuestEvent data;
        const QList<qint64> guests = addReceptionGroups(data, 65);
        // Table 3 gets no guests, so the sheet also holds a table with 0 seats used. ?1 is the
        // party in all three rows and is passed once.
        data.cnn->Execute(QStringLiteral("INSERT INTO Tables (PartyID, TableID, TableName, NumSeats) VALUES (?1, 1, 'Table 1', 70), (?1, 2, 'Table 2', 8), "
                                         "(?1, 3, 'Table 3', 10)"),
                          {data.reception});
        for (int i = 0; i < guests.size(); ++i)
            data.cnn->Execute(QStringLiteral("UPDATE Invitees SET TableID = ?, Seat = ? WHERE GuestID = ?"),
                              {i < 60 ? 1 : 2, i < 60 ? i + 1 : i - 59, guests.at(i)});
        const auto report = data.report(QStringLiteral("Table Assignments By Table"), QStringLiteral(" Where Parties.PartyID = %1 ").arg(data.reception));
        // On paper the report has to run over several pages, because the checks below show that
        // repeated headings do not reach the sheet.
        QVERIFY(report->Pages().size() >= 3);
        const testsupport::SheetCells sheet = spreadsheetOf(*report);
        checkSheetFrame(sheet, QStringLiteral("Given By:"));
        // The party's totals under their captions.
        for (const auto &[caption, total] : {std::pair{"Total # Tables", 3}, {"Total # Seats", 88}, {"Total # Used", 65}, {"Total # Avail.", 23}}) {
            // Finds the caption first and then reads the cell straight below it, so the test does
            // not depend on fixed cell addresses. The expected figures are 70 + 8 + 10 = 88 seats,
            // 65 used and 88 - 65 = 23 free.
            const QString at = sheet.find(QLatin1String(caption)).value(0);
            const testsupport::SheetCell below = sheet.at(testsupport::columnOf(at), testsupport::rowOf(at) + 1);
            QCOMPARE(int(below.kind), int(testsupport::SheetCell::Kind::Number));
            QCOMPARE(below.number, double(total));
        }
        // Each table once (the guests not seated first), its figures numbers
        // right of their labels; the guests not seated have no seats, and
        // so no seat count and none free.
        for (const char *table : {" Not Seated", "Table 1", "Table 2", "Table 3"})
            QCOMPARE(sheet.find(QLatin1String(table)).size(), 1);
        // The first block has no number of seats, so the nearest cell to the right of its label is
        // the next label. That is why a text stands among the expected numbers.
        QCOMPARE(numbersOf(rightOf(sheet, QStringLiteral("# Seats:"))), (QStringList{"text \"# Used:\"", "70", "8", "10"}));
        QCOMPARE(numbersOf(rightOf(sheet, QStringLiteral("# Used:"))), (QStringList{"0", "60", "5", "0"}));
        // Three entries for four blocks: "# Avail.:" of the first block has nothing to its right,
        // and rightOf() leaves such a label out.
        QCOMPARE(numbersOf(rightOf(sheet, QStringLiteral("# Avail.:"))), (QStringList{"10", "3", "10"}));
        // The captions over each table's guests once for the table.
        QCOMPARE(sheet.find(QStringLiteral("Guest")).size(), 4);
        // Sixty guests in consecutive rows lie 59 rows apart. A page heading or a repeated caption
        // among them would widen the distance.
        QCOMPARE(sheet.rowOfText(QStringLiteral("Guest 60 Host")), sheet.rowOfText(QStringLiteral("Guest 01 Host")) + 59);
    }

    // A party without any table must print its totals as 0, not as empty texts, and still list its
    // attending guest.
    void aPartyWithoutTablesHasNoSeats()
    {
        GuestEvent data;
        const QString dump = data.run(QStringLiteral("Table Assignments By Table"), QStringLiteral(" Where Parties.PartyID = %1 ").arg(data.dinner));
        QCOMPARE(linesWith(dump, QStringLiteral("txtSeatsTotal")), QStringList({"0"}));
        QCOMPARE(linesWith(dump, QStringLiteral("txtSeatsAvailTotal")), QStringList({"0"}));
        QCOMPARE(linesWith(dump, QStringLiteral("txtName")), QStringList({"Dan Abbott "}));
    }

    // The party's key is read from the text of the filter. The second row adds another key after
    // it, so that taking the last number (3) instead of the party's (7) would fail.
    void partyKeyOfTheFilter_data()
    {
        QTest::addColumn<QString>("where");
        QTest::addColumn<int>("key");
        QTest::newRow("catalogue") << " Where Parties.PartyID = 12 " << 12;
        QTest::newRow("with a room") << " Where Parties.PartyID = 7  AND Rooms.RoomID = 3" << 7;
    }

    void partyKeyOfTheFilter()
    {
        QFETCH(QString, where);
        QFETCH(int, key);
        QCOMPARE(rptGuestTables::PartyKeyOf(where), key);
    }
};

// Covers the reports that seat guests on the chairs of a room plan (Rooms, RoomObjects,
// RoomObjectChairs). The tables and seats of TableAssignmentsTest come from Tables and Invitees
// instead. Each test that needs the plan calls seatInTheHall() on an event of its own.
class RoomLayoutAssignmentsTest : public QObject
{
    Q_OBJECT

private slots:
    void initTestCase() { testsupport::initialiseProcess(); }

    void guestsWithRoomTableAndChair()
    {
        GuestEvent data;
        seatInTheHall(data);
        const QString dump = data.run(QStringLiteral("GuestTables2"), QStringLiteral(" Where Parties.PartyID = %1 ").arg(data.reception));
        QCOMPARE(linesWith(dump, QStringLiteral("txtNameChar")), QStringList({"A"}));
        QCOMPARE(linesWith(dump, QStringLiteral("txtName")), QStringList({"Ms. Ann Adams ", "Bob Adams ", "Cid Adams "}));
        QCOMPARE(linesWith(dump, QStringLiteral("txtRoomName")), QStringList({"Hall", "Hall", ""}));
        // The text is made of the table's number, its label and the chair. Cid attends without a
        // chair and shows "Not Seated" and an empty room; Carl has a chair but does not attend, so
        // he is not listed.
        QCOMPARE(linesWith(dump, QStringLiteral("txtTableNo")), QStringList({"#3: Oval 1 / 1", "#3: Oval 1 / 2", "Not Seated"}));
        QCOMPARE(linesWith(dump, QStringLiteral("txtNumInvitees")), QStringList({"4"}));
    }

    // The chart of a room as a workbook: each table's and the party's counts
    // numbers, right of their labels or under their captions.
    void roomChartAsASpreadsheet()
    {
        SKIP_WITHOUT_UNZIP();
        GuestEvent data;
        seatInTheHall(data);
        const auto report = data.report(QStringLiteral("TableAssign2"), QStringLiteral(" Where Parties.PartyID = %1 ").arg(data.reception),
                                        QStringLiteral("ORDER BY RoomName, ItemNumber, ChairNumber"));
        const testsupport::SheetCells sheet = spreadsheetOf(*report);
        checkSheetFrame(sheet, QStringLiteral("Given By:"));
        // Two blocks are printed: the guests not seated and the oval table. Unlike in the chart by
        // table, the first block has real zeros here, so each label has a number to its right.
        QCOMPARE(numbersOf(rightOf(sheet, QStringLiteral("# Seats:"))), (QStringList{"0", "4"}));
        QCOMPARE(numbersOf(rightOf(sheet, QStringLiteral("# Used:"))), (QStringList{"0", "2"}));
        QCOMPARE(numbersOf(rightOf(sheet, QStringLiteral("# Avail.:"))), (QStringList{"0", "2"}));
        // The totals cover the round table too, although it has no block of its own because its
        // one guest does not attend: 4 + 2 = 6 seats and 2 + 1 = 3 used.
        for (const auto &[caption, total] : {std::pair{"Total # Tables", 2}, {"Total # Seats", 6}, {"Total # Used", 3}, {"Total # Avail.", 3}}) {
            const QString at = sheet.find(QLatin1String(caption)).value(0);
            QCOMPARE(numbersOf({sheet.at(testsupport::columnOf(at), testsupport::rowOf(at) + 1)}), QStringList{QString::number(total)});
        }
    }

    // The order passed in also decides how a table is captioned: the part that is sorted by comes
    // first, the label or the number, and the other follows in brackets.
    void tablesByTheTwoSortOrders_data()
    {
        QTest::addColumn<QString>("orderBy");
        QTest::addColumn<QString>("caption");
        QTest::newRow("table name") << "ORDER BY RoomName, ObjectLabel, ChairNumber" << "Oval 1 (#3)";
        QTest::newRow("table number") << "ORDER BY RoomName, ItemNumber, ChairNumber" << "#3 (Oval 1)";
    }

    void tablesByTheTwoSortOrders()
    {
        QFETCH(QString, orderBy);
        QFETCH(QString, caption);
        GuestEvent data;
        seatInTheHall(data);
        const QString dump = data.run(QStringLiteral("TableAssign2"), QStringLiteral(" Where Parties.PartyID = %1 ").arg(data.reception), orderBy);
        QCOMPARE(linesWith(dump, QStringLiteral("txtRoomName")), QStringList({"", "Hall"}));
        // The caption of the first block has no leading blank here, while the chart by table has
        // one. Code that looks for it must tell the two reports apart.
        QCOMPARE(linesWith(dump, QStringLiteral("txtTableName")), QStringList({"Not Seated", caption}));
        QCOMPARE(linesWith(dump, QStringLiteral("txtName")), QStringList({"Cid Adams ", "Ms. Ann Adams ", "Bob Adams "}));
        // Chairs are printed without padding, and a guest without a chair gets "0".
        QCOMPARE(linesWith(dump, QStringLiteral("txtSeat")), QStringList({"0", "1", "2"}));
        QCOMPARE(linesWith(dump, QStringLiteral("txtNumSeats")), QStringList({"0", "4"}));
        QCOMPARE(linesWith(dump, QStringLiteral("txtSeatsUsed")), QStringList({"0", "2"}));
        QCOMPARE(linesWith(dump, QStringLiteral("txtSeatsAvail")), QStringList({"0", "2"}));
        QCOMPARE(linesWith(dump, QStringLiteral("txtTablesTotal")), QStringList({"2"}));
        QCOMPARE(linesWith(dump, QStringLiteral("txtSeatsTotal")), QStringList({"6"}));
        // Counts Carl's chair at the round table, so it is one more than the sum of the blocks
        // printed above (0 + 2).
        QCOMPARE(linesWith(dump, QStringLiteral("txtSeatsUsedTotal")), QStringList({"3"}));
        QCOMPARE(linesWith(dump, QStringLiteral("txtSeatsAvailTotal")), QStringList({"3"}));
    }
};

// What every guest report prints of one party: no text drawn over another
// or past its box.
class GuestReportLayoutTest : public QObject
{
    Q_OBJECT

private slots:
    void initTestCase() { testsupport::initialiseProcess(); }

    void noTextOverAnotherOrPastItsBox_data()
    {
        QTest::addColumn<QString>("name");
        QTest::addColumn<QString>("orderBy");
        // Only the reports named here are checked, so a new one has to be added to the list. The
        // name of the report also serves as the name of the data row, which shows in a failure
        // which report it was.
        for (const char *name : {"Guest List - with notes", "RSVPs - One-line", "RSVPs - Detailed", "Party Statistics", "Guest Menu Selections",
                                 "Sub-Event Timelines", "Guest Arrival Information", "Guest Hotel Information", "Guest Travel Summary",
                                 "Table Assignments By Guest", "Table Assignments By Table", "GuestTables2"})
            QTest::newRow(name) << QString::fromLatin1(name) << QString();
        QTest::newRow("TableAssign2") << "TableAssign2" << "ORDER BY RoomName, ItemNumber, ChairNumber";
    }

    void noTextOverAnotherOrPastItsBox()
    {
        QFETCH(QString, name);
        QFETCH(QString, orderBy);
        GuestEvent data;
        // The event gets both kinds of seating, table and seat as well as a room with chairs, so
        // that the seating reports of either kind have seated guests to draw.
        data.cnn->Execute(QStringLiteral("INSERT INTO Tables (PartyID, TableID, TableName, NumSeats) VALUES (?, 1, 'Table 1', 8)"), {data.reception});
        data.cnn->Execute(QStringLiteral("UPDATE Invitees SET TableID = 1, Seat = 3 WHERE GuestID = ?"), {data.ann});
        seatInTheHall(data);
        const auto report = data.report(name, QStringLiteral(" Where Parties.PartyID = %1 ").arg(data.reception), orderBy);
        // With no pages the loop below would check nothing and the test would pass.
        QVERIFY(!report->Pages().empty());
        for (const reportengine::Page &page : report->Pages()) {
            const QStringList overlaps = overlappingTexts(page);
            // The message lists what was found on the page, so a failure names the texts
            // concerned.
            QVERIFY2(overlaps.isEmpty(), qPrintable(overlaps.join(QStringLiteral("; "))));
            const QStringList past = reportdump::textsPastTheirBox(page);
            QVERIFY2(past.isEmpty(), qPrintable(past.join(QStringLiteral("; "))));
        }
    }
};

class PartyAttendanceTest : public QObject
{
    Q_OBJECT

private slots:
    void initTestCase() { testsupport::initialiseProcess(); }

    // The rows stand at the limits: 9 parties keep orientation 1, 10 switch to 2, and at 15 only
    // 14 are shown and the user is told. The columns start at 2970 and stand 790 apart, so nine of
    // them reach 2970 + 9 * 790 = 10080.
    void columnsPerPartyWithAttendees_data()
    {
        QTest::addColumn<int>("parties");
        QTest::addColumn<int>("orientation");
        QTest::addColumn<int>("shown");
        QTest::addColumn<bool>("warned");
        QTest::newRow("9 parties") << 9 << 1 << 9 << false;
        QTest::newRow("10 parties") << 10 << 2 << 10 << false;
        QTest::newRow("15 parties") << 15 << 2 << 14 << true;
    }

    void columnsPerPartyWithAttendees()
    {
        QFETCH(int, parties);
        QFETCH(int, orientation);
        QFETCH(int, shown);
        QFETCH(bool, warned);
        testsupport::TempDatabase db;
        // Takes over the message boxes for the test, so that the warning is recorded for prompts()
        // and answered by the script.
        testsupport::ScriptedDialogs dialogs;
        auto cnn = db.open();
        const qint64 event = eventrows::addEvent(*cnn, QStringLiteral("Big Wedding"));
        const qint64 family = addGuestCategory(*cnn, QStringLiteral("Family"));
        const qint64 ann = addGuest(*cnn, addGroup(*cnn, event, {.categoryID = family}), {.first = "Ann", .last = "Adams"});
        const qint64 bob = addGuest(*cnn, addGroup(*cnn, event, {}), {.first = "Bob", .last = "Brown", .suffix = "Sr."});
        // Cy is invited to no party, and the report must not list him.
        addGuest(*cnn, addGroup(*cnn, event, {}), {.first = "Cy", .last = "Absent"});
        for (int i = 1; i <= parties; ++i) {
            // Each party needs a sub-event of its own, whose name becomes the column heading. Its
            // key is read as an argument, so before addParty() inserts anything. The padded
            // numbers keep the names in numeric order.
            cnn->Execute(QStringLiteral("INSERT INTO SubEvents (EventTypeID, SubEventName) VALUES (1, ?)"), {QStringLiteral("Party %1").arg(i, 2, 10, QChar(u'0'))});
            const qint64 party = eventrows::addParty(*cnn, event, {.subEventID = int(cnn->LastInsertID())});
            invite(*cnn, party, ann, {.primary = true, .attending = true});
            // Bob attends the second party alone, so his row can show whether ticks land in the
            // right column.
            invite(*cnn, party, bob, {.primary = true, .attending = i == 2});
        }
        // The answer must be in place before Run(), because the message appears while the report
        // runs.
        if (warned)
            msgbox::script::answer(vbOK);
        auto report = Report().GetNewReport(QStringLiteral("Guest Party Attendance"));
        report->SetProperty(QStringLiteral("EventID"), event);
        report->SetProperty(QStringLiteral("ConnectionString"), cnn->ConnectionString());
        report->SetProperty(QStringLiteral("SQLWhere"), QString());
        // This would list Bob before Ann. The names are expected the other way round, so the order
        // does not take effect.
        report->SetProperty(QStringLiteral("SQLOrderBy"), QStringLiteral("ORDER BY Name DESC"));
        report->Run();
        const QString dump = report->Dump();
        // The orientation is read after the run, since the report chooses it by the number of
        // party columns.
        QCOMPARE(report->Printer().Orientation, orientation);
        // Compares the whole list of prompts, so a warning shown twice, or one shown when the
        // parties fit, fails as well.
        QCOMPARE(msgbox::script::prompts(),
                 warned ? QStringList({"You have more parties than can be displyed on the report.  Some parties will not be shown."}) : QStringList());
        QStringList headings;
        for (int i = 1; i <= shown; ++i)
            headings << QStringLiteral("Party %1 @900").arg(i, 2, 10, QChar(u'0'));
        QStringList found;
        // Column names count from 0, so the last one shown is shown - 1. The loop asks for one
        // more, and a column too many would add an entry to the list.
        for (int i = 0; i < shown + 1; ++i)
            found << linesWith(dump, QStringLiteral("lblPartyName%1").arg(i));
        QCOMPARE(found, headings);
        QCOMPARE(linesWith(dump, QStringLiteral("txtName")), QStringList({"Ann Adams", "Bob Brown Sr."}));
        // The total covers all the parties, even those without a column: with 15 parties Ann has
        // 15, although 14 columns are shown.
        QCOMPARE(linesWith(dump, QStringLiteral("txtTotalAttending")), QStringList({QString::number(parties), "1"}));
        // Column 1 is the second party, where both attend. In column 0, checked next, Bob's box is
        // empty.
        QCOMPARE(linesWith(dump, QStringLiteral("chkAttendance1")), QStringList({"[x] ", "[x] "}));
        QCOMPARE(linesWith(dump, QStringLiteral("chkAttendance0")), QStringList({"[x] ", "[ ] "}));
        // Headings 790 apart from the first party column on.
        auto leftOf = [&report](const QString &name) {
            // Takes the first item of that name on the first page and subtracts the left margin,
            // so the positions do not depend on the page setup. A missing item gives -1, which
            // none of the expected positions equals.
            for (const reportengine::DisplayItem &item : report->Pages().front().items)
                if (item.name == name)
                    return item.rect.left() - report->LeftMargin;
            return -1;
        };
        QCOMPARE(leftOf(QStringLiteral("lblPartyName0")), 2970);
        QCOMPARE(leftOf(QStringLiteral("lblPartyName1")), 2970 + 790);
        // The box stands 150 to the right of the left edge of its column, whose heading starts at
        // 2970 + 790.
        QCOMPARE(leftOf(QStringLiteral("chkAttendance1")), 2970 + 790 + 150);
    }

    // Ann is invited but does not attend, so the party has no attendees. The report must then run
    // without a single party column, keep orientation 1 and list no guest.
    void noAttendeesNoColumns()
    {
        testsupport::TempDatabase db;
        auto cnn = db.open();
        const qint64 event = eventrows::addEvent(*cnn, QStringLiteral("Quiet Wedding"));
        const qint64 party = eventrows::addParty(*cnn, event, {.subEventID = 5});
        invite(*cnn, party, addGuest(*cnn, addGroup(*cnn, event, {}), {.first = "Ann"}), {.primary = true});
        auto report = Report().GetNewReport(QStringLiteral("Guest Party Attendance"));
        report->SetProperty(QStringLiteral("EventID"), event);
        report->SetProperty(QStringLiteral("ConnectionString"), cnn->ConnectionString());
        report->SetProperty(QStringLiteral("SQLWhere"), QStringLiteral(" Where GuestPartyAttendance.CategoryID = 0 "));
        report->Run();
        const QString dump = report->Dump();
        QCOMPARE(report->Printer().Orientation, 1);
        QVERIFY(!dump.contains(QStringLiteral("lblPartyName")));
        QVERIFY(linesWith(dump, QStringLiteral("txtName")).isEmpty());
        // The note is printed even without any columns. It also shows that the report did print
        // something, so the two checks for missing controls above were not made on an empty dump.
        QVERIFY(dump.contains(QStringLiteral("Label1: Note: Parties with no attendees are not included.")));
    }
};

// Every test class above has its line here. The moc output is included after them because the
// Q_OBJECT classes are defined in this source and not in a header, and moc's code needs their full
// definitions.
CELEBRIX_TEST_CLASS(GuestListReportsTest)
CELEBRIX_TEST_CLASS(ReplyReportsTest)
CELEBRIX_TEST_CLASS(PartyAttendanceTest)
CELEBRIX_TEST_CLASS(PartyStatisticsTest)
CELEBRIX_TEST_CLASS(MenuSelectionsTest)
CELEBRIX_TEST_CLASS(TimelineTest)
CELEBRIX_TEST_CLASS(ArrivalDepartureTest)
CELEBRIX_TEST_CLASS(HotelAndTravelTest)
CELEBRIX_TEST_CLASS(TableAssignmentsTest)
CELEBRIX_TEST_CLASS(RoomLayoutAssignmentsTest)
CELEBRIX_TEST_CLASS(GuestReportLayoutTest)
#include "tst_GuestReports.moc"
