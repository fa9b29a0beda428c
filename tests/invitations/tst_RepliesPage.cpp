/*
 * Drives the guest replies page as a planner would, with mouse clicks, keys and focus changes, and
 * checks both what the page shows and what lands in the database. A test first puts families,
 * invitations and stored values into the fixture's database, then calls open(), which builds the
 * page and loads it. After that it acts on the page's widgets and reads the result back through
 * small query helpers. Stored yes/no values read as -1 for yes and 0 for no. Edits reach the
 * database when a field loses focus, so the order of focus changes matters in most of the editing
 * tests.
 */
#include "FakeHost.h"
#include "controls/Fields.h"
#include "controls/Grid.h"
#include "InvitationFixture.h"
#include "ModalHelper.h"
#include "controls/TabStrip.h"
#include "Clipping.h"
#include "TabOrder.h"
#include "TestRegistry.h"
#include "invitations/frmMenu.h"
#include "invitations/frmRSVPs.h"
#include "msgbox.h"

#include <QCheckBox>
#include <QComboBox>
#include <QGroupBox>
#include <QLabel>
#include <QLineEdit>
#include <QListWidget>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QTest>

#include <memory>

namespace {

using Family = InvitationFixture::Family;

// Gives each test its own database contents, host and page. Only the host and one party exist at
// construction; the page waits for open(), so that rows a test inserts beforehand are there when
// the page loads. The host is declared before the page because the page is built on it and has to
// be destroyed first.
struct RepliesPage : InvitationFixture
{
    FakeHost host;
    std::unique_ptr<frmRSVPs> page;
    // Runs after the base fixture is constructed, so the database is ready for it. The page lists
    // this party as "Reception".
    qint32 reception = party(5);

    RepliesPage()
    {
        host.eventID = eventID;
        host.eventTypeID = 1;
        host.currentParty = QStringLiteral("Reception");
    }
    // The event and the two display formats are set before Load(), so the first family is already
    // shown with them. The wait for exposure matters because later clicks and focus changes need a
    // window that is on screen. A failed check here leaves only open(), not the calling test.
    void open()
    {
        page = std::make_unique<frmRSVPs>(host);
        page->setEventID(eventID);
        page->DateFormat(QStringLiteral("MM/dd/yyyy"));
        page->TimeFormat(QStringLiteral("h:nn AP"));
        page->resize(1100, 750);
        page->Load();
        QVERIFY(QTest::qWaitForWindowExposed(page.get()));
    }
    controls::Grid &persons() const { return *page->vsfRSVPDetail; }
    // Columns are found by key, so the tests keep working when the grid's columns are reordered.
    int col(const char *key) const { return persons().colIndex(QString::fromLatin1(key)); }
    QStringList families() const
    {
        QStringList texts;
        for (int i = 0; i < page->lstInvitees->count(); ++i)
            texts << page->lstInvitees->item(i)->text();
        return texts;
    }
    // Selects by the exact list text, such as "Smith, John". When no row matches, value(0) yields
    // a null item instead of reading past the end of the result.
    void showFamily(const QString &text)
    {
        page->lstInvitees->setCurrentItem(page->lstInvitees->findItems(text, Qt::MatchExactly).value(0));
    }
    // Returns the seven figures in label order: families invited, replied, not replied; then
    // people invited, attending, not attending, and without a reply. One family of two that has
    // replied, with one person coming, reads 1, 1, 0, 2, 1, 1, 0.
    QStringList totals() const
    {
        QStringList values;
        for (const QLabel *label : page->lblValue)
            values << label->text();
        return values;
    }
    void chooseFilter(const QString &text) { choose(page->cboShowCtgry, text); }
    // Clicks go to the viewport, since visualRect() gives viewport coordinates and the viewport is
    // the widget that receives a grid's mouse events.
    void clickCell(int row, int column)
    {
        QTest::mouseClick(persons().viewport(), Qt::LeftButton, {},
                          persons().visualRect(persons().model()->index(row, column)).center());
    }
    // A click on a check box's own box.
    void clickBox(QCheckBox *box) { QTest::mouseClick(box, Qt::LeftButton, {}, QPoint(6, box->height() / 2)); }
    // Leaves the field for the family list, which stores it.
    void leave(QWidget *field)
    {
        // Focus has to arrive before it is moved on: a field that never had focus gets no
        // focus-out, and then nothing would be stored.
        field->setFocus();
        QTRY_VERIFY(field->hasFocus());
        page->lstInvitees->setFocus();
    }
    // A column name cannot be a bound parameter, so it is placed into the statement in quotes,
    // while the id is bound. The result is a QVariant so that tests can tell NULL from an empty
    // string.
    QVariant stored(const char *column, qint64 partyGroupID)
    {
        return db->Scalar(QStringLiteral("SELECT \"%1\" FROM PartyDetails WHERE PartyGroupID = ?").arg(QLatin1String(column)),
                          {partyGroupID});
    }
    // Looks up by party as well as guest, because the same guest can be invited to several
    // parties. The result is -1 for attending and 0 for not.
    qint64 attending(qint64 guestID)
    {
        return count(QStringLiteral("SELECT Attending FROM Invitees WHERE PartyID = ? AND GuestID = ?"), {reception, guestID});
    }
    // Adds a menu row to the reception and returns its id. The id is read right after the insert,
    // before another insert can replace it.
    qint32 menuItem(const QString &text, bool defaultRow = false)
    {
        db->Execute(QStringLiteral("INSERT INTO Menu (PartyID, MenuItem, DefaultSelection) VALUES (?, ?, ?)"), {reception, text, defaultRow});
        return qint32(db->LastInsertID());
    }
};

} // namespace

// Qt Test runs each private slot as a test, and a slot ending in _data supplies the rows for the
// slot of the same name. No state passes between tests, as each one builds its own RepliesPage.
class RepliesPageTest : public QObject
{
    Q_OBJECT

private slots:
    void familiesAndTheirPeopleAreShown()
    {
        RepliesPage p;
        const Family s = p.smiths();
        const qint64 jones = p.family();
        const qint64 paul = p.guest(jones, 0, QStringLiteral("Paul"), QStringLiteral("Jones"), 0, QStringLiteral("Jr."));
        // Mary is passed first on purpose. The family is then listed as "Smith, Mary", while the
        // people grid and the label above it still put John first.
        p.invite(p.reception, {s.mary, s.john, s.tom});
        p.invite(p.reception, {paul});
        p.open();
        QCOMPARE(p.page->cboParties->currentText(), QStringLiteral("Reception"));
        QCOMPARE(p.families(), (QStringList{"Jones Jr., Paul", "Smith, Mary"}));
        // CurrentFamily() is the id of the family's invitation to this party (PartyGroupID), not
        // the id of the family itself (GroupID), hence the lookup.
        QCOMPARE(p.page->CurrentFamily(), p.count(QStringLiteral("SELECT PartyGroupID FROM PartyDetails WHERE GroupID = ?"), {jones}));
        p.showFamily(QStringLiteral("Smith, Mary"));
        QCOMPARE(p.page->lblInvitees->text(), QStringLiteral("John and Mary Smith and Tom"));
        QCOMPARE(p.persons().rowCount(), 3);
        QCOMPARE(p.persons().text(0, p.col("GuestName")), QStringLiteral("John Smith"));
        QCOMPARE(p.persons().text(2, p.col("GuestName")), QStringLiteral("Tom Smith"));
        QVERIFY(p.persons().isColumnHidden(p.col("GuestID")));
        // The menu column stays hidden as long as the party does not require a menu selection.
        QVERIFY(p.persons().isColumnHidden(p.col("MenuSelection")));
        QCOMPARE(p.page->lblSummary[0]->text(), QStringLiteral("All Guests"));
        // Two families, neither replied; three Smiths and Paul make four people, all four still
        // without a reply.
        QCOMPARE(p.totals(), (QStringList{"2", "0", "2", "4", "0", "0", "4"}));
        QCOMPARE(p.host.currentParty, QStringLiteral("Reception"));
        p.page->Unload();
    }

    void anEmptyListDisablesTheReply()
    {
        RepliesPage p;
        const Family s = p.smiths(1);
        // This family has replied, so the reply box is ticked when the page opens. The filter then
        // has to clear the box as well as disable it.
        p.invite(p.reception, {s.john}, true);
        p.open();
        p.chooseFilter(QStringLiteral("Groom's Family"));
        QCOMPARE(p.page->lstInvitees->count(), 0);
        QVERIFY(!p.page->lstInvitees->isEnabled());
        QVERIFY(!p.page->chkRSVP->isEnabled());
        QVERIFY(!p.page->chkRSVP->isChecked());
        QVERIFY(!p.page->tabRSVPInfo->isEnabled());
        QCOMPARE(p.persons().rowCount(), 0);
        QVERIFY(p.page->lblInvitees->text().isEmpty());
        QCOMPARE(p.page->lblSummary[1]->text(), QStringLiteral("Groom's Family"));
        QCOMPARE(p.totals(), (QStringList{"0", "0", "0", "0", "0", "0", "0"}));
        p.page->Unload();
    }

    void totalsFollowRepliesAcrossFamiliesAndFilters()
    {
        RepliesPage p;
        const Family s = p.smiths(1);
        const Family b = p.smiths(2, QStringLiteral("Brown"));
        // Giving John Brown a role is what makes his family match "Guests with Roles" below.
        p.db->Execute(QStringLiteral("UPDATE GuestNames SET RoleID = 2 WHERE GuestID = ?"), {b.john});
        p.invite(p.reception, {s.john, s.mary}, true);
        p.invite(p.reception, {b.john, b.ann});
        p.setAttending(p.reception, s.john, true);
        p.setAttending(p.reception, b.ann, true); // marked attending without a reply: counted as invited only
        p.open();
        // The Smiths replied with John coming and Mary not, giving one attending and one not
        // attending. Of the Browns, John counts as without a reply, and Ann, marked attending
        // before any reply, appears only among the four invited. The last three figures therefore
        // add up to three, not four.
        QCOMPARE(p.totals(), (QStringList{"2", "1", "1", "4", "1", "1", "1"}));
        p.chooseFilter(QStringLiteral("Bride's Family"));
        QCOMPARE(p.families(), QStringList{"Smith, John"});
        QCOMPARE(p.totals(), (QStringList{"1", "1", "0", "2", "1", "1", "0"}));
        p.chooseFilter(QStringLiteral("Guests with Roles"));
        QCOMPARE(p.families(), QStringList{"Brown, John"});
        // The roles filter narrows the list to the Browns but not the totals, which equal those
        // for all guests. The bride's family filter above narrows both.
        QCOMPARE(p.totals(), (QStringList{"2", "1", "1", "4", "1", "1", "1"}));
    }

    void takingBackTheReplyMarksEveryoneNotAttending()
    {
        RepliesPage p;
        const Family s = p.smiths();
        p.invite(p.reception, {s.john, s.mary}, true);
        p.setAttending(p.reception, s.john, true);
        p.setAttending(p.reception, s.mary, true);
        p.open();
        QVERIFY(p.page->chkRSVP->isChecked());
        p.clickBox(p.page->chkRSVP);
        QVERIFY(!p.page->chkRSVP->isChecked());
        QCOMPARE(p.attending(s.john), 0);
        QCOMPARE(p.attending(s.mary), 0);
        QVERIFY(!p.persons().isChecked(0, p.col("Attending")));
        QCOMPARE(p.totals(), (QStringList{"1", "0", "1", "2", "0", "0", "2"}));

        // Ticking the reply again does not bring back the earlier attendance: both people now
        // count as not attending until they are marked one by one.
        p.clickBox(p.page->chkRSVP);
        QCOMPARE(p.totals(), (QStringList{"1", "1", "0", "2", "0", "2", "0"}));
        // Row 1 is Mary, so her click moves one person from not attending to attending.
        p.clickCell(1, p.col("Attending"));
        QCOMPARE(p.attending(s.mary), -1);
        QCOMPARE(p.totals(), (QStringList{"1", "1", "0", "2", "1", "1", "0"}));
    }

    void changingSomeoneAttendingRecordsTheReply()
    {
        RepliesPage p;
        const Family s = p.smiths();
        const qint64 pg = p.invite(p.reception, {s.john});
        p.setAttending(p.reception, s.john, true);
        p.open();
        QVERIFY(!p.page->chkRSVP->isChecked());
        // John starts as attending without a reply, so the click turns him to not attending. That
        // still counts as an answer, and the family's reply is recorded with it.
        p.clickCell(0, p.col("Attending"));
        QVERIFY(p.page->chkRSVP->isChecked());
        QCOMPARE(p.stored("RSVPd", pg).toInt(), -1);
        QCOMPARE(p.attending(s.john), 0);
        // Only some columns react to a click; the name must not open an editor.
        p.clickCell(0, p.col("GuestName"));
        QVERIFY(!p.persons().isEditing());
    }

    // Showing a family never writes, whatever was shown before it.
    void showingFamiliesInAnyOrderWritesNothing()
    {
        RepliesPage p;
        const Family s = p.smiths(), b = p.smiths(0, QStringLiteral("Brown")), g = p.smiths(0, QStringLiteral("Green"));
        p.invite(p.reception, {s.john, s.mary}, true);
        const qint64 browns = p.invite(p.reception, {b.john, b.ann});
        p.invite(p.reception, {g.mary}, true);
        p.setAttending(p.reception, s.john, true);
        p.setAttending(p.reception, b.ann, true);
        // The spaces around the place are deliberate. Leaving a place box stores trimmed text, so
        // a page that wrote the shown value back would change this row and the snapshot would
        // differ.
        p.db->Execute(QStringLiteral("UPDATE PartyDetails SET ALocation = ' O''Hare ', ADate = '2027-06-12', ATime = '14:30:00', Pickup = -1 "
                                     "WHERE PartyGroupID = ?"),
                      {browns});
        // Taken before the page exists and compared after Unload(), so that writes made while
        // loading, switching families or closing all count as failures.
        const QStringList before = p.snapshot();
        p.open();
        // The order mixes families with and without a reply and with and without travel details,
        // and shows each of them after different neighbours. It ends on the Browns, whose values
        // are checked next.
        for (const char *family : {"Smith, John", "Brown, John", "Green, Mary", "Smith, John", "Green, Mary", "Brown, John"})
            p.showFamily(QString::fromLatin1(family));
        QCOMPARE(p.page->cboTravel[0]->currentText(), QStringLiteral(" O'Hare "));
        QCOMPARE(p.page->dtmADate->date(), QDate(2027, 6, 12));
        QCOMPARE(p.page->dtmATime->text(), QStringLiteral("2:30 PM"));
        QVERIFY(p.page->chkTravel[0]->isChecked());
        QTest::keyClick(p.page->lstInvitees, Qt::Key_Up, Qt::AltModifier);
        QTest::keyClick(p.page->lstInvitees, Qt::Key_Up, Qt::AltModifier);
        p.page->Unload();
        QCOMPARE(p.snapshot(), before);
    }

    // The tip of a place, carrier or hotel is the shown family's, never the
    // one shown before it.
    void travelTipsFollowTheShownFamily_data()
    {
        // The box number is an index into cboTravel: 0 and 1 are the arrival's place and carrier,
        // 2 and 3 the departure's, and 4 is the hotel.
        QTest::addColumn<QString>("column");
        QTest::addColumn<int>("box");
        QTest::newRow("arrival place") << QStringLiteral("ALocation") << 0;
        QTest::newRow("departure carrier") << QStringLiteral("DCarrier") << 3;
        QTest::newRow("hotel") << QStringLiteral("Hotel") << 4;
    }
    void travelTipsFollowTheShownFamily()
    {
        QFETCH(QString, column);
        QFETCH(int, box);
        RepliesPage p;
        const Family s = p.smiths(), b = p.smiths(0, QStringLiteral("Brown"));
        p.invite(p.reception, {s.john});
        const qint64 browns = p.invite(p.reception, {b.john});
        const QString text = QStringLiteral("Chicago O'Hare International Airport, Terminal 5, International Arrivals");
        // Only the column name is put into the statement; the text is bound, so its apostrophe
        // needs no doubling.
        p.db->Execute(QStringLiteral("UPDATE PartyDetails SET %1 = ? WHERE PartyGroupID = ?").arg(column), {text, browns});
        p.open();
        QComboBox *combo = p.page->cboTravel[size_t(box)];
        p.showFamily(QStringLiteral("Brown, John"));
        QCOMPARE(combo->currentText(), text);
        QCOMPARE(combo->toolTip(), text);
        p.showFamily(QStringLiteral("Smith, John"));
        // The Smiths have nothing stored in this column, so both the text and the tip have to be
        // emptied, not just left alone.
        QCOMPARE(combo->currentText(), QString());
        QCOMPARE(combo->toolTip(), QString());
    }

    // Moving to another family from inside a place or number box shows the
    // family's texts from their start, but the box the planner is in keeps
    // its cursor after its text, where typing goes on.
    void theFocusedBoxKeepsItsCursorAcrossFamilies_data()
    {
        QTest::addColumn<int>("focused"); // a place's box, else the carrier number
        QTest::newRow("carrier number") << -1;
        QTest::newRow("arrival place") << 0;
    }
    void theFocusedBoxKeepsItsCursorAcrossFamilies()
    {
        QFETCH(int, focused);
        RepliesPage p;
        const Family s = p.smiths(), b = p.smiths(0, QStringLiteral("Brown"));
        p.invite(p.reception, {s.john});
        const qint64 browns = p.invite(p.reception, {b.john});
        p.db->Execute(QStringLiteral("UPDATE PartyDetails SET ALocation = 'Chicago O''Hare International Airport, Terminal 5', "
                                     "ACarrierNo = 'UA 1234' WHERE PartyGroupID = ?"),
                      {browns});
        p.open();
        // A widget reports focus only while its window is active, so the focus checks below depend
        // on this wait.
        p.page->activateWindow();
        QVERIFY(QTest::qWaitForWindowActive(p.page.get()));
        // Starts on the Smiths because Alt+Up has to move to the Browns, who are listed above them
        // and are the ones with long texts.
        p.showFamily(QStringLiteral("Smith, John"));
        QLineEdit *place = p.page->cboTravel[0]->lineEdit(), *number = p.page->txtCarrierNo[0];
        QLineEdit *box = focused < 0 ? number : place, *other = focused < 0 ? place : number;
        box->setFocus();
        QTRY_VERIFY(box->hasFocus());
        QTest::keyClick(box, Qt::Key_Up, Qt::AltModifier);
        QCOMPARE(p.page->lstInvitees->currentItem()->text(), QStringLiteral("Brown, John"));
        QVERIFY(box->hasFocus());
        // Without this check the next one could pass with no text at all, since the cursor and the
        // length would both be 0.
        QVERIFY(!box->text().isEmpty());
        QCOMPARE(box->cursorPosition(), box->text().size());
        QCOMPARE(other->cursorPosition(), 0);
    }

    void altUpAndDownMoveBetweenFamilies()
    {
        RepliesPage p;
        const Family a = p.smiths(0, QStringLiteral("Adams")), b = p.smiths(0, QStringLiteral("Brown"));
        p.invite(p.reception, {a.john});
        p.invite(p.reception, {b.john});
        p.open();
        // The note sits on the third tab, and a widget on a tab that is not shown cannot take
        // focus.
        p.page->tabRSVPInfo->setCurrentIndex(2);
        p.page->txtRSVPInfo[1]->setFocus();
        QTRY_VERIFY(p.page->txtRSVPInfo[1]->hasFocus());
        // The first family is already current, so Alt+Up has nowhere to go and must stay on row 0
        // instead of wrapping round.
        QTest::keyClick(p.page->txtRSVPInfo[1], Qt::Key_Up, Qt::AltModifier);
        QCOMPARE(p.page->lstInvitees->currentRow(), 0);
        QTest::keyClick(p.page->txtRSVPInfo[1], Qt::Key_Down, Qt::AltModifier);
        QCOMPARE(p.page->lstInvitees->currentRow(), 1);
        QTest::keyClick(p.page->txtRSVPInfo[1], Qt::Key_Down, Qt::AltModifier | Qt::ShiftModifier);
        QCOMPARE(p.page->lstInvitees->currentRow(), 1);
        QVERIFY(p.page->txtRSVPInfo[1]->hasFocus());
        // The keys were sent to a text box, so this also shows that none of them ended up as text
        // in it.
        QVERIFY(p.page->txtRSVPInfo[1]->toPlainText().isEmpty());
    }

    void theMenuColumnOffersThePartysChoices()
    {
        RepliesPage p;
        const Family s = p.smiths();
        p.invite(p.reception, {s.john, s.mary});
        p.db->Execute(QStringLiteral("UPDATE Parties SET MenuSelectionRequired = -1 WHERE PartyID = ?"), {p.reception});
        p.menuItem(QString(), true);
        const qint32 undecided = p.menuItem(QStringLiteral("Undecided"), true);
        const qint32 fish = p.menuItem(QStringLiteral("Fish"));
        const QString risotto = QStringLiteral("Vegetable Risotto with Wild Mushrooms and Truffles");
        p.menuItem(risotto);
        // John is left without a choice, and Mary gets a default one, so row 1 has text to show as
        // soon as the page opens.
        p.db->Execute(QStringLiteral("UPDATE Invitees SET MenuID = ? WHERE GuestID = ?"), {undecided, s.mary});
        p.open();
        QVERIFY(p.page->MenuRequired());
        const int menu = p.col("MenuSelection");
        QVERIFY(!p.persons().isColumnHidden(menu));
        // An entry in the column's choice list has the form "#id;text". The id ties the shown text
        // to the Menu row.
        QVERIFY(p.persons().columnComboList(menu).contains(QStringLiteral("#%1;Fish").arg(fish)));
        QCOMPARE(p.persons().text(1, menu), QStringLiteral("Undecided"));

        p.persons().setCurrentCell(0, menu);
        p.persons().startEdit(0, menu);
        auto *choices = qobject_cast<QComboBox *>(p.persons().activeEditor());
        QVERIFY(choices);
        choices->setCurrentIndex(choices->findText(QStringLiteral("Fish")));
        QVERIFY(p.persons().commitEditor());
        // What is stored is the id of the menu row, not the text that was picked.
        QCOMPARE(p.count(QStringLiteral("SELECT MenuID FROM Invitees WHERE GuestID = ?"), {s.john}), fish);

        // A longer choice than those shown widens the column.
        p.persons().setCurrentCell(1, menu);
        p.persons().startEdit(1, menu);
        choices = qobject_cast<QComboBox *>(p.persons().activeEditor());
        QVERIFY(choices);
        choices->setCurrentIndex(choices->findText(risotto));
        QVERIFY(p.persons().commitEditor());
        QCOMPARE(p.persons().text(1, menu), risotto);
        QCOMPARE(testsupport::clippedItems(&p.persons()), QStringList());
    }

    void theMenuToolEditsThePartysMenu()
    {
        RepliesPage p;
        const Family s = p.smiths();
        p.invite(p.reception, {s.john});
        p.open();
        QVERIFY(p.persons().isColumnHidden(p.col("MenuSelection")));
        // The handler has to be in place before the tool is invoked, because a modal dialog holds
        // the call until it is closed.
        onNextModal([](QDialog *dialog) {
            auto *menu = static_cast<frmMenu *>(dialog);
            menu->chkSelectionRequired->setChecked(true);
            menu->cmdButtons[2]->click();
        });
        p.page->invoke(QStringLiteral("MenuSelections"), QStringLiteral("btnMenu"));
        QVERIFY(p.page->MenuRequired());
        p.showFamily(QStringLiteral("Smith, John"));
        // Selecting the row that is already current sends no change signal. Clearing the selection
        // first makes the page show the family again, and with it the menu column.
        p.page->lstInvitees->setCurrentRow(-1);
        p.page->lstInvitees->setCurrentRow(0);
        QVERIFY(!p.persons().isColumnHidden(p.col("MenuSelection")));
        // The test adds no menu rows itself, yet "Undecided" is offered once the party requires a
        // choice.
        QVERIFY(p.persons().columnComboList(p.col("MenuSelection")).contains(QStringLiteral("Undecided")));
    }

    void travelFieldsStoreWhatIsTyped()
    {
        RepliesPage p;
        const Family s = p.smiths(), b = p.smiths(0, QStringLiteral("Brown"));
        const qint64 pg = p.invite(p.reception, {s.john});
        p.invite(p.reception, {b.john});
        p.open();
        p.showFamily(QStringLiteral("Smith, John"));

        QComboBox *location = p.page->cboTravel[0];
        location->setEditText(QStringLiteral("  O'Hare  "));
        p.leave(location);
        QCOMPARE(p.stored("ALocation", pg).toString(), QStringLiteral("O'Hare"));
        // Arrival and departure share their places: what was typed for the arrival is now offered
        // in the departure's box too.
        QCOMPARE(p.page->cboTravel[2]->findText(QStringLiteral("O'Hare")), 0);
        location->setEditText(QStringLiteral("o'hare"));
        p.leave(location);
        // A place differing only in case from a known one is not added again, so the count stays
        // at 2.
        QCOMPARE(p.page->cboTravel[0]->count(), 2);
        location->setEditText(QStringLiteral("   "));
        p.leave(location);
        // Blank text is stored as an empty string, not as NULL, and does not become a choice in
        // the list.
        QCOMPARE(p.stored("ALocation", pg), QVariant(QStringLiteral("")));
        QCOMPARE(p.page->cboTravel[0]->count(), 2);

        QLineEdit *number = p.page->txtCarrierNo[0];
        number->setFocus();
        QTest::keyClicks(number, QStringLiteral(" UA 1234 5678 90123"));
        // The box takes 15 characters, so the last four of the 19 typed are dropped. The leading
        // space counts and is kept, as a carrier number is not trimmed the way a place is.
        QCOMPARE(number->text(), QStringLiteral(" UA 1234 5678 9"));
        p.leave(number);
        QCOMPARE(p.stored("ACarrierNo", pg).toString(), QStringLiteral(" UA 1234 5678 9"));
        number->clear();
        p.leave(number);
        QCOMPARE(p.stored("ACarrierNo", pg), QVariant(QStringLiteral("")));

        // The accommodation note is on the second tab, which has to be shown before the note can
        // take focus.
        p.page->tabRSVPInfo->setCurrentIndex(1);
        p.page->txtRSVPInfo[0]->setPlainText(QStringLiteral(" late check-in "));
        p.leave(p.page->txtRSVPInfo[0]);
        QCOMPARE(p.stored("AccNote", pg).toString(), QStringLiteral(" late check-in "));

        p.page->tabRSVPInfo->setCurrentIndex(0);
        p.clickBox(p.page->chkTravel[1]);
        p.leave(p.page->chkTravel[1]);
        QCOMPARE(p.stored("DropOff", pg).toInt(), -1);
    }

    // Tab goes through the arrival, then through the departure, row by row,
    // so that what is typed for one lands in its own field.
    void tabGoesThroughTheArrivalThenTheDeparture()
    {
        RepliesPage p;
        p.invite(p.reception, {p.smiths().john});
        p.open();
        QApplication::setActiveWindow(p.page.get());
        QVERIFY(QTest::qWaitForWindowActive(p.page.get()));
        frmRSVPs &page = *p.page;
        const QList<QWidget *> expected{page.dtmADate,    page.dtmATime,       page.chkTravel[0], page.cboTravel[0],
                                        page.cboTravel[1], page.txtCarrierNo[0], page.dtmDDate,    page.dtmDTime,
                                        page.chkTravel[1], page.cboTravel[2],    page.cboTravel[3], page.txtCarrierNo[1]};
        // Keeps just the expected widgets, in the order the tab chain reaches them. Others in
        // between are ignored, but a missing or misplaced one makes the lists differ.
        QList<QWidget *> travel;
        for (QWidget *w : testsupport::tabChain(page.dtmADate))
            if (expected.contains(w))
                travel << w;
        QCOMPARE(travel, expected);
        QVERIFY2(testsupport::tabOrderFaults(p.page.get(), testsupport::tabChain(page.dtmADate)).isEmpty(),
                 qPrintable(testsupport::tabOrderFaults(p.page.get(), testsupport::tabChain(page.dtmADate)).join(u'\n')));
    }

    // Ctrl+A selects all of a travel box's text, whichever key comes up first;
    // the completion from the list leaves it so.
    void ctrlASelectsAllOfATravelBox_data()
    {
        QTest::addColumn<bool>("ctrlUpFirst");
        QTest::newRow("A comes up first") << false;
        QTest::newRow("Ctrl comes up first") << true;
    }
    void ctrlASelectsAllOfATravelBox()
    {
        QFETCH(bool, ctrlUpFirst);
        RepliesPage p;
        p.invite(p.reception, {p.smiths().john});
        p.open();
        QApplication::setActiveWindow(p.page.get());
        QVERIFY(QTest::qWaitForWindowActive(p.page.get()));
        QComboBox *carrier = p.page->cboTravel[1];
        carrier->addItems({QStringLiteral("Air Canada"), QStringLiteral("Delta")});
        carrier->setEditText(QStringLiteral("Delta 1234"));
        carrier->setFocus(Qt::TabFocusReason);
        // Tabbing into a box can select its text by itself. Putting the cursor in the middle drops
        // that selection, so a full one afterwards can only come from Ctrl+A.
        carrier->lineEdit()->setCursorPosition(3);
        QTest::keyPress(carrier, Qt::Key_A, Qt::ControlModifier);
        // The modifiers on the release tell the box whether Ctrl is still down when A comes up.
        QTest::keyRelease(carrier, Qt::Key_A, ctrlUpFirst ? Qt::NoModifier : Qt::ControlModifier);
        QCOMPARE(carrier->currentText(), QStringLiteral("Delta 1234"));
        QCOMPARE(carrier->lineEdit()->selectedText(), QStringLiteral("Delta 1234"));
        // A letter typed over the selection still completes from the list.
        QTest::keyClick(carrier, Qt::Key_A, Qt::ShiftModifier);
        QCOMPARE(carrier->currentText(), QStringLiteral("Air Canada"));
    }

    // A field being edited is stored into the family it belongs to when the
    // planner picks another family; type-ahead completes from the list.
    void pickingAnotherFamilyStoresTheFieldFirst()
    {
        RepliesPage p;
        const Family a = p.smiths(0, QStringLiteral("Adams")), b = p.smiths(0, QStringLiteral("Brown"));
        const qint64 adams = p.invite(p.reception, {a.john});
        const qint64 browns = p.invite(p.reception, {b.john});
        // Known carriers are shared as well: a departure carrier of the Browns is what the arrival
        // box completes from below.
        p.db->Execute(QStringLiteral("UPDATE PartyDetails SET DCarrier = 'United' WHERE PartyGroupID = ?"), {browns});
        p.open();
        QCOMPARE(p.page->CurrentFamily(), adams);
        QComboBox *carrier = p.page->cboTravel[1];
        carrier->setFocus();
        QTRY_VERIFY(carrier->hasFocus());
        carrier->clearEditText();
        QTest::keyClick(carrier, Qt::Key_U, Qt::ShiftModifier);
        QCOMPARE(carrier->currentText(), QStringLiteral("United"));
        carrier->setEditText(QStringLiteral("Delta "));
        QListWidget *list = p.page->lstInvitees;
        // A real click on the list takes focus from the carrier box and changes the family in one
        // step, which is where the text could be stored under the wrong family.
        QTest::mouseClick(list->viewport(), Qt::LeftButton, {}, list->visualItemRect(list->item(1)).center());
        QCOMPARE(p.page->CurrentFamily(), browns);
        QCOMPARE(p.stored("ACarrier", adams).toString(), QStringLiteral("Delta"));
        // Still NULL, so nothing was written to the Browns, not even an empty text.
        QVERIFY(p.stored("ACarrier", browns).isNull());
        QCOMPARE(carrier->currentText(), QString());
        QVERIFY(p.page->cboTravel[3]->findText(QStringLiteral("Delta")) >= 0);
    }

    // A party that asks for a choice but has no menu rows offers nothing,
    // never the choices of the party shown before.
    void aPartyWithoutMenuRowsOffersNoChoices()
    {
        RepliesPage p;
        const qint32 ceremony = p.party(4);
        const Family s = p.smiths();
        p.invite(p.reception, {s.john});
        p.invite(ceremony, {s.john});
        // There is no WHERE, so both parties require a choice, but only the reception gets a menu
        // row. The ceremony must then clear the choices instead of keeping "Fish".
        p.db->Execute(QStringLiteral("UPDATE Parties SET MenuSelectionRequired = -1"));
        p.menuItem(QStringLiteral("Fish"));
        p.open();
        QVERIFY(!p.persons().columnComboList(p.col("MenuSelection")).isEmpty());
        InvitationFixture::choose(p.page->cboParties, QStringLiteral("Ceremony"));
        QCOMPARE(p.page->CurrentPartyID(), ceremony);
        QVERIFY(p.persons().columnComboList(p.col("MenuSelection")).isEmpty());
    }

    void dateAndTimeFieldsRefuseWhatIsNoDateOrTime_data()
    {
        QTest::addColumn<int>("field"); // 0 arrival date, 1 arrival time, 2 check-out date
        QTest::addColumn<QString>("typed");
        QTest::addColumn<QString>("column");
        QTest::addColumn<QString>("message");
        const QString date = QStringLiteral("You did not enter a valid date.  Please re-enter a valid date.");
        const QString time = QStringLiteral("You did not enter a valid time.  Please re-enter a valid time.");
        QTest::newRow("arrival date") << 0 << "31/31/2027" << "ADate" << date;
        QTest::newRow("arrival time") << 1 << "25:99" << "ATime" << time;
        QTest::newRow("check-out date") << 2 << "soon" << "CheckOutDate" << date;
    }
    void dateAndTimeFieldsRefuseWhatIsNoDateOrTime()
    {
        QFETCH(int, field);
        QFETCH(QString, typed);
        QFETCH(QString, column);
        QFETCH(QString, message);
        RepliesPage p;
        const Family s = p.smiths();
        const qint64 pg = p.invite(p.reception, {s.john});
        p.open();
        QLineEdit *box = field == 0 ? static_cast<QLineEdit *>(p.page->dtmADate)
                        : field == 1 ? static_cast<QLineEdit *>(p.page->dtmATime)
                                     : static_cast<QLineEdit *>(p.page->dtmCheckInOut[1]);
        // The check-out date is on the second tab, the arrival fields on the first; the right tab
        // must show before the field can take focus.
        p.page->tabRSVPInfo->setCurrentIndex(field == 2 ? 1 : 0);
        box->setText(typed);
        p.leave(box);
        QCOMPARE(msgbox::script::prompts(), QStringList{message});
        QCOMPARE(msgbox::script::shown().value(0).buttons, vbExclamation);
        // A refused entry brings the planner back to the field. The check retries, so it also
        // passes when focus returns a moment later.
        QTRY_VERIFY(box->hasFocus());
        QVERIFY(p.stored(column.toLatin1().constData(), pg).isNull());

        box->setText(field == 1 ? QStringLiteral("2:30 PM") : QStringLiteral("06/12/2027"));
        p.leave(box);
        // Only the start is compared, so a stored value may carry more after the date or time.
        // "2:30 PM" is stored as 14:30:00.
        QVERIFY(p.stored(column.toLatin1().constData(), pg)
                    .toString()
                    .startsWith(field == 1 ? QStringLiteral("14:30:00") : QStringLiteral("2027-06-12")));
        box->clear();
        p.leave(box);
        // A cleared date or time goes back to NULL, unlike the text fields, which store an empty
        // string.
        QVERIFY(p.stored(column.toLatin1().constData(), pg).isNull());
    }

    void roomsAreAddedAndDeleted()
    {
        RepliesPage p;
        const Family s = p.smiths(), b = p.smiths(0, QStringLiteral("Brown"));
        const qint64 pg = p.invite(p.reception, {s.john});
        const qint64 browns = p.invite(p.reception, {b.john});
        // Only the Browns have a room, so the delete button has to follow the shown family:
        // enabled for them, disabled for the Smiths.
        p.db->Execute(QStringLiteral("INSERT INTO HotelRooms (PartyGroupID, RoomType) VALUES (?, 'Suite')"), {browns});
        p.open();
        QCOMPARE(p.page->CurrentFamily(), browns);
        QVERIFY(p.page->cmdRooms[1]->isEnabled());
        p.showFamily(QStringLiteral("Smith, John"));
        QVERIFY(!p.page->cmdRooms[1]->isEnabled());
        p.page->tabRSVPInfo->setCurrentIndex(1);
        QTest::mouseClick(p.page->cmdRooms[0], Qt::LeftButton);
        QVERIFY(p.page->cmdRooms[1]->isEnabled());
        // A new room starts with these values: King, one night, non-smoking.
        QCOMPARE(p.count(QStringLiteral("SELECT COUNT(*) FROM HotelRooms WHERE PartyGroupID = ? AND RoomType = 'King' "
                                        "AND NumNights = 1 AND NonSmoking <> 0"),
                         {pg}),
                 1);
        QCOMPARE(p.page->vsfRooms->rowCount(), 1);
        controls::Grid &rooms = *p.page->vsfRooms;
        const int nonSmoking = rooms.colIndex(QStringLiteral("NonSmoking"));
        // One click on the check box cell is enough to store the change; no editor is opened or
        // committed.
        QTest::mouseClick(rooms.viewport(), Qt::LeftButton, {}, rooms.visualRect(rooms.model()->index(0, nonSmoking)).center());
        QCOMPARE(p.count(QStringLiteral("SELECT NonSmoking FROM HotelRooms WHERE PartyGroupID = ?"), {pg}), 0);
        QTest::mouseClick(p.page->cmdRooms[1], Qt::LeftButton);
        QVERIFY(!p.page->cmdRooms[1]->isEnabled());
        QCOMPARE(p.count(QStringLiteral("SELECT COUNT(*) FROM HotelRooms WHERE PartyGroupID = ?"), {pg}), 0);
        // Deleting the Smiths' room must leave the Browns' room alone.
        QCOMPARE(p.count(QStringLiteral("SELECT COUNT(*) FROM HotelRooms WHERE PartyGroupID = ?"), {browns}), 1);
    }

    void anEventWithoutPartiesOpensEmpty()
    {
        RepliesPage p;
        // Removes the fixture's reception too, so the page loads with no party to select.
        p.db->Execute(QStringLiteral("DELETE FROM Parties"));
        p.open();
        QCOMPARE(p.page->cboParties->count(), 0);
        QCOMPARE(p.page->lstInvitees->count(), 0);
        QCOMPARE(p.page->cboShowCtgry->currentText(), QStringLiteral("All Guests"));
        QCOMPARE(p.page->lblSummary[0]->text(), QStringLiteral("All Guests"));
        // Called directly with no party selected, the menu tool has to return without showing a
        // message.
        p.page->MenuSelections();
        QVERIFY(msgbox::script::shown().isEmpty());
    }
};

// A class with Q_OBJECT in a source file needs its moc output included after the class definition,
// which is why the include comes last.
CELEBRIX_TEST_CLASS(RepliesPageTest)
#include "tst_RepliesPage.moc"
