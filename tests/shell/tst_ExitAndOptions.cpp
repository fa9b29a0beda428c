/*
 * Drives a real main window through MainWindowFixture to check how the program is left and what
 * its options page reads and stores. Message boxes are scripted: a test queues its answers first,
 * then closes the window or clicks, then reads back the prompts that were shown. The outcome is
 * read from the fixture's quits, backups and started, which stand for ending, backing up and
 * launching. The options tests open the page through its tree node and compare its fields with the
 * settings store and the DBInfo table, where the values land.
 */
#include "core/DatabaseBuilder.h"
#include "controls/Fields.h"
#include "MainWindowFixture.h"
#include "shell/NodeKeys.h"
#include "core/SubMain.h"
#include "RowBuilders.h"
#include "TestRegistry.h"
#include "controls/Validation.h"
#include "shell/frmMainTree.h"
#include "shell/frmOptions.h"
#include "msgbox.h"

#include <QCheckBox>
#include <QLabel>
#include <QPushButton>
#include <QDir>
#include <QFile>
#include <QLineEdit>
#include <QPointer>
#include <QTemporaryDir>
#include <QTest>

using Log = RecordingPage;

namespace {
// Compared with the prompts as whole strings, so a change of wording in the program, even of the
// two spaces inside the backup question, fails the rows that expect it.
const QString ExitQuestion = QStringLiteral("Are you sure that you want exit Celebrix?");
const QString BackupQuestion =
    QStringLiteral("You should occasionally backup your information.  Would you like to backup your data now?");

// Reads the setting from the store instead of from the page, so a test sees what was really
// written. The default <absent> tells a key that was never stored from one stored as an empty
// string.
QString stored(const QString &section, const QString &key)
{
    return GetSetting(appinfo::SettingsName(), section, key, QStringLiteral("<absent>"));
}
} // namespace

class ExitTest : public QObject
{
    Q_OBJECT
private slots:
    // An empty promptOnExit or promptForBackup means the setting is not stored at all, so the
    // program's own default decides. The answers are listed in the order in which the questions
    // are expected.
    void theExitAndBackupQuestions_data()
    {
        QTest::addColumn<QString>("promptOnExit");
        QTest::addColumn<QString>("promptForBackup");
        QTest::addColumn<QString>("via");
        QTest::addColumn<QList<int>>("answers");
        QTest::addColumn<QStringList>("questions");
        QTest::addColumn<bool>("ended");
        QTest::addColumn<int>("backups");
        // With neither setting stored there is no exit question, but the backup is offered.
        // Declining it does not stop the exit: ended is true with 0 backups.
        QTest::newRow("defaults") << ""
                                  << ""
                                  << "close" << QList<int>{vbNo} << QStringList{BackupQuestion} << true << 0;
        QTest::newRow("backup yes") << ""
                                    << "1"
                                    << "btnExit" << QList<int>{vbYes} << QStringList{BackupQuestion} << true << 1;
        QTest::newRow("confirmed") << "1"
                                   << "0"
                                   << "btnExit" << QList<int>{vbYes} << QStringList{ExitQuestion} << true << 0;
        // No to the exit question stops everything at once: the backup question, switched on here
        // with 1, never comes and the window stays open.
        QTest::newRow("cancelled") << "1"
                                   << "1"
                                   << "close" << QList<int>{vbNo} << QStringList{ExitQuestion} << false << 0;
        QTest::newRow("room-layout tool asks too") << "1"
                                                   << "0"
                                                   << "btnSalonyx" << QList<int>{vbNo} << QStringList{ExitQuestion} << false << 0;
        // The exit question comes before the backup question, so the first vbYes confirms leaving
        // and the second starts the backup. A backup setting of 2 asks just as 1 does.
        QTest::newRow("both") << "1"
                              << "2"
                              << "btnExit" << QList<int>{vbYes, vbYes} << QStringList{ExitQuestion, BackupQuestion} << true << 1;
        // Of the values tried for Prompt On Exit, 1 alone brings the question: 2, 0 and a missing
        // setting let the program end without it.
        QTest::newRow("2 asks nothing") << "2"
                                        << "0"
                                        << "close" << QList<int>{} << QStringList{} << true << 0;
        QTest::newRow("0 asks nothing") << "0"
                                        << "0"
                                        << "btnExit" << QList<int>{} << QStringList{} << true << 0;
    }
    void theExitAndBackupQuestions()
    {
        QFETCH(QString, promptOnExit);
        QFETCH(QString, promptForBackup);
        QFETCH(QString, via);
        QFETCH(QList<int>, answers);
        QFETCH(QStringList, questions);
        QFETCH(bool, ended);
        QFETCH(int, backups);
        MainWindowFixture f;
        if (!promptOnExit.isEmpty())
            f.option(QStringLiteral("Prompt On Exit"), promptOnExit);
        if (!promptForBackup.isEmpty())
            f.option(QStringLiteral("Prompt for Backup"), promptForBackup);
        f.load();
        // The answers have to be waiting before the window is closed, because the boxes are
        // answered while close() or OnToolClick() is still running.
        for (int answer : answers)
            msgbox::script::answer(answer);
        // The word close stands for closing the window itself; other values of via are names of
        // tools. Both ways must lead to the same questions.
        if (via == QStringLiteral("close"))
            f.window->close();
        else
            f.window->OnToolClick(via);
        QCOMPARE(msgbox::script::prompts(), questions);
        for (const auto &box : msgbox::script::shown()) {
            QCOMPARE(box.buttons, vbQuestion + vbYesNo);
            QCOMPARE(box.title, appinfo::ProductName());
        }
        // quits is compared as a count, so ending twice on one exit would fail as much as not
        // ending.
        QCOMPARE(f.quits, ended ? 1 : 0);
        QCOMPARE(f.backups, backups);
        // Closing closes the open page first.
        QCOMPARE(f.window->ActivePage() == nullptr, ended);
        // Holds for the btnSalonyx row too: its exit was cancelled, so the other program must not
        // have been launched.
        QVERIFY(f.started.isEmpty());
    }

    void theRoomLayoutProductStartsOnExit()
    {
        MainWindowFixture f;
        f.option(QStringLiteral("Prompt for Backup"), QStringLiteral("0"));
        // The folder is stored with two spaces on either side, while the path expected below has
        // none: the setting has to be trimmed before the file name is added.
        SaveSetting(QStringLiteral("Salonyx5"), QStringLiteral("Options"), QStringLiteral("EXEInstallDir"),
                    QStringLiteral("  ") + f.database.folder() + QStringLiteral("  "));
        const QString program = QDir(f.database.folder()).filePath(QStringLiteral("Corvenna.Salonyx.exe"));
        // An empty file is enough. It only has to exist, since the launch is recorded in
        // f.started.
        QFile exe(program);
        QVERIFY(exe.open(QIODevice::WriteOnly));
        exe.close();
        f.load();
        f.window->OnToolClick(QStringLiteral("btnSalonyx"));
        QVERIFY(f.window->RunSalonyxOnExit());
        // One launch is expected, as a list of the program's path followed by its two arguments in
        // this order.
        QCOMPARE(f.started, QList<QStringList>{QStringList({program, "/NOCHECK", "/Celebrix"})});
        QCOMPARE(f.quits, 1);
    }

    // The wish to start the other program belongs to one attempt to leave. After a cancelled exit
    // through btnSalonyx, a later exit through btnExit must end the program without starting
    // anything.
    void theRoomLayoutProductOnlyWhenItsToolClosed()
    {
        MainWindowFixture f;
        f.option(QStringLiteral("Prompt for Backup"), QStringLiteral("0"));
        f.option(QStringLiteral("Prompt On Exit"), QStringLiteral("1"));
        SaveSetting(QStringLiteral("Salonyx5"), QStringLiteral("Options"), QStringLiteral("EXEInstallDir"), f.database.folder());
        QFile exe(QDir(f.database.folder()).filePath(QStringLiteral("Corvenna.Salonyx.exe")));
        QVERIFY(exe.open(QIODevice::WriteOnly));
        exe.close();
        f.load();
        // No to the question forgets the tool's request.
        msgbox::script::answer(vbNo);
        f.window->OnToolClick(QStringLiteral("btnSalonyx"));
        QVERIFY(!f.window->RunSalonyxOnExit());
        msgbox::script::answer(vbYes);
        f.window->OnToolClick(QStringLiteral("btnExit"));
        QCOMPARE(f.quits, 1);
        QVERIFY(f.started.isEmpty());
    }

    // Covers two ways for the product to be missing: no install folder stored, which passes in
    // silence, and a stored folder that lacks the program, which brings one message. Neither holds
    // up the exit.
    void withoutTheProductNothingStarts()
    {
        MainWindowFixture f;
        f.option(QStringLiteral("Prompt for Backup"), QStringLiteral("0"));
        f.load();
        f.window->OnToolClick(QStringLiteral("btnSalonyx"));
        QVERIFY(f.started.isEmpty());
        QVERIFY(msgbox::script::shown().isEmpty());
        QCOMPARE(f.quits, 1);

        // A folder without the program: told, and the program still ends.
        MainWindowFixture g;
        g.option(QStringLiteral("Prompt for Backup"), QStringLiteral("0"));
        SaveSetting(QStringLiteral("Salonyx5"), QStringLiteral("Options"), QStringLiteral("EXEInstallDir"), g.database.folder());
        g.load();
        g.window->OnToolClick(QStringLiteral("btnSalonyx"));
        QVERIFY(g.started.isEmpty());
        QCOMPARE(msgbox::script::shown().size(), 1);
        // Only the beginning of the message is compared; the rest is left open.
        QVERIFY(msgbox::script::shown().first().prompt.startsWith(QStringLiteral("File not found: ")));
        QCOMPARE(g.quits, 1);
    }
};

// Checks that the options page stores a change when a box is clicked or a number is validated,
// with no separate save step, and that picking another database folder rebuilds the window around
// it.
class OptionsPageTest : public QObject
{
    Q_OBJECT

    static frmOptions *openOptions(MainWindowFixture &f)
    {
        // Goes through the tree node, as a planner would. The cast gives null if some other page
        // is open afterwards.
        f.window->NodeClicked(NodeKeys::Options);
        return qobject_cast<frmOptions *>(f.window->ActivePage());
    }

private slots:
    void openingShowsAndStoresTheSettings()
    {
        MainWindowFixture f;
        f.load();
        // Both settings are changed after the load and before the page opens, so the checks prove
        // that the page reads them on opening.
        SaveSetting(appinfo::SettingsName(), QStringLiteral("Options"), QStringLiteral("Prompt On Exit"), QStringLiteral("1"));
        // With the key removed the page has to fall back on its default, which is a ticked box.
        DeleteSetting(appinfo::SettingsName(), QStringLiteral("Options"), QStringLiteral("Show Tips at Startup"));
        frmOptions *page = openOptions(f);
        QVERIFY(page);
        QVERIFY(f.visiblePageTools().isEmpty());
        QCOMPARE(stored(QStringLiteral("Options"), QStringLiteral("DefaultDataPath")), SubMain::DatabaseFolder);
        QCOMPARE(page->txtPath->text(), SubMain::DatabaseFolder);
        QVERIFY(page->txtPath->isReadOnly());
        QVERIFY(page->chkOptions[0]->isChecked());
        QVERIFY(!page->chkOptions[3]->isChecked());
        QVERIFY(page->chkPromptOnExit->isChecked());
        // A ticked box is written back as it loads.
        QCOMPARE(stored(QStringLiteral("Options"), QStringLiteral("Show Tips at Startup")), QStringLiteral("1"));
        QCOMPARE(page->lngPopUpDays->text(), QStringLiteral("1"));
        // Unlike the ticked box above, the default of 1 day is shown without being written: the
        // key stays absent until the field is validated.
        QCOMPARE(stored(QStringLiteral("Reminders"), QStringLiteral("Future Days")), QStringLiteral("<absent>"));
        QCOMPARE(page->lngTaxTip[0]->value(), 2);
        QCOMPARE(page->lblHeader->text(), QStringLiteral(" Options"));

        // The click unticks a box that was loaded as ticked, and the 0 must be in the store right
        // after it.
        page->chkOptions[0]->click();
        QCOMPARE(stored(QStringLiteral("Options"), QStringLiteral("Show Tips at Startup")), QStringLiteral("0"));
        page->chkPopUpPayments[2]->click();
        QCOMPARE(stored(QStringLiteral("Reminders"), QStringLiteral("Display Payments Due in Future")), QStringLiteral("0"));
        page->chkPromptOnExit->click();
        QCOMPARE(stored(QStringLiteral("Options"), QStringLiteral("Prompt On Exit")), QStringLiteral("0"));
    }

    void numberFieldsAreStoredWhenCommitted()
    {
        MainWindowFixture f;
        f.load();
        frmOptions *page = openOptions(f);
        // 400 lies outside 1 to 365, so validation fails with one message and the setting stays
        // absent. The 30 that follows is accepted and stored.
        page->lngPopUpDays->setText(QStringLiteral("400"));
        QVERIFY(!controls::Validation::validate(page->lngPopUpDays));
        QCOMPARE(msgbox::script::prompts(), QStringList{"Please enter a number of days from 1 to 365."});
        QCOMPARE(stored(QStringLiteral("Reminders"), QStringLiteral("Future Days")), QStringLiteral("<absent>"));
        page->lngPopUpDays->setText(QStringLiteral("30"));
        QVERIFY(controls::Validation::validate(page->lngPopUpDays));
        QCOMPARE(stored(QStringLiteral("Reminders"), QStringLiteral("Future Days")), QStringLiteral("30"));
        page->lngPopUpPayments->setText(QStringLiteral("14"));
        QVERIFY(controls::Validation::validate(page->lngPopUpPayments));
        QCOMPARE(stored(QStringLiteral("Reminders"), QStringLiteral("Future Payment Days")), QStringLiteral("14"));

        page->lngTaxTip[0]->setText(QStringLiteral("3"));
        page->lngTaxTip[1]->setText(QStringLiteral("0"));
        QVERIFY(controls::Validation::validate(page->lngTaxTip[0]));
        QVERIFY(controls::Validation::validate(page->lngTaxTip[1]));
        // The decimals are kept in the database rather than in the settings, so they are read back
        // through a connection of the test's own.
        auto db = f.database.open();
        QCOMPARE(db->Scalar(QStringLiteral("SELECT TaxDecimals FROM DBInfo")).toInt(), 3);
        QCOMPARE(db->Scalar(QStringLiteral("SELECT TipDecimals FROM DBInfo")).toInt(), 0);
        // An empty field is refused and the 3 stored before survives, so clearing the field cannot
        // wipe the value.
        page->lngTaxTip[0]->clear();
        QVERIFY(!controls::Validation::validate(page->lngTaxTip[0]));
        QCOMPARE(db->Scalar(QStringLiteral("SELECT TaxDecimals FROM DBInfo")).toInt(), 3);
    }

    void changingTheDatabaseRebuildsTheTree()
    {
        MainWindowFixture f;
        f.load();
        QTemporaryDir other;
        DatabaseBuilder::CreateDatabase(other.path());
        {
            // The inner block lets go of this connection before the program opens the same
            // database for itself.
            auto db = ado::Connection::OpenDatabase(QDir(other.path()).filePath(SubMain::DatabaseFileName()));
            testsupport::addEvent(*db, QStringLiteral("Moved Wedding"));
        }
        QTemporaryDir empty;
        // Each click on the button takes one folder from the front of the list: first the empty
        // one, then the one with a database.
        QStringList answers{empty.path(), other.path()};
        f.window->services().chooseDatabaseFolder = [&](QWidget *) { return answers.takeFirst(); };

        // Guarded pointers, because the page and the tree are expected to be deleted by the
        // change; they turn null when that happens.
        QPointer<frmOptions> page = openOptions(f);
        QPointer<frmMainTree> firstTree = f.window->MainTree();
        // A folder without a database changes nothing.
        page->cndButton->click();
        QCOMPARE(f.window->ActivePage(), page.data());
        QCOMPARE(f.window->MainTree(), firstTree.data());

        Log::log().clear();
        page->cndButton->click();
        QCOMPARE(SubMain::DatabaseFolder, other.path());
        QCOMPARE(stored(QStringLiteral("Options"), QStringLiteral("DefaultDataPath")), other.path());
        QVERIFY(f.window->MainTree() != firstTree.data());
        QCOMPARE(f.activeForm(), QStringLiteral("frmOverview"));
        controls::KeyedTree *tree = f.window->tvwMain();
        QCOMPARE(tree->nodeText(tree->childKeys(NodeKeys::Events).value(0)), QStringLiteral("Moved Wedding"));
        // The null checks come after settle(), so that a page or tree whose deletion is deferred
        // has gone by then.
        MainWindowFixture::settle();
        QVERIFY(page.isNull());
        QVERIFY(firstTree.isNull());
        // DatabaseFolder is shared by the whole process, and the folder it names now is removed
        // when this test ends, so it is set back to the fixture's.
        SubMain::DatabaseFolder = f.database.folder();
    }

    // Choosing the folder already in use must be recognised as no change: the same tree and the
    // same page object remain, where a rebuild would have replaced both.
    void choosingTheFolderInUseChangesNothing()
    {
        MainWindowFixture f;
        f.load();
        f.window->services().chooseDatabaseFolder = [&](QWidget *) { return f.database.folder(); };
        frmOptions *page = openOptions(f);
        frmMainTree *tree = f.window->MainTree();
        page->cndButton->click();
        QCOMPARE(f.window->MainTree(), tree);
        QCOMPARE(f.window->ActivePage(), page);
    }
};

CELEBRIX_TEST_CLASS(ExitTest)
CELEBRIX_TEST_CLASS(OptionsPageTest)
#include "tst_ExitAndOptions.moc"
