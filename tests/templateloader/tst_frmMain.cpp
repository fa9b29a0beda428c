/*
 * Drives the template import window as a user would, then checks the message boxes it raised, the
 * rows its grid still lists and the rows in the user's database. Before a test, init() lays out
 * temporary settings, a folder list that points at a fresh user database, and a copy of the
 * template database beside it. openWindow() then starts the window, which finds both databases
 * through that list. Rows that a test wants in place beforehand go in through m_user before
 * openWindow(), because the grid is filled as the window opens.
 */
#include "Fixtures.h"
#include "templateloader/TemplateDatabase.h"
#include "TestRegistry.h"
#include "appinfo.h"
#include "templateloader/frmMain.h"
#include "msgbox.h"
#include "settings.h"

#include <QFile>
#include <QLineEdit>
#include <QPushButton>
#include <QStyle>
#include <QStyleOptionViewItem>
#include <QTableWidget>
#include <QTemporaryDir>
#include <QTest>

namespace {

// The trailing space belongs to the text. Prompts are compared whole, so trimming it here would
// fail the tests that expect this message.
const QString Added = QStringLiteral("The templates that you selected have been added. ");
const QString AllLoaded = QStringLiteral("You already have all of the templates loaded in your program");

// The shipped template database, built once and copied beside each test's
// user database (building it takes a moment).
QString builtTemplateDatabase()
{
    // Static, so the folder outlives the call and goes only when the process ends. It has to stand
    // before path, which is built inside it; later calls return the stored path without building
    // again.
    static QTemporaryDir dir;
    static const QString path = TemplateDatabase::Ensure(dir.path());
    return path;
}

} // namespace

// Qt Test calls init() before and cleanup() after each of the test slots, so a test starts from
// its own settings, scripted dialogs and database. The windows are locals of the test functions
// and are therefore gone before cleanup() takes the database away.
class FrmMainTest : public QObject
{
    Q_OBJECT

    std::unique_ptr<testsupport::TempSettings> m_settings;
    std::unique_ptr<testsupport::ScriptedDialogs> m_dialogs;
    std::unique_ptr<testsupport::TempDatabase> m_database;
    std::unique_ptr<QTemporaryDir> m_listFolder;
    std::unique_ptr<QTemporaryDir> m_programFolder;
    ado::ConnectionPtr m_user;

    // The window as the program opens it: loaded, shown and activated.
    std::unique_ptr<frmMain> openWindow()
    {
        // Nothing is put into the program folder, so the window has to find the databases through
        // DBPaths.txt and not beside the program.
        auto window = std::make_unique<frmMain>(m_programFolder->path());
        window->show();
        // The second pass gives work that the first one queued a chance to run before the test
        // looks at the window.
        QCoreApplication::processEvents();
        QCoreApplication::processEvents();
        return window;
    }
    static QTableWidget *grid(frmMain &window) { return window.findChild<QTableWidget *>(QStringLiteral("grdEventTypes")); }
    static QPushButton *button(frmMain &window) { return window.findChild<QPushButton *>(QStringLiteral("cmdButton")); }
    // Names come in row order, so a position in this list is also a row number; rowOf() relies on
    // that and gives -1 for a name that is not listed.
    static QStringList listed(frmMain &window)
    {
        QStringList names;
        for (int row = 0; row < grid(window)->rowCount(); ++row)
            names << grid(window)->item(row, frmMain::EventTypeColumn)->text();
        return names;
    }
    static int rowOf(frmMain &window, const QString &eventType) { return int(listed(window).indexOf(eventType)); }

    // Ticks a row as the user does: a click on its check box.
    static void tick(frmMain &window, const QString &eventType)
    {
        // The event type must be in the grid: for an absent name rowOf() gives -1, the index is
        // invalid and there is no cell to click.
        QTableWidget *table = grid(window);
        const QModelIndex index = table->model()->index(rowOf(window, eventType), frmMain::SelectColumn);
        // The check box fills only part of its cell and its place depends on the style. The style
        // is therefore asked for the indicator's rectangle, from an option that holds the cell's
        // rectangle and says that the cell has a check box.
        QStyleOptionViewItem option;
        option.initFrom(table->viewport());
        option.rect = table->visualRect(index);
        option.features |= QStyleOptionViewItem::HasCheckIndicator;
        const QRect box = table->style()->subElementRect(QStyle::SE_ItemViewItemCheckIndicator, &option, table);
        QTest::mouseClick(table->viewport(), Qt::LeftButton, {}, box.center());
    }
    qint64 userCount(const QString &sql, const QVariantList &params = {}) { return m_user->Scalar(sql, params).toLongLong(); }

private slots:
    void init()
    {
        // The temporary settings must exist before SaveSetting() below writes the list folder into
        // them.
        m_settings = std::make_unique<testsupport::TempSettings>();
        m_dialogs = std::make_unique<testsupport::ScriptedDialogs>();
        m_database = std::make_unique<testsupport::TempDatabase>();
        m_listFolder = std::make_unique<QTemporaryDir>();
        m_programFolder = std::make_unique<QTemporaryDir>();
        // QFile::copy returns false when the source is missing or the target exists, so this also
        // fails the test if the template database could not be built.
        QVERIFY(QFile::copy(builtTemplateDatabase(), QDir(m_database->folder()).filePath(QStringLiteral("StenciloDB.mdb"))));
        SaveSetting(appinfo::SettingsName(), QStringLiteral("Options"), QStringLiteral("DBPathLocation"), m_listFolder->path());
        QFile list(m_listFolder->filePath(QStringLiteral("DBPaths.txt")));
        QVERIFY(list.open(QIODevice::WriteOnly));
        // Each line is a flag, a tab and a folder. The line marked -1 is the one the window has to
        // take; the 0 line in front of it makes a window that simply reads the first line fail.
        // The text reaches the disk when list is destroyed at the end of init(), before the test
        // opens the window.
        list.write(("0\t/elsewhere\r\n-1\t" + m_database->folder() + "\r\n").toLocal8Bit());
        m_user = m_database->open();
    }
    void cleanup()
    {
        // The connection is released before the database it belongs to, and the settings go last,
        // as they were made first.
        m_user.reset();
        m_database.reset();
        m_programFolder.reset();
        m_listFolder.reset();
        m_dialogs.reset();
        m_settings.reset();
    }

    void showsTheWindowAsLaidOut()
    {
        auto window = openWindow();
        QCOMPARE(window->windowTitle(), QStringLiteral("Import Templates"));
        QCOMPARE(window->size(), QSize(380, 297));
        QCOMPARE(button(*window)->text(), QStringLiteral("&Add Selected Templates"));
        QTableWidget *table = grid(*window);
        QCOMPARE(table->horizontalHeaderItem(frmMain::SelectColumn)->text(), QStringLiteral("Select"));
        QCOMPARE(table->horizontalHeaderItem(frmMain::EventTypeColumn)->text(), QStringLiteral("Event Type"));
        // The ID column is part of the grid but hidden from the user.
        QVERIFY(table->isColumnHidden(frmMain::EventTypeIDColumn));
    }

    void addsTheTickedEventTypes()
    {
        auto window = openWindow();
        QVERIFY(msgbox::script::shown().isEmpty());
        // The fresh user database has none of the eight event types in the template database, so
        // all of them are offered.
        QCOMPARE(grid(*window)->rowCount(), 8);
        QVERIFY(button(*window)->isEnabled());

        tick(*window, QStringLiteral("Reunion"));
        tick(*window, QStringLiteral("Quinceañera"));
        QTest::mouseClick(button(*window), Qt::LeftButton);

        // Comparing the whole list first proves that there is exactly one message, which first()
        // below needs.
        QCOMPARE(msgbox::script::prompts(), QStringList{Added});
        const auto &box = msgbox::script::shown().first();
        QCOMPARE(box.buttons, int(vbInformation));
        QCOMPARE(box.title, QStringLiteral("Stencilo"));
        // Added event types leave the grid: 8 offered less 2 added gives 6. With rows left to add,
        // the button stays enabled, as checked at the end.
        QCOMPARE(grid(*window)->rowCount(), 6);
        QCOMPARE(rowOf(*window, QStringLiteral("Reunion")), -1);
        QCOMPARE(rowOf(*window, QStringLiteral("Quinceañera")), -1);
        QCOMPARE(userCount(QStringLiteral("SELECT count(*) FROM EventTypes WHERE EventType IN ('Reunion', 'Quinceañera')")), 2);
        QCOMPARE(userCount(QStringLiteral("SELECT count(*) FROM SubEvents s JOIN EventTypes e ON e.EventTypeID = s.EventTypeID "
                                          "WHERE e.EventType = 'Reunion'")),
                 3);
        QVERIFY(button(*window)->isEnabled());
    }

    // Enter in the list presses the window's default button, the add.
    void enterAddsTheTickedEventTypes()
    {
        auto window = openWindow();
        QVERIFY(button(*window)->isDefault());
        tick(*window, QStringLiteral("Reunion"));
        // The key goes to the grid and not to the button, so the add happens only if the grid lets
        // Return through to the window.
        grid(*window)->setFocus();
        QTest::keyClick(grid(*window), Qt::Key_Return);
        QCOMPARE(msgbox::script::prompts(), QStringList{Added});
        QCOMPARE(rowOf(*window, QStringLiteral("Reunion")), -1);
        QCOMPARE(userCount(QStringLiteral("SELECT count(*) FROM EventTypes WHERE EventType = 'Reunion'")), 1);
    }

    void onlySelectCanBeChanged()
    {
        auto window = openWindow();
        QTableWidget *table = grid(*window);
        QTableWidgetItem *name = table->item(0, frmMain::EventTypeColumn);
        QVERIFY(!(name->flags() & Qt::ItemIsEditable));
        const QRect cell = table->visualItemRect(name);
        // An item view places its editor inside the viewport, so a double click that started
        // editing would leave a QLineEdit to be found there.
        QTest::mouseDClick(table->viewport(), Qt::LeftButton, {}, cell.center());
        QVERIFY(!table->viewport()->findChild<QLineEdit *>());
        QTest::keyClicks(table, QStringLiteral("xyz"));
        QCOMPARE(name->text(), QStringLiteral("Bar/Bat Mitzvah"));

        tick(*window, name->text());
        QCOMPARE(table->item(0, frmMain::SelectColumn)->checkState(), Qt::Checked);
        // A second click on the same box has to clear it again, which shows that the clicks really
        // reach the check box.
        tick(*window, name->text());
        QCOMPARE(table->item(0, frmMain::SelectColumn)->checkState(), Qt::Unchecked);
    }

    void nothingTickedStillTidiesAndSays()
    {
        // Turned off for this connection so that a check list can be stored for event type 999,
        // which does not exist.
        m_user->Execute(QStringLiteral("PRAGMA foreign_keys = OFF"));
        m_user->Execute(QStringLiteral("INSERT INTO DefCheckLists (EventTypeID, SubEventID, CheckListName) VALUES (999, 0, 'Left over')"));
        auto window = openWindow();
        QTest::mouseClick(button(*window), Qt::LeftButton);
        // With no row ticked the add still runs: the message is the usual one, the left-over check
        // list is gone, the expense category is there once, and all 8 event types remain on offer.
        QCOMPARE(msgbox::script::prompts(), QStringList{Added});
        QCOMPARE(userCount(QStringLiteral("SELECT count(*) FROM DefCheckLists WHERE EventTypeID = 999")), 0);
        QCOMPARE(userCount(QStringLiteral("SELECT count(*) FROM ExpenseCategories WHERE Category = 'Religious Services'")), 1);
        QCOMPARE(grid(*window)->rowCount(), 8);
    }

    void everythingPresentIsSaidOnceAndDisablesTheButton()
    {
        // Names compare without regard to case.
        m_user->ExecuteScript(QStringLiteral(
            "INSERT INTO EventTypes (EventType) VALUES ('BAR/BAT MITZVAH'), ('Quinceañera'), ('baptism / christening'), "
            "('Retirement Party'), ('Holiday Party'), ('Reunion'), ('Engagement Party'), ('Rehearsal & Welcome Dinner')"));
        // The message comes while the window opens, without a click. The list of prompts holds it
        // exactly once.
        auto window = openWindow();
        QCOMPARE(grid(*window)->rowCount(), 0);
        QCOMPARE(msgbox::script::prompts(), QStringList{AllLoaded});
        QCOMPARE(msgbox::script::shown().first().title, QStringLiteral("Stencilo"));
        QVERIFY(!button(*window)->isEnabled());
    }

    void lastImportDisablesTheButtonWithoutMore()
    {
        // Seven of the eight event types are put in place, which leaves only Reunion to import.
        m_user->ExecuteScript(QStringLiteral(
            "INSERT INTO EventTypes (EventType) VALUES ('Bar/Bat Mitzvah'), ('Quinceañera'), ('Baptism / Christening'), "
            "('Retirement Party'), ('Holiday Party'), ('Engagement Party'), ('Rehearsal & Welcome Dinner')"));
        auto window = openWindow();
        QCOMPARE(listed(*window), QStringList{"Reunion"});
        tick(*window, QStringLiteral("Reunion"));
        QTest::mouseClick(button(*window), Qt::LeftButton);
        // Emptying the grid by an import disables the button but does not add the AllLoaded
        // message, which belongs to opening the window with nothing to offer.
        QCOMPARE(msgbox::script::prompts(), QStringList{Added});
        QCOMPARE(grid(*window)->rowCount(), 0);
        QVERIFY(!button(*window)->isEnabled());
    }

    // A failing event type is reported and left out whole; the others go in.
    void failedEventTypeIsReportedAndLeftOut()
    {
        // The trigger looks up the check list of the new item, so that list is already stored when
        // the insert is refused. Zero counts afterwards therefore prove that earlier inserts of
        // the event type were taken back, not that nothing had been written.
        m_user->ExecuteScript(QStringLiteral("CREATE TRIGGER refuse BEFORE INSERT ON DefCheckListItems WHEN "
                                             "(SELECT CheckListName FROM DefCheckLists WHERE DefCheckListID = NEW.DefCheckListID) "
                                             "LIKE 'Reunion%' BEGIN SELECT RAISE(ABORT, 'disk full'); END"));
        auto window = openWindow();
        tick(*window, QStringLiteral("Reunion"));
        tick(*window, QStringLiteral("Holiday Party"));
        QTest::mouseClick(button(*window), Qt::LeftButton);

        QCOMPARE(msgbox::script::prompts(),
                 QStringList{QStringLiteral("The templates of \"Reunion\" could not be added; nothing of them was kept.\r\n\r\ndisk full")});
        QCOMPARE(msgbox::script::shown().first().buttons, int(vbExclamation));
        QCOMPARE(userCount(QStringLiteral("SELECT count(*) FROM EventTypes WHERE EventType = 'Reunion'")), 0);
        // Counted by the sub event's own name: a join to EventTypes would give 0 even if the sub
        // event had been left behind without its event type.
        QCOMPARE(userCount(QStringLiteral("SELECT count(*) FROM SubEvents WHERE SubEventName = 'Family Picnic'")), 0);
        QCOMPARE(userCount(QStringLiteral("SELECT count(*) FROM EventTypes WHERE EventType = 'Holiday Party'")), 1);
        QVERIFY(listed(*window).contains(QStringLiteral("Reunion")));
        QVERIFY(!listed(*window).contains(QStringLiteral("Holiday Party")));
    }

    // Without a database the window says why and offers nothing.
    void databaseThatCannotBeFoundIsReported()
    {
        // WriteOnly empties the file, so this line replaces the list written by init(). It names a
        // folder that exists but holds no database.
        QFile list(m_listFolder->filePath(QStringLiteral("DBPaths.txt")));
        QVERIFY(list.open(QIODevice::WriteOnly));
        list.write(("-1\t" + m_listFolder->path() + "\r\n").toLocal8Bit());
        // Closed by hand because the window reads the list while this QFile is still in scope; the
        // text must be on disk by then.
        list.close();
        auto window = openWindow();
        QCOMPARE(msgbox::script::shown().size(), 1);
        const auto &box = msgbox::script::shown().first();
        QVERIFY2(box.prompt.contains(m_listFolder->path()), qPrintable(box.prompt));
        QCOMPARE(box.buttons, int(vbCritical));
        QCOMPARE(grid(*window)->rowCount(), 0);
        QVERIFY(!button(*window)->isEnabled());
    }

    // The template database is made beside the user's database when missing.
    void missingTemplateDatabaseIsBuilt()
    {
        // Takes away the copy that init() made, so the window has to build its own, without any
        // message.
        QVERIFY(QFile::remove(QDir(m_database->folder()).filePath(QStringLiteral("StenciloDB.mdb"))));
        auto window = openWindow();
        QVERIFY(msgbox::script::shown().isEmpty());
        QCOMPARE(grid(*window)->rowCount(), 8);
        QVERIFY(QFile::exists(QDir(m_database->folder()).filePath(QStringLiteral("StenciloDB.mdb"))));
    }
};

CELEBRIX_TEST_CLASS(FrmMainTest)
#include "tst_frmMain.moc"
