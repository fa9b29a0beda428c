#pragma once

#include "controls/StoreOnOK.h"

#include <QDialog>

class QComboBox;
class QLineEdit;
class QPushButton;

// Asks the title, names and suffix of a new contact of a company. The caller
// adds the contact on OK while the dialog is still open, so that a refused
// contact keeps what was typed.
class frmAddContact : public QDialog
{
    Q_OBJECT
public:
    explicit frmAddContact(QWidget *parent = nullptr);

    // Shows the dialog modally; OK runs store (when given), reading the
    // fields below, and closes only once it stored. True when confirmed.
    bool ask(const controls::StoreOnOK &store = {});
    QString title() const;
    QString firstName() const;
    QString lastName() const;
    QString suffix() const;

    QComboBox *cboTitle = nullptr, *cboSuffix = nullptr;
    QLineEdit *txtFirstName = nullptr, *txtLastName = nullptr;
    QPushButton *cmdOK = nullptr, *cmdCancel = nullptr;

private:
    controls::StoreOnOK m_store;
};
