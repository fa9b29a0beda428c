/*
 * Asks for a company name and at least one expense category, then adds the company through
 * VendorStore. Add() runs the dialog on the caller's connection; the constructor fills the
 * category list, enableOK() follows each change, and ok() writes everything and closes. A database
 * error is shown in a message box and does not end the dialog.
 */
#include "frmAddEventPro.h"

#include "VendorStore.h"
#include "shell/PageWidgets.h"
#include "controls/CheckListBox.h"
#include "appinfo.h"
#include "msgbox.h"

#include <QGroupBox>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QVBoxLayout>

frmAddEventPro::frmAddEventPro(ado::Connection &db, QWidget *parent)
    : QDialog(parent, Qt::Tool | Qt::MSWindowsFixedSizeDialogHint), m_db(db)
{
    setWindowTitle(QStringLiteral("Add Event Professional"));
    auto *layout = new QVBoxLayout(this);
    auto *nameRow = new QHBoxLayout;
    auto *caption = new QLabel(QStringLiteral("Company Name:"), this);
    txtCompanyName = new QLineEdit(this);
    txtCompanyName->setMaxLength(100);
    caption->setBuddy(txtCompanyName);
    nameRow->addWidget(caption);
    nameRow->addWidget(txtCompanyName, 1);
    layout->addLayout(nameRow);
    auto *frame = new QGroupBox(QStringLiteral("Assign To"), this);
    lstCategories = new controls::CheckListBox(frame);
    (new QVBoxLayout(frame))->addWidget(lstCategories);
    layout->addWidget(frame, 1);
    std::array<QPushButton *, 2> buttons{};
    layout->addLayout(PageWidgets::okCancelRow(this, buttons));
    cmdOK = buttons[0];
    cmdCancel = buttons[1];
    cmdOK->setEnabled(false);

    try {
        // Each entry carries its CategoryID, which ok() reads back by index. If the read fails the
        // list stays empty, so OK cannot become enabled.
        for (const ExpenseCategoryChoice &c : VendorStore(m_db).categories())
            lstCategories->addEntry(c.Category, c.CategoryID);
    } catch (const std::exception &e) {
        MsgBox(QString::fromLocal8Bit(e.what()), vbInformation, appinfo::ProductName());
    }
    connect(txtCompanyName, &QLineEdit::textChanged, this, &frmAddEventPro::enableOK);
    connect(lstCategories, &controls::CheckListBox::itemCheck, this, &frmAddEventPro::enableOK);
    connect(cmdOK, &QPushButton::clicked, this, &frmAddEventPro::ok);
    connect(cmdCancel, &QPushButton::clicked, this, &QDialog::reject);
}

QString frmAddEventPro::Add(ado::Connection &db, QWidget *parent)
{
    frmAddEventPro dialog(db, parent);
    // An empty result can only mean cancelled, since ok() accepts no blank name.
    return dialog.exec() == QDialog::Accepted ? dialog.name() : QString();
}

void frmAddEventPro::enableOK()
{
    cmdOK->setEnabled(!txtCompanyName->text().trimmed().isEmpty() && !lstCategories->checkedIndexes().isEmpty());
}

void frmAddEventPro::ok()
{
    // Repeats the condition of enableOK(), so the write does not depend on the button's state.
    if (txtCompanyName->text().trimmed().isEmpty() || lstCategories->checkedIndexes().isEmpty())
        return;
    QList<qint32> categories;
    for (const int index : lstCategories->checkedIndexes())
        categories << lstCategories->entryData(index).toInt();
    try {
        VendorStore(m_db).addVendor(txtCompanyName->text(), categories);
    } catch (const std::exception &e) {
        MsgBox(QString::fromLocal8Bit(e.what()), vbInformation, appinfo::ProductName());
        // The name and the ticks stay in place for another try, and m_name is set only once
        // addVendor() has succeeded.
        return;
    }
    m_name = txtCompanyName->text();
    accept();
}
