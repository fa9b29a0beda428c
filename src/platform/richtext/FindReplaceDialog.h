#pragma once

#include <QDialog>

class QCheckBox;
class QLineEdit;
class QPushButton;
class QRadioButton;

namespace richtext {

class TextControl;

// The text control's find dialog and, with replacing, its replace dialog.
// Find Next moves the selection in the control behind the dialog; a text
// that is not found is told through a message box.
class FindReplaceDialog : public QDialog
{
    Q_OBJECT
public:
    FindReplaceDialog(TextControl &control, bool replacing, QWidget *parent = nullptr);

    QLineEdit *findWhat = nullptr;
    QLineEdit *replaceWith = nullptr;
    QCheckBox *matchCase = nullptr;
    QCheckBox *wholeWord = nullptr;
    QRadioButton *up = nullptr;
    QRadioButton *down = nullptr;
    QPushButton *findNext = nullptr;
    QPushButton *replace = nullptr;
    QPushButton *replaceAll = nullptr;

    void onFindNext();
    void onReplace();
    void onReplaceAll();

private:
    int flags() const;
    void notFound();

    TextControl &m_control;
};

} // namespace richtext
