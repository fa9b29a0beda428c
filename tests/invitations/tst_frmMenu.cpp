/*
 * Tests the menu editor dialog on a real database: adding, renaming and deleting a party's menu
 * items, the flag that makes a menu selection required, and the ways of closing. The dialog works
 * in a transaction on the connection it is given, so its edits can be seen there before OK and are
 * gone after Cancel. A test fills the tables through Fixture, calls open(), and then acts through
 * simulated clicks and keys. Questions the dialog asks are answered by script, so an answer must
 * be set before the click that raises the question. Afterwards the stored rows, the guests'
 * choices and the transaction level are compared.
 */
#include "Clipping.h"
#include "Fixtures.h"
#include "controls/Grid.h"
#include "TestRegistry.h"
#include "appinfo.h"
#include "invitations/frmMenu.h"
#include "msgbox.h"
#include "RowBuilders.h"

#include <QApplication>
#include <QCheckBox>
#include <QLineEdit>
#include <QPushButton>
#include <QTest>
#include <QTimer>

#include <memory>

using testsupport::ScriptedDialogs;
using testsupport::TempDatabase;

namespace {

// Compared with the shown prompt as a whole, so the double spaces between the sentences count.
const QString CancelQuestion = QStringLiteral(
    "You have made changes.  Are you sure that you want to cancel and lose the changes that you have made?");

// A party of an event with guests who can choose from its menu.
struct Fixture
{
    // Members are destroyed in reverse order: the dialog goes first, while the connection and the
    // temporary database behind it still exist. Keep the dialog last.
    TempDatabase temp;
    ScriptedDialogs dialogs;
    ado::ConnectionPtr db = temp.open();
    qint32 partyID = 0;
    qint32 groupID = 0;
    std::unique_ptr<frmMenu> dialog;

    Fixture()
    {
        const qint32 eventID = testsupport::addEvent(*db, QStringLiteral("Smith"));
        const QVariant subEvent = db->Scalar(QStringLiteral("SELECT MIN(SubEventID) FROM SubEvents"));
        partyID = testsupport::addParty(*db, eventID, subEvent.toInt());
        groupID = qint32(testsupport::addFamily(*db, eventID));
    }
    // Writes straight to the table, past the dialog, so call it before open() for the row to be
    // listed. Rows get rising keys in the order of the calls, which is the order stored() reports.
    qint32 item(const QString &text, bool defaultRow = false)
    {
        db->Execute(QStringLiteral("INSERT INTO Menu (PartyID, MenuItem, DefaultSelection) VALUES (?, ?, ?)"),
                    {partyID, text, defaultRow});
        return qint32(db->LastInsertID());
    }
    // A guest of the party who chose the menu row (0: no choice).
    qint32 guest(qint32 menuID)
    {
        const qint32 guestID = qint32(testsupport::addGuest(*db, groupID, QStringLiteral("Ann"), QString(), 0));
        // The key 0 becomes a null MenuID, the state of a guest who is still undecided.
        db->Execute(QStringLiteral("INSERT INTO Invitees (PartyID, GuestID, MenuID) VALUES (?, ?, ?)"),
                    {partyID, guestID, menuID ? QVariant(menuID) : QVariant()});
        return guestID;
    }
    QVariant choiceOf(qint32 guestID)
    {
        return db->Scalar(QStringLiteral("SELECT MenuID FROM Invitees WHERE GuestID = ?"), {guestID});
    }
    void setRequired(bool required)
    {
        db->Execute(QStringLiteral("UPDATE Parties SET MenuSelectionRequired = ? WHERE PartyID = ?"), {required, partyID});
    }
    bool required()
    {
        return db->Scalar(QStringLiteral("SELECT MenuSelectionRequired FROM Parties WHERE PartyID = ?"), {partyID}).toInt() != 0;
    }
    // The party's rows as "text" (planner's) or "*text" (default), by key.
    QStringList stored()
    {
        QStringList rows;
        // Reads through the connection the dialog uses, so while the dialog is open the result
        // includes rows that are not committed yet. To see what other connections see, a test has
        // to open a second one.
        for (ado::Recordset rs = db->Open(QStringLiteral("SELECT MenuItem, DefaultSelection FROM Menu WHERE PartyID = ? "
                                                         "ORDER BY MenuID"),
                                          {partyID});
             !rs.EOF_(); rs.MoveNext())
            rows << (rs["DefaultSelection"].toInt() ? QStringLiteral("*") : QString()) + rs["MenuItem"].toString();
        return rows;
    }
    void open()
    {
        // The fixture's rows must be written by now, as the dialog is built on them. A failed
        // QVERIFY in here leaves this helper only, not the test that called it.
        dialog = std::make_unique<frmMenu>(QStringLiteral("Reception"), partyID, db);
        dialog->show();
        QVERIFY(QTest::qWaitForWindowExposed(dialog.get()));
        QCoreApplication::processEvents();
    }
    // Button 0 adds a row, 1 deletes the current row, 2 is OK and 3 is Cancel. The tests use these
    // indexes throughout.
    QPushButton *button(int index) const { return dialog->cmdButtons[index]; }
    void click(int index)
    {
        // QTest sends the click to the button even if it is disabled, in which case nothing
        // happens. Events are then processed so that an editor opened by the click is there for
        // the next step.
        QTest::mouseClick(button(index), Qt::LeftButton);
        QCoreApplication::processEvents();
    }
    QLineEdit *editor() const { return qobject_cast<QLineEdit *>(dialog->vsfMenu->activeEditor()); }
    // Types into the item editor that arriving on a row opens.
    void type(const QString &text)
    {
        // The editor may open a little after the row becomes current, so this waits for it. Typing
        // goes in at the cursor and does not replace the text; call clearEditor() first to replace
        // an item.
        QTRY_VERIFY(editor());
        QTest::keyClicks(editor(), text);
    }
    void clearEditor()
    {
        QTRY_VERIFY(editor());
        editor()->selectAll();
        QTest::keyClick(editor(), Qt::Key_Backspace);
    }
    // The texts as the grid lists them from top to bottom. Unlike stored(), this leaves out what
    // the dialog hides, such as the default rows, and shows changes before they are written.
    QStringList gridItems() const
    {
        QStringList items;
        for (int row = 0; row < dialog->vsfMenu->rowCount(); ++row)
            items << dialog->vsfMenu->text(row, QStringLiteral("MenuItem"));
        return items;
    }
};

} // namespace

class MenuEditorTest : public QObject
{
    Q_OBJECT
private slots:
    void showsItsTextsWhole()
    {
        Fixture f;
        f.open();
        QVERIFY2(testsupport::clippedTexts(f.dialog.get()).isEmpty(), qPrintable(testsupport::clippedTexts(f.dialog.get()).join(QStringLiteral("; "))));
    }

    void addsItemsInOneTransaction()
    {
        Fixture f;
        f.open();
        // With no rows there is nothing to delete, so Delete starts disabled.
        QVERIFY(!f.button(1)->isEnabled());
        f.click(0);
        QCOMPARE(f.dialog->vsfMenu->rowCount(), 1);
        // The new row is blank, so Add is held back until it has a text; otherwise blank rows
        // could pile up.
        QVERIFY(!f.button(0)->isEnabled());
        QVERIFY(f.button(1)->isEnabled());
        f.type(QStringLiteral("Beef"));
        QVERIFY(f.button(0)->isEnabled());
        QVERIFY(f.button(2)->isEnabled());
        f.click(0);
        f.type(QStringLiteral("Fish"));
        // A blank editor holds back Add and OK until it has text again.
        f.clearEditor();
        QVERIFY(!f.button(0)->isEnabled());
        QVERIFY(!f.button(2)->isEnabled());
        f.type(QStringLiteral("Salmon"));
        QVERIFY(f.button(2)->isEnabled());
        // Nothing is visible to other connections before OK commits.
        QCOMPARE(f.temp.open()->Scalar(QStringLiteral("SELECT COUNT(*) FROM Menu")).toInt(), 0);
        f.click(2);
        QCOMPARE(f.dialog->result(), int(QDialog::Accepted));
        QCOMPARE(f.stored(), (QStringList{QStringLiteral("Beef"), QStringLiteral("Salmon")}));
        QCOMPARE(f.db->TransactionLevel(), 0);
        // Adding and accepting raise no question or error.
        QVERIFY(msgbox::script::shown().isEmpty());
    }

    void addOnBlankLastRowOnlyMakesItCurrent()
    {
        Fixture f;
        f.item(QStringLiteral("Beef"));
        f.item(QString(QLatin1String("")));
        f.open();
        QCOMPARE(f.gridItems(), (QStringList{QStringLiteral("Beef"), QString()}));
        QCOMPARE(f.dialog->vsfMenu->currentRow(), 0);
        // Trace: the rows are "Beef" and a blank. The first Add moves from row 0 to the blank row
        // 1 and the count stays 2. "Fish" fills that row, so the second Add appends row 2.
        f.click(0); // the last item is blank: no second blank row
        QCOMPARE(f.dialog->vsfMenu->rowCount(), 2);
        QCOMPARE(f.dialog->vsfMenu->currentRow(), 1);
        f.type(QStringLiteral("Fish"));
        f.click(0);
        QCOMPARE(f.dialog->vsfMenu->rowCount(), 3);
        QCOMPARE(f.dialog->vsfMenu->currentRow(), 2);
        f.click(2);
        // "Fish" comes second because it took over the blank row and its key, instead of getting a
        // new key after it.
        QCOMPARE(f.stored(), (QStringList{QStringLiteral("Beef"), QStringLiteral("Fish"), QString()}));
    }

    void deletingTheOnlyUnstoredRowDisablesDelete()
    {
        Fixture f;
        f.open();
        f.click(0);
        // The row was added in this session and no guest can have chosen it, so Delete removes it
        // without a question.
        f.click(1);
        QVERIFY(msgbox::script::shown().isEmpty());
        QCOMPARE(f.dialog->vsfMenu->rowCount(), 0);
        QCOMPARE(f.dialog->vsfMenu->currentRow(), -1);
        QVERIFY(!f.button(1)->isEnabled());
        QVERIFY(f.button(0)->isEnabled());
        // The list is as empty as at the start, yet adding and deleting counts as a change, so
        // Cancel still asks.
        msgbox::script::answer(vbYes);
        f.click(3);
        QCOMPARE(msgbox::script::prompts(), QStringList{CancelQuestion});
        QVERIFY(f.stored().isEmpty());
    }

    // The row above the removed one becomes current, or row 0 when the first was removed. Of three
    // rows, removing 1 makes 0 current and removing 2 makes 1 current. When the last remaining row
    // goes, there is no current row, which the grid reports as -1.
    void removingARowChoosesTheNextCurrent_data()
    {
        QTest::addColumn<int>("rows");
        QTest::addColumn<int>("removed");
        QTest::addColumn<int>("current");
        QTest::addColumn<QStringList>("left");
        QTest::newRow("first of three") << 3 << 0 << 0 << QStringList{QStringLiteral("B"), QStringLiteral("C")};
        QTest::newRow("middle of three") << 3 << 1 << 0 << QStringList{QStringLiteral("A"), QStringLiteral("C")};
        QTest::newRow("last of three") << 3 << 2 << 1 << QStringList{QStringLiteral("A"), QStringLiteral("B")};
        QTest::newRow("only one") << 1 << 0 << -1 << QStringList{};
    }
    void removingARowChoosesTheNextCurrent()
    {
        QFETCH(int, rows);
        QFETCH(int, removed);
        QFETCH(int, current);
        QFETCH(QStringList, left);
        Fixture f;
        // Names the items "A", "B" and "C" by their position, so the expected lists can be written
        // out directly.
        for (int i = 0; i < rows; ++i)
            f.item(QString(QChar(u'A' + i)));
        f.open();
        f.dialog->vsfMenu->setCurrentCell(removed, f.dialog->vsfMenu->colIndex(QStringLiteral("MenuItem")));
        QCoreApplication::processEvents();
        f.click(1);
        QCOMPARE(f.dialog->vsfMenu->currentRow(), current);
        QCOMPARE(f.gridItems(), left);
        // Accepting checks that the row that left the grid is also the one that left the table.
        f.click(2);
        QCOMPARE(f.stored(), left);
    }

    void deletingAChosenItem_data()
    {
        QTest::addColumn<int>("answer");
        QTest::addColumn<int>("closeWith"); // button index
        QTest::addColumn<QStringList>("items");
        QTest::addColumn<bool>("choiceKept");
        // Columns: the answer to the warning, the button that closes the dialog, the items left in
        // the table, and whether the guest still has the choice. Only Yes followed by OK deletes
        // "Beef" and clears the choice; Cancel after Yes brings both back.
        QTest::newRow("No keeps it") << int(vbNo) << 2 << QStringList{QStringLiteral("Beef"), QStringLiteral("Fish")} << true;
        QTest::newRow("Yes, then Cancel") << int(vbYes) << 3 << QStringList{QStringLiteral("Beef"), QStringLiteral("Fish")}
                                          << true;
        QTest::newRow("Yes, then OK") << int(vbYes) << 2 << QStringList{QStringLiteral("Fish")} << false;
    }
    void deletingAChosenItem()
    {
        QFETCH(int, answer);
        QFETCH(int, closeWith);
        QFETCH(QStringList, items);
        QFETCH(bool, choiceKept);
        Fixture f;
        const qint32 beef = f.item(QStringLiteral("Beef"));
        f.item(QStringLiteral("Fish"));
        const qint32 guest = f.guest(beef);
        f.open();
        msgbox::script::answer(answer);
        // "Beef" is the first item and so the current row after opening; Delete acts on it without
        // a selection step.
        f.click(1);
        // value(0) gives an empty text when no box was shown, so a missing warning fails the
        // comparison instead of reading beyond the list.
        QCOMPARE(msgbox::script::prompts().value(0),
                 QStringLiteral("Some of your guests have indicated Beef as their menu selection.  If you delete Beef as "
                                "a menu selection, then their menu selection will be set to undecided.  Do you want to "
                                "continue?"));
        QCOMPARE(msgbox::script::shown().value(0).title, appinfo::ProductName());
        // The grid follows the answer at once, before the dialog is closed: one row is left after
        // Yes and two after No.
        QCOMPARE(f.dialog->vsfMenu->rowCount(), answer == vbYes ? 1 : 2);
        // Needed for the case that ends with Cancel, where the deletion counts as a change and the
        // dialog asks before dropping it.
        msgbox::script::answer(vbYes);
        f.click(closeWith);
        QVERIFY(!f.dialog->isVisible());
        QCOMPARE(f.stored(), items);
        // A kept choice is the key of "Beef"; a cleared one comes back as an empty variant, not as
        // 0.
        QCOMPARE(f.choiceOf(guest), choiceKept ? QVariant(qlonglong(beef)) : QVariant());
        QCOMPARE(f.db->TransactionLevel(), 0);
    }

    // The item must be updated under its own key. If a rename deleted the row and inserted a new
    // one, the guest's MenuID would no longer lead to the item.
    void renamingKeepsTheChoice()
    {
        Fixture f;
        const qint32 beef = f.item(QStringLiteral("Beef"));
        const qint32 guest = f.guest(beef);
        f.open();
        f.clearEditor();
        f.type(QStringLiteral("Roast beef"));
        f.click(2);
        QCOMPARE(f.db->Scalar(QStringLiteral("SELECT MenuItem FROM Menu WHERE MenuID = ?"), {beef}).toString(),
                 QStringLiteral("Roast beef"));
        QCOMPARE(f.choiceOf(guest).toInt(), beef);
    }

    void selectionRequiredFlag_data()
    {
        QTest::addColumn<bool>("wasRequired");
        QTest::addColumn<bool>("ticked");
        QTest::addColumn<int>("closeWith");
        QTest::addColumn<bool>("required");
        QTest::addColumn<QStringList>("rows");
        // Requiring a selection adds two default rows after the planner's items: one with an empty
        // text, which stored() gives as "*", and "Undecided", given as "*Undecided".
        const QStringList defaults{QStringLiteral("Beef"), QStringLiteral("*"), QStringLiteral("*Undecided")};
        const QStringList plain{QStringLiteral("Beef")};
        QTest::newRow("ticked, OK adds the defaults") << false << true << 2 << true << defaults;
        QTest::newRow("kept ticked adds nothing more") << true << true << 2 << true << defaults;
        QTest::newRow("cleared, OK removes them") << true << false << 2 << false << plain;
        QTest::newRow("ticked, Cancel stores nothing") << false << true << 3 << false << plain;
    }
    void selectionRequiredFlag()
    {
        QFETCH(bool, wasRequired);
        QFETCH(bool, ticked);
        QFETCH(int, closeWith);
        QFETCH(bool, required);
        QFETCH(QStringList, rows);
        Fixture f;
        f.item(QStringLiteral("Beef"));
        qint32 guest = 0;
        // Builds by hand what an earlier OK with the box ticked would have left: the flag and both
        // default rows. The guest chooses "Undecided", so clearing the box has a choice to reset.
        if (wasRequired) {
            f.setRequired(true);
            f.item(QString(QLatin1String("")), true);
            guest = f.guest(f.item(QStringLiteral("Undecided"), true));
        }
        f.open();
        QCOMPARE(f.dialog->chkSelectionRequired->isChecked(), wasRequired);
        // The default rows are not listed for editing, even when they are in the table.
        QCOMPARE(f.gridItems(), QStringList{QStringLiteral("Beef")});
        f.dialog->chkSelectionRequired->setChecked(ticked);
        f.click(closeWith);
        QVERIFY(msgbox::script::shown().isEmpty());
        QCOMPARE(f.required(), required);
        QCOMPARE(f.stored(), rows);
        // Only the cases that start as required have a guest. The choice survives while the flag
        // stays on, and is null once the default row it points to has been removed.
        if (guest)
            QCOMPARE(f.choiceOf(guest).isNull(), !required);
    }

    // The default rows, the cleared choices and the flag go together: when
    // the database refuses one of them, none of them is written and the
    // dialog stays open with the items as typed, still in its transaction.
    // Cancel then keeps nothing of the dialog's work.
    void aRefusedOkKeepsTheDialogOpen()
    {
        Fixture f;
        f.item(QStringLiteral("Beef"));
        // The trigger makes SQLite refuse the update of the flag, with "refused" as the error
        // text. Storing items is not affected, so the failure strikes in the middle of OK.
        f.db->Execute(QStringLiteral("CREATE TRIGGER RefuseFlag BEFORE UPDATE OF MenuSelectionRequired ON Parties "
                                     "BEGIN SELECT RAISE(ABORT, 'refused'); END"));
        f.open();
        f.click(0);
        f.type(QStringLiteral("Fish"));
        f.dialog->chkSelectionRequired->setChecked(true);
        f.click(2);
        QCOMPARE(msgbox::script::prompts(), QStringList{QStringLiteral("refused")});
        QVERIFY(f.dialog->isVisible());
        QCOMPARE(f.gridItems(), (QStringList{QStringLiteral("Beef"), QStringLiteral("Fish")}));
        QVERIFY(f.dialog->chkSelectionRequired->isChecked());
        QCOMPARE(f.db->TransactionLevel(), 1);
        // "Fish" is there because stored() reads inside the open transaction. It was written as an
        // edit of the grid, apart from the group of writes that was refused.
        QCOMPARE(f.stored(), (QStringList{QStringLiteral("Beef"), QStringLiteral("Fish")})); // no default rows
        msgbox::script::answer(vbYes);
        f.click(3);
        QVERIFY(!f.dialog->isVisible());
        QCOMPARE(f.stored(), QStringList{QStringLiteral("Beef")});
        QVERIFY(!f.required());
        QCOMPARE(f.db->TransactionLevel(), 0);
    }

    void closeBoxAsksBeforeLosingChanges()
    {
        Fixture f;
        f.item(QStringLiteral("Beef"));
        f.open();
        f.clearEditor();
        f.type(QStringLiteral("Lamb"));
        // Add moves on to a new row, and leaving the edited one writes its text. The change is
        // then in the database as well as on screen, so closing has something to roll back.
        f.click(0); // stores "Lamb" in the transaction
        msgbox::script::answer(vbNo);
        f.dialog->close();
        QCOMPARE(msgbox::script::prompts(), QStringList{CancelQuestion});
        QVERIFY(f.dialog->isVisible());
        QCOMPARE(f.db->TransactionLevel(), 1);
        msgbox::script::answer(vbYes);
        // Escape takes the same path as the close box: it asks first, and after Yes the
        // transaction is rolled back and "Lamb" becomes "Beef" again.
        QTest::keyClick(f.dialog.get(), Qt::Key_Escape);
        QVERIFY(!f.dialog->isVisible());
        QCOMPARE(f.db->TransactionLevel(), 0);
        QCOMPARE(f.stored(), QStringList{QStringLiteral("Beef")});
    }

    void editSelectionsShowsTheParty()
    {
        Fixture f;
        f.setRequired(true);
        QString caption;
        bool ticked = false;
        // EditSelections() runs the dialog modally and returns after it closes, so the timer that
        // inspects and closes it must be running beforehand. It stops at the first visible
        // frmMenu, so the inspection happens once.
        auto *timer = new QTimer(qApp);
        timer->setInterval(5);
        connect(timer, &QTimer::timeout, timer, [&, timer] {
            auto *menu = qobject_cast<frmMenu *>(QApplication::activeModalWidget());
            if (!menu || !menu->isVisible())
                return;
            timer->stop();
            timer->deleteLater();
            caption = menu->windowTitle();
            ticked = menu->chkSelectionRequired->isChecked();
            // Nothing was changed, so rejecting asks no question; the empty list of shown boxes
            // below confirms it.
            menu->reject();
        });
        timer->start();
        frmMenu::EditSelections(QStringLiteral("Reception"), f.partyID, f.db);
        QCOMPARE(caption, QStringLiteral("Edit Menu for Reception"));
        QVERIFY(ticked);
        QCOMPARE(f.db->TransactionLevel(), 0);
        QVERIFY(msgbox::script::shown().isEmpty());
    }
};

// The class with Q_OBJECT is defined in this source file, so the moc output has to be included at
// its end for the test to link.
CELEBRIX_TEST_CLASS(MenuEditorTest)
#include "tst_frmMenu.moc"
