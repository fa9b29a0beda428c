/*
 * Fills the caller's array with new buttons and returns their layout, which the caller still has
 * to place in the dialog.
 */
#include "DialogButtons.h"

#include <QHBoxLayout>
#include <QPushButton>

QBoxLayout *DialogButtons::make(QWidget *dialog, QPushButton **buttons, const QStringList &captions,
                                const std::function<void(int)> &click)
{
    auto *row = new QHBoxLayout;
    row->addStretch();
    for (int i = 0; i < captions.size(); ++i) {
        // The array needs room for every caption, as no size is checked here.
        buttons[i] = new QPushButton(captions.at(i), dialog);
        buttons[i]->setAutoDefault(false);
        row->addWidget(buttons[i]);
        QObject::connect(buttons[i], &QPushButton::clicked, dialog, [click, i] { click(i); });
    }
    return row;
}
