/*
 * Draws the grid's cells, opens the widget that edits a cell and takes the edited text back to the
 * grid. An edit runs through createEditor, setEditorData and setModelData in that order, and the
 * result goes to the grid's commitEdit instead of straight into the model. The choice list picked
 * when the editor opens is kept in the grid's m_openComboList, so the two later steps parse the
 * same list. Check-box columns are toggled through editorEvent and painted by a path of their own.
 * While an editor is open, eventFilter sees its keys and focus changes before the editor does.
 */
#include "GridDelegate.h"

#include "Grid.h"
#include "GridModel.h"
#include "TextLimit.h"

#include <QApplication>
#include <QComboBox>
#include <QFocusEvent>
#include <QKeyEvent>
#include <QLineEdit>
#include <QMouseEvent>
#include <QPlainTextEdit>
#include <QPainter>
#include <QStyleOptionButton>
#include <QTimer>

namespace controls {

namespace {
// Editors carry their column as a dynamic property, so filtersKey can look up the column's rules
// from the widget alone.
constexpr const char *ColumnProperty = "gridColumn";
constexpr const char *RowProperty = "gridRow";
} // namespace

GridDelegate::GridDelegate(Grid *grid) : QStyledItemDelegate(grid), m_grid(grid) {}

// The button is as wide as ButtonWidth and no taller than its cell; in a taller cell it is centred
// vertically. right() is the last pixel inside the cell (99 for a cell that starts at 0 and is 100
// wide), so the + 1 makes the button end on that very pixel.
QRect GridDelegate::buttonRect(const QRect &cell)
{
    const int h = std::min(ButtonWidth, cell.height());
    return QRect(cell.right() - ButtonWidth + 1, cell.top() + (cell.height() - h) / 2, ButtonWidth, h);
}

void GridDelegate::drawButton(QPainter *painter, const QRect &cell, bool down, const QWidget *widget, const QColor &face)
{
    QStyle *style = widget ? widget->style() : QApplication::style();
    QStyleOptionButton button;
    button.rect = buttonRect(cell);
    button.state = QStyle::State_Enabled | (down ? QStyle::State_Sunken : QStyle::State_Raised);
    button.palette = widget ? widget->palette() : QApplication::palette();
    // An invalid colour leaves the widget's own palette in place.
    if (face.isValid())
        button.palette.setColor(QPalette::Button, face);
    style->drawControl(QStyle::CE_PushButtonBevel, &button, painter, widget);
    painter->save();
    painter->setPen(button.palette.color(QPalette::ButtonText));
    // A pressed button moves its three dots one pixel right and down. With the button's left edge
    // at 100 they stand at 104, 107 and 110, or at 105, 108 and 111 when down.
    const int offset = down ? 1 : 0;
    const int y = button.rect.top() + button.rect.height() - 6 + offset;
    for (int dx : {4, 7, 10})
        painter->drawPoint(button.rect.left() + dx + offset, y);
    painter->restore();
}

// Returns null when the grid refuses the edit, before the open list or the current editor is set
// here. Otherwise a choice list gives a combo box, a multi-line column a text box, and the rest a
// single-line field.
QWidget *GridDelegate::createEditor(QWidget *parent, const QStyleOptionViewItem &option, const QModelIndex &index) const
{
    if (!m_grid->canEdit(index.row(), index.column()))
        return nullptr;
    // A list set for this one edit wins over the column's own list.
    m_grid->m_openComboList =
        m_grid->m_editComboList.isEmpty() ? m_grid->columnComboList(index.column()) : m_grid->m_editComboList;
    const ComboList list = ComboList::parse(m_grid->m_openComboList);
    const ColumnSpec &spec = m_grid->columnSpec(index.column());
    // The signal handlers below outlive this call, so they capture the row and column by value.
    const int row = index.row(), col = index.column();
    Grid *grid = m_grid;
    QWidget *editor = nullptr;
    if (!list.isEmpty()) {
        auto *combo = new QComboBox(parent);
        combo->setEditable(list.editable);
        // Text typed into an editable combo box must not become a new entry of its list when Enter
        // is pressed.
        combo->setInsertPolicy(QComboBox::NoInsert);
        // The value goes in as the item's user data, which is what findData searches in
        // setEditorData.
        for (const auto &[value, text] : list.items)
            combo->addItem(text, value);
        // Only an editable combo box has a line edit; a fixed list needs neither a length limit
        // nor the typing signal.
        if (combo->lineEdit()) {
            if (spec.maxLength > 0)
                textlimit::apply(combo->lineEdit(), spec.maxLength);
            connect(combo->lineEdit(), &QLineEdit::textEdited, grid,
                    [grid, row, col](const QString &text) { emit grid->editorTextChanged(row, col, text); });
        }
        if (!list.editable) {
            // Choosing from a fixed list finishes the edit at once.
            auto *self = const_cast<GridDelegate *>(this);
            // activated comes only from a choice of the user's, so the setCurrentIndex call in
            // setEditorData does not end the edit. The data is committed before the close is asked
            // for, while the combo box still holds the choice.
            connect(combo, &QComboBox::activated, combo, [self, combo, grid, row, col] {
                emit grid->editorTextChanged(row, col, combo->currentText());
                emit self->commitData(combo);
                emit self->closeEditor(combo, QAbstractItemDelegate::NoHint);
            });
            // The list drops down once control is back in the event loop, when the view has had
            // time to place and show the editor. With the combo box as context, the call is
            // dropped if the editor is destroyed first.
            QTimer::singleShot(0, combo, [combo] {
                if (combo->isVisible())
                    combo->showPopup();
            });
        }
        editor = combo;
    } else if (spec.multiLine) {
        auto *box = new QPlainTextEdit(parent);
        box->setFrameShape(QFrame::NoFrame);
        // Tab moves the focus on instead of putting a tab character into the text.
        box->setTabChangesFocus(true);
        if (spec.maxLength > 0)
            textlimit::apply(box, spec.maxLength);
        connect(box, &QPlainTextEdit::textChanged, grid,
                [grid, row, col, box] { emit grid->editorTextChanged(row, col, box->toPlainText()); });
        editor = box;
    } else {
        auto *line = new QLineEdit(parent);
        line->setFrame(false);
        if (spec.maxLength > 0)
            textlimit::apply(line, spec.maxLength);
        connect(line, &QLineEdit::textEdited, grid,
                [grid, row, col](const QString &text) { emit grid->editorTextChanged(row, col, text); });
        editor = line;
    }
    editor->setProperty(ColumnProperty, col);
    editor->setProperty(RowProperty, row);
    // m_editor is a QPointer and isEditing tests it, so a destroyed editor counts as closed
    // without further bookkeeping.
    m_grid->m_editor = editor;
    m_grid->m_editIndex = index;
    return editor;
}

void GridDelegate::setEditorData(QWidget *editor, const QModelIndex &index) const
{
    const QString text = index.data(Qt::EditRole).toString();
    if (auto *combo = qobject_cast<QComboBox *>(editor)) {
        const ComboList list = ComboList::parse(m_grid->m_openComboList);
        // A mapped list is searched by the cell's hidden value first and by its text only when
        // that fails. If neither is found, index -1 leaves nothing selected.
        int at = list.mapped ? combo->findData(index.data(GridModel::ValueRole)) : combo->findText(text);
        if (at < 0 && list.mapped)
            at = combo->findText(text);
        combo->setCurrentIndex(at);
        // This comes after setCurrentIndex, which replaces the edit text; a cell text that is not
        // in the list is thus still shown.
        if (combo->isEditable())
            combo->setEditText(text);
        return;
    }
    if (auto *line = qobject_cast<QLineEdit *>(editor)) {
        line->setText(text);
        line->selectAll();
        return;
    }
    if (auto *box = qobject_cast<QPlainTextEdit *>(editor)) {
        box->setPlainText(text);
        box->selectAll();
        return;
    }
    QStyledItemDelegate::setEditorData(editor, index);
}

// The model argument is ignored: commitEdit runs validateEdit first, and writing the model here
// would bypass it. For a mapped list the value is looked up from the shown text; otherwise text
// and value are the same.
void GridDelegate::setModelData(QWidget *editor, QAbstractItemModel *, const QModelIndex &index) const
{
    QString text;
    QVariant value;
    if (auto *combo = qobject_cast<QComboBox *>(editor)) {
        text = combo->currentText();
        const ComboList list = ComboList::parse(m_grid->m_openComboList);
        value = list.mapped ? list.valueOf(text) : QVariant(text);
    } else if (auto *line = qobject_cast<QLineEdit *>(editor)) {
        text = line->text();
        value = text;
    } else if (auto *box = qobject_cast<QPlainTextEdit *>(editor)) {
        text = box->toPlainText();
        value = text;
    } else {
        text = editor->property("text").toString();
        value = text;
    }
    m_grid->commitEdit(index.row(), index.column(), text, value);
}

// Painting and measuring both come through here, so the underline and the picture's side count in
// both. The underline is added to the font the base class has settled on, which keeps a cell's own
// font.
void GridDelegate::initStyleOption(QStyleOptionViewItem *option, const QModelIndex &index) const
{
    QStyledItemDelegate::initStyleOption(option, index);
    if (index.data(GridModel::LinkRole).toBool())
        option->font.setUnderline(true);
    if (index.data(GridModel::PictureRightRole).toBool())
        option->decorationPosition = QStyleOptionViewItem::Right;
}

void GridDelegate::paint(QPainter *painter, const QStyleOptionViewItem &given, const QModelIndex &index) const
{
    // The grid's current cell shows the focus wherever it is drawn: also in
    // the frozen columns' view and in a merged block, which never have the
    // focus themselves.
    QStyleOptionViewItem option(given);
    if (m_grid->hasFocus() && index.isValid() && index == m_grid->currentIndex())
        option.state |= QStyle::State_HasFocus;
    // The totals row is left out because its cells show a caption or sums, even in a check-box
    // column.
    if (m_grid->isCheckBoxColumn(index.column()) && !index.data(GridModel::TotalsRole).toBool()) {
        paintCheckBox(painter, option, index);
        return;
    }
    // 0 means no button and 2 a pressed one; other values draw it raised.
    const int button = index.data(GridModel::ButtonRole).toInt();
    if (button == 0) {
        QStyledItemDelegate::paint(painter, option, index);
        return;
    }
    // The text keeps clear of the button.
    QStyleOptionViewItem opt(option);
    // The background is filled over the whole cell first, since the base class then paints only
    // the part left of the button.
    if (const QVariant back = index.data(Qt::BackgroundRole); back.canConvert<QBrush>())
        painter->fillRect(option.rect, back.value<QBrush>());
    opt.rect.setRight(opt.rect.right() - ButtonWidth);
    QStyledItemDelegate::paint(painter, opt, index);
    drawButton(painter, option.rect, button == 2, option.widget, m_grid->buttonColor());
}

// Works in two passes: the style draws the cell without text or indicator, which gives background,
// selection and focus, and then the indicator alone on top. The state is passed on as on or off,
// so a partly checked cell shows as off.
void GridDelegate::paintCheckBox(QPainter *painter, const QStyleOptionViewItem &option, const QModelIndex &index) const
{
    // Check boxes stand in the middle of their cells.
    QStyleOptionViewItem opt(option);
    initStyleOption(&opt, index);
    const QWidget *widget = opt.widget;
    QStyle *style = widget ? widget->style() : QApplication::style();
    const Qt::CheckState state = opt.checkState;
    opt.features &= ~QStyleOptionViewItem::HasCheckIndicator;
    opt.text.clear();
    style->drawControl(QStyle::CE_ItemViewItem, &opt, painter, widget);
    QStyleOptionViewItem check(opt);
    const int w = style->pixelMetric(QStyle::PM_IndicatorWidth, &opt, widget);
    const int h = style->pixelMetric(QStyle::PM_IndicatorHeight, &opt, widget);
    // For a cell from 0 to 99 and an indicator 13 wide, the centre is 49 and the box starts at 43.
    check.rect = QRect(opt.rect.center().x() - w / 2, opt.rect.center().y() - h / 2, w, h);
    // The focus was already drawn with the cell and must not appear again around the box.
    check.state &= ~QStyle::State_HasFocus;
    check.state |= state == Qt::Checked ? QStyle::State_On : QStyle::State_Off;
    style->drawPrimitive(QStyle::PE_IndicatorItemViewItemCheck, &check, painter, widget);
}

QSize GridDelegate::sizeHint(const QStyleOptionViewItem &option, const QModelIndex &index) const
{
    QSize size = QStyledItemDelegate::sizeHint(option, index);
    // Must match the width that paint takes away from the text, or a fitted column would cut it.
    if (index.data(GridModel::ButtonRole).toInt() > 0)
        size.rwidth() += ButtonWidth;
    return size;
}

// Measures a given text as if it stood in this cell, with the cell's font, picture and button. The
// text is replaced after initStyleOption, which fills in the cell's own.
QSize GridDelegate::sizeForText(const QStyleOptionViewItem &given, const QModelIndex &index, const QString &text) const
{
    QStyleOptionViewItem option(given);
    initStyleOption(&option, index);
    option.text = text;
    const QWidget *widget = option.widget;
    QStyle *style = widget ? widget->style() : QApplication::style();
    QSize size = style->sizeFromContents(QStyle::CT_ItemViewItem, &option, QSize(), widget);
    if (index.data(GridModel::ButtonRole).toInt() > 0)
        size.rwidth() += ButtonWidth;
    return size;
}

// In a check-box column a left release anywhere in the cell toggles it, not only one on the box; a
// release outside the cell does nothing. Space and Select do the same from the keyboard.
bool GridDelegate::editorEvent(QEvent *event, QAbstractItemModel *model, const QStyleOptionViewItem &option,
                               const QModelIndex &index)
{
    if (!m_grid->isCheckBoxColumn(index.column()))
        return QStyledItemDelegate::editorEvent(event, model, option, index);
    switch (event->type()) {
    case QEvent::MouseButtonRelease:
        if (static_cast<QMouseEvent *>(event)->button() == Qt::LeftButton &&
            option.rect.contains(static_cast<QMouseEvent *>(event)->position().toPoint())) {
            m_grid->toggleCheck(index.row(), index.column());
            return true;
        }
        return false;
    // Consumed without a toggle, since the toggling belongs to the releases.
    case QEvent::MouseButtonDblClick: return true;
    case QEvent::KeyPress: {
        const int key = static_cast<QKeyEvent *>(event)->key();
        if (key == Qt::Key_Space || key == Qt::Key_Select) {
            m_grid->toggleCheck(index.row(), index.column());
            return true;
        }
        return false;
    }
    default: return false;
    }
}

// True means the key is to be swallowed. With a filter of "0123456789", "7" passes and "a" is
// swallowed, while Backspace passes because its character is not printable. Ctrl and Alt
// combinations pass so that shortcuts keep working. The comparison is case-sensitive.
bool GridDelegate::filtersKey(QObject *editor, QKeyEvent *event) const
{
    const QVariant col = editor->property(ColumnProperty);
    if (!col.isValid())
        return false;
    const QString allowed = m_grid->columnSpec(col.toInt()).keyFilter;
    const QString typed = event->text();
    if (allowed.isEmpty() || typed.isEmpty() || (event->modifiers() & (Qt::ControlModifier | Qt::AltModifier)))
        return false;
    for (const QChar c : typed)
        if (c.isPrint() && !allowed.contains(c))
            return true;
    return false;
}

// Returning true swallows the event, and false hands it to the editor without the base class
// seeing it.
bool GridDelegate::eventFilter(QObject *object, QEvent *event)
{
    if (!m_grid)
        return false;
    auto *editor = qobject_cast<QWidget *>(object);
    if (event->type() == QEvent::FocusOut) {
        // The editor stays open while a message box or another window
        // has the focus, and while its value is being validated.
        const auto reason = static_cast<QFocusEvent *>(event)->reason();
        // The base class would commit and close the editor on losing the focus, so these cases
        // return before reaching it.
        if (m_grid->m_validating || reason == Qt::ActiveWindowFocusReason || reason == Qt::PopupFocusReason ||
            reason == Qt::MenuBarFocusReason)
            return false;
    }
    if (event->type() == QEvent::KeyPress && editor) {
        auto *key = static_cast<QKeyEvent *>(event);
        // A key of the user's is a new attempt after a refusal.
        m_grid->m_refusalPending = false;
        if (filtersKey(object, key))
            return true;
        if (key->key() == Qt::Key_Return || key->key() == Qt::Key_Enter) {
            auto *box = qobject_cast<QPlainTextEdit *>(editor);
            // Plain Enter ends the edit in a multi-line box too, so Shift or Ctrl with Enter is
            // the way to start a new line.
            if (box && (key->modifiers() & (Qt::ShiftModifier | Qt::ControlModifier))) {
                box->insertPlainText(QStringLiteral("\n"));
                return true;
            }
            // Enter writes the cell here and goes no further: a dialog that
            // holds the grid must not take it for its default button.
            auto *combo = qobject_cast<QComboBox *>(editor);
            // With the list dropped down, Enter belongs to the list, to pick the highlighted
            // entry.
            if (combo && combo->view()->isVisible())
                return false;
            // Only the grid's current editor is committed, but Enter is consumed either way.
            if (editor == m_grid->m_editor)
                m_grid->commitEditor();
            return true;
        }
    }
    // Other keys, such as Escape and Tab, and the remaining focus losses get the base class's
    // usual handling.
    return QStyledItemDelegate::eventFilter(object, event);
}

} // namespace controls
