/*
 * Checks the paper-size codes, the list of printers and the printer object, all against fake
 * printers set up by each test. A test installs one or more descriptions, picks a device by name,
 * sets paper and orientation, and reads back dimensions or hands the settings to a QPrinter. The
 * fake records each such job, so the tests can compare what was asked for with what arrived. The
 * PDF output is a printer of its own here: it needs no installation but a file for each job.
 */
#include "TestRegistry.h"
#include "printer/Printer.h"

#include <QFile>
#include <QFileInfo>
#include <QPainter>
#include <QPrinter>
#include <QSet>
#include <QTemporaryDir>
#include <QTest>

using namespace printer;

// The paper-size numbering and the printer object against fake printers.
class PrintersTest : public QObject
{
    Q_OBJECT
private slots:
    // A fresh fake for each test starts without printers, so what one test installs does not reach
    // the next.
    void init() { fake::start(); }
    void cleanup() { fake::stop(); }

    void standardSizesByCode_data()
    {
        QTest::addColumn<int>("code");
        QTest::addColumn<double>("width");
        QTest::addColumn<double>("height");
        // Sizes are in twips, 1440 to the inch: 8.5 by 11 inches gives 12240 by 15840.
        QTest::newRow("letter") << 1 << 12240.0 << 15840.0;
        QTest::newRow("legal") << 5 << 12240.0 << 20160.0;
        // Metric sizes are reckoned at 56.7 twips to the millimetre: 210 x 56.7 = 11907 and 297 x
        // 56.7 = 16839.9.
        QTest::newRow("A4") << 9 << 11907.0 << 16839.9;
        QTest::newRow("envelope #10") << 20 << 5940.0 << 13680.0;
        QTest::newRow("DL") << 27 << 6237.0 << 12474.0;
        QTest::newRow("C5") << 28 << 9185.4 << 12984.3;
        QTest::newRow("Monarch") << 37 << 5580.0 << 10800.0;
    }
    void standardSizesByCode()
    {
        QFETCH(int, code);
        QFETCH(double, width);
        QFETCH(double, height);
        const PaperSize size = StandardPaperSize(code);
        QCOMPARE(size.code, code);
        QVERIFY(!size.name.isEmpty());
        // Half a twip of play allows for rounding in the millimetre sizes and is far too little to
        // confuse two sizes.
        QVERIFY2(qAbs(size.width - width) < 0.5, qPrintable(QString::number(size.width)));
        QVERIFY2(qAbs(size.height - height) < 0.5, qPrintable(QString::number(size.height)));
        // The way back has to give the same code, so each code in this table must be the one
        // chosen for its page size.
        QCOMPARE(PaperSizeCodeOf(StandardPageSize(code)), code);
    }

    void codesWithoutStandardSize()
    {
        // Zero, the codes for user-defined sizes and unknown numbers have no fixed page size, and
        // an invalid one is returned instead of an error.
        QVERIFY(!StandardPageSize(0).isValid());
        QVERIFY(!StandardPageSize(UserDefinedPaperSize).isValid());
        QVERIFY(!StandardPageSize(300).isValid());
        QVERIFY(!StandardPageSize(250).isValid());
        // Letter small is letter by another name and keeps its own code.
        QCOMPARE(StandardPaperSize(2).code, 2);
        QCOMPARE(StandardPaperSize(2).height, 15840.0);
        // Codes from 256 upwards are the user's own; 255 is the last that is not.
        QVERIFY(IsUserDefinedPaperSize(256) && IsUserDefinedPaperSize(300) && !IsUserDefinedPaperSize(255));
        // With exact matching 3 by 5 inches is none of Qt's named sizes, and a page without a code
        // gives 0.
        QCOMPARE(PaperSizeCodeOf(QPageSize(QSizeF(3, 5), QPageSize::Inch, QStringLiteral("Card"), QPageSize::ExactMatch)), 0);
    }

    // The printers in the system's order and the PDF output after them;
    // with no printer the PDF output is the default, and only without PDF
    // output is there nothing to print on.
    void installedPrintersInOrderWithDefault()
    {
        // No printer has been installed yet, so the PDF output stands alone and is the default.
        QCOMPARE(InstalledPrinters(), QStringList{PdfPrinter()});
        QCOMPARE(DefaultPrinter(), PdfPrinter());
        QVERIFY(IsInstalled(PdfPrinter()));
        fake::setPdfOutput(false);
        QVERIFY(InstalledPrinters().isEmpty());
        QCOMPARE(DefaultPrinter(), QString());
        // With the PDF output switched off its name is still known but describes nothing, like
        // that of a printer that is gone.
        QVERIFY(!Describe(PdfPrinter()));
        fake::setPdfOutput(true);
        fake::install(fake::OfficePrinter(QStringLiteral("Office")));
        fake::install({QStringLiteral("Envelopes"), {StandardPaperSize(PaperEnvelope10)}, {}});
        QCOMPARE(InstalledPrinters(), QStringList({QStringLiteral("Office"), QStringLiteral("Envelopes"), PdfPrinter()}));
        // No default has been set, so the first printer installed is taken, ahead of the PDF
        // output.
        QCOMPARE(DefaultPrinter(), QStringLiteral("Office"));
        fake::setDefault(QStringLiteral("Envelopes"));
        QCOMPARE(DefaultPrinter(), QStringLiteral("Envelopes"));
        fake::remove(QStringLiteral("Envelopes"));
        // The printer removed was the default, so the choice falls back to the one still
        // installed.
        QCOMPARE(DefaultPrinter(), QStringLiteral("Office"));
        QVERIFY(IsInstalled(QStringLiteral("Office")));
        // Names are compared with their letter case.
        QVERIFY(!IsInstalled(QStringLiteral("office")));
    }

    void printerNotInstalledIs5707()
    {
        fake::install(fake::OfficePrinter(QStringLiteral("Office")));
        Printer p;
        p.setDeviceName(QStringLiteral("Office"));
        try {
            // The name has to be checked before it is stored; otherwise the failed call would
            // leave the object on a printer that does not exist.
            p.setDeviceName(QStringLiteral("Gone"));
            QFAIL("no error for a printer that is not installed");
        } catch (const PrinterError &e) {
            QCOMPARE(e.number(), ErrPrinterNotAvailable);
            QVERIFY(e.description().contains(QStringLiteral("Gone")));
        }
        // The printer chosen before stays chosen.
        QCOMPARE(p.deviceName(), QStringLiteral("Office"));
    }

    void sizesAndSourcesOfThePrinter()
    {
        // The second size has a code of the printer's own, 300, with 2880 by 1440 twips, which is
        // 2 by 1 inches. StandardPaperSize knows no such code, so its name can come only from this
        // description.
        PrinterDescription labels{QStringLiteral("Labels"),
                                  {StandardPaperSize(PaperLetter), {QStringLiteral("Label roll"), 300, 2880, 1440}},
                                  {{BinUpper, QStringLiteral("Tray 1"), QStringLiteral("top")},
                                   {BinUser + 1, QStringLiteral("Roll"), QStringLiteral("roll")}}};
        fake::install(labels);
        Printer p;
        p.setDeviceName(QStringLiteral("Labels"));
        QCOMPARE(p.paperSizeCount(), 2);
        // The index counts from 0, so 1 is the label roll.
        QCOMPARE(p.paperSizeCode(1), 300);
        QCOMPARE(p.paperSizeName(1), QStringLiteral("Label roll"));
        // The codes are the printer's own and not positions in the list: the second source is
        // BinUser + 1, which is 257.
        QCOMPARE(p.paperBinCodes(), QList<int>({1, 257}));
        QCOMPARE(p.paperBinNames(), QStringList({QStringLiteral("Tray 1"), QStringLiteral("Roll")}));
    }

    void dimensionsFollowSizeAndOrientation()
    {
        fake::install(fake::OfficePrinter(QStringLiteral("Office")));
        Printer p;
        p.setDeviceName(QStringLiteral("Office"));
        p.setPaperSize(PaperEnvelope10);
        QCOMPARE(p.paperHeight(), 13680.0);
        QCOMPARE(p.paperWidth(), 5940.0);
        p.setOrientation(2);
        // Orientation 2 is landscape: the paper stays the same, but height and width change places
        // when they are read.
        QCOMPARE(p.paperHeight(), 5940.0);
        QCOMPARE(p.paperWidth(), 13680.0);
        // A standard size the printer does not list still has its dimensions.
        p.setOrientation(1);
        p.setPaperSize(PaperEnvelopeMonarch);
        QCOMPARE(p.paperWidth(), 5580.0);
    }

    void userDefinedSizeHasItsOwnDimensions()
    {
        fake::install(fake::OfficePrinter(QStringLiteral("Office")));
        Printer p;
        p.setDeviceName(QStringLiteral("Office"));
        p.setPaperSize(UserDefinedPaperSize);
        // The height comes first, then the width: 7200 by 10080 twips is 5 inches high and 7 wide.
        // Landscape swaps them as it does for standard sizes.
        p.setUserPaperDimensions(7200, 10080);
        QCOMPARE(p.paperHeight(), 7200.0);
        QCOMPARE(p.paperWidth(), 10080.0);
        p.setOrientation(2);
        QCOMPARE(p.paperHeight(), 10080.0);
    }

    void unknownStandardCodeFails()
    {
        fake::install(fake::OfficePrinter(QStringLiteral("Office")));
        Printer p;
        p.setDeviceName(QStringLiteral("Office"));
        // Setting the code is accepted without a check; the error comes when the dimensions are
        // asked for.
        p.setPaperSize(250);
        try {
            p.paperHeight();
            QFAIL("no error for an unknown paper size");
        } catch (const PrinterError &e) {
            QCOMPARE(e.number(), ErrInvalidPaperSize);
        }
    }

    void jobsOnAFakePrinterGoToPdf()
    {
        QTemporaryDir folder;
        // Jobs on a fake printer are written as files, and this temporary folder takes them and is
        // removed with the test.
        fake::setOutputFolder(folder.path());
        fake::install(fake::OfficePrinter(QStringLiteral("Office")));
        Printer p;
        p.setDeviceName(QStringLiteral("Office"));
        p.setPaperSize(PaperEnvelope10);
        p.setOrientation(2);
        p.setPaperBin(BinManual);
        QPrinter out;
        // Copies are set on the QPrinter and not on the Printer object, and before applyTo, since
        // that is when the job is recorded.
        out.setCopyCount(2);
        p.applyTo(out, QStringLiteral("Envelopes"));
        // The job is on record as soon as the settings are applied, before anything has been
        // painted.
        QCOMPARE(fake::jobs().size(), 1);
        const fake::Job job = fake::jobs().first();
        QCOMPARE(job.deviceName, QStringLiteral("Office"));
        QCOMPARE(job.documentName, QStringLiteral("Envelopes"));
        QCOMPARE(job.paperSize, int(PaperEnvelope10));
        QCOMPARE(job.paperBin, int(BinManual));
        QCOMPARE(job.copies, 2);
        QCOMPARE(out.outputFileName(), job.outputFile);
        QCOMPARE(out.pageLayout().orientation(), QPageLayout::Landscape);
        // The page size is stored upright whatever the orientation, so a landscape envelope still
        // maps to the envelope's code.
        QCOMPARE(PaperSizeCodeOf(out.pageLayout().pageSize()), int(PaperEnvelope10));
        QPainter painter;
        QVERIFY(painter.begin(&out));
        painter.drawText(100, 100, QStringLiteral("Ms Ada Lovelace"));
        // Ending the painter finishes the PDF file, so its size is looked at only after this.
        painter.end();
        QVERIFY(QFileInfo(job.outputFile).size() > 0);
    }

    // The PDF output offers every standard size once, under its first
    // code, and sizes of the user's own; it has no paper sources.
    void thePdfOutputsPaper()
    {
        Printer p;
        p.setDeviceName(PdfPrinter());
        QList<int> codes;
        QStringList names;
        for (int i = 0; i < p.paperSizeCount(); ++i) {
            codes << p.paperSizeCode(i);
            names << p.paperSizeName(i);
        }
        for (int code : {1, 5, 9, 20, 27, 28, 37, UserDefinedPaperSize})
            QVERIFY2(codes.contains(code), qPrintable(QString::number(code)));
        // A set drops repeated names, so equal sizes mean that no name occurs twice.
        QCOMPARE(QSet<QString>(names.cbegin(), names.cend()).size(), names.size());
        QVERIFY(!codes.contains(2)); // letter small is letter
        QVERIFY(p.paperBinCodes().isEmpty());
        p.setPaperSize(PaperA4);
        QVERIFY(qAbs(p.paperHeight() - 16839.9) < 0.5);
    }

    // A job on the PDF output writes the file named for it, with the fake
    // and without; without a file it is refused.
    void jobsOnThePdfOutputWriteTheirFile_data()
    {
        QTest::addColumn<bool>("faked");
        QTest::newRow("fake printers") << true;
        QTest::newRow("the print system's") << false;
    }
    void jobsOnThePdfOutputWriteTheirFile()
    {
        QFETCH(bool, faked);
        // Started by init for each row, the fake is stopped for the second one, so that row takes
        // the path without fakes.
        if (!faked)
            fake::stop();
        QTemporaryDir folder;
        const QString file = folder.filePath(QStringLiteral("invitations.pdf"));
        Printer p;
        p.setDeviceName(PdfPrinter());
        p.setPaperSize(PaperEnvelope10);
        QPrinter out(QPrinter::HighResolution);
        try {
            // No output file has been set yet, so this has to throw. The same object is used again
            // below, which shows that the refusal does not spoil it.
            p.applyTo(out, QStringLiteral("Envelopes"));
            QFAIL("a PDF job without a file");
        } catch (const PrinterError &e) {
            QCOMPARE(e.number(), ErrPrinterError);
        }
        p.setOutputFile(file);
        p.applyTo(out, QStringLiteral("Envelopes"));
        QCOMPARE(out.outputFormat(), QPrinter::PdfFormat);
        QCOMPARE(out.outputFileName(), file);
        QCOMPARE(PaperSizeCodeOf(out.pageLayout().pageSize()), int(PaperEnvelope10));
        // value(0) gives an empty job if none was recorded, so the comparison fails cleanly where
        // first() would be invalid on an empty list.
        if (faked)
            QCOMPARE(fake::jobs().value(0).outputFile, file);
        QPainter painter;
        QVERIFY(painter.begin(&out));
        painter.drawText(100, 100, QStringLiteral("Ms Ada Lovelace"));
        painter.end();
        QFile written(file);
        QVERIFY(written.open(QIODevice::ReadOnly));
        // PDF files begin with these five bytes, so the job was written in that format and not
        // merely created as a file.
        QCOMPARE(written.read(5), QByteArray("%PDF-"));
    }

    // A job that names no paper size prints on the paper the device has.
    void noPaperSizeKeepsTheDevicesPaper()
    {
        QTemporaryDir folder;
        fake::setOutputFolder(folder.path());
        fake::install(fake::OfficePrinter(QStringLiteral("Office")));
        Printer p;
        p.setDeviceName(QStringLiteral("Office"));
        p.setOrientation(2);
        QPrinter out;
        // Taken before applyTo, as the test has to compare with the paper the device had by
        // itself.
        const QPageSize paper = out.pageLayout().pageSize();
        p.applyTo(out, QStringLiteral("Chart"));
        // Compares the sizes only and not the names, so the same paper under another name would
        // pass.
        QVERIFY(out.pageLayout().pageSize().isEquivalentTo(paper));
        QCOMPARE(out.pageLayout().orientation(), QPageLayout::Landscape);
        QCOMPARE(fake::jobs().size(), 1);
        // The job is recorded with paper size 0, meaning that none was named, while the
        // orientation was applied all the same.
        QCOMPARE(fake::jobs().first().paperSize, 0);
    }
};

CELEBRIX_TEST_CLASS(PrintersTest)
#include "tst_Printers.moc"
