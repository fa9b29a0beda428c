/*
 * Tests how the database folder and file are found through the list DBPaths.txt. The tests write
 * small lists and dummy database files into temporary folders, call DatabaseLookup, and compare
 * the folder, the file name and the messages shown. Those that go through LocateDatabase first set
 * up TempSettings and ScriptedDialogs, then store the list's folder in the settings, where the
 * lookup finds it. ReadDatabaseFolder, ChooseDatabaseFile and FileInFolder are also tested
 * directly, with paths passed in.
 */
#include "templateloader/DatabaseLookup.h"
#include "Fixtures.h"
#include "TestRegistry.h"
#include "appinfo.h"
#include "msgbox.h"
#include "settings.h"

#include <QDir>
#include <QFile>
#include <QTemporaryDir>
#include <QTest>

namespace {

// The file is closed when the function returns, so the content is on disk before the lookup under
// test opens it.
void writeFile(const QString &path, const QByteArray &content)
{
    QFile file(path);
    QVERIFY(file.open(QIODevice::WriteOnly));
    file.write(content);
}

// A file that cannot be opened gives "<missing>", so that a list never created is not taken for
// one created empty.
QByteArray readFile(const QString &path)
{
    QFile file(path);
    return file.open(QIODevice::ReadOnly) ? file.readAll() : QByteArray("<missing>");
}

// Call this after TempSettings is constructed and before LocateDatabase, as the tests below do.
void setListLocation(const QString &folder)
{
    SaveSetting(appinfo::SettingsName(), QStringLiteral("Options"), QStringLiteral("DBPathLocation"), folder);
}

} // namespace

// Qt Test runs each slot once for every row of the slot with the same name and _data. The names
// and types in QFETCH must match those in addColumn. Folders are made anew for each row, so no row
// sees another's files.
class DatabaseLookupTest : public QObject
{
    Q_OBJECT

private slots:
    // A line is a flag, a tab and a folder; -1 marks the folder to use. With "-1 /b" followed by
    // "-1 /c" the later one wins and gives /c, while a following "0 /c" does not undo /b.
    void readsTheLastFlaggedFolder_data()
    {
        QTest::addColumn<QByteArray>("content");
        QTest::addColumn<QString>("folder");
        QTest::newRow("LF lines") << QByteArray("0\t/a\n-1\t/b\n") << "/b";
        QTest::newRow("CR LF lines") << QByteArray("0\t/a\r\n-1\t/b\r\n") << "/b";
        QTest::newRow("last of two flagged lines") << QByteArray("0\t/a\r\n-1\t/b\r\n-1\t/c\r\n") << "/c";
        QTest::newRow("a later 0 keeps the folder") << QByteArray("-1\t/b\r\n0\t/c\r\n") << "/b";
        QTest::newRow("empty lines and empty flags passed over") << QByteArray("\r\n\t/x\r\n-1\t/b\r\n\r\n") << "/b";
        QTest::newRow("no line flagged") << QByteArray("0\t/a\r\n0\t/b\r\n") << "";
        QTest::newRow("empty file") << QByteArray() << "";
        // Blanks are dropped around the flag only; the one inside the folder name must survive.
        QTest::newRow("spaces around the flag, in the folder") << QByteArray(" -1 \t/my data/db\r\n") << "/my data/db";
    }
    void readsTheLastFlaggedFolder()
    {
        QFETCH(QByteArray, content);
        QFETCH(QString, folder);
        QTemporaryDir dir;
        const QString list = dir.filePath(QStringLiteral("DBPaths.txt"));
        writeFile(list, content);
        QCOMPARE(DatabaseLookup::ReadDatabaseFolder(list), folder);
    }

    // A malformed list is reported and gives no folder; the database file
    // chosen by an earlier lookup stays.
    void malformedListIsReported_data()
    {
        QTest::addColumn<QByteArray>("content");
        QTest::addColumn<QString>("said");
        QTest::newRow("flag that is no number") << QByteArray("0\t/a\r\nyes\t/b\r\n") << "Line 2 of";
        QTest::newRow("flagged line without a folder") << QByteArray("-1\r\n") << "names none";
    }
    void malformedListIsReported()
    {
        QFETCH(QByteArray, content);
        QFETCH(QString, said);
        testsupport::TempSettings settings;
        testsupport::ScriptedDialogs dialogs;
        QTemporaryDir listFolder;
        QTemporaryDir programFolder;
        setListLocation(listFolder.path());
        writeFile(listFolder.filePath(QStringLiteral("DBPaths.txt")), content);

        // The name is passed in and may be changed by the call. It starts filled so that the check
        // below can tell a kept name from a cleared one.
        QString databaseFile = QStringLiteral("Celebrix4DB.MDB");
        QCOMPARE(DatabaseLookup::LocateDatabase(programFolder.path(), databaseFile), QString());
        QCOMPARE(databaseFile, QStringLiteral("Celebrix4DB.MDB"));
        QCOMPARE(msgbox::script::shown().size(), 1);
        const auto &box = msgbox::script::shown().first();
        QVERIFY2(box.prompt.contains(said), qPrintable(box.prompt));
        QCOMPARE(box.buttons, int(vbOKOnly));
        QCOMPARE(box.title, QStringLiteral("Stencilo"));
    }

    // A missing list is created in the list location. It names the list
    // location when the current database lies there; otherwise it stays empty
    // and the loader's own folder is the database folder.
    void missingListIsCreated_data()
    {
        QTest::addColumn<bool>("databaseInListFolder");
        QTest::newRow("database beside the list") << true;
        QTest::newRow("no database beside the list") << false;
    }
    void missingListIsCreated()
    {
        QFETCH(bool, databaseInListFolder);
        testsupport::TempSettings settings;
        testsupport::ScriptedDialogs dialogs;
        QTemporaryDir listFolder;
        QTemporaryDir programFolder;
        setListLocation(listFolder.path());
        if (databaseInListFolder)
            writeFile(listFolder.filePath(QStringLiteral("Celebrix5DB.mdb")), "x");

        QString databaseFile;
        const QString folder = DatabaseLookup::LocateDatabase(programFolder.path(), databaseFile);
        const QByteArray list = readFile(listFolder.filePath(QStringLiteral("DBPaths.txt")));
        if (databaseInListFolder) {
            QCOMPARE(folder, listFolder.path());
            // The new list holds one flagged line, ended by CR LF and written in the local 8-bit
            // encoding, so the bytes are compared and not the decoded text.
            QCOMPARE(list, ("-1\t" + listFolder.path() + "\r\n").toLocal8Bit());
            // The file on disk ends in "mdb"; the name handed back has the program's own spelling,
            // not the one on disk.
            QCOMPARE(databaseFile, QStringLiteral("Celebrix5DB.MDB"));
            // The next lookup reads the same folder from the file.
            QCOMPARE(DatabaseLookup::LocateDatabase(programFolder.path(), databaseFile), listFolder.path());
        } else {
            QCOMPARE(folder, programFolder.path());
            // The list must exist and be empty: a missing one would read as "<missing>" and fail
            // here.
            QCOMPARE(list, QByteArray());
            QCOMPARE(databaseFile, QString());
        }
        // Creating the list is a normal first run, so neither row may show a message.
        QVERIFY(msgbox::script::shown().isEmpty());
    }

    // The list location is a folder that does not exist, so the list cannot be written there. The
    // lookup then gives no folder and shows one message, and does not fall back on the program
    // folder.
    void listThatCannotBeCreatedIsReported()
    {
        testsupport::TempSettings settings;
        testsupport::ScriptedDialogs dialogs;
        QTemporaryDir dir;
        setListLocation(dir.filePath(QStringLiteral("no such folder")));
        QString databaseFile;
        QCOMPARE(DatabaseLookup::LocateDatabase(dir.path(), databaseFile), QString());
        QCOMPARE(msgbox::script::shown().size(), 1);
        QVERIFY(msgbox::script::shown().first().prompt.contains(QStringLiteral("cannot be created")));
    }

    // Older editions' files are looked for in the program folder, the current edition's in the
    // database folder. The third argument, "earlier", comes back when neither search finds a file.
    void choosesTheNewestEditionsFile_data()
    {
        QTest::addColumn<QStringList>("inProgramFolder");
        QTest::addColumn<QStringList>("inDatabaseFolder");
        QTest::addColumn<QString>("chosen");
        QTest::newRow("none: the earlier choice stays") << QStringList() << QStringList() << "earlier";
        QTest::newRow("older edition's file in the program folder") << QStringList{"Nuptiva3DB.MDB"} << QStringList() << "Nuptiva3DB.MDB";
        QTest::newRow("the later of two older editions") << QStringList{"Nuptiva3DB.MDB", "Celebrix4DB.MDB"} << QStringList()
                                                         << "Celebrix4DB.MDB";
        QTest::newRow("current edition wins") << QStringList{"Celebrix4DB.MDB"} << QStringList{"Celebrix5DB.mdb"} << "Celebrix5DB.MDB";
        // The match ignores case, yet the result is the standard spelling: celebrix4db.mdb gives
        // Celebrix4DB.MDB.
        QTest::newRow("names in any case") << QStringList{"celebrix4db.mdb"} << QStringList() << "Celebrix4DB.MDB";
        // The current edition's file does not count in the program folder, so the earlier choice
        // stays.
        QTest::newRow("current file in the program folder only") << QStringList{"Celebrix5DB.mdb"} << QStringList() << "earlier";
    }
    void choosesTheNewestEditionsFile()
    {
        QFETCH(QStringList, inProgramFolder);
        QFETCH(QStringList, inDatabaseFolder);
        QFETCH(QString, chosen);
        QTemporaryDir programFolder;
        QTemporaryDir databaseFolder;
        for (const QString &name : inProgramFolder)
            writeFile(programFolder.filePath(name), "x");
        for (const QString &name : inDatabaseFolder)
            writeFile(databaseFolder.filePath(name), "x");
        QCOMPARE(DatabaseLookup::ChooseDatabaseFile(programFolder.path(), databaseFolder.path(), QStringLiteral("earlier")), chosen);
    }

    // Here, unlike in ChooseDatabaseFile, a file that is found comes back as spelled on disk. One
    // that is not found still gives a path, made of the folder and the name asked for, so a result
    // does not prove that the file exists.
    void findsAFileWhateverItsCase()
    {
        QTemporaryDir dir;
        writeFile(dir.filePath(QStringLiteral("celebrix5db.mdb")), "x");
        QCOMPARE(DatabaseLookup::FileInFolder(dir.path(), QStringLiteral("Celebrix5DB.MDB")), dir.filePath(QStringLiteral("celebrix5db.mdb")));
        QCOMPARE(DatabaseLookup::FileInFolder(dir.path(), QStringLiteral("StenciloDB.mdb")), dir.filePath(QStringLiteral("StenciloDB.mdb")));
    }
};

// Q_OBJECT stands in a .cpp file here, so the .moc include has to follow the complete class.
CELEBRIX_TEST_CLASS(DatabaseLookupTest)
#include "tst_DatabaseLookup.moc"
