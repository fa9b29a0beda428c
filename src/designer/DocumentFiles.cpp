#include "DocumentFiles.h"

#include "richtext/DocumentFormats.h"
#include "richtext/FileSignature.h"
#include "richtext/RichTextError.h"
#include "richtext/TextControl.h"
#include "richtext/WordConverter.h"

#include "filedialog.h"
#include "imagedialog.h"
#include "msgbox.h"

#include <QApplication>
#include <QFile>
#include <QFileInfo>
#include <QGuiApplication>

#include <optional>

using richtext::Format;

namespace DocumentFiles {

namespace {

const QString DocumentFilter = QStringLiteral(
    "Microsoft Word (*.doc)|*.doc|Rich Text Format (*.rtf)|*.rtf|Hypertext Markup Language (*.htm)|*.htm|Text Documents (*.txt)|*.txt");
// Import also takes the Word and OpenDocument packages, which go through the
// same conversion as Word 97-2003 documents.
const QString ImportFilter = QStringLiteral(
    "Microsoft Word (*.doc;*.docx)|*.doc;*.docx|OpenDocument Text (*.odt)|*.odt|Rich Text Format (*.rtf)|*.rtf|"
    "Hypertext Markup Language (*.htm)|*.htm|Text Documents (*.txt)|*.txt");

// The folder of the last Insert Text file, where the next one starts.
QString &lastInsertFolder()
{
    static QString folder;
    return folder;
}

class BusyPointer
{
public:
    BusyPointer() { QGuiApplication::setOverrideCursor(Qt::WaitCursor); }
    ~BusyPointer() { QGuiApplication::restoreOverrideCursor(); }
    BusyPointer(const BusyPointer &) = delete;
    BusyPointer &operator=(const BusyPointer &) = delete;
};

bool endsWith(const QString &fileName, const char *ending)
{
    return fileName.endsWith(QLatin1String(ending), Qt::CaseInsensitive);
}

QByteArray readFile(const QString &fileName)
{
    QFile file(fileName);
    if (!file.open(QIODevice::ReadOnly))
        throw richtext::Error(richtext::ErrorNumber::FileNotRead, file.errorString());
    if (file.size() > richtext::DocumentFormats::MaximumFileBytes)
        throw richtext::Error(richtext::ErrorNumber::FileNotRead, QStringLiteral("The file is too large."));
    return file.readAll();
}

// What the user is told about a failed read or write: the converter's own
// message when Word files cannot be converted here, else the routine's.
void report(const QString &message, const QString &fileName, const richtext::Error &e)
{
    if (e.number() == richtext::ErrorNumber::WordConverterMissing)
        MsgBox(richtext::WordConverter::notInstalledMessage(), vbExclamation);
    else
        MsgBox(message + fileName, vbOKOnly);
}

// The folder of the file, where the pictures an HTML file names are found.
void setImageFolder(const QString &fileName, richtext::Document &document)
{
    const QString folder = QFileInfo(fileName).path();
    try {
        document.setImageFolder(fileName.contains(QLatin1Char('/')) ? folder : QString());
    } catch (const richtext::Error &) {
        MsgBox(QStringLiteral("Invalid image path: ") + folder, vbExclamation, QStringLiteral("Viewer"));
        document.setImageFolder(QString());
    }
}

// The format a known ending names, tested in the order RTF, HTM or HTML,
// DOC, TXT; none for any other ending.
std::optional<Format> formatOfEnding(const QString &fileName)
{
    if (endsWith(fileName, "RTF"))
        return Format::Rtf;
    if (endsWith(fileName, "HTM") || endsWith(fileName, "HTML"))
        return Format::Html;
    if (endsWith(fileName, "DOC"))
        return Format::Word;
    if (endsWith(fileName, "TXT"))
        return Format::Text;
    return std::nullopt;
}

} // namespace

std::optional<Format> importFormat(const QString &fileName, const QByteArray &content)
{
    using richtext::FileSignature::Kind;
    const Kind kind = richtext::FileSignature::of(content);
    const bool text = richtext::FileSignature::isText(kind);
    if (endsWith(fileName, "RTF"))
        return kind == Kind::Rtf ? std::optional(Format::Rtf) : std::nullopt;
    if (endsWith(fileName, "HTM") || endsWith(fileName, "HTML"))
        return text ? std::optional(Format::Html) : std::nullopt;
    if (endsWith(fileName, "DOC")) {
        // Word saves RTF under this ending too; that is read as it is.
        if (kind == Kind::Rtf)
            return Format::Rtf;
        return kind == Kind::WordBinary ? std::optional(Format::Word) : std::nullopt;
    }
    if (endsWith(fileName, "DOCX"))
        return kind == Kind::WordXml ? std::optional(Format::Word) : std::nullopt;
    if (endsWith(fileName, "ODT"))
        return kind == Kind::OpenDocumentText ? std::optional(Format::Word) : std::nullopt;
    if (endsWith(fileName, "TXT"))
        return text ? std::optional(Format::Text) : std::nullopt;
    // Save to file writes an ending of no known format as RTF, so such a
    // file that holds RTF is read back as RTF.
    if (kind == Kind::Rtf)
        return Format::Rtf;
    return text ? std::optional(Format::Text) : std::nullopt;
}

Format saveFormat(const QString &fileName)
{
    // An ending of no known format is written as RTF, which Import reads back.
    return formatOfEnding(fileName).value_or(Format::Rtf);
}

Format insertFormat(const QString &fileName)
{
    return endsWith(fileName, "RTF") ? Format::Rtf : Format::Text;
}

bool ImportDocument(QWidget *parent, richtext::TextControl &control, QString fileName)
{
    if (fileName.isEmpty()) {
        const std::optional<QString> chosen =
            filedialog::GetOpenFileName(parent, QStringLiteral("Import file"), QString(), imagedialog::DialogFilter(ImportFilter));
        if (!chosen || chosen->isEmpty())
            return false;
        fileName = *chosen;
    }
    if (fileName.size() >= 2 && fileName.startsWith(QLatin1Char('"')) && fileName.endsWith(QLatin1Char('"')))
        fileName = fileName.mid(1, fileName.size() - 2);
    BusyPointer busy;
    setImageFolder(fileName, control.document());
    try {
        const QByteArray content = readFile(fileName);
        // A file whose content is not what its ending says is refused, not
        // read as text.
        const std::optional<Format> format = importFormat(fileName, content);
        if (!format)
            throw richtext::Error(richtext::ErrorNumber::FileNotRead, QStringLiteral("The file does not hold what its ending says."));
        control.load(content, *format);
    } catch (const richtext::Error &e) {
        report(QStringLiteral("Can't import file: "), fileName, e);
        return false;
    }
    // The page the file states, each value that it gives.
    try {
        control.document().applyPageSettings(control.document().loadedPageSettings());
    } catch (const richtext::Error &) {
        // a page that leaves no room for text: the page stays as it was
    }
    return true;
}

bool ExportDocument(QWidget *parent, const richtext::TextControl &control)
{
    const std::optional<QString> chosen =
        filedialog::GetSaveFileName(parent, QStringLiteral("Save As"), QString(), imagedialog::DialogFilter(DocumentFilter));
    if (!chosen || chosen->isEmpty())
        return false;
    QString fileName = *chosen;
    if (QFileInfo(fileName).suffix().isEmpty())
        fileName += QStringLiteral(".doc");
    return SaveDocumentFile(control, fileName);
}

bool SaveDocumentFile(const richtext::TextControl &control, const QString &fileName)
{
    BusyPointer busy;
    try {
        const QByteArray bytes = control.save(saveFormat(fileName));
        QFile file(fileName);
        if (!file.open(QIODevice::WriteOnly | QIODevice::Truncate)) {
            MsgBox(QStringLiteral("Can't open file: ") + fileName, vbOKOnly);
            return false;
        }
        if (file.write(bytes) != bytes.size() || !file.flush())
            throw richtext::Error(richtext::ErrorNumber::FileNotWritten, file.errorString());
    } catch (const richtext::Error &e) {
        report(QStringLiteral("Can't save file: "), fileName, e);
        return false;
    }
    return true;
}

bool InsertTextFile(QWidget *parent, richtext::TextControl &control)
{
    const std::optional<QString> chosen =
        filedialog::GetOpenFileName(parent, QStringLiteral("Insert Text"), lastInsertFolder(),
                                    imagedialog::DialogFilter(QStringLiteral("Text (*.txt)|*.txt|RTF Format (*.rtf)|*.rtf")));
    if (!chosen || chosen->isEmpty())
        return false;
    const QString fileName = *chosen;
    lastInsertFolder() = QFileInfo(fileName).path();
    QGuiApplication::setOverrideCursor(Qt::SizeVerCursor);
    bool inserted = false;
    try {
        inserted = control.insertDocument(readFile(fileName), insertFormat(fileName));
    } catch (const richtext::Error &) {
        inserted = false;
    }
    QGuiApplication::restoreOverrideCursor();
    if (!inserted)
        MsgBox(QStringLiteral("Can't import file: ") + fileName, vbOKOnly);
    return inserted;
}

} // namespace DocumentFiles
