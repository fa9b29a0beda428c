/*
 * Runs the designer's menu and toolbar commands in an open window and checks the editor, the
 * dialogs shown and the stored row. A window test builds a CommandsFixture, opens the item with
 * design and does its work inside the lambda, where it also closes the window; checks after design
 * see what the close has stored. Answers for dialogs are queued before the click that needs them.
 * Closing a changed document asks whether to save, so a test queues vbYes to store it or vbNo to
 * drop it. The Word and OpenDocument files are built in memory by a small zip writer.
 */
#include "DesignerFixture.h"
#include "Fixtures.h"
#include "TestRegistry.h"
#include "appinfo.h"

#include "designer/DocumentFiles.h"
#include "designer/PageSetupCall.h"

#include "controls/CommandBar.h"
#include "controls/Fields.h"
#include "controls/TabStrip.h"
#include "paper/frmPageSetup.h"
#include "printer/PrintDialog.h"
#include "printer/Printers.h"
#include "colordialog.h"
#include "filedialog.h"
#include "imagedialog.h"
#include "msgbox.h"
#include "richtext/FormatBar.h"
#include "richtext/MergeField.h"
#include "richtext/Ruler.h"
#include "richtext/TextControl.h"
#include "richtext/WordConverter.h"

#include <QBuffer>
#include <QFile>
#include <QFontComboBox>
#include <QImage>
#include <QPushButton>
#include <QScrollBar>
#include <QTemporaryDir>
#include <QTest>
#include <QTextCursor>
#include <QTextTable>

using richtext::Format;
using richtext::PageGeometry;
namespace MF = richtext::MergeField;

namespace {

// Members are initialised in the order they are declared, and each of the last three uses the one
// before: rows opens the database, type is inserted through rows, item needs type. Keep that
// order.
struct CommandsFixture
{
    testsupport::TempDatabase database;
    testsupport::TempSettings settings;
    testsupport::ScriptedDialogs dialogs;
    QTemporaryDir files;
    DesignerRows rows{database.open()};
    qint32 type = rows.addType(QStringLiteral("Menu"));
    // The margins of 1080 differ from the 1440 that TemplateSpec gives by default, so a test can
    // tell a kept margin from a default one.
    qint32 item = rows.addItem(type, 0, {QString(), rtfOf(QStringLiteral("Dinner")), false, 12240, 15840, 1080, 1080, 1080, 1080});

    // Replaces the picture, colour and print dialogs and the printers before a window can open.
    // One printer, "Office", is installed.
    CommandsFixture()
    {
        imagedialog::script::start();
        colordialog::script::start();
        printdialog::script::start();
        printer::fake::start();
        printer::fake::install(printer::fake::OfficePrinter(QStringLiteral("Office")));
        // Print output goes into the fixture's temporary folder and is removed with it, so read it
        // while the fixture lives.
        printer::fake::setOutputFolder(files.path());
    }
    // The scripts and the fake printers are shared by the whole test program, so they are stopped
    // here to keep them out of the next test.
    ~CommandsFixture()
    {
        imagedialog::script::stop();
        colordialog::script::stop();
        printdialog::script::stop();
        printer::fake::stop();
        // An empty function takes out the dialog set by pageSetup, whose lambda refers to local
        // variables of that test.
        PageSetupCall::setDialog({});
    }
    QString path(const QString &name) const { return files.filePath(name); }
    // Queries the row anew on each call, so it also shows what a command has written while the
    // window is still open.
    QVariant column(const char *name) const
    {
        return rows.value(QStringLiteral("StationerySetup"), QString::fromLatin1(name), QStringLiteral("StationeryID"), item);
    }
};

// A file that cannot be opened gives the same empty array as an empty file, so a check on its
// content fails instead of crashing.
QByteArray fileBytes(const QString &path)
{
    QFile file(path);
    return file.open(QIODevice::ReadOnly) ? file.readAll() : QByteArray();
}

void writeFile(const QString &path, const QByteArray &bytes)
{
    QFile file(path);
    // QVERIFY returns from this helper only: the test is marked as failed, but the caller goes on.
    // The bytes reach the disk when the QFile goes out of scope.
    QVERIFY(file.open(QIODevice::WriteOnly));
    file.write(bytes);
}

QString writePng(const QString &path)
{
    // A new QImage has undefined pixels, so it is filled before it is saved.
    QImage image(40, 20, QImage::Format_RGB32);
    image.fill(Qt::red);
    image.save(path, "PNG");
    return path;
}

// A zip package of stored entries, as Word and OpenDocument files are.
QByteArray storedZip(const QList<std::pair<QByteArray, QByteArray>> &entries)
{
    // The CRC-32 that zip uses: start with all ones, work from the lowest bit, invert at the end.
    // Empty data gives 0.
    const auto crc32 = [](const QByteArray &data) {
        quint32 crc = 0xFFFFFFFF;
        for (const char byte : data) {
            // Without the cast a signed char such as 0xC3, the first UTF-8 byte of "ë", would be
            // extended to 0xFFFFFFC3 and disturb the upper bits.
            crc ^= quint8(byte);
            for (int bit = 0; bit < 8; ++bit)
                crc = (crc >> 1) ^ (0xEDB88320 & (0 - (crc & 1)));
        }
        return ~crc;
    };
    // Zip numbers are stored low byte first: 0x1234 becomes 34 12. Higher bits of the value are
    // dropped.
    const auto u16 = [](QByteArray &out, quint32 value) {
        out += char(value & 0xFF);
        out += char((value >> 8) & 0xFF);
    };
    // Low half first, for the same byte order: 300 is 0x012C and becomes 2C 01 00 00.
    const auto u32 = [&](QByteArray &out, quint32 value) {
        u16(out, value & 0xFFFF);
        u16(out, value >> 16);
    };
    // The entries and the central directory grow side by side, because the directory has to follow
    // the last entry.
    QByteArray zip, directory;
    for (const auto &[name, data] : entries) {
        // Taken before the header is appended, since the directory record has to point at the
        // start of that header. The first entry gets 0.
        const quint32 offset = quint32(zip.size());
        const quint32 crc = crc32(data);
        // Writes the 24 bytes that the local header and the directory record have in common, so
        // the two cannot disagree. The init captures are there because C++17 does not let a lambda
        // capture structured bindings directly.
        const auto common = [&, &name = name, &data = data](QByteArray &out) {
            // The date packs years since 1980, month and day: 0, 1 and 1 give 1 * 32 + 1 = 33,
            // which is 0x21.
            for (quint32 field : {0u, 0u, 0u, 0x21u}) // flags, stored, time, 1 Jan 1980
                u16(out, field);
            u32(out, crc);
            // The compressed and the real size are equal because the data is stored as it is.
            u32(out, quint32(data.size()));
            u32(out, quint32(data.size()));
            u16(out, quint32(name.size()));
            // The length of the extra field: there is none, so the name is followed by the data at
            // once.
            u16(out, 0);
        };
        zip += "PK\x03\x04";
        // The zip version needed to read the entry, 20 for 2.0.
        u16(zip, 20);
        common(zip);
        zip += name + data;
        directory += "PK\x01\x02";
        // The directory record names the version that wrote the entry and the version needed to
        // read it, hence one field more than the local header.
        u16(directory, 20);
        u16(directory, 20);
        common(directory);
        for (int field = 0; field < 3; ++field) // comment, disk, attributes
            u16(directory, 0);
        // The external attributes, a 32-bit field, unlike the three before it.
        u32(directory, 0);
        u32(directory, offset);
        directory += name;
    }
    // Measured before the directory is appended, because the end record states where the directory
    // begins.
    const quint32 directoryOffset = quint32(zip.size());
    zip += directory + "PK\x05\x06";
    // Two 16-bit disk numbers written as one, both 0 for a package in one piece.
    u32(zip, 0);
    // The number of entries on this disk and in total, which are the same here.
    u16(zip, quint32(entries.size()));
    u16(zip, quint32(entries.size()));
    u32(zip, quint32(directory.size()));
    u32(zip, directoryOffset);
    // The length of the closing comment, which is empty. That makes the end record 22 bytes long.
    u16(zip, 0);
    return zip;
}

// The smallest Word package that holds the text.
QByteArray docxOf(const QString &text)
{
    // The text goes into the XML unescaped, so it must not contain "&" or "<". The relationships
    // part leads a reader to word/document.xml, so the names in the three parts have to agree.
    return storedZip({{"[Content_Types].xml",
                       "<?xml version=\"1.0\" encoding=\"UTF-8\" standalone=\"yes\"?>"
                       "<Types xmlns=\"http://schemas.openxmlformats.org/package/2006/content-types\">"
                       "<Default Extension=\"rels\" ContentType=\"application/vnd.openxmlformats-package.relationships+xml\"/>"
                       "<Default Extension=\"xml\" ContentType=\"application/xml\"/>"
                       "<Override PartName=\"/word/document.xml\" "
                       "ContentType=\"application/vnd.openxmlformats-officedocument.wordprocessingml.document.main+xml\"/></Types>"},
                      {"_rels/.rels",
                       "<?xml version=\"1.0\" encoding=\"UTF-8\" standalone=\"yes\"?>"
                       "<Relationships xmlns=\"http://schemas.openxmlformats.org/package/2006/relationships\">"
                       "<Relationship Id=\"rId1\" Type=\"http://schemas.openxmlformats.org/officeDocument/2006/relationships/officeDocument\" "
                       "Target=\"word/document.xml\"/></Relationships>"},
                      {"word/document.xml",
                       "<?xml version=\"1.0\" encoding=\"UTF-8\" standalone=\"yes\"?>"
                       "<w:document xmlns:w=\"http://schemas.openxmlformats.org/wordprocessingml/2006/main\"><w:body><w:p><w:r><w:t>"
                           + text.toUtf8() + "</w:t></w:r></w:p></w:body></w:document>"}});
}

// The smallest OpenDocument text that holds the text.
QByteArray odtOf(const QString &text)
{
    // OpenDocument wants the mimetype entry first and uncompressed, so keep it at the head of the
    // list. As in docxOf, the text must not need escaping.
    return storedZip({{"mimetype", "application/vnd.oasis.opendocument.text"},
                      {"META-INF/manifest.xml",
                       "<?xml version=\"1.0\" encoding=\"UTF-8\"?>"
                       "<manifest:manifest xmlns:manifest=\"urn:oasis:names:tc:opendocument:xmlns:manifest:1.0\" manifest:version=\"1.2\">"
                       "<manifest:file-entry manifest:full-path=\"/\" manifest:media-type=\"application/vnd.oasis.opendocument.text\"/>"
                       "<manifest:file-entry manifest:full-path=\"content.xml\" manifest:media-type=\"text/xml\"/></manifest:manifest>"},
                      {"content.xml",
                       "<?xml version=\"1.0\" encoding=\"UTF-8\"?>"
                       "<office:document-content xmlns:office=\"urn:oasis:names:tc:opendocument:xmlns:office:1.0\" "
                       "xmlns:text=\"urn:oasis:names:tc:opendocument:xmlns:text:1.0\" office:version=\"1.2\">"
                       "<office:body><office:text><text:p>"
                           + text.toUtf8() + "</text:p></office:text></office:body></office:document-content>"}});
}

// The start of a Word 97-2003 document: the compound file's signature.
const QByteArray WordBinary = QByteArray("\xD0\xCF\x11\xE0\xA1\xB1\x1A\xE1", 8) + QByteArray(504, '\0');

} // namespace

// A failing QCOMPARE or QVERIFY inside the lambda given to design leaves only that lambda. The
// failure is recorded, design closes the window, and the checks after it still run.
class DesignerCommandsTest : public QObject
{
    Q_OBJECT
private slots:
    // For a name and a content each row states the format for import, for saving and for
    // inserting. Import looks at both, while the other two depend on the ending alone.
    void formatsByEnding_data()
    {
        QTest::addColumn<QString>("name");
        QTest::addColumn<QByteArray>("content");
        QTest::addColumn<int>("import");
        QTest::addColumn<int>("save");
        QTest::addColumn<int>("insert");
        const QByteArray rtf = "{\\rtf1\\ansi Dinner}";
        const QByteArray docx = docxOf(QStringLiteral("Dinner"));
        // Stands for "no format" in the import column. It matches the fallback in formatsByEnding,
        // so it works only while no real format has the value 0.
        const int refused = 0;
        // Endings are matched in either case. This is the only ending whose insert format is RTF;
        // the others are inserted as text.
        QTest::newRow("rtf") << "a.RTF" << rtf << int(Format::Rtf) << int(Format::Rtf) << int(Format::Rtf);
        // For .htm the ending wins over RTF content, whereas a .doc holding RTF is read as RTF.
        QTest::newRow("htm holding RTF") << "a.htm" << rtf << int(Format::Html) << int(Format::Html) << int(Format::Text);
        QTest::newRow("html") << "a.HTML" << QByteArray() << int(Format::Html) << int(Format::Html) << int(Format::Text);
        QTest::newRow("doc") << "a.doc" << WordBinary << int(Format::Word) << int(Format::Word) << int(Format::Text);
        QTest::newRow("doc holding RTF") << "a.doc" << rtf << int(Format::Rtf) << int(Format::Word) << int(Format::Text);
        // Packages can be read but are not written: saving under .docx or .odt gives RTF.
        QTest::newRow("docx") << "a.DOCX" << docx << int(Format::Word) << int(Format::Rtf) << int(Format::Text);
        QTest::newRow("odt") << "a.odt" << odtOf(QStringLiteral("Dinner")) << int(Format::Word) << int(Format::Rtf) << int(Format::Text);
        QTest::newRow("txt holding RTF") << "a.TXT" << rtf << int(Format::Text) << int(Format::Text) << int(Format::Text);
        // Without a known ending the content decides on import: RTF if it begins that way,
        // otherwise text. Saving gives RTF.
        QTest::newRow("unknown") << "a.card" << QByteArray("plain") << int(Format::Text) << int(Format::Rtf) << int(Format::Text);
        QTest::newRow("unknown holding RTF") << "a.card" << rtf << int(Format::Rtf) << int(Format::Rtf) << int(Format::Text);
        // The RTF mark counts only at the very start of the content.
        QTest::newRow("RTF further in") << "a.card" << QByteArray(" x{\\rtf1}") << int(Format::Text) << int(Format::Rtf) << int(Format::Text);
        QTest::newRow("no ending holding RTF") << "card" << rtf << int(Format::Rtf) << int(Format::Rtf) << int(Format::Text);
        // Content that is not what the ending says.
        QTest::newRow("rtf holding text") << "a.rtf" << QByteArray("plain") << refused << int(Format::Rtf) << int(Format::Rtf);
        QTest::newRow("htm holding Word") << "a.htm" << WordBinary << refused << int(Format::Html) << int(Format::Text);
        QTest::newRow("doc holding text") << "a.doc" << QByteArray("plain") << refused << int(Format::Word) << int(Format::Text);
        QTest::newRow("doc holding a package") << "a.doc" << docx << refused << int(Format::Word) << int(Format::Text);
        QTest::newRow("docx holding text") << "a.docx" << QByteArray("plain") << refused << int(Format::Rtf) << int(Format::Text);
        QTest::newRow("docx holding OpenDocument") << "a.docx" << odtOf(QStringLiteral("Dinner")) << refused << int(Format::Rtf) << int(Format::Text);
        // The cut takes the 22-byte end record and 8 bytes of the directory before it, so the
        // package cannot be listed although its beginning is intact.
        QTest::newRow("docx cut short") << "a.docx" << docx.left(docx.size() - 30) << refused << int(Format::Rtf) << int(Format::Text);
        QTest::newRow("odt holding a Word package") << "a.odt" << docx << refused << int(Format::Rtf) << int(Format::Text);
        // RTF in a .txt file is accepted as plain text, but a package is not.
        QTest::newRow("txt holding a package") << "a.txt" << docx << refused << int(Format::Text) << int(Format::Text);
        QTest::newRow("unknown holding Word") << "a.card" << WordBinary << refused << int(Format::Rtf) << int(Format::Text);
    }

    void formatsByEnding()
    {
        QFETCH(QString, name);
        QFETCH(QByteArray, content);
        // QTEST compares with the named column of the current row. A refusal comes back as an
        // empty optional and is turned into 0 here.
        QTEST(int(DocumentFiles::importFormat(name, content).value_or(Format(0))), "import");
        QTEST(int(DocumentFiles::saveFormat(name)), "save");
        QTEST(int(DocumentFiles::insertFormat(name)), "insert");
    }

    void saveToFileAndImportBack_data()
    {
        QTest::addColumn<QString>("name");
        QTest::addColumn<bool>("keepsPage");
        QTest::newRow("rtf") << "menu.rtf" << true;
        QTest::newRow("html") << "menu.html" << true;
        // Plain text has no place for a page, so the geometry is not expected back.
        QTest::newRow("text") << "menu.TXT" << false;
        QTest::newRow("unknown ending, written as RTF") << "menu.card" << true;
    }

    // Save to file writes the format of the ending (with the page where it
    // holds one); Import reads it back in place of the document, with the
    // page the file states, all four margins included.
    void saveToFileAndImportBack()
    {
        QFETCH(QString, name);
        QFETCH(bool, keepsPage);
        CommandsFixture f;
        const QString file = f.path(name);
        QVERIFY(design(f.item, f.type, 0, QStringLiteral("Dinner"), [&](frmStationeryDesign &w) {
            // The four margins 360, 540, 720 and 900 all differ, so a swapped pair would show up
            // in the comparison.
            w.txcText->document().setPageGeometry({7200, 10080, 360, 540, 720, 900, 720, 720});
            // The "ë" checks that letters beyond ASCII survive the trip through each format.
            typeAtEnd(w, QStringLiteral(" for Zoë"));
            filedialog::script::answer(file);
            click(w, "mnuFile", "btnExport");
            QCOMPARE(filedialog::script::shown().value(0).title, QStringLiteral("Save As"));
            QVERIFY(QFile::exists(file));
            // An unknown ending says nothing about the format, so the import below has to
            // recognise the RTF by its content.
            if (name.endsWith(QLatin1String("card")))
                QVERIFY(fileBytes(file).startsWith("{\\rtf1"));
            // Text and page are both overwritten, so what is compared after the import can only
            // have come from the file.
            w.txcText->setText(QStringLiteral("replaced"));
            w.txcText->document().setPageGeometry(PageGeometry{});
            filedialog::script::answer(file);
            click(w, "mnuFile", "btnImport");
            // The script keeps the dialogs in the order shown: 0 was Save As, 1 is Import. value()
            // gives an empty entry, not a crash, if there is none.
            QCOMPARE(filedialog::script::shown().value(1).title, QStringLiteral("Import file"));
            QCOMPARE(w.txcText->text().trimmed(), QStringLiteral("Dinner for Zoë"));
            // Works in both directions: for the text file the page must not come back.
            QCOMPARE(w.txcText->document().pageGeometry() == (PageGeometry{7200, 10080, 360, 540, 720, 900, 720, 720}), keepsPage);
            QVERIFY(w.DocumentChanged());
            msgbox::script::answer(vbYes);
            w.close();
        }));
        // The one prompt is the question on closing, so neither the export nor the import showed a
        // message.
        QVERIFY(msgbox::script::prompts().size() == 1);
        QCOMPARE(f.rows.itemDocumentText(f.item).trimmed(), QStringLiteral("Dinner for Zoë"));
        // The text file brings no page, so the default geometry set before the import is stored,
        // with its left margin of 1440 and not the fixture's 1080.
        QCOMPARE(f.column("LeftMargin").toInt(), keepsPage ? 360 : 1440);
    }

    // Import takes a file by its ending and its content: Word and OpenDocument
    // packages, listed in its dialog, go through the Word conversion (with
    // LibreOffice their text comes in, without it the planner is told what to
    // install); a file whose content is not what its ending says is refused
    // as a file that cannot be imported, and the document stays as it was.
    void importByEndingAndContent_data()
    {
        QTest::addColumn<QString>("name");
        QTest::addColumn<QByteArray>("content");
        // True for content that goes on to the Word conversion, false for a file that is refused.
        QTest::addColumn<bool>("converted");
        QTest::newRow("docx") << "menu.docx" << docxOf(QStringLiteral("Dinner for Zoë")) << true;
        QTest::newRow("odt") << "menu.ODT" << odtOf(QStringLiteral("Dinner for Zoë")) << true;
        // The content is a proper Word package, but under .txt it would have to be plain text, so
        // it is refused.
        QTest::newRow("Word package named .txt") << "guests.txt" << docxOf(QStringLiteral("Smith, Ann")) << false;
        QTest::newRow("text named .docx") << "guests.docx" << QByteArray("Smith, Ann") << false;
        QTest::newRow("text named .odt") << "guests.odt" << QByteArray("Smith, Ann") << false;
        QTest::newRow("text named .doc") << "guests.doc" << QByteArray("Smith, Ann") << false;
    }

    void importByEndingAndContent()
    {
        QFETCH(QString, name);
        QFETCH(QByteArray, content);
        QFETCH(bool, converted);
        CommandsFixture f;
        writeFile(f.path(name), content);
        QVERIFY(design(f.item, f.type, 0, QStringLiteral("Dinner"), [&](frmStationeryDesign &w) {
            filedialog::script::answer(f.path(name));
            click(w, "mnuFile", "btnImport");
            const QString filter = filedialog::script::shown().value(0).filter;
            QVERIFY2(filter.contains(QLatin1String("*.docx")) && filter.contains(QLatin1String("*.odt")), qPrintable(filter));
            // The result depends on whether the converter is installed on the machine, so the test
            // accepts either outcome, but each with its own exact checks.
            if (converted && richtext::WordConverter::isInstalled()) {
                QVERIFY2(msgbox::script::prompts().isEmpty(), qPrintable(msgbox::script::prompts().join(u'\n')));
                QCOMPARE(w.txcText->text().trimmed(), QStringLiteral("Dinner for Zoë"));
                // The import has changed the document, so closing will ask. In the other branch
                // nothing has changed and no answer is queued.
                msgbox::script::answer(vbNo);
            } else {
                // Two different messages: the converter is not there, or the file does not hold
                // what its ending says.
                const QString message = converted ? richtext::WordConverter::notInstalledMessage() : QStringLiteral("Can't import file: ") + f.path(name);
                QCOMPARE(msgbox::script::prompts(), QStringList{message});
                QCOMPARE(w.txcText->text(), QStringLiteral("Dinner"));
                QVERIFY(!w.DocumentChanged());
            }
            w.close();
        }));
    }

    // A name without an ending is a Word document; a failing file is
    // reported; a quoted name is the file between the quotes; Cancel does
    // nothing.
    void fileFailuresAndNames()
    {
        CommandsFixture f;
        writeFile(f.path("quoted.txt"), "plain words");
        QVERIFY(design(f.item, f.type, 0, QStringLiteral("Dinner"), [&](frmStationeryDesign &w) {
            // One cancel is queued for each click. Neither may give a message or mark the document
            // as changed.
            filedialog::script::cancel();
            click(w, "mnuFile", "btnImport");
            filedialog::script::cancel();
            click(w, "mnuFile", "btnExport");
            QVERIFY(msgbox::script::prompts().isEmpty());
            QVERIFY(!w.DocumentChanged());

            const QString missing = f.path("missing.rtf");
            filedialog::script::answer(missing);
            click(w, "mnuFile", "btnImport");
            QCOMPARE(msgbox::script::prompts().value(0), QStringLiteral("Can't import file: ") + missing);
            QCOMPARE(w.txcText->text(), QStringLiteral("Dinner"));

            // The quotes are part of the answer, as if typed into the name box.
            filedialog::script::answer(QLatin1Char('"') + f.path("quoted.txt") + QLatin1Char('"'));
            click(w, "mnuFile", "btnImport");
            QCOMPARE(w.txcText->text(), QStringLiteral("plain words"));

            // The folder does not exist, so the file cannot be created. Export reports this in
            // other words than a failed import.
            const QString folderGone = f.path("gone/menu.rtf");
            filedialog::script::answer(folderGone);
            click(w, "mnuFile", "btnExport");
            QCOMPARE(msgbox::script::prompts().last(), QStringLiteral("Can't open file: ") + folderGone);

            // The name has no ending and so needs the Word conversion. The case is checked only
            // where the converter is missing.
            if (!richtext::WordConverter::isInstalled()) {
                filedialog::script::answer(f.path("letter"));
                click(w, "mnuFile", "btnExport");
                QCOMPARE(msgbox::script::prompts().last(), richtext::WordConverter::notInstalledMessage());
                // The failed export must leave no file under the name completed with .doc.
                QVERIFY(!QFile::exists(f.path("letter.doc")));
            }
            // The import of the quoted file changed the document, so closing asks.
            msgbox::script::answer(vbNo);
            w.close();
        }));
    }

    // Insert Text puts an RTF file's content in place of the selection and
    // keeps the rest; the file's page is not taken.
    void insertTextAtTheCaret()
    {
        CommandsFixture f;
        richtext::Document part;
        QTextCursor(part.body()).insertText(QStringLiteral("Seared scallops"));
        // This page is unlike the item's own, so the comparison below would show it if the insert
        // took it over.
        part.setPageGeometry({7200, 7200, 100, 100, 100, 100, 720, 720});
        writeFile(f.path("course.rtf"), part.save(Format::Rtf));
        QVERIFY(design(f.item, f.type, 0, QStringLiteral("Dinner"), [&](frmStationeryDesign &w) {
            const PageGeometry page = w.txcText->document().pageGeometry();
            // Start 2 and length 2 select the "nn" of "Dinner". The file's text takes its place:
            // "Di" + "Seared scallops" + "er".
            w.txcText->setSelectionStart(2);
            w.txcText->setSelectionLength(2);
            filedialog::script::answer(f.path("course.rtf"));
            click(w, "mnuInsert", "btnText");
            QCOMPARE(filedialog::script::shown().value(0).title, QStringLiteral("Insert Text"));
            QCOMPARE(w.txcText->text(), QStringLiteral("DiSeared scallopser"));
            QCOMPARE(w.txcText->document().pageGeometry(), page);
            QVERIFY(w.DocumentChanged());
            // No such file exists. The failure is reported with the same words as a failed import.
            filedialog::script::answer(f.path("none.txt"));
            click(w, "mnuInsert", "btnText");
            QCOMPARE(msgbox::script::prompts().value(0), QStringLiteral("Can't import file: ") + f.path("none.txt"));
            msgbox::script::answer(vbNo);
            w.close();
        }));
    }

    // The four fields: their texts, the name field's data, protected; a
    // click selects one whole and Backspace then removes it as one piece.
    void mergeFields()
    {
        CommandsFixture f;
        QVERIFY(design(f.item, f.type, 0, QStringLiteral("Dinner"), [&](frmStationeryDesign &w) {
            w.txcText->setSelectionStart(-1);
            // Each field goes in at the caret, behind the one before, so the fields are listed in
            // the order of the clicks.
            for (const char *tool : {"btnName", "btnMenuSelection", "btnTableName", "btnSeatNumber"})
                click(w, "smnuFields", tool);
            const QList<richtext::FieldInfo> fields = w.txcText->document().fields();
            QCOMPARE(fields.size(), 4);
            QCOMPARE(fields[0].text, MF::GuestName);
            QCOMPARE(fields[0].data, MF::GuestName);
            QCOMPARE(fields[1].text, MF::MenuSelection);
            QVERIFY(fields[1].data.isEmpty());
            QCOMPARE(fields[2].text, MF::TableName);
            QCOMPARE(fields[3].text, MF::SeatNumber);
            for (const richtext::FieldInfo &field : fields)
                QVERIFY(field.isProtected);
            // After an insert the caret stands behind the field and not in it; otherwise the next
            // field would have been refused, as the step below shows.
            QCOMPARE(w.txcText->currentField(), 0);
            QVERIFY(w.DocumentChanged());

            // Inside a field no other field goes in.
            w.txcText->setSelectionStart(fields[1].start + 2);
            click(w, "smnuFields", "btnSeatNumber");
            QCOMPARE(w.txcText->document().fields().size(), 4);

            // The click below goes to a pixel position, so the window has to be on the screen and
            // laid out first.
            w.show();
            QVERIFY(QTest::qWaitForWindowExposed(&w));
            w.txcText->setZoom(100);
            // The caret is put three characters into the field only to learn where that spot is on
            // the screen; the click then lands inside the field.
            w.txcText->setSelectionStart(fields[0].start + 3);
            const QRect caret = static_cast<QWidget *>(w.txcText)->inputMethodQuery(Qt::ImCursorRectangle).toRect();
            QTest::mouseClick(w.txcText->viewport(), Qt::LeftButton, {}, caret.center());
            // The click was in the middle, yet the selection begins at the field's start and
            // covers its full length.
            QCOMPARE(w.txcText->selectionStart(), fields[0].start);
            QCOMPARE(w.txcText->selectionLength(), MF::GuestName.size());
            QTest::keyClick(w.txcText, Qt::Key_Backspace);
            QCOMPARE(w.txcText->document().fields().size(), 3);
            // One Backspace took the whole first field, and the other three still follow "Dinner".
            QCOMPARE(w.txcText->text(), QStringLiteral("Dinner<Menu Selection><Table#><Seat#>"));
            // Insert alone switches overwriting on and off. With Shift it must leave the mode as
            // it is, so the mode is still on before the last key.
            QTest::keyClick(w.txcText, Qt::Key_Insert);
            QVERIFY(w.txcText->overwriteMode());
            QTest::keyClick(w.txcText, Qt::Key_Insert, Qt::ShiftModifier);
            QVERIFY(w.txcText->overwriteMode());
            QTest::keyClick(w.txcText, Qt::Key_Insert);
            QVERIFY(!w.txcText->overwriteMode());
            msgbox::script::answer(vbNo);
            w.close();
        }));
    }

    // The menus follow the editor as they open.
    void menusRefreshAsTheyOpen()
    {
        CommandsFixture f;
        QVERIFY(design(f.item, f.type, 0, QStringLiteral("Dinner"), [&](frmStationeryDesign &w) {
            controls::CommandBar &bar = *w.abrStationery;
            // Emits the signal that a menu gives on opening, without showing the menu. Captions
            // and states in a menu are brought up to date there, so call this before reading them.
            auto open = [&bar](const char *band) { emit bar.bandOpen(QString::fromLatin1(band)); };
            open("mnuEdit");
            QCOMPARE(toolOf(w, "mnuEdit", "btnUndo")->caption(), QStringLiteral("Undo"));
            QVERIFY(!toolOf(w, "mnuEdit", "btnUndo")->isEnabled());
            QVERIFY(!toolOf(w, "mnuEdit", "btnCopy")->isEnabled());
            // The toolbar is in view all the time, so its buttons are checked without opening a
            // band first.
            QVERIFY(!toolOf(w, "barStandard", "btnCut")->isEnabled());
            typeAtEnd(w, QStringLiteral("x"));
            QVERIFY(toolOf(w, "barStandard", "btnUndo")->isEnabled());
            open("mnuEdit");
            // The caption names the kind of the latest step: typing, then deletion, then
            // formatting.
            QCOMPARE(toolOf(w, "mnuEdit", "btnUndo")->caption(), QStringLiteral("Undo Input"));
            QTest::keyClick(w.txcText, Qt::Key_Backspace);
            open("mnuEdit");
            QCOMPARE(toolOf(w, "mnuEdit", "btnUndo")->caption(), QStringLiteral("Undo Deletion"));
            click(w, "mnuEdit", "btnSelectAll");
            QVERIFY(toolOf(w, "barStandard", "btnCopy")->isEnabled());
            QTest::keyClick(w.txcText, Qt::Key_B, Qt::ControlModifier);
            open("mnuEdit");
            QCOMPARE(toolOf(w, "mnuEdit", "btnUndo")->caption(), QStringLiteral("Undo Formatting"));
            QVERIFY(toolOf(w, "mnuEdit", "btnCut")->isEnabled());
            // The undone step moves over to Redo and keeps its name.
            click(w, "mnuEdit", "btnUndo");
            open("mnuEdit");
            QCOMPARE(toolOf(w, "mnuEdit", "btnRedo")->caption(), QStringLiteral("Redo Formatting"));

            // View: headers and footers need a page view; bars go and come.
            click(w, "mnuView", "btnNormal");
            QVERIFY(toolOf(w, "mnuView", "btnNormal")->isChecked());
            QVERIFY(!toolOf(w, "mnuView", "btnCenteredPageLayout")->isChecked());
            open("mnuView");
            QVERIFY(!toolOf(w, "mnuView", "btnHeadersAndFooters")->isEnabled());
            click(w, "mnuView", "btnPageLayout");
            QCOMPARE(w.txcText->viewMode(), richtext::TextControl::ViewMode::PageLayout);
            open("mnuView");
            QVERIFY(toolOf(w, "mnuView", "btnHeadersAndFooters")->isEnabled());
            click(w, "mnuView", "btnHeadersAndFooters");
            QCOMPARE(w.txcText->activePart(), richtext::Part::Header);
            // Switching to the header also gives the document a header to edit. The second click
            // returns to the body.
            QVERIFY(w.txcText->document().headerFooterFlags() != 0);
            click(w, "mnuView", "btnHeadersAndFooters");
            QCOMPARE(w.txcText->activePart(), richtext::Part::Body);
            // The tick is read after the menu opens again and follows whether the bar is shown.
            // The tool bar's tick must not change along with the status bar's.
            click(w, "mnuView", "btnStatusBar");
            open("mnuView");
            QVERIFY(!toolOf(w, "mnuView", "btnStatusBar")->isChecked());
            QVERIFY(toolOf(w, "mnuView", "btnToolBar")->isChecked());
            click(w, "mnuView", "btnStatusBar");
            click(w, "mnuView", "btnToolBar");
            open("mnuView");
            QVERIFY(toolOf(w, "mnuView", "btnStatusBar")->isChecked());
            QVERIFY(!toolOf(w, "mnuView", "btnToolBar")->isChecked());
            // Hiding the tool bar must leave the main menu in place, as the way to bring the bar
            // back.
            QVERIFY(bar.band(QStringLiteral("mnuMain"))->isVisible());
            click(w, "mnuView", "btnRuler");
            QVERIFY(w.txrRuler->isHidden());
            click(w, "mnuView", "btnControlCharacters");
            QVERIFY(w.txcText->showsControlCharacters());

            // Zoom: one tick, the editor's.
            click(w, "smnuZoom", "btn75%");
            QCOMPARE(w.txcText->zoom(), 75);
            // The zoom is changed past the menu, so the tick on 75% is out of date until the band
            // opens and takes the editor's value.
            w.txcText->setZoom(100);
            open("smnuZoom");
            for (const char *zoom : {"btn30%", "btn50%", "btn75%", "btn200%"})
                QVERIFY(!toolOf(w, "smnuZoom", zoom)->isChecked());
            QVERIFY(toolOf(w, "smnuZoom", "btn100%")->isChecked());

            // Table: outside a table only Insert; inside everything.
            open("mnuTable");
            QVERIFY(toolOf(w, "mnuTable", "btnInsert")->isEnabled());
            QVERIFY(!toolOf(w, "mnuTable", "btnDelete")->isEnabled());
            QVERIFY(!toolOf(w, "mnuTable", "btnSelect")->isEnabled());
            QVERIFY(!toolOf(w, "mnuTable", "btnTableProperties")->isEnabled());
            QVERIFY(toolOf(w, "mnuTable", "btnGridlines")->isChecked());
            // Puts the caret into the new table, which the next opening of the menu has to notice.
            QVERIFY(w.txcText->insertTable(3, 2));
            open("mnuTable");
            QVERIFY(toolOf(w, "mnuTable", "btnDelete")->isEnabled());
            QVERIFY(toolOf(w, "smnuTableSelect", "btnSelectRow")->isEnabled());
            // The exception inside a table: no further table can be inserted there.
            QVERIFY(!toolOf(w, "smnuTableInsert", "btnInsertTable")->isEnabled());
            msgbox::script::answer(vbNo);
            w.close();
        }));
    }

    // Row Below, Select Row and Delete Table through the menu.
    void tableCommands()
    {
        CommandsFixture f;
        QVERIFY(design(f.item, f.type, 0, QStringLiteral("Dinner"), [&](frmStationeryDesign &w) {
            w.txcText->setSelectionStart(-1);
            QVERIFY(w.txcText->insertTable(3, 3));
            // The document owns the table, so this pointer must not be used after Delete Table
            // below.
            QTextTable *table = w.txcText->currentTable();
            QTextCursor c = table->cellAt(1, 0).firstCursorPosition();
            w.txcText->setTextCursor(c);
            click(w, "smnuTableInsert", "btnInsertRowBelow");
            QCOMPARE(table->rows(), 4);
            // cellAt counts from 0 and caretRow from 1: the caret in row index 1 is in row 2. The
            // new row goes in below it, so the caret keeps its row.
            QCOMPARE(w.txcText->caretRow(), 2);
            click(w, "smnuTableSelect", "btnSelectRow");
            // The selection begins in the row that holds the caret, not in the row just added.
            QCOMPARE(w.txcText->selectionStart(), table->cellAt(1, 0).firstPosition());
            click(w, "smnuTableDelete", "btnDeleteTable");
            QVERIFY(w.txcText->document().tables().isEmpty());
            msgbox::script::answer(vbNo);
            w.close();
        }));
    }

    // In a table Tab goes from cell to cell and adds a row after the last
    // cell, Shift+Tab goes back; the keys stay in the document and leave the
    // font box as it was. Outside a table Tab types a tab; Ctrl+Tab and
    // Ctrl+Shift+Tab leave the document along the window's Tab order.
    void tabInATable()
    {
        CommandsFixture f;
        QVERIFY(design(f.item, f.type, 0, QStringLiteral("Dinner"), [&](frmStationeryDesign &w) {
            w.activateWindow();
            w.txcText->setFocus();
            // A window may become active only after some events, so the focus is waited for.
            QTRY_COMPARE(QApplication::focusWidget(), w.txcText);
            // Kept for comparison: if a Tab went to the font box, the letters typed after it would
            // end up there.
            const QString font = w.txbFormat->font->currentText();
            w.txcText->setSelectionStart(-1);
            QVERIFY(w.txcText->insertTable(2, 2));
            QTextTable *table = w.txcText->currentTable();
            // Selects from the first to the last position of the cell and returns what is between,
            // which is an empty string for an empty cell.
            const auto cell = [&](int row, int column) {
                QTextCursor c = table->cellAt(row, column).firstCursorPosition();
                c.setPosition(table->cellAt(row, column).lastPosition(), QTextCursor::KeepAnchor);
                return c.selectedText();
            };
            // Five letters in a 2 by 2 table: a to d fill it, the Tab after "d" adds a third row,
            // "e" goes there, and the last Tab moves to the empty sixth cell. The keys go to
            // whichever widget has the focus, so a Tab that left the editor would make the checks
            // fail.
            for (const char *text : {"a", "b", "c", "d", "e"}) {
                QTest::keyClicks(QApplication::focusWidget(), QString::fromLatin1(text));
                QTest::keyClick(QApplication::focusWidget(), Qt::Key_Tab);
            }
            QCOMPARE(QApplication::focusWidget(), w.txcText);
            QCOMPARE(w.txbFormat->font->currentText(), font);
            QCOMPARE(table->rows(), 3);
            QCOMPARE(QStringList({cell(0, 0), cell(0, 1), cell(1, 0), cell(1, 1), cell(2, 0), cell(2, 1)}),
                     QStringList({"a", "b", "c", "d", "e", ""}));
            QCOMPARE(w.txcText->caretRow(), 3);
            QCOMPARE(w.txcText->caretColumn(), 2);
            // Qt reports Shift+Tab as Backtab. Two steps lead from row 3, column 2 through row 3,
            // column 1 to row 2, column 2, and the cell reached is selected: "d".
            QTest::keyClick(w.txcText, Qt::Key_Backtab, Qt::ShiftModifier);
            QTest::keyClick(w.txcText, Qt::Key_Backtab, Qt::ShiftModifier);
            QCOMPARE(QApplication::focusWidget(), w.txcText);
            QCOMPARE(w.txcText->caretRow(), 2);
            QCOMPARE(w.txcText->caretColumn(), 2);
            QCOMPARE(w.txcText->selectedText(), QStringLiteral("d"));

            // Outside the table a tab is typed.
            w.txcText->setSelectionStart(-1);
            QTest::keyClick(w.txcText, Qt::Key_Tab);
            QCOMPARE(QApplication::focusWidget(), w.txcText);
            QVERIFY(w.txcText->text().endsWith(u'\t'));

            QTest::keyClick(w.txcText, Qt::Key_Tab, Qt::ControlModifier);
            QWidget *after = QApplication::focusWidget();
            QVERIFY(after && after != w.txcText);
            // The focus goes back to the editor, so that the backward step starts from the same
            // place as the forward one.
            w.txcText->setFocus();
            QTRY_COMPARE(QApplication::focusWidget(), w.txcText);
            QTest::keyClick(w.txcText, Qt::Key_Backtab, Qt::ControlModifier | Qt::ShiftModifier);
            QVERIFY(QApplication::focusWidget() != w.txcText);
            // Forward and backward have to arrive at different widgets, which shows that the
            // direction counts.
            QVERIFY(QApplication::focusWidget() != after);
            msgbox::script::answer(vbNo);
            w.close();
        }));
    }

    // "At Caret Position" puts the picture in the text at the caret; "As
    // Fixed Object" places it 1000 twips in and below the top of the view.
    void pictures()
    {
        CommandsFixture f;
        const QString png = writePng(f.path("logo.png"));
        // The name has the ending of a picture but the content does not, so the failure comes from
        // reading it.
        writeFile(f.path("broken.png"), "not a picture");
        QVERIFY(design(f.item, f.type, 0, QStringLiteral("Dinner"), [&](frmStationeryDesign &w) {
            imagedialog::script::cancel();
            click(w, "smnuPicture", "btnAtCaretPosition");
            QVERIFY(msgbox::script::prompts().isEmpty());
            QCOMPARE(imagedialog::script::shown().value(0).title, QStringLiteral("Insert Image"));

            // The caret stands after "Din". The six letters of "Dinner" and the picture make 7
            // characters.
            w.txcText->setSelectionStart(3);
            imagedialog::script::answer(png);
            click(w, "smnuPicture", "btnAtCaretPosition");
            QCOMPARE(w.txcText->text().size(), 7); // the picture is a character
            // A picture in the text is not counted among the fixed ones.
            QCOMPARE(w.txcText->document().fixedPictures().size(), 0);
            QVERIFY(w.DocumentChanged());

            imagedialog::script::answer(png);
            click(w, "smnuPicture", "btnAsFixedObject");
            const QList<richtext::FixedPicture> fixed = w.txcText->document().fixedPictures();
            QCOMPARE(fixed.size(), 1);

            imagedialog::script::answer(f.path("broken.png"));
            click(w, "smnuPicture", "btnAsFixedObject");
            // Only the beginning is compared, up to the word "Error"; the details behind it are
            // left open.
            QVERIFY(msgbox::script::prompts().value(0).startsWith(QStringLiteral("Cannot Insert image: ") + f.path("broken.png")
                                                                 + QStringLiteral(". Error ")));
            // The failed insert leaves the one fixed picture from before.
            QCOMPARE(w.txcText->document().fixedPictures().size(), 1);
            msgbox::script::answer(vbNo);
            w.close();
        }));
    }

    // The colour dialog opens at the selection's colour; a chosen colour is
    // applied; Cancel changes nothing, also on several colours.
    void textColour()
    {
        CommandsFixture f;
        QVERIFY(design(f.item, f.type, 0, QStringLiteral("Dinner"), [&](frmStationeryDesign &w) {
            w.txcText->selectAll();
            colordialog::script::answer(colordialog::ToColorNumber(QColor(0, 0, 255)));
            click(w, "mnuFormat", "btnColor");
            QCOMPARE(w.txcText->selectionTextColor(), QColor(0, 0, 255));
            // Makes the first two letters red while the rest stay blue, so the next selection has
            // two colours.
            w.txcText->setSelectionStart(0);
            w.txcText->setSelectionLength(2);
            w.txcText->setSelectionTextColor(Qt::red);
            w.txcText->selectAll();
            colordialog::script::cancel();
            click(w, "mnuFormat", "btnColor");
            // With several colours selected there is no single one to open at, and the dialog
            // starts at 0.
            QCOMPARE(colordialog::script::shown().value(1).preset, 0);
            // After Cancel the first letter is still red, so the mixed colours were not evened
            // out.
            w.txcText->setSelectionStart(0);
            w.txcText->setSelectionLength(1);
            QCOMPARE(w.txcText->selectionTextColor(), QColor(Qt::red));
            msgbox::script::answer(vbNo);
            w.close();
        }));
    }

    // Page Setup: a card stock makes the editor's page one card without
    // margins while the row keeps the paper's size and gets the stock;
    // Cancel changes nothing.
    void pageSetup()
    {
        CommandsFixture f;
        const qint32 stock = f.rows.addCardStock(5040, 3600, 2);
        bool cancel = true;
        // Takes the place of the paper dialog until the fixture's destructor removes it. It
        // captures by reference, so the change of cancel further down takes effect.
        PageSetupCall::setDialog([&](QWidget *, CDocument &page) {
            page.MultiplePerPage = true;
            page.LabelID = stock;
            page.LabelWidth = 5040;
            page.LabelHeight = 3600;
            page.Width = 15840;
            page.Height = 12240;
            page.Orientation = 2;
            page.PaperBin = 7;
            return !cancel;
        });
        QVERIFY(design(f.item, f.type, 0, QStringLiteral("Dinner"), [&](frmStationeryDesign &w) {
            const CDocument before = w.PageSetup();
            click(w, "mnuFile", "btnPageSetup");
            QVERIFY(w.PageSetup() == before);
            QVERIFY(!w.DocumentChanged());
            cancel = false;
            click(w, "mnuFile", "btnPageSetup");
            // The editor shows one card of 5040 by 3600 without margins, not the sheet of 15840 by
            // 12240.
            QCOMPARE(w.txcText->document().pageGeometry(), (PageGeometry{5040, 3600, 0, 0, 0, 0, 720, 720}));
            QVERIFY(w.DocumentChanged());
            // These columns are read while the window is still open, so accepting the dialog has
            // already written them to the row.
            QCOMPARE(f.column("Width").toInt(), 15840);
            QCOMPARE(f.column("LabelID").toInt(), stock);
            QCOMPARE(f.column("MultiplePerPage").toInt(), -1);
            QCOMPARE(f.column("Orientation").toInt(), 2);
            QCOMPARE(f.column("PaperBin").toInt(), 7);
            msgbox::script::answer(vbYes);
            w.close();
        }));
        // Saving on close must not write the card's size and zero margins over the sheet's: the
        // height stays 12240 and the margin 1080.
        QCOMPARE(f.column("Height").toInt(), 12240);
        QCOMPARE(f.column("LeftMargin").toInt(), 1080);
    }

    // Page Setup through the paper set-up dialog: the margin typed there
    // is the editor's, and the close stores it with the document.
    void pageSetupDialog()
    {
        CommandsFixture f;
        QVERIFY(design(f.item, f.type, 0, QStringLiteral("Dinner"), [&](frmStationeryDesign &w) {
            bool shown = false;
            // The menu click blocks until the dialog closes, so the steps inside the dialog are
            // queued before it.
            whenShown<frmPageSetup>([&shown](frmPageSetup *dialog) {
                shown = true;
                // The tab is chosen before the field, because a field that is not showing cannot
                // take the focus.
                dialog->tabSetup->setCurrentIndex(3);
                dialog->sngMargin[1]->setFocus();
                // Selects the old value so that the typed one replaces it.
                dialog->sngMargin[1]->selectAll();
                QTest::keyClicks(dialog->sngMargin[1], QStringLiteral("1.25"));
                dialog->cmdButton[0]->click();
            });
            click(w, "mnuFile", "btnPageSetup");
            // Without this check a dialog that never opened would be harder to tell from a margin
            // that was not taken over.
            QVERIFY(shown);
            // 1.25 inches at 1440 twips each make 1800.
            QCOMPARE(w.txcText->document().pageGeometry().bottom, 1800);
            QCOMPARE(w.PageSetup().BottomMargin, 1800.f);
            QVERIFY(w.DocumentChanged());
            msgbox::script::answer(vbYes);
            w.close();
        }));
        QCOMPARE(f.column("BottomMargin").toInt(), 1800);
        // Only the margin that was typed changes; the top one keeps the fixture's 1080.
        QCOMPARE(f.column("TopMargin").toInt(), 1080);
    }

    // Print: the chosen pages, each copy in page order, a sheet each;
    // Cancel prints nothing.
    void print()
    {
        CommandsFixture f;
        QVERIFY(design(f.item, f.type, 0, QStringLiteral("Dinner"), [&](frmStationeryDesign &w) {
            // Two page breaks make three pages, each with one word that identifies it in the
            // output. The text goes straight into the editor, and closing asks no question
            // afterwards.
            w.txcText->load("{\\rtf1 one\\page two\\page three}", richtext::Format::Rtf);
            QCOMPARE(w.txcText->pageCount(), 3);
            printdialog::script::cancel();
            click(w, "barStandard", "btnPrint");
            // The dialog is offered as many pages as the document has.
            QCOMPARE(printdialog::script::shown().value(0).maxPage, 3);
            QVERIFY(printer::fake::jobs().isEmpty());
            // Two copies of pages 2 to 3, not the whole document.
            printdialog::script::answer({QStringLiteral("Office"), 2, false, 2, 3});
            click(w, "mnuFile", "btnPrint");
            w.close();
        }));
        QVERIFY(msgbox::script::prompts().isEmpty());
        QCOMPARE(printer::fake::jobs().size(), 1);
        QCOMPARE(printer::fake::jobs().first().deviceName, QStringLiteral("Office"));
        // The checks above need no PDF reader, so they have run before the test can be skipped
        // here.
        SKIP_WITHOUT_PDFTOTEXT();
        const testsupport::PdfText pdf = testsupport::readPdf(printer::fake::jobs().first().outputFile);
        QVERIFY2(pdf.failure.isEmpty(), qPrintable(pdf.failure));
        const QString &printed = pdf.text;
        // The text has a form feed after each page, so the split leaves an empty last part, which
        // is dropped.
        QStringList pages = printed.split(QLatin1Char('\f'), Qt::SkipEmptyParts);
        for (QString &page : pages)
            page = page.trimmed();
        // Two copies of two pages give four sheets, and the first copy is complete before the
        // second begins.
        QCOMPARE(pages, QStringList({QStringLiteral("two"), QStringLiteral("three"), QStringLiteral("two"), QStringLiteral("three")}));
    }

    // Print says why nothing was printed: nothing to print on, not even PDF
    // output (no dialog then), a printer gone since the dialog, a job the
    // printer refused.
    void printFailuresAreReported_data()
    {
        // Names the way to fail, which the test below turns into a printer set-up; the other
        // column is the full message.
        QTest::addColumn<QString>("failure");
        QTest::addColumn<QString>("message");
        QTest::newRow("no printer installed") << "none"
                                              << "You do not have any printers installed.  Please install a printer before proceeding.";
        QTest::newRow("printer gone") << "gone" << "An unexpected error has occurred: The printer \"Gone\" is not available.";
        QTest::newRow("job refused") << "refused" << "An error has occurred while printing.  Make sure that the printer is on-line.";
    }
    void printFailuresAreReported()
    {
        QFETCH(QString, failure);
        QFETCH(QString, message);
        CommandsFixture f;
        // For "none" the PDF output has to go as well, or there would still be something to print
        // on. For "refused" the output folder does not exist, so the job fails.
        if (failure == QLatin1String("none")) {
            printer::fake::remove(QStringLiteral("Office"));
            printer::fake::setPdfOutput(false);
        } else if (failure == QLatin1String("refused"))
            printer::fake::setOutputFolder(f.path(QStringLiteral("no such folder")));
        // "Gone" was never installed, which is the same to the designer as a printer that went
        // away after the dialog. The other cases choose "Office", one copy of the whole document.
        printdialog::script::answer({failure == QLatin1String("gone") ? QStringLiteral("Gone") : QStringLiteral("Office"), 1, true, 0, 0});
        QVERIFY(design(f.item, f.type, 0, QStringLiteral("Dinner"), [&](frmStationeryDesign &w) {
            click(w, "mnuFile", "btnPrint");
            w.close();
        }));
        // Exactly one message for each failure, and none from closing, since printing does not
        // change the document.
        QCOMPARE(msgbox::script::prompts(), QStringList{message});
        QCOMPARE(msgbox::script::shown().first().title, appinfo::ProductName());
        // With nothing to print on, the message comes in place of the dialog; otherwise the dialog
        // was shown once.
        QCOMPARE(printdialog::script::shown().size(), failure == QLatin1String("none") ? 0 : 1);
    }
};

CELEBRIX_TEST_CLASS(DesignerCommandsTest)
#include "tst_DesignerCommands.moc"
