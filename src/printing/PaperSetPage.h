#pragma once

#include "NameTextPanel.h"
#include "PaperSetStore.h"
#include "shell/Page.h"

#include <memory>

class CDBConnection;
class PageHost;
class QComboBox;
class QLabel;
class QSpacerItem;
class QVBoxLayout;

// What the envelope and label screens share around their name-text panel:
// the event's sub-events, the sub-event's named sets, adding and deleting
// a set, the empty state of a sub-event without sets, and the select-all
// pair. A screen adds its own panels and the showing of its own part of a
// set.
class PaperSetPage : public Page
{
    Q_OBJECT
    // Set by the main window before it shows the page.
    Q_PROPERTY(qint32 EventID READ EventID WRITE setEventID)
public:
    struct Texts
    {
        QString header;      // "Envelopes for the:"
        QString nameCaption; // "Envelope Name:"
        QString kind;        // "envelope", in the delete question
    };

    // The least width of the column of controls, and of the names grid.
    static constexpr int LeastColumnWidth = 3855 / 15;

    PaperSetPage(const QString &formName, PageHost &host, const PaperSetKind &kind, const NameTextPanelStyle &style,
                 const Texts &texts, QWidget *parent = nullptr);
    ~PaperSetPage() override;

    qint32 EventID() const { return m_eventID; }
    void setEventID(qint32 eventID) { m_eventID = eventID; }

    // Lists the event's sub-events and shows the one last chosen on any page.
    void Load() override;
    void Unload() override;

    // Adds a named set to the sub-event and shows it.
    void Add();
    // Deletes the set shown, after a question.
    void Delete();
    void SelectAll();
    void UnSelectAll();

    qint32 PartyID() const { return m_partyID; }
    qint32 TypeID() const { return m_typeID; }
    // The set shown; 0 in the empty state.
    qint32 SetID() const { return m_setID; }
    bool isEmptyState() const { return m_empty; }

    QLabel *lblHeader;
    QComboBox *cboParties;
    QLabel *lblPaperName;
    QComboBox *cboPaperNames;
    NameTextPanel *panel;

protected:
    // The screen's controls beside the panel's: `first` above the
    // justification panel, `last` (may be null) below the display options.
    void placeColumn(QWidget *first, QWidget *last);
    // The width the column of controls takes where the window has room for
    // it; it never gets narrower than its least width, and a narrow window
    // narrows it down to that.
    void setColumnWidth(int width);
    // The database work of the page, on its own connection.
    PaperSetStore &store() const { return *m_store; }
    ado::Connection &connection() const;
    PageHost &host() const { return m_host; }

    // After the connection opens, before the sub-events are listed.
    virtual void opened() {}
    // The screen's own part of showing the set, after its texts.
    virtual void showSet(const PanelSettings &settings) = 0;
    // The screen's own controls entering (true) or leaving the empty state.
    virtual void setEmpty(bool empty) = 0;

private:
    void cboParties_Click();
    void cboPaperNames_Click();
    void LoadSet();
    void fillNames();
    void enterEmptyState();
    void leaveEmptyState();

    PageHost &m_host;
    const PaperSetKind &m_kind;
    Texts m_texts;
    QVBoxLayout *m_column;
    QSpacerItem *m_columnWidth;
    QSpacerItem *m_gridWidth;
    std::unique_ptr<CDBConnection> m_db;
    std::unique_ptr<PaperSetStore> m_store;
    qint32 m_eventID = 0;
    qint32 m_partyID = 0;
    qint32 m_typeID = 0;
    qint32 m_setID = 0;
    bool m_empty = false;
};
