/*
 * Edits one grid cell at a time in a date or time field that is a child of the grid. For the
 * listed columns the grid's beforeEdit is cancelled and open runs instead; from then on m_row,
 * m_col and m_tag describe the cell. The grid reports its own moments through cursorLeaving,
 * gridChanging and resizeStarting, and these end in commit, revert or drop, which hide the field
 * and set the row back to -1. m_settling keeps commit and revert from running inside one another.
 */
#include "FloatingEditor.h"

#include "Fields.h"
#include "Grid.h"
#include "GridModel.h"
#include "TextValue.h"
#include "userlocale.h"

#include <QKeyEvent>
#include <QScopedValueRollback>

namespace controls {

FloatingEditor::FloatingEditor(Grid *grid, Kind kind) : QObject(grid), m_grid(grid), m_kind(kind)
{
    QLineEdit *line = nullptr;
    if (kind == Kind::Date)
        line = m_date = new DateField(grid);
    else
        line = m_time = new TimeField(grid);
    line->hide();
    line->installEventFilter(this);
    connect(line, &QLineEdit::textEdited, this, &FloatingEditor::fieldEdited);
    if (m_date)
        connect(m_date, &DateField::datePicked, this, &FloatingEditor::fieldEdited);
    // A handler connected earlier that has already cancelled the edit wins. Setting cancel here
    // makes Grid::canEdit answer false, so the grid's own editor stays closed while this field
    // opens over the cell.
    connect(grid, &Grid::beforeEdit, this, [this](int row, int col, bool &cancel) {
        if (cancel || m_suppressed || !m_columns.contains(col))
            return;
        cancel = true;
        open(row, col);
    });
    // The cell goes away with its row, so the typed text is dropped instead of written.
    connect(grid->model(), &QAbstractItemModel::rowsAboutToBeRemoved, this, [this](const QModelIndex &, int first, int last) {
        if (isOpen() && m_row >= first && m_row <= last)
            drop();
    });
    // The commit has to come before the reset, while the row can still take the value.
    connect(grid->model(), &QAbstractItemModel::modelAboutToBeReset, this, &FloatingEditor::gridChanging);
    grid->m_floating.append(this);
}

// The grid's destructor deletes its fields from a copy of m_floating, because each one takes
// itself out of the list here.
FloatingEditor::~FloatingEditor()
{
    if (m_grid)
        m_grid->m_floating.removeAll(this);
}

void FloatingEditor::setColumns(const QList<int> &columns)
{
    m_columns = columns;
}

void FloatingEditor::setDisplayFormat(const QString &pattern)
{
    if (m_date)
        m_date->setDisplayFormat(pattern);
    else
        m_time->setDisplayFormat(pattern);
}

QLineEdit *FloatingEditor::field() const
{
    return m_date ? static_cast<QLineEdit *>(m_date) : static_cast<QLineEdit *>(m_time);
}

bool FloatingEditor::isOpen() const
{
    // isHidden looks at the field alone; isVisible would also be false while the grid's window is
    // not on screen.
    return m_row >= 0 && !field()->isHidden();
}

void FloatingEditor::open(int row, int col)
{
    if (!m_grid || row < 0 || col < 0 || row >= m_grid->rowCount())
        return;
    // The old cell gets its value before m_row and m_col are overwritten. Opening the same cell
    // again skips this, and what was typed gives way to the cell's text.
    if (isOpen() && (row != m_row || col != m_col))
        commit();
    m_row = row;
    m_col = col;
    m_tag = m_grid->text(row, col);
    QLineEdit *line = field();
    line->setGeometry(m_grid->cellRect(row, col));
    line->setText(m_tag);
    line->show();
    line->raise();
    line->setFocus(Qt::OtherFocusReason);
    line->selectAll();
    emit opened(row, col);
}

// Unreadable text yields m_tag, which putIntoCell recognises as no new value. A valid one is
// written anew in the display format, so the cell does not keep the user's spelling.
QString FloatingEditor::committedText() const
{
    const QLineEdit *line = field();
    if (line->text().trimmed().isEmpty())
        return {};
    if (m_date) {
        const QDate date = m_date->date();
        if (!date.isValid())
            return m_tag;
        return TextValue::isZero(date) ? QString() : userlocale::Format(date, m_date->displayFormat());
    }
    const QTime time = m_time->time();
    if (!time.isValid())
        return m_tag;
    return TextValue::isZero(time) ? QString() : userlocale::Format(time, m_time->displayFormat());
}

bool FloatingEditor::holdsRefusedText() const
{
    if (!m_refusesInvalid || !isOpen() || field()->text().trimmed().isEmpty())
        return false;
    return m_date ? !m_date->date().isValid() : !m_time->time().isValid();
}

void FloatingEditor::putIntoCell(const QString &text)
{
    if (!m_grid || m_row < 0 || m_row >= m_grid->rowCount())
        return;
    const DataType type = m_grid->columnSpec(m_col).type;
    // Text equal to m_tag comes from revert, from unreadable input or from an unchanged value; the
    // field may then hold no valid date or time, so the text itself is written.
    const bool typed = (m_date && type == DataType::Date) || (m_time && type == DataType::Time);
    if (typed && !text.isEmpty() && text != m_tag) {
        // A column of dates or times shows the value in its own format.
        if (m_date)
            m_grid->setCellValue(m_row, m_col, m_date->date());
        else
            m_grid->setCellValue(m_row, m_col, m_time->time());
        return;
    }
    m_grid->setText(m_row, m_col, text);
}

void FloatingEditor::commit()
{
    if (!isOpen() || m_settling)
        return;
    const QScopedValueRollback settling(m_settling, true);
    putIntoCell(committedText());
    // The position is copied and cleared before the signal, so a handler finds the field closed
    // and still learns which cell was meant.
    const int row = m_row, col = m_col;
    hideField();
    m_row = m_col = -1;
    emit committed(row, col);
}

void FloatingEditor::revert()
{
    if (!isOpen() || m_settling)
        return;
    const QScopedValueRollback settling(m_settling, true);
    // With live update the cell may already hold a newer value, so the old text is written back
    // even though nothing was committed.
    putIntoCell(m_tag);
    const int row = m_row, col = m_col;
    hideField();
    m_row = m_col = -1;
    emit reverted(row, col);
}

void FloatingEditor::drop()
{
    hideField();
    m_row = m_col = -1;
}

void FloatingEditor::hideField()
{
    // A focused field that hides hands the focus on as Tab does, which moves
    // the grid's cursor to the next cell: the grid takes the focus first.
    if (field()->hasFocus() && m_grid)
        m_grid->setFocus(Qt::OtherFocusReason);
    field()->hide();
}

bool FloatingEditor::cursorLeaving(int toRow, int toCol)
{
    if (!isOpen() || (toRow == m_row && toCol == m_col))
        return true;
    if (holdsRefusedText()) {
        emit refused(m_row, m_col);
        field()->setFocus(Qt::OtherFocusReason);
        return false;
    }
    commit();
    return true;
}

bool FloatingEditor::gridChanging()
{
    if (holdsRefusedText()) {
        // revert sets m_row and m_col to -1, so refused needs the copies.
        const int row = m_row, col = m_col;
        revert();
        emit refused(row, col);
        return false;
    }
    commit();
    return true;
}

void FloatingEditor::resizeStarting()
{
    drop();
}

// textEdited comes from the user's typing and not from the setText in open, so opening a field
// writes nothing to the cell.
void FloatingEditor::fieldEdited()
{
    if (!m_live || !isOpen())
        return;
    const bool valid = m_date ? m_date->date().isValid() : m_time->time().isValid();
    if (valid)
        putIntoCell(field()->text());
}

bool FloatingEditor::eventFilter(QObject *watched, QEvent *event)
{
    if (watched != field() || event->type() != QEvent::KeyPress)
        return QObject::eventFilter(watched, event);
    auto *key = static_cast<QKeyEvent *>(event);
    // Listeners hear of Escape and Enter while the field is still open on its cell.
    emit keyPressed(key->key());
    switch (key->key()) {
    case Qt::Key_Escape:
        revert();
        m_grid->setFocus(Qt::OtherFocusReason);
        return true;
    case Qt::Key_Return:
    case Qt::Key_Enter:
        // Enter belongs to the field, never to a dialog's default button.
        if (holdsRefusedText()) {
            emit refused(m_row, m_col);
            field()->setFocus(Qt::OtherFocusReason);
            return true;
        }
        commit();
        m_grid->setFocus(Qt::OtherFocusReason);
        return true;
    default: return QObject::eventFilter(watched, event);
    }
}

} // namespace controls
