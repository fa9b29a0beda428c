#include "CDBConnection.h"
#include "Fixtures.h"
#include "Grid.h"
#include "KeyedTree.h"
#include "PageHost.h"
#include "TestRegistry.h"
#include "frmEvents.h"
#include "frmMenu.h"
#include "msgbox.h"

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

// The main window as far as the sub-events page's Menu tool needs it.
class ToolHost : public PageHost
{
public:
    QString DateFormat() const override { return QStringLiteral("MM/dd/yyyy"); }
    QString TimeFormat() const override { return QStringLiteral("h:nn AP"); }
    QString GridTimeFormat() const override { return QStringLiteral("h:mm AMPM"); }
    qint32 EventID() const override { return eventID; }
    void SetEventID(qint32 id) override { eventID = id; }
    qint32 EventTypeID() const override { return 1; }
    void SetEventTypeID(qint32) override {}
    QString EventName() const override { return {}; }
    void SetEventName(const QString &) override {}
    QString CurrentParty() const override { return currentParty; }
    void SetCurrentParty(const QString &party) override { currentParty = party; }
    bool OpenJournal() const override { return false; }
    QString companyname() const override { return {}; }
    void EnableTool(const QString &tool) override { disabled.remove(tool); }
    void DisableTool(const QString &tool) override { disabled.insert(tool); }
    void SetToolTip(const QString &, const QString &) override {}
    void DisplayButtons(int) override {}
    void RecalcLayout() override {}
    controls::KeyedTree *tvwMain() override { return &tree; }
    void NodeClicked(const QString &) override {}
    void RefreshClients(bool, ado::Connection &, const QString &) override {}
    void RefreshInvoices(ado::Connection &, const QString &) override {}

    qint32 eventID = 0;
    QString currentParty;
    QSet<QString> disabled;
    controls::KeyedTree tree;
};

void onMenuEditor(std::function<void(frmMenu *)> action)
{
    auto *timer = new QTimer(qApp);
    timer->setInterval(5);
    QObject::connect(timer, &QTimer::timeout, timer, [timer, action] {
        auto *menu = qobject_cast<frmMenu *>(QApplication::activeModalWidget());
        if (!menu || !menu->isVisible())
            return;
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
        db->Execute(QStringLiteral("INSERT INTO Events (EventName, EventTypeID, EventStatusID) VALUES ('Smith', 1, 2)"));
        host.eventID = qint32(db->LastInsertID());
        {
            frmEvents empty(host);
            empty.Display(host.eventID);
            QVERIFY(host.disabled.contains(QStringLiteral("btnMenu")));
        }
        const QVariant subEvent = db->Scalar(QStringLiteral("SELECT MIN(SubEventID) FROM SubEvents WHERE EventTypeID = 1"));
        const QString name =
            db->Scalar(QStringLiteral("SELECT SubEventName FROM SubEvents WHERE SubEventID = ?"), {subEvent}).toString();
        db->Execute(QStringLiteral("INSERT INTO Parties (EventID, SubEventID) VALUES (?, ?)"), {host.eventID, subEvent});
        const qint64 partyID = db->LastInsertID();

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
        QCOMPARE(db->TransactionLevel(), 0);
    }
};

CELEBRIX_TEST_CLASS(SubEventsMenuToolTest)
#include "tst_SubEventsMenu.moc"
