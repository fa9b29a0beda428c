/*
 * Drives the frmEvents page as a user would and checks the result on several sides: the widgets,
 * the Parties rows, the button states and current party that the page reports to its host, and the
 * message boxes it raised. A test adds its parties through the store first, then opens the page,
 * which loads them into lstParties. Answers to message boxes and handlers for dialogs have to be
 * set up before the call that raises them. Edits reach the database mainly when a field loses
 * focus, so many checks follow a focus change.
 */
#include "core/CDBConnection.h"
#include "FakeHost.h"
#include "controls/Fields.h"
#include "Fixtures.h"
#include "TabOrder.h"
#include "ModalHelper.h"
#include "events/EventStore.h"
#include "TestRegistry.h"
#include "events/frmAddSubEvent.h"
#include "events/frmEvents.h"
#include "msgbox.h"
#include "printing/frmConfigureNames2.h"
#include "RowBuilders.h"

#include <QCheckBox>
#include <QComboBox>
#include <QPushButton>
#include <QRadioButton>
#include <QLabel>
#include <QLineEdit>
#include <QListWidget>
#include <QTest>

using testsupport::ScriptedDialogs;
using testsupport::TempDatabase;

namespace {

// Member order matters: the page takes a reference to host, so host has to be built earlier and
// destroyed later. The temporary database likewise outlives the connection and the page.
struct SubEventsFixture
{
    TempDatabase temp;
    ScriptedDialogs dialogs;
    FakeHost host;
    CDBConnection db;
    frmEvents page{host};
    qint32 eventID = 0;

    SubEventsFixture()
    {
        eventID = testsupport::addEvent(*db.DBConnection(), QStringLiteral("Smith"));
        host.eventTypeID = 1;
    }
    // Writes through the store, not the page, so the tests call it before open() to have the party
    // listed.
    qint32 party(int subEventID) { return EventStore(*db.DBConnection()).addParty(db, eventID, subEventID); }
    void open()
    {
        page.resize(900, 600);
        page.Display(eventID);
        // A failed QVERIFY returns from this helper only; the calling test carries on with its
        // next statement.
        QVERIFY(QTest::qWaitForWindowExposed(&page));
    }
    QStringList listed() const
    {
        QStringList names;
        for (int i = 0; i < page.lstParties->count(); ++i)
            names.append(page.lstParties->item(i)->text());
        return names;
    }
    QVariant stored(const char *column)
    {
        // A column name cannot be bound as a parameter, so it is placed in the text, quoted
        // because names such as Date and Time are also SQL words. The row is that of the party
        // selected now, so changing the selection changes what is read.
        return db->Scalar(QStringLiteral("SELECT \"%1\" FROM Parties WHERE PartyID = ?").arg(QLatin1String(column)),
                          {page.CurrentPartyID()});
    }
    // Leaves the field for another one of the page, which commits it.
    void leave(QWidget *field)
    {
        // The field must really hold the focus first, or moving on would send it no focus-out
        // event and nothing would be committed.
        field->setFocus();
        QTRY_VERIFY(field->hasFocus());
        // The list is the usual place to go; the time field stands in when the list itself is
        // being left.
        QWidget *other = field == page.lstParties ? static_cast<QWidget *>(page.dtmEventTime) : page.lstParties;
        other->setFocus();
        QTRY_VERIFY(other->hasFocus());
    }
};

} // namespace

class SubEventsPageTest : public QObject
{
    Q_OBJECT

private slots:
    // Tab follows the page's layout, top to bottom and left to right, on the
    // fields that can be seen.
    void tabFollowsTheLayout()
    {
        SubEventsFixture p;
        // Without a sub-event the page is greyed, and disabled fields take no focus.
        p.party(5);
        p.open();
        QApplication::setActiveWindow(&p.page);
        QVERIFY(QTest::qWaitForWindowActive(&p.page));
        const QList<QWidget *> chain = testsupport::tabChain(p.page.lstParties);
        // A chain that broke off early could show no faults simply for lack of fields, so a
        // minimum length is required.
        QVERIFY(chain.size() > 5);
        const QStringList faults = testsupport::tabOrderFaults(&p.page, chain);
        QVERIFY2(faults.isEmpty(), qPrintable(faults.join(u'\n')));
    }

    void eventWithoutSubEventsOpensGreyed()
    {
        SubEventsFixture p;
        p.open();
        QCOMPARE(p.page.lstParties->count(), 0);
        QVERIFY(!p.page.vseBackground->isEnabled());
        for (QLabel *value : p.page.lblValue)
            QCOMPARE(value->text(), QStringLiteral("0"));
        QVERIFY(!p.host.isEnabled(QStringLiteral("btnDelete")));
    }

    void opensOnTheRememberedSubEventAndShowsIt()
    {
        SubEventsFixture p;
        p.party(4);
        const qint32 reception = p.party(5);
        // Written straight to the row before the page opens, so the checks below test loading and
        // formatting alone: the stored 2031-06-14 has to appear as 06/14/2031.
        p.db->Execute(QStringLiteral("UPDATE Parties SET Theme = 'Garden', City = 'Boston', EstGuests = 120, "
                                     "Date = '2031-06-14' WHERE PartyID = ?"),
                      {reception});
        // A lower-case beginning is enough to find Reception. It sits in the second row, so a page
        // that ignored the remembered name and took the first row would fail; after opening, the
        // host holds the full name.
        p.host.currentParty = QStringLiteral("rece");
        p.open();
        QCOMPARE(p.listed(), (QStringList{QStringLiteral("Ceremony"), QStringLiteral("Reception")}));
        QCOMPARE(p.page.lstParties->currentItem()->text(), QStringLiteral("Reception"));
        QCOMPARE(p.page.CurrentPartyID(), reception);
        QCOMPARE(p.host.currentParty, QStringLiteral("Reception"));
        QCOMPARE(qobject_cast<QLineEdit *>(p.page.txtPInfo[1])->text(), QStringLiteral("Garden"));
        QCOMPARE(p.page.cboPInfo[0]->currentText(), QStringLiteral("Boston"));
        QCOMPARE(p.page.lngEstNumGuests->value(), 120);
        QCOMPARE(p.page.dtmEventDate->text(), QStringLiteral("06/14/2031"));
        QVERIFY(p.host.isEnabled(QStringLiteral("btnDelete")));
    }

    // The two name-format buttons edit the shown sub-event's formal and
    // casual formats.
    void nameFormatButtonsEditTheShownSubEvent()
    {
        SubEventsFixture p;
        p.party(4);
        const qint32 reception = p.party(5);
        p.host.currentParty = QStringLiteral("Reception");
        p.open();
        QCOMPARE(p.page.CurrentPartyID(), reception);
        const int formal = p.stored("LabelConfiguration1").toInt();
        QVERIFY(p.page.cmdConfig[1]->isEnabled());
        bool generateLocked = false;
        // The handler is registered before the click because the modal dialog holds up the click
        // until it closes. The lock state is copied out and checked afterwards, once the dialog is
        // gone.
        whenShown<frmConfigureNames2>([&](frmConfigureNames2 &d) {
            generateLocked = !d.optGenerate[0]->isEnabled();
            d.chkAdult[4]->setChecked(!d.chkAdult[4]->isChecked());
            d.cmdButton[0]->click();
        });
        const int casual = p.stored("LabelConfiguration2").toInt();
        p.page.cmdConfig[1]->click();
        QVERIFY(generateLocked);
        // The check box stands for one bit, and XOR gives the expected value whatever the start:
        // 0x104 becomes 0x004, and 0x004 becomes 0x104. The other format must stay as it was,
        // which the next line checks.
        QCOMPARE(p.stored("LabelConfiguration2").toInt(), casual ^ 0x100);
        QCOMPARE(p.stored("LabelConfiguration1").toInt(), formal);
    }

    void deleteAsksTheQuestionAndNoKeepsEverything()
    {
        SubEventsFixture p;
        p.party(4);
        p.party(5);
        p.open();
        p.page.lstParties->setCurrentRow(1);
        // The answer is queued first, since Delete asks its question before it returns.
        msgbox::script::answer(vbNo);
        p.page.Delete();
        QCOMPARE(msgbox::script::prompts(),
                 QStringList{QStringLiteral("Are you sure that you want to delete Event \\ Party named Reception?  Doing so "
                                            "will also permanently delete all information (i.e. invited guests, RSVPs)  "
                                            "about the Reception.")});
        QCOMPARE(msgbox::script::shown().first().buttons, vbYesNo + vbQuestion);
        QCOMPARE(msgbox::script::shown().first().title, QStringLiteral("Celebrix 5"));
        QCOMPARE(p.db->Scalar(QStringLiteral("SELECT COUNT(*) FROM Parties")).toInt(), 2);
        QCOMPARE(p.page.lstParties->count(), 2);
    }

    void deleteSelectsTheNeighbourAndTheLastCannotGo()
    {
        SubEventsFixture p;
        const qint32 ceremony = p.party(4);
        p.party(5);
        p.party(3);
        p.open();
        QCOMPARE(p.listed(), (QStringList{QStringLiteral("Ceremony"), QStringLiteral("Reception"), QStringLiteral("Rehearsal Dinner")}));
        // Deleting the bottom row, 2, has to move the selection up to row 1. Deleting row 1 of the
        // remaining two then leaves Ceremony, and with a single sub-event the delete button goes
        // off.
        p.page.lstParties->setCurrentRow(2);
        msgbox::script::answer(vbYes);
        p.page.Delete();
        QCOMPARE(p.listed(), (QStringList{QStringLiteral("Ceremony"), QStringLiteral("Reception")}));
        QCOMPARE(p.page.lstParties->currentRow(), 1);
        p.page.lstParties->setCurrentRow(1);
        msgbox::script::answer(vbYes);
        p.page.Delete();
        QCOMPARE(p.listed(), QStringList{QStringLiteral("Ceremony")});
        QCOMPARE(p.page.CurrentPartyID(), ceremony);
        QVERIFY(!p.host.isEnabled(QStringLiteral("btnDelete")));

        // The last sub-event stays, even when Delete is called.
        msgbox::script::clear();
        p.page.Delete();
        QVERIFY(msgbox::script::shown().isEmpty());
        QCOMPARE(p.db->Scalar(QStringLiteral("SELECT COUNT(*) FROM Parties")).toInt(), 1);
    }

    void addOffersTheMissingKindsAndSelectsTheNewOne()
    {
        SubEventsFixture p;
        p.open();
        // Add waits inside its dialog, so the steps to take there are registered beforehand. The
        // cast relies on the next modal dialog being frmAddSubEvent.
        onNextModal([](QDialog *d) {
            auto *dialog = static_cast<frmAddSubEvent *>(d);
            // findText gives -1 for a kind that is not offered, which would leave nothing selected
            // and make the list check below fail.
            dialog->cboSubEvents->setCurrentIndex(dialog->cboSubEvents->findText(QStringLiteral("Reception")));
            QTest::keyClick(dialog->cboSubEvents, Qt::Key_Return);
        });
        p.page.Add();
        QVERIFY2(msgbox::script::shown().isEmpty(), qPrintable(msgbox::script::prompts().join(u'\n')));
        QCOMPARE(p.listed(), QStringList{QStringLiteral("Reception")});
        QVERIFY(p.page.vseBackground->isEnabled());
        QVERIFY(!p.host.isEnabled(QStringLiteral("btnDelete")));
        QCOMPARE(p.db->Scalar(QStringLiteral("SELECT COUNT(*) FROM StageOfEvents WHERE PartyID = ?"), {p.page.CurrentPartyID()}).toInt(),
                 p.db->Scalar(QStringLiteral("SELECT COUNT(*) FROM DefSubEventStages WHERE SubEventID = 5")).toInt());
        // Cancelling the dialog must leave the list as it was.
        onNextModal([](QDialog *d) { d->reject(); });
        p.page.Add();
        QCOMPARE(p.listed(), QStringList{QStringLiteral("Reception")});
    }

    void fieldsAreWrittenWhenLeft()
    {
        SubEventsFixture p;
        p.party(5);
        p.open();
        auto *theme = qobject_cast<QLineEdit *>(p.page.txtPInfo[1]);
        theme->setFocus();
        theme->setText(QStringLiteral("  Garden party  "));
        p.leave(theme);
        QCOMPARE(p.stored("Theme").toString(), QStringLiteral("Garden party"));
        // The text box keeps the spaces as typed although the stored value is trimmed; the city
        // box below differs, as it shows the trimmed text too.
        QCOMPARE(theme->text(), QStringLiteral("  Garden party  "));

        QComboBox *city = p.page.cboPInfo[0];
        city->setFocus();
        city->setEditText(QStringLiteral("  Salem "));
        p.leave(city);
        QCOMPARE(p.stored("City").toString(), QStringLiteral("Salem"));
        QCOMPARE(city->currentText(), QStringLiteral("Salem"));
        // The match is case-sensitive and on the whole text, so index 0 shows that the trimmed
        // spelling itself became the first entry.
        QCOMPARE(city->findText(QStringLiteral("Salem"), Qt::MatchFixedString | Qt::MatchCaseSensitive), 0);
        city->setEditText(QStringLiteral("SALEM"));
        p.leave(city);
        QCOMPARE(city->count(), 2);

        p.page.lngEstNumGuests->setText(QStringLiteral("85"));
        // No leave() comes before this check: the guest number is stored as soon as its text
        // changes.
        QCOMPARE(p.stored("EstGuests").toInt(), 85);

        p.page.dtmEventTime->setText(QStringLiteral("7:30 PM"));
        p.leave(p.page.dtmEventTime);
        QCOMPARE(p.stored("Time").toTime(), QTime(19, 30));
    }

    void dateIsComparedWithTheStoredDateAndBadDatesRefused()
    {
        SubEventsFixture p;
        p.party(5);
        p.open();
        // Month 13 and day 45 are both out of range. The page has to warn once, take the focus
        // back and leave the stored date null.
        p.page.dtmEventDate->setText(QStringLiteral("13/45/2031"));
        p.leave(p.page.dtmEventDate);
        QCOMPARE(msgbox::script::prompts(),
                 QStringList{QStringLiteral("You did not enter a valid date.  Please re-enter a valid date.")});
        QTRY_VERIFY(p.page.dtmEventDate->hasFocus());
        QVERIFY(p.stored("Date").isNull());

        p.page.dtmEventDate->setText(QStringLiteral("06/14/2031"));
        p.leave(p.page.dtmEventDate);
        QCOMPARE(p.stored("Date").toDate(), QDate(2031, 6, 14));
        // An empty field counts as a valid entry and clears the stored date to null.
        p.page.dtmEventDate->clear();
        p.leave(p.page.dtmEventDate);
        QVERIFY(p.stored("Date").isNull());
    }

    void dateBringsChecklistsAndAPastDateIsPutBack()
    {
        SubEventsFixture p;
        p.party(5);
        p.open();
        // Counted from today, so the date lies ahead whenever the test runs.
        const QDate date = QDate::currentDate().addMonths(6);
        p.page.dtmEventDate->setDate(date);
        p.leave(p.page.dtmEventDate);
        QCOMPARE(p.stored("Date").toDate(), date);
        QVERIFY(msgbox::script::shown().isEmpty());
        // Saving the date is what creates the checklists, one for each default list of this event
        // type and kind; adding the party creates none.
        QCOMPARE(p.db->Scalar(QStringLiteral("SELECT COUNT(*) FROM CheckLists WHERE EventID = ? AND SubEventID = 5"),
                              {p.eventID})
                     .toInt(),
                 p.db->Scalar(QStringLiteral("SELECT COUNT(*) FROM DefCheckLists WHERE EventTypeID = 1 AND SubEventID = 5"))
                     .toInt());

        p.page.dtmEventDate->setDate(QDate::currentDate().addDays(-1));
        p.leave(p.page.dtmEventDate);
        QCOMPARE(msgbox::script::prompts(),
                 QStringList{QStringLiteral("Celebrix cannot create your checklists because the date you have indicated "
                                            "as the event date has already passed!")});
        // The focus may return only after the page has handled the move, so this waits before the
        // field is read. Both field and row must hold the earlier date again.
        QTRY_VERIFY(p.page.dtmEventDate->hasFocus());
        QCOMPARE(p.page.dtmEventDate->date(), date);
        QCOMPARE(p.stored("Date").toDate(), date);
    }

    void altArrowsMoveBetweenSubEvents()
    {
        SubEventsFixture p;
        p.party(4);
        p.party(5);
        p.open();
        QCOMPARE(p.page.lstParties->currentRow(), 0);
        auto *theme = qobject_cast<QLineEdit *>(p.page.txtPInfo[1]);
        theme->setFocus();
        QTRY_VERIFY(theme->hasFocus());
        // The field is not left before the key press, so Alt+Down itself has to save the text
        // before it switches rows.
        theme->setText(QStringLiteral("Rustic"));
        QTest::keyClick(theme, Qt::Key_Down, Qt::AltModifier);
        QCOMPARE(p.page.lstParties->currentRow(), 1);
        QVERIFY(theme->hasFocus());
        // Looked up by kind because stored() would now read the newly selected party.
        QCOMPARE(p.db->Scalar(QStringLiteral("SELECT Theme FROM Parties WHERE SubEventID = 4")).toString(), QStringLiteral("Rustic"));
        // On the last row Alt+Down stays put and does not wrap to the top.
        QTest::keyClick(theme, Qt::Key_Down, Qt::AltModifier);
        QCOMPARE(p.page.lstParties->currentRow(), 1);
        QTest::keyClick(theme, Qt::Key_Up, Qt::AltModifier);
        QCOMPARE(p.page.lstParties->currentRow(), 0);
        // Coming back to the first row reloads its saved theme into the same field.
        QCOMPARE(theme->text(), QStringLiteral("Rustic"));
    }
};

CELEBRIX_TEST_CLASS(SubEventsPageTest)
#include "tst_SubEventsPage.moc"
