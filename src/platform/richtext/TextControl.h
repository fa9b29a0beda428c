#pragma once

#include "Document.h"

#include <QAbstractScrollArea>
#include <QBasicTimer>
#include <QTextCursor>
#include <QTextDocument>

class QPagedPaintDevice;
class QTextTable;

namespace richtext {

// The word-processor control of the stationery designer and the stationery
// screens: a Document shown in one of three views at a zoom in percent, with
// caret and selection, keyboard and mouse editing, undo and redo with the
// kind of step, the clipboard, find and replace, merge fields that cannot be
// typed into and go whole, tables, pictures, headers and footers, and the
// font, paragraph, find, replace and table dialogs. Its ruler, status bar and
// format bar follow it through its signals.
class TextControl : public QAbstractScrollArea
{
    Q_OBJECT
public:
    enum class ViewMode { Normal = 0, PageLayout = 1, CenteredPageLayout = 2 };
    enum class MeasureUnit { Metric = 1, Inches = 2 };

    explicit TextControl(QWidget *parent = nullptr);
    ~TextControl() override;

    Document &document() { return *m_document; }
    const Document &document() const { return *m_document; }

    // The whole document.
    void load(const QByteArray &bytes, Format format);
    QByteArray save(Format format) const { return m_document->save(format); }
    void setText(const QString &text);
    QString text() const { return m_document->text(); }
    bool isEmpty() const { return m_document->isEmpty(); }
    int pageCount() const { return m_document->pageCount(); }
    int currentPage() const;

    // What the window shows.
    ViewMode viewMode() const { return m_viewMode; }
    void setViewMode(ViewMode mode);
    int zoom() const { return m_zoom; }
    void setZoom(int percent); // 10 to 400
    bool showsControlCharacters() const { return m_controlCharacters; }
    void setShowControlCharacters(bool show);
    bool showsGridLines() const { return m_gridLines; }
    void setShowGridLines(bool show);
    MeasureUnit measureUnit() const { return m_unit; }
    void setMeasureUnit(MeasureUnit unit);
    // The top of the view, in twips from the top of the first page.
    int scrollPositionY() const;
    bool isReadOnly() const { return m_readOnly; }
    void setReadOnly(bool readOnly);
    // Drawing of the three views without a window (and for tests).
    QRectF pageRectInView(int page) const;

    // The text being edited: the body, or a header or footer the document has.
    Part activePart() const { return m_part; }
    bool setActivePart(Part part);
    QTextDocument *activeText() const { return m_document->part(m_part); }

    // Caret and selection, positions from 0 in the text being edited.
    QTextCursor textCursor() const { return m_cursor; }
    void setTextCursor(const QTextCursor &cursor);
    int selectionStart() const { return m_cursor.selectionStart(); }
    int selectionLength() const { return m_cursor.selectionEnd() - m_cursor.selectionStart(); }
    void setSelectionStart(int position); // -1 puts it at the end
    void setSelectionLength(int length);  // -1 selects to the end
    QString selectedText() const;
    // Replaces the selection, or inserts at the caret; refused over a field.
    bool setSelectedText(const QString &text);
    bool overwriteMode() const { return m_overwrite; }
    void setOverwriteMode(bool overwrite);

    // Formatting of the selection (of the caret's insertion point without one).
    QTextCharFormat selectionFormat() const;
    void mergeSelectionFormat(const QTextCharFormat &format);
    // The text colour of the selection; invalid when it has several.
    QColor selectionTextColor() const;
    void setSelectionTextColor(const QColor &colour);
    QTextBlockFormat paragraphFormat() const { return m_cursor.blockFormat(); }
    void mergeParagraphFormat(const QTextBlockFormat &format);

    // Edit commands.
    bool canUndo() const { return activeText()->isUndoAvailable(); }
    bool canRedo() const { return activeText()->isRedoAvailable(); }
    EditKind undoKind() const { return m_document->undoKind(m_part); }
    EditKind redoKind() const { return m_document->redoKind(m_part); }
    void undo();
    void redo();
    bool canCopy() const { return m_cursor.hasSelection(); }
    bool canPaste() const;
    void cut();
    void copy() const;
    void paste();
    void deleteSelection();
    void selectAll();
    // Puts a document (a file's content) in place of the selection, or at
    // the caret; refused (false) inside a field or over part of one, and in
    // a header or footer for anything but plain text. Damaged input throws.
    bool insertDocument(const QByteArray &bytes, Format format);

    // Find and replace from the caret, wrapping round the end once.
    bool find(const QString &text, QTextDocument::FindFlags flags = {});
    bool replaceSelection(const QString &text, const QString &replacement, QTextDocument::FindFlags flags = {});
    int replaceAll(const QString &text, const QString &replacement, QTextDocument::FindFlags flags = {});

    // The control's own dialogs, modal.
    void showFontDialog();
    void showParagraphDialog();
    void showFindDialog();
    void showReplaceDialog();
    void showTableAttributesDialog();

    // Merge fields of the body.
    int insertField(const QString &text, const QString &data = {});
    int currentField() const { return m_currentField; }
    void setCurrentField(int id);
    // Selects the field whole (from its start to its end).
    bool selectField(int id);
    bool deleteField(int id, bool withText);

    // Pictures: as a character at the caret, or at a fixed place given in
    // twips from the left of the page and from the top of the first page.
    static QString imageFilters();
    void insertPicture(const QString &path);
    void insertFixedPicture(const QString &path, int left, int top);

    // Tables at the caret; rows and columns count from 1, 0 outside a table.
    bool canInsertTable() const;
    bool insertTable(int rows, int columns);
    QTextTable *currentTable() const;
    int caretRow() const;
    int caretColumn() const;
    bool insertColumn(bool right);
    bool insertRows(bool below, int count = 1);
    bool deleteRows();
    bool deleteColumn();
    bool selectTable();
    bool selectRow();
    bool selectCell();

    void print(QPagedPaintDevice &device, int from, int to, int copies = 1) const { m_document->print(device, from, to, copies); }

signals:
    // The document's content changed by an edit.
    void changed();
    void fieldClicked(int id);
    // The caret or the selection moved.
    void editStateChanged();
    void keyDown(int key, Qt::KeyboardModifiers modifiers);
    // The view, zoom, unit or page changed (for the ruler and status bar).
    void viewChanged();

protected:
    bool event(QEvent *event) override;
    void paintEvent(QPaintEvent *event) override;
    void resizeEvent(QResizeEvent *event) override;
    void keyPressEvent(QKeyEvent *event) override;
    bool focusNextPrevChild(bool next) override;
    void mousePressEvent(QMouseEvent *event) override;
    void mouseMoveEvent(QMouseEvent *event) override;
    void mouseReleaseEvent(QMouseEvent *event) override;
    void mouseDoubleClickEvent(QMouseEvent *event) override;
    void focusInEvent(QFocusEvent *event) override;
    void focusOutEvent(QFocusEvent *event) override;
    void timerEvent(QTimerEvent *event) override;
    void inputMethodEvent(QInputMethodEvent *event) override;
    QVariant inputMethodQuery(Qt::InputMethodQuery query) const override;
    void scrollContentsBy(int dx, int dy) override;

private:
    qreal scale() const;
    QSizeF contentSize() const;
    void updateScrollBars();
    QPointF viewOrigin() const;
    // A point of the view as a position of the text being edited (-1 none).
    int hitTest(const QPointF &viewPoint, Part *part = nullptr) const;
    QRectF caretRect() const;
    QPointF textToView(Part part, const QPointF &textPoint) const;
    void ensureCaretVisible();
    void cursorChanged(bool ensureVisible = true);
    void restartBlink();

    bool touchesField(int from, int to) const;
    bool insideField() const;
    void widenToFields(QTextCursor &cursor) const;
    void skipFields(bool forward, bool keepAnchor);
    bool typeText(const QString &text);
    void deleteAtCaret(bool forward, bool word);
    void edited(EditKind kind);
    bool moveCursor(QKeyEvent *event);
    bool handleShortcut(QKeyEvent *event);
    void nextCell(bool backward);
    void toggleFormat(QTextFormat::Property property);
    void attach();

    std::unique_ptr<Document> m_document;
    QTextCursor m_cursor;
    Part m_part = Part::Body;
    ViewMode m_viewMode = ViewMode::CenteredPageLayout;
    int m_zoom = 100;
    bool m_controlCharacters = false;
    bool m_gridLines = true;
    bool m_overwrite = false;
    bool m_readOnly = false;
    MeasureUnit m_unit = MeasureUnit::Inches;
    int m_currentField = 0;
    bool m_caretVisible = false;
    bool m_dragging = false;
    QBasicTimer m_blink;
    QString m_lastFind;
    QString m_lastReplace;
    QTextDocument::FindFlags m_lastFlags;
};

} // namespace richtext
