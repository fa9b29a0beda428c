#include "Fixtures.h"
#include "ModalHelper.h"
#include "RowBuilders.h"
#include "StationeryRows.h"
#include "TestRegistry.h"
#include "appinfo.h"
#include "msgbox.h"
#include "printer/PrintDialog.h"
#include "printer/Printers.h"
#include "printing/frmPrintPreview.h"
#include "richtext/Document.h"
#include "richtext/DocumentFormats.h"
#include "richtext/MergeField.h"
#include "richtext/TextControl.h"

#include <QLabel>
#include <QPushButton>
#include <QScrollBar>
#include <QStandardPaths>
#include <QTemporaryDir>
#include <QTest>
#include <QTextBlock>
#include <QTextDocument>

using namespace testsupport;
namespace MF = richtext::MergeField;

namespace {

// A sub-event with John (who chose the beef) and Peter, and a one-page
// stationery item whose names the test ticks.
struct Preview
{
    TempDatabase temp;
    ScriptedDialogs dialogs;
    ado::ConnectionPtr db = temp.open();
    qint32 party = 0;
    qint64 smiths = 0, joneses = 0, john = 0, peter = 0;
    qint32 item = 0;
    richtext::TextControl source;

    Preview()
    {
        const qint32 event = addEvent(*db, QStringLiteral("Ball"));
        party = addParty(*db, event, qint32(addRow(*db, QStringLiteral("SubEvents"),
                                                   {{QStringLiteral("EventTypeID"), 1}, {QStringLiteral("SubEventName"), QStringLiteral("Dinner")}})));
        const qint64 smithFamily = addFamily(*db, event);
        john = addGuest(*db, smithFamily, QStringLiteral("John"), QStringLiteral("Smith"));
        smiths = addInvitation(*db, party, smithFamily);
        const QVariant beef = addRow(*db, QStringLiteral("Menu"), {{QStringLiteral("PartyID"), party}, {QStringLiteral("MenuItem"), QStringLiteral("Beef")}});
        addInvitee(*db, party, john, {{QStringLiteral("MenuID"), beef}});
        const qint64 jonesFamily = addFamily(*db, event);
        peter = addGuest(*db, jonesFamily, QStringLiteral("Peter"), QStringLiteral("Jones"));
        joneses = addInvitation(*db, party, jonesFamily);
        addInvitee(*db, party, peter);
        item = addStationeryItem(*db, party, addStationeryType(*db, QStringLiteral("Menu Card")), {});
    }

    void document(const QStringList &pieces)
    {
        source.load(richtext::DocumentFormats::storedBytes(stationeryRtf(pieces)), richtext::Format::Rtf);
        richtext::PageGeometry page = source.document().pageGeometry();
        page.width = 8640;
        page.height = 5760;
        page.left = page.top = page.right = page.bottom = 720;
        source.document().setPageGeometry(page);
        source.setZoom(50);
    }

    void tick(qint64 partyGroup, qint64 guest, const QString &lookup, const QString &label)
    {
        addStationeryText(*db, item, partyGroup, QString::number(guest), lookup, label, true);
    }
};

// The text of each page of a document, in page order.
QStringList pageTexts(const richtext::Document &document)
{
    QStringList pages(document.pageCount());
    for (QTextBlock block = document.body()->begin(); block.isValid(); block = block.next()) {
        const int page = document.pageOfPosition(block.position()) - 1;
        pages[page] += (pages[page].isEmpty() ? QString() : QStringLiteral("|")) + block.text();
    }
    return pages;
}

// How each page lays out its paragraphs, one line per paragraph: its text,
// alignment and font, and the top of each of its lines on the page (where
// its spacing puts it), with the names of a merge given as "#" so that every
// copy reads alike.
QList<QStringList> pageLayouts(const richtext::Document &document, const QStringList &names)
{
    QList<QStringList> pages(document.pageCount());
    for (QTextBlock block = document.body()->begin(); block.isValid(); block = block.next()) {
        QString text = block.text();
        for (const QString &name : names)
            text.replace(name, QStringLiteral("#"));
        const QTextCharFormat font = block.begin().atEnd() ? block.charFormat() : block.begin().fragment().charFormat();
        QStringList lines;
        for (int line = 0; line < block.layout()->lineCount(); ++line)
            lines << QString::number(qRound(document.yOnPage(block.position() + block.layout()->lineAt(line).textStart())));
        pages[document.pageOfPosition(block.position()) - 1]
            << QStringLiteral("%1 | align %2 | %3 %4%5 | y %6")
                   .arg(text)
                   .arg(int(block.blockFormat().alignment() & Qt::AlignHorizontal_Mask))
                   .arg(font.fontFamilies().toStringList().join(u','))
                   .arg(font.fontPointSize())
                   .arg(font.fontItalic() ? QStringLiteral(" italic") : QString())
                   .arg(lines.join(u' '));
    }
    return pages;
}

// The buttons' states: Next, Previous, Two Pages, Zoom In, Zoom Out, and the page label.
QString buttons(const frmPrintPreview &w)
{
    QString states;
    for (const QPushButton *b : {w.btnNext, w.btnPrevious, w.btnPages, w.btnZoomIn, w.btnZoomOut})
        states += b->isEnabled() ? u'1' : u'0';
    return states + u' ' + w.lblPage->text();
}

} // namespace

class PrintPreviewTest : public QObject
{
    Q_OBJECT
private slots:
    // Without fields the document shows at once: nothing is asked and the
    // database is not read (the item does not even exist).
    void withoutFieldsNothingIsMerged()
    {
        Preview f;
        f.document({QStringLiteral("Just a note")});
        frmPrintPreview w;
        QVERIFY(w.Prepare(f.source, 4242, false));
        QVERIFY(msgbox::script::prompts().isEmpty());
        QCOMPARE(w.Document().text(), QStringLiteral("Just a note"));
        QCOMPARE(w.Document().pageGeometry(), f.source.document().pageGeometry());
        QCOMPARE(f.source.zoom(), 50);
    }

    // Fields and no ticked name: the question; No shows nothing, Yes the
    // document with its placeholders.
    void noTickedNameAsks_data()
    {
        QTest::addColumn<int>("answer");
        QTest::newRow("No") << int(vbNo);
        QTest::newRow("Yes") << int(vbYes);
    }
    void noTickedNameAsks()
    {
        QFETCH(int, answer);
        Preview f;
        f.document({QStringLiteral("Dear "), MF::GuestName});
        addStationeryText(*f.db, f.item, f.smiths, QString::number(f.john), QStringLiteral("Smith"), QStringLiteral("John"), false);
        msgbox::script::answer(answer);
        frmPrintPreview w;
        QCOMPARE(w.Prepare(f.source, f.item, true), answer == vbYes);
        QCOMPARE(msgbox::script::prompts(),
                 QStringList({QStringLiteral("You are printing a document that contains merge fields, but you have not selected any "
                                             "names from the Merge Fields.  Would you like to continue?")}));
        QCOMPARE(msgbox::script::shown().first().buttons, vbYesNo | vbQuestion);
        QCOMPARE(msgbox::script::shown().first().title, appinfo::ProductName());
        if (answer == vbYes)
            QCOMPARE(w.Document().text(), QStringLiteral("Dear <Guest's Name Here>"));
    }

    // A copy per ticked name in Lookup order, each on a page of its own;
    // every placeholder is filled, in every field that holds it, and the
    // names keep their accents, braces and backslashes.
    void aCopyPerTickedName_data()
    {
        QTest::addColumn<QStringList>("pieces");
        QTest::addColumn<int>("names");
        QTest::addColumn<QStringList>("pages");
        const QStringList card{QStringLiteral("Dear "), MF::GuestName, QStringLiteral("\n"), QStringLiteral("Your meal: "), MF::MenuSelection};
        QTest::newRow("one name, no page break") << card << 1 << QStringList({"Dear {Zoë} \\Jones|Your meal: "});
        QTest::newRow("two names") << card << 2
                                   << QStringList({"Dear {Zoë} \\Jones|Your meal: ", "Dear John Smith|Your meal: Beef"});
        QTest::newRow("the name twice") << QStringList({MF::GuestName, QStringLiteral(" and "), MF::GuestName}) << 2
                                        << QStringList({"{Zoë} \\Jones and {Zoë} \\Jones", "John Smith and John Smith"});
        QTest::newRow("only the meal") << QStringList({QStringLiteral("Meal: "), MF::MenuSelection}) << 2
                                       << QStringList({"Meal: ", "Meal: Beef"});
    }
    void aCopyPerTickedName()
    {
        QFETCH(QStringList, pieces);
        QFETCH(int, names);
        QFETCH(QStringList, pages);
        Preview f;
        f.document(pieces);
        f.tick(f.joneses, f.peter, QStringLiteral("Jones"), QStringLiteral("{Zoë} \\Jones"));
        if (names > 1)
            f.tick(f.smiths, f.john, QStringLiteral("Smith"), QStringLiteral("John Smith"));
        const QString before = f.source.text();
        frmPrintPreview w;
        QVERIFY(w.Prepare(f.source, f.item, true));
        QVERIFY(msgbox::script::prompts().isEmpty());
        QCOMPARE(w.Document().pageCount(), names);
        QCOMPARE(pageTexts(w.Document()), pages);
        QCOMPARE(w.lblPage->text(), QStringLiteral("Page 1 of %1").arg(names));
        // The caller's document is left as it was.
        QCOMPARE(f.source.text(), before);
    }

    // Every copy lays out as the template does: its first paragraph keeps
    // its centring, spacing and font on every page, not only on the first,
    // whatever paragraph the template ends with.
    void everyCopyKeepsTheTemplatesLayout_data()
    {
        QTest::addColumn<QString>("ending");
        QTest::newRow("a left-aligned last paragraph") << QStringLiteral("\\pard\\plain\\f0\\fs20 Reception to follow\\par");
        QTest::newRow("a centred last paragraph") << QStringLiteral("\\pard\\qc\\sa0\\plain\\f0\\fs22\\i Reception to follow\\par");
        QTest::newRow("no paragraph mark at the end") << QStringLiteral("\\pard\\qr\\plain\\f0\\fs20 Reception to follow");
    }
    void everyCopyKeepsTheTemplatesLayout()
    {
        QFETCH(QString, ending);
        Preview f;
        const QString rtf = QStringLiteral("{\\rtf1\\ansi\\deff0{\\fonttbl{\\f0\\froman Times New Roman;}{\\f1\\fswiss Arial;}}"
                                           "\\pard\\qc\\sb360\\sa240\\plain\\f1\\fs28\\i Together with their families\\par"
                                           "\\pard\\qc\\sa300\\plain\\f0\\fs32 {\\field{\\*\\fldinst MERGEFIELD \"<Guest's Name Here>\"}"
                                           "{\\fldrslt <Guest's Name Here>}}\\par")
                            + ending + u'}';
        f.source.load(rtf.toLatin1(), richtext::Format::Rtf);
        richtext::PageGeometry page = f.source.document().pageGeometry();
        page.width = 7200;
        page.height = 10080;
        page.left = page.top = page.right = page.bottom = 720;
        f.source.document().setPageGeometry(page);
        const QStringList names{"Ann Archer", "Bea Brown", "Cy Cole"};
        for (const QString &name : names)
            f.tick(f.smiths, f.john, name, name);
        frmPrintPreview w;
        QVERIFY(w.Prepare(f.source, f.item, true));
        const QList<QStringList> pages = pageLayouts(w.Document(), names);
        QCOMPARE(pages.size(), 3);
        const QStringList single = pageLayouts(f.source.document(), {MF::GuestName}).value(0);
        QVERIFY2(single.value(0).startsWith(QStringLiteral("Together with their families | align 4 | Arial 14 italic")), qPrintable(single.value(0)));
        for (int copy = 0; copy < pages.size(); ++copy)
            QCOMPARE(pages.at(copy), single);
    }

    // Paging, the two-page view and the zoom levels, with their buttons.
    void navigationAndZoom()
    {
        Preview f;
        f.document({QStringLiteral("Dear "), MF::GuestName});
        for (int i = 0; i < 3; ++i)
            f.tick(f.smiths, f.john, QStringLiteral("N%1").arg(i), QStringLiteral("Name %1").arg(i));
        frmPrintPreview w;
        QVERIFY(w.Prepare(f.source, f.item, true));
        w.resize(1000, 700);
        w.show();
        QVERIFY(QTest::qWaitForWindowExposed(&w));
        QCOMPARE(buttons(w), QStringLiteral("10110 Page 1 of 3"));
        QVERIFY(!w.scrollV->isVisible());
        // Fitted: the page fills the area's height less the margins.
        QVERIFY(w.FitZoomFactor(w.picPage1) >= 10);
        QVERIFY(qAbs(w.picPage1->width() * 5760 / 8640 - w.picPage1->height()) <= 1);

        w.btnPages->click();
        QVERIFY(w.TwoPages());
        QVERIFY(w.picPage2->isVisible());
        QCOMPARE(w.btnPages->text(), QStringLiteral("One Page"));
        w.btnNext->click();
        QCOMPARE(buttons(w), QStringLiteral("11110 Page 2 of 3"));
        w.btnNext->click();
        // The first box shows the last page; the second stands for none.
        QCOMPARE(buttons(w), QStringLiteral("01110 Page 3 of 3"));
        // A click on the second box there does nothing.
        QTest::mouseClick(w.picPage2, Qt::LeftButton, {}, QPoint(5, 5));
        QCOMPARE(w.ZoomLevel(), 0);
        w.btnPrevious->click();
        w.btnPrevious->click();
        // A click on the second box shows that page alone at 75 %.
        QTest::mouseClick(w.picPage2, Qt::LeftButton, {}, QPoint(5, 5));
        QCOMPARE(w.CurrentPage(), 2);
        QCOMPARE(w.ZoomLevel(), 1);
        QVERIFY(!w.picPage2->isVisible());
        QVERIFY(w.scrollV->isVisible());
        QCOMPARE(w.FitZoomFactor(w.picPage1), 75);
        QCOMPARE(buttons(w), QStringLiteral("11011 Page 2 of 3"));

        QTest::mouseClick(w.picPage1, Qt::LeftButton, {}, QPoint(5, 5));
        QCOMPARE(w.ZoomLevel(), 2);
        QCOMPARE(w.FitZoomFactor(w.picPage1), 100);
        QCOMPARE(buttons(w), QStringLiteral("11001 Page 2 of 3"));
        // At 100 % a plain click does nothing, a Shift-click zooms out.
        QTest::mouseClick(w.picPage1, Qt::LeftButton, {}, QPoint(5, 5));
        QCOMPARE(w.ZoomLevel(), 2);
        QTest::mouseClick(w.picPage1, Qt::LeftButton, Qt::ShiftModifier, QPoint(5, 5));
        QCOMPARE(w.ZoomLevel(), 1);
        w.btnZoomOut->click();
        QCOMPARE(w.ZoomLevel(), 0);
        QVERIFY(w.picPage2->isVisible());
        QVERIFY(!w.scrollH->isVisible());
        // At the fitted view a Shift-click does nothing.
        QTest::mouseClick(w.picPage1, Qt::LeftButton, Qt::ShiftModifier, QPoint(5, 5));
        QCOMPARE(w.ZoomLevel(), 0);
        w.btnClose->click();
        QVERIFY(!w.isVisible());
    }

    // One page: nothing to page through and no two-page view.
    void aSinglePage()
    {
        Preview f;
        f.document({QStringLiteral("Dear "), MF::GuestName});
        f.tick(f.smiths, f.john, QStringLiteral("Smith"), QStringLiteral("John Smith"));
        frmPrintPreview w;
        QVERIFY(w.Prepare(f.source, f.item, true));
        QCOMPARE(buttons(w), QStringLiteral("00010 Page 1 of 1"));
    }

    // Pages 2 to 3 in two copies: four sheets, 2, 3, 2, 3, on paper of the
    // document's size; Cancel prints nothing.
    void printsTheChosenPages()
    {
        Preview f;
        QTemporaryDir files;
        printdialog::script::start();
        printer::fake::start();
        printer::fake::install(printer::fake::OfficePrinter(QStringLiteral("Office")));
        printer::fake::setOutputFolder(files.path());
        f.document({MF::GuestName});
        for (const char *name : {"one", "two", "three"})
            f.tick(f.smiths, f.john, QString::fromLatin1(name), QString::fromLatin1(name));
        frmPrintPreview w;
        QVERIFY(w.Prepare(f.source, f.item, true));
        printdialog::script::cancel();
        w.btnPrint->click();
        QCOMPARE(printdialog::script::shown().value(0).maxPage, 3);
        QVERIFY(printer::fake::jobs().isEmpty());
        printdialog::script::answer({QStringLiteral("Office"), 2, false, 2, 3});
        w.btnPrint->click();
        const QList<printer::fake::Job> jobs = printer::fake::jobs();
        printdialog::script::stop();
        printer::fake::stop();
        QCOMPARE(jobs.size(), 1);
        SKIP_WITHOUT_PDFTOTEXT();
        const testsupport::PdfText pdf = testsupport::readPdf(jobs.first().outputFile);
        QVERIFY2(pdf.failure.isEmpty(), qPrintable(pdf.failure));
        QStringList pages = pdf.text.split(u'\f', Qt::SkipEmptyParts);
        for (QString &page : pages)
            page = page.trimmed();
        // Lookup order: one, three, two.
        QCOMPARE(pages, QStringList({"three", "two", "three", "two"}));
    }

    // Without a printer the merged copies print to a PDF file, one page each.
    void withoutAPrinterItPrintsToPdf()
    {
        if (QStandardPaths::findExecutable(QStringLiteral("pdftotext")).isEmpty())
            QSKIP("pdftotext (poppler-utils) is not installed");
        Preview f;
        QTemporaryDir files;
        const QString file = files.filePath(QStringLiteral("cards.pdf"));
        printdialog::script::start();
        printer::fake::start();
        f.document({MF::GuestName});
        for (const char *name : {"Ann", "Bea", "Cy"})
            f.tick(f.smiths, f.john, QString::fromLatin1(name), QString::fromLatin1(name));
        frmPrintPreview w;
        QVERIFY(w.Prepare(f.source, f.item, true));
        printdialog::script::answer({printer::PdfPrinter(), 1, true, 0, 0, file});
        w.btnPrint->click();
        const QList<printdialog::ShownPrint> shown = printdialog::script::shown();
        printdialog::script::stop();
        printer::fake::stop();
        QVERIFY(msgbox::script::prompts().isEmpty());
        QCOMPARE(shown.value(0).start.printerName, printer::PdfPrinter());
        SKIP_WITHOUT_PDFTOTEXT();
        const testsupport::PdfText pdf = testsupport::readPdf(file);
        QVERIFY2(pdf.failure.isEmpty(), qPrintable(pdf.failure));
        QStringList pages = pdf.text.split(u'\f', Qt::SkipEmptyParts);
        for (QString &page : pages)
            page = page.trimmed();
        QCOMPARE(pages, QStringList({"Ann", "Bea", "Cy"}));
    }
};

CELEBRIX_TEST_CLASS(PrintPreviewTest)
#include "tst_PrintPreview.moc"
