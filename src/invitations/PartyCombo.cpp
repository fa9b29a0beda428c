/*
 * Creates the list as a child of the title label and lays it out on the label itself, so the label
 * owns it; callers fill it afterwards.
 */
#include "PartyCombo.h"

#include "controls/LabelledName.h"

#include <QApplication>
#include <QComboBox>
#include <QHBoxLayout>
#include <QLabel>

QComboBox *partyCombo(QLabel *header, int leftTwips, int widthTwips)
{
    auto *combo = new QComboBox(header);
    // The header's title names the list it holds.
    combo->setAccessibleName(controls::withoutShortcutMarks(header->text()));
    // The band's bold title font and colours are not the list's.
    QFont font = QApplication::font();
    font.setBold(false);
    font.setPointSizeF(QApplication::font().pointSizeF());
    combo->setFont(font);
    QPalette palette = QApplication::palette();
    // Giving each role its own colour back marks it as set on the list; an unmarked role would be
    // inherited from the label.
    for (const QPalette::ColorRole role : {QPalette::Window, QPalette::WindowText, QPalette::Base, QPalette::Text,
                                           QPalette::Button, QPalette::ButtonText, QPalette::Highlight,
                                           QPalette::HighlightedText})
        palette.setColor(role, palette.color(role));
    combo->setPalette(palette);
    combo->setMinimumWidth(widthTwips / 15);
    combo->setSizeAdjustPolicy(QComboBox::AdjustToContents);
    auto *band = new QHBoxLayout(header);
    band->setContentsMargins(leftTwips / 15, 2, 4, 2);
    band->addWidget(combo);
    band->addStretch();
    // The margins take 4 of these 6 pixels, 2 above and 2 below the list.
    header->setMinimumHeight(combo->sizeHint().height() + 6);
    return combo;
}
