#pragma once

#include "VendorStore.h"
#include "fontdialog.h"
#include "shell/Page.h"

#include <array>
#include <functional>
#include <memory>

class CDBConnection;
class PageHost;
class QCheckBox;
class QGroupBox;
class QComboBox;
class QFormLayout;
class QGridLayout;
class QHBoxLayout;
class QLabel;
class QLineEdit;
class QListWidget;
class QPlainTextEdit;
class QPushButton;
namespace controls {
class CheckListBox;
class Grid;
class CurrencyField;
class DecimalField;
class NumberField;
class TabStrip;
} // namespace controls

// The record of one event professional, or of the planner's own company:
// its served categories, company fields, contacts, pictures and, for the
// own company, the logo and the footer printed on reports. Every field is
// written when the focus leaves it.
class frmPreferedVendors : public Page
{
    Q_OBJECT
public:
    explicit frmPreferedVendors(PageHost &host, QWidget *parent = nullptr);
    ~frmPreferedVendors() override;

    // Arguments: the VendorID (0 for the own company) and the own-company flag.
    void Display(const QVariantList &arguments) override;
    void Load() override;
    void Unload() override;

    void Add();
    void Delete();
    void email();
    void VisitWebSite();

    qint32 vendorID() const { return m_vendorID; }
    bool myCompany() const { return m_myCompany; }

    enum Tabs { CompanyTab, EmployeesTab, LogosTab, PicturesTab };

    QLabel *lblHeader = nullptr;
    controls::CheckListBox *lstExpenseCategoryAssignments = nullptr;
    QLineEdit *txtCompanyName = nullptr;
    controls::TabStrip *tabEventPro = nullptr;
    QPlainTextEdit *txtAddress = nullptr;
    QComboBox *cboCity = nullptr, *cboState = nullptr, *cboRateUnits = nullptr;
    QLineEdit *txtPostalCode = nullptr, *txtCountry = nullptr, *txtMainBusinessLine = nullptr, *txtMainFaxLine = nullptr;
    QLineEdit *txtWebSite = nullptr;
    controls::CurrencyField *cncRate = nullptr;
    controls::DecimalField *dblTax = nullptr, *dblTip = nullptr;
    QPlainTextEdit *txtSpecialties = nullptr, *txtCompanyNotes = nullptr;
    // Employees
    QListWidget *lstContacts = nullptr;
    QPushButton *cmdAddContact = nullptr, *cmdDeleteContact = nullptr;
    QComboBox *cboTitle = nullptr, *cboSuffix = nullptr;
    QLineEdit *txtFirstName = nullptr, *txtLastName = nullptr, *txtNickname = nullptr, *txtJobTitle = nullptr, *txtEMail = nullptr;
    controls::NumberField *lngReportOrder = nullptr;
    QGroupBox *szrPhoneNumbers = nullptr;
    QLineEdit *txtBusiness = nullptr, *txtFax = nullptr, *txtMobile = nullptr, *txtPager = nullptr;
    QPlainTextEdit *txtContactNotes = nullptr;
    QWidget *szrContactPicBackGround = nullptr;
    QLabel *szrContactPic = nullptr;
    QPushButton *lblPicAdd = nullptr, *lblPicClear = nullptr;
    // Logos
    QLineEdit *txtImageTitle = nullptr;
    QLabel *picDBImage = nullptr;
    std::array<QPushButton *, 2> cmdLogo{}; // "Select...", "Clear"
    QPlainTextEdit *txtFooter = nullptr;
    // Font name, style and size, and at 4 the colour swatch (3 is not used).
    std::array<QLineEdit *, 5> txtFont{};
    QPushButton *cmdFonts = nullptr, *cmdColor = nullptr;
    // The font dialog's flags: screen and printer fonts that look the same on both, scalable only.
    static constexpr int FooterFontFlags = 163843;
    // "Regular", "Bold", "Italic" or "Bold Italic".
    static QString FontStyleName(bool bold, bool italic);
    // The question asked when a write changed no row: the record was
    // changed or deleted by another user.
    static QString RefreshQuestion();
    // Pictures
    controls::Grid *vsfVendorPics = nullptr;
    QLabel *szrPic = nullptr;
    QPlainTextEdit *txtPicDescription = nullptr;
    // "Add", "Delete", "Change Picture", "View Full Screen".
    std::array<QPushButton *, 4> lblEdit{};
    enum PictureColumns { PicIDColumn = 1, DescriptionColumn = 3, PicNameColumn = 4 };

protected:
    bool eventFilter(QObject *watched, QEvent *event) override;

private:
    void build();
    QWidget *buildCompanyTab();
    void arrangeCompanyTab();
    void fitContactList();
    QWidget *buildEmployeesTab();
    QWidget *buildLogosTab();
    QWidget *buildPicturesTab();
    void loadRecord();
    void loadContacts(qint32 showContactID = 0);
    void addContactEntry(const QString &text, qint32 contactID);
    void EnableContactFields(bool enabled);
    void showContact();
    void loadPictures(qint32 showPicID = 0);
    void showPicture(int row);
    void updatePictureLinks();
    // Runs a picture link's action with the error trap, then sets the links.
    void pictureLink(const std::function<void()> &action);
    void ShowCompanyLogo();
    void ShowFooterFontSample();
    void prepareFontFromBoxes();
    void chooseColour();
    void updateTools();
    // Writes a company field; a row another user removed asks to refresh.
    bool writeField(VendorStore::Field field, const QVariant &value);
    bool writeContactField(VendorStore::ContactField field, const QString &value);
    bool renameCompany();
    void categoryChecked(int index, bool checked);
    void addContact();
    void deleteContact();
    void pickContactPicture();
    void clearContactPicture();
    void pickLogo();
    void chooseFont();
    void AddVendorPicture();
    void removePicture();
    void changePicture();
    qint32 shownContactID() const;
    void askRefresh();

    QGroupBox *m_categoryFrame = nullptr;
    QWidget *m_companyTab = nullptr;
    QGridLayout *m_companyGrid = nullptr;
    QGroupBox *m_addressFrame = nullptr, *m_specialtiesFrame = nullptr, *m_notesFrame = nullptr;
    QWidget *m_numbersBox = nullptr;
    QFormLayout *m_addressForm = nullptr, *m_numbersForm = nullptr;
    QWidget *m_employeesTab = nullptr;
    QHBoxLayout *m_employeesLayout = nullptr;
    QFormLayout *m_contactForm = nullptr;
    bool m_companyArranged = false;
    bool m_companySideBySide = false;

    PageHost &m_host;
    std::unique_ptr<CDBConnection> m_db;
    std::unique_ptr<VendorStore> m_store;
    qint32 m_vendorID = 0;
    bool m_myCompany = false;
    bool m_loading = false;
    bool m_deleteInProgress = false;
    bool m_asking = false;
    bool m_closing = false;
    VendorRow m_row;
    // The footer font between the font and colour dialogs.
    fontdialog::FontChoice m_font;
};
