#include "../shell/MainWindowFixture.h"
#include "guests/GuestPages.h"
#include "guests/GuestStore.h"
#include "shell/NodeKeys.h"
#include "TestRegistry.h"
#include "guests/frmAddGuest.h"
#include "guests/frmGuests.h"
#include "msgbox.h"

#include <QComboBox>
#include <QLabel>
#include <QLineEdit>
#include <QListWidget>
#include <QPointer>
#include <QPushButton>
#include <QTest>
#include <QTimer>

namespace {

// The main window with the real guest pages and recording pages for the rest.
struct GuestWindow
{
    MainWindowFixture f{[] {
        QStringList forms = AllForms();
        forms.removeAll(QStringLiteral("frmGuests"));
        forms.removeAll(QStringLiteral("frmImport"));
        return forms;
    }()};

    GuestWindow() { GuestPages::Register(); }
    ~GuestWindow()
    {
        f.window->UnloadActivePage();
        MainWindowFixture::settle();
        PageRegistry::Unregister(QStringLiteral("frmGuests"));
        PageRegistry::Unregister(QStringLiteral("frmImport"));
    }
    frmGuests *guests() const { return qobject_cast<frmGuests *>(f.window->ActivePage()); }
    // The window loaded on an event of its own, its folder opened: the
    // event's guest list.
    frmGuests *openEvent(qint64 &eventID)
    {
        eventID = f.event(QStringLiteral("Smith Wedding"), 2, 1);
        f.load();
        f.window->NodeClicked(NodeKeys::FolderKey(eventID));
        return guests();
    }
};

qint64 addFamily(MainWindowFixture &f, qint64 eventID, const QString &first, const QString &last)
{
    auto db = f.database.open();
    GuestPerson primary;
    primary.GFName = first;
    primary.GLName = last;
    GuestPerson other;
    other.GFName = QStringLiteral("Guest Of ") + first;
    other.GLName = last;
    other.GuestOf = true;
    return GuestStore(*db).addFamily(qint32(eventID), 0, primary, other);
}

} // namespace

class GuestPagesTest : public QObject
{
    Q_OBJECT
private slots:
    // The event folder opens the real guest list for that event; Add on the
    // command bar reaches the page, and the page's tool states reach the bar.
    void eventFolderOpensTheGuestListAndAddReachesIt()
    {
        GuestWindow w;
        MainWindowFixture &f = w.f;
        qint64 smith = 0;
        frmGuests *page = w.openEvent(smith);
        QVERIFY(page);
        QCOMPARE(page->EventID(), qint32(smith));
        QCOMPARE(page->EventTypeID(), 1);
        QCOMPARE(page->lstPGuests->count(), 0);
        QCOMPARE(f.visiblePageTools(), QStringList({"btnAdd", "btnDelete", "btnEMail", "btnSummary"}));
        QVERIFY(f.tool(QStringLiteral("btnAdd"))->isEnabled());
        QVERIFY(!f.tool(QStringLiteral("btnDelete"))->isEnabled());
        QVERIFY(!f.tool(QStringLiteral("btnEMail"))->isEnabled());

        QTimer::singleShot(0, [] {
            auto *dialog = qobject_cast<frmAddGuest *>(QApplication::activeModalWidget());
            QVERIFY(dialog);
            dialog->cboTitle[0]->setEditText(QStringLiteral("Mr."));
            dialog->txtGFName->setText(QStringLiteral("John"));
            dialog->cboGLName->setEditText(QStringLiteral("Adams"));
            dialog->cmdButton[0]->click();
        });
        f.window->OnToolClick(QStringLiteral("btnAdd"));
        QCOMPARE(page->lstPGuests->count(), 1);
        QCOMPARE(page->lstPGuests->currentItem()->text(), QStringLiteral("Adams, John"));
        QCOMPARE(f.database.open()->Scalar(QStringLiteral("SELECT COUNT(*) FROM GroupIDs WHERE EventID = ?"), {smith}).toInt(), 1);
        QVERIFY(f.tool(QStringLiteral("btnDelete"))->isEnabled());

        // An e-mail address typed on the page enables the bar's E-Mail tool.
        page->txtEMail->setText(QStringLiteral("john@example.org"));
        QVERIFY(f.tool(QStringLiteral("btnEMail"))->isEnabled());
    }

    // Before an event is chosen, and once the current one is deleted, the
    // guest list's key opens no page: the work area asks for an event and
    // the page tools stay off, Insert with them. An event chosen once stays
    // the current one: the key then opens its guest list from any page.
    void theGuestListNeedsAnEvent()
    {
        GuestWindow w;
        MainWindowFixture &f = w.f;
        const qint64 smith = f.event(QStringLiteral("Smith Wedding"), 2, 1);
        f.load();
        f.window->show();
        QApplication::setActiveWindow(f.window.get());
        QVERIFY(QTest::qWaitForWindowActive(f.window.get()));
        const QStringList guestTools{"btnAdd", "btnDelete", "btnEMail", "btnSummary"};
        const auto asksForAnEvent = [&] {
            QVERIFY(!f.window->ActivePage());
            QCOMPARE(f.visiblePageTools(), guestTools);
            for (const QString &tool : guestTools)
                QVERIFY2(!f.tool(tool)->isEnabled(), qPrintable(tool));
            const QString notice = f.window->findChild<QLabel *>(QStringLiteral("emptyArea"))->text();
            QVERIFY2(notice.contains(QStringLiteral("Choose an event first")) && notice.contains(QStringLiteral("Master Guest List")),
                     qPrintable(notice));
            QTest::keyClick(f.window->findChild<QLabel *>(QStringLiteral("emptyArea")), Qt::Key_Insert);
            QVERIFY(!QApplication::activeModalWidget());
        };

        QTest::keySequence(f.window.get(), QKeySequence(Qt::CTRL | Qt::Key_1));
        asksForAnEvent();

        f.window->NodeClicked(NodeKeys::FolderKey(smith));
        QVERIFY(w.guests());
        QVERIFY(f.tool(QStringLiteral("btnAdd"))->isEnabled());
        QVERIFY(f.tool(QStringLiteral("btnSummary"))->isEnabled());

        f.window->NodeClicked(NodeKeys::Home);
        QCOMPARE(f.activeForm(), QStringLiteral("frmOverview"));
        QTest::keySequence(f.window.get(), QKeySequence(Qt::CTRL | Qt::Key_1));
        QVERIFY(w.guests());
        QCOMPARE(w.guests()->EventID(), qint32(smith));
        QVERIFY(f.tool(QStringLiteral("btnAdd"))->isEnabled());

        f.window->NodeClicked(NodeKeys::Home);
        f.database.open()->Execute(QStringLiteral("DELETE FROM Events WHERE EventID = ?"), {smith});
        QTest::keySequence(f.window.get(), QKeySequence(Qt::CTRL | Qt::Key_1));
        asksForAnEvent();
        QVERIFY(msgbox::script::shown().isEmpty());
    }

    // A family typed for an event that was deleted meanwhile (on another
    // computer) is refused in the program's words and stays in the dialog;
    // Cancel then leaves everything as it was.
    void aFamilyForADeletedEventStaysInTheDialog()
    {
        GuestWindow w;
        MainWindowFixture &f = w.f;
        qint64 smith = 0;
        frmGuests *page = w.openEvent(smith);
        QVERIFY(page);
        QStringList told;
        QString kept;
        QTimer::singleShot(0, [&] {
            auto *dialog = qobject_cast<frmAddGuest *>(QApplication::activeModalWidget());
            QVERIFY(dialog);
            dialog->txtGFName->setText(QStringLiteral("Lena"));
            dialog->cboGLName->setEditText(QStringLiteral("Björk"));
            f.database.open()->Execute(QStringLiteral("DELETE FROM Events WHERE EventID = ?"), {smith});
            dialog->cmdButton[0]->click();
            told = msgbox::script::prompts();
            if (dialog->isVisible())
                kept = dialog->txtGFName->text() + u' ' + dialog->cboGLName->currentText();
            dialog->cmdButton[1]->click();
        });
        f.window->OnToolClick(QStringLiteral("btnAdd"));
        QCOMPARE(told, QStringList{QStringLiteral("Celebrix could not save this change: the event it belongs to is not in the database. "
                                                  "It may have been deleted, perhaps on another computer.")});
        QCOMPARE(kept, QStringLiteral("Lena Björk"));
        QCOMPARE(page->lstPGuests->count(), 0);
        QCOMPARE(f.database.open()->Scalar(QStringLiteral("SELECT COUNT(*) FROM GuestNames")).toInt(), 0);
    }

    // The main window closes the page even when the focused edit is refused:
    // the edit stays unwritten, the family's label is still generated.
    void anotherPageReplacesTheGuestListWithARefusedEdit()
    {
        GuestWindow w;
        MainWindowFixture &f = w.f;
        const qint64 smith = f.event(QStringLiteral("Smith Wedding"), 2, 1);
        const qint64 adams = addFamily(f, smith, QStringLiteral("Ann"), QStringLiteral("Adams"));
        f.load();
        f.window->show();
        QApplication::setActiveWindow(f.window.get());
        QVERIFY(QTest::qWaitForWindowActive(f.window.get()));
        f.window->NodeClicked(NodeKeys::FolderKey(smith));
        QPointer<frmGuests> page = w.guests();
        QVERIFY(page);
        QCOMPARE(page->txtGName[0]->text(), QStringLiteral("Ann"));
        page->txtGName[1]->setFocus();
        page->txtGName[1]->clear();
        page->txtGName[0]->setFocus();
        QCoreApplication::processEvents();
        page->txtGName[0]->clear();
        f.window->OnToolClick(QStringLiteral("btnImport"));
        QCOMPARE(f.activeForm(), QStringLiteral("frmImport"));
        QCOMPARE(msgbox::script::prompts(), QStringList{QStringLiteral("A person must have at least a first name or a last name!")});
        MainWindowFixture::settle();
        QVERIFY(!page);
        auto db = f.database.open();
        QCOMPARE(db->Scalar(QStringLiteral("SELECT GFName FROM GuestNames WHERE GroupID = ? AND Type = 0"), {adams}).toString(),
                 QStringLiteral("Ann"));
        QVERIFY(!db->Scalar(QStringLiteral("SELECT Label FROM GroupIDs WHERE GroupID = ?"), {adams}).isNull());
    }
};

CELEBRIX_TEST_CLASS(GuestPagesTest)
#include "tst_GuestPages.moc"
