#include "frmPreferedVendors.h"

#include "frmAddContact.h"
#include "frmAddEventPro.h"
#include "core/CDBConnection.h"
#include "core/Module1.h"
#include "shell/ChangeNotifier.h"
#include "shell/ErrorTrap.h"
#include "shell/PageHost.h"
#include "shell/PageWidgets.h"
#include "controls/CheckListBox.h"
#include "controls/Fields.h"
#include "controls/PictureViewer.h"
#include "controls/TabStrip.h"
#include "controls/Validation.h"
#include "appinfo.h"
#include "imagedialog.h"
#include "msgbox.h"
#include "settings.h"
#include "shell.h"

#include <QColorDialog>
#include <QComboBox>
#include <QFile>
#include <QFileInfo>
#include <QFontDialog>
#include <QFormLayout>
#include <QGridLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QListWidget>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QVBoxLayout>

namespace {

const QString RefreshQuestion = QStringLiteral(
    "The record that you are trying edit cannot be updated with your changes.  "
    "The record could be locked by another user, or may have been deleted by another user.  "
    "It is reccomended that you refresh the data on your screen.  Would you like to refresh the data?");

QLineEdit *lineBox(QWidget *parent, int maxLength = 0)
{
    auto *box = new QLineEdit(parent);
    if (maxLength > 0)
        box->setMaxLength(maxLength);
    return box;
}

QPushButton *linkButton(const QString &text, QWidget *parent)
{
    auto *button = new QPushButton(text, parent);
    button->setFlat(true);
    button->setCursor(Qt::PointingHandCursor);
    return button;
}

const QString ImageFilter = QStringLiteral("Pictures (*.bmp;*.jpg;*.jpeg;*.gif;*.png)|*.bmp;*.jpg;*.jpeg;*.gif;*.png");

// The bytes of an image file the user chooses; empty when cancelled or when
// the file is no picture (which is reported, and nothing is stored then).
QByteArray chooseImage(QWidget *parent, const QString &title, QString &path)
{
    const std::optional<QString> chosen = imagedialog::GetImageFileName(parent, title, ImageFilter);
    if (!chosen)
        return {};
    QFile file(*chosen);
    const QByteArray bytes = file.open(QIODevice::ReadOnly) ? file.readAll() : QByteArray();
    if (!VendorStore::isImage(bytes)) {
        MsgBox(QStringLiteral("File does not appear to be a valid image file."), vbExclamation, appinfo::ProductName());
        return {};
    }
    path = *chosen;
    return bytes;
}


bool groupedByCategory()
{
    return GetSetting(QStringLiteral("Celebrix5"), QStringLiteral("Options"), QStringLiteral("GroupEventProsByCategory"),
                                QStringLiteral("False"))
           == QStringLiteral("True");
}

} // namespace

frmPreferedVendors::frmPreferedVendors(PageHost &host, QWidget *parent)
    : Page(QStringLiteral("frmPreferedVendors"), parent), m_host(host)
{
    build();
    setOperation(QStringLiteral("Add"), [this](const QString &) { Add(); });
    setOperation(QStringLiteral("Delete"), [this](const QString &) { Delete(); });
    setOperation(QStringLiteral("email"), [this](const QString &) { email(); });
    setOperation(QStringLiteral("VisitWebSite"), [this](const QString &) { VisitWebSite(); });
}

frmPreferedVendors::~frmPreferedVendors() = default;

void frmPreferedVendors::build()
{
    auto *outer = new QVBoxLayout(this);
    lblHeader = PageWidgets::headerLabel(QStringLiteral("Preferred Event Professionals"), this);
    outer->addWidget(lblHeader);

    auto *body = new QHBoxLayout;
    outer->addLayout(body, 1);
    auto *categoryFrame = new QGroupBox(QStringLiteral("Expense Category Assignments"), this);
    auto *categoryLayout = new QVBoxLayout(categoryFrame);
    lstExpenseCategoryAssignments = new controls::CheckListBox(categoryFrame);
    categoryLayout->addWidget(lstExpenseCategoryAssignments);
    body->addWidget(categoryFrame);
    connect(lstExpenseCategoryAssignments, &controls::CheckListBox::itemCheck, this, &frmPreferedVendors::categoryChecked);

    auto *right = new QVBoxLayout;
    body->addLayout(right, 1);
    auto *nameRow = new QHBoxLayout;
    auto *nameLabel = new QLabel(QStringLiteral("Company Name:"), this);
    txtCompanyName = lineBox(this, 100);
    nameLabel->setBuddy(txtCompanyName);
    nameRow->addWidget(nameLabel);
    nameRow->addWidget(txtCompanyName, 1);
    right->addLayout(nameRow);
    controls::Validation::attach(txtCompanyName, [this] { return renameCompany(); });

    tabEventPro = new controls::TabStrip(this);
    tabEventPro->addTab(buildCompanyTab(), QStringLiteral("&Company Information"));
    tabEventPro->addTab(buildEmployeesTab(), QStringLiteral("E&mployees"));
    tabEventPro->addTab(buildLogosTab(), QStringLiteral("&Logos"));
    tabEventPro->addTab(buildPicturesTab(), QStringLiteral("&Vendor Pictures"));
    right->addWidget(tabEventPro, 1);
}

QWidget *frmPreferedVendors::buildCompanyTab()
{
    auto *tab = new QWidget;
    auto *grid = new QGridLayout(tab);
    auto *addressFrame = new QGroupBox(QStringLiteral("Address"), tab);
    auto *address = new QFormLayout(addressFrame);
    txtAddress = PageWidgets::multiLineBox(addressFrame, 255);
    cboCity = PageWidgets::sortedCombo(addressFrame);
    cboState = PageWidgets::sortedCombo(addressFrame);
    txtPostalCode = lineBox(addressFrame, 10);
    txtCountry = lineBox(addressFrame, 50);
    address->addRow(QStringLiteral("Street Address:"), txtAddress);
    address->addRow(QStringLiteral("City:"), cboCity);
    address->addRow(QStringLiteral("State:"), cboState);
    address->addRow(QStringLiteral("Postal Code:"), txtPostalCode);
    address->addRow(QStringLiteral("Country:"), txtCountry);
    grid->addWidget(addressFrame, 0, 0);

    auto *numbers = new QFormLayout;
    txtMainBusinessLine = lineBox(tab, 25);
    txtMainFaxLine = lineBox(tab, 25);
    cncRate = new controls::CurrencyField(tab);
    cboRateUnits = PageWidgets::sortedCombo(tab);
    dblTax = new controls::DecimalField(tab);
    dblTip = new controls::DecimalField(tab);
    txtWebSite = lineBox(tab, 100);
    numbers->addRow(QStringLiteral("Main Business  Number:"), txtMainBusinessLine);
    numbers->addRow(QStringLiteral("Main Fax Number:"), txtMainFaxLine);
    numbers->addRow(QStringLiteral("Average Rate:"), cncRate);
    numbers->addRow(QStringLiteral("Per Unit:"), cboRateUnits);
    numbers->addRow(QStringLiteral("Tax Rate (%):"), dblTax);
    numbers->addRow(QStringLiteral("Tip Rate (%):"), dblTip);
    numbers->addRow(QStringLiteral("WEB Site Address"), txtWebSite);
    grid->addLayout(numbers, 0, 1);

    auto *specialties = new QGroupBox(QStringLiteral("Specialties"), tab);
    txtSpecialties = PageWidgets::multiLineBox(specialties, 0);
    (new QVBoxLayout(specialties))->addWidget(txtSpecialties);
    auto *notes = new QGroupBox(QStringLiteral("Company Notes"), tab);
    txtCompanyNotes = PageWidgets::multiLineBox(notes, 0);
    (new QVBoxLayout(notes))->addWidget(txtCompanyNotes);
    grid->addWidget(specialties, 1, 0);
    grid->addWidget(notes, 1, 1);

    using F = VendorStore::Field;
    const auto textField = [this](QWidget *box, F field) {
        controls::Validation::attach(box, [this, box, field] { return writeField(field, PageWidgets::text(box).trimmed()); });
    };
    textField(txtAddress, F::Address);
    textField(txtPostalCode, F::PostalCode);
    textField(txtCountry, F::Country);
    textField(txtMainBusinessLine, F::MainBusinessLine);
    textField(txtMainFaxLine, F::MainFaxLine);
    textField(txtWebSite, F::WWW);
    textField(txtSpecialties, F::Specialties);
    textField(txtCompanyNotes, F::Notes);
    const auto comboField = [this](QComboBox *combo, F field) {
        controls::Validation::attach(combo, [this, combo, field] {
            const QString value = combo->currentText().trimmed();
            if (!writeField(field, value))
                return true;
            PageWidgets::offerValue(combo, value);
            return true;
        });
    };
    comboField(cboCity, F::City);
    comboField(cboState, F::State);
    comboField(cboRateUnits, F::PerUnit);
    controls::Validation::attach(cncRate, [this] { return writeField(F::AvgPrice, QVariant::fromValue(cncRate->value())); });
    controls::Validation::attach(dblTax, [this] { return writeField(F::Tax, dblTax->value()); });
    controls::Validation::attach(dblTip, [this] { return writeField(F::Tip, dblTip->value()); });
    connect(txtWebSite, &QLineEdit::textChanged, this, &frmPreferedVendors::updateTools);
    return tab;
}

QWidget *frmPreferedVendors::buildEmployeesTab()
{
    auto *tab = new QWidget;
    auto *layout = new QHBoxLayout(tab);
    auto *left = new QVBoxLayout;
    auto *buttons = new QHBoxLayout;
    cmdAddContact = new QPushButton(QStringLiteral("&Add"), tab);
    cmdDeleteContact = new QPushButton(QStringLiteral("&Delete"), tab);
    buttons->addWidget(cmdAddContact);
    buttons->addWidget(cmdDeleteContact);
    left->addLayout(buttons);
    lstContacts = new QListWidget(tab);
    left->addWidget(lstContacts, 1);
    layout->addLayout(left);

    auto *form = new QFormLayout;
    txtTitle = lineBox(tab);
    txtFirstName = lineBox(tab, 50);
    txtLastName = lineBox(tab, 50);
    txtSuffix = lineBox(tab);
    txtNickname = lineBox(tab);
    txtJobTitle = lineBox(tab);
    txtPhone = lineBox(tab, 14);
    txtFax = lineBox(tab, 14);
    txtMobile = lineBox(tab, 14);
    txtPager = lineBox(tab, 14);
    txtEMail = lineBox(tab);
    txtContactNotes = PageWidgets::multiLineBox(tab, 0);
    using C = VendorStore::ContactField;
    const std::initializer_list<std::tuple<const char *, QWidget *, C>> fields = {
        {"Title:", txtTitle, C::Title},          {"First Name:", txtFirstName, C::FirstName},
        {"Last Name:", txtLastName, C::LastName}, {"Suffix:", txtSuffix, C::Suffix},
        {"Nickname:", txtNickname, C::Nickname},  {"Job Title:", txtJobTitle, C::JobTitle},
        {"Phone:", txtPhone, C::Phone},           {"Fax:", txtFax, C::Fax},
        {"Mobile:", txtMobile, C::Mobile},        {"Pager:", txtPager, C::Pager},
        {"E-Mail:", txtEMail, C::EMail},          {"Notes:", txtContactNotes, C::ContactNotes}};
    for (const auto &[label, box, field] : fields) {
        form->addRow(QString::fromLatin1(label), box);
        const C f = field;
        QWidget *b = box;
        controls::Validation::attach(box, [this, b, f] { return writeContactField(f, PageWidgets::text(b)); });
    }
    layout->addLayout(form, 1);

    auto *pictureColumn = new QVBoxLayout;
    imgContact = new QLabel(tab);
    imgContact->setFixedSize(120, 150);
    imgContact->setScaledContents(true);
    lblPicAdd = linkButton(QStringLiteral("Add Picture"), tab);
    lblPicClear = linkButton(QStringLiteral("Clear Picture"), tab);
    pictureColumn->addWidget(imgContact);
    pictureColumn->addWidget(lblPicAdd);
    pictureColumn->addWidget(lblPicClear);
    pictureColumn->addStretch();
    layout->addLayout(pictureColumn);

    connect(lstContacts, &QListWidget::currentRowChanged, this, [this] { showContact(); });
    connect(cmdAddContact, &QPushButton::clicked, this, &frmPreferedVendors::addContact);
    connect(cmdDeleteContact, &QPushButton::clicked, this, &frmPreferedVendors::deleteContact);
    connect(lblPicAdd, &QPushButton::clicked, this, &frmPreferedVendors::pickContactPicture);
    connect(lblPicClear, &QPushButton::clicked, this, &frmPreferedVendors::clearContactPicture);
    connect(txtEMail, &QLineEdit::textChanged, this, &frmPreferedVendors::updateTools);
    return tab;
}

QWidget *frmPreferedVendors::buildLogosTab()
{
    auto *tab = new QWidget;
    auto *layout = new QGridLayout(tab);
    auto *logoFrame = new QGroupBox(QStringLiteral("Logo"), tab);
    auto *logo = new QVBoxLayout(logoFrame);
    imgLogo = new QLabel(logoFrame);
    imgLogo->setFixedSize(200, 120);
    imgLogo->setScaledContents(true);
    cmdLoadLogo = new QPushButton(QStringLiteral("Load &Logo..."), logoFrame);
    cmdClearLogo = new QPushButton(QStringLiteral("C&lear Logo"), logoFrame);
    logo->addWidget(imgLogo);
    logo->addWidget(cmdLoadLogo);
    logo->addWidget(cmdClearLogo);
    layout->addWidget(logoFrame, 0, 0);

    auto *footerFrame = new QGroupBox(QStringLiteral("Report Footer"), tab);
    auto *footer = new QVBoxLayout(footerFrame);
    txtFooter = PageWidgets::multiLineBox(footerFrame, 255);
    cmdFont = new QPushButton(QStringLiteral("&Font..."), footerFrame);
    lblFooterSample = new QLabel(footerFrame);
    lblFooterSample->setWordWrap(true);
    footer->addWidget(txtFooter);
    footer->addWidget(cmdFont);
    footer->addWidget(lblFooterSample);
    layout->addWidget(footerFrame, 0, 1);

    controls::Validation::attach(txtFooter, [this] {
        const bool accepted = writeField(VendorStore::Field::ReportFooter, PageWidgets::text(txtFooter).trimmed());
        m_row.ReportFooter = PageWidgets::text(txtFooter).trimmed();
        showFooterSample();
        return accepted;
    });
    connect(cmdLoadLogo, &QPushButton::clicked, this, &frmPreferedVendors::pickLogo);
    connect(cmdClearLogo, &QPushButton::clicked, this, [this] {
        ErrorTrap::Run([this] {
            m_store->setLogo(m_vendorID, {});
            Module1::ShowPictureBytes(imgLogo, {});
        });
    });
    connect(cmdFont, &QPushButton::clicked, this, &frmPreferedVendors::chooseFont);
    return tab;
}

QWidget *frmPreferedVendors::buildPicturesTab()
{
    auto *tab = new QWidget;
    auto *layout = new QVBoxLayout(tab);
    lstPictures = new QListWidget(tab);
    layout->addWidget(lstPictures, 1);
    auto *buttons = new QHBoxLayout;
    cmdAddPicture = new QPushButton(QStringLiteral("&Add Picture..."), tab);
    cmdRemovePicture = new QPushButton(QStringLiteral("&Remove Picture"), tab);
    cmdViewPicture = new QPushButton(QStringLiteral("&View Picture"), tab);
    buttons->addWidget(cmdAddPicture);
    buttons->addWidget(cmdRemovePicture);
    buttons->addWidget(cmdViewPicture);
    buttons->addStretch();
    layout->addLayout(buttons);
    connect(cmdAddPicture, &QPushButton::clicked, this, &frmPreferedVendors::addPicture);
    connect(cmdRemovePicture, &QPushButton::clicked, this, &frmPreferedVendors::removePicture);
    connect(cmdViewPicture, &QPushButton::clicked, this, &frmPreferedVendors::viewPicture);
    connect(lstPictures, &QListWidget::itemDoubleClicked, this, &frmPreferedVendors::viewPicture);
    return tab;
}

void frmPreferedVendors::Display(const QVariantList &arguments)
{
    m_vendorID = arguments.value(0).toInt();
    m_myCompany = arguments.value(1).toBool();
    Page::Display(arguments);
}

void frmPreferedVendors::Load()
{
    m_deleteInProgress = false;
    m_closing = false;
    m_loading = true;
    try {
        m_db = std::make_unique<CDBConnection>();
        m_store = std::make_unique<VendorStore>(*m_db->DBConnection());
        dblTax->setDecimals(Module1::GetTaxDecimals());
        dblTip->setDecimals(Module1::GetTipDecimals());
        m_host.DisplayButtons(1286);
        m_host.SetToolTip(QStringLiteral("btnSummary"), QStringLiteral("View list of Event Professionals"));
        if (const std::optional<bool> own = m_store->isMyCompany(m_vendorID))
            m_myCompany = *own;
        PageWidgets::fillSorted(cboCity, m_store->distinctValues(VendorStore::Field::City));
        PageWidgets::fillSorted(cboState, m_store->distinctValues(VendorStore::Field::State));
        PageWidgets::fillSorted(cboRateUnits, m_store->distinctValues(VendorStore::Field::PerUnit));
        lstExpenseCategoryAssignments->clear();
        for (const ExpenseCategoryChoice &c : m_store->categories())
            lstExpenseCategoryAssignments->addEntry(c.Category, c.CategoryID);
        loadRecord();
        const QList<qint32> served = m_store->servedCategories(m_vendorID);
        for (int i = 0; i < lstExpenseCategoryAssignments->count(); ++i)
            lstExpenseCategoryAssignments->setChecked(i, served.contains(lstExpenseCategoryAssignments->entryData(i).toInt()));
        loadPictures();
    } catch (const std::exception &e) {
        MsgBox(QStringLiteral("An unexpected error has occurred while loading frmPreferedVendors\n") + QString::fromLocal8Bit(e.what()),
               vbExclamation, appinfo::ProductName());
    }
    m_loading = false;
    updateTools();
}

void frmPreferedVendors::loadRecord()
{
    const bool wasLoading = m_loading;
    m_loading = true;
    const qint32 displayedID = m_vendorID;
    if (m_myCompany)
        m_vendorID = m_store->ensureMyCompany();
    const std::optional<VendorRow> row = m_store->vendor(m_vendorID);
    if (!row) {
        m_loading = wasLoading;
        throw ado::Error(ado::ErrorNumber::General, QStringLiteral("The event professional no longer exists."));
    }
    m_row = *row;
    m_myCompany = row->MyCompany;
    tabEventPro->setTabShown(LogosTab, m_myCompany);
    if (m_myCompany) {
        lblHeader->setText(QStringLiteral("My Company"));
        PageWidgets::setText(txtFooter, row->ReportFooter);
        if (displayedID != 0)
            m_host.DisableTool(QStringLiteral("btnDelete"));
        Module1::ShowPictureBytes(imgLogo, m_store->logo(m_vendorID));
        showFooterSample();
    } else {
        lblHeader->setText(QStringLiteral("Preferred Event Professionals"));
        m_host.EnableTool(QStringLiteral("btnAdd"));
        m_host.EnableTool(QStringLiteral("btnDelete"));
    }
    txtCompanyName->setText(row->CompanyName);
    PageWidgets::setText(txtAddress, row->Address);
    cboCity->setCurrentText(row->City);
    cboState->setCurrentText(row->State);
    txtPostalCode->setText(row->PostalCode);
    txtCountry->setText(row->Country);
    PageWidgets::setText(txtSpecialties, row->Specialties);
    txtMainBusinessLine->setText(row->MainBusinessLine);
    txtMainFaxLine->setText(row->MainFaxLine);
    cncRate->setValue(row->AvgPrice);
    cboRateUnits->setCurrentText(row->PerUnit);
    dblTax->setValue(row->Tax);
    dblTip->setValue(row->Tip);
    PageWidgets::setText(txtCompanyNotes, row->Notes);
    txtWebSite->setText(row->WWW);
    loadContacts();
    m_loading = wasLoading;
}

void frmPreferedVendors::loadContacts(qint32 showContactID)
{
    lstContacts->clear();
    for (const VendorContactRow &c : m_store->contacts(m_vendorID)) {
        auto *item = new QListWidgetItem(c.displayName(), lstContacts);
        item->setData(Qt::UserRole, c.ContactID);
        if (c.ContactID == showContactID)
            lstContacts->setCurrentItem(item);
    }
    if (!lstContacts->currentItem() && lstContacts->count() > 0)
        lstContacts->setCurrentRow(0);
    showContact();
}

qint32 frmPreferedVendors::shownContactID() const
{
    const QListWidgetItem *item = lstContacts->currentItem();
    return item ? item->data(Qt::UserRole).toInt() : 0;
}

void frmPreferedVendors::showContact()
{
    const std::optional<VendorContactRow> c = m_store ? m_store->contact(shownContactID()) : std::nullopt;
    const VendorContactRow shown = c.value_or(VendorContactRow{});
    const bool has = c.has_value();
    for (QWidget *box : std::initializer_list<QWidget *>{txtTitle, txtFirstName, txtLastName, txtSuffix, txtNickname, txtJobTitle,
                                                         txtPhone, txtFax, txtMobile, txtPager, txtEMail, txtContactNotes,
                                                         lblPicAdd, lblPicClear, cmdDeleteContact})
        box->setEnabled(has);
    txtTitle->setText(shown.Title);
    txtFirstName->setText(shown.FirstName);
    txtLastName->setText(shown.LastName);
    txtSuffix->setText(shown.Suffix);
    txtNickname->setText(shown.Nickname);
    txtJobTitle->setText(shown.JobTitle);
    txtPhone->setText(shown.Phone);
    txtFax->setText(shown.Fax);
    txtMobile->setText(shown.Mobile);
    txtPager->setText(shown.Pager);
    txtEMail->setText(shown.EMail);
    PageWidgets::setText(txtContactNotes, shown.ContactNotes);
    Module1::ShowPictureBytes(imgContact, has ? m_store->contactPicture(shown.ContactID) : QByteArray());
}

void frmPreferedVendors::loadPictures()
{
    lstPictures->clear();
    for (const VendorPicRow &p : m_store->pictures(m_vendorID)) {
        const QString text = p.PicDescription.isEmpty() ? p.PicName : p.PicName + QStringLiteral(" - ") + p.PicDescription;
        auto *item = new QListWidgetItem(text, lstPictures);
        item->setData(Qt::UserRole, p.PicID);
    }
    if (lstPictures->count() > 0)
        lstPictures->setCurrentRow(0);
}

void frmPreferedVendors::showFooterSample()
{
    QFont font = lblFooterSample->font();
    if (!m_row.FontName.isEmpty())
        font.setFamily(m_row.FontName);
    if (m_row.FontSize > 0)
        font.setPointSizeF(m_row.FontSize);
    font.setBold(m_row.FontBold);
    font.setItalic(m_row.FontItalic);
    lblFooterSample->setFont(font);
    const QColor colour = QColor::fromRgb(m_row.FontColor & 0xff, (m_row.FontColor >> 8) & 0xff, (m_row.FontColor >> 16) & 0xff);
    lblFooterSample->setStyleSheet(QStringLiteral("color: %1").arg(colour.name()));
    lblFooterSample->setText(m_row.ReportFooter);
}

void frmPreferedVendors::updateTools()
{
    if (m_loading)
        return;
    if (txtEMail->text().trimmed().isEmpty())
        m_host.DisableTool(QStringLiteral("btnEMail"));
    else
        m_host.EnableTool(QStringLiteral("btnEMail"));
    if (txtWebSite->text().trimmed().isEmpty())
        m_host.DisableTool(QStringLiteral("btnInternet"));
    else
        m_host.EnableTool(QStringLiteral("btnInternet"));
}

void frmPreferedVendors::askRefresh()
{
    // A page that is closing keeps what it could write and asks nothing.
    if (m_asking || m_closing)
        return;
    m_asking = true;
    const bool refresh = MsgBox(RefreshQuestion, vbYesNo | vbExclamation, appinfo::ProductName()) == vbYes;
    m_asking = false;
    if (refresh)
        ErrorTrap::Run([this] { loadRecord(); });
}


bool frmPreferedVendors::writeField(VendorStore::Field field, const QVariant &value)
{
    if (m_loading || m_asking || !m_store)
        return true;
    bool written = false;
    if (!ErrorTrap::Run([&] { written = m_store->write(m_vendorID, field, value); }))
        return true;
    if (!written)
        askRefresh();
    return true;
}

bool frmPreferedVendors::writeContactField(VendorStore::ContactField field, const QString &value)
{
    const qint32 id = shownContactID();
    if (m_loading || m_asking || !m_store || id == 0)
        return true;
    bool written = false;
    if (!ErrorTrap::Run([&] { written = m_store->writeContact(id, field, value); }))
        return true;
    if (!written) {
        askRefresh();
        return true;
    }
    if (field == VendorStore::ContactField::FirstName || field == VendorStore::ContactField::LastName) {
        if (const auto c = m_store->contact(id))
            lstContacts->currentItem()->setText(c->displayName());
    }
    return true;
}

bool frmPreferedVendors::renameCompany()
{
    if (m_loading || !m_store)
        return true;
    if (m_asking)
        return true;
    const QString name = txtCompanyName->text().trimmed();
    if (name == m_row.CompanyName)
        return true;
    bool written = false;
    if (!ErrorTrap::Run([&] { written = m_store->write(m_vendorID, VendorStore::Field::CompanyName, name); }))
        return true;
    if (!written) {
        askRefresh();
        return true;
    }
    m_row.CompanyName = name;
    emit m_host.Changes().professionalsChanged(*m_db->DBConnection());
    return true;
}

void frmPreferedVendors::categoryChecked(int index, bool checked)
{
    if (m_loading || !isVisible())
        return;
    const qint32 categoryID = lstExpenseCategoryAssignments->entryData(index).toInt();
    ErrorTrap::Run([&] {
        if (m_store->setServed(m_vendorID, categoryID, checked))
            emit m_host.Changes().professionalsChanged(*m_db->DBConnection());
    });
}

void frmPreferedVendors::addContact()
{
    frmAddContact dialog(this);
    if (!dialog.ask())
        return;
    ErrorTrap::Run([&] {
        const qint32 id = m_store->addContact(m_vendorID, dialog.title(), dialog.firstName(), dialog.lastName(), dialog.suffix());
        loadContacts(id);
    });
}

void frmPreferedVendors::deleteContact()
{
    const qint32 id = shownContactID();
    if (id == 0)
        return;
    if (MsgBox(QStringLiteral("Are you sure that you want to delete ") + lstContacts->currentItem()->text() + QStringLiteral("?"),
               vbYesNo | vbQuestion, appinfo::ProductName())
        != vbYes)
        return;
    ErrorTrap::Run([&] {
        m_store->removeContact(id);
        loadContacts();
    });
}

void frmPreferedVendors::pickContactPicture()
{
    const qint32 id = shownContactID();
    if (id == 0)
        return;
    QString path;
    const QByteArray bytes = chooseImage(this, QStringLiteral("Select Picture"), path);
    if (bytes.isEmpty())
        return;
    ErrorTrap::Run([&] {
        m_store->setContactPicture(id, bytes);
        Module1::ShowPictureBytes(imgContact, bytes);
    });
}

void frmPreferedVendors::clearContactPicture()
{
    const qint32 id = shownContactID();
    if (id == 0)
        return;
    ErrorTrap::Run([&] {
        m_store->setContactPicture(id, {});
        Module1::ShowPictureBytes(imgContact, {});
    });
}

void frmPreferedVendors::pickLogo()
{
    QString path;
    const QByteArray bytes = chooseImage(this, QStringLiteral("Select Logo"), path);
    if (bytes.isEmpty())
        return;
    ErrorTrap::Run([&] {
        m_store->setLogo(m_vendorID, bytes);
        Module1::ShowPictureBytes(imgLogo, bytes);
    });
}

void frmPreferedVendors::chooseFont()
{
    bool ok = false;
    const QFont font = QFontDialog::getFont(&ok, lblFooterSample->font(), this, QStringLiteral("Report Footer Font"));
    if (!ok)
        return;
    const QColor colour = QColorDialog::getColor(lblFooterSample->palette().color(QPalette::WindowText), this,
                                                 QStringLiteral("Report Footer Colour"));
    using F = VendorStore::Field;
    ErrorTrap::Run([&] {
        m_store->write(m_vendorID, F::FontName, font.family());
        m_store->write(m_vendorID, F::FontSize, font.pointSizeF());
        m_store->write(m_vendorID, F::FontBold, font.bold());
        m_store->write(m_vendorID, F::FontItalic, font.italic());
        if (colour.isValid())
            m_store->write(m_vendorID, F::FontColor, colour.red() | (colour.green() << 8) | (colour.blue() << 16));
        if (const auto row = m_store->vendor(m_vendorID))
            m_row = *row;
        showFooterSample();
    });
}

void frmPreferedVendors::addPicture()
{
    QString path;
    const QByteArray bytes = chooseImage(this, QStringLiteral("Select Picture"), path);
    if (bytes.isEmpty())
        return;
    const QString description = InputBox(QStringLiteral("Enter a description of the picture."), appinfo::ProductName());
    ErrorTrap::Run([&] {
        m_store->addPicture(m_vendorID, QFileInfo(path).fileName(), description.left(100), bytes);
        loadPictures();
        lstPictures->setCurrentRow(lstPictures->count() - 1);
    });
}

void frmPreferedVendors::removePicture()
{
    const QListWidgetItem *item = lstPictures->currentItem();
    if (!item)
        return;
    if (MsgBox(QStringLiteral("Are you sure that you want to remove this picture?"), vbYesNo | vbQuestion, appinfo::ProductName()) != vbYes)
        return;
    const qint32 id = item->data(Qt::UserRole).toInt();
    ErrorTrap::Run([&] {
        m_store->removePicture(id);
        loadPictures();
    });
}

void frmPreferedVendors::viewPicture()
{
    const QListWidgetItem *item = lstPictures->currentItem();
    if (!item)
        return;
    QPixmap picture;
    if (!picture.loadFromData(m_store->picture(item->data(Qt::UserRole).toInt())))
        picture = Module1::DefaultPicture();
    controls::PictureViewer::display(picture, this);
}

void frmPreferedVendors::Add()
{
    if (!m_db)
        return;
    const QString name = frmAddEventPro::Add(*m_db->DBConnection(), this);
    if (name.isEmpty())
        return;
    m_host.RefreshEventProfessionals(groupedByCategory(), *m_db->DBConnection(), name);
}

void frmPreferedVendors::Delete()
{
    if (m_myCompany || !m_store)
        return;
    m_deleteInProgress = true;
    const QString name = txtCompanyName->text();
    const QString question = QStringLiteral("Are you sure that you want to delete the ") + name + QStringLiteral("?  ")
                             + QStringLiteral("All information about ") + name + QStringLiteral(" will be lost, and their ")
                             + QStringLiteral("quotes removed from every wedding where they are being used.")
                             + QStringLiteral("Do you want to continue?");
    if (MsgBox(question, vbYesNo | vbQuestion, appinfo::ProductName()) != vbYes) {
        m_deleteInProgress = false;
        return;
    }
    try {
        m_store->removeVendor(m_vendorID);
        m_host.RefreshEventProfessionals(groupedByCategory(), *m_db->DBConnection(), QString());
    } catch (const std::exception &e) {
        MsgBox(QString::fromLocal8Bit(e.what()), vbExclamation, appinfo::ProductName());
    }
    m_deleteInProgress = false;
}

void frmPreferedVendors::email()
{
    const QString address = txtEMail->text().trimmed();
    if (!address.isEmpty())
        shell::OpenMailTo(address);
}

void frmPreferedVendors::VisitWebSite()
{
    Module1::OpenUrlInBrowser(this, txtWebSite->text().trimmed());
}

void frmPreferedVendors::Unload()
{
    m_closing = true;
    if (!m_deleteInProgress)
        Page::Unload();
    m_store.reset();
    if (m_db)
        m_db->CloseConnection();
    m_db.reset();
}
