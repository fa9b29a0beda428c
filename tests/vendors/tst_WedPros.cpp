/*
 * Drives the event professionals page and its assign dialog through their widgets, then compares
 * what the controls show with what the fixture database holds. A page test gets a fresh fixture
 * and host from init(), seeds extra rows, calls open() to load the page, acts by click, key or
 * method, and reads tables back through the fixture. Rows must be seeded before open(), because
 * the page reads them while loading. Answers to message boxes and handlers for modal dialogs must
 * be in place before the step that raises them. The dialog tests build their own fixture and need
 * no page.
 */
#include "EventProFixture.h"
#include "FakeHost.h"
#include "ModalHelper.h"
#include "ScriptedBoxes.h"
#include "TestRegistry.h"
#include "controls/Fields.h"
#include "controls/Grid.h"
#include "controls/KeyedTree.h"
#include "controls/TabStrip.h"
#include "vendors/frmAssignEventPro.h"
#include "vendors/EventProStore.h"
#include "vendors/VendorPages.h"
#include "shell/Page.h"
#include "vendors/frmWedPros.h"
#include "shell/PageWidgets.h"
#include "msgbox.h"
#include "shell.h"

#include <QCheckBox>
#include <QComboBox>
#include <QLineEdit>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QRadioButton>
#include <QTabBar>
#include <QTest>

#include <memory>

namespace {

// Runs the expected amount through the formatter of the currency field, so a comparison with grid
// text does not depend on how money is written out here.
QString cur(const char *amount)
{
    return controls::CurrencyField::format(BudgetFixture::money(QString::fromLatin1(amount)));
}

// Starts at column 1 because column 0 of the comparison grid is hidden, which
// aCategoryComparesItsQuotesItemByItem checks by itself.
QStringList captions(const controls::Grid &g)
{
    QStringList texts;
    for (int col = 1; col < g.columnCount(); ++col)
        texts << g.columnCaption(col);
    return texts;
}

// Skips hidden column 0 as captions() does, so position n in this list belongs to position n in
// the captions.
QStringList rowTexts(const controls::Grid &g, int row)
{
    QStringList texts;
    for (int col = 1; col < g.columnCount(); ++col)
        texts << g.text(row, col);
    return texts;
}

} // namespace

// One object serves the whole run, so anything a test leaves in these members would reach the next
// one. init() and cleanup() therefore rebuild and drop them around each test function.
class WedProsPageTest : public QObject
{
    Q_OBJECT

    std::unique_ptr<ThreeQuotes> f;
    // Stands in for the shell around the page: it supplies the event ID and records which tools
    // are enabled. It is declared after the fixture and before the page, so that destruction in
    // reverse order also removes the page first.
    std::unique_ptr<FakeHost> host;
    std::unique_ptr<frmWedPros> page;
    // One entry for each call of the worksheet editor, written as
    // event/category/categoryID/worksheet.
    QStringList edited;

    // May be called again within a test to load the page afresh from the database. The previous
    // page is unloaded first, which lets it write a box that still has the focus.
    void open()
    {
        if (page)
            page->Unload();
        page = std::make_unique<frmWedPros>(*host);
        // Replaces the real editor with one that notes its arguments and changes the Notes of the
        // worksheet behind the page's back. The hook is set before Load() so that it is in place
        // for any later call of Details().
        page->setWorksheetEditor([this](qint32 eventID, const QString &category, qint32 categoryID, qint32 worksheet) {
            edited << QStringLiteral("%1/%2/%3/%4").arg(eventID).arg(category).arg(categoryID).arg(worksheet);
            // What the editor commits on its own connection.
            f->db->Execute(QStringLiteral("UPDATE VendorAssignments SET Notes = 'edited' WHERE VendorAssignmentID = ?"), {worksheet});
        });
        // Clicks are aimed at item rectangles, so the page needs a definite size and must be laid
        // out.
        page->resize(1100, 650);
        page->Load();
        page->activateWindow();
        // Focus changes reach the boxes only in an active window, and many tests rely on leaving a
        // box to have it written.
        QVERIFY(QTest::qWaitForWindowActive(page.get()));
    }
    QString flowersKey() const { return frmWedPros::CategoryKey(f->flowers); }
    QString quoteKey(qint32 vendorID, qint32 worksheet) const { return frmWedPros::QuoteKey(f->flowers, vendorID, worksheet); }
    // A click on the node as the planner makes it.
    void click(const QString &key)
    {
        // Scrolling comes before the rectangle is read, since visualItemRect() gives viewport
        // coordinates that change with the scroll position. The click goes to the viewport for the
        // same reason.
        controls::KeyedTree &tree = *page->tvwVendors;
        QTreeWidgetItem *item = tree.node(key);
        tree.scrollToItem(item);
        QTest::mouseClick(tree.viewport(), Qt::LeftButton, {}, tree.visualItemRect(item).center());
    }
    // Types into a field and moves the focus on, which writes it.
    void typeAndLeave(QWidget *field, const QString &text, QWidget *next)
    {
        field->setFocus();
        // Typed keys add to what a box holds, so old text is cleared first. A combo box matches
        // neither cast and keeps its text; the City test starts from a combo box it has not
        // filled.
        if (auto *line = qobject_cast<QLineEdit *>(field))
            line->clear();
        if (auto *box = qobject_cast<QPlainTextEdit *>(field))
            box->clear();
        QTest::keyClicks(field, text);
        // Giving the focus to another widget is what ends the edit. The events are then processed
        // so that queued work has run before the caller reads the database.
        next->setFocus();
        QApplication::processEvents();
    }
    QString vendorColumn(qint32 vendorID, const char *column) const
    {
        // A column name cannot be bound as a parameter, so it is put into the statement text,
        // while the ID is bound. Pass literal column names only.
        return f->scalar(QStringLiteral("SELECT %1 FROM Vendors WHERE VendorID = ?").arg(QLatin1String(column)), {vendorID}).toString();
    }

private slots:
    void init()
    {
        // The fixture comes first because the host takes its event ID. Box and shell scripting
        // start before any page exists, so prompts raised during loading are caught too.
        f = std::make_unique<ThreeQuotes>();
        host = std::make_unique<FakeHost>();
        host->eventID = f->eventID;
        startScriptedBoxes();
        shell::script::start();
        edited.clear();
    }
    void cleanup()
    {
        // The page goes first, since unloading can still write to the database and call the host.
        // A test that has already reset the page skips this step.
        if (page)
            page->Unload();
        page.reset();
        const int unanswered = stopScriptedBoxes();
        shell::script::stop();
        host.reset();
        f.reset();
        // Compared last because a failing QCOMPARE returns at once, and the teardown above would
        // then be skipped for the next test. A count above zero means a message box came up
        // without a scripted answer.
        QCOMPARE(unanswered, 0);
    }

    void thePagesAreRegisteredForTheTreeAndTheSlider()
    {
        // Registers the pages itself, so the test does not depend on another one having done so.
        // The form name is passed as the failure message to show which page is absent.
        VendorPages::Register();
        for (const char *form : {"frmPreferedVendors", "frmPreferedVendorsSummary", "frmWedPros"})
            QVERIFY2(PageRegistry::Has(QString::fromLatin1(form)), form);
    }

    void anEventWithoutCategoriesNeedingAProfessionalOpensEmpty()
    {
        // Clearing the flag on the whole table leaves no category for the tree. The answer is
        // queued before open() because the prompt appears while the page loads.
        f->db->Execute(QStringLiteral("UPDATE SPCategories SET VendorRequired = 0"));
        msgbox::script::answer(vbOK);
        open();
        QVERIFY(msgbox::script::prompts().value(0).startsWith(QStringLiteral("You do not have any expense categories.")));
        QCOMPARE(page->tvwVendors->nodeCount(), 0);
        for (const char *tool : {"btnAdd", "btnDetail", "btnInternet"})
            QVERIFY2(!host->isEnabled(QString::fromLatin1(tool)), tool);
        QVERIFY(!page->vstWeddingPros->isTabEnabled(frmWedPros::CompanyTab));
        QVERIFY(!page->cboSelect->isEnabled());
        QVERIFY(!page->chkContractSigned->isEnabled());
        QVERIFY(!page->txtCoName->isEnabled());
    }

    void theTreeShowsCategoriesThatNeedAProfessionalWithTheirQuotes()
    {
        // Cake qualifies without any quote. Music, whose line is made with false, and Favors,
        // which has no line, both have a quote and must still stay out, so two roots are expected.
        const qint32 cake = f->category(QStringLiteral("Cake"));
        f->line(cake, true);
        const qint32 music = f->category(QStringLiteral("Music"));
        f->line(music, false);
        f->quote(f->blooms, 0, 0, false, music);
        f->quote(f->petals, 0, 0, false, f->category(QStringLiteral("Favors"))); // no master budget line
        // Switched off beforehand so that finding it enabled later proves the page did it, not the
        // host's starting state.
        host->DisableTool(QStringLiteral("btnAdd"));
        open();
        controls::KeyedTree &tree = *page->tvwVendors;
        QCOMPARE(tree.rootKeys(), (QStringList{frmWedPros::CategoryKey(cake), flowersKey()}));
        QCOMPARE(tree.childKeys(flowersKey()), (QStringList{quoteKey(f->blooms, f->bloomsQuote), quoteKey(f->petals, f->petalsQuote),
                                                             quoteKey(f->roses, f->rosesQuote)}));
        QCOMPARE(tree.nodeText(quoteKey(f->petals, f->petalsQuote)), QStringLiteral("Petals"));
        // The first category is selected and compared.
        QCOMPARE(tree.selectedKey(), frmWedPros::CategoryKey(cake));
        QCOMPARE(page->vstWeddingPros->currentIndex(), int(frmWedPros::SummaryTab));
        // Cake has no quotes, so the comparison has no rows and the choice list holds just its
        // Undecided entry.
        QCOMPARE(page->vsfCompare->rowCount(), 0);
        QCOMPARE(page->cboSelect->count(), 1);
        QCOMPARE(page->cboSelect->currentText(), QStringLiteral("Undecided"));
        QVERIFY(host->isEnabled(QStringLiteral("btnAdd")));
        QVERIFY(!host->isEnabled(QStringLiteral("btnDetail")));
    }

    void aCategoryComparesItsQuotesItemByItem()
    {
        open();
        controls::Grid &g = *page->vsfCompare;
        QCOMPARE(captions(g), (QStringList{QStringLiteral("Item"), QStringLiteral("Budget"), QStringLiteral("Blooms"),
                                           QStringLiteral("Petals"), QStringLiteral("Roses")}));
        // Three items and a totals row. Row 2 is not compared directly, but the totals pin it
        // down: Budget 200 + 100 = 300 and Blooms 150 + 88 = 238 leave nothing for it, while
        // Petals needs 133.50 - 103.50 = 30.
        QCOMPARE(g.rowCount(), 4);
        QCOMPARE(rowTexts(g, 0), (QStringList{QStringLiteral("Arch"), cur("200"), cur("150"), QString(), QString()}));
        QCOMPARE(rowTexts(g, 1), (QStringList{QStringLiteral("Bouquet"), cur("100"), cur("88"), cur("103.50"), QString()}));
        QVERIFY(g.isTotalsRow(3));
        // Takes the label, the budget and the first two quotes, leaving the Roses total out of the
        // comparison.
        QCOMPARE(rowTexts(g, 3).mid(0, 4), (QStringList{QStringLiteral("Totals:"), cur("300"), cur("238"), cur("133.50")}));
        QVERIFY(g.columnSpec(0).hidden);
        // Undecided plus one entry for each of the three quotes.
        QCOMPARE(page->cboSelect->count(), 4);
        QCOMPARE(page->cboSelect->currentText(), QStringLiteral("Undecided"));
    }

    void theChoiceFlagsOneQuoteAndTheMasterBudgetFollows()
    {
        // Flags two quotes in one category directly in the table, a state the page does not
        // produce through its own choice box, to see how loading copes with it.
        f->db->Execute(QStringLiteral("UPDATE VendorAssignments SET Selected = -1 WHERE VendorAssignmentID IN (?, ?)"),
                       {f->bloomsQuote, f->petalsQuote});
        open();
        // The later of two flagged quotes shows as chosen.
        QCOMPARE(page->cboSelect->currentText(), QStringLiteral("Petals"));
        page->cboSelect->setFocus();
        page->cboSelect->setCurrentIndex(page->cboSelect->findText(QStringLiteral("Blooms")));
        // The focus moves away before the database is read, so a write that waits for the box to
        // be left has happened. Both flags must now have become one, and Actual takes the Blooms
        // total of 238.
        page->tvwVendors->setFocus();
        QApplication::processEvents();
        QCOMPARE(f->selectedQuotes(f->flowers), QList<qint32>{f->bloomsQuote});
        QCOMPARE(f->lineOf(f->flowers, "Actual"), QStringLiteral("238.0000"));

        page->cboSelect->setFocus();
        // Index 0 is Undecided: it clears the flag of the chosen quote and brings Actual back to
        // zero.
        page->cboSelect->setCurrentIndex(0);
        page->tvwVendors->setFocus();
        QApplication::processEvents();
        QVERIFY(f->selectedQuotes(f->flowers).isEmpty());
        QCOMPARE(f->lineOf(f->flowers, "Actual"), QStringLiteral("0.0000"));
    }

    void aProfessionalShowsItsCompanyQuoteAndContacts()
    {
        f->db->Execute(QStringLiteral("UPDATE Vendors SET City = 'Salem', WWW = 'blooms.example', Specialties = 'roses' WHERE VendorID = ?"),
                       {f->blooms});
        // Ann is added first but assigned as secondary contact, and Bob as primary. The boxes must
        // therefore follow the IDs on the quote (index 0 primary, index 1 secondary) and not the
        // order of the contact rows.
        const qint32 ann = f->contact(f->blooms, QStringLiteral("Ann"), QStringLiteral("Lee"), QStringLiteral("ann@blooms.example"));
        const qint32 bob = f->contact(f->blooms, QStringLiteral("Bob"), QStringLiteral("Day"));
        f->contact(f->petals, QStringLiteral("Pat"), QStringLiteral("Moss"));
        f->db->Execute(QStringLiteral("UPDATE VendorAssignments SET PrimaryContactID = ?, SecondaryContactID = ?, Notes = 'by noon' "
                                      "WHERE VendorAssignmentID = ?"),
                       {bob, ann, f->bloomsQuote});
        f->db->Execute(QStringLiteral("UPDATE VendorAssignments SET SecondaryContactID = ? WHERE VendorAssignmentID = ?"),
                       {ann, f->petalsQuote}); // a contact of another company
        open();
        click(quoteKey(f->blooms, f->bloomsQuote));
        QCOMPARE(page->vstWeddingPros->currentIndex(), int(frmWedPros::CompanyTab));
        QCOMPARE(page->txtCoName->text(), QStringLiteral("Blooms"));
        QCOMPARE(page->cboSPInfo[0]->currentText(), QStringLiteral("Salem"));
        // The array holds its boxes under a common base type, and entry 7 is the multi-line one
        // for the quote's notes, hence the cast.
        QCOMPARE(static_cast<QPlainTextEdit *>(page->txtSPInfo[7])->toPlainText(), QStringLiteral("by noon"));
        QCOMPARE(page->cboContact[0]->currentText(), QStringLiteral("Day, Bob"));
        QCOMPARE(page->cboContact[1]->currentText(), QStringLiteral("Lee, Ann"));
        QCOMPARE(page->txtEMail[1]->text(), QStringLiteral("ann@blooms.example"));
        QVERIFY(page->tabContacts->isTabEnabled(1));
        QVERIFY(host->isEnabled(QStringLiteral("btnInternet")));
        QVERIFY(host->isEnabled(QStringLiteral("btnDetail")));
        QVERIFY(!page->chkContractSigned->isChecked());

        // One contact: the secondary tab is off, and a secondary contact of
        // another company leaves its boxes empty and disabled.
        click(quoteKey(f->petals, f->petalsQuote));
        QVERIFY(page->tabContacts->isEnabled());
        QVERIFY(!page->tabContacts->isTabEnabled(1));
        QCOMPARE(page->cboContact[1]->currentIndex(), -1);
        QVERIFY(!page->txtEMail[1]->isEnabled());
        QVERIFY(page->txtEMail[1]->text().isEmpty());
        QVERIFY(!host->isEnabled(QStringLiteral("btnInternet")));

        // No contact: the whole strip is off and empty.
        click(quoteKey(f->roses, f->rosesQuote));
        QVERIFY(!page->tabContacts->isEnabled());
        QCOMPARE(page->cboContact[0]->count(), 0);
        QVERIFY(page->txtPCPhone[0]->text().isEmpty());

        // Back on the category's tab the comparison is the professional's category.
        page->vsfCompare->clearRows();
        QTabBar *tabs = page->vstWeddingPros->tabBar();
        QTest::mouseClick(tabs, Qt::LeftButton, {}, tabs->tabRect(frmWedPros::SummaryTab).center());
        QCOMPARE(page->vsfCompare->rowCount(), 4);
    }

    // Signing is stored as the same flag as the choice on the category tab, so ticking one quote
    // must release the quote chosen before it in that category. Roses starts as chosen and Petals
    // takes over, with Actual moving to 133.50.
    void contractSignedMakesTheQuoteTheChosenOne()
    {
        f->quote(f->blooms, 0, 0, true, f->category(QStringLiteral("Cake"))); // another category keeps its choice
        f->db->Execute(QStringLiteral("UPDATE VendorAssignments SET Selected = -1 WHERE VendorAssignmentID = ?"), {f->rosesQuote});
        open();
        click(quoteKey(f->petals, f->petalsQuote));
        page->chkContractSigned->click();
        QCOMPARE(f->selectedQuotes(f->flowers), QList<qint32>{f->petalsQuote});
        QCOMPARE(f->lineOf(f->flowers, "Actual"), QStringLiteral("133.5000"));
        QCOMPARE(f->selectedQuotes(f->category(QStringLiteral("Cake"))).size(), 1);
        // Leaves and returns, so the check mark is read from the stored quote and not from the
        // click that set it.
        click(quoteKey(f->roses, f->rosesQuote));
        QVERIFY(!page->chkContractSigned->isChecked());
        click(quoteKey(f->petals, f->petalsQuote));
        QVERIFY(page->chkContractSigned->isChecked());
        // Unticking leaves the category with no chosen quote, the same result as picking
        // Undecided, and both Actual and PaymentsMade fall to zero.
        page->chkContractSigned->click();
        QVERIFY(f->selectedQuotes(f->flowers).isEmpty());
        QCOMPARE(f->lineOf(f->flowers, "Actual"), QStringLiteral("0.0000"));
        QCOMPARE(f->lineOf(f->flowers, "PaymentsMade"), QStringLiteral("0.0000"));
    }

    void fieldsAreWrittenWhenTheFocusLeaves()
    {
        const qint32 ann = f->contact(f->blooms, QStringLiteral("Ann"), QStringLiteral("Lee"));
        f->db->Execute(QStringLiteral("UPDATE VendorAssignments SET PrimaryContactID = ? WHERE VendorAssignmentID = ?"),
                       {ann, f->bloomsQuote});
        f->db->Execute(QStringLiteral("UPDATE Vendors SET WWW = 'blooms.example' WHERE VendorID = ?"), {f->blooms});
        open();
        click(quoteKey(f->blooms, f->bloomsQuote));
        const QString node = quoteKey(f->blooms, f->bloomsQuote);

        // The node follows each key; the record is written when the box is left.
        page->txtCoName->setFocus();
        // With the old name selected, the first key replaces it. The leading blank in the new name
        // is deliberate input: it is kept in the company name, while the fax number, city and
        // notes below are stored trimmed.
        page->txtCoName->selectAll();
        QTest::keyClicks(page->txtCoName, QStringLiteral(" Bloom"));
        QCOMPARE(page->tvwVendors->nodeText(node), QStringLiteral(" Bloom"));
        QCOMPARE(vendorColumn(f->blooms, "CompanyName"), QStringLiteral("Blooms"));
        page->txtSPInfo[1]->setFocus();
        QApplication::processEvents();
        QCOMPARE(vendorColumn(f->blooms, "CompanyName"), QStringLiteral(" Bloom"));

        // Starting with the tool off lets one box be told from another: the fax number must leave
        // it off, and the contact's address further down must turn it on.
        host->DisableTool(QStringLiteral("btnEMail"));
        typeAndLeave(page->txtSPInfo[4], QStringLiteral(" 555-0101 "), page->txtSPInfo[1]);
        QCOMPARE(vendorColumn(f->blooms, "MainFaxLine"), QStringLiteral("555-0101"));
        QVERIFY(!host->isEnabled(QStringLiteral("btnEMail"))); // the fax number touches no tool

        typeAndLeave(page->cboSPInfo[0], QStringLiteral(" Dover "), page->txtSPInfo[1]);
        QCOMPARE(vendorColumn(f->blooms, "City"), QStringLiteral("Dover"));
        // A city typed for the first time also joins the list of the combo box, in its trimmed
        // form.
        QVERIFY(page->cboSPInfo[0]->findText(QStringLiteral("Dover")) >= 0);

        typeAndLeave(page->txtSPInfo[7], QStringLiteral(" by noon "), page->txtSPInfo[1]);
        QCOMPARE(f->scalar(QStringLiteral("SELECT Notes FROM VendorAssignments WHERE VendorAssignmentID = ?"), {f->bloomsQuote}).toString(),
                 QStringLiteral("by noon"));

        typeAndLeave(page->txtEMail[0], QStringLiteral("ann@blooms.example"), page->txtPCPhone[0]);
        QVERIFY(host->isEnabled(QStringLiteral("btnEMail")));
        QCOMPARE(f->scalar(QStringLiteral("SELECT EMail FROM VendorContacts WHERE ContactID = ?"), {ann}).toString(),
                 QStringLiteral("ann@blooms.example"));
        page->email();
        QCOMPARE(shell::script::opened().value(0).toString(), QStringLiteral("mailto:ann@blooms.example"));

        QVERIFY(host->isEnabled(QStringLiteral("btnInternet")));
        // No keys are sent for an empty text, so the clearing in typeAndLeave() is the whole edit.
        // Removing the web address must switch the Internet tool off as well as empty the column.
        typeAndLeave(page->txtSPInfo[5], QString(), page->txtSPInfo[1]);
        QVERIFY(!host->isEnabled(QStringLiteral("btnInternet")));
        QCOMPARE(vendorColumn(f->blooms, "WWW"), QString());

        // Another quote of the same professional shows the written record.
        const qint32 cake = f->category(QStringLiteral("Cake"));
        f->line(cake, true);
        f->quote(f->blooms, 0, 0, false, cake);
        // The new category and quote were added after the page had loaded, so it has to be opened
        // again to show them.
        open();
        // The key needs the worksheet ID of the quote just inserted, which is the highest one in
        // the table.
        click(frmWedPros::QuoteKey(cake, f->blooms, f->scalar(QStringLiteral("SELECT MAX(VendorAssignmentID) FROM VendorAssignments")).toInt()));
        QCOMPARE(page->txtCoName->text(), QStringLiteral(" Bloom"));
        QCOMPARE(PageWidgets::text(page->txtSPInfo[4]), QStringLiteral("555-0101"));
    }

    void closingWritesTheFocusedBox()
    {
        open();
        click(quoteKey(f->roses, f->rosesQuote));
        page->txtSPInfo[2]->setFocus();
        QTest::keyClicks(page->txtSPInfo[2], QStringLiteral("Spain"));
        // The focus never leaves the box before this, so the write must come from Unload() itself.
        // Resetting the page afterwards shows that the value lives in the table, and cleanup()
        // then finds no page to unload.
        page->Unload();
        page.reset();
        QCOMPARE(vendorColumn(f->roses, "Country"), QStringLiteral("Spain"));
    }

    void deletingAProfessionalShowsItsNeighbour()
    {
        open();
        // Delete() acts on the selected node and asks first. After No the four assignments must
        // all remain, and Blooms stays selected for the second attempt.
        msgbox::script::answer(vbNo);
        page->tvwVendors->selectNode(quoteKey(f->blooms, f->bloomsQuote));
        page->Delete();
        // Matched character for character, so any change to the page's wording has to be made here
        // too.
        QCOMPARE(msgbox::script::prompts().value(0),
                 QStringLiteral("Are you sure that you want to remove Blooms from the list of event profesionals forFlowers category?  "
                                "You will lose this vendor's quote information for this wedding."));
        QCOMPARE(f->count(QStringLiteral("VendorAssignments")), 4);

        // The three deletions cover the three places the selection can go. Blooms has Petals after
        // it, Roses is last and falls back to Petals, and Petals has no neighbour left, so its
        // category is selected. Of four assignments one remains, outside this category.
        msgbox::script::answer(vbYes);
        page->Delete();
        QCOMPARE(page->tvwVendors->selectedKey(), quoteKey(f->petals, f->petalsQuote)); // the next one
        msgbox::script::answer(vbYes);
        page->tvwVendors->selectNode(quoteKey(f->roses, f->rosesQuote));
        page->Delete();
        QCOMPARE(page->tvwVendors->selectedKey(), quoteKey(f->petals, f->petalsQuote)); // the previous one
        QCOMPARE(page->txtCoName->text(), QStringLiteral("Petals"));
        msgbox::script::answer(vbYes);
        page->Delete();
        QCOMPARE(page->tvwVendors->selectedKey(), flowersKey()); // the category
        QCOMPARE(f->count(QStringLiteral("VendorAssignments")), 1);
    }

    void deletingTheChosenQuoteZeroesTheActualCost()
    {
        // Chosen through the store before the page opens, so that the page loads Petals as the
        // chosen quote with its actual cost in place.
        EventProStore(*f->db).choose(f->eventID, f->flowers, f->petalsQuote);
        open();
        msgbox::script::answer(vbYes);
        page->tvwVendors->selectNode(quoteKey(f->blooms, f->bloomsQuote));
        page->Delete();
        // Blooms was not the chosen quote, so removing it must leave the Petals amount of 133.50
        // alone. Removing Petals itself then takes the cost to zero.
        QCOMPARE(f->lineOf(f->flowers, "Actual"), QStringLiteral("133.5000"));
        msgbox::script::answer(vbYes);
        page->tvwVendors->selectNode(quoteKey(f->petals, f->petalsQuote));
        page->Delete();
        QCOMPARE(f->lineOf(f->flowers, "Actual"), QStringLiteral("0.0000"));
    }

    void deletingACategoryRemovesItsLineAndWorksheets()
    {
        const qint32 cake = f->category(QStringLiteral("Cake"));
        f->line(cake, true);
        // Roses gets a quote under Cake as well as under Flowers, which shows that deleting
        // Flowers removes quotes by category and not by professional.
        const qint32 cakeQuote = f->quote(f->roses, 0, 0, false, cake);
        open();
        msgbox::script::answer(vbYes);
        page->tvwVendors->selectNode(flowersKey());
        page->Delete();
        QCOMPARE(msgbox::script::prompts().value(0),
                 QStringLiteral("Are you sure that you want to delete the Flowers category? This will remove all wedding professionals "
                                "that you have entered for this category, and remove it from your master budget."));
        QCOMPARE(f->scalar(QStringLiteral("SELECT COUNT(*) FROM SPCategories WHERE CategoryID = ?"), {f->flowers}).toInt(), 0);
        QCOMPARE(f->scalar(QStringLiteral("SELECT COUNT(*) FROM VendorAssignments WHERE CategoryID = ?"), {f->flowers}).toInt(), 0);
        QCOMPARE(page->tvwVendors->rootKeys(), QStringList{frmWedPros::CategoryKey(cake)});
        QCOMPARE(page->tvwVendors->childKeys(frmWedPros::CategoryKey(cake)),
                 QStringList{frmWedPros::QuoteKey(cake, f->roses, cakeQuote)});

        // Deleting the last category must bring the page to the same empty state as opening it
        // without categories: no nodes, with adding and choosing switched off.
        msgbox::script::answer(vbYes);
        page->tvwVendors->selectNode(frmWedPros::CategoryKey(cake));
        page->Delete();
        QCOMPARE(page->tvwVendors->nodeCount(), 0);
        QVERIFY(!host->isEnabled(QStringLiteral("btnAdd")));
        QVERIFY(!page->cboSelect->isEnabled());
    }

    void detailsOpensTheQuoteAndReadsAgainAfterwards()
    {
        open();
        click(quoteKey(f->blooms, f->bloomsQuote));
        // Runs the editor set in open(), which changes Notes in the table. The recorded entry
        // shows that event, category name, category ID and worksheet were passed in that order.
        page->Details();
        QCOMPARE(edited, QStringList{QStringLiteral("%1/Flowers/%2/%3").arg(f->eventID).arg(f->flowers).arg(f->bloomsQuote)});
        // The boxes keep what they showed; the next showing reads the edit.
        QVERIFY(PageWidgets::text(page->txtSPInfo[7]).isEmpty());
        // A different quote has to be shown in between, so that coming back to Blooms is a new
        // showing that reads the table.
        click(quoteKey(f->roses, f->rosesQuote));
        click(quoteKey(f->blooms, f->bloomsQuote));
        QCOMPARE(PageWidgets::text(page->txtSPInfo[7]), QStringLiteral("edited"));
    }

    void addAssignsSeveralAndShowsTheLastOne()
    {
        // Three professionals belong to Flowers and one to Cake, so the dialog must list three.
        // Together with the existing quotes, taking all of them gives 3 + 3 = 6 nodes.
        const qint32 daisy = f->professional(QStringLiteral("Daisy"), {f->flowers});
        f->professional(QStringLiteral("Iris"), {f->flowers});
        f->professional(QStringLiteral("Zinnia"), {f->flowers});
        f->professional(QStringLiteral("Cakes"), {f->category(QStringLiteral("Cake"))});
        open();
        click(quoteKey(f->roses, f->rosesQuote)); // the category of the selected professional
        // The handler is set before Add(), because the dialog is shown and closed inside that
        // call. Button 0 accepts the selection and button 1 cancels.
        whenShown<frmAssignEventPro>([](frmAssignEventPro &d) {
            QCOMPARE(d.windowTitle(), QStringLiteral("Assign Event Professional to Flowers"));
            QCOMPARE(d.vsfCompanies->rowCount(), 3);
            QCOMPARE(d.vsfCompanies->selectedRowList(), QList<int>{0});
            d.vsfCompanies->selectAll();
            d.cmdButton[0]->click();
        });
        page->Add();
        QCOMPARE(page->tvwVendors->childKeys(flowersKey()).size(), 6);
        QCOMPARE(page->tvwVendors->nodeText(page->tvwVendors->selectedKey()), QStringLiteral("Zinnia"));
        QCOMPARE(page->txtCoName->text(), QStringLiteral("Zinnia"));
        QCOMPARE(f->scalar(QStringLiteral("SELECT COUNT(*) FROM VendorAssignments WHERE VendorID = ?"), {daisy}).toInt(), 1);

        const qint64 before = f->count(QStringLiteral("VendorAssignments"));
        // The three are assigned by now, so the second dialog has nobody left to offer: the list
        // is empty, its accept button is off, and cancelling must leave the number of assignments
        // unchanged.
        whenShown<frmAssignEventPro>([](frmAssignEventPro &d) {
            QCOMPARE(d.vsfCompanies->rowCount(), 0);
            QVERIFY(!d.cmdButton[0]->isEnabled());
            d.cmdButton[1]->click();
        });
        page->Add();
        QCOMPARE(f->count(QStringLiteral("VendorAssignments")), before);
    }
};

// The assign dialog driven through its controls.
class AssignEventProTest : public QObject
{
    Q_OBJECT

private slots:
    void theFilterNarrowsTheListAndClearingRestoresIt()
    {
        // Declared before the dialog, which is given the fixture's database by reference, so the
        // database outlives it. The two professionals differ in rate, unit and specialty, so that
        // each condition picks out a single one.
        EventProFixture f;
        f.professional(QStringLiteral("Arbor"), {f.flowers}, QVariant::fromValue(BudgetFixture::money(QStringLiteral("100"))),
                       QStringLiteral("hour"), QStringLiteral("roses and lilies"));
        f.professional(QStringLiteral("Bower"), {f.flowers}, QVariant::fromValue(BudgetFixture::money(QStringLiteral("300"))),
                       QStringLiteral("day"), QStringLiteral("tulips"));
        frmAssignEventPro d(f.flowers, QStringLiteral("Flowers"), f.eventID, *f.db);
        // Shown without running it modally, so the test can work the controls step by step in
        // plain sequence.
        d.show();
        QCOMPARE(d.vsfCompanies->rowCount(), 2);
        QVERIFY(d.cmdButton[0]->isEnabled());
        QVERIFY(!d.cmdClearFilter->isEnabled());
        QCOMPARE(d.vsfSpecialties->text(1, 0), QStringLiteral("AND"));
        QCOMPARE(d.cboRateUnits->count(), 2);

        // The second row and the first operator fill only after the first specialty.
        d.vsfSpecialties->startEdit(1, 1);
        QVERIFY(!d.vsfSpecialties->isEditing());
        QCOMPARE(d.vsfSpecialties->currentRow(), 0);
        QCOMPARE(d.vsfSpecialties->currentColumn(), 1);
        d.vsfSpecialties->startEdit(0, 0);
        QVERIFY(!d.vsfSpecialties->isEditing());

        // The stored specialty is "tulips", so the match has to ignore case and accept part of the
        // text.
        d.vsfSpecialties->setText(0, 1, QStringLiteral("Tulip"));
        d.cmdApplyFilter->click();
        QCOMPARE(d.vsfCompanies->rowCount(), 1);
        QCOMPARE(d.vsfCompanies->text(0, 1), QStringLiteral("Bower"));
        QVERIFY(d.cmdClearFilter->isEnabled());

        d.cboOperators->setCurrentText(QStringLiteral("<"));
        d.cncRate->setValue(BudgetFixture::money(QStringLiteral("200")));
        d.cboRateUnits->setCurrentText(QStringLiteral("hour"));
        // Option 1 joins the specialty and rate conditions with OR. Bower passes on its tulips,
        // and Arbor on 100 per hour, which is below 200, so both rows show.
        d.optLogic[1]->setChecked(true);
        d.cmdApplyFilter->click();
        QCOMPARE(d.vsfCompanies->rowCount(), 2);
        // Option 0 joins them with AND. Arbor lacks the specialty and Bower charges 300 per day,
        // so nobody passes, and the accept button goes off with the empty list.
        d.optLogic[0]->setChecked(true);
        d.cmdApplyFilter->click();
        QCOMPARE(d.vsfCompanies->rowCount(), 0);
        QVERIFY(!d.cmdButton[0]->isEnabled());

        // Clearing must reset the inputs as well as the list, and select the first row again so
        // that the accept button has something to act on.
        d.cmdClearFilter->click();
        QCOMPARE(d.vsfCompanies->rowCount(), 2);
        QCOMPARE(d.vsfCompanies->selectedRowList(), QList<int>{0});
        QVERIFY(d.cmdButton[0]->isEnabled());
        QVERIFY(d.vsfSpecialties->text(0, 1).isEmpty());
        QCOMPARE(d.cboOperators->currentText(), QString());
        QCOMPARE(d.cncRate->value(), Currency());
        QVERIFY(d.optLogic[0]->isChecked());
        QVERIFY(!d.cmdClearFilter->isEnabled());
    }

    // The accept button stays clickable after the selection is removed, so accepting with nothing
    // selected has to be handled: Add() returns an empty key and writes no assignment.
    void okWithoutASelectedRowAssignsNothing()
    {
        EventProFixture f;
        f.professional(QStringLiteral("Arbor"), {f.flowers});
        const qint64 before = f.count(QStringLiteral("VendorAssignments"));
        whenShown<frmAssignEventPro>([](frmAssignEventPro &d) {
            // Needed because the dialog opens with its first row already selected.
            d.vsfCompanies->clearSelection();
            d.cmdButton[0]->click();
        });
        QCOMPARE(frmAssignEventPro::Add(f.flowers, QStringLiteral("Flowers"), f.eventID, *f.db), QString());
        QCOMPARE(f.count(QStringLiteral("VendorAssignments")), before);
    }
};

// The classes use Q_OBJECT inside a .cpp file, so the generated moc code is included at the end,
// where both definitions are already known to the compiler.
CELEBRIX_TEST_CLASS(WedProsPageTest)
CELEBRIX_TEST_CLASS(AssignEventProTest)
#include "tst_WedPros.moc"
