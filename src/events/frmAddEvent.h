#pragma once

#include <QDialog>
#include <QString>

#include <array>
#include <functional>

class QComboBox;
class QLabel;
class QLineEdit;
class QListWidget;
class QPushButton;

// "Add an Event": the new event's name, its event type and the sub-events it
// is to have. Its caller creates the event, on OK while the dialog is still
// open, so that an event the database refuses keeps what was typed.
class frmAddEvent : public QDialog
{
    Q_OBJECT
public:
    // Creates the event of the choices; true when it was created, false when
    // it was refused and the planner told why (a throw is told by the dialog).
    using Create = std::function<bool(const QString &EventName, qint32 EventTypeID, const QString &SubEventIDs)>;

    explicit frmAddEvent(QWidget *parent = nullptr);

    // Shows the dialog modally. OK runs create (when given) and closes only
    // when it created the event. Gives the trimmed name, with the chosen type
    // and the ticked SubEventIDs in list order ("4;9;12") in the two
    // arguments; Cancel, Esc and the close box give "", 0 and "".
    static QString Add(qint32 &EventTypeID, QString &SubEventIDs, QWidget *parent = nullptr, const Create &create = {});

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
    Create m_create;
};
