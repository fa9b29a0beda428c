/*
 * Checks what the print dialog returns, without opening a window. Each test queues scripted
 * answers, calls ShowPrinter and compares the choice that comes back with the one expected. The
 * answers pass through the same tidying as a user's, which sets page range, copies and output file
 * right. The scripts also record what was shown, so a test can tell a cancelled dialog from one
 * that never opened.
 */
#include "TestRegistry.h"
#include "msgbox.h"
#include "filedialog.h"
#include "printer/PrintDialog.h"
#include "printer/Printer.h"
#include "printer/Printers.h"

#include <QTest>

using namespace printdialog;

Q_DECLARE_METATYPE(printdialog::PrintChoice)

class PrintDialogTest : public QObject
{
    Q_OBJECT
private slots:
    void init()
    {
        // Dialog, message box and printers are all replaced before each test, so nothing waits for
        // a user and the printers of the machine play no part.
        script::start();
        msgbox::script::start();
        printer::fake::start();
        printer::fake::install(printer::fake::OfficePrinter(QStringLiteral("Office")));
    }
    void cleanup()
    {
        // Runs after a failed test as well, so the next one does not inherit its answers or
        // printers.
        printer::fake::stop();
        msgbox::script::stop();
        script::stop();
    }

    // Without a printer and without PDF output there is nothing to choose:
    // the user is told so and the dialog does not open.
    void noPrinterInstalledOpensNoDialog()
    {
        printer::fake::remove(QStringLiteral("Office"));
        printer::fake::setPdfOutput(false);
        // An answer lies ready, so a dialog that did open would return a choice. The empty result
        // and the empty record together show that none did.
        script::answer({QStringLiteral("Office"), 1, true, 0, 0});
        QVERIFY(!ShowPrinter(nullptr, {}, 1, 9).has_value());
        QVERIFY(script::shown().isEmpty());
        QCOMPARE(msgbox::script::prompts(),
                 QStringList{"You do not have any printers installed.  Please install a printer before proceeding."});
        QCOMPARE(msgbox::script::shown().first().buttons, int(vbExclamation));
    }

    // Without a printer the dialog opens on the PDF output; a choice of it
    // comes back with its file, asked for when the dialog named none
    // (Cancel there cancels the print), and a printer's choice with none.
    void thePdfOutputPrintsToAFile()
    {
        printer::fake::remove(QStringLiteral("Office"));
        filedialog::script::start();
        const QString pdf = printer::PdfPrinter();
        // With no printer installed the default is the PDF output, and the dialog starts on it
        // with a suggested file.
        const PrintChoice start{printer::DefaultPrinter(), 1, true, 1, 3, SuggestedPdfFile(QStringLiteral("Stationery"))};
        QCOMPARE(start.printerName, pdf);
        // Three answers for the three calls below. The first names its file, so no file dialog
        // follows; the other two name none and use up the two file answers in order, a path and
        // then Cancel.
        script::answer({pdf, 1, true, 0, 0, QStringLiteral("/tmp/named.pdf")});
        script::answer({pdf, 2, false, 2, 3, QString()});
        script::answer({pdf, 1, true, 0, 0, QString()});
        filedialog::script::answer(QStringLiteral("/tmp/asked.pdf"));
        filedialog::script::cancel();
        QCOMPARE(ShowPrinter(nullptr, start, 1, 3), std::optional<PrintChoice>({pdf, 1, true, 0, 0, QStringLiteral("/tmp/named.pdf")}));
        QCOMPARE(ShowPrinter(nullptr, start, 1, 3), std::optional<PrintChoice>({pdf, 2, false, 2, 3, QStringLiteral("/tmp/asked.pdf")}));
        // Cancel in the file dialog gives no choice at all, rather than a choice without a file.
        QVERIFY(!ShowPrinter(nullptr, start, 1, 3).has_value());
        QVERIFY(msgbox::script::prompts().isEmpty());
        // Three prints but only two file dialogs, since the first answer had named its file.
        QCOMPARE(filedialog::script::shown().size(), 2);
        QCOMPARE(filedialog::script::shown().first().kind, QStringLiteral("Save"));
        // The file dialog is handed the whole suggested path, file name included, and not just a
        // folder.
        QCOMPARE(filedialog::script::shown().first().folder, start.outputFile);
        QVERIFY(start.outputFile.endsWith(QStringLiteral("/Stationery.pdf")));
        filedialog::script::stop();

        printer::fake::install(printer::fake::OfficePrinter(QStringLiteral("Office")));
        script::answer({QStringLiteral("Office"), 1, true, 0, 0, QStringLiteral("/tmp/named.pdf")});
        // A real printer writes no file, so the name in the answer is dropped. The next line shows
        // that for the PDF output it is carried on to the printer object.
        QCOMPARE(ShowPrinter(nullptr, start, 1, 3)->outputFile, QString());
        QCOMPARE(ChosenPrinter({pdf, 1, true, 0, 0, QStringLiteral("/tmp/named.pdf")}).outputFile(), QStringLiteral("/tmp/named.pdf"));
    }

    void scriptedAnswersAreRecorded()
    {
        PrintChoice range{QStringLiteral("Office"), 3, false, 2, 4};
        // The range 2 to 4 lies within pages 1 to 9 and the copies are valid, so this answer has
        // to come back unchanged.
        script::answer(range);
        script::cancel();
        const PrintChoice start{QStringLiteral("Office"), 1, true, 0, 0};
        QCOMPARE(ShowPrinter(nullptr, start, 1, 9), std::optional<PrintChoice>(range));
        QVERIFY(!ShowPrinter(nullptr, start, 1, 9).has_value());
        QCOMPARE(script::shown().size(), 2);
        QCOMPARE(script::shown().first().start, start);
        QCOMPARE(script::shown().first().maxPage, 9);
        // Both calls found an answer waiting; a scripted Cancel counts as an answer too.
        QCOMPARE(script::unanswered(), 0);
        // With no answer left the dialog is cancelled, and that is counted.
        QVERIFY(!ShowPrinter(nullptr, start, 1, 9).has_value());
        QCOMPARE(script::unanswered(), 1);
    }

    void answersComeBackWithinTheDocument_data()
    {
        QTest::addColumn<PrintChoice>("answer");
        QTest::addColumn<PrintChoice>("expected");
        const QString p = QStringLiteral("Office");
        // Choosing all pages makes the range meaningless, so 3 to 5 becomes 0 to 0.
        QTest::newRow("all pages drop the range") << PrintChoice{p, 2, true, 3, 5} << PrintChoice{p, 2, true, 0, 0};
        QTest::newRow("reversed range") << PrintChoice{p, 1, false, 5, 2} << PrintChoice{p, 1, false, 2, 5};
        // The end is cut to the last page the caller names, here 9, while the start at 4 is within
        // the document and stays.
        QTest::newRow("beyond the last page") << PrintChoice{p, 1, false, 4, 40} << PrintChoice{p, 1, false, 4, 9};
        QTest::newRow("no copies is one") << PrintChoice{p, 0, true, 0, 0} << PrintChoice{p, 1, true, 0, 0};
    }
    void answersComeBackWithinTheDocument()
    {
        QFETCH(PrintChoice, answer);
        QFETCH(PrintChoice, expected);
        script::answer(answer);
        // The document has pages 1 to 9 in every row, which is what the expected ranges are
        // measured against.
        QCOMPARE(ShowPrinter(nullptr, {}, 1, 9), std::optional<PrintChoice>(expected));
    }
};

CELEBRIX_TEST_CLASS(PrintDialogTest)
#include "tst_PrintDialog.moc"
