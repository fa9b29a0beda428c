/*
 * Tests the ado layer over SQLite: connections, recordsets, transactions, the catalogue, error
 * numbers and texts, and the checks of database files. The database tests build a real file in a
 * temporary directory of their own, so several connections can share it and its bytes can be
 * spoiled on purpose. makeDatabase supplies the usual two-table schema, and expectError runs an
 * action that must raise ado::Error with a given number. A few tests need no file and call the
 * mapping of faults or the Field conversions directly.
 */
#include "TestRegistry.h"
#include "ado/Catalog.h"
#include "ado/Connection.h"
#include "ado/Error.h"
#include "ado/StorageError.h"

#include <sqlite3.h>

#include <cerrno>

#include <QDir>
#include <QFile>

#include <cmath>
#include <limits>
#include <QTemporaryDir>
#include <QTest>

using namespace ado;

namespace {

// A small database with the column kinds the program uses.
ConnectionPtr makeDatabase(const QTemporaryDir &dir, const QString &name = QStringLiteral("t.db"))
{
    // QTemporaryDir deletes its folder when it is destroyed, so the caller keeps dir alive as long
    // as the file is needed. Without the create option a missing file is an error.
    ConnectionPtr db = Connection::OpenDatabase(dir.filePath(name), OpenOptions{.create = true});
    // The rules in this schema are what later tests break: names of at most 10 characters, unique
    // regardless of case, yes/no values of 0 or -1, and children that must have a parent and go
    // with it. AUTOINCREMENT matters too, for the test of a counter at its largest number.
    db->ExecuteScript(QStringLiteral(R"(
        CREATE TABLE "Parent" ("ParentID" INTEGER PRIMARY KEY AUTOINCREMENT,
            "Name" VARCHAR(10) COLLATE NOCASE CHECK (length("Name") <= 10),
            "Active" YESNO NOT NULL DEFAULT 0 CHECK ("Active" IN (0, -1)),
            "Amount" CURRENCY DEFAULT 0, "Day" DATE, "At" TIME, "Stamp" DATETIME, "Picture" BLOB);
        CREATE UNIQUE INDEX "Parent_Name" ON "Parent" ("Name");
        CREATE TABLE "Child" ("ChildID" INTEGER PRIMARY KEY AUTOINCREMENT,
            "ParentID" INTEGER REFERENCES "Parent" ("ParentID") ON DELETE CASCADE);
    )"));
    return db;
}

// A failed check in here returns from this helper alone; the calling test is marked as failed but
// runs on. Exceptions of other types are not caught.
void expectError(const std::function<void()> &action, std::int32_t number)
{
    try {
        action();
    } catch (const Error &e) {
        QCOMPARE(hexOf(e.number()), hexOf(number));
        return;
    }
    QFAIL("no error was raised");
}

} // namespace

class AdoTest : public QObject
{
    Q_OBJECT
private slots:
    // Writes one value of each column kind and reads it back twice, through the recordset's typed
    // fields and as the raw stored form, because a matching pair of wrong conversions would pass
    // the first check.
    void valuesRoundTripWithTheirKinds()
    {
        QTemporaryDir dir;
        ConnectionPtr db = makeDatabase(dir);
        // The explicit length of 10 is needed because the data starts with a zero byte, at which a
        // plain C string would end.
        const QByteArray bytes("\x00\x01\xFFpicture", 10);
        db->Execute(QStringLiteral("INSERT INTO Parent (Name, Active, Amount, Day, At, Stamp, Picture) VALUES (?, ?, ?, ?, ?, ?, ?)"),
                    {QStringLiteral("Zoë"), true, QVariant::fromValue(*Currency::fromInvariantText(QStringLiteral("12.3456"))),
                     QDate(2026, 6, 20), QTime(19, 30), QDateTime(QDate(2026, 6, 20), QTime(7, 5, 9)), bytes});
        const qint64 id = db->LastInsertID();
        QVERIFY(id > 0);

        Recordset rs = db->Open(QStringLiteral("SELECT * FROM Parent WHERE ParentID = ?"), {id});
        QVERIFY(!rs.EOF_());
        // The lower-case name finds the column "Name": field names are matched without regard to
        // case.
        QCOMPARE(rs["name"].toString(), QStringLiteral("Zoë"));
        // A bound true is stored as -1, the value the column's CHECK admits for yes; 1 would be
        // refused.
        QCOMPARE(rs["Active"].toLongLong(), -1);
        QVERIFY(rs["Active"].toBool());
        QCOMPARE(rs["Amount"].toCurrency().toInvariantText(4), QStringLiteral("12.3456"));
        QCOMPARE(rs["Day"].toDate(), QDate(2026, 6, 20));
        QCOMPARE(rs["At"].toTime(), QTime(19, 30));
        QCOMPARE(rs["Stamp"].toDateTime(), QDateTime(QDate(2026, 6, 20), QTime(7, 5, 9)));
        QCOMPARE(rs["Picture"].toByteArray(), bytes);
        // What is stored is what another engine could read back.
        QCOMPARE(db->Scalar(QStringLiteral("SELECT Active FROM Parent")).toLongLong(), -1);
        // Joining the columns makes a plain text expression with no declared type, so the stored
        // texts come back without conversion to dates.
        QCOMPARE(db->Scalar(QStringLiteral("SELECT Day || '|' || At || '|' || Stamp FROM Parent")).toString(),
                 QStringLiteral("2026-06-20|19:30:00|2026-06-20T07:05:09"));
        // Currency counts in ten-thousandths, so 12.3456 has the raw value 123456.
        QCOMPARE(db->Scalar(QStringLiteral("SELECT Amount FROM Parent")).value<Currency>().raw(), 123456);
    }

    void nullsAndEmptyValues()
    {
        QTemporaryDir dir;
        ConnectionPtr db = makeDatabase(dir);
        // A null QString is bound as empty text, while an invalid QDate is bound as Null. Amount
        // and Active are left out to take their defaults.
        db->Execute(QStringLiteral("INSERT INTO Parent (Name, Day) VALUES (?, ?)"), {QString(), QDate()});
        Recordset rs = db->Open(QStringLiteral("SELECT Name, Day, Amount, Active FROM Parent"));
        QVERIFY(!rs["Name"].isNull()); // an empty text stays text
        QVERIFY(rs["Day"].isNull());   // an empty date is Null
        QCOMPARE(rs["Amount"].toCurrency(), Currency());
        QCOMPARE(rs["Active"].toLongLong(), 0);
        // With no row at all Scalar returns an invalid QVariant.
        QVERIFY(!db->Scalar(QStringLiteral("SELECT Name FROM Parent WHERE 0")).isValid());
        // Nz is not one of SQLite's own functions, so this works only if the connection has
        // registered it.
        QCOMPARE(db->Scalar(QStringLiteral("SELECT Nz(Day, 'none') FROM Parent")).toString(), QStringLiteral("none"));
    }

    // Dates and times read from texts, of no declared type and in a date column.
    void textsReadAsDatesAndTimes_data()
    {
        // A date without a time reads as midnight. A time without a date reads as 1899-12-30, day
        // zero of OLE Automation dates, and an impossible time such as 25:30 keeps that day but
        // gives no valid time.
        QTest::addColumn<QString>("stored");
        QTest::addColumn<QDate>("date");
        QTest::addColumn<QTime>("time");
        QTest::newRow("date") << "2026-06-20" << QDate(2026, 6, 20) << QTime(0, 0);
        QTest::newRow("padded date") << " 2026-06-20 " << QDate(2026, 6, 20) << QTime(0, 0);
        QTest::newRow("date and time") << "2026-06-20T07:05:09" << QDate(2026, 6, 20) << QTime(7, 5, 9);
        QTest::newRow("space between") << "2026-06-20 07:05:09" << QDate(2026, 6, 20) << QTime(7, 5, 9);
        QTest::newRow("time of day") << "19:30:00" << QDate(1899, 12, 30) << QTime(19, 30);
        QTest::newRow("impossible time") << "25:30:00" << QDate(1899, 12, 30) << QTime();
        QTest::newRow("no date") << "tomorrow" << QDate() << QTime();
    }
    void textsReadAsDatesAndTimes()
    {
        QFETCH(QString, stored);
        QTemporaryDir dir;
        ConnectionPtr db = makeDatabase(dir);
        // A bare parameter has no declared type, so here the reading goes by the text alone. The
        // insert into Day below repeats the date check through a declared DATE column.
        Recordset rs = db->Open(QStringLiteral("SELECT ? AS Value"), {stored});
        QTEST(rs["Value"].toDate(), "date");
        QTEST(rs["Value"].toTime(), "time");
        db->Execute(QStringLiteral("INSERT INTO Parent (Day) VALUES (?)"), {stored});
        QTEST(db->Open(QStringLiteral("SELECT Day FROM Parent"))["Day"].toDate(), "date");
        // A day that no month has reads as no date.
        QVERIFY(!db->Open(QStringLiteral("SELECT '2026-02-30' AS Value"))["Value"].toDate().isValid());
    }

    void constraintsGiveTheExpectedNumbers_data()
    {
        // Pairs each refused statement with the number callers test for. "eleven char" is 11
        // characters against a limit of 10, and SMITH collides with the stored smith because the
        // column ignores case.
        QTest::addColumn<QString>("sql");
        QTest::addColumn<QVariantList>("params");
        QTest::addColumn<int>("number");
        QTest::newRow("text too long") << "INSERT INTO Parent (Name) VALUES (?)" << QVariantList{QStringLiteral("eleven char")}
                                       << int(ErrorNumber::CannotStoreValue);
        QTest::newRow("yes/no out of range") << "INSERT INTO Parent (Name, Active) VALUES ('x', 1)" << QVariantList{}
                                             << int(ErrorNumber::CannotStoreValue);
        QTest::newRow("duplicate ignoring case") << "INSERT INTO Parent (Name) VALUES (?)" << QVariantList{QStringLiteral("SMITH")}
                                                 << int(ErrorNumber::DuplicateKey);
        QTest::newRow("missing parent") << "INSERT INTO Child (ParentID) VALUES (9999)" << QVariantList{}
                                        << int(ErrorNumber::General);
        QTest::newRow("syntax") << "SELEC 1" << QVariantList{} << int(ErrorNumber::CommandError);
        QTest::newRow("no such table") << "SELECT * FROM Nowhere" << QVariantList{} << int(ErrorNumber::TableNotFound);
        // SQLite itself would treat an unbound parameter as NULL and go ahead, so the count has to
        // be checked by the connection.
        QTest::newRow("wrong parameter count") << "INSERT INTO Parent (Name) VALUES (?)" << QVariantList{} << int(ErrorNumber::CommandError);
        // SQLite's length() stops at a NUL: the size check would pass any length.
        QTest::newRow("NUL in text") << "INSERT INTO Parent (Name) VALUES (?)"
                                     << QVariantList{QStringLiteral("ab") + QChar(u'\0') + QString(5000, u'x')} << int(ErrorNumber::CannotStoreValue);
        // Refused as a whole: the first insert must not run either, which the row count after the
        // refusal shows.
        QTest::newRow("a second statement") << "INSERT INTO Parent (Name) VALUES ('a'); INSERT INTO Parent (Name) VALUES ('b')" << QVariantList{}
                                            << int(ErrorNumber::CommandError);
    }
    void constraintsGiveTheExpectedNumbers()
    {
        QFETCH(QString, sql);
        QFETCH(QVariantList, params);
        QFETCH(int, number);
        QTemporaryDir dir;
        ConnectionPtr db = makeDatabase(dir);
        // Serves as the row that the duplicate collides with and as the baseline, so the count
        // must still be 1 after the refusal.
        db->Execute(QStringLiteral("INSERT INTO Parent (Name) VALUES ('smith')"));
        expectError([&] { db->Execute(sql, params); }, number);
        // Nothing of the refused statement was stored.
        QCOMPARE(db->Scalar(QStringLiteral("SELECT count(*) FROM Parent")).toInt(), 1);
        QCOMPARE(db->Scalar(QStringLiteral("SELECT count(*) FROM Child")).toInt(), 0);
    }

    // A statement refused by a rule of the database is told in the
    // program's words, naming what is wrong; the engine's own text
    // ("FOREIGN KEY constraint failed") never shows.
    void refusalsAreToldInThePlannersWords_data()
    {
        // The words depend on the table, the rule that was broken and the kind of statement: a
        // refused delete gets a sentence of its own without the shared opening.
        QTest::addColumn<QString>("sql");
        QTest::addColumn<QString>("description");
        const QString unsaved = QStringLiteral("Celebrix could not save this change: ");
        QTest::newRow("missing event") << "INSERT INTO GroupIDs (EventID) VALUES (9999)"
                                       << unsaved + "the event it belongs to is not in the database. It may have been deleted, perhaps on "
                                                    "another computer.";
        // Invitees has two parents, and SQLite's foreign key message does not say which one is
        // missing, so the text names both.
        QTest::newRow("missing parent of two") << "UPDATE \"Invitees\" SET PartyID = 9999"
                                               << unsaved + "the sub-event or the guest it belongs to is not in the database. It may have "
                                                            "been deleted, perhaps on another computer.";
        QTest::newRow("still used") << "DELETE FROM Guests" << "Celebrix could not delete the entry: other entries still use it.";
        QTest::newRow("duplicate") << "INSERT INTO Parties (EventID, SubEventID) VALUES (1, 1)"
                                   << unsaved + "the sub-event is there already, and there cannot be two alike.";
        // The text is 51 characters long. The 50 in the message has to match the limit in the
        // column's CHECK.
        QTest::newRow("text too long") << "UPDATE GroupIDs SET City = '123456789012345678901234567890123456789012345678901'"
                                       << unsaved + "a text is longer than the 50 characters its field holds. Shorten it and try again.";
        QTest::newRow("yes/no") << "UPDATE GuestNames SET GuestOf = 1" << unsaved + "a value is not one its field can hold.";
        QTest::newRow("required") << "UPDATE GuestNames SET GuestOf = NULL" << unsaved + "the guest lacks a value it must have.";
    }
    void refusalsAreToldInThePlannersWords()
    {
        QFETCH(QString, sql);
        QTemporaryDir dir;
        ConnectionPtr db = Connection::OpenDatabase(dir.filePath(QStringLiteral("t.db")), OpenOptions{.create = true});
        // The tables carry one row each, because an UPDATE or DELETE on an empty table would
        // succeed and nothing would be refused. Some references name the parent's column and some
        // leave it to the primary key, so both spellings must be understood.
        db->ExecuteScript(QStringLiteral(R"(
            CREATE TABLE "Events" ("EventID" INTEGER PRIMARY KEY);
            CREATE TABLE "Parties" ("PartyID" INTEGER PRIMARY KEY, "EventID" INTEGER REFERENCES "Events", "SubEventID" INTEGER);
            CREATE UNIQUE INDEX "Parties_AltKey" ON "Parties" ("EventID", "SubEventID");
            CREATE TABLE "GroupIDs" ("GroupID" INTEGER PRIMARY KEY, "EventID" INTEGER REFERENCES "Events" ("EventID") ON DELETE CASCADE,
                "City" VARCHAR(50) CHECK (length("City") <= 50));
            CREATE TABLE "GuestNames" ("GuestID" INTEGER PRIMARY KEY, "GroupID" INTEGER REFERENCES "GroupIDs" ON DELETE CASCADE,
                "GuestOf" YESNO NOT NULL DEFAULT 0 CHECK ("GuestOf" IN (0, -1)));
            CREATE TABLE "Invitees" ("PartyID" INTEGER REFERENCES "Parties", "GuestID" INTEGER REFERENCES "GuestNames");
            CREATE TABLE "Guests" ("ID" INTEGER PRIMARY KEY);
            CREATE TABLE "Seats" ("ID" INTEGER PRIMARY KEY, "GuestRef" INTEGER REFERENCES "Guests");
            INSERT INTO Events VALUES (1);
            INSERT INTO Parties VALUES (1, 1, 1);
            INSERT INTO GroupIDs VALUES (1, 1, 'Salem');
            INSERT INTO GuestNames VALUES (1, 1, 0);
            INSERT INTO Invitees VALUES (1, 1);
            INSERT INTO Guests VALUES (1);
            INSERT INTO Seats VALUES (1, 1);
        )"));
        try {
            db->Execute(sql);
        } catch (const Error &e) {
            // The text is compared here, not the number, which is why expectError is not used.
            QTEST(e.description(), "description");
            return;
        }
        QFAIL("the statement was not refused");
    }

    void cascadesAndSeparateTransactions()
    {
        QTemporaryDir dir;
        ConnectionPtr first = makeDatabase(dir);
        // A second connection to the same file, opened without create because the file is already
        // there.
        ConnectionPtr second = Connection::OpenDatabase(dir.filePath(QStringLiteral("t.db")));
        first->BeginTrans();
        first->Execute(QStringLiteral("INSERT INTO Parent (Name) VALUES ('a')"));
        // The arguments are evaluated before the statement runs, so LastInsertID still means the
        // parent just added.
        first->Execute(QStringLiteral("INSERT INTO Child (ParentID) VALUES (?)"), {first->LastInsertID()});
        // The other connection does not see uncommitted work.
        QCOMPARE(second->Scalar(QStringLiteral("SELECT count(*) FROM Parent")).toInt(), 0);
        first->CommitTrans();
        QCOMPARE(second->Scalar(QStringLiteral("SELECT count(*) FROM Child")).toInt(), 1);
        // SQLite enforces foreign keys per connection and has them off by default, so the cascade
        // shows that the second connection has them switched on. The first one then sees the
        // result.
        second->Execute(QStringLiteral("DELETE FROM Parent"));
        QCOMPARE(first->Scalar(QStringLiteral("SELECT count(*) FROM Child")).toInt(), 0);
    }

    void nestedTransactionsRollBackTheirOwnPart()
    {
        QTemporaryDir dir;
        ConnectionPtr db = makeDatabase(dir);
        // BeginTrans returns the depth of nesting. The rollback at depth 2 undoes 'inner' alone,
        // and the commit that follows keeps 'outer'.
        QCOMPARE(db->BeginTrans(), 1);
        db->Execute(QStringLiteral("INSERT INTO Parent (Name) VALUES ('outer')"));
        QCOMPARE(db->BeginTrans(), 2);
        db->Execute(QStringLiteral("INSERT INTO Parent (Name) VALUES ('inner')"));
        db->RollbackTrans();
        db->CommitTrans();
        QCOMPARE(db->Scalar(QStringLiteral("SELECT group_concat(Name) FROM Parent")).toString(), QStringLiteral("outer"));
        // The two levels are both closed by now, so one more commit has nothing to end and raises
        // NoTransaction.
        expectError([&] { db->CommitTrans(); }, ErrorNumber::NoTransaction);
        // A failed statement inside a transaction leaves it to the caller to roll back.
        db->BeginTrans();
        db->Execute(QStringLiteral("INSERT INTO Parent (Name) VALUES ('second')"));
        expectError([&] { db->Execute(QStringLiteral("INSERT INTO Parent (Name) VALUES ('OUTER')")); }, ErrorNumber::DuplicateKey);
        // Takes back 'second', which was still pending after the failed insert. The count of 1 is
        // 'outer'.
        db->RollbackTrans();
        QCOMPARE(db->Scalar(QStringLiteral("SELECT count(*) FROM Parent")).toInt(), 1);
    }

    void closedConnectionFails()
    {
        QTemporaryDir dir;
        ConnectionPtr db = makeDatabase(dir);
        db->Close();
        QVERIFY(!db->IsOpen());
        expectError([&] { db->Execute(QStringLiteral("SELECT 1")); }, ErrorNumber::ObjectClosed);
        // Closing twice is an error too, so callers that may have closed already need to ask
        // IsOpen first.
        expectError([&] { db->Close(); }, ErrorNumber::ObjectClosed);
    }

    void openingFailures()
    {
        QTemporaryDir dir;
        expectError([&] { Connection::OpenDatabase(dir.filePath(QStringLiteral("missing.db"))); }, ErrorNumber::General);
        // SQLite would open a temporary database for an empty name, so this refusal must come from
        // the connection.
        expectError([&] { Connection::OpenDatabase(QString()); }, ErrorNumber::General);
        QFile junk(dir.filePath(QStringLiteral("junk.db")));
        QVERIFY(junk.open(QIODevice::WriteOnly));
        junk.write(QByteArray(4096, 'x'));
        junk.close();
        // SQLite reads a file lazily and would accept this one until first use. OpenDatabase must
        // touch the contents to fail at this point.
        expectError([&] { Connection::OpenDatabase(junk.fileName()); }, ErrorNumber::General);
    }

    void exclusiveOpenIsRefusedWhileOthersHoldTheFile()
    {
        QTemporaryDir dir;
        ConnectionPtr db = makeDatabase(dir);
        // In write-ahead-log mode an open connection keeps a shared lock on the file even while
        // idle, so db blocks the exclusive open just by existing. Once it is closed, the same open
        // succeeds.
        db->Execute(QStringLiteral("PRAGMA journal_mode = WAL"));
        expectError([&] { Connection::OpenDatabase(dir.filePath(QStringLiteral("t.db")), OpenOptions{.exclusive = true}); }, ErrorNumber::General);
        db->Close();
        ConnectionPtr alone = Connection::OpenDatabase(dir.filePath(QStringLiteral("t.db")), OpenOptions{.exclusive = true});
        QVERIFY(alone->IsOpen());
        alone->Close();
    }

    void recordsetNavigationAndFields()
    {
        QTemporaryDir dir;
        ConnectionPtr db = makeDatabase(dir);
        for (const char *name : {"a", "b", "c"})
            db->Execute(QStringLiteral("INSERT INTO Parent (Name) VALUES (?)"), {QString::fromLatin1(name)});
        Recordset rs = db->Open(QStringLiteral("SELECT Name FROM Parent ORDER BY Name"));
        // The count is known straight after opening, without moving to the end first.
        QCOMPARE(rs.RecordCount(), 3);
        rs.MoveLast();
        QCOMPARE(rs["Name"].toString(), QStringLiteral("c"));
        rs.MoveNext();
        QVERIFY(rs.EOF_());
        // Past the last row there is no record to read, which is a different error from an unknown
        // field. MoveFirst below restores a current row so that the missing name is what fails
        // next.
        expectError([&] { (void)rs["Name"]; }, ErrorNumber::NoCurrentRecord);
        rs.MoveFirst();
        expectError([&] { (void)rs["Missing"]; }, ErrorNumber::ItemNotFound);
        Recordset none = db->Open(QStringLiteral("SELECT Name FROM Parent WHERE 0"));
        // An empty result stands at both ends at once.
        QVERIFY(none.EOF_() && none.BOF());
    }

    void catalogueDescribesTheSchema()
    {
        QTemporaryDir dir;
        ConnectionPtr db = makeDatabase(dir);
        Catalog catalog(db);
        // The list is sorted, as Parent was created first, and leaves out sqlite_sequence, the
        // table SQLite adds for AUTOINCREMENT.
        QCOMPARE(catalog.Tables(), QStringList({QStringLiteral("Child"), QStringLiteral("Parent")}));
        QVERIFY(catalog.HasTable(QStringLiteral("parent")));
        QVERIFY(catalog.HasColumn(QStringLiteral("Parent"), QStringLiteral("amount")));
        const auto columns = catalog.Columns(QStringLiteral("Parent"));
        QCOMPARE(columns.at(1).name, QStringLiteral("Name"));
        // Taken from the declared VARCHAR(10). Key positions, checked below, count from 1, as
        // SQLite reports them.
        QCOMPARE(columns.at(1).definedSize, 10);
        QCOMPARE(columns.at(2).declaredType, QStringLiteral("YESNO"));
        QCOMPARE(columns.at(0).primaryKeyPosition, 1);
        const auto indexes = catalog.Indexes(QStringLiteral("Parent"));
        // Just the named index: an INTEGER PRIMARY KEY is the row ID itself and gets no index of
        // its own.
        QCOMPARE(indexes.size(), 1);
        QVERIFY(indexes.first().unique);
        const auto keys = catalog.ForeignKeys(QStringLiteral("Child"));
        QCOMPARE(keys.size(), 1);
        QCOMPARE(keys.first().relatedTable, QStringLiteral("Parent"));
        QCOMPARE(keys.first().deleteRule, QStringLiteral("CASCADE"));
    }

    void compactionWritesAFullCopyAndNeverOverwrites()
    {
        QTemporaryDir dir;
        ConnectionPtr db = makeDatabase(dir);
        db->Execute(QStringLiteral("INSERT INTO Parent (Name) VALUES ('kept')"));
        // The source is closed before it is compacted. The second call fails because the target
        // from the first is still there, even though it is a good copy of the same data.
        db->Close();
        const QString target = dir.filePath(QStringLiteral("temp.mdb"));
        CompactDatabase(dir.filePath(QStringLiteral("t.db")), target);
        ConnectionPtr copy = Connection::OpenDatabase(target);
        QCOMPARE(copy->Scalar(QStringLiteral("SELECT Name FROM Parent")).toString(), QStringLiteral("kept"));
        copy->Close();
        expectError([&] { CompactDatabase(dir.filePath(QStringLiteral("t.db")), target); }, ErrorNumber::General);
    }

    // What the disk or the network said behind SQLite's code: a file that is
    // not there stays the provider's own "Could not find file".
    void storageFaultsAreToldApart_data()
    {
        // SQLite's code alone is not enough: SQLITE_CANTOPEN means a read-only place with EROFS
        // but no storage fault with ENOENT. Codes are given in extended form, so the mapping must
        // also know SQLITE_BUSY_SNAPSHOT as a kind of busy.
        QTest::addColumn<int>("code");
        QTest::addColumn<int>("systemError");
        QTest::addColumn<int>("fault");
        QTest::newRow("write refused: no room") << SQLITE_IOERR_WRITE << ENOSPC << int(Fault::DiskFull);
        QTest::newRow("quota reached") << SQLITE_IOERR_FSYNC << EDQUOT << int(Fault::DiskFull);
        QTest::newRow("disk failing") << SQLITE_IOERR_READ << EIO << int(Fault::InputOutput);
        QTest::newRow("log cannot be made") << SQLITE_CANTOPEN << EROFS << int(Fault::ReadOnlyFile);
        QTest::newRow("file not there") << SQLITE_CANTOPEN << ENOENT << int(Fault::None);
        QTest::newRow("another writer") << SQLITE_BUSY_SNAPSHOT << 0 << int(Fault::Busy);
    }
    void storageFaultsAreToldApart()
    {
        QFETCH(int, code);
        QFETCH(int, systemError);
        QFETCH(int, fault);
        QCOMPARE(int(FaultOfResult(code, systemError)), fault);
    }

    void fileChecksTellDamagedFromForeign()
    {
        QTemporaryDir dir;
        ConnectionPtr db = makeDatabase(dir);
        // Enough rows to push the file past two pages, so that there are table pages to spoil
        // later. Closing folds the log into the main file, which makes its size and bytes
        // complete.
        for (int i = 0; i < 300; ++i)
            db->Execute(QStringLiteral("INSERT INTO Parent (Name) VALUES (?)"), {QString::number(i)});
        db->Close();
        QCOMPARE(CheckDatabaseFile(dir.filePath(QStringLiteral("t.db"))), FileState::Sound);

        const QString text = dir.filePath(QStringLiteral("text.mdb"));
        QFile plain(text);
        QVERIFY(plain.open(QIODevice::WriteOnly));
        plain.write(QByteArray(3000, 'x'));
        plain.close();
        // Judged by its contents; the .mdb name plays no part.
        QCOMPARE(CheckDatabaseFile(text), FileState::NotADatabase);

        // The pages of the tables spoiled behind the header page.
        QFile file(dir.filePath(QStringLiteral("t.db")));
        QVERIFY(file.open(QIODevice::ReadWrite));
        const qint64 pageSize = 4096;
        QVERIFY(file.size() > 2 * pageSize);
        // Leaves the first page whole, so the file still introduces itself as a SQLite database.
        // That is what makes it damaged and not foreign.
        file.seek(pageSize);
        file.write(QByteArray(file.size() - pageSize, '\xA5'));
        file.close();
        QString detail;
        QCOMPARE(CheckDatabaseFile(dir.filePath(QStringLiteral("t.db")), &detail), FileState::Damaged);
        QVERIFY(!detail.isEmpty());

        // A file that cannot be opened as a file is judged, not passed over.
        QCOMPARE(CheckDatabaseFile(dir.path()), FileState::Damaged);
    }

    // Header bytes SQLite would take for a newer format it may only read, or
    // cannot read at all: each made from a sound file in write-ahead-log
    // mode, which the check reads without leaving a log or shared memory.
    void damagedHeadersAreDamagedFiles_data()
    {
        // Offsets into SQLite's file header. Bytes 18 and 19 are the write and read versions,
        // where 2 means write-ahead log. Bytes 44 to 47 hold the schema format, highest byte
        // first, so a 1 at 44 adds 16777216 while a 5 at 47 goes just past 4, the highest format.
        // Byte 0 begins the signature.
        QTest::addColumn<int>("offset");
        QTest::addColumn<int>("value");
        QTest::addColumn<int>("state");
        QTest::newRow("sound") << 18 << 2 << int(FileState::Sound);
        QTest::newRow("write version 3") << 18 << 3 << int(FileState::Damaged);
        QTest::newRow("read version 3") << 19 << 3 << int(FileState::Damaged);
        QTest::newRow("schema format 5") << 47 << 5 << int(FileState::Damaged);
        QTest::newRow("schema format past 2^24") << 44 << 1 << int(FileState::Damaged);
        QTest::newRow("no signature") << 0 << int('X') << int(FileState::NotADatabase);
    }
    void damagedHeadersAreDamagedFiles()
    {
        QFETCH(int, offset);
        QFETCH(int, value);
        QFETCH(int, state);
        QTemporaryDir dir;
        makeDatabase(dir)->Close(); // its log and shared memory go as it closes
        const QString path = dir.filePath(QStringLiteral("t.db"));
        QFile file(path);
        QVERIFY(file.open(QIODevice::ReadWrite));
        QVERIFY(file.seek(offset));
        file.write(QByteArray(1, char(value)));
        file.close();
        // Listed before the check so that a log or shared memory file left behind by it would show
        // in the comparison at the end.
        const QStringList before = QDir(dir.path()).entryList(QDir::Files | QDir::Hidden);
        QCOMPARE(before, QStringList{QStringLiteral("t.db")});

        QCOMPARE(int(CheckDatabaseFile(path)), state);
        // Opening with inspect must leave no extra files either, even though it runs a query. This
        // applies to the sound file alone, as the others cannot be expected to open.
        if (state == int(FileState::Sound))
            Connection::OpenDatabase(path, OpenOptions{.inspect = true})->Scalar(QStringLiteral("SELECT count(*) FROM Parent"));
        QCOMPARE(QDir(dir.path()).entryList(QDir::Files | QDir::Hidden), before);
    }

    // Stored numbers beyond the whole numbers' range end at its edges.
    void aCounterAtItsLargestNumberIsNotAFullDisk()
    {
        // With AUTOINCREMENT, SQLite answers an insert past the largest number with the code it
        // also uses for a full disk. The error must therefore be told apart and name the table,
        // with no storage fault attached.
        constexpr qint64 Largest = std::numeric_limits<qint64>::max();
        QTemporaryDir dir;
        ConnectionPtr db = makeDatabase(dir);
        db->Execute(QStringLiteral("INSERT INTO Parent (ParentID, Name) VALUES (?, 'last')"), {Largest});
        // Returns the error so that its text and fault can be examined. If nothing is raised, the
        // stand-alone Error with number 0 makes the comparison that follows fail with a readable
        // text.
        const auto refusal = [&](const QString &sql) {
            try {
                db->Execute(sql);
            } catch (const Error &e) {
                return e;
            }
            return Error(0, QStringLiteral("no error was raised"));
        };
        Error e = refusal(QStringLiteral("INSERT INTO \"Parent\" (Name) VALUES ('next')"));
        QCOMPARE(e.description(), LargestNumberText(QStringLiteral("Parent")));
        QCOMPARE(e.fault(), Fault::None);
        QVERIFY(!e.description().contains(QStringLiteral("full")));
        QCOMPARE(db->Open(QStringLiteral("SELECT COUNT(*) FROM Parent")).field(0).toInt(), 1);

        // An addition made by a trigger names the table whose counter ran out.
        QTemporaryDir other;
        // A new file with fresh counters, so that the child insert below can fail through the log
        // table alone.
        db = makeDatabase(other);
        db->ExecuteScript(QStringLiteral(R"(
            CREATE TABLE "Log" ("LogID" INTEGER PRIMARY KEY AUTOINCREMENT, "Note" TEXT);
            CREATE TRIGGER "ChildLog" AFTER INSERT ON "Child" BEGIN INSERT INTO "Log" ("Note") VALUES ('child'); END;
        )"));
        db->Execute(QStringLiteral("INSERT INTO Log (LogID) VALUES (?)"), {Largest});
        // A NULL parent satisfies the foreign key, which leaves the trigger's insert into Log as
        // the one thing that fails. The child row is undone with it.
        e = refusal(QStringLiteral("INSERT INTO Child (ParentID) VALUES (NULL)"));
        QCOMPARE(e.description(), LargestNumberText(QStringLiteral("Log")));
        QCOMPARE(db->Open(QStringLiteral("SELECT COUNT(*) FROM Child")).field(0).toInt(), 0);
    }

    void outOfRangeNumbersSaturate()
    {
        // Converting an out-of-range double to an integer is undefined in C++, so Field has to
        // clamp first. 1e12 fits 64 bits but not an int and becomes the largest int; NaN has no
        // nearest number and gives 0.
        QCOMPARE(Field(QString(), 1e308).toLongLong(), std::numeric_limits<qint64>::max());
        QCOMPARE(Field(QString(), -1e308).toInt(), std::numeric_limits<int>::min());
        QCOMPARE(Field(QString(), std::nan("")).toLongLong(), 0);
        QCOMPARE(Field(QString(), 1e12).toInt(), std::numeric_limits<int>::max());
        // Halves go up here, 2.5 to 3, unlike RoundHalfEven in the paper units, which gives 2.
        QCOMPARE(Field(QString(), 2.5).toInt(), 3);
    }

    void connectionStringNamesTheFileOnly()
    {
        QTemporaryDir dir;
        ConnectionPtr db = makeDatabase(dir);
        const QString text = db->ConnectionString();
        // The path must come back out of the string unchanged, and the string must be enough to
        // open a second connection while the first is still open.
        QCOMPARE(Connection::DataSourceOf(text), dir.filePath(QStringLiteral("t.db")));
        ConnectionPtr again = Connection::OpenConnectionString(text);
        QVERIFY(again->IsOpen());
    }
};

CELEBRIX_TEST_CLASS(AdoTest)
#include "tst_Ado.moc"
