/*
 * Drives the default checklists page as a user would, through its tree, grid, menu commands and
 * dialogs, and compares what it shows with what is stored. DefaultsPage prepares the records first
 * and creates the page in open(), so a test can add rows that the page must find when it loads.
 * Dialogs and message boxes block the call that opens them, so their answers are queued before
 * that call. Tree and grid edits are simulated by emitting the control's signal, whose reference
 * arguments carry the page's verdict back.
 */
#include "CheckListFixture.h"
#include "FakeHost.h"
#include "ModalHelper.h"
#include "TestRegistry.h"
#include "controls/Grid.h"
#include "controls/KeyedTree.h"
#include "checklists/frmDefaultCheckLists.h"
#include "msgbox.h"
#include "setup/frmAddParentChild.h"

#include <QComboBox>
#include <QGroupBox>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QRadioButton>
#include <QTest>

#include <memory>

namespace {

// Prompts are compared as whole strings, so the double space counts.
const QString defaultsInvalidData = QStringLiteral("Invalid data.  Please enter a valid value for this field.");

// Builds the tree key of a record from a prefix and its ID: ETP for an event type, SUB for a
// sub-event and CHK for a checklist. Sub-event 7 has the key SUB7. The prefix keeps records of
// different tables with equal IDs apart.
QString defaultKey(const char *prefix, qint64 id)
{
    return QString::fromLatin1(prefix) + QString::number(id);
}

struct DefaultsPage : CheckListFixture
{
    // Declared ahead of the page, which is constructed with it, so the host is destroyed after the
    // page.
    FakeHost host;
    std::unique_ptr<frmDefaultCheckLists> page;
    qint32 type = eventType(QStringLiteral("Gala"));
    qint32 dinner = subEvent(type, QStringLiteral("Dinner"));
    qint32 dance = subEvent(type, QStringLiteral("Dance"));
    qint64 whole = defaultList(type, 0, QStringLiteral("Whole"), true);
    qint64 dinnerList = defaultList(type, dinner, QStringLiteral("Dinner Day"), true);
    qint64 clients = defaultList(type, 0, QStringLiteral("For Clients"), false);

    // The numbers after each text are month, week, day and sort order. "early" is one month before
    // the event, "middle" five weeks before it, and "late" has zero offsets with sort order 1. The
    // host's event type is the one the page selects on opening.
    DefaultsPage()
    {
        host.setupEventType = QStringLiteral("Gala");
        defaultTask(dinnerList, QStringLiteral("late"), 0, 0, 0, 1);
        defaultTask(dinnerList, QStringLiteral("early"), -1, 0, 0, 0);
        defaultTask(dinnerList, QStringLiteral("middle"), 0, -5, 0, 0);
    }
    void open(bool mine = true)
    {
        page = std::make_unique<frmDefaultCheckLists>(host);
        page->resize(900, 500);
        page->show();
        QVERIFY(QTest::qWaitForWindowExposed(page.get()));
        page->Display({mine});
    }
    controls::KeyedTree &tree() const { return *page->tvwChecklists; }
    controls::Grid &grid() const { return *page->vsfCheckListItems; }
    // Selects the node before emitting the signal, so a handler that reads the tree's selection
    // finds the clicked node.
    void click(const QString &nodeKey)
    {
        tree().selectNode(nodeKey);
        emit tree().nodeClick(tree().node(nodeKey));
    }
    QStringList items() const
    {
        QStringList texts;
        for (int r = 0; r < grid().rowCount(); ++r)
            texts << grid().text(r, 2);
        return texts;
    }
    // Answers the next two-level dialog: the level and, for Add, the text.
    static void answer(int level, const QString &text = {})
    {
        // The cast is unchecked: the next modal dialog has to be frmAddParentChild, so this must
        // be queued directly before the call that opens it. Typing into a level's text box is
        // enough to choose that level, while without a text its option button is clicked. Button 0
        // confirms.
        onNextModal([level, text](QDialog *d) {
            auto *dialog = static_cast<frmAddParentChild *>(d);
            if (!text.isEmpty())
                QTest::keyClicks(dialog->txtValue[level], text);
            else
                dialog->optPC[level]->click();
            dialog->cmdButton[0]->click();
        });
    }
};

} // namespace

class DefaultCheckListsPageTest : public QObject
{
    Q_OBJECT

private slots:
    void theTreeAndBannerFollowTheKind()
    {
        DefaultsPage p;
        p.open();
        QCOMPARE(p.page->lblHeader->text(), QStringLiteral("My Default Checklists"));
        QCOMPARE(p.page->cboEvents->currentText(), QStringLiteral("Gala"));
        // Sub-events come by name, so "Dance" precedes "Dinner" although it was created later, and
        // it is shown even without checklists. The type's own checklist follows the sub-events.
        // The client checklist is absent from the planner's tree.
        QCOMPARE(p.tree().keysInOrder(), (QStringList{defaultKey("ETP", p.type), defaultKey("SUB", p.dance), defaultKey("SUB", p.dinner),
                                                      defaultKey("CHK", p.dinnerList), defaultKey("CHK", p.whole)}));
        QCOMPARE(p.tree().selectedKey(), defaultKey("ETP", p.type));
        // The event type node is selected at first. It can't be deleted here, and without a
        // checklist the items area stays disabled.
        QVERIFY(!p.host.isEnabled(QStringLiteral("btnDelete")));
        QCOMPARE(p.page->szrCheckListItems->title(), QStringLiteral("No Checklist Selected"));
        QVERIFY(!p.page->szrCheckListItems->isEnabled());
        p.page->Unload();

        DefaultsPage c;
        c.open(false);
        QCOMPARE(c.page->lblHeader->text(), QStringLiteral("Default Checklists for Clients"));
        QVERIFY(c.tree().hasNode(defaultKey("CHK", c.clients)));
        QVERIFY(!c.tree().hasNode(defaultKey("CHK", c.whole)));
        // The first entry of the list stands for no event type, and choosing it clears the type
        // remembered by the host.
        c.page->cboEvents->setCurrentIndex(0);
        QCOMPARE(c.host.setupEventType, QString());
    }

    // Offsets are compared column by column, not added up to a date. Five weeks is longer than one
    // month, yet "early" with month -1 precedes "middle" with month 0 and week -5. Week then
    // separates "middle" from "late". The second sort option reverses the order.
    void theItemsGridSortsEachOffsetOnItsOwn()
    {
        DefaultsPage p;
        p.open();
        p.click(defaultKey("CHK", p.dinnerList));
        QCOMPARE(p.page->szrCheckListItems->title(), QStringLiteral("Dinner Day Checklist Items"));
        QVERIFY(p.host.isEnabled(QStringLiteral("btnDelete")));
        QCOMPARE(p.items(), (QStringList{"early", "middle", "late"}));
        p.page->optSort[1]->click();
        QCOMPARE(p.items(), (QStringList{"late", "middle", "early"}));
    }

    void aClearedOrLetteredOffsetIsRefused()
    {
        DefaultsPage p;
        p.open();
        p.click(defaultKey("CHK", p.dinnerList));
        msgbox::script::answer(vbOK);
        bool refused = false;
        // The signal is handled before emit returns, so the flag can be read at once. It has to be
        // reset before the next edit, or an earlier refusal would count for it. Row 0 is "early",
        // the first in sort order, and column 4 is the week.
        emit p.grid().validateEdit(0, 4, QStringLiteral("abc"), refused);
        QVERIFY(refused);
        QCOMPARE(msgbox::script::prompts().last(), defaultsInvalidData);
        refused = false;
        msgbox::script::answer(vbOK);
        emit p.grid().validateEdit(0, 3, QString(), refused);
        QVERIFY(refused);
        refused = false;
        // An accepted value is written to the database during validation, as the query below finds
        // it without a further save. No message box is scripted because none should appear.
        emit p.grid().validateEdit(0, 4, QStringLiteral("-2"), refused);
        QVERIFY(!refused);
        QCOMPARE(p.value(QStringLiteral("SELECT Week FROM DefCheckListItems WHERE CheckListItem = 'early'")).toInt(), -2);
    }

    void addingCheckListsAndTasks()
    {
        DefaultsPage p;
        p.open();
        p.click(defaultKey("CHK", p.dinnerList));
        p.tree().setFocus();
        DefaultsPage::answer(0, QStringLiteral("Second"));
        p.page->Add();
        const qint64 id = p.value(QStringLiteral("SELECT DefCheckListID FROM DefCheckLists WHERE CheckListName = 'Second'")).toLongLong();
        // The new checklist takes its place from the selected node. A checklist of "Dinner" was
        // selected, so the new one belongs to "Dinner" too, and the tree then selects it.
        QCOMPARE(p.value(QStringLiteral("SELECT SubEventID FROM DefCheckLists WHERE DefCheckListID = ?"), {id}).toInt(), p.dinner);
        QCOMPARE(p.tree().parentKey(defaultKey("CHK", id)), defaultKey("SUB", p.dinner));
        QCOMPARE(p.tree().selectedKey(), defaultKey("CHK", id));
        // The same name in the same place is refused and stays in the
        // dialog; cancelled, nothing is stored.
        p.click(defaultKey("CHK", p.dinnerList));
        QString kept;
        // The refusal must leave the dialog open with the typed name. "kept" is filled only while
        // the dialog is still visible, so it stays empty if the dialog closes too early. The
        // message box answer is scripted before the confirming click that raises it, and button 1
        // then cancels so that Add() can return.
        onNextModal([&kept](QDialog *d) {
            auto *dialog = static_cast<frmAddParentChild *>(d);
            QTest::keyClicks(dialog->txtValue[0], QStringLiteral("Second"));
            msgbox::script::answer(vbOK);
            dialog->cmdButton[0]->click();
            if (dialog->isVisible())
                kept = dialog->txtValue[0]->text();
            dialog->cmdButton[1]->click();
        });
        p.page->Add();
        QCOMPARE(msgbox::script::prompts().last(),
                 QStringLiteral("You alreadt have a checklist named Second.  Duplicate names are not allowed."));
        QCOMPARE(kept, QStringLiteral("Second"));
        QCOMPARE(p.count(QStringLiteral("SELECT COUNT(*) FROM DefCheckLists WHERE CheckListName = 'Second'")), 1);
        // A task goes into the selected checklist with zero offsets.
        DefaultsPage::answer(1, QStringLiteral("Tidy up"));
        p.page->Add();
        QCOMPARE(p.items(), (QStringList{"early", "middle", "Tidy up", "late"}));
    }

    // The page gets the edited text and a cancel flag by reference. Setting cancel makes the tree
    // keep the old label, so it has to be set whenever the name is not stored.
    void renamingToBlanksKeepsTheName()
    {
        DefaultsPage p;
        p.open();
        QString text = QStringLiteral("   ");
        bool cancel = false;
        msgbox::script::answer(vbOK);
        emit p.tree().afterLabelEdit(defaultKey("CHK", p.whole), text, cancel);
        QVERIFY(cancel);
        QCOMPARE(msgbox::script::prompts().last(), QStringLiteral("A checklist must have a name."));
        text = QStringLiteral("Dinner Day");
        cancel = false;
        // Stored after the page was opened, so the tree has no node of this name. The refusal must
        // come from the stored records.
        p.defaultList(p.type, 0, QStringLiteral("Taken"), true);
        text = QStringLiteral("Taken");
        msgbox::script::answer(vbOK);
        emit p.tree().afterLabelEdit(defaultKey("CHK", p.whole), text, cancel);
        QVERIFY(cancel);
        QCOMPARE(p.value(QStringLiteral("SELECT CheckListName FROM DefCheckLists WHERE DefCheckListID = ?"), {p.whole}).toString(),
                 QStringLiteral("Whole"));
        // Blanks around a name are removed before it is stored, which is also why a name of blanks
        // alone counts as empty.
        text = QStringLiteral(" Renamed ");
        cancel = false;
        emit p.tree().afterLabelEdit(defaultKey("CHK", p.whole), text, cancel);
        QVERIFY(!cancel);
        QCOMPARE(p.value(QStringLiteral("SELECT CheckListName FROM DefCheckLists WHERE DefCheckListID = ?"), {p.whole}).toString(),
                 QStringLiteral("Renamed"));
    }

    void pastingTwiceIntoOnePlace()
    {
        DefaultsPage p;
        p.open();
        // RightClick sets the node that the menu commands work on and enables the entries that fit
        // it, so it has to precede Copy() and Paste().
        p.page->RightClick(defaultKey("CHK", p.dinnerList));
        QVERIFY(p.page->mnuPopUpCopy->isEnabled());
        p.page->Copy();
        p.page->RightClick(defaultKey("ETP", p.type));
        QVERIFY(!p.page->mnuPopUpPaste->isEnabled()); // a sub-event's checklist goes to sub-events only
        p.page->RightClick(defaultKey("SUB", p.dance));
        QVERIFY(p.page->mnuPopUpPaste->isEnabled());
        p.page->Paste();
        const qint64 copy = p.value(QStringLiteral("SELECT DefCheckListID FROM DefCheckLists WHERE SubEventID = ?"), {p.dance}).toLongLong();
        QCOMPARE(p.tree().selectedKey(), defaultKey("CHK", copy));
        // The copy is selected after pasting and its tasks appear in the source's order, so the
        // offsets were copied along with the texts.
        QCOMPARE(p.items(), (QStringList{"early", "middle", "late"}));
        // The paste moved the selection to the new checklist, so the target has to be chosen
        // again. This time the name is taken, and the prompt names the sub-event and the
        // checklist.
        p.page->RightClick(defaultKey("SUB", p.dance));
        msgbox::script::answer(vbOK);
        p.page->Paste();
        QCOMPARE(msgbox::script::prompts().last(), QStringLiteral("Dance already has a check list named Dinner Day"));
        QCOMPARE(p.count(QStringLiteral("SELECT COUNT(*) FROM DefCheckLists WHERE SubEventID = ?"), {p.dance}), 1);
        // Six is three source tasks plus three in the single copy. The type's other checklists
        // have no tasks, so a further copy would make it nine.
        QCOMPARE(p.count(QStringLiteral("SELECT COUNT(*) FROM DefCheckListItems i INNER JOIN DefCheckLists d ON "
                                         "d.DefCheckListID = i.DefCheckListID WHERE d.EventTypeID = ?"),
                          {p.type}),
                 6);
        // Another event type chosen forgets the copy.
        p.page->cboEvents->setCurrentIndex(0);
        QVERIFY(p.page->copiedKey().isEmpty());
    }

    void deletingADefaultInUseAsksFirst()
    {
        DefaultsPage p;
        const qint32 ball = p.event(p.type, QStringLiteral("Ball"), 2);
        p.checkList(ball, 0, QStringLiteral("Whole"), true, p.whole);
        p.open();
        p.click(defaultKey("CHK", p.whole));
        // The question lists the events that use the checklist, one to a line, because agreeing
        // deletes their checklists too.
        const QString question = QStringLiteral(
            "\nThe checklist Whole is being used in the following events: \nBall\nIf you delete the checklist, the checklist "
            "will be deleted from the events listed.  Are you sure that you want to delete the checklist Whole?");
        p.tree().setFocus();
        // Delete() first opens the level dialog and then the question, so both answers are queued
        // beforehand. Each answer serves one prompt, hence the second pair further down.
        DefaultsPage::answer(0);
        msgbox::script::answer(vbNo);
        p.page->Delete();
        QCOMPARE(msgbox::script::prompts().last(), question);
        QVERIFY(p.tree().hasNode(defaultKey("CHK", p.whole)));
        // After No, the event's checklist must still be there as well as the tree node.
        QCOMPARE(p.count(QStringLiteral("SELECT COUNT(*) FROM CheckLists")), 1);
        DefaultsPage::answer(0);
        msgbox::script::answer(vbYes);
        p.page->Delete();
        QVERIFY(!p.tree().hasNode(defaultKey("CHK", p.whole)));
        QCOMPARE(p.count(QStringLiteral("SELECT COUNT(*) FROM CheckLists")), 0);
        QCOMPARE(p.count(QStringLiteral("SELECT COUNT(*) FROM DefCheckLists WHERE DefCheckListID = ?"), {p.whole}), 0);
    }

    void aDefaultWhoseSubEventIsGoneIsRemoved()
    {
        DefaultsPage p;
        const qint32 gone = p.subEvent(p.type, QStringLiteral("Gone"));
        const qint64 orphan = p.defaultList(p.type, gone, QStringLiteral("Orphan"), true);
        // Removes the sub-event directly, before the page is opened, so the default is left
        // pointing to a record that no longer exists.
        p.db->Execute(QStringLiteral("DELETE FROM SubEvents WHERE SubEventID = ?"), {gone});
        p.open();
        QVERIFY(!p.tree().hasNode(defaultKey("CHK", orphan)));
        // The orphan is deleted from the database when the page loads, not merely hidden in the
        // tree. "Whole" has sub-event 0, which means the type itself, and must not be taken for an
        // orphan.
        QCOMPARE(p.count(QStringLiteral("SELECT COUNT(*) FROM DefCheckLists WHERE DefCheckListID = ?"), {orphan}), 0);
        QCOMPARE(p.count(QStringLiteral("SELECT COUNT(*) FROM DefCheckLists WHERE DefCheckListID = ?"), {p.whole}), 1);
    }
};

CELEBRIX_TEST_CLASS(DefaultCheckListsPageTest)
#include "tst_DefaultCheckListsPage.moc"
