/*
 * Drives the guest page and its add-guest dialog as a planner would, by moving the focus, typing,
 * choosing and clicking, and compares the widgets with the rows in a test database. A test fills
 * the Event, builds the page on a fake host and loads it, in that order, so that the page finds
 * its families at loading. Edited fields are written when the focus leaves them, so a focus move
 * comes before the check. Questions are answered from a script, with the answer queued before the
 * step that asks. The modal dialog is answered by a timer set before it opens.
 */
#include "FakeHost.h"
#include "GuestFixture.h"
#include "controls/Grid.h"
#include "TestRegistry.h"
#include "controls/Validation.h"
#include "Clipping.h"
#include "controls/Fields.h"
#include "guests/frmAddGuest.h"
#include "invitations/InvitationStore.h"
#include "msgbox.h"
#include "RowBuilders.h"

#include <QComboBox>
#include <QDesktopServices>
#include <QGroupBox>
#include <QLineEdit>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QRadioButton>
#include <QTimer>

using guestfixture::entries;
using guestfixture::Event;
using guestfixture::load;
using guestfixture::moveFocus;
using guestfixture::selectFamily;
using guestfixture::showActive;

namespace {

// The mail program the page hands its address to.
class MailCatcher : public QObject
{
    Q_OBJECT
public:
    // Addresses in the order they were handed over, so a test can tell a new one from those before
    // it.
    QList<QUrl> opened;
public slots:
    // QDesktopServices calls this through the meta-object system, by the name "open" and with the
    // URL as its one argument. Renamed, or moved out of the slots, it would no longer be found,
    // and the compiler would not notice.
    void open(const QUrl &url) { opened << url; }
};

// Callers fill this by position, so the order of the fields is part of its use: title, first,
// last, suffix, then the other person's names. What is left out at the end stays empty, which
// gives a family without a significant other.
struct DialogInput
{
    QString title = QStringLiteral("Mr.");
    QString first, last, suffix = {};
    QString otherFirst = {}, otherLast = {};
};

// Fills the add-guest dialog once it is up and presses OK.
void answerAddGuest(const DialogInput &input)
{
    // The zero timer fires in the event loop of the modal dialog, so this has to be called before
    // page.Add() blocks. The input is captured by copy: callers pass a temporary that is gone by
    // the time the timer fires.
    QTimer::singleShot(0, [input] {
        auto *dialog = qobject_cast<frmAddGuest *>(QApplication::activeModalWidget());
        // QVERIFY returns from the lambda alone. A failure is recorded, but the test that set the
        // timer goes on.
        QVERIFY(dialog);
        dialog->cboTitle[0]->setEditText(input.title);
        dialog->txtGFName->setText(input.first);
        dialog->cboGLName->setEditText(input.last);
        dialog->cboSuffix[0]->setEditText(input.suffix);
        // The other person's boxes open up once the lead has a first or a last name, so this is
        // checked after those are set and before the other names are filled in.
        QCOMPARE(dialog->szrSignificantOther->isEnabled(), !input.last.isEmpty() || !input.first.isEmpty());
        dialog->txtSOName[0]->setText(input.otherFirst);
        dialog->txtSOName[1]->setText(input.otherLast);
        // Button 0 is OK. The dialog may stay open after the click when the family is refused;
        // nothing here relies on its closing.
        dialog->cmdButton[0]->click();
    });
}

const QString BothNamesMessage = QStringLiteral("A person must have at least a first name or a last name!");

} // namespace

// The widget arrays follow one scheme: txtGName and index 0 of the combo boxes belong to the
// primary guest, txtAGName and index 1 to the other person. In both name arrays 0 is the first
// name and 1 the last name; box 2 serves the tests as a place to move the focus to.
class frmGuestsTest : public QObject
{
    Q_OBJECT
private slots:
    void listsFamiliesAndShowsTheFirst()
    {
        Event e;
        e.addFamily(QStringLiteral("John"), QStringLiteral("Smith"), QStringLiteral("Jane"), QStringLiteral("Smith"));
        e.addFamily(QStringLiteral("Ann"), QStringLiteral("baker"));
        e.addFamily(QStringLiteral("Tom"), QStringLiteral("Adams"), QStringLiteral("Sue"), QStringLiteral("Doe"), e.family);
        FakeHost host;
        frmGuests page(host);
        load(page, e);
        // The order ignores case: baker comes between Adams and Smith, while a comparison by
        // character code would put it last. A shared last name is written once; a different one
        // follows the partner's first name, as in Sue Doe.
        QCOMPARE(entries(page.lstPGuests), (QStringList{"Adams, Tom and Sue Doe", "baker, Ann", "Smith, John and Jane"}));
        QCOMPARE(page.lstPGuests->currentRow(), 0);
        QCOMPARE(page.txtGName[0]->text(), QStringLiteral("Tom"));
        QCOMPARE(page.txtAGName[0]->text(), QStringLiteral("Sue"));
        QCOMPARE(page.cboCategory->currentText(), QStringLiteral("Family"));
        QVERIFY(page.toolEnabled(QStringLiteral("btnDelete")));
        // The family was added without an e-mail address, so the button has nothing to work on.
        QVERIFY(!page.toolEnabled(QStringLiteral("btnEMail")));
        // A companion placeholder shows empty boxes and no role choice.
        selectFamily(page, QStringLiteral("baker, Ann"));
        QCOMPARE(page.txtAGName[0]->text(), QString());
        QVERIFY(!page.cboRole[1]->isEnabled());
        QCOMPARE(page.cboShowCtgry->currentText(), QStringLiteral("All"));
    }

    void categoryFilterEmptiesAndRestoresThePage()
    {
        Event e;
        e.addFamily(QStringLiteral("Tom"), QStringLiteral("Adams"), {}, {}, e.family);
        e.addFamily(QStringLiteral("Ann"), QStringLiteral("Baker"));
        FakeHost host;
        frmGuests page(host);
        load(page, e);
        // Neither family is in Friends, so the list becomes empty. The page has to let go of the
        // family it was showing as well, or the fields would still offer Tom for editing and
        // deleting.
        page.cboShowCtgry->setCurrentIndex(page.cboShowCtgry->findText(QStringLiteral("Friends")));
        QCOMPARE(page.lstPGuests->count(), 0);
        QVERIFY(!page.lstPGuests->isEnabled());
        QVERIFY(!page.txtGName[0]->isEnabled());
        QVERIFY(!page.szrSignificantOther->isEnabled());
        QCOMPARE(page.txtGName[0]->text(), QString());
        QVERIFY(!page.toolEnabled(QStringLiteral("btnDelete")));
        // The data value 0 is the entry for families without a category, which leaves Ann, and -1
        // the entry for all of them. Looking them up by data keeps the test free of their wording.
        page.cboShowCtgry->setCurrentIndex(page.cboShowCtgry->findData(0));
        QCOMPARE(entries(page.lstPGuests), QStringList{"Baker, Ann"});
        QVERIFY(!page.cboCategory->isEnabled()); // only "All" lets the category change
        page.cboShowCtgry->setCurrentIndex(page.cboShowCtgry->findData(-1));
        QCOMPARE(page.lstPGuests->count(), 2);
        QVERIFY(page.cboCategory->isEnabled());
        // Coming back from the empty page has to undo what it disabled, the partner's controls
        // included.
        QVERIFY(page.szrSignificantOther->isEnabled());
    }

    // The dialog's families and their entries.
    void addGuest_data()
    {
        QTest::addColumn<QString>("suffix");
        QTest::addColumn<QString>("otherFirst");
        QTest::addColumn<QString>("otherLast");
        QTest::addColumn<QString>("entry");
        QTest::newRow("couple with one last name") << "" << "Jane" << "Smith" << "Smith, John and Jane";
        QTest::newRow("couple with two last names") << "" << "Jane" << "Doe" << "Smith, John and Jane Doe";
        // The suffix belongs to the last name, so it stands before the comma. With both of the
        // other person's names empty, this is also the row that takes the companion branch of the
        // test.
        QTest::newRow("suffix, no significant other") << "Jr." << "" << "" << "Smith Jr., John";
    }
    void addGuest()
    {
        QFETCH(QString, suffix);
        QFETCH(QString, otherFirst);
        QFETCH(QString, otherLast);
        QFETCH(QString, entry);
        Event e;
        e.addFamily(QStringLiteral("Ann"), QStringLiteral("Baker"));
        FakeHost host;
        frmGuests page(host);
        load(page, e);
        answerAddGuest({QStringLiteral("Mr."), QStringLiteral("John"), QStringLiteral("Smith"), suffix, otherFirst, otherLast});
        page.Add();
        QCOMPARE(entries(page.lstPGuests), (QStringList{"Baker, Ann", entry}));
        QCOMPARE(page.lstPGuests->currentItem()->text(), entry);
        QCOMPARE(page.txtGName[0]->text(), QStringLiteral("John"));
        QCOMPARE(page.tabGuestInfo->currentIndex(), 0);
        // The list item carries the family's ID in its user data, which ties the entry to its rows
        // whatever its place in the sorted list.
        const qint64 groupID = page.lstPGuests->currentItem()->data(Qt::UserRole).toLongLong();
        // Two persons in each of the three cases: a lead without a significant other gets a
        // placeholder as the second one.
        QCOMPARE(e.value(QStringLiteral("SELECT COUNT(*) FROM GuestNames WHERE GroupID = ?"), {groupID}).toInt(), 2);
        const ado::Recordset second = e.db->Open(QStringLiteral("SELECT * FROM GuestNames WHERE Type = 1 AND GroupID = ?"), {groupID});
        if (otherFirst.isEmpty()) {
            // The guest John may bring.
            QCOMPARE(second["GFName"].toString(), QStringLiteral("Guest Of Mr. John"));
            // The placeholder takes last name and suffix from John; its first name is put together
            // from his title and first name.
            QCOMPARE(second["GLName"].toString(), QStringLiteral("Smith"));
            QCOMPARE(second["GSuffix"].toString(), QStringLiteral("Jr."));
            QCOMPARE(second["GCName"].toString(), QStringLiteral("Guest"));
            // -1 tells the placeholder from a named partner, who has 0 in this field.
            QCOMPARE(second["GuestOf"].toInt(), -1);
        } else {
            QCOMPARE(second["GFName"].toString(), otherFirst);
            QCOMPARE(second["GuestOf"].toInt(), 0);
        }
        QCOMPARE(e.value(QStringLiteral("SELECT ContactNumber FROM GroupIDs WHERE GroupID = ?"), {groupID}).toInt(), 0);
        // The new family's name texts are generated when the page leaves it.
        QVERIFY(e.value(QStringLiteral("SELECT Label FROM GroupIDs WHERE GroupID = ?"), {groupID}).isNull());
        selectFamily(page, QStringLiteral("Baker, Ann"));
        QVERIFY(e.value(QStringLiteral("SELECT Label FROM GroupIDs WHERE GroupID = ?"), {groupID}).toString().contains(QStringLiteral("John")));
    }

    // A failed store leaves nothing behind and is no new family.
    // A family the database refuses (a suffix longer than its field) is told
    // in the program's words and stores nothing; the dialog stays open with
    // everything typed, so the planner mends it and adds the family.
    void aRefusedFamilyStaysInTheDialog()
    {
        Event e;
        e.addFamily(QStringLiteral("Ann"), QStringLiteral("Baker"));
        FakeHost host;
        frmGuests page(host);
        load(page, e);
        const int groups = e.value(QStringLiteral("SELECT COUNT(*) FROM GroupIDs")).toInt();
        bool keptOpen = false;
        QString keptFirst, keptLast;
        QStringList told;
        int storedMeanwhile = -1;
        // Forty characters against the 25 that the field holds. The names are ordinary, so the
        // refusal can come from the suffix alone.
        answerAddGuest({QStringLiteral("Mr."), QStringLiteral("John"), QStringLiteral("Smith"), QString(40, QLatin1Char('J'))});
        // Meant to run after the timer above, whose click on OK has been refused by then, and
        // still inside the dialog's event loop. What is to be compared is copied out here, because
        // the dialog is closed once Add() returns. The starting values false and -1 would give it
        // away if this step did not run.
        QTimer::singleShot(0, [&] {
            auto *dialog = qobject_cast<frmAddGuest *>(QApplication::activeModalWidget());
            QVERIFY(dialog);
            keptOpen = dialog->isVisible();
            keptFirst = dialog->txtGFName->text();
            keptLast = dialog->cboGLName->currentText();
            told = msgbox::script::prompts();
            storedMeanwhile = e.value(QStringLiteral("SELECT COUNT(*) FROM GroupIDs")).toInt();
            // Just the suffix is mended. The family is then stored under the names typed the first
            // time, which works because the dialog has kept them.
            dialog->cboSuffix[0]->setEditText(QStringLiteral("Jr."));
            dialog->cmdButton[0]->click();
        });
        page.Add();
        QVERIFY(keptOpen);
        QCOMPARE(keptFirst, QStringLiteral("John"));
        QCOMPARE(keptLast, QStringLiteral("Smith"));
        QCOMPARE(told, QStringList{QStringLiteral("Celebrix could not save this change: a text is longer than the 25 characters "
                                                  "its field holds. Shorten it and try again.")});
        QCOMPARE(msgbox::script::shown().first().title, QStringLiteral("Celebrix"));
        QCOMPARE(storedMeanwhile, groups);
        // One family more, not two: the refused attempt has left no row of its own.
        QCOMPARE(e.value(QStringLiteral("SELECT COUNT(*) FROM GroupIDs")).toInt(), groups + 1);
        QCOMPARE(entries(page.lstPGuests), QStringList({"Baker, Ann", "Smith Jr., John"}));
    }

    void cancelledDialogAddsNothing()
    {
        Event e;
        FakeHost host;
        frmGuests page(host);
        load(page, e);
        // Button 1 cancels. The event has no families, so the page must stay as empty and disabled
        // as it was before the dialog opened.
        QTimer::singleShot(0, [] { qobject_cast<frmAddGuest *>(QApplication::activeModalWidget())->cmdButton[1]->click(); });
        page.Add();
        QCOMPARE(page.lstPGuests->count(), 0);
        QVERIFY(!page.txtGName[0]->isEnabled());
    }

    void emptyingBothPrimaryNamesKeepsTheFocus()
    {
        Event e;
        e.addFamily(QStringLiteral("John"), QStringLiteral("Smith"));
        FakeHost host;
        frmGuests page(host);
        load(page, e);
        QVERIFY(showActive(page));
        // Clearing the last name alone is allowed as long as John is left, so the first move away
        // brings no message.
        moveFocus(page.txtGName[1]);
        page.txtGName[1]->clear();
        moveFocus(page.txtGName[0]);
        QVERIFY(msgbox::script::shown().isEmpty());
        // Now the one remaining name goes, and the move to the third box is stopped: the message
        // comes, the focus returns to the first name, and the table keeps John.
        page.txtGName[0]->clear();
        moveFocus(page.txtGName[2]);
        QCOMPARE(msgbox::script::prompts(), QStringList{BothNamesMessage});
        QCOMPARE(msgbox::script::shown().first().buttons, int(vbInformation));
        QCOMPARE(msgbox::script::shown().first().title, QStringLiteral("Celebrix 5"));
        QCOMPARE(QApplication::focusWidget(), page.txtGName[0]);
        QCOMPARE(e.value(QStringLiteral("SELECT GFName FROM GuestNames WHERE Type = 0")).toString(), QStringLiteral("John"));
        // Alt+Down does not leave the family either.
        e.addFamily(QStringLiteral("Zed"), QStringLiteral("Zulu"));
        // The shortcut runs the same check as leaving the box, hence a second message and an
        // unchanged row.
        QTest::keyClick(page.txtGName[0], Qt::Key_Down, Qt::AltModifier);
        QCOMPARE(msgbox::script::prompts().size(), 2);
        QCOMPARE(page.lstPGuests->currentRow(), 0);
    }

    void altUpAndDownMoveThroughTheList()
    {
        Event e;
        e.addFamily(QStringLiteral("Ann"), QStringLiteral("Adams"));
        e.addFamily(QStringLiteral("Bob"), QStringLiteral("Brown"));
        FakeHost host;
        frmGuests page(host);
        load(page, e);
        QVERIFY(showActive(page));
        // The shortcut is pressed in an ordinary field of the page, not in the list, and the focus
        // must stay there. That lets a planner go through the same field family by family.
        moveFocus(page.txtPhone[0]);
        // At the first row there is nothing above, and further down nothing below the last: the
        // selection stays where it is and does not wrap round.
        QTest::keyClick(page.txtPhone[0], Qt::Key_Up, Qt::AltModifier);
        QCOMPARE(page.lstPGuests->currentRow(), 0);
        QTest::keyClick(page.txtPhone[0], Qt::Key_Down, Qt::AltModifier);
        QCOMPARE(page.lstPGuests->currentRow(), 1);
        QCOMPARE(page.txtGName[0]->text(), QStringLiteral("Bob"));
        QCOMPARE(QApplication::focusWidget(), page.txtPhone[0]);
        QTest::keyClick(page.txtPhone[0], Qt::Key_Down, Qt::AltModifier);
        QCOMPARE(page.lstPGuests->currentRow(), 1);
    }

    // Typing in a name, then leaving the family: the name is written and the
    // family's label and party texts are generated once.
    void leavingAnEditedFamilyRegeneratesItsTexts()
    {
        Event e;
        const qint64 smith = e.addFamily(QStringLiteral("John"), QStringLiteral("Smith"));
        e.addFamily(QStringLiteral("Ann"), QStringLiteral("Adams"));
        testsupport::addParty(*e.db, e.eventID, 1);
        const qint64 party = e.db->LastInsertID();
        // FormalLabel is a column of PartyDetails, so without this row there would be no party
        // text to compare after the edit.
        e.db->Execute(QStringLiteral("INSERT INTO PartyDetails (PartyID, GroupID) VALUES (?, ?)"), {party, smith});
        e.db->Execute(QStringLiteral("INSERT INTO Invitees (PartyID, GuestID, \"Primary\") VALUES (?, ?, -1)"), {party, e.guestID(QStringLiteral("John"))});
        FakeHost host;
        frmGuests page(host);
        load(page, e);
        QVERIFY(showActive(page));
        selectFamily(page, QStringLiteral("Smith, John"));
        moveFocus(page.txtGName[1]);
        // With the old text selected, the first key replaces it; otherwise the new letters would
        // be added to Smith.
        page.txtGName[1]->selectAll();
        QTest::keyClicks(page.txtGName[1], QStringLiteral("Smyth"));
        moveFocus(page.cboCity);
        QCOMPARE(e.value(QStringLiteral("SELECT GLName FROM GuestNames WHERE GuestID = ?"), {e.guestID(QStringLiteral("John"))}).toString(),
                 QStringLiteral("Smyth"));
        QCOMPARE(entries(page.lstPGuests), (QStringList{"Adams, Ann", "Smyth, John"}));
        // Moving the focus to the city box was enough for both texts: the family has been renamed
        // but is still the one shown.
        QVERIFY(e.value(QStringLiteral("SELECT Label FROM GroupIDs WHERE GroupID = ?"), {smith}).toString().contains(QStringLiteral("Smyth")));
        QVERIFY(e.value(QStringLiteral("SELECT FormalLabel FROM PartyDetails WHERE GroupID = ?"), {smith}).toString().contains(QStringLiteral("Smyth")));
        // Browsing without typing writes no texts.
        e.db->Execute(QStringLiteral("UPDATE GroupIDs SET Label = NULL"));
        // NULL serves as a marker here: a label written by mistake would replace it, so finding it
        // still NULL shows that browsing left the row alone.
        selectFamily(page, QStringLiteral("Adams, Ann"));
        selectFamily(page, QStringLiteral("Smyth, John"));
        QVERIFY(e.value(QStringLiteral("SELECT Label FROM GroupIDs WHERE GroupID = ?"), {smith}).isNull());
        // Closing writes the shown family's label whatever the flags.
        QVERIFY(page.QueryUnload());
        QVERIFY(!e.value(QStringLiteral("SELECT Label FROM GroupIDs WHERE GroupID = ?"), {smith}).isNull());
    }

    // Select all, Backspace, Tab empties a title or suffix: the selecting
    // keystroke is no typing to complete.
    void clearedTitleAndSuffixStayEmpty()
    {
        Event e;
        e.addFamily(QStringLiteral("John"), QStringLiteral("Smith"));
        const qint64 john = e.guestID(QStringLiteral("John"));
        // Written to the table before the page loads, so that both boxes start with something to
        // clear.
        e.db->Execute(QStringLiteral("UPDATE GuestNames SET GTitle = 'Mr.', GSuffix = 'Jr.' WHERE GuestID = ?"), {john});
        FakeHost host;
        frmGuests page(host);
        load(page, e);
        QVERIFY(showActive(page));
        page.lstPGuests->setCurrentRow(0);
        QCOMPARE(page.cboTitle[0]->currentText(), QStringLiteral("Mr."));
        for (QComboBox *combo : {page.cboTitle[0], page.cboSuffix[0]}) {
            moveFocus(combo);
            // Both keys are sent to the combo box and not to its line edit, so they pass through
            // the combo's own key handling first, as they would from the keyboard.
            QTest::keyClick(combo, Qt::Key_A, Qt::ControlModifier);
            QTest::keyClick(combo, Qt::Key_Backspace);
            QCOMPARE(combo->currentText(), QString());
            // Leaving the box is what writes the value, so the focus moves away before the next
            // combo is tried.
            moveFocus(page.cboCity);
        }
        QCOMPARE(e.value(QStringLiteral("SELECT GTitle FROM GuestNames WHERE GuestID = ?"), {john}).toString(), QString());
        QCOMPARE(e.value(QStringLiteral("SELECT GSuffix FROM GuestNames WHERE GuestID = ?"), {john}).toString(), QString());
    }

    // The name boxes of the add-guest dialog show what is typed into them: the
    // last name as wide as the first, the title and suffix their entries.
    void addGuestDialogShowsItsTexts()
    {
        frmAddGuest dialog;
        dialog.show();
        // The layout settles the widths when the window is shown, so nothing is measured before it
        // is exposed.
        QVERIFY(QTest::qWaitForWindowExposed(&dialog));
        QVERIFY2(testsupport::clippedTexts(&dialog).isEmpty(), qPrintable(testsupport::clippedTexts(&dialog).join(QStringLiteral("; "))));
        QVERIFY(dialog.cboGLName->width() >= dialog.txtGFName->width());
        // Two pixels of slack are granted between the partner's name boxes; the lead's pair above
        // gets none.
        QVERIFY(dialog.txtSOName[1]->width() >= dialog.txtSOName[0]->width() - 2);
        for (QComboBox *combo : {dialog.cboTitle[0], dialog.cboTitle[1], dialog.cboSuffix[0], dialog.cboSuffix[1]}) {
            const QFontMetrics metrics = combo->fontMetrics();
            // The widest entry sets the measure: the line edit must hold it plus two average
            // characters. A combo without entries would leave this at 0 and be asked for the
            // margin alone.
            int longest = 0;
            for (int i = 0; i < combo->count(); ++i)
                longest = std::max(longest, metrics.horizontalAdvance(combo->itemText(i)));
            QVERIFY(combo->lineEdit()->width() >= longest + 2 * metrics.averageCharWidth());
        }
    }

    // A last name of the event too long for its box shows cut, the whole name
    // in its tip, and the list drops down wide enough to show it whole.
    void addGuestDialogTipsALongLastName()
    {
        Event e;
        // Fifty characters in three words, accented letters among them. Baker is the counterpart
        // that fits its box.
        const QString longName = QStringLiteral("Fitzgerald-Montgomery Müller-Lüdenscheidt Dąbrowsk");
        e.addFamily(QStringLiteral("Ann"), longName);
        e.addFamily(QStringLiteral("Tom"), QStringLiteral("Baker"));
        frmAddGuest dialog;
        // The last names offered are those of the event, so both families have to be stored before
        // the lists are loaded.
        dialog.LoadLists(*e.db, e.eventID, Event::EventTypeID, QString(), -1);
        dialog.show();
        QVERIFY(QTest::qWaitForWindowExposed(&dialog));
        QComboBox *names = dialog.cboGLName;
        const int entry = names->findText(longName);
        QVERIFY(entry >= 0);
        // This checks the premise: if the name fitted its box, the tips below would prove nothing.
        QVERIFY(names->lineEdit()->width() < names->fontMetrics().horizontalAdvance(longName));
        QCOMPARE(names->itemData(entry, Qt::ToolTipRole).toString(), longName);
        // An entry that fits has no tip at all, so an invalid QVariant is expected here and not an
        // empty text.
        QCOMPARE(names->itemData(names->findText(QStringLiteral("Baker")), Qt::ToolTipRole), QVariant());
        names->setCurrentIndex(entry);
        // The tip of the box follows the chosen entry, so it is read after the choice.
        QCOMPARE(names->toolTip(), longName);
        names->showPopup();
        // The popup may need some turns of the event loop to appear, hence the retrying check. The
        // viewport is measured and not the view, since frame and scroll bar give no room to the
        // name.
        QTRY_VERIFY(names->view()->isVisible());
        QVERIFY(names->view()->viewport()->width() >= names->fontMetrics().horizontalAdvance(longName));
        names->hidePopup();
    }

    void lastNameChangeReachesPartnerAndChildren()
    {
        Event e;
        const qint64 smith = e.addFamily(QStringLiteral("John"), QStringLiteral("Smith"), QStringLiteral("Jane"), QStringLiteral("Smith"));
        GuestStore store(*e.db);
        // Emma shares John's last name and follows the change; Max is called Doe and must keep his
        // name. What counts is the last name John had before the edit.
        store.addPerson(smith, GuestPerson::Child, {{GuestStore::PersonColumn::GFName, QStringLiteral("Emma")},
                                                    {GuestStore::PersonColumn::GLName, QStringLiteral("Smith")}});
        store.addPerson(smith, GuestPerson::Child, {{GuestStore::PersonColumn::GFName, QStringLiteral("Max")},
                                                    {GuestStore::PersonColumn::GLName, QStringLiteral("Doe")}});
        FakeHost host;
        frmGuests page(host);
        load(page, e);
        QVERIFY(showActive(page));
        moveFocus(page.txtGName[1]);
        page.txtGName[1]->setText(QStringLiteral("Smythe"));
        moveFocus(page.txtGName[2]);
        // Nobody touched the fields of Jane or Emma: leaving John's last name box has carried the
        // change over to their rows.
        QCOMPARE(e.value(QStringLiteral("SELECT GLName FROM GuestNames WHERE GFName = 'Jane'")).toString(), QStringLiteral("Smythe"));
        QCOMPARE(e.value(QStringLiteral("SELECT GLName FROM GuestNames WHERE GFName = 'Emma'")).toString(), QStringLiteral("Smythe"));
        QCOMPARE(e.value(QStringLiteral("SELECT GLName FROM GuestNames WHERE GFName = 'Max'")).toString(), QStringLiteral("Doe"));
        // The short form with one last name shows that the entry was built after Jane's name had
        // changed. Built earlier, it would end in Jane Smith.
        QCOMPARE(entries(page.lstPGuests), QStringList{"Smythe, John and Jane"});
    }

    // The children's columns are as wide as their names at every fill and
    // edit: a long name shows whole, and the column narrows again after it.
    void childColumnsFitTheirNames()
    {
        Event e;
        const qint64 smith = e.addFamily(QStringLiteral("John"), QStringLiteral("Smith"));
        const QString longName = QStringLiteral("Anne-Sophie Marguerite Worthington-Smythe");
        GuestStore store(*e.db);
        store.addPerson(smith, GuestPerson::Child, {{GuestStore::PersonColumn::GFName, longName},
                                                    {GuestStore::PersonColumn::GLName, QStringLiteral("Smith")}});
        FakeHost host;
        frmGuests page(host);
        load(page, e);
        QVERIFY(showActive(page));
        // Button 1 of optChildren is the names mode, in which the children stand in the grid.
        page.optChildren[1]->click();
        controls::Grid &grid = *page.vsfChildren;
        const int firstName = grid.colIndex(QStringLiteral("FirstName"));
        QCOMPARE(grid.rowCount(), 1);
        QVERIFY(grid.columnWidth(firstName) >= grid.contentWidth(firstName));
        const int wide = grid.columnWidth(firstName);
        // setText() changes the cell without opening an editor, so the signal that ends an edit is
        // sent by hand. The columns are fitted in answer to it.
        grid.setText(0, firstName, QStringLiteral("Emma"));
        emit grid.afterEdit(0, firstName);
        // Comparing with the earlier width catches a column that grows for a long name and then
        // stays that wide.
        QVERIFY(grid.columnWidth(firstName) < wide);
        QVERIFY(grid.columnWidth(firstName) >= grid.contentWidth(firstName));
    }

    // Emptying both names of a significant other turns it into the guest of
    // the primary guest; when invited, only after the question.
    void emptiedPartnerBecomesTheCompanion()
    {
        Event e;
        e.addFamily(QStringLiteral("John"), QStringLiteral("Smith"), QStringLiteral("Jane"), QStringLiteral("Smith"));
        testsupport::addParty(*e.db, e.eventID, 1);
        // Without this invitation Jane would be replaced without a question, and the answers
        // queued below would find no use.
        e.db->Execute(QStringLiteral("INSERT INTO Invitees (PartyID, GuestID, \"Primary\") VALUES (?, ?, -1)"),
                      {e.db->LastInsertID(), e.guestID(QStringLiteral("Jane"))});
        FakeHost host;
        frmGuests page(host);
        load(page, e);
        QVERIFY(showActive(page));
        moveFocus(page.txtAGName[0]);
        // Both names are cleared before the focus leaves the first box. With one of them left Jane
        // would still count as a named person.
        page.txtAGName[0]->clear();
        page.txtAGName[1]->clear();
        msgbox::script::answer(vbNo);
        // No brings the focus back to the first name and keeps Jane in the table. The boxes are
        // not cleared again, so the second move away asks about the same emptied names.
        moveFocus(page.txtAGName[2]);
        QVERIFY(msgbox::script::prompts().first().startsWith(QStringLiteral("A person requires at least a first name or a last name.")));
        QCOMPARE(QApplication::focusWidget(), page.txtAGName[0]);
        QCOMPARE(e.guestID(QStringLiteral("Jane")) > 0, true);
        msgbox::script::answer(vbYes);
        moveFocus(page.txtAGName[2]);
        // guestID() gives 0 for a name that is not found. Jane's invitation goes with her, and it
        // is not handed on to the companion that takes her place.
        QCOMPARE(e.guestID(QStringLiteral("Jane")), 0);
        QCOMPARE(e.value(QStringLiteral("SELECT COUNT(*) FROM Invitees")).toInt(), 0);
        const ado::Recordset companion = e.db->Open(QStringLiteral("SELECT * FROM GuestNames WHERE Type = 1"));
        QCOMPARE(companion["GFName"].toString(), QStringLiteral("Guest Of Mr. John"));
        QCOMPARE(companion["GCName"].toString(), QStringLiteral("Guest"));
        QCOMPARE(companion["GuestOf"].toInt(), -1);
        // The family still has a second person, but a companion is left out of the entry.
        QCOMPARE(entries(page.lstPGuests), QStringList{"Smith, John"});
    }

    // A role that allows no guest asks before it takes a named significant
    // other away with the invitations; a companion goes without a question.
    void roleWithoutGuestAsksBeforeRemovingAPartner()
    {
        Event e;
        const qint64 smith = e.addFamily(QStringLiteral("John"), QStringLiteral("Smith"), QStringLiteral("Jane"), QStringLiteral("Smith"));
        e.addFamily(QStringLiteral("Ann"), QStringLiteral("Adams"));
        testsupport::addParty(*e.db, e.eventID, 1);
        e.db->Execute(QStringLiteral("INSERT INTO Invitees (PartyID, GuestID, \"Primary\") VALUES (?, ?, 0)"),
                      {e.db->LastInsertID(), e.guestID(QStringLiteral("Jane"))});
        FakeHost host;
        frmGuests page(host);
        load(page, e);
        selectFamily(page, QStringLiteral("Smith, John and Jane"));
        // setCurrentIndex() does not emit activated(), which Qt keeps for choices made by the
        // user, so the signal is sent separately. The index is looked up by the role's ID, which
        // is the data of the item.
        auto chooseRole = [&](qint32 roleID) {
            const int at = page.cboRole[0]->findData(roleID);
            page.cboRole[0]->setCurrentIndex(at);
            emit page.cboRole[0]->activated(at);
        };
        msgbox::script::answer(vbNo);
        chooseRole(e.ringBearer);
        QCOMPARE(msgbox::script::prompts().size(), 1);
        QVERIFY(msgbox::script::prompts().first().contains(QStringLiteral("Jane Smith will be removed from this family")));
        // After No the combo box has to return to the role it had before, or it would show one
        // that was not taken over.
        QCOMPARE(page.cboRole[0]->currentData().toInt(), 0);
        QVERIFY(e.guestID(QStringLiteral("Jane")) > 0);

        msgbox::script::answer(vbYes);
        chooseRole(e.ringBearer);
        QCOMPARE(e.guestID(QStringLiteral("Jane")), 0);
        QCOMPARE(e.value(QStringLiteral("SELECT COUNT(*) FROM Invitees")).toInt(), 0);
        QVERIFY(!page.szrSignificantOther->isEnabled());
        QVERIFY(!page.cboRole[1]->isEnabled());
        QCOMPARE(page.txtAGName[0]->text(), QString());
        QCOMPARE(page.lstPGuests->currentItem()->text(), QStringLiteral("Smith, John"));
        // No companion takes Jane's place here, unlike after emptying her names: with this role
        // the family has no second person at all.
        QCOMPARE(e.value(QStringLiteral("SELECT COUNT(*) FROM GuestNames WHERE Type = 1 AND GroupID = ?"), {smith}).toInt(), 0);
        // Back to a role that allows a guest: a new companion, not Jane.
        chooseRole(e.bride);
        QVERIFY(page.szrSignificantOther->isEnabled());
        QCOMPARE(e.value(QStringLiteral("SELECT GuestOf FROM GuestNames WHERE Type = 1 AND GroupID = ?"), {smith}).toInt(), -1);
        // A companion placeholder goes without a question.
        msgbox::script::clear();
        chooseRole(e.ringBearer);
        // The log was cleared just before, so an empty one means that this choice asked nothing.
        QVERIFY(msgbox::script::shown().isEmpty());
        QCOMPARE(e.value(QStringLiteral("SELECT COUNT(*) FROM GuestNames WHERE Type = 1 AND GroupID = ?"), {smith}).toInt(), 0);
    }

    // Lowering the number of children, and deleting a child, ask before a
    // child with a typed name goes; placeholders go without a question.
    void childrenWithNamesGoOnlyAfterTheQuestion()
    {
        Event e;
        const qint64 smith = e.addFamily(QStringLiteral("John"), QStringLiteral("Smith"));
        GuestStore store(*e.db);
        using C = GuestStore::PersonColumn;
        // Emma has a name someone typed, while Child 2 has the form the page makes up itself, as
        // Child 3 further down shows. That difference decides whether a question is asked.
        store.addPerson(smith, GuestPerson::Child, {{C::GFName, QStringLiteral("Emma")}, {C::GLName, QStringLiteral("Smith")}, {C::Age, 3}});
        store.addPerson(smith, GuestPerson::Child, {{C::GFName, QStringLiteral("Child 2")}, {C::GLName, QStringLiteral("Smith")}, {C::Age, 8}});
        FakeHost host;
        frmGuests page(host);
        load(page, e);
        // Button 0 is the mode that works with a number, here the 2 children found in the table.
        QVERIFY(page.optChildren[0]->isChecked());
        QCOMPARE(page.lngNumChildren->text(), QStringLiteral("2"));
        auto children = [&] { return e.value(QStringLiteral("SELECT COUNT(*) FROM GuestNames WHERE Type = 2")).toInt(); };

        // Going from 2 to 1 takes the placeholder and leaves Emma, so no question is needed.
        page.lngNumChildren->setValue(1);
        QVERIFY(controls::Validation::validate(page.lngNumChildren));
        QVERIFY(msgbox::script::shown().isEmpty());
        QCOMPARE(children(), 1);
        page.lngNumChildren->setValue(0);
        // The answer can still be queued after the number is set, because the question comes with
        // the validation and not with the change of value.
        msgbox::script::answer(vbNo);
        controls::Validation::validate(page.lngNumChildren);
        QVERIFY(msgbox::script::prompts().first().contains(QStringLiteral("Emma Smith")));
        QCOMPARE(children(), 1);
        // Refusing the question puts the number back to 1, so that the field agrees with the rows
        // again.
        QCOMPARE(page.lngNumChildren->text(), QStringLiteral("1"));
        // From one child to three: the added ones are named by their place, so the newest is Child
        // 3. Sorting by falling ID puts it in the first row, the one compared.
        page.lngNumChildren->setValue(3);
        controls::Validation::validate(page.lngNumChildren);
        QCOMPARE(e.value(QStringLiteral("SELECT GFName FROM GuestNames WHERE Type = 2 ORDER BY GuestID DESC")).toString(),
                 QStringLiteral("Child 3"));

        // Names mode: the grid shows every child row.
        page.optChildren[1]->click();
        QCOMPARE(e.value(QStringLiteral("SELECT ChildFlag FROM GroupIDs WHERE GroupID = ?"), {smith}).toInt(), 1);
        QCOMPARE(page.vsfChildren->rowCount(), 3);
        QVERIFY(page.cmdChild[1]->isEnabled());
        const int firstName = page.vsfChildren->colIndex(QStringLiteral("FirstName"));
        const int emma = page.vsfChildren->findRow(firstName, QStringLiteral("Emma"));
        // The delete button works on the current row, so Emma's is looked up and selected first.
        // No leaves three rows, Yes two.
        page.vsfChildren->setCurrentCell(emma, firstName);
        msgbox::script::clear();
        msgbox::script::answer(vbNo);
        page.cmdChild[1]->click();
        QCOMPARE(msgbox::script::prompts(),
                 QStringList{QStringLiteral("Are you sure that you want to remove Emma Smith from the list of children?")});
        QCOMPARE(page.vsfChildren->rowCount(), 3);
        msgbox::script::answer(vbYes);
        page.cmdChild[1]->click();
        QCOMPARE(page.vsfChildren->rowCount(), 2);
        QCOMPARE(children(), 2);
        // Placeholders go at once.
        page.cmdChild[1]->click();
        page.cmdChild[1]->click();
        // No answer was queued for these two clicks. With the last row gone there is nothing left
        // to delete, and the button goes off.
        QCOMPARE(children(), 0);
        QVERIFY(!page.cmdChild[1]->isEnabled());
    }

    // An invited child deleted from the grid leaves the family's invitations
    // whole: the other child becomes the primary invitee of the reception,
    // and the brunch, to which the child alone was invited, no longer has
    // the family.
    void deletingAnInvitedChildKeepsTheInvitationsWhole()
    {
        Event e;
        const qint64 smith = e.addFamily(QStringLiteral("John"), QStringLiteral("Smith"));
        GuestStore store(*e.db);
        using C = GuestStore::PersonColumn;
        const qint64 emma = store.addPerson(smith, GuestPerson::Child, {{C::GFName, QStringLiteral("Emma")}, {C::GLName, QStringLiteral("Smith")}});
        const qint64 tom = store.addPerson(smith, GuestPerson::Child, {{C::GFName, QStringLiteral("Tom")}, {C::GLName, QStringLiteral("Smith")}});
        const qint32 reception = testsupport::addParty(*e.db, e.eventID, 5), brunch = testsupport::addParty(*e.db, e.eventID, 4);
        // PartyDetails has a row per family and party, Invitees one per person and party. The two
        // have to agree, which is what the end of the test looks at.
        for (const qint32 party : {reception, brunch})
            e.db->Execute(QStringLiteral("INSERT INTO PartyDetails (PartyID, GroupID, RSVPd) VALUES (?, ?, -1)"), {party, smith});
        // Emma is the primary invitee of both parties; Tom comes along to the reception and is not
        // invited to the brunch. John has no invitation himself, so he cannot take over from her.
        e.db->Execute(QStringLiteral("INSERT INTO Invitees (PartyID, GuestID, \"Primary\") VALUES (?, ?, -1), (?, ?, 0), (?, ?, -1)"),
                      {reception, emma, reception, tom, brunch, emma});
        FakeHost host;
        frmGuests page(host);
        load(page, e);
        page.optChildren[1]->click();
        const int firstName = page.vsfChildren->colIndex(QStringLiteral("FirstName"));
        page.vsfChildren->setCurrentCell(page.vsfChildren->findRow(firstName, QStringLiteral("Emma")), firstName);
        msgbox::script::answer(vbYes);
        page.cmdChild[1]->click();
        QCOMPARE(msgbox::script::prompts(),
                 QStringList{QStringLiteral("Are you sure that you want to remove Emma Smith from the list of children?")});
        QCOMPARE(page.vsfChildren->rowCount(), 1);

        InvitationStore invitations(*e.db);
        // -1 marks the primary invitee. Tom started with 0 and has to be raised, since the
        // reception would otherwise keep an invitee but no primary one.
        QCOMPARE(e.value(QStringLiteral("SELECT \"Primary\" FROM Invitees WHERE PartyID = ? AND GuestID = ?"), {reception, tom}).toInt(), -1);
        QCOMPARE(invitations.families(reception, GuestFilter::AllGuests).size(), 1);
        // With Emma the brunch loses its last invitee from this family, so 0, for no entry, is
        // expected where the family's row was. A row left behind would still count the family as
        // invited.
        QCOMPARE(invitations.partyGroupID(brunch, smith), 0);
        QVERIFY(invitations.families(brunch, GuestFilter::AllGuests).isEmpty());
    }

    void addChildAndEditItsCells()
    {
        Event e;
        // Without a last name, a new child has no name at all.
        const qint64 smith = e.addFamily(QStringLiteral("John"), QString());
        // The page reads this flag at loading and opens in names mode, so no click on the option
        // button is needed.
        e.db->Execute(QStringLiteral("UPDATE GroupIDs SET ChildFlag = 1 WHERE GroupID = ?"), {smith});
        FakeHost host;
        frmGuests page(host);
        load(page, e);
        QVERIFY(page.optChildren[1]->isChecked());
        QVERIFY(!page.cmdChild[1]->isEnabled());
        // Button 0 adds a child. The row is stored at once, with the title Mr. and the age 1 as
        // starting values, and not after the first edit.
        page.cmdChild[0]->click();
        QCOMPARE(page.vsfChildren->rowCount(), 1);
        QCOMPARE(page.vsfChildren->text(0, QStringLiteral("Title")), QStringLiteral("Mr."));
        QCOMPARE(page.vsfChildren->text(0, QStringLiteral("LastName")), QString());
        QCOMPARE(page.vsfChildren->text(0, QStringLiteral("Age")), QStringLiteral("1"));
        QCOMPARE(e.value(QStringLiteral("SELECT Age FROM GuestNames WHERE Type = 2")).toInt(), 1);
        // A second child waits for a name of the first.
        page.cmdChild[0]->click();
        QCOMPARE(msgbox::script::prompts(),
                 QStringList{"You must enter at least a child's first name or last name before you can add another child."});
        QCOMPARE(msgbox::script::shown().first().title, QStringLiteral("Celebrix"));
        QCOMPARE(page.vsfChildren->rowCount(), 1);

        bool cancel = false;
        const int first = page.vsfChildren->colIndex(QStringLiteral("FirstName"));
        const int last = page.vsfChildren->colIndex(QStringLiteral("LastName"));
        // The signal is sent by hand with the new text, as the grid would at the end of an edit.
        // The handler stores the value itself and reports a refusal through cancel. The blanks
        // around Emma are trimmed on the way.
        emit page.vsfChildren->validateEdit(0, first, QStringLiteral(" Emma "), cancel);
        QVERIFY(!cancel);
        QCOMPARE(e.value(QStringLiteral("SELECT GFName FROM GuestNames WHERE Type = 2")).toString(), QStringLiteral("Emma"));
        // The first name is emptied in the grid while the table still has Emma. The refusal shows
        // that the last name is judged together with the cell in the grid and not with the stored
        // row.
        page.vsfChildren->setText(0, first, QString());
        emit page.vsfChildren->validateEdit(0, last, QString(), cancel);
        QVERIFY(cancel);
        QCOMPARE(msgbox::script::prompts().last(), QStringLiteral("A child must have a first name or a last name."));
        // The refusal above has left cancel at true, so it is put back before the next signal;
        // otherwise the following check would pass without the handler doing anything.
        cancel = false;
        // A text that is no number is turned down, and the age of 1 from the start stays in the
        // table.
        emit page.vsfChildren->validateEdit(0, page.vsfChildren->colIndex(QStringLiteral("Age")), QStringLiteral("five"), cancel);
        QVERIFY(cancel);
        QCOMPARE(e.value(QStringLiteral("SELECT Age FROM GuestNames WHERE Type = 2")).toInt(), 1);
        cancel = false;
        // The cell is edited by the role's name, and the table gets the ID that belongs to it.
        emit page.vsfChildren->validateEdit(0, page.vsfChildren->colIndex(QStringLiteral("RoleID")), QStringLiteral("Junior Usher"), cancel);
        QCOMPARE(e.value(QStringLiteral("SELECT RoleID FROM GuestNames WHERE Type = 2")).toInt(), e.ringBearer);
    }

    void deletingAFamilyIsOneStep()
    {
        Event e;
        const qint64 smith = e.addFamily(QStringLiteral("John"), QStringLiteral("Smith"), QStringLiteral("Jane"), QStringLiteral("Smith"));
        e.addFamily(QStringLiteral("Ann"), QStringLiteral("Adams"));
        e.addFamily(QStringLiteral("Zoe"), QStringLiteral("Young"));
        // John, Jane and Emma make the three rows that are counted after the failed deletion.
        GuestStore(*e.db).addPerson(smith, GuestPerson::Child, {{GuestStore::PersonColumn::GFName, QStringLiteral("Emma")}});
        FakeHost host;
        frmGuests page(host);
        load(page, e);
        selectFamily(page, QStringLiteral("Smith, John and Jane"));
        msgbox::script::answer(vbNo);
        page.Delete();
        QCOMPARE(msgbox::script::prompts(),
                 QStringList{"Are you sure that you want to remove John Smith from the Master Guest List?  All information about John "
                             "Smith will be removed including any significant other or children."});
        QCOMPARE(page.lstPGuests->count(), 3);

        // A failure keeps every row and the entry.
        e.db->Execute(QStringLiteral("CREATE TRIGGER KeepGroups BEFORE DELETE ON GroupIDs BEGIN SELECT RAISE(ABORT, 'kept'); END"));
        msgbox::script::answer(vbYes);
        page.Delete();
        // A trigger's refusal is told in its own words.
        QCOMPARE(msgbox::script::prompts().last(), QStringLiteral("kept"));
        // The trigger guards GroupIDs alone, yet the guest rows must be kept with it: half a
        // deletion would leave a family without its people.
        QCOMPARE(e.value(QStringLiteral("SELECT COUNT(*) FROM GuestNames WHERE GroupID = ?"), {smith}).toInt(), 3);
        QCOMPARE(page.lstPGuests->count(), 3);
        // With the trigger gone the same deletion goes through, so the failure has left the page
        // ready for another try.
        e.db->Execute(QStringLiteral("DROP TRIGGER KeepGroups"));

        msgbox::script::answer(vbYes);
        page.Delete();
        QCOMPARE(e.value(QStringLiteral("SELECT COUNT(*) FROM GuestNames WHERE GroupID = ?"), {smith}).toInt(), 0);
        QCOMPARE(entries(page.lstPGuests), (QStringList{"Adams, Ann", "Young, Zoe"}));
        QCOMPARE(page.lstPGuests->currentRow(), 0); // the entry before the deleted one
        QCOMPARE(page.txtGName[0]->text(), QStringLiteral("Ann"));
        // A deletion asks once and uses up one answer, hence one before each call. Ann and Zoe
        // were left, so the second call empties the list.
        msgbox::script::answer(vbYes);
        page.Delete();
        msgbox::script::answer(vbYes);
        page.Delete();
        QCOMPARE(page.lstPGuests->count(), 0);
        QVERIFY(!page.txtGName[0]->isEnabled());
        QCOMPARE(page.txtGName[0]->text(), QString());
        QVERIFY(!page.toolEnabled(QStringLiteral("btnDelete")));
        QVERIFY(!page.toolEnabled(QStringLiteral("btnEMail")));
        // Adding a family makes the page usable again.
        answerAddGuest({QStringLiteral("Ms."), QStringLiteral("Kim"), QStringLiteral("Lee")});
        page.Add();
        QVERIFY(page.txtGName[0]->isEnabled());
        // The fields of both persons have to come back, so one of the partner's is checked along
        // with the lead's.
        QVERIFY(page.cboSuffix[1]->isEnabled());
        QVERIFY(page.toolEnabled(QStringLiteral("btnDelete")));
    }

    void contactFieldsAndEMail()
    {
        Event e;
        const qint64 smith = e.addFamily(QStringLiteral("John"), QStringLiteral("Smith"));
        FakeHost host;
        frmGuests page(host);
        load(page, e);
        QVERIFY(showActive(page));
        moveFocus(page.cboCity);
        page.cboCity->setEditText(QStringLiteral(" Boston "));
        moveFocus(page.cboState);
        page.cboState->setEditText(QStringLiteral(" MA "));
        moveFocus(page.txtPhone[0]);
        page.txtPhone[0]->setText(QStringLiteral("(617) 555-01 x2 "));
        moveFocus(page.txtEMail);
        // Blanks alone are no address, so the button stays off. The text set next turns it on at
        // once, before the focus leaves the box.
        QTest::keyClicks(page.txtEMail, QStringLiteral("   "));
        QVERIFY(!page.toolEnabled(QStringLiteral("btnEMail")));
        page.txtEMail->setText(QStringLiteral("john@example.com "));
        QVERIFY(page.toolEnabled(QStringLiteral("btnEMail")));
        // A field is written when the focus leaves it, so this move has to come before the row is
        // read, or the e-mail address would be missing from it.
        moveFocus(page.txtGAddress1);
        const ado::Recordset group = e.db->Open(QStringLiteral("SELECT * FROM GroupIDs WHERE GroupID = ?"), {smith});
        // The fields differ in how they treat blanks: city, phone and e-mail are stored trimmed,
        // the state as it was typed.
        QCOMPARE(group["City"].toString(), QStringLiteral("Boston"));
        QCOMPARE(group["State"].toString(), QStringLiteral(" MA "));
        QCOMPARE(group["HPhone"].toString(), QStringLiteral("(617) 555-01 x2"));
        QCOMPARE(group["E-Mail"].toString(), QStringLiteral("john@example.com"));
        // The drop-down list gets the city as typed, blanks included, although the trimmed text
        // was stored.
        QVERIFY(page.cboCity->findText(QStringLiteral(" Boston ")) >= 0);

        MailCatcher mail;
        // A URL handler is set for the whole process. It is taken back after the call, since the
        // catcher is destroyed when the test ends and a later mailto address would go to an object
        // that is gone.
        QDesktopServices::setUrlHandler(QStringLiteral("mailto"), &mail, "open");
        page.email();
        QDesktopServices::unsetUrlHandler(QStringLiteral("mailto"));
        QCOMPARE(mail.opened.size(), 1);
        QCOMPARE(mail.opened.first().toString(), QStringLiteral("mailto:john@example.com"));

        // What follows the address stays part of it: no header or attachment
        // reaches the mail program.
        page.txtEMail->setText(QStringLiteral("john@example.com?attach=/home/user/.ssh/id_rsa&cc=x@y.z"));
        QDesktopServices::setUrlHandler(QStringLiteral("mailto"), &mail, "open");
        // No focus move comes first this time: the address is taken from the box as it stands.
        page.email();
        QDesktopServices::unsetUrlHandler(QStringLiteral("mailto"));
        QCOMPARE(mail.opened.size(), 2);
        QVERIFY(!mail.opened.last().hasQuery());
        // A question mark would begin the query of a mailto URL, so it is written as %3F. What
        // follows then belongs to the path, where the characters =, / and & may stand as they are.
        QCOMPARE(mail.opened.last().toEncoded(), QByteArray("mailto:john@example.com%3Fattach=/home/user/.ssh/id_rsa&cc=x@y.z"));
    }
};

// The test class and MailCatcher both carry Q_OBJECT in a .cpp file, so their moc output has to be
// included below the classes.
CELEBRIX_TEST_CLASS(frmGuestsTest)
#include "tst_frmGuests.moc"
