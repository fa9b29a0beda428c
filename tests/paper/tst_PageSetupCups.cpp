/*
 * Runs the page-setup dialog against a scheduler started for this test class, so that printers,
 * sizes and bins come from real CUPS queues instead of the fakes. One scheduler is started before
 * the first test and released after the last. The test loads an envelope on one queue, switches to
 * another while a user-defined size is chosen, and checks the printer that OK stores.
 */
#include "PrivateScheduler.h"
#include "DialogDriving.h"
#include "Fixtures.h"
#include "paper/PaperType.h"
#include "TestRegistry.h"
#include "controls/Fields.h"
#include "paper/frmPageSetup.h"

#include <QPushButton>

#include <memory>

// The page-setup dialog on the printers of a real CUPS scheduler.
class PageSetupCupsTest : public QObject
{
    Q_OBJECT
private slots:
    void initTestCase()
    {
        m_scheduler = std::make_unique<PrivateScheduler>();
        START_PRIVATE_SCHEDULER(*m_scheduler);
    }
    void cleanupTestCase() { m_scheduler.reset(); }

    void envelopeOnAPdfQueue()
    {
        testsupport::TempDatabase temp;
        testsupport::ScriptedDialogs dialogs;
        ado::ConnectionPtr db = temp.open();
        // No party is set in the row; the dialog is built directly with party 0.
        db->Execute(QStringLiteral("INSERT INTO EnvelopeSetup (EnvelopeTypeID, PrinterName, PaperSize, Orientation, "
                                   "PaperBin) VALUES (1, 'Celebrix_Trays', 20, 2, 4)"));
        const qint32 id = qint32(db->LastInsertID());
        CDocument doc;
        frmPageSetup dialog(id, 0, PaperEnvelope, doc);
        dialog.show();
        QVERIFY(QTest::qWaitForWindowActive(&dialog));
        QCOMPARE(dialog.cboPrinters->currentText(), QStringLiteral("Celebrix_Trays"));
        QVERIFY(dialog.cboPrinters->findText(QStringLiteral("Celebrix_PDF")) >= 0);
        QCOMPARE(dialog.cboEnvelopeSizes->currentData().toInt(), 20);
        // A #10 envelope is 4.125 inches high when fed in landscape, shown as 4.12.
        QCOMPARE(dialog.sngHeight->text(), QStringLiteral("4.12"));
        QCOMPARE(dialog.cboPaperBins->count(), 3);
        QCOMPARE(dialog.cboPaperBins->currentData().toInt(), 4);
        choose(dialog.cboEnvelopeSizes, dialog.cboEnvelopeSizes->findData(256));
        QVERIFY(dialog.sngHeight->isEnabled());
        choose(dialog.cboPrinters, dialog.cboPrinters->findText(QStringLiteral("Celebrix_PDF")));
        QVERIFY(dialog.cboPaperBins->count() <= 1);
        // The user-defined size stays through the change of queue, unlike a standard size the new
        // printer does not offer.
        QCOMPARE(doc.PaperSize, 256);
        dialog.cmdButton[0]->click();
        QCOMPARE(db->Scalar(QStringLiteral("SELECT PrinterName FROM EnvelopeSetup WHERE EnvelopeID = ?"), {id}).toString(),
                 QStringLiteral("Celebrix_PDF"));
    }

private:
    std::unique_ptr<PrivateScheduler> m_scheduler;
};

CELEBRIX_TEST_CLASS(PageSetupCupsTest)
#include "tst_PageSetupCups.moc"
