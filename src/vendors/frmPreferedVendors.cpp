/*
 * Edits one event professional, or the user's own company, and stores each field by itself,
 * without a save step. Display keeps the record's ID, Load opens a connection and a store and
 * fills the controls, and Unload drops both. Validators and signals lead edits to writeField and
 * writeContactField, which do nothing while m_loading or m_asking is set. A write that the store
 * reports as not done leads to askRefresh, which can reload the record. The contact and picture
 * lists carry row IDs, by which details are read again on selection; renames, category changes and
 * deletions are passed on through the host.
 */
#include "frmPreferedVendors.h"

#include "frmAddContact.h"
#include "frmAddEventPro.h"
#include "frmPicView.h"
#include "core/CDBConnection.h"
#include "core/FileErrors.h"
#include "core/Module1.h"
#include "shell/ChangeNotifier.h"
#include "shell/ErrorTrap.h"
#include "shell/PageHost.h"
#include "shell/PageWidgets.h"
#include "controls/CheckListBox.h"
#include "controls/ColumnSpec.h"
#include "controls/FocusRing.h"
#include "controls/Grid.h"
#include "controls/Help.h"
#include "controls/KeyedTree.h"
#include "controls/Fields.h"
#include "controls/TabStrip.h"
#include "controls/Validation.h"
#include "controls/WholeTextTip.h"
#include "appinfo.h"
#include "colordialog.h"
#include "fontdialog.h"
#include "imagedialog.h"
#include "msgbox.h"
#include "settings.h"
#include "shell.h"

#include <QComboBox>
#include <QFile>
#include <QFileInfo>
#include <QFormLayout>
#include <QGridLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <QListWidget>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QStyleOptionFrame>
#include <QTextDocument>
#include <QVBoxLayout>

namespace {


// A maxLength of 0 sets no limit here and leaves the box at Qt's own default of 32767 characters.
QLineEdit *lineBox(QWidget *parent, int maxLength = 0)
{
    auto *box = new QLineEdit(parent);
    if (maxLength > 0)
        box->setMaxLength(maxLength);
    return box;
}

// A push button drawn flat under a hand cursor looks like a link but keeps a button's keyboard
// focus and its clicked signal, which the tabs connect to.
QPushButton *linkButton(const QString &text, QWidget *parent)
{
    auto *button = new QPushButton(text, parent);
    button->setFlat(true);
    button->setCursor(Qt::PointingHandCursor);
    controls::FocusRing::attach(button);
    return button;
}

// The width a line box needs to show the text whole: the text, the box's
// own margins and its frame.
int lineNeed(const QLineEdit *box, const QString &text)
{
    // The style adds the frame to the size by the option's lineWidth, so a box without a frame
    // must pass 0 or it would be measured too wide.
    QStyleOptionFrame option;
    option.initFrom(box);
    option.lineWidth = box->hasFrame() ? box->style()->pixelMetric(QStyle::PM_DefaultFrameWidth, &option, box) : 0;
    const QMargins margins = box->textMargins();
    // Two pixels of the box's own on each side of the text, and the cursor.
    const int width = box->fontMetrics().horizontalAdvance(text) + 4 + 1 + margins.left() + margins.right();
    return box->style()->sizeFromContents(QStyle::CT_LineEdit, &option, QSize(width, box->fontMetrics().height()), box).width();
}

// A phone number is read as a whole: its box is never narrower than the
// longest number it takes.
void fitPhoneBox(QLineEdit *box)
{
    // A limit of 25 is measured as 25 zeros. The limit has to be set before this call: with Qt's
    // default the minimum width would be that of 32767 digits.
    box->setMinimumWidth(lineNeed(box, QString(box->maxLength(), u'0')));
}

// The width a field needs to show what it holds whole (a combo box each of
// its entries); 0 for a box of several lines, whose text wraps.
int fieldNeed(const QWidget *field)
{
    // The current text is measured beside the entries because an editable combo box can hold a
    // text that is not in its list.
    if (auto *combo = qobject_cast<const QComboBox *>(field)) {
        QStringList texts{combo->currentText()};
        for (int i = 0; i < combo->count(); ++i)
            texts << combo->itemText(i);
        return PageWidgets::widthForEntries(combo, texts);
    }
    // The minimum width counts as well, so a phone box widened by fitPhoneBox keeps its full need
    // even while it is empty.
    if (auto *box = qobject_cast<const QLineEdit *>(field))
        return std::max(box->minimumWidth(), lineNeed(box, box->text()));
    return 0;
}

// The width a form needs to show its labels and every field whole.
int formNeed(const QFormLayout *form)
{
    // Labels share one column and fields the other, so the widest of each are added, while a
    // spanning row competes with that sum. Labels of 120, a spacing of 6, fields of 150 and a
    // spanning row of 200 need 276 plus the margins.
    int labels = 0, fields = 0, spanning = 0;
    for (int row = 0; row < form->rowCount(); ++row) {
        const QLayoutItem *label = form->itemAt(row, QFormLayout::LabelRole);
        const QLayoutItem *field = form->itemAt(row, QFormLayout::FieldRole);
        const QLayoutItem *both = form->itemAt(row, QFormLayout::SpanningRole);
        if (label && label->widget())
            labels = std::max(labels, label->widget()->sizeHint().width());
        if (field && field->widget())
            fields = std::max(fields, fieldNeed(field->widget()));
        // A caption that spans the row, such as the one over the web address, gives 0 from
        // fieldNeed, so its minimum size hint has to speak for it.
        if (both && both->widget())
            spanning = std::max({spanning, fieldNeed(both->widget()), both->widget()->minimumSizeHint().width()});
    }
    const QMargins margins = form->contentsMargins();
    // A style that has no single spacing reports -1 here, which must not shorten the sum.
    const int spacing = std::max(form->horizontalSpacing(), 0);
    return margins.left() + margins.right() + std::max(labels + spacing + fields, spanning);
}

// The whole text of a line box or combo box in its tip while the box is too
// narrow for it; a line box cut so shows its text from the start when a text
// is put in it, as a planner reads it.
void tipWholeText(QWidget *box)
{
    if (auto *combo = qobject_cast<QComboBox *>(box)) {
        controls::tipWholeText(combo);
    } else if (auto *edit = qobject_cast<QLineEdit *>(box)) {
        controls::tipWholeText(edit);
        // The box is both sender and context of the connection, so the connection ends with the
        // box and the captured pointer is not used after it.
        QObject::connect(edit, &QLineEdit::textChanged, edit, [edit] { controls::showFromStart(edit); });
    }
}

// The filter goes by extension alone; whether the chosen file is a picture shows only when
// pickImage loads it.
const QString ImageFilter = QStringLiteral("Image Files (*.jpg, *.bmp, *.gif)|*.jpg;*.bmp;*.gif");

// The bytes of an image file the user chooses, shown in the panel; empty
// when cancelled, and when the file is no picture, which is reported (the
// caller then stores nothing).
QByteArray pickImage(QLabel *panel, const QString &title, QString *path = nullptr)
{
    // Cancelling and a path of blanks end alike as an empty name. Callers must read the empty
    // bytes as nothing chosen, not as a wish to clear the picture.
    const std::optional<QString> chosen = imagedialog::GetImageFileName(panel->window(), title, ImageFilter);
    const QString file = chosen ? chosen->trimmed() : QString();
    if (file.isEmpty())
        return {};
    // Loading into the panel doubles as the test that the file is a picture, so it comes before
    // the bytes are read. Only the invalid picture error is answered here; others pass to the
    // caller. On success the panel shows the new picture before anything is stored.
    try {
        Module1::LoadPictureFile(panel, file);
    } catch (const ado::Error &e) {
        if (e.number() != Module1::InvalidPictureNumber)
            throw;
        MsgBox(e.description(), vbExclamation, appinfo::ProductName());
        return {};
    }
    // The file's own bytes are returned rather than the shown pixmap, so what gets stored keeps
    // the format and size of the file.
    QFile source(file);
    if (!source.open(QIODevice::ReadOnly))
        throw fileerrors::AccessError(file);
    if (path)
        *path = file;
    return source.readAll();
}

// A picture's name: its file's name without the folder and the extension.
QString pictureName(const QString &path)
{
    // Only the last extension goes: "hall.front.jpg" becomes "hall.front". A name such as "hall."
    // has an empty suffix and is kept whole, dot included.
    const QFileInfo file(path);
    return file.suffix().isEmpty() ? file.fileName() : file.completeBaseName();
}

// Asked of the settings at each call instead of being kept by the page, so Add and Delete refresh
// the tree by the grouping in force at that moment.
bool groupedByCategory()
{
    return settings::GetFlag(appinfo::SettingsName(), QStringLiteral("Options"), QStringLiteral("GroupEventProsByCategory"));
}

} // namespace

// No record is read here: the store and the connection are made in Load, which is why many
// handlers test for them before they act.
frmPreferedVendors::frmPreferedVendors(PageHost &host, QWidget *parent)
    : Page(QStringLiteral("frmPreferedVendors"), parent), m_host(host)
{
    // The controls must exist before the loop below, which reads the combo box pointers that build
    // sets.
    build();
    setOperation(QStringLiteral("Add"), [this](const QString &) { Add(); });
    setOperation(QStringLiteral("Delete"), [this](const QString &) { Delete(); });
    setOperation(QStringLiteral("email"), [this](const QString &) { email(); });
    setOperation(QStringLiteral("VisitWebSite"), [this](const QString &) { VisitWebSite(); });
    setOperation(QStringLiteral("Help"), [this](const QString &) { help::Show(m_myCompany ? help::Topic::MyCompany : help::Topic::PreferredProfessionals); });
    for (QComboBox *combo : {cboCity, cboState, cboRateUnits})
        combo->installEventFilter(this);
}

// Resizing the company tab makes it choose its arrangement again, and resizing the employees tab
// sets a new width limit for the contact list. No event is swallowed: each one goes on to the base
// class, so the watched widgets still handle it.
bool frmPreferedVendors::eventFilter(QObject *watched, QEvent *event)
{
    if (event->type() == QEvent::Resize && watched == m_companyTab)
        arrangeCompanyTab();
    if (event->type() == QEvent::Resize && watched == m_employeesTab)
        fitContactList();
    // The cast to a combo box relies on the comparison with the three combo boxes just before it;
    // a widget of another type added to the test would break it.
    if (event->type() == QEvent::KeyRelease && (watched == cboCity || watched == cboState || watched == cboRateUnits))
        Module1::ComboTypeAhead(static_cast<QComboBox *>(watched), *static_cast<QKeyEvent *>(event));
    return Page::eventFilter(watched, event);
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
    m_categoryFrame = categoryFrame;
    auto *categoryLayout = new QVBoxLayout(categoryFrame);
    lstExpenseCategoryAssignments = new controls::CheckListBox(categoryFrame);
    // The list as wide as its categories, the room beside it for the record.
    lstExpenseCategoryAssignments->setSizeAdjustPolicy(QAbstractScrollArea::AdjustToContents);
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
    // The name does not go through writeField, because renameCompany also compares it with the
    // stored name and announces the change outside the page.
    controls::Validation::attach(txtCompanyName, [this] { return renameCompany(); });

    tabEventPro = new controls::TabStrip(this);
    tabEventPro->addTab(buildCompanyTab(), QStringLiteral("&Company Information"));
    tabEventPro->addTab(buildEmployeesTab(), QStringLiteral("E&mployees"));
    tabEventPro->addTab(buildLogosTab(), QStringLiteral("&Logos"));
    tabEventPro->addTab(buildPicturesTab(), QStringLiteral("&Vendor Pictures"));
    // The pictures tab is the last one added, so its caption is found at count() - 1. A tab added
    // after it would give the grid the wrong name.
    PageWidgets::nameView(vsfVendorPics, tabEventPro->tabText(tabEventPro->count() - 1));
    right->addWidget(tabEventPro, 1);
}

// Makes the four groups of fields, has arrangeCompanyTab place them, and then attaches the
// validators that store them. The groups are put in no grid cell here, since their places depend
// on the width of the tab.
QWidget *frmPreferedVendors::buildCompanyTab()
{
    auto *tab = new QWidget;
    m_companyTab = tab;
    m_companyGrid = new QGridLayout(tab);
    m_addressFrame = new QGroupBox(QStringLiteral("Address"), tab);
    m_addressForm = new QFormLayout(m_addressFrame);
    auto *address = m_addressForm;
    txtAddress = PageWidgets::multiLineBox(m_addressFrame, 255);
    // Room for a street address of four lines; more scrolls. The notes
    // below take the height.
    txtAddress->setFixedHeight(4 * txtAddress->fontMetrics().lineSpacing() + 2 * txtAddress->frameWidth() +
                               2 * int(txtAddress->document()->documentMargin()));
    cboCity = PageWidgets::sortedCombo(m_addressFrame);
    cboState = PageWidgets::sortedCombo(m_addressFrame);
    txtPostalCode = lineBox(m_addressFrame, 10);
    txtCountry = lineBox(m_addressFrame, 50);
    address->addRow(QStringLiteral("Street Address:"), txtAddress);
    address->addRow(QStringLiteral("City:"), cboCity);
    address->addRow(QStringLiteral("State:"), cboState);
    address->addRow(QStringLiteral("Postal Code:"), txtPostalCode);
    address->addRow(QStringLiteral("Country:"), txtCountry);

    m_numbersBox = new QWidget(tab);
    m_numbersForm = new QFormLayout(m_numbersBox);
    auto *numbers = m_numbersForm;
    numbers->setContentsMargins(0, 0, 0, 0);
    txtMainBusinessLine = lineBox(m_numbersBox, 25);
    txtMainFaxLine = lineBox(m_numbersBox, 25);
    // lineBox has already set the limit of 25 that fitPhoneBox measures by.
    fitPhoneBox(txtMainBusinessLine);
    fitPhoneBox(txtMainFaxLine);
    cncRate = new controls::CurrencyField(m_numbersBox);
    cboRateUnits = PageWidgets::sortedCombo(m_numbersBox);
    dblTax = new controls::DecimalField(m_numbersBox);
    dblTip = new controls::DecimalField(m_numbersBox);
    txtWebSite = lineBox(m_numbersBox, 100);
    numbers->addRow(QStringLiteral("Main Business  Number:"), txtMainBusinessLine);
    numbers->addRow(QStringLiteral("Main Fax Number:"), txtMainFaxLine);
    numbers->addRow(QStringLiteral("Average Rate:"), cncRate);
    numbers->addRow(QStringLiteral("Per Unit:"), cboRateUnits);
    numbers->addRow(QStringLiteral("Tax Rate (%):"), dblTax);
    numbers->addRow(QStringLiteral("Tip Rate (%):"), dblTip);
    // The web address under its caption, across the column: an address is
    // longer than a number.
    auto *webCaption = new QLabel(QStringLiteral("WEB Site Address"), m_numbersBox);
    webCaption->setBuddy(txtWebSite);
    numbers->addRow(webCaption);
    numbers->addRow(txtWebSite);
    for (QWidget *box : std::initializer_list<QWidget *>{cboCity, cboState, txtPostalCode, txtCountry, cboRateUnits, txtWebSite})
        tipWholeText(box);
    // The lists' entries do not widen the page: the arrangement gives the
    // boxes the room for them where there is room.
    for (QComboBox *combo : {cboCity, cboState, cboRateUnits}) {
        combo->setSizeAdjustPolicy(QComboBox::AdjustToMinimumContentsLengthWithIcon);
        combo->setMinimumContentsLength(10);
    }

    m_specialtiesFrame = new QGroupBox(QStringLiteral("Specialties"), tab);
    txtSpecialties = PageWidgets::multiLineBox(m_specialtiesFrame, 0);
    (new QVBoxLayout(m_specialtiesFrame))->addWidget(txtSpecialties);
    m_notesFrame = new QGroupBox(QStringLiteral("Company Notes"), tab);
    txtCompanyNotes = PageWidgets::multiLineBox(m_notesFrame, 0);
    (new QVBoxLayout(m_notesFrame))->addWidget(txtCompanyNotes);
    tab->installEventFilter(this);
    // The groups have no place in the grid until this first arrangement; later ones follow the
    // tab's resize events. It reads m_categoryFrame, so build must make the category list before
    // this tab.
    arrangeCompanyTab();

    using F = VendorStore::Field;
    // The box and the field are captured by value because the validator outlives this call. The
    // text is trimmed, so blanks alone are stored as an empty text.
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
    // Besides being written, the value is handed to offerValue, so that a city typed for the first
    // time can be offered again before the next Load reads the distinct values.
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
    // The number fields pass their value rather than their text, so the store receives a number
    // whatever format the box displays.
    controls::Validation::attach(cncRate, [this] { return writeField(F::AvgPrice, QVariant::fromValue(cncRate->value())); });
    controls::Validation::attach(dblTax, [this] { return writeField(F::Tax, dblTax->value()); });
    controls::Validation::attach(dblTip, [this] { return writeField(F::Tip, dblTip->value()); });
    connect(txtWebSite, &QLineEdit::textChanged, this, &frmPreferedVendors::updateTools);
    return tab;
}

// The address and the numbers side by side where the tab has the room to
// show both whole, each column as wide as it needs and the rest shared;
// else the numbers under the address, across the tab. The specialties and
// the notes share the row below.
void frmPreferedVendors::arrangeCompanyTab()
{
    QGridLayout &grid = *m_companyGrid;
    // formNeed measures only the form, so the left and right borders of the group box are added.
    // The box's own minimum hint wins where it asks for more.
    const int addressNeed = std::max(formNeed(m_addressForm) + 2 * m_addressFrame->style()->pixelMetric(QStyle::PM_DefaultFrameWidth),
                                     m_addressFrame->minimumSizeHint().width());
    const int numbersNeed = std::max(formNeed(m_numbersForm), m_numbersBox->minimumSizeHint().width());
    const QMargins margins = grid.contentsMargins();
    // The room the tab has with the categories beside it at their own width:
    // side by side the fields may squeeze the categories, and the choice
    // must not depend on the arrangement it makes.
    const int squeezed = m_categoryFrame->width() - std::max(m_categoryFrame->sizeHint().width(), m_categoryFrame->minimumSizeHint().width());
    // If the categories ask for 200 but have been squeezed to 170, squeezed is -30 and a tab of
    // 700 counts as 670, before margins and spacing. A category frame wider than it needs adds its
    // surplus to the room in the same way.
    const int room = m_companyTab->width() + squeezed - margins.left() - margins.right() - std::max(grid.horizontalSpacing(), 0);
    // A little more than the two columns' least widths: a page held at
    // the least width of the columns side by side is too narrow for them.
    const bool sideBySide = room >= addressNeed + numbersNeed + 2 * fontMetrics().averageCharWidth();
    // The cells are filled again only at the first call or when the choice changes; a resize that
    // keeps the arrangement reaches just the stretch factors below.
    if (!m_companyArranged || sideBySide != m_companySideBySide) {
        m_companyArranged = true;
        m_companySideBySide = sideBySide;
        // removeWidget takes the groups out of the layout but leaves them alive as children of the
        // tab, so the same widgets can be put into new cells.
        for (QWidget *w : std::initializer_list<QWidget *>{m_addressFrame, m_numbersBox, m_specialtiesFrame, m_notesFrame})
            grid.removeWidget(w);
        if (sideBySide) {
            grid.addWidget(m_addressFrame, 0, 0);
            grid.addWidget(m_numbersBox, 0, 1, Qt::AlignTop);
        } else {
            grid.addWidget(m_addressFrame, 0, 0, 1, 2);
            grid.addWidget(m_numbersBox, 1, 0, 1, 2);
        }
        // Row 1 holds the numbers only when they stand under the address, so these two groups can
        // keep row 2 in both arrangements.
        grid.addWidget(m_specialtiesFrame, 2, 0);
        grid.addWidget(m_notesFrame, 2, 1);
        grid.setRowStretch(2, 1);
    }
    // Side by side the columns share the room as their needs do, so that
    // each has at least what it needs.
    grid.setColumnStretch(0, sideBySide ? std::max(addressNeed, 1) : 1);
    // The needs serve as stretch factors: 300 and 200 divide a room of 600 into 360 and 240. With
    // the groups stacked, equal factors halve the row of specialties and notes. The lower bound of
    // 1 keeps a column from losing its share.
    grid.setColumnStretch(1, sideBySide ? std::max(numbersNeed, 1) : 1);
}

// Puts the contact list with its picture on the left and the chosen contact's fields on the right.
// The fields are tied to no contact of their own: writeContactField asks the list for the current
// one at the moment of writing.
QWidget *frmPreferedVendors::buildEmployeesTab()
{
    auto *tab = new QWidget;
    m_employeesTab = tab;
    auto *layout = new QHBoxLayout(tab);
    m_employeesLayout = layout;
    // The fields reach to the tab's frame: on a narrow tab every pixel of
    // them shows more of a name.
    {
        const QMargins margins = layout->contentsMargins();
        layout->setContentsMargins(margins.left(), margins.top(), std::min(margins.right(), 3), margins.bottom());
    }
    auto *left = new QVBoxLayout;
    auto *buttons = new QHBoxLayout;
    cmdAddContact = new QPushButton(QStringLiteral("&Add"), tab);
    cmdDeleteContact = new QPushButton(QStringLiteral("&Delete"), tab);
    buttons->addWidget(cmdAddContact);
    buttons->addWidget(cmdDeleteContact);
    left->addLayout(buttons);
    auto *listCaption = new QLabel(QStringLiteral("Contacts:"), tab);
    lstContacts = new QListWidget(tab);
    PageWidgets::nameBy(listCaption, lstContacts);
    // The list as wide as its names, the fields beside it taking the rest.
    lstContacts->setSizeAdjustPolicy(QAbstractScrollArea::AdjustToContents);
    // fitContactList takes this minimum as a lower bound, so the two buttons above the list always
    // fit.
    lstContacts->setMinimumWidth(buttons->sizeHint().width());
    // A name wider than the list ends in an ellipsis, whole in its tip,
    // rather than scrolling the list sideways.
    lstContacts->setHorizontalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
    lstContacts->setTextElideMode(Qt::ElideRight);
    left->addWidget(listCaption);
    left->addWidget(lstContacts, 1);
    layout->addLayout(left);

    auto *fields = new QVBoxLayout;
    auto *form = new QFormLayout;
    m_contactForm = form;
    // Each caption beside its field, so that the room a field has is the
    // field's own.
    form->setLabelAlignment(Qt::AlignRight | Qt::AlignVCenter);
    cboTitle = PageWidgets::listCombo(tab, {QStringLiteral("Dr."), QStringLiteral("Miss"), QStringLiteral("Mr."), QStringLiteral("Mrs."),
                                            QStringLiteral("Ms.")});
    txtFirstName = lineBox(tab, 50);
    txtLastName = lineBox(tab, 50);
    cboSuffix = PageWidgets::listCombo(tab, {QStringLiteral("I"), QStringLiteral("II"), QStringLiteral("III"), QStringLiteral("Jr."),
                                             QStringLiteral("Sr.")});
    txtNickname = lineBox(tab);
    txtJobTitle = lineBox(tab);
    txtEMail = lineBox(tab);
    lngReportOrder = new controls::NumberField(tab);
    form->addRow(QStringLiteral("Title:"), cboTitle);
    form->addRow(QStringLiteral("First Name:"), txtFirstName);
    form->addRow(QStringLiteral("Last Name:"), txtLastName);
    form->addRow(QStringLiteral("Suffix:"), cboSuffix);
    form->addRow(QStringLiteral("Nickname:"), txtNickname);
    form->addRow(QStringLiteral("Job Title:"), txtJobTitle);
    form->addRow(QStringLiteral("E-Mail:"), txtEMail);
    form->addRow(QStringLiteral("Report Order"), lngReportOrder);
    fields->addLayout(form);
    szrPhoneNumbers = new QGroupBox(tab);
    auto *phones = new QFormLayout(szrPhoneNumbers);
    // As long as their columns: a shorter box would cut a stored number
    // when shown and store it cut when left.
    txtBusiness = lineBox(szrPhoneNumbers, VendorStore::PhoneLength);
    txtFax = lineBox(szrPhoneNumbers, VendorStore::PhoneLength);
    txtMobile = lineBox(szrPhoneNumbers, VendorStore::PhoneLength);
    txtPager = lineBox(szrPhoneNumbers, VendorStore::PhoneLength);
    phones->addRow(QStringLiteral("Business:"), txtBusiness);
    phones->addRow(QStringLiteral("Fax:"), txtFax);
    phones->addRow(QStringLiteral("Mobile:"), txtMobile);
    phones->addRow(QStringLiteral("Pager:"), txtPager);
    phones->setLabelAlignment(Qt::AlignRight | Qt::AlignVCenter);
    for (QLineEdit *box : {txtBusiness, txtFax, txtMobile, txtPager})
        fitPhoneBox(box);
    for (QWidget *box : std::initializer_list<QWidget *>{cboTitle, txtFirstName, txtLastName, cboSuffix, txtNickname, txtJobTitle, txtEMail})
        tipWholeText(box);
    fields->addWidget(szrPhoneNumbers);
    auto *notesCaption = new QLabel(QStringLiteral("Notes:"), tab);
    txtContactNotes = PageWidgets::multiLineBox(tab, 0);
    txtContactNotes->setLineWrapMode(QPlainTextEdit::NoWrap);
    notesCaption->setBuddy(txtContactNotes);
    fields->addWidget(notesCaption);
    fields->addWidget(txtContactNotes, 1);
    layout->addLayout(fields, 1);

    using C = VendorStore::ContactField;
    // The business number belongs to the field named Phone. Unlike the texts of the company tab,
    // these go to the store untrimmed.
    const std::initializer_list<std::pair<QWidget *, C>> written = {
        {cboTitle, C::Title},       {txtFirstName, C::FirstName}, {txtLastName, C::LastName}, {cboSuffix, C::Suffix},
        {txtNickname, C::Nickname}, {txtJobTitle, C::JobTitle},   {txtEMail, C::EMail},       {txtBusiness, C::Phone},
        {txtFax, C::Fax},           {txtMobile, C::Mobile},       {txtPager, C::Pager},       {txtContactNotes, C::ContactNotes}};
    for (const auto &[box, field] : written) {
        // Before C++20 a lambda cannot capture a structured binding, so the pair is copied into
        // plain locals.
        QWidget *b = box;
        const C f = field;
        controls::Validation::attach(box, [this, b, f] { return writeContactField(f, PageWidgets::text(b)); });
    }
    // The report order is written as it is typed, not through a validator, and a half-typed number
    // that is not valid is left unwritten. textEdited comes only from the user's typing, so
    // setValue in showContact causes no write.
    connect(lngReportOrder, &QLineEdit::textEdited, this, [this] {
        if (lngReportOrder->isBlank() || lngReportOrder->isValidValue())
            writeContactField(C::ReportOrder, QString::number(lngReportOrder->value()));
    });

    szrContactPicBackGround = new QWidget(tab);
    szrContactPicBackGround->setToolTip(QStringLiteral("Add Contact Picture"));
    auto *pictureColumn = new QVBoxLayout(szrContactPicBackGround);
    szrContactPic = new QLabel(szrContactPicBackGround);
    // The fixed size keeps a large picture from widening this column, whose minimum width is also
    // a lower bound for the contact list.
    szrContactPic->setFixedSize(120, 150);
    szrContactPic->setScaledContents(true);
    szrContactPic->setFrameShape(QFrame::Panel);
    szrContactPic->setFrameShadow(QFrame::Sunken);
    lblPicAdd = linkButton(QStringLiteral("Add"), szrContactPicBackGround);
    lblPicClear = linkButton(QStringLiteral("Clear"), szrContactPicBackGround);
    auto *links = new QHBoxLayout;
    links->addWidget(lblPicAdd);
    links->addWidget(lblPicClear);
    pictureColumn->setContentsMargins(0, 0, 0, 0);
    pictureColumn->addWidget(szrContactPic, 0, Qt::AlignHCenter);
    pictureColumn->addLayout(links);
    // The picture under the list, so that the fields keep the width.
    left->addWidget(szrContactPicBackGround);
    tab->installEventFilter(this);

    // The row also changes when the page itself fills or empties the list, so showContact has to
    // cope with there being no current entry.
    connect(lstContacts, &QListWidget::currentRowChanged, this, [this] { showContact(); });
    connect(cmdAddContact, &QPushButton::clicked, this, &frmPreferedVendors::addContact);
    connect(cmdDeleteContact, &QPushButton::clicked, this, &frmPreferedVendors::deleteContact);
    connect(lblPicAdd, &QPushButton::clicked, this, &frmPreferedVendors::pickContactPicture);
    connect(lblPicClear, &QPushButton::clicked, this, &frmPreferedVendors::clearContactPicture);
    connect(txtEMail, &QLineEdit::textChanged, this, &frmPreferedVendors::updateTools);
    return tab;
}

// The contacts' names whole where the fields beside them keep what they
// need to show theirs whole; else the fields take that and the list the
// rest, never narrower than its buttons.
void frmPreferedVendors::fitContactList()
{
    const QMargins margins = m_employeesLayout->contentsMargins();
    const int spacing = std::max(m_employeesLayout->spacing(), 0);
    const int fields = std::max(formNeed(m_contactForm), szrPhoneNumbers->minimumSizeHint().width());
    const int room = m_employeesTab->width() - margins.left() - margins.right() - spacing - fields;
    // With a tab of 600, margins and spacing of 20 and fields that need 380, the list may take
    // 200. A tab of 450 would leave it 50, so it gets its least width instead. Only the maximum is
    // set, so short names still leave the spare room to the fields.
    const int least = std::max(lstContacts->minimumWidth(), szrContactPicBackGround->minimumSizeHint().width());
    lstContacts->setMaximumWidth(std::max(least, room));
}

// The controls are built for every record, but loadRecord shows the tab and fills it only for the
// own company.
QWidget *frmPreferedVendors::buildLogosTab()
{
    auto *tab = new QWidget;
    auto *layout = new QGridLayout(tab);
    auto *logoFrame = new QGroupBox(QStringLiteral("Logo"), tab);
    auto *logo = new QGridLayout(logoFrame);
    txtImageTitle = new QLineEdit(QStringLiteral("My Company Logo"), logoFrame);
    txtImageTitle->setEnabled(false);
    logo->addWidget(PageWidgets::fieldLabel(QStringLiteral("Image Title:"), txtImageTitle, logoFrame), 0, 0);
    logo->addWidget(txtImageTitle, 0, 1);
    picDBImage = new QLabel(logoFrame);
    picDBImage->setFixedSize(240, 150);
    picDBImage->setAlignment(Qt::AlignCenter);
    picDBImage->setFrameShape(QFrame::Panel);
    picDBImage->setFrameShadow(QFrame::Sunken);
    logo->addWidget(picDBImage, 1, 0, 1, 2, Qt::AlignTop | Qt::AlignLeft);
    cmdLogo[0] = new QPushButton(QStringLiteral("Select..."), logoFrame);
    cmdLogo[1] = new QPushButton(QStringLiteral("Clear"), logoFrame);
    auto *logoButtons = new QVBoxLayout;
    logoButtons->addWidget(cmdLogo[0]);
    logoButtons->addWidget(cmdLogo[1]);
    logoButtons->addStretch();
    logo->addLayout(logoButtons, 1, 2);
    layout->addWidget(logoFrame, 0, 0);

    auto *footerFrame = new QGroupBox(QStringLiteral("Report Footer"), tab);
    auto *footer = new QGridLayout(footerFrame);
    txtFooter = PageWidgets::multiLineBox(footerFrame, 255);
    footer->addWidget(PageWidgets::fieldLabel(QStringLiteral("Footer Text:"), txtFooter, footerFrame), 0, 0, 1, 3);
    footer->addWidget(txtFooter, 1, 0, 1, 3);
    // The index decides the meaning: 0 is the name, 1 the style, 2 the size and 4 the color, while
    // 3 gets neither caption nor box. Index 4 is moved up to row 2 + 3 = 5, beside the color
    // button, so that no row stays empty.
    const char *captions[] = {"Font Name:", "Font Style:", "Font Size:", nullptr, "Font Color:"};
    for (size_t i = 0; i < txtFont.size(); ++i) {
        if (!captions[i])
            continue;
        txtFont[i] = new QLineEdit(footerFrame);
        // These boxes only display the font. They change through the two buttons, and
        // prepareFontFromBoxes reads the first three back, so their texts are also data.
        txtFont[i]->setReadOnly(true);
        txtFont[i]->setFocusPolicy(Qt::NoFocus);
        txtFont[i]->setBackgroundRole(QPalette::Button);
        const int row = 2 + int(i == 4 ? 3 : i);
        footer->addWidget(PageWidgets::fieldLabel(QString::fromLatin1(captions[i]), txtFont[i], footerFrame), row, 0);
        footer->addWidget(txtFont[i], row, 1);
    }
    txtFont[4]->setAutoFillBackground(true);
    cmdFonts = new QPushButton(QStringLiteral("Fonts"), footerFrame);
    cmdColor = new QPushButton(QStringLiteral("..."), footerFrame);
    cmdColor->setAccessibleName(QStringLiteral("Choose the color"));
    footer->addWidget(cmdFonts, 2, 2);
    footer->addWidget(cmdColor, 5, 2);
    // The footer below the logo, so that the record fits beside the
    // categories on a small screen.
    layout->addWidget(footerFrame, 1, 0);
    layout->setColumnStretch(1, 1);
    layout->setRowStretch(2, 1);

    controls::Validation::attach(txtFooter, [this] {
        writeField(VendorStore::Field::ReportFooter, PageWidgets::text(txtFooter).trimmed());
        return true;
    });
    connect(cmdLogo[0], &QPushButton::clicked, this, &frmPreferedVendors::pickLogo);
    // The empty bytes are stored first and the panel cleared afterwards, so a failed write leaves
    // the old logo on show, as it is in the database.
    connect(cmdLogo[1], &QPushButton::clicked, this, [this] {
        ErrorTrap::Run([this] {
            m_store->setLogo(m_vendorID, {});
            picDBImage->clear();
        });
    });
    connect(cmdFonts, &QPushButton::clicked, this, &frmPreferedVendors::chooseFont);
    connect(cmdColor, &QPushButton::clicked, this, &frmPreferedVendors::chooseColour);
    return tab;
}

// The grid keeps each picture's ID, name and description, with all but the name hidden. The image
// bytes stay in the database and are read one picture at a time by showPicture.
QWidget *frmPreferedVendors::buildPicturesTab()
{
    auto *tab = new QWidget;
    auto *layout = new QGridLayout(tab);
    auto *links = new QHBoxLayout;
    const char *captions[] = {"Add", "Delete", "Change Picture", "View Full Screen"};
    for (size_t i = 0; i < lblEdit.size(); ++i) {
        lblEdit[i] = linkButton(QString::fromLatin1(captions[i]), tab);
        links->addWidget(lblEdit[i]);
    }
    links->addStretch();
    layout->addLayout(links, 0, 0, 1, 2);
    vsfVendorPics = new controls::Grid(tab);
    QList<controls::ColumnSpec> columns(5);
    const char *keys[] = {"", "PicID", "VendorID", "PicDescription", "PicName"};
    for (int col = 0; col < 5; ++col) {
        columns[col].key = QString::fromLatin1(keys[col]);
        // Columns 1 to 3 are hidden and 0 to 3 are read-only, which leaves the name in column 4 as
        // the only cell the user can edit.
        columns[col].hidden = col >= 1 && col <= 3;
        columns[col].readOnly = col < 4;
    }
    columns[0].width = 200;
    columns[PicNameColumn].caption = QStringLiteral("Picture Names");
    columns[PicNameColumn].maxLength = 255;
    vsfVendorPics->setColumns(columns);
    vsfVendorPics->setEditable(true);
    vsfVendorPics->setSelectionMode(QAbstractItemView::SingleSelection);
    vsfVendorPics->setStretchLastColumn(true);
    vsfVendorPics->setMaximumWidth(260);
    layout->addWidget(vsfVendorPics, 1, 0);
    szrPic = new QLabel(tab);
    szrPic->setAlignment(Qt::AlignCenter);
    szrPic->setMinimumSize(320, 240);
    szrPic->setFrameShape(QFrame::Panel);
    szrPic->setFrameShadow(QFrame::Sunken);
    layout->addWidget(szrPic, 1, 1);
    auto *descriptionFrame = new QGroupBox(QStringLiteral("Description"), tab);
    txtPicDescription = PageWidgets::multiLineBox(descriptionFrame, 100);
    txtPicDescription->setMaximumHeight(70);
    (new QVBoxLayout(descriptionFrame))->addWidget(txtPicDescription);
    layout->addWidget(descriptionFrame, 2, 0, 1, 2);
    layout->setColumnStretch(1, 1);
    layout->setRowStretch(1, 1);

    // The captions' order above fixes these indexes: 0 adds, 1 deletes, 2 changes and 3 shows full
    // screen. updatePictureLinks relies on the same order.
    connect(lblEdit[0], &QPushButton::clicked, this, [this] { pictureLink([this] { AddVendorPicture(); }); });
    connect(lblEdit[1], &QPushButton::clicked, this, [this] { pictureLink([this] { removePicture(); }); });
    connect(lblEdit[2], &QPushButton::clicked, this, [this] { pictureLink([this] { changePicture(); }); });
    connect(lblEdit[3], &QPushButton::clicked, this, [this] { pictureLink([this] { frmPicView::DisplayPic(*szrPic, this); }); });
    // Moving between cells of one row fires this signal too; the comparison saves reading the same
    // picture from the database again.
    connect(vsfVendorPics, &controls::Grid::currentCellChanged, this,
            [this](int row, int, int previousRow, int) { if (row != previousRow) showPicture(row); });
    connect(vsfVendorPics, &controls::Grid::afterEdit, this, [this](int row, int col) {
        if (col != PicNameColumn)
            return;
        // The row number is only a place in the list and changes with a reload, so the picture is
        // named to the store by the ID in its hidden column.
        const qint32 picture = vsfVendorPics->text(row, PicIDColumn).toInt();
        bool written = false;
        if (ErrorTrap::Run([&] { written = m_store->renamePicture(picture, vsfVendorPics->text(row, col)); }) && !written)
            askRefresh();
    });
    controls::Validation::attach(txtPicDescription, [this] {
        const int row = vsfVendorPics->currentRow();
        if (m_loading || !m_store || row < 0)
            return true;
        const QString description = PageWidgets::text(txtPicDescription).trimmed();
        // showPicture takes the description from this hidden column, so without this step the old
        // text would come back when the user returns to the row.
        vsfVendorPics->setText(row, DescriptionColumn, description);
        bool written = false;
        if (ErrorTrap::Run([&] { written = m_store->describePicture(vsfVendorPics->text(row, PicIDColumn).toInt(), description); })
            && !written)
            askRefresh();
        return true;
    });
    return tab;
}

// The ID and the kind of record have to be in place when Load runs. A missing argument becomes 0
// or false.
void frmPreferedVendors::Display(const QVariantList &arguments)
{
    m_vendorID = arguments.value(0).toInt();
    m_myCompany = arguments.value(1).toBool();
    Page::Display(arguments);
}

// Fills the lists, then the record, then the category ticks and the pictures, with m_loading set
// throughout so that filling the controls writes nothing back. An error ends the sequence with a
// message and leaves what was filled until then.
void frmPreferedVendors::Load()
{
    m_deleteInProgress = false;
    m_closing = false;
    m_loading = true;
    try {
        // The store is built on this connection, so the connection comes first here and goes last
        // in Unload.
        m_db = std::make_unique<CDBConnection>();
        m_store = std::make_unique<VendorStore>(*m_db->DBConnection());
        dblTax->setDecimals(Module1::GetTaxDecimals());
        dblTip->setDecimals(Module1::GetTipDecimals());
        m_host.DisplayButtons(1286);
        m_host.SetToolTip(QStringLiteral("btnSummary"), QStringLiteral("View list of Event Professionals"));
        // The flag stored with the record, when there is one, overrides the argument given to
        // Display.
        if (const std::optional<bool> own = m_store->isMyCompany(m_vendorID))
            m_myCompany = *own;
        // The lists are filled before loadRecord sets the current texts, so that filling them
        // cannot disturb what the record shows.
        PageWidgets::fillSorted(cboCity, m_store->distinctValues(VendorStore::Field::City));
        PageWidgets::fillSorted(cboState, m_store->distinctValues(VendorStore::Field::State));
        PageWidgets::fillSorted(cboRateUnits, m_store->distinctValues(VendorStore::Field::PerUnit));
        lstExpenseCategoryAssignments->clear();
        for (const ExpenseCategoryChoice &c : m_store->categories())
            lstExpenseCategoryAssignments->addEntry(c.Category, c.CategoryID);
        loadRecord();
        // For the own company loadRecord can replace m_vendorID, so the served categories are
        // asked for only after it; earlier they could belong to the wrong ID.
        const QList<qint32> served = m_store->servedCategories(m_vendorID);
        for (int i = 0; i < lstExpenseCategoryAssignments->count(); ++i)
            lstExpenseCategoryAssignments->setChecked(i, served.contains(lstExpenseCategoryAssignments->entryData(i).toInt()));
        loadPictures();
        lblEdit[3]->setEnabled(true); // at opening the viewer stays offered, even for the empty panel
    } catch (const std::exception &e) {
        MsgBox(QStringLiteral("An unexpected error has occurred while loading frmPreferedVendors\n") + QString::fromLocal8Bit(e.what()),
               vbExclamation, appinfo::ProductName());
    }
    m_loading = false;
    // updateTools returns at once while m_loading is set, so the toolbar is brought up to date
    // here, after the flag is cleared.
    updateTools();
}

// Runs at opening and again when askRefresh is answered with yes. It puts back the former value of
// m_loading instead of clearing it, because Load calls it in the midst of its own loading.
void frmPreferedVendors::loadRecord()
{
    const bool wasLoading = m_loading;
    m_loading = true;
    // The ID the page was opened with gives way to that of the company record the store supplies,
    // and later reads and writes on the page use it.
    if (m_myCompany)
        m_vendorID = m_store->ensureMyCompany();
    const std::optional<VendorRow> row = m_store->vendor(m_vendorID);
    // The flag is put back before the throw; left set, it would make writeField skip each later
    // edit without a word.
    if (!row) {
        m_loading = wasLoading;
        throw ado::Error(ado::ErrorNumber::General, QStringLiteral("The event professional no longer exists."));
    }
    // renameCompany compares the name box with the name kept here to tell a real change from a
    // mere visit to the field.
    m_row = *row;
    m_myCompany = row->MyCompany;
    tabEventPro->setTabShown(LogosTab, m_myCompany);
    if (m_myCompany) {
        lblHeader->setText(QStringLiteral("My Company"));
        PageWidgets::setText(txtFooter, row->ReportFooter);
        // The own company is never deleted, however the page was reached.
        m_host.DisableTool(QStringLiteral("btnDelete"));
        // Starting from defaults keeps the font of an earlier load from showing through when the
        // stored name is blank. A stored size of 0 or less becomes 8.
        m_font = {};
        if (!row->FontName.trimmed().isEmpty())
            m_font.name = row->FontName;
        m_font.size = row->FontSize > 0 ? row->FontSize : 8;
        m_font.bold = row->FontBold;
        m_font.italic = row->FontItalic;
        m_font.color = row->FontColor;
        ShowCompanyLogo();
        ShowFooterFontSample();
        // A company record made just now, or renamed elsewhere, is the name
        // the home page shows from here on.
        if (row->CompanyName != m_host.companyname())
            emit m_host.Changes().companyRenamed(*m_db->DBConnection(), row->CompanyName);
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
    // The record's texts decide how the fields share the tab.
    arrangeCompanyTab();
    m_loading = wasLoading;
}

// Rebuilds the list from the database and makes the given contact current; with an ID of 0 it is
// the first entry.
void frmPreferedVendors::loadContacts(qint32 showContactID)
{
    lstContacts->clear();
    for (const VendorContactRow &c : m_store->contacts(m_vendorID))
        addContactEntry(c.displayName(), c.ContactID);
    const int shown = showContactID ? Module1::FindListItemData(lstContacts, showContactID) : 0;
    // qMax turns a negative answer of the search, for a contact that is not in the list, into the
    // first row.
    if (lstContacts->count() > 0)
        lstContacts->setCurrentRow(qMax(0, shown));
    // With no contacts the row is not set at all, so this call is what disables the fields and
    // empties the picture.
    showContact();
}

void frmPreferedVendors::addContactEntry(const QString &text, qint32 contactID)
{
    // The list keeps its entries in alphabetical order as they come.
    int row = 0;
    // Equal names are passed over, so a second one lands after the first. With Adams, Baker and
    // Clark in the list, Bell passes two entries and is inserted at row 2. Case is ignored.
    while (row < lstContacts->count() && QString::compare(lstContacts->item(row)->text(), text, Qt::CaseInsensitive) <= 0)
        ++row;
    auto *item = new QListWidgetItem(text);
    // A name the list is too narrow for shows whole in its tip.
    item->setToolTip(text);
    // The ID is the entry's only tie to its database row, and it keeps two people of the same name
    // apart.
    item->setData(Qt::UserRole, contactID);
    lstContacts->insertItem(row, item);
}

// Gives 0 when no entry is current, which the writing, deleting and picture methods treat as
// nothing to do.
qint32 frmPreferedVendors::shownContactID() const
{
    const QListWidgetItem *item = lstContacts->currentItem();
    return item ? item->data(Qt::UserRole).toInt() : 0;
}

// The Add button is not among these controls, so a company without contacts can still be given its
// first one.
void frmPreferedVendors::EnableContactFields(bool enabled)
{
    // Without a contact nothing here has a row to write to.
    for (QWidget *box : std::initializer_list<QWidget *>{lstContacts, cboTitle, txtFirstName, txtLastName, cboSuffix, txtNickname,
                                                         txtJobTitle, txtEMail, txtBusiness, txtMobile, txtPager, txtFax, szrPhoneNumbers,
                                                         txtContactNotes, cmdDeleteContact, lngReportOrder, lblPicAdd, lblPicClear})
        box->setEnabled(enabled);
}

// Reads the contact from the database at each call, so the fields show its stored state rather
// than a copy. If no row is found, the fields are disabled and the picture is emptied.
void frmPreferedVendors::showContact()
{
    const std::optional<VendorContactRow> c = m_store ? m_store->contact(shownContactID()) : std::nullopt;
    EnableContactFields(c.has_value());
    if (!c) {
        Module1::ShowPictureBytes(szrContactPic, {});
        return;
    }
    // Filling the boxes is not an edit: while the flag is set, a validator that happens to run
    // writes nothing.
    const bool wasLoading = m_loading;
    m_loading = true;
    cboTitle->setEditText(c->Title);
    txtFirstName->setText(c->FirstName);
    txtLastName->setText(c->LastName);
    cboSuffix->setEditText(c->Suffix);
    txtNickname->setText(c->Nickname);
    txtJobTitle->setText(c->JobTitle);
    txtEMail->setText(c->EMail);
    txtBusiness->setText(c->Phone);
    txtFax->setText(c->Fax);
    txtPager->setText(c->Pager);
    txtMobile->setText(c->Mobile);
    PageWidgets::setText(txtContactNotes, c->ContactNotes);
    lngReportOrder->setValue(c->ReportOrder);
    fitContactList();
    Module1::ShowPictureBytes(szrContactPic, m_store->contactPicture(c->ContactID));
    m_loading = wasLoading;
}

void frmPreferedVendors::loadPictures(qint32 showPicID)
{
    controls::Grid &g = *vsfVendorPics;
    g.beginRefresh();
    g.clearRows();
    for (const VendorPicRow &p : m_store->pictures(m_vendorID)) {
        const int row = g.addRow();
        g.setText(row, PicIDColumn, QString::number(p.PicID));
        g.setText(row, 2, QString::number(m_vendorID));
        g.setText(row, DescriptionColumn, p.PicDescription);
        g.setText(row, PicNameColumn, p.PicName);
    }
    g.endRefresh();
    const int shown = showPicID ? g.findRow(PicIDColumn, QString::number(showPicID)) : 0;
    // The current cell is taken away first, so that setting it below counts as a change of row and
    // showPicture runs even when the row number is the same as before.
    g.setCurrentCell(-1, -1);
    if (g.rowCount() > 0)
        g.setCurrentCell(qMax(0, shown), PicNameColumn);
    else
        Module1::ShowPictureBytes(szrPic, {});
    updatePictureLinks();
}

void frmPreferedVendors::showPicture(int row)
{
    // Turns away the row -1 that loadPictures sets in passing, as well as a number beyond the rows
    // the grid has.
    if (!m_store || row < 0 || row >= vsfVendorPics->rowCount())
        return;
    Module1::ShowPictureBytes(szrPic, m_store->picture(vsfVendorPics->text(row, PicIDColumn).toInt()));
    PageWidgets::setText(txtPicDescription, vsfVendorPics->text(row, DescriptionColumn));
}

// Deleting, changing, viewing and describing need a picture. Add is left enabled, as it is the way
// out of an empty list.
void frmPreferedVendors::updatePictureLinks()
{
    const bool any = vsfVendorPics->rowCount() > 0;
    for (QWidget *link : {static_cast<QWidget *>(lblEdit[1]), static_cast<QWidget *>(lblEdit[2]), static_cast<QWidget *>(lblEdit[3]),
                          static_cast<QWidget *>(txtPicDescription)})
        link->setEnabled(any);
    if (!any)
        PageWidgets::setText(txtPicDescription, QString());
}

// Runs a link's action with its errors trapped, so the steps after it still follow and match the
// links to the list. On an empty list the panel is cleared too, which removes a picture that
// pickImage showed but that was never stored.
void frmPreferedVendors::pictureLink(const std::function<void()> &action)
{
    if (!m_store)
        return;
    ErrorTrap::Run(action);
    updatePictureLinks();
    if (vsfVendorPics->rowCount() == 0)
        Module1::ShowPictureBytes(szrPic, {});
}

QString frmPreferedVendors::RefreshQuestion()
{
    return QStringLiteral(
        "The record that you are trying edit cannot be updated with your changes.  "
        "The record could be locked by another user, or may have been deleted by another user.  "
        "It is reccomended that you refresh the data on your screen.  Would you like to refresh the data?");
}

// prepareFontFromBoxes compares the style box with these very words, so a change of wording has to
// be made in both places.
QString frmPreferedVendors::FontStyleName(bool bold, bool italic)
{
    return bold && italic ? QStringLiteral("Bold Italic")
           : bold         ? QStringLiteral("Bold")
           : italic       ? QStringLiteral("Italic")
                          : QStringLiteral("Regular");
}

void frmPreferedVendors::ShowCompanyLogo()
{
    const QByteArray bytes = m_store->logo(m_vendorID);
    if (bytes.isEmpty()) {
        picDBImage->clear();
        return;
    }
    // A stored logo that cannot be shown stays stored; the default picture stands in.
    Module1::ShowPictureBytes(picDBImage, bytes);
}

void frmPreferedVendors::ShowFooterFontSample()
{
    // The name Arial stands in for a blank one in the display only and leaves m_font as it is.
    // Once shown, though, prepareFontFromBoxes reads it back, and chooseFont then stores it.
    const QString name = m_font.name.trimmed().isEmpty() ? QStringLiteral("Arial") : m_font.name;
    txtFont[0]->setText(name);
    txtFont[1]->setText(FontStyleName(m_font.bold, m_font.italic));
    txtFont[2]->setText(QString::number(m_font.size));
    const QColor colour = colordialog::FromColorNumber(m_font.color);
    // The swatch needs both roles: a line box paints its field with Base, while its background
    // role was set to Button when it was built.
    QPalette swatch = txtFont[4]->palette();
    swatch.setColor(QPalette::Base, colour);
    swatch.setColor(QPalette::Button, colour);
    txtFont[4]->setPalette(swatch);
    QFont font(name);
    font.setPointSizeF(m_font.size > 0 ? m_font.size : 8);
    font.setBold(m_font.bold);
    font.setItalic(m_font.italic);
    txtFooter->setFont(font);
    QPalette text = txtFooter->palette();
    text.setColor(QPalette::Text, colour);
    txtFooter->setPalette(text);
}

// Takes the name, style and size from the boxes that ShowFooterFontSample filled; the color stays
// as m_font has it. "Bold Italic" sets both flags and "Bold" only the first. A size that is blank,
// no number or not above 0 becomes 8.
void frmPreferedVendors::prepareFontFromBoxes()
{
    m_font.name = txtFont[0]->text();
    const QString style = txtFont[1]->text();
    m_font.bold = style == QLatin1String("Bold Italic") || style == QLatin1String("Bold");
    m_font.italic = style != QLatin1String("Regular") && style != QLatin1String("Bold");
    const double size = txtFont[2]->text().toDouble();
    m_font.size = txtFont[2]->text().trimmed().isEmpty() || size <= 0 ? 8 : size;
}

// Follows the text in the boxes, not the stored value, so the mail and web buttons react while the
// user types. Blanks count as empty.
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
    // The message box takes the focus from the edited field, which can run a validator again. With
    // m_asking set such a write returns at once, and no second question is put on top of the
    // first.
    m_asking = true;
    const bool refresh = MsgBox(RefreshQuestion(), vbYesNo | vbExclamation, appinfo::ProductName()) == vbYes;
    m_asking = false;
    if (refresh)
        ErrorTrap::Run([this] { loadRecord(); });
}


// Stores one column of the company's row. The answer is true on every path, so the user is never
// held in a field; trouble is reported through ErrorTrap or askRefresh instead.
bool frmPreferedVendors::writeField(VendorStore::Field field, const QVariant &value)
{
    if (m_loading || m_asking || !m_store)
        return true;
    // Two failures are kept apart: an error makes Run give false and ends here, while a store that
    // answers false leads to the refresh question. An error therefore does not bring that question
    // as well.
    bool written = false;
    if (!ErrorTrap::Run([&] { written = m_store->write(m_vendorID, field, value); }))
        return true;
    if (!written)
        askRefresh();
    return true;
}

bool frmPreferedVendors::writeContactField(VendorStore::ContactField field, const QString &value)
{
    // The ID is taken at the time of writing, so the contact whose text is in the field must still
    // be the current one in the list.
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
    using C = VendorStore::ContactField;
    // A change of one of these five can alter the name in the list; the other fields leave the
    // entry alone. The contact is read back so that the name is put together from what was stored.
    if (field == C::Title || field == C::FirstName || field == C::LastName || field == C::Suffix || field == C::Nickname) {
        // The entry shows the new name where it is; the next load sorts it.
        if (const auto c = m_store->contact(id)) {
            lstContacts->currentItem()->setText(c->displayName());
            lstContacts->currentItem()->setToolTip(c->displayName());
            // The edited box may now need more or less width, which changes the room left for the
            // list.
            fitContactList();
        }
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
    // Passing through the field without a change neither writes nor sends signals. As the text is
    // trimmed first, blanks added at its ends do not count as a change.
    if (name == m_row.CompanyName)
        return true;
    bool written = false;
    if (!ErrorTrap::Run([&] { written = m_store->write(m_vendorID, VendorStore::Field::CompanyName, name); }))
        return true;
    if (!written) {
        askRefresh();
        return true;
    }
    // The new name is remembered only after the write succeeded, so a failed rename still differs
    // from m_row and is tried again when the field is next validated.
    m_row.CompanyName = name;
    emit m_host.Changes().professionalsChanged(*m_db->DBConnection());
    if (m_myCompany)
        emit m_host.Changes().companyRenamed(*m_db->DBConnection(), name);
    return true;
}

void frmPreferedVendors::categoryChecked(int index, bool checked)
{
    // Load ticks the boxes through the same signal; without this test each opening of the page
    // would write the assignments back.
    if (m_loading || !isVisible())
        return;
    const qint32 categoryID = lstExpenseCategoryAssignments->entryData(index).toInt();
    ErrorTrap::Run([&] {
        // The rest of the program is told only when the store answers true.
        if (m_store->setServed(m_vendorID, categoryID, checked))
            emit m_host.Changes().professionalsChanged(*m_db->DBConnection());
    });
}

void frmPreferedVendors::addContact()
{
    // The contact is added on OK while the dialog is open: a refused one
    // keeps what was typed.
    frmAddContact dialog(this);
    qint32 id = 0;
    if (!dialog.ask([&] {
            id = m_store->addContact(m_vendorID, dialog.title(), dialog.firstName(), dialog.lastName(), dialog.suffix());
            return true;
        }))
        return;
    ErrorTrap::Run([&] {
        // The stored row is read back because the list shows its display name. The entry goes to
        // its alphabetical place, so the row to select has to be found by ID.
        const std::optional<VendorContactRow> added = m_store->contact(id);
        addContactEntry(added ? added->displayName() : QString(), id);
        lstContacts->setCurrentRow(Module1::FindListItemData(lstContacts, id));
        // Called outright too, so the fields are filled and enabled even if choosing the row
        // brought no change signal.
        showContact();
    });
}

void frmPreferedVendors::deleteContact()
{
    const qint32 id = shownContactID();
    if (id == 0)
        return;
    const QString person = (txtFirstName->text() + QLatin1Char(' ') + txtLastName->text()).trimmed();
    if (MsgBox(QStringLiteral("Are you sure that you want to remove ") + person + QStringLiteral(" from the ")
                   + QStringLiteral("list of employees for ") + txtCompanyName->text() + QStringLiteral("?"),
               vbYesNo | vbQuestion, appinfo::ProductName())
        != vbYes)
        return;
    ErrorTrap::Run([&] {
        m_store->removeContact(id);
        // The place is read before the entry is taken out, since that moves the current row.
        // takeItem gives up ownership, so the entry is deleted here. Removing row 3 then selects
        // row 2, and removing row 0 selects the entry that moved up.
        const int place = lstContacts->currentRow();
        delete lstContacts->takeItem(place);
        if (lstContacts->count() > 0) {
            lstContacts->setCurrentRow(place > 0 ? place - 1 : 0);
            showContact();
            return;
        }
        // After the last contact, showContact would only disable the fields and leave the old
        // texts in them, so they are emptied here. Clearing the e-mail box also turns off the mail
        // button through updateTools.
        for (QLineEdit *box : {txtFirstName, txtLastName, txtNickname, txtJobTitle, txtEMail, txtBusiness, txtMobile, txtFax, txtPager})
            box->clear();
        cboTitle->setEditText(QString());
        cboSuffix->setEditText(QString());
        txtContactNotes->clear();
        EnableContactFields(false);
    });
}

void frmPreferedVendors::pickContactPicture()
{
    const qint32 id = shownContactID();
    if (id == 0)
        return;
    ErrorTrap::Run([&] {
        const QByteArray bytes = pickImage(szrContactPic, QStringLiteral("Select Picture..."));
        // The panel already shows the new picture at this point. If the store did not take it and
        // the user agrees to a refresh, loadRecord reads the contacts again and with them the
        // stored picture.
        if (!bytes.isEmpty() && !m_store->setContactPicture(id, bytes))
            askRefresh();
    });
}

void frmPreferedVendors::clearContactPicture()
{
    const qint32 id = shownContactID();
    if (id == 0)
        return;
    ErrorTrap::Run([&] {
        // Empty bytes stand for no picture. The panel follows only after the store, so an error
        // leaves the picture that is still stored on show.
        m_store->setContactPicture(id, {});
        Module1::ShowPictureBytes(szrContactPic, {});
    });
}

void frmPreferedVendors::pickLogo()
{
    ErrorTrap::Run([&] {
        const QByteArray bytes = pickImage(picDBImage, QStringLiteral("Select image..."));
        // Empty bytes must not reach the store from here: setLogo is given them by the Clear
        // button to remove the logo, and cancelling would do the same.
        if (!bytes.isEmpty())
            m_store->setLogo(m_vendorID, bytes);
    });
}

void frmPreferedVendors::chooseFont()
{
    prepareFontFromBoxes();
    // Cancelling keeps the font just prepared, which is stored as it is.
    if (const std::optional<fontdialog::FontChoice> chosen = fontdialog::ChooseFont(this, m_font, FooterFontFlags))
        m_font = *chosen;
    using F = VendorStore::Field;
    // Each step goes on after a failure of the one before.
    const std::initializer_list<std::pair<F, QVariant>> columns = {
        {F::FontName, m_font.name}, {F::FontSize, m_font.size}, {F::FontBold, m_font.bold}, {F::FontItalic, m_font.italic}};
    try {
        for (const auto &[field, value] : columns)
            m_store->write(m_vendorID, field, value);
    } catch (const ado::Error &e) {
        MsgBox(e.description(), vbExclamation, appinfo::ApplicationTitle());
    }
    // Draws the sample from m_font, whether or not the writes above went through.
    ShowFooterFontSample();
}

void frmPreferedVendors::chooseColour()
{
    prepareFontFromBoxes();
    m_font.color = colordialog::ChooseColor(this, m_font.color);
    ShowFooterFontSample();
    // Only the color is stored here. The name, style and size just read from the boxes stay in
    // m_font until chooseFont writes them.
    ErrorTrap::Run([this] { m_store->write(m_vendorID, VendorStore::Field::FontColor, m_font.color); });
}

// Runs within pictureLink, which traps what the file or the store throws. The new picture is named
// after its file and has no description, and the reloaded list opens on it.
void frmPreferedVendors::AddVendorPicture()
{
    QString path;
    const QByteArray bytes = pickImage(szrPic, QStringLiteral("Select Picture..."), &path);
    if (bytes.isEmpty())
        return;
    const qint32 picture = m_store->addPicture(m_vendorID, pictureName(path), QString(), bytes);
    loadPictures(picture);
}

void frmPreferedVendors::removePicture()
{
    controls::Grid &g = *vsfVendorPics;
    const int row = g.currentRow();
    if (row < 0)
        return;
    // The picture that moves up into the place, or the one before it.
    const int shownRow = g.rowCount() <= 1 ? -1 : row == 0 ? 1 : row - 1;
    // The next picture is noted by ID before the deletion, because the reload numbers the rows
    // anew. Of three pictures, deleting the first shows the second, and deleting the third shows
    // the second as well; deleting the only one gives 0.
    const qint32 show = shownRow < 0 ? 0 : g.text(shownRow, PicIDColumn).toInt();
    m_store->removePicture(g.text(row, PicIDColumn).toInt());
    loadPictures(show);
}

void frmPreferedVendors::changePicture()
{
    const int row = vsfVendorPics->currentRow();
    if (row < 0)
        return;
    const QByteArray bytes = pickImage(szrPic, QStringLiteral("Select Picture..."));
    // The list needs no reload, as the name and the description stay and pickImage has put the new
    // picture in the panel.
    if (!bytes.isEmpty() && !m_store->replacePicture(vsfVendorPics->text(row, PicIDColumn).toInt(), bytes))
        askRefresh();
}

// Needs the connection but not the record on show, which stays as it is. An empty name from the
// dialog means that there is nothing new to refresh the tree for.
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
    // The tool button is disabled for the own company, but the operation can also be called by its
    // name, so it is refused here too.
    if (m_myCompany || !m_store)
        return;
    // While this is set, Unload skips the base class's part, in case the refresh after the
    // deletion unloads this page. It is cleared on a No as well as at the end.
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
    // The tree goes on to the professional's next neighbour, else the one
    // before, else the summary page.
    QString neighbour;
    controls::KeyedTree &tree = *m_host.tvwMain();
    const QString selected = tree.selectedKey();
    if (!selected.isEmpty()) {
        const QString parent = tree.parentKey(selected);
        // A node without a parent has the root nodes as its siblings. The neighbour is looked up
        // before the deletion, while the node still has its place: among A, B and C, deleting B
        // leads to C, deleting C leads to B, and an only node leaves the name empty.
        const QStringList siblings = parent.isEmpty() ? tree.rootKeys() : tree.childKeys(parent);
        const qsizetype place = siblings.indexOf(selected);
        if (place >= 0 && place + 1 < siblings.size())
            neighbour = tree.nodeText(siblings[place + 1]);
        else if (place > 0)
            neighbour = tree.nodeText(siblings[place - 1]);
    }
    // Both steps share one try, so the tree is not refreshed when the removal fails.
    try {
        m_store->removeVendor(m_vendorID);
        m_host.RefreshEventProfessionals(groupedByCategory(), *m_db->DBConnection(), neighbour);
    } catch (const std::exception &e) {
        MsgBox(QString::fromLocal8Bit(e.what()), vbExclamation, appinfo::ProductName());
    }
    m_deleteInProgress = false;
}

void frmPreferedVendors::email()
{
    // The address comes from the box and may be newer than the stored one; a blank one does
    // nothing.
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
    // Set before anything else, so that a write that fails while the page closes does not put the
    // refresh question.
    m_closing = true;
    if (!m_deleteInProgress)
        Page::Unload();
    // The store goes before the connection it was built on. The connection can be missing if Load
    // failed early, hence the test. Both pointers end up null, which is what late handlers check.
    m_store.reset();
    if (m_db)
        m_db->CloseConnection();
    m_db.reset();
}
