/*
 * Drives the event expenses setup page through its grids and checks the screen, the database and
 * the host's tree and buttons together. ExpensesSetup prepares an event type with three default
 * categories, and each test changes rows, settings or scripted answers before it opens the page or
 * triggers the action that needs them. Edits go through real cell editors and clicks, while Add
 * and Delete take their dialog answers from the fixture's answers list, except in one test that
 * opens the dialog itself. Message boxes are scripted too and their texts compared afterwards.
 */
#include "FakeHost.h"
#include "shell/NodeKeys.h"
#include "setup/ObjectType.h"
#include "PageDriving.h"
#include "SetupFixture.h"
#include "TestRegistry.h"
#include "setup/frmAddParentChild.h"
#include "setup/frmEventExpenses.h"
#include "Currency.h"
#include "msgbox.h"
#include "settings.h"

#include <QGroupBox>

namespace {

// The expected message texts break their lines with this pair, so a plain line feed would not
// match.
const QString CrLf = QStringLiteral("\r\n");

// Adds the page and its host to the database fixture. The base part is built first, so the
// database and the scripted dialog are in place before the page is constructed. The constructor
// body then fills in the rows, which is why the page is shown later, by open().
struct ExpensesSetup : SetupFixture
{
    // Declared ahead of host and page, so the temporary settings are in place before the page is
    // built.
    testsupport::TempSettings settingsFolder;
    FakeHost host;
    frmEventExpenses page{host};
    qint32 type = 0;
    qint32 flowers = 0, music = 0, venue = 0; // category names
    // Ids of the rows that link a category to the event type (DefExpCatID), not of the names above
    // (CategoryID). Queries on DefExpenseCategories and DefExpenseItems take these; those on
    // ExpenseCategories and CategoriesToVendors take the names' ids.
    qint32 defFlowers = 0, defMusic = 0, defVenue = 0;

    ExpensesSetup()
    {
        type = addEventType(QStringLiteral("Gala"));
        flowers = addCategoryName(QStringLiteral("Gala Flowers"));
        music = addCategoryName(QStringLiteral("Gala Music"));
        venue = addCategoryName(QStringLiteral("Gala Venue"));
        // The shares are 40, 35 and 25, exactly 100 together, so a test that changes one knows
        // which way the total moves. Only the music requires a vendor.
        defFlowers = addDefaultCategory(type, flowers, 40);
        defMusic = addDefaultCategory(type, music, 35, true);
        defVenue = addDefaultCategory(type, venue, 25);
        addDefaultItem(defFlowers, QStringLiteral("Centrepieces"));
        // The page shows the event type named here; a test that wants another one sets it before
        // open().
        host.setupEventType = QStringLiteral("Gala");
        // Parent node under which the categories' own nodes are added.
        host.tree.addNode({}, NodeKeys::EventProfessionals, QStringLiteral("Preferred Event Pros"));
    }
    // Clicks are aimed at cell coordinates, so the window needs its size and has to be exposed
    // before a test uses the grids.
    void open()
    {
        page.resize(1000, 600);
        page.Display({});
        QVERIFY(QTest::qWaitForWindowExposed(&page));
    }
    // Stored as the words True and False. The tests call it before open().
    void group(bool on)
    {
        SaveSetting(QStringLiteral("Celebrix5"), QStringLiteral("Options"), QStringLiteral("GroupEventProsByCategory"),
                              on ? QStringLiteral("True") : QStringLiteral("False"));
    }
    controls::Grid &categories() { return *page.vsfExpenseCategories; }
    controls::Grid &items() { return *page.vsfExpenseItems; }
    // Rows move when the grid is sorted or filled again, so tests look them up by name. A missing
    // name gives a negative row.
    int categoryRow(const QString &name) { return categories().findRow(categories().colIndex(QStringLiteral("Category")), name); }
    // Looks the total row up at each call, because its position depends on the number of
    // categories.
    QColor totalColour()
    {
        return categories().cellForeColor(categories().totalsRow(), categories().colIndex(QStringLiteral("PercentBgt")));
    }
    // Names in the order shown, so comparing the list checks the order as well as the contents.
    QStringList itemNames()
    {
        QStringList names;
        for (int row = 0; row < items().rowCount(); ++row)
            names << items().text(row, QStringLiteral("Item"));
        return names;
    }
};

} // namespace

class EventExpensesPageTest : public QObject
{
    Q_OBJECT

private slots:
    // The total's colour tells how the shares add up: 40 + 35 + 25 = 100 is black, 40 + 35 + 30 =
    // 105 is red and 40 + 35 + 20 = 95 is blue.
    void theTotalShowsWhetherTheSharesAddUp()
    {
        ExpensesSetup p;
        p.open();
        const int total = p.categories().totalsRow();
        // The three categories take rows 0 to 2, so the total follows at row 3.
        QCOMPARE(total, 3);
        QCOMPARE(p.categories().text(total, QStringLiteral("Category")), QStringLiteral("Total:"));
        QCOMPARE(p.categories().cellValue(total, p.categories().colIndex(QStringLiteral("PercentBgt"))).toDouble(), 100.0);
        QCOMPARE(p.totalColour(), QColor(0, 0, 0));
        const int venue = p.categoryRow(QStringLiteral("Gala Venue"));
        typeInto(p.categories(), venue, QStringLiteral("PercentBgt"), QStringLiteral("30"));
        QCOMPARE(p.scalar(QStringLiteral("SELECT PercentBgt FROM DefExpenseCategories WHERE DefExpCatID = ?"), {p.defVenue}).toDouble(), 30.0);
        QCOMPARE(p.totalColour(), QColor(255, 0, 0));
        typeInto(p.categories(), venue, QStringLiteral("PercentBgt"), QStringLiteral("20"));
        QCOMPARE(p.totalColour(), QColor(0, 0, 255));
        QCOMPARE(p.categories().cellValue(p.categories().totalsRow(), p.categories().colIndex(QStringLiteral("PercentBgt"))).toDouble(),
                 95.0);
        // Text that is no number is refused and nothing is stored.
        typeInto(p.categories(), venue, QStringLiteral("PercentBgt"), QStringLiteral("-"));
        // value(0) gives an empty text when no box was shown, so the comparison fails without
        // reading past the list.
        QCOMPARE(msgbox::script::prompts().value(0), QStringLiteral("Invalid Entry.  A numeric value is required."));
        // The last accepted share, 20, is still stored.
        QCOMPARE(p.scalar(QStringLiteral("SELECT PercentBgt FROM DefExpenseCategories WHERE DefExpCatID = ?"), {p.defVenue}).toDouble(), 20.0);
    }

    // A share stored past the range of money (the Windows editions kept a
    // double) makes the total show as no sum, not a wrong one; a share the
    // total could not be added up with is refused as it is typed.
    void sharesPastTheRangeOfMoney()
    {
        ExpensesSetup p;
        // Written by SQL before the page opens, because the same share typed into the grid would
        // be refused.
        p.db->Execute(QStringLiteral("UPDATE DefExpenseCategories SET PercentBgt = 9.2e300 WHERE DefExpCatID = ?"), {p.defMusic});
        p.open();
        const int percent = p.categories().colIndex(QStringLiteral("PercentBgt"));
        QCOMPARE(p.categories().text(p.categories().totalsRow(), percent), CurrencyOverflow::ShownText());
        QCOMPARE(p.totalColour(), QColor(255, 0, 0));

        // Puts the shares back to 100 in total; Display then reads them afresh for the second
        // half.
        p.db->Execute(QStringLiteral("UPDATE DefExpenseCategories SET PercentBgt = 35 WHERE DefExpCatID = ?"), {p.defMusic});
        p.page.Display({});
        const int venue = p.categoryRow(QStringLiteral("Gala Venue"));
        // With 40 and 35 beside it the sum would be 922337203685545, more than the total can be
        // added up to, so the entry is refused.
        typeInto(p.categories(), venue, QStringLiteral("PercentBgt"), QStringLiteral("922337203685470"));
        QCOMPARE(msgbox::script::prompts(), QStringList{CurrencyOverflow().description()});
        QCOMPARE(p.scalar(QStringLiteral("SELECT PercentBgt FROM DefExpenseCategories WHERE DefExpCatID = ?"), {p.defVenue}).toDouble(), 25.0);
        // The refused share has not reached the total either: it is still 40 + 35 + 25.
        QCOMPARE(p.categories().cellValue(p.categories().totalsRow(), percent).toDouble(), 100.0);
    }

    void anEventTypeWithoutCategoriesShowsNothingToDelete()
    {
        ExpensesSetup p;
        p.host.setupEventType = QStringLiteral("Birthday");
        // Removes the default categories shipped for this event type, so that the page opens with
        // an empty grid.
        p.db->Execute(QStringLiteral("DELETE FROM DefExpenseCategories WHERE EventTypeID = 3"));
        p.open();
        QCOMPARE(p.categories().rowCount(), 0);
        // Without categories there is no total row at all, and its index is -1.
        QCOMPARE(p.categories().totalsRow(), -1);
        QCOMPARE(p.items().rowCount(), 0);
        QVERIFY(!p.page.szrPanel[1]->isEnabled());
        QVERIFY(!p.host.isEnabled(QStringLiteral("btnDelete")));
        QVERIFY(p.host.isEnabled(QStringLiteral("btnAdd")));
        // Its first category brings the items panel and Delete.
        p.answers = {{true, 0, QStringLiteral("Gala Music")}};
        p.page.Add();
        // dataRowCount leaves out the total row that the first category brings with it.
        QCOMPARE(p.categories().dataRowCount(), 1);
        QVERIFY(p.page.szrPanel[1]->isEnabled());
        QVERIFY(p.host.isEnabled(QStringLiteral("btnDelete")));
    }

    // The name is stored once in ExpenseCategories and both event types link to that row, so a
    // rename under Gala must also appear under Anniversary.
    void aRenameShowsUnderEveryEventType()
    {
        ExpensesSetup p;
        p.addDefaultCategory(2, p.flowers);
        p.open();
        typeInto(p.categories(), p.categoryRow(QStringLiteral("Gala Flowers")), QStringLiteral("Category"), QStringLiteral("Blooms"));
        p.page.cboEventTypes->setCurrentIndex(p.page.cboEventTypes->findText(QStringLiteral("Anniversary")));
        // Qt sends activated only when a user picks an entry, not after setCurrentIndex, so it is
        // emitted by hand.
        emit p.page.cboEventTypes->activated(p.page.cboEventTypes->currentIndex());
        QVERIFY(p.categoryRow(QStringLiteral("Blooms")) >= 0);
        QCOMPARE(p.host.setupEventType, QStringLiteral("Anniversary"));
    }

    void theItemsFollowTheCategoryAndTheirCellsAreSaved()
    {
        ExpensesSetup p;
        // Inserted before the page opens, so that the role is there for the Paid By list.
        const qint32 role = p.insert(QStringLiteral("INSERT INTO EventRoles (EventTypeID, Role) VALUES (?, 'Host')"), {p.type});
        p.open();
        // Each entry carries its stored number after the # and its shown text after the semicolon;
        // number 0 with a blank text stands for nobody.
        QCOMPARE(p.page.PaidByList(), QStringLiteral("#0; |#%1;Host").arg(role));
        // The current row decides which items are shown, so making the flowers current brings up
        // their one item.
        p.categories().setCurrentCell(p.categoryRow(QStringLiteral("Gala Flowers")), 3);
        QCOMPARE(p.itemNames(), QStringList{QStringLiteral("Centrepieces")});
        clickCell(p.items(), 0, QStringLiteral("Tax"));
        // A ticked box is stored as -1.
        QCOMPARE(p.scalar(QStringLiteral("SELECT Tax FROM DefExpenseItems WHERE DefExpCatID = ?"), {p.defFlowers}).toInt(), -1);
        p.items().startEdit(0, p.items().colIndex(QStringLiteral("PaidBy")));
        auto *combo = qobject_cast<QComboBox *>(p.items().activeEditor());
        QVERIFY(combo);
        combo->setCurrentIndex(combo->findText(QStringLiteral("Host")));
        QVERIFY(p.items().commitEditor());
        // The cell shows Host, but what is stored is the role's id.
        QCOMPARE(p.scalar(QStringLiteral("SELECT PaidBy FROM DefExpenseItems WHERE DefExpCatID = ?"), {p.defFlowers}).toInt(), role);
        p.items().startEdit(0, p.items().colIndex(QStringLiteral("PaidBy")));
        combo = qobject_cast<QComboBox *>(p.items().activeEditor());
        // The blank entry is a single space, not an empty text, and choosing it stores 0.
        combo->setCurrentIndex(combo->findText(QStringLiteral(" ")));
        QVERIFY(p.items().commitEditor());
        QCOMPARE(p.scalar(QStringLiteral("SELECT PaidBy FROM DefExpenseItems WHERE DefExpCatID = ?"), {p.defFlowers}).toInt(), 0);
        // Moving onto the total row leaves the items as they are.
        p.categories().setCurrentCell(p.categories().totalsRow(), 3);
        QCOMPARE(p.itemNames(), QStringList{QStringLiteral("Centrepieces")});
        p.categories().setCurrentCell(p.categoryRow(QStringLiteral("Gala Music")), 3);
        // The music has no default items, so moving to it empties the list that the total row had
        // left alone.
        QVERIFY(p.itemNames().isEmpty());
    }

    void clearingVendorRequired_data()
    {
        QTest::addColumn<bool>("grouped");
        // 0 means that no box is expected, so none is scripted.
        QTest::addColumn<int>("answer");
        QTest::newRow("not grouped") << false << 0;
        QTest::newRow("grouped, yes") << true << int(vbYes);
        QTest::newRow("grouped, no") << true << int(vbNo);
    }
    // Unticking Vendor Required asks first only when professionals are grouped by category.
    // Ungrouped, the flag is cleared and both professionals keep their category. Grouped, Yes
    // clears the flag and removes the links and the tree node, while No leaves everything as it
    // was.
    void clearingVendorRequired()
    {
        QFETCH(bool, grouped);
        QFETCH(int, answer);
        ExpensesSetup p;
        p.group(grouped);
        // Added in reverse alphabetical order; the message must list Band Inc first, so the names
        // have to be sorted.
        p.addProfessional(QStringLiteral("Strings Co"), p.music);
        p.addProfessional(QStringLiteral("Band Inc"), p.music);
        p.host.tree.addNode(NodeKeys::EventProfessionals, NodeKeys::CategoryKey(p.music), QStringLiteral("Gala Music"));
        p.open();
        // Scripted before the click, since the box opens while the click is being handled.
        if (answer)
            msgbox::script::answer(answer);
        clickCell(p.categories(), p.categoryRow(QStringLiteral("Gala Music")), QStringLiteral("VendorRequired"));
        // Cleared both for Yes and when no question was asked; only No keeps the flag.
        const bool cleared = answer != vbNo;
        if (grouped)
            QCOMPARE(msgbox::script::prompts(),
                     QStringList{QStringLiteral("The following event professionals have been assigned to the Gala Music expense "
                                                "category: ") +
                                 CrLf + CrLf + QStringLiteral("Band Inc") + CrLf + QStringLiteral("Strings Co") + CrLf + CrLf +
                                 QStringLiteral("If you continue, they will no longer be associated with this expense category.  "
                                                "Do you want to continue?")});
        else
            QVERIFY(msgbox::script::shown().isEmpty());
        QCOMPARE(p.scalar(QStringLiteral("SELECT VendorRequired FROM DefExpenseCategories WHERE DefExpCatID = ?"), {p.defMusic}).toInt(),
                 cleared ? 0 : -1);
        QCOMPARE(p.categories().isChecked(p.categoryRow(QStringLiteral("Gala Music")), p.categories().colIndex(QStringLiteral("VendorRequired"))),
                 !cleared);
        // The links go only for a grouped Yes; in the two other cases both remain.
        QCOMPARE(p.count(QStringLiteral("CategoriesToVendors"), QStringLiteral("CategoryID = ?"), {p.music}),
                 grouped && answer == vbYes ? 0 : 2);
        QCOMPARE(p.host.tree.hasNode(NodeKeys::CategoryKey(p.music)), !(grouped && answer == vbYes));
        // Ticking it again gives the category its node while grouped.
        if (grouped && answer == vbYes) {
            clickCell(p.categories(), p.categoryRow(QStringLiteral("Gala Music")), QStringLiteral("VendorRequired"));
            QVERIFY(p.host.tree.hasNode(NodeKeys::CategoryKey(p.music)));
        }
    }

    // Takes four paths through Add in turn: a new name, a name known elsewhere, one this event
    // type already has, and one picked by id. The count of names grows only for the first.
    void addingCategoriesNewKnownAndHeld()
    {
        ExpensesSetup p;
        p.group(true);
        p.open();
        const int names = p.count(QStringLiteral("ExpenseCategories"));
        p.answers = {{true, 0, QStringLiteral("Ice Sculpture")}};
        p.page.Add();
        QCOMPARE(p.asked.first().ObjectType, ObjectType::ExpenseCategories);
        // -1 goes in to mean that nothing has been picked yet.
        QCOMPARE(p.asked.first().ID, -1);
        QCOMPARE(p.asked.first().EventTypeID, p.type);
        QCOMPARE(p.count(QStringLiteral("ExpenseCategories")), names + 1);
        const qint32 ice = p.scalar(QStringLiteral("SELECT CategoryID FROM ExpenseCategories WHERE Category = 'Ice Sculpture'")).toInt();
        // Grouping is on, so the new category also gets its own node in the tree.
        QVERIFY(p.host.tree.hasNode(NodeKeys::CategoryKey(ice)));
        // The added category becomes the current row.
        QCOMPARE(p.categories().text(p.categories().currentRow(), QStringLiteral("Category")), QStringLiteral("Ice Sculpture"));
        // A name another event type has is reused, not refused.
        const QString shipped = p.scalar(QStringLiteral("SELECT Category FROM ExpenseCategories WHERE CategoryID = 2")).toString();
        p.answers = {{true, 0, shipped}};
        p.page.Add();
        QVERIFY(msgbox::script::shown().isEmpty());
        QCOMPARE(p.count(QStringLiteral("ExpenseCategories")), names + 1);
        QCOMPARE(p.count(QStringLiteral("DefExpenseCategories"), QStringLiteral("EventTypeID = ? AND CategoryID = 2"), {p.type}), 1);
        // One the event type has already is reported, and nothing changes.
        p.answers = {{true, 0, QStringLiteral("Gala Music")}};
        p.page.Add();
        QCOMPARE(msgbox::script::prompts(),
                 QStringList{QStringLiteral("The expense category Gala Music has already been assigned to Gala")});
        // The three from the setup plus Ice Sculpture and the shipped one make five; the duplicate
        // added nothing.
        QCOMPARE(p.count(QStringLiteral("DefExpenseCategories"), QStringLiteral("EventTypeID = ?"), {p.type}), 5);
        // Picked from the list: its id is used.
        p.answers = {{true, 0, QStringLiteral("whatever"), 3, false}};
        p.page.Add();
        QCOMPARE(p.count(QStringLiteral("DefExpenseCategories"), QStringLiteral("EventTypeID = ? AND CategoryID = 3"), {p.type}), 1);
        QCOMPARE(p.count(QStringLiteral("ExpenseCategories")), names + 1);
    }

    // Through the two-level dialog itself: a category picked from its list
    // is added by its id, one typed is a new name.
    void addingThroughTheTwoLevelDialog()
    {
        ExpensesSetup p;
        // Takes the fixture's script out, so Add opens the real dialog. It must happen before the
        // first Add.
        ParentChildPrompt::SetAsker({});
        p.open();
        const int names = p.count(QStringLiteral("ExpenseCategories"));
        QString caption;
        // Armed before Add, because Add does not return until the dialog has been answered.
        whenShown<frmAddParentChild>([&](frmAddParentChild &dialog) {
            caption = dialog.windowTitle();
            const int entry = dialog.cboValue[0]->findText(QStringLiteral("Gala Flowers"));
            QCOMPARE(entry, -1); // the event type has it already
            // The blanks around the name must be trimmed, or the row lookup for Ice Sculpture
            // below would miss it.
            dialog.cboValue[0]->setEditText(QStringLiteral("  Ice Sculpture "));
            dialog.cmdButton[0]->click();
        });
        p.page.Add();
        QCOMPARE(caption, QStringLiteral("Add an Expense Category or Expense Item"));
        QCOMPARE(p.count(QStringLiteral("ExpenseCategories")), names + 1);
        QVERIFY(p.categoryRow(QStringLiteral("Ice Sculpture")) >= 0);
        whenShown<frmAddParentChild>([&](frmAddParentChild &dialog) {
            // Gala Venue already belongs to the event type, so it is not in the list, findText
            // gives -1 and the first entry is picked instead.
            dialog.cboValue[0]->setCurrentIndex(dialog.cboValue[0]->findText(QStringLiteral("Gala Venue")) < 0
                                                    ? 0
                                                    : dialog.cboValue[0]->findText(QStringLiteral("Gala Venue")));
            // From here on the variable holds the picked category's name, which is then looked up
            // in the grid.
            caption = dialog.cboValue[0]->currentText();
            dialog.cmdButton[0]->click();
        });
        p.page.Add();
        QVERIFY(p.categoryRow(caption) >= 0);
        // Still one more than at the start: the typed name was new, the picked one existed.
        QCOMPARE(p.count(QStringLiteral("ExpenseCategories")), names + 1);
    }

    // An item is added once per category: adding Garlands a second time shows no message and
    // leaves two items, Centrepieces and Garlands.
    void addingItemsOnceEach()
    {
        ExpensesSetup p;
        p.open();
        p.categories().setCurrentCell(p.categoryRow(QStringLiteral("Gala Flowers")), 3);
        // The grid with the focus decides whether Add proposes a category or an item. The change
        // of focus may take a moment, hence the wait before Add is called.
        p.page.vsfExpenseItems->setFocus();
        QTRY_VERIFY(!p.page.CategoriesActive());
        p.answers = {{true, 1, QStringLiteral("Garlands")}, {true, 1, QStringLiteral("Garlands")}};
        p.page.Add();
        // Option 1 is the item level, proposed because the items grid is active.
        QCOMPARE(p.asked.first().DefaultOption, 1);
        QCOMPARE(p.asked.first().ParentName, QStringLiteral("Gala Flowers"));
        QCOMPARE(p.itemNames(), (QStringList{QStringLiteral("Centrepieces"), QStringLiteral("Garlands")}));
        QCOMPARE(p.items().text(p.items().currentRow(), QStringLiteral("Item")), QStringLiteral("Garlands"));
        p.page.Add();
        QVERIFY(msgbox::script::shown().isEmpty());
        QCOMPARE(p.count(QStringLiteral("DefExpenseItems"), QStringLiteral("DefExpCatID = ?"), {p.defFlowers}), 2);
        // Delete on the item level takes the current item only.
        p.answers = {{true, 1}};
        p.page.Delete();
        QCOMPARE(p.asked.last().ChildName, QStringLiteral("Garlands"));
        QCOMPARE(p.itemNames(), QStringList{QStringLiteral("Centrepieces")});
    }

    // Only events of the same type hold a category back. Gala Night budgets the flowers and blocks
    // their deletion, whereas the Jones event has type 2 and does not stop the venue from being
    // removed from Gala.
    void aCategoryAnEventOfTheTypeBudgetsStays()
    {
        ExpensesSetup p;
        const qint32 gala = p.addEvent(p.type, QStringLiteral("Gala Night"));
        p.addBudgetLine(gala, p.flowers);
        const qint32 other = p.addEvent(2, QStringLiteral("Jones"));
        const qint32 sheet = p.addBudgetLine(other, p.venue);
        p.open();
        p.categories().setCurrentCell(p.categoryRow(QStringLiteral("Gala Flowers")), 3);
        p.answers = {{true, 0}};
        // The answer is queued before Delete, which shows the box while it runs.
        msgbox::script::answer(vbOK);
        p.page.Delete();
        QCOMPARE(msgbox::script::prompts(),
                 QStringList{QStringLiteral("You can not delete the expense category Gala Flowers because it is in use in the following "
                                            "Events: ") +
                             CrLf + QStringLiteral("Gala Night") + CrLf});
        // Information icon with a plain OK: the user is told, not asked.
        QCOMPARE(msgbox::script::shown().first().buttons, vbInformation);
        QCOMPARE(p.count(QStringLiteral("DefExpenseCategories"), QStringLiteral("DefExpCatID = ?"), {p.defFlowers}), 1);
        // Another event type's event does not block it, and keeps its budget.
        p.categories().setCurrentCell(p.categoryRow(QStringLiteral("Gala Venue")), 3);
        p.answers = {{true, 0}};
        p.page.Delete();
        QCOMPARE(p.count(QStringLiteral("DefExpenseCategories"), QStringLiteral("DefExpCatID = ?"), {p.defVenue}), 0);
        // Only the link to the event type goes. The name stays, as the Jones event still budgets
        // it.
        QCOMPARE(p.count(QStringLiteral("ExpenseCategories"), QStringLiteral("CategoryID = ?"), {p.venue}), 1);
        QCOMPARE(p.count(QStringLiteral("SPCategories"), QStringLiteral("EventID = ?"), {other}), 1);
        QCOMPARE(p.count(QStringLiteral("Items"), QStringLiteral("VendorAssignmentID = ?"), {sheet}), 1);
        // Three categories less the venue; the total row is not counted.
        QCOMPARE(p.categories().dataRowCount(), 2);
    }

    void deletingACategoryAsksAboutItsProfessionals_data()
    {
        QTest::addColumn<int>("answer");
        QTest::newRow("yes") << int(vbYes);
        QTest::newRow("no") << int(vbNo);
    }
    // One question decides the whole deletion. Yes removes the default category, its name, the
    // professional's link and the tree node; No keeps all four.
    void deletingACategoryAsksAboutItsProfessionals()
    {
        QFETCH(int, answer);
        ExpensesSetup p;
        p.group(true);
        p.addProfessional(QStringLiteral("Strings Co"), p.music);
        p.host.tree.addNode(NodeKeys::EventProfessionals, NodeKeys::CategoryKey(p.music), QStringLiteral("Gala Music"));
        p.open();
        p.categories().setCurrentCell(p.categoryRow(QStringLiteral("Gala Music")), 3);
        p.answers = {{true, 0}};
        msgbox::script::answer(answer);
        p.page.Delete();
        // Exactly one box: nothing further is asked after Yes or No.
        QCOMPARE(msgbox::script::shown().size(), 1);
        QVERIFY(msgbox::script::prompts().first().startsWith(
            QStringLiteral("The following event professionals have been assigned to the Gala Music expense category: ")));
        const bool yes = answer == vbYes;
        QCOMPARE(p.count(QStringLiteral("DefExpenseCategories"), QStringLiteral("DefExpCatID = ?"), {p.defMusic}), yes ? 0 : 1);
        // No event budgets the music, so here the name goes too, unlike a category that another
        // event still uses.
        QCOMPARE(p.count(QStringLiteral("ExpenseCategories"), QStringLiteral("CategoryID = ?"), {p.music}), yes ? 0 : 1);
        QCOMPARE(p.count(QStringLiteral("CategoriesToVendors"), QStringLiteral("CategoryID = ?"), {p.music}), yes ? 0 : 1);
        QCOMPARE(p.host.tree.hasNode(NodeKeys::CategoryKey(p.music)), !yes);
    }

    // After the second click the order is descending: Venue, Music, Flowers. The current row has
    // to follow Gala Music rather than keep its number, and the total stays last at row 3 instead
    // of being sorted in.
    void aSortKeepsTheCurrentRow()
    {
        ExpensesSetup p;
        p.open();
        p.categories().setCurrentCell(p.categoryRow(QStringLiteral("Gala Music")), 3);
        clickCaption(p.categories(), QStringLiteral("Category"));
        clickCaption(p.categories(), QStringLiteral("Category"));
        QCOMPARE(p.categories().text(0, QStringLiteral("Category")), QStringLiteral("Gala Venue"));
        QCOMPARE(p.categories().text(p.categories().currentRow(), QStringLiteral("Category")), QStringLiteral("Gala Music"));
        QCOMPARE(p.categories().totalsRow(), 3);
    }

    void deletingTheLastCategoryEmptiesThePage()
    {
        ExpensesSetup p;
        // Leaves only the flowers before the page opens, so Delete needs no row chosen first.
        p.db->Execute(QStringLiteral("DELETE FROM DefExpenseCategories WHERE DefExpCatID IN (?, ?)"), {p.defMusic, p.defVenue});
        p.open();
        p.answers = {{true, 0}};
        p.page.Delete();
        // rowCount includes the total row, so 0 shows that the total went together with the last
        // category.
        QCOMPARE(p.categories().rowCount(), 0);
        QCOMPARE(p.items().rowCount(), 0);
        QVERIFY(!p.page.szrPanel[1]->isEnabled());
        QVERIFY(!p.host.isEnabled(QStringLiteral("btnDelete")));
        // The category's default item, Centrepieces, must be gone from the database as well as
        // from the screen.
        QCOMPARE(p.count(QStringLiteral("DefExpenseItems"), QStringLiteral("DefExpCatID = ?"), {p.defFlowers}), 0);
    }
};

CELEBRIX_TEST_CLASS(EventExpensesPageTest)
#include "tst_EventExpensesPage.moc"
