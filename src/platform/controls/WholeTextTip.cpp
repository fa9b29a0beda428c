#include "WholeTextTip.h"

#include <QAbstractItemModel>
#include <QComboBox>
#include <QEvent>
#include <QLineEdit>
#include <QStyle>
#include <QStyleOptionComboBox>
#include <QStyleOptionFrame>

#include <algorithm>
#include <functional>

namespace controls {

namespace {

// The width a line box leaves its text: inside its frame, its text margins
// and the few pixels the box keeps clear on each side of the text.
int textRoom(const QLineEdit *box)
{
    QStyleOptionFrame option;
    option.initFrom(box);
    option.lineWidth = box->hasFrame() ? box->style()->pixelMetric(QStyle::PM_DefaultFrameWidth, &option, box) : 0;
    const QMargins margins = box->textMargins();
    const QRect contents = box->style()->subElementRect(QStyle::SE_LineEditContents, &option, box);
    // QLineEdit keeps two pixels clear on either side, and the cursor one.
    return contents.width() - margins.left() - margins.right() - 2 * 2 - 1;
}

// The width a list box leaves the text it shows.
int textRoom(const QComboBox *combo)
{
    if (combo->lineEdit())
        return textRoom(combo->lineEdit());
    QStyleOptionComboBox option;
    option.initFrom(combo);
    option.editable = false;
    const QRect field = combo->style()->subControlRect(QStyle::CC_ComboBox, &option, QStyle::SC_ComboBoxEditField, combo);
    return std::min(field.width(), combo->width() - combo->height());
}

bool cuts(const QWidget *box, int room, const QString &text)
{
    return !text.isEmpty() && box->fontMetrics().horizontalAdvance(text) > room;
}

// The box's own tip with the whole text below it, or the own tip alone.
QString tipWith(const QString &own, const QString &text, bool cut)
{
    if (!cut)
        return own;
    return own.isEmpty() ? text : own + u'\n' + text;
}

// Runs the refit whenever the size, font or style of the box (or of what it
// watches) changes; lives as long as the box. Before a tip shows, the tip of
// the text shown is refitted as well: a page may set the text with the box's
// signals held back.
class Refit : public QObject
{
public:
    Refit(QWidget *box, std::function<void()> refit, std::function<void()> tipShown = {})
        : QObject(box), m_refit(std::move(refit)), m_tipShown(tipShown ? std::move(tipShown) : m_refit)
    {
        box->installEventFilter(this);
    }

    void operator()() { m_refit(); }

protected:
    bool eventFilter(QObject *watched, QEvent *event) override
    {
        switch (event->type()) {
        case QEvent::Resize:
        case QEvent::Show:
        case QEvent::FontChange:
        case QEvent::StyleChange:
            m_refit();
            break;
        case QEvent::ToolTip:
            m_tipShown();
            break;
        default:
            break;
        }
        return QObject::eventFilter(watched, event);
    }

private:
    std::function<void()> m_refit;
    std::function<void()> m_tipShown;
};

} // namespace

namespace {

// Whether the box has its refit already, and marks it as having one.
bool alreadyTipped(QWidget *box)
{
    static const char *const mark = "controls.wholeTextTip";
    if (box->property(mark).toBool())
        return true;
    box->setProperty(mark, true);
    return false;
}

} // namespace

void tipWholeText(QLineEdit *box)
{
    if (alreadyTipped(box))
        return;
    const QString own = box->toolTip();
    auto *refit = new Refit(box, [box, own] { box->setToolTip(tipWith(own, box->text(), cuts(box, textRoom(box), box->text()))); });
    QObject::connect(box, &QLineEdit::textChanged, refit, [refit] { (*refit)(); });
    (*refit)();
}

void tipWholeText(QComboBox *combo)
{
    if (alreadyTipped(combo))
        return;
    const QString own = combo->toolTip();
    const auto tipShown = [combo, own] {
        combo->setToolTip(tipWith(own, combo->currentText(), cuts(combo, textRoom(combo), combo->currentText())));
    };
    auto *refit = new Refit(combo, [combo, tipShown] {
        const int room = textRoom(combo);
        // An entry's tip is this one's to keep where it has none of its own
        // (none, or its text as this set it).
        for (int i = 0; i < combo->count(); ++i) {
            const QString text = combo->itemText(i), tip = combo->itemData(i, Qt::ToolTipRole).toString();
            if (!tip.isEmpty() && tip != text)
                continue;
            const QString wanted = cuts(combo, room, text) ? text : QString();
            if (tip != wanted)
                combo->setItemData(i, wanted.isEmpty() ? QVariant() : QVariant(wanted), Qt::ToolTipRole);
        }
        tipShown();
    }, tipShown);
    // An editable box lays out its line box after its own resize.
    if (combo->lineEdit())
        combo->lineEdit()->installEventFilter(refit);
    const auto again = [refit] { (*refit)(); };
    // Typing changes only the text shown, not the entries.
    QObject::connect(combo, &QComboBox::currentTextChanged, refit, tipShown);
    QObject::connect(combo, &QComboBox::editTextChanged, refit, tipShown);
    QAbstractItemModel *model = combo->model();
    QObject::connect(model, &QAbstractItemModel::rowsInserted, refit, again);
    QObject::connect(model, &QAbstractItemModel::rowsRemoved, refit, again);
    QObject::connect(model, &QAbstractItemModel::modelReset, refit, again);
    QObject::connect(model, &QAbstractItemModel::layoutChanged, refit, again);
    QObject::connect(model, &QAbstractItemModel::dataChanged, refit,
                     [refit](const QModelIndex &, const QModelIndex &, const QList<int> &roles) {
                         // The tips this sets change the entries too.
                         if (roles.isEmpty() || roles.contains(Qt::DisplayRole) || roles.contains(Qt::EditRole))
                             (*refit)();
                     });
    (*refit)();
}

void tipWholeTexts(QWidget *form)
{
    for (QLineEdit *box : form->findChildren<QLineEdit *>())
        if (!qobject_cast<QComboBox *>(box->parentWidget()))
            tipWholeText(box);
    for (QComboBox *combo : form->findChildren<QComboBox *>())
        tipWholeText(combo);
}

void showFromStart(QWidget *box)
{
    auto *line = qobject_cast<QLineEdit *>(box);
    if (auto *combo = qobject_cast<QComboBox *>(box))
        line = combo->lineEdit();
    if (line && !line->hasFocus())
        line->setCursorPosition(0);
}

} // namespace controls
