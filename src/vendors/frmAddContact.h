#pragma once

#include <QDialog>

class QComboBox;
class QLineEdit;
class QPushButton;

// Asks the title, names and suffix of a new contact of a company.
class frmAddContact : public QDialog
{
    Q_OBJECT
public:
    explicit frmAddContact(QWidget *parent = nullptr);

    // Shows the dialog modally; true when confirmed with OK.
    bool ask();
    QString title() const;
    QString firstName() const;
    QString lastName() const;
    QString suffix() const;

    QComboBox *cboTitle = nullptr, *cboSuffix = nullptr;
    QLineEdit *txtFirstName = nullptr, *txtLastName = nullptr;
    QPushButton *cmdOK = nullptr, *cmdCancel = nullptr;
};
