/*
 * Builds the dialog that collects the settings of a text export; it writes no export itself. The
 * constructor lays out the fields and wires the buttons, and what the user enters stays in the
 * public widgets. OK is available just while the file name holds text, and both buttons record
 * their outcome in Cancelled before they close the dialog. The browse button puts the chosen path
 * into the same file name field, so a picked name and a typed one pass through the same check.
 */
#include "frmTextExportOptions.h"

#include "filedialog.h"

#include <QCheckBox>
#include <QDir>
#include <QGridLayout>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QVBoxLayout>

#include <algorithm>
#include <array>

frmTextExportOptions::frmTextExportOptions(QWidget *parent) : QDialog(parent, Qt::Tool | Qt::CustomizeWindowHint | Qt::WindowTitleHint)
{
    setWindowTitle(QStringLiteral("Text Export Options"));
    // The fields at the widths of the form's layout, the labels as wide as
    // their captions, the buttons in a column at the right.
    auto *grid = new QGridLayout;
    auto label = [this, grid](const QString &text, int row) {
        auto *l = new QLabel(text, this);
        grid->addWidget(l, row, 0);
        return l;
    };
    const std::array<QLabel *, 3> captions{label(QStringLiteral("File Name"), 0), label(QStringLiteral("Field Delimiter"), 1),
                                           label(QStringLiteral("Page Delimiter"), 2)};
    txtFileName = new QLineEdit(this);
    // The division is in whole numbers and gives 233 pixels; as a minimum it still lets the field
    // take the spare width of its row.
    txtFileName->setMinimumWidth(3495 / 15);
    btnOpen = new QPushButton(QStringLiteral("..."), this);
    // The wider of 17 pixels and the dots plus 8, so that a large font does not cut off the
    // caption.
    btnOpen->setFixedWidth(std::max(255 / 15, btnOpen->fontMetrics().horizontalAdvance(btnOpen->text()) + 8));
    auto *file = new QHBoxLayout;
    file->setSpacing(0);
    file->addWidget(txtFileName, 1);
    file->addWidget(btnOpen);
    grid->addLayout(file, 0, 1);
    txtFieldDelimiter = new QLineEdit(this);
    grid->addWidget(txtFieldDelimiter, 1, 1);
    txtPageDelimiter = new QLineEdit(this);
    grid->addWidget(txtPageDelimiter, 2, 1);
    captions[0]->setBuddy(txtFileName);
    captions[1]->setBuddy(txtFieldDelimiter);
    captions[2]->setBuddy(txtPageDelimiter);
    btnOpen->setAccessibleName(QStringLiteral("Choose the file"));
    chkSuppressBlank = new QCheckBox(QStringLiteral("Suppress Blank Lines"), this);
    grid->addWidget(chkSuppressBlank, 3, 1);
    btnOK = new QPushButton(QStringLiteral("&OK"), this);
    // Starts disabled because the field starts empty and textChanged reports changes alone.
    btnOK->setEnabled(false);
    btnOK->setDefault(true);
    btnCancel = new QPushButton(QStringLiteral("&Cancel"), this);
    auto *buttons = new QVBoxLayout;
    for (QPushButton *button : {btnOK, btnCancel}) {
        button->setMinimumWidth(1335 / 15);
        buttons->addWidget(button);
    }
    buttons->addStretch();
    auto *layout = new QHBoxLayout(this);
    layout->setContentsMargins(8, 8, 8, 8);
    layout->addLayout(grid, 1);
    layout->addSpacing(6);
    layout->addLayout(buttons);
    // Ties the dialog to its size hint, so the user cannot resize it and it follows its contents.
    layout->setSizeConstraint(QLayout::SetFixedSize);
    // A name of blanks alone counts as empty. The signal also fires on setText, so a file picked
    // in browse enables OK as well.
    connect(txtFileName, &QLineEdit::textChanged, this, [this](const QString &text) { btnOK->setEnabled(!text.trimmed().isEmpty()); });
    connect(btnOK, &QPushButton::clicked, this, [this] {
        // Set before accept(), which ends the dialog and notifies its listeners at once.
        Cancelled = false;
        accept();
    });
    connect(btnCancel, &QPushButton::clicked, this, [this] {
        Cancelled = true;
        reject();
    });
    connect(btnOpen, &QPushButton::clicked, this, &frmTextExportOptions::browse);
}

// When the file dialog returns no path, the name already in the field stays.
void frmTextExportOptions::browse()
{
    const std::optional<QString> path = filedialog::GetExportFileName(this, QStringLiteral("Export to Text"), QString(),
                                                                    QStringLiteral("Text Files (*.txt);;All Files (*.*)"));
    if (path)
        txtFileName->setText(QDir::toNativeSeparators(*path));
}
