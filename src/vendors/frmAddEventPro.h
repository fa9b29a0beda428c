#pragma once

#include <QDialog>

class QLineEdit;
class QPushButton;
namespace ado {
class Connection;
}
namespace controls {
class CheckListBox;
}

// Adds a preferred event professional: its company name and the expense
// categories it serves, written together on the caller's connection.
class frmAddEventPro : public QDialog
{
    Q_OBJECT
public:
    frmAddEventPro(ado::Connection &db, QWidget *parent = nullptr);

    // The new company's name as typed, or an empty text when cancelled.
    static QString Add(ado::Connection &db, QWidget *parent = nullptr);

    QLineEdit *txtCompanyName = nullptr;
    controls::CheckListBox *lstCategories = nullptr;
    QPushButton *cmdOK = nullptr, *cmdCancel = nullptr;
    QString name() const { return m_name; }

private:
    void enableOK();
    void ok();

    ado::Connection &m_db;
    QString m_name;
};
