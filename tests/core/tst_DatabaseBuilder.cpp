/*
 * Builds databases in temporary folders and checks both the result and what is left on disk. A
 * finished database must open, hold its starting values and pass SQLite's own checks, while a
 * failed build must throw and leave an existing file as it was.
 */
#include "core/DatabaseBuilder.h"
#include "core/SubMain.h"
#include "TestRegistry.h"
#include "ado/Connection.h"

#include <QDir>
#include <QFile>
#include <QTemporaryDir>
#include <QTest>

class DatabaseBuilderTest : public QObject
{
    Q_OBJECT
private slots:
    void createsACompleteDatabaseInAFolder()
    {
        QTemporaryDir dir;
        // Neither new nor data exists yet, so the builder has to make both levels.
        const QString folder = dir.filePath(QStringLiteral("new/data"));
        const QString path = DatabaseBuilder::CreateDatabase(folder);
        QCOMPARE(path, QDir(folder).filePath(QStringLiteral("Celebrix5DB.mdb")));
        ado::ConnectionPtr db = ado::Connection::OpenDatabase(path);
        QCOMPARE(db->Scalar(QStringLiteral("SELECT DatabaseVersion FROM DBInfo")).toString(), QStringLiteral("5.02.03"));
        QCOMPARE(db->Scalar(QStringLiteral("SELECT DatabaseName FROM DBInfo")).toString(), QStringLiteral("Celebrix"));
        QCOMPARE(db->Scalar(QStringLiteral("PRAGMA integrity_check")).toString(), QStringLiteral("ok"));
        QVERIFY(db->Open(QStringLiteral("PRAGMA foreign_key_check")).isEmpty());
        // Nothing but the database is left in the folder.
        QCOMPARE(QDir(folder).entryList(QDir::Files | QDir::Hidden).filter(QStringLiteral(".new-")), QStringList());
    }

    void neverReplacesAnExistingDatabase()
    {
        QTemporaryDir dir;
        const QString path = QDir(dir.path()).filePath(QStringLiteral("Celebrix5DB.mdb"));
        QFile existing(path);
        QVERIFY(existing.open(QIODevice::WriteOnly));
        existing.write("the planner's data");
        existing.close();
        QVERIFY_THROWS_EXCEPTION(ado::Error, DatabaseBuilder::CreateDatabase(dir.path()));
        QVERIFY(existing.open(QIODevice::ReadOnly));
        QCOMPARE(existing.readAll(), QByteArray("the planner's data"));
        // Hidden files are listed too, so a half-built file left behind by the refusal would show
        // up here.
        QCOMPARE(QDir(dir.path()).entryList(QDir::Files | QDir::Hidden), QStringList({QStringLiteral("Celebrix5DB.mdb")}));
    }

    void unwritableFolderFails()
    {
        // On Linux no folder can be made under /proc, not even by root, so the failure does not
        // depend on who runs the test.
        QVERIFY_THROWS_EXCEPTION(ado::Error, DatabaseBuilder::CreateDatabase(QStringLiteral("/proc/celebrix")));
    }
};

CELEBRIX_TEST_CLASS(DatabaseBuilderTest)
#include "tst_DatabaseBuilder.moc"
