#pragma once

#include <QDialog>
#include <QString>

#include <array>

class QComboBox;
class QLabel;
class QLineEdit;
class QListWidget;
class QPushButton;

// "Add an Event": the new event's name, its event type and the sub-events it
// is to have. The dialog only reads; its caller creates the event.
class frmAddEvent : public QDialog
{
    Q_OBJECT
public:
    explicit frmAddEvent(QWidget *parent = nullptr);

    // Shows the dialog modally. Gives the trimmed name, with the chosen type
    // and the ticked SubEventIDs in list order ("4;9;12") in the two
    // arguments; Cancel, Esc and the close box give "", 0 and "".
    static QString Add(qint32 &EventTypeID, QString &SubEventIDs, QWidget *parent = nullptr);

    // The choices as OK or Cancel left them.
    QString EventName() const { return m_eventName; }
    qint32 EventTypeID() const { return m_eventTypeID; }
    QString SubEventIDs() const { return m_subEventIDs; }

    std::array<QLabel *, 3> lblCaption;
    QLineEdit *txtEventName;
    QComboBox *cboEventTypes;
    QListWidget *lstSubEvents;
    std::array<QPushButton *, 2> cmdButton; // 0 "&OK", 1 "&Cancel"

protected:
    void reject() override;

private:
    void cboEventTypes_Click();
    void updateOK();
    void cmdOK_Click();

    QString m_eventName;
    qint32 m_eventTypeID = 0;
    QString m_subEventIDs;
};
