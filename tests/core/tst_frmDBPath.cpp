/*
 * Drives the database location dialog through its own widgets and checks the grid it shows, the
 * folder it gives and the list file it leaves behind. The tests start from a StartFixture, write
 * the list file where they need one, then call Load and click buttons, or go through GetDBPath.
 * File picks and message boxes are answered from scripts, so an answer has to be queued before the
 * click that asks for it. In the list a flag of "-1" is a checked row and "0" an unchecked one;
 * the file is compared byte for byte after the dialog has closed.
 */
#include "core/DatabaseBuilder.h"
#include "Fixtures.h"
#include "StartFixture.h"
#include "core/SubMain.h"
#include "TestRegistry.h"
#include "appinfo.h"
#include "filedialog.h"
#include "core/frmDBPath.h"
#include "msgbox.h"
#include "settings.h"

#include <QDir>
#include <QFile>
#include <QPushButton>
#include <QTableWidget>
#include <QApplication>
#include <QTest>
#include <QTimer>

namespace {

// Column 1 holds the path. QTableWidget gives null for a cell without an item, so compare rowCount
// before asking for a row.
QString folderAt(const frmDBPath &dialog, int row)
{
    return dialog.vsfPaths->item(row, 1)->text();
}

// The flag is the check state of the item in column 0, not a widget in the cell.
bool checkedAt(const frmDBPath &dialog, int row)
{
    return dialog.vsfPaths->item(row, 0)->checkState() == Qt::Checked;
}

// Sends a press and a release at the button's centre. A disabled button ignores them, so a click
// on one leaves the dialog as it was.
void click(frmDBPath &dialog, frmDBPath::Button button)
{
    QTest::mouseClick(dialog.cmdButton[button], Qt::LeftButton);
}

// A folder holding a database, made in a temporary folder of the test.
QString databaseFolder(const QTemporaryDir &root, const QString &name)
{
    // The folder is removed together with root, so root has to outlive every use of the returned
    // path.
    const QString folder = QDir(root.path()).filePath(name);
    QDir().mkpath(folder);
    DatabaseBuilder::BuildInto(QDir(folder).filePath(SubMain::DatabaseFileName()));
    return folder;
}

} // namespace

// QTest runs the private slots as tests, so a helper declared among them would run as a test too.
// The class holds no state; each slot builds its own fixture.
class frmDBPathTest : public QObject
{
    Q_OBJECT
private slots:
    void loadListsTheLinesAndMarksTheLastCurrentOne()
    {
        StartFixture fixture;
        // Five lines give four rows. The third has no flag and ends in a bare LF, yet becomes row
        // 2, unchecked; "junk" has no tab and is dropped.
        fixture.writeList(StartFixture::line("-1", "/srv/a") + StartFixture::line("0", "/srv/b") + QByteArray("\t/srv/c\n")
                          + QByteArray("junk\r\n") + StartFixture::line("-1", "/srv/d"));
        frmDBPath dialog;
        dialog.Load();
        QCOMPARE(dialog.vsfPaths->rowCount(), 4);
        QCOMPARE(folderAt(dialog, 2), QStringLiteral("/srv/c"));
        // Rows 0 and 3 both carry "-1", and the later one becomes the current row. Loading does
        // not clear the other, so both stay checked.
        QCOMPARE(dialog.vsfPaths->currentRow(), 3);
        QVERIFY(checkedAt(dialog, 0) && !checkedAt(dialog, 1) && !checkedAt(dialog, 2) && checkedAt(dialog, 3));
        QVERIFY(dialog.cmdButton[frmDBPath::SelectButton]->isEnabled());
        QCOMPARE(dialog.windowTitle(), QStringLiteral("Database Location"));
    }

    // Load creates a list file that is not there. With no rows there is nothing to select or
    // remove, so both buttons are off.
    void loadMakesAMissingListEmpty()
    {
        StartFixture fixture;
        frmDBPath dialog;
        dialog.Load();
        QVERIFY(QFile::exists(fixture.listPath()));
        QCOMPARE(dialog.vsfPaths->rowCount(), 0);
        QVERIFY(!dialog.cmdButton[frmDBPath::SelectButton]->isEnabled());
        QVERIFY(!dialog.cmdButton[frmDBPath::RemoveButton]->isEnabled());
    }

    // A missing file is created, but a missing folder is not: the error leaves Load and reaches
    // the caller.
    void loadFailsWhenTheListLocationIsMissing()
    {
        StartFixture fixture;
        SaveSetting(appinfo::SettingsName(), QStringLiteral("Options"), QStringLiteral("DBPathLocation"),
                    fixture.listLocation() + QStringLiteral("/gone"));
        frmDBPath dialog;
        QVERIFY_THROWS_EXCEPTION(ado::Error, dialog.Load());
    }

    void browseSelectAndCloseChooseTheFolderAndRewriteTheList()
    {
        StartFixture fixture;
        testsupport::ScriptedDialogs dialogs;
        QTemporaryDir root;
        const QString chosen = databaseFolder(root, QStringLiteral("office"));
        // "junk" is malformed and is not written back.
        fixture.writeList(StartFixture::line("-1", "/srv/old") + "junk\r\n");
        frmDBPath dialog;
        dialog.Load();
        dialog.show();

        // The script answers with the database file; the grid then shows the folder that holds it.
        filedialog::script::answer(QDir(chosen).filePath(SubMain::DatabaseFileName()));
        click(dialog, frmDBPath::BrowseButton);
        QCOMPARE(filedialog::script::shown().at(0).title, QStringLiteral("Database Location"));
        QCOMPARE(dialog.vsfPaths->rowCount(), 2);
        QCOMPARE(folderAt(dialog, 1), chosen);
        QCOMPARE(dialog.vsfPaths->currentRow(), 1);
        QVERIFY(!checkedAt(dialog, 1)); // Browse changes no flag

        click(dialog, frmDBPath::SelectButton);
        // Select moves the check from row 0 to the current row and leaves the dialog open.
        QVERIFY(!checkedAt(dialog, 0) && checkedAt(dialog, 1));
        QVERIFY(dialog.isVisible());

        click(dialog, frmDBPath::CloseButton);
        QVERIFY(!dialog.isVisible());
        QCOMPARE(dialog.ChosenFolder(), chosen);
        // The chosen folder holds a database, so closing asks nothing.
        QCOMPARE(msgbox::script::shown().size(), 0);
        QCOMPARE(fixture.readList(), StartFixture::line("0", "/srv/old") + StartFixture::line("-1", chosen));
    }

    // A folder already in the list gets no second row. Its row becomes the current one, and the
    // flags stay as they were.
    void browsingToAListedFolderSelectsItsRow()
    {
        StartFixture fixture;
        testsupport::ScriptedDialogs dialogs;
        QTemporaryDir root;
        const QString listed = databaseFolder(root, QStringLiteral("listed"));
        fixture.writeList(StartFixture::line("0", listed) + StartFixture::line("-1", "/srv/other"));
        frmDBPath dialog;
        dialog.Load();
        filedialog::script::answer(QDir(listed).filePath(SubMain::DatabaseFileName()));
        click(dialog, frmDBPath::BrowseButton);
        QCOMPARE(dialog.vsfPaths->rowCount(), 2);
        QCOMPARE(dialog.vsfPaths->currentRow(), 0);
        QVERIFY(!checkedAt(dialog, 0) && checkedAt(dialog, 1));

        // Cancelling the file dialog adds no row and shows no message.
        filedialog::script::cancel();
        click(dialog, frmDBPath::BrowseButton);
        QCOMPARE(dialog.vsfPaths->rowCount(), 2);
        QCOMPARE(msgbox::script::shown().size(), 0);
    }

    void removingTheLastRowDisablesSelectAndRemove()
    {
        StartFixture fixture;
        fixture.writeList(StartFixture::line("-1", "/srv/a") + StartFixture::line("0", "/srv/b"));
        frmDBPath dialog;
        dialog.Load();
        click(dialog, frmDBPath::RemoveButton);
        QCOMPARE(dialog.vsfPaths->rowCount(), 1);
        QVERIFY(dialog.cmdButton[frmDBPath::RemoveButton]->isEnabled());
        // Sets the current cell explicitly, so that the second Remove does not depend on where the
        // grid left it after the first.
        dialog.vsfPaths->setCurrentCell(0, 1);
        click(dialog, frmDBPath::RemoveButton);
        QCOMPARE(dialog.vsfPaths->rowCount(), 0);
        QVERIFY(!dialog.cmdButton[frmDBPath::SelectButton]->isEnabled());
        QVERIFY(!dialog.cmdButton[frmDBPath::RemoveButton]->isEnabled());
    }

    void removedRowsLeaveTheList()
    {
        StartFixture fixture;
        testsupport::ScriptedDialogs dialogs;
        QTemporaryDir root;
        const QString kept = databaseFolder(root, QStringLiteral("kept"));
        fixture.writeList(StartFixture::line("0", "/srv/gone") + StartFixture::line("-1", kept));
        frmDBPath dialog;
        dialog.Load();
        dialog.show();
        // Load made the checked row 1 current, so the test moves to row 0 before removing.
        dialog.vsfPaths->setCurrentCell(0, 1);
        click(dialog, frmDBPath::RemoveButton);
        click(dialog, frmDBPath::CloseButton);
        QCOMPARE(dialog.ChosenFolder(), kept);
        QCOMPARE(fixture.readList(), StartFixture::line("-1", kept));
    }

    void closingWithoutADatabaseAsksWhetherToLookFurther()
    {
        StartFixture fixture;
        testsupport::ScriptedDialogs dialogs;
        fixture.writeList(StartFixture::line("-1", "/srv/nothing"));
        frmDBPath dialog;
        dialog.Load();
        dialog.show();

        // Yes means looking further, so the dialog stays open; No, further down, lets it close
        // with a folder that holds no database.
        msgbox::script::answer(vbYes);
        click(dialog, frmDBPath::CloseButton);
        QVERIFY(dialog.isVisible());
        const msgbox::script::Shown question = msgbox::script::shown().at(0);
        QCOMPARE(question.prompt, QStringLiteral("The Celebrix database could not be located in the following directory: \r\n\r\n"
                                                 "/srv/nothing\r\nIf this path represents a location on a network, make sure that "
                                                 "you are connected to the drive.  \r\n\r\nWould you like to select another path?"));
        QCOMPARE(question.buttons, vbQuestion | vbYesNo);
        QCOMPARE(question.title, appinfo::ProductName());

        msgbox::script::answer(vbNo);
        dialog.close(); // the close box
        QVERIFY(!dialog.isVisible());
        QCOMPARE(dialog.ChosenFolder(), QStringLiteral("/srv/nothing"));
        QCOMPARE(fixture.readList(), StartFixture::line("-1", "/srv/nothing"));
    }

    // Nothing is clicked before the close box here, so the result is empty although "/srv/a" is
    // checked. The list is written all the same.
    void closeBoxRightAfterOpeningGivesTheEmptyFolder()
    {
        StartFixture fixture;
        testsupport::ScriptedDialogs dialogs;
        fixture.writeList("-1\t/srv/a\n"); // rewritten even unchanged: with CR LF
        // GetDBPath does not return until the dialog closes, so the closing step is queued first.
        // The zero timer fires once the dialog's event loop runs, when there is an active modal
        // widget to close.
        QTimer::singleShot(0, [] {
            msgbox::script::answer(vbNo);
            QApplication::activeModalWidget()->close();
        });
        QCOMPARE(frmDBPath::GetDBPath(), QString());
        QCOMPARE(msgbox::script::shown().size(), 1);
        QCOMPARE(fixture.readList(), StartFixture::line("-1", "/srv/a"));
    }
};

// The moc include stays after the class, because the generated code needs the full definition of a
// Q_OBJECT class that lives in a source file.
CELEBRIX_TEST_CLASS(frmDBPathTest)
#include "tst_frmDBPath.moc"
