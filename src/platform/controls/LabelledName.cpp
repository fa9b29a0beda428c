#include "LabelledName.h"

#include <QAbstractItemView>
#include <QComboBox>
#include <QEvent>
#include <QGroupBox>
#include <QLabel>

namespace controls {

QString withoutShortcutMarks(const QString &caption)
{
    QString plain;
    plain.reserve(caption.size());
    for (qsizetype i = 0; i < caption.size(); ++i) {
        if (caption[i] == u'&' && i + 1 < caption.size())
            ++i;
        plain += caption[i];
    }
    return plain.trimmed();
}

namespace {

QString buddyText(const QWidget *w)
{
    const QWidget *parent = w->parentWidget();
    if (!parent)
        return {};
    for (const QObject *child : parent->children())
        if (auto *label = qobject_cast<const QLabel *>(child); label && label->buddy() == w)
            return withoutShortcutMarks(label->text());
    return {};
}

// The labelled name where Qt's accessibility does not find it itself: for
// a view always, for a field only through the label of its box (Qt follows
// a buddy label and the group box as they change).
QString missedName(const QWidget *w)
{
    if (qobject_cast<const QAbstractItemView *>(w))
        return labelledName(w);
    const QWidget *parent = w->parentWidget();
    if (!parent || parent->isWindow() || qobject_cast<const QGroupBox *>(parent) || !buddyText(w).isEmpty())
        return {};
    return buddyText(parent);
}

// Gives the control its labelled name when it shows; the name it gave last
// is kept, so that a name given from outside is never replaced.
class NameFollower : public QObject
{
public:
    explicit NameFollower(QWidget *control) : QObject(control) { control->installEventFilter(this); }

    bool eventFilter(QObject *watched, QEvent *event) override
    {
        auto *control = static_cast<QWidget *>(watched);
        if (event->type() == QEvent::Show && (control->accessibleName().isEmpty() || control->accessibleName() == m_given)) {
            m_given = missedName(control);
            control->setAccessibleName(m_given);
        }
        return false;
    }

private:
    QString m_given;
};

} // namespace

QString labelledName(const QWidget *w)
{
    const QWidget *parent = w->parentWidget();
    if (!parent)
        return {};
    QString name = buddyText(w);
    if (name.isEmpty() && !parent->isWindow())
        name = buddyText(parent);
    if (name.isEmpty())
        if (auto *box = qobject_cast<const QGroupBox *>(parent))
            name = withoutShortcutMarks(box->title());
    return name;
}

void nameBy(QLabel *label, QWidget *field)
{
    label->setBuddy(field);
    if (qobject_cast<QAbstractItemView *>(field) || qobject_cast<QComboBox *>(field) || field->parentWidget() != label->parentWidget())
        field->setAccessibleName(withoutShortcutMarks(label->text()));
}

void nameAfterLabel(QWidget *control)
{
    new NameFollower(control);
}

} // namespace controls
