/*
 * Shows an event's expense categories with their quotes in a tree, and beside it a comparison of
 * one category's quotes or the company and contacts of one quote. Load reads m_categories and
 * m_quotes, LoadVendorTree makes nodes whose keys carry the ids, and NodeClick takes the key apart
 * and fills the panes. m_current is the shown quote's index in m_quotes, or -1, so it must be
 * found again or reset whenever that list is replaced. Field writes go to the database first and
 * then into the lists, because a quote shown again is filled from m_quotes.
 */
#include "frmWedPros.h"

#include "QuoteComparison.h"
#include "frmAssignEventPro.h"
#include "budget/frmQuote.h"
#include "controls/ColumnSpec.h"
#include "controls/Grid.h"
#include "controls/KeyedTree.h"
#include "controls/TabStrip.h"
#include "controls/Validation.h"
#include "core/CDBConnection.h"
#include "core/Module1.h"
#include "core/Screen.h"
#include "shell/ErrorTrap.h"
#include "shell/PageHost.h"
#include "shell/PageWidgets.h"
#include "shell/ShellIcons.h"
#include "appinfo.h"
#include "msgbox.h"
#include "shell.h"

#include <QCheckBox>
#include <QComboBox>
#include <QEvent>
#include <QGridLayout>
#include <QHBoxLayout>
#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <QPlainTextEdit>
#include <QRegularExpression>
#include <QSplitter>
#include <QVBoxLayout>

namespace {

// The host's names for the tools that this page enables and disables as the selection and the
// field texts change.
const QString AddTool = QStringLiteral("btnAdd"), EMailTool = QStringLiteral("btnEMail"), DetailTool = QStringLiteral("btnDetail"),
              InternetTool = QStringLiteral("btnInternet");

// The company fields of txtSPInfo 0 to 6 (7 is the quote's notes).
const std::array<VendorStore::Field, 7> CompanyFields{
    VendorStore::Field::Address,          VendorStore::Field::PostalCode,  VendorStore::Field::Country,
    VendorStore::Field::MainBusinessLine, VendorStore::Field::MainFaxLine, VendorStore::Field::WWW,
    VendorStore::Field::Specialties};
// Positions in txtSPInfo. WebSiteBox has to stay the place of WWW in CompanyFields, and NotesBox
// lies just past the end of that array, which keeps the notes out of the loop that attaches the
// company fields.
constexpr int WebSiteBox = 5, NotesBox = 7;
// The telephone boxes of a contact: business, mobile, fax, pager.
const std::array<VendorStore::ContactField, 4> PhoneFields{VendorStore::ContactField::Phone, VendorStore::ContactField::Mobile,
                                                           VendorStore::ContactField::Fax, VendorStore::ContactField::Pager};

// The member of a quote's company fields that a column of Vendors fills.
QString EventProQuote::*memberOf(VendorStore::Field field)
{
    using F = VendorStore::Field;
    // A field without a case of its own falls through to CompanyName. A field newly written
    // through writeCompanyField therefore needs a case here, or its value would replace the
    // company names in m_quotes.
    switch (field) {
    case F::Address: return &EventProQuote::Address;
    case F::City: return &EventProQuote::City;
    case F::State: return &EventProQuote::State;
    case F::PostalCode: return &EventProQuote::PostalCode;
    case F::Country: return &EventProQuote::Country;
    case F::MainBusinessLine: return &EventProQuote::MainBusinessLine;
    case F::MainFaxLine: return &EventProQuote::MainFaxLine;
    case F::WWW: return &EventProQuote::WWW;
    case F::Specialties: return &EventProQuote::Specialties;
    default: return &EventProQuote::CompanyName;
    }
}

// The counterpart for contacts, used by writeContactField to update m_contacts. EMail is the
// default, so a further contact field needs its own case before it can be written.
QString EventProContact::*contactMemberOf(VendorStore::ContactField field)
{
    using F = VendorStore::ContactField;
    switch (field) {
    case F::Phone: return &EventProContact::Phone;
    case F::Mobile: return &EventProContact::Mobile;
    case F::Fax: return &EventProContact::Fax;
    case F::Pager: return &EventProContact::Pager;
    default: return &EventProContact::EMail;
    }
}

// The ids of a tree key "C<category>V<vendor>A<worksheet>"; a category key
// has the first alone.
struct NodeIds
{
    qint32 category = 0;
    qint32 vendor = 0;
    qint32 worksheet = 0;
    // Tells the two kinds of key apart, so callers need not test the ids for zero.
    bool isQuote = false;
};

// Reverses CategoryKey and QuoteKey. "C12V5A31" gives category 12, vendor 5, worksheet 31 and
// isQuote true; "C12" gives category 12 alone. Both patterns are anchored at both ends, so any
// other text, the empty key of a tree without selection included, gives zeros and isQuote false.
NodeIds idsOf(const QString &key)
{
    static const QRegularExpression quote(QStringLiteral("^C(\\d+)V(\\d+)A(\\d+)$"));
    static const QRegularExpression category(QStringLiteral("^C(\\d+)$"));
    NodeIds ids;
    if (const QRegularExpressionMatch m = quote.match(key); m.hasMatch()) {
        ids = {m.captured(1).toInt(), m.captured(2).toInt(), m.captured(3).toInt(), true};
    } else if (const QRegularExpressionMatch c = category.match(key); c.hasMatch()) {
        ids.category = c.captured(1).toInt();
    }
    return ids;
}

// Puts a caption above a field. Adding the field to the layout makes the new box its parent, so
// the box returned owns the field from then on, while the page's pointers to it stay valid.
QWidget *captioned(const QString &caption, QWidget *field, QWidget *parent)
{
    auto *box = new QWidget(parent);
    auto *layout = new QVBoxLayout(box);
    layout->setContentsMargins(0, 0, 0, 0);
    layout->setSpacing(2);
    layout->addWidget(PageWidgets::fieldLabel(caption, field, box));
    layout->addWidget(field);
    return box;
}

// The limit holds for text set by the program as well as for typing: a QLineEdit cuts a longer
// text when it is set.
QLineEdit *proLineBox(QWidget *parent, int maxLength)
{
    auto *box = new QLineEdit(parent);
    box->setMaxLength(maxLength);
    return box;
}

} // namespace

frmWedPros::frmWedPros(PageHost &host, QWidget *parent) : Page(QStringLiteral("frmWedPros"), parent), m_host(host)
{
    setWindowTitle(QStringLiteral("Event Professionals"));
    build();
    // Details opens the quote editor through this callable, and frmQuote is used nowhere else in
    // the page. The lambda keeps the page as the editor's parent.
    m_editWorksheet = [this](qint32 eventID, const QString &category, qint32 categoryID, qint32 worksheet) {
        frmQuote::Edit(eventID, category, categoryID, worksheet, QString(), m_host, this);
    };
    setOperation(QStringLiteral("Add"), [this](const QString &) { Add(); });
    setOperation(QStringLiteral("Delete"), [this](const QString &) { Delete(); });
    setOperation(QStringLiteral("email"), [this](const QString &) { email(); });
    setOperation(QStringLiteral("Details"), [this](const QString &) { Details(); });
    setOperation(QStringLiteral("VisitWebSite"), [this](const QString &) { VisitWebSite(); });
}

frmWedPros::~frmWedPros() = default;

QString frmWedPros::CategoryKey(qint32 CategoryID)
{
    return QLatin1Char('C') + QString::number(CategoryID);
}

// Builds on CategoryKey, so a quote's key starts with that of its category: 12, 5 and 31 give
// "C12V5A31". The worksheet id keeps two quotes of one professional apart. A change of this form
// has to be made in idsOf too.
QString frmWedPros::QuoteKey(qint32 CategoryID, qint32 VendorID, qint32 VendorAssignmentID)
{
    return CategoryKey(CategoryID) + QLatin1Char('V') + QString::number(VendorID) + QLatin1Char('A')
           + QString::number(VendorAssignmentID);
}

void frmWedPros::build()
{
    auto *layout = new QVBoxLayout(this);
    layout->setContentsMargins(4, 4, 4, 4);
    lblHeader = PageWidgets::headerLabel(QStringLiteral("Event Professionals"), this);
    layout->addWidget(lblHeader);

    auto *splitter = new QSplitter(this);
    tvwVendors = new controls::KeyedTree(splitter);
    tvwVendors->setHeaderHidden(true);
    tvwVendors->setScrollsToLongTexts(true);
    // Each kind of node has a closed and an open image; LoadVendorTree refers to them by these
    // names when it adds nodes.
    tvwVendors->addImage(QStringLiteral("CategoryClosed"), ShellIcons::TreeImage(QStringLiteral("EventExpenses")));
    tvwVendors->addImage(QStringLiteral("CategoryOpen"), ShellIcons::TreeImage(QStringLiteral("EventCategory")));
    tvwVendors->addImage(QStringLiteral("VendorClosed"), ShellIcons::TreeImage(QStringLiteral("EventPro")));
    tvwVendors->addImage(QStringLiteral("VendorOpen"), ShellIcons::TreeImage(QStringLiteral("EventPros")));
    vstWeddingPros = new controls::TabStrip(splitter);
    // The panes are built before the views are named below, since buildSummaryTab is what creates
    // vsfCompare.
    vseWedPros[SummaryTab] = buildSummaryTab();
    vseWedPros[CompanyTab] = buildCompanyTab();
    vstWeddingPros->addTab(vseWedPros[SummaryTab], QStringLiteral("Category &Summary"));
    vstWeddingPros->addTab(vseWedPros[CompanyTab], QStringLiteral("&Company Information"));
    // The tree of quotes goes by the page's caption, the comparison by its tab's.
    PageWidgets::nameView(tvwVendors, lblHeader->text());
    PageWidgets::nameView(vsfCompare, vstWeddingPros->tabText(SummaryTab));
    splitter->addWidget(tvwVendors);
    splitter->addWidget(vstWeddingPros);
    // Only the tabs grow with the window; the tree keeps the width it has.
    splitter->setStretchFactor(1, 1);
    splitter->setSizes({260, 740});
    layout->addWidget(splitter, 1);

    // NodeClick reads the database and lets errors through, so the trap has to stand here, at the
    // edge of the signal.
    connect(tvwVendors, &controls::KeyedTree::nodeClick, this, [this](QTreeWidgetItem *node) {
        ErrorTrap::Run([&] { NodeClick(controls::KeyedTree::keyOf(node)); });
    });
    // Coming back to the summary reads the comparison again, because the choice may have changed
    // on the company tab in the meantime. Both kinds of key carry the category, so this also works
    // with a quote selected.
    connect(vstWeddingPros, &controls::TabStrip::afterSwitch, this, [this](int, int to) {
        const QString selected = tvwVendors->selectedKey();
        if (to != SummaryTab || selected.isEmpty())
            return;
        ErrorTrap::Run([&] { LoadCompareGrid(idsOf(selected).category); });
    });
}

QWidget *frmWedPros::buildSummaryTab()
{
    auto *pane = new QWidget;
    auto *layout = new QVBoxLayout(pane);
    lblNote = new QLabel(QStringLiteral("Note: Only one event professional may be selected per category."), pane);
    QFont noteFont(QStringLiteral("Arial"));
    noteFont.setPointSizeF(8.25);
    lblNote->setFont(noteFont);
    layout->addWidget(lblNote);
    auto *select = new QHBoxLayout;
    lblSelect = new QLabel(QStringLiteral("Selected Event Professional:"), pane);
    cboSelect = new QComboBox(pane);
    cboSelect->setMinimumContentsLength(30);
    lblSelect->setBuddy(cboSelect);
    select->addWidget(lblSelect);
    select->addWidget(cboSelect);
    select->addStretch();
    layout->addLayout(select);
    vsfCompare = new controls::Grid(pane);
    vsfCompare->setEditable(false);
    layout->addWidget(vsfCompare, 1);
    // The choice is written when the box is validated and not at each change of its index, so
    // LoadCompareGrid can refill the list without writing anything.
    controls::Validation::attach(cboSelect, [this] { return writeChoice(); });
    return pane;
}

QWidget *frmWedPros::buildCompanyTab()
{
    auto *pane = new QWidget;
    auto *grid = new QGridLayout(pane);
    chkContractSigned = new QCheckBox(QStringLiteral("Contract Signed"), pane);
    grid->addWidget(chkContractSigned, 0, 0, 1, 2);
    txtCoName = proLineBox(pane, 100);
    grid->addWidget(captioned(QStringLiteral("Company Name:"), txtCoName, pane), 1, 0, 1, 2);

    // The boxes are numbered to match CompanyFields and the list of texts in showQuote: box 3, for
    // example, is written to MainBusinessLine and filled from it. A new box in between would shift
    // all three.
    txtSPInfo[0] = PageWidgets::multiLineBox(pane, 255);
    txtSPInfo[0]->setMaximumHeight(70);
    cboSPInfo[0] = PageWidgets::sortedCombo(pane);
    cboSPInfo[1] = PageWidgets::sortedCombo(pane);
    txtSPInfo[1] = proLineBox(pane, 10);
    txtSPInfo[2] = proLineBox(pane, 50);
    txtSPInfo[3] = proLineBox(pane, 25);
    txtSPInfo[4] = proLineBox(pane, 25);
    txtSPInfo[5] = proLineBox(pane, 100);
    txtSPInfo[6] = PageWidgets::multiLineBox(pane, 0);
    txtSPInfo[7] = PageWidgets::multiLineBox(pane, 0);
    auto *left = new QVBoxLayout;
    left->addWidget(captioned(QStringLiteral("Address:"), txtSPInfo[0], pane));
    auto *place = new QHBoxLayout;
    place->addWidget(captioned(QStringLiteral("City:"), cboSPInfo[0], pane), 2);
    place->addWidget(captioned(QStringLiteral("State:"), cboSPInfo[1], pane), 1);
    left->addLayout(place);
    auto *post = new QHBoxLayout;
    post->addWidget(captioned(QStringLiteral("Postal Code:"), txtSPInfo[1], pane), 1);
    post->addWidget(captioned(QStringLiteral("Country:"), txtSPInfo[2], pane), 2);
    left->addLayout(post);
    auto *numbers = new QHBoxLayout;
    numbers->addWidget(captioned(QStringLiteral("Main Business Number:"), txtSPInfo[3], pane));
    numbers->addWidget(captioned(QStringLiteral("Main Fax Number:"), txtSPInfo[4], pane));
    left->addLayout(numbers);
    left->addWidget(captioned(QStringLiteral("WEB site:"), txtSPInfo[5], pane));
    left->addWidget(captioned(QStringLiteral("Specialties:"), txtSPInfo[6], pane), 1);
    grid->addLayout(left, 2, 0);

    auto *right = new QVBoxLayout;
    tabContacts = new controls::TabStrip(pane);
    szrTabContact[0] = buildContactPane(0);
    szrTabContact[1] = buildContactPane(1);
    tabContacts->addTab(szrTabContact[0], QStringLiteral("Primary Contact"));
    tabContacts->addTab(szrTabContact[1], QStringLiteral("Secondary Contact"));
    right->addWidget(tabContacts);
    right->addWidget(captioned(QStringLiteral("Notes:"), txtSPInfo[NotesBox], pane), 1);
    grid->addLayout(right, 2, 1);
    grid->setColumnStretch(0, 1);
    grid->setColumnStretch(1, 1);

    controls::Validation::attach(txtCoName, [this] { return writeCompanyName(); });
    // These boxes belong to the professional's record, shared by all of its quotes, while the
    // notes belong to the single quote and are attached separately below. The callback answers
    // true even after a failed write, which has by then been reported.
    for (int i = 0; i < int(CompanyFields.size()); ++i) {
        QWidget *box = txtSPInfo[size_t(i)];
        const VendorStore::Field field = CompanyFields[size_t(i)];
        controls::Validation::attach(box, [this, box, field] {
            writeCompanyField(field, PageWidgets::text(box));
            return true;
        });
    }
    controls::Validation::attach(txtSPInfo[NotesBox], [this] {
        return writeQuoteField(EventProStore::QuoteField::Notes, PageWidgets::text(txtSPInfo[NotesBox]));
    });
    for (int i = 0; i < 2; ++i) {
        QComboBox *combo = cboSPInfo[size_t(i)];
        const VendorStore::Field field = i == 0 ? VendorStore::Field::City : VendorStore::Field::State;
        controls::Validation::attach(combo, [this, combo, field] {
            const QString value = combo->currentText().trimmed();
            // Only a value that was really written joins the list, so a failed write leaves no
            // city or state there that no record has.
            if (writeCompanyField(field, value))
                Module1::AddComboItemIfNew(combo, value);
            return true;
        });
        combo->installEventFilter(this);
    }
    // textEdited comes from typing alone. With textChanged, showQuote filling the box would rename
    // whatever node is selected at that moment.
    connect(txtCoName, &QLineEdit::textEdited, this, [this](const QString &text) {
        const QString selected = tvwVendors->selectedKey();
        if (idsOf(selected).isQuote)
            tvwVendors->setNodeText(selected, text);
    });
    // The boxes are kept as plain widgets; this one was made by proLineBox, so the cast holds.
    // textChanged is wanted here, as the tool must also follow texts that showQuote sets.
    connect(static_cast<QLineEdit *>(txtSPInfo[WebSiteBox]), &QLineEdit::textChanged, this, &frmWedPros::updateInternetTool);
    // clicked is not emitted by setChecked, so showing a quote's state does not write it back.
    connect(chkContractSigned, &QCheckBox::clicked, this, [this] { ErrorTrap::Run([this] { contractSignedClicked(); }); });
    connect(tabContacts, &controls::TabStrip::afterSwitch, this, [this](int, int to) { contactTabChanged(to); });
    return pane;
}

// Builds the pane of the primary contact (0) or the secondary one (1). The telephone boxes are
// created through a reference to the page's own array, in the order of PhoneFields, so that each
// is attached to the field its caption names.
QWidget *frmWedPros::buildContactPane(int contact)
{
    auto *pane = new QWidget;
    auto *layout = new QGridLayout(pane);
    cboContact[size_t(contact)] = new QComboBox(pane);
    txtEMail[size_t(contact)] = new QLineEdit(pane);
    std::array<QLineEdit *, 4> &phones = contact == 0 ? txtPCPhone : txtSCPhone;
    for (QLineEdit *&box : phones)
        box = proLineBox(pane, 14);
    layout->addWidget(captioned(QStringLiteral("Name:"), cboContact[size_t(contact)], pane), 0, 0, 1, 2);
    layout->addWidget(captioned(QStringLiteral("E-Mail Address:"), txtEMail[size_t(contact)], pane), 1, 0, 1, 2);
    layout->addWidget(captioned(QStringLiteral("Business Phone:"), phones[0], pane), 2, 0);
    layout->addWidget(captioned(QStringLiteral("Mobile Phone:"), phones[1], pane), 2, 1);
    layout->addWidget(captioned(QStringLiteral("Fax:"), phones[2], pane), 3, 0);
    layout->addWidget(captioned(QStringLiteral("Pager:"), phones[3], pane), 3, 1);

    QComboBox *names = cboContact[size_t(contact)];
    // activated reports only a choice made by the user. showQuote selects contacts by program and
    // therefore calls chooseContact itself.
    connect(names, &QComboBox::activated, this, [this, contact] { chooseContact(contact); });
    // Choosing a name only fills the boxes; the contact's id goes into the quote here, on
    // validation. A list without a choice writes nothing, so the ids stored in the quote are kept.
    controls::Validation::attach(names, [this, contact, names] {
        if (m_current < 0 || names->currentIndex() < 0)
            return true;
        const auto field = contact == 0 ? EventProStore::QuoteField::PrimaryContactID : EventProStore::QuoteField::SecondaryContactID;
        return writeQuoteField(field, names->currentData());
    });
    controls::Validation::attach(txtEMail[size_t(contact)], [this, contact] {
        return writeContactField(contact, VendorStore::ContactField::EMail, txtEMail[size_t(contact)]->text());
    });
    connect(txtEMail[size_t(contact)], &QLineEdit::textChanged, this, [this, contact] { updateEMailTool(contact); });
    for (int i = 0; i < 4; ++i) {
        QLineEdit *box = phones[size_t(i)];
        const VendorStore::ContactField field = PhoneFields[size_t(i)];
        controls::Validation::attach(box, [this, contact, box, field] { return writeContactField(contact, field, box->text()); });
    }
    return pane;
}

// Acts on the release of a key, when the typed character is already in the box and can be
// completed. The event still goes on to the base class.
bool frmWedPros::eventFilter(QObject *watched, QEvent *event)
{
    if (event->type() == QEvent::KeyRelease && (watched == cboSPInfo[0] || watched == cboSPInfo[1]))
        Module1::ComboTypeAhead(static_cast<QComboBox *>(watched), *static_cast<QKeyEvent *>(event));
    return Page::eventFilter(watched, event);
}

// Throws while there is no connection, which is the case before Load, after Unload and while
// Details runs the editor. Callers therefore need a trap or a try around them; the field writers
// test m_db beforehand.
ado::Connection &frmWedPros::db() const
{
    if (!m_db)
        throw ado::Error(ado::ErrorNumber::ObjectClosed, QStringLiteral("Operation is not allowed when the object is closed."));
    return *m_db->DBConnection();
}

// ------------------------------------------------------------------ opening

void frmWedPros::Load()
{
    const Screen::BusyScope busy;
    m_eventID = m_host.EventID();
    // One try covers all the reading, so an error shows once and skips the rest. What was read up
    // to then stays, and the page is shown in either case.
    try {
        m_db = std::make_unique<CDBConnection>();
        m_categories = EventProStore(db()).categories(m_eventID);
        // The message does not end the loading: LoadVendorTree sees the empty list too and
        // switches off the tools and fields.
        if (m_categories.isEmpty())
            MsgBox(QStringLiteral("You do not have any expense categories.  Before you can add wedding professionals ")
                       + QStringLiteral("you must add expense categories.  You can add expense categories only on the Master Budget screen."),
                   vbInformation, appinfo::ProductName());
        m_quotes = EventProStore(db()).quotes(m_eventID);
        LoadVendorTree(QString());
        const VendorStore vendors(db());
        PageWidgets::fillSorted(cboSPInfo[0], vendors.distinctValues(VendorStore::Field::City));
        PageWidgets::fillSorted(cboSPInfo[1], vendors.distinctValues(VendorStore::Field::State));
    } catch (const std::exception &e) {
        ErrorTrap::Show(e);
    }
    show();
}

void frmWedPros::Unload()
{
    // Once the connection is gone the field writers return without writing, and other uses of db()
    // throw.
    Page::Unload();
    m_db.reset();
}

// Reads both lists again and finds the shown quote by its worksheet id, because its place may have
// moved. If it no longer exists m_current becomes -1, and the field writers then do nothing.
void frmWedPros::readLists()
{
    const EventProStore store(db());
    m_categories = store.categories(m_eventID);
    m_quotes = store.quotes(m_eventID);
    m_current = quoteIndex(m_vendorAssignmentID);
}

int frmWedPros::quoteIndex(qint32 VendorAssignmentID) const
{
    for (int i = 0; i < m_quotes.size(); ++i)
        if (m_quotes[i].VendorAssignmentID == VendorAssignmentID)
            return i;
    return -1;
}

// The contact boxes are not included, since chooseContact and showQuote switch them one by one and
// setContactStrip switches their tabs.
void frmWedPros::EnableDetails(bool enabled)
{
    txtCoName->setEnabled(enabled);
    for (QWidget *box : txtSPInfo)
        box->setEnabled(enabled);
    for (QComboBox *combo : cboSPInfo)
        combo->setEnabled(enabled);
    cboSelect->setEnabled(enabled);
    chkContractSigned->setEnabled(enabled);
}

// Adds the nodes that are still missing and then shows one of them. With a name, that is the newly
// added quote of this company; without one, it is the selected node or else the first category.
// Nodes of removed records are not taken out here, so the delete methods do that before they call.
void frmWedPros::LoadVendorTree(const QString &name)
{
    if (m_categories.isEmpty()) {
        // The summary comes to the front before the company tab is disabled, so the disabled tab
        // is not the one showing.
        vstWeddingPros->setCurrentIndex(SummaryTab);
        vstWeddingPros->setTabEnabled(CompanyTab, false);
        for (const QString &tool : {AddTool, DetailTool, InternetTool})
            m_host.DisableTool(tool);
        EnableDetails(false);
        return;
    }
    // The page's operations work on the selected category.
    m_host.EnableTool(AddTool);
    for (const EventProCategory &c : m_categories) {
        const QString key = CategoryKey(c.CategoryID);
        if (!tvwVendors->hasNode(key))
            tvwVendors->addNode(QString(), key, c.Category, QStringLiteral("CategoryClosed"), QStringLiteral("CategoryOpen"));
    }
    QString remembered;
    for (const EventProQuote &q : m_quotes) {
        const QString parent = CategoryKey(q.CategoryID);
        const QString key = QuoteKey(q.CategoryID, q.VendorID, q.VendorAssignmentID);
        // Quotes of categories that need no professional have no node to go under.
        if (!tvwVendors->hasNode(parent) || tvwVendors->hasNode(key))
            continue;
        tvwVendors->addNode(parent, key, q.CompanyName, QStringLiteral("VendorClosed"), QStringLiteral("VendorOpen"));
        tvwVendors->ensureVisible(key);
        // Nodes that existed before were skipped above, so only a new one can match. If the
        // company already has a quote under another category, that older node is not chosen by
        // mistake.
        if (!name.isEmpty() && q.CompanyName == name)
            remembered = key;
    }
    QString show;
    if (name.isEmpty()) {
        show = tvwVendors->selectedKey();
        if (show.isEmpty() && tvwVendors->topLevelItemCount() > 0)
            show = controls::KeyedTree::keyOf(tvwVendors->topLevelItem(0));
    } else {
        // Stays empty when no new node has the name; then the selection and the panes remain as
        // they are.
        show = remembered;
    }
    if (show.isEmpty())
        return;
    // Selecting the node and filling the panes are separate steps: NodeClick is called directly
    // and does not depend on a click signal from the tree.
    tvwVendors->selectNode(show);
    NodeClick(show);
}

// --------------------------------------------------------------- node click

void frmWedPros::NodeClick(const QString &key)
{
    const Screen::BusyScope busy;
    // All three ids are cleared first, so that a category leaves no vendor or worksheet of the
    // quote shown before, which readLists would otherwise look up again.
    m_categoryID = m_vendorID = m_vendorAssignmentID = 0;
    const NodeIds ids = idsOf(key);
    if (!ids.isQuote) {
        vstWeddingPros->setCurrentIndex(SummaryTab);
        vstWeddingPros->setTabEnabled(CompanyTab, false);
        m_categoryID = ids.category;
        // Ends the link to a quote, so a company or quote field validated after this writes
        // nothing.
        m_current = -1;
        tvwVendors->selectNode(key);
        LoadCompareGrid(m_categoryID);
        m_host.DisableTool(InternetTool);
        m_host.DisableTool(DetailTool);
        return;
    }
    m_categoryID = ids.category;
    m_vendorID = ids.vendor;
    m_vendorAssignmentID = ids.worksheet;
    // showQuote appends the contacts to these lists, so they have to be empty first or the
    // previous professional's names would remain.
    for (QComboBox *names : cboContact)
        names->clear();
    vstWeddingPros->setTabEnabled(CompanyTab, true);
    const int index = quoteIndex(m_vendorAssignmentID);
    if (index < 0) {
        m_host.DisableTool(InternetTool);
        m_host.DisableTool(DetailTool);
        m_contacts.clear();
    } else {
        showQuote(index);
    }
    // Comes after showQuote because it counts the contacts that were filled in there; it also
    // brings the company tab to the front.
    setContactStrip();
}

void frmWedPros::showQuote(int index)
{
    m_current = index;
    const EventProQuote &q = m_quotes[index];
    // Makes the company and quote writers return early while the boxes are being filled, so values
    // just read are not written back.
    m_filling = true;
    chkContractSigned->setChecked(q.Selected);
    txtCoName->setText(q.CompanyName);
    PageWidgets::setText(txtSPInfo[0], q.Address);
    cboSPInfo[0]->setEditText(q.City);
    cboSPInfo[1]->setEditText(q.State);
    const std::array<const QString *, 7> texts{&q.PostalCode, &q.Country, &q.MainBusinessLine, &q.MainFaxLine, &q.WWW, &q.Specialties,
                                               &q.Notes};
    for (size_t i = 1; i < txtSPInfo.size(); ++i)
        PageWidgets::setText(txtSPInfo[i], *texts[i - 1]);
    m_filling = false;
    updateInternetTool();
    m_host.EnableTool(DetailTool);

    // Contacts are read anew for each quote shown, unlike the quotes, which come from the list in
    // memory.
    m_contacts = EventProStore(db()).contacts(q.VendorID);
    const std::array<qint32, 2> chosen{q.PrimaryContactID, q.SecondaryContactID};
    for (const EventProContact &c : m_contacts) {
        for (size_t list = 0; list < 2; ++list) {
            cboContact[list]->addItem(c.ContactName, c.ContactID);
            if (c.ContactID == chosen[list]) {
                cboContact[list]->setCurrentIndex(cboContact[list]->count() - 1);
                // Needed because setCurrentIndex does not emit activated; without it the name
                // would show above empty boxes.
                chooseContact(int(list));
            }
        }
    }
    // A combo box selects its first entry by itself when it is filled, so an unmatched list shows
    // somebody the quote does not name. With contacts 4 and 9, primary 9 and secondary 0, the
    // second list would stand on 4; as 4 is not 0, its choice and its boxes are cleared.
    for (size_t list = 0; list < 2; ++list) {
        if (cboContact[list]->count() > 0 && cboContact[list]->currentData().toInt() == chosen[list])
            continue;
        // A list whose quote names no contact of the professional has no choice.
        cboContact[list]->setCurrentIndex(-1);
        for (QLineEdit *box : {txtEMail[list], phoneBox(int(list), 0), phoneBox(int(list), 1), phoneBox(int(list), 2),
                               phoneBox(int(list), 3)}) {
            box->clear();
            box->setEnabled(false);
        }
    }
}

// Takes the index in the order of PhoneFields: 0 business, 1 mobile, 2 fax, 3 pager. A contact
// other than 0 means the secondary one.
QLineEdit *frmWedPros::phoneBox(int contact, int index) const
{
    return (contact == 0 ? txtPCPhone : txtSCPhone)[size_t(index)];
}

void frmWedPros::setContactStrip()
{
    // Both lists hold the same contacts, so counting the first is enough. A secondary contact
    // makes sense only with two or more: one contact enables the first tab alone, none disables
    // the whole strip.
    const int contacts = cboContact[0]->count();
    tabContacts->setEnabled(contacts > 0);
    tabContacts->setTabEnabled(0, contacts > 0);
    tabContacts->setTabEnabled(1, contacts > 1);
    szrTabContact[0]->setEnabled(contacts > 0);
    if (contacts == 0) {
        for (int list = 0; list < 2; ++list) {
            txtEMail[size_t(list)]->clear();
            for (int i = 0; i < 4; ++i)
                phoneBox(list, i)->clear();
        }
    }
    tabContacts->setCurrentIndex(0);
    vstWeddingPros->setCurrentIndex(CompanyTab);
}

// Gives the place in m_contacts of the person chosen in a list, or -1 for no choice. The search
// goes by the id stored with the entry and not by its row, so the order of the list does not
// matter.
int frmWedPros::contactIndex(int contact) const
{
    const QComboBox *names = cboContact[size_t(contact)];
    if (names->currentIndex() < 0)
        return -1;
    const qint32 id = names->currentData().toInt();
    for (int i = 0; i < m_contacts.size(); ++i)
        if (m_contacts[i].ContactID == id)
            return i;
    return -1;
}

// Fills and enables the boxes of the chosen contact without writing anything. The two arrays below
// are paired by position, the e-mail address first and then the telephones in the order of
// phoneBox.
void frmWedPros::chooseContact(int contact)
{
    const int index = contactIndex(contact);
    if (index < 0)
        return;
    const EventProContact &c = m_contacts[index];
    const std::array<const QString *, 5> values{&c.EMail, &c.Phone, &c.Mobile, &c.Fax, &c.Pager};
    const std::array<QLineEdit *, 5> boxes{txtEMail[size_t(contact)], phoneBox(contact, 0), phoneBox(contact, 1),
                                           phoneBox(contact, 2), phoneBox(contact, 3)};
    for (size_t i = 0; i < boxes.size(); ++i) {
        boxes[i]->setText(*values[i]);
        boxes[i]->setEnabled(true);
    }
}

void frmWedPros::contactTabChanged(int index)
{
    // The strip may report an index without a pane, which would reach outside the two e-mail
    // boxes.
    if (index >= 0 && index < 2)
        updateEMailTool(index);
}

void frmWedPros::updateEMailTool(int contact)
{
    // An address of blanks counts as none, in line with email(), which trims it before use.
    if (txtEMail[size_t(contact)]->text().trimmed().isEmpty())
        m_host.DisableTool(EMailTool);
    else
        m_host.EnableTool(EMailTool);
}

void frmWedPros::updateInternetTool()
{
    if (PageWidgets::text(txtSPInfo[WebSiteBox]).trimmed().isEmpty())
        m_host.DisableTool(InternetTool);
    else
        m_host.EnableTool(InternetTool);
}

// ---------------------------------------------------------- the comparison

void frmWedPros::LoadCompareGrid(qint32 CategoryID)
{
    const EventProStore store(db());
    cboSelect->clear();
    // "Undecided" carries 0 as its data, which is also what writeChoice passes on to clear the
    // choice. It stays current when no quote is marked as selected.
    cboSelect->addItem(QStringLiteral("Undecided"), 0);
    int chosen = 0;
    for (const QuoteChoice &q : store.choices(m_eventID, CategoryID)) {
        cboSelect->addItem(q.CompanyName, q.VendorAssignmentID);
        if (q.Selected)
            chosen = cboSelect->count() - 1;
    }
    cboSelect->setCurrentIndex(chosen);

    const QuoteComparison comparison = QuoteComparison::Read(db(), m_eventID, CategoryID);
    controls::Grid &g = *vsfCompare;
    g.beginRefresh();
    // Column 0 is hidden and column 1 names the item; the amounts follow from column 2, one for
    // each name the comparison returns.
    QList<controls::ColumnSpec> columns(2);
    columns[0].hidden = true;
    columns[1].key = columns[1].caption = QStringLiteral("Item");
    QList<int> amounts;
    for (const QString &name : comparison.columnNames) {
        controls::ColumnSpec spec;
        spec.key = name;
        // The key keeps the whole name while the caption leaves out its first two characters, so
        // "xxRose" is headed "Rose".
        spec.caption = name.mid(2);
        spec.format = QStringLiteral("Currency");
        spec.type = controls::DataType::Currency;
        // Taken before the column is appended, so the size is the index it will get: 2 for the
        // first amount, 3 for the second. The cells and the totals row both use these indexes.
        amounts << int(columns.size());
        columns << spec;
    }
    g.setColumns(columns);
    g.clearRows();
    for (const QuoteComparison::Row &row : comparison.rows) {
        const int r = g.addRow();
        g.setText(r, 1, row.item);
        // The amounts of a row are in the order of the column names. One without a value leaves
        // its cell blank, so a missing quote item can be told from an amount of zero.
        for (int i = 0; i < row.amounts.size(); ++i)
            if (row.amounts[i])
                g.setCellValue(r, amounts[i], QVariant::fromValue(*row.amounts[i]));
    }
    if (!comparison.rows.isEmpty())
        g.addTotalsRow(1, QStringLiteral("Totals:"), amounts);
    // Must come before the fill column is set, because the width found here for the items is
    // passed on to it.
    g.autoSizeColumns(1, g.columnCount() - 1, 25);
    // The items take the width the professionals' amounts leave.
    g.setFillColumn(1, g.columnWidth(1), false);
    g.endRefresh();
}

// Category 0 means that no node has been shown yet, so there is nothing to choose for. The result
// is true in each case, also after an error that the trap has shown.
bool frmWedPros::writeChoice()
{
    if (!m_db || m_categoryID == 0 || cboSelect->currentIndex() < 0)
        return true;
    const qint32 chosen = cboSelect->currentData().toInt();
    ErrorTrap::Run([&] {
        EventProStore(db()).choose(m_eventID, m_categoryID, chosen);
        // Runs only if choose did not throw, since both are in one trapped block. Choosing
        // worksheet 31 marks that quote and unmarks the others of the category; 0 unmarks them
        // all, which keeps at most one selected.
        for (EventProQuote &q : m_quotes)
            if (q.CategoryID == m_categoryID)
                q.Selected = chosen != 0 && q.VendorAssignmentID == chosen;
    });
    return true;
}

// The check box and the list on the summary tab set the same choice. Checking it selects this
// quote and so unselects the others of its category; unchecking it leaves the category undecided.
// Errors pass to the trap at the signal.
void frmWedPros::contractSignedClicked()
{
    if (m_current < 0)
        return;
    const bool signedNow = chkContractSigned->isChecked();
    const qint32 chosen = signedNow ? m_vendorAssignmentID : 0;
    EventProStore(db()).choose(m_eventID, m_categoryID, chosen);
    for (EventProQuote &q : m_quotes)
        if (q.CategoryID == m_categoryID)
            q.Selected = chosen != 0 && q.VendorAssignmentID == chosen;
}

// ------------------------------------------------------------- field writes

namespace {
// A write that changed no row: the row went, or another user holds it.
void reportGoneRow()
{
    // Shown through the trap like a database error, although nothing was thrown: the writers call
    // this when the store answers that no row was changed.
    ErrorTrap::Show(ado::Error(ado::ErrorNumber::CannotStoreValue,
                               QStringLiteral("The record could be locked by another user, or may have been deleted by another user.")));
}
} // namespace

// Returns true only when the value has been stored, which the city and state boxes use to decide
// whether it joins their list. Being in the middle of filling, or having no quote shown, counts as
// not written.
bool frmWedPros::writeCompanyField(VendorStore::Field field, const QString &value)
{
    if (m_filling || !m_db || m_current < 0)
        return false;
    const qint32 vendor = m_quotes[m_current].VendorID;
    const QString stored = value.trimmed();
    bool written = false;
    if (!ErrorTrap::Run([&] { written = VendorStore(db()).write(vendor, field, stored); }))
        return false;
    if (!written) {
        reportGoneRow();
        return false;
    }
    // The other quotes of the professional show its record too.
    for (EventProQuote &q : m_quotes)
        if (q.VendorID == vendor)
            q.*memberOf(field) = stored;
    return true;
}

// The name has a method of its own in the store. The result is true on all paths, so a failure is
// reported but not passed on to the validation.
bool frmWedPros::writeCompanyName()
{
    if (m_filling || !m_db || m_current < 0)
        return true;
    const qint32 vendor = m_quotes[m_current].VendorID;
    const QString name = txtCoName->text();
    bool written = false;
    if (!ErrorTrap::Run([&] { written = EventProStore(db()).writeCompanyName(vendor, name); }))
        return true;
    if (!written) {
        reportGoneRow();
        return true;
    }
    // One professional may have quotes in several categories, so the new name goes to each entry
    // with the same VendorID; otherwise another node would bring the old name back into the box.
    for (EventProQuote &q : m_quotes)
        if (q.VendorID == vendor)
            q.CompanyName = name;
    return true;
}

// Writes a value that belongs to the shown quote alone, so only its own entry is updated and not
// those of the professional's other quotes.
bool frmWedPros::writeQuoteField(EventProStore::QuoteField field, const QVariant &value)
{
    if (m_filling || !m_db || m_current < 0)
        return true;
    EventProQuote &q = m_quotes[m_current];
    bool written = false;
    if (!ErrorTrap::Run([&] { written = EventProStore(db()).write(q.VendorAssignmentID, field, value); }))
        return true;
    if (!written) {
        reportGoneRow();
        return true;
    }
    // The last branch takes any remaining field as the secondary contact, so a further QuoteField
    // needs a branch of its own here.
    if (field == EventProStore::QuoteField::Notes)
        q.Notes = value.toString().trimmed();
    else if (field == EventProStore::QuoteField::PrimaryContactID)
        q.PrimaryContactID = value.toInt();
    else
        q.SecondaryContactID = value.toInt();
    return true;
}

// Writes to the contact chosen in the given pane; without a choice there is no record to write to.
// The list in memory is updated afterwards, so choosing the same person again shows the new value.
bool frmWedPros::writeContactField(int contact, VendorStore::ContactField field, const QString &value)
{
    const int index = contactIndex(contact);
    if (m_filling || !m_db || index < 0)
        return true;
    EventProContact &c = m_contacts[index];
    bool written = false;
    if (!ErrorTrap::Run([&] { written = VendorStore(db()).writeContact(c.ContactID, field, value); }))
        return true;
    if (!written) {
        reportGoneRow();
        return true;
    }
    c.*contactMemberOf(field) = value.trimmed();
    return true;
}

// ------------------------------------------------------------------- tools

void frmWedPros::Add()
{
    const QString selected = tvwVendors->selectedKey();
    if (!m_db || selected.isEmpty())
        return;
    // A professional is added to a category, so with a quote selected its parent node is used:
    // both "C12" and "C12V5A31" lead to category 12.
    const QString categoryKey = idsOf(selected).isQuote ? tvwVendors->parentKey(selected) : selected;
    try {
        const QString name = frmAssignEventPro::Add(idsOf(categoryKey).category, tvwVendors->nodeText(categoryKey), m_eventID, db(), this);
        if (name.isEmpty())
            return;
        // The lists come first, because LoadVendorTree makes the new node from m_quotes and then
        // finds it by the name.
        readLists();
        LoadVendorTree(name);
    } catch (const std::exception &e) {
        MsgBox(QString::fromLocal8Bit(e.what()), vbOKOnly, appinfo::ApplicationTitle());
    }
}

// The kind of the selected key decides between removing one quote and removing the category with
// all its quotes. Both helpers let errors through to the message here.
void frmWedPros::Delete()
{
    const QString selected = tvwVendors->selectedKey();
    if (!m_db || selected.isEmpty())
        return;
    try {
        if (idsOf(selected).isQuote)
            deleteQuote(selected);
        else
            deleteCategory(selected);
    } catch (const std::exception &e) {
        MsgBox(QStringLiteral("An unexpected error has occurred\n") + QString::fromLocal8Bit(e.what()), vbExclamation,
               appinfo::ProductName());
    }
}

void frmWedPros::deleteCategory(const QString &key)
{
    const QString category = tvwVendors->nodeText(key);
    if (MsgBox(QStringLiteral("Are you sure that you want to delete the ") + category + QStringLiteral(" category? This will remove ")
                   + QStringLiteral("all wedding professionals that you have entered for this category, and remove it from your master budget."),
               vbYesNo | vbQuestion, appinfo::ProductName())
        != vbYes)
        return;
    const Screen::BusyScope busy;
    const qint32 categoryID = idsOf(key).category;
    // The database comes first: if this throws, the lists and the tree are still as they were.
    EventProStore(db()).removeCategory(m_eventID, categoryID);
    m_contacts.clear();
    m_categories = EventProStore(db()).categories(m_eventID);
    tvwVendors->removeNode(key);
    m_quotes = EventProStore(db()).quotes(m_eventID);
    // The old index has no meaning in the list just read. LoadVendorTree then shows the node the
    // tree has selected or the first one, and switches the page off if that was the last category.
    m_current = -1;
    LoadVendorTree(QString());
}

void frmWedPros::deleteQuote(const QString &key)
{
    const QString parent = tvwVendors->parentKey(key);
    QTreeWidgetItem *node = tvwVendors->node(key);
    const QTreeWidgetItem *parentNode = node->parent();
    const int place = parentNode->indexOfChild(node);
    // Worked out before the removal, while the neighbours can still be found from the node. Among
    // three quotes, deleting the second leads to the third and deleting the third to the second; a
    // single quote leads back to its category.
    const QString next = place + 1 < parentNode->childCount()
                             ? controls::KeyedTree::keyOf(parentNode->child(place + 1))
                             : place > 0 ? controls::KeyedTree::keyOf(parentNode->child(place - 1)) : parent;
    if (MsgBox(QStringLiteral("Are you sure that you want to remove ") + tvwVendors->nodeText(key)
                   + QStringLiteral(" from the list of event profesionals for") + tvwVendors->nodeText(parent)
                   + QStringLiteral(" category?  ") + QStringLiteral("You will lose this vendor's quote information for this wedding."),
               vbYesNo | vbQuestion, appinfo::ProductName())
        != vbYes)
        return;
    if (m_quotes.isEmpty())
        return;
    // The worksheet id comes from the key of the node named in the question, so the quote removed
    // is the one the user confirmed.
    EventProStore(db()).removeQuote(m_eventID, idsOf(key).worksheet);
    tvwVendors->removeNode(key);
    m_quotes = EventProStore(db()).quotes(m_eventID);
    m_current = -1;
    // The tree is not rebuilt after a single removal; the neighbour is selected and shown
    // directly, and NodeClick finds its index in the new list.
    tvwVendors->selectNode(next);
    NodeClick(next);
}

// Opens the editor for the selected quote; a category has no worksheet to edit. The page is
// without a connection while the editor is open, so its field writers do nothing during that time.
void frmWedPros::Details()
{
    const QString selected = tvwVendors->selectedKey();
    if (!m_db || !idsOf(selected).isQuote)
        return;
    const QString category = tvwVendors->nodeText(tvwVendors->parentKey(selected));
    const auto report = [](const std::exception &e) { MsgBox(QString::fromLocal8Bit(e.what()), vbOKOnly, appinfo::ApplicationTitle()); };
    // The editor commits on its own connection; a new one afterwards sees it.
    m_db.reset();
    try {
        m_editWorksheet(m_eventID, category, m_categoryID, m_vendorAssignmentID);
    } catch (const std::exception &e) {
        report(e);
    }
    // The lists come back also after a failed edit, so the page goes on working.
    try {
        // If no new connection can be made, m_db stays null and the tests at the start of the
        // other operations hold them back.
        m_db = std::make_unique<CDBConnection>();
        readLists();
        m_contacts = EventProStore(db()).contacts(m_vendorID);
    } catch (const std::exception &e) {
        report(e);
    }
}

void frmWedPros::email()
{
    // Writes to the contact whose tab is in front; an index other than 1, also that of an empty
    // strip, means the primary contact.
    const int tab = tabContacts->currentIndex() == 1 ? 1 : 0;
    const QString address = txtEMail[size_t(tab)]->text().trimmed();
    if (!address.isEmpty())
        shell::OpenMailTo(address);
}

void frmWedPros::VisitWebSite()
{
    Module1::OpenUrlInBrowser(this, PageWidgets::text(txtSPInfo[WebSiteBox]));
}
