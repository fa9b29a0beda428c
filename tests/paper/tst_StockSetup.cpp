/*
 * Drives the paper setup dialog through its widgets and checks what it writes into the caller's
 * CDocument, what it stores in the label tables and which tabs and lists it shows. Tests of
 * Setup_Paper hand a lambda to onNextModal first, because that call does not return until the
 * dialog has ended. The others show a dialog through Open and go on working with it while it stays
 * up. Either way the dialog works on the caller's own document, and many typed values reach it as
 * the focus leaves a field, so the setFocus calls before a check are part of the test. Lengths in
 * documents and rows are twips, 1440 to the inch.
 */
#include "DialogDriving.h"
#include "ModalHelper.h"
#include "PaperFixture.h"
#include "paper/PaperType.h"
#include "TestRegistry.h"
#include "controls/Fields.h"
#include "controls/TabStrip.h"
#include "paper/frmLabelDimensions.h"
#include "paper/frmPageSetup.h"
#include "msgbox.h"

#include <QCheckBox>
#include <QPushButton>
#include <QRadioButton>

// The label and card stock page: label stocks in label mode, card stocks
// and page margins in stationery mode.
class StockSetupTest : public QObject
{
    Q_OBJECT

    struct Open
    {
        // Works on the caller's document by reference, so the document must be declared before
        // Open and outlive it.
        frmPageSetup dialog;
        Open(qint32 id, qint32 type, CDocument &doc) : dialog(id, 0, type, doc)
        {
            // Shown without exec, so the test keeps control. The wait for an active window matters
            // because Qt delivers focus changes to widgets of the active window, and the dialog
            // stores values on such changes.
            dialog.show();
            QVERIFY(QTest::qWaitForWindowActive(&dialog));
        }
    };

    // A letter page in twips: 15840 is 11 inches high, 12240 is 8.5 inches wide, and the margins
    // of 1440 are one inch. Units of 0 mean inches and 1 millimetres, matching the indexes of
    // optUnitsOfMeasure.
    static CDocument stationeryPage()
    {
        CDocument doc;
        doc.DocID = -1;
        doc.DocTypeID = 3;
        doc.UnitsOfMeasure = 0;
        doc.Orientation = 1;
        doc.PrinterName = QStringLiteral("Office");
        doc.PaperSize = printer::PaperLetter;
        doc.Height = 15840;
        doc.Width = 12240;
        doc.TopMargin = doc.BottomMargin = doc.LeftMargin = doc.RightMargin = 1440;
        return doc;
    }

private slots:
    // Qt Test calls the function ending in _data first and then runs the test once for each row
    // added here.
    void newLabelStockIsAddedByOkOnly_data()
    {
        QTest::addColumn<bool>("ok");
        QTest::newRow("OK") << true;
        QTest::newRow("Cancel") << false;
    }
    void newLabelStockIsAddedByOkOnly()
    {
        QFETCH(bool, ok);
        PaperFixture f;
        const int before = f.count(QStringLiteral("LabelDefinitions"));
        bool layout = false;
        // Has to be set up before Setup_Paper is called. The results are captured by reference and
        // verified after the call, when the dialog is gone.
        onNextModal([&](QDialog *d) {
            auto *dlg = static_cast<frmPageSetup *>(d);
            QVERIFY(QTest::qWaitForWindowActive(dlg));
            // Label mode shows tab 2 and hides 1 and 3. A new stock has no maker yet, so the list
            // is offered instead of the read-only text, and OK stays disabled until there is a
            // part number.
            layout = dlg->tabSetup->isTabShown(2) && !dlg->tabSetup->isTabShown(1) && !dlg->tabSetup->isTabShown(3) &&
                     dlg->chkMultiple->isHidden() && !dlg->cboManufacturer->isHidden() && dlg->txtManufacturer->isHidden() &&
                     dlg->cboPartNumbers->isHidden() && !dlg->cmdButton[0]->isEnabled();
            dlg->tabSetup->setCurrentIndex(2);
            typeInto(dlg->txtPartNumber, QStringLiteral("8160"));
            typeInto(dlg->sngLabelDim[0], QStringLiteral("1"));
            typeInto(dlg->lngLabelDim[0], QStringLiteral("3"));
            // Takes the focus out of the last typed field before a button is clicked, since
            // click() by itself moves no focus.
            dlg->txtDescription->setFocus();
            dlg->cmdButton[ok ? 0 : 1]->click();
        });
        qint32 paperID = 0;
        QString description;
        CDocument doc;
        QCOMPARE(frmPageSetup::Setup_Paper(paperID, f.partyID, description, PaperLabel, &doc), ok);
        QVERIFY(layout);
        // The row is written by OK alone. After Cancel the document must still equal a blank one,
        // although the same fields were typed into.
        QCOMPARE(f.count(QStringLiteral("LabelDefinitions")), before + (ok ? 1 : 0));
        if (!ok) {
            QCOMPARE(paperID, 0);
            QCOMPARE(doc, CDocument());
            return;
        }
        QCOMPARE(description, QStringLiteral("8160"));
        // On OK paperID carries the new row's LabelID back, which is how the row is found again
        // here.
        ado::Recordset rs = f.db->Open(QStringLiteral("SELECT * FROM LabelDefinitions WHERE LabelID = ?"), {paperID});
        QCOMPARE(rs["PartNumber"].toString(), QStringLiteral("8160"));
        QCOMPARE(rs["ManufacturerID"].toInt(), 1); // the first maker listed
        // The typed 1 is in inches and is stored as 1 x 1440 twips.
        QCOMPARE(rs["LabelHeight"].toDouble(), 1440.0);
        QCOMPARE(rs["NumberAcross"].toInt(), 3);
        QCOMPARE(rs["PrinterName"].toString(), QStringLiteral("Office"));
        QCOMPARE(doc.ManufacturerID, 1);
    }

    // A stock already in the table keeps its maker, so the name stands in a disabled text box and
    // the list is hidden. The document comes in with just its DocID set; the part number compared
    // below was put there by the dialog.
    void existingLabelStockShowsItsMaker()
    {
        PaperFixture f;
        CDocument doc;
        doc.DocID = 1;
        Open o(1, PaperLabel, doc);
        QVERIFY(o.dialog.cboManufacturer->isHidden());
        QVERIFY(!o.dialog.txtManufacturer->isHidden() && !o.dialog.txtManufacturer->isEnabled());
        QCOMPARE(o.dialog.txtManufacturer->text(), QStringLiteral("Generic Letter-Size Sheets"));
        QCOMPARE(o.dialog.txtPartNumber->text(), doc.PartNumber);
        QCOMPARE(o.dialog.sngLabelDim[0]->value(), 1.0);
        QCOMPARE(o.dialog.lngLabelDim[1]->value(), 10);
        QVERIFY(o.dialog.cmdButton[0]->isEnabled());
        // The test moves no focus between typing and OK, so the description must reach the row
        // without the field being left first.
        typeInto(o.dialog.txtDescription, QStringLiteral("Thirty to a sheet"));
        o.dialog.cmdButton[0]->click();
        QCOMPARE(f.value(QStringLiteral("SELECT Description FROM LabelDefinitions WHERE LabelID = 1")).toString(),
                 QStringLiteral("Thirty to a sheet"));
        QCOMPARE(doc.DocID, 1);
    }

    // Maker 77 is not among the makers, so there is no name to show and the dialog falls back to
    // the list with its first entry chosen. OK then updates the orphaned row with the maker
    // picked, which repairs the link.
    void stockWithoutItsMakerOffersTheMakers()
    {
        PaperFixture f;
        const qint32 orphan = f.insert(QStringLiteral("INSERT INTO LabelDefinitions (ManufacturerID, PartNumber) VALUES (77, 'X1')"));
        CDocument doc;
        Open o(orphan, PaperLabel, doc);
        QVERIFY(!o.dialog.cboManufacturer->isHidden());
        QCOMPARE(o.dialog.cboManufacturer->currentIndex(), 0);
        o.dialog.tabSetup->setCurrentIndex(2);
        choose(o.dialog.cboManufacturer, 1);
        // The maker list's click changes nothing in label mode; leaving it does.
        QCOMPARE(doc.ManufacturerID, 1);
        o.dialog.txtDescription->setFocus();
        QCOMPARE(doc.ManufacturerID, 2);
        o.dialog.cmdButton[0]->click();
        QCOMPARE(f.value(QStringLiteral("SELECT ManufacturerID FROM LabelDefinitions WHERE LabelID = ?"), {orphan}).toInt(), 2);
    }

    // Guards stored lengths against the rounding of their display. A height of 1440 twips shows as
    // 25 mm, and 25 mm typed would be 1417.5 twips, so a field that stored its display on leaving
    // would shrink the label by a mere change of units.
    void onlyTypedMeasuresAreStored()
    {
        PaperFixture f;
        CDocument doc;
        Open o(1, PaperLabel, doc);
        o.dialog.optUnitsOfMeasure[1]->setFocus();
        o.dialog.optUnitsOfMeasure[1]->click();
        o.dialog.tabSetup->setCurrentIndex(2);
        QCOMPARE(o.dialog.sngLabelDim[0]->value(), 25.0);
        // Passing through a field stores nothing of its rounded display.
        o.dialog.sngLabelDim[0]->setFocus();
        o.dialog.sngLabelDim[1]->setFocus();
        QCOMPARE(doc.LabelHeight, 1440.0f);
        // This one is really typed, so it is stored: 105 x 56.7 = 5953.5 twips.
        typeInto(o.dialog.sngLabelDim[1], QStringLiteral("105"));
        o.dialog.sngLabelDim[2]->setFocus();
        QCOMPARE(doc.LabelWidth, 5953.5f);
        // Back in inches the width shows as 4.134, which would be 5952.96 twips if stored. The row
        // must keep 5953.5.
        o.dialog.optUnitsOfMeasure[0]->click();
        QCOMPARE(o.dialog.sngLabelDim[1]->value(), 4.134);
        o.dialog.cmdButton[0]->click();
        ado::Recordset rs = f.db->Open(QStringLiteral("SELECT * FROM LabelDefinitions WHERE LabelID = 1"));
        QCOMPARE(rs["LabelHeight"].toDouble(), 1440.0);
        QCOMPARE(rs["LabelWidth"].toDouble(), 5953.5);
        QCOMPARE(rs["Height"].toDouble(), 15840.0);
    }

    // Closing the window counts as Cancel. The document must equal the copy taken before the call,
    // although a margin was typed and the multiple box ticked in between. The caller's paperID
    // stays as it was, but the description is emptied.
    void stationeryCancelRestoresTheDocument()
    {
        PaperFixture f;
        CDocument doc = stationeryPage();
        const CDocument atCall = doc;
        const int stocks = f.count(QStringLiteral("LabelDefinitions"));
        bool margins = false;
        onNextModal([&](QDialog *d) {
            auto *dlg = static_cast<frmPageSetup *>(d);
            QVERIFY(QTest::qWaitForWindowActive(dlg));
            // Stationery mode starts on the margins, tab 3, with the label sizes on tab 2 hidden,
            // and offers the multiple box that label mode hides.
            margins = dlg->tabSetup->isTabShown(3) && !dlg->tabSetup->isTabShown(2) && !dlg->chkMultiple->isHidden();
            dlg->tabSetup->setCurrentIndex(3);
            typeInto(dlg->sngMargin[0], QStringLiteral("0.5"));
            // Leaves the margin field before the box is ticked, so that Cancel has both a typed
            // margin and a changed mode to undo.
            dlg->chkMultiple->setFocus();
            dlg->chkMultiple->click();
            dlg->close();
        });
        qint32 paperID = -1;
        QString description = QStringLiteral("old");
        QVERIFY(!frmPageSetup::Setup_Paper(paperID, f.partyID, description, PaperStationery, &doc));
        QVERIFY(margins);
        QCOMPARE(doc, atCall);
        QCOMPARE(paperID, -1);
        QVERIFY(description.isEmpty());
        QCOMPARE(f.count(QStringLiteral("LabelDefinitions")), stocks);
    }

    // Margins typed in two units must come back in twips beside two that were not typed. 0.75 in
    // gives 1080 and 10 mm gives 567, while the top and right margins stay at exactly 1440 instead
    // of the 1417.5 that their shown 25 mm would make. No stock row is added for a plain page.
    void stationeryOkHandsThePageBack()
    {
        PaperFixture f;
        CDocument doc = stationeryPage();
        const int stocks = f.count(QStringLiteral("LabelDefinitions"));
        onNextModal([&](QDialog *d) {
            auto *dlg = static_cast<frmPageSetup *>(d);
            QVERIFY(QTest::qWaitForWindowActive(dlg));
            dlg->tabSetup->setCurrentIndex(3);
            typeInto(dlg->sngMargin[1], QStringLiteral("0.75"));
            // Showing the margins in millimetres stores none of them.
            dlg->optUnitsOfMeasure[1]->click();
            typeInto(dlg->sngMargin[2], QStringLiteral("10"));
            dlg->cmdButton[0]->click();
        });
        qint32 paperID = -1;
        QString description;
        QVERIFY(frmPageSetup::Setup_Paper(paperID, f.partyID, description, PaperStationery, &doc));
        QCOMPARE(doc.BottomMargin, 1080.0f);
        QCOMPARE(doc.LeftMargin, 567.0f);
        QCOMPARE(doc.TopMargin, 1440.0f);
        QCOMPARE(doc.RightMargin, 1440.0f);
        QCOMPARE(doc.UnitsOfMeasure, 1);
        QVERIFY(description.isEmpty());
        QCOMPARE(f.count(QStringLiteral("LabelDefinitions")), stocks);
    }

    // A document that names a stock takes its sizes, paper and units from the stored row, so the
    // letter page set up here is overwritten. The printer is replaced as well: "Elsewhere" does
    // not survive the opening.
    void openingWithACardStockLoadsIt()
    {
        PaperFixture f;
        CDocument doc = stationeryPage();
        doc.MultiplePerPage = true;
        doc.ManufacturerID = 2;
        doc.LabelID = 21;
        doc.PrinterName = QStringLiteral("Elsewhere");
        Open o(-1, PaperStationery, doc);
        QVERIFY(o.dialog.chkMultiple->isChecked());
        QVERIFY(o.dialog.tabSetup->isTabShown(2) && !o.dialog.tabSetup->isTabShown(3));
        QCOMPARE(o.dialog.cboManufacturer->currentText(), QStringLiteral("Generic A4 Sheets"));
        QCOMPARE(o.dialog.cboPartNumbers->currentData().toInt(), 21);
        // Expected values are read from the database instead of being written out here. Stock 21
        // has to exist in the fixture, because the result is dereferenced at once.
        const LabelStock stored = *PaperStore(*f.db).stock(21);
        QCOMPARE(doc.LabelHeight, stored.LabelHeight);
        QCOMPARE(doc.NumberAcross, stored.NumberAcross);
        QCOMPARE(doc.PaperSize, stored.PaperSize);
        QCOMPARE(doc.UnitsOfMeasure, stored.UnitsOfMeasure);
        QVERIFY(o.dialog.optUnitsOfMeasure[stored.UnitsOfMeasure]->isChecked());
        QCOMPARE(doc.PrinterName, QStringLiteral("Office"));

        // Clearing the box goes back to the page margins.
        o.dialog.chkMultiple->click();
        QCOMPARE(doc.ManufacturerID, 0);
        QCOMPARE(doc.LabelID, 0);
        QVERIFY(!doc.MultiplePerPage);
        QVERIFY(o.dialog.tabSetup->isTabShown(3) && !o.dialog.tabSetup->isTabShown(2));
    }

    // Switching to a maker that has no stock must clear what the previous stock left behind: the
    // lengths go to 0, the count across to 1 and the units to inches.
    void aMakerWithoutCardStockEmptiesTheStock()
    {
        PaperFixture f;
        const qint32 maker = f.insert(QStringLiteral("INSERT INTO LabelManufacturers (Manufacturer) VALUES ('Bare')"));
        // The stock loaded first was entered in millimetres.
        f.db->Execute(QStringLiteral("UPDATE LabelDefinitions SET UnitsOfMeasure = 1 WHERE ManufacturerID = 1"));
        CDocument doc = stationeryPage();
        Open o(-1, PaperStationery, doc);
        o.dialog.chkMultiple->click();
        QCOMPARE(doc.ManufacturerID, 1); // not in the list: the first maker
        QVERIFY(doc.LabelID > 0);
        // The page came in with units 0, so seeing 1 first proves that the 0 checked further down
        // is a reset and not a value that was never changed.
        QCOMPARE(doc.UnitsOfMeasure, 1);
        // The new maker's place in the list is not known, so it is looked up by the ID stored as
        // the entry's data.
        choose(o.dialog.cboManufacturer, o.dialog.cboManufacturer->findData(maker));
        QCOMPARE(o.dialog.cboPartNumbers->count(), 0);
        QCOMPARE(doc.LabelID, 0);
        QCOMPARE(doc.UnitsOfMeasure, 0);
        QCOMPARE(doc.NumberAcross, 1);
        QCOMPARE(doc.LabelHeight, 0.0f);
        QVERIFY(doc.Description.isEmpty() && o.dialog.txtDescription->text().isEmpty());
        QCOMPARE(o.dialog.sngLabelDim[3]->value(), 0.0);
    }

    // A typed part number that matches a stock loads it; one that matches none starts a blank
    // stock under the same maker. LabelID is -1 while the new stock is unsaved and holds the new
    // row's ID after OK.
    void typedPartNumberMakesANewCardStock()
    {
        PaperFixture f;
        CDocument doc = stationeryPage();
        doc.MultiplePerPage = true;
        doc.ManufacturerID = 1;
        doc.LabelID = 10;
        Open o(-1, PaperStationery, doc);
        o.dialog.tabSetup->setCurrentIndex(2);
        // Type-ahead completes a part number and loads that stock.
        typeInto(o.dialog.cboPartNumbers, QStringLiteral("2"));
        QCOMPARE(doc.LabelID, 11);
        typeInto(o.dialog.cboPartNumbers, QStringLiteral("Q9"));
        // The values of stock 11 must not carry over into Q9, so the fields are emptied and the
        // first length reads 0.
        QVERIFY(o.dialog.txtDescription->text().isEmpty());
        QCOMPARE(o.dialog.sngLabelDim[0]->value(), 0.0);
        QVERIFY(o.dialog.cmdButton[0]->isEnabled());
        typeInto(o.dialog.sngLabelDim[0], QStringLiteral("2"));
        o.dialog.txtDescription->setFocus();
        QCOMPARE(doc.LabelID, -1);
        QCOMPARE(doc.PartNumber, QStringLiteral("Q9"));
        const int stocks = f.count(QStringLiteral("LabelDefinitions"));
        o.dialog.cmdButton[0]->click();
        QVERIFY(o.dialog.accepted());
        QCOMPARE(f.count(QStringLiteral("LabelDefinitions")), stocks + 1);
        ado::Recordset rs = f.db->Open(QStringLiteral("SELECT * FROM LabelDefinitions WHERE LabelID = ?"), {doc.LabelID});
        // Stock added in stationery mode is marked TentCard. The height of 2 inches typed above is
        // stored as 2880 twips.
        QVERIFY(rs["TentCard"].toBool());
        QCOMPARE(rs["PartNumber"].toString(), QStringLiteral("Q9"));
        QCOMPARE(rs["LabelHeight"].toDouble(), 2880.0);
        QCOMPARE(rs["ManufacturerID"].toInt(), 1);
    }

    // A typed maker is inserted as the focus leaves the list, before OK. The row gets the trimmed
    // name, while the list entry keeps the spaces as typed.
    void aTypedMakerIsStoredOnceAndNotOnCancel()
    {
        PaperFixture f;
        CDocument doc = stationeryPage();
        Open o(-1, PaperStationery, doc);
        o.dialog.chkMultiple->click();
        o.dialog.tabSetup->setCurrentIndex(2);
        const int makers = f.count(QStringLiteral("LabelManufacturers"));
        typeInto(o.dialog.cboManufacturer, QStringLiteral(" Zed Cards "));
        o.dialog.txtDescription->setFocus();
        QCOMPARE(f.count(QStringLiteral("LabelManufacturers")), makers + 1);
        QCOMPARE(f.value(QStringLiteral("SELECT Manufacturer FROM LabelManufacturers WHERE ManufacturerID = ?"),
                         {doc.ManufacturerID})
                     .toString(),
                 QStringLiteral("Zed Cards"));
        QVERIFY(o.dialog.cboManufacturer->findText(QStringLiteral(" Zed Cards ")) >= 0);
        QCOMPARE(o.dialog.cboPartNumbers->count(), 0);
        // Leaving the list again, or typing a maker that is there, adds nothing.
        o.dialog.cboManufacturer->setFocus();
        o.dialog.txtDescription->setFocus();
        // Differs from the stored name in case alone and must be matched to it. The blank text
        // that follows must not become a maker either.
        typeInto(o.dialog.cboManufacturer, QStringLiteral("zed cards"));
        o.dialog.txtDescription->setFocus();
        typeInto(o.dialog.cboManufacturer, QStringLiteral("   "));
        o.dialog.txtDescription->setFocus();
        QCOMPARE(f.count(QStringLiteral("LabelManufacturers")), makers + 1);
        typeInto(o.dialog.cboManufacturer, QStringLiteral("Never Kept"));
        // The focus reaches Cancel first, as it does with a mouse click. Leaving the list towards
        // Cancel must not store the typed name, unlike leaving it towards another field. "Zed
        // Cards", stored earlier, stays counted.
        o.dialog.cmdButton[1]->setFocus();
        o.dialog.cmdButton[1]->click();
        QCOMPARE(f.count(QStringLiteral("LabelManufacturers")), makers + 1);
    }

    void dimensionsHelpCloses()
    {
        frmLabelDimensions help;
        help.show();
        QVERIFY(QTest::qWaitForWindowActive(&help));
        QTest::keyClick(&help, Qt::Key_Return);
        QVERIFY(!help.isVisible());
        help.show();
        help.close();
        // QDialog's own handling of close() ends in a rejected result, so Accepted shows that this
        // window treats closing like its button.
        QCOMPARE(help.result(), int(QDialog::Accepted));
        QVERIFY(help.Picture1->width() > 300);
    }
};

// The class carries Q_OBJECT inside a .cpp, so the moc file has to be included after it.
CELEBRIX_TEST_CLASS(StockSetupTest)
#include "tst_StockSetup.moc"
