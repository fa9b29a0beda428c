/*
 * Checks the monthly calendar page on screen and on paper. Choosing a month, year and filter fills
 * the visible grid and a second one for printing, whose cells are compared by row and weekday.
 * Printing runs either through a scripted print dialog with fake printers or straight to a PDF
 * printer, and the PDF is read back as words with positions. The fakes are started before the page
 * is built, and are stopped before the results are compared.
 */
#include "core/CDBConnection.h"
#include "FakeHost.h"
#include "controls/Fields.h"
#include "Fixtures.h"
#include "RowBuilders.h"
#include "controls/Grid.h"
#include "TestRegistry.h"
#include "events/frmMonthlyCalendar.h"
#include "msgbox.h"
#include "printer/PrintDialog.h"
#include "printer/Printers.h"

#include <QApplication>
#include <QComboBox>
#include <QPlainTextEdit>
#include <QPrinter>
#include <QProcess>
#include <QRegularExpression>
#include <QStandardPaths>
#include <QTemporaryDir>
#include <QTest>
#include <QTimer>

namespace {

// A word as pdftotext reports it; y grows downwards from the top of the page, so a larger top() is
// lower on the paper.
struct PrintedWord
{
    QString text;
    QRectF box;
};

// The words of a PDF file's first page with their boxes, in points, and the
// page's size.
QList<PrintedWord> printedWords(const QString &pdftotext, const QString &file, QSizeF &page)
{
    QProcess text;
    // The first and last page are both 1, and the final dash sends the result to standard output
    // instead of a file.
    text.start(pdftotext, {QStringLiteral("-bbox"), QStringLiteral("-f"), QStringLiteral("1"), QStringLiteral("-l"),
                           QStringLiteral("1"), file, QStringLiteral("-")});
    // If the tool fails there is no output to match: the list is empty and page keeps its value. A
    // default QSizeF is -1 by -1, so the callers' check for a page wider than high then fails.
    text.waitForFinished();
    const QString html = QString::fromUtf8(text.readAllStandardOutput());
    const QRegularExpression pageSize(QStringLiteral("<page width=\"([\\d.]+)\" height=\"([\\d.]+)\""));
    if (const auto m = pageSize.match(html); m.hasMatch())
        page = QSizeF(m.captured(1).toDouble(), m.captured(2).toDouble());
    QList<PrintedWord> words;
    // Captures 1 to 4 are the corners and 5 is the text. Character entities in the text are not
    // decoded.
    const QRegularExpression word(QStringLiteral("<word xMin=\"([\\d.]+)\" yMin=\"([\\d.]+)\" xMax=\"([\\d.]+)\" yMax=\"([\\d.]+)\">([^<]*)</word>"));
    for (auto it = word.globalMatch(html); it.hasNext();) {
        const auto m = it.next();
        words.append({m.captured(5), QRectF(QPointF(m.captured(1).toDouble(), m.captured(2).toDouble()),
                                            QPointF(m.captured(3).toDouble(), m.captured(4).toDouble()))});
    }
    return words;
}

} // namespace

using testsupport::TempDatabase;

// The two tests that read a PDF back are skipped where pdftotext is not installed; the others run
// without it.
class MonthlyCalendarPageTest : public QObject
{
    Q_OBJECT

private slots:
    // With nothing to print on, not even PDF output, Print says so and opens
    // no print dialog.
    void printingWithNoPrinterInstalledSaysSo()
    {
        TempDatabase temp;
        testsupport::ScriptedDialogs dialogs;
        printdialog::script::start();
        printer::fake::start();
        // The fake printers still offer PDF output by default, as the next test uses it, so it has
        // to be turned off to leave nothing to print on.
        printer::fake::setPdfOutput(false);
        FakeHost host;
        frmMonthlyCalendar page(host);
        page.Display();
        page.PrintCalendar();
        // What was shown is copied and the fakes are stopped before any comparison. A failed
        // QCOMPARE returns at once and would otherwise leave them active for later tests.
        const int dialogsShown = int(printdialog::script::shown().size());
        printer::fake::stop();
        printdialog::script::stop();
        QCOMPARE(dialogsShown, 0);
        QCOMPARE(msgbox::script::prompts(),
                 QStringList{"You do not have any printers installed.  Please install a printer before proceeding."});
    }

    // Without a printer the month prints to a PDF file: the dialog opens on
    // the PDF output with a file named after the job, and the month is
    // printed there in landscape under the job's name.
    void withoutAPrinterTheMonthPrintsToPdf()
    {
        if (QStandardPaths::findExecutable(QStringLiteral("pdftotext")).isEmpty())
            QSKIP("pdftotext (poppler-utils) is not installed");
        TempDatabase temp;
        testsupport::ScriptedDialogs dialogs;
        printdialog::script::start();
        printer::fake::start();
        FakeHost host;
        frmMonthlyCalendar page(host);
        page.Display();
        // Months count from 0, so 2 is March.
        page.cboMonth->setCurrentIndex(2);
        // Without clearing, the typed digits would join the current year already in the field.
        page.lngYear->clear();
        QTest::keyClicks(page.lngYear, QStringLiteral("2013"));
        QTemporaryDir dir;
        const QString file = dir.filePath(QStringLiteral("march.pdf"));
        // The answer names march.pdf, not the file the dialog proposes, so the job's output file
        // shows that the user's choice is the one followed.
        printdialog::script::answer({printer::PdfPrinter(), 1, true, 0, 0, file});
        page.PrintCalendar();
        const QList<printdialog::ShownPrint> shown = printdialog::script::shown();
        const QList<printer::fake::Job> jobs = printer::fake::jobs();
        printer::fake::stop();
        printdialog::script::stop();
        QVERIFY(msgbox::script::prompts().isEmpty());
        QCOMPARE(shown.size(), 1);
        QCOMPARE(shown.first().start.printerName, printer::PdfPrinter());
        // Just the end is compared, because the folder proposed is not fixed by the test.
        QVERIFY(shown.first().start.outputFile.endsWith(QStringLiteral("/Bright Day Events Calendar of Events: March 2013.pdf")));
        QCOMPARE(jobs.size(), 1);
        QCOMPARE(jobs.first().deviceName, printer::PdfPrinter());
        QCOMPARE(jobs.first().orientation, 2);
        QCOMPARE(jobs.first().outputFile, file);
        QSizeF paper;
        const QList<PrintedWord> words = printedWords(QStandardPaths::findExecutable(QStringLiteral("pdftotext")), file, paper);
        QVERIFY(paper.width() > paper.height());
        QStringList texts;
        for (const PrintedWord &w : words)
            texts << w.text;
        // The PDF gives the title word by word, so the words are joined with spaces before it is
        // searched for.
        QVERIFY2(texts.join(u' ').contains(QStringLiteral("Bright Day Events Calendar of Events: March 2013")), qPrintable(texts.join(u' ')));
    }

    void showsTheMonthChosenWithItsFilter()
    {
        TempDatabase temp;
        FakeHost host;
        CDBConnection db;
        ado::Connection &c = *db.DBConnection();
        const qint32 smith = testsupport::addEvent(c, QStringLiteral("Smith"), 1);
        const qint32 jones = testsupport::addEvent(c, QStringLiteral("Jones"), 2);
        // Smith's party has a time and Jones's has none, to cover both forms of the cell text.
        testsupport::addParty(c, smith, 5, {{QStringLiteral("Date"), QStringLiteral("2013-03-07")}, {QStringLiteral("Time"), QStringLiteral("19:00:00")}});
        testsupport::addParty(c, jones, 4, {{QStringLiteral("Date"), QStringLiteral("2013-03-31")}});
        frmMonthlyCalendar page(host);
        page.resize(900, 600);
        page.Display();
        QVERIFY(QTest::qWaitForWindowExposed(&page));
        const QDate today = QDate::currentDate();
        QCOMPARE(page.cboMonth->currentIndex(), today.month() - 1);
        QCOMPARE(page.lngYear->value(), today.year());
        // The page opens on Active, which hides Smith, a prospective client, until the filter is
        // changed.
        QCOMPARE(page.cboShow->currentText(), QStringLiteral("Active"));
        QCOMPARE(page.cboMonth->count(), 12);

        page.cboShow->setCurrentIndex(page.cboShow->findText(QStringLiteral("Active & Prospective")));
        page.cboMonth->setCurrentIndex(2);
        // Typing a year redraws once it has four digits.
        page.lngYear->clear();
        QTest::keyClicks(page.lngYear, QStringLiteral("201"));
        // Three digits are not yet a year, so the grid must not show March 2013 so far.
        QVERIFY(!page.vsfCalendar->text(1, 4).contains(QStringLiteral("Smith")));
        QTest::keyClicks(page.lngYear, QStringLiteral("3"));
        // March 2013 starts on a Friday, column 5 with Sunday as 0. Five empty cells and 31 days
        // make 36, one more than five weeks hold, so there are six rows. The 7th is cell 5 + 6 =
        // 11, that is row 1, column 4, and the 31st is cell 35, row 5, column 0.
        QCOMPARE(page.vsfCalendar->rowCount(), 6);
        // A prospective client's event is marked (P). The party with a time ends in a line break,
        // while the one without, on the 31st, does not.
        QCOMPARE(page.vsfCalendar->text(1, 4), QStringLiteral(" 7\n(P)Smith:Reception(7:00 PM)\n"));
        QCOMPARE(page.vsfCalendar->text(5, 0), QStringLiteral(" 31\nJones:Ceremony"));
        QCOMPARE(page.grdPrint->text(1, 4), page.vsfCalendar->text(1, 4));
        QCOMPARE(page.cboShow->currentText(), QStringLiteral("Active & Prospective"));

        page.cboShow->setCurrentIndex(page.cboShow->findText(QStringLiteral("Active")));
        // With Smith filtered out the cell falls back to the bare day number, without a line
        // break.
        QCOMPARE(page.vsfCalendar->text(1, 4), QStringLiteral(" 7"));

        // An edit gesture on a day with parties shows its whole text; the grid is never edited.
        page.vsfCalendar->startEdit(5, 0);
        QVERIFY(!page.vsfCalendar->isEditing());
        QVERIFY(page.txtTasks->isVisible());
        QCOMPARE(page.txtTasks->toPlainText(), QStringLiteral(" 31\nJones:Ceremony"));
        // A day without parties opens no text, and the one still showing for the 31st is hidden.
        page.vsfCalendar->startEdit(1, 4);
        QVERIFY(!page.txtTasks->isVisible());
    }

    // The printed month spreads over the page: seven equal columns across the
    // printable width, the weeks down to its foot.
    void printedMonthFillsThePage()
    {
        const QString pdftotext = QStandardPaths::findExecutable(QStringLiteral("pdftotext"));
        if (pdftotext.isEmpty())
            QSKIP("pdftotext (poppler-utils) is not installed");
        TempDatabase temp;
        FakeHost host;
        CDBConnection db;
        ado::Connection &c = *db.DBConnection();
        // The party has no time, so its cell text has no space in it and the PDF returns it as the
        // single word looked up below.
        testsupport::addParty(c, testsupport::addEvent(c, QStringLiteral("Smith")), 5, {{QStringLiteral("Date"), QStringLiteral("2013-03-30")}});
        frmMonthlyCalendar page(host);
        page.resize(900, 600);
        page.Display();
        page.cboMonth->setCurrentIndex(2);
        page.lngYear->clear();
        QTest::keyClicks(page.lngYear, QStringLiteral("2013"));
        QCOMPARE(page.grdPrint->rowCount(), 6);

        QTemporaryDir dir;
        const QString file = dir.filePath(QStringLiteral("calendar.pdf"));
        QPrinter printer(QPrinter::HighResolution);
        printer.setOutputFormat(QPrinter::PdfFormat);
        printer.setOutputFileName(file);
        printer.setPageOrientation(QPageLayout::Landscape);
        // The expected positions below are worked out from these same 10 mm margins, so both have
        // to change together.
        printer.setPageMargins(QMarginsF(10, 10, 10, 10), QPageLayout::Millimeter);
        page.PrintMonth(printer);

        QSizeF paper;
        const QList<PrintedWord> words = printedWords(pdftotext, file, paper);
        QVERIFY(paper.width() > paper.height());
        // Gives the box of the first word that matches exactly, or a null rectangle, which the
        // callers check before using it.
        auto find = [&](const QString &text) {
            for (const PrintedWord &w : words)
                if (w.text == text)
                    return w.box;
            return QRectF();
        };
        // 10 mm in points, at 25.4 mm and 72 points to the inch: about 28.3.
        const qreal margin = 10 / 25.4 * 72;
        // On A4 paper, 842 points wide in landscape, this is (842 - 56.7) / 7, or about 112
        // points.
        const qreal column = (paper.width() - 2 * margin) / 7;
        const QStringList days{"SUN", "MON", "TUE", "WED", "THU", "FRI", "SAT"};
        for (int c = 0; c < 7; ++c) {
            const QRectF caption = find(days[c]);
            QVERIFY2(!caption.isNull(), qPrintable(days[c]));
            // Each caption must be centred in its column to within 4 points. On A4 the middle of
            // SUN is expected near 28.3 + 56, about 84.
            QVERIFY2(qAbs(caption.center().x() - (margin + column * (c + 0.5))) < 4, qPrintable(days[c]));
        }
        // The last Saturday's party, in the last week but one, near the right
        // edge and in the lower part of the page.
        const QRectF smith = find(QStringLiteral("Smith:Reception"));
        QVERIFY(!smith.isNull());
        QVERIFY(smith.right() > paper.width() - margin - column);
        // The 30th is in the fifth of six weeks. Equal weeks over the full height would start it
        // at 4/6, about 0.67, so 0.6 leaves some tolerance.
        QVERIFY(smith.top() > paper.height() * 0.6);
        // The 31st opens the sixth week, in the page's last sixth.
        const QRectF last = find(QStringLiteral("31"));
        QVERIFY(!last.isNull());
        // In the same way the sixth week would start at 5/6, about 0.83. A month drawn at a small
        // size in the upper part of the page fails here.
        QVERIFY(last.top() > paper.height() * 0.8);
    }
};

CELEBRIX_TEST_CLASS(MonthlyCalendarPageTest)
#include "tst_MonthlyCalendarPage.moc"
