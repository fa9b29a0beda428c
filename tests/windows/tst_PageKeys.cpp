/*
 * Sends real key presses to pages opened in the main window and checks what they set off: a
 * dialog, a question or a change of page. Both tests go through inMainWindow, which calls their
 * lambda only once the window is active, since keyboard focus depends on that. They share one
 * SampleWorld, made in initTestCase, so a test should leave the data as it found it.
 */
#include "ModalHelper.h"
#include "TestRegistry.h"
#include "WindowCatalogue.h"
#include "app/ProgramPages.h"
#include "controls/Grid.h"
#include "guests/frmAddGuest.h"
#include "guests/frmGuests.h"
#include "msgbox.h"
#include "overview/frmOverview.h"
#include "shell/frmMDI.h"

#include <QLabel>
#include <QLineEdit>
#include <QListWidget>
#include <QTest>

#include <memory>

using namespace testsupport;

// The keys of the program's own pages in the main window: they run what
// the pages' tools and links run, with the pages' own questions.
class PageKeysTest : public QObject
{
    Q_OBJECT

    std::unique_ptr<SampleWorld> m_world;

    // The page of the catalogue in the main window, active, for visit.
    bool inMainWindow(const char *name, const std::function<void(frmMDI &)> &visit)
    {
        // The result tells whether the window opened, not whether visit ran: when the window does
        // not become active, visit is skipped. The tests therefore keep a visited flag of their
        // own.
        return openInMainWindow(*m_world, findWindow(QString::fromUtf8(name)), QSize(1024, 740), false, [&](frmMDI &window) {
            QApplication::setActiveWindow(&window);
            if (QTest::qWaitForWindowActive(&window))
                visit(window);
        });
    }

private slots:
    void initTestCase()
    {
        ProgramPages::Register();
        m_world = std::make_unique<SampleWorld>();
    }
    void cleanupTestCase() { m_world.reset(); }

    void insertAddsAGuestAndDeleteAsksFirst()
    {
        bool visited = false;
        QVERIFY(inMainWindow("guest list", [&](frmMDI &window) {
            auto *page = qobject_cast<frmGuests *>(window.ActivePage());
            QVERIFY(page);
            QVERIFY(page->lstPGuests->count() > 0);
            // Counted before Insert, so the comparison after Delete also shows that opening the
            // add dialog left no new family behind.
            const int families = page->lstPGuests->count();
            page->lstPGuests->setCurrentRow(0);
            page->lstPGuests->setFocus(Qt::TabFocusReason);
            bool added = false;
            // Has to be set up before the key press, because the flag is checked as soon as
            // keyClick returns.
            whenShown<frmAddGuest>([&](frmAddGuest &) { added = true; });
            QTest::keyClick(page->lstPGuests, Qt::Key_Insert);
            QVERIFY(added);

            // The dialog took the activation. QApplication::focusWidget looks at the active
            // window, so the main window must be active again before the focus is checked.
            QApplication::setActiveWindow(&window);
            QVERIFY(QTest::qWaitForWindowActive(&window));
            page->lstPGuests->setFocus(Qt::TabFocusReason);
            QCOMPARE(QApplication::focusWidget(), page->lstPGuests);
            // Old prompts are dropped so that the count below starts at zero, and the answer is
            // queued before the key that raises the question.
            msgbox::script::clear();
            msgbox::script::answer(vbNo);
            QTest::keyClick(page->lstPGuests, Qt::Key_Delete);
            QCOMPARE(msgbox::script::prompts().size(), 1);
            QVERIFY(msgbox::script::prompts().first().startsWith(QStringLiteral("Are you sure that you want to remove ")));
            QCOMPARE(page->lstPGuests->count(), families);

            // In a name box Delete deletes text and asks nothing.
            QLineEdit *name = page->txtGName[0];
            // With the cursor at 0 Delete removes the first letter, so "Smith" would become
            // "mith". The prompt count stays at 1, the question asked for the list.
            const QString before = name->text();
            QVERIFY(!before.isEmpty());
            name->setFocus(Qt::TabFocusReason);
            name->setCursorPosition(0);
            QTest::keyClick(name, Qt::Key_Delete);
            QCOMPARE(name->text(), before.mid(1));
            QCOMPARE(msgbox::script::prompts().size(), 1);
            name->setText(before);
            // A failed QVERIFY in a lambda leaves only the lambda, so this last line is reached
            // only when all checks above passed.
            visited = true;
        }));
        QVERIFY(visited);
    }

    void homePageLinksOpenOnTheKeyboard()
    {
        bool visited = false;
        QVERIFY(inMainWindow("home page", [&](frmMDI &window) {
            auto *home = qobject_cast<frmOverview *>(window.ActivePage());
            QVERIFY(home);
            QLabel *calendar = home->lblLink[frmOverview::LinkCalendar];
            calendar->setFocus(Qt::TabFocusReason);
            QTest::keyClick(calendar, Qt::Key_Space);
            QCOMPARE(window.ActivePage()->formName(), QStringLiteral("frmMonthlyCalendar"));

            window.OnToolClick(QStringLiteral("btnHome"));
            // The calendar took the place of the home page, so the page is fetched anew instead of
            // using the earlier pointer.
            home = qobject_cast<frmOverview *>(window.ActivePage());
            QVERIFY(home);
            // Enter on an event's summary link opens the event's client page.
            controls::Grid *events = home->grdEvents[frmOverview::ActiveEvents];
            QVERIFY(events->rowCount() > 0);
            // Looked up by key, so the test does not depend on the order of the columns.
            const int summary = events->colIndex(QStringLiteral("SummaryLink"));
            events->setFocus(Qt::TabFocusReason);
            events->setCurrentCell(0, summary);
            QTest::keyClick(events, Qt::Key_Return);
            QCOMPARE(window.ActivePage()->formName(), QStringLiteral("frmClientDetails"));
            visited = true;
        }));
        QVERIFY(visited);
    }
};

CELEBRIX_TEST_CLASS(PageKeysTest)
#include "tst_PageKeys.moc"
