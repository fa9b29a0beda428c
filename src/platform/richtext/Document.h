#pragma once

#include "MergeField.h"
#include "PageGeometry.h"
#include "Picture.h"

#include <QAbstractTextDocumentLayout>
#include <QHash>
#include <QList>
#include <QObject>
#include <QRectF>
#include <QTextCursor>

#include <array>
#include <memory>

class QPagedPaintDevice;
class QPainter;
class QTextDocument;
class QTextTable;

namespace richtext {

// The format codes of the control's load and save operations.
enum class Format { Text = 1, Native = 3, Html = 4, Rtf = 5, Word = 9 };

// What an undo step would revert (or a redo step repeat).
enum class EditKind { None = 0, Input = 1, Deletion = 2, Formatting = 3 };

// The texts of a document: the body and the headers and footers.
enum class Part { Body, Header, Footer, FirstHeader, FirstFooter };

// Which headers and footers a document has.
namespace HeaderFooter {
enum Flag : int { Header = 1, FirstHeader = 2, Footer = 4, FirstFooter = 8 };
}

// What a page shows besides the document: marks that never print.
struct RenderOptions
{
    bool controlCharacters = false; // paragraph marks, spaces and tabs
    bool gridLines = false;         // dotted cell outlines of tables
    bool fieldShading = false;      // a grey ground under merge fields
    bool pageBackground = true;     // a white page
    Part activePart = Part::Body;   // the text that shows the caret and selection
    const QAbstractTextDocumentLayout::PaintContext *context = nullptr; // of the active part
};

// A rich-text document with its pages: the text on a QTextDocument laid out
// in twips, the page size and margins, headers and footers, pictures in the
// text and at fixed places on a page, and merge fields. Everything the text
// control keeps of a document lives here, so that documents are read,
// merged, laid out and printed without a window.
class Document : public QObject
{
    Q_OBJECT
public:
    explicit Document(QObject *parent = nullptr);
    ~Document() override;

    QTextDocument *body() const { return part(Part::Body); }
    QTextDocument *part(Part part) const { return m_parts[size_t(part)]; }
    int headerFooterFlags() const { return m_headerFooterFlags; }
    void setHeaderFooterFlags(int flags);
    // The header or footer printed on a page (nullptr when the page has none).
    QTextDocument *headerOf(int page) const;
    QTextDocument *footerOf(int page) const;

    // Page geometry in twips. Each setter throws error 20009 when the result
    // would not be valid, and leaves the page as it was.
    const PageGeometry &pageGeometry() const { return m_page; }
    void setPageGeometry(const PageGeometry &page);
    void setPageWidth(int twips);
    void setPageHeight(int twips);
    void setMarginLeft(int twips);
    void setMarginTop(int twips);
    void setMarginRight(int twips);
    void setMarginBottom(int twips);

    int pageCount() const;
    // The page (from 1) on which the character at a body position stands.
    int pageOfPosition(int position) const;
    // The top of a body position's line, in twips from the top of its page.
    qreal yOnPage(int position) const;

    bool isEmpty() const;
    // Replaces everything with plain text ("" empties the document).
    void setText(const QString &text);
    QString text() const;

    // Files and memory. Loading replaces the content and records the page
    // settings the file states without applying them; damaged input throws.
    QByteArray save(Format format) const;
    void load(const QByteArray &bytes, Format format);
    // Puts a document's content in place of the cursor's selection.
    void insert(QTextCursor &cursor, const QByteArray &bytes, Format format);
    // A document holding a copy of a selection of the body, with its fields
    // and pictures (for the clipboard).
    std::unique_ptr<Document> fragment(const QTextCursor &selection) const;
    // Copies another document's content, fields and pictures to the end.
    void append(const Document &other, bool onNewPage);
    const PageSettings &loadedPageSettings() const { return m_loaded; }
    void recordLoadedPageSettings(const PageSettings &settings) { m_loaded = settings; }
    // Takes each positive value of the settings (validated as a whole).
    void applyPageSettings(const PageSettings &settings);
    // Writes at a byte offset of a file, keeping what stands before it;
    // returns the position of the last byte written.
    qint64 saveToFile(const QString &path, qint64 offset, Format format) const;
    // Reads one document from a byte offset of a file, replacing the
    // content or appending it.
    void loadFromFile(const QString &path, qint64 offset, Format format, bool append = false);
    // The folder in which pictures that an HTML file names are looked for.
    QString imageFolder() const { return m_imageFolder; }
    void setImageFolder(const QString &folder);

    // Merge fields, by id, in the order of the body.
    QList<FieldInfo> fields() const;
    FieldInfo field(int id) const;
    bool hasFields() const;
    int fieldAt(int position) const; // the field holding that character, 0 none
    int nextField(int afterId) const; // 0 gives the first; 0 after the last
    // Inserts a field at the cursor; gives its id, or 0 when refused (an
    // empty text, a cursor inside a field, a selection holding a field).
    int insertField(QTextCursor &cursor, const QString &text, const QString &data = {}, bool isProtected = true);
    bool setFieldText(int id, const QString &text);
    bool setFieldData(int id, const QString &data);
    bool setFieldProtected(int id, bool isProtected);
    // Removes a field with its text, or only its marking.
    bool deleteField(int id, bool withText);
    int newFieldId() { return ++m_lastFieldId; }

    // Pictures.
    QString addPicture(const Picture &picture);
    const Picture *picture(const QString &name) const;
    void insertPicture(QTextCursor &cursor, const Picture &picture);
    QList<FixedPicture> fixedPictures() const;
    void addFixedPicture(const FixedPicture &picture);
    // Places a picture at a point of the page view: y counts from the top of
    // the first page, pages following each other without gaps.
    void placeFixedPicture(const Picture &picture, int x, int y);
    void removeFixedPicture(int index);

    // Copies.
    std::unique_ptr<Document> clone() const;
    // A copy in which every field whose placeholder is a key of values is
    // replaced by the value as plain text in the field's formatting, line
    // breaks becoming paragraphs; with plainText also those texts typed
    // outside fields.
    std::unique_ptr<Document> merged(const QHash<QString, QString> &values, bool plainText = false) const;

    // Tables at a cursor of the body.
    static constexpr int MaximumRows = 500;
    static constexpr int MaximumColumns = 63;
    bool canInsertTable(const QTextCursor &cursor) const;
    bool insertTable(QTextCursor &cursor, int rows, int columns);
    QTextTable *tableAt(const QTextCursor &cursor) const;
    QList<QTextTable *> tables() const;
    bool insertColumn(QTextCursor &cursor, bool right);
    bool insertRows(QTextCursor &cursor, bool below, int count = 1);
    bool deleteRows(QTextCursor &cursor);
    bool deleteColumn(QTextCursor &cursor);

    // Undo and redo with the kind of step, per text.
    EditKind undoKind(Part part = Part::Body) const;
    EditKind redoKind(Part part = Part::Body) const;
    void undo(Part part = Part::Body);
    void redo(Part part = Part::Body);
    // Records the kind of the steps the last edit of a text added.
    void noteEdit(const QTextDocument *text, EditKind kind);

    // Draws page n (from 1) into a rectangle of the painter, scaled to fit.
    void renderPage(QPainter &painter, int page, const QRectF &target, const RenderOptions &options = {}) const;
    // Prints pages from..to, copies times, each on a sheet of its own.
    void print(QPagedPaintDevice &device, int from, int to, int copies = 1) const;

signals:
    // The content changed by an edit (not by loading or setText).
    void changed();
    void pageGeometryChanged();

private:
    struct UndoKinds
    {
        QList<EditKind> undo, redo;
    };
    struct Anchored
    {
        FixedPicture picture;
        QTextCursor anchor;
    };

    void createParts();
    void adoptParts(const std::array<QTextDocument *, 5> &parts);
    void applyGeometry();
    void changePage(int PageGeometry::*value, int twips);
    void resetHistory();
    void replaceContent(const std::function<void()> &fill);
    void renumberFields(int from, int to);
    void insertBodyOf(const Document &other, QTextCursor &cursor);
    void startPageAt(int position);
    void copyPicturesFrom(const Document &other);
    int pageOfY(qreal y) const;
    void drawMarks(QPainter &painter, const QTextDocument *text, const QRectF &clip, const RenderOptions &options) const;

    std::array<QTextDocument *, 5> m_parts{};
    PageGeometry m_page;
    PageSettings m_loaded;
    int m_headerFooterFlags = 0;
    int m_lastFieldId = 0;
    QString m_imageFolder;
    QHash<QString, Picture> m_pictures;
    QList<Anchored> m_fixed;
    QHash<const QTextDocument *, UndoKinds> m_undoKinds;
    bool m_quiet = false;
};

} // namespace richtext
