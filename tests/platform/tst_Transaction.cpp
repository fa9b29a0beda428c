/*
 * Checks the transaction guard against a real SQLite file in a temporary folder. The tests open a
 * guard on a connection, insert names through it and end it by commit, rollback, an exception or
 * just leaving the scope. They then compare the names left in the table and, in several tests, the
 * connection's nesting level. Guards nest: the level rises with each open guard and has to be back
 * at 0 once the outermost one has ended.
 */
#include "TestRegistry.h"
#include "ado/Connection.h"
#include "ado/Error.h"
#include "ado/StorageError.h"
#include "ado/Transaction.h"

#include <QTemporaryDir>
#include <QTest>

#include <stdexcept>

using namespace ado;

namespace {

// The UNIQUE column lets a test provoke a failing insert by adding a name twice. The callers
// declare the folder before the connection, so the connection goes first and the file is not
// removed under it.
ConnectionPtr makeRowsDatabase(const QTemporaryDir &dir)
{
    ConnectionPtr db = Connection::OpenDatabase(dir.filePath(QStringLiteral("t.db")), OpenOptions{.create = true});
    db->ExecuteScript(QStringLiteral(R"(CREATE TABLE "Rows" ("Name" TEXT UNIQUE);)"));
    return db;
}

QString names(Connection &db)
{
    // The inner query fixes the order of insertion before the names are joined. With no rows
    // group_concat gives NULL, which turns into an empty string, so the tests compare an empty
    // table with QString().
    return db.Scalar(QStringLiteral("SELECT group_concat(Name, ',') FROM (SELECT Name FROM Rows ORDER BY rowid)")).toString();
}

void add(Connection &db, const char *name)
{
    db.Execute(QStringLiteral("INSERT INTO Rows (Name) VALUES (?)"), {QString::fromLatin1(name)});
}

} // namespace

class TransactionTest : public QObject
{
    Q_OBJECT
private slots:
    void committedWritesAreKept()
    {
        QTemporaryDir dir;
        ConnectionPtr db = makeRowsDatabase(dir);
        {
            Transaction transaction(*db);
            QVERIFY(transaction.isActive());
            add(*db, "a");
            add(*db, "b");
            transaction.commit();
            QVERIFY(!transaction.isActive());
        }
        QCOMPARE(names(*db), QStringLiteral("a,b"));
        QCOMPARE(db->TransactionLevel(), 0);
    }

    void anExceptionRollsEverythingBack()
    {
        QTemporaryDir dir;
        ConnectionPtr db = makeRowsDatabase(dir);
        // Written before the guard opens, so this row must survive the rollback, and it also makes
        // the second "kept" below fail.
        add(*db, "kept");
        try {
            Transaction transaction(*db);
            add(*db, "a");
            // The throw skips the commit, and the guard's destructor runs before the handler is
            // entered. "a" was accepted, yet it must go too.
            add(*db, "kept"); // refused: the name is taken
            transaction.commit();
            QFAIL("the duplicate was accepted");
        } catch (const Error &) {
        }
        QCOMPARE(names(*db), QStringLiteral("kept"));
        QCOMPARE(db->TransactionLevel(), 0);
        // The connection takes new work afterwards.
        add(*db, "after");
        QCOMPARE(names(*db), QStringLiteral("kept,after"));
    }

    void leavingWithoutCommitRollsBack()
    {
        QTemporaryDir dir;
        ConnectionPtr db = makeRowsDatabase(dir);
        {
            Transaction transaction(*db);
            add(*db, "a");
        }
        QCOMPARE(names(*db), QString());
        {
            Transaction transaction(*db);
            add(*db, "b");
            // An explicit rollback ends the guard at once: the level is 0 while the object still
            // lives, and its destructor has nothing left to undo.
            transaction.rollback();
            QVERIFY(!transaction.isActive());
            QCOMPARE(db->TransactionLevel(), 0);
        }
        QCOMPARE(names(*db), QString());
    }

    void innerGuardsUndoOnlyTheirOwnPart()
    {
        QTemporaryDir dir;
        ConnectionPtr db = makeRowsDatabase(dir);
        {
            Transaction outer(*db);
            add(*db, "outer");
            try {
                Transaction inner(*db);
                QCOMPARE(db->TransactionLevel(), 2);
                add(*db, "inner");
                // Unwinding destroys the inner guard before the handler runs, so the level has
                // dropped from 2 to 1 afterwards and "outer" is still pending.
                throw std::runtime_error("inner step failed");
            } catch (const std::runtime_error &) {
            }
            QCOMPARE(db->TransactionLevel(), 1);
            {
                Transaction kept(*db);
                add(*db, "second");
                kept.commit();
            }
            outer.commit();
        }
        QCOMPARE(names(*db), QStringLiteral("outer,second"));

        // An inner commit is undone with its outer transaction.
        {
            Transaction outer(*db);
            // Declared second, so destroyed first. Its commit only hands "lost" on to the outer
            // guard, which leaves the scope uncommitted and takes the row with it.
            Transaction inner(*db);
            add(*db, "lost");
            inner.commit();
        }
        QCOMPARE(names(*db), QStringLiteral("outer,second"));
    }

    void endedGuardsRefuseASecondEnd()
    {
        QTemporaryDir dir;
        ConnectionPtr db = makeRowsDatabase(dir);
        Transaction transaction(*db);
        transaction.commit();
        // Both ways to end are tried on the guard already committed above, and each must throw the
        // same error number.
        for (auto end : {&Transaction::commit, &Transaction::rollback}) {
            try {
                (transaction.*end)();
                QFAIL("an ended transaction ended again");
            } catch (const Error &e) {
                QCOMPARE(e.number(), ErrorNumber::NoTransaction);
            }
        }
    }

    void aClosedConnectionLeavesNothingToUndo()
    {
        QTemporaryDir dir;
        ConnectionPtr db = makeRowsDatabase(dir);
        {
            Transaction transaction(*db);
            add(*db, "a");
            // Closing with the transaction open drops its writes. The guard's destructor runs
            // after this and must cope with a connection that is closed.
            db->Close();
        }
        // Opened without the create option, so it has to find the file the first connection made.
        // A fresh connection shows what really reached the disk.
        ConnectionPtr again = Connection::OpenDatabase(dir.filePath(QStringLiteral("t.db")));
        QCOMPARE(names(*again), QString());
    }

    // A full disk ends the whole transaction inside SQLite: every guard then
    // unwinds, the planner is told in words, and the next transaction runs.
    void aFullDiskUnwindsEveryGuard()
    {
        QTemporaryDir dir;
        ConnectionPtr db = makeRowsDatabase(dir);
        add(*db, "kept");
        const int pages = db->Scalar(QStringLiteral("PRAGMA page_count")).toInt();
        // The limit stands two pages above the present size, so the database counts as full after
        // a few long rows without a full disk.
        db->Scalar(QStringLiteral("PRAGMA max_page_count = %1").arg(pages + 2));
        try {
            Transaction outer(*db);
            add(*db, "outer");
            Transaction inner(*db);
            // Only the exception ends this loop. The number at the end keeps each name unique, so
            // the UNIQUE rule cannot be what stops it: row 0 is 2000 times "a" and then 0, row 27
            // is 2000 times "b" and then 27.
            for (int i = 0;; ++i)
                db->Execute(QStringLiteral("INSERT INTO Rows (Name) VALUES (?)"), {QString(2000, QChar(u'a' + i % 26)) + QString::number(i)});
        } catch (const Error &e) {
            QCOMPARE(e.fault(), Fault::DiskFull);
            QCOMPARE(e.description(), FaultText(Fault::DiskFull, db->DataSource()));
        }
        QCOMPARE(db->TransactionLevel(), 0);
        QCOMPARE(names(*db), QStringLiteral("kept"));
        // The limit belongs to the open connection, so it has to be raised again before the next
        // insert can be expected to fit.
        db->Scalar(QStringLiteral("PRAGMA max_page_count = 1000000"));
        InTransaction(*db, [&db] { add(*db, "after"); });
        QCOMPARE(names(*db), QStringLiteral("kept,after"));
    }
};

CELEBRIX_TEST_CLASS(TransactionTest)
#include "tst_Transaction.moc"
