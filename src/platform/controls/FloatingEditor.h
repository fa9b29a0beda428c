#pragma once

#include <QList>
#include <QObject>
#include <QPointer>
#include <QString>

class QLineEdit;

namespace controls {

class DateField;
class Grid;
class TimeField;

// The date or time field a grid's date and time cells are edited in: hidden
// until the edit of such a cell begins, then laid exactly over the cell with
// the cell's text, remembering that text. Escape puts the old text back;
// Enter, the cursor leaving the cell, a scroll, a sort or a refill of the grid
// puts the field's value into the cell and hides it: empty when the field
// holds no value or one that reads as zero, the value when it is valid, the
// old text otherwise. Starting to resize a column or row drops what was typed.
// A field that refuses invalid text keeps such text instead: Enter and the
// cursor leaving the cell leave the field open for correction (the cursor
// stays), a scroll, sort or refill puts the old text back, and refused tells
// the page either way.
class FloatingEditor : public QObject
{
    Q_OBJECT
public:
    enum class Kind { Date, Time };

    FloatingEditor(Grid *grid, Kind kind);
    ~FloatingEditor() override;

    // The columns whose cells open the field when their edit begins (instead
    // of the grid's own editor). A page may also open it itself.
    void setColumns(const QList<int> &columns);
    void setDisplayFormat(const QString &pattern);
    // Every valid value the user enters goes into the cell at once.
    void setLiveUpdate(bool live) { m_live = live; }
    void setRefusesInvalid(bool refuses) { m_refusesInvalid = refuses; }
    // While suppressed the field does not open by itself.
    void setSuppressed(bool suppressed) { m_suppressed = suppressed; }
    bool isSuppressed() const { return m_suppressed; }

    QLineEdit *field() const;
    DateField *dateField() const { return m_date; }
    TimeField *timeField() const { return m_time; }
    bool isOpen() const;
    int row() const { return m_row; }
    int column() const { return m_col; }
    QString oldText() const { return m_tag; }

    void open(int row, int col);
    // The value into the cell, the field hidden; committed follows.
    void commit();
    // The old text back into the cell, the field hidden; reverted follows.
    void revert();
    // Hidden without touching the cell.
    void drop();

    // The grid's moments that settle an open field; false when the field
    // refused its text, which keeps the cursor where it is or the view still.
    bool cursorLeaving(int toRow, int toCol);
    bool gridChanging();
    void resizeStarting();

signals:
    void opened(int row, int col);
    void committed(int row, int col);
    void reverted(int row, int col);
    // Text that is no valid value was refused (see setRefusesInvalid).
    void refused(int row, int col);
    // Any key pressed in the field.
    void keyPressed(int key);

protected:
    bool eventFilter(QObject *watched, QEvent *event) override;

private:
    QString committedText() const;
    // Text the field refuses to give its cell.
    bool holdsRefusedText() const;
    void putIntoCell(const QString &text);
    void hideField();
    void fieldEdited();

    QPointer<Grid> m_grid;
    Kind m_kind;
    DateField *m_date = nullptr;
    TimeField *m_time = nullptr;
    QList<int> m_columns;
    QString m_tag;
    int m_row = -1;
    int m_col = -1;
    bool m_live = false;
    bool m_suppressed = false;
    bool m_refusesInvalid = false;
    bool m_settling = false;
};

} // namespace controls
