#pragma once

#include "GuestStore.h"

#include <QDialog>

#include <functional>

class QComboBox;
class QGroupBox;
class QLineEdit;
class QListWidget;
class QPushButton;

namespace ado {
class Connection;
}

// The add-guest dialog: a new family's primary guest, its category and,
// optionally, a significant other. The family is stored with exactly two
// people: the primary guest and the significant other, or the companion
// placeholder when no significant other was named.
class frmAddGuest : public QDialog
{
    Q_OBJECT
public:
    struct Result
    {
        enum Outcome { Added, Cancelled, Failed };
        Outcome outcome = Cancelled;
        int index = -1;     // the new entry's place in the list
        qint64 GroupID = 0; // the new family
    };

    // Shows the dialog over parent. On OK stores the family in one
    // transaction on cnnNuptiva, adds its entry to lstPGuests at its sorted
    // place and gives that place. CategoryID -1 offers every category of the
    // event type; any other value (0 included) fixes the new family's
    // category, shown as Category. A family the database refuses is told
    // and stores nothing; the dialog stays open with what was typed. Lists
    // that cannot be read are told and give Failed.
    static Result Add(QListWidget *lstPGuests, ado::Connection &cnnNuptiva, qint32 EventID, qint32 EventTypeID, const QString &Category,
                      qint32 CategoryID, QWidget *parent = nullptr);

    explicit frmAddGuest(QWidget *parent = nullptr);

    // What OK runs before the dialog closes; false keeps it open.
    void setStore(std::function<bool()> store);

    // Fills the last-name and category lists.
    void LoadLists(ado::Connection &cnnNuptiva, qint32 EventID, qint32 EventTypeID, const QString &Category, qint32 CategoryID);

    // What the dialog gives once closed with OK: trimmed texts.
    GuestPerson primaryGuest() const;
    GuestPerson secondPerson() const;
    qint32 categoryID() const;

    QComboBox *cboTitle[2];
    QLineEdit *txtGFName;
    QComboBox *cboGLName;
    QComboBox *cboSuffix[2];
    QComboBox *cboCategory;
    QLineEdit *txtGCName;
    QGroupBox *szrSignificantOther;
    QLineEdit *txtSOName[3];
    QPushButton *cmdButton[2]; // OK, Cancel

protected:
    bool eventFilter(QObject *watched, QEvent *event) override;

private:
    bool hasName() const;

    bool m_otherTitleChanged = false;
    std::function<bool()> m_store;
};

