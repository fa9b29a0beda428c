/*
 * Runs the seating page inside the main window, from the slider button that opens it to the
 * closing that stores its changes. The page must be registered before the window looks for it. The
 * window, page and fixture work on the same database, so a query made between the steps shows
 * whether a change is still only in memory.
 */
#include "SeatingFixture.h"
#include "seating/SeatingPages.h"
#include "TestRegistry.h"
#include "seating/frmTablesAssign.h"

#include "appinfo.h"
#include "controls/CommandBar.h"
#include "settings.h"
#include "shell/frmMDI.h"

#include <QTest>

class SeatingInMainWindowTest : public QObject
{
    Q_OBJECT
private slots:
    void theSliderOpensThePageAndClosingTheWindowWritesItBack()
    {
        SeatingFixture f;
        testsupport::TempSettings settings;
        testsupport::ScriptedDialogs dialogs;
        SaveSetting(appinfo::SettingsName(), QStringLiteral("Options"), QStringLiteral("Show Tips at Startup"), QStringLiteral("0"));
        const qint64 partyID = f.party();
        f.table(partyID, 1, QStringLiteral("Head"), 2);
        SeatingPages::Register();
        {
            // The block ends the window's life before the last query, so the write-back has to be
            // finished by then.
            frmMDI window;
            window.services().backup = {};
            window.services().quit = [] {};
            window.Load();
            window.SetEventID(qint32(f.eventID));
            window.ClickSlider(QStringLiteral("btnTableAssignments"));
            auto *page = qobject_cast<frmTablesAssign *>(window.ActivePage());
            QVERIFY(page);
            QCOMPARE(page->CurrentPartyID(), partyID);
            controls::Tool *add = window.abrMDI()->band(QStringLiteral("bndToolBar"))->tool(QStringLiteral("btnAdd"));
            QCOMPARE(add->toolTip(), QStringLiteral("Add a Table"));
            QVERIFY(add->isEnabled());
            // The Add tool reaches the page: a table kept in memory until the page goes.
            window.OnToolClick(QStringLiteral("btnAdd"));
            // One stored table plus the new one makes two in memory, while the query below still
            // finds one row.
            QCOMPARE(page->SeatingTables()->Count(), 2);
            QCOMPARE(f.db->Scalar(QStringLiteral("SELECT COUNT(*) FROM \"Tables\" WHERE PartyID = ?"), {partyID}).toInt(), 1);
            window.close();
        }
        // The new table took number 2, after the stored table 1, and its default name pads the
        // number to two digits.
        QCOMPARE(f.db->Scalar(QStringLiteral("SELECT TableName FROM \"Tables\" WHERE PartyID = ? AND TableID = 2"), {partyID})
                     .toString(),
                 QStringLiteral("Table 02"));
        // The registry is used through static calls and outlives this test, so the entry is taken
        // out again.
        PageRegistry::Unregister(QStringLiteral("frmTablesAssign"));
    }
};

CELEBRIX_TEST_CLASS(SeatingInMainWindowTest)
#include "tst_SeatingInMainWindow.moc"
