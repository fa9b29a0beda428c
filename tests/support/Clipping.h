#pragma once

#include <QAbstractButton>
#include <QComboBox>
#include <QHeaderView>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QStyle>
#include <QStringList>
#include <QWidget>

namespace testsupport {

// The texts of a shown window that its widgets cut off, each as
// "objectName or class: text": a caption wider than its label, check box or
// button; a combo box narrower than its longest entry; a visible column
// narrower than its caption.
inline QStringList clippedTexts(QWidget *window)
{
    QStringList clipped;
    auto report = [&clipped](const QWidget *w, const QString &text) {
        const QString name = w->objectName().isEmpty() ? QString::fromLatin1(w->metaObject()->className()) : w->objectName();
        clipped << name + QStringLiteral(": ") + text;
    };
    for (QWidget *w : window->findChildren<QWidget *>()) {
        if (!w->isVisibleTo(window) || w->width() <= 0)
            continue;
        if (auto *label = qobject_cast<QLabel *>(w)) {
            if (!label->wordWrap() && !label->text().isEmpty() && label->width() < label->minimumSizeHint().width())
                report(w, label->text());
        } else if (auto *push = qobject_cast<QPushButton *>(w)) {
            // A push button's hint has a least width of its own; what counts
            // is the caption and the picture beside it.
            const QString caption = QString(push->text()).remove(u'&');
            const int icon = push->icon().isNull() ? 0 : push->iconSize().width() + 4;
            if (!caption.isEmpty() && push->width() < push->fontMetrics().horizontalAdvance(caption) + icon + 4)
                report(w, push->text());
        } else if (auto *button = qobject_cast<QAbstractButton *>(w)) {
            if (!button->text().isEmpty() && button->width() < button->sizeHint().width())
                report(w, button->text());
        } else if (auto *combo = qobject_cast<QComboBox *>(w)) {
            const int room = combo->lineEdit() ? combo->lineEdit()->width() : combo->width() - combo->height();
            for (int i = 0; i < combo->count(); ++i) {
                if (combo->fontMetrics().horizontalAdvance(combo->itemText(i)) > room)
                    report(w, combo->itemText(i));
            }
        } else if (auto *header = qobject_cast<QHeaderView *>(w)) {
            if (header->orientation() != Qt::Horizontal)
                continue;
            for (int section = 0; section < header->count(); ++section) {
                const QString caption = header->model()->headerData(section, Qt::Horizontal).toString();
                if (header->isSectionHidden(section) || caption.isEmpty())
                    continue;
                const int margins = 2 * header->style()->pixelMetric(QStyle::PM_HeaderMargin, nullptr, header);
                if (header->sectionSize(section) < header->fontMetrics().horizontalAdvance(caption) + margins)
                    report(w, caption);
            }
        }
    }
    return clipped;
}

} // namespace testsupport
