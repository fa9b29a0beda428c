/*
 * Tests the checklists page from tree ticks to grid rows, database writes and printed text. MyPage
 * fills the tables, then open() builds the page on a fake host and displays the planner's
 * checklists or those of one event. Ticked tree nodes decide which rows the grid lists, and the
 * current grid row decides what the add and delete dialogs start with. Results are read from the
 * grid, the tree, the host's button states or the tables. Dialog lambdas and message box answers
 * are queued before the call that needs them, because that call blocks.
 */
#include "CheckListFixture.h"
#include "checklists/CheckListReport.h"
#include "reportslib/Report.h"
#include "FakeHost.h"
#include "ModalHelper.h"
#include "TestRegistry.h"
#include "appinfo.h"
#include "controls/CheckListBox.h"
#include "controls/Fields.h"
#include "controls/Grid.h"
#include "controls/KeyedTree.h"
#include "checklists/frmEditCheckLists.h"
#include "checklists/frmMyChecklists.h"
#include "msgbox.h"
#include "settings.h"
#include "userlocale.h"
#include "reportslib/ReportPreview.h"

#include <QComboBox>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QRadioButton>
#include <QTest>

#include <memory>

namespace {

// Compared with the prompt character by character, so the two spaces after the first full stop
// count.
const QString invalidData = QStringLiteral("Invalid data.  Please enter a valid value for this field.");

// Due dates are counted from today, so day(0) is today and day(5) is five days ahead.
QDate day(int offset)
{
    return QDate::currentDate().addDays(offset);
}

// A wedding type with two events of the planner's checklists, one with a
// sub-event's checklists.
struct MyPage : CheckListFixture
{
    // Declared before page because the page is built on it: members are destroyed in reverse
    // order, so the page goes first and the host after it.
    FakeHost host;
    std::unique_ptr<frmMyChecklists> page;
    qint32 type = eventType(QStringLiteral("Wedding Gala"));
    qint32 dinner = subEvent(type, QStringLiteral("Dinner"));
    qint32 amy = event(type, QStringLiteral("Amy"), 2);
    qint32 zoe = event(type, QStringLiteral("Zoe"), 1);
    // The flag true marks a checklist as the planner's own. Amy gets one for the whole event and
    // two for Dinner, Zoe just one, so ticks can be tested at each level of the tree.
    qint64 amyDay = checkList(amy, 0, QStringLiteral("Day"), true);
    qint64 amyDinnerA = checkList(amy, dinner, QStringLiteral("Tables"), true);
    qint64 amyDinnerB = checkList(amy, dinner, QStringLiteral("Food"), true);
    qint64 zoeDay = checkList(zoe, 0, QStringLiteral("Day"), true);
    // No initialisers here: the constructor body sets all three, and nothing may read them
    // earlier.
    qint64 call, book, eat;

    // What the print command showed: the report's page text.
    QString printed;

    MyPage()
    {
        // The preview hook stands in for a print window: it runs the report and keeps its text in
        // printed. It captures this, so it must not outlive the fixture.
        ReportPreview::Set([this](std::unique_ptr<ReportObject> report, qint32) {
            report->Run();
            printed = report->Dump();
        });
        // The due dates differ on purpose, at one, two and three days ahead plus one task with
        // none, so that the grid's order and the time window can be told from its rows.
        call = task(amyDay, QStringLiteral("Call"), day(1));
        book = task(amyDinnerA, QStringLiteral("Book"), day(2), QTime(10, 30));
        eat = task(amyDinnerB, QStringLiteral("Eat"), {});
        task(zoeDay, QStringLiteral("Zoe's task"), day(3));
    }
    // Drops the hook that holds this fixture's address, so that a later print cannot write into a
    // destroyed object.
    ~MyPage() { ReportPreview::Set({}); }
    // Tests add their extra rows and settings before calling this, so that Display finds them. An
    // eventID of 0 asks for the planner's page of all events. The exposure check returns from
    // open() alone when it fails, in which case Display is not reached.
    void open(bool mine = true, qint32 eventID = 0)
    {
        page = std::make_unique<frmMyChecklists>(host);
        page->resize(1100, 600);
        page->show();
        QVERIFY(QTest::qWaitForWindowExposed(page.get()));
        page->Display({mine, eventID});
    }
    controls::Grid &grid() const { return *page->vsfChecklistItems; }
    controls::KeyedTree &tree() const { return *page->tvwMyCheckLists; }
    int col(const char *key) const { return grid().colIndex(QString::fromLatin1(key)); }
    // Item texts from top to bottom. A checklist without tasks gives an empty string, as its row
    // has no item.
    QStringList tasks() const
    {
        QStringList texts;
        for (int r = 0; r < grid().rowCount(); ++r)
            texts << grid().text(r, col("Item"));
        return texts;
    }
    int rowOf(qint64 itemID) const { return grid().findRow(col("ItemID"), itemID); }
    // Does both halves of a user's tick by hand: the node's state first, then the signal with the
    // same key and state, so that its receivers find the tree already changed.
    void tick(const QString &key, bool checked)
    {
        tree().setChecked(key, checked);
        emit tree().nodeCheck(key, checked);
    }
    // Reads the table instead of the grid, to prove that an edit was written. A column name cannot
    // be a bound parameter, so it is put into the SQL text in quotes, while the ID is bound.
    QVariant stored(qint64 itemID, const char *column) const
    {
        return value(QStringLiteral("SELECT \"%1\" FROM CheckListItems WHERE ItemID = ?").arg(QString::fromLatin1(column)), {itemID});
    }
};

// Joins a prefix and an ID, so key("EVT", 5) gives EVT5. A sub-event belongs to the type and can
// occur in several events, so its node needs both parts: sub-event 3 of event 5 is EVT5SUB3.
QString key(const char *prefix, qint64 id)
{
    return QString::fromLatin1(prefix) + QString::number(id);
}

} // namespace

class MyChecklistsPageTest : public QObject
{
    Q_OBJECT

private slots:
    void theTreeHoldsTypesEventsSubEventsAndCheckLists()
    {
        MyPage p;
        p.open();
        QCOMPARE(p.page->lblHeader->text(), QStringLiteral("My CheckLists"));
        const QString sub = key("EVT", p.amy) + key("SUB", p.dinner);
        // Under each event the checklists of the whole event come first, then the sub-events with
        // theirs.
        QCOMPARE(p.tree().keysInOrder(),
                 (QStringList{key("ETP", p.type), key("EVT", p.amy), key("CHK", p.amyDay), sub, key("CHK", p.amyDinnerA),
                              key("CHK", p.amyDinnerB), key("EVT", p.zoe), key("CHK", p.zoeDay)}));
        QVERIFY(p.tree().node(key("EVT", p.amy))->isExpanded());
        // The default setting ticks the first event type and lists everything under it.
        QVERIFY(p.tree().isChecked(key("CHK", p.zoeDay)));
        // Rows are ordered by due date across events and checklists. Eat has no date and comes
        // first, then one, two and three days ahead.
        QCOMPARE(p.tasks(), (QStringList{"Eat", "Call", "Book", "Zoe's task"}));
        QVERIFY(p.host.isEnabled(QStringLiteral("btnAdd")));
        QVERIFY(p.host.isEnabled(QStringLiteral("btnPrint")));
        QVERIFY(!p.grid().isColumnHidden(p.col("EventName")));
    }

    void ticksPropagateAndRefillTheGrid()
    {
        MyPage p;
        p.open();
        const QString sub = key("EVT", p.amy) + key("SUB", p.dinner);
        // Unticking one checklist unticks each node above it, up to the event type, but leaves its
        // sibling Food ticked. Ticking it again restores the parents, since everything below them
        // is ticked once more.
        p.tick(key("CHK", p.amyDinnerA), false);
        QVERIFY(!p.tree().isChecked(sub));
        QVERIFY(!p.tree().isChecked(key("EVT", p.amy)));
        QVERIFY(!p.tree().isChecked(key("ETP", p.type)));
        QVERIFY(p.tree().isChecked(key("CHK", p.amyDinnerB)));
        QCOMPARE(p.tasks(), (QStringList{"Eat", "Call", "Zoe's task"}));
        p.tick(key("CHK", p.amyDinnerA), true);
        QVERIFY(p.tree().isChecked(key("ETP", p.type)));
        // Downwards a tick covers the whole branch: without Amy, her three checklists leave the
        // grid together.
        p.tick(key("EVT", p.amy), false);
        QCOMPARE(p.tasks(), QStringList{"Zoe's task"});
        p.tick(key("EVT", p.zoe), false);
        QCOMPARE(p.grid().rowCount(), 0);
        QVERIFY(!p.host.isEnabled(QStringLiteral("btnAdd")));
        QVERIFY(!p.host.isEnabled(QStringLiteral("btnDelete")));
        // With nothing ticked the page has no query at all, rather than one that finds no rows.
        QVERIFY(p.page->statement().isEmpty());
    }

    void theSelectChecklistsSettingLeavesAllUnticked()
    {
        MyPage p;
        SaveSetting(QStringLiteral("Celebrix5"), QStringLiteral("Options"), QStringLiteral("Select Checklists"), QStringLiteral("1"));
        p.open();
        QCOMPARE(p.tree().checkedKeys(), QStringList{});
        // Sub-events start collapsed.
        QVERIFY(!p.tree().node(key("EVT", p.amy) + key("SUB", p.dinner))->isExpanded());
        QCOMPARE(p.grid().rowCount(), 0);
    }

    void oneEventsPageHidesTheEventNameAndListsBothKinds()
    {
        MyPage p;
        // A false flag makes this one of the client's checklists. Due today, it has to be listed
        // before Zoe's task, due in three days.
        p.task(p.checkList(p.zoe, 0, QStringLiteral("Client"), false), QStringLiteral("client's"), day(0));
        p.open(false, p.zoe);
        QCOMPARE(p.page->lblHeader->text(), QStringLiteral("Client's CheckLists"));
        QVERIFY(p.grid().isColumnHidden(p.col("EventName")));
        // A tick in this list means the column is hidden; entry 0 is the event name.
        QVERIFY(p.page->lstColumns->isChecked(0));
        QCOMPARE(p.tasks(), (QStringList{"client's", "Zoe's task"}));
    }

    void anEmptyPlannerTreeDisablesTheTools()
    {
        // The plain fixture has no events, unlike MyPage. It is not read again but stays in scope
        // for as long as the page is in use.
        CheckListFixture f;
        FakeHost host;
        frmMyChecklists page(host);
        page.Display({true, 0});
        QCOMPARE(page.tvwMyCheckLists->nodeCount(), 0);
        QVERIFY(!host.isEnabled(QStringLiteral("btnAdd")));
        QVERIFY(!host.isEnabled(QStringLiteral("btnDelete")));
        QVERIFY(!host.isEnabled(QStringLiteral("btnPrint")));
    }

    void printIsOffWithoutTheReport()
    {
        MyPage p;
        // Has to come after MyPage's constructor, which installs a hook, and before open(), so
        // that the page comes up with no preview to print to.
        ReportPreview::Set({});
        p.open();
        QVERIFY(p.host.isEnabled(QStringLiteral("btnAdd")));
        QVERIFY(!p.host.isEnabled(QStringLiteral("btnPrint")));
    }

    void doneIsWrittenAtOnce()
    {
        MyPage p;
        p.open();
        const int row = p.rowOf(p.call);
        // visualRect gives viewport coordinates, so the clicks go to the viewport and not to the
        // grid widget. The same box serves both clicks.
        const QRect box = p.grid().visualRect(p.grid().model()->index(row, p.col("Done")));
        QTest::mouseClick(p.grid().viewport(), Qt::LeftButton, {}, box.center());
        // A ticked Done is stored as -1, not 1; the second click brings it back to 0.
        QCOMPARE(p.stored(p.call, "Done").toInt(), -1);
        QTest::mouseClick(p.grid().viewport(), Qt::LeftButton, {}, box.center());
        QCOMPARE(p.stored(p.call, "Done").toInt(), 0);
    }

    void theDatePopupWritesWhenTheCellIsLeft()
    {
        MyPage p;
        p.open();
        const int row = p.rowOf(p.call);
        p.grid().setCurrentCell(row, p.col("Item"));
        // For this column startEdit opens the date popup over the cell instead of an editor in the
        // grid. Moving to another cell is what closes it and writes the date.
        p.grid().startEdit(row, p.col("DueDate"));
        QVERIFY(p.page->dtmDate->isVisible());
        const QDate wanted = day(5);
        // The popup takes text in the host's format, while the check below compares dates, so the
        // result does not hang on how the date is written.
        p.page->dtmDate->setText(userlocale::Format(wanted, p.host.dateFormat));
        p.grid().setCurrentCell(row, p.col("Item"));
        QVERIFY(!p.page->dtmDate->isVisible());
        QCOMPARE(p.stored(p.call, "DueDate").toDate(), wanted);
        // Escape puts the earlier text back, and nothing changes.
        p.grid().startEdit(row, p.col("DueDate"));
        QVERIFY(p.page->dtmDate->isVisible());
        p.page->dtmDate->setText(QStringLiteral("01/01/2031"));
        QTest::keyClick(p.page->dtmDate, Qt::Key_Escape);
        p.grid().setCurrentCell(row, p.col("Item"));
        QCOMPARE(p.stored(p.call, "DueDate").toDate(), wanted);
    }

    void clearingTheTimeStoresNull()
    {
        MyPage p;
        p.open();
        const int row = p.rowOf(p.book);
        p.grid().setCurrentCell(row, p.col("Item"));
        p.grid().startEdit(row, p.col("Time"));
        QVERIFY(p.page->dtmTime->isVisible());
        // Book is the one fixture task with a time, 10:30, so a null here can only come from the
        // clearing. An emptied box must not be stored as midnight.
        p.page->dtmTime->clear();
        p.grid().setCurrentCell(row, p.col("Item"));
        QVERIFY(p.stored(p.book, "Time").isNull());
    }

    void checklistRowsAndNamesStayReadOnly()
    {
        MyPage p;
        const qint64 empty = p.checkList(p.zoe, 0, QStringLiteral("Empty"), true);
        p.open();
        p.tick(key("CHK", empty), true);
        // A checklist without tasks still has a row: ParentID holds the checklist's ID and ItemID
        // is blank. With no task to write to, neither its date nor its item may be edited.
        const int row = p.grid().findRow(p.col("ParentID"), empty);
        QVERIFY(row >= 0);
        QCOMPARE(p.grid().text(row, p.col("ItemID")), QString());
        p.grid().startEdit(row, p.col("DueDate"));
        QVERIFY(!p.page->dtmDate->isVisible());
        p.grid().startEdit(row, p.col("Item"));
        QVERIFY(!p.grid().isEditing());
        // On a task's row too the event name stays closed, as it belongs to the event and not to
        // the task.
        p.grid().startEdit(p.rowOf(p.call), p.col("EventName"));
        QVERIFY(!p.grid().isEditing());
    }

    void aTaskTextThatIsNoDateIsRefusedInPlace()
    {
        MyPage p;
        p.open();
        const int row = p.rowOf(p.call);
        // Keyboard use of the popup suppresses it: the next edit is in place.
        p.grid().startEdit(row, p.col("DueDate"));
        QTest::keyClick(p.page->dtmDate, Qt::Key_Escape);
        p.grid().startEdit(row, p.col("DueDate"));
        QVERIFY(p.grid().isEditing());
        msgbox::script::answer(vbOK);
        bool refused = false;
        // The signal is emitted by hand with text that is no date. The handler answers through the
        // last argument, which it sets to true to keep the text out, and the stored date must
        // still be tomorrow.
        emit p.grid().validateEdit(row, p.col("DueDate"), QStringLiteral("not a date"), refused);
        QVERIFY(refused);
        QCOMPARE(msgbox::script::prompts().last(), invalidData);
        QCOMPARE(p.stored(p.call, "DueDate").toDate(), day(1));
    }

    void addingATaskMakesItCurrent()
    {
        MyPage p;
        p.open();
        // The current row decides what the dialog starts with: Call is in Day, so Day is offered
        // as the new task's checklist.
        p.grid().setCurrentCell(p.rowOf(p.call), p.col("Item"));
        onNextModal([](QDialog *d) {
            auto *dialog = static_cast<frmEditCheckLists *>(d);
            QCOMPARE(dialog->cboCheckLists[0]->currentText(), QStringLiteral("Day"));
            QTest::keyClicks(dialog->txtCheckListItem, QStringLiteral("  Rehearse  "));
            dialog->cmdButton[0]->click();
        });
        p.page->Add();
        // The query matches the trimmed text exactly. If no such row was stored, the value
        // converts to 0 and the next check fails.
        const qint64 id = p.value(QStringLiteral("SELECT ItemID FROM CheckListItems WHERE Item = 'Rehearse'")).toLongLong();
        QVERIFY(id > 0);
        QVERIFY(p.stored(id, "DueDate").isNull());
        QCOMPARE(p.grid().currentRow(), p.rowOf(id));
    }

    void addingACheckListToAnEventWithoutADate()
    {
        MyPage p;
        const qint64 def = p.defaultList(p.type, 0, QStringLiteral("Extra"), true);
        p.defaultTask(def, QStringLiteral("from the default"));
        p.db->Execute(QStringLiteral("UPDATE Events SET EventStartDate = NULL WHERE EventID = ?"), {p.zoe});
        p.open();
        // Finds a row through its ParentID, the checklist it belongs to, which makes Zoe the event
        // that the dialog adds to.
        p.grid().setCurrentCell(p.grid().findRow(p.col("ParentID"), p.zoeDay), p.col("Item"));
        onNextModal([](QDialog *d) {
            auto *dialog = static_cast<frmEditCheckLists *>(d);
            dialog->optCheckList[1]->click();
            QCOMPARE(dialog->cboCheckLists[1]->currentText(), QStringLiteral("Extra"));
            dialog->cmdButton[0]->click();
        });
        msgbox::script::answer(vbOK);
        p.page->Add();
        QCOMPARE(msgbox::script::prompts().last(),
                 QStringLiteral("Checklists cannot be added to an event that does not have a start date. You need to go to the "
                                "Zoe and enter a start date before you can add checklists for this event."));
        // The missing date does not undo the adding: the checklist is created, ticked and placed
        // under Zoe, but the default's task is not copied, hence the count of 0.
        const qint64 id = p.value(QStringLiteral("SELECT CheckListID FROM CheckLists WHERE CheckListName = 'Extra'")).toLongLong();
        QVERIFY(p.tree().isChecked(key("CHK", id)));
        QCOMPARE(p.tree().parentKey(key("CHK", id)), key("EVT", p.zoe));
        QCOMPARE(p.count(QStringLiteral("SELECT COUNT(*) FROM CheckListItems WHERE CheckListID = ?"), {id}), 0);
    }

    void aCheckListOfASubEventWithoutAPartyDate()
    {
        MyPage p;
        const qint32 dance = p.subEvent(p.type, QStringLiteral("Dance"));
        const qint32 party = p.party(p.zoe, dance, QDate::currentDate().addDays(9));
        p.defaultTask(p.defaultList(p.type, dance, QStringLiteral("Floor"), true), QStringLiteral("Test the sound"));
        p.open();
        p.grid().setCurrentCell(p.grid().findRow(p.col("ParentID"), p.zoeDay), p.col("Item"));
        onNextModal([&p, party](QDialog *d) {
            auto *dialog = static_cast<frmEditCheckLists *>(d);
            // Zoe has no Dance checklist, so picking Dance is enough to bring up its default
            // Floor; the checklist option need not be clicked.
            dialog->cboSubEvents->setCurrentIndex(dialog->cboSubEvents->findText(QStringLiteral("Dance")));
            QCOMPARE(dialog->cboCheckLists[1]->currentText(), QStringLiteral("Floor"));
            // The party's date is cleared elsewhere while the dialog is open.
            p.db->Execute(QStringLiteral("UPDATE Parties SET \"Date\" = NULL WHERE PartyID = ?"), {party});
            dialog->cmdButton[0]->click();
        });
        msgbox::script::answer(vbOK);
        p.page->Add();
        // For a sub-event the prompt asks for the party's date, not the event's start date, and
        // names both as Zoe:Dance.
        QCOMPARE(msgbox::script::prompts().last(),
                 QStringLiteral("Checklists cannot be added to an event that does not have a date. You need to go to the "
                                "Zoe:Dance and enter a date before you can add checklists for this event."));
        const qint64 id = p.value(QStringLiteral("SELECT CheckListID FROM CheckLists WHERE CheckListName = 'Floor'")).toLongLong();
        // The sub-event's node is made for it.
        QCOMPARE(p.tree().parentKey(key("CHK", id)), key("EVT", p.zoe) + key("SUB", dance));
        QVERIFY(p.tree().isChecked(key("CHK", id)));
        // Without copied tasks the new checklist must still show up as a row of its own.
        QVERIFY(p.grid().findRow(p.col("ParentID"), id) >= 0);
    }

    void aWholeEventCheckListGetsItsDatedTasks()
    {
        MyPage p;
        p.defaultTask(p.defaultList(p.type, 0, QStringLiteral("Extra"), true), QStringLiteral("On the day"));
        p.open();
        p.grid().setCurrentCell(p.rowOf(p.call), p.col("Item"));
        onNextModal([](QDialog *d) {
            auto *dialog = static_cast<frmEditCheckLists *>(d);
            dialog->optCheckList[1]->click();
            dialog->cmdButton[0]->click();
        });
        p.page->Add();
        const qint64 id = p.value(QStringLiteral("SELECT CheckListID FROM CheckLists WHERE CheckListName = 'Extra'")).toLongLong();
        // This event has a date, so no prompt is scripted and the default's task is copied with a
        // due date, which in this set-up is today.
        QCOMPARE(p.value(QStringLiteral("SELECT DueDate FROM CheckListItems WHERE CheckListID = ?"), {id}).toDate(),
                 QDate::currentDate());
        // The new checklist goes behind Amy's existing Day, and the current row moves to it.
        QCOMPARE(p.tree().childKeys(key("EVT", p.amy)).first(), key("CHK", p.amyDay));
        QCOMPARE(p.grid().text(p.grid().currentRow(), p.col("ParentID")).toLongLong(), id);
    }

    void deletingATaskOrACheckList()
    {
        MyPage p;
        p.open();
        p.grid().setCurrentCell(p.rowOf(p.call), p.col("Item"));
        onNextModal([](QDialog *d) {
            auto *dialog = static_cast<frmEditCheckLists *>(d);
            QVERIFY(dialog->optCheckList[0]->isChecked());
            QCOMPARE(dialog->txtCheckListItem->text(), QStringLiteral("Call"));
            QVERIFY(!dialog->txtCheckListItem->isEnabled());
            dialog->cmdButton[0]->click();
        });
        // Deleting the only task of Day leaves the checklist itself in the tree.
        p.page->Delete();
        QCOMPARE(p.count(QStringLiteral("SELECT COUNT(*) FROM CheckListItems WHERE ItemID = ?"), {p.call}), 0);
        QVERIFY(p.tree().hasNode(key("CHK", p.amyDay)));
        p.grid().setCurrentCell(p.rowOf(p.book), p.col("Item"));
        onNextModal([](QDialog *d) {
            auto *dialog = static_cast<frmEditCheckLists *>(d);
            // Starting from a task's row, the user can switch to its checklist. Deleting that
            // removes the tree node and the tasks in it, here Book.
            dialog->optCheckList[1]->click();
            dialog->cmdButton[0]->click();
        });
        p.page->Delete();
        QVERIFY(!p.tree().hasNode(key("CHK", p.amyDinnerA)));
        QCOMPARE(p.count(QStringLiteral("SELECT COUNT(*) FROM CheckListItems WHERE ItemID = ?"), {p.book}), 0);
        // The emptied checklist stays listed as a row of its own.
        QCOMPARE(p.tasks(), (QStringList{"", "Eat", "Zoe's task"}));
    }

    void theWindowIsCheckedAndStored()
    {
        MyPage p;
        p.open();
        // Box 0 is the "From:" date and box 1 the "To:" date. Five days ahead to one day ahead is
        // the wrong way round, so Refresh complains and empties the second box.
        p.page->dtmTimeFrame[0]->setText(userlocale::Format(day(5), p.host.dateFormat));
        p.page->dtmTimeFrame[1]->setText(userlocale::Format(day(1), p.host.dateFormat));
        msgbox::script::answer(vbOK);
        p.page->cmdRefresh->click();
        QCOMPARE(msgbox::script::prompts().last(), QStringLiteral("The \"From:\" date cannot be later than the \"To:\" date."));
        QCOMPARE(p.page->dtmTimeFrame[1]->text(), QString());
        p.page->dtmTimeFrame[0]->setText(userlocale::Format(day(2), p.host.dateFormat));
        p.page->cmdRefresh->click();
        // From two days ahead with no end, Call at one day drops out. Book falls on the limit
        // itself and stays, and Eat stays because a task without a date passes the window.
        QCOMPARE(p.tasks(), (QStringList{"Eat", "Book", "Zoe's task"}));
        // A valid window is kept in the settings as text, in the host's date format.
        QCOMPARE(GetSetting(QStringLiteral("Celebrix5"), QStringLiteral("CheckLists"), QStringLiteral("DateFrom")),
                 userlocale::Format(day(2), p.host.dateFormat));
    }

    void printSettingsFollowTheGrid()
    {
        MyPage p;
        p.host.eventName = QStringLiteral("Zoe");
        p.open(false, p.zoe);
        p.page->optChkLstDisplay[1]->click();
        p.page->dtmTimeFrame[0]->clear();
        p.page->dtmTimeFrame[1]->clear();
        // Refresh rebuilds the query from the option and the two empty dates, which the print
        // settings then have to share.
        p.page->cmdRefresh->click();
        p.page->lstColumns->setChecked(2, true);
        p.page->lstColumns->setChecked(3, true);
        const ChecklistPrint print = p.page->PrintSettings();
        QCOMPARE(print.Title, QStringLiteral("Zoe"));
        QCOMPARE(print.ReportName, QStringLiteral("Checklists"));
        // One event's page puts the event's name in the title and the filter in Criteria. The
        // double space and the trailing space are part of the expected text.
        QCOMPARE(print.Criteria, QStringLiteral("Items To Do  (No Time Frame) "));
        QCOMPARE(print.SQLWhere, p.page->statement());
        // Entries 2 and 3 were ticked above and hide the time and the assigned person. The event
        // name is hidden by the page itself, as it shows a single event.
        QVERIFY(print.HideEventName && print.HideTime && print.HideAssignedTo && !print.HideChecklistName);
        p.page->Unload();

        // Building a second fixture replaces the preview hook, so from here on reports land in
        // planner.printed. Being declared later, planner is also destroyed before p.
        MyPage planner;
        planner.open();
        planner.page->dtmTimeFrame[0]->setText(QStringLiteral("01/02/2030"));
        planner.page->dtmTimeFrame[1]->setText(QStringLiteral("03/04/2030"));
        // Refresh is not clicked after the dates are typed, so PrintSettings takes them from the
        // boxes. On the planner's page the filter goes into ReportName and Criteria stays empty.
        const ChecklistPrint mine = planner.page->PrintSettings();
        QCOMPARE(mine.Title, QStringLiteral("My Checklists"));
        QCOMPARE(mine.ReportName, QStringLiteral("All Items  (From 01/02/2030 to 03/04/2030)"));
        QCOMPARE(mine.Criteria, QString());
        planner.page->dtmTimeFrame[0]->clear();
        planner.page->dtmTimeFrame[1]->clear();
        planner.page->lstColumns->setChecked(0, true);
        // Empties the window again before printing; otherwise the 2030 dates would take part in
        // choosing the rows.
        planner.page->cmdRefresh->click();
        planner.page->PrintChecklist();
        // The report lists the grid's rows in the grid's order, without the hidden column.
        QStringList printedItems;
        // Takes the text after the first colon and space of each item line, so a line ending in
        // "txtItem: Eat" gives Eat. A colon inside the task's own text would be kept.
        for (const QString &line : planner.printed.split(u'\n'))
            if (line.contains(QStringLiteral(" txtItem: ")))
                printedItems << line.mid(line.indexOf(QStringLiteral(": ")) + 2);
        QCOMPARE(printedItems, planner.tasks());
        QVERIFY(planner.printed.contains(QStringLiteral("lblTitle: My Checklists")));
        QVERIFY(!planner.printed.contains(QStringLiteral("txtEventName: ")));
        // The time is Book's, the only one in the fixture, printed in the 12-hour form.
        QVERIFY(planner.printed.contains(QStringLiteral("txtTime: 10:30 AM")));
        // Unticking the event type clears the whole tree, so printing has to stop at a message
        // instead of showing an empty report.
        planner.tick(QStringLiteral("ETP") + QString::number(planner.type), false);
        msgbox::script::answer(vbOK);
        planner.page->PrintChecklist();
        QCOMPARE(msgbox::script::prompts().last(), QStringLiteral("Nothing to Print!"));
    }
};

CELEBRIX_TEST_CLASS(MyChecklistsPageTest)
#include "tst_MyChecklistsPage.moc"
