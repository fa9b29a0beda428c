#include "Module1.h"

#include <QApplication>
#include <QComboBox>
#include <QKeyEvent>
#include <QLineEdit>
#include <QListWidget>
#include <QSignalBlocker>

namespace Module1 {

namespace {

// The keys that type a character worth completing: letters, the digits of
// the main keyboard, the period and the quote key. With Ctrl, Alt or Meta
// held a key is a command (Ctrl+A selects all), not typing.
bool completesOn(int key, int shift)
{
    if (shift & (Qt::KeypadModifier | Qt::ControlModifier | Qt::AltModifier | Qt::MetaModifier))
        return false;
    if ((key >= Qt::Key_A && key <= Qt::Key_Z) || (key >= Qt::Key_0 && key <= Qt::Key_9))
        return true;
    if (key == Qt::Key_Period || key == Qt::Key_Apostrophe || key == Qt::Key_QuoteDbl)
        return true;
    // Letters beyond A to Z carry their upper-case character as key code.
    return key > 0x7f && key <= 0xffff && QChar(char16_t(key)).isLetter();
}

void showText(QComboBox *combo, const QString &text, int caret)
{
    combo->setEditText(text);
    combo->lineEdit()->setCursorPosition(caret);
}

} // namespace

void ComboTypeAhead(QComboBox *combo, const QKeyEvent &key)
{
    ComboTypeAhead(combo, key.key(), int(key.modifiers()));
}

void ComboTypeAhead(QComboBox *combo, int keyCode, int shift)
{
    QLineEdit *edit = combo->lineEdit();
    if (!edit || !completesOn(keyCode, shift))
        return;
    // A typed character replaces the selection before its key comes up: all
    // of the text still selected is a select-all (Ctrl+A, whichever key of it
    // is released first), which stays as it is.
    if (edit->hasSelectedText() && edit->selectedText() == edit->text())
        return;
    const int typedLength = edit->hasSelectedText() ? edit->selectionStart() : edit->cursorPosition();
    const QString typed = combo->currentText().left(typedLength);
    const QString wanted = typed.toUpper();

    combo->setUpdatesEnabled(false);
    int match = -1;
    for (int i = 0; i < combo->count() && match < 0; ++i) {
        if (combo->itemText(i).toUpper().startsWith(wanted))
            match = i;
    }
    if (match >= 0) {
        combo->setCurrentIndex(match);
        showText(combo, combo->itemText(match), typedLength);
    } else if (!typed.isEmpty()) {
        {
            // The text no longer names an entry; that is no selection by the user.
            const QSignalBlocker quiet(combo);
            combo->setCurrentIndex(-1);
        }
        showText(combo, typed, int(typed.size()));
    }
    combo->setUpdatesEnabled(true);
}

void AddComboItemIfNew(QComboBox *combo, const QString &text)
{
    if (text.isEmpty())
        return;
    const int found = combo->findText(text, Qt::MatchFixedString);
    if (found >= 0 && combo->itemText(found) == text)
        return;
    if (combo->insertPolicy() != QComboBox::InsertAlphabetically) {
        combo->addItem(text);
        return;
    }
    int position = 0;
    while (position < combo->count() && QString::compare(combo->itemText(position), text, Qt::CaseInsensitive) <= 0)
        ++position;
    combo->insertItem(position, text);
}

void SelectComboText(QComboBox *combo, const QString &)
{
    QApplication::setOverrideCursor(Qt::WaitCursor);
    const int found = combo->findText(combo->currentText(), Qt::MatchFixedString);
    if (found >= 0) {
        combo->setCurrentIndex(found);
        if (combo->isEditable())
            combo->setEditText(combo->itemText(found));
    }
    QApplication::restoreOverrideCursor();
}

int FindComboItemData(const QComboBox *combo, qint64 key)
{
    const int count = combo->count();
    for (int i = 0; i < count; ++i) {
        if (combo->itemData(i).toLongLong() == key)
            return i;
    }
    return -1;
}

int FindListItemData(const QListWidget *list, qint64 key)
{
    const int count = list->count();
    for (int i = 0; i < count; ++i) {
        if (list->item(i)->data(Qt::UserRole).toLongLong() == key)
            return i;
    }
    return -1;
}

} // namespace Module1
