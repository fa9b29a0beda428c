/*
 * Drives the budget dialogs as a user would and checks both what they return and what they leave
 * in the database. A test fills a fixture with the rows it needs, registers a whenShown callback
 * that works the dialog's controls, and only then calls the static Add, Delete or Edit that opens
 * the dialog. That order matters because the call does not return until the dialog has closed.
 * Values captured in the callback are compared afterwards, along with the message boxes recorded
 * by msgbox::script.
 */
#include "BudgetFixture.h"
#include "Clipping.h"
#include "ModalHelper.h"
#include "TestRegistry.h"
#include "appinfo.h"
#include "controls/Fields.h"
#include "controls/Grid.h"
#include "controls/Validation.h"
#include "budget/frmAddItems.h"
#include "budget/frmAssignPayment.h"
#include "budget/frmEditCategories.h"
#include "budget/frmSuggestedBudget.h"
#include "msgbox.h"

#include <QCheckBox>
#include <QComboBox>
#include <QLineEdit>
#include <QPushButton>
#include <QTest>

namespace {

Currency money(const char *text) { return BudgetFixture::money(QString::fromLatin1(text)); }

// The texts come back in the order the combo box lists them, so comparing them with a literal list
// checks the order as well as the content.
QStringList entries(const QComboBox *combo)
{
    QStringList texts;
    for (int i = 0; i < combo->count(); ++i)
        texts << combo->itemText(i);
    return texts;
}

} // namespace

// Covers frmEditCategories::Add: which categories are offered, what OK writes, and that
// cancelling, a full budget and a missing built-in vendor all return false.
class AddCategoryTest : public QObject
{
    Q_OBJECT

    struct Setup : BudgetFixture
    {
        // The base class and these initialisers run before the constructor body, so the fixture is
        // ready for the inserts and the IDs are set when the body uses them.
        qint32 music = category(QStringLiteral("Music"));
        qint32 venue = category(QStringLiteral("Venue"));
        qint32 cake = category(QStringLiteral("Cake"));
        Setup()
        {
            defaultItem(defaultCategory(typeID, music, false), QStringLiteral("Band"));
            defaultItem(defaultCategory(typeID, venue, true), QStringLiteral("Hall"));
            // Cake is a default of the event type too, but it already has a budget line, so the
            // dialog must leave it out. That line is also the one SPCategories row the tests count
            // when nothing was added.
            defaultCategory(typeID, cake, false);
            line(cake, false);
        }
    };

private slots:
    void addsTheChosenCategory_data()
    {
        QTest::addColumn<int>("choice");
        QTest::addColumn<int>("vendorRequired");
        QTest::addColumn<int>("worksheets");
        // Index 0 is Music, which needs no vendor: the flag is stored as 0 and two worksheets are
        // made. Index 1 is Venue, which needs one: the flag is stored as -1, meaning true, and one
        // worksheet is made.
        QTest::newRow("built-in actual costs") << 0 << 0 << 2;
        QTest::newRow("needs a professional") << 1 << -1 << 1;
    }
    void addsTheChosenCategory()
    {
        QFETCH(int, choice);
        Setup f;
        QStringList offered;
        whenShown<frmEditCategories>([&](frmEditCategories &d) {
            offered = entries(d.cboCategories);
            d.cboCategories->setCurrentIndex(choice);
            d.cmdButton[0]->click();
        });
        qint32 categoryID = 0;
        QVERIFY(frmEditCategories::Add(f.eventID, f.typeID, categoryID));
        QCOMPARE(offered, (QStringList{QStringLiteral("Music"), QStringLiteral("Venue")}));
        QCOMPARE(categoryID, choice == 0 ? f.music : f.venue);
        QTEST(f.scalar(QStringLiteral("SELECT VendorRequired FROM SPCategories WHERE CategoryID = ?"), {categoryID}).toInt(),
              "vendorRequired");
        QTEST(f.scalar(QStringLiteral("SELECT COUNT(*) FROM VendorAssignments WHERE CategoryID = ?"), {categoryID}).toInt(), "worksheets");
        // Music and Venue have one default item each and every new worksheet gets it, so the item
        // count equals the worksheet count: Band twice for Music, Hall once for Venue.
        QTEST(f.scalar(QStringLiteral("SELECT COUNT(*) FROM Items")).toInt(), "worksheets");
    }

    void cancelAndAFullBudgetWriteNothing()
    {
        Setup f;
        // Set beforehand so that finding 77 again shows that Cancel leaves the output argument
        // alone instead of resetting it to 0.
        qint32 categoryID = 77;
        whenShown<frmEditCategories>([](frmEditCategories &d) { d.cmdButton[1]->click(); });
        QVERIFY(!frmEditCategories::Add(f.eventID, f.typeID, categoryID));
        QCOMPARE(categoryID, 77);
        QCOMPARE(f.count(QStringLiteral("SPCategories")), 1);

        // With Music and Venue on the budget beside Cake, none of the three defaults is left. The
        // dialog still opens, but with an empty list and OK disabled, so the callback just closes
        // it.
        f.line(f.music, false);
        f.line(f.venue, true);
        bool disabled = false;
        whenShown<frmEditCategories>([&](frmEditCategories &d) {
            disabled = !d.cboCategories->isEnabled() && !d.cmdButton[0]->isEnabled() && d.cboCategories->count() == 0;
            d.close();
        });
        QVERIFY(!frmEditCategories::Add(f.eventID, f.typeID, categoryID));
        QVERIFY(disabled);
    }

    void withoutTheBuiltInVendorNothingIsAdded()
    {
        Setup f;
        // Clearing the flag on all vendors leaves none that counts as built in. Add must then say
        // so in a message box and return false.
        f.db->Execute(QStringLiteral("UPDATE Vendors SET System = 0"));
        whenShown<frmEditCategories>([](frmEditCategories &d) { d.cmdButton[0]->click(); });
        qint32 categoryID = 0;
        QVERIFY(!frmEditCategories::Add(f.eventID, f.typeID, categoryID));
        QCOMPARE(msgbox::script::prompts(), QStringList{frmEditCategories::NoBuiltInVendorText});
        // The one line is Cake from Setup. A category line that was written before the failure and
        // not undone would make it two.
        QCOMPARE(f.count(QStringLiteral("SPCategories")), 1);
        QCOMPARE(f.count(QStringLiteral("VendorAssignments")), 0);
    }
};

// Covers frmAddItems in its two modes: Add, which writes the item and returns its name or an empty
// string, and Delete, which asks about an existing item.
class ExpenseItemTest : public QObject
{
    Q_OBJECT

    // A category with a budget and an actual worksheet and two quotes, one
    // of which has a Cake already.
    struct Setup : BudgetFixture
    {
        qint32 cake = category(QStringLiteral("Cake"));
        // The second argument is the worksheet type: 0 for the budget, 1 for actual costs, 2 for a
        // vendor's quote. Members are initialised in declaration order, so cake has to stay above
        // the worksheets that use it.
        qint32 budget = worksheet(cake, 0);
        qint32 actual = worksheet(cake, 1);
        qint32 bakery = worksheet(cake, 2, vendor(QStringLiteral("Bakery")));
        qint32 patisserie = worksheet(cake, 2, vendor(QStringLiteral("Patisserie")));
        Setup() { item(patisserie, QStringLiteral("Tiered cake")); }

        // Types the name into the add dialog, ticks "all" or not, and
        // presses the button (0 OK, 1 Cancel).
        QString add(qint32 worksheetID, const QString &name, int button, bool all = false)
        {
            whenShown<frmAddItems>([=](frmAddItems &d) {
                d.txtItem->setText(name);
                d.chkAll->setChecked(all);
                d.cmdButton[button]->click();
            });
            return frmAddItems::Add(QStringLiteral("Cake"), eventID, cake, worksheetID, *db);
        }

        // Counts over all worksheets, so a name that stands on several of them counts once for
        // each.
        int itemsNamed(const QString &name) const
        {
            return scalar(QStringLiteral("SELECT COUNT(*) FROM Items WHERE Item = ?"), {name}).toInt();
        }
    };

private slots:
    void okNeedsANameAndTheNameIsTrimmed()
    {
        Setup f;
        // A failed check in here returns from the lambda alone. The steps after it, including the
        // key or click that closes the dialog, are then skipped while the test function carries
        // on.
        whenShown<frmAddItems>([](frmAddItems &d) {
            QCOMPARE(d.windowTitle(), QStringLiteral("Add Expense Item"));
            QVERIFY(!d.cmdButton[0]->isEnabled());
            QTest::keyClicks(d.txtItem, QStringLiteral("   "));
            QVERIFY(!d.cmdButton[0]->isEnabled());
            // Return must not get round the disabled OK button: with nothing but blanks in the
            // field the dialog stays open.
            QTest::keyClick(d.txtItem, Qt::Key_Return);
            QVERIFY(d.isVisible());
            // The three blanks are still in the field, so Topper now has blanks on both sides.
            // Both the returned and the stored name must come without them.
            QTest::keyClicks(d.txtItem, QStringLiteral("Topper  "));
            QTest::keyClick(d.txtItem, Qt::Key_Return);
        });
        QCOMPARE(frmAddItems::Add(QStringLiteral("Cake"), f.eventID, f.cake, f.actual, *f.db), QStringLiteral("Topper"));
        QCOMPARE(f.scalar(QStringLiteral("SELECT VendorAssignmentID FROM Items WHERE Item = 'Topper'")).toInt(), f.actual);
        QCOMPARE(f.itemsNamed(QStringLiteral("Topper")), 1);
    }

    void toAllWorksheetsSkipsTheVendorThatHasIt()
    {
        Setup f;
        // The caller's open transaction: a worksheet it made is among them,
        // and its rollback takes the items with it.
        f.db->BeginTrans();
        f.worksheet(f.cake, 2, f.vendor(QStringLiteral("Confectioner")));
        QCOMPARE(f.add(f.budget, QStringLiteral("Tiered cake"), 0, true), QStringLiteral("Tiered cake"));
        // Budget, actual, Bakery and Confectioner get the item, and Patisserie has its own from
        // Setup, which makes five. After the rollback only Patisserie's is left.
        QCOMPARE(f.itemsNamed(QStringLiteral("Tiered cake")), 5);
        QCOMPARE(msgbox::script::prompts(),
                 QStringList{QStringLiteral("Patisserie already has an item named Tiered cake  "
                                            "Duplicates are not aloud, so it will not be added for this vendor.")});
        QCOMPARE(msgbox::script::shown().first().title, appinfo::ProductName());
        f.db->RollbackTrans();
        QCOMPARE(f.itemsNamed(QStringLiteral("Tiered cake")), 1);
    }

    // The dialog stays open with the name, so the one the test cancels then
    // gives nothing.
    void aDuplicateInOneWorksheetIsReported()
    {
        Setup f;
        // A null and an empty QString compare equal, so either is accepted as the sign that
        // nothing was added.
        QCOMPARE(f.add(f.patisserie, QStringLiteral("Tiered cake"), 0), QString());
        QCOMPARE(msgbox::script::prompts(), QStringList{QStringLiteral("Celebrix could not save this change: the worksheet item is there "
                                                                       "already, and there cannot be two alike.")});
        QCOMPARE(f.itemsNamed(QStringLiteral("Tiered cake")), 1);
    }

    void cancelInEitherModeWritesNothing()
    {
        Setup f;
        QCOMPARE(f.add(f.actual, QStringLiteral("Topper"), 1, true), QString());
        QCOMPARE(f.itemsNamed(QStringLiteral("Topper")), 0);
        // Starts as true while the box is unticked before closing, so finding true again shows
        // that a cancelled Delete does not write its output argument.
        bool deleteAll = true;
        whenShown<frmAddItems>([](frmAddItems &d) {
            d.chkAll->setChecked(false);
            d.close();
        });
        QVERIFY(!frmAddItems::Delete(QStringLiteral("Cake"), f.eventID, f.cake, f.actual, QStringLiteral("Topper"), deleteAll));
        QVERIFY(deleteAll);
    }

    void deleteModeReportsTheChoice()
    {
        Setup f;
        whenShown<frmAddItems>([](frmAddItems &d) {
            QCOMPARE(d.windowTitle(), QStringLiteral("Delete Expense Item"));
            QCOMPARE(d.txtItem->text(), QStringLiteral("Tiered cake"));
            QVERIFY(!d.txtItem->isEnabled());
            QCOMPARE(d.chkAll->text(), QStringLiteral("Delete expense item from all budget and quote work sheets"));
            d.chkAll->setChecked(true);
            d.cmdButton[0]->click();
        });
        bool deleteAll = false;
        QVERIFY(frmAddItems::Delete(QStringLiteral("Cake"), f.eventID, f.cake, f.patisserie, QStringLiteral("Tiered cake"), deleteAll));
        QVERIFY(deleteAll);
        // Delete only reports the answer and the tick. The item is still there after OK, so
        // removing it is left to the caller.
        QCOMPARE(f.itemsNamed(QStringLiteral("Tiered cake")), 1);
    }
};

// frmAssignPayment::Add returns the ID of the chosen payment type, or -1 if none was chosen. Its
// second argument is a comma-separated list of type IDs that are no longer to be offered.
class PaymentTypePickerTest : public QObject
{
    Q_OBJECT

private slots:
    void offersTheTypesLeftOver_data()
    {
        QTest::addColumn<QString>("used");
        QTest::addColumn<QStringList>("offered");
        QTest::addColumn<int>("result"); // OK on the first entry
        QTest::newRow("none used") << QString()
                                   << QStringList{"Deposit", "Second Payment", "Third Payment", "Final Guest Count Payment", "Balance Due"}
                                   << 1;
        // With 1 and 5 used, Second Payment moves to the top. OK on the first entry must give its
        // ID, 2, and not its position in the list.
        QTest::newRow("deposit and balance used") << QStringLiteral("1,5")
                                                  << QStringList{"Second Payment", "Third Payment", "Final Guest Count Payment"}
                                                  << 2;
        QTest::newRow("all used") << QStringLiteral("1,2,3,4,5") << QStringList{} << -1;
    }
    void offersTheTypesLeftOver()
    {
        QFETCH(QString, used);
        BudgetFixture f;
        QStringList offered;
        whenShown<frmAssignPayment>([&](frmAssignPayment &d) {
            offered = entries(d.cboPayment);
            QCOMPARE(d.cmdButton[0]->isEnabled(), !offered.isEmpty());
            // With all five types used there is no button to press, so the dialog ends without
            // being accepted and the result is -1.
            if (d.cmdButton[0]->isEnabled())
                d.cmdButton[0]->click();
        });
        QTEST(frmAssignPayment::Add(1, used), "result");
        QTEST(offered, "offered");
    }

    void cancelAndAListThatIsNoNumbers()
    {
        BudgetFixture f;
        whenShown<frmAssignPayment>([](frmAssignPayment &d) {
            // An entry is selected before Cancel, so the -1 comes from the button and not from an
            // empty selection.
            d.cboPayment->setCurrentIndex(2);
            d.cmdButton[1]->click();
        });
        QCOMPARE(frmAssignPayment::Add(1, QString()), -1);
        // No callback is registered for this call, as the text has to be refused without a dialog
        // to answer. Both calls together may show just one message.
        QCOMPARE(frmAssignPayment::Add(1, QStringLiteral("1) OR (1=1")), -1);
        QCOMPARE(msgbox::script::shown().size(), 1);
    }
};

// Covers frmSuggestedBudget::Edit, which spreads a total over the event's lines by their
// percentages, previews the amounts in a grid with a totals row, and returns true only if the user
// keeps them.
class SuggestedBudgetTest : public QObject
{
    Q_OBJECT

    struct Setup : BudgetFixture
    {
        qint32 music = category(QStringLiteral("Music"));
        qint32 cake = category(QStringLiteral("Cake"));

        // Reads the cell as displayed text, so the checks cover the currency and number format as
        // well as the value.
        QString shown(const frmSuggestedBudget &d, int row, const char *key) const
        {
            return d.vsfSuggestedBudget->text(row, QString::fromLatin1(key));
        }
        Currency stored(qint32 lineID) const
        {
            return scalar(QStringLiteral("SELECT ABudget FROM SPCategories WHERE AssignedSPCategoryID = ?"), {lineID}).value<Currency>();
        }
    };

private slots:
    // Expected texts such as $2,500.00 need US formatting. The default locale belongs to the whole
    // process, so cleanupTestCase puts the system's back after the last test.
    void initTestCase() { QLocale::setDefault(QLocale(QLocale::English, QLocale::UnitedStates)); }
    void cleanupTestCase() { QLocale::setDefault(QLocale::system()); }

    void opensWithTheEventsBudgetAndComputesTheShares()
    {
        Setup f;
        f.db->Execute(QStringLiteral("UPDATE Events SET Budget = ? WHERE EventID = ?"), {QVariant::fromValue(money("20000")), f.eventID});
        const qint32 music = f.line(f.music, false, 12.5);
        const qint32 cake = f.line(f.cake, false, 5);
        whenShown<frmSuggestedBudget>([&](frmSuggestedBudget &d) {
            QCOMPARE(d.cncBudget->value(), money("20000"));
            // 12.5% of 20000 is 2500, and 5% is 1000. Row 2 comes after the two category rows and
            // holds their sums, 17.5% and 3500.
            QCOMPARE(f.shown(d, 0, "SuggestedBudget"), QStringLiteral("$2,500.00"));
            QCOMPARE(f.shown(d, 2, "Category"), QStringLiteral("Totals:"));
            QCOMPARE(f.shown(d, 2, "PercentOfBudget"), QStringLiteral("17.5"));
            QCOMPARE(f.shown(d, 2, "SuggestedBudget"), QStringLiteral("$3,500.00"));
            // Written inside the dialog's transaction, not yet for others.
            QCOMPARE(f.stored(music), Currency());
            d.cmdButtons[1]->click();
        });
        QVERIFY(!frmSuggestedBudget::Edit(f.eventID));
        QCOMPARE(f.stored(music), Currency());
        QCOMPARE(f.stored(cake), Currency());
    }

    // Long category names and amounts are shown whole, the dialog widened
    // for them.
    void textsAreShownWhole()
    {
        Setup f;
        f.line(f.category(QStringLiteral("Reception Venue and Hall Rental")), false, 40, money("12000000"));
        f.line(f.category(QStringLiteral("Cake & Desserts")), false, 10, money("3000000"));
        whenShown<frmSuggestedBudget>([&](frmSuggestedBudget &d) {
            // Whether a text is clipped depends on the laid-out size of its widget, so this is
            // checked while the dialog is on screen.
            QCOMPARE(testsupport::clippedTexts(&d), QStringList());
            d.cmdButtons[1]->click();
        });
        frmSuggestedBudget::Edit(f.eventID);
    }

    void storedAmountsGiveTheTotalAndYesKeepsThem()
    {
        Setup f;
        const qint32 music = f.line(f.music, false, 40, money("4000"));
        const qint32 cake = f.line(f.cake, false, 10, money("1000"));
        // Queued before the dialog opens, because OK asks its question while Edit is still
        // running.
        msgbox::script::answer(vbYes);
        whenShown<frmSuggestedBudget>([&](frmSuggestedBudget &d) {
            // The total is the sum of the stored amounts, 4000 + 1000. The shares are then worked
            // out anew from the percentages, 40% of 5000 being 2000 and 10% being 500, so they
            // differ from the stored amounts and Yes overwrites those.
            QCOMPARE(d.cncBudget->value(), money("5000"));
            QCOMPARE(f.shown(d, 0, "SuggestedBudget"), QStringLiteral("$2,000.00"));
            QCOMPARE(f.shown(d, 1, "SuggestedBudget"), QStringLiteral("$500.00"));
            d.cmdButtons[0]->click();
        });
        QVERIFY(frmSuggestedBudget::Edit(f.eventID));
        QCOMPARE(msgbox::script::prompts(),
                 QStringList{QStringLiteral("Do you want to over write the existing Suggested Budget values?")});
        QCOMPARE(f.stored(music), money("2000"));
        QCOMPARE(f.stored(cake), money("500"));
    }

    void newTotalAndPercentagesAndNoRollsBack()
    {
        Setup f;
        const qint32 music = f.line(f.music, false, 10, money("700"));
        f.line(f.cake, false, 5, money("300"));
        // Answers are used in the order they are queued, so the one for the refused percentage has
        // to come before the one for OK's question.
        msgbox::script::answer(vbOK); // the invalid percentage
        msgbox::script::answer(vbNo); // the overwrite question
        whenShown<frmSuggestedBudget>([&](frmSuggestedBudget &d) {
            d.cncBudget->setFocus();
            d.cncBudget->selectAll();
            QTest::keyClicks(d.cncBudget, QStringLiteral("30000"));
            // The shares follow while the total is typed, before the field is left: 10% of 30000
            // is 3000 and 5% is 1500, together 15% and 4500.
            QCOMPARE(f.shown(d, 0, "SuggestedBudget"), QStringLiteral("$3,000.00"));
            QCOMPARE(f.shown(d, 1, "SuggestedBudget"), QStringLiteral("$1,500.00"));
            QCOMPARE(f.shown(d, 2, "PercentOfBudget"), QStringLiteral("15"));
            QCOMPARE(f.shown(d, 2, "SuggestedBudget"), QStringLiteral("$4,500.00"));

            // A percentage edited: its row and the totals follow.
            controls::Grid &grid = *d.vsfSuggestedBudget;
            grid.startEdit(0, grid.colIndex(QStringLiteral("PercentOfBudget")));
            auto *editor = qobject_cast<QLineEdit *>(grid.activeEditor());
            QVERIFY(editor);
            editor->selectAll();
            QTest::keyClicks(editor, QStringLiteral("12.5"));
            QVERIFY(grid.commitEditor());
            // 12.5% of 30000 is 3750, and with the unchanged 1500 of the other row the total is
            // 5250.
            QCOMPARE(f.shown(d, 0, "SuggestedBudget"), QStringLiteral("$3,750.00"));
            QCOMPARE(f.shown(d, 2, "SuggestedBudget"), QStringLiteral("$5,250.00"));

            // A percentage that is no number is refused.
            grid.startEdit(1, grid.colIndex(QStringLiteral("PercentOfBudget")));
            // Fetched again because startEdit has opened an editor for another cell; the earlier
            // pointer may no longer be valid.
            editor = qobject_cast<QLineEdit *>(grid.activeEditor());
            QVERIFY(editor);
            editor->selectAll();
            QTest::keyClicks(editor, QStringLiteral("abc"));
            QVERIFY(!grid.commitEditor());
            QCOMPARE(msgbox::script::prompts().last(), QStringLiteral("Invalid data.  Please enter a valid value for this field."));
            // The refused commit leaves the editor open, so the same pointer still serves to
            // replace the text with a valid 5 before OK is pressed.
            editor->selectAll();
            QTest::keyClicks(editor, QStringLiteral("5"));
            d.cmdButtons[0]->click();
        });
        QVERIFY(!frmSuggestedBudget::Edit(f.eventID));
        // No undoes the whole edit: the amount is the old 700, not 3750, and the percentage 10,
        // not 12.5. The transaction level of 0 shows that nothing was left open either.
        QCOMPARE(f.stored(music), money("700"));
        QCOMPARE(f.scalar(QStringLiteral("SELECT PercentBgt FROM SPCategories WHERE AssignedSPCategoryID = ?"), {music}).toDouble(), 10.0);
        QCOMPARE(f.db->TransactionLevel(), 0);
    }

    void anInvalidTotalChangesNothing()
    {
        Setup f;
        f.line(f.music, false, 10, money("500"));
        whenShown<frmSuggestedBudget>([&](frmSuggestedBudget &d) {
            d.cncBudget->setFocus();
            d.cncBudget->selectAll();
            QTest::keyClicks(d.cncBudget, QStringLiteral("12x"));
            // The x cannot be part of a number, so the share stays that of the 12 typed before it:
            // 10% of 12 is 1.20.
            QCOMPARE(f.shown(d, 0, "SuggestedBudget"), QStringLiteral("$1.20"));
            // Called directly to get the result of the field's check, which must be false and show
            // its message once.
            QVERIFY(!controls::Validation::validate(d.cncBudget));
            QCOMPARE(msgbox::script::prompts(), QStringList{frmSuggestedBudget::InvalidTotalText});
            d.close();
        });
        QVERIFY(!frmSuggestedBudget::Edit(f.eventID));
    }

    void aNullBudgetStartsAtZero()
    {
        Setup f;
        f.db->Execute(QStringLiteral("UPDATE Events SET Budget = NULL WHERE EventID = ?"), {f.eventID});
        // The line has no amount either, so there is nothing to take a total from. Total and share
        // must both be zero, and no message may appear.
        f.line(f.music, false, 10);
        whenShown<frmSuggestedBudget>([&](frmSuggestedBudget &d) {
            QCOMPARE(d.cncBudget->value(), Currency());
            QCOMPARE(f.shown(d, 0, "SuggestedBudget"), QStringLiteral("$0.00"));
            d.close();
        });
        QVERIFY(!frmSuggestedBudget::Edit(f.eventID));
        QVERIFY(msgbox::script::shown().isEmpty());
    }
};

// The .moc file included below holds the meta-objects of the Q_OBJECT classes declared in this
// source file. Without it they would be undefined when linking.
CELEBRIX_TEST_CLASS(AddCategoryTest)
CELEBRIX_TEST_CLASS(ExpenseItemTest)
CELEBRIX_TEST_CLASS(PaymentTypePickerTest)
CELEBRIX_TEST_CLASS(SuggestedBudgetTest)
#include "tst_BudgetDialogs.moc"
