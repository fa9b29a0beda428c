#pragma once

#include <QDialog>
#include <QString>

#include <array>

class QComboBox;
class QLabel;
class QPushButton;

// "Change Event Status": moves one event to another status. The caller keeps
// the tree and its own lists current afterwards.
class frmEventStatus : public QDialog
{
    Q_OBJECT
public:
    frmEventStatus(qint32 EventID, const QString &EventName, qint32 CurrentStatus, QWidget *parent = nullptr);

    // Shows the dialog modally; true when a status other than CurrentStatus
    // was confirmed and written to the event.
    static bool Change(qint32 EventID, const QString &EventName, qint32 CurrentStatus, QWidget *parent = nullptr);

    bool Result() const { return m_result; }

    std::array<QLabel *, 2> lblEventStatus;
    QLabel *lblEventName;
    QComboBox *cboEventStatus;
    std::array<QPushButton *, 2> cmdButton; // 0 "&OK", 1 "&Cancel"

protected:
    // Esc does not close this dialog: only its buttons and the close box do.
    void keyPressEvent(QKeyEvent *event) override;

private:
    void cmdOK_Click();

    qint32 m_eventID;
    qint32 m_currentStatus;
    bool m_result = false;
};
