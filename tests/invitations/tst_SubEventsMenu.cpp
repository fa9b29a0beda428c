/*
 * Drives the Menu tool of the sub-events page against a temporary database. The tool must be
 * disabled while the event has no sub-events and enabled once a party is added, and it must open
 * the menu editor for that party. MenuSelections() returns only when the modal editor closes, so
 * the test arms onMenuEditor first. The callback types and accepts from inside the dialog's own
 * event loop, and the checks follow after the call.
 */
#include "core/CDBConnection.h"
#include "FakeHost.h"
#include "Fixtures.h"
#include "controls/Grid.h"
#include "TestRegistry.h"
#include "events/frmEvents.h"
#include "invitations/frmMenu.h"
#include "msgbox.h"
#include "RowBuilders.h"

#include <QApplication>
#include <QLineEdit>
#include <QListWidget>
#include <QPushButton>
#include <QSet>
#include <QTest>
#include <QTimer>

#include <functional>

using testsupport::ScriptedDialogs;
using testsupport::TempDatabase;

namespace {

// The main window as far as the sub-events page's Menu tool needs it: the
// event is of type 1.
struct ToolHost : FakeHost
{
    ToolHost() { eventTypeID = 1; }
};

// Call this before the code that opens the editor. The timer polls until a visible frmMenu is the
// active modal widget, then hands it to the action.
void onMenuEditor(std::function<void(frmMenu *)> action)
{
    auto *timer = new QTimer(qApp);
    timer->setInterval(5);
    QObject::connect(timer, &QTimer::timeout, timer, [timer, action] {
        auto *menu = qobject_cast<frmMenu *>(QApplication::activeModalWidget());
        if (!menu || !menu->isVisible())
            return;
        // Stopped before the action runs, because the action spins the event loop itself and a
        // second tick would run it again on the same dialog.
        timer->stop();
        timer->deleteLater();
        action(menu);
    });
    timer->start();
}

} // namespace

class SubEventsMenuToolTest : public QObject
{
    Q_OBJECT
private slots:
    void menuToolFollowsTheSubEvents()
    {
        TempDatabase temp;
        ScriptedDialogs dialogs;
        ToolHost host;
        CDBConnection db;
        host.eventID = testsupport::addEvent(*db.DBConnection(), QStringLiteral("Smith"));
        {
            frmEvents empty(host);
            empty.Display(host.eventID);
            QVERIFY(host.disabled.contains(QStringLiteral("btnMenu")));
        }
        const QVariant subEvent = db->Scalar(QStringLiteral("SELECT MIN(SubEventID) FROM SubEvents WHERE EventTypeID = 1"));
        // The caption is built from this name, so it is read from the database, not written into
        // the test.
        const QString name =
            db->Scalar(QStringLiteral("SELECT SubEventName FROM SubEvents WHERE SubEventID = ?"), {subEvent}).toString();
        const qint64 partyID = testsupport::addParty(*db.DBConnection(), host.eventID, subEvent.toInt());

        frmEvents page(host);
        page.resize(900, 600);
        page.Display(host.eventID);
        QVERIFY(QTest::qWaitForWindowExposed(&page));
        QVERIFY(!host.disabled.contains(QStringLiteral("btnMenu")));

        QString caption;
        onMenuEditor([&](frmMenu *menu) {
            caption = menu->windowTitle();
            QTest::mouseClick(menu->cmdButtons[0], Qt::LeftButton);
            QTRY_VERIFY(qobject_cast<QLineEdit *>(menu->vsfMenu->activeEditor()));
            QTest::keyClicks(menu->vsfMenu->activeEditor(), QStringLiteral("Beef"));
            QTest::mouseClick(menu->cmdButtons[2], Qt::LeftButton);
        });
        page.MenuSelections();
        QCOMPARE(caption, QStringLiteral("Edit Menu for ") + name);
        QCOMPARE(db->Scalar(QStringLiteral("SELECT MenuItem FROM Menu WHERE PartyID = ?"), {partyID}).toString(),
                 QStringLiteral("Beef"));
        // Level 0 shows that OK closed the transaction the editor worked in.
        QCOMPARE(db->TransactionLevel(), 0);
    }
};

CELEBRIX_TEST_CLASS(SubEventsMenuToolTest)
#include "tst_SubEventsMenu.moc"
