/*
 * Checks how documents pass through the file formats: choosing a format by file name, then HTML,
 * plain text and Word. The round trips save a small card, load the bytes into a second document
 * and compare text, bold type and page settings, using the text dump to look at pictures. Word
 * needs an outside converter, so one test hides it by changing PATH and another is skipped when it
 * is not installed.
 */
#include "DocumentDump.h"
#include "TestRegistry.h"

#include "richtext/Document.h"
#include "richtext/DocumentFormats.h"
#include "richtext/RichTextError.h"
#include "richtext/WordConverter.h"

#include <QDir>
#include <QTemporaryDir>
#include <QTest>
#include <QTextCursor>
#include <QTextDocument>

using namespace richtext;

// Needed for the QTest column that holds a Format.
Q_DECLARE_METATYPE(richtext::Format)

namespace {

void card(Document &document)
{
    // The four margins all differ (left 360, top 540, right 720, bottom 900), so a reader or
    // writer that swaps two of them is caught.
    document.setPageGeometry({7200, 10080, 360, 540, 720, 900, 720, 720});
    QTextCursor c(document.body());
    QTextCharFormat bold;
    bold.setFontWeight(QFont::Bold);
    c.insertText(QStringLiteral("Zoë & José"), bold);
    c.insertBlock();
    c.insertText(QStringLiteral("Table 4"));
}

// Runs with a search path on which no program is found.
class NoPrograms
{
public:
    // The old PATH is saved before the body replaces it with an empty temporary folder. The
    // environment belongs to the whole process, so the object must live as long as the programs
    // are to stay hidden.
    NoPrograms()
        : m_path(qgetenv("PATH"))
    {
        qputenv("PATH", m_empty.path().toLocal8Bit());
    }
    // The body runs before the members are destroyed, so PATH is back before the temporary folder
    // is removed.
    ~NoPrograms() { qputenv("PATH", m_path); }

private:
    QByteArray m_path;
    QTemporaryDir m_empty;
};

} // namespace

class tst_FileFormats : public QObject
{
    Q_OBJECT
private slots:
    void formatByFileName_data()
    {
        QTest::addColumn<QString>("name");
        QTest::addColumn<Format>("format");
        // Upper case here and in "a.HTML" checks that letter case does not matter.
        QTest::newRow("rtf") << QStringLiteral("a.RTF") << Format::Rtf;
        QTest::newRow("htm") << QStringLiteral("a.htm") << Format::Html;
        QTest::newRow("html") << QStringLiteral("a.HTML") << Format::Html;
        QTest::newRow("doc") << QStringLiteral("a.doc") << Format::Word;
        QTest::newRow("txt") << QStringLiteral("a.txt") << Format::Text;
        QTest::newRow("other") << QStringLiteral("a.card") << Format::Native;
        QTest::newRow("none") << QStringLiteral("card") << Format::Native;
    }

    void formatByFileName()
    {
        QFETCH(QString, name);
        QFETCH(Format, format);
        // Names with an unknown suffix or none are expected to give Native, the value passed as
        // second argument.
        QCOMPARE(DocumentFormats::byFileName(name, Format::Native), format);
    }

    void htmlKeepsTextFormatsAndPage()
    {
        Document original;
        card(original);
        // The cursor starts at 0, so the picture becomes the first character. The unique_ptr gives
        // insertPicture an lvalue cursor that lasts until the call is done.
        original.insertPicture(*std::make_unique<QTextCursor>(original.body()), Picture::fromFileBytes(pngBytes(20, 10, Qt::red)));
        const QByteArray html = original.save(Format::Html);
        QVERIFY(html.contains("@page"));
        // The picture is embedded in the HTML, so the second document can load it with no image
        // folder set.
        QVERIFY(html.contains("data:image/png;base64,"));
        Document read;
        read.load(html, Format::Html);
        QCOMPARE(read.text(), original.text());
        QCOMPARE(read.loadedPageSettings(), (PageSettings{7200, 10080, 360, 540, 720, 900}));
        QTextCursor at(read.body());
        // This reads the character at index 2. The picture is at 0 and "Z" at 1, so it is the bold
        // "o".
        at.setPosition(3);
        QCOMPARE(at.charFormat().fontWeight(), int(QFont::Bold));
        // 20 by 10 pixels at 15 units per pixel give 300 by 150. The text stops before the closing
        // bracket because the hash of the bytes follows.
        QVERIFY(dumpDocument(read).contains(QLatin1String("[picture 300x150")));
    }

    void htmlPicturesComeFromTheImageFolder()
    {
        QTemporaryDir dir;
        QFile picture(dir.filePath(QStringLiteral("logo.png")));
        QVERIFY(picture.open(QIODevice::WriteOnly));
        picture.write(pngBytes(30, 30, Qt::blue));
        picture.close();
        Document document;
        // The folder must be set before loading, as the relative name in the img tag is looked up
        // there.
        document.setImageFolder(dir.path());
        document.load("<html><body><p>Logo <img src=\"logo.png\"></p></body></html>", Format::Html);
        QVERIFY(dumpDocument(document).contains(QLatin1String("[picture 450x450")));
        QVERIFY_THROWS_EXCEPTION(Error, document.setImageFolder(dir.filePath(QStringLiteral("missing"))));
    }

    void plainText()
    {
        Document document;
        // The byte order mark is dropped, CR LF becomes one line break, and C3 AB is read as "ë".
        document.load(QByteArray("\xef\xbb\xbfLine one\r\nZo\xc3\xab"), Format::Text);
        QCOMPARE(document.text(), QStringLiteral("Line one\nZoë"));
        // This second load replaces the earlier text instead of adding to it.
        document.load(QByteArray("Jos\xe9"), Format::Text); // not UTF-8: the Windows code page
        QCOMPARE(document.text(), QStringLiteral("José"));
        QVERIFY(document.loadedPageSettings().isEmpty());
        // Text is saved as UTF-8 without a byte order mark, even though it was read from another
        // encoding.
        QCOMPARE(document.save(Format::Text), QByteArray("Jos\xc3\xa9"));
    }

    void wordWithoutLibreOffice()
    {
        // Keeps PATH changed until the test returns, also when a check fails early.
        NoPrograms none;
        QVERIFY(!WordConverter::isInstalled());
        Document document;
        card(document);
        // Saving and loading must both fail with the same error number and message.
        for (bool saving : {true, false}) {
            try {
                if (saving)
                    document.save(Format::Word);
                else
                    document.load("not really a doc", Format::Word);
                QFAIL("no error");
            } catch (const Error &e) {
                QCOMPARE(e.number(), ErrorNumber::WordConverterMissing);
                QCOMPARE(e.description(), WordConverter::notInstalledMessage());
                QVERIFY(e.description().contains(QLatin1String("LibreOffice is installed")));
            }
        }
        // The failed load must leave the card's text as it was.
        QCOMPARE(document.text(), QStringLiteral("Zoë & José\nTable 4"));
    }

    void wordThroughLibreOffice()
    {
        if (!WordConverter::isInstalled())
            QSKIP("LibreOffice (soffice) is not installed, so Word files cannot be converted here");
        Document original;
        card(original);
        const QByteArray doc = original.save(Format::Word);
        QVERIFY(!doc.isEmpty());
        Document read;
        read.load(doc, Format::Word);
        // Trimming allows for white space at the ends, such as an extra last paragraph from the
        // conversion.
        QCOMPARE(read.text().trimmed(), original.text());
        // The page settings must survive two conversions, to Word and back.
        QCOMPARE(read.loadedPageSettings().width, 7200);
        QCOMPARE(read.loadedPageSettings().top, 540);
    }
};

CELEBRIX_TEST_CLASS(tst_FileFormats)
#include "tst_FileFormats.moc"
