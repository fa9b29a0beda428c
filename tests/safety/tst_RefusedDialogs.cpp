/*
 * Takes fourteen dialogs through an OK that is refused and a second one that succeeds. Each dialog
 * has a class derived from Case that prepares rows in a World, opens the dialog through its caller
 * and knows how to fill, read and mend it. The test method picks the case by its data tag, lets a
 * timer act while the dialog's modal loop runs, and compares the message, the kept entry and the
 * stored rows with its table. Changes by the other computer go over World's second connection, and
 * so do the reads of what was stored.
 */
#include "FakeHost.h"
#include "Fixtures.h"
#include "ModalHelper.h"
#include "RowBuilders.h"
#include "TestRegistry.h"
#include "budget/frmAddItems.h"
#include "budget/frmAssignPayment.h"
#include "budget/frmAssignToInvoice.h"
#include "budget/frmEditCategories.h"
#include "budget/frmInvoiceDetails.h"
#include "budget/frmQuote.h"
#include "checklists/frmEditCheckLists.h"
#include "checklists/frmMyChecklists.h"
#include "checklists/frmSongs.h"
#include "checklists/frmTimeline.h"
#include "controls/Grid.h"
#include "controls/KeyedTree.h"
#include "core/frmAdd.h"
#include "events/frmAddEvent.h"
#include "events/frmAddSubEvent.h"
#include "events/frmEvents.h"
#include "events/frmEventsSummary.h"
#include "invitations/frmMenu.h"
#include "msgbox.h"
#include "printing/frmConfigureNames2.h"
#include "setup/ObjectType.h"
#include "setup/frmAddParentChild.h"
#include "setup/frmEventExpenses.h"
#include "setup/frmGenericEdit.h"
#include "vendors/frmAddContact.h"
#include "vendors/frmPreferedVendors.h"

#include <QComboBox>
#include <QLineEdit>
#include <QListWidget>
#include <QPushButton>
#include <QRadioButton>
#include <QTest>
#include <QTimer>

#include <functional>
#include <memory>

using testsupport::Columns;

namespace {

// The expected messages are put together from parts: this opening, the thing concerned and an
// ending. With "the checklist" and Gone it reads "Celebrix could not save this change: the
// checklist it belongs to is not in the database. ..."
const QString Unsaved = QStringLiteral("Celebrix could not save this change: ");
const QString Gone = QStringLiteral(" it belongs to is not in the database. It may have been deleted, perhaps on another computer.");

// The planner's database, the main window the pages see, and the connection
// of another computer that changes the database while a dialog is open.
struct World
{
    // The order of these members matters: other opens the database that temp has made, and as
    // members are destroyed in reverse, the connection goes before the database does.
    testsupport::TempDatabase temp;
    testsupport::TempSettings settings;
    testsupport::ScriptedDialogs dialogs;
    FakeHost host;
    ado::ConnectionPtr other = temp.open();

    // Inserts over the other computer's connection and returns the new row's ID, which the cases
    // use as the foreign key of further rows.
    qint32 row(const QString &table, const Columns &columns) { return qint32(testsupport::addRow(*other, table, columns)); }
    void run(const QString &sql, const QVariantList &values = {}) { other->Execute(sql, values); }
    // Reads over a connection that the dialogs do not write on, so it sees what they have
    // committed and not what is still pending in a transaction of theirs.
    QString text(const QString &sql, const QVariantList &values = {}) const { return other->Scalar(sql, values).toString(); }

    qint32 eventType(const QString &name) { return row(QStringLiteral("EventTypes"), {{QStringLiteral("EventType"), name}}); }
    qint32 subEvent(qint32 type, const QString &name)
    {
        return row(QStringLiteral("SubEvents"), {{QStringLiteral("EventTypeID"), type}, {QStringLiteral("SubEventName"), name}});
    }
    qint32 category(const QString &name) { return row(QStringLiteral("ExpenseCategories"), {{QStringLiteral("Category"), name}}); }
    // A worksheet of the event's category: 1 actual costs, 2 a quote.
    qint32 worksheet(qint32 eventID, qint32 categoryID, int type, qint32 vendorID, bool selected = false)
    {
        // Yes is stored as -1 and no as 0, here for Selected and likewise for the other yes/no
        // columns the cases fill.
        return row(QStringLiteral("VendorAssignments"), {{QStringLiteral("EventID"), eventID},
                                                         {QStringLiteral("VendorID"), vendorID},
                                                         {QStringLiteral("CategoryID"), categoryID},
                                                         {QStringLiteral("WorkSheetType"), type},
                                                         {QStringLiteral("Selected"), selected ? -1 : 0}});
    }
    qint32 item(qint32 worksheetID, const QString &name)
    {
        return row(QStringLiteral("Items"), {{QStringLiteral("VendorAssignmentID"), worksheetID}, {QStringLiteral("Item"), name},
                                             {QStringLiteral("Price"), 10}, {QStringLiteral("Qty"), 1}});
    }
    // A trigger of the database that refuses a write in words of its own.
    void refuseWith(const QString &table, const QString &when, const QString &text, const QString &event = QStringLiteral("INSERT"))
    {
        // The texts go into the SQL as they are, so text must not contain a single quote. event
        // may narrow the trigger to one column: with "UPDATE OF Song" it fires before an update
        // that sets Song, while inserts and updates of other columns pass. ABORT undoes the
        // statement that fired it and hands text to the program as the error message.
        run(QStringLiteral("CREATE TRIGGER Refused BEFORE %1 ON %2 WHEN %3 BEGIN SELECT RAISE(ABORT, '%4'); END")
                .arg(event, table, when, text));
    }
};

// One dialog whose OK writes, opened by its caller and made to meet a
// refusal of the database: what the planner enters, what makes the
// database refuse it, the fields as the planner then sees them, the mend,
// and what is stored once OK succeeds.
class Case
{
public:
    // The case keeps a reference, so the world has to outlive it. The test declares the world
    // first, which makes it the last of the two to be destroyed.
    explicit Case(World &world) : w(world) {}
    virtual ~Case() = default;

    // The caller may show another dialog first (an editor that opens it).
    virtual bool isDialog(QDialog *dialog) const = 0;
    // Opens the dialog through its caller; returns once the caller is done.
    virtual void start() = 0;
    // Runs once, before refuse(), so the planner's choice is made while the row it depends on is
    // still there.
    virtual void enter(QDialog &dialog) = 0;
    // Another computer's change that the database then refuses the entry
    // for; none where the entry itself breaks a rule.
    virtual void refuse() {}
    // Read after the refused OK and before mend(), and compared with the column typed. It covers
    // the fields that enter() filled, so an entry that was cleared or changed by the refusal shows
    // as a difference.
    virtual QString shown(QDialog &dialog) const = 0;
    // Changes what was refused and leaves the other fields alone. What is stored afterwards then
    // also proves that those fields kept their entries.
    virtual void mend(QDialog &dialog) = 0;
    // Called twice on the same dialog: once to be refused and once after mend().
    virtual void ok(QDialog &dialog) = 0;
    // Called after start() has returned, when both the dialog and its caller have finished their
    // writes.
    virtual QString stored() const = 0;

protected:
    World &w;
};

// A case of one dialog class.
template <typename Dialog>
class CaseOf : public Case
{
public:
    using Case::Case;
    // qobject_cast gives null for a dialog of another class, which becomes false; an editor that
    // is shown first is passed over this way.
    bool isDialog(QDialog *dialog) const override { return qobject_cast<Dialog *>(dialog); }
    // The static_cast here and in the next three methods relies on the test handing over nothing
    // but a dialog that isDialog() has accepted.
    void enter(QDialog &dialog) override { enterIn(static_cast<Dialog &>(dialog)); }
    QString shown(QDialog &dialog) const override { return shownIn(static_cast<Dialog &>(dialog)); }
    void mend(QDialog &dialog) override { mendIn(static_cast<Dialog &>(dialog)); }
    void ok(QDialog &dialog) override { okIn(static_cast<Dialog &>(dialog)); }

protected:
    virtual void enterIn(Dialog &dialog) = 0;
    virtual QString shownIn(Dialog &dialog) const = 0;
    virtual void mendIn(Dialog &dialog) = 0;
    virtual void okIn(Dialog &dialog) = 0;
};

// A text that is not in the list gives index -1, which leaves the combo with nothing chosen. The
// later comparison with the typed column then shows it.
void choose(QComboBox *combo, const QString &text)
{
    combo->setCurrentIndex(combo->findText(text));
}

// The texts come in the order of the list, not in the order they were ticked.
QStringList checkedTexts(const QListWidget *list)
{
    QStringList texts;
    for (int i = 0; i < list->count(); ++i)
        if (list->item(i)->checkState() == Qt::Checked)
            texts << list->item(i)->text();
    return texts;
}

// A missing text fails the test, but the check returns from this helper alone and the caller goes
// on with the list unchanged.
void setChecked(QListWidget *list, const QString &text, bool checked)
{
    const QList<QListWidgetItem *> found = list->findItems(text, Qt::MatchExactly);
    QVERIFY2(!found.isEmpty(), qPrintable(text));
    found.first()->setCheckState(checked ? Qt::Checked : Qt::Unchecked);
}

// Types a text into a grid cell through its editor and commits it.
void typeIntoCell(controls::Grid &grid, int row, int col, const QString &text)
{
    grid.setCurrentCell(row, col);
    grid.startEdit(row, col);
    // The editor may not be there at once, so this retries for a while and lets events run
    // meanwhile. The test's timer has to be stopped by then, or it would fire in the middle of
    // this.
    QTRY_VERIFY(qobject_cast<QLineEdit *>(grid.activeEditor()));
    auto *editor = qobject_cast<QLineEdit *>(grid.activeEditor());
    // The cell's old text is removed first, because the keys would otherwise be added to it:
    // mending Fish to Trout must not give FishTrout.
    editor->selectAll();
    editor->del();
    QTest::keyClicks(editor, text);
    QVERIFY(grid.commitEditor());
}

// ---------------------------------------------------------------- events

// The events list's Add: the sub-event ticked is deleted meanwhile.
class AddEvent : public CaseOf<frmAddEvent>
{
public:
    // The base class and the members below are set up before this body runs, so w can be used in
    // their initialisers and type already holds its row's ID here. The other cases rely on the
    // same order.
    explicit AddEvent(World &world) : CaseOf(world) { w.subEvent(type, QStringLiteral("Dance")); }
    void start() override
    {
        // Add() shows the dialog and comes back when it has closed, so the test's timer does its
        // work inside this call. The page lives as long as that takes.
        frmEventsSummary page(w.host);
        page.Display(0);
        page.Add();
    }
    // The dialog has listed Dinner by now and still shows it ticked, so OK tries to store a party
    // that refers to a row no longer there.
    void refuse() override { w.run(QStringLiteral("DELETE FROM SubEvents WHERE SubEventID = ?"), {dinner}); }
    QString stored() const override
    {
        // The event type was made for this case, so no other event is found. group_concat puts the
        // event's sub-events behind its name: "Lena and Sam: Dance" once mended.
        return w.text(QStringLiteral("SELECT EventName || ': ' || group_concat(SubEventName) FROM Events JOIN Parties USING (EventID) "
                                     "JOIN SubEvents USING (SubEventID) WHERE Events.EventTypeID = ?"),
                      {type});
    }

protected:
    void enterIn(frmAddEvent &d) override
    {
        // The event type goes first, since a sub-event belongs to a type and Dinner belongs to
        // this one.
        d.cboEventTypes->setCurrentIndex(d.cboEventTypes->findData(type));
        d.txtEventName->setText(QStringLiteral("Lena and Sam"));
        setChecked(d.lstSubEvents, QStringLiteral("Dinner"), true);
    }
    QString shownIn(frmAddEvent &d) const override
    {
        return d.txtEventName->text() + QStringLiteral(": ") + checkedTexts(d.lstSubEvents).join(u',');
    }
    void mendIn(frmAddEvent &d) override
    {
        // Both ticks change but the name is not typed again, so finding Lena and Sam in the
        // database shows that it survived the refusal.
        setChecked(d.lstSubEvents, QStringLiteral("Dinner"), false);
        setChecked(d.lstSubEvents, QStringLiteral("Dance"), true);
    }
    void okIn(frmAddEvent &d) override { d.cmdButton[0]->click(); }

private:
    qint32 type = w.eventType(QStringLiteral("Gala"));
    qint32 dinner = w.subEvent(type, QStringLiteral("Dinner"));
};

// The sub-events page's Add: the kind chosen is deleted meanwhile.
class AddSubEvent : public CaseOf<frmAddSubEvent>
{
public:
    // The event starts with Dinner as its one party. It is not part of the entry but appears in
    // the stored result, which therefore reads "Dinner,Toast".
    explicit AddSubEvent(World &world) : CaseOf(world)
    {
        w.row(QStringLiteral("Parties"), {{QStringLiteral("EventID"), event}, {QStringLiteral("SubEventID"), dinner}});
        w.subEvent(type, QStringLiteral("Toast"));
        // The page takes its context from the host, so the host must name the type that Dance and
        // Toast belong to before the page is shown.
        w.host.eventTypeID = type;
    }
    void start() override
    {
        frmEvents page(w.host);
        page.Display(event);
        page.Add();
    }
    void refuse() override { w.run(QStringLiteral("DELETE FROM SubEvents WHERE SubEventID = ?"), {dance}); }
    QString stored() const override
    {
        // The inner SELECT puts the parties in the order they were added before group_concat joins
        // them. If the refused try had left a second party of a listed kind, it would show up as
        // one name too many.
        return w.text(QStringLiteral("SELECT group_concat(SubEventName) FROM (SELECT SubEventName FROM Parties JOIN SubEvents "
                                     "USING (SubEventID) WHERE EventID = ? ORDER BY PartyID)"),
                      {event});
    }

protected:
    void enterIn(frmAddSubEvent &d) override { choose(d.cboSubEvents, QStringLiteral("Dance")); }
    QString shownIn(frmAddSubEvent &d) const override { return d.cboSubEvents->currentText(); }
    void mendIn(frmAddSubEvent &d) override { choose(d.cboSubEvents, QStringLiteral("Toast")); }
    void okIn(frmAddSubEvent &d) override { d.cmdButton[0]->click(); }

private:
    qint32 type = w.eventType(QStringLiteral("Gala"));
    qint32 dinner = w.subEvent(type, QStringLiteral("Dinner"));
    qint32 dance = w.subEvent(type, QStringLiteral("Dance"));
    // Comes after type in the class because its initialiser uses that ID; members are set up in
    // the order they are declared.
    qint32 event = testsupport::addEvent(*w.other, QStringLiteral("Lena and Sam"), 2, type);
};

// ----------------------------------------------------------------- setup

// The stationery types list's Add: another computer adds the same name
// meanwhile.
class AddName : public CaseOf<frmAdd>
{
public:
    explicit AddName(World &world) : CaseOf(world) {}
    void start() override
    {
        frmGenericEdit page(w.host);
        page.Display(ObjectType::StationeryTypes, QString(), 0);
        // The page picks the event type, so its ID is read from the combo once the page is
        // displayed. It has to be noted before Add(), because refuse() needs it while the dialog
        // is open.
        m_type = page.cboEventTypes->currentData().toInt();
        page.Add();
    }
    void refuse() override
    {
        // The same name under the same event type, which is what makes the planner's Menu Cards a
        // duplicate.
        w.row(QStringLiteral("StationeryTypes"), {{QStringLiteral("EventTypeID"), m_type}, {QStringLiteral("Description"), QStringLiteral("Menu Cards")}});
    }
    QString stored() const override
    {
        // Narrowed to the two names of this case, so types the database already had do not matter.
        // Menu Cards is the other computer's row and Place Cards the mended one; a refused row
        // that got in after all would show Menu Cards twice.
        return w.text(QStringLiteral("SELECT group_concat(Description) FROM (SELECT Description FROM StationeryTypes WHERE EventTypeID = ? "
                                     "AND Description IN ('Menu Cards', 'Place Cards') ORDER BY Description)"),
                      {m_type});
    }

protected:
    void enterIn(frmAdd &d) override { d.txtValue->setText(QStringLiteral("Menu Cards")); }
    QString shownIn(frmAdd &d) const override { return d.txtValue->text(); }
    void mendIn(frmAdd &d) override { d.txtValue->setText(QStringLiteral("Place Cards")); }
    void okIn(frmAdd &d) override { d.cmdButton[0]->click(); }

private:
    qint32 m_type = 0;
};

// The default expenses page's Add: another computer gives the event type
// the category picked meanwhile.
class AddParentOrChild : public CaseOf<frmAddParentChild>
{
public:
    // Gala Music is the category for the mend. Both categories start out unassigned to the event
    // type, and the host names that type for the page.
    explicit AddParentOrChild(World &world) : CaseOf(world)
    {
        w.category(QStringLiteral("Gala Music"));
        w.host.setupEventType = QStringLiteral("Gala");
    }
    void start() override
    {
        frmEventExpenses page(w.host);
        page.Display({});
        page.Add();
    }
    void refuse() override
    {
        // Gives the event type the very category that the planner has just picked in the open
        // dialog.
        w.row(QStringLiteral("DefExpenseCategories"), {{QStringLiteral("EventTypeID"), type}, {QStringLiteral("CategoryID"), flowers}});
    }
    QString stored() const override
    {
        // After the mend this gives "Gala Flowers,Gala Music": the first assigned by the other
        // computer, the second by the dialog.
        return w.text(QStringLiteral("SELECT group_concat(Category) FROM (SELECT Category FROM DefExpenseCategories JOIN ExpenseCategories "
                                     "USING (CategoryID) WHERE EventTypeID = ? ORDER BY Category)"),
                      {type});
    }

protected:
    void enterIn(frmAddParentChild &d) override { choose(d.cboValue[0], QStringLiteral("Gala Flowers")); }
    QString shownIn(frmAddParentChild &d) const override
    {
        // The option is part of the text, so "category Gala Flowers" also checks that the dialog
        // did not switch to an item after the refusal.
        return (d.optPC[0]->isChecked() ? QStringLiteral("category ") : QStringLiteral("item ")) + d.cboValue[0]->currentText();
    }
    void mendIn(frmAddParentChild &d) override { choose(d.cboValue[0], QStringLiteral("Gala Music")); }
    void okIn(frmAddParentChild &d) override { d.cmdButton[0]->click(); }

private:
    qint32 type = w.eventType(QStringLiteral("Gala"));
    qint32 flowers = w.category(QStringLiteral("Gala Flowers"));
};

// ---------------------------------------------------------------- budget

// An event of its own type with a category of the built-in vendor's actual
// costs.
struct Budget
{
    static constexpr qint32 BuiltInVendor = 1;
    World &w;
    // Each of these initialisers inserts a row when Budget b{w} is made, from top to bottom. event
    // uses type's ID, so it has to stay below it.
    qint32 type = w.eventType(QStringLiteral("Gala"));
    qint32 event = testsupport::addEvent(*w.other, QStringLiteral("Spring Ball"), 2, type);
    qint32 flowers = w.category(QStringLiteral("Gala Flowers"));
    qint32 music = w.category(QStringLiteral("Gala Music"));

    // Puts a category into the event's budget and returns the ID of that row. vendorRequired marks
    // it as one that needs a professional's quote.
    qint32 line(qint32 categoryID, bool vendorRequired)
    {
        return w.row(QStringLiteral("SPCategories"), {{QStringLiteral("EventID"), event},
                                                      {QStringLiteral("CategoryID"), categoryID},
                                                      {QStringLiteral("VendorRequired"), vendorRequired ? -1 : 0}});
    }
};

// The worksheet editor's Add item: another computer adds the same item.
class AddItem : public CaseOf<frmAddItems>
{
public:
    // The category must be in the event's budget. The worksheet actual, declared below, has been
    // added by the time this body runs.
    explicit AddItem(World &world) : CaseOf(world) { b.line(b.flowers, false); }
    void start() override
    {
        ado::ConnectionPtr editor = w.temp.open();
        // The dialog writes on a connection of its own and not on w.other. The insert in refuse()
        // thus comes from a second connection, as it would from another computer.
        frmAddItems::Add(QStringLiteral("Gala Flowers"), b.event, b.flowers, actual, *editor);
    }
    void refuse() override { w.item(actual, QStringLiteral("Garlands")); }
    QString stored() const override
    {
        // "Garlands" is the item the other computer added and "Garlands for the hall" the mended
        // one. A worksheet cannot hold two items of the same name, which is the rule the first OK
        // breaks.
        return w.text(QStringLiteral("SELECT group_concat(Item) FROM (SELECT Item FROM Items WHERE VendorAssignmentID = ? ORDER BY Item)"),
                      {actual});
    }

protected:
    void enterIn(frmAddItems &d) override { d.txtItem->setText(QStringLiteral("Garlands")); }
    QString shownIn(frmAddItems &d) const override { return d.txtItem->text(); }
    void mendIn(frmAddItems &d) override { d.txtItem->setText(QStringLiteral("Garlands for the hall")); }
    void okIn(frmAddItems &d) override { d.cmdButton[0]->click(); }

private:
    Budget b{w};
    qint32 actual = w.worksheet(b.event, b.flowers, 1, Budget::BuiltInVendor);
};

// The master budget's Add: another computer adds the category picked.
class AddCategory : public CaseOf<frmEditCategories>
{
public:
    explicit AddCategory(World &world) : CaseOf(world)
    {
        // Makes both categories defaults of the event type without putting either in the event's
        // budget. One is there to be picked and refused, the other for the mend.
        for (qint32 category : {b.flowers, b.music})
            w.row(QStringLiteral("DefExpenseCategories"), {{QStringLiteral("EventTypeID"), b.type}, {QStringLiteral("CategoryID"), category}});
    }
    void start() override
    {
        // Add() wants a variable for the new category's ID. The case does not use it, since
        // stored() reads the database.
        qint32 categoryID = 0;
        frmEditCategories::Add(b.event, b.type, categoryID);
    }
    // The same event and category as the planner's pick, so the dialog's own row becomes the
    // second of its kind.
    void refuse() override { b.line(b.flowers, false); }
    QString stored() const override
    {
        return w.text(QStringLiteral("SELECT group_concat(Category) FROM (SELECT Category FROM SPCategories JOIN ExpenseCategories "
                                     "USING (CategoryID) WHERE EventID = ? ORDER BY Category)"),
                      {b.event});
    }

protected:
    void enterIn(frmEditCategories &d) override { choose(d.cboCategories, QStringLiteral("Gala Flowers")); }
    QString shownIn(frmEditCategories &d) const override { return d.cboCategories->currentText(); }
    void mendIn(frmEditCategories &d) override { choose(d.cboCategories, QStringLiteral("Gala Music")); }
    void okIn(frmEditCategories &d) override { d.cmdButton[0]->click(); }

private:
    Budget b{w};
};

// A professional's quote of a category that needs one, open in the
// worksheet editor.
struct Quote
{
    World &w;
    Budget b{w};
    // Declared in the order the rows depend on each other: the quote needs the hall's ID, and the
    // rent needs the quote's. With System and MyCompany at 0 the hall is an ordinary professional,
    // unlike the built-in vendor.
    qint32 hall = w.row(QStringLiteral("Vendors"), {{QStringLiteral("CompanyName"), QStringLiteral("Grand Hall")},
                                                    {QStringLiteral("System"), 0},
                                                    {QStringLiteral("MyCompany"), 0}});
    qint32 line = b.line(b.music, true);
    qint32 quote = w.worksheet(b.event, b.music, 2, hall, true);
    qint32 rent = w.item(quote, QStringLiteral("Rent"));

    // Blocks until the worksheet editor has closed. A case that wants to reach a dialog opened
    // from the editor must arrange that before calling it.
    void edit() { frmQuote::Edit(b.event, QStringLiteral("Gala Music"), b.music, quote, QString(), w.host); }
};

// The worksheet editor's Add payment: the database refuses the payment type
// for the hall (a rule of its own).
class AddPayment : public CaseOf<frmAssignPayment>
{
public:
    // The rule is in the database from the beginning, so this case has no refuse(). It concerns
    // payment type 3 alone, and the mended entry with type 4 passes.
    explicit AddPayment(World &world) : CaseOf(world)
    {
        w.host.eventTypeID = q.b.type;
        w.refuseWith(QStringLiteral("PaymentSchedule"), QStringLiteral("NEW.PaymentTypeID = 3"),
                     QStringLiteral("The hall takes no third payment."));
    }
    void start() override
    {
        // The step has to be set up before q.edit(), which does not return while the editor is
        // open. The first click opens the payment dialog and comes back when the test has finished
        // with it; the second is the editor's OK, which completes the caller's work.
        whenShown<frmQuote>([](frmQuote &editor) {
            editor.cmdPayment[0]->click();
            editor.cmdButtons[2]->click();
        });
        q.edit();
    }
    QString stored() const override
    {
        // The payments are stored by their type's ID, and the join turns it into the name that the
        // test's table lists.
        return w.text(QStringLiteral("SELECT group_concat(PaymentType) FROM (SELECT PaymentType FROM PaymentSchedule JOIN "
                                     "DefPaymentSchedule USING (PaymentTypeID) WHERE VendorAssignmentID = ? ORDER BY PaymentTypeID)"),
                      {q.quote});
    }

protected:
    // Chosen by ID and not by text, to match the 3 that the trigger tests for. The combo then
    // shows "Third Payment".
    void enterIn(frmAssignPayment &d) override { d.cboPayment->setCurrentIndex(d.cboPayment->findData(3)); }
    QString shownIn(frmAssignPayment &d) const override { return d.cboPayment->currentText(); }
    void mendIn(frmAssignPayment &d) override { d.cboPayment->setCurrentIndex(d.cboPayment->findData(4)); }
    void okIn(frmAssignPayment &d) override { d.cmdButton[0]->click(); }

private:
    Quote q{w};
};

// The invoice editor's Add: the database refuses one item on an invoice (a
// rule of its own).
class AddInvoiceLines : public CaseOf<frmAssignToInvoice>
{
public:
    // roses has its ID by the time this body runs, so the ID can be written into the trigger's
    // condition. InvoiceID 0 stands for no invoice, and taking the roses off an invoice remains
    // allowed.
    explicit AddInvoiceLines(World &world) : CaseOf(world)
    {
        b.line(b.flowers, false);
        w.refuseWith(QStringLiteral("Items"), QStringLiteral("NEW.ItemID = %1 AND NEW.InvoiceID <> 0").arg(roses),
                     QStringLiteral("The roses are billed by the florist."), QStringLiteral("UPDATE OF InvoiceID"));
    }
    void start() override
    {
        // Set up before Add() below, which blocks. The first click opens the item picker on top of
        // the invoice editor, and the second presses the editor's OK once the picker has closed.
        whenShown<frmInvoiceDetails>([](frmInvoiceDetails &editor) {
            editor.cmdButton[0]->click();
            editor.cmdButton[2]->click();
        });
        frmInvoiceDetails::Add(b.event, 0, {}, QStringLiteral("dd MMM yyyy"));
    }
    QString stored() const override
    {
        // Goes over the whole table, not just this invoice, so roses that had been billed in part
        // would be listed beside the lilies.
        return w.text(QStringLiteral("SELECT group_concat(Item) FROM (SELECT Item FROM Items WHERE InvoiceID <> 0 ORDER BY Item)"));
    }

protected:
    void enterIn(frmAssignToInvoice &d) override { tick(d, roses, true); }
    QString shownIn(frmAssignToInvoice &d) const override
    {
        // The tree holds other nodes besides the items. An item's key is L followed by its ItemID,
        // so L7 is item 7; keys with another first letter are passed over.
        QStringList items;
        for (const QString &key : d.tvwItems->checkedKeys())
            if (key.startsWith(u'L'))
                items << w.text(QStringLiteral("SELECT Item FROM Items WHERE ItemID = ?"), {key.mid(1).toInt()});
        return items.join(u',');
    }
    void mendIn(frmAssignToInvoice &d) override
    {
        // The roses come off first. If they stayed ticked, the second OK would meet the same rule
        // again.
        tick(d, roses, false);
        tick(d, lilies, true);
    }
    void okIn(frmAssignToInvoice &d) override { d.cmdButton[0]->click(); }

private:
    static void tick(frmAssignToInvoice &d, qint32 item, bool checked)
    {
        // The signal is sent after the box has changed, so whatever listens to it finds the new
        // state in the tree.
        const QString key = QStringLiteral("L%1").arg(item);
        d.tvwItems->setChecked(key, checked);
        emit d.tvwItems->nodeCheck(key, checked);
    }

    Budget b{w};
    qint32 actual = w.worksheet(b.event, b.flowers, 1, Budget::BuiltInVendor);
    qint32 roses = w.item(actual, QStringLiteral("Roses"));
    qint32 lilies = w.item(actual, QStringLiteral("Lilies"));
};

// The worksheet editor's OK: the commit is refused by a rule that the
// database checks only then (a related row the editor's writes lack).
class SaveWorksheet : public CaseOf<frmQuote>
{
public:
    // The description TBC makes a trigger insert a Confirmation row for item -1, which does not
    // exist. As the reference is deferred, the update itself succeeds and the commit fails.
    // Another description deletes the row again, so the mended worksheet can be committed on the
    // same connection.
    explicit SaveWorksheet(World &world) : CaseOf(world)
    {
        w.host.eventTypeID = q.b.type;
        w.run(QStringLiteral("CREATE TABLE Confirmation (ItemID INTEGER REFERENCES Items (ItemID) DEFERRABLE INITIALLY DEFERRED)"));
        w.run(QStringLiteral("CREATE TRIGGER Unconfirmed AFTER UPDATE OF Description ON Items WHEN NEW.Description = 'TBC' "
                             "BEGIN INSERT INTO Confirmation VALUES (-1); END"));
        w.run(QStringLiteral("CREATE TRIGGER Confirmed AFTER UPDATE OF Description ON Items WHEN NEW.Description <> 'TBC' "
                             "BEGIN DELETE FROM Confirmation; END"));
    }
    void start() override { q.edit(); }
    // Shows "Whole day" after the mend. Had the refused commit left its write behind and the
    // second OK not stored, TBC would be found here.
    QString stored() const override { return w.text(QStringLiteral("SELECT Description FROM Items WHERE ItemID = ?"), {q.rent}); }

protected:
    // Row 0 is the rent, the one item of the quote. The trigger reacts to exactly this text.
    void enterIn(frmQuote &d) override { typeIntoCell(*d.vsfItems, 0, description(d), QStringLiteral("TBC")); }
    QString shownIn(frmQuote &d) const override { return d.vsfItems->text(0, description(d)); }
    void mendIn(frmQuote &d) override { typeIntoCell(*d.vsfItems, 0, description(d), QStringLiteral("Whole day")); }
    void okIn(frmQuote &d) override { d.cmdButtons[2]->click(); }

private:
    // The column is looked up by name, so the case does not depend on the order of the grid's
    // columns.
    static int description(const frmQuote &d) { return d.vsfItems->colIndex(QStringLiteral("Description")); }

    Quote q{w};
};

// ------------------------------------------------------------ checklists

// The checklists page's Add: the checklist chosen for the task is deleted
// meanwhile.
class AddTask : public CaseOf<frmEditCheckLists>
{
public:
    // Each of the two checklists gets a task before the page is shown, so neither is empty when
    // the planner chooses between them.
    explicit AddTask(World &world) : CaseOf(world)
    {
        w.row(QStringLiteral("CheckListItems"), {{QStringLiteral("CheckListID"), day}, {QStringLiteral("Item"), QStringLiteral("Call")}});
        w.row(QStringLiteral("CheckListItems"), {{QStringLiteral("CheckListID"), extras}, {QStringLiteral("Item"), QStringLiteral("Wrap")}});
    }
    void start() override
    {
        frmMyChecklists page(w.host);
        page.Display({true, event});
        page.Add();
    }
    // The combo still offers Day, which the open dialog read earlier. OK then stores a task for a
    // checklist that is gone.
    void refuse() override { w.run(QStringLiteral("DELETE FROM CheckLists WHERE CheckListID = ?"), {day}); }
    QString stored() const override
    {
        // Found by the item's text, which leaves out Call and Wrap. The join names the list that
        // the task ended up in: "Order flowers in Extras".
        return w.text(QStringLiteral("SELECT Item || ' in ' || CheckListName FROM CheckListItems JOIN CheckLists USING (CheckListID) "
                                     "WHERE Item = 'Order flowers'"));
    }

protected:
    void enterIn(frmEditCheckLists &d) override
    {
        choose(d.cboCheckLists[0], QStringLiteral("Day"));
        d.txtCheckListItem->setText(QStringLiteral("Order flowers"));
    }
    QString shownIn(frmEditCheckLists &d) const override
    {
        return d.txtCheckListItem->text() + QStringLiteral(" in ") + d.cboCheckLists[0]->currentText();
    }
    // The task's text is not typed again; it must still be there for the second OK to store.
    void mendIn(frmEditCheckLists &d) override { choose(d.cboCheckLists[0], QStringLiteral("Extras")); }
    void okIn(frmEditCheckLists &d) override { d.cmdButton[0]->click(); }

private:
    qint32 type = w.eventType(QStringLiteral("Gala"));
    qint32 event = testsupport::addEvent(*w.other, QStringLiteral("Spring Ball"), 2, type,
                                         {{QStringLiteral("EventStartDate"), QDate::currentDate().addMonths(3)}});
    // Uses event, so the two lists made with it have to be declared below event. SubEventID 0 ties
    // a list to the event as a whole and not to one of its parties.
    qint32 checkList(const QString &name)
    {
        return w.row(QStringLiteral("CheckLists"), {{QStringLiteral("EventID"), event}, {QStringLiteral("SubEventID"), 0},
                                                    {QStringLiteral("CheckListName"), name}, {QStringLiteral("MyCheckList"), -1}});
    }
    qint32 day = checkList(QStringLiteral("Day"));
    qint32 extras = checkList(QStringLiteral("Extras"));
};

// A party of an event.
struct Party
{
    World &w;
    // The party is made with the event's ID, so event has to stay above it.
    qint32 event = testsupport::addEvent(*w.other, QStringLiteral("Spring Ball"));
    qint32 party = testsupport::addParty(*w.other, event, 5);
};

// The timeline editor's song picker: the database refuses a song for the
// stage (a rule of its own).
class PickSong : public CaseOf<frmSongs>
{
public:
    // Both songs are suggested for First Dance, the name of the stage set up below, so the picker
    // has one song to be refused and one for the mend.
    explicit PickSong(World &world) : CaseOf(world)
    {
        for (const char *song : {"Evening Waltz", "Garden Song"})
            w.row(QStringLiteral("songs"), {{QStringLiteral("Suggested Use"), QStringLiteral("First Dance")},
                                            {QStringLiteral("Song"), QString::fromLatin1(song)},
                                            {QStringLiteral("SungBy"), QStringLiteral("Quartet")}});
        // Limited to updates of Song, because the stage is already there and picking a song
        // changes its row.
        w.refuseWith(QStringLiteral("StageOfEvents"), QStringLiteral("NEW.Song = 'Evening Waltz'"),
                     QStringLiteral("The quartet does not play Evening Waltz."), QStringLiteral("UPDATE OF Song"));
    }
    void start() override
    {
        whenShown<frmTimeline>([](frmTimeline &editor) {
            // Stands for a click on the button in the Song cell of the first stage, which opens
            // the picker. When the picker has closed, the next line presses the timeline editor's
            // OK.
            emit editor.vsfMusic->cellButtonClicked(0, editor.vsfMusic->colIndex(QStringLiteral("Song")));
            editor.cmdButtons[2]->click();
        });
        frmTimeline editor;
        editor.Edit(p.party, QStringLiteral("Reception"), w.temp.open());
    }
    QString stored() const override
    {
        // SungBy is part of the result because the singer is taken over with the song: "Garden
        // Song by Quartet".
        return w.text(QStringLiteral("SELECT Song || ' by ' || SungBy FROM StageOfEvents WHERE StageOfEventID = ?"), {stage});
    }

protected:
    void enterIn(frmSongs &d) override { pick(d, QStringLiteral("Evening Waltz")); }
    QString shownIn(frmSongs &d) const override { return d.vsfSongs->text(d.vsfSongs->currentRow(), QStringLiteral("Song")); }
    void mendIn(frmSongs &d) override { pick(d, QStringLiteral("Garden Song")); }
    void okIn(frmSongs &d) override { d.cmdButton[0]->click(); }

private:
    static void pick(frmSongs &d, const QString &song)
    {
        // The song is looked up by its text, so its place in the list does not matter. A song that
        // is missing gives a row below 0 and fails the check before a cell is chosen.
        const int row = d.vsfSongs->findRow(d.vsfSongs->colIndex(QStringLiteral("Song")), song);
        QVERIFY2(row >= 0, qPrintable(song));
        d.vsfSongs->setCurrentCell(row, 0);
    }

    Party p{w};
    qint32 stage = w.row(QStringLiteral("StageOfEvents"), {{QStringLiteral("PartyID"), p.party},
                                                          {QStringLiteral("StageOfEvent"), QStringLiteral("First Dance")},
                                                          {QStringLiteral("EventOrder"), 1}});
};

// ----------------------------------------------- invitations and paper

// The menu editor's OK: the database refuses an item (a rule of its own).
class EditMenu : public CaseOf<frmMenu>
{
public:
    // Beef is stored before the trigger exists and is left unchanged by the case. It shows that
    // the items already on the menu outlast the refusal.
    explicit EditMenu(World &world) : CaseOf(world)
    {
        w.row(QStringLiteral("Menu"), {{QStringLiteral("PartyID"), p.party}, {QStringLiteral("MenuItem"), QStringLiteral("Beef")}});
        w.refuseWith(QStringLiteral("Menu"), QStringLiteral("NEW.MenuItem = 'Fish'"), QStringLiteral("Fish is off the menu this season."));
    }
    void start() override { frmMenu::EditSelections(QStringLiteral("Reception"), p.party, w.temp.open()); }
    QString stored() const override
    {
        return w.text(QStringLiteral("SELECT group_concat(MenuItem) FROM (SELECT MenuItem FROM Menu WHERE PartyID = ? ORDER BY MenuID)"),
                      {p.party});
    }

protected:
    void enterIn(frmMenu &d) override
    {
        // The first button adds an empty row. Beef has row 0, so the new one is row 1.
        d.cmdButtons[0]->click();
        typeIntoCell(*d.vsfMenu, 1, item(d), QStringLiteral("Fish"));
    }
    QString shownIn(frmMenu &d) const override
    {
        // Reads each row and not just the new one, so "Beef,Fish" also shows that the refusal
        // neither dropped nor added a row in the grid.
        QStringList items;
        for (int row = 0; row < d.vsfMenu->rowCount(); ++row)
            items << d.vsfMenu->text(row, item(d));
        return items.join(u',');
    }
    // Types over row 1 again and adds no further row. The stored "Beef,Trout" thus also tells that
    // the refused OK left no Fish behind.
    void mendIn(frmMenu &d) override { typeIntoCell(*d.vsfMenu, 1, item(d), QStringLiteral("Trout")); }
    void okIn(frmMenu &d) override { d.cmdButtons[2]->click(); }

private:
    static int item(const frmMenu &d) { return d.vsfMenu->colIndex(QStringLiteral("MenuItem")); }

    Party p{w};
};

// An envelope set's name format: the database refuses the separator (a
// rule of its own).
class NameFormat : public CaseOf<frmConfigureNames2>
{
public:
    // Concerns updates of Separator alone, so the envelope row that the members below insert is
    // not affected, whatever separator it starts with.
    explicit NameFormat(World &world) : CaseOf(world)
    {
        w.refuseWith(QStringLiteral("EnvelopeSetup"), QStringLiteral("NEW.Separator = '&'"),
                     QStringLiteral("Envelopes join their names with words."), QStringLiteral("UPDATE OF Separator"));
    }
    void start() override { frmConfigureNames2::Edit(envelope, QString(), 1, 0); }
    QString stored() const override { return w.text(QStringLiteral("SELECT Separator FROM EnvelopeSetup WHERE EnvelopeID = ?"), {envelope}); }

protected:
    void enterIn(frmConfigureNames2 &d) override { d.txtSeperator->setText(QStringLiteral("&")); }
    QString shownIn(frmConfigureNames2 &d) const override { return d.txtSeperator->text(); }
    void mendIn(frmConfigureNames2 &d) override { d.txtSeperator->setText(QStringLiteral("and also")); }
    void okIn(frmConfigureNames2 &d) override { d.cmdButton[0]->click(); }

private:
    Party p{w};
    // Only the party is given; the other columns keep the table's defaults, and the dialog fills
    // in the separator.
    qint32 envelope = w.row(QStringLiteral("EnvelopeSetup"), {{QStringLiteral("PartyID"), p.party}});
};

// --------------------------------------------------------------- vendors

// A professional's Add contact: a title longer than its field holds.
class AddContact : public CaseOf<frmAddContact>
{
public:
    // The entry breaks a rule by itself, so there is neither a trigger nor a refuse() here.
    explicit AddContact(World &world) : CaseOf(world) {}
    void start() override
    {
        frmPreferedVendors page(w.host);
        page.Display({vendor, false});
        // Clicked as the planner would. The click returns when the contact dialog has closed.
        page.cmdAddContact->click();
    }
    QString stored() const override
    {
        // In SQL a NULL in any part makes the whole text NULL, so a name that was not stored
        // cannot go unnoticed.
        return w.text(QStringLiteral("SELECT Title || ' ' || FirstName || ' ' || LastName FROM VendorContacts WHERE VendorID = ?"), {vendor});
    }

protected:
    void enterIn(frmAddContact &d) override
    {
        // 300 characters against the 255 that the message names as the limit.
        d.cboTitle->setEditText(QString(300, u'M'));
        d.txtFirstName->setText(QStringLiteral("Ann"));
        d.txtLastName->setText(QStringLiteral("Lee"));
    }
    QString shownIn(frmAddContact &d) const override
    {
        // Gives the title's length and not its text, which keeps the expected value short. "300
        // Ann Lee" tells that the title was not cut down to fit.
        return QString::number(d.cboTitle->currentText().size()) + u' ' + d.txtFirstName->text() + u' ' + d.txtLastName->text();
    }
    void mendIn(frmAddContact &d) override { d.cboTitle->setEditText(QStringLiteral("Dr.")); }
    void okIn(frmAddContact &d) override { d.cmdOK->click(); }

private:
    qint32 vendor = w.row(QStringLiteral("Vendors"), {{QStringLiteral("CompanyName"), QStringLiteral("Grand Hall")},
                                                      {QStringLiteral("System"), 0},
                                                      {QStringLiteral("MyCompany"), 0}});
};

// The names must match the data tags of the test letter for letter. An unknown name gives an empty
// function, and calling that throws std::bad_function_call.
std::unique_ptr<Case> makeCase(const QString &name, World &w)
{
    // The table holds functions and not finished cases, because a case's constructor already
    // writes rows and triggers. Just the chosen one may run, or the cases would get in each
    // other's way in the one database.
    const QHash<QString, std::function<std::unique_ptr<Case>(World &)>> cases{
        {QStringLiteral("add event"), [](World &world) { return std::make_unique<AddEvent>(world); }},
        {QStringLiteral("add sub-event"), [](World &world) { return std::make_unique<AddSubEvent>(world); }},
        {QStringLiteral("add a name"), [](World &world) { return std::make_unique<AddName>(world); }},
        {QStringLiteral("two-level add"), [](World &world) { return std::make_unique<AddParentOrChild>(world); }},
        {QStringLiteral("expense item"), [](World &world) { return std::make_unique<AddItem>(world); }},
        {QStringLiteral("expense category"), [](World &world) { return std::make_unique<AddCategory>(world); }},
        {QStringLiteral("payment"), [](World &world) { return std::make_unique<AddPayment>(world); }},
        {QStringLiteral("invoice lines"), [](World &world) { return std::make_unique<AddInvoiceLines>(world); }},
        {QStringLiteral("worksheet editor"), [](World &world) { return std::make_unique<SaveWorksheet>(world); }},
        {QStringLiteral("checklist task"), [](World &world) { return std::make_unique<AddTask>(world); }},
        {QStringLiteral("song"), [](World &world) { return std::make_unique<PickSong>(world); }},
        {QStringLiteral("menu editor"), [](World &world) { return std::make_unique<EditMenu>(world); }},
        {QStringLiteral("name format"), [](World &world) { return std::make_unique<NameFormat>(world); }},
        {QStringLiteral("contact"), [](World &world) { return std::make_unique<AddContact>(world); }},
    };
    return cases.value(name)(w);
}

} // namespace

// A dialog whose OK writes, refused by the database's rules, tells what was
// wrong in the program's words and stays open with what was typed; once the
// planner mends it, OK stores and closes the dialog.
class RefusedDialogsTest : public QObject
{
    Q_OBJECT

private slots:
    void aRefusedEntryStaysInItsDialog_data()
    {
        // told is the one message of the refused OK, typed is what shown() must give after it, and
        // stored is what the database must hold at the end.
        QTest::addColumn<QString>("told");
        QTest::addColumn<QString>("typed");
        QTest::addColumn<QString>("stored");
        const QString duplicate = QStringLiteral(" is there already, and there cannot be two alike.");
        QTest::newRow("add event") << Unsaved + "the event or the sub-event of the event type" + Gone << "Lena and Sam: Dinner"
                                   << "Lena and Sam: Dance";
        QTest::newRow("add sub-event") << Unsaved + "the event or the sub-event of the event type" + Gone << "Dance" << "Dinner,Toast";
        QTest::newRow("add a name") << Unsaved + "the stationery type" + duplicate << "Menu Cards" << "Menu Cards,Place Cards";
        // The refusal comes in a sentence of its own here, without the opening that the other
        // duplicates share, and names both the category and the event type.
        QTest::newRow("two-level add") << "The expense category Gala Flowers has already been assigned to Gala" << "category Gala Flowers"
                                       << "Gala Flowers,Gala Music";
        QTest::newRow("expense item") << Unsaved + "the worksheet item" + duplicate << "Garlands" << "Garlands,Garlands for the hall";
        QTest::newRow("expense category") << Unsaved + "the expense category of the event" + duplicate << "Gala Flowers"
                                          << "Gala Flowers,Gala Music";
        // Where a trigger refuses with a text of its own, the planner is told exactly that text,
        // with nothing put before it. The same goes for the invoice lines, the song, the menu and
        // the name format.
        QTest::newRow("payment") << "The hall takes no third payment." << "Third Payment" << "Final Guest Count Payment";
        QTest::newRow("invoice lines") << "The roses are billed by the florist." << "Roses" << "Lilies";
        // SQLite's error for a foreign key does not name the table, and here it comes from the
        // commit. The message accordingly speaks of "an entry" and not of a particular thing.
        QTest::newRow("worksheet editor") << Unsaved + "an entry" + Gone << "TBC" << "Whole day";
        QTest::newRow("checklist task") << Unsaved + "the checklist" + Gone << "Order flowers in Day" << "Order flowers in Extras";
        QTest::newRow("song") << "The quartet does not play Evening Waltz." << "Evening Waltz" << "Garden Song by Quartet";
        QTest::newRow("menu editor") << "Fish is off the menu this season." << "Beef,Fish" << "Beef,Trout";
        QTest::newRow("name format") << "Envelopes join their names with words." << "&" << "and also";
        QTest::newRow("contact") << Unsaved + "a text is longer than the 255 characters its field holds. Shorten it and try again."
                                 << "300 Ann Lee" << "Dr. Ann Lee";
    }
    // start() blocks in the dialog's modal loop, so the steps on the dialog run from a timer
    // inside that loop. They only note what they see; the checks come after start() has returned,
    // because a failed check would leave the callback early with the dialog still open.
    void aRefusedEntryStaysInItsDialog()
    {
        QFETCH(QString, told);
        QFETCH(QString, typed);
        QFETCH(QString, stored);
        World w;
        std::unique_ptr<Case> c = makeCase(QString::fromLatin1(QTest::currentDataTag()), w);
        bool reached = false;
        bool stayed = false;
        bool closed = false;
        QStringList toldAtOK, toldOnceMended;
        QString kept;
        QTimer watch;
        // Looks every 5 ms, as the dialog appears at a time the test does not control and may come
        // after another dialog.
        watch.setInterval(5);
        connect(&watch, &QTimer::timeout, this, [&] {
            auto *dialog = qobject_cast<QDialog *>(QApplication::activeModalWidget());
            // Passes over a dialog that is not yet visible and one of another class, such as the
            // worksheet editor under the payment dialog, and looks again at the next tick.
            if (!dialog || !dialog->isVisible() || !c->isDialog(dialog))
                return;
            // Stopped before anything else, because the steps below can let events run, and
            // another tick would start the whole sequence a second time on the same dialog.
            watch.stop();
            reached = true;
            c->enter(*dialog);
            // After enter(), so that the choice was still valid when it was made and the database
            // is what turns it down at OK.
            c->refuse();
            // Drops earlier prompts, so that what is read after OK comes from that click alone.
            // The same is done before the mended one.
            msgbox::script::clear();
            c->ok(*dialog);
            toldAtOK = msgbox::script::prompts();
            stayed = dialog->isVisible();
            // Read before the mend, which would overwrite what the refusal left in the fields.
            kept = c->shown(*dialog);
            msgbox::script::clear();
            c->mend(*dialog);
            c->ok(*dialog);
            toldOnceMended = msgbox::script::prompts();
            closed = !dialog->isVisible();
            // A dialog that is still open after the second OK is closed here. Otherwise start()
            // would not return and the test would hang instead of failing.
            if (dialog->isVisible())
                dialog->reject();
        });
        watch.start();
        c->start();
        // Comes first: if the dialog was not found, the other results are just their starting
        // values and say nothing.
        QVERIFY(reached);
        // Compares the whole list, so a second message about the same refusal fails the test as
        // well.
        QCOMPARE(toldAtOK, QStringList{told});
        QVERIFY(stayed);
        QCOMPARE(kept, typed);
        QCOMPARE(toldOnceMended, QStringList());
        QVERIFY(closed);
        // Read last, when the caller has finished too. For the payment, invoice and song cases the
        // editor behind the dialog has also had its OK by then.
        QCOMPARE(c->stored(), stored);
    }
};

CELEBRIX_TEST_CLASS(RefusedDialogsTest)
#include "tst_RefusedDialogs.moc"
