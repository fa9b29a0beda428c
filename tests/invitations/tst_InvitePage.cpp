/*
 * Drives frmInvite as a user would, with clicks, keys and combo choices, and checks the grid, the
 * counts, the scripted message boxes and the stored rows. A test fills the database first and then
 * calls open(), which loads the page; an answer to a question must be scripted before the action
 * that raises it, and close() unloads the page. Unless the host names another party the page opens
 * on the ceremony, so most invitations are written there. A trigger set up by InvitePage logs
 * rewrites of the name texts, which the page puts off until a changed party is left.
 */
#include "shell/CommandDispatch.h"
#include "FakeHost.h"
#include "controls/Grid.h"
#include "InvitationFixture.h"
#include "invitations/InvitationPages.h"
#include "shell/SliderPages.h"
#include "TestRegistry.h"
#include "appinfo.h"
#include "invitations/frmInvite.h"
#include "msgbox.h"

#include <QComboBox>
#include <QLabel>
#include <QTest>

#include <memory>

namespace {

using Family = InvitationFixture::Family;

// Prompts are compared as whole strings, so the two spaces between the sentences count.
const QString UnInviteAllQuestion =
    QStringLiteral("If you un-invite all of your guests, you will lose any RSVP and gift information for each family or couple.  "
                   "Do you want to continue?");

QString replyQuestion(const QString &lastName)
{
    // The space at the end belongs to the expected text as well.
    return QStringLiteral("The ") + lastName +
           QStringLiteral(" party has already RSVPd for this event/party.  If you remove them from your invitation list, you will "
                          "lose their RSVP information for this event.  Do you want to continue? ");
}

struct InvitePage : InvitationFixture
{
    // The page is built on the host and declared after it, so it is destroyed first; the fixture
    // with its database, being the base, goes last.
    FakeHost host;
    std::unique_ptr<frmInvite> page;
    // The base constructor has run by now, so party() can already use the event and the
    // connection.
    qint32 reception = party(5);
    qint32 ceremony = party(4);

    InvitePage()
    {
        host.eventID = eventID;
        host.eventTypeID = 1;
        // Every rewrite of a formal name text, whichever connection makes it.
        db->Execute(QStringLiteral("CREATE TABLE NameWrites (PartyGroupID INTEGER)"));
        // A plain trigger is stored in the database and so fires for the page's writes as well,
        // where a TEMP one would be bound to this connection. It logs one row for each
        // PartyDetails row whose FormalLabel is set, even to the same text; inserts are not
        // logged.
        db->Execute(QStringLiteral("CREATE TRIGGER CountNameWrites AFTER UPDATE OF FormalLabel ON PartyDetails "
                                   "BEGIN INSERT INTO NameWrites VALUES (NEW.PartyGroupID); END"));
    }
    void open()
    {
        // Each call makes a new page, so a test can close and open again to see what a second
        // visit does.
        page = std::make_unique<frmInvite>(host);
        page->setEventID(eventID);
        page->resize(900, 600);
        page->Load();
        // Mouse and key events need a window on the screen, so the tests start after it is
        // exposed.
        QVERIFY(QTest::qWaitForWindowExposed(page.get()));
    }
    void close() { page->Unload(); }
    controls::Grid &grid() const { return *page->vsfInvite; }
    // Rows carry the family's id as data, which finds them wherever sorting has put them.
    int rowOf(qint64 groupID) const { return grid().findRowByData(groupID); }
    int colOf(int row, qint64 guestID) const
    {
        // Member cells start at column 2, after the row mark and the last name. The result is -1
        // for a guest whom the current filter does not list.
        for (int col = 2; col < grid().columnCount(); ++col)
            if (grid().cellData(row, col).toLongLong() == guestID)
                return col;
        return -1;
    }
    void click(int row, int col, Qt::MouseButton button = Qt::LeftButton)
    {
        // An item view receives its mouse events on the viewport, and visualRect is in the
        // viewport's coordinates, so the centre of the cell can be used as it is.
        QTest::mouseClick(grid().viewport(), button, {}, grid().visualRect(grid().model()->index(row, col)).center());
    }
    void clickGuest(qint64 groupID, qint64 guestID)
    {
        // The guest must be listed under the current filter, as there is no cell to click
        // otherwise.
        const int row = rowOf(groupID);
        click(row, colOf(row, guestID));
    }
    QStringList rowTexts(int row) const
    {
        QStringList texts;
        for (int col = 1; col < grid().columnCount(); ++col)
            texts << grid().text(row, col);
        return texts;
    }
    // Invited families first, then invited guests: two members of one family give "1" and "2".
    QStringList counts() const { return {page->lblStatValue[0]->text(), page->lblStatValue[1]->text()}; }
    void chooseFilter(const QString &text) { choose(page->cboShow, text); }
    void chooseParty(const QString &text) { choose(page->cboParty, text); }
    // The log is not emptied between steps, so a test compares running totals.
    qint64 nameWrites() { return count(QStringLiteral("SELECT COUNT(*) FROM NameWrites")); }
};

} // namespace

class InvitePageTest : public QObject
{
    Q_OBJECT

private slots:
    void membersStandInTheirColumns()
    {
        InvitePage p;
        const Family smiths = p.smiths();
        // The Browns have two children and no companion, the Greens two companions and no child,
        // so that gaps and surplus members both occur.
        const qint64 browns = p.family();
        const qint64 ben = p.guest(browns, 0, QStringLiteral("Ben"), QStringLiteral("Brown"));
        p.guest(browns, 2, QStringLiteral("Kim"), QStringLiteral("Brown"));
        p.guest(browns, 2, QStringLiteral("Lou"), QStringLiteral("Brown"));
        const qint64 greens = p.family();
        p.guest(greens, 0, QStringLiteral("Gil"), QStringLiteral("Green"));
        p.guest(greens, 1, QStringLiteral("Gwen"), QStringLiteral("Green"));
        p.guest(greens, 1, QStringLiteral("Gus"), QStringLiteral("Green"));
        p.invite(p.ceremony, {ben});
        p.open();

        // Six columns: the mark, the last name, the primary guest, the companion and two for
        // children, as many as the largest families here need.
        QCOMPARE(p.grid().columnCount(), 6);
        QCOMPARE(p.grid().columnCaption(3), QStringLiteral("Accompanied By"));
        QCOMPARE(p.grid().columnCaption(5), QStringLiteral("Child"));
        QCOMPARE(p.rowTexts(p.rowOf(smiths.group)),
                 (QStringList{"Smith", "John Smith", "Mary Smith", "Ann Smith", "Tom Smith"}));
        QCOMPARE(p.rowTexts(p.rowOf(browns)), (QStringList{"Brown", "Ben Brown", "", "Kim Brown", "Lou Brown"}));
        // The companion column holds one person. Gus takes it, although he was added after Gwen,
        // and she moves on to the first child column.
        QCOMPARE(p.rowTexts(p.rowOf(greens)), (QStringList{"Green", "Gil Green", "Gus Green", "Gwen Green", ""}));
        // Rows sort by last name.
        QCOMPARE(p.rowOf(browns), 0);
        QVERIFY(p.page->isInvited(p.rowOf(browns), 2));
        QCOMPARE(p.counts(), (QStringList{"1", "1"}));
        p.close();
    }

    void anEmptyListingShowsTheFourFirstColumns()
    {
        InvitePage p;
        p.open();
        QCOMPARE(p.grid().rowCount(), 0);
        // Without children in the listing there is no child column, just the mark, the last name,
        // the primary guest and the companion.
        QCOMPARE(p.grid().columnCount(), 4);
        QCOMPARE(p.grid().columnCaption(0), QString());
        QCOMPARE(p.grid().columnCaption(2), QStringLiteral("Primary Guest"));
        QCOMPARE(p.counts(), (QStringList{"0", "0"}));
        p.close();
    }

    void aClickOrSpaceTogglesOneMember()
    {
        InvitePage p;
        const Family s = p.smiths();
        p.open();
        QCOMPARE(p.page->CurrentPartyID(), p.ceremony); // "Ceremony" sorts first
        // Ann is the first one invited, so she becomes primary although she is a child.
        p.clickGuest(s.group, s.ann);
        QCOMPARE(p.invited(p.ceremony, s.group), QList<qint64>{s.ann});
        QCOMPARE(p.primary(p.ceremony, s.group), s.ann);
        QCOMPARE(p.counts(), (QStringList{"1", "1"}));

        const int row = p.rowOf(s.group);
        p.grid().setCurrentCell(row, p.colOf(row, s.john));
        p.grid().setFocus();
        // Space acts on the current cell. John is the primary guest and takes the mark over from
        // Ann, who stays invited; hence one family and two guests.
        QTest::keyClick(&p.grid(), Qt::Key_Space);
        QCOMPARE(p.primary(p.ceremony, s.group), s.john);
        QCOMPARE(p.primaries(p.ceremony, s.group), 1);
        QCOMPARE(p.counts(), (QStringList{"1", "2"}));
        // Saving and recounting must leave the focus in the grid, so that the next key press still
        // reaches it.
        QVERIFY(p.grid().hasFocus());

        p.clickGuest(s.group, s.john);
        QCOMPARE(p.primary(p.ceremony, s.group), s.ann);
        // Ann is the last invitee, but the family has not replied, so its row goes without a
        // message box.
        p.clickGuest(s.group, s.ann);
        QVERIFY(!p.hasDetails(p.ceremony, s.group));
        QCOMPARE(p.counts(), (QStringList{"0", "0"}));
        QVERIFY(msgbox::script::shown().isEmpty());
        p.close();
    }

    void clicksOutsideMemberCellsChangeNothing()
    {
        InvitePage p;
        const Family s = p.smiths();
        const qint64 browns = p.family();
        p.guest(browns, 0, QStringLiteral("Ben"), QStringLiteral("Brown"));
        p.guest(browns, 2, QStringLiteral("Kim"), QStringLiteral("Brown"));
        p.guest(browns, 2, QString(), QString()); // nameless: a blank cell
        p.open();
        const QStringList before = p.snapshot();
        const int row = p.rowOf(s.group);
        p.click(row, 1);
        p.click(row, 0);
        p.click(row, p.colOf(row, s.mary), Qt::RightButton);
        // Column 3 is blank for the Browns, who have no companion; column 5 holds the nameless
        // child. Neither a click nor Space may invite through a blank cell.
        p.click(p.rowOf(browns), 3);
        p.click(p.rowOf(browns), 5);
        p.grid().setCurrentCell(p.rowOf(browns), 5);
        QTest::keyClick(&p.grid(), Qt::Key_Space);
        QCOMPARE(p.snapshot(), before);
        QCOMPARE(p.counts(), (QStringList{"0", "0"}));

        // InviteAll passes over the nameless child too: two Browns and four Smiths make two
        // families and six guests.
        p.page->InviteAll();
        QCOMPARE(p.invited(p.ceremony, browns).size(), 2);
        QCOMPARE(p.counts(), (QStringList{"2", "6"}));
        p.close();
    }

    void theLastMemberOfARepliedFamilyGoesOnlyAfterTheQuestion_data()
    {
        QTest::addColumn<int>("answer");
        QTest::newRow("No keeps the reply") << int(vbNo);
        QTest::newRow("Yes gives it up") << int(vbYes);
    }
    void theLastMemberOfARepliedFamilyGoesOnlyAfterTheQuestion()
    {
        QFETCH(int, answer);
        InvitePage p;
        const Family s = p.smiths();
        p.invite(p.ceremony, {s.mary}, true);
        p.open();
        const QStringList before = p.snapshot();
        // The answer has to be waiting before the click, because the question comes up while the
        // click is handled.
        msgbox::script::answer(answer);
        p.clickGuest(s.group, s.mary);

        QCOMPARE(msgbox::script::prompts(), QStringList{replyQuestion(QStringLiteral("Smith"))});
        QCOMPARE(msgbox::script::shown().value(0).buttons, vbYesNo | vbQuestion);
        QCOMPARE(msgbox::script::shown().value(0).title, appinfo::ProductName());
        const int row = p.rowOf(s.group);
        // After No the grid must agree with the untouched tables: Mary's cell is still shown as
        // invited and the counts do not move.
        if (answer == vbNo) {
            QCOMPARE(p.snapshot(), before);
            QVERIFY(p.page->isInvited(row, p.colOf(row, s.mary)));
            QCOMPARE(p.counts(), (QStringList{"1", "1"}));
        } else {
            QVERIFY(!p.hasDetails(p.ceremony, s.group));
            QVERIFY(!p.page->isInvited(row, p.colOf(row, s.mary)));
            QCOMPARE(p.counts(), (QStringList{"0", "0"}));
        }
        p.close();
    }

    // "Guests With Roles" lists single people: the members it hides keep
    // their invitations, and the family its row and one primary invitee.
    void aPartlyListedFamilyKeepsItsHiddenInvitations()
    {
        InvitePage p;
        const Family s = p.smiths();
        p.db->Execute(QStringLiteral("UPDATE GuestNames SET RoleID = 2 WHERE GuestID IN (?, ?)"), {s.mary, s.tom});
        p.invite(p.ceremony, {s.john, s.mary}, true);
        p.open();
        p.chooseFilter(QStringLiteral("Guests With Roles"));
        const int row = p.rowOf(s.group);
        // With John hidden, the last name cell is empty and Mary stands in column 2, where John is
        // under "All Guests". This is why clickGuest looks cells up by guest id and not by a fixed
        // column.
        QCOMPARE(p.rowTexts(row), (QStringList{"", "Mary Smith", "", "Tom Smith"}));
        // Un-inviting Mary leaves no listed member invited, yet John still is, so the page must
        // not ask about the reply.
        p.clickGuest(s.group, s.mary);
        p.clickGuest(s.group, s.tom);
        QVERIFY(msgbox::script::shown().isEmpty());
        // The expected list is in id order, in which Tom comes before John.
        QCOMPARE(p.invited(p.ceremony, s.group), (QList<qint64>{s.tom, s.john}));
        QCOMPARE(p.primary(p.ceremony, s.group), s.john);
        QVERIFY(p.count(QStringLiteral("SELECT RSVPd FROM PartyDetails WHERE PartyID = ?"), {p.ceremony}) != 0);
        msgbox::script::answer(vbYes);
        // Un-invites the listed members, here Tom. John is hidden and keeps his invitation, and
        // with it the family's row.
        p.page->UnInviteAll();
        QCOMPARE(p.invited(p.ceremony, s.group), QList<qint64>{s.john});
        QVERIFY(p.hasDetails(p.ceremony, s.group));
        p.close();
    }

    void inviteAllActsOnTheListedFamiliesOnly()
    {
        InvitePage p;
        const Family bride = p.smiths(1);
        const Family groom = p.smiths(2, QStringLiteral("Jones"));
        // Ann starts as primary, so InviteAll must also pass the mark to John when it adds the
        // other three.
        p.invite(p.ceremony, {bride.ann});
        p.open();
        p.chooseFilter(QStringLiteral("Bride's Family"));
        QCOMPARE(p.grid().rowCount(), 1);
        p.page->InviteAll();
        QCOMPARE(p.invited(p.ceremony, bride.group).size(), 4);
        QCOMPARE(p.primary(p.ceremony, bride.group), bride.john);
        QCOMPARE(p.primaries(p.ceremony, bride.group), 1);
        QVERIFY(p.invited(p.ceremony, groom.group).isEmpty());
        // One listed family with four members; the Joneses, hidden by the filter, add nothing.
        QCOMPARE(p.counts(), (QStringList{"1", "4"}));
        QVERIFY(msgbox::script::shown().isEmpty());
        p.close();
    }

    void unInviteAllAsksOnceAndNeverAboutReplies_data()
    {
        QTest::addColumn<int>("answer");
        QTest::newRow("No") << int(vbNo);
        QTest::newRow("Yes") << int(vbYes);
    }
    void unInviteAllAsksOnceAndNeverAboutReplies()
    {
        QFETCH(int, answer);
        InvitePage p;
        const Family s = p.smiths(), j = p.smiths(0, QStringLiteral("Jones"));
        p.invite(p.ceremony, {s.john, s.ann}, true);
        p.invite(p.ceremony, {j.mary});
        p.open();
        msgbox::script::answer(answer);
        // Inviting everyone first gives two families of four, so after No the counts must still be
        // 2 and 8.
        p.page->InviteAll();
        p.page->UnInviteAll();
        // The single general question covers the Smiths' reply as well; a second prompt about it
        // would make this list longer.
        QCOMPARE(msgbox::script::prompts(), QStringList{UnInviteAllQuestion});
        if (answer == vbNo) {
            QCOMPARE(p.counts(), (QStringList{"2", "8"}));
            QCOMPARE(p.invited(p.ceremony, s.group).size(), 4);
        } else {
            QCOMPARE(p.counts(), (QStringList{"0", "0"}));
            QCOMPARE(p.count(QStringLiteral("SELECT COUNT(*) FROM Invitees")), 0);
            QCOMPARE(p.count(QStringLiteral("SELECT COUNT(*) FROM PartyDetails")), 0);
        }
        p.close();
    }

    void nameTextsAreMadeOnceWhenAChangedPartyIsLeft()
    {
        InvitePage p;
        const Family s = p.smiths(), j = p.smiths(0, QStringLiteral("Jones"));
        p.invite(p.ceremony, {s.john});
        p.invite(p.reception, {j.john});
        p.open();
        // Moving to another party or filter without having changed an invitation must not rewrite
        // a name text.
        p.chooseParty(QStringLiteral("Reception"));
        p.chooseFilter(QStringLiteral("Guests With Roles"));
        QCOMPARE(p.nameWrites(), 0);

        p.chooseFilter(QStringLiteral("All Guests"));
        // Two clicks in the same family, to show that the names are not made on every click but
        // once, on leaving.
        p.clickGuest(j.group, j.mary);
        p.clickGuest(j.group, j.ann);
        QCOMPARE(p.nameWrites(), 0);
        p.chooseParty(QStringLiteral("Ceremony"));
        // One write for two clicks: the Jones row at the reception. A rewrite of the Smiths'
        // ceremony row, which was not changed, would make it two.
        QCOMPARE(p.nameWrites(), 1);
        QVERIFY(p.db->Scalar(QStringLiteral("SELECT FormalLabel FROM PartyDetails WHERE PartyID = ?"), {p.reception})
                    .toString()
                    .contains(QStringLiteral("Jones")));
        QCOMPARE(p.host.currentParty, QStringLiteral("Ceremony"));

        p.close();
        // The page was on the ceremony with nothing changed since, so closing adds no write.
        QCOMPARE(p.nameWrites(), 1);
        p.open();
        p.clickGuest(s.group, s.mary);
        p.close();
        // Closing counts as leaving the party: Mary's click adds one write to the earlier one.
        QCOMPARE(p.nameWrites(), 2);
    }

    void aConfirmedUnInviteAllLeavesNoNamesToMake()
    {
        InvitePage p;
        const Family s = p.smiths();
        p.open();
        p.clickGuest(s.group, s.mary);
        msgbox::script::answer(vbYes);
        // The family's row, made by the click on Mary, is gone again by the time the page closes,
        // so no name text is left to write.
        p.page->UnInviteAll();
        p.close();
        QCOMPARE(p.nameWrites(), 0);
    }

    void opensOnTheCurrentParty()
    {
        InvitePage p;
        p.host.currentParty = QStringLiteral("Reception");
        p.open();
        QCOMPARE(p.page->cboParty->currentText(), QStringLiteral("Reception"));
        QCOMPARE(p.page->CurrentPartyID(), p.reception);
        QCOMPARE(p.page->cboShow->currentText(), QStringLiteral("All Guests"));
        p.close();
        // The party name is matched with its case: "reception" finds no entry, so the page falls
        // back to the first one, Ceremony, and hands that name back to the host.
        p.host.currentParty = QStringLiteral("reception");
        p.open();
        QCOMPARE(p.page->cboParty->currentText(), QStringLiteral("Ceremony"));
        QCOMPARE(p.host.currentParty, QStringLiteral("Ceremony"));
        p.close();
    }

    void theSliderToolsOpenTheInvitationPages()
    {
        // Registering comes first, as the loop then looks for both forms in PageRegistry.
        InvitationPages::Register();
        for (const auto &[tool, form, mask] : {std::tuple{"btnInvite", "frmInvite", 1040}, {"btnRSVPs", "frmRSVPs", 1056}}) {
            const SliderPages::Row *row = SliderPages::RowFor(QString::fromLatin1(tool));
            QVERIFY(row);
            QCOMPARE(row->form, QString::fromLatin1(form));
            QCOMPARE(row->mask, mask);
            QVERIFY(PageRegistry::Has(row->form));
        }
        InvitePage p;
        p.open();
        for (const char *tool : {"btnInviteAll", "btnUnInviteAll"}) {
            // The toolbar reaches the page by name: each tool must lead to a page operation, and
            // its target must be one that frmInvite really offers.
            const CommandDispatch::Action action = CommandDispatch::ActionFor(QStringLiteral("frmInvite"), QString::fromLatin1(tool));
            QCOMPARE(action.kind, CommandDispatch::Action::PageOperation);
            QVERIFY(p.page->hasOperation(action.target));
        }
        p.close();
    }
};

CELEBRIX_TEST_CLASS(InvitePageTest)
#include "tst_InvitePage.moc"
