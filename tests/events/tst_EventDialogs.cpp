/*
 * Drives the dialogs for adding an event, adding a sub-event and changing an event's status, by
 * setting their widgets and sending keys and clicks. Some tests build a dialog directly and
 * inspect it; others call the static Add or Change, and those must register an onNextModal handler
 * first, because the call does not return until the dialog is closed. Results are checked through
 * the dialog's return values, the recorded message boxes and, for the status, the stored rows.
 */
#include "core/CDBConnection.h"
#include "Fixtures.h"
#include "ModalHelper.h"
#include "TestRegistry.h"
#include "events/frmAddEvent.h"
#include "events/frmAddSubEvent.h"
#include "events/frmEventStatus.h"
#include "msgbox.h"
#include "RowBuilders.h"

#include <QComboBox>
#include <QLabel>
#include <QLineEdit>
#include <QListWidget>
#include <QPushButton>
#include <QTest>

using testsupport::ScriptedDialogs;
using testsupport::TempDatabase;

namespace {
// Changes the check state as a user's click would, so the dialog can react through the list's
// change signal. The row must exist: QListWidget::item returns null outside the list.
void tick(QListWidget *list, int row, bool on = true)
{
    list->item(row)->setCheckState(on ? Qt::Checked : Qt::Unchecked);
}

// Takes the type before the status, while the shared helper takes the status before the type. Both
// are plain integers, so the compiler does not notice a swap.
qint32 addEvent(CDBConnection &db, const QString &name, int type, int status)
{
    return testsupport::addEvent(*db.DBConnection(), name, status, type);
}
} // namespace

// The tests reach the widgets through the dialogs' public members. In the button arrays,
// cmdButton[0] is OK and cmdButton[1] is Cancel.
class EventDialogsTest : public QObject
{
    Q_OBJECT

private slots:
    void addEventOffersTypesByNameAndTheirSubEvents()
    {
        TempDatabase temp;
        ScriptedDialogs dialogs;
        frmAddEvent dialog;
        QCOMPARE(dialog.windowTitle(), QStringLiteral("Add an Event"));
        QStringList types;
        for (int i = 0; i < dialog.cboEventTypes->count(); ++i)
            types.append(dialog.cboEventTypes->itemText(i));
        // The expected order is built from the dialog's own entries, without regard to case, so
        // the test does not depend on which types the database holds.
        QStringList sorted = types;
        std::sort(sorted.begin(), sorted.end(), [](const QString &a, const QString &b) { return a.compare(b, Qt::CaseInsensitive) < 0; });
        QCOMPARE(types, sorted);
        // The first type is selected from the start, so its sub-events are already listed before
        // the user touches anything. OK stays disabled because there is no name and no tick.
        QCOMPARE(dialog.cboEventTypes->currentIndex(), 0);
        QVERIFY(dialog.lstSubEvents->count() > 0);
        QVERIFY(!dialog.cmdButton[0]->isEnabled());
    }

    // Follows the OK button through each combination that matters: blank name with a tick, name
    // with a tick, name without a tick, and a changed event type.
    void addEventOkNeedsANameAndATick()
    {
        TempDatabase temp;
        ScriptedDialogs dialogs;
        frmAddEvent dialog;
        dialog.cboEventTypes->setCurrentIndex(dialog.cboEventTypes->findText(QStringLiteral("Wedding")));
        QVERIFY(dialog.lstSubEvents->count() >= 3);
        // Three spaces do not count as a name, so OK must stay disabled even with a sub-event
        // ticked.
        QTest::keyClicks(dialog.txtEventName, QStringLiteral("   "));
        tick(dialog.lstSubEvents, 0);
        QVERIFY(!dialog.cmdButton[0]->isEnabled());
        dialog.txtEventName->setText(QStringLiteral("  Smith - Jones  "));
        QVERIFY(dialog.cmdButton[0]->isEnabled());
        tick(dialog.lstSubEvents, 0, false);
        QVERIFY(!dialog.cmdButton[0]->isEnabled());

        // Ticked in another order, returned in list order.
        tick(dialog.lstSubEvents, 2);
        tick(dialog.lstSubEvents, 0);
        // The expected IDs are read now, because changing the type below rebuilds the list. Row 0
        // comes before row 2 although row 2 was ticked first.
        const QString expected = QStringLiteral("%1;%2").arg(dialog.lstSubEvents->item(0)->data(Qt::UserRole).toInt())
                                     .arg(dialog.lstSubEvents->item(2)->data(Qt::UserRole).toInt());
        // Another type empties the list and the ticks.
        dialog.cboEventTypes->setCurrentIndex(dialog.cboEventTypes->findText(QStringLiteral("Birthday")));
        // The name is still filled in, so OK can be disabled only because the ticks are gone.
        QVERIFY(!dialog.cmdButton[0]->isEnabled());
        dialog.cboEventTypes->setCurrentIndex(dialog.cboEventTypes->findText(QStringLiteral("Wedding")));
        // The ticks have to be set again: returning to Wedding does not bring the earlier ones
        // back.
        tick(dialog.lstSubEvents, 2);
        tick(dialog.lstSubEvents, 0);
        QTest::mouseClick(dialog.cmdButton[0], Qt::LeftButton);
        QCOMPARE(dialog.result(), int(QDialog::Accepted));
        // The spaces around the typed name are trimmed from the result.
        QCOMPARE(dialog.EventName(), QStringLiteral("Smith - Jones"));
        QCOMPARE(dialog.EventTypeID(), 1);
        QCOMPARE(dialog.SubEventIDs(), expected);
    }

    void addEventCancelGivesNothing_data()
    {
        QTest::addColumn<int>("how");
        QTest::newRow("Cancel") << 0;
        QTest::newRow("Esc") << 1;
        QTest::newRow("close box") << 2;
    }
    // The dialog is filled in completely before it is left, so an empty result comes from the
    // cancelling and not from missing input.
    void addEventCancelGivesNothing()
    {
        QFETCH(int, how);
        TempDatabase temp;
        ScriptedDialogs dialogs;
        // Registered before Add runs, since Add blocks while the dialog is open. The cast holds
        // only if the next modal dialog is a frmAddEvent.
        onNextModal([how](QDialog *d) {
            auto *dialog = static_cast<frmAddEvent *>(d);
            dialog->txtEventName->setText(QStringLiteral("Smith"));
            dialog->lstSubEvents->item(0)->setCheckState(Qt::Checked);
            if (how == 0)
                QTest::mouseClick(dialog->cmdButton[1], Qt::LeftButton);
            else if (how == 1)
                QTest::keyClick(dialog->txtEventName, Qt::Key_Escape);
            else
                dialog->close();
        });
        // Both variables start with values that Add must overwrite, so the test sees that they are
        // reset to 0 and an empty string and not merely left alone.
        qint32 type = -1;
        QString ids = QStringLiteral("x");
        QCOMPARE(frmAddEvent::Add(type, ids), QString());
        QCOMPARE(type, 0);
        QCOMPARE(ids, QString());
    }

    void addEventWarnsOfATypeWithoutSubEvents()
    {
        TempDatabase temp;
        ScriptedDialogs dialogs;
        {
            // The inner block ends the connection before the dialog is built, with the new type
            // already stored.
            CDBConnection db;
            db->Execute(QStringLiteral("INSERT INTO EventTypes (EventType) VALUES ('Picnic')"));
        }
        frmAddEvent dialog;
        dialog.cboEventTypes->setCurrentIndex(dialog.cboEventTypes->findText(QStringLiteral("Wedding")));
        dialog.txtEventName->setText(QStringLiteral("Smith"));
        tick(dialog.lstSubEvents, 0);
        QVERIFY(dialog.cmdButton[0]->isEnabled());
        // Drops anything recorded so far, so the comparison below sees only what choosing Picnic
        // brings up.
        msgbox::script::clear();
        dialog.cboEventTypes->setCurrentIndex(dialog.cboEventTypes->findText(QStringLiteral("Picnic")));
        QCOMPARE(msgbox::script::prompts(),
                 QStringList{QStringLiteral("You have not defined any sub-events for the event type Picnic.  You must have at "
                                            "least one sub-event for an event type.")});
        QCOMPARE(msgbox::script::shown().first().title, QStringLiteral("Celebrix 5"));
        // After the warning the ticks for Wedding are gone as well, and the name alone does not
        // enable OK.
        QCOMPARE(dialog.lstSubEvents->count(), 0);
        QVERIFY(!dialog.cmdButton[0]->isEnabled());
    }

    // The event already has a party of kind 4, so the dialog must offer the other kinds of its
    // type and leave that one out.
    void addSubEventOffersTheMissingKinds()
    {
        TempDatabase temp;
        CDBConnection db;
        const qint32 id = addEvent(db, QStringLiteral("Smith"), 1, 2);
        testsupport::addParty(*db.DBConnection(), id, 4);
        frmAddSubEvent dialog(id, 1);
        dialog.show();
        QCOMPARE(dialog.windowTitle(), QStringLiteral("Add Event \\ Party"));
        QCOMPARE(dialog.cboSubEvents->currentIndex(), 0);
        QVERIFY(dialog.cmdButton[0]->isEnabled());
        // findData returns -1 when no entry carries the value.
        QVERIFY(dialog.cboSubEvents->findData(4) < 0);
        const int first = dialog.cboSubEvents->itemData(0).toInt();
        // Return in the combo box acts as OK and gives the ID of the preselected first entry.
        QTest::keyClick(dialog.cboSubEvents, Qt::Key_Return);
        QCOMPARE(dialog.Result(), first);

        // Every kind taken: nothing to offer, OK disabled, Cancel gives 0.
        for (ado::Recordset kinds = db->Open(QStringLiteral("SELECT SubEventID FROM SubEvents WHERE EventTypeID = 1 AND SubEventID <> 4"));
             !kinds.EOF_(); kinds.MoveNext())
            testsupport::addParty(*db.DBConnection(), id, kinds.field(0).toInt());
        frmAddSubEvent full(id, 1);
        QCOMPARE(full.cboSubEvents->count(), 0);
        QVERIFY(!full.cmdButton[0]->isEnabled());
        onNextModal([](QDialog *d) { QTest::keyClick(d, Qt::Key_Escape); });
        // With nothing left to offer, the handler closes the dialog with Esc and Add reports 0,
        // which stands for no choice.
        QCOMPARE(frmAddSubEvent::Add(id, 1), 0);
    }

    // A choose value of -1 leaves the dialog's own selection as it is; stored is the status
    // expected in the database afterwards.
    void eventStatusWritesOnlyAChange_data()
    {
        QTest::addColumn<int>("current");
        QTest::addColumn<int>("choose");
        QTest::addColumn<bool>("changed");
        QTest::addColumn<int>("stored");
        QTest::newRow("same status") << 2 << -1 << false << 2;
        QTest::newRow("another status") << 2 << 3 << true << 3;
        // Status 9 is not in the list, so the first entry is selected. Return then confirms status
        // 1, which differs from 9 and therefore counts as a change and is written.
        QTest::newRow("unknown status: the first is confirmed") << 9 << -1 << true << 1;
    }
    void eventStatusWritesOnlyAChange()
    {
        QFETCH(int, current);
        QFETCH(int, choose);
        QFETCH(bool, changed);
        QFETCH(int, stored);
        TempDatabase temp;
        CDBConnection db;
        const qint32 id = addEvent(db, QStringLiteral("Smith"), 1, current);
        // A second event with the same status shows that the update is limited to the one that was
        // opened.
        const qint32 other = addEvent(db, QStringLiteral("Jones"), 1, current);
        frmEventStatus dialog(id, QStringLiteral("Smith"), current);
        dialog.show();
        QCOMPARE(dialog.windowTitle(), QStringLiteral("Change Event Status"));
        QCOMPARE(dialog.lblEventName->text(), QStringLiteral("Smith"));
        if (current <= 4)
            QCOMPARE(dialog.cboEventStatus->currentData().toInt(), current);
        else
            QCOMPARE(dialog.cboEventStatus->currentIndex(), 0);
        if (choose > 0)
            dialog.cboEventStatus->setCurrentIndex(dialog.cboEventStatus->findData(choose));
        QTest::keyClick(dialog.cboEventStatus, Qt::Key_Return);
        QCOMPARE(dialog.Result(), changed);
        QCOMPARE(db->Scalar(QStringLiteral("SELECT EventStatusID FROM Events WHERE EventID = ?"), {id}).toInt(), stored);
        QCOMPARE(db->Scalar(QStringLiteral("SELECT EventStatusID FROM Events WHERE EventID = ?"), {other}).toInt(), current);
    }

    // Esc must leave the dialog open, while closing the window ends it and drops the selection.
    void eventStatusIsNotClosedByEsc()
    {
        TempDatabase temp;
        CDBConnection db;
        const qint32 id = addEvent(db, QStringLiteral("Smith"), 1, 1);
        onNextModal([](QDialog *d) {
            auto *dialog = static_cast<frmEventStatus *>(d);
            dialog->cboEventStatus->setCurrentIndex(dialog->cboEventStatus->findData(2));
            QTest::keyClick(dialog, Qt::Key_Escape);
            // A failed QVERIFY returns only from this lambda, not from the test function, but the
            // test is still marked as failed.
            QVERIFY(dialog->isVisible());
            dialog->close();
        });
        // Status 2 was selected before the close, so a false result and a stored status of 1 prove
        // that the choice was discarded.
        QVERIFY(!frmEventStatus::Change(id, QStringLiteral("Smith"), 1));
        QCOMPARE(db->Scalar(QStringLiteral("SELECT EventStatusID FROM Events")).toInt(), 1);
    }
};

// The moc include has to follow the class, since its generated code needs the full definition.
CELEBRIX_TEST_CLASS(EventDialogsTest)
#include "tst_EventDialogs.moc"
