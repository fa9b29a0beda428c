#pragma once

#include "EventProStore.h"
#include "VendorStore.h"
#include "shell/Page.h"

#include <array>
#include <functional>
#include <memory>

class CDBConnection;
class PageHost;
class QCheckBox;
class QComboBox;
class QLabel;
class QLineEdit;
namespace controls {
class Grid;
class KeyedTree;
class TabStrip;
} // namespace controls

// "Event Professionals": the event's expense categories that need a
// professional, each with the professionals assigned to it for the event
// (one quote each) in a tree. A category shows the comparison of its quotes
// item by item and the choice of one of them; a professional shows its
// company fields, the quote's notes and its primary and secondary contact,
// and whether the contract is signed. Fields are written when the focus
// leaves them: company fields to the professional's own record, shared by
// every event, the notes and contacts to the quote.
class frmWedPros : public Page
{
    Q_OBJECT
    Q_PROPERTY(qint32 EventID READ EventID WRITE setEventID)
public:
    // Opens the quote in the worksheet editor (the real one unless a test
    // puts another in); the editor commits on a connection of its own.
    using WorksheetEditor =
        std::function<void(qint32 EventID, const QString &category, qint32 CategoryID, qint32 VendorAssignmentID)>;
    enum Tabs { SummaryTab, CompanyTab };

    explicit frmWedPros(PageHost &host, QWidget *parent = nullptr);
    ~frmWedPros() override;

    // Replaced by the main window's event when the page loads.
    qint32 EventID() const { return m_eventID; }
    void setEventID(qint32 eventID) { m_eventID = eventID; }

    void Load() override;
    void Unload() override;

    void Add();
    void Delete();
    void email();
    void Details();
    void VisitWebSite();

    // Adds the nodes of categories and quotes not in the tree yet and shows
    // one: the node of the company of that name added now, or (no name) the
    // selected or first node.
    void LoadVendorTree(const QString &name);
    void EnableDetails(bool enabled);
    // Fills the choice list and the comparison grid of the category.
    void LoadCompareGrid(qint32 CategoryID);
    // What a click on the node does; the page runs it for the nodes it shows.
    void NodeClick(const QString &key);

    void setWorksheetEditor(WorksheetEditor editor) { m_editWorksheet = std::move(editor); }

    qint32 categoryID() const { return m_categoryID; }
    qint32 vendorID() const { return m_vendorID; }
    qint32 vendorAssignmentID() const { return m_vendorAssignmentID; }

    static QString CategoryKey(qint32 CategoryID);
    static QString QuoteKey(qint32 CategoryID, qint32 VendorID, qint32 VendorAssignmentID);

    QLabel *lblHeader = nullptr;
    controls::KeyedTree *tvwVendors = nullptr;
    controls::TabStrip *vstWeddingPros = nullptr;
    std::array<QWidget *, 2> vseWedPros{};
    // Category Summary
    QLabel *lblNote = nullptr, *lblSelect = nullptr;
    QComboBox *cboSelect = nullptr;
    controls::Grid *vsfCompare = nullptr;
    // Company Information
    QCheckBox *chkContractSigned = nullptr;
    QLineEdit *txtCoName = nullptr;
    // Address, postal code, country, business and fax numbers, web site,
    // specialties and the quote's notes.
    std::array<QWidget *, 8> txtSPInfo{};
    std::array<QComboBox *, 2> cboSPInfo{}; // city, state
    controls::TabStrip *tabContacts = nullptr;
    std::array<QWidget *, 2> szrTabContact{};
    std::array<QComboBox *, 2> cboContact{};
    std::array<QLineEdit *, 2> txtEMail{};
    // Business, mobile, fax and pager numbers of the primary and secondary contact.
    std::array<QLineEdit *, 4> txtPCPhone{}, txtSCPhone{};

protected:
    bool eventFilter(QObject *watched, QEvent *event) override;

private:
    void build();
    QWidget *buildSummaryTab();
    QWidget *buildCompanyTab();
    QWidget *buildContactPane(int contact);
    void readLists();
    void showQuote(int index);
    void chooseContact(int contact);
    void setContactStrip();
    void contactTabChanged(int index);
    void updateInternetTool();
    void updateEMailTool(int contact);
    void contractSignedClicked();
    bool writeChoice();
    bool writeCompanyField(VendorStore::Field field, const QString &value);
    bool writeCompanyName();
    bool writeQuoteField(EventProStore::QuoteField field, const QVariant &value);
    bool writeContactField(int contact, VendorStore::ContactField field, const QString &value);
    void deleteCategory(const QString &key);
    void deleteQuote(const QString &key);
    int quoteIndex(qint32 VendorAssignmentID) const;
    int contactIndex(int contact) const;
    QLineEdit *phoneBox(int contact, int index) const;
    ado::Connection &db() const;

    PageHost &m_host;
    std::unique_ptr<CDBConnection> m_db;
    qint32 m_eventID = 0;
    qint32 m_categoryID = 0;
    qint32 m_vendorID = 0;
    qint32 m_vendorAssignmentID = 0;
    QList<EventProCategory> m_categories;
    QList<EventProQuote> m_quotes;
    QList<EventProContact> m_contacts;
    // The quote the Company Information fields write to; -1 for none.
    int m_current = -1;
    bool m_filling = false;
    WorksheetEditor m_editWorksheet;
};
