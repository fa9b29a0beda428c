/*
 * Runs the schema upgrade against temporary databases and checks what it leaves in the file. Most
 * cases follow one path: OlderDatabase builds an old file and makes its folder the program's
 * current one, SchemaUpgrade::Run works on that file, and a fresh connection reads the result. The
 * folders are static program state shared by all cases, so they are set before a run and put back
 * afterwards. Connections used for preparation are closed before the upgrade runs, because a file
 * that is held open keeps its old version. Prompts are scripted, so a reported failure can be read
 * as text.
 */
#include "Fixtures.h"
#include "LegacyDatabase.h"
#include "core/DatabaseCheck.h"
#include "core/RoomTablesImport.h"
#include "core/SchemaUpgrade.h"
#include "core/SubMain.h"
#include "core/TableRebuild.h"
#include "ado/Transaction.h"
#include "TestRegistry.h"
#include "ado/Catalog.h"
#include "appinfo.h"
#include "msgbox.h"

#include <QDir>
#include <QTemporaryDir>
#include <QtTest>

using namespace legacy;

namespace {

// An older database in a folder of its own, made current for the test.
class OlderDatabase
{
public:
    // The initialiser list saves the current folder before the body replaces it. QTemporaryDir
    // swaps the trailing XXXXXX for random characters, so a custom template must keep that ending.
    explicit OlderDatabase(const QString &folderTemplate = QStringLiteral("upgrade-XXXXXX"))
        : m_dir(QDir::temp().filePath(folderTemplate)), m_previous(SubMain::DatabaseFolder)
    {
        BuildOlderDatabase(path());
        SubMain::DatabaseFolder = m_dir.path();
        // Set here so that a case can override it after construction, as the one with an empty
        // updates folder does.
        RoomTablesImport::UpdatesDatabaseFolder = QStringLiteral(CELEBRIX_UPDATES_DATABASE_FOLDER);
    }
    // Also runs when a failing check returns early from a slot. Connections declared after this
    // object are destroyed before it, so the file is closed by the time m_dir removes the folder.
    ~OlderDatabase()
    {
        SubMain::DatabaseFolder = m_previous;
        RoomTablesImport::UpdatesDatabaseFolder.clear();
    }
    QString path() const { return QDir(m_dir.path()).filePath(SubMain::DatabaseFileName()); }
    ado::ConnectionPtr open() const { return ado::Connection::OpenDatabase(path()); }

private:
    QTemporaryDir m_dir;
    QString m_previous;
};

// The expected result, built in its own folder and never made current, so the upgrade under test
// does not touch it.
struct Reference
{
    Reference() { BuildUpgradedDatabase(path()); }
    QString path() const { return QDir(dir.path()).filePath(QStringLiteral("reference.mdb")); }
    QTemporaryDir dir;
};

// Tells whether an upgrade completed: the version moves on only when no step was held back, while
// Run returns true in either case.
QString versionOf(ado::Connection &db)
{
    return db.Scalar(QStringLiteral("SELECT DatabaseVersion FROM DBInfo")).toString();
}

} // namespace

// Qt Test calls each private slot as a case of its own. Every slot builds its own databases, so
// none depends on the rows or the order of another. A failing QVERIFY or QCOMPARE returns from the
// slot at once, which is why shared settings are restored by destructors or before the
// comparisons.
class SchemaUpgradeTest : public QObject
{
    Q_OBJECT

private slots:
    void upgradesToTheSchemaAndRowsOfANewDatabase()
    {
        // The folder's apostrophe must not reach any SQL text.
        OlderDatabase older(QStringLiteral("O'Brien upgrade-XXXXXX"));
        const Reference reference;
        testsupport::ScriptedDialogs dialogs;
        {
            // Both connections live only in this block. One still open during Run would hold the
            // upgrade back, as databaseHeldOpenHoldsTheVersionBack shows.
            ado::ConnectionPtr db = older.open();
            ado::ConnectionPtr expected = ado::Connection::OpenDatabase(reference.path());
            // Proves that the two schemas differ at the start; otherwise the equality below would
            // hold even if the upgrade did nothing.
            QVERIFY(DescribeSchema(*db) != DescribeSchema(*expected));
        }

        QVERIFY(SchemaUpgrade::Run(QString::fromLatin1(OlderVersion)));

        // Run also returns true after a failed step, so silence has to be checked separately. The
        // joined prompts become the failure message.
        QVERIFY2(msgbox::script::prompts().isEmpty(), qPrintable(msgbox::script::prompts().join(u'\n')));
        ado::ConnectionPtr upgraded = older.open();
        ado::ConnectionPtr expected = ado::Connection::OpenDatabase(reference.path());
        QCOMPARE(versionOf(*upgraded), SubMain::CurrentDatabaseVersion());
        const auto schema = DescribeSchema(*upgraded);
        const auto expectedSchema = DescribeSchema(*expected);
        QVERIFY2(schema == expectedSchema, qPrintable(Difference(schema, expectedSchema)));
        // Looks the view up by name and type, so its presence does not rest on what DescribeSchema
        // takes in.
        QCOMPARE(upgraded->Scalar(QStringLiteral("SELECT Count(*) FROM sqlite_master WHERE type = 'view' AND name = 'GuestPartyAttendance'")).toInt(), 1);
        const auto rows = DescribeRows(*upgraded);
        const auto expectedRows = DescribeRows(*expected);
        QVERIFY2(rows == expectedRows, qPrintable(Difference(rows, expectedRows)));
        QVERIFY(upgraded->Open(QStringLiteral("PRAGMA foreign_key_check")).isEmpty());
        QCOMPARE(upgraded->Scalar(QStringLiteral("PRAGMA integrity_check")).toString(), QStringLiteral("ok"));
    }

    // The database check takes an older database for one: it has all the
    // current schema has but what the upgrade makes, and the upgrade makes
    // all of that.
    void theCheckKnowsWhatTheUpgradeMakes()
    {
        OlderDatabase older;
        QCOMPARE(DatabaseCheck::Examine(older.path()).verdict, DatabaseCheck::Verdict::Usable);
        ado::ConnectionPtr db = older.open();
        const auto &made = SchemaUpgrade::MadeByTheUpgrade();
        // SQLite ignores case in table and column names but not when comparing text, hence NOCASE
        // for names looked up as values.
        const QString table = QStringLiteral("SELECT count(*) FROM sqlite_master WHERE name = ? COLLATE NOCASE");
        const QString column = QStringLiteral("SELECT count(*) FROM pragma_table_info(?) WHERE name = ? COLLATE NOCASE");
        for (const QString &name : made.tables)
            QVERIFY2(db->Scalar(table, {name}).toInt() == 0, qPrintable(name));
        // Entries have the form Table.Column: "Events.PrintJournal" would split into "Events" and
        // "PrintJournal". The table must already exist and only the column be absent, so a column
        // of a table that the upgrade itself creates does not belong in this list.
        for (const QString &name : made.columns) {
            const QStringList parts = name.split(u'.');
            QVERIFY2(db->Scalar(table, {parts.at(0)}).toInt() == 1, qPrintable(name));
            QVERIFY2(db->Scalar(column, {parts.at(0), parts.at(1)}).toInt() == 0, qPrintable(name));
        }
    }

    // Compares a full dump taken after the first run with one taken after the second, which is
    // given the current version as the program would pass it on its next start.
    void secondRunChangesNothing()
    {
        OlderDatabase older;
        testsupport::ScriptedDialogs dialogs;
        QVERIFY(SchemaUpgrade::Run(QString::fromLatin1(OlderVersion)));
        QString before;
        {
            ado::ConnectionPtr db = older.open();
            before = Dump(*db);
        }

        QVERIFY(SchemaUpgrade::Run(SubMain::CurrentDatabaseVersion()));

        ado::ConnectionPtr db = older.open();
        QCOMPARE(Dump(*db), before);
        QVERIFY2(msgbox::script::prompts().isEmpty(), qPrintable(msgbox::script::prompts().join(u'\n')));
        // The dumps only show that the second run added nothing. These counts show that the first
        // run added its rows exactly once: a doubled insert would give 4 report forms here, not 2.
        QCOMPARE(db->Scalar(QStringLiteral("SELECT count(*) FROM ReportForms WHERE FormID IN (31, 32)")).toInt(), 2);
        QCOMPARE(db->Scalar(QStringLiteral("SELECT count(*) FROM ReportSort WHERE FormID = 16")).toInt(), 2);
        QCOMPARE(db->Scalar(QStringLiteral("SELECT count(*) FROM Criteria WHERE Type = 'PieChart'")).toInt(), 3);
        QCOMPARE(db->Scalar(QStringLiteral("SELECT count(*) FROM ChartCfgDef")).toInt(), 2);
    }

    // Each step must recognise that its work is already done. The added blank makes the version
    // text unequal to the current one, so the steps really run over a finished database instead of
    // being passed over.
    void aCurrentDatabaseIsLeftAsItIs()
    {
        testsupport::TempDatabase current;
        RoomTablesImport::UpdatesDatabaseFolder = QStringLiteral(CELEBRIX_UPDATES_DATABASE_FOLDER);
        testsupport::ScriptedDialogs dialogs;
        QString before;
        {
            ado::ConnectionPtr db = current.open();
            before = Dump(*db);
        }
        // "5.02.03" with a blank behind it runs the whole upgrade.
        QVERIFY(SchemaUpgrade::Run(SubMain::CurrentDatabaseVersion() + u' '));
        // Cleared ahead of the comparisons, since a failing one leaves the slot and TempDatabase
        // is not what set this folder.
        RoomTablesImport::UpdatesDatabaseFolder.clear();
        ado::ConnectionPtr db = current.open();
        QCOMPARE(Dump(*db), before);
        QVERIFY2(msgbox::script::prompts().isEmpty(), qPrintable(msgbox::script::prompts().join(u'\n')));
    }

    void fixesTheDataOfOlderVersions()
    {
        OlderDatabase older;
        testsupport::ScriptedDialogs dialogs;
        QVERIFY(SchemaUpgrade::Run(QString::fromLatin1(OlderVersion)));
        ado::ConnectionPtr db = older.open();

        // The never-cleared seat of the old seating screen; real seats stay.
        ado::Recordset seats = db->Open(QStringLiteral("SELECT GuestID, TableID, Seat FROM Invitees WHERE PartyID = 1000 ORDER BY GuestID"));
        // Rows come in GuestID order: the first guest has the stale seat, now reset to table 0 and
        // seat 0, and the second keeps table 3, seat 2.
        QCOMPARE(seats["TableID"].toInt(), 0);
        QCOMPARE(seats["Seat"].toInt(), 0);
        seats.MoveNext();
        QCOMPARE(seats["TableID"].toInt(), 3);
        QCOMPARE(seats["Seat"].toInt(), 2);

        // Payments of a deleted invoice; an existing invoice and Null stay.
        QCOMPARE(db->Scalar(QStringLiteral("SELECT InvoiceID FROM PaymentSchedule WHERE PaymentID = 1001")).toInt(), 0);
        QCOMPARE(db->Scalar(QStringLiteral("SELECT InvoiceID FROM PaymentSchedule WHERE PaymentID = 1000")).toInt(), 1000);
        // Asks SQL for the Null test, because toInt would give 0 for Null and for a cleared
        // invoice alike.
        QVERIFY(db->Scalar(QStringLiteral("SELECT InvoiceID IS NULL FROM PaymentSchedule WHERE PaymentID = 1002")).toBool());

        ado::Recordset charts = db->Open(QStringLiteral("SELECT * FROM ChartCfgDef ORDER BY ChartID"));
        QCOMPARE(charts.RecordCount(), 2);
        // Ordering by ChartID puts type 0 before type 1, so the loop value is also the expected
        // type of the current row. MoveNext must stay last in the body.
        for (int chartType : {0, 1}) {
            QCOMPARE(charts["ChartType"].toInt(), chartType);
            QVERIFY(charts["MainTitle"].isNull());
            QCOMPARE(charts["ShadowColor"].toInt(), 8421504);
            QCOMPARE(charts["BitmapGradientMode"].toInt(), -1);
            QCOMPARE(charts["MainTitleFont"].toString(), QStringLiteral("Times New Roman"));
            QCOMPARE(charts["LabelFont"].toString(), QStringLiteral("Arial"));
            charts.MoveNext();
        }
        QCOMPARE(db->Scalar(QStringLiteral("SELECT FinalPayment FROM DefPaymentSchedule WHERE PaymentType = 'Balance Due'")).toInt(), -1);
        // Stored queries must no longer name this table, since the category names have moved to
        // ExpenseCategories. A Null ValueSQL gives a Null comparison and is not counted.
        QCOMPARE(db->Scalar(QStringLiteral("SELECT count(*) FROM ReportParams WHERE instr(ValueSQL, 'DefExpenseCategories') > 0")).toInt(), 0);
    }

    // Compares by event type and name instead of by ID, because categories of the same name are
    // merged and some IDs change. Lists are compared, not sets, so losing one of two equal rows
    // would show as well.
    void splitsExpenseCategoriesWithNothingLost()
    {
        OlderDatabase older;
        // Every default category and item of the older database by event
        // type and name, to be found again after.
        const QString categoriesBefore = QStringLiteral(
            "SELECT EventTypeID || '|' || Category || '|' || VendorRequired || '|' || PercentBgt FROM DefExpenseCategories ORDER BY 1");
        // ORDER BY 1 sorts by the joined text itself. The same expression is used after the
        // upgrade, so both lists come in the same order whatever the IDs are.
        const QString itemsBefore = QStringLiteral(
            "SELECT c.EventTypeID || '|' || c.Category || '|' || i.Item || '|' || i.Qty || '|' || i.Tax || '|' || i.Tip || '|' || i.PaidBy "
            "FROM DefExpenseItems AS i JOIN DefExpenseCategories AS c ON c.CategoryID = i.CategoryID ORDER BY 1");
        QStringList categories;
        QStringList items;
        {
            ado::ConnectionPtr db = older.open();
            for (ado::Recordset rs = db->Open(categoriesBefore); !rs.EOF_(); rs.MoveNext())
                categories << rs.field(0).toString();
            for (ado::Recordset rs = db->Open(itemsBefore); !rs.EOF_(); rs.MoveNext())
                items << rs.field(0).toString();
        }
        testsupport::ScriptedDialogs dialogs;
        QVERIFY(SchemaUpgrade::Run(QString::fromLatin1(OlderVersion)));
        ado::ConnectionPtr db = older.open();

        QStringList categoriesAfter;
        // The event type now comes from the default row and the name from the shared category.
        // With an inner join, a default whose category was lost drops out of the list and fails
        // the comparison.
        for (ado::Recordset rs = db->Open(QStringLiteral(
                 "SELECT d.EventTypeID || '|' || e.Category || '|' || d.VendorRequired || '|' || d.PercentBgt "
                 "FROM DefExpenseCategories AS d JOIN ExpenseCategories AS e ON e.CategoryID = d.CategoryID ORDER BY 1"));
             !rs.EOF_(); rs.MoveNext())
            categoriesAfter << rs.field(0).toString();
        QCOMPARE(categoriesAfter, categories);
        QStringList itemsAfter;
        // Items now reach their category in two steps, DefExpCatID to the default and CategoryID
        // to the shared name, where a single CategoryID led there before.
        for (ado::Recordset rs = db->Open(QStringLiteral(
                 "SELECT d.EventTypeID || '|' || e.Category || '|' || i.Item || '|' || i.Qty || '|' || i.Tax || '|' || i.Tip || '|' || i.PaidBy "
                 "FROM DefExpenseItems AS i JOIN DefExpenseCategories AS d ON d.DefExpCatID = i.DefExpCatID "
                 "JOIN ExpenseCategories AS e ON e.CategoryID = d.CategoryID ORDER BY 1"));
             !rs.EOF_(); rs.MoveNext())
            itemsAfter << rs.field(0).toString();
        QCOMPARE(itemsAfter, items);

        // One shared category per name; the anniversary's catering budget,
        // worksheet and the florist's link now name the shared one.
        QCOMPARE(db->Scalar(QStringLiteral("SELECT count(*) FROM ExpenseCategories")).toInt(),
                 db->Scalar(QStringLiteral("SELECT count(DISTINCT Category) FROM ExpenseCategories")).toInt());
        // Both rows must point to category 3, the shared one, after the merge. The florist's link
        // is only counted here; that it names category 3 too follows below, where deleting that
        // category leaves no links.
        QCOMPARE(db->Scalar(QStringLiteral("SELECT CategoryID FROM SPCategories WHERE AssignedSPCategoryID = 1001")).toInt(), 3);
        QCOMPARE(db->Scalar(QStringLiteral("SELECT CategoryID FROM VendorAssignments WHERE VendorAssignmentID = 1001")).toInt(), 3);
        QCOMPARE(db->Scalar(QStringLiteral("SELECT count(*) FROM CategoriesToVendors WHERE VendorID = ?"), {Florist}).toInt(), 1);

        // A deleted category takes its defaults, their items, the budget
        // lines and the professionals' links with it.
        db->Execute(QStringLiteral("DELETE FROM ExpenseCategories WHERE CategoryID = 3"));
        QCOMPARE(db->Scalar(QStringLiteral("SELECT count(*) FROM DefExpenseCategories WHERE CategoryID = 3")).toInt(), 0);
        // The default rows are already gone, so their items cannot be found through a join; the
        // two default IDs are written out instead.
        QCOMPARE(db->Scalar(QStringLiteral("SELECT count(*) FROM DefExpenseItems WHERE DefExpCatID IN (3, 21)")).toInt(), 0);
        QCOMPARE(db->Scalar(QStringLiteral("SELECT count(*) FROM SPCategories WHERE CategoryID = 3")).toInt(), 0);
        QCOMPARE(db->Scalar(QStringLiteral("SELECT count(*) FROM CategoriesToVendors")).toInt(), 0);
    }

    void relationsThatWereLeftOutCascade()
    {
        OlderDatabase older;
        testsupport::ScriptedDialogs dialogs;
        QVERIFY(SchemaUpgrade::Run(QString::fromLatin1(OlderVersion)));
        ado::ConnectionPtr db = older.open();

        // Puts a child row in first, so that the count of 0 after the delete proves a cascade and
        // not a table that was empty all along.
        db->Execute(QStringLiteral("INSERT INTO VendorPics (VendorID, PicName) VALUES (?, 'Centrepiece.jpg')"), {Florist});
        db->Execute(QStringLiteral("DELETE FROM Vendors WHERE VendorID = ?"), {Florist});
        QCOMPARE(db->Scalar(QStringLiteral("SELECT count(*) FROM VendorPics")).toInt(), 0);

        // Scalar takes the first row, here the room with the most objects. The check after it
        // makes sure that some of those objects have chairs, or the two-level cascade would not be
        // exercised.
        const qint64 room = db->Scalar(QStringLiteral("SELECT RoomID FROM VenueRoomObjects GROUP BY RoomID ORDER BY count(*) DESC")).toLongLong();
        QVERIFY(db->Scalar(QStringLiteral("SELECT count(*) FROM VenueRoomObjectChairs WHERE ObjectID IN "
                                          "(SELECT ObjectID FROM VenueRoomObjects WHERE RoomID = ?)"), {room}).toInt() > 0);
        db->Execute(QStringLiteral("DELETE FROM VenueRooms WHERE RoomID = ?"), {room});
        QCOMPARE(db->Scalar(QStringLiteral("SELECT count(*) FROM VenueRoomObjects WHERE RoomID = ?"), {room}).toInt(), 0);
        // Once the objects are gone, their chairs can no longer be traced to the room. A chair
        // left behind would show up here as a broken reference.
        QVERIFY(db->Open(QStringLiteral("PRAGMA foreign_key_check")).isEmpty());

        db->Execute(QStringLiteral("INSERT INTO ChartCfg (EventID) VALUES (?)"), {WeddingEvent});
        db->Execute(QStringLiteral("DELETE FROM Events WHERE EventID = ?"), {WeddingEvent});
        QCOMPARE(db->Scalar(QStringLiteral("SELECT count(*) FROM ChartCfg")).toInt(), 0);
    }

    // Plants one broken link, runs the upgrade, and checks three things: the restructured tables
    // are as before, independent steps went through, and a later run completes once the link is
    // removed.
    void failedStepLeavesItsTablesAndTheVersion()
    {
        OlderDatabase older;
        // A professional's link to a professional that is gone: the
        // restructure cannot keep it related, so it must not run.
        const QString restructured = QStringLiteral(
            "SELECT 'c' || group_concat(CategoryID || Category || EventTypeID, ',') FROM DefExpenseCategories UNION ALL "
            "SELECT 'i' || group_concat(ItemID || Item || CategoryID, ',') FROM DefExpenseItems UNION ALL "
            "SELECT 's' || group_concat(AssignedSPCategoryID || '-' || CategoryID, ',') FROM SPCategories UNION ALL "
            "SELECT 'v' || group_concat(CategoryID || '-' || VendorID, ',') FROM CategoriesToVendors UNION ALL "
            "SELECT 't' || group_concat(StationeryTypeID || Description, ',') FROM StationeryTypes");
        QStringList before;
        {
            ado::ConnectionPtr db = older.open();
            // Foreign keys are enforced per connection in SQLite, so this affects only the
            // connection of this block. With enforcement on, the insert of vendor 9999 would be
            // refused.
            db->Execute(QStringLiteral("PRAGMA foreign_keys = OFF"));
            db->Execute(QStringLiteral("INSERT INTO CategoriesToVendors (CategoryID, VendorID) VALUES (9, 9999)"));
            for (ado::Recordset rs = db->Open(restructured); !rs.EOF_(); rs.MoveNext())
                before << rs.field(0).toString();
        }
        testsupport::ScriptedDialogs dialogs;

        QVERIFY(SchemaUpgrade::Run(QString::fromLatin1(OlderVersion)));

        {
            ado::ConnectionPtr db = older.open();
            QCOMPARE(versionOf(*db), QString::fromLatin1(OlderVersion));
            QStringList after;
            for (ado::Recordset rs = db->Open(restructured); !rs.EOF_(); rs.MoveNext())
                after << rs.field(0).toString();
            QCOMPARE(after, before);
            ado::Catalog catalog(db);
            // Neither the new table nor the new column may exist: a restructure that stopped
            // halfway would leave one of them behind.
            QVERIFY(!catalog.HasTable(QStringLiteral("ExpenseCategories")));
            QVERIFY(!catalog.HasColumn(QStringLiteral("StationeryTypes"), QStringLiteral("EventTypeID")));
            // The steps that did not depend on it went on.
            QVERIFY(catalog.HasColumn(QStringLiteral("Events"), QStringLiteral("PrintJournal")));
            QVERIFY(catalog.HasTable(QStringLiteral("VenueRoomObjectChairs")));
            // One failed step gives one message, although the rest of the upgrade went on.
            QVERIFY2(msgbox::script::shown().size() == 1, qPrintable(msgbox::script::prompts().join(u'\n')));
            QCOMPARE(msgbox::script::shown().first().title, appinfo::ApplicationTitle());
            // Removes the obstacle so that the second run can succeed. The block then closes the
            // connection before that run starts.
            db->Execute(QStringLiteral("DELETE FROM CategoriesToVendors WHERE VendorID = 9999"));
        }

        // The next start runs the upgrade again and completes it.
        QVERIFY(SchemaUpgrade::Run(QString::fromLatin1(OlderVersion)));
        ado::ConnectionPtr db = older.open();
        QCOMPARE(versionOf(*db), SubMain::CurrentDatabaseVersion());
        const Reference reference;
        ado::ConnectionPtr expected = ado::Connection::OpenDatabase(reference.path());
        const auto schema = DescribeSchema(*db);
        const auto expectedSchema = DescribeSchema(*expected);
        QVERIFY2(schema == expectedSchema, qPrintable(Difference(schema, expectedSchema)));
    }

    // A broken installation: the planner is told which file is missing and
    // where it was looked for, and the next start tries again.
    void missingUpdatesDatabaseIsNamedAndHoldsTheVersionBack()
    {
        OlderDatabase older;
        testsupport::ScriptedDialogs dialogs;
        QTemporaryDir empty;
        // Replaces the folder that OlderDatabase had set; its destructor clears the setting in any
        // case.
        RoomTablesImport::UpdatesDatabaseFolder = empty.path();

        QVERIFY(SchemaUpgrade::Run(QString::fromLatin1(OlderVersion)));

        ado::ConnectionPtr db = older.open();
        QCOMPARE(versionOf(*db), QString::fromLatin1(OlderVersion));
        QVERIFY(!ado::Catalog(db).HasTable(QStringLiteral("Rooms")));
        QCOMPARE(msgbox::script::prompts().size(), 1);
        QVERIFY2(msgbox::script::prompts().first().startsWith(QStringLiteral("The file Celebrix5DBUpdates.mdb was not found. It was looked for in: %1.  ")
                                                                  .arg(empty.path())),
                 qPrintable(msgbox::script::prompts().first()));
        // SQLite can create an empty database when it attaches a path that has no file. Such a
        // file would make the next start find an updates database with nothing in it.
        QVERIFY2(QDir(empty.path()).isEmpty(), "the import must not create an updates database");
    }

    void databaseHeldOpenHoldsTheVersionBack()
    {
        OlderDatabase older;
        testsupport::ScriptedDialogs dialogs;
        // Another program (the room-layout product) has the file open.
        ado::ConnectionPtr other = older.open();
        // SQLite puts off reading a file until the first statement, so this query makes the
        // connection really use it. The connection then stays open throughout the run.
        other->Scalar(QStringLiteral("SELECT count(*) FROM Events"));

        QVERIFY(SchemaUpgrade::Run(QString::fromLatin1(OlderVersion)));

        // Read through the connection that was open all along, which sees the file as the upgrade
        // left it.
        QCOMPARE(versionOf(*other), QString::fromLatin1(OlderVersion));
        QVERIFY(!ado::Catalog(other).HasTable(QStringLiteral("ObjectDrawings")));
    }

    // The import has its database alone while it copies from the shipped
    // updates database; another copy of the program starting its own
    // upgrade meanwhile can still read the shipped file.
    void theUpdatesDatabaseStaysReadableWhileAnImportHasItsDatabaseAlone()
    {
        OlderDatabase older;
        const QString updates = QDir(QStringLiteral(CELEBRIX_UPDATES_DATABASE_FOLDER)).filePath(RoomTablesImport::UpdatesDatabaseFileName());
        ado::ConnectionPtr importing = ado::Connection::OpenDatabase(older.path(), ado::OpenOptions{.exclusive = true});
        // Attaches the shipped file under the schema name "updates", which the copy below uses
        // beside "main" for the older database.
        RoomTablesImport::AttachUpdates(*importing, updates);
        {
            ado::Transaction transaction(*importing);
            importing->Execute(QStringLiteral("CREATE TABLE main.Copied AS SELECT * FROM updates.ObjectDrawings"));
            transaction.commit();
        }
        // With a short wait, a locked file fails after 200 ms instead of the normal timeout. The
        // value is global, so the old one is kept to be put back.
        const int wait = ado::BusyTimeoutMs();
        ado::SetBusyTimeoutMs(200);
        qint64 rows = -1;
        try {
            // The importing connection is still open during this read. If the file is locked, the
            // error is caught and rows stays -1, which no count can equal, so the comparison at
            // the end fails.
            rows = ado::Connection::OpenDatabase(updates, {.readOnly = true})->Scalar(QStringLiteral("SELECT COUNT(*) FROM ObjectDrawings")).toLongLong();
        } catch (const ado::Error &e) {
            QWARN(qPrintable(e.description()));
        }
        // Restored before the comparison, because a failing QCOMPARE would leave the slot with the
        // short wait still in force.
        ado::SetBusyTimeoutMs(wait);
        QCOMPARE(rows, importing->Scalar(QStringLiteral("SELECT COUNT(*) FROM Copied")).toLongLong());
    }
};

CELEBRIX_TEST_CLASS(SchemaUpgradeTest)
#include "tst_SchemaUpgrade.moc"
