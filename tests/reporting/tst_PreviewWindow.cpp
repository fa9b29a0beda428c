/*
 * Drives the report preview window through its menu actions and tools, and checks the viewer's
 * state, the print jobs, the exported files and the messages. Dialogs never wait for a user: a
 * test queues the answers first, triggers the action, and then reads what was shown. Most tests
 * hand a list of people to RunReport and let runShown show the window and wait for the finished
 * pages. Tests that print start the fake printers and the print dialog script themselves, and copy
 * the records they need before stopping them.
 */
#include "../reportengine/SmallData.h"
#include "Fixtures.h"
#include "ModalHelper.h"
#include "reporting/PageView.h"
#include "TestRegistry.h"
#include "appinfo.h"
#include "filedialog.h"
#include "reporting/frmPreview.h"
#include "reporting/frmTextExportOptions.h"
#include "msgbox.h"
#include "printer/PrintDialog.h"
#include "printer/Printers.h"

#include <QAction>
#include <QCheckBox>
#include <QFile>
#include <QLineEdit>
#include <QListWidget>
#include <QPrinter>
#include <QPushButton>
#include <QStandardPaths>
#include <QTemporaryDir>
#include <QTest>
#include <QTimer>
#include <QToolBar>

#include <limits>

using reportengine::PrinterSettings;
using reportengine::ReportDesign;

namespace {

// A list of people, one a line, on as many pages as the rows fill.
std::unique_ptr<ReportDesign> peopleReport(const SmallData &data)
{
    // The caller owns the report until it moves it into RunReport; from then on the tests reach it
    // through preview.Report().
    auto report = std::make_unique<ReportDesign>();
    report->DataControl().ConnectionString = data.connectionString();
    report->DataControl().Source = QStringLiteral("SELECT Name FROM People ORDER BY ID");
    report->PageHeader().Height = 400;
    report->PageHeader().AddLabel(QStringLiteral("lblTitle"), QStringLiteral("People of the list"), 0, 0, 5000, 300);
    report->Detail().Height = 300;
    report->Detail().AddField(QStringLiteral("txtName"), QStringLiteral("Name"), 0, 0, 3000, 270);
    return report;
}

// Finds a tool by its exact caption and returns the first match, or null when there is none. The
// callers trigger the result directly, so a caption changed in the window has to be changed in
// these tests too.
QAction *tool(frmPreview &preview, const QString &caption)
{
    for (QAction *action : preview.arvPreview->Tools())
        if (action->text() == caption)
            return action;
    return nullptr;
}

// Shows the window and keeps the event loop turning until the run is over. RunReport must come
// first, or there is no report to wait for. Having stopped is not enough, since a run that has not
// begun is not running either; the page check tells the two apart. A run that fails without pages
// would use up the whole wait, so the failure test does not use this helper.
void runShown(frmPreview &preview)
{
    preview.show();
    QTRY_VERIFY(preview.Report() && !preview.Report()->Running() && !preview.Report()->Pages().empty());
}

// A file that cannot be opened reads as empty text, so a missing export fails the caller's content
// check without a separate test for existence.
QString readAll(const QString &path)
{
    QFile file(path);
    return file.open(QIODevice::ReadOnly) ? QString::fromUtf8(file.readAll()) : QString();
}

} // namespace

class PreviewWindowTest : public QObject
{
    Q_OBJECT

    std::unique_ptr<testsupport::ScriptedDialogs> m_dialogs;

private slots:
    void initTestCase() { testsupport::initialiseProcess(); }
    // Each test gets new scripted dialogs, and cleanup destroys them before the next are made.
    // Assigning over a live object would construct the new one before the old one is gone.
    void init() { m_dialogs = std::make_unique<testsupport::ScriptedDialogs>(); }
    void cleanup()
    {
        m_dialogs.reset();
    }

    void loadSetsTheToolsAndMenus()
    {
        frmPreview preview;
        QCOMPARE(preview.windowTitle(), QStringLiteral("Report Preview"));
        const QList<QAction *> tools = preview.arvPreview->Tools();
        QCOMPARE(tools.at(1)->text(), QStringLiteral("Print"));
        QCOMPARE(tools.at(1)->property("toolId").toInt(), 999);
        QCOMPARE(tools.last()->text(), QStringLiteral("Cancel"));
        QVERIFY(preview.miVToolbar->isChecked());
        QVERIFY(!preview.miVTOC->isChecked());
        // The check mark and the panel are separate states, so both are compared after switching
        // on and again after switching off.
        preview.miVTOC->trigger();
        QVERIFY(preview.miVTOC->isChecked());
        QVERIFY(preview.arvPreview->TableOfContentsShown());
        preview.miVTOC->trigger();
        QVERIFY(!preview.miVTOC->isChecked());
        QVERIFY(!preview.arvPreview->TableOfContentsShown());
        preview.miVToolbar->trigger();
        QVERIFY(!preview.arvPreview->ToolbarShown());
        // Cancel without a report does nothing.
        tool(preview, QStringLiteral("Cancel"))->trigger();
        QVERIFY(msgbox::script::prompts().isEmpty());
    }

    void runShowsThePagesAsTheyCome()
    {
        // 120 rows of 300 twips come to 36000, more than two A4 pages of 16838, so there are at
        // least three pages even before the page headers are counted.
        SmallData data(120);
        frmPreview preview;
        preview.RunReport(peopleReport(data), 0);
        QCOMPARE(preview.windowTitle(), QStringLiteral("Print Preview"));
        QCOMPARE(preview.arvPreview->Zoom(), 75);
        runShown(preview);
        const int pages = int(preview.Report()->Pages().size());
        QVERIFY(pages >= 3);
        QCOMPARE(preview.arvPreview->TableOfContents()->count(), pages);
        QCOMPARE(preview.arvPreview->View()->pageCount(), pages);
        // Pages count from zero: with three pages the last is 2, and one step back gives 1. The
        // second step is read from the table of contents, which shows that its current row follows
        // the viewer.
        tool(preview, QStringLiteral("Last Page"))->trigger();
        QCOMPARE(preview.arvPreview->View()->currentPage(), pages - 1);
        tool(preview, QStringLiteral("Previous Page"))->trigger();
        QCOMPARE(preview.arvPreview->TableOfContents()->currentRow(), pages - 2);
        tool(preview, QStringLiteral("Zoom In"))->trigger();
        QCOMPARE(preview.arvPreview->Zoom(), 100);
    }

    // While the run goes on, the viewer offers the pages that are done and
    // never the one still being laid out.
    void theViewerShowsOnlyFinishedPages()
    {
        SmallData data(400);
        frmPreview preview;
        preview.RunReport(peopleReport(data), 0);
        ReportDesign *report = preview.Report();
        int added = 0;
        // Connected before the window is shown, so the first page is counted too. The index starts
        // at zero, so page index 4 means that five pages are done.
        connect(report, &ReportDesign::PageAdded, this, [&added](int index) { added = index + 1; });
        int checks = 0, overtaken = 0;
        QTimer watch;
        // An interval of zero fires whenever the event loop has nothing else to do, which compares
        // the viewer with the count many times between pages. Differences are only counted here,
        // because a failed QCOMPARE would return from the lambda and not from the test.
        connect(&watch, &QTimer::timeout, this, [&] {
            if (!report->Running())
                return;
            ++checks;
            if (preview.arvPreview->View()->pageCount() != added || preview.arvPreview->TableOfContents()->count() != added)
                ++overtaken;
        });
        watch.start(0);
        runShown(preview);
        watch.stop();
        // Without a check made during the run, the zero below would prove nothing.
        QVERIFY(checks > 0);
        QCOMPARE(overtaken, 0);
        QCOMPARE(preview.arvPreview->View()->pageCount(), int(report->Pages().size()));
    }

    void cancelStopsARunningReportAndCloses()
    {
        // 3000 rows of 300 twips would fill more than 50 A4 pages, so fewer than ten at the end
        // shows that the run was cut short.
        SmallData data(3000);
        frmPreview preview;
        preview.RunReport(peopleReport(data), 0);
        ReportDesign *report = preview.Report();
        QAction *cancel = tool(preview, QStringLiteral("Cancel"));
        // Cancelling from the signal of the first page makes sure the report is still running at
        // that moment, whatever the speed of the machine. The index test keeps a later page from
        // triggering it again.
        connect(report, &ReportDesign::PageAdded, this, [cancel](int index) {
            if (index == 0)
                cancel->trigger();
        });
        // Queued before the window is shown, because the message comes up while the event loop
        // turns in the wait below.
        msgbox::script::answer(vbOK);
        preview.show();
        QTRY_VERIFY(!preview.isVisible());
        // Closing only hides the window, which lives on the stack, so its report can still be
        // asked.
        QVERIFY(report->Stopped());
        QCOMPARE(msgbox::script::prompts(), QStringList({"Report Canceled"}));
        QVERIFY(report->Pages().size() < 10);
    }

    void printsThroughThePrintDialog()
    {
        SKIP_WITHOUT_PDFTOTEXT();
        QTemporaryDir dir;
        printer::fake::start();
        printer::fake::setOutputFolder(dir.path());
        printer::fake::install(printer::fake::OfficePrinter(QStringLiteral("Office")));
        printer::fake::setDefault(QStringLiteral("Office"));
        printdialog::script::start();
        // The answers are used in the order they are queued: the Print tool gets the cancel, the
        // Print menu gets two copies of page 2 only.
        printdialog::script::cancel();
        printdialog::script::answer({QStringLiteral("Office"), 2, false, 2, 2});
        SmallData data(120);
        frmPreview preview;
        preview.RunReport(peopleReport(data), 0);
        // Set before the run, so the pages are laid out in landscape and the job must arrive with
        // the same orientation.
        preview.Report()->Printer().Orientation = PrinterSettings::Landscape;
        runShown(preview);
        tool(preview, QStringLiteral("Print"))->trigger();
        // The cancelled dialog must not have left a job behind.
        QVERIFY(printer::fake::jobs().isEmpty());
        preview.miFPrint->trigger();
        const QList<printdialog::ShownPrint> shown = printdialog::script::shown();
        printdialog::script::stop();
        QCOMPARE(shown.size(), 2);
        QCOMPARE(shown.at(0).start.printerName, QStringLiteral("Office"));
        QCOMPARE(shown.at(0).maxPage, int(preview.Report()->Pages().size()));
        QCOMPARE(printer::fake::jobs().size(), 1);
        const printer::fake::Job job = printer::fake::jobs().first();
        printer::fake::stop();
        QCOMPARE(job.deviceName, QStringLiteral("Office"));
        QCOMPARE(job.orientation, 2);
        QCOMPARE(job.copies, 2);
        const testsupport::PdfText pdf = testsupport::readPdf(job.outputFile);
        QVERIFY2(pdf.failure.isEmpty(), qPrintable(pdf.failure));
        const QString &text = pdf.text;
        QVERIFY2(text.contains(QStringLiteral("People of the list")), qPrintable(text));
        // Adams is the first row and so stands on page 1; its absence shows that the page range
        // was kept.
        QVERIFY(!text.contains(QStringLiteral("Adams")));
        // One form feed is one page: the two copies are a setting of the job and do not repeat the
        // page in the file.
        QCOMPARE(text.count(u'\f'), 1);
        QVERIFY(msgbox::script::prompts().isEmpty());
    }

    void printingOnAPrinterThatIsGoneSaysSo()
    {
        printer::fake::start();
        printer::fake::install(printer::fake::OfficePrinter(QStringLiteral("Office")));
        printdialog::script::start();
        // The scripted dialog names a printer that was never installed, which stands for one that
        // disappears after being chosen.
        printdialog::script::answer({QStringLiteral("Gone"), 1, true, 0, 0});
        SmallData data;
        frmPreview preview;
        preview.RunReport(peopleReport(data), 0);
        runShown(preview);
        msgbox::script::answer(vbOK);
        preview.miFPrint->trigger();
        printdialog::script::stop();
        printer::fake::stop();
        QCOMPARE(msgbox::script::prompts().size(), 1);
        // Only the fixed start is compared, as the rest depends on the error raised.
        QVERIFY(msgbox::script::prompts().first().startsWith(QStringLiteral("An unexpected error has occurred: ")));
        QCOMPARE(msgbox::script::shown().first().buttons, int(vbExclamation));
    }

    // Without a printer the report prints to a PDF file: the dialog opens
    // on the PDF output, and the file is asked for, named after the report.
    void withoutAPrinterItPrintsToPdf()
    {
        if (QStandardPaths::findExecutable(QStringLiteral("pdftotext")).isEmpty())
            QSKIP("pdftotext (poppler-utils) is not installed");
        QTemporaryDir dir;
        const QString file = dir.filePath(QStringLiteral("people.pdf"));
        // No printer is installed in the fake, so the PDF output is the one thing left to print
        // on.
        printer::fake::start();
        printdialog::script::start();
        printdialog::script::answer({printer::PdfPrinter(), 1, true, 0, 0});
        // Printing to PDF opens two dialogs in turn, first the print dialog and then the one for
        // the file, and each takes its answer from its own script.
        filedialog::script::answer(file);
        SmallData data;
        frmPreview preview;
        preview.RunReport(peopleReport(data), 0);
        runShown(preview);
        preview.miFPrint->trigger();
        const QList<printdialog::ShownPrint> shown = printdialog::script::shown();
        const QList<printer::fake::Job> jobs = printer::fake::jobs();
        printdialog::script::stop();
        printer::fake::stop();
        QVERIFY(msgbox::script::prompts().isEmpty());
        QCOMPARE(shown.size(), 1);
        QCOMPARE(shown.first().start.printerName, printer::PdfPrinter());
        QCOMPARE(filedialog::script::shown().size(), 1);
        // What the script records as the folder is the whole path the dialog opens on, suggested
        // file name included.
        QVERIFY(filedialog::script::shown().first().folder.endsWith(QStringLiteral("/Celebrix report.pdf")));
        QCOMPARE(jobs.size(), 1);
        QCOMPARE(jobs.first().outputFile, file);
        SKIP_WITHOUT_PDFTOTEXT();
        const testsupport::PdfText pdf = testsupport::readPdf(file);
        QVERIFY2(pdf.failure.isEmpty(), qPrintable(pdf.failure));
        QVERIFY2(pdf.text.contains(QStringLiteral("People of the list")), qPrintable(pdf.text));
    }

    // With nothing to print on, not even PDF output, Print says so instead
    // of offering an empty list of printers.
    void printingWithNoPrinterInstalledSaysSo()
    {
        printer::fake::start();
        // Starting the fake leaves the PDF output on offer, as the test above relies on, so it has
        // to be switched off as well.
        printer::fake::setPdfOutput(false);
        printdialog::script::start();
        SmallData data;
        frmPreview preview;
        preview.RunReport(peopleReport(data), 0);
        runShown(preview);
        preview.miFPrint->trigger();
        // No answer was queued for the print dialog, since none may open; the count is taken
        // before the script stops.
        const int dialogs = int(printdialog::script::shown().size());
        printdialog::script::stop();
        printer::fake::stop();
        QCOMPARE(dialogs, 0);
        QCOMPARE(msgbox::script::prompts(),
                 QStringList{"You do not have any printers installed.  Please install a printer before proceeding."});
        QCOMPARE(msgbox::script::shown().first().title, appinfo::ProductName());
    }

    // A printer that cannot take the job (here: its output cannot be
    // opened) is the printer message, from the menu and the print tool.
    void aJobThePrinterCannotTakeSaysSo_data()
    {
        QTest::addColumn<QString>("through");
        QTest::newRow("print menu") << "menu";
        QTest::newRow("print tool") << "tool";
    }
    void aJobThePrinterCannotTakeSaysSo()
    {
        QFETCH(QString, through);
        QTemporaryDir dir;
        printer::fake::start();
        // The folder is named but not created, so the printer exists while its output file cannot
        // be opened.
        printer::fake::setOutputFolder(dir.filePath(QStringLiteral("unplugged")));
        printer::fake::install(printer::fake::OfficePrinter(QStringLiteral("Office")));
        printdialog::script::start();
        printdialog::script::answer({QStringLiteral("Office"), 1, true, 0, 0});
        SmallData data;
        frmPreview preview;
        preview.RunReport(peopleReport(data), 0);
        runShown(preview);
        msgbox::script::answer(vbOK);
        if (through == QLatin1String("menu"))
            preview.miFPrint->trigger();
        else
            tool(preview, QStringLiteral("Print"))->trigger();
        printdialog::script::stop();
        const int jobs = int(printer::fake::jobs().size());
        printer::fake::stop();
        // The job is still recorded, so the failure came from the printer at work and not from
        // looking it up, which has a different message.
        QCOMPARE(jobs, 1);
        QCOMPARE(msgbox::script::prompts(), QStringList({"An error has occurred while printing.  Make sure that the printer is on-line."}));
        QCOMPARE(msgbox::script::shown().first().buttons, int(vbExclamation));
        QCOMPARE(msgbox::script::shown().first().title, appinfo::ProductName());
        // A failed print leaves the preview open, so the user can try again.
        QVERIFY(preview.isVisible());
    }

    void exportsAskForTheFileAndWriteIt()
    {
        QTemporaryDir dir;
        SmallData data;
        frmPreview preview;
        preview.RunReport(peopleReport(data), 0);
        runShown(preview);
        const QString pdf = dir.filePath(QStringLiteral("list.PDF"));
        const QString xlsx = dir.filePath(QStringLiteral("list.xlsx"));
        // Six answers for six triggers, in the same order: the cancel and list.PDF go to the PDF
        // export, the two xlsx names to Excel, and the last two to HTML and RTF.
        filedialog::script::cancel();
        filedialog::script::answer(pdf);
        filedialog::script::answer(xlsx);
        filedialog::script::answer(dir.filePath(QStringLiteral("again.xlsx")));
        filedialog::script::answer(dir.filePath(QStringLiteral("page.HTM")));
        filedialog::script::answer(dir.filePath(QStringLiteral("list.RTF")));
        preview.miFPDFExport->trigger();
        // The cancelled dialog must leave the folder empty, before the second PDF export writes to
        // it.
        QCOMPARE(QDir(dir.path()).entryList(QDir::Files), QStringList());
        preview.miFPDFExport->trigger();
        preview.miFExcelExport->trigger();
        preview.miFExcelExport->trigger();
        preview.miFHTMLExport->trigger();
        preview.miFRTFExport->trigger();
        const QList<filedialog::ShownFileDialog> shown = filedialog::script::shown();
        QCOMPARE(shown.size(), 6);
        QCOMPARE(shown.at(0).title, QStringLiteral("Export to PDF"));
        QCOMPARE(shown.at(2).filter, QStringLiteral("Excel Format (*.xlsx)"));
        // Index 2 is the first Excel export. It opens without a path although a PDF was saved just
        // before, while the second, at index 3, opens on the workbook saved last.
        QCOMPARE(shown.at(2).folder, QString());
        QCOMPARE(shown.at(3).folder, xlsx);
        QCOMPARE(shown.at(4).title, QStringLiteral("Export to HTML"));
        // Without pdftotext the content cannot be read, and this check then passes on its own.
        QVERIFY(!testsupport::hasPdfToText() || testsupport::readPdf(pdf).text.contains(QStringLiteral("Carter")));
        QVERIFY(QFile::exists(xlsx));
        QVERIFY(readAll(dir.filePath(QStringLiteral("page.HTM"))).contains(QStringLiteral("Chen")));
        QVERIFY(readAll(dir.filePath(QStringLiteral("list.RTF"))).contains(QStringLiteral("Avery")));
        QVERIFY(msgbox::script::prompts().isEmpty());

        // The folder does not exist, so the file cannot be created; the failure must be reported
        // in exactly one message.
        filedialog::script::answer(dir.filePath(QStringLiteral("no/such/folder/x.PDF")));
        msgbox::script::answer(vbOK);
        preview.miFPDFExport->trigger();
        QCOMPARE(msgbox::script::prompts().size(), 1);
        QVERIFY(msgbox::script::prompts().first().startsWith(QStringLiteral("An error has occurred : ")));
    }

    // A name typed without an extension is saved with the format's.
    void exportsAddTheFormatsExtension_data()
    {
        QTest::addColumn<QString>("format");
        QTest::addColumn<QString>("typed");
        QTest::addColumn<QString>("saved");
        QTest::newRow("PDF") << "PDF" << "invoice" << "invoice.PDF";
        QTest::newRow("Excel") << "Excel" << "invoice" << "invoice.xlsx";
        QTest::newRow("HTML") << "HTML" << "invoice" << "invoice.HTM";
        QTest::newRow("RTF") << "RTF" << "invoice" << "invoice.RTF";
        // A name that already has a suffix is kept, even one that is not the format's: invoice.v2
        // does not become invoice.v2.PDF.
        QTest::newRow("an extension of the user's") << "PDF" << "invoice.v2" << "invoice.v2";
    }
    void exportsAddTheFormatsExtension()
    {
        QFETCH(QString, format);
        QFETCH(QString, typed);
        QFETCH(QString, saved);
        QTemporaryDir dir;
        SmallData data;
        frmPreview preview;
        preview.RunReport(peopleReport(data), 0);
        runShown(preview);
        filedialog::script::answer(dir.filePath(typed));
        const QHash<QString, QAction *> actions{{QStringLiteral("PDF"), preview.miFPDFExport},
                                                {QStringLiteral("Excel"), preview.miFExcelExport},
                                                {QStringLiteral("HTML"), preview.miFHTMLExport},
                                                {QStringLiteral("RTF"), preview.miFRTFExport}};
        // The hash gives null for a key it does not hold, so each format in the data rows needs an
        // entry here.
        actions.value(format)->trigger();
        QVERIFY(msgbox::script::prompts().isEmpty());
        QVERIFY(QDir(dir.path()).entryList(QDir::Files).contains(saved));
        // The name as typed must not exist beside the saved one. Where both are the same, the file
        // is meant to be there and the check is passed over.
        QVERIFY(typed == saved || !QFile::exists(dir.filePath(typed)));
    }

    void textExportTakesItsOptions()
    {
        QTemporaryDir dir;
        SmallData data;
        frmPreview preview;
        preview.RunReport(peopleReport(data), 0);
        runShown(preview);
        const QString path = dir.filePath(QStringLiteral("list.txt"));
        // Set up before the export is triggered, because trigger does not return until the modal
        // dialog has closed.
        onNextModal([&path](QDialog *dialog) {
            auto *options = qobject_cast<frmTextExportOptions *>(dialog);
            QVERIFY(!options->btnOK->isEnabled());
            // Spaces alone do not count as a file name, so OK has to stay disabled.
            options->txtFileName->setText(QStringLiteral("   "));
            QVERIFY(!options->btnOK->isEnabled());
            options->txtFileName->setText(path);
            QVERIFY(options->btnOK->isEnabled());
            options->txtFieldDelimiter->setText(QStringLiteral(";"));
            options->txtPageDelimiter->setText(QStringLiteral("#page"));
            options->chkSuppressBlank->setChecked(true);
            options->btnOK->click();
        });
        preview.miFTextExport->trigger();
        // The title comes from the page header, then the five default people one a line, then the
        // page delimiter on its own line, once because they fit on one page. The semicolon does
        // not appear, as no line has a second field to set apart.
        QCOMPARE(readAll(path), QStringLiteral("People of the list\nAdams\nAvery\nBaker\nCarter\nChen\n#page\n"));

        QFile::remove(path);
        // The second dialog must start empty: neither the file name nor the check box is carried
        // over from the export before. Cancelling with a name filled in must write nothing.
        onNextModal([](QDialog *dialog) {
            auto *options = qobject_cast<frmTextExportOptions *>(dialog);
            QVERIFY(options->txtFileName->text().isEmpty());
            QVERIFY(!options->chkSuppressBlank->isChecked());
            options->txtFileName->setText(QStringLiteral("/tmp/never.txt"));
            options->btnCancel->click();
        });
        preview.miFTextExport->trigger();
        QVERIFY(!QFile::exists(QStringLiteral("/tmp/never.txt")));
    }

    void failedRunIsShownWithItsNumber()
    {
        SmallData data;
        auto report = peopleReport(data);
        // The query names a table that does not exist, so the run fails and no page ever comes.
        // The test therefore waits for the message and not for pages.
        report->DataControl().Source = QStringLiteral("SELECT Nothing FROM Nowhere");
        msgbox::script::answer(vbOK);
        frmPreview preview;
        preview.RunReport(std::move(report), 0);
        preview.show();
        QTRY_COMPARE(msgbox::script::prompts().size(), 1);
        QVERIFY2(msgbox::script::prompts().first().startsWith(QStringLiteral("An unexpected error has occurred:\n")),
                 qPrintable(msgbox::script::prompts().first()));
        QCOMPARE(msgbox::script::shown().first().buttons, int(vbExclamation));
    }

    // RunReport takes an envelope's ID as its second argument and applies the stored paper to the
    // report at once, so the window is never shown here. The rows are stored with orientation 1,
    // yet the report must come out in landscape each time.
    void envelopeSetsThePaperInLandscape()
    {
        // Declared before the connection, so the connection is closed before the database is
        // removed.
        testsupport::TempDatabase db;
        auto cnn = db.open();
        cnn->Execute(QStringLiteral("INSERT INTO EnvelopeSetup (EnvelopeID, PrinterName, PaperBin, PaperSize, Height, Width, Orientation) "
                                    "VALUES (7, '', 4, 300, 6000, 9000, 1), (8, '', 2, 9, 1, 1, 1), "
                                    "(9, '', 4, 300, 6000.6, 9000.4, 1), (10, '', 4, 300, 1e300, -1e300, 1)"));
        // A size of the user's own is rounded to whole twips; one beyond the
        // range of whole numbers ends at its edge.
        constexpr int most = std::numeric_limits<int>::max(), least = std::numeric_limits<int>::min();
        // Envelope 7 has height 6000 and width 9000, and the page becomes 6000 wide and 9000 high.
        // Envelope 8 has another paper size, so its stored 1 by 1 is ignored and the page is A4 on
        // its side. For 9, 6000.6 rounds up to 6001 and 9000.4 down to 9000. For 10, 1e300 and
        // -1e300 end at the largest and smallest int.
        for (const auto &[id, width, height] : {std::tuple{7, 6000, 9000}, std::tuple{8, 16838, 11906}, std::tuple{9, 6001, 9000},
                                                std::tuple{10, most, least}}) {
            frmPreview preview;
            auto report = std::make_unique<ReportDesign>();
            report->Detail().AddLabel(QStringLiteral("lbl"), QStringLiteral("x"), 0, 0, 100, 100);
            preview.RunReport(std::move(report), id);
            QCOMPARE(preview.Report()->Printer().Orientation, PrinterSettings::Landscape);
            QCOMPARE(preview.Report()->Printer().PageSize(), QSize(width, height));
        }

        // A printer that is no longer installed is said once and forgotten.
        printer::fake::start();
        // The fake has just been started with no printers, so this name cannot be found.
        cnn->Execute(QStringLiteral("UPDATE EnvelopeSetup SET PrinterName = 'Old Printer' WHERE EnvelopeID = 7"));
        msgbox::script::answer(vbOK);
        {
            frmPreview preview;
            preview.RunReport(std::make_unique<ReportDesign>(), 7);
            QCOMPARE(preview.Report()->Printer().DeviceName, QString());
        }
        printer::fake::stop();
        // The earlier envelopes have no printer name, so this one message also shows that an empty
        // name raises none.
        QCOMPARE(msgbox::script::prompts().size(), 1);
        // The name is cleared in the table as well as in the report, so the next run has nothing
        // left to complain about. Null and empty text both pass, since each compares equal to an
        // empty QString.
        QCOMPARE(cnn->Scalar(QStringLiteral("SELECT PrinterName FROM EnvelopeSetup WHERE EnvelopeID = 7")).toString(), QString());
    }
};

CELEBRIX_TEST_CLASS(PreviewWindowTest)
#include "tst_PreviewWindow.moc"
