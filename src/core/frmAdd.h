#pragma once

#include <QDialog>
#include <QString>
#include <QVariant>

#include <array>
#include <functional>

class QComboBox;
class QLabel;
class QLineEdit;
class QPushButton;

// The prompt for the name of a new setup-list entry; for the stationery types
// of a sub-event, a list of the event type's types not yet linked to it.
class frmAdd : public QDialog
{
    Q_OBJECT
public:
    // The kinds of entry asked for (the shared setup-list codes).
    enum AddType : int {
        SubEvents = 0x1,
        EventRoles = 0x4,
        GuestCategories = 0x20,
        Payments = 0x80,
        StationeryTypes = 0x800,
        SubEventStationery = 0x1000,
        TimelineStages = 0x2000,
        StationeryTemplates = 0x4000,
    };

    // Adds the entry the prompt gives (the text or the StationeryTypeID);
    // true when added, false when refused and told (a throw is told by the
    // prompt), which keeps the prompt open with what was typed.
    using Store = std::function<bool(const QString &value)>;

    explicit frmAdd(QWidget *parent = nullptr);

    // Shows the prompt modally. OK runs store (when given) and closes only
    // once it added. OK gives the text exactly as typed or, for the list, the
    // chosen StationeryTypeID in decimal; Cancel, Esc and the close box give
    // the empty text. A failure reading the list reaches the caller.
    static QString Add(int addType, const QString &parent, qint32 parentID, qint32 eventTypeID,
                       const QVariant &maxTextLength, QWidget *parentWindow = nullptr, const Store &store = {});

    // Prepares the prompt for one call (what Add does before showing it).
    void Prepare(int addType, const QString &parent, qint32 parentID, qint32 eventTypeID, const QVariant &maxTextLength);
    void setStore(const Store &store) { m_store = store; }
    QString Result() const { return m_result; }

    QLabel *lblCaption;
    QLineEdit *txtValue;
    QComboBox *cboValue;
    std::array<QPushButton *, 2> cmdButton; // 0 "&OK", 1 "&Cancel"

private:
    void fillStationeryTypes(qint32 subEventID, qint32 eventTypeID);
    void cmdButton_Click(int index);
    bool listMode() const { return m_addType == SubEventStationery; }

    int m_addType = 0;
    QString m_result;
    Store m_store;
};
