/*
 * Puts a database and one neighbouring file into a fresh temporary folder, runs
 * DatabaseFile::RemoveLeftovers on the database's path and looks at which of the two is still
 * there. The data rows pair the neighbour's name with the expected outcome, and the test body runs
 * once per row. The files are empty, so the rows differ in nothing but the name.
 */
#include "DatabaseFile.h"
#include "TestRegistry.h"

#include <QDir>
#include <QFile>
#include <QTemporaryDir>
#include <QtTest>

// What a writer killed before it finished leaves beside a database goes at
// the next start, backup or restore; nothing of the planner's goes with it.
class LeftoversTest : public QObject
{
    Q_OBJECT

private slots:
    void onlyTheProgramsOwnNamesGo_data()
    {
        QTest::addColumn<QString>("name");
        QTest::addColumn<bool>("removed");
        QTest::newRow("a conversion") << "Celebrix5DB.mdb.converting-1a2b3c4d" << true;
        QTest::newRow("the converter's file inside the start's") << "Celebrix5DB.mdb.converted-1a2b3c4d.converting-5e6f7a8b" << true;
        QTest::newRow("its journal") << "Celebrix5DB.mdb.converted-1a2b3c4d.converting-5e6f7a8b-journal" << true;
        QTest::newRow("a restore of a Jet backup") << "Celebrix5DB.mdb.partial-1a2b3c4d.converting-5e6f7a8b" << true;
        QTest::newRow("a copy's log") << "Celebrix5DB.mdb.partial-0badcafe-wal" << true;
        QTest::newRow("a new database") << ".Celebrix5DB.mdb.new-4242-1a2b3c4d" << true;
        QTest::newRow("a new database's journal") << ".Celebrix5DB.mdb.new-4242-1a2b3c4d-journal" << true;
        QTest::newRow("the database") << "Celebrix5DB.mdb" << false;
        QTest::newRow("its live log") << "Celebrix5DB.mdb-wal" << false;
        QTest::newRow("a backup") << "Celebrix5DB.mdb.bak" << false;
        QTest::newRow("the planner's own copy") << "Celebrix5DB.mdb.backup-20240101" << false;
        // Seven hex digits where the removed names carry eight, so a tag of the wrong length is no
        // match.
        QTest::newRow("a name cut short") << "Celebrix5DB.mdb.partial-1a2b3c4" << false;
        // After a complete tag a database suffix such as -wal or -journal still counts as a
        // leftover, but .old does not.
        QTest::newRow("a name that goes on") << "Celebrix5DB.mdb.partial-1a2b3c4d.old" << false;
        QTest::newRow("another database's") << "Other.mdb.partial-1a2b3c4d" << false;
        QTest::newRow("a longer name") << "MyCelebrix5DB.mdb.partial-1a2b3c4d" << false;
    }
    void onlyTheProgramsOwnNamesGo()
    {
        QFETCH(QString, name);
        QFETCH(bool, removed);
        QTemporaryDir dir;
        const QString database = dir.filePath(QStringLiteral("Celebrix5DB.mdb"));
        // In the row named "the database" both paths are the same file, which is simply opened
        // twice.
        for (const QString &file : {database, dir.filePath(name)}) {
            QFile f(file);
            QVERIFY(f.open(QIODevice::WriteOnly));
        }
        DatabaseFile::RemoveLeftovers(database);
        QCOMPARE(QFile::exists(dir.filePath(name)), !removed);
        QVERIFY(QFile::exists(database));
    }
};

CELEBRIX_TEST_CLASS(LeftoversTest)
#include "tst_Leftovers.moc"
