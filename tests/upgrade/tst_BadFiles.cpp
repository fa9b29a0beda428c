#include "core/BackupRestore.h"
#include "Fixtures.h"
#include "core/JetConversion.h"
#include "core/JetReader.h"
#include "core/SubMain.h"
#include "TestRegistry.h"
#include "msgbox.h"

#include <QCryptographicHash>
#include <QDir>
#include <QElapsedTimer>
#include <QFile>
#include <QRegularExpression>
#include <QScopeGuard>
#include <QTemporaryDir>
#include <QtTest>

namespace {

// The damaged Jet files of ../shared/testdata/bad, read in place.
QString badFile(const QString &name)
{
    const QString folder = testsupport::testDataFolder();
    return folder.isEmpty() ? QString() : QDir(folder).filePath(QStringLiteral("bad/") + name);
}

#define REQUIRE_BAD_FILE(path)                                                                                                   \
    if ((path).isEmpty() || !QFileInfo::exists(path))                                                                            \
        QSKIP("The damaged test files (../shared/testdata/bad) are not on this machine.");

QByteArray hashOf(const QString &path)
{
    QFile file(path);
    QCryptographicHash hash(QCryptographicHash::Sha256);
    if (file.open(QIODevice::ReadOnly))
        hash.addData(&file);
    return hash.result();
}

void damagedJetFiles()
{
    QTest::addColumn<QString>("file");
    for (const char *name : {"J1.mdb", "J2.mdb", "J3.mdb", "J4.mdb", "J5.mdb", "J6.mdb", "J7.mdb"})
        QTest::newRow(name) << QString::fromLatin1(name);
}

} // namespace

// Jet files that crashed libmdb or the reader, looped, or grew without
// bound: each is refused in words, within the limits, and nothing is left.
class BadFilesTest : public QObject
{
    Q_OBJECT

private slots:
    void initTestCase()
    {
        JetConversion::SetConverterProgram(QStringLiteral(CELEBRIX_JET_CONVERTER));
        // Far below the program's own, so a looping file ends quickly here.
        JetConversion::SetLimits({.memoryBytes = qint64(1) << 30, .seconds = 2});
    }
    void cleanupTestCase() { JetConversion::SetLimits({}); }

    void theConverterRefusesADamagedFile_data() { damagedJetFiles(); }
    void theConverterRefusesADamagedFile()
    {
        QFETCH(QString, file);
        const QString path = badFile(file);
        REQUIRE_BAD_FILE(path);
        const QByteArray before = hashOf(path);
        QTemporaryDir dir;
        const QString target = dir.filePath(QStringLiteral("converted.mdb"));
        QElapsedTimer clock;
        clock.start();
        try {
            JetConversion::ConvertUntrustedFile(path, target);
            QFAIL("a damaged file was converted");
        } catch (const ado::Error &e) {
            QCOMPARE(e.number(), ado::ErrorNumber::General);
            // The reason alone, in the planner's words: what the reader
            // printed of the file's pages goes to the log.
            QVERIFY2(e.description().startsWith(QStringLiteral("The file ")), qPrintable(e.description()));
            QVERIFY2(e.description().size() < 300, qPrintable(e.description()));
            QVERIFY2(!e.description().contains(QRegularExpression(QStringLiteral("[0-9a-f]{2} [0-9a-f]{2} [0-9a-f]{2}"))), qPrintable(e.description()));
        }
        QVERIFY2(clock.elapsed() < 20000, qPrintable(QString::number(clock.elapsed())));
        QCOMPARE(QDir(dir.path()).entryList(QDir::Files | QDir::Hidden), QStringList());
        QCOMPARE(hashOf(path), before);
    }

    // A file of which the reader prints pages before it gives up: the
    // planner reads why, the log holds what was printed.
    void theReasonIsShownAndTheReadersOutputLogged()
    {
        const QString path = badFile(QStringLiteral("J7.mdb"));
        REQUIRE_BAD_FILE(path);
        QTemporaryDir dir;
        // Time enough for the reader to run out of memory and give up.
        JetConversion::SetLimits({.memoryBytes = qint64(1) << 30, .seconds = 120});
        const auto restoreLimits = qScopeGuard([] { JetConversion::SetLimits({.memoryBytes = qint64(1) << 30, .seconds = 2}); });
        QTest::ignoreMessage(QtWarningMsg, QRegularExpression(QStringLiteral("^The converter read %1 and said: .*[0-9a-f]{2} [0-9a-f]{2} [0-9a-f]{2}")
                                                                  .arg(QRegularExpression::escape(path))));
        try {
            JetConversion::ConvertUntrustedFile(path, dir.filePath(QStringLiteral("converted.mdb")));
            QFAIL("a damaged file was converted");
        } catch (const ado::Error &e) {
            QCOMPARE(e.description(), QStringLiteral("The file %1 is damaged: table Order Details cannot be read.").arg(path));
        }
    }

    // The faults of the reader itself, in this process: a row that claims
    // more columns than the table has, and indexes that cannot be read.
    void theReaderRefusesWhatItCannotHold_data()
    {
        QTest::addColumn<QString>("file");
        QTest::newRow("indexes unreadable") << QStringLiteral("J2.mdb");
        QTest::newRow("row with too many columns") << QStringLiteral("J3.mdb");
    }
    void theReaderRefusesWhatItCannotHold()
    {
        QFETCH(QString, file);
        const QString path = badFile(file);
        REQUIRE_BAD_FILE(path);
        try {
            jet::JetFile jet(path);
            for (const jet::Table &table : jet.Tables())
                jet.ReadRows(table, [&](const QVariantList &values) { QCOMPARE(values.size(), table.columns.size()); });
        } catch (const ado::Error &e) {
            QCOMPARE(e.number(), ado::ErrorNumber::General);
        }
    }

    // A restore of such a file is refused as no Celebrix database, and the
    // planner's database and folder are as they were.
    void aRestoreOfADamagedFileChangesNothing_data() { damagedJetFiles(); }
    void aRestoreOfADamagedFileChangesNothing()
    {
        QFETCH(QString, file);
        const QString path = badFile(file);
        REQUIRE_BAD_FILE(path);
        testsupport::TempDatabase database;
        const QByteArray before = hashOf(database.path());
        const QStringList files = QDir(database.folder()).entryList(QDir::Files);
        try {
            BackupRestore::RestoreBackup(path, database.path());
            QFAIL("a damaged file was restored");
        } catch (const ado::Error &e) {
            QCOMPARE(e.number(), BackupRestore::NotACelebrixDatabase);
        }
        QCOMPARE(hashOf(database.path()), before);
        QCOMPARE(QDir(database.folder()).entryList(QDir::Files), files);
    }

    // At the start: the planner is told the file cannot be read, the file
    // stays as it is, and nothing is left beside it.
    void theStartSaysADamagedFileCannotBeRead()
    {
        const QString path = badFile(QStringLiteral("J4.mdb")); // ends the converter at its memory limit
        REQUIRE_BAD_FILE(path);
        QTemporaryDir dir;
        const QString database = dir.filePath(SubMain::DatabaseFileName());
        QVERIFY(QFile::copy(path, database));
        QFile::setPermissions(database, QFile::ReadOwner | QFile::WriteOwner);
        const QByteArray before = hashOf(database);
        testsupport::ScriptedDialogs dialogs;
        msgbox::script::answer(vbYes);
        QVERIFY(!JetConversion::ConvertDatabaseIfJet(database));
        QCOMPARE(msgbox::script::prompts().size(), 2);
        QCOMPARE(msgbox::script::prompts().at(1),
                 QStringLiteral("The Celebrix database (%1) could not be converted: The file '%1' cannot be read: it is damaged, or it is "
                                "not a database of the Windows editions of Celebrix.")
                     .arg(database));
        QCOMPARE(hashOf(database), before);
        QCOMPARE(QDir(dir.path()).entryList(QDir::Files | QDir::Hidden), QStringList{SubMain::DatabaseFileName()});
    }
};

CELEBRIX_TEST_CLASS(BadFilesTest)
#include "tst_BadFiles.moc"
