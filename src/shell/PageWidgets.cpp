/*
 * Builds and fills the common form parts of the pages: text boxes, combo boxes, labels and a
 * dialog's button row. The widgets made here belong to the parent passed in. Editable combos start
 * in listCombo, with or without entries; fillSorted and offerValue then change the list while
 * keeping the text the user sees, and fitToEntries sets the width once the list is filled.
 */
#include "PageWidgets.h"

#include "core/Module1.h"
#include "TextLimit.h"

#include <QComboBox>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QStyle>
#include <QStyleOptionComboBox>

#include <algorithm>

namespace PageWidgets {

QString text(const QWidget *box)
{
    // Each cast gives null for a widget of another class, and for a null box, so anything but
    // these three kinds yields an empty string.
    if (auto *line = qobject_cast<const QLineEdit *>(box))
        return line->text();
    if (auto *plain = qobject_cast<const QPlainTextEdit *>(box))
        return plain->toPlainText();
    if (auto *combo = qobject_cast<const QComboBox *>(box))
        return combo->currentText();
    return {};
}

// On a combo this changes the edit text only: no entry is selected, and a combo that is not
// editable ignores it.
void setText(QWidget *box, const QString &text)
{
    if (auto *line = qobject_cast<QLineEdit *>(box))
        line->setText(text);
    else if (auto *plain = qobject_cast<QPlainTextEdit *>(box))
        plain->setPlainText(text);
    else if (auto *combo = qobject_cast<QComboBox *>(box))
        combo->setEditText(text);
}

QPlainTextEdit *multiLineBox(QWidget *parent, int maxLength)
{
    auto *box = new QPlainTextEdit(parent);
    box->setTabChangesFocus(true);
    box->setVerticalScrollBarPolicy(Qt::ScrollBarAsNeeded);
    if (maxLength > 0)
        textlimit::apply(box, maxLength);
    return box;
}

QComboBox *listCombo(QWidget *parent, const QStringList &items)
{
    auto *combo = new QComboBox(parent);
    combo->setEditable(true);
    combo->setInsertPolicy(QComboBox::NoInsert);
    combo->addItems(items);
    // Adding entries to an empty combo selects the first one; clearing the index lets the box
    // start blank.
    combo->setCurrentIndex(-1);
    return combo;
}

void fitToEntries(QComboBox *combo)
{
    QStringList texts;
    for (int i = 0; i < combo->count(); ++i)
        texts << combo->itemText(i);
    combo->setMinimumWidth(widthForEntries(combo, texts));
}

int widthForEntries(const QComboBox *combo, const QStringList &texts)
{
    const QFontMetrics metrics = combo->fontMetrics();
    int longest = 0;
    for (const QString &text : texts)
        longest = std::max(longest, metrics.horizontalAdvance(text));
    // The style adds its frame and arrow to the text's width: with a longest text of 100 pixels
    // and an average letter of 7, it is asked for room around 107.
    QStyleOptionComboBox option;
    option.initFrom(combo);
    option.editable = combo->isEditable();
    option.frame = combo->hasFrame();
    // A letter to spare, for the text box's own margins.
    const QSize text(longest + metrics.averageCharWidth(), metrics.height());
    return combo->style()->sizeFromContents(QStyle::CT_ComboBox, &option, text, combo).width();
}

QComboBox *sortedCombo(QWidget *parent)
{
    return listCombo(parent, {});
}

// The list is taken by value, so the caller's order is untouched. Values equal but for letter case
// stay in the order given.
void fillSorted(QComboBox *combo, QStringList values)
{
    std::stable_sort(values.begin(), values.end(),
                     [](const QString &a, const QString &b) { return QString::compare(a, b, Qt::CaseInsensitive) < 0; });
    // Read before clear(), which empties the edit text as well, and put back last, because setting
    // the index to -1 blanks it again.
    const QString shown = combo->currentText();
    combo->clear();
    combo->addItems(values);
    combo->setCurrentIndex(-1);
    combo->setEditText(shown);
}

void offerValue(QComboBox *combo, const QString &value)
{
    // Placed alphabetically by the shared helper, without letting the combo
    // insert typed text by itself on Enter.
    const QString shown = combo->currentText();
    combo->setInsertPolicy(QComboBox::InsertAlphabetically);
    Module1::AddComboItemIfNew(combo, value);
    combo->setInsertPolicy(QComboBox::NoInsert);
    // An insertion can change the text shown, since the first entry of an empty list becomes the
    // current one.
    if (combo->isEditable() && combo->currentText() != shown)
        combo->setEditText(shown);
}

QLabel *headerLabel(const QString &text, QWidget *parent)
{
    auto *label = new QLabel(text, parent);
    QFont font = label->font();
    font.setBold(true);
    font.setPointSizeF(13.5);
    label->setFont(font);
    label->setAutoFillBackground(true);
    QPalette palette = label->palette();
    // The colours come from the parent's active group and are set for all groups, so the band
    // looks the same in an inactive window. The parent must not be null.
    palette.setColor(QPalette::Window, parent->palette().color(QPalette::Active, QPalette::Highlight));
    palette.setColor(QPalette::WindowText, parent->palette().color(QPalette::Active, QPalette::HighlightedText));
    label->setPalette(palette);
    label->setContentsMargins(8, 4, 8, 4);
    return label;
}

void setTabOrder(const QList<QWidget *> &widgets)
{
    // Links neighbours in list order: A, B, C gives A to B, then B to C. A list of fewer than two
    // does nothing.
    for (qsizetype i = 1; i < widgets.size(); ++i)
        QWidget::setTabOrder(widgets[i - 1], widgets[i]);
}

QLabel *fieldLabel(const QString &text, QWidget *field, QWidget *parent)
{
    auto *label = new QLabel(text, parent);
    nameBy(label, field);
    return label;
}

void nameView(QWidget *view, const QString &caption)
{
    view->setAccessibleName(controls::withoutShortcutMarks(caption));
}

QHBoxLayout *okCancelRow(QWidget *dialog, std::array<QPushButton *, 2> &buttons)
{
    buttons[0] = new QPushButton(QStringLiteral("&OK"), dialog);
    buttons[1] = new QPushButton(QStringLiteral("&Cancel"), dialog);
    buttons[0]->setDefault(true);
    // Buttons in a dialog are auto-default at first, and one with the focus would then take Enter.
    buttons[1]->setAutoDefault(false);
    auto *row = new QHBoxLayout;
    row->addStretch();
    row->addWidget(buttons[0]);
    row->addWidget(buttons[1]);
    return row;
}

} // namespace PageWidgets
