/*
 * Runs the dialog that adds or deletes a checklist or task, through its static Add and Delete
 * calls, against a small set of database rows. Those calls block while the dialog is open, so each
 * test first queues a lambda that fills in and closes the window, then checks the returned choice,
 * the argument struct or the tables. For the Add tests Dialog supplies the rows and does the
 * queueing; the Delete test queues its own lambdas. A message box answer has to be scripted before
 * the click that raises the box.
 */
#include "CheckListFixture.h"
#include "ModalHelper.h"
#include "TestRegistry.h"
#include "appinfo.h"
#include "controls/Fields.h"
#include "checklists/frmEditCheckLists.h"
#include "msgbox.h"

#include <QComboBox>
#include <QLineEdit>
#include <QPushButton>
#include <QRadioButton>
#include <QTest>

#include <functional>

namespace {

// An event of a type with a dinner party (dated) and a dance party (not),
// one checklist of the whole event and defaults for both.
struct Dialog : CheckListFixture
{
    // Initialisers run in declaration order and feed each other: type has to come before the
    // sub-events and the event, and used before day, which ties the checklist to its default.
    qint32 type = eventType(QStringLiteral("Gala"));
    qint32 dinner = subEvent(type, QStringLiteral("Dinner"));
    qint32 dance = subEvent(type, QStringLiteral("Dance"));
    qint32 ball = event(type, QStringLiteral("Ball"), 2);
    qint64 used = defaultList(type, 0, QStringLiteral("Day"), true);
    qint64 spare = defaultList(type, 0, QStringLiteral("Extra"), false);
    qint64 dinnerDefault = defaultList(type, dinner, QStringLiteral("Dinner list"), true);
    qint64 day = checkList(ball, 0, QStringLiteral("Day"), true, used);

    Dialog()
    {
        // Dinner's party is 30 days ahead and Dance's has no date, which keeps Dance out of the
        // dialog's sub-event list.
        party(ball, dinner, QDate::currentDate().addDays(30));
        party(ball, dance, {});
        task(day, QStringLiteral("Call the band"), {});
    }

    // Queues act for the next modal dialog, then opens that dialog with Add. The cast is
    // unchecked, so nothing else modal may open first, and each act ends by closing the window
    // with a button or reject(). args goes in and out: Add writes the chosen name and IDs back
    // into it.
    int add(frmEditCheckLists::AddArgs &args, bool mine, const std::function<void(frmEditCheckLists *)> &act)
    {
        onNextModal([act](QDialog *d) { act(static_cast<frmEditCheckLists *>(d)); });
        return frmEditCheckLists::Add(args, *db, mine, QStringLiteral("MM/dd/yyyy"), QStringLiteral("h:nn AP"));
    }
};

} // namespace

class EditCheckListsTest : public QObject
{
    Q_OBJECT

private slots:
    void aTaskIsAddedTrimmedWithItsDateAndTime()
    {
        Dialog d;
        frmEditCheckLists::AddArgs args;
        args.EventID = d.ball;
        args.CheckListName = QStringLiteral("Day");
        const int result = d.add(args, true, [&](frmEditCheckLists *w) {
            QCOMPARE(w->windowTitle(), QStringLiteral("Add Checklist or Task"));
            QVERIFY(w->optCheckList[0]->isChecked());
            QVERIFY(!w->cmdButton[0]->isEnabled());
            // Only the dated party's sub-event is offered besides the whole event.
            QCOMPARE(w->cboSubEvents->count(), 2);
            QCOMPARE(w->cboSubEvents->itemText(1), QStringLiteral("Dinner"));
            QTest::keyClicks(w->txtCheckListItem, QStringLiteral("   "));
            // Blanks alone leave OK off. After the next keys the box holds the blanks, the words
            // and two more blanks, and only "Book the hall" may reach args and the table.
            QVERIFY(!w->cmdButton[0]->isEnabled());
            QTest::keyClicks(w->txtCheckListItem, QStringLiteral("Book the hall  "));
            QVERIFY(w->cmdButton[0]->isEnabled());
            // Both texts follow the formats passed to Add: 05/06/2031 read as MM/dd/yyyy is 6 May,
            // and 6:30 PM is stored as 18:30.
            w->dtmDate->setText(QStringLiteral("05/06/2031"));
            w->dtmTime->setText(QStringLiteral("6:30 PM"));
            w->cboAssignedTo->setEditText(QStringLiteral("Ann"));
            w->cmdButton[0]->click();
        });
        QCOMPARE(result, int(frmEditCheckLists::TaskChosen));
        QCOMPARE(args.Item, QStringLiteral("Book the hall"));
        // Only the name Day was passed in, so the ID was looked up by the dialog.
        QCOMPARE(args.CheckListID, d.day);
        ado::Recordset rs = d.db->Open(QStringLiteral("SELECT * FROM CheckListItems WHERE ItemID = ?"), {args.TaskID});
        QCOMPARE(rs["Item"].toString(), QStringLiteral("Book the hall"));
        QCOMPARE(rs["DueDate"].toDate(), QDate(2031, 5, 6));
        QCOMPARE(rs["Time"].toTime(), QTime(18, 30));
        QCOMPARE(rs["AssignedTo"].toString(), QStringLiteral("Ann"));
    }

    void aDuplicateTaskIsRefused()
    {
        Dialog d;
        frmEditCheckLists::AddArgs args;
        args.EventID = d.ball;
        msgbox::script::answer(vbOK);
        const int result = d.add(args, true, [&](frmEditCheckLists *w) {
            // The blanks around the text must not hide the match with the fixture's task.
            QTest::keyClicks(w->txtCheckListItem, QStringLiteral(" Call the band "));
            w->cmdButton[0]->click();
            QVERIFY(w->isVisible());
            QCOMPARE(msgbox::script::prompts().last(),
                     QStringLiteral("An item already exists with the same name in the Day checklist!"));
            // The refusal leaves the dialog open, so Cancel ends it. The count of 1 below is the
            // fixture's own task.
            w->cmdButton[1]->click();
        });
        QCOMPARE(result, int(frmEditCheckLists::Cancelled));
        QCOMPARE(d.count(QStringLiteral("SELECT COUNT(*) FROM CheckListItems")), 1);
    }

    void aCheckListFromAnUnusedDefault()
    {
        Dialog d;
        frmEditCheckLists::AddArgs args;
        args.EventID = d.ball;
        const int result = d.add(args, false, [&](frmEditCheckLists *w) {
            QVERIFY(!w->cboEvents->isEnabled());
            w->optCheckList[1]->click();
            // Defaults of both kinds the event does not have yet.
            QCOMPARE(w->cboCheckLists[1]->count(), 1);
            // Of the three defaults, Day is already used by the event and Dinner list belongs to a
            // sub-event, which leaves Extra.
            QCOMPARE(w->cboCheckLists[1]->currentText(), QStringLiteral("Extra"));
            QVERIFY(w->cmdButton[0]->isEnabled());
            w->cmdButton[0]->click();
        });
        QCOMPARE(result, int(frmEditCheckLists::CheckListChosen));
        QCOMPARE(args.CheckListName, QStringLiteral("Extra"));
        ado::Recordset rs = d.db->Open(QStringLiteral("SELECT * FROM CheckLists WHERE CheckListID = ?"), {args.CheckListID});
        QCOMPARE(rs["DefCheckListID"].toLongLong(), d.spare);
        QCOMPARE(rs["MyCheckList"].toInt(), 0); // the page's kind, whatever the default's
    }

    // Ball has a Dinner party but no Dinner checklist, so there is nothing to put a task in: the
    // task choice is off and the checklist choice is preselected with Dinner's own default.
    void aSubEventWithoutCheckListsOffersOnlyTheCheckList()
    {
        Dialog d;
        frmEditCheckLists::AddArgs args;
        args.EventID = d.ball;
        args.SubEventID = d.dinner;
        d.add(args, true, [&](frmEditCheckLists *w) {
            QCOMPARE(w->cboSubEvents->currentText(), QStringLiteral("Dinner"));
            QVERIFY(!w->optCheckList[0]->isEnabled());
            QVERIFY(w->optCheckList[1]->isChecked());
            QCOMPARE(w->cboCheckLists[1]->currentText(), QStringLiteral("Dinner list"));
            w->reject();
        });
        QCOMPARE(d.count(QStringLiteral("SELECT COUNT(*) FROM CheckLists")), 1);
    }

    void okStaysOffWithoutAnEvent()
    {
        Dialog d;
        frmEditCheckLists::AddArgs args; // the clients' page of no event
        const int result = d.add(args, false, [&](frmEditCheckLists *w) {
            QCOMPARE(w->cboEvents->count(), 0);
            // In the first test typed text turned OK on; here the empty event list holds it off.
            QTest::keyClicks(w->txtCheckListItem, QStringLiteral("Task"));
            QVERIFY(!w->cmdButton[0]->isEnabled());
            w->reject();
        });
        QCOMPARE(result, int(frmEditCheckLists::Cancelled));
    }

    void deleteOffersTheRowsTaskOrCheckList()
    {
        Dialog d;
        frmEditCheckLists::DeleteArgs args;
        args.EventID = d.ball;
        args.CheckListID = d.day;
        args.CheckListName = QStringLiteral("Day");
        // No ItemID is set yet, so the arguments describe a checklist without a task and the task
        // choice is off.
        onNextModal([](QDialog *dialog) {
            auto *w = static_cast<frmEditCheckLists *>(dialog);
            QCOMPARE(w->windowTitle(), QStringLiteral("Delete Checklist or Task"));
            QVERIFY(!w->optCheckList[0]->isEnabled());
            QVERIFY(w->optCheckList[1]->isChecked());
            QVERIFY(w->cmdButton[0]->isEnabled());
            w->cmdButton[0]->click();
        });
        // Delete is given no database. It only reports which choice was confirmed, and removing
        // the rows is left to the caller.
        QCOMPARE(frmEditCheckLists::Delete(args, true, QStringLiteral("MM/dd/yyyy"), QStringLiteral("h:nn AP")),
                 int(frmEditCheckLists::CheckListChosen));
        // The same arguments now describe a task's row, which preselects the task. The second call
        // needs a lambda of its own.
        args.ItemID = 1;
        args.ChecklistItem = QStringLiteral("Call the band");
        args.ItemsExist = true;
        onNextModal([](QDialog *dialog) {
            auto *w = static_cast<frmEditCheckLists *>(dialog);
            QVERIFY(w->optCheckList[0]->isChecked());
            QCOMPARE(w->txtCheckListItem->text(), QStringLiteral("Call the band"));
            QVERIFY(!w->cboEvents->isEnabled());
            w->cmdButton[0]->click();
        });
        QCOMPARE(frmEditCheckLists::Delete(args, true, QStringLiteral("MM/dd/yyyy"), QStringLiteral("h:nn AP")),
                 int(frmEditCheckLists::TaskChosen));
        QCOMPARE(d.count(QStringLiteral("SELECT COUNT(*) FROM CheckLists")), 1); // the dialog deletes nothing
    }
};

// The class uses Q_OBJECT inside a .cpp file, so the .moc made from this same file has to be
// included below, or its meta-object code would be missing at link time.
CELEBRIX_TEST_CLASS(EditCheckListsTest)
#include "tst_EditCheckLists.moc"
