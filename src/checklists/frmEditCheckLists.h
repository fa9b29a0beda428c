#pragma once

#include "CheckListStore.h"
#include "controls/StoreOnOK.h"
#include "core/CDBConnection.h"

#include <QDialog>
#include <QString>

#include <array>

class QComboBox;
class QGroupBox;
class QLabel;
class QLineEdit;
class QPushButton;
class QRadioButton;
namespace ado {
class Connection;
}
namespace controls {
class DateField;
class TimeField;
} // namespace controls

// The dialog behind the checklists page's Add and Delete: adds one task to a
// checklist of an event, or one checklist made from a default checklist the
// event (or its sub-event) lacks; or shows the page's selected task and
// checklist and asks which of the two goes.
class frmEditCheckLists : public QDialog
{
    Q_OBJECT
public:
    // What Add and Delete give back.
    enum Result { Cancelled = 0, CheckListChosen = 1, TaskChosen = 2 };

    // What the page passes in and gets back from Add.
    struct AddArgs
    {
        qint32 EventID = 0;
        qint32 SubEventID = 0;
        qint64 CheckListID = 0;
        QString CheckListName;
        QString Item;
        qint64 TaskID = 0;
    };

    // The page's selected row, for Delete.
    struct DeleteArgs
    {
        qint32 EventID = 0;
        qint32 SubEventID = 0;
        qint64 CheckListID = 0;
        qint64 ItemID = 0;
        QString CheckListName;
        QString ChecklistItem;
        QString DueDate;
        QString TimeDue;
        QString AssignedTo;
        bool ItemsExist = false;
    };

    frmEditCheckLists(const QString &dateFormat, const QString &timeFormat, QWidget *parent = nullptr);

    // Shows the dialog in its add mode; OK writes the new row on the page's
    // connection while the dialog is open, so a refused row keeps what was
    // typed. CheckListChosen: a checklist was added (its key and name handed
    // back, still without tasks); TaskChosen: a task (its key and text).
    static int Add(AddArgs &args, ado::Connection &pageConnection, bool myCheckLists, const QString &dateFormat,
                   const QString &timeFormat, QWidget *owner = nullptr);
    // Asks whether the checklist or the task of the row goes; deletes nothing.
    static int Delete(const DeleteArgs &args, bool myCheckLists, const QString &dateFormat, const QString &timeFormat,
                      QWidget *owner = nullptr);

    QComboBox *cboEvents;
    QComboBox *cboSubEvents;
    std::array<QRadioButton *, 2> optCheckList; // Task, Checklist
    std::array<QGroupBox *, 2> fraCheckList;
    std::array<QComboBox *, 2> cboCheckLists;
    QLineEdit *txtCheckListItem;
    controls::DateField *dtmDate;
    controls::TimeField *dtmTime;
    QComboBox *cboAssignedTo;
    std::array<QLabel *, 8> lblCheckList;
    std::array<QPushButton *, 2> cmdButton; // OK, Cancel

public slots:
    void accept() override;

private:
    void loadAdd(qint32 eventID, qint32 subEventID, const QString &checkListName, bool mine);
    void loadDelete(const DeleteArgs &args, bool mine);
    void fillEvents(const QList<CheckListStore::Entry> &events, qint32 eventID);
    ado::Connection &db() const { return *m_own.DBConnection(); }
    void eventChanged();
    void subEventChanged();
    void FillChecklistLists();
    void optionChanged(int option);
    void taskTextChanged();
    int option() const;
    qint32 currentKey(QComboBox *combo) const;

    CDBConnection m_own; // the dialog's own connection, for its lists
    controls::StoreOnOK m_store; // what OK of the add mode writes before closing
    int m_mode = 1;
    bool m_confirmed = false;
    bool m_mine = false;
    bool m_itemsExist = false;
    qint64 m_itemID = 0;
    qint32 m_eventID = 0;
    qint32 m_eventTypeID = 0;
    qint32 m_subEventID = 0;
    QString m_checkListName;
    bool m_filling = false;
};
