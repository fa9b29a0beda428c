/*
 * Runs the two-level add and delete dialog for real and checks its captions, which level is
 * enabled and chosen, and what it gives back. Each test calls add or remove, which arm a callback
 * for the next modal dialog, call the static entry point and collect the results in an Outcome.
 * The callback checks the widgets and then closes the dialog, and only after that are the returned
 * option, value and id compared. Option 0 is the parent level, 1 the child level and -1 a cancel.
 */
#include "Fixtures.h"
#include "ModalHelper.h"
#include "TestRegistry.h"
#include "setup/frmAddParentChild.h"

#include <QComboBox>
#include <QLineEdit>
#include <QPushButton>
#include <QRadioButton>
#include <QTest>

#include <functional>

namespace {

// What a call of the dialog gave back.
struct Outcome
{
    bool ok = false;
    int option = 0;
    QString value;
    qint32 id = 0;
};

// The callback is armed before Add, because Add returns only once the dialog is closed; act must
// therefore end with a click or a reject. Value, option and id are passed in and read back
// afterwards. The default id 7 is a marker that shows whether the dialog changed it.
Outcome add(int objectType, const QString &parent, const QString &child, bool disableChild, int option,
            const std::function<void(frmAddParentChild *)> &act, qint32 id = 7, qint32 eventTypeID = 0)
{
    onNextModal([act](QDialog *d) { act(static_cast<frmAddParentChild *>(d)); });
    Outcome o;
    o.option = option;
    o.id = id;
    o.ok = frmAddParentChild::Add(o.value, o.option, o.id, objectType, parent, child, eventTypeID, disableChild);
    return o;
}

// Works as add does, but Delete reports only the option: there is no value or id to read back.
Outcome remove(int objectType, const QString &parent, const QString &child, bool disableChild, int option,
               const std::function<void(frmAddParentChild *)> &act)
{
    onNextModal([act](QDialog *d) { act(static_cast<frmAddParentChild *>(d)); });
    Outcome o;
    o.option = option;
    o.ok = frmAddParentChild::Delete(o.option, objectType, parent, child, disableChild);
    return o;
}

} // namespace

class AddParentChildTest : public QObject
{
    Q_OBJECT

private slots:
    // Starts on the child level (option 1) and ends on the parent level, so the option that comes
    // back must be 0. The blanks typed around the name are trimmed off the value.
    void checklistAddTextsAndLevels()
    {
        const Outcome o = add(8, QStringLiteral("Dinner"), QStringLiteral("Day-Of"), false, 1, [](frmAddParentChild *d) {
            QCOMPARE(d->windowTitle(), QStringLiteral("Add a Checklist or Task"));
            QCOMPARE(d->optPC[0]->text(), QStringLiteral("Add a Checklist to Dinner"));
            QCOMPARE(d->optPC[1]->text(), QStringLiteral("Add a task to the Day-Of checklist:"));
            QCOMPARE(d->txtValue[0]->maxLength(), 40);
            QCOMPARE(d->txtValue[1]->maxLength(), 100);
            QVERIFY(d->optPC[1]->isChecked());
            QVERIFY(!d->cmdButton[0]->isEnabled());
            // Blanks alone do not count as a name, so OK stays disabled.
            QTest::keyClicks(d->txtValue[1], QStringLiteral("   "));
            QVERIFY(!d->cmdButton[0]->isEnabled());
            // Typing into the parent's box chooses the parent level.
            QTest::keyClicks(d->txtValue[0], QStringLiteral("  New list "));
            QVERIFY(d->optPC[0]->isChecked());
            QVERIFY(d->cmdButton[0]->isEnabled());
            d->cmdButton[0]->click();
        });
        QVERIFY(o.ok);
        QCOMPARE(o.option, 0);
        QCOMPARE(o.value, QStringLiteral("New list"));
        // A typed name has no id to give, so add's marker comes back unchanged.
        QCOMPARE(o.id, 7);
    }

    // Option 1 is asked for, but with the child disabled the parent level is chosen instead. The
    // reject then gives option -1 and an empty value, not the option that was chosen on screen.
    void aDisabledChildIsNeverChosen()
    {
        const Outcome o = add(8, QStringLiteral("Gala"), QString(), true, 1, [](frmAddParentChild *d) {
            QCOMPARE(d->optPC[1]->text(), QStringLiteral("(No checklist selected)"));
            QVERIFY(!d->optPC[1]->isEnabled());
            QVERIFY(!d->txtValue[1]->isEnabled());
            QVERIFY(d->optPC[0]->isChecked());
            d->reject();
        });
        QVERIFY(!o.ok);
        QCOMPARE(o.option, -1);
        QCOMPARE(o.value, QString());
    }

    void deleteModes_data()
    {
        QTest::addColumn<int>("objectType");
        QTest::addColumn<QString>("child");
        QTest::addColumn<bool>("disableChild");
        QTest::addColumn<QString>("caption");
        QTest::addColumn<QString>("childCaption");
        // Serves three checks at once: the child level is enabled, it is checked, and the option
        // given back is 1. When false, the level falls back to 0.
        QTest::addColumn<bool>("childEnabled");
        QTest::newRow("checklist with task") << 8 << "Call" << false << "Delete a Checklist or Task"
                                             << "Delete a task from the Day checklist:" << true;
        // An empty child name is enough to disable the child level, even though disableChild is
        // false.
        QTest::newRow("checklist without task") << 8 << "" << false << "Delete a Checklist or Task"
                                                << "Delete a task from the Day checklist:" << false;
        // Here a child is named, yet the flag wins and the level stays disabled.
        QTest::newRow("event type, child forbidden") << 0x400 << "Dinner" << true << "Delete an Event Type or Sub-Event"
                                                     << "Delete a Sub-Event for Day:" << false;
        QTest::newRow("expense without item") << 0x40 << "" << false << "Delete an Expense Category or Expense Item"
                                              << "Delete an Expense Item for Day:" << false;
    }
    void deleteModes()
    {
        QFETCH(int, objectType);
        QFETCH(QString, child);
        QFETCH(bool, disableChild);
        QFETCH(QString, caption);
        QFETCH(QString, childCaption);
        QFETCH(bool, childEnabled);
        // Option 1 is requested for every row, so a disabled child also shows the fallback to the
        // parent. Capturing by reference works because remove returns only after the dialog has
        // closed.
        const Outcome o = remove(objectType, QStringLiteral("Day"), child, disableChild, 1, [&](frmAddParentChild *d) {
            QCOMPARE(d->windowTitle(), caption);
            QCOMPARE(d->optPC[1]->text(), childCaption);
            QCOMPARE(d->optPC[1]->isEnabled(), childEnabled);
            QCOMPARE(d->optPC[1]->isChecked(), childEnabled);
            QCOMPARE(d->txtValue[0]->text(), QStringLiteral("Day"));
            // The name is only shown when deleting; nothing has to be typed, so OK is enabled from
            // the start.
            QVERIFY(!d->txtValue[0]->isEnabled());
            QVERIFY(d->cmdButton[0]->isEnabled());
            d->cmdButton[0]->click();
        });
        QVERIFY(o.ok);
        QCOMPARE(o.option, childEnabled ? 1 : 0);
    }

    // Without a parent name there is nothing to add a child to: the child level is disabled
    // although the flag allows it, and the requested option 1 becomes 0.
    void eventTypeAddWithoutParent()
    {
        const Outcome o = add(0x400, QString(), QString(), false, 1, [](frmAddParentChild *d) {
            QCOMPARE(d->optPC[0]->text(), QStringLiteral("Add an Event Type:"));
            QVERIFY(!d->optPC[1]->isEnabled());
            QVERIFY(d->optPC[0]->isChecked());
            QCOMPARE(d->txtValue[0]->maxLength(), 100);
            QTest::keyClicks(d->txtValue[0], QStringLiteral("Gala"));
            d->cmdButton[0]->click();
        });
        QVERIFY(o.ok);
        QCOMPARE(o.value, QStringLiteral("Gala"));
        QCOMPARE(o.option, 0);
    }

    // Two categories are created and only the music one is linked to the event type, so the list
    // must offer the flowers and leave the music out.
    void expenseAddOffersTheUnusedCategories()
    {
        testsupport::TempDatabase temp;
        ado::ConnectionPtr db = temp.open();
        db->Execute(QStringLiteral("INSERT INTO EventTypes (EventType) VALUES ('Gala')"));
        const qint32 type = qint32(db->LastInsertID());
        db->Execute(QStringLiteral("INSERT INTO ExpenseCategories (Category) VALUES ('Zz Flowers')"));
        const qint32 flowers = qint32(db->LastInsertID());
        db->Execute(QStringLiteral("INSERT INTO ExpenseCategories (Category) VALUES ('Zz Music')"));
        const qint32 music = qint32(db->LastInsertID());
        db->Execute(QStringLiteral("INSERT INTO DefExpenseCategories (EventTypeID, CategoryID) VALUES (?, ?)"), {type, music});
        // The id goes in as -1, so a change to the category's own id can only come from the pick
        // in the list.
        Outcome o = add(0x40, QString(), QString(), false, 0, [&](frmAddParentChild *d) {
            QVERIFY(d->cboValue[0]->isVisible());
            QVERIFY(!d->txtValue[0]->isVisible());
            QVERIFY(d->cboValue[0]->findText(QStringLiteral("Zz Flowers")) >= 0);
            QCOMPARE(d->cboValue[0]->findText(QStringLiteral("Zz Music")), -1);
            d->cboValue[0]->setCurrentIndex(d->cboValue[0]->findText(QStringLiteral("Zz Flowers")));
            QVERIFY(d->cmdButton[0]->isEnabled());
            d->cmdButton[0]->click();
        }, -1, type);
        QVERIFY(o.ok);
        QCOMPARE(o.value, QStringLiteral("Zz Flowers"));
        QCOMPARE(o.id, flowers);
        // A name typed, not picked, leaves the id as it was.
        o = add(0x40, QString(), QString(), false, 0, [](frmAddParentChild *d) {
            d->cboValue[0]->setEditText(QStringLiteral("Brand new"));
            d->cmdButton[0]->click();
        }, -1, type);
        QCOMPARE(o.value, QStringLiteral("Brand new"));
        // Still the -1 passed in, which tells the caller that the name is not an existing
        // category.
        QCOMPARE(o.id, -1);
    }
};

CELEBRIX_TEST_CLASS(AddParentChildTest)
#include "tst_AddParentChild.moc"
