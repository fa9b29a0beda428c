#include "../shell/MainWindowFixture.h"
#include "guests/GuestPages.h"
#include "guests/GuestStore.h"
#include "shell/NodeKeys.h"
#include "TestRegistry.h"
#include "guests/frmAddGuest.h"
#include "guests/frmGuests.h"
#include "msgbox.h"

#include <QComboBox>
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
        const qint64 smith = f.event(QStringLiteral("Smith Wedding"), 2, 1);
        f.load();
        f.window->NodeClicked(NodeKeys::FolderKey(smith));
        frmGuests *page = w.guests();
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
