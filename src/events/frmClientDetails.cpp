/*
 * Shows one event for editing: a header with its name, status, source, budget and dates over tabs
 * for two contacts, the sub-events and the journal. Display stores the event ID and calls Load,
 * which opens the page's connection, fills the lists and then the fields. Each field hands its
 * edit to a commit method that checks it and writes it straight to the database through a store;
 * there is no save step. Contact writes use the keys in m_contactKeys and sub-event writes the IDs
 * in m_party, where a zero ID means there is no row to write to. The host's tool buttons follow
 * the shown tab and its contents.
 */
#include "frmClientDetails.h"

#include "reportslib/ReportPreview.h"
#include "core/CDBConnection.h"
#include "checklists/CheckListGeneration.h"
#include "shell/ChangeNotifier.h"
#include "shell/ErrorTrap.h"
#include "EventStore.h"
#include "EventTexts.h"
#include "guests/GuestStore.h"
#include "EventReports.h"
#include "controls/Fields.h"
#include "controls/Grid.h"
#include "controls/LinkLabel.h"
#include "core/Module1.h"
#include "checklists/Module1Checklists.h"
#include "shell/NodeKeys.h"
#include "shell/PageHost.h"
#include "shell/PageWidgets.h"
#include "PartyFields.h"
#include "controls/WholeTextTip.h"
#include "reportslib/Report.h"
#include "settings.h"
#include "shell.h"
#include "TextLimit.h"
#include "userlocale.h"
#include "controls/Validation.h"

#include <QApplication>
#include <QCheckBox>
#include <QComboBox>
#include <QGridLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QHeaderView>
#include <QLabel>
#include <QLineEdit>
#include <QMouseEvent>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QTabBar>
#include <QTabWidget>
#include <QTimer>
#include <QKeyEvent>
#include <QVBoxLayout>

namespace {

// These arrays run parallel to the boxes of a contact tab: txtName[i], txtAddress[i] and
// txtPhone[i] are shown from and written to the column at the same index. So txtAddress[1] is the
// postal code and txtPhone[3] the fax. Reordering an array without its boxes would store values in
// the wrong columns.
const std::array<const char *, 3> nameColumns{"GFName", "GLName", "GCName"};
const std::array<const char *, 3> addressColumns{"Address", "PostalCode", "Country"};
const std::array<const char *, 4> phoneColumns{"HPhone", "WPhone", "MPhone", "FPhone"};
// Where the store's row holds each contact column the page shows.
QString contactText(const ContactRow &row, const QString &column)
{
    // Built once, on the first call, and shared by all later ones. The keys are the database's
    // column names, which is why "E-Mail" carries a hyphen its member does not. The picture and
    // the role are not here because they are not texts; ShowContact reads them from the row
    // itself.
    static const QHash<QString, QString ContactRow::*> members{
        {QStringLiteral("GTitle"), &ContactRow::GTitle},   {QStringLiteral("GFName"), &ContactRow::GFName},
        {QStringLiteral("GLName"), &ContactRow::GLName},   {QStringLiteral("GSuffix"), &ContactRow::GSuffix},
        {QStringLiteral("GCName"), &ContactRow::GCName},   {QStringLiteral("Address"), &ContactRow::Address},
        {QStringLiteral("City"), &ContactRow::City},       {QStringLiteral("State"), &ContactRow::State},
        {QStringLiteral("PostalCode"), &ContactRow::PostalCode}, {QStringLiteral("Country"), &ContactRow::Country},
        {QStringLiteral("E-Mail"), &ContactRow::EMail},    {QStringLiteral("HPhone"), &ContactRow::HPhone},
        {QStringLiteral("WPhone"), &ContactRow::WPhone},   {QStringLiteral("MPhone"), &ContactRow::MPhone},
        {QStringLiteral("FPhone"), &ContactRow::FPhone},   {QStringLiteral("Notes"), &ContactRow::Notes},
    };
    // A name missing from the table yields a null member pointer, and so an empty text rather than
    // a bad read.
    const auto member = members.value(column);
    return member ? row.*member : QString();
}

// A contact column written through the guest store: the names, role and
// picture to the person, the address, phones and notes to the group.
void writeContactColumn(GuestStore guests, qint32 groupID, qint32 guestID, const QString &column, const QVariant &value)
{
    using Person = GuestStore::PersonColumn;
    using Group = GuestStore::GroupColumn;
    // The two tables split the columns by the key that finds their row: those here are written
    // with the guest ID, those in the next table with the group ID. A new contact column must go
    // into exactly one of them.
    static const QHash<QString, Person> people{
        {QStringLiteral("GTitle"), Person::GTitle}, {QStringLiteral("GFName"), Person::GFName},
        {QStringLiteral("GLName"), Person::GLName}, {QStringLiteral("GSuffix"), Person::GSuffix},
        {QStringLiteral("GCName"), Person::GCName}, {QStringLiteral("RoleID"), Person::RoleID},
        {QStringLiteral("ContactPic"), Person::ContactPic},
    };
    static const QHash<QString, Group> groups{
        {QStringLiteral("Address"), Group::Address}, {QStringLiteral("City"), Group::City},
        {QStringLiteral("State"), Group::State},     {QStringLiteral("PostalCode"), Group::PostalCode},
        {QStringLiteral("Country"), Group::Country}, {QStringLiteral("E-Mail"), Group::EMail},
        {QStringLiteral("HPhone"), Group::HPhone},   {QStringLiteral("WPhone"), Group::WPhone},
        {QStringLiteral("MPhone"), Group::MPhone},   {QStringLiteral("FPhone"), Group::FPhone},
        {QStringLiteral("Notes"), Group::Notes},
    };
    // The person table is tried first and everything else is taken for a group column. The column
    // must therefore be in one of the two tables: value() on a name that groups lacks would give
    // the enumerator with value zero and write a different column.
    if (const auto person = people.constFind(column); person != people.constEnd())
        EventStore::requireChangedRow(guests.setPerson(guestID, {{*person, value}}));
    else
        EventStore::requireChangedRow(guests.setGroupColumn(groupID, groups.value(column), value));
}

// Both arrays run parallel to txtEventInfo and cboEventInfo. Two positions are relied on
// elsewhere: text 5, the notes, is built apart from the others in buildSubEventTab, and combos 0
// and 1, city and state, are passed on to the contacts' lists by commitPartyCombo.
const std::array<const char *, 6> partyTextColumns{"Address", "Theme", "Colors", "PostalCode", "Country", "Notes"};
const std::array<const char *, 4> partyComboColumns{"City", "State", "Style", "FoodService"};

QLineEdit *lineBox(QWidget *parent, int maxLength)
{
    auto *box = new QLineEdit(parent);
    textlimit::apply(box, maxLength);
    return box;
}

QLabel *linkLabel(const QString &text, QWidget *parent)
{
    // The "#" target leads nowhere; it only makes the text a link, so that QLabel emits
    // linkActivated on a click. The key handler emits the same signal, so one connection serves
    // both mouse and keyboard.
    auto *label = new QLabel(QStringLiteral("<a href=\"#\">%1</a>").arg(text), parent);
    label->setTextInteractionFlags(Qt::LinksAccessibleByMouse | Qt::LinksAccessibleByKeyboard);
    label->setCursor(Qt::PointingHandCursor);
    controls::LinkLabel::acceptKeys(label, [label] { emit label->linkActivated(QStringLiteral("#")); });
    return label;
}

// Dates, times and amounts keep their natural width; texts take the room of
// their column.
bool keepsItsWidth(const QWidget *field)
{
    return qobject_cast<const controls::DateField *>(field) || qobject_cast<const controls::TimeField *>(field) ||
           qobject_cast<const controls::NumberField *>(field) || qobject_cast<const controls::CurrencyField *>(field);
}

void addField(QGridLayout *grid, const QString &caption, QWidget *field, int row, int col, int span = 1)
{
    // Each field takes two grid columns, the caption at col and the field from col + 1, so callers
    // step col by two. In the header, a field at col 0 with span 3 covers grid columns 1 to 3,
    // exactly above the start date in column 1 and the end date in column 3. An empty alignment
    // lets the field fill its cells.
    grid->addWidget(PageWidgets::fieldLabel(caption, field, field->parentWidget()), row, col);
    grid->addWidget(field, row, col + 1, 1, span, keepsItsWidth(field) ? Qt::AlignLeft : Qt::Alignment());
}

} // namespace

frmClientDetails::frmClientDetails(PageHost &host, QWidget *parent)
    : Page(QStringLiteral("frmClientDetails"), parent), m_host(host)
{
    setWindowTitle(QStringLiteral("Client Details"));
    // The tab widget has to exist before any tab is built: building the tabs installs this page as
    // an event filter, and eventFilter asks tabClients for its tab bar on every event it gets. The
    // tabs are added in the order of the tab constants, and the contact tabs come first because
    // their tab number is also used as the index into contact.
    tabClients = new QTabWidget(this);
    tabClients->addTab(buildContactTab(0), QStringLiteral("&Primary Contact"));
    tabClients->addTab(buildContactTab(1), QStringLiteral("&Secondary Contact"));
    tabClients->addTab(buildSubEventTab(), QStringLiteral("Sub-Event &Details"));
    tabClients->addTab(buildJournalTab(), QStringLiteral("&Journal"));
    PageWidgets::nameView(vsfJournal, tabClients->tabText(JournalTab));
    tabClients->tabBar()->installEventFilter(this);

    auto *layout = new QVBoxLayout(this);
    layout->setContentsMargins(4, 4, 4, 4);
    layout->addWidget(buildHeader());
    layout->addWidget(tabClients, 1);
    // Comes after the header and all tabs are built, since it connects to their controls. It also
    // connects the tab widget's currentChanged, so the change of tab raised by adding the first
    // one does not reach tabClients_Change.
    attachCommits();
    controls::tipWholeTexts(this);
    setOperation(QStringLiteral("Add_Journal"), [this](const QString &) { Add_Journal(); });
    setOperation(QStringLiteral("Delete_Journal"), [this](const QString &) { Delete_Journal(); });
    setOperation(QStringLiteral("email"), [this](const QString &) { email(); });
    setOperation(QStringLiteral("PrintEventInfo"), [this](const QString &) { PrintEventInfo(); });
}

frmClientDetails::~frmClientDetails() = default;

// -------------------------------------------------------------- layout

QWidget *frmClientDetails::buildHeader()
{
    auto *header = new QWidget(this);
    lblHeader = PageWidgets::headerLabel(QString(), this);
    // The event type is a child of the header label and lies on top of it, pushed to the right end
    // by the stretch. The label knows nothing of it when painting its own text, so fitHeaderName
    // has to subtract its width or the two would overlap.
    lblEventType = new QLabel(lblHeader);
    QFont bold = lblEventType->font();
    bold.setBold(true);
    lblEventType->setFont(bold);
    lblEventType->setPalette(lblHeader->palette());
    auto *band = new QHBoxLayout(lblHeader);
    band->setContentsMargins(0, 0, 8, 0);
    band->addStretch();
    band->addWidget(lblEventType);
    // The event's name is cut short to the band's width rather than widen
    // the page, the whole name in the band's tip.
    band->setSizeConstraint(QLayout::SetNoConstraint);
    // An explicit minimum takes the place of the label's own minimum size hint, which grows with
    // its text. With it the band can shrink to about ten characters however long the event's name
    // is.
    lblHeader->setMinimumWidth(lblHeader->fontMetrics().averageCharWidth() * 10);
    lblHeader->installEventFilter(this);

    txtEventName = lineBox(header, 100);
    cboEventStatus = new QComboBox(header);
    cboEventStatus->setEditable(false);
    cboSource = PageWidgets::sortedCombo(header);
    textlimit::apply(cboSource->lineEdit(), 100);
    // A long source is cut short (the whole of it in the tip) rather than
    // widen the page.
    cboSource->setMinimumContentsLength(12);
    dtmStart = new controls::DateField(header);
    dtmEnd = new controls::DateField(header);
    cncBudget = new controls::CurrencyField(header);
    cmdButton = new QPushButton(QStringLiteral("&Open Folder"), header);

    auto *grid = new QGridLayout;
    addField(grid, QStringLiteral("Event Name:"), txtEventName, 0, 0, 3);
    addField(grid, QStringLiteral("Event Status:"), cboEventStatus, 0, 4);
    addField(grid, QStringLiteral("Source:"), cboSource, 1, 0, 3);
    addField(grid, QStringLiteral("Budget:"), cncBudget, 1, 4);
    addField(grid, QStringLiteral("Start Date:"), dtmStart, 2, 0);
    addField(grid, QStringLiteral("End Date:"), dtmEnd, 2, 2);
    grid->addWidget(cmdButton, 2, 5, Qt::AlignLeft);
    PageWidgets::setTabOrder({txtEventName, cboEventStatus, cboSource, cncBudget, dtmStart, dtmEnd, cmdButton});
    grid->setColumnStretch(1, 1);
    grid->setColumnStretch(3, 1);
    grid->setColumnStretch(5, 1);
    // The fields keep clear of the page's edges, as the tabs below do.
    grid->setContentsMargins(4, 0, 4, 0);

    auto *layout = new QVBoxLayout(header);
    layout->setContentsMargins(0, 0, 0, 0);
    layout->addWidget(lblHeader);
    layout->addLayout(grid);
    return header;
}

QWidget *frmClientDetails::buildContactTab(int index)
{
    auto *tab = new QWidget(this);
    // The reference points into the contact member array, so what is built here fills the page's
    // own controls. Index 0 is the primary and 1 the secondary contact throughout the class.
    ContactControls &c = contact[size_t(index)];
    c.szrContactPic = new QGroupBox(QStringLiteral("Contact Picture"), tab);
    c.szrContactPic->setToolTip(QStringLiteral("Add Contact Picture"));
    c.picture = new QLabel(c.szrContactPic);
    c.picture->setFixedSize(120, 140);
    c.picture->setAlignment(Qt::AlignCenter);
    c.picture->setPixmap(Module1::DefaultPicture());
    c.lblPicAdd = linkLabel(QStringLiteral("Add"), c.szrContactPic);
    c.lblPicClear = linkLabel(QStringLiteral("Clear"), c.szrContactPic);
    auto *picLayout = new QGridLayout(c.szrContactPic);
    picLayout->addWidget(c.picture, 0, 0, 1, 2);
    picLayout->addWidget(c.lblPicAdd, 1, 0, Qt::AlignCenter);
    picLayout->addWidget(c.lblPicClear, 1, 1, Qt::AlignCenter);

    c.cboTitle = PageWidgets::listCombo(tab, {QStringLiteral("Dr."), QStringLiteral("Miss"), QStringLiteral("Mr."),
                                              QStringLiteral("Mrs."), QStringLiteral("Ms.")});
    textlimit::apply(c.cboTitle->lineEdit(), 50);
    for (auto &box : c.txtName)
        box = lineBox(tab, 50);
    c.cboSuffix = PageWidgets::listCombo(tab, {QStringLiteral("I"), QStringLiteral("II"), QStringLiteral("III"),
                                               QStringLiteral("Jr."), QStringLiteral("Sr.")});
    textlimit::apply(c.cboSuffix->lineEdit(), 25);
    // The title and suffix boxes as wide as their lists; the name boxes take
    // the room of the line, a name of a dozen letters at the least.
    for (QComboBox *combo : {c.cboTitle, c.cboSuffix})
        PageWidgets::fitToEntries(combo);
    for (int i = 0; i < 2; ++i)
        c.txtName[size_t(i)]->setMinimumWidth(c.txtName[size_t(i)]->fontMetrics().averageCharWidth() * 13);
    c.cboRole = new QComboBox(tab);
    c.cboRole->setEditable(false);
    c.txtAddress[0] = PageWidgets::multiLineBox(tab, 255);
    c.txtAddress[0]->setMaximumHeight(60);
    c.txtAddress[1] = lineBox(tab, 10);
    c.txtAddress[2] = lineBox(tab, 50);
    c.cboCity = PageWidgets::sortedCombo(tab);
    textlimit::apply(c.cboCity->lineEdit(), 50);
    c.cboState = PageWidgets::sortedCombo(tab);
    textlimit::apply(c.cboState->lineEdit(), 50);
    c.txtEMail = lineBox(tab, 75);
    c.szrPhoneNumbers = new QGroupBox(QStringLiteral("Phone Numbers"), tab);
    auto *phones = new QGridLayout(c.szrPhoneNumbers);
    const QStringList phoneCaptions{QStringLiteral("Home :"), QStringLiteral("Work:"), QStringLiteral("Mobile:"),
                                    QStringLiteral("FAX:")};
    for (int i = 0; i < 4; ++i) {
        c.txtPhone[size_t(i)] = lineBox(c.szrPhoneNumbers, 17);
        addField(phones, phoneCaptions[i], c.txtPhone[size_t(i)], i, 0);
    }
    auto *notes = new QGroupBox(QStringLiteral("Notes"), tab);
    c.txtNotes = PageWidgets::multiLineBox(notes, 0);
    c.txtNotes->setHorizontalScrollBarPolicy(Qt::ScrollBarAsNeeded);
    c.txtNotes->setLineWrapMode(QPlainTextEdit::NoWrap);
    (new QVBoxLayout(notes))->addWidget(c.txtNotes);

    // The names' captions above their boxes, so that the four of them fit
    // beside the picture on a narrow page.
    auto *names = new QGridLayout;
    // Puts the caption in the given row and the field in the row below, so each line of fields
    // uses two grid rows and callers pass 0, 2 and 4. Row 6 is then the first free one and takes
    // the spare height.
    const auto above = [&](const QString &caption, QWidget *field, int row, int col, int span = 1) {
        names->addWidget(PageWidgets::fieldLabel(caption, field, tab), row, col, 1, span);
        names->addWidget(field, row + 1, col, 1, span);
    };
    above(QStringLiteral("Title:"), c.cboTitle, 0, 0);
    above(QStringLiteral("First Name:"), c.txtName[0], 0, 1);
    above(QStringLiteral("Last Name"), c.txtName[1], 0, 2);
    above(QStringLiteral("Suffix:"), c.cboSuffix, 0, 3);
    above(QStringLiteral("Casual Name:"), c.txtName[2], 2, 0, 2);
    above(QStringLiteral("Role:"), c.cboRole, 2, 2, 2);
    above(QStringLiteral("Street Address:"), c.txtAddress[0], 4, 0, 4);
    names->setColumnStretch(1, 1);
    names->setColumnStretch(2, 1);
    // Beside the taller picture and phone numbers the rows keep together,
    // the room left below them.
    names->setRowStretch(6, 1);
    auto *place = new QGridLayout;
    addField(place, QStringLiteral("City:"), c.cboCity, 0, 0);
    addField(place, QStringLiteral("State:"), c.cboState, 0, 2);
    addField(place, QStringLiteral("Postal Code:"), c.txtAddress[1], 1, 0);
    addField(place, QStringLiteral("Country:"), c.txtAddress[2], 1, 2);
    addField(place, QStringLiteral("E-Mail:"), c.txtEMail, 2, 0, 3);
    place->setRowStretch(3, 1);

    PageWidgets::setTabOrder({c.cboTitle, c.txtName[0], c.txtName[1], c.cboSuffix, c.txtName[2], c.cboRole, c.txtAddress[0],
                              c.cboCity, c.cboState, c.txtAddress[1], c.txtAddress[2], c.txtEMail, c.txtPhone[0], c.txtPhone[1],
                              c.txtPhone[2], c.txtPhone[3], c.txtNotes});
    auto *top = new QHBoxLayout;
    top->addWidget(c.szrContactPic);
    top->addLayout(names, 1);
    auto *middle = new QHBoxLayout;
    middle->addLayout(place, 1);
    middle->addWidget(c.szrPhoneNumbers);
    auto *layout = new QVBoxLayout(tab);
    layout->addLayout(top);
    layout->addLayout(middle);
    layout->addWidget(notes, 1);

    // Name boxes select their whole text when they are entered.
    for (QLineEdit *box : c.txtName)
        box->installEventFilter(this);
    connect(c.lblPicAdd, &QLabel::linkActivated, this, [this, index] { ErrorTrap::Run([&] { pictureAdd(index); }); });
    connect(c.lblPicClear, &QLabel::linkActivated, this, [this, index] { ErrorTrap::Run([&] { pictureClear(index); }); });
    // These combos are watched for key releases, which eventFilter hands to the type-ahead. The
    // role combo is left out: it cannot be edited, so there is no typed text to complete.
    for (QComboBox *combo : {c.cboTitle, c.cboSuffix, c.cboCity, c.cboState})
        combo->installEventFilter(this);
    return tab;
}

QWidget *frmClientDetails::buildSubEventTab()
{
    auto *tab = new QWidget(this);
    cboSubEvents = new QComboBox(tab);
    cboSubEvents->setEditable(false);
    dtmEventDate = new controls::DateField(tab);
    dtmEventTime = new controls::TimeField(tab);
    // Stops one short of the end because the last box, the notes, must be created inside its own
    // group box, a few lines below.
    for (size_t i = 0; i < txtEventInfo.size() - 1; ++i)
        txtEventInfo[i] = PartyFields::MakeTextBox(QString::fromLatin1(partyTextColumns[i]), tab);
    txtEventInfo[0]->setMaximumHeight(60);
    auto *notes = new QGroupBox(QStringLiteral("Notes"), tab);
    txtEventInfo[5] = PartyFields::MakeTextBox(QString::fromLatin1(partyTextColumns[5]), notes);
    (new QVBoxLayout(notes))->addWidget(txtEventInfo[5]);
    lngEstNumGuests = new controls::NumberField(tab);
    lngEstNumGuests->setRange(0, 999999);
    for (size_t i = 0; i < cboEventInfo.size(); ++i)
        cboEventInfo[i] = PartyFields::MakeCombo(QString::fromLatin1(partyComboColumns[i]), tab);
    for (QComboBox *combo : cboEventInfo) {
        textlimit::apply(combo->lineEdit(), 50);
        combo->installEventFilter(this);
    }

    auto *grid = new QGridLayout;
    addField(grid, QStringLiteral("Sub-Events:"), cboSubEvents, 0, 0, 3);
    addField(grid, QStringLiteral("Date:"), dtmEventDate, 1, 0);
    addField(grid, QStringLiteral("Time:"), dtmEventTime, 1, 2);
    addField(grid, QStringLiteral("Location:"), txtEventInfo[0], 2, 0, 3);
    addField(grid, QStringLiteral("Theme:"), txtEventInfo[1], 3, 0);
    addField(grid, QStringLiteral("Colors:"), txtEventInfo[2], 3, 2);
    addField(grid, QStringLiteral("City:"), cboEventInfo[0], 4, 0);
    addField(grid, QStringLiteral("State:"), cboEventInfo[1], 4, 2);
    addField(grid, QStringLiteral("Postal Code:"), txtEventInfo[3], 5, 0);
    addField(grid, QStringLiteral("Country:"), txtEventInfo[4], 5, 2);
    addField(grid, QStringLiteral("Style:"), cboEventInfo[2], 6, 0);
    addField(grid, QStringLiteral("Food Service:"), cboEventInfo[3], 6, 2);
    addField(grid, QStringLiteral("Estimated # of Guests:"), lngEstNumGuests, 7, 0);
    PageWidgets::setTabOrder({cboSubEvents, dtmEventDate, dtmEventTime, txtEventInfo[0], txtEventInfo[1], txtEventInfo[2],
                              cboEventInfo[0], cboEventInfo[1], txtEventInfo[3], txtEventInfo[4], cboEventInfo[2],
                              cboEventInfo[3], lngEstNumGuests, txtEventInfo[5]});
    grid->setColumnStretch(1, 1);
    grid->setColumnStretch(3, 1);
    auto *layout = new QVBoxLayout(tab);
    layout->addLayout(grid);
    layout->addWidget(notes, 1);

    // Runs when the user picks another sub-event. Load blocks this signal while it refills the
    // list and calls ShowSubEventDetails itself.
    connect(cboSubEvents, &QComboBox::currentIndexChanged, this,
            [this] { ErrorTrap::Run([this] { ShowSubEventDetails(); }); });
    return tab;
}

QWidget *frmClientDetails::buildJournalTab()
{
    auto *tab = new QWidget(this);
    chkPrintJournal = new QCheckBox(QStringLiteral("Include journal entries on report"), tab);
    vsfJournal = new controls::Grid(tab);
    // The first list holds the column keys, which columnKey() returns and the edit handlers
    // compare with; the second holds the captions. Changing a caption is harmless, changing a key
    // is not. Other methods also address the columns by number, 2 for the date and 3 for the
    // entry, so their order matters too.
    vsfJournal->setColumns({QStringLiteral("EventID"), QStringLiteral("EntryID"), QStringLiteral("EntryDate"),
                            QStringLiteral("Entry")},
                           {QStringLiteral("EventID"), QStringLiteral("EntryID"), QStringLiteral("Entry Date"),
                            QStringLiteral("Journal Entry")});
    vsfJournal->setColumnHidden(0, true);
    vsfJournal->setColumnHidden(1, true);
    vsfJournal->setEditable(true);
    vsfJournal->setUserSort(true);
    vsfJournal->horizontalHeader()->setStretchLastSection(true);
    auto *layout = new QVBoxLayout(tab);
    layout->addWidget(chkPrintJournal);
    layout->addWidget(vsfJournal, 1);

    connect(chkPrintJournal, &QCheckBox::clicked, this, [this] { ErrorTrap::Run([this] { chkPrintJournal_Click(); }); });
    connect(vsfJournal, &controls::Grid::validateEdit, this, &frmClientDetails::validateJournalEdit);
    connect(vsfJournal, &controls::Grid::afterEdit, this, &frmClientDetails::afterJournalEdit);
    // Keeps the order the user sorted by as an ORDER BY clause, which PrintEventInfo hands to the
    // report. The clause in force is passed in along with the new column and direction.
    connect(vsfJournal, &controls::Grid::afterSort, this, [this](int col, Qt::SortOrder order) {
        m_journalOrder = EventTexts::JournalOrder(vsfJournal->columnKey(col), order == Qt::AscendingOrder, m_journalOrder);
    });
    return tab;
}

// Ties each field to the method that stores it. A commit returns true when the field may be left
// and false when its value is refused; validateFocused gives the same answer for the field that
// has the focus. The lambdas copy index, box and column, since the loop variables are gone by the
// time they run.
void frmClientDetails::attachCommits()
{
    using controls::Validation::attach;
    attach(txtEventName, [this] { return commitEventName(); });
    attach(dtmStart, [this] { return commitStartDate(); });
    attach(dtmEnd, [this] { return commitEndDate(); });
    attach(cncBudget, [this] { return commitBudget(); });
    attach(cboSource, [this] { return commitSource(); });
    // The activated signal comes only from a choice by the user, not from setCurrentIndex, so
    // showing an event does not write its status back. The choice is stored at once instead of
    // when the field is left.
    connect(cboEventStatus, &QComboBox::activated, this, [this] { ErrorTrap::Run([this] { cboEventStatus_Click(); }); });
    connect(cmdButton, &QPushButton::clicked, this, [this] {
        ErrorTrap::Run([this] { m_host.NodeClicked(NodeKeys::FolderKey(m_party.eventID)); });
    });

    for (int index = 0; index < 2; ++index) {
        ContactControls &c = contact[size_t(index)];
        for (int box = 0; box < 3; ++box)
            attach(c.txtName[size_t(box)], [this, index, box] { return commitContactName(index, box); });
        attach(c.cboTitle, [this, index] { return commitContactCombo(index, QStringLiteral("GTitle")); });
        attach(c.cboSuffix, [this, index] { return commitContactCombo(index, QStringLiteral("GSuffix")); });
        attach(c.cboRole, [this, index] { return commitContactCombo(index, QStringLiteral("RoleID")); });
        attach(c.cboCity, [this, index] { return commitContactCombo(index, QStringLiteral("City")); });
        attach(c.cboState, [this, index] { return commitContactCombo(index, QStringLiteral("State")); });
        for (int box = 0; box < 3; ++box) {
            // Held as a plain QWidget because the street address is a multi-line box and the other
            // two are single-line ones; commitContactText reads either kind through
            // PageWidgets::text.
            QWidget *field = c.txtAddress[size_t(box)];
            const QString column = QString::fromLatin1(addressColumns[size_t(box)]);
            attach(field, [this, index, column, field] { return commitContactText(index, column, field); });
        }
        for (int box = 0; box < 4; ++box) {
            QWidget *field = c.txtPhone[size_t(box)];
            const QString column = QString::fromLatin1(phoneColumns[size_t(box)]);
            attach(field, [this, index, column, field] { return commitContactText(index, column, field); });
        }
        // Capturing c by reference is sound here although c is local to the loop: it refers to an
        // element of the contact member, which lives as long as the page.
        attach(c.txtEMail, [this, index, &c] { return commitContactText(index, QStringLiteral("E-Mail"), c.txtEMail); });
        attach(c.txtNotes, [this, index, &c] { return commitContactText(index, QStringLiteral("Notes"), c.txtNotes); });
    }
    connect(contact[0].txtEMail, &QLineEdit::textChanged, this, [this] { setEMailTool(0); });
    // The tool stands for the contact whose tab is shown: an address typed
    // on the secondary tab enables it there and then.
    connect(contact[1].txtEMail, &QLineEdit::textChanged, this, [this] {
        if (m_tab == SecondaryContactTab)
            setEMailTool(1);
    });

    for (int box = 0; box < 6; ++box)
        attach(txtEventInfo[size_t(box)], [this, box] { return commitPartyText(box); });
    for (int box = 0; box < 4; ++box)
        attach(cboEventInfo[size_t(box)], [this, box] { return commitPartyCombo(box); });
    attach(dtmEventDate, [this] { return commitPartyDate(); });
    attach(dtmEventTime, [this] { return commitPartyTime(); });
    attach(lngEstNumGuests, [this] { return commitEstGuests(); });
    connect(tabClients, &QTabWidget::currentChanged, this, [this](int tab) { tabClients_Change(tab); });
}

// ------------------------------------------------------------- loading

void frmClientDetails::Display(const QVariantList &arguments)
{
    // An empty argument list gives event ID 0, because value(0) then returns an invalid variant
    // that converts to zero.
    Display(qint32(arguments.value(0).toLongLong()));
}

// The event ID must be set before Load, which takes it from m_party. The journal order is reset
// here and not in Load, so loading the same event again keeps the order the user chose.
void frmClientDetails::Display(qint32 EventID)
{
    m_party.eventID = EventID;
    m_journalOrder = QStringLiteral("ORDER BY EntryDate ASC");
    Load();
    show();
}

// Fills the whole page from the database, and the order matters. The formats are set before any
// date is shown, the connection is opened before any store is used, and the combo lists are filled
// before the values, because the status and role are selected by looking their ID up among the
// items already there.
void frmClientDetails::Load()
{
    m_loading = true;
    m_dateFormat = m_host.DateFormat();
    m_gridTimeFormat = m_host.GridTimeFormat();
    for (controls::DateField *field : {dtmStart, dtmEnd, dtmEventDate})
        field->setDisplayFormat(m_dateFormat);
    dtmEventTime->setDisplayFormat(m_host.TimeFormat());
    m_party.eventTypeID = m_host.EventTypeID();
    // Replaces the connection of an earlier load, which is closed with its object. References to
    // the old one are dead from here on, which is why store() and guests() build a new store for
    // each call instead of keeping one.
    m_db = std::make_unique<CDBConnection>();
    ado::Connection &db = *m_db->DBConnection();

    cboEventStatus->clear();
    EventStore events(db);
    for (const ListItem &status : events.statuses())
        cboEventStatus->addItem(status.text, status.id);

    // The primary contact is made sure of here, before its keys are read. The secondary one is
    // only looked up; it comes into being when the user first enters a name, title or suffix for
    // it.
    events.ensureContact(m_party.eventID, EventStore::PrimaryContact);
    readContactKeys(0);
    readContactKeys(1);
    EnableSecondaryContact(m_contactKeys[1].groupID != 0);

    // The event type's roles after an empty entry for none, by name.
    QList<QPair<QString, qint32>> roles;
    for (const GuestRole &role : GuestStore(db).roles(m_party.eventTypeID))
        roles.append({role.Role, role.RoleID});
    // Sorted without regard to case; the stable sort leaves roles whose names differ only in case
    // in the order the store gave them.
    std::stable_sort(roles.begin(), roles.end(), [](const auto &a, const auto &b) {
        return QString::compare(a.first, b.first, Qt::CaseInsensitive) < 0;
    });
    const QStringList cities = events.groupCities();
    const QStringList states = events.groupStates();
    for (ContactControls &c : contact) {
        c.cboRole->clear();
        c.cboRole->addItem(QString(), 0);
        for (const auto &[role, id] : roles)
            c.cboRole->addItem(role, id);
        PageWidgets::fillSorted(c.cboCity, cities);
        PageWidgets::fillSorted(c.cboState, states);
    }
    PageWidgets::fillSorted(cboEventInfo[0], cities);
    PageWidgets::fillSorted(cboEventInfo[1], states);
    PageWidgets::fillSorted(cboSource, events.namedSources());

    ShowContact(0);
    ShowContact(1);
    ShowEventDetails();
    // An entry ID of 0 fills the grid without selecting a row.
    FillJournal(0);

    {
        // Clearing and refilling would otherwise run ShowSubEventDetails for passing states of the
        // list, such as an empty one.
        const QSignalBlocker quiet(cboSubEvents);
        cboSubEvents->clear();
        for (const PartyRow &party : events.parties(m_party.eventID))
            cboSubEvents->addItem(party.PartyName, party.PartyID);
    }
    if (cboSubEvents->count() > 0)
        cboSubEvents->setCurrentIndex(0);
    // Called directly because no signal will do it: the first item added to an empty combo becomes
    // current by itself, while signals are blocked, so setCurrentIndex(0) changes nothing. The
    // call is also needed for an event without sub-events, where it blanks and disables the
    // fields.
    ShowSubEventDetails();

    if (EventReports::Available(EventReports::EventInfoReportName()))
        m_host.EnableTool(QStringLiteral("btnPrint"));
    else
        m_host.DisableTool(QStringLiteral("btnPrint"));
    setEMailTool(0);
    {
        // The starting tab is set quietly and m_tab by hand, so that tabClients_Change does not
        // treat it as a move by the user. When the host asks for the journal, the switch comes
        // after the blocker has gone, so that tabClients_Change does run and sets up the journal's
        // buttons.
        const QSignalBlocker quiet(tabClients);
        tabClients->setCurrentIndex(SubEventTab);
        m_tab = SubEventTab;
    }
    if (m_host.OpenJournal())
        tabClients->setCurrentIndex(JournalTab);
    m_host.RecalcLayout();
    m_loading = false;
}

EventStore frmClientDetails::store() const
{
    return EventStore(*m_db->DBConnection());
}

GuestStore frmClientDetails::guests() const
{
    return GuestStore(*m_db->DBConnection());
}

int frmClientDetails::contactNumber(int index)
{
    return index == 0 ? EventStore::PrimaryContact : EventStore::SecondaryContact;
}

// Takes the contact's group and person IDs from the store, or zeros when the contact does not
// exist. The commits test for those zeros, so this must run again after ensureContact; otherwise a
// contact just created would still count as missing.
void frmClientDetails::readContactKeys(int index)
{
    const std::optional<ContactRow> row = store().contact(m_party.eventID, contactNumber(index));
    m_contactKeys[size_t(index)] = row ? ContactKeys{row->GroupID, row->GuestID} : ContactKeys{};
}

// Fills one contact tab from a fresh read of the row. When there is no row the value lambda gives
// empty texts and the role falls to ID 0, the empty entry Load adds first, so nothing of a
// previously shown event stays behind.
void frmClientDetails::ShowContact(int index)
{
    ContactControls &c = contact[size_t(index)];
    const std::optional<ContactRow> row = store().contact(m_party.eventID, contactNumber(index));
    auto value = [&row](const char *column) { return row ? contactText(*row, QString::fromLatin1(column)) : QString(); };
    if (!row)
        Module1::LoadPictureFile(c.picture, QString());
    else
        Module1::ShowPictureBytes(c.picture, row->ContactPic);
    PartyFields::Show(c.cboTitle, value("GTitle"));
    for (size_t i = 0; i < c.txtName.size(); ++i)
        PartyFields::Show(c.txtName[i], value(nameColumns[i]));
    PartyFields::Show(c.cboSuffix, value("GSuffix"));
    for (size_t i = 0; i < c.txtAddress.size(); ++i)
        PartyFields::Show(c.txtAddress[i], value(addressColumns[i]));
    PartyFields::Show(c.cboCity, value("City"));
    PartyFields::Show(c.cboState, value("State"));
    PartyFields::Show(c.txtEMail, value("E-Mail"));
    for (size_t i = 0; i < c.txtPhone.size(); ++i)
        PartyFields::Show(c.txtPhone[i], value(phoneColumns[i]));
    c.txtNotes->setPlainText(value("Notes"));
    c.cboRole->setCurrentIndex(Module1::FindComboItemData(c.cboRole, row ? row->RoleID : 0));
}

// The title, the name boxes and the suffix are left out on purpose: they stay usable without a
// secondary contact because filling one of them creates it. Everything listed here needs an
// existing row. Disabling the phone group box disables the four boxes inside it too.
void frmClientDetails::EnableSecondaryContact(bool enabled)
{
    ContactControls &c = contact[1];
    for (QWidget *w : std::initializer_list<QWidget *>{c.cboRole, c.txtAddress[0], c.cboCity, c.cboState, c.txtAddress[1],
                                                       c.txtAddress[2], c.txtEMail, c.lblPicAdd, c.lblPicClear,
                                                       c.txtNotes, c.szrPhoneNumbers})
        w->setEnabled(enabled);
}

// Creates the rows, reads their new keys and only then opens the remaining fields, which would
// have nothing to write to without those keys.
void frmClientDetails::CreateSecondaryContact()
{
    store().ensureContact(m_party.eventID, EventStore::SecondaryContact);
    readContactKeys(1);
    EnableSecondaryContact(m_contactKeys[1].groupID != 0);
}

// Shows the header fields and remembers the start date and budget as stored; commitStartDate and
// commitBudget compare with them to tell a real change from a field merely left. A missing event
// row is an error here, not an empty page, so the rest of Load does not run.
void frmClientDetails::ShowEventDetails()
{
    const std::optional<EventRow> event = store().event(m_party.eventID);
    if (!event)
        throw ado::Error(ado::ErrorNumber::NoCurrentRecord,
                         QStringLiteral("Either BOF or EOF is True, or the current record has been deleted. "
                                        "Requested operation requires a current record."));
    PartyFields::Show(txtEventName, event->EventName);
    m_storedBudget = event->Budget;
    cncBudget->setAmount(m_storedBudget);
    {
        const QSignalBlocker quiet(cboEventStatus);
        cboEventStatus->setCurrentIndex(Module1::FindComboItemData(cboEventStatus, event->EventStatusID));
    }
    m_storedStart = event->EventStartDate;
    dtmStart->setDate(m_storedStart);
    dtmEnd->setDate(event->EventEndDate);
    // The check box is connected through clicked, which setChecked does not emit, so showing the
    // stored value does not write it back.
    chkPrintJournal->setChecked(event->PrintJournal);
    PartyFields::Show(cboSource, event->Source);
    lblEventType->setText(event->EventType);
    showHeaderName(txtEventName->text());
}

// Shows the sub-event chosen in the list and points m_party at it, which decides the row that
// later party commits write to. The parties are read again from the store, so a chosen one that no
// longer exists is treated like no choice: blank fields, all disabled.
void frmClientDetails::ShowSubEventDetails()
{
    m_party.partyID = cboSubEvents->currentIndex() >= 0 ? cboSubEvents->currentData().toInt() : 0;
    std::optional<PartyRow> party;
    for (const PartyRow &row : store().parties(m_party.eventID)) {
        if (row.PartyID == m_party.partyID)
            party = row;
    }
    const bool shown = m_party.partyID != 0 && party;
    auto value = [&](const char *column) { return shown ? PartyFields::Text(*party, QString::fromLatin1(column)) : QString(); };
    for (size_t i = 0; i < txtEventInfo.size(); ++i)
        PartyFields::Show(txtEventInfo[i], value(partyTextColumns[i]));
    for (size_t i = 0; i < cboEventInfo.size(); ++i)
        PartyFields::Show(cboEventInfo[i], value(partyComboColumns[i]));
    m_storedPartyDate = shown ? party->Date : QDate();
    m_party.subEventID = shown ? party->SubEventID : 0;
    dtmEventDate->setDate(m_storedPartyDate);
    dtmEventTime->setTime(shown ? party->Time : QTime());
    if (shown)
        lngEstNumGuests->setValue(party->EstGuests);
    else
        lngEstNumGuests->clear();
    // Without a sub-event there is no row to write to.
    for (QWidget *w : std::initializer_list<QWidget *>{dtmEventDate, dtmEventTime, lngEstNumGuests})
        w->setEnabled(shown);
    for (QWidget *w : txtEventInfo)
        w->setEnabled(shown);
    for (QWidget *w : cboEventInfo)
        w->setEnabled(shown);
    // Resets the ID also when an item was chosen but its row is gone. The commits take a zero
    // party ID to mean there is nothing to write.
    if (!shown)
        m_party.partyID = 0;
}

// Rebuilds the grid from the store and then selects the given entry, if it is found. The rows
// carry their entry ID as row data, because a row's number changes as soon as the user sorts.
void frmClientDetails::FillJournal(qint32 selectEntryID)
{
    const QString format = EventTexts::JournalDateFormat(m_dateFormat, m_gridTimeFormat);
    vsfJournal->clearRows();
    for (const JournalEntry &entry : store().journal(m_party.eventID)) {
        const QDateTime &when = entry.EntryDate;
        const int row = vsfJournal->addRow({QString::number(entry.EventID), QString::number(entry.EntryID),
                                            when.isValid() ? userlocale::Format(when, format) : QString(), entry.Entry});
        vsfJournal->setRowData(row, entry.EntryID);
        // The column sorts by the real date and time, not by the text shown. As text, 10 January
        // would come before 9 January, since "1" sorts before "9".
        vsfJournal->setSortValue(row, 2, when);
    }
    if (selectEntryID != 0) {
        const int row = vsfJournal->findRowByData(selectEntryID);
        if (row >= 0)
            vsfJournal->setCurrentCell(row, 3);
    }
    // The entry dates as wide as the widest of them; the entries take the rest.
    vsfJournal->autoSizeColumns(2, 2);
}

// ---------------------------------------------------------------- tabs

void frmClientDetails::tabClients_Change(int tab)
{
    // The old tab is kept because m_tab is overwritten before it is needed: the journal's buttons
    // must be taken down only when leaving that tab. Going from the journal to the secondary
    // contact, for instance, changes the buttons and then sets the e-mail tool for contact 1.
    const int previous = m_tab;
    m_tab = tab;
    // The tab has already changed by now, so the answer cannot hold it back; this writes the
    // pending edit when the change came from the keyboard or from code. A mouse click is checked
    // earlier, in eventFilter, where it can still be refused.
    controls::Validation::validateFocused(this);
    if (previous == JournalTab && tab != JournalTab) {
        m_host.DisplayButtons(tab == SubEventTab ? 128 : 132);
        m_host.RecalcLayout();
    }
    switch (tab) {
    case PrimaryContactTab:
    case SecondaryContactTab:
        // The tab number serves as the contact index, which holds only while the two contact tabs
        // stand first, in this order.
        setEMailTool(tab);
        break;
    case JournalTab:
        m_host.DisplayButtons(130);
        m_host.SetToolTip(QStringLiteral("btnAdd"), QStringLiteral("Add a Journal Entry"));
        m_host.SetToolTip(QStringLiteral("btnDelete"), QStringLiteral("Delete a Journal Entry"));
        if (vsfJournal->rowCount() == 0)
            m_host.DisableTool(QStringLiteral("btnDelete"));
        else
            m_host.EnableTool(QStringLiteral("btnDelete"));
        m_host.RecalcLayout();
        break;
    default:
        break;
    }
}

void frmClientDetails::setEMailTool(int index)
{
    if (contact[size_t(index)].txtEMail->text().trimmed().isEmpty())
        m_host.DisableTool(QStringLiteral("btnEMail"));
    else
        m_host.EnableTool(QStringLiteral("btnEMail"));
}

void frmClientDetails::showHeaderName(const QString &name)
{
    // The full name is kept apart because the label's text may be a shortened form, and a wider
    // band must be able to show more of it again.
    m_headerName = name;
    lblHeader->setText(name);
    // A hidden label has no dependable width yet; the Show event fits the name later, through
    // eventFilter.
    if (lblHeader->isVisible())
        fitHeaderName();
}

// The name as much as the band leaves it beside the event's type.
void frmClientDetails::fitHeaderName()
{
    // The event type's width plus 16 pixels is kept free, or nothing when there is no type. With a
    // band 300 pixels wide and a type of 84, the name gets 300 - 100 = 200. The max keeps the room
    // from going negative on a very narrow band.
    const int type = lblEventType->text().isEmpty() ? 0 : lblEventType->sizeHint().width() + 16;
    const int room = std::max(0, lblHeader->contentsRect().width() - type);
    const QString shown = lblHeader->fontMetrics().elidedText(m_headerName, Qt::ElideRight, room);
    // Setting the text only when it differs matters because this runs on resize events: a new text
    // makes the label ask for a new layout, which could bring on another resize.
    if (lblHeader->text() != shown)
        lblHeader->setText(shown);
    lblHeader->setToolTip(shown == m_headerName ? QString() : m_headerName);
}

// Serves four kinds of watched objects: the header label, the tab bar, the contacts' name boxes
// and the editable combos. Returning true swallows the event, which happens only to a mouse press
// on the tab bar while a field refuses its value; everything else goes on to its widget.
bool frmClientDetails::eventFilter(QObject *watched, QEvent *event)
{
    // A name set while the page was hidden is fitted as it shows again,
    // also at the size it had.
    if (watched == lblHeader && (event->type() == QEvent::Resize || event->type() == QEvent::Show))
        fitHeaderName();
    if (watched == tabClients->tabBar() && event->type() == QEvent::MouseButtonPress) {
        // A pending edit is written before the tab changes; a refusal keeps the tab.
        if (!controls::Validation::validateFocused(this))
            return true;
    } else if (event->type() == QEvent::FocusIn) {
        // Delayed until the event loop runs again: when the focus comes from a click, the mouse
        // press is handled after FocusIn and would set the cursor and drop the selection. With the
        // box as context, the timer does nothing if the box is deleted first.
        if (auto *box = qobject_cast<QLineEdit *>(watched))
            QTimer::singleShot(0, box, [box] { box->selectAll(); });
    } else if (event->type() == QEvent::KeyRelease) {
        if (auto *combo = qobject_cast<QComboBox *>(watched)) {
            auto *key = static_cast<QKeyEvent *>(event);
            Module1::ComboTypeAhead(combo, *key);
        }
    }
    return QWidget::eventFilter(watched, event);
}

// --------------------------------------------------------- event fields

bool frmClientDetails::commitEventName()
{
    const QString name = txtEventName->text().trimmed();
    if (name.isEmpty()) {
        MsgBox(QStringLiteral("An event name cannot be blank."), vbExclamation + vbOKOnly, appinfo::ProductName());
        return false;
    }
    return ErrorTrap::Run([&] {
        ado::Connection &db = *m_db->DBConnection();
        store().setEventColumn(m_party.eventID, QStringLiteral("EventName"), name);
        showHeaderName(name);
        m_host.SetEventName(name);
        emit m_host.Changes().eventRenamed(db, {m_party.eventID, m_party.eventTypeID}, name);
    });
}

bool frmClientDetails::commitStartDate()
{
    if (!dtmStart->isValidText()) {
        MsgBox(QStringLiteral("You did not enter a valid date.  Please re-enter a valid date."), vbExclamation);
        return false;
    }
    const QDate date = dtmStart->date();
    // Without a change nothing may run, because a commit also happens when the field is merely
    // left, and going on would generate the event's checklists again.
    if (date == m_storedStart)
        return true;
    return ErrorTrap::Run([&] {
        ado::Connection &db = *m_db->DBConnection();
        store().setEventColumn(m_party.eventID, QStringLiteral("EventStartDate"), date);
        // The event's own checklists follow the new start date; when that is
        // refused the old start date is stored and shown again.
        if (Module1::CreateEventChecklists(date, m_party.eventTypeID, m_party.eventID, 0, db) == CheckListGeneration::DateRefused) {
            store().setEventColumn(m_party.eventID, QStringLiteral("EventStartDate"), m_storedStart);
            dtmStart->setDate(m_storedStart);
            // Leaves the lambda, not the method. If 1 June is stored and 8 June is refused, the
            // column and the field are back at 1 June and m_storedStart was never moved, so the
            // next commit compares with the right date.
            return;
        }
        m_storedStart = date;
    });
}

bool frmClientDetails::commitEndDate()
{
    if (!dtmEnd->isValidText()) {
        MsgBox(QStringLiteral("You did not enter a valid date.  Please re-enter a valid date."), vbExclamation);
        return false;
    }
    return ErrorTrap::Run([&] {
        store().setEventColumn(m_party.eventID, QStringLiteral("EventEndDate"), dtmEnd->date());
    });
}

bool frmClientDetails::commitBudget()
{
    if (!cncBudget->isBlank() && !cncBudget->isValidValue()) {
        MsgBox(QStringLiteral("Invalid Data.  Please enter a valid value."), vbExclamation, appinfo::ProductName());
        return false;
    }
    // Blank is no budget (Null). The field shows whole cents, so an amount
    // that reads as the stored one rounded is the stored one left alone.
    const std::optional<Currency> budget = cncBudget->amount();
    // Take a stored budget of 1234.5678: the field shows 1234.57, which equals the stored amount
    // rounded to two places, so leaving the field writes nothing and the further decimals survive.
    // Typing 1234.60 differs and is written. Two empty values also compare as equal, so a budget
    // left blank stays untouched.
    const std::optional<Currency> shown = m_storedBudget ? std::optional(m_storedBudget->rounded(2)) : std::nullopt;
    if (budget == shown)
        return true;
    return ErrorTrap::Run([&] {
        store().setEventColumn(m_party.eventID, QStringLiteral("Budget"), budget ? QVariant::fromValue(*budget) : QVariant());
        m_storedBudget = budget;
    });
}

bool frmClientDetails::commitSource()
{
    const QString source = cboSource->currentText().trimmed();
    return ErrorTrap::Run([&] {
        store().setEventColumn(m_party.eventID, QStringLiteral("Source"), source);
        // Comes after the write, so that only a source that was really stored is offered in the
        // list.
        PageWidgets::offerValue(cboSource, source);
    });
}

void frmClientDetails::chkPrintJournal_Click()
{
    store().setEventColumn(m_party.eventID, QStringLiteral("PrintJournal"),
                                   chkPrintJournal->isChecked());
}

void frmClientDetails::cboEventStatus_Click()
{
    // Guards against writing while Load is still filling the page, and against an empty choice,
    // which has no status ID.
    if (m_loading || cboEventStatus->currentIndex() < 0)
        return;
    const qint32 status = cboEventStatus->currentData().toInt();
    ado::Connection &db = *m_db->DBConnection();
    store().setEventColumn(m_party.eventID, QStringLiteral("EventStatusID"), status);
    emit m_host.Changes().eventStatusChanged(db, {m_party.eventID, m_party.eventTypeID});
}

// ------------------------------------------------------------ contacts

bool frmClientDetails::commitContactName(int index, int box)
{
    ContactControls &c = contact[size_t(index)];
    const QString typed = c.txtName[size_t(box)]->text();
    if (index == 1 && m_contactKeys[1].groupID == 0) {
        if (typed.trimmed().isEmpty())
            return true;
        if (!ErrorTrap::Run([this] { CreateSecondaryContact(); }))
            return true;
    }
    // The primary contact's names are stored trimmed, the secondary's as typed.
    const QString value = index == 0 ? typed.trimmed() : typed;
    return ErrorTrap::Run([&] {
        GuestStore guests(*m_db->DBConnection());
        // Taken only now because CreateSecondaryContact may just have replaced the keys; a copy
        // made at the top of the method would still hold zeros.
        const ContactKeys keys = m_contactKeys[size_t(index)];
        writeContactColumn(guests, keys.groupID, keys.guestID, QString::fromLatin1(nameColumns[size_t(box)]), value);
        // A first name also becomes the casual name as long as that is blank. Entering "Ann" as
        // first name writes GFName and GCName, while a casual name of "Annie" already there is
        // left alone.
        if (box == 0 && c.txtName[2]->text().trimmed().isEmpty()) {
            c.txtName[2]->setText(index == 0 ? typed.trimmed() : typed);
            writeContactColumn(guests, keys.groupID, keys.guestID, QStringLiteral("GCName"), typed.trimmed());
        }
    });
}

// Serves five combos, told apart by column name; any name other than the first four is taken for
// the state. Role, city and state cannot create a secondary contact, in keeping with
// EnableSecondaryContact, which leaves them disabled until one exists.
bool frmClientDetails::commitContactCombo(int index, const QString &column)
{
    ContactControls &c = contact[size_t(index)];
    QComboBox *combo = column == QStringLiteral("GTitle")    ? c.cboTitle
                       : column == QStringLiteral("GSuffix") ? c.cboSuffix
                       : column == QStringLiteral("RoleID")  ? c.cboRole
                       : column == QStringLiteral("City")    ? c.cboCity
                                                             : c.cboState;
    const QString text = combo->currentText().trimmed();
    if (index == 1 && m_contactKeys[1].groupID == 0) {
        // Only the title and suffix can bring the secondary contact into being.
        if (text.isEmpty() || (column != QStringLiteral("GTitle") && column != QStringLiteral("GSuffix")))
            return true;
        if (!ErrorTrap::Run([this] { CreateSecondaryContact(); }))
            return true;
    }
    return ErrorTrap::Run([&] {
        const ContactKeys keys = m_contactKeys[size_t(index)];
        // The role is stored by its ID, kept as item data, and not by its text. No selection
        // counts as 0, the same as the empty entry.
        const QVariant value = column == QStringLiteral("RoleID")
                                   ? QVariant(combo->currentIndex() >= 0 ? combo->currentData().toInt() : 0)
                                   : QVariant(text);
        writeContactColumn(guests(), keys.groupID, keys.guestID, column, value);
        // Both contact tabs have their own copy of these lists, filled only in Load, so a newly
        // typed value is added to each of them here.
        if (column == QStringLiteral("City")) {
            PageWidgets::offerValue(contact[0].cboCity, text);
            PageWidgets::offerValue(contact[1].cboCity, text);
        } else if (column == QStringLiteral("State")) {
            PageWidgets::offerValue(contact[0].cboState, text);
            PageWidgets::offerValue(contact[1].cboState, text);
            if (index == 0)
                PageWidgets::offerValue(cboEventInfo[1], text);
        }
    });
}

// Stores the address, phone, e-mail and notes boxes. Without a contact there is no row, so the
// text is accepted and not written; on the secondary tab these boxes are disabled in that case
// anyway.
bool frmClientDetails::commitContactText(int index, const QString &column, const QWidget *box)
{
    const ContactKeys keys = m_contactKeys[size_t(index)];
    if (keys.groupID == 0)
        return true;
    return ErrorTrap::Run([&] {
        writeContactColumn(guests(), keys.groupID, keys.guestID, column,
                                          PageWidgets::text(box));
    });
}

void frmClientDetails::pictureAdd(int index)
{
    const ContactKeys keys = m_contactKeys[size_t(index)];
    // Pictures belong to the person, so it is the guest ID that must exist here, unlike the group
    // ID the text fields test.
    if (keys.guestID == 0)
        return;
    Module1::PickPictureIntoField(contact[size_t(index)].picture,
                                  {m_db->DBConnection(), QStringLiteral("GuestNames"), QStringLiteral("GuestID"),
                                   keys.guestID, QStringLiteral("ContactPic")});
}

void frmClientDetails::pictureClear(int index)
{
    const ContactKeys keys = m_contactKeys[size_t(index)];
    if (keys.guestID == 0)
        return;
    Module1::LoadPictureFile(contact[size_t(index)].picture, QString());
    // A null value empties the picture column; the label was already reset just before.
    writeContactColumn(guests(), keys.groupID, keys.guestID, QStringLiteral("ContactPic"),
                                      QVariant());
}

// ----------------------------------------------------------- sub-event

bool frmClientDetails::commitPartyText(int box)
{
    return PartyFields::CommitText(*m_db->DBConnection(), m_party, QString::fromLatin1(partyTextColumns[size_t(box)]),
                                   txtEventInfo[size_t(box)]);
}

bool frmClientDetails::commitPartyCombo(int box)
{
    QComboBox *combo = cboEventInfo[size_t(box)];
    if (!PartyFields::CommitCombo(*m_db->DBConnection(), m_party, QString::fromLatin1(partyComboColumns[size_t(box)]), combo))
        return false;
    // The contacts' lists offer the party's city and state as well.
    if (m_party.partyID != 0 && box <= 1) {
        // Reached only after a successful commit, and only for box 0, the city, and box 1, the
        // state; style and food service have no counterpart on the contact tabs.
        for (ContactControls &c : contact)
            PageWidgets::offerValue(box == 0 ? c.cboCity : c.cboState, combo->currentText());
    }
    return true;
}

bool frmClientDetails::commitPartyDate()
{
    return PartyFields::CommitDate(*m_db->DBConnection(), m_party, *dtmEventDate, m_storedPartyDate, PartyFields::RefusedDate::Keep);
}

bool frmClientDetails::commitPartyTime()
{
    return PartyFields::CommitTime(*m_db->DBConnection(), m_party, *dtmEventTime);
}

bool frmClientDetails::commitEstGuests()
{
    // Without a sub-event there is no row, so the value is not even checked and the field can be
    // left.
    if (m_party.partyID == 0)
        return true;
    if (!lngEstNumGuests->isBlank() && !lngEstNumGuests->isValidValue()) {
        MsgBox(QStringLiteral("Invalid Data.  Please enter a valid value."), vbExclamation, appinfo::ProductName());
        return false;
    }
    return ErrorTrap::Run([&] {
        store().setPartyColumn(m_party.partyID, QStringLiteral("EstGuests"),
                                       qlonglong(lngEstNumGuests->value()));
    });
}

// -------------------------------------------------------------- journal

void frmClientDetails::validateJournalEdit(int row, int col, const QString &text, bool &cancel)
{
    const qint32 entryID = vsfJournal->rowData(row).toInt();
    const QString key = vsfJournal->columnKey(col);
    if (key == QStringLiteral("EntryDate")) {
        const auto when = EventTexts::ParseJournalDate(text, m_dateFormat, m_gridTimeFormat);
        if (!when) {
            MsgBox(QStringLiteral("Invalid date/time format.  Please enter a valid date and time."),
                   vbExclamation + vbOKOnly, appinfo::ProductName());
            cancel = true;
            return;
        }
        store().setJournalDate(entryID, *when);
    } else if (key == QStringLiteral("Entry")) {
        store().setJournalEntry(entryID, text);
    }
}

// Tidies an accepted date: what the user typed is parsed again and rewritten in the grid's own
// format. The sort value has to be renewed too, or the row would go on sorting by its former date.
void frmClientDetails::afterJournalEdit(int row, int col)
{
    if (vsfJournal->columnKey(col) != QStringLiteral("EntryDate"))
        return;
    const auto when = EventTexts::ParseJournalDate(vsfJournal->text(row, col), m_dateFormat, m_gridTimeFormat);
    if (!when)
        return;
    vsfJournal->setText(row, col, userlocale::Format(*when, EventTexts::JournalDateFormat(m_dateFormat, m_gridTimeFormat)));
    vsfJournal->setSortValue(row, col, *when);
    vsfJournal->autoSizeColumns(col, col);
}

void frmClientDetails::Add_Journal()
{
    // A pending edit has to be finished first, because FillJournal throws away all rows, including
    // the one being edited. A refused value stops the new entry.
    if (!controls::Validation::validateFocused(this))
        return;
    ErrorTrap::Run([this] {
        const qint32 entryID = store().addJournalEntry(m_party.eventID, QDateTime::currentDateTime());
        FillJournal(entryID);
        // One row means the grid was empty before, the only case in which the delete button was
        // off. Delete_Journal does the reverse when the last row goes.
        if (vsfJournal->rowCount() == 1) {
            m_host.EnableTool(QStringLiteral("btnDelete"));
            m_host.RecalcLayout();
        }
        vsfJournal->setFocus(Qt::OtherFocusReason);
        const QColor face = palette().color(QPalette::Button);
        // The refill made new rows, so the date column's background is set again on all of them
        // and not just on the new one.
        for (int row = 0; row < vsfJournal->rowCount(); ++row)
            vsfJournal->setCellBackColor(row, 2, face);
        const int row = vsfJournal->findRowByData(entryID);
        if (row >= 0)
            vsfJournal->setCurrentCell(row, 3);
    });
}

void frmClientDetails::Delete_Journal()
{
    const int row = vsfJournal->currentRow();
    if (row < 0)
        return;
    const qint32 entryID = vsfJournal->rowData(row).toInt();
    ErrorTrap::Run([&] {
        // The database comes first: if the delete throws, the row stays in the grid and still
        // matches a stored entry. The ID was read beforehand because removing the row loses it.
        store().deleteJournalEntry(entryID);
        vsfJournal->removeRow(row);
        if (vsfJournal->rowCount() == 0) {
            m_host.DisableTool(QStringLiteral("btnDelete"));
            m_host.RecalcLayout();
        }
    });
}

// --------------------------------------------------------- print, e-mail

void frmClientDetails::PrintEventInfo()
{
    // The report is given the connection string and the event's ID, not the contents of the page,
    // so an edit not yet written would be missing from it.
    if (!controls::Validation::validateFocused(this))
        return;
    std::unique_ptr<ReportObject> report = EventReports::NewReport(EventReports::EventInfoReportName());
    if (!report)
        return;
    EventReports::Configure(*report, {m_host.TimeFormat(), m_host.DateFormat(), m_db->DBConnection()->ConnectionString(),
                                      txtEventName->text(), m_party.eventID, m_journalOrder});
    // Ownership of the report passes to the preview; the local pointer is empty afterwards and
    // must not be used.
    ReportPreview::Show(std::move(report));
}

// Writes to the contact whose tab is shown, its tab number again serving as the contact index. On
// the other tabs, or with a blank address, nothing happens; the address comes from the box,
// trimmed, and not from the database.
void frmClientDetails::email()
{
    const int tab = tabClients->currentIndex();
    if (tab != PrimaryContactTab && tab != SecondaryContactTab)
        return;
    const QString address = contact[size_t(tab)].txtEMail->text().trimmed();
    if (address.isEmpty())
        return;
    if (!shell::OpenMailTo(address))
        MsgBox(QStringLiteral("E-Mail not Opened"), vbExclamation, QStringLiteral("E-Mail Failed"));
}
