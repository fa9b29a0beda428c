#pragma once

class QComboBox;
class QLabel;

// The party list that stands on a page's title band, at its left edge in
// twips, in the page's ordinary font and colours.
QComboBox *partyCombo(QLabel *header, int leftTwips, int widthTwips);
