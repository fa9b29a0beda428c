#include "Grid.h"

#include "ado/Error.h"
#include "appinfo.h"
#include "msgbox.h"

#include <QApplication>
#include <QComboBox>
#include <QFocusEvent>
#include <QHeaderView>
#include <QKeyEvent>
#include <QLineEdit>
#include <QMouseEvent>
#include <QPainter>
#include <QPrinter>
#include <QStyledItemDelegate>
#include <QTextDocument>
#include <QTimer>

namespace controls {

namespace {

constexpr int DataRole = Qt::UserRole;
constexpr int RowDataRole = Qt::UserRole + 1;
constexpr int SortRole = Qt::UserRole + 2;
// Roles of the header items, which describe their columns.
constexpr int KeyRole = Qt::UserRole + 10;
constexpr int CheckBoxRole = Qt::UserRole + 11;
constexpr int ComboRole = Qt::UserRole + 12;
constexpr int ReadOnlyRole = Qt::UserRole + 13;
constexpr int AlignRole = Qt::UserRole + 14;

QVariant listValue(const QString &text)
{
    bool ok = false;
    const qlonglong n = text.toLongLong(&ok);
    return ok ? QVariant(n) : QVariant(text);
}

bool sameValue(const QVariant &a, const QVariant &b)
{
    return a.isValid() && b.isValid() && a.toString() == b.toString();
}

// Numbers and dates sort by value, texts alphabetically without regard to case.
class GridItem : public QTableWidgetItem
{
public:
    using QTableWidgetItem::QTableWidgetItem;
    QTableWidgetItem *clone() const override { return new GridItem(*this); }
    bool operator<(const QTableWidgetItem &other) const override
    {
        const QVariant a = data(SortRole), b = other.data(SortRole);
        if (a.isValid() && b.isValid())
            return QVariant::compare(a, b) == QPartialOrdering::Less;
        if (data(Qt::CheckStateRole).isValid() && other.data(Qt::CheckStateRole).isValid())
            return checkState() < other.checkState();
        bool okA = false, okB = false;
        const double x = QLocale().toDouble(text().trimmed(), &okA);
        const double y = QLocale().toDouble(other.text().trimmed(), &okB);
        if (okA && okB)
            return x < y;
        return QString::localeAwareCompare(text().toCaseFolded(), other.text().toCaseFolded()) < 0;
    }
};

} // namespace

// ------------------------------------------------------------------ ComboList

ComboList ComboList::parse(const QString &list)
{
    ComboList result;
    if (list.isEmpty())
        return result;
    result.editable = list.startsWith(u'|');
    const QString body = result.editable ? list.mid(1) : list;
    if (body.isEmpty())
        return result;
    for (const QString &part : body.split(u'|')) {
        if (part.startsWith(u'#')) {
            const int semicolon = part.indexOf(u';');
            result.mapped = true;
            const QString value = semicolon < 0 ? part.mid(1) : part.mid(1, semicolon - 1);
            result.items.append({listValue(value), semicolon < 0 ? value : part.mid(semicolon + 1)});
        } else {
            result.items.append({part, part});
        }
    }
    return result;
}

QString ComboList::textOf(const QVariant &value) const
{
    for (const auto &[v, text] : items)
        if (sameValue(v, value))
            return text;
    return {};
}

QVariant ComboList::valueOf(const QString &text) const
{
    for (const auto &[v, t] : items)
        if (t == text)
            return v;
    return {};
}

// --------------------------------------------------------------- GridDelegate

class GridDelegate : public QStyledItemDelegate
{
public:
    explicit GridDelegate(Grid *grid) : QStyledItemDelegate(grid), m_grid(grid) {}

    QWidget *createEditor(QWidget *parent, const QStyleOptionViewItem &option, const QModelIndex &index) const override
    {
        if (!m_grid->canEdit(index.row(), index.column()))
            return nullptr;
        m_grid->m_openComboList =
            m_grid->m_editComboList.isEmpty() ? m_grid->columnComboList(index.column()) : m_grid->m_editComboList;
        const ComboList list = ComboList::parse(m_grid->m_openComboList);
        QWidget *editor = nullptr;
        if (!list.isEmpty()) {
            auto *combo = new QComboBox(parent);
            combo->setEditable(list.editable);
            combo->setInsertPolicy(QComboBox::NoInsert);
            for (const auto &[value, text] : list.items)
                combo->addItem(text, value);
            if (!list.editable) {
                // Choosing from a fixed list finishes the edit at once.
                auto *self = const_cast<GridDelegate *>(this);
                connect(combo, &QComboBox::activated, combo, [self, combo] {
                    emit self->commitData(combo);
                    emit self->closeEditor(combo, QAbstractItemDelegate::NoHint);
                });
                QTimer::singleShot(0, combo, [combo] {
                    if (combo->isVisible())
                        combo->showPopup();
                });
            }
            editor = combo;
        } else {
            editor = QStyledItemDelegate::createEditor(parent, option, index);
        }
        m_grid->m_editor = editor;
        m_grid->m_editIndex = index;
        return editor;
    }

    void setEditorData(QWidget *editor, const QModelIndex &index) const override
    {
        if (auto *combo = qobject_cast<QComboBox *>(editor)) {
            const ComboList list = ComboList::parse(m_grid->m_openComboList);
            const QString text = index.data(Qt::DisplayRole).toString();
            int at = list.mapped ? combo->findData(index.data(DataRole)) : combo->findText(text);
            if (at < 0 && list.mapped)
                at = combo->findText(text);
            combo->setCurrentIndex(at);
            if (combo->isEditable())
                combo->setEditText(text);
            return;
        }
        QStyledItemDelegate::setEditorData(editor, index);
    }

    void setModelData(QWidget *editor, QAbstractItemModel *, const QModelIndex &index) const override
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
        } else {
            text = editor->property("text").toString();
            value = text;
        }
        m_grid->commitEdit(index.row(), index.column(), text, value);
    }

    bool editorEvent(QEvent *event, QAbstractItemModel *model, const QStyleOptionViewItem &option,
                     const QModelIndex &index) override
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

    void paint(QPainter *painter, const QStyleOptionViewItem &option, const QModelIndex &index) const override
    {
        if (!m_grid->isCheckBoxColumn(index.column())) {
            QStyledItemDelegate::paint(painter, option, index);
            return;
        }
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
        check.rect = QRect(opt.rect.center().x() - w / 2, opt.rect.center().y() - h / 2, w, h);
        check.state &= ~QStyle::State_HasFocus;
        check.state |= state == Qt::Checked ? QStyle::State_On : QStyle::State_Off;
        style->drawPrimitive(QStyle::PE_IndicatorItemViewItemCheck, &check, painter, widget);
    }

protected:
    bool eventFilter(QObject *object, QEvent *event) override
    {
        if (event->type() == QEvent::FocusOut) {
            // The editor stays open while a message box or another window
            // has the focus, and while its value is being validated.
            const auto reason = static_cast<QFocusEvent *>(event)->reason();
            if (m_grid->m_validating || reason == Qt::ActiveWindowFocusReason || reason == Qt::PopupFocusReason ||
                reason == Qt::MenuBarFocusReason)
                return false;
        }
        return QStyledItemDelegate::eventFilter(object, event);
    }

private:
    Grid *m_grid;
};

// ----------------------------------------------------------------------- Grid

Grid::Grid(QWidget *parent) : QTableWidget(parent)
{
    setItemPrototype(new GridItem);
    setItemDelegate(new GridDelegate(this));
    setSelectionBehavior(QAbstractItemView::SelectRows);
    setSelectionMode(QAbstractItemView::SingleSelection);
    setEditTriggers(QAbstractItemView::NoEditTriggers);
    setAlternatingRowColors(false);
    verticalHeader()->setVisible(false);
    verticalHeader()->setDefaultSectionSize(fontMetrics().height() + 8);
    horizontalHeader()->setHighlightSections(false);
    horizontalHeader()->setSectionsClickable(false);
    setWordWrap(false);
}

int Grid::checkedColumn(const QString &key) const
{
    const int col = colIndex(key);
    if (col < 0)
        throw ado::Error(ado::ErrorNumber::ItemNotFound, QStringLiteral("Invalid column key: ") + key,
                         QStringLiteral("Celebrix Controls"));
    return col;
}

QTableWidgetItem *Grid::header(int col)
{
    QTableWidgetItem *h = horizontalHeaderItem(col);
    if (!h) {
        h = new QTableWidgetItem;
        setHorizontalHeaderItem(col, h);
    }
    return h;
}

QTableWidgetItem *Grid::cell(int row, int col)
{
    QTableWidgetItem *it = item(row, col);
    if (!it) {
        it = new GridItem;
        if (isCheckBoxColumn(col)) {
            it->setFlags((it->flags() | Qt::ItemIsUserCheckable) & ~Qt::ItemIsEditable);
            it->setCheckState(Qt::Unchecked);
        }
        if (const QVariant a = horizontalHeaderItem(col) ? horizontalHeaderItem(col)->data(AlignRole) : QVariant(); a.isValid())
            it->setTextAlignment(Qt::Alignment(a.toInt()));
        setItem(row, col, it);
    }
    return it;
}

void Grid::setColumns(const QStringList &keys, const QStringList &captions)
{
    setColumnCount(int(std::max(keys.size(), captions.size())));
    for (int c = 0; c < columnCount(); ++c) {
        setColumnKey(c, keys.value(c));
        setColumnCaption(c, captions.value(c));
    }
}

void Grid::setColumnKey(int col, const QString &key)
{
    header(col)->setData(KeyRole, key);
}

QString Grid::columnKey(int col) const
{
    const QTableWidgetItem *h = horizontalHeaderItem(col);
    return h ? h->data(KeyRole).toString() : QString();
}

int Grid::colIndex(const QString &key) const
{
    for (int c = 0; c < columnCount(); ++c)
        if (columnKey(c).compare(key, Qt::CaseInsensitive) == 0)
            return c;
    return -1;
}

void Grid::setColumnCaption(int col, const QString &caption)
{
    header(col)->setText(caption);
}

void Grid::setColumnCheckBox(int col, bool checkBox)
{
    header(col)->setData(CheckBoxRole, checkBox);
    for (int r = 0; r < rowCount(); ++r) {
        QTableWidgetItem *it = cell(r, col);
        if (checkBox) {
            it->setFlags((it->flags() | Qt::ItemIsUserCheckable) & ~Qt::ItemIsEditable);
            it->setCheckState(Qt::Unchecked);
        } else {
            it->setFlags(it->flags() & ~Qt::ItemIsUserCheckable);
            it->setData(Qt::CheckStateRole, QVariant());
        }
    }
}

bool Grid::isCheckBoxColumn(int col) const
{
    const QTableWidgetItem *h = horizontalHeaderItem(col);
    return h && h->data(CheckBoxRole).toBool();
}

void Grid::setColumnComboList(int col, const QString &list)
{
    header(col)->setData(ComboRole, list);
}

QString Grid::columnComboList(int col) const
{
    const QTableWidgetItem *h = horizontalHeaderItem(col);
    return h ? h->data(ComboRole).toString() : QString();
}

void Grid::setColumnReadOnly(int col, bool readOnly)
{
    header(col)->setData(ReadOnlyRole, readOnly);
}

bool Grid::isColumnReadOnly(int col) const
{
    const QTableWidgetItem *h = horizontalHeaderItem(col);
    return h && h->data(ReadOnlyRole).toBool();
}

void Grid::setColumnAlignment(int col, Qt::Alignment alignment)
{
    header(col)->setData(AlignRole, int(alignment));
    for (int r = 0; r < rowCount(); ++r)
        cell(r, col)->setTextAlignment(alignment);
}

int Grid::addRow(const QStringList &texts)
{
    const int row = rowCount();
    insertRow(row);
    for (int c = 0; c < columnCount(); ++c)
        cell(row, c)->setText(texts.value(c));
    return row;
}

void Grid::clearRows()
{
    setRowCount(0);
}

QString Grid::text(int row, int col) const
{
    const QTableWidgetItem *it = item(row, col);
    return it ? it->text() : QString();
}

void Grid::setText(int row, int col, const QString &text)
{
    cell(row, col)->setText(text);
}

QVariant Grid::cellData(int row, int col) const
{
    const QTableWidgetItem *it = item(row, col);
    return it ? it->data(DataRole) : QVariant();
}

void Grid::setCellData(int row, int col, const QVariant &data)
{
    cell(row, col)->setData(DataRole, data);
}

ComboList Grid::comboFor(int col) const
{
    return ComboList::parse(columnComboList(col));
}

QVariant Grid::cellValue(int row, int col) const
{
    if (isCheckBoxColumn(col))
        return isChecked(row, col);
    if (comboFor(col).mapped)
        return cellData(row, col);
    return text(row, col);
}

void Grid::setCellValue(int row, int col, const QVariant &value)
{
    if (isCheckBoxColumn(col)) {
        setChecked(row, col, value.toBool());
        return;
    }
    if (const ComboList list = comboFor(col); list.mapped) {
        QTableWidgetItem *it = cell(row, col);
        it->setData(DataRole, value);
        it->setText(list.textOf(value));
        return;
    }
    setText(row, col, value.toString());
}

QVariant Grid::rowData(int row) const
{
    const QTableWidgetItem *it = columnCount() > 0 ? item(row, 0) : nullptr;
    return it ? it->data(RowDataRole) : QVariant();
}

void Grid::setRowData(int row, const QVariant &data)
{
    cell(row, 0)->setData(RowDataRole, data);
}

int Grid::findRowByData(const QVariant &data) const
{
    for (int r = 0; r < rowCount(); ++r)
        if (sameValue(rowData(r), data))
            return r;
    return -1;
}

bool Grid::isChecked(int row, int col) const
{
    const QTableWidgetItem *it = item(row, col);
    return it && it->checkState() == Qt::Checked;
}

void Grid::setChecked(int row, int col, bool checked)
{
    cell(row, col)->setCheckState(checked ? Qt::Checked : Qt::Unchecked);
}

void Grid::setCellBackColor(int row, int col, const QColor &color)
{
    cell(row, col)->setBackground(color.isValid() ? QBrush(color) : QBrush());
}

void Grid::setCellForeColor(int row, int col, const QColor &color)
{
    cell(row, col)->setForeground(color.isValid() ? QBrush(color) : QBrush());
}

QColor Grid::cellBackColor(int row, int col) const
{
    const QTableWidgetItem *it = item(row, col);
    return it && it->background().style() != Qt::NoBrush ? it->background().color() : QColor();
}

QColor Grid::cellForeColor(int row, int col) const
{
    const QTableWidgetItem *it = item(row, col);
    return it && it->foreground().style() != Qt::NoBrush ? it->foreground().color() : QColor();
}

void Grid::setCellBold(int row, int col, bool bold)
{
    QTableWidgetItem *it = cell(row, col);
    QFont f = it->font();
    f.setBold(bold);
    it->setFont(f);
}

QRect Grid::cellRect(int row, int col) const
{
    const QRect r = visualRect(model()->index(row, col));
    return QRect(viewport()->mapTo(this, r.topLeft()), r.size());
}

void Grid::setSortValue(int row, int col, const QVariant &value)
{
    cell(row, col)->setData(SortRole, value);
}

void Grid::setEditable(bool editable)
{
    m_editable = editable;
    setEditTriggers(editable ? QAbstractItemView::DoubleClicked | QAbstractItemView::SelectedClicked |
                                   QAbstractItemView::EditKeyPressed | QAbstractItemView::AnyKeyPressed
                             : QAbstractItemView::NoEditTriggers);
}

void Grid::startEdit(int row, int col)
{
    const QModelIndex index = model()->index(row, col);
    setCurrentIndex(index);
    edit(index);
}

QString Grid::editText() const
{
    if (auto *combo = qobject_cast<QComboBox *>(m_editor.data()))
        return combo->currentText();
    if (auto *line = qobject_cast<QLineEdit *>(m_editor.data()))
        return line->text();
    return {};
}

bool Grid::canEdit(int row, int col)
{
    if (!m_editable || row < 0 || col < 0 || row >= rowCount() || col >= columnCount() || isColumnReadOnly(col))
        return false;
    bool cancel = false;
    emit beforeEdit(row, col, cancel);
    return !cancel;
}

bool Grid::commitEdit(int row, int col, const QString &text, const QVariant &value)
{
    m_refusedEditor = nullptr;
    bool cancel = false;
    m_validating = true;
    try {
        emit validateEdit(row, col, text, cancel);
    } catch (const ado::Error &e) {
        // Edits arrive through Qt's event delivery, which must not see an exception.
        cancel = true;
        MsgBox(msgbox::UnexpectedErrorText(e.number(), e.description()), vbExclamation, appinfo::ProductName());
    }
    m_validating = false;
    if (cancel) {
        m_refusedEditor = m_editor;
        return false;
    }
    QTableWidgetItem *it = cell(row, col);
    it->setText(text);
    if (ComboList::parse(m_openComboList).mapped)
        it->setData(DataRole, value);
    m_pendingRow = row;
    m_pendingCol = col;
    return true;
}

void Grid::closeEditor(QWidget *editor, QAbstractItemDelegate::EndEditHint hint)
{
    if (editor && editor == m_refusedEditor) {
        // A refused value keeps its editor open on its own cell.
        m_refusedEditor = nullptr;
        const QPersistentModelIndex index = m_editIndex;
        QPointer<QWidget> keep = editor;
        QTimer::singleShot(0, this, [this, keep, index] {
            if (!keep)
                return;
            if (index.isValid() && currentIndex() != index)
                setCurrentIndex(index);
            keep->setFocus(Qt::OtherFocusReason);
        });
        return;
    }
    const bool moveOn = hint == QAbstractItemDelegate::EditNextItem || hint == QAbstractItemDelegate::EditPreviousItem;
    QTableWidget::closeEditor(editor, moveOn ? QAbstractItemDelegate::NoHint : hint);
    if (m_editor == editor)
        m_editor = nullptr;
    m_editComboList.clear();
    if (m_pendingRow >= 0) {
        const int row = m_pendingRow, col = m_pendingCol;
        m_pendingRow = m_pendingCol = -1;
        emit afterEdit(row, col);
    }
    if (moveOn) {
        const QModelIndex next =
            moveCursor(hint == QAbstractItemDelegate::EditNextItem ? MoveNext : MovePrevious, Qt::NoModifier);
        if (next.isValid()) {
            setCurrentIndex(next);
            edit(next);
        }
    }
}

void Grid::toggleCheck(int row, int col)
{
    if (!canEdit(row, col))
        return;
    const bool checked = !isChecked(row, col);
    bool cancel = false;
    m_validating = true;
    try {
        emit validateEdit(row, col, checked ? QStringLiteral("True") : QStringLiteral("False"), cancel);
    } catch (const ado::Error &e) {
        cancel = true;
        MsgBox(msgbox::UnexpectedErrorText(e.number(), e.description()), vbExclamation, appinfo::ProductName());
    }
    m_validating = false;
    if (cancel)
        return;
    setChecked(row, col, checked);
    emit afterEdit(row, col);
}

void Grid::setUserSort(bool enabled)
{
    horizontalHeader()->setSectionsClickable(enabled);
    horizontalHeader()->setSortIndicatorShown(enabled);
    disconnect(horizontalHeader(), &QHeaderView::sectionClicked, this, nullptr);
    if (!enabled)
        return;
    connect(horizontalHeader(), &QHeaderView::sectionClicked, this, [this](int col) {
        m_sortOrder = col == m_sortColumn && m_sortOrder == Qt::AscendingOrder ? Qt::DescendingOrder : Qt::AscendingOrder;
        m_sortColumn = col;
        sortItems(col, m_sortOrder);
        horizontalHeader()->setSortIndicator(col, m_sortOrder);
        emit afterSort(col, m_sortOrder);
    });
}

QString Grid::toHtml(const QString &title) const
{
    QString html = QStringLiteral("<html><body>");
    if (!title.isEmpty())
        html += QStringLiteral("<h3>%1</h3>").arg(title.toHtmlEscaped());
    html += QStringLiteral("<table border=\"1\" cellspacing=\"0\" cellpadding=\"3\"><tr>");
    QList<int> columns;
    for (int c = 0; c < columnCount(); ++c) {
        if (isColumnHidden(c))
            continue;
        columns << c;
        const QTableWidgetItem *h = horizontalHeaderItem(c);
        html += QStringLiteral("<th>%1</th>").arg(h ? h->text().toHtmlEscaped() : QString());
    }
    html += QStringLiteral("</tr>");
    for (int r = 0; r < rowCount(); ++r) {
        if (isRowHidden(r))
            continue;
        html += QStringLiteral("<tr>");
        for (int c : std::as_const(columns)) {
            const QString value = isCheckBoxColumn(c) ? (isChecked(r, c) ? QStringLiteral("X") : QString()) : text(r, c);
            html += QStringLiteral("<td>%1</td>").arg(value.toHtmlEscaped());
        }
        html += QStringLiteral("</tr>");
    }
    html += QStringLiteral("</table></body></html>");
    return html;
}

void Grid::print(QPrinter *printer, const QString &title) const
{
    QTextDocument document;
    document.setHtml(toHtml(title));
    document.print(printer);
}

} // namespace controls
