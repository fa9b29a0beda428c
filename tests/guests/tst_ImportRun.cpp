/*
 * Runs guest imports against a temporary database and compares three results: the stored rows, the
 * scripted message boxes and the return value of Run(). A small grid stands for the file, one
 * import target per column, and a run gets the grid row to start from, a flag for removing the
 * earlier friends, and the event's ID. The fixture comes first in a test, since it opens the
 * database and sets the current event. The tests then check what a row turns into, which rows are
 * skipped, and that a failing run leaves the earlier guests in place.
 */
#include "core/CurrentEvent.h"
#include "Fixtures.h"
#include "ImportFixture.h"
#include "guests/ImportMapping.h"
#include "guests/ImportRun.h"
#include "TestRegistry.h"
#include "msgbox.h"
#include "RowBuilders.h"

#include <QTest>

using importfixture::grid;
namespace Target = ImportMapping::Target;

namespace {

// An event with one family of friends and its primary client contact.
struct EventFixture
{
    // The order of these members matters: db is initialized from database.open(), so database has
    // to come first, and it is then destroyed after the connection pointer.
    testsupport::TempDatabase database;
    testsupport::ScriptedDialogs dialogs;
    ado::ConnectionPtr db = database.open();
    qint32 eventID = 0;

    // Leaves two families with one person apiece, so groups() and people() both start at 2.
    // Expectations are written on top of that, as in 2 + 3.
    EventFixture()
    {
        eventID = testsupport::addEvent(*db, QStringLiteral("Smith Wedding"));
        CurrentEvent::SetEventID(eventID);
        addGroup(1, QStringLiteral("Primary"), QStringLiteral("Contact"));
        addGroup(0, QStringLiteral("Old"), QStringLiteral("Friend"));
    }

    // The contact number decides what an import may remove: a family with 0 goes when existing
    // guests are deleted, the one with 1 is kept as a client contact. The guest needs the group's
    // ID, so the family is inserted first.
    void addGroup(int contactNumber, const QString &first, const QString &last)
    {
        const qint64 groupID = testsupport::addFamily(*db, eventID, {{QStringLiteral("ContactNumber"), contactNumber}});
        testsupport::addGuest(*db, groupID, first, last);
    }

    // Expects a query with exactly one placeholder, which is filled with the event's ID.
    int count(const QString &sql) const { return db->Scalar(sql, {eventID}).toInt(); }
    int groups() const { return count(QStringLiteral("SELECT COUNT(*) FROM GroupIDs WHERE EventID = ?")); }
    int people() const
    {
        return count(QStringLiteral("SELECT COUNT(*) FROM GuestNames g INNER JOIN GroupIDs r ON r.GroupID = g.GroupID WHERE r.EventID = ?"));
    }
    // Matches the stored first name with its blanks and does not look at the event. A
    // RecordCount() of 0 is how the tests prove a removal or a rollback.
    ado::Recordset person(const QString &first) const
    {
        return db->Open(QStringLiteral("SELECT g.*, r.Address, r.City, r.PostalCode, r.Label FROM GuestNames g INNER JOIN GroupIDs r "
                                       "ON r.GroupID = g.GroupID WHERE g.GFName = ?"),
                        {first});
    }
};

const QStringList NamesAndCity{Target::FirstName, Target::LastName, Target::City, Target::OtherFirstName, Target::OtherLastName};

} // namespace

// QTest runs a slot once for every row that the slot of the same name with _data has filled in.
// Each test builds its own fixture, so no rows carry over from one to the next.
class ImportRunTest : public QObject
{
    Q_OBJECT
private slots:
    void summaryOfSinglesCouplesAndSkippedRows()
    {
        EventFixture f;
        // Four rows, three families: John has an empty partner and Anne a blank one, so both are
        // singles; Tom and Mary are a couple. The second row is skipped because its lead has no
        // name, and the partner named in it does not save it.
        const ImportGrid g = grid(NamesAndCity, {{"John", "Smith", "Boston", "", ""},
                                                 {"  ", "", "Nowhere", "Ghost", "Partner"},
                                                 {"Anne", "O'Brien", "Cork", "  ", " "},
                                                 {"Tom", "Jones", "Leeds", " Mary ", "Jones"}});
        ImportRun run(g, ImportGrid::FirstFileRow, false, f.eventID);
        QList<int> fills;
        run.progress = [&](int percent) { fills << percent; };
        QVERIFY(run.Run());
        // The total counts families, not people: 2 singles and 1 couple make 3, although four
        // persons are stored (John, Anne, Tom and Mary).
        QCOMPARE(msgbox::script::prompts(),
                 QStringList{"Import was succesful!\r\n\t# Skipped Rows (names were missing) : 1\r\n\t# Singles:2\r\n\t# Couples:1"
                             "\r\n\tTotal added to Master Guest List: 3"});
        QCOMPARE(msgbox::script::shown().first().buttons, int(vbInformation));
        QCOMPARE(f.groups(), 2 + 3);
        QCOMPARE(f.people(), 2 + 4);

        const ado::Recordset anne = f.person(QStringLiteral("Anne"));
        QCOMPARE(anne["GLName"].toString(), QStringLiteral("O'Brien"));
        QCOMPARE(anne["GCName"].toString(), QStringLiteral("Anne")); // the first name stands in for the casual name
        QCOMPARE(anne["Type"].toInt(), 0);
        QCOMPARE(anne["City"].toString(), QStringLiteral("Cork"));
        QVERIFY(!anne["Label"].isNull()); // the name texts were generated
        // The partner's names are stored as written, blanks included; the
        // casual name is the first name without them, as for the lead.
        const ado::Recordset mary = f.person(QStringLiteral(" Mary "));
        QCOMPARE(mary["Type"].toInt(), 1);
        // A partner named in the file is a person in her own right, so GuestOf is 0.
        QCOMPARE(mary["GuestOf"].toInt(), 0);
        QCOMPARE(mary["GCName"].toString(), QStringLiteral("Mary"));
        QCOMPARE(f.person(QStringLiteral("Ghost")).RecordCount(), 0);
        // The pass over the name texts covers the event's earlier family too.
        QCOMPARE(f.count(QStringLiteral("SELECT COUNT(*) FROM GroupIDs WHERE EventID = ? AND ContactNumber = 0 AND Label IS NULL")), 0);
        // The progress goes back to 0 when the run is over, so the last report is not 100. The
        // halfway mark has to turn up before it.
        QCOMPARE(fills.last(), 0);
        QVERIFY(fills.contains(50));
    }

    void bothNamesMustBeMapped()
    {
        EventFixture f;
        const ImportGrid g = grid({Target::FirstName, Target::City}, {{"John", "Boston"}});
        // The flag asks for the earlier friends to be removed, yet both families must still be
        // there afterwards: a refused mapping may not cost the event its guests.
        ImportRun run(g, ImportGrid::FirstFileRow, true, f.eventID);
        QVERIFY(!run.Run());
        QCOMPARE(msgbox::script::prompts(), QStringList{"At a minimum, you must map the first name and the last name to your import file."});
        QCOMPARE(msgbox::script::shown().first().buttons, int(vbExclamation));
        QCOMPARE(f.groups(), 2);
    }

    // A value that does not fit says where it is, and the whole run goes,
    // the removal of the earlier family and friends included.
    void tooLongValueNamesRowAndColumnAndRollsBack_data()
    {
        QTest::addColumn<bool>("namesRow");
        QTest::addColumn<int>("row");
        // The expected number is the grid row. Without column names the file's rows are 2, 3 and
        // 4, so Tom is in row 4; with them John moves to 3 and Tom to 5.
        QTest::newRow("file without column names") << false << 4;
        QTest::newRow("names in the first row") << true << 5;
    }
    void tooLongValueNamesRowAndColumnAndRollsBack()
    {
        QFETCH(bool, namesRow);
        QFETCH(int, row);
        EventFixture f;
        // The last postal code has 5 + 1 + 4 + 1 + 4 = 15 characters, the number the message must
        // quote.
        ImportGrid g = grid({Target::FirstName, Target::LastName, Target::PostalCode},
                            {{"First Name", "Last Name", "Postal Code"}, {"John", "Smith", "02110"}, {"Anne", "Lee", "12345"},
                             {"Tom", "Jones", "12345-6789-0000"}});
        if (!namesRow)
            g.removeRow(ImportGrid::FirstFileRow);
        // Starting one row later steps over the column names, which would otherwise be imported as
        // a guest called First Name.
        ImportRun run(g, namesRow ? 3 : 2, true, f.eventID);
        QVERIFY(!run.Run());
        QCOMPARE(msgbox::script::shown().size(), 1);
        const QString message = msgbox::script::prompts().first();
        QVERIFY2(message.endsWith(QStringLiteral("Row: %1").arg(row)), qPrintable(message));
        // The column is named in both cases, also when the row of names was taken out of the grid.
        QVERIFY2(message.contains(QStringLiteral("Column 3 (\"Postal Code\")")), qPrintable(message));
        QVERIFY2(message.contains(QStringLiteral("15 characters")), qPrintable(message));
        QCOMPARE(msgbox::script::shown().first().buttons, int(vbExclamation));
        QCOMPARE(f.groups(), 2);
        // Old proves that the removal did not last, John that a row ahead of the failing one did
        // not stay.
        QCOMPARE(f.person(QStringLiteral("Old")).RecordCount(), 1);
        QCOMPARE(f.person(QStringLiteral("John")).RecordCount(), 0);
    }

    void deletingExistingKeepsTheClientContacts()
    {
        EventFixture f;
        testsupport::addParty(*f.db, f.eventID, 1);
        // Read at once, before another insert replaces the ID.
        const qint64 party = f.db->LastInsertID();
        const qint64 old = f.person(QStringLiteral("Old"))["GuestID"].toLongLong();
        f.db->Execute(QStringLiteral("INSERT INTO Invitees (PartyID, GuestID, \"Primary\") VALUES (?, ?, -1)"), {party, old});
        const ImportGrid g = grid({Target::FirstName, Target::LastName}, {{"John", "Smith"}});
        QVERIFY(ImportRun(g, ImportGrid::FirstFileRow, true, f.eventID).Run());
        // The friend goes together with his invitation; an Invitees row left behind would point to
        // a guest who no longer exists.
        QCOMPARE(f.person(QStringLiteral("Old")).RecordCount(), 0);
        QCOMPARE(f.db->Scalar(QStringLiteral("SELECT COUNT(*) FROM Invitees")).toInt(), 0);
        QCOMPARE(f.person(QStringLiteral("Primary")).RecordCount(), 1);
        QCOMPARE(f.person(QStringLiteral("John")).RecordCount(), 1);
    }

    void emptyGridCommitsAndCountsNothing()
    {
        EventFixture f;
        const ImportGrid g = grid({Target::FirstName, Target::LastName}, {{"First Name", "Last Name"}});
        // The grid holds just the row of column names, so a start at row 3 finds nothing to
        // import. That is a success, and the removal still takes place: of the two families the
        // client contact is left.
        QVERIFY(ImportRun(g, 3, true, f.eventID).Run());
        QVERIFY(msgbox::script::prompts().first().endsWith(
            QStringLiteral(": 0\r\n\t# Singles:0\r\n\t# Couples:0\r\n\tTotal added to Master Guest List: 0")));
        QCOMPARE(f.groups(), 1);
    }

    void addressLinesJoinAndCasualNameKeepsNamelessRows()
    {
        EventFixture f;
        const ImportGrid g = grid({Target::FirstName, Target::LastName, Target::AddressLine1, Target::AddressLine2, Target::CasualName},
                                  {{"", "", "", "", "Bud"}, {"Al", "Ray", " 1 Main St ", " Apt 2 ", ""}});
        ImportRun run(g, ImportGrid::FirstFileRow, false, f.eventID);
        QVERIFY(run.Run());
        QCOMPARE(run.summary().added, 2);
        QCOMPARE(run.summary().skipped, 0);
        const ado::Recordset bud = f.db->Open(QStringLiteral("SELECT g.GFName, r.Address FROM GuestNames g INNER JOIN GroupIDs r ON "
                                                             "r.GroupID = g.GroupID WHERE g.GCName = 'Bud'"));
        QCOMPARE(bud["GFName"].toString(), QString());
        // The line break is put between the two address lines even when both are empty, so Bud's
        // address is a lone break and not an empty text. Al's lines are trimmed before they are
        // joined.
        QCOMPARE(bud["Address"].toString(), QStringLiteral("\r\n"));
        QCOMPARE(f.person(QStringLiteral("Al"))["Address"].toString(), QStringLiteral("1 Main St\r\nApt 2"));
        // The casual name column is mapped and Al's cell is empty, so the empty value stands. The
        // first name steps in when no such column is mapped.
        QCOMPARE(f.person(QStringLiteral("Al"))["GCName"].toString(), QString());
    }

    // The partner's casual name is its column's value when one is mapped,
    // else the partner's first name.
    void partnersCasualName_data()
    {
        QTest::addColumn<QStringList>("targets");
        QTest::addColumn<QStringList>("cells");
        QTest::addColumn<QString>("casual");
        const QStringList couple{Target::FirstName, Target::LastName, Target::OtherFirstName, Target::OtherLastName};
        QTest::newRow("no casual column") << couple << QStringList{"George", "Miller", "Margaret ", "Miller"} << "Margaret";
        QTest::newRow("the lead's casual column only")
            << (couple + QStringList{Target::CasualName}) << QStringList{"George", "Miller", "Margaret", "Miller", "Geo"} << "Margaret";
        QTest::newRow("the partner's casual column")
            << (couple + QStringList{Target::OtherCasualName}) << QStringList{"George", "Miller", "Margaret", "Miller", "Peggy"} << "Peggy";
        // An empty cell in a mapped column is a value like any other: the result is an empty text,
        // not Margaret.
        QTest::newRow("the partner's casual column left empty")
            << (couple + QStringList{Target::OtherCasualName}) << QStringList{"George", "Miller", "Margaret", "Miller", ""} << "";
    }
    void partnersCasualName()
    {
        QFETCH(QStringList, targets);
        QFETCH(QStringList, cells);
        QFETCH(QString, casual);
        EventFixture f;
        QVERIFY(ImportRun(grid(targets, {cells}), ImportGrid::FirstFileRow, false, f.eventID).Run());
        // Lead and partner are both called Miller, so Type = 1 is what singles out the partner.
        const ado::Recordset partner = f.db->Open(QStringLiteral("SELECT GCName FROM GuestNames WHERE Type = 1 AND GLName = 'Miller'"));
        QCOMPARE(partner["GCName"].toString(), casual);
    }

    // A target on two columns: the right-hand value is the one stored.
    void rightHandColumnOfARepeatedTargetWins()
    {
        EventFixture f;
        // An empty right-hand cell wins too: Smith loses Left, and his casual name, taken from the
        // first name as stored, is empty as well.
        const ImportGrid g = grid({Target::FirstName, Target::LastName, Target::FirstName}, {{"Left", "Smith", ""}, {"", "Doe", "Right"}});
        ImportRun run(g, ImportGrid::FirstFileRow, false, f.eventID);
        QVERIFY(run.Run());
        const ado::Recordset smith = f.db->Open(QStringLiteral("SELECT GFName, GCName FROM GuestNames WHERE GLName = 'Smith'"));
        QCOMPARE(smith["GFName"].toString(), QString());
        QCOMPARE(smith["GCName"].toString(), QString());
        QCOMPARE(f.person(QStringLiteral("Right")).RecordCount(), 1);
    }

    void eventWithoutNameFormatFailsBeforeAnyChange()
    {
        EventFixture f;
        f.db->Execute(QStringLiteral("UPDATE Events SET Separator = NULL"));
        const ImportGrid g = grid({Target::FirstName, Target::LastName}, {{"John", "Smith"}});
        QVERIFY(!ImportRun(g, ImportGrid::FirstFileRow, true, f.eventID).Run());
        // No row had been reached, hence row 0. The friend is still there although the run was
        // asked to remove him.
        QCOMPARE(msgbox::script::prompts(), QStringList{"Invalid use of NullRow: 0"});
        QCOMPARE(f.groups(), 2);
    }

    // The rows and the name texts are one unit: when a name text cannot be
    // written, no family of the file stays and no summary is shown.
    void failedNameTextsUndoTheImport()
    {
        EventFixture f;
        f.db->Execute(QStringLiteral("CREATE TRIGGER NoLabels BEFORE UPDATE OF Label ON GroupIDs BEGIN SELECT RAISE(ABORT, 'no'); END"));
        const ImportGrid g = grid({Target::FirstName, Target::LastName}, {{"John", "Smith"}, {"Anne", "Lee"}});
        QVERIFY(!ImportRun(g, ImportGrid::FirstFileRow, false, f.eventID).Run());
        QVERIFY(!msgbox::script::prompts().join(QLatin1Char('|')).contains(QStringLiteral("Import was succesful!")));
        // Three families: John, Anne and the friend from the fixture. The client contact is a
        // fourth one at that moment and is not counted.
        QCOMPARE(msgbox::script::prompts().last(),
                 QStringLiteral("The name texts of 3 families could not be written, so no guests were imported."));
        QCOMPARE(f.person(QStringLiteral("John")).RecordCount(), 0);
        QCOMPARE(f.groups(), 2);
    }

    void sameGridTwiceAddsTwice()
    {
        EventFixture f;
        const ImportGrid g = grid({Target::FirstName, Target::LastName}, {{"John", "Smith"}});
        QVERIFY(ImportRun(g, ImportGrid::FirstFileRow, false, f.eventID).Run());
        // A run leaves the grid as it was and does not look for guests already stored, so the same
        // person is stored again.
        QVERIFY(ImportRun(g, ImportGrid::FirstFileRow, false, f.eventID).Run());
        QCOMPARE(f.person(QStringLiteral("John")).RecordCount(), 2);
    }
};

CELEBRIX_TEST_CLASS(ImportRunTest)
#include "tst_ImportRun.moc"
