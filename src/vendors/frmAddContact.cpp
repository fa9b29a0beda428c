/*
 * Collects a title, first name, last name and suffix in a small modal dialog. The constructor
 * builds the fields and wires the buttons; ask() keeps the caller's store callback and runs the
 * dialog, and OK calls that callback before closing. The field readers trim what they return and
 * work both inside the callback and after ask() has returned.
 */
#include "frmAddContact.h"

#include "shell/PageWidgets.h"

#include <QComboBox>
#include <QFormLayout>
#include <QLineEdit>
#include <QPushButton>
#include <QVBoxLayout>

frmAddContact::frmAddContact(QWidget *parent) : QDialog(parent, Qt::Tool | Qt::MSWindowsFixedSizeDialogHint)
{
    setWindowTitle(QStringLiteral("Add Contact"));
    auto *layout = new QVBoxLayout(this);
    auto *form = new QFormLayout;
    cboTitle = PageWidgets::listCombo(this, {QStringLiteral("Mr."), QStringLiteral("Miss"), QStringLiteral("Ms."),
                                             QStringLiteral("Mrs."), QStringLiteral("Dr.")});
    cboTitle->setCurrentText(QStringLiteral("Mr."));
    txtFirstName = new QLineEdit(this);
    txtFirstName->setMaxLength(50);
    txtLastName = new QLineEdit(this);
    txtLastName->setMaxLength(50);
    cboSuffix = PageWidgets::listCombo(this, {QStringLiteral("Jr."), QStringLiteral("Sr."), QStringLiteral("I"),
                                              QStringLiteral("II"), QStringLiteral("III")});
    cboSuffix->setCurrentText(QString());
    form->addRow(QStringLiteral("Title:"), cboTitle);
    form->addRow(QStringLiteral("First Name:"), txtFirstName);
    form->addRow(QStringLiteral("Last Name:"), txtLastName);
    form->addRow(QStringLiteral("Suffix:"), cboSuffix);
    layout->addLayout(form);
    std::array<QPushButton *, 2> buttons{};
    // okCancelRow() fills the array, so the buttons can be used only after this call.
    layout->addLayout(PageWidgets::okCancelRow(this, buttons));
    cmdOK = buttons[0];
    cmdCancel = buttons[1];
    cmdOK->setEnabled(false);
    // One name is enough, and spaces do not count: blanks typed in both fields leave OK disabled.
    // The button is disabled by hand above because textChanged has not fired for fields that start
    // empty.
    const auto enable = [this] {
        cmdOK->setEnabled(!txtFirstName->text().trimmed().isEmpty() || !txtLastName->text().trimmed().isEmpty());
    };
    connect(txtFirstName, &QLineEdit::textChanged, this, enable);
    connect(txtLastName, &QLineEdit::textChanged, this, enable);
    connect(cmdOK, &QPushButton::clicked, this, [this] {
        // A store that fails leaves the dialog open with its fields untouched, so OK can be tried
        // again.
        if (controls::RunStoreOnOK(m_store))
            accept();
    });
    connect(cmdCancel, &QPushButton::clicked, this, &QDialog::reject);
    setFixedSize(sizeHint());
}

bool frmAddContact::ask(const controls::StoreOnOK &store)
{
    m_store = store;
    return exec() == QDialog::Accepted;
}
QString frmAddContact::title() const { return cboTitle->currentText().trimmed(); }
QString frmAddContact::firstName() const { return txtFirstName->text().trimmed(); }
QString frmAddContact::lastName() const { return txtLastName->text().trimmed(); }
QString frmAddContact::suffix() const { return cboSuffix->currentText().trimmed(); }
