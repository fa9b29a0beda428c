/*
 * Drives the label page against a database fixture and compares what it shows, what it stores and
 * what it sends to the preview. A page test builds a LabelPage, changes rows where it needs to and
 * then calls open(), because the page takes up its data on loading. Answers to dialogs are queued
 * before the action that opens them. The closing test uses the plain fixture instead and checks
 * that the slider's tools lead to pages that can carry out their operations.
 */
#include "Clipping.h"
#include "ModalHelper.h"
#include "PrintingFixture.h"
#include "TestRegistry.h"
#include "colordialog.h"
#include "controls/Grid.h"
#include "controls/TabStrip.h"
#include "domain/NameConfiguration.h"
#include "msgbox.h"
#include "paper/frmPageSetup.h"
#include "printer/PrintDialog.h"
#include "printer/Printers.h"
#include "printing/frmConfigureNames2.h"
#include "printing/frmLabels.h"
#include "reporting/frmPreview.h"
#include "reportslib/Report.h"
#include "shell/CommandDispatch.h"
#include "shell/Page.h"
#include "shell/SliderPages.h"
#include "printing/PrintingPages.h"

#include <QCheckBox>
#include <QComboBox>
#include <QGroupBox>
#include <QLabel>
#include <QLineEdit>
#include <QListWidget>
#include <QPushButton>
#include <QRadioButton>
#include <QScrollBar>
#include <QStandardPaths>
#include <QTest>

namespace {


// Stocks of the shipped database: 30 to a letter sheet (1), 20 to one (2),
// 21 to an A4 sheet in millimetres (15).
constexpr qint32 ThirtyPerSheet = 1, TwentyPerSheet = 2, A4TwentyOne = 15;

struct LabelPage : PrintingFixture
{
    // Empty until open(), so that a test can change rows first. Being a member of the derived
    // struct, the page is destroyed before the fixture's host that it was given.
    std::unique_ptr<frmLabels> page;
    qint32 invitations = 0;

    // Three families at the ceremony with its invitation labels on the
    // thirty-to-a-sheet stock.
    LabelPage()
    {
        family(QStringLiteral("Smith"), {QStringLiteral("John"), QStringLiteral("Mary")}, {ceremony});
        family(QStringLiteral("Jones"), {QStringLiteral("Ann")}, {ceremony});
        family(QStringLiteral("Brontë"), {QStringLiteral("Zoë")}, {ceremony});
        invitations = labelSet(ceremony, QStringLiteral("Invitations"), {{QStringLiteral("LabelID"), ThirtyPerSheet}});
        host.currentParty = QStringLiteral("Ceremony");
    }
    // May be called again after Unload: the new page then replaces the old one and reads the rows
    // as they are now.
    void open()
    {
        page = std::make_unique<frmLabels>(host);
        page->setEventID(eventID);
        // The size at which theScreenShowsItsTextsWhole expects no text to be cut off.
        page->resize(1100, 750);
        page->Load();
        // Later clicks and width measurements need a window that is really on screen.
        QVERIFY(QTest::qWaitForWindowExposed(page.get()));
    }
    controls::Grid &grid() const { return *page->panel->vsfContents; }
    // Reads the stored texts of the set the page is on, not the grid, so it shows what reached the
    // database.
    QStringList column(const QString &name)
    {
        return texts(QStringLiteral("LabelText"), QStringLiteral("LabelSetupID"), page->SetID(), name);
    }
    // Follows the invitation set whichever set the page is showing, and reads the table afresh on
    // each call.
    qint32 storedStock() { return value(QStringLiteral("SELECT LabelID FROM LabelSetup WHERE LabelSetupID = ?"), {invitations}).toInt(); }
    QStringList sizes() const
    {
        return {page->txtLabel[0]->text(), page->txtLabel[1]->text(), page->txtLabel[2]->text()};
    }
    // Finds the stock by the ID kept in the item's user data and clicks its row as a user would,
    // so that the list's own handlers run.
    void clickStock(qint32 labelID)
    {
        for (int i = 0; i < page->lstLabels->count(); ++i)
            if (page->lstLabels->item(i)->data(Qt::UserRole).toInt() == labelID) {
                // The list takes the focus first, so that going on to something else counts as
                // leaving it.
                page->lstLabels->setFocus();
                // Sent to the viewport, because visualItemRect gives viewport coordinates.
                QTest::mouseClick(page->lstLabels->viewport(), Qt::LeftButton, {},
                                  page->lstLabels->visualItemRect(page->lstLabels->item(i)).center());
                return;
            }
        QFAIL("no such stock in the list");
    }
    // The page's places of the labels of the first sheet the preview got.
    QList<QPoint> labelPlaces() const
    {
        // Needs a previewed report with at least one page, so callers check previewed first. The
        // places are in twips, in the order of the report's items.
        QList<QPoint> places;
        for (const reportengine::DisplayItem &item : previewed->Pages().front().items)
            if (item.name == QStringLiteral("txtLabel"))
                places << item.rect.topLeft();
        return places;
    }
};

} // namespace

class LabelsPageTest : public QObject
{
    Q_OBJECT

private slots:
    void theSetShowsItsStock()
    {
        LabelPage p;
        p.open();
        QCOMPARE(p.page->cboLabelSetup->currentText(), QStringLiteral("Generic Letter-Size Sheets"));
        // The stock is identified by its ID; the wording is compared separately below.
        QCOMPARE(p.page->lstLabels->currentItem()->data(Qt::UserRole).toInt(), ThirtyPerSheet);
        QCOMPARE(p.page->lstLabels->currentItem()->text(),
                 QStringLiteral("1\" x 2-5/8\", 30 per sheet - Address labels for invitation and save-the-date envelopes"));
        // 1440 by 3780 twips: 1 in. and 2.625, to the even neighbour.
        QCOMPARE(p.sizes(), (QStringList{"1 in.", "2.62 in.", "8.5 x 11 in."}));
        // One label per family: John and Mary share theirs, so four guests make three rows.
        QCOMPARE(p.grid().rowCount(), 3);
        QCOMPARE(p.page->panel->lblCount[0]->text(), QStringLiteral("3"));
        QCOMPARE(p.page->panel->lblCountCaption[1]->text(), QStringLiteral("# Labels Selected:"));
    }

    void stockSizesInTheirUnit_data()
    {
        QTest::addColumn<qint32>("labelID");
        QTest::addColumn<QStringList>("shown");
        QTest::newRow("millimetres") << A4TwentyOne << QStringList{"38 mm", "64 mm", "210 x 297 mm"};
        // The -1 asks the test to switch the letter stock itself to millimetres. Its 1440 by 3780
        // twips are 25.4 by 66.7 mm, shown as 25 and 67, and 8.5 by 11 inches become 216 by 279
        // mm.
        QTest::newRow("letter in millimetres") << qint32(-1) << QStringList{"25 mm", "67 mm", "216 x 279 mm"};
    }
    void stockSizesInTheirUnit()
    {
        QFETCH(qint32, labelID);
        QFETCH(QStringList, shown);
        LabelPage p;
        // Changes the unit only, not the measures, so the row checks the conversion of sizes that
        // are stored the same as before.
        if (labelID < 0) {
            p.db->Execute(QStringLiteral("UPDATE LabelDefinitions SET UnitsOfMeasure = 1 WHERE LabelID = ?"), {ThirtyPerSheet});
            labelID = ThirtyPerSheet;
        }
        p.db->Execute(QStringLiteral("UPDATE LabelSetup SET LabelID = ? WHERE LabelSetupID = ?"), {labelID, p.invitations});
        p.open();
        QCOMPARE(p.page->lstLabels->currentItem()->data(Qt::UserRole).toInt(), labelID);
        QCOMPARE(p.sizes(), shown);
    }

    void aStockWithoutMakerOrDescription()
    {
        LabelPage p;
        p.db->Execute(QStringLiteral("INSERT INTO LabelManufacturers (Manufacturer) VALUES ('Acme')"));
        // Read straight after its insert, since the next insert replaces the value.
        const qint64 acme = p.db->LastInsertID();
        p.db->Execute(QStringLiteral("INSERT INTO LabelDefinitions (ManufacturerID, PartNumber, Description) VALUES (?, 'A1', NULL)"),
                      {acme});
        // No maker has the ID 0, so the set given this stock cannot be matched to an entry of the
        // maker list.
        p.db->Execute(QStringLiteral("INSERT INTO LabelDefinitions (ManufacturerID, PartNumber) VALUES (0, 'Loose')"));
        const qint64 loose = p.db->LastInsertID();
        p.db->Execute(QStringLiteral("UPDATE LabelSetup SET LabelID = ? WHERE LabelSetupID = ?"), {loose, p.invitations});
        p.open();
        // A set whose stock has no maker still shows, on the first maker.
        QCOMPARE(p.grid().rowCount(), 3);
        QCOMPARE(p.page->cboLabelSetup->currentIndex(), 0);
        // Acme was added after the shipped makers and still comes first, so the list does not
        // follow the order of entry.
        QCOMPARE(p.page->cboLabelSetup->itemText(0), QStringLiteral("Acme"));
        QCOMPARE(p.page->lstLabels->count(), 1);
        // A NULL description gives a blank row, not a missing one.
        QCOMPARE(p.page->lstLabels->item(0)->text(), QString());
        // Showing another maker's stocks in its place must not overwrite the stock the set has.
        QCOMPARE(p.storedStock(), qint32(loose));
        // A maker without stocks leaves the list empty and disabled.
        p.db->Execute(QStringLiteral("INSERT INTO LabelManufacturers (Manufacturer) VALUES ('Zed')"));
        // The page is loaded anew so that the maker just added gets into its list.
        p.page->Unload();
        p.open();
        p.choose(p.page->cboLabelSetup, QStringLiteral("Zed"));
        QCOMPARE(p.page->lstLabels->count(), 0);
        QVERIFY(!p.page->lstLabels->isEnabled());
        // With no stock selected the first button has nothing to work on. The second adds a stock,
        // so it must stay available for a maker that has none yet.
        QVERIFY(!p.page->cmdEditLabels[0]->isEnabled());
        QVERIFY(p.page->cmdEditLabels[1]->isEnabled());
    }

    void aStockIsStoredWhenTheListIsLeft()
    {
        LabelPage p;
        p.open();
        p.clickStock(TwentyPerSheet);
        // The sizes follow the click at once, while the set's row still holds the old stock.
        QCOMPARE(p.sizes(), (QStringList{"1 in.", "4 in.", "8.5 x 11 in."}));
        QCOMPARE(p.storedStock(), ThirtyPerSheet);
        // The print tool prints on the stock just clicked.
        p.db->Execute(QStringLiteral("UPDATE LabelText SET Print = -1"));
        // Printing counts as leaving the list: the pending stock is stored first, and the report
        // is then laid out on it.
        p.page->invoke(QStringLiteral("PrintLabels"), QStringLiteral("btnPrint"));
        QCOMPARE(p.storedStock(), TwentyPerSheet);
        QVERIFY(p.previewed);
        QCOMPARE(p.previewedPaper, 0);
        // Two across, a horizontal pitch of 6030 twips from a margin of 225.
        QCOMPARE(p.labelPlaces(), (QList<QPoint>{{405, 720}, {6435, 720}, {405, 2160}}));
    }

    void printingPutsTheLabelsOnTheStocksPitches()
    {
        LabelPage p;
        // A stored size of 0 means that none was chosen, and the labels then print at 8 points, as
        // checked below.
        p.db->Execute(QStringLiteral("UPDATE LabelSetup SET ContentJustification = 1, FontName = '', FontSize = 0 "
                                     "WHERE LabelSetupID = ?"),
                      {p.invitations});
        p.open();
        // Every text is selected first, so that all three families come out on the sheet.
        p.page->invoke(QStringLiteral("SelectAll"), QStringLiteral("btnInviteAll"));
        p.page->invoke(QStringLiteral("PrintLabels"), QStringLiteral("btnPrint"));
        QVERIFY(p.previewed);
        // Three across at a pitch of 3960 twips: 450, 4410, 8370. All share the top 720, since
        // three labels just fill the first row.
        QCOMPARE(p.labelPlaces(), (QList<QPoint>{{450, 720}, {4410, 720}, {8370, 720}}));
        QCOMPARE(int(p.previewed->Pages().size()), 1);
        QStringList printed;
        for (const reportengine::DisplayItem &item : p.previewed->Pages().front().items)
            if (item.name == QStringLiteral("txtLabel")) {
                printed << item.text;
                QCOMPARE(item.font.name, QStringLiteral("Arial"));
                QCOMPARE(item.font.size, 8.0);
                // The mask drops the vertical flags, so only the centring is compared.
                QCOMPARE(item.alignment & Qt::AlignHorizontal_Mask, int(Qt::AlignHCenter));
            }
        QStringList shown;
        for (int r = 0; r < p.grid().rowCount(); ++r)
            shown << p.grid().text(r, TextColumn);
        // Compares the order as well as the wording: the sheet must run as the grid does.
        QCOMPARE(printed, shown);
        // The Brontës were added last but print first, so the labels do not follow the order of
        // entry.
        QVERIFY2(printed.first().startsWith(QStringLiteral("Mr. Zoë Brontë")), qPrintable(printed.first()));
    }

    // The set names of each sub-event and the stocks of every maker read
    // whole in a window of the usual size, whichever was shown first.
    void theScreenShowsItsTextsWhole()
    {
        LabelPage p;
        // A second sub-event with a longer set name, so that the set names are measured at more
        // than one length.
        p.labelSet(p.reception, QStringLiteral("Invitation Address Labels"));
        p.open();
        QStringList clipped;
        // The page opens on the ceremony, so this order goes away from it and comes back,
        // measuring each sub-event after the other one was shown.
        for (const QString &party : {QStringLiteral("Reception"), QStringLiteral("Ceremony")}) {
            p.choose(p.page->cboParties, party);
            for (int maker = 0; maker < p.page->cboLabelSetup->count(); ++maker) {
                p.choose(p.page->cboLabelSetup, p.page->cboLabelSetup->itemText(maker));
                // Lets the layout and the scroll bars settle before anything is measured.
                QApplication::processEvents();
                // Findings are gathered instead of failing at the first, so that one run names
                // every text that is cut off.
                clipped << testsupport::clippedTexts(p.page.get());
                QListWidget &stocks = *p.page->lstLabels;
                // The rows are items and not widgets of their own, so their width is measured from
                // the font and held against the viewport.
                for (int i = 0; i < stocks.count(); ++i)
                    if (stocks.fontMetrics().horizontalAdvance(stocks.item(i)->text()) > stocks.viewport()->width())
                        clipped << stocks.item(i)->text();
                if (stocks.horizontalScrollBar()->isVisible())
                    clipped << QStringLiteral("the stock list's scroll bar");
            }
        }
        // The same label would be found again for each maker and sub-event.
        clipped.removeDuplicates();
        QVERIFY2(clipped.isEmpty(), qPrintable(clipped.join(QStringLiteral("; "))));
        // In a narrow window the column gives way, and the grid keeps its least width beside it.
        p.page->resize(700, 750);
        QApplication::processEvents();
        // Makes sure the window did shrink: if its contents held it wider, the checks below would
        // prove nothing.
        QCOMPARE(p.page->width(), 700);
        QVERIFY(p.grid().width() >= PaperSetPage::LeastColumnWidth);
        // The stock column must end to the left of the grid, so that neither covers the other.
        QVERIFY(p.page->vseStock->parentWidget()->geometry().right() < p.grid().x());
        QVERIFY(p.grid().geometry().right() < p.page->width());
    }

    void aSubEventWithoutLabelsShowsTheEmptyState()
    {
        LabelPage p;
        // The only set of the reception, so that deleting it leaves nothing to show.
        p.labelSet(p.reception, QStringLiteral("Favours"));
        p.host.currentParty = QStringLiteral("Reception");
        p.open();
        QVERIFY(!p.page->isEmptyState());
        // Queued beforehand, because Delete asks its question before it returns.
        msgbox::script::answer(vbYes);
        p.page->invoke(QStringLiteral("Delete"), QStringLiteral("btnDelete"));
        QVERIFY(p.page->isEmptyState());
        QCOMPARE(p.grid().rowCount(), 0);
        QVERIFY(!p.page->vseStock->isEnabled());
        QVERIFY(!p.page->panel->vseFont->isEnabled());
        for (const char *tool : {"btnDelete", "btnInviteAll", "btnUnInviteAll", "btnPrint"})
            QVERIFY2(!p.host.isEnabled(QLatin1String(tool)), tool);
        // The stock list of the set shown before writes nothing now.
        p.clickStock(TwentyPerSheet);
        p.page->panel->cmdFonts->setFocus();
        // Counts over all sets, so a write that went to the ceremony's set by mistake would be
        // noticed too.
        QCOMPARE(p.value(QStringLiteral("SELECT COUNT(*) FROM LabelSetup WHERE LabelID = ?"), {TwentyPerSheet}).toInt(), 0);
        QCOMPARE(msgbox::script::prompts(), QStringList{"Are you sure that you want to delete the label named Favours?"});
    }

    void configureTextRegeneratesAllButFrozenTexts()
    {
        LabelPage p;
        p.open();
        QCOMPARE(p.grid().rowCount(), 3);
        // Freezes and selects the text in the first row, found by the Lookup in the grid's fourth
        // column. The other two stay free to be made anew.
        p.db->Execute(QStringLiteral("UPDATE LabelText SET Label = 'Kept', Freeze = -1, Print = -1 WHERE Lookup = ?"),
                      {p.grid().text(0, 3)});
        // Cancelled, nothing is made anew; confirmed for each person, the
        // unfrozen families' texts give way to one per guest.
        whenShown<frmConfigureNames2>([](frmConfigureNames2 &d) { d.cmdButton[1]->click(); });
        p.page->panel->cmdConfigure->click();
        QCOMPARE(p.grid().rowCount(), 3);
        whenShown<frmConfigureNames2>([](frmConfigureNames2 &d) {
            // Chosen before the dialog is confirmed, since the texts are made from the options as
            // they stand then.
            d.optGenerate[1]->click();
            d.cmdButton[0]->click();
        });
        p.page->panel->cmdConfigure->click();
        // The choice must also be kept with the set, as a flag within its stored configuration
        // number.
        QVERIFY(LabelConfiguration::has(
            p.value(QStringLiteral("SELECT LabelConfiguration FROM LabelSetup WHERE LabelSetupID = ?"), {p.invitations}).toInt(),
            LabelConfiguration::PerGuest));
        // The frozen Brontë text stays, the Smiths' single text becomes two and Ann has one: 1 + 2
        // + 1 = 4.
        QCOMPARE(p.grid().rowCount(), 4);
        QCOMPARE(p.page->panel->lblCount[0]->text(), QStringLiteral("4"));
        QVERIFY(p.column(QStringLiteral("Label")).contains(QStringLiteral("Kept")));
        // Only the kept text was selected, and those made anew beside it are not.
        QCOMPARE(p.page->panel->lblCount[1]->text(), QStringLiteral("1"));
    }

    void aColourReachesTheGridAtOnce()
    {
        LabelPage p;
        // Lets the set's font settings show in the grid; this is switched on before the page loads
        // the set.
        p.db->Execute(QStringLiteral("UPDATE LabelSetup SET ApplySettingsToGrid = -1 WHERE LabelSetupID = ?"), {p.invitations});
        p.open();
        colordialog::script::start();
        // Green fills the middle byte, so the number reads the same whether red or blue comes
        // first.
        colordialog::script::answer(0x00FF00);
        p.page->panel->cmdColor->click();
        colordialog::script::stop();
        // Read straight after the click, without loading the page again, so the grid itself must
        // have been recoloured.
        QCOMPARE(p.grid().cellForeColor(0, TextColumn), QColor(Qt::green));
        QCOMPARE(p.value(QStringLiteral("SELECT FontColor FROM LabelSetup WHERE LabelSetupID = ?"), {p.invitations}).toInt(),
                 0x00FF00);
    }

    void newLabelStockIsSelectedButNotTaken()
    {
        LabelPage p;
        p.open();
        onNextModal([](QDialog *d) {
            // The cast holds only because the next modal dialog is the page setup one, opened by
            // the click below.
            auto *dialog = static_cast<frmPageSetup *>(d);
            // Typing needs an active window; without one the focus would not reach the text box.
            QVERIFY(QTest::qWaitForWindowActive(dialog));
            dialog->tabSetup->setCurrentIndex(2);
            dialog->txtPartNumber->setFocus();
            QTest::keyClicks(dialog->txtPartNumber, QStringLiteral("L7163"));
            // Takes the focus out of the part number box by hand, since click() on a button does
            // not move it.
            dialog->txtDescription->setFocus();
            dialog->cmdButton[0]->click();
        });
        // Shown on another maker first, the new stock comes up under its own.
        p.choose(p.page->cboLabelSetup, QStringLiteral("Generic A4 Sheets"));
        p.page->cmdEditLabels[1]->click();
        // The highest ID belongs to the stock the dialog has just added.
        const qint32 added = p.value(QStringLiteral("SELECT MAX(LabelID) FROM LabelDefinitions")).toInt();
        QCOMPARE(p.page->cboLabelSetup->currentData().toInt(),
                 p.value(QStringLiteral("SELECT ManufacturerID FROM LabelDefinitions WHERE LabelID = ?"), {added}).toInt());
        QCOMPARE(p.page->lstLabels->currentItem()->data(Qt::UserRole).toInt(), added);
        // The new stock is only shown as selected; the set keeps its own until the user picks
        // another.
        QCOMPARE(p.storedStock(), ThirtyPerSheet);
    }

    void printsThroughThePreviewOnTheFakePrinter()
    {
        SKIP_WITHOUT_PDFTOTEXT();
        LabelPage p;
        // Switched before printing, so that a real preview window opens for the handler below to
        // work on.
        p.useRealPreview();
        p.open();
        p.page->invoke(QStringLiteral("SelectAll"), QStringLiteral("btnInviteAll"));
        printdialog::script::start();
        printdialog::script::answer({QStringLiteral("Office"), 1, true, 0, 0});
        // Prints from inside the preview, whose dialog then takes the answer queued above.
        whenShown<frmPreview>([](frmPreview &preview) { preview.miFPrint->trigger(); });
        p.page->invoke(QStringLiteral("PrintLabels"), QStringLiteral("btnPrint"));
        printdialog::script::stop();
        QCOMPARE(printer::fake::jobs().size(), 1);
        const testsupport::PdfText pdf = testsupport::readPdf(printer::fake::jobs().first().outputFile);
        QVERIFY2(pdf.failure.isEmpty(), qPrintable(pdf.failure));
        const QString &text = pdf.text;
        // pdftotext ends each page with a form feed, so one of them means a single sheet.
        QCOMPARE(text.count(u'\f'), 1);
        for (const char *name : {"Mr. Zoë Brontë", "Mr. and Mrs. John Smith", "Mr. Ann Jones"})
            QVERIFY2(text.contains(QString::fromUtf8(name)), qPrintable(text));
    }

    // The slider's envelope and label tools open the registered pages, whose
    // operations serve every tool the dispatch gives them.
    void thePagesServeTheirTools_data()
    {
        QTest::addColumn<QString>("tool");
        QTest::addColumn<QString>("form");
        QTest::newRow("envelopes") << "btnEnvelopes" << "frmEnvelopes";
        QTest::newRow("labels") << "btnLabels" << "frmLabels";
    }
    // Goes from the tool's name to the slider row, from there to the form and a page made by the
    // registry, and then checks each tool of the row against that page.
    void thePagesServeTheirTools()
    {
        QFETCH(QString, tool);
        QFETCH(QString, form);
        PrintingFixture f;
        // Must come before Create, which can only make pages that are registered.
        PrintingPages::Register();
        const SliderPages::Row *row = SliderPages::RowFor(tool);
        QVERIFY(row);
        QCOMPARE(row->form, form);
        QCOMPARE(row->mask, 1170);
        std::unique_ptr<Page> page(PageRegistry::Create(form));
        QVERIFY(page);
        QCOMPARE(page->formName(), form);
        for (const auto &[name, tip] : row->toolTips) {
            const CommandDispatch::Action action = CommandDispatch::ActionFor(form, name);
            // A tool of another kind would be handled elsewhere and never reach the page.
            QCOMPARE(action.kind, CommandDispatch::Action::PageOperation);
            // The dispatch names its target by text alone, so a name the page does not know shows
            // up only here.
            QVERIFY2(page->hasOperation(action.target), qPrintable(action.target));
        }
        // Both are taken out again whichever row ran, so that later tests do not find them in the
        // shared registry.
        PageRegistry::Unregister(QStringLiteral("frmEnvelopes"));
        PageRegistry::Unregister(QStringLiteral("frmLabels"));
    }
};

CELEBRIX_TEST_CLASS(LabelsPageTest)
#include "tst_LabelsPage.moc"
