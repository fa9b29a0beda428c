#pragma once

#include "domain/CNvFunctions.h"
#include "GuestStore.h"
#include "shell/Page.h"
#include "shell/PageHost.h"

#include <QHash>
#include <QSet>

#include <memory>
#include <optional>

class CDBConnection;
class QComboBox;
class QGroupBox;
class QLabel;
class QLineEdit;
class QListWidget;
class QPlainTextEdit;
class QPushButton;
class QRadioButton;
class QTabWidget;

namespace controls {
class Grid;
class NumberField;
} // namespace controls

// The master guest list of one event: its families on the left, filtered by
// guest category, and the selected family on the right, with its primary
// guest, significant other or companion, category, roles, and on three tabs
// its contact information, children and notes. Every field is written when
// the focus leaves it; the family's name texts are regenerated when the page
// leaves a family that was typed in, before Add, and when the page closes.
// The command bar's Add, Delete and E-Mail tools reach Add, Delete and email.
class frmGuests : public Page
{
    Q_OBJECT
    Q_PROPERTY(qint32 EventID READ EventID WRITE setEventID)
    Q_PROPERTY(qint32 EventTypeID READ EventTypeID WRITE setEventTypeID)
public:
    explicit frmGuests(PageHost &host, QWidget *parent = nullptr);
    ~frmGuests() override;

    qint32 EventID() const { return m_EventID; }
    void setEventID(qint32 EventID) { m_EventID = EventID; }
    qint32 EventTypeID() const { return m_EventTypeID; }
    void setEventTypeID(qint32 EventTypeID) { m_EventTypeID = EventTypeID; }

    // Opens the page's connection, fills its lists and shows the first
    // family of all categories. Database failures reach the caller.
    void Load() override;
    // Before the page goes: writes the field being edited and the shown
    // family's name texts, and closes the connection. False (the edit was
    // refused, or a write failed) keeps the page open as it was; the page's
    // own window close asks this.
    bool QueryUnload();
    // The main window's close of the page, which cannot be refused: a
    // refused edit stays unwritten, but the shown family's name texts are
    // still brought up to date with what was written before, and the
    // connection is closed whatever fails on the way.
    void Unload() override;

    // The command bar's operations.
    void Add();
    void Delete();
    void email();

    // The state the page has given the command bar's tools ("btnDelete",
    // "btnEMail").
    bool toolEnabled(const QString &toolName) const { return m_tools.value(toolName, false); }

    // The page's name format for GroupIDs.Label.
    static constexpr qint32 LabelConfiguration = 114601;

    // Controls, named as the page's design names them.
    QLabel *lblHeading;
    QListWidget *lstPGuests;
    QComboBox *cboShowCtgry;
    QComboBox *cboTitle[2];
    QLineEdit *txtGName[3];  // first, last, casual name of the primary guest
    QComboBox *cboSuffix[2];
    QComboBox *cboCategory;
    QComboBox *cboRole[2];
    QGroupBox *szrSignificantOther;
    QLineEdit *txtAGName[3]; // first, last, casual name of the second person
    QTabWidget *tabGuestInfo;
    QWidget *fraTabGInfo[3];
    QPlainTextEdit *txtGAddress0; // street address
    QLineEdit *txtGAddress1;      // postal code
    QLineEdit *txtGAddress2;      // country
    QComboBox *cboCity;
    QComboBox *cboState;
    QLineEdit *txtEMail;
    QWidget *szrPhoneNumbers;
    QLineEdit *txtPhone[4]; // home, work, mobile, fax
    QRadioButton *optChildren[2];
    controls::NumberField *lngNumChildren;
    QPushButton *cmdChild[2]; // Add Child, Delete Child
    controls::Grid *vsfChildren;
    QPlainTextEdit *txtGNotes;

protected:
    bool eventFilter(QObject *watched, QEvent *event) override;
    void closeEvent(QCloseEvent *event) override;

private:
    void buildLayout();
    void connectFields();
    void setTool(const QString &toolName, bool enabled);
    void setNamesFlags(bool formal, bool casual);
    void clearNamesFlags();
    bool namesStale() const { return m_formalNames || m_casualNames; }
    void regenerateNames(qint64 GroupID, bool labelAlways);

    // The list and the shown family.
    void categoryFilter();
    void selectEntry(int index);
    void showFamily();
    qint64 selectedGroupID() const;
    void replaceEntry();
    void refreshEntryText();
    void enableFamilyFields(bool enabled);
    void emptyFamilyFields();
    void moveSelection(int step);

    // Names, titles, suffixes (writes on leaving each box).
    bool validatePrimaryName(int index);
    bool validateSecondName(int index);
    bool validateTitle(int index);
    bool validateSuffix(int index);
    void writeCompanionTexts();
    QString companionFirstName() const;
    QString companionLastName() const;
    void reloadFamily();

    // Roles and the companion.
    void CheckGuestAllowed(bool chosenByUser);

    // Children.
    void setChildMode(int mode);
    bool validateNumberOfChildren();
    void addChild();
    void deleteChild();
    void fitChildColumns();
    void fillChildrenGrid();
    void RemoveGridRow();
    void childEdited(int row, int column, const QString &newText, bool &cancel);
    QString childRoleList() const;

    // Contact fields.
    bool writeGroupText(QWidget *field, GuestStore::GroupColumn column, const QString &value, bool onlyWhenChanged);

    bool changed(QObject *field) const { return m_changed.contains(field); }

    qint32 m_EventID = 0;
    qint32 m_EventTypeID = 0;
    std::unique_ptr<CDBConnection> m_cnn;
    std::unique_ptr<GuestStore> m_store;
    PageHost &m_host;
    CNvFunctions m_names;
    bool m_formalNames = false;
    bool m_casualNames = false;
    QString m_separator;
    QString m_showChildNamesAs;
    QList<GuestRole> m_roles;
    std::optional<GuestGroup> m_group;    // the shown family with its primary guest
    std::optional<GuestPerson> m_second;  // its significant other or companion
    bool m_secondOpen = false;            // a family has been shown
    QList<GuestPerson> m_children;
    QSet<QObject *> m_changed;
    QWidget *m_refusedField = nullptr; // the field whose edit was refused last
    QHash<QString, bool> m_tools;
};
