/*
 * Runs the start-up search for the database folder against a list file and settings in temporary
 * folders. A list that holds lines decides alone and is left untouched. A missing or empty list
 * leads to the default folder, which is then written to the list, and a database is made there if
 * the user agrees. An empty result means that no folder was found. Message boxes are scripted, so
 * the script must be set up before the search is called, and what it recorded is checked
 * afterwards.
 */
#include "core/DBPaths.h"
#include "core/DatabaseBuilder.h"
#include "Fixtures.h"
#include "StartFixture.h"
#include "core/SubMain.h"
#include "TestRegistry.h"
#include "appinfo.h"
#include "msgbox.h"
#include "settings.h"

#include <QDir>
#include <QFile>
#include <QTest>

class FindDatabaseFolderTest : public QObject
{
    Q_OBJECT
private slots:
    void currentFolderIsTheLastLineFlaggedMinusOne_data()
    {
        QTest::addColumn<QByteArray>("contents");
        QTest::addColumn<QString>("expected");
        QTest::newRow("one line") << StartFixture::line("-1", "/srv/a") << "/srv/a";
        // The flags run -1, 0, -1 for a, b and c. Both a and c count as current, and the later
        // one, /srv/c, is taken.
        QTest::newRow("the last of two wins") << StartFixture::line("-1", "/srv/a") + StartFixture::line("0", "/srv/b")
                                                        + StartFixture::line("-1", "/srv/c")
                                              << "/srv/c";
        QTest::newRow("LF endings") << QByteArray("0\t/srv/a\n-1\t/srv/b\n") << "/srv/b";
        // A list with lines but no current one gives the empty text. It does not fall back to the
        // default folder as an empty list does.
        QTest::newRow("no line flagged") << StartFixture::line("0", "/srv/a") << "";
        QTest::newRow("empty flag is never current") << QByteArray("\t/srv/a\r\n") << "";
        QTest::newRow("flag 1 is not -1") << StartFixture::line("1", "/srv/a") << "";
        // The folder is returned as the list has it, without a look at the disk.
        QTest::newRow("a folder that does not exist") << StartFixture::line("-1", "/no/such/folder") << "/no/such/folder";
        // Three kinds of bad line come before the good one: no tab, nothing at all, and a flag
        // that is not a number.
        QTest::newRow("malformed lines are skipped")
            << QByteArray("garbage without tab\r\n\r\nabc\t/srv/x\r\n-1\t/srv/a\r\n") << "/srv/a";
        // One bad line is enough for the file not to count as empty, so nothing is written to it
        // and no default is taken.
        QTest::newRow("only malformed lines") << QByteArray("garbage\r\n") << "";
        QTest::newRow("a third field is ignored") << QByteArray("-1\t/srv/a\textra\r\n") << "/srv/a";
    }
    void currentFolderIsTheLastLineFlaggedMinusOne()
    {
        QFETCH(QByteArray, contents);
        QFETCH(QString, expected);
        StartFixture fixture;
        testsupport::ScriptedDialogs dialogs;
        fixture.writeList(contents);
        QCOMPARE(SubMain::FindDatabaseFolder(), expected);
        QCOMPARE(fixture.readList(), contents); // a list with lines is only read
        QCOMPARE(msgbox::script::shown().size(), 0);
    }

    void missingOrEmptyListNamesTheDefaultFolder_data()
    {
        // The two flags are crossed: the list is missing or empty, and the default folder has a
        // database or not. A missing and an empty list must behave alike.
        QTest::addColumn<bool>("fileExists");
        QTest::addColumn<bool>("databaseThere");
        QTest::newRow("missing, database there") << false << true;
        QTest::newRow("empty, database there") << true << true;
        QTest::newRow("missing, first start") << false << false;
        QTest::newRow("empty, first start") << true << false;
    }
    void missingOrEmptyListNamesTheDefaultFolder()
    {
        QFETCH(bool, fileExists);
        QFETCH(bool, databaseThere);
        StartFixture fixture;
        // No answer is scripted, so the first start rows rely on the script's own reply agreeing
        // to the new database.
        testsupport::ScriptedDialogs dialogs;
        const QString database = QDir(fixture.defaultFolder()).filePath(SubMain::DatabaseFileName());
        if (fileExists)
            fixture.writeList({});
        if (databaseThere) {
            DatabaseBuilder::BuildInto(database);
            // A new database holds 2 here. The 4 marks this one, so the value read after the
            // search tells whether the file was kept or replaced.
            ado::Connection::OpenDatabase(database)->Execute(QStringLiteral("UPDATE DBInfo SET TaxDecimals = 4"));
        }

        QCOMPARE(SubMain::FindDatabaseFolder(), fixture.defaultFolder());
        // The search must leave exactly one line in the list, flagged as current, so that the next
        // start finds the folder there.
        QCOMPARE(fixture.readList(), StartFixture::line("-1", fixture.defaultFolder()));
        // An existing database is kept; a first start gets a new one.
        const int decimals = ado::Connection::OpenDatabase(database)->Scalar(QStringLiteral("SELECT TaxDecimals FROM DBInfo")).toInt();
        QCOMPARE(decimals, databaseThere ? 4 : 2);
        // The folder is the settings' own: a new database only after asking.
        QCOMPARE(msgbox::script::prompts(),
                 databaseThere ? QStringList()
                               : QStringList{QStringLiteral("There is no Celebrix database in %1.  Would you like to start a new, empty "
                                                            "database there?").arg(fixture.defaultFolder())});
    }

    void aSettingsFolderWithoutADatabaseGetsNoneUnasked()
    {
        StartFixture fixture;
        testsupport::ScriptedDialogs dialogs;
        // The answer has to be waiting before the search asks. Refusing gives the empty folder,
        // and no database file may appear.
        msgbox::script::answer(vbNo);
        QCOMPARE(SubMain::FindDatabaseFolder(), QString());
        QVERIFY(!QFileInfo::exists(QDir(fixture.defaultFolder()).filePath(SubMain::DatabaseFileName())));
        QCOMPARE(msgbox::script::shown().size(), 1);
        QCOMPARE(msgbox::script::shown().at(0).buttons, int(vbYesNo | vbQuestion));
    }

    // Neither a relative path, a path with a tilde nor two blanks is used as a folder. Each must
    // give way to the built-in default folder, for the list location and the data path alike.
    void relativeFoldersInTheSettingsAreNotTaken_data()
    {
        QTest::addColumn<QString>("folder");
        QTest::newRow("relative") << "Data/Celebrix";
        QTest::newRow("home") << "~/Celebrix";
        QTest::newRow("blank") << "  ";
    }
    void relativeFoldersInTheSettingsAreNotTaken()
    {
        QFETCH(QString, folder);
        testsupport::TempSettings settings;
        SaveSetting(appinfo::SettingsName(), QStringLiteral("Options"), QStringLiteral("DBPathLocation"), folder);
        SaveSetting(appinfo::SettingsName(), QStringLiteral("Options"), QStringLiteral("DefaultDataPath"), folder);
        QCOMPARE(SubMain::DBPathLocation(), SubMain::DefaultDataFolder());
        QCOMPARE(SubMain::DefaultDataPath(), SubMain::DefaultDataFolder());
    }

    void firstStartMakesTheFolders()
    {
        testsupport::TempSettings settings;
        QTemporaryDir root;
        // Neither fresh nor Celebrix5 exists below the temporary folder. Both settings name the
        // same path, so after a yes the database and the list must stand side by side in it.
        const QString folder = QDir(root.path()).filePath(QStringLiteral("fresh/Celebrix5"));
        SaveSetting(appinfo::SettingsName(), QStringLiteral("Options"), QStringLiteral("DBPathLocation"), folder);
        SaveSetting(appinfo::SettingsName(), QStringLiteral("Options"), QStringLiteral("DefaultDataPath"), folder);
        testsupport::ScriptedDialogs dialogs;
        msgbox::script::answer(vbYes);
        QCOMPARE(SubMain::FindDatabaseFolder(), folder);
        QVERIFY(QFile::exists(QDir(folder).filePath(SubMain::DatabaseFileName())));
        QVERIFY(QFile::exists(DBPaths::FilePath(folder)));
    }

    void unsettledLocationsDefaultToTheDataFolder()
    {
        // Nothing is saved in these settings, so both locations must come from the built-in
        // default, which must itself not be empty.
        testsupport::TempSettings settings;
        QCOMPARE(SubMain::DBPathLocation(), SubMain::DefaultDataFolder());
        QCOMPARE(SubMain::DefaultDataPath(), SubMain::DefaultDataFolder());
        QVERIFY(!SubMain::DefaultDataFolder().isEmpty());
    }

    void aListLocationThatCannotBeMadeIsReported()
    {
        StartFixture fixture;
        testsupport::ScriptedDialogs dialogs;
        // A file stands where the folder should be made.
        const QString blocked = QDir(fixture.listLocation()).filePath(QStringLiteral("blocked"));
        // Opening for writing creates the empty file, and the temporary object closes it at the
        // end of the statement. The list location set next lies below this file, so no folder can
        // be made there, whatever rights the user has.
        QFile(blocked).open(QIODevice::WriteOnly);
        SaveSetting(appinfo::SettingsName(), QStringLiteral("Options"), QStringLiteral("DBPathLocation"), blocked + QStringLiteral("/list"));
        QCOMPARE(SubMain::FindDatabaseFolder(), QString());
        // One box with only an OK button is expected, as there is nothing to choose, and its text
        // must name the path that stood in the way.
        QCOMPARE(msgbox::script::shown().size(), 1);
        QVERIFY(msgbox::script::shown().at(0).prompt.contains(blocked));
        QCOMPARE(msgbox::script::shown().at(0).buttons, int(vbOKOnly));
        QCOMPARE(msgbox::script::shown().at(0).title, QString()); // the application title
    }
};

CELEBRIX_TEST_CLASS(FindDatabaseFolderTest)
#include "tst_FindDatabaseFolder.moc"
