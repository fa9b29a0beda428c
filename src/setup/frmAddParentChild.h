#pragma once

#include <QDialog>
#include <QString>

#include <array>
#include <functional>

class QComboBox;
class QLineEdit;
class QPushButton;
class QRadioButton;

// The two-level add and delete dialog of the setup lists that have a parent
// and children: event types with sub-events (0x400), expense categories with
// items (0x40), default checklists with tasks (8). The caller acts on what
// it gives; in add mode it adds the new name on OK while the dialog is still
// open, so a refused name keeps what was typed.
class frmAddParentChild : public QDialog
{
    Q_OBJECT
public:
    enum : int { CheckLists = 8, ExpenseCategories = 0x40, EventTypes = 0x400 };

    // Adds the name at the level (0 parent, 1 child), with the picked list
    // entry's item data in id; true when added, false when refused and told
    // (a throw is told by the dialog).
    using Store = std::function<bool(const QString &value, int level, qint32 id)>;

    explicit frmAddParentChild(QWidget *parent = nullptr);

    // Asks for one new name at either level; OK runs store (when given) and
    // closes only once it added. True on OK with the level chosen (0 parent,
    // 1 child) in defaultOption and the trimmed name in value; in the
    // expense mode a picked list entry's item data in id. False on Cancel or
    // the close box, with defaultOption -1 and value empty.
    static bool Add(QString &value, int &defaultOption, qint32 &id, int objectType, const QString &parentName,
                    const QString &childName, qint32 eventTypeID, bool disableChild, QWidget *owner = nullptr,
                    const Store &store = {});
    // Shows the parent and the child and asks which of the two goes. True on
    // OK with the level in defaultOption; False (and -1) on Cancel.
    static bool Delete(int &defaultOption, int objectType, const QString &parentName, const QString &childName,
                       bool disableChild, QWidget *owner = nullptr);

    std::array<QRadioButton *, 2> optPC;
    std::array<QLineEdit *, 2> txtValue;
    std::array<QComboBox *, 2> cboValue;
    std::array<QPushButton *, 2> cmdButton; // OK, Cancel

public slots:
    void accept() override;
    void reject() override;

protected:
    void showEvent(QShowEvent *event) override;
    bool eventFilter(QObject *watched, QEvent *event) override;

private:
    // Shows the dialog in the mode on the arguments; the option chosen back.
    void run(int mode, int &defaultOption, int objectType, const QString &parentName, const QString &childName,
             bool disableChild);
    void prepare();
    void fillExpenseLists();
    void optionChosen(int index);
    void textChanged(int index);
    void comboTextChanged(int index);
    void focusInput(int index);
    QString inputText(int index) const;
    bool comboMode() const { return m_dialogMode == 1 && m_objectType == ExpenseCategories; }
    int chosen() const;

    int m_dialogMode = 1;
    int m_objectType = CheckLists;
    QString m_parentName;
    QString m_childName;
    int m_defaultOption = 0;
    QString m_value;
    qint32 m_id = 0;
    qint32 m_eventTypeID = 0;
    bool m_disableChild = false;
    bool m_confirmed = false;
    bool m_preparing = false;
    Store m_store;
};
