#pragma once

#include <QDialog>

#include <array>

class QComboBox;
class QLabel;
class QPushButton;

// "Add Event \ Party": picks a sub-event kind of the event's type that the
// event does not hold yet. The dialog only reads; the sub-events page adds.
class frmAddSubEvent : public QDialog
{
    Q_OBJECT
public:
    frmAddSubEvent(qint32 EventID, qint32 EventTypeID, QWidget *parent = nullptr);

    // Shows the dialog modally; the chosen SubEventID, 0 when cancelled.
    static qint32 Add(qint32 EventID, qint32 EventTypeID, QWidget *parent = nullptr);

    qint32 Result() const { return m_result; }

    std::array<QLabel *, 1> lblCaption;
    QComboBox *cboSubEvents;
    std::array<QPushButton *, 2> cmdButton; // 0 "&OK", 1 "&Cancel"

protected:
    void reject() override;

private:
    qint32 m_result = 0;
};
