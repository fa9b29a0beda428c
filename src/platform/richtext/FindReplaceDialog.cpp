/*
 * Builds one dialog in two shapes, find or replace, and turns its fields into calls on the
 * TextControl it holds by reference, which must therefore outlive it. All the fields are created
 * in both shapes, so the handlers can read them without null checks; the replacing flag decides
 * which of them are laid out and shown. The handlers read the texts, and through flags() the
 * options, afresh on each click, and a result of false or zero from the control ends in the
 * notFound() message.
 */
#include "FindReplaceDialog.h"

#include "TextControl.h"
#include "msgbox.h"

#include <QCheckBox>
#include <QFormLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QLineEdit>
#include <QPushButton>
#include <QRadioButton>
#include <QVBoxLayout>

namespace richtext {

FindReplaceDialog::FindReplaceDialog(TextControl &control, bool replacing, QWidget *parent)
    : QDialog(parent), m_control(control)
{
    setWindowTitle(replacing ? QStringLiteral("Replace") : QStringLiteral("Find"));
    findWhat = new QLineEdit(this);
    // The selection seeds the search only when it has no line feed, since a line edit holds a
    // single line; otherwise the field starts empty.
    findWhat->setText(control.selectedText().contains(QLatin1Char('\n')) ? QString() : control.selectedText());
    replaceWith = new QLineEdit(this);
    matchCase = new QCheckBox(QStringLiteral("Match &case"), this);
    wholeWord = new QCheckBox(QStringLiteral("Find &whole words only"), this);
    up = new QRadioButton(QStringLiteral("&Up"), this);
    down = new QRadioButton(QStringLiteral("&Down"), this);
    down->setChecked(true);
    findNext = new QPushButton(QStringLiteral("&Find Next"), this);
    findNext->setDefault(true);
    replace = new QPushButton(QStringLiteral("&Replace"), this);
    replaceAll = new QPushButton(QStringLiteral("Replace &All"), this);
    auto *cancel = new QPushButton(QStringLiteral("Cancel"), this);

    auto *form = new QFormLayout;
    form->addRow(QStringLiteral("Fi&nd what:"), findWhat);
    if (replacing)
        form->addRow(QStringLiteral("Re&place with:"), replaceWith);
    auto *options = new QVBoxLayout;
    options->addLayout(form);
    options->addWidget(matchCase);
    options->addWidget(wholeWord);
    if (!replacing) {
        auto *direction = new QGroupBox(QStringLiteral("Direction"), this);
        auto *directions = new QHBoxLayout(direction);
        directions->addWidget(up);
        directions->addWidget(down);
        options->addWidget(direction);
    }
    auto *buttons = new QVBoxLayout;
    buttons->addWidget(findNext);
    if (replacing) {
        buttons->addWidget(replace);
        buttons->addWidget(replaceAll);
    }
    buttons->addWidget(cancel);
    buttons->addStretch();
    auto *layout = new QHBoxLayout(this);
    layout->addLayout(options);
    layout->addLayout(buttons);
    // The widgets left out of the layouts are still children of the dialog and would show up in
    // its top left corner, so they have to be hidden explicitly.
    replaceWith->setVisible(replacing);
    replace->setVisible(replacing);
    replaceAll->setVisible(replacing);
    up->setVisible(!replacing);
    down->setVisible(!replacing);

    connect(findNext, &QPushButton::clicked, this, &FindReplaceDialog::onFindNext);
    connect(replace, &QPushButton::clicked, this, &FindReplaceDialog::onReplace);
    connect(replaceAll, &QPushButton::clicked, this, &FindReplaceDialog::onReplaceAll);
    connect(cancel, &QPushButton::clicked, this, &QDialog::reject);
}

// Returned as an int because the header does not include QTextDocument; the handlers cast it back
// to FindFlags.
int FindReplaceDialog::flags() const
{
    QTextDocument::FindFlags f;
    if (matchCase->isChecked())
        f |= QTextDocument::FindCaseSensitively;
    if (wholeWord->isChecked())
        f |= QTextDocument::FindWholeWords;
    // The replace shape hides the direction buttons, so the visibility test makes it search
    // forward. It also fails while the dialog itself is not shown.
    if (up->isChecked() && up->isVisible())
        f |= QTextDocument::FindBackward;
    return int(f);
}

void FindReplaceDialog::notFound()
{
    MsgBox(QStringLiteral("Cannot find \"%1\".").arg(findWhat->text()), vbInformation);
}

void FindReplaceDialog::onFindNext()
{
    if (!m_control.find(findWhat->text(), QTextDocument::FindFlags(flags())))
        notFound();
}

void FindReplaceDialog::onReplace()
{
    if (!m_control.replaceSelection(findWhat->text(), replaceWith->text(), QTextDocument::FindFlags(flags())))
        notFound();
}

void FindReplaceDialog::onReplaceAll()
{
    // The count goes into the message before the search text, so a %1 typed as search text is
    // shown as it is and not taken for a placeholder.
    const int count = m_control.replaceAll(findWhat->text(), replaceWith->text(), QTextDocument::FindFlags(flags()));
    if (count == 0)
        notFound();
    else
        MsgBox(QStringLiteral("%1 occurrences of \"%2\" were replaced.").arg(count).arg(findWhat->text()), vbInformation);
}

} // namespace richtext
