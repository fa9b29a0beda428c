#pragma once

#include <QDialog>

#include <array>
#include <functional>

class QComboBox;
class QLabel;
class QPushButton;

// "Add Event \ Party": picks a sub-event kind of the event's type that the
// event does not hold yet. The sub-events page adds the party, on OK while
// the dialog is still open, so a refused party keeps the choice.
class frmAddSubEvent : public QDialog
{
    Q_OBJECT
public:
    // Adds the party of the chosen kind; true when added, false when refused
    // and told (a throw is told by the dialog).
    using AddParty = std::function<bool(qint32 SubEventID)>;

    frmAddSubEvent(qint32 EventID, qint32 EventTypeID, QWidget *parent = nullptr);

    // Shows the dialog modally; OK runs addParty (when given) and closes only
    // once it added. The chosen SubEventID, 0 when cancelled.
    static qint32 Add(qint32 EventID, qint32 EventTypeID, QWidget *parent = nullptr, const AddParty &addParty = {});

    qint32 Result() const { return m_result; }

    std::array<QLabel *, 1> lblCaption;
    QComboBox *cboSubEvents;
    std::array<QPushButton *, 2> cmdButton; // 0 "&OK", 1 "&Cancel"

protected:
    void reject() override;

private:
    qint32 m_result = 0;
    AddParty m_addParty;
};
