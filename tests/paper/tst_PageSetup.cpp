/*
 * Checks the page-setup dialog for envelopes against fake printers, from loading a row to saving
 * it. Tests that need the result of Setup_Paper queue their actions with onNextModal and close the
 * dialog by button 0, OK, or button 1, Cancel; the others build the dialog through Open and can
 * watch the CDocument change while it is shown. Lengths are stored in twips, 1440 to the inch, and
 * shown in inches or millimetres. Some edits are taken when a field loses the focus, so the
 * setFocus calls are part of the steps tested.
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
#include <QComboBox>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QRadioButton>
#include <QTest>

namespace {

// Separates the lines of the summary that Setup_Paper returns.
const QString Crlf = QStringLiteral("\r\n");

} // namespace

class PageSetupTest : public QObject
{
    Q_OBJECT

    struct Open
    {
        // The document comes from the caller so that a test can read it while the dialog is open.
        // Declare it before the Open object, so that it outlives the dialog.
        frmPageSetup dialog;
        Open(qint32 id, qint32 party, qint32 type, CDocument &doc) : dialog(id, party, type, doc)
        {
            dialog.show();
            QVERIFY(QTest::qWaitForWindowActive(&dialog));
        }
    };

private slots:
    void envelopeTabsOkAndSummary()
    {
        PaperFixture f;
        // Joins Office and the PDF output, which makes the three printers counted below.
        printer::fake::install({QStringLiteral("Envelopes"), {printer::StandardPaperSize(printer::PaperEnvelope10)}, {}});
        // 5940 and 13680 twips are 4.125 by 9.5 inches, the #10 envelope that paper size 20 stands
        // for; orientation 2 is landscape.
        const qint32 id = f.addEnvelope(QStringLiteral("PrinterName, PaperSize, Orientation, Height, Width"),
                                        {QStringLiteral("Office"), 20, 2, 5940, 13680});
        bool tabs = false;
        onNextModal([&](QDialog *d) {
            auto *dlg = static_cast<frmPageSetup *>(d);
            QVERIFY(QTest::qWaitForWindowActive(dlg));
            // An envelope shows only the first two of these four tabs and hides the check box. The
            // height is locked because a standard size fixes it.
            tabs = dlg->tabSetup->isTabShown(0) && dlg->tabSetup->isTabShown(1) && !dlg->tabSetup->isTabShown(2) &&
                   !dlg->tabSetup->isTabShown(3) && dlg->chkMultiple->isHidden() && dlg->cboPrinters->count() == 3 &&
                   dlg->cboPrinters->currentText() == QStringLiteral("Office") && !dlg->sngHeight->isEnabled();
            dlg->tabSetup->setCurrentIndex(1);
            // Entry 1 of the angle list is stored as 90.
            choose(dlg->cboTextAngle, 1);
            dlg->cmdButton[0]->setFocus();
            dlg->cmdButton[0]->click();
        });
        qint32 paperID = id;
        QString description;
        QVERIFY(frmPageSetup::Setup_Paper(paperID, f.partyID, description, PaperEnvelope, nullptr));
        QVERIFY(tabs);
        QCOMPARE(paperID, id);
        // 4.125 inches appears as 4.12 in the summary while the stored 5940 stays exact. Automatic
        // positions take one line each, where custom ones list two margins.
        QCOMPARE(description, QStringLiteral("Envelope Dimensions:") + Crlf + QStringLiteral("   4.12 in.  x 9.50 in.") + Crlf +
                                  QStringLiteral("Label Postion:") + Crlf + QStringLiteral("   Auto Position (Centered)") +
                                  Crlf + QStringLiteral("Return Address Position:") + Crlf +
                                  QStringLiteral("   Auto Position (Top Left)") + Crlf +
                                  QStringLiteral("Orientation: Landscape"));
        ado::Recordset rs = f.db->Open(QStringLiteral("SELECT * FROM EnvelopeSetup WHERE EnvelopeID = ?"), {id});
        QCOMPARE(rs["TextAngle"].toInt(), 90);
        QCOMPARE(rs["PrinterName"].toString(), QStringLiteral("Office"));
        QCOMPARE(rs["PaperSize"].toInt(), 20);
        QCOMPARE(rs["Height"].toDouble(), 5940.0);
        QCOMPARE(rs["Width"].toDouble(), 13680.0);
    }

    void summaryOfCustomPositionsInMillimetres()
    {
        PaperFixture f;
        // Units 1 are millimetres and orientation 1 is portrait; position 1 means custom, so the
        // margins count.
        const qint32 id = f.addEnvelope(QStringLiteral("PrinterName, UnitsOfMeasure, Orientation, ContentPosition, "
                                                       "ContentTopMargin, ContentLeftMargin, ReturnAddressPosition"),
                                        {QStringLiteral("Office"), 1, 1, 1, 2880, 5760, 1});
        onNextModal([&](QDialog *d) {
            QVERIFY(QTest::qWaitForWindowActive(d));
            static_cast<frmPageSetup *>(d)->cmdButton[0]->click();
        });
        qint32 paperID = id;
        QString description;
        QVERIFY(frmPageSetup::Setup_Paper(paperID, f.partyID, description, PaperEnvelope, nullptr));
        const QStringList lines = description.split(Crlf);
        // Nine lines: the dimensions take two, each custom position a heading and two margins, and
        // the orientation one.
        QCOMPARE(lines.size(), 9);
        // 13680 twips are 241.3 mm and 5940 are 104.8, rounded to whole millimetres. Portrait puts
        // the 241 first here, where the landscape summary begins with the shorter side.
        QCOMPARE(lines.at(1), QStringLiteral("   241 mm.  x 105 mm."));
        // 2880 twips are two inches or 50.8 mm, shown as 51; the left margin's 5760 give 101.6,
        // shown as 102.
        QCOMPARE(lines.at(3), QStringLiteral("   Top Margin: 51mm."));
        QCOMPARE(lines.at(4), QStringLiteral("   Left Margin: 102mm."));
        QCOMPARE(lines.at(6), QStringLiteral("   Top Margin: 6mm."));
        QCOMPARE(lines.at(8), QStringLiteral("Orientation: Portrait"));
    }

    // Position and margin are written to the table while the dialog is open, so Cancel does not
    // take them back; the text angle waits for OK and is dropped.
    void envelopePositionsAreSavedAsTheyAreLeft()
    {
        PaperFixture f;
        const qint32 id = f.addEnvelope(QStringLiteral("PrinterName, TextAngle"), {QStringLiteral("Office"), 0});
        bool enabled = false;
        onNextModal([&](QDialog *d) {
            auto *dlg = static_cast<frmPageSetup *>(d);
            QVERIFY(QTest::qWaitForWindowActive(dlg));
            dlg->tabSetup->setCurrentIndex(1);
            dlg->optContentPosition[1]->setFocus();
            dlg->optContentPosition[1]->click();
            enabled = dlg->sngContentTopMargin->isEnabled();
            typeInto(dlg->sngContentTopMargin, QStringLiteral("2.5"));
            // Leaving the field is what stores the margin: 2.5 inches times 1440 gives 3600.
            dlg->sngContentLeftMargin->setFocus();
            choose(dlg->cboTextAngle, 1);
            dlg->cmdButton[1]->setFocus();
            dlg->cmdButton[1]->click();
        });
        qint32 paperID = id;
        QString description;
        QVERIFY(!frmPageSetup::Setup_Paper(paperID, f.partyID, description, PaperEnvelope, nullptr));
        QVERIFY(enabled);
        ado::Recordset rs = f.db->Open(QStringLiteral("SELECT * FROM EnvelopeSetup WHERE EnvelopeID = ?"), {id});
        QCOMPARE(rs["ContentPosition"].toInt(), 1);
        QCOMPARE(rs["ContentTopMargin"].toInt(), 3600);
        QCOMPARE(rs["TextAngle"].toInt(), 0);
        QVERIFY(description.isEmpty());
    }

    // The placement is stored without waiting for OK, so it remains after Escape has closed the
    // dialog without accepting.
    void returnAddressStoresTheChosenPlacement()
    {
        PaperFixture f;
        const qint32 id = f.addEnvelope(QStringLiteral("PrinterName"), {QStringLiteral("Office")});
        CDocument doc;
        Open o(id, f.partyID, PaperEnvelope, doc);
        o.dialog.tabSetup->setCurrentIndex(1);
        // Gives the automatic option the focus first, so that the next step really leaves it.
        o.dialog.optReturnAddress[0]->setFocus();
        // Leaving the automatic option for the custom one stores the custom one.
        o.dialog.optReturnAddress[1]->setFocus();
        o.dialog.optReturnAddress[1]->click();
        // The return margin opens for typing once the custom option is on.
        QVERIFY(o.dialog.sngReturnTopMargin->isEnabled());
        QTest::keyClick(&o.dialog, Qt::Key_Escape);
        QVERIFY(!o.dialog.isVisible() && !o.dialog.accepted());
        QCOMPARE(f.value(QStringLiteral("SELECT ReturnAddressPosition FROM EnvelopeSetup WHERE EnvelopeID = ?"), {id}).toInt(), 1);
    }

    void aFailingSaveKeepsTheDialogOpen()
    {
        PaperFixture f;
        const qint32 id = f.addEnvelope(QStringLiteral("PrinterName"), {QStringLiteral("Office")});
        bool stillOpen = false;
        onNextModal([&](QDialog *d) {
            auto *dlg = static_cast<frmPageSetup *>(d);
            QVERIFY(QTest::qWaitForWindowActive(dlg));
            // Removes the row after the dialog has loaded it, so that the save started by OK finds
            // nothing to update.
            f.db->Execute(QStringLiteral("DELETE FROM EnvelopeSetup WHERE EnvelopeID = ?"), {id});
            dlg->cmdButton[0]->click();
            // accepted() is already true here although the save failed, so the Cancel that follows
            // must still turn the result of Setup_Paper to false.
            stillOpen = dlg->isVisible() && dlg->accepted();
            dlg->cmdButton[1]->click();
        });
        qint32 paperID = id;
        QString description;
        QVERIFY(!frmPageSetup::Setup_Paper(paperID, f.partyID, description, PaperEnvelope, nullptr));
        QVERIFY(stillOpen);
        QCOMPARE(msgbox::script::prompts(), QStringList{QStringLiteral("The envelope setup was deleted by another user.")});
        QCOMPARE(msgbox::script::shown().first().buttons, int(vbOKOnly));
    }

    void envelopeThatCannotLoad_data()
    {
        QTest::addColumn<bool>("missing");
        QTest::addColumn<QString>("message");
        QTest::newRow("no row") << true << "This envelope setup no longer exists.";
        QTest::newRow("unknown size") << false
                                      << "The paper size of this envelope setup (250) is not a size this program or your "
                                         "printers know.";
    }
    void envelopeThatCannotLoad()
    {
        QFETCH(bool, missing);
        QFETCH(QString, message);
        PaperFixture f;
        // No envelope has key 999 in the fresh database, and 250 is a paper size that neither the
        // program nor the fake printer knows.
        qint32 paperID = missing ? 999 : f.addEnvelope(QStringLiteral("PaperSize"), {250});
        QString description = QStringLiteral("old");
        // No actions are queued, since the load fails before a dialog waits for input; the old
        // description is emptied rather than left standing.
        QVERIFY(!frmPageSetup::Setup_Paper(paperID, f.partyID, description, PaperEnvelope, nullptr));
        QCOMPARE(msgbox::script::prompts(), QStringList{message});
        QVERIFY(description.isEmpty());
    }

    void printerNotInstalledIsReplacedByTheFirst()
    {
        PaperFixture f;
        printer::fake::install({QStringLiteral("Second"), {printer::StandardPaperSize(printer::PaperLetter)}, {}});
        // Gone is not among the printers, so the dialog falls back to the first entry, Office, and
        // puts it in the document before OK is pressed; OK then stores it.
        const qint32 id = f.addEnvelope(QStringLiteral("PrinterName"), {QStringLiteral("Gone")});
        CDocument doc;
        doc.DocID = id;
        Open o(id, f.partyID, PaperEnvelope, doc);
        QCOMPARE(o.dialog.cboPrinters->currentText(), QStringLiteral("Office"));
        QCOMPARE(doc.PrinterName, QStringLiteral("Office"));
        o.dialog.cmdButton[0]->click();
        QCOMPARE(f.value(QStringLiteral("SELECT PrinterName FROM EnvelopeSetup WHERE EnvelopeID = ?"), {id}).toString(),
                 QStringLiteral("Office"));
    }

    void printerUninstalledWhileOpenIs5707()
    {
        PaperFixture f;
        printer::fake::install({QStringLiteral("Second"), {printer::StandardPaperSize(printer::PaperLetter)}, {}});
        const qint32 id = f.addEnvelope(QStringLiteral("PrinterName"), {QStringLiteral("Office")});
        CDocument doc;
        Open o(id, f.partyID, PaperEnvelope, doc);
        // The list was filled while Second was installed and still offers it at index 1; the
        // printer is missed only when it is chosen.
        printer::fake::remove(QStringLiteral("Second"));
        choose(o.dialog.cboPrinters, 1);
        QCOMPARE(msgbox::script::prompts(),
                 QStringList{QStringLiteral("The printer that was previously selected is no longer available.")});
        QCOMPARE(msgbox::script::shown().first().buttons, int(vbInformation));
        // Office and the PDF output remain after the refill, and neither is selected, so the
        // planner has to choose again.
        QCOMPARE(o.dialog.cboPrinters->count(), 2);
        QCOMPARE(o.dialog.cboPrinters->currentIndex(), -1);
        // The lists of the printer chosen before stay.
        QCOMPARE(o.dialog.cboEnvelopeSizes->count(), printer::fake::OfficePrinter({}).sizes.size());
    }

    void printerSwitchRefillsSizesAndBins()
    {
        PaperFixture f;
        printer::fake::install({QStringLiteral("Second"),
                                {printer::StandardPaperSize(printer::PaperA4)},
                                {{printer::BinLower, QStringLiteral("Lower Tray"), QStringLiteral("bottom")}}});
        // Bin 4 is Manual Feed on Office; Second has only its lower tray.
        const qint32 id = f.addEnvelope(QStringLiteral("PrinterName, PaperBin"), {QStringLiteral("Office"), 4});
        CDocument doc;
        Open o(id, f.partyID, PaperEnvelope, doc);
        QCOMPARE(o.dialog.cboPaperBins->currentText(), QStringLiteral("Manual Feed"));
        choose(o.dialog.cboPrinters, 1);
        QCOMPARE(o.dialog.cboEnvelopeSizes->count(), 1);
        QCOMPARE(o.dialog.cboPaperBins->count(), 1);
        // The size not offered falls to the first, and brings its dimensions.
        QCOMPARE(doc.PaperSize, int(printer::PaperA4));
        // A4 is 210 mm across, which at 56.7 twips a millimetre gives 11907; landscape makes the
        // short side the height.
        QVERIFY(qAbs(doc.Height - 11907.0f) < 1); // landscape, as the envelope stands
        // The bin shown is not taken until the list is left.
        QCOMPARE(doc.PaperBin, 4);
        // The focus enters the bin list and leaves it again; leaving is the moment the bin shown
        // is copied to the document.
        o.dialog.cboPaperBins->setFocus();
        o.dialog.cboPrinters->setFocus();
        QCOMPARE(doc.PaperBin, int(printer::BinLower));
    }

    // A printer without paper sources offers no bin: the list and its label
    // are off while it is chosen, on again with a printer that has bins.
    void aPrinterWithoutBinsDisablesTheBinList()
    {
        PaperFixture f;
        // The empty third list leaves the plotter without paper sources.
        printer::fake::install({QStringLiteral("Plotter"), {printer::StandardPaperSize(printer::PaperA4)}, {}});
        const qint32 id = f.addEnvelope(QStringLiteral("PrinterName"), {QStringLiteral("Office")});
        CDocument doc;
        Open o(id, f.partyID, PaperEnvelope, doc);
        QVERIFY(o.dialog.cboPaperBins->isEnabled() && o.dialog.lblPaperBins->isEnabled());
        choose(o.dialog.cboPrinters, o.dialog.cboPrinters->findText(QStringLiteral("Plotter")));
        QCOMPARE(o.dialog.cboPaperBins->count(), 0);
        QVERIFY(!o.dialog.cboPaperBins->isEnabled());
        QVERIFY(!o.dialog.lblPaperBins->isEnabled());
        choose(o.dialog.cboPrinters, o.dialog.cboPrinters->findText(QStringLiteral("Office")));
        QVERIFY(o.dialog.cboPaperBins->count() > 0);
        QVERIFY(o.dialog.cboPaperBins->isEnabled() && o.dialog.lblPaperBins->isEnabled());
    }

    void userDefinedSizeKeepsItsDimensions()
    {
        PaperFixture f;
        const qint32 id = f.addEnvelope(QStringLiteral("PrinterName, PaperSize"), {QStringLiteral("Office"), 20});
        CDocument doc;
        Open o(id, f.partyID, PaperEnvelope, doc);
        // Looked up by its data value, so the test does not rely on its place in the list.
        const int own = o.dialog.cboEnvelopeSizes->findData(printer::UserDefinedPaperSize);
        choose(o.dialog.cboEnvelopeSizes, own);
        QCOMPARE(doc.PaperSize, printer::UserDefinedPaperSize);
        QVERIFY(o.dialog.sngHeight->isEnabled() && o.dialog.sngWidth->isEnabled());
        // Switching to the user-defined size keeps the dimensions of the size before, as a
        // starting point for typing.
        QCOMPARE(doc.Height, 5940.0f);
        typeInto(o.dialog.sngWidth, QStringLiteral("7"));
        // Moves on so that the typed width is taken: 7 inches are 10080 twips.
        o.dialog.sngHeight->setFocus();
        o.dialog.cmdButton[0]->click();
        QVERIFY(o.dialog.accepted());
        ado::Recordset rs = f.db->Open(QStringLiteral("SELECT * FROM EnvelopeSetup WHERE EnvelopeID = ?"), {id});
        QCOMPARE(rs["PaperSize"].toInt(), 256);
        QCOMPARE(rs["Width"].toDouble(), 10080.0);
        QCOMPARE(rs["Height"].toDouble(), 5940.0);
        // A standard size again: its dimensions, fields off.
        choose(o.dialog.cboEnvelopeSizes, 0);
        QVERIFY(!o.dialog.sngHeight->isEnabled());
        // 12240 twips are 8.5 inches, which the chosen size puts in place of the 5940 kept until
        // now.
        QCOMPARE(doc.Height, 12240.0f);
    }

    // Without a printer the PDF output is the printer: the paper sizes are
    // its own and OK stores it with the size chosen.
    void withoutAPrinterThePdfOutputIsOffered()
    {
        PaperFixture f;
        // A second start clears the Office printer that the fixture installed, so the row names a
        // printer that is gone.
        printer::fake::start();
        const qint32 id = f.addEnvelope(QStringLiteral("PrinterName, PaperSize"), {QStringLiteral("Office"), 20});
        CDocument doc;
        Open o(id, f.partyID, PaperEnvelope, doc);
        QVERIFY(msgbox::script::prompts().isEmpty());
        QCOMPARE(o.dialog.cboPrinters->count(), 1);
        QCOMPARE(o.dialog.cboPrinters->currentText(), printer::PdfPrinter());
        QVERIFY(o.dialog.cboEnvelopeSizes->isEnabled());
        QCOMPARE(o.dialog.cboEnvelopeSizes->count(), printer::PdfPrinterDescription().sizes.size());
        // Size 20 is kept, because the PDF output offers it too.
        QCOMPARE(o.dialog.cboEnvelopeSizes->currentData().toInt(), int(printer::PaperEnvelope10));
        QCOMPARE(o.dialog.cboPaperBins->count(), 0);
        QVERIFY(!o.dialog.cboPaperBins->isEnabled());
        QVERIFY(!o.dialog.lblPaperBins->isEnabled());
        choose(o.dialog.cboEnvelopeSizes, o.dialog.cboEnvelopeSizes->findData(int(printer::PaperEnvelopeDL)));
        o.dialog.cmdButton[0]->click();
        QVERIFY(o.dialog.accepted());
        ado::Recordset rs = f.db->Open(QStringLiteral("SELECT * FROM EnvelopeSetup WHERE EnvelopeID = ?"), {id});
        QCOMPARE(rs["PrinterName"].toString(), printer::PdfPrinter());
        QCOMPARE(rs["PaperSize"].toInt(), int(printer::PaperEnvelopeDL));
        // A DL envelope is 220 mm long; 220 times 56.7 is 12474 twips.
        QCOMPARE(rs["Width"].toDouble(), 12474.0);
    }

    // Only where not even PDF output can be made is there no printer.
    void noPrinterInstalledWarnsOnce()
    {
        PaperFixture f;
        printer::fake::start();
        // The restart removes Office; turning the PDF output off as well leaves the dialog with no
        // printer to offer.
        printer::fake::setPdfOutput(false);
        const qint32 id = f.addEnvelope();
        CDocument doc;
        // The dialog opens all the same after the warning, with the size and bin lists off.
        Open o(id, f.partyID, PaperEnvelope, doc);
        QCOMPARE(msgbox::script::prompts(), QStringList{QStringLiteral("You do not have any printers installed.  "
                                                                      "Please install a printer before proceeding.")});
        QVERIFY(!o.dialog.cboEnvelopeSizes->isEnabled());
        QVERIFY(!o.dialog.cboPaperBins->isEnabled());
        QVERIFY(o.dialog.isVisible());
    }

    void unitsFollowTheOption()
    {
        PaperFixture f;
        const qint32 id = f.addEnvelope(QStringLiteral("PrinterName, ContentTopMargin"), {QStringLiteral("Office"), 1440});
        CDocument doc;
        Open o(id, f.partyID, PaperEnvelope, doc);
        o.dialog.optUnitsOfMeasure[1]->click();
        QCOMPARE(doc.UnitsOfMeasure, 1);
        for (QLabel *label : o.dialog.lblUnits)
            QCOMPARE(label->text(), QStringLiteral("mm."));
        // 1440 twips are one inch or 25.4 mm, shown as 25; the height's 104.8 mm is rounded up to
        // 105.
        QCOMPARE(o.dialog.sngContentTopMargin->value(), 25.0);
        QCOMPARE(o.dialog.sngHeight->value(), 105.0);
        QCOMPARE(o.dialog.sngWidth->value(), 241.0);
        o.dialog.optUnitsOfMeasure[0]->click();
        // Inches are worked out from the stored twips and not from the rounded field: 105 mm would
        // give 4.134 instead of 4.125.
        QCOMPARE(o.dialog.sngHeight->value(), 4.125);
        QCOMPARE(o.dialog.sngContentTopMargin->value(), 1.0);
        // Showing never changes what is stored.
        QCOMPARE(doc.Height, 5940.0f);
    }
};

CELEBRIX_TEST_CLASS(PageSetupTest)
#include "tst_PageSetup.moc"
