#pragma once

#include "controls/Grid.h"

#include <QAbstractButton>
#include <QAbstractItemView>
#include <QComboBox>
#include <QGroupBox>
#include <QHeaderView>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QLocale>
#include <QRegion>
#include <QRegularExpression>
#include <QStyle>
#include <QStyleOptionViewItem>
#include <QStringList>
#include <QTabBar>
#include <QTableView>
#include <QTreeView>
#include <QWidget>

#include <algorithm>
#include <functional>

namespace testsupport {

// Whether a shown line box shows all of its text: with the cursor at the
// start and then at the end the text lies as far apart as it is wide, unless
// the box has scrolled it for want of room.
inline bool lineBoxShowsItsText(QLineEdit *edit)
{
    const int kept = edit->cursorPosition();
    edit->setCursorPosition(0);
    edit->repaint();
    const int start = edit->inputMethodQuery(Qt::ImCursorRectangle).toRect().center().x();
    edit->setCursorPosition(int(edit->text().size()));
    edit->repaint();
    const int end = edit->inputMethodQuery(Qt::ImCursorRectangle).toRect().center().x();
    edit->setCursorPosition(kept);
    return end - start >= edit->fontMetrics().horizontalAdvance(edit->text()) - 1;
}

// Whether a block of merged grid cells shows its text whole: wrapped at
// its words within the block's width, in the block's height.
inline bool mergedBlockShowsItsText(const controls::Grid *grid, const QModelIndex &index, int first, int last)
{
    const QRect block = grid->visualRect(index.siblingAtRow(first)).united(grid->visualRect(index.siblingAtRow(last)));
    // The item's text margins, as the style draws them.
    const int margins = 2 * (grid->style()->pixelMetric(QStyle::PM_FocusFrameHMargin, nullptr, grid) + 1);
    const QRect need = grid->fontMetrics().boundingRect(QRect(0, 0, block.width() - margins, 1 << 20), Qt::TextWordWrap,
                                                          index.data(Qt::DisplayRole).toString());
    return need.width() <= block.width() - margins && need.height() <= block.height();
}

// What kind of value a shown text is: "amount" or "count" (a number, with
// its currency symbol or per cent sign), "date" (by digits, or with a month's
// name and a year), "time", or empty for a name or other free text. Phone
// numbers and codes are free text.
inline QString valueKindOfText(const QString &shown)
{
    const QString text = shown.trimmed();
    // \s takes in the no-break spaces of the locales' formats.
    constexpr auto unicode = QRegularExpression::UseUnicodePropertiesOption;
    static const QRegularExpression number(
        QStringLiteral(R"(^[-\x{2212}+]?\(?\s*\p{Sc}?\s*[-\x{2212}]?(\d{1,3}(?:[,.'\s\x{a0}\x{202f}]\d{3})+|\d+)([.,]\d+)?\s*\p{Sc}?\s*\)?\s*%?$)"), unicode);
    static const QRegularExpression time(QStringLiteral(R"(^\d{1,2}:\d{2}(?::\d{2})?\s*(?:[AaPp]\.?\s?[Mm]\.?|[AaPp])?$|^\d{1,2}[.:]\d{2}\s*(?:[AaPp]\.?\s?[Mm]\.?)$)"), unicode);
    static const QRegularExpression numericDate(
        QStringLiteral(R"(^\d{1,4}[./-]\d{1,2}[./-]\d{1,4}\.?(?:,?\s+\d{1,2}:\d{2}(?::\d{2})?\s*(?:[AaPp]\.?\s?[Mm]\.?)?)?$)"), unicode);
    static const QRegularExpression currency(QStringLiteral(R"(\p{Sc})"));
    if (const QRegularExpressionMatch m = number.match(text); m.hasMatch())
        return m.captured(2).size() == 3 || text.contains(currency) ? QStringLiteral("amount") : QStringLiteral("count");
    if (time.match(text).hasMatch())
        return QStringLiteral("time");
    if (numericDate.match(text).hasMatch())
        return QStringLiteral("date");
    // A date written with its month's name and its year.
    static const QRegularExpression year(QStringLiteral(R"(\b\d{4}\b)")), words(QStringLiteral(R"([^\W\d_]+)"), unicode);
    if (!year.match(text).hasMatch())
        return {};
    for (const QLocale &locale : {QLocale(), QLocale(QLocale::English)})
        for (const QRegularExpressionMatch &word : words.globalMatch(text))
            for (int month = 1; month <= 12; ++month)
                if (word.captured().compare(locale.monthName(month, QLocale::LongFormat), Qt::CaseInsensitive) == 0 ||
                    word.captured().compare(QString(locale.monthName(month, QLocale::ShortFormat)).remove(u'.'), Qt::CaseInsensitive) == 0)
                    return QStringLiteral("date");
    return {};
}

// The kind of value a column of the screens' grid holds by its type or
// format, or empty where its texts tell (a text column).
inline QString valueKindOfColumn(const controls::ColumnSpec &spec)
{
    using controls::DataType;
    switch (spec.type) {
    case DataType::Currency: return QStringLiteral("amount");
    case DataType::Integer:
    case DataType::Long:
    case DataType::Single:
    case DataType::Double: return QStringLiteral("count");
    case DataType::Date:
    case DataType::DateTime: return QStringLiteral("date");
    case DataType::Time: return QStringLiteral("time");
    case DataType::Text:
    case DataType::Boolean: break;
    }
    const QString format = spec.format.toLower();
    if (format == QLatin1String("currency"))
        return QStringLiteral("amount");
    if (format.contains(QLatin1String("date")) || format.contains(QLatin1String("yy")) || format.contains(QLatin1String("dd")))
        return QStringLiteral("date");
    if (format.contains(QLatin1String("time")) || format.startsWith(u'h'))
        return QStringLiteral("time");
    if (!format.isEmpty() && format.contains(QRegularExpression(QStringLiteral("^[#0,.;%()-]+$"))))
        return QStringLiteral("count");
    return {};
}

// The kind of value a cell of a list, tree or grid shows: by its column in
// the screens' grid, by the type of its value elsewhere, by its text where
// those do not tell.
inline QString valueKindOfCell(const QAbstractItemView *view, const QModelIndex &index)
{
    if (auto *grid = qobject_cast<const controls::Grid *>(view); grid && index.column() < grid->columnCount())
        if (const QString kind = valueKindOfColumn(grid->columnSpec(index.column())); !kind.isEmpty())
            return kind;
    const QVariant value = index.data(Qt::DisplayRole);
    switch (value.metaType().id()) {
    case QMetaType::Int:
    case QMetaType::UInt:
    case QMetaType::LongLong:
    case QMetaType::ULongLong:
    case QMetaType::Double:
    case QMetaType::Float: return QStringLiteral("count");
    case QMetaType::QDate:
    case QMetaType::QDateTime: return QStringLiteral("date");
    case QMetaType::QTime: return QStringLiteral("time");
    default: return valueKindOfText(value.toString());
    }
}

// A cell of a list, tree or grid drawn narrower than its text and picture
// need, with the width it has and the width it needs.
struct CutItem
{
    QModelIndex index;
    QString text;
    int width = 0;
    int need = 0;
};

// The width a cell needs for its text and picture, as its delegate draws it.
inline int cellNeed(const QAbstractItemView *view, const QModelIndex &index)
{
    QStyleOptionViewItem option;
    option.initFrom(view);
    // As the view draws its items: a picture at the view's icon size, or
    // the style's small icon where the view sets none.
    const int small = view->style()->pixelMetric(QStyle::PM_SmallIconSize, nullptr, view);
    option.decorationSize = view->iconSize().isValid() ? view->iconSize() : QSize(small, small);
    return view->itemDelegateForIndex(index)->sizeHint(option, index).width();
}

// The items of a list, tree or grid drawn narrower than their text and
// picture need; a block of merged grid cells once.
inline QList<CutItem> cutItems(const QAbstractItemView *view)
{
    QList<CutItem> cut;
    const QAbstractItemModel *model = view->model();
    if (!model)
        return cut;
    auto *tree = qobject_cast<const QTreeView *>(view);
    auto *table = qobject_cast<const QTableView *>(view);
    auto *grid = qobject_cast<const controls::Grid *>(view);
    const std::function<void(const QModelIndex &)> visit = [&](const QModelIndex &parent) {
        for (int row = 0; row < model->rowCount(parent); ++row) {
            if ((tree && tree->isRowHidden(row, parent)) || (table && table->isRowHidden(row)))
                continue;
            for (int col = 0; col < model->columnCount(parent); ++col) {
                if ((tree && tree->isColumnHidden(col)) || (table && table->isColumnHidden(col)))
                    continue;
                const QModelIndex index = model->index(row, col, parent);
                const QString text = index.data(Qt::DisplayRole).toString();
                if (text.isEmpty() || (table && table->columnSpan(row, col) > 1))
                    continue;
                const int width = view->visualRect(index).width();
                if (grid && grid->isColumnMerged(col) && grid->mergeMode() != controls::MergeMode::Never) {
                    const auto [first, last] = grid->mergedRows(row, col);
                    if (first < last) {
                        if (first == row && !mergedBlockShowsItsText(grid, index, first, last))
                            cut.append({index, text, width, cellNeed(view, index)});
                        continue;
                    }
                }
                if (const int need = cellNeed(view, index); width < need)
                    cut.append({index, text, width, need});
            }
            if (tree && tree->isExpanded(model->index(row, 0, parent)))
                visit(model->index(row, 0, parent));
        }
    };
    visit(QModelIndex());
    return cut;
}

// The texts of cutItems.
inline QStringList clippedItems(const QAbstractItemView *view)
{
    QStringList clipped;
    for (const CutItem &item : cutItems(view))
        clipped << item.text;
    return clipped;
}

// The tabs of a tab bar that do not show their caption whole: narrower than
// the caption, or scrolled out of the bar for want of room.
inline QStringList clippedTabs(const QTabBar *bar)
{
    QStringList clipped;
    const int padding = bar->style()->pixelMetric(QStyle::PM_TabBarTabHSpace, nullptr, bar) / 2;
    for (int tab = 0; tab < bar->count(); ++tab) {
        if (!bar->isTabVisible(tab))
            continue;
        const QString caption = QString(bar->tabText(tab)).remove(u'&');
        const QRect rect = bar->tabRect(tab);
        const int icon = bar->tabIcon(tab).isNull() ? 0 : bar->iconSize().width() + 4;
        const bool across = bar->shape() == QTabBar::RoundedNorth || bar->shape() == QTabBar::RoundedSouth ||
                            bar->shape() == QTabBar::TriangularNorth || bar->shape() == QTabBar::TriangularSouth;
        const int room = across ? rect.width() : rect.height();
        if (room < bar->fontMetrics().horizontalAdvance(caption) + icon + padding || !bar->rect().contains(rect))
            clipped << bar->tabText(tab);
    }
    return clipped;
}

// How much of the widget its ancestors up to the window cut off: the part
// of its rectangle outside the panels it lies in. A widget inside a scroll
// area's viewport is never cut this way (it scrolls into sight).
inline QRect partOutOfSight(const QWidget *w, const QWidget *window)
{
    QRect shown = w->rect();
    QPoint offset;
    for (const QWidget *child = w; child != window && child->parentWidget(); child = child->parentWidget()) {
        const QWidget *parent = child->parentWidget();
        offset += child->pos();
        if (qobject_cast<const QAbstractScrollArea *>(parent->parentWidget()) &&
            static_cast<const QAbstractScrollArea *>(parent->parentWidget())->viewport() == parent)
            return {};
        shown &= parent->rect().translated(-offset);
    }
    const QRect whole = w->rect();
    if (shown == whole)
        return {};
    return QRegion(whole).subtracted(shown).boundingRect();
}

// What kind of text a cut text is, which decides the rule it falls under.
enum class CutKind {
    Caption, // of a label, button, check box, tab, column or group
    Field,   // what a line box or a list box holds
    Value,   // an amount, count, date or time, wherever it shows
    Text,    // a name or other free text in a cell of a list, tree or grid
};

struct CutText
{
    QWidget *widget = nullptr;
    QString text;
    CutKind kind = CutKind::Caption;
    QString valueKind; // "amount", "count", "date" or "time" for a value
    CutItem item;      // the cell, for a text of a list, tree or grid
    bool byEdge = false; // cut by the edge of the window or of a panel
};

// The texts of a shown window that its widgets cut off, each given to found
// as a CutText: a caption wider than its label, check box, button, tab or
// group box; a word-wrapped label taller than its room; a combo box narrower
// than its entries (the longest it cuts); a line box that cannot show its
// text whole; a visible column narrower than its caption; an item of a list,
// tree or grid narrower than its text; a control with text that the edge of
// the window or of its panel cuts.
template <typename Found>
void forCutTexts(QWidget *window, Found found)
{
    // A caption, or the value a label shows.
    const auto shown = [&found](QWidget *w, const QString &text, CutKind otherwise, bool byEdge = false) {
        const QString value = valueKindOfText(QString(text).remove(u'&'));
        found(CutText{w, text, value.isEmpty() ? otherwise : CutKind::Value, value, {}, byEdge});
    };
    for (QWidget *w : window->findChildren<QWidget *>()) {
        if (!w->isVisibleTo(window) || w->width() <= 0)
            continue;
        QString shownText;
        CutKind shownKind = CutKind::Caption;
        if (auto *label = qobject_cast<QLabel *>(w)) {
            shownText = label->text();
            if (!label->text().isEmpty() && !label->wordWrap() && label->width() < label->minimumSizeHint().width())
                shown(w, label->text(), CutKind::Caption);
            else if (!label->text().isEmpty() && label->wordWrap() && label->height() < label->heightForWidth(label->width()))
                shown(w, label->text(), CutKind::Caption);
        } else if (auto *push = qobject_cast<QPushButton *>(w)) {
            // A push button's hint has a least width of its own; what counts
            // is the caption and the picture beside it.
            shownText = push->text();
            const QString caption = QString(push->text()).remove(u'&');
            const int icon = push->icon().isNull() ? 0 : push->iconSize().width() + 4;
            if (!caption.isEmpty() && push->width() < push->fontMetrics().horizontalAdvance(caption) + icon + 4)
                found(CutText{w, push->text()});
        } else if (w->inherits("QToolBoxButton")) {
            // A tool box's group title is drawn on a slanted tab that leaves
            // the text the button's width less its height and margins; a
            // longer title is cut short with an ellipsis.
            auto *button = static_cast<QAbstractButton *>(w);
            const int room = button->width() - button->height() - 32 - (button->icon().isNull() ? 0 : button->iconSize().width());
            if (button->fontMetrics().horizontalAdvance(button->text()) > room)
                found(CutText{w, button->text()});
        } else if (auto *button = qobject_cast<QAbstractButton *>(w)) {
            shownText = button->text();
            if (!button->text().isEmpty() && button->width() < button->sizeHint().width())
                found(CutText{w, button->text()});
        } else if (auto *combo = qobject_cast<QComboBox *>(w)) {
            shownText = combo->currentText();
            shownKind = CutKind::Field;
            // The longest entry it cuts stands for the others (of each kind:
            // names and values).
            const int room = combo->lineEdit() ? combo->lineEdit()->width() : combo->width() - combo->height();
            QString longest[2];
            for (int i = 0; i < combo->count(); ++i) {
                const QString entry = combo->itemText(i);
                const int width = combo->fontMetrics().horizontalAdvance(entry);
                QString &kept = longest[valueKindOfText(entry).isEmpty() ? 0 : 1];
                if (width > room && width > combo->fontMetrics().horizontalAdvance(kept))
                    kept = entry;
            }
            for (const QString &entry : longest)
                if (!entry.isEmpty())
                    shown(w, entry, CutKind::Field);
        } else if (auto *edit = qobject_cast<QLineEdit *>(w)) {
            // A combo box's own box is measured with its entries.
            if (!edit->text().isEmpty() && edit->echoMode() == QLineEdit::Normal && !qobject_cast<QComboBox *>(edit->parentWidget()) &&
                !lineBoxShowsItsText(edit))
                shown(w, edit->text(), CutKind::Field);
            shownText = edit->text();
            shownKind = CutKind::Field;
        } else if (auto *box = qobject_cast<QGroupBox *>(w)) {
            const QString title = QString(box->title()).remove(u'&');
            if (!title.isEmpty() && box->width() < box->fontMetrics().horizontalAdvance(title) + 16)
                found(CutText{w, box->title()});
        } else if (auto *bar = qobject_cast<QTabBar *>(w)) {
            for (const QString &text : clippedTabs(bar))
                found(CutText{w, text});
        } else if (auto *header = qobject_cast<QHeaderView *>(w)) {
            if (header->orientation() != Qt::Horizontal)
                continue;
            for (int section = 0; section < header->count(); ++section) {
                const QString caption = header->model()->headerData(section, Qt::Horizontal).toString();
                if (header->isSectionHidden(section) || caption.isEmpty())
                    continue;
                const int margins = 2 * header->style()->pixelMetric(QStyle::PM_HeaderMargin, nullptr, header);
                // A caption of several lines needs the width of its longest.
                int need = 0;
                for (const QString &line : caption.split(u'\n'))
                    need = std::max(need, header->fontMetrics().horizontalAdvance(line));
                const int lines = int(caption.count(u'\n')) + 1;
                if (header->sectionSize(section) < need + margins || header->height() < lines * header->fontMetrics().lineSpacing())
                    found(CutText{w, caption});
            }
        } else if (auto *view = qobject_cast<QAbstractItemView *>(w)) {
            for (const CutItem &item : cutItems(view)) {
                const QString value = valueKindOfCell(view, item.index);
                found(CutText{w, item.text, value.isEmpty() ? CutKind::Text : CutKind::Value, value, item});
            }
        }
        if (!shownText.isEmpty() && !partOutOfSight(w, window).isEmpty())
            shown(w, shownText, shownKind, true);
    }
}

// forCutTexts, each as the widget and its text ("... (cut by the edge)" for
// one cut by the edge of the window or of a panel).
template <typename Found>
void forClippedTexts(QWidget *window, Found found)
{
    forCutTexts(window, [&found](const CutText &cut) {
        found(static_cast<const QWidget *>(cut.widget), cut.byEdge ? cut.text + QStringLiteral(" (cut by the edge)") : cut.text);
    });
}

// forClippedTexts, each as "objectName or class: text".
inline QStringList clippedTexts(QWidget *window)
{
    QStringList clipped;
    forClippedTexts(window, [&clipped](const QWidget *w, const QString &text) {
        const QString name = w->objectName().isEmpty() ? QString::fromLatin1(w->metaObject()->className()) : w->objectName();
        clipped << name + QStringLiteral(": ") + text;
    });
    return clipped;
}

} // namespace testsupport
