/*
 * Drives the vendors summary page against a seeded database and a fake host, and checks what its
 * grid lists, which host tools are on, and what editing, deleting and adding leave in the
 * database. Every test runs between init, which builds the fixture, settings, host and seed rows,
 * and cleanup, which takes them down with the page going before the host. The tests call open to
 * store the grouping setting and build a new page, then act on grid rows. Fixed row numbers such
 * as 3 or 4 follow from the seeded vendors, so changing the seed shifts them.
 */
#include "../reportslib/ReportDump.h"
#include "EventProFixture.h"
#include "FakeHost.h"
#include "ModalHelper.h"
#include "ScriptedBoxes.h"
#include "TestRegistry.h"
#include "controls/Grid.h"
#include "domain/CNvFunctions.h"
#include "events/EventReports.h"
#include "reportslib/Report.h"
#include "shell/ChangeNotifier.h"
#include "shell/NodeKeys.h"
#include "vendors/VendorStore.h"
#include "vendors/frmAddEventPro.h"
#include "vendors/frmPreferedVendorsSummary.h"
#include "appinfo.h"
#include "controls/CheckListBox.h"
#include "msgbox.h"
#include "settings.h"
#include "reportslib/ReportPreview.h"

#include <QCheckBox>
#include <QLineEdit>
#include <QPushButton>
#include <QTest>

#include <memory>

// Professionals of the flowers, cake and music categories: Arbor serves all
// three, Bloom only flowers, Candle none; and the own company serving cake.
class PreferedVendorsSummaryTest : public QObject
{
    Q_OBJECT

    std::unique_ptr<EventProFixture> f;
    std::unique_ptr<testsupport::TempSettings> settingsFolder;
    std::unique_ptr<FakeHost> host;
    // Built on *host, so it must be destroyed first. Declaring it after host keeps that order even
    // when the members are destroyed without cleanup.
    std::unique_ptr<frmPreferedVendorsSummary> page;
    // Owns the reports caught by the preview hook, so a test can run and dump them after the page
    // has handed them over.
    std::vector<std::unique_ptr<ReportObject>> previewed;
    // Row numbers of the seeded categories and vendors, filled again by init because each test
    // gets a new database.
    qint32 cake = 0, music = 0, arbor = 0, bloom = 0, candle = 0, own = 0;

    // Replaces any page already open, so one test can look at both modes. With grouping on, a
    // categoryID limits the list to that category and 0 lists them all.
    void open(bool grouped, qint32 categoryID = 0)
    {
        // Stored before the page is constructed, so that the new page finds the wanted mode.
        SaveSetting(appinfo::SettingsName(), QStringLiteral("Options"), QStringLiteral("GroupEventProsByCategory"),
                    grouped ? QStringLiteral("True") : QStringLiteral("False"));
        if (page)
            page->Unload();
        page = std::make_unique<frmPreferedVendorsSummary>(*host);
        page->resize(1000, 500);
        page->Display({categoryID});
        QVERIFY(QTest::qWaitForWindowExposed(page.get()));
    }
    controls::Grid &grid() const { return *page->vsfSummary; }
    int col(const char *key) const { return grid().colIndex(QString::fromLatin1(key)); }
    // Returns one entry per grid row in row order, so an index into the result is also a row
    // number; rowOf depends on this.
    QStringList column(const char *key) const
    {
        QStringList texts;
        for (int row = 0; row < grid().rowCount(); ++row)
            texts << grid().text(row, col(key));
        return texts;
    }
    // Types into the cell's real line editor, so the page's own handling of an edit runs. The
    // commit is expected to succeed even when the page then turns the value down, as with a
    // category name that is taken.
    void editCell(int row, const char *key, const QString &text)
    {
        grid().setFocus();
        grid().startEdit(row, col(key));
        auto *editor = qobject_cast<QLineEdit *>(grid().activeEditor());
        QVERIFY(editor);
        // Selects the old text so that the typed keys replace it instead of adding to it.
        editor->selectAll();
        QTest::keyClicks(editor, text);
        QVERIFY(grid().commitEditor());
    }
    // Gives -1 when the company is not listed, and the first of its rows when the grouped list
    // shows it several times.
    int rowOf(const QString &company) const { return column("Company").indexOf(company); }

private slots:
    void init()
    {
        f = std::make_unique<EventProFixture>();
        settingsFolder = std::make_unique<testsupport::TempSettings>();
        host = std::make_unique<FakeHost>();
        cake = f->category(QStringLiteral("Cake"));
        music = f->category(QStringLiteral("Music"));
        arbor = f->professional(QStringLiteral("Arbor"), {f->flowers, cake, music});
        bloom = f->professional(QStringLiteral("Bloom"), {f->flowers});
        candle = f->professional(QStringLiteral("Candle"));
        // The own company is created by the store and then linked to cake, so the grouped list has
        // a second row under Cake beside Arbor.
        own = VendorStore(*f->db).ensureMyCompany();
        VendorStore(*f->db).setServed(own, cake, true);
        // Only Arbor gets a phone number, which the flat list test looks for in row 0.
        f->db->Execute(QStringLiteral("UPDATE Vendors SET MainBusinessLine = '555-0100' WHERE VendorID = ?"), {arbor});
        previewed.clear();
        // Takes each report instead of showing it. The hook captures this test object, so cleanup
        // has to remove it.
        ReportPreview::Set([this](std::unique_ptr<ReportObject> report, qint32) { previewed.push_back(std::move(report)); });
        startScriptedBoxes();
    }
    void cleanup()
    {
        ReportPreview::Set(nullptr);
        previewed.clear();
        if (page)
            page->Unload();
        page.reset();
        const int unanswered = stopScriptedBoxes();
        host.reset();
        settingsFolder.reset();
        f.reset();
        // Compared last, because a failing QCOMPARE returns at once and would skip the teardown
        // above.
        QCOMPARE(unanswered, 0);
    }

    // Arbor serves three categories and Candle none, yet each has exactly one row, in company name
    // order. The Category column is still in the grid here, only hidden.
    void theFlatListShowsEveryProfessionalOnce()
    {
        open(false, cake); // the flat setting lists all, even for a category
        QCOMPARE(column("Company"), (QStringList{QStringLiteral("Arbor"), QStringLiteral("Bloom"), QStringLiteral("Candle"),
                                                 QStringLiteral("My Company")}));
        QCOMPARE(column("MainBusinessPhone").value(0), QStringLiteral("555-0100"));
        QVERIFY(grid().columnSpec(col("Category")).hidden);
        QVERIFY(grid().columnSpec(col("VendorID")).hidden);
        QVERIFY(!page->chkGroupByCategory->isChecked());
        QCOMPARE(grid().columnCaption(col("MainBusinessPhone")), QStringLiteral("Main Busines Phone"));
        QVERIFY(host->isEnabled(QStringLiteral("btnDelete")));
        QVERIFY(host->isEnabled(QStringLiteral("btnDetail")));
        QVERIFY(host->isEnabled(QStringLiteral("btnPrintDD")));
    }

    // The expected first group follows from the seed: by name it is the A of Arbor, by category it
    // is Cake, which sorts before Flowers and Music.
    void thePrintToolsGiveThePhoneBookByNameOrByCategory_data()
    {
        QTest::addColumn<QString>("tool");
        QTest::addColumn<QString>("heading");
        QTest::addColumn<QString>("firstGroup");
        QTest::newRow("by name") << "btnVendorShortN" << "Vendor Phonebook by Company Name" << "A";
        QTest::newRow("by category") << "btnVendorShortC" << "Vendor Phonebook by Expense Category" << "Cake";
    }
    void thePrintToolsGiveThePhoneBookByNameOrByCategory()
    {
        QFETCH(QString, tool);
        // The page is flat for both data rows, so the grouping of the report can only come from
        // the tool passed to invoke.
        open(false);
        page->invoke(QStringLiteral("PrintReport"), tool);
        QCOMPARE(previewed.size(), size_t(1));
        ReportObject &report = *previewed.front();
        QCOMPARE(report.Name(), QStringLiteral("rptVendorPhoneBook"));
        // The hook merely stores the report, so the test has to run it before there is output to
        // dump.
        report.Run();
        const QString dump = report.Dump();
        // The heading and the groups are those of the grouping the tool asks for.
        QTEST(reportdump::linesWith(dump, QStringLiteral("lblCriteria")).value(0), "heading");
        QTEST(reportdump::linesWith(dump, QStringLiteral("txtNameChar")).value(0), "firstGroup");
    }

    // Rows are sorted by category, then company: Arbor and My Company under Cake, Arbor and Bloom
    // under Flowers, Arbor under Music. That makes five rows, numbered 0 to 4, and Candle is
    // missing because it serves no category.
    void theGroupedListShowsAProfessionalUnderEachCategory()
    {
        open(true);
        QVERIFY(page->chkGroupByCategory->isChecked());
        QCOMPARE(column("Category"), (QStringList{QStringLiteral("Cake"), QStringLiteral("Cake"), QStringLiteral("Flowers"),
                                                  QStringLiteral("Flowers"), QStringLiteral("Music")}));
        QCOMPARE(column("Company"), (QStringList{QStringLiteral("Arbor"), QStringLiteral("My Company"), QStringLiteral("Arbor"),
                                                 QStringLiteral("Bloom"), QStringLiteral("Arbor")}));
        QVERIFY(!grid().columnSpec(col("Category")).hidden);
        // Rows 0 and 1 are both Cake and share a merged cell; row 1 does not merge with row 2,
        // where Flowers begins.
        QVERIFY(grid().mergesWithNext(0, col("Category")));
        QVERIFY(!grid().mergesWithNext(1, col("Category")));

        open(true, f->flowers);
        QCOMPARE(column("Company"), (QStringList{QStringLiteral("Arbor"), QStringLiteral("Bloom")}));
    }

    void noProfessionalLeavesTheToolsOff()
    {
        f->db->Execute(QStringLiteral("DELETE FROM Vendors WHERE System = 0"));
        // Switched off beforehand, so that finding it on afterwards proves the page enabled it
        // even with an empty list.
        host->DisableTool(QStringLiteral("btnAdd"));
        open(false);
        QCOMPARE(grid().rowCount(), 0);
        for (const char *tool : {"btnDelete", "btnPrintDD", "btnDetail"})
            QVERIFY2(!host->isEnabled(QString::fromLatin1(tool)), tool);
        QVERIFY(host->isEnabled(QStringLiteral("btnAdd")));
    }

    void theOwnCompanyCannotBeDeleted()
    {
        open(false);
        grid().setCurrentCell(rowOf(QStringLiteral("My Company")), col("Company"));
        QVERIFY(!host->isEnabled(QStringLiteral("btnDelete")));
        // Calls the method directly, past the disabled tool, so the refusal must come from Delete
        // itself: the row stays and the host is not told to refresh.
        page->Delete();
        QVERIFY(VendorStore(*f->db).vendor(own));
        QCOMPARE(host->professionalRefreshes, 0);
        // Moving to an ordinary vendor turns the tool on again, so its state follows the current
        // row.
        grid().setCurrentCell(rowOf(QStringLiteral("Bloom")), col("Company"));
        QVERIFY(host->isEnabled(QStringLiteral("btnDelete")));
    }

    void deleteRemovesTheProfessionalWithoutAsking()
    {
        const qint32 quote = f->quote(bloom, 0, 0, true);
        f->item(quote, QStringLiteral("Bouquet"), QStringLiteral("40"), 2);
        // Rolls the item, 2 at 40, into the flowers line as 80.0000, which gives the deletion a
        // figure to take out again.
        CNvFunctions().UpdateMasterBudget(f->eventID, f->flowers, quote);
        QCOMPARE(f->lineOf(f->flowers, "Actual"), QStringLiteral("80.0000"));
        open(true);
        // Row 3 of the grouped list is Bloom under Flowers. Deleting there removes the vendor
        // itself and not just its link to that category.
        grid().setCurrentCell(3, col("Company"));
        page->Delete();
        QVERIFY(!VendorStore(*f->db).vendor(bloom));
        QCOMPARE(f->scalar(QStringLiteral("SELECT COUNT(*) FROM CategoriesToVendors WHERE VendorID = ?"), {bloom}).toInt(), 0);
        QCOMPARE(f->lineOf(f->flowers, "Actual"), QStringLiteral("0.0000"));
        QCOMPARE(host->professionalRefreshes, 1);
        QVERIFY(msgbox::script::prompts().isEmpty());
    }

    void editedCellsAreWrittenAtOnce()
    {
        open(true);
        int changed = 0;
        // Counts the signal from here on: renaming a company must not raise it, renaming a
        // category must raise it once.
        connect(&host->changes, &ChangeNotifier::professionalsChanged, this, [&changed] { ++changed; });
        editCell(3, "Company", QStringLiteral("Blossom"));
        QCOMPARE(VendorStore(*f->db).vendor(bloom)->CompanyName, QStringLiteral("Blossom"));
        QCOMPARE(changed, 0); // the tree keeps the old name until it is rebuilt
        // Row 0 is Arbor under Cake. The value belongs to the vendor, so Arbor's row 4 under Music
        // has to show it as well.
        editCell(0, "WebAddress", QStringLiteral("arbor.example"));
        QCOMPARE(VendorStore(*f->db).vendor(arbor)->WWW, QStringLiteral("arbor.example"));
        QCOMPARE(grid().text(4, col("WebAddress")), QStringLiteral("arbor.example")); // Arbor under music too

        // Changes the expense category's own record, not something kept for Arbor alone.
        editCell(4, "Category", QStringLiteral("Band"));
        QCOMPARE(f->scalar(QStringLiteral("SELECT Category FROM ExpenseCategories WHERE CategoryID = ?"), {music}).toString(),
                 QStringLiteral("Band"));
        QCOMPARE(changed, 1);

        // A row another user deleted: the question, and Yes reads the list again.
        f->db->Execute(QStringLiteral("DELETE FROM Vendors WHERE VendorID = ?"), {bloom});
        // Queued before the edit, because the question comes up while editCell is still
        // committing.
        msgbox::script::answer(vbYes);
        editCell(3, "Specialties", QStringLiteral("lilies"));
        QVERIFY(msgbox::script::prompts().value(0).startsWith(QStringLiteral("The record that you are trying edit cannot be updated")));
        QCOMPARE(grid().text(3, col("Specialties")), QString());
        // Polled, since the list may be read again only once the event loop runs. Five rows less
        // the one of the deleted vendor leaves four.
        QTRY_COMPARE(grid().rowCount(), 4);
    }

    void aRefusedCategoryNameKeepsTheOldText()
    {
        open(true);
        // Answers the message about the refused name, which is raised during the commit and must
        // appear exactly once.
        msgbox::script::answer(vbOK);
        editCell(0, "Category", QStringLiteral("Flowers")); // the name is taken
        QCOMPARE(msgbox::script::shown().size(), 1);
        QCOMPARE(grid().text(0, col("Category")), QStringLiteral("Cake"));
        QCOMPARE(f->scalar(QStringLiteral("SELECT Category FROM ExpenseCategories WHERE CategoryID = ?"), {cake}).toString(),
                 QStringLiteral("Cake"));
    }

    // A click must store the new mode and ask the host for one refresh. Both pages share one host,
    // so the count goes from 1 to 2, which also shows that opening a page asks for none.
    void theGroupingBoxWritesTheSettingAndRebuildsTheTree()
    {
        open(false);
        page->chkGroupByCategory->click();
        QCOMPARE(GetSetting(appinfo::SettingsName(), QStringLiteral("Options"), QStringLiteral("GroupEventProsByCategory")),
                 QStringLiteral("True"));
        QCOMPARE(host->professionalRefreshes, 1);
        open(true);
        page->chkGroupByCategory->click();
        QCOMPARE(GetSetting(appinfo::SettingsName(), QStringLiteral("Options"), QStringLiteral("GroupEventProsByCategory")),
                 QStringLiteral("False"));
        QCOMPARE(host->professionalRefreshes, 2);
    }

    // Bloom has two nodes in the tree, one directly below the professionals and one below Flowers.
    // The flat list has to open the first and the grouped list the second, so the key depends on
    // the mode as well as on the vendor.
    void editVendorOpensTheProfessionalsNode()
    {
        host->tree.addNode({}, NodeKeys::EventProfessionals, QStringLiteral("Event Professionals"));
        host->tree.addNode(NodeKeys::EventProfessionals, NodeKeys::VendorKey(bloom), QStringLiteral("Bloom"));
        host->tree.addNode(NodeKeys::EventProfessionals, NodeKeys::CategoryKey(f->flowers), QStringLiteral("Flowers"));
        host->tree.addNode(NodeKeys::CategoryKey(f->flowers), NodeKeys::CategoryVendorKey(f->flowers, bloom), QStringLiteral("Bloom"));
        open(false);
        grid().setCurrentCell(rowOf(QStringLiteral("Bloom")), col("Company"));
        page->EditVendor();
        open(true);
        grid().setCurrentCell(3, col("Company"));
        page->EditVendor();
        // The host keeps the clicks of both pages, in the order they were made.
        QCOMPARE(host->clicked, (QStringList{NodeKeys::VendorKey(bloom), NodeKeys::CategoryVendorKey(f->flowers, bloom)}));
    }

    void addOpensTheNewProfessional()
    {
        open(false);
        // Registered before Add is called, because the dialog is filled in and accepted while Add
        // is still running.
        whenShown<frmAddEventPro>([](frmAddEventPro &d) {
            QTest::keyClicks(d.txtCompanyName, QStringLiteral("Dahlia"));
            d.lstCategories->item(0)->setCheckState(Qt::Checked);
            d.cmdOK->click();
        });
        page->Add();
        QCOMPARE(host->professionalRefreshes, 1);
        // The list has been read again by the time Add returns, and Dahlia sorts after Arbor,
        // Bloom and Candle, ahead of My Company.
        QCOMPARE(rowOf(QStringLiteral("Dahlia")), 3);
    }
};

// The moc output is included below because the Q_OBJECT class is defined in this source file and
// not in a header.
CELEBRIX_TEST_CLASS(PreferedVendorsSummaryTest)
#include "tst_PreferedVendorsSummary.moc"
