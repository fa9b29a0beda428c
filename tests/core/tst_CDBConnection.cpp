/*
 * Checks that a connection object keeps one connection of its own, separate from that of any other
 * object made beside it, and that its database file is settled when it is made. Failures are
 * expected as ado::Error with a given number. The tests steer the file through
 * SubMain::DatabaseFolder, which TempDatabase also sets, so the database must be made before the
 * connection.
 */
#include "core/CDBConnection.h"
#include "Fixtures.h"
#include "core/SubMain.h"
#include "TestRegistry.h"

#include <QTest>

using testsupport::TempDatabase;

class CDBConnectionTest : public QObject
{
    Q_OBJECT
private slots:
    void eachObjectHasItsOwnConnectionAndTransaction()
    {
        TempDatabase database;
        CDBConnection first;
        CDBConnection second;
        QVERIFY(first.DBConnection() != second.DBConnection());
        QVERIFY(first.DBConnection() == first.DBConnection());
        first->BeginTrans();
        // The update stays uncommitted while the second connection reads, so that one must still
        // see 2 and be at level 0. The rollback then brings the first back to 2 as well.
        first->Execute(QStringLiteral("UPDATE DBInfo SET TaxDecimals = 3"));
        QCOMPARE(second->TransactionLevel(), 0);
        QCOMPARE(second->Scalar(QStringLiteral("SELECT TaxDecimals FROM DBInfo")).toInt(), 2);
        first->RollbackTrans();
        QCOMPARE(first->Scalar(QStringLiteral("SELECT TaxDecimals FROM DBInfo")).toInt(), 2);
    }

    void closedConnectionRefusesWork()
    {
        TempDatabase database;
        CDBConnection db;
        // Held across the close to show that the object keeps the same closed connection and does
        // not quietly open a new one.
        const ado::ConnectionPtr connection = db.DBConnection();
        db.CloseConnection();
        QCOMPARE(db.DBConnection(), connection);
        try {
            db->Execute(QStringLiteral("SELECT 1"));
            QFAIL("a closed connection ran a statement");
        } catch (const ado::Error &e) {
            QCOMPARE(e.number(), ado::ErrorNumber::ObjectClosed);
        }
        QVERIFY_THROWS_EXCEPTION(ado::Error, db.CloseConnection());
    }

    void folderIsReadWhenTheObjectIsMade()
    {
        TempDatabase one;
        CDBConnection early;
        TempDatabase two; // points SubMain::DatabaseFolder at another file
        CDBConnection late;
        QCOMPARE(ado::Connection::DataSourceOf(early->ConnectionString()), one.path());
        QCOMPARE(ado::Connection::DataSourceOf(late->ConnectionString()), two.path());
        // The write goes to the first file only. Reading 2 through the other connection shows that
        // the two work on different files.
        early->Execute(QStringLiteral("UPDATE DBInfo SET TipDecimals = 4"));
        QCOMPARE(late->Scalar(QStringLiteral("SELECT TipDecimals FROM DBInfo")).toInt(), 2);
    }

    void missingOrEmptyFolderFailsWithTheGeneralError_data()
    {
        QTest::addColumn<QString>("folder");
        QTest::newRow("empty") << QString();
        QTest::newRow("no such folder") << QStringLiteral("/nonexistent/celebrix");
    }
    void missingOrEmptyFolderFailsWithTheGeneralError()
    {
        QFETCH(QString, folder);
        // The folder is shared by the whole process, so the old value is kept and put back after
        // the check.
        const QString previous = SubMain::DatabaseFolder;
        SubMain::DatabaseFolder = folder;
        try {
            CDBConnection db;
            QFAIL("a connection opened without a database");
        } catch (const ado::Error &e) {
            QCOMPARE(e.number(), ado::ErrorNumber::General);
        }
        SubMain::DatabaseFolder = previous;
    }
};

CELEBRIX_TEST_CLASS(CDBConnectionTest)
#include "tst_CDBConnection.moc"
