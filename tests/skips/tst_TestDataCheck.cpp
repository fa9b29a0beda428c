/*
 * Runs the check-testdata script under bash on a temporary folder laid out anew for each data row,
 * then compares its exit code and error output with the folders the row lists as missing.
 */
#include "TestRegistry.h"

#include <QDir>
#include <QFile>
#include <QProcess>
#include <QTemporaryDir>
#include <QTest>

// CI requires the test data that the conversion, damaged-file, kill-safety
// and start tests read: scripts/check-testdata fails, naming what is
// missing, unless both of its folders hold files.
class TestDataCheckTest : public QObject
{
    Q_OBJECT

private slots:
    void failsWithoutEitherFolder_data()
    {
        QTest::addColumn<QStringList>("files");
        QTest::addColumn<QStringList>("missing");
        QTest::newRow("no test data") << QStringList() << QStringList{QStringLiteral("jet"), QStringLiteral("bad")};
        QTest::newRow("no damaged files") << QStringList{QStringLiteral("jet/nwind.mdb")} << QStringList{QStringLiteral("bad")};
        // The trailing slash makes a folder with no file in it: a bad that exists but is empty
        // must be reported like an absent one.
        QTest::newRow("an empty folder") << QStringList{QStringLiteral("jet/nwind.mdb"), QStringLiteral("bad/")} << QStringList{QStringLiteral("bad")};
        QTest::newRow("both") << QStringList{QStringLiteral("jet/nwind.mdb"), QStringLiteral("bad/cut.mdb")} << QStringList();
    }
    void failsWithoutEitherFolder()
    {
        QFETCH(QStringList, files);
        QFETCH(QStringList, missing);
        QTemporaryDir data;
        for (const QString &file : files) {
            // QFile creates no folders, so the part before the first slash ("jet" of
            // "jet/nwind.mdb") is made first.
            QVERIFY(QDir(data.path()).mkpath(file.section(u'/', 0, 0)));
            if (!file.endsWith(u'/')) {
                QFile out(data.filePath(file));
                // Opening for writing already creates the file; it stays at zero bytes, so its
                // presence alone must satisfy the script.
                QVERIFY(out.open(QIODevice::WriteOnly));
            }
        }
        QProcess check;
        check.start(QStringLiteral("bash"), {QStringLiteral(CELEBRIX_SCRIPTS_DIR "/check-testdata"), data.path()});
        QVERIFY(check.waitForFinished(30000));
        const QString said = QString::fromLocal8Bit(check.readAllStandardError());
        QCOMPARE(check.exitCode(), missing.isEmpty() ? 0 : 1);
        // Both folders are compared in each row, so naming one that holds a file fails too.
        for (const QString &folder : {QStringLiteral("jet"), QStringLiteral("bad")})
            QCOMPARE(said.contains(data.filePath(folder) + QStringLiteral(" is missing")), missing.contains(folder));
    }
};

CELEBRIX_TEST_CLASS(TestDataCheckTest)
#include "tst_TestDataCheck.moc"
