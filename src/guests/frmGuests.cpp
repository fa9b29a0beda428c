#include "frmGuests.h"

#include "appinfo.h"
#include "core/CDBConnection.h"
#include "shell/ErrorTrap.h"
#include "shell/PageWidgets.h"
#include "controls/WholeTextTip.h"
#include "controls/Fields.h"
#include "frmAddGuest.h"
#include "controls/Grid.h"
#include "GuestListBox.h"
#include "GuestText.h"
#include "core/Module1.h"
#include "msgbox.h"
#include "shell.h"
#include "domain/NameText.h"
#include "core/Screen.h"
#include "TextLimit.h"
#include "controls/Validation.h"

#include <QApplication>
#include <QCloseEvent>
#include <QComboBox>
#include <QGridLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QHeaderView>
#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <QListWidget>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QRadioButton>
#include <QShortcut>
#include <QTabWidget>
#include <QUrl>
#include <QVBoxLayout>

namespace {

using NameText::TrimBlanks;
using Column = GuestStore::GroupColumn;
using Person = GuestStore::PersonColumn;

const QString btnDelete = QStringLiteral("btnDelete");
const QString btnEMail = QStringLiteral("btnEMail");
const QStringList Titles{QStringLiteral("Dr."), QStringLiteral("Miss"), QStringLiteral("Mr."), QStringLiteral("Mrs."), QStringLiteral("Ms.")};
const QStringList Suffixes{QStringLiteral("I"), QStringLiteral("II"), QStringLiteral("III"), QStringLiteral("Jr."), QStringLiteral("Sr.")};

enum ChildMode { ByNumber = 0, ByName = 1 };

// The hourglass while a step works, the normal pointer after it, also when
// the step fails.
struct Busy
{
    Busy() { Screen::SetBusy(true); }
    ~Busy() { Screen::SetBusy(false); }
    Busy(const Busy &) = delete;
    Busy &operator=(const Busy &) = delete;
};

QComboBox *editableCombo(QWidget *parent, const QStringList &items = {})
{
    auto *combo = new QComboBox(parent);
    combo->setEditable(true);
    combo->setInsertPolicy(QComboBox::NoInsert);
    combo->setCompleter(nullptr); // the type-ahead of the key release completes
    combo->addItems(items);
    combo->setCurrentIndex(-1);
    return combo;
}

QLineEdit *limitedBox(QWidget *parent, int maxLength)
{
    auto *box = new QLineEdit(parent);
    textlimit::apply(box, maxLength);
    return box;
}

int dataOf(const QComboBox *combo)
{
    return combo->currentIndex() < 0 ? 0 : combo->currentData().toInt();
}

// Adds an item at its alphabetical place, as a sorted list does.
void addSorted(QComboBox *combo, const QString &text, const QVariant &data)
{
    int at = 0;
    while (at < combo->count() && QString::compare(combo->itemText(at), text, Qt::CaseInsensitive) <= 0)
        ++at;
    combo->insertItem(at, text, data);
}

bool askYesNo(const QString &question, int icon = vbQuestion)
{
    return MsgBox(question, vbYesNo | icon, appinfo::ProductName()) == vbYes;
}

QString fullName(const GuestPerson &p)
{
    return TrimBlanks(TrimBlanks(p.GFName) + QLatin1Char(' ') + TrimBlanks(p.GLName));
}

// The planner typed a name for this child: not only a placeholder number.
bool isNamedChild(const GuestPerson &child)
{
    return !GuestText::IsPlaceholderChildName(child.GFName);
}

} // namespace

frmGuests::frmGuests(PageHost &host, QWidget *parent) : Page(QStringLiteral("frmGuests"), parent), m_host(host)
{
    setWindowTitle(QStringLiteral("Master Guest List"));
    buildLayout();
    connectFields();
    setOperation(QStringLiteral("Add"), [this](const QString &) { Add(); });
    setOperation(QStringLiteral("Delete"), [this](const QString &) { Delete(); });
    setOperation(QStringLiteral("email"), [this](const QString &) { email(); });
}

frmGuests::~frmGuests() = default;

// ------------------------------------------------------------------ layout

void frmGuests::buildLayout()
{
    lblHeading = new QLabel(QStringLiteral("Master Guest List"), this);
    QFont headingFont = lblHeading->font();
    headingFont.setPointSizeF(13.5);
    headingFont.setBold(true);
    lblHeading->setFont(headingFont);
    lblHeading->setAutoFillBackground(true);
    QPalette headingColours = lblHeading->palette();
    headingColours.setColor(QPalette::Window, palette().color(QPalette::Active, QPalette::Highlight));
    headingColours.setColor(QPalette::WindowText, palette().color(QPalette::Active, QPalette::HighlightedText));
    lblHeading->setPalette(headingColours);
    lblHeading->setContentsMargins(8, 4, 8, 4);

    lstPGuests = new QListWidget(this);
    lstPGuests->setToolTip(QStringLiteral("Master Guest List (Alt+Up/Down)"));
    cboShowCtgry = new QComboBox(this);

    cboTitle[0] = editableCombo(this, Titles);
    txtGName[0] = limitedBox(this, 50);
    txtGName[1] = limitedBox(this, 50);
    cboSuffix[0] = editableCombo(this, Suffixes);
    cboCategory = new QComboBox(this);
    txtGName[2] = limitedBox(this, 50);
    cboRole[0] = new QComboBox(this);

    szrSignificantOther = new QGroupBox(QStringLiteral("Significant Other or Guest"), this);
    cboTitle[1] = editableCombo(szrSignificantOther, Titles);
    txtAGName[0] = limitedBox(szrSignificantOther, 50);
    txtAGName[1] = limitedBox(szrSignificantOther, 50);
    cboSuffix[1] = editableCombo(szrSignificantOther, Suffixes);
    txtAGName[2] = limitedBox(szrSignificantOther, 50);
    cboRole[1] = new QComboBox(szrSignificantOther);

    tabGuestInfo = new QTabWidget(this);
    for (QWidget *&frame : fraTabGInfo)
        frame = new QWidget(tabGuestInfo);
    tabGuestInfo->addTab(fraTabGInfo[0], QStringLiteral("Contact &Information"));
    tabGuestInfo->addTab(fraTabGInfo[1], QStringLiteral("&Children"));
    tabGuestInfo->addTab(fraTabGInfo[2], QStringLiteral("N&otes"));

    txtGAddress0 = new QPlainTextEdit(fraTabGInfo[0]);
    txtGAddress0->setVerticalScrollBarPolicy(Qt::ScrollBarAlwaysOn);
    txtGAddress0->setTabChangesFocus(true);
    txtGAddress0->setMaximumHeight(txtGAddress0->fontMetrics().lineSpacing() * 4 + 12);
    cboCity = editableCombo(fraTabGInfo[0]);
    cboState = editableCombo(fraTabGInfo[0]);
    txtGAddress1 = limitedBox(fraTabGInfo[0], 10);
    txtGAddress2 = limitedBox(fraTabGInfo[0], 50);
    txtEMail = limitedBox(fraTabGInfo[0], 75);
    szrPhoneNumbers = new QWidget(fraTabGInfo[0]);
    for (QLineEdit *&phone : txtPhone) {
        phone = limitedBox(szrPhoneNumbers, 17);
        phone->setMinimumWidth(phone->fontMetrics().horizontalAdvance(QLatin1Char('0')) * 18);
    }

    optChildren[0] = new QRadioButton(QStringLiteral("Enter number of children:"), fraTabGInfo[1]);
    optChildren[1] = new QRadioButton(QStringLiteral("Enter names of children:"), fraTabGInfo[1]);
    lngNumChildren = new controls::NumberField(fraTabGInfo[1]);
    lngNumChildren->setRange(0, 99);
    lngNumChildren->setMaxLength(2);
    lngNumChildren->setMaximumWidth(60);
    cmdChild[0] = new QPushButton(QStringLiteral("Add C&hild"), fraTabGInfo[1]);
    cmdChild[1] = new QPushButton(QStringLiteral("Dele&te Child"), fraTabGInfo[1]);
    for (QPushButton *button : cmdChild)
        button->setFocusPolicy(Qt::NoFocus); // the field being edited is not validated by them
    vsfChildren = new controls::Grid(fraTabGInfo[1]);
    vsfChildren->setColumns({QStringLiteral("GroupID"), QStringLiteral("GuestID"), QStringLiteral("Type"), QStringLiteral("Title"),
                             QStringLiteral("FirstName"), QStringLiteral("LastName"), QStringLiteral("Suffix"), QStringLiteral("GCName"),
                             QStringLiteral("Age"), QStringLiteral("RoleID")},
                            {QStringLiteral("GroupID"), QStringLiteral("GuestID"), QStringLiteral("Type"), QStringLiteral("Title"),
                             QStringLiteral("First Name"), QStringLiteral("Last Name"), QStringLiteral("Suffix"),
                             QStringLiteral("Casual Name"), QStringLiteral("Age"), QStringLiteral("Role")});
    for (int c = 0; c < 3; ++c)
        vsfChildren->setColumnHidden(c, true);
    vsfChildren->setEditable(true);
    vsfChildren->setStretchLastColumn(true);
    fitChildColumns();
    txtGNotes = new QPlainTextEdit(fraTabGInfo[2]);
    txtGNotes->setVerticalScrollBarPolicy(Qt::ScrollBarAlwaysOn);
    txtGNotes->setTabChangesFocus(true);

    auto label = [](const QString &text, QWidget *field, QWidget *parent) { return PageWidgets::fieldLabel(text, field, parent); };

    auto *left = new QVBoxLayout;
    left->addWidget(label(QStringLiteral("Master Guest List:"), lstPGuests, this));
    left->addWidget(lstPGuests, 1);
    left->addWidget(label(QStringLiteral("Show by category:"), cboShowCtgry, this));
    left->addWidget(cboShowCtgry);

    auto *primary = new QGridLayout;
    const QStringList firstCaptions{QStringLiteral("Title:"), QStringLiteral("First Name:"), QStringLiteral("Last Name"),
                                    QStringLiteral("Suffix:")};
    QWidget *firstRow[] = {cboTitle[0], txtGName[0], txtGName[1], cboSuffix[0]};
    for (int c = 0; c < 4; ++c) {
        primary->addWidget(label(firstCaptions[c], firstRow[c], this), 0, c);
        primary->addWidget(firstRow[c], 1, c);
    }
    // The role, shown whole, takes the room of the last name and the suffix.
    primary->addWidget(label(QStringLiteral("Category:"), cboCategory, this), 2, 0);
    primary->addWidget(label(QStringLiteral("Casual Name:"), txtGName[2], this), 2, 1);
    primary->addWidget(label(QStringLiteral("Role:"), cboRole[0], this), 2, 2, 1, 2);
    primary->addWidget(cboCategory, 3, 0);
    primary->addWidget(txtGName[2], 3, 1);
    primary->addWidget(cboRole[0], 3, 2, 1, 2);

    auto *other = new QGridLayout(szrSignificantOther);
    const QStringList otherCaptions{QStringLiteral("Title:"), QStringLiteral("First Name:"), QStringLiteral("Last Name:"),
                                    QStringLiteral("Suffix:")};
    QWidget *otherRow[] = {cboTitle[1], txtAGName[0], txtAGName[1], cboSuffix[1]};
    for (int c = 0; c < 4; ++c) {
        other->addWidget(label(otherCaptions[c], otherRow[c], szrSignificantOther), 0, c);
        other->addWidget(otherRow[c], 1, c);
    }
    other->addWidget(label(QStringLiteral("Casual Name:"), txtAGName[2], szrSignificantOther), 2, 0, 1, 2);
    other->addWidget(label(QStringLiteral("Role:"), cboRole[1], szrSignificantOther), 2, 2, 1, 2);
    other->addWidget(txtAGName[2], 3, 0, 1, 2);
    other->addWidget(cboRole[1], 3, 2, 1, 2);
    for (QGridLayout *grid : {primary, other})
        for (int c = 0; c < 4; ++c)
            grid->setColumnStretch(c, c == 0 || c == 3 ? 2 : 3);

    auto *contact = new QGridLayout(fraTabGInfo[0]);
    contact->addWidget(label(QStringLiteral("Street Address:"), txtGAddress0, fraTabGInfo[0]), 0, 0);
    contact->addWidget(txtGAddress0, 1, 0, 3, 2);
    contact->addWidget(label(QStringLiteral("City:"), cboCity, fraTabGInfo[0]), 4, 0);
    contact->addWidget(label(QStringLiteral("State:"), cboState, fraTabGInfo[0]), 4, 1);
    contact->addWidget(cboCity, 5, 0);
    contact->addWidget(cboState, 5, 1);
    contact->addWidget(label(QStringLiteral("Postal Code:"), txtGAddress1, fraTabGInfo[0]), 6, 0);
    contact->addWidget(label(QStringLiteral("Country:"), txtGAddress2, fraTabGInfo[0]), 6, 1);
    contact->addWidget(txtGAddress1, 7, 0);
    contact->addWidget(txtGAddress2, 7, 1);
    // The address runs to the width of the tab below the phone numbers.
    contact->addWidget(label(QStringLiteral("E-Mail:"), txtEMail, fraTabGInfo[0]), 8, 0);
    contact->addWidget(txtEMail, 9, 0, 1, 3);
    auto *phones = new QGridLayout(szrPhoneNumbers);
    const QStringList phoneCaptions{QStringLiteral("Home :"), QStringLiteral("Work:"), QStringLiteral("Mobile:"), QStringLiteral("FAX:")};
    for (int i = 0; i < 4; ++i) {
        phones->addWidget(label(phoneCaptions[i], txtPhone[i], szrPhoneNumbers), i, 0);
        phones->addWidget(txtPhone[i], i, 1);
    }
    phones->setRowStretch(4, 1);
    contact->addWidget(szrPhoneNumbers, 0, 2, 8, 1);
    contact->setRowStretch(10, 1);
    contact->setColumnStretch(0, 2);
    contact->setColumnStretch(1, 2);
    contact->setColumnStretch(2, 1);

    // A first or last name of a dozen letters at the least.
    for (QLineEdit *name : {txtGName[0], txtGName[1], txtAGName[0], txtAGName[1]})
        name->setMinimumWidth(name->fontMetrics().averageCharWidth() * 13);
    // The places other families live in may run long: their boxes are cut
    // short, the whole text in the tip, rather than widen the page.
    for (QComboBox *combo : {cboCity, cboState}) {
        combo->setSizeAdjustPolicy(QComboBox::AdjustToMinimumContentsLengthWithIcon);
        combo->setMinimumContentsLength(8);
    }

    auto *children = new QGridLayout(fraTabGInfo[1]);
    children->addWidget(optChildren[0], 0, 0);
    children->addWidget(lngNumChildren, 0, 1);
    children->addWidget(new QLabel(QStringLiteral("-- OR --"), fraTabGInfo[1]), 1, 0);
    children->addWidget(optChildren[1], 2, 0);
    children->addWidget(cmdChild[0], 2, 2);
    children->addWidget(cmdChild[1], 2, 3);
    children->addWidget(vsfChildren, 3, 0, 1, 5);
    children->setColumnStretch(4, 1);
    // The number is named by its option, the grid by its tab.
    PageWidgets::nameView(lngNumChildren, optChildren[0]->text());
    PageWidgets::nameView(vsfChildren, tabGuestInfo->tabText(1));

    auto *notes = new QVBoxLayout(fraTabGInfo[2]);
    notes->addWidget(label(QStringLiteral("Notes:"), txtGNotes, fraTabGInfo[2]));
    notes->addWidget(txtGNotes);

    auto *right = new QVBoxLayout;
    right->addLayout(primary);
    right->addWidget(szrSignificantOther);
    right->addWidget(tabGuestInfo, 1);

    auto *body = new QHBoxLayout;
    body->addLayout(left, 1);
    body->addLayout(right, 2);
    auto *page = new QVBoxLayout(this);
    page->addWidget(lblHeading);
    page->addLayout(body, 1);

    new QShortcut(QKeySequence(Qt::ALT | Qt::Key_Up), this, [this] { moveSelection(-1); }, Qt::WidgetWithChildrenShortcut);
    new QShortcut(QKeySequence(Qt::ALT | Qt::Key_Down), this, [this] { moveSelection(1); }, Qt::WidgetWithChildrenShortcut);
    controls::tipWholeTexts(this);
}

void frmGuests::connectFields()
{
    // A refused field gets the focus back from the control it went to; that
    // control's own validation must not run on the way.
    auto attach = [this](QWidget *field, std::function<bool()> handler) {
        controls::Validation::attach(field, [this, field, handler = std::move(handler)] {
            if (m_refusedField && field != m_refusedField && QApplication::focusWidget() == m_refusedField) {
                m_refusedField = nullptr;
                return true;
            }
            const bool accepted = handler();
            m_refusedField = accepted ? nullptr : field;
            return accepted;
        });
    };

    // Changed marks: any change of a box's text, typed or filled in.
    for (QLineEdit *box : {txtGName[0], txtGName[1], txtGName[2], txtAGName[0], txtAGName[1], txtAGName[2], txtGAddress1, txtGAddress2,
                           txtEMail, txtPhone[0], txtPhone[1], txtPhone[2], txtPhone[3]})
        connect(box, &QLineEdit::textChanged, this, [this, box] { m_changed.insert(box); });
    for (QComboBox *combo : {cboTitle[0], cboTitle[1], cboSuffix[0], cboSuffix[1], cboCity, cboState})
        connect(combo, &QComboBox::editTextChanged, this, [this, combo] { m_changed.insert(combo); });
    for (QPlainTextEdit *box : {txtGAddress0, txtGNotes})
        connect(box, &QPlainTextEdit::textChanged, this, [this, box] { m_changed.insert(box); });
    // The street address holds at most 255 characters.
    connect(txtGAddress0, &QPlainTextEdit::textChanged, this, [this] {
        const QString text = txtGAddress0->toPlainText();
        if (text.size() > 255) {
            QTextCursor cursor = txtGAddress0->textCursor();
            const int position = std::min(cursor.position(), 255);
            txtGAddress0->setPlainText(text.left(255));
            cursor.setPosition(position);
            txtGAddress0->setTextCursor(cursor);
        }
    });

    for (QObject *field : std::initializer_list<QObject *>{txtGName[0], txtGName[1], txtGName[2], txtAGName[0], txtAGName[1], txtAGName[2],
                                                           cboSuffix[0], cboSuffix[1], cboTitle[0], cboTitle[1], cboCity, cboState,
                                                           txtGAddress0, txtGAddress1, txtGAddress2, txtEMail, txtPhone[0], txtPhone[1],
                                                           txtPhone[2], txtPhone[3], optChildren[0], optChildren[1], lngNumChildren})
        field->installEventFilter(this);

    connect(lstPGuests, &QListWidget::currentRowChanged, this, [this](int row) {
        if (row >= 0)
            showFamily();
    });
    connect(cboShowCtgry, &QComboBox::currentIndexChanged, this, [this] { categoryFilter(); });

    for (int i = 0; i < 3; ++i) {
        attach(txtGName[i], [this, i] { return validatePrimaryName(i); });
        attach(txtAGName[i], [this, i] { return validateSecondName(i); });
    }
    for (int i = 0; i < 2; ++i) {
        attach(cboTitle[i], [this, i] { return validateTitle(i); });
        attach(cboSuffix[i], [this, i] { return validateSuffix(i); });
    }

    connect(cboRole[0], &QComboBox::activated, this, [this] { CheckGuestAllowed(true); });
    attach(cboRole[0], [this] {
        if (!m_group)
            return true;
        m_store->setPerson(m_group->primary.GuestID, {{Person::RoleID, dataOf(cboRole[0])}});
        m_group->primary.RoleID = dataOf(cboRole[0]);
        CheckGuestAllowed(true);
        return true;
    });
    attach(cboRole[1], [this] {
        if (m_second) {
            m_store->setPerson(m_second->GuestID, {{Person::RoleID, dataOf(cboRole[1])}});
            m_second->RoleID = dataOf(cboRole[1]);
        }
        return true;
    });

    attach(cboCategory, [this] {
        if (m_group)
            m_store->setGroupColumn(m_group->GroupID, Column::CategoryID, dataOf(cboCategory));
        return true;
    });
    attach(cboCity, [this] {
        if (!m_group || !changed(cboCity))
            return true;
        m_store->setGroupColumn(m_group->GroupID, Column::City, TrimBlanks(cboCity->currentText()));
        Module1::AddComboItemIfNew(cboCity, cboCity->currentText());
        return true;
    });
    attach(cboState, [this] {
        if (!m_group)
            return true;
        m_store->setGroupColumn(m_group->GroupID, Column::State, cboState->currentText());
        Module1::AddComboItemIfNew(cboState, cboState->currentText());
        return true;
    });
    attach(txtGAddress0, [this] { return writeGroupText(txtGAddress0, Column::Address, TrimBlanks(txtGAddress0->toPlainText()), true); });
    attach(txtGAddress1, [this] { return writeGroupText(txtGAddress1, Column::PostalCode, TrimBlanks(txtGAddress1->text()), true); });
    attach(txtGAddress2, [this] { return writeGroupText(txtGAddress2, Column::Country, TrimBlanks(txtGAddress2->text()), true); });
    const Column phoneColumns[] = {Column::HPhone, Column::WPhone, Column::MPhone, Column::FPhone};
    for (int i = 0; i < 4; ++i)
        attach(txtPhone[i], [this, i, column = phoneColumns[i]] { return writeGroupText(txtPhone[i], column, TrimBlanks(txtPhone[i]->text()), true); });
    attach(txtEMail, [this] { return writeGroupText(txtEMail, Column::EMail, TrimBlanks(txtEMail->text()), true); });
    connect(txtEMail, &QLineEdit::textChanged, this, [this](const QString &text) { setTool(btnEMail, !TrimBlanks(text).isEmpty()); });
    attach(txtGNotes, [this] { return writeGroupText(txtGNotes, Column::Notes, txtGNotes->toPlainText(), true); });

    for (int i = 0; i < 2; ++i)
        connect(optChildren[i], &QRadioButton::clicked, this, [this, i] { setChildMode(i); });
    connect(lngNumChildren, &QLineEdit::textChanged, this, [this] { setNamesFlags(true, true); });
    attach(lngNumChildren, [this] { return validateNumberOfChildren(); });
    connect(cmdChild[0], &QPushButton::clicked, this, [this] { addChild(); });
    connect(cmdChild[1], &QPushButton::clicked, this, [this] { deleteChild(); });
    connect(vsfChildren, &controls::Grid::validateEdit, this, &frmGuests::childEdited);
    connect(vsfChildren, &controls::Grid::afterEdit, this, &frmGuests::fitChildColumns);
}

bool frmGuests::eventFilter(QObject *watched, QEvent *event)
{
    switch (event->type()) {
    case QEvent::KeyPress: {
        const auto *key = static_cast<QKeyEvent *>(event);
        const bool character = !key->text().isEmpty();
        for (QObject *box : std::initializer_list<QObject *>{txtGName[0], txtGName[1], txtGName[2], txtAGName[0], txtAGName[1],
                                                             txtAGName[2], cboSuffix[0], cboSuffix[1]})
            if (watched == box && character)
                setNamesFlags(true, true);
        if ((watched == txtGAddress0 || watched == txtGAddress1 || watched == txtGAddress2) && character)
            setNamesFlags(true, false);
        break;
    }
    case QEvent::KeyRelease: {
        const auto *key = static_cast<QKeyEvent *>(event);
        if (watched == cboTitle[0] || watched == cboTitle[1] || watched == cboCity || watched == cboState) {
            Module1::ComboTypeAhead(static_cast<QComboBox *>(watched), *key);
            const bool title = watched == cboTitle[0] || watched == cboTitle[1];
            setNamesFlags(true, title);
        }
        break;
    }
    case QEvent::MouseButtonPress:
        if (watched == optChildren[0] || watched == optChildren[1])
            setNamesFlags(true, true);
        break;
    case QEvent::FocusIn:
        if (auto *box = qobject_cast<QLineEdit *>(watched))
            QMetaObject::invokeMethod(box, &QLineEdit::selectAll, Qt::QueuedConnection);
        else if (watched == txtGAddress0)
            QMetaObject::invokeMethod(txtGAddress0, &QPlainTextEdit::selectAll, Qt::QueuedConnection);
        break;
    case QEvent::FocusOut:
        if (watched == lngNumChildren)
            lngNumChildren->deselect();
        break;
    default:
        break;
    }
    return Page::eventFilter(watched, event);
}

void frmGuests::closeEvent(QCloseEvent *event)
{
    if (!QueryUnload())
        event->ignore();
}

void frmGuests::setTool(const QString &toolName, bool enabled)
{
    m_tools.insert(toolName, enabled);
    if (enabled)
        m_host.EnableTool(toolName);
    else
        m_host.DisableTool(toolName);
}

void frmGuests::setNamesFlags(bool formal, bool casual)
{
    m_formalNames = m_formalNames || formal;
    m_casualNames = m_casualNames || casual;
}

void frmGuests::clearNamesFlags()
{
    m_formalNames = false;
    m_casualNames = false;
}

void frmGuests::regenerateNames(qint64 GroupID, bool labelAlways)
{
    if (!labelAlways && !namesStale())
        return;
    m_names.CreateLabelForGroup(qint32(GroupID), LabelConfiguration, m_separator, m_showChildNamesAs, *m_cnn);
    if (m_formalNames)
        m_names.UpdateFamilyNames(qint32(GroupID), PaperType::Formal);
    if (m_casualNames)
        m_names.UpdateFamilyNames(qint32(GroupID), 2);
}

// ---------------------------------------------------------------- loading

void frmGuests::Load()
{
    std::optional<Busy> busy(std::in_place);
    clearNamesFlags();
    m_cnn = std::make_unique<CDBConnection>();
    m_store = std::make_unique<GuestStore>(*m_cnn->DBConnection());
    const EventNameFormat format = m_store->eventNameFormat(m_EventID);
    m_separator = format.Separator;
    m_showChildNamesAs = format.ShowChildNamesAs;
    m_roles = m_store->roles(m_EventTypeID);

    const QSignalBlocker blockCity(cboCity), blockState(cboState);
    cboCity->addItems(m_store->distinctCities());
    cboState->addItems(m_store->distinctStates());
    const QList<GuestCategory> categories = m_store->categories(m_EventTypeID);
    cboCategory->addItem(QString(), 0);
    for (const GuestCategory &c : categories)
        addSorted(cboCategory, c.Category, c.CategoryID);
    // A category's and a role's name shown whole.
    PageWidgets::fitToEntries(cboCategory);
    for (QComboBox *role : cboRole)
        role->addItem(QString(), 0);
    for (const GuestRole &r : m_roles) {
        addSorted(cboRole[0], r.Role, r.RoleID);
        cboRole[1]->addItem(r.Role, r.RoleID);
    }
    for (QComboBox *role : cboRole)
        PageWidgets::fitToEntries(role);
    {
        const QSignalBlocker block(cboShowCtgry);
        for (const GuestCategory &c : categories)
            addSorted(cboShowCtgry, c.Category, c.CategoryID);
        addSorted(cboShowCtgry, QString(), 0);
        addSorted(cboShowCtgry, QStringLiteral("All"), -1);
        PageWidgets::fitToEntries(cboShowCtgry);
        cboShowCtgry->setCurrentIndex(cboShowCtgry->findData(-1));
    }
    busy.reset();
    categoryFilter();
}

bool frmGuests::QueryUnload()
{
    if (!m_cnn)
        return true;
    try {
        if (!controls::Validation::validateFocused(this))
            return false;
        if (lstPGuests->currentRow() >= 0)
            regenerateNames(selectedGroupID(), true);
        clearNamesFlags();
        m_cnn->CloseConnection();
    } catch (const ado::Error &) {
        return false;
    }
    m_store.reset();
    m_cnn.reset();
    return true;
}

void frmGuests::Unload()
{
    if (!m_cnn)
        return;
    try {
        controls::Validation::validateFocused(this);
    } catch (const ado::Error &) {
        // The edit was not written; the page goes all the same.
    }
    try {
        if (lstPGuests->currentRow() >= 0)
            regenerateNames(selectedGroupID(), true);
    } catch (const ado::Error &e) {
        // The page goes all the same; the planner learns the texts are stale.
        ErrorTrap::Show(e);
    }
    clearNamesFlags();
    try {
        m_cnn->CloseConnection();
    } catch (const ado::Error &) {
    }
    m_store.reset();
    m_cnn.reset();
}

// ------------------------------------------------------ the list and family

qint64 frmGuests::selectedGroupID() const
{
    return GuestListBox::GroupIDOf(lstPGuests, lstPGuests->currentRow());
}

void frmGuests::categoryFilter()
{
    const Busy busy;
    if (namesStale() && m_group)
        regenerateNames(m_group->GroupID, false);
    clearNamesFlags();
    tabGuestInfo->setCurrentIndex(0);
    const int filter = cboShowCtgry->currentIndex() < 0 ? -1 : cboShowCtgry->currentData().toInt();
    {
        const QSignalBlocker block(lstPGuests);
        Module1::FillGuestList(lstPGuests, m_cnn->DBConnection(), m_EventID, 0, filter);
        GuestListBox::Sort(lstPGuests);
        lstPGuests->setCurrentRow(-1);
    }
    if (lstPGuests->count() == 0) {
        m_group.reset();
        emptyFamilyFields();
        enableFamilyFields(false);
        setTool(btnEMail, false);
    } else {
        enableFamilyFields(true);
        cboCategory->setEnabled(filter == -1);
        selectEntry(0);
    }
    setTool(btnDelete, lstPGuests->count() > 0);
}

void frmGuests::selectEntry(int index)
{
    {
        const QSignalBlocker block(lstPGuests);
        lstPGuests->setCurrentRow(index);
    }
    showFamily();
}

void frmGuests::enableFamilyFields(bool enabled)
{
    for (QWidget *w : std::initializer_list<QWidget *>{lstPGuests, cboTitle[0], txtGName[0], txtGName[1], txtGName[2], cboSuffix[0],
                                                       cboRole[0], cboCategory, fraTabGInfo[0], tabGuestInfo, szrSignificantOther,
                                                       cboTitle[1], txtAGName[0], txtAGName[1], txtAGName[2], cboSuffix[1],
                                                       szrPhoneNumbers})
        w->setEnabled(enabled);
}

void frmGuests::emptyFamilyFields()
{
    for (QLineEdit *box : {txtGName[0], txtGName[1], txtGName[2], txtAGName[0], txtAGName[1], txtAGName[2], txtGAddress1, txtGAddress2,
                           txtEMail, txtPhone[0], txtPhone[1], txtPhone[2], txtPhone[3]})
        box->clear();
    for (QComboBox *combo : {cboTitle[0], cboTitle[1], cboSuffix[0], cboSuffix[1], cboCity, cboState})
        combo->setEditText(QString());
    txtGAddress0->clear();
    txtGNotes->clear();
    cboCategory->setCurrentIndex(-1);
    for (QComboBox *role : cboRole) {
        const QSignalBlocker block(role);
        role->setCurrentIndex(-1);
    }
}

void frmGuests::showFamily()
{
    std::optional<Busy> busy(std::in_place);
    try {
        if (namesStale() && m_group)
            regenerateNames(m_group->GroupID, false);
        clearNamesFlags();
        const qint64 groupID = selectedGroupID();
        m_second = m_store->secondPerson(groupID);
        m_secondOpen = true;
        m_group = m_store->group(groupID);
        if (m_group) {
            const GuestPerson &p = m_group->primary;
            cboTitle[0]->setEditText(p.GTitle);
            txtGName[0]->setText(p.GFName);
            txtGName[1]->setText(p.GLName);
            cboSuffix[0]->setEditText(p.GSuffix);
            txtGName[2]->setText(p.GCName);
            cboCategory->setCurrentIndex(cboCategory->findData(m_group->CategoryID));
            txtGAddress0->setPlainText(m_group->Address);
            cboCity->setEditText(m_group->City);
            cboState->setEditText(m_group->State);
            txtGAddress1->setText(m_group->PostalCode);
            txtGAddress2->setText(m_group->Country);
            txtPhone[0]->setText(m_group->HPhone);
            txtPhone[1]->setText(m_group->WPhone);
            txtPhone[2]->setText(m_group->MPhone);
            txtPhone[3]->setText(m_group->FPhone);
            txtEMail->setText(m_group->EMail);
            setTool(btnEMail, !txtEMail->text().isEmpty());
            {
                const QSignalBlocker block(cboRole[0]);
                cboRole[0]->setCurrentIndex(Module1::FindComboItemData(cboRole[0], p.RoleID));
            }
            CheckGuestAllowed(false);
            txtGNotes->setPlainText(m_group->Notes);
        }
        {
            const QSignalBlocker block(cboRole[1]);
            if (m_second && !m_second->GuestOf) {
                cboTitle[1]->setEditText(m_second->GTitle);
                txtAGName[0]->setText(m_second->GFName);
                txtAGName[1]->setText(m_second->GLName);
                txtAGName[2]->setText(m_second->GCName);
                cboSuffix[1]->setEditText(m_second->GSuffix);
                cboRole[1]->setCurrentIndex(Module1::FindComboItemData(cboRole[1], m_second->RoleID));
                cboRole[1]->setEnabled(true);
            } else {
                cboTitle[1]->setEditText(QString());
                for (QLineEdit *box : txtAGName)
                    box->clear();
                cboSuffix[1]->setEditText(QString());
                cboRole[1]->setCurrentIndex(Module1::FindComboItemData(cboRole[1], 0));
                cboRole[1]->setEnabled(false);
            }
        }
        for (QLineEdit *box : findChildren<QLineEdit *>())
            controls::showFromStart(box);
        m_children = m_store->children(groupID);
        if (m_group) {
            const int mode = m_group->ChildFlag != 0 ? ByName : ByNumber;
            optChildren[mode]->setChecked(true);
            setChildMode(mode);
        }
        clearNamesFlags();
    } catch (const ado::Error &e) {
        busy.reset();
        MsgBox(e.description(), vbCritical, appinfo::ProductName());
    }
}

void frmGuests::replaceEntry()
{
    const qint64 groupID = selectedGroupID();
    const QString text = m_store->familyListText(groupID);
    int index = 0;
    {
        const QSignalBlocker block(lstPGuests);
        delete lstPGuests->takeItem(lstPGuests->currentRow());
        index = GuestListBox::InsertSorted(lstPGuests, text, groupID);
    }
    selectEntry(index);
}

// Rewrites the selected entry's text and place without showing the family
// again (the role rule runs while the family is being shown).
void frmGuests::refreshEntryText()
{
    const qint64 groupID = selectedGroupID();
    const QSignalBlocker block(lstPGuests);
    delete lstPGuests->takeItem(lstPGuests->currentRow());
    lstPGuests->setCurrentRow(GuestListBox::InsertSorted(lstPGuests, m_store->familyListText(groupID), groupID));
}

void frmGuests::moveSelection(int step)
{
    QWidget *had = focusWidget();
    if (!controls::Validation::validateFocused(this))
        return;
    const int next = lstPGuests->currentRow() + step;
    if (lstPGuests->count() > 0 && next >= 0 && next < lstPGuests->count())
        selectEntry(next);
    if (had && had->isEnabled() && had->isVisible())
        had->setFocus(Qt::ShortcutFocusReason);
    else
        txtGAddress0->setFocus(Qt::ShortcutFocusReason);
}

// ------------------------------------------------- names, titles, suffixes

QString frmGuests::companionFirstName() const
{
    return GuestText::CompanionFirstName(cboTitle[0]->currentText(), txtGName[0]->text());
}

QString frmGuests::companionLastName() const
{
    return GuestText::CompanionLastName(txtGName[1]->text(), cboSuffix[0]->currentText());
}

void frmGuests::writeCompanionTexts()
{
    if (m_second && m_second->GuestOf) {
        m_store->setPerson(m_second->GuestID, {{Person::GFName, companionFirstName()}, {Person::GLName, companionLastName()}});
        m_second = m_store->person(m_second->GuestID);
    }
}

void frmGuests::reloadFamily()
{
    m_group = m_store->group(m_group->GroupID);
    m_second = m_store->secondPerson(m_group->GroupID);
}

bool frmGuests::validatePrimaryName(int index)
{
    if (index < 2 && TrimBlanks(txtGName[0]->text()).isEmpty() && TrimBlanks(txtGName[1]->text()).isEmpty()) {
        MsgBox(QStringLiteral("A person must have at least a first name or a last name!"), vbInformation, appinfo::ProductName());
        return false;
    }
    if (!txtGName[index]->isEnabled() || !changed(txtGName[index]) || !m_group)
        return true;
    const QString text = txtGName[index]->text();
    const QString trimmed = TrimBlanks(text);
    GuestPerson &primary = m_group->primary;
    if (index == 0) {
        if (text == primary.GFName)
            return true;
        m_store->setPerson(primary.GuestID, {{Person::GFName, trimmed}});
    } else if (index == 1) {
        if (text == primary.GLName)
            return true;
        const QString oldLast = primary.GLName;
        m_store->setPerson(primary.GuestID, {{Person::GLName, trimmed}});
        if (m_second) {
            if (m_second->GLName == oldLast) {
                m_store->setPerson(m_second->GuestID, {{Person::GLName, trimmed}});
                if (!m_second->GuestOf)
                    txtAGName[1]->setText(trimmed);
            }
            writeCompanionTexts();
        }
        for (GuestPerson &child : m_children) {
            if (child.GLName == oldLast) {
                m_store->setPerson(child.GuestID, {{Person::GLName, trimmed}});
                child.GLName = trimmed;
            }
        }
        if (optChildren[ByName]->isChecked())
            fillChildrenGrid();
    } else {
        m_store->setPerson(primary.GuestID, {{Person::GCName, trimmed}});
    }
    reloadFamily();
    replaceEntry();
    return true;
}

bool frmGuests::validateSecondName(int index)
{
    if (lstPGuests->currentRow() < 0 || !changed(txtAGName[index]) || !m_group)
        return true;
    const QString first = TrimBlanks(txtAGName[0]->text());
    const QString last = TrimBlanks(txtAGName[1]->text());
    if (!first.isEmpty() || !last.isEmpty()) {
        if (!m_second)
            m_second = m_store->person(m_store->addPerson(selectedGroupID(), GuestPerson::Other, {}));
        const bool companion = m_second->GuestOf;
        if (index == 0) {
            m_store->setPerson(m_second->GuestID, {{Person::GFName, first}});
            if (TrimBlanks(txtAGName[2]->text()).isEmpty()) {
                txtAGName[2]->setText(first);
                m_store->setPerson(m_second->GuestID, {{Person::GCName, first}});
            }
        } else if (index == 1) {
            m_store->setPerson(m_second->GuestID, {{Person::GLName, last}});
            if (companion)
                m_store->setPerson(m_second->GuestID, {{Person::GFName, QString()}, {Person::GCName, QString()}});
        } else {
            m_store->setPerson(m_second->GuestID, {{Person::GCName, TrimBlanks(txtAGName[2]->text())}});
            if (companion)
                m_store->setPerson(m_second->GuestID, {{Person::GFName, QString()}, {Person::GLName, QString()}});
        }
        m_store->setPerson(m_second->GuestID, {{Person::GuestOf, false}});
        m_second = m_store->person(m_second->GuestID);
        cboRole[1]->setEnabled(true);
    } else if (m_second && !m_second->GuestOf) {
        if (m_store->primaryInvitations(m_second->GuestID) > 0
            && !askYesNo(QStringLiteral("A person requires at least a first name or a last name.  ")
                             + QStringLiteral("This person has been invited to some of your parties.  You will lose ")
                             + QStringLiteral("all RSVP and gift information about this person.  Do you want to continue?"),
                         vbInformation))
            return false;
        m_store->deletePerson(m_second->GuestID);
        const qint64 id = m_store->addPerson(selectedGroupID(), GuestPerson::Other,
                                             {{Person::GTitle, QString()}, {Person::GFName, companionFirstName()},
                                              {Person::GLName, companionLastName()}, {Person::GSuffix, QString()},
                                              {Person::GCName, GuestText::CompanionCasualName()}, {Person::GuestOf, true}});
        m_second = m_store->person(id);
        cboTitle[1]->setEditText(QString());
        txtAGName[2]->clear();
        cboSuffix[1]->setEditText(QString());
        {
            const QSignalBlocker block(cboRole[1]);
            cboRole[1]->setCurrentIndex(Module1::FindComboItemData(cboRole[1], 0));
        }
        cboRole[1]->setEnabled(false);
    }
    if (m_store->familyListText(selectedGroupID()) != lstPGuests->currentItem()->text())
        replaceEntry();
    return true;
}

bool frmGuests::validateTitle(int index)
{
    if (!changed(cboTitle[index]) || !m_group)
        return true;
    const QString title = TrimBlanks(cboTitle[index]->currentText());
    if (index == 0) {
        m_store->setPerson(m_group->primary.GuestID, {{Person::GTitle, title}});
        m_group->primary.GTitle = title;
        writeCompanionTexts();
        return true;
    }
    if (lstPGuests->currentRow() < 0)
        return true;
    if (!m_second)
        m_second = m_store->person(m_store->addPerson(selectedGroupID(), GuestPerson::Other, {}));
    m_store->setPerson(m_second->GuestID, {{Person::GTitle, title}});
    if (txtAGName[1]->text().isEmpty() && cboTitle[1]->currentText() == QLatin1String("Mrs.")) {
        const QString last = TrimBlanks(txtGName[1]->text());
        txtAGName[1]->setText(last);
        m_store->setPerson(m_second->GuestID, {{Person::GLName, last}});
    }
    m_second = m_store->person(m_second->GuestID);
    return true;
}

bool frmGuests::validateSuffix(int index)
{
    if (!changed(cboSuffix[index]) || !m_group)
        return true;
    const QString suffix = TrimBlanks(cboSuffix[index]->currentText());
    if (index == 0) {
        m_store->setPerson(m_group->primary.GuestID, {{Person::GSuffix, suffix}});
        writeCompanionTexts();
    } else if (m_second) {
        m_store->setPerson(m_second->GuestID, {{Person::GSuffix, suffix}});
    }
    reloadFamily();
    replaceEntry();
    return true;
}

// --------------------------------------------------------- roles, companion

void frmGuests::CheckGuestAllowed(bool chosenByUser)
{
    if (!m_secondOpen || lstPGuests->currentRow() < 0 || !m_group)
        return;
    const qint32 roleID = dataOf(cboRole[0]);
    if (m_roles.isEmpty())
        return;
    const auto role = std::find_if(m_roles.cbegin(), m_roles.cend(), [roleID](const GuestRole &r) { return r.RoleID == roleID; });
    if (role != m_roles.cend() && role->NoGuestAllowed) {
        if (m_second) {
            // A named significant other goes only after the planner agreed.
            if (!m_second->GuestOf
                && !askYesNo(QStringLiteral("The role %1 does not allow a guest.  ").arg(role->Role) + fullName(*m_second)
                             + QStringLiteral(" will be removed from this family, with all RSVP, seating and meal information about ")
                             + QStringLiteral("this person.  Do you want to continue?"))) {
                if (chosenByUser) {
                    const QSignalBlocker block(cboRole[0]);
                    cboRole[0]->setCurrentIndex(Module1::FindComboItemData(cboRole[0], m_group->primary.RoleID));
                }
                return;
            }
            const bool named = !m_second->GuestOf;
            m_store->deletePerson(m_second->GuestID);
            m_second.reset();
            if (named)
                refreshEntryText();
        }
        cboTitle[1]->setEditText(QString());
        for (QLineEdit *box : txtAGName)
            box->clear();
        cboSuffix[1]->setEditText(QString());
        {
            const QSignalBlocker block(cboRole[1]);
            cboRole[1]->setCurrentIndex(Module1::FindComboItemData(cboRole[1], 0));
        }
        cboRole[1]->setEnabled(false);
        szrSignificantOther->setEnabled(false);
        return;
    }
    if (!m_second) {
        const qint64 id = m_store->addPerson(selectedGroupID(), GuestPerson::Other,
                                             {{Person::GuestOf, true}, {Person::GFName, companionFirstName()},
                                              {Person::GLName, companionLastName()}});
        m_second = m_store->person(id);
    }
    szrSignificantOther->setEnabled(true);
}

// ------------------------------------------------------------------ children

QString frmGuests::childRoleList() const
{
    QStringList entries{QStringLiteral("#0; ")};
    for (const GuestRole &r : m_roles)
        entries << QStringLiteral("#%1;%2").arg(r.RoleID).arg(r.Role);
    return entries.join(QLatin1Char('|'));
}

// The columns as wide as their captions and texts (the age among them) at
// every fill and edit, the last taking the room left: a narrow page scrolls
// the grid rather than cut them.
void frmGuests::fitChildColumns()
{
    vsfChildren->autoSizeColumns(3, vsfChildren->columnCount() - 1, 240);
}

void frmGuests::fillChildrenGrid()
{
    vsfChildren->clearRows();
    vsfChildren->setColumnComboList(vsfChildren->colIndex(QStringLiteral("Title")), QStringLiteral("|Mr.|Miss|Ms."));
    const int roleColumn = vsfChildren->colIndex(QStringLiteral("RoleID"));
    vsfChildren->setColumnComboList(roleColumn, childRoleList());
    for (const GuestPerson &c : m_children) {
        const int row = vsfChildren->addRow({QString::number(c.GroupID), QString::number(c.GuestID), QString::number(c.Type), c.GTitle, c.GFName,
                                             c.GLName, c.GSuffix, c.GCName, QString::number(c.Age), QString()});
        vsfChildren->setCellValue(row, roleColumn, c.RoleID);
    }
    fitChildColumns();
}

void frmGuests::setChildMode(int mode)
{
    if (!m_group)
        return;
    if (mode == ByName) {
        lngNumChildren->setEnabled(false);
        lngNumChildren->setValue(0);
        cmdChild[0]->setEnabled(true);
        vsfChildren->setEnabled(true);
        fillChildrenGrid();
        cmdChild[1]->setEnabled(vsfChildren->rowCount() > 0);
    } else {
        lngNumChildren->setEnabled(true);
        cmdChild[0]->setEnabled(false);
        cmdChild[1]->setEnabled(false);
        vsfChildren->clearRows();
        vsfChildren->setEnabled(false);
        lngNumChildren->setValue(m_children.size());
    }
    m_store->setGroupColumn(m_group->GroupID, Column::ChildFlag, mode);
    m_group->ChildFlag = mode;
}

bool frmGuests::validateNumberOfChildren()
{
    if (!lngNumChildren->isEnabled() || !m_group)
        return true;
    const int current = int(m_children.size());
    if (!lngNumChildren->isValidValue()) {
        lngNumChildren->setValue(current);
        return true;
    }
    const int wanted = int(lngNumChildren->value());
    if (wanted < current) {
        const QList<GuestPerson> leaving = m_children.mid(wanted);
        QStringList named;
        QList<qint64> ids;
        for (const GuestPerson &child : leaving) {
            ids << child.GuestID;
            if (isNamedChild(child))
                named << fullName(child);
        }
        if (!named.isEmpty()
            && !askYesNo(QStringLiteral("Lowering the number of children removes %1 of the children whose names you entered: %2.  ")
                             .arg(named.size())
                             .arg(named.join(QStringLiteral(", ")))
                         + QStringLiteral("Do you want to continue?"))) {
            lngNumChildren->setValue(current);
            return true;
        }
        m_store->deletePeople(ids);
        m_children = m_store->children(m_group->GroupID);
    } else {
        for (int k = current + 1; k <= wanted; ++k) {
            const qint64 id = m_store->addPerson(m_group->GroupID, GuestPerson::Child,
                                                 {{Person::GTitle, QString()}, {Person::GFName, GuestText::PlaceholderChildName(k)},
                                                  {Person::GLName, txtGName[1]->text()}, {Person::RoleID, 0}, {Person::Age, 0}});
            m_children.append(*m_store->person(id));
        }
    }
    return true;
}

void frmGuests::addChild()
{
    if (!m_group)
        return;
    const int last = vsfChildren->rowCount() - 1;
    if (last >= 0 && TrimBlanks(vsfChildren->text(last, QStringLiteral("FirstName"))).isEmpty()
        && TrimBlanks(vsfChildren->text(last, QStringLiteral("LastName"))).isEmpty()) {
        MsgBox(QStringLiteral("You must enter at least a child's first name or last name before you can add another child."), vbExclamation,
               appinfo::ApplicationTitle());
        vsfChildren->setCurrentCell(last, vsfChildren->colIndex(QStringLiteral("FirstName")));
        return;
    }
    std::optional<Busy> busy(std::in_place);
    try {
        const QString lastName = TrimBlanks(txtGName[1]->text());
        // The new row shows age 1, and so the database holds 1.
        const qint64 id = m_store->addPerson(m_group->GroupID, GuestPerson::Child,
                                             {{Person::GTitle, QStringLiteral("Mr.")}, {Person::GLName, lastName}, {Person::Age, 1}});
        const GuestPerson child = *m_store->person(id);
        m_children.append(child);
        const int row = vsfChildren->addRow({QString::number(child.GroupID), QString::number(id), QString::number(GuestPerson::Child),
                                             QStringLiteral("Mr."), QString(), lastName, QString(), QString(), QStringLiteral("1"), QString()});
        vsfChildren->setCellValue(row, vsfChildren->colIndex(QStringLiteral("RoleID")), 0);
        fitChildColumns();
        cmdChild[1]->setEnabled(true);
        vsfChildren->setFocus();
        vsfChildren->startEdit(row, vsfChildren->colIndex(QStringLiteral("FirstName")));
        setNamesFlags(true, true);
    } catch (const ado::Error &e) {
        busy.reset();
        ErrorTrap::Show(e);
    }
}

void frmGuests::deleteChild()
{
    const int row = vsfChildren->currentRow();
    if (row < 0 || !m_group)
        return;
    const qint64 guestID = vsfChildren->text(row, QStringLiteral("GuestID")).toLongLong();
    const auto child = std::find_if(m_children.cbegin(), m_children.cend(), [guestID](const GuestPerson &c) { return c.GuestID == guestID; });
    if (child != m_children.cend() && isNamedChild(*child)
        && !askYesNo(QStringLiteral("Are you sure that you want to remove ") + fullName(*child) + QStringLiteral(" from the list of children?")))
        return;
    std::optional<Busy> busy(std::in_place);
    try {
        m_store->deletePerson(guestID);
        m_children.removeIf([guestID](const GuestPerson &c) { return c.GuestID == guestID; });
        RemoveGridRow();
        if (vsfChildren->rowCount() == 0)
            cmdChild[1]->setEnabled(false);
        setNamesFlags(true, true);
    } catch (const ado::Error &e) {
        busy.reset();
        ErrorTrap::Show(e);
    }
}

void frmGuests::RemoveGridRow()
{
    const int current = vsfChildren->currentRow();
    int chosen = -1;
    if (vsfChildren->rowCount() >= 2)
        chosen = current == 0 ? 0 : current - 1;
    vsfChildren->removeRow(current);
    if (chosen >= 0)
        vsfChildren->setCurrentCell(chosen, std::max(0, vsfChildren->currentColumn()));
}

void frmGuests::childEdited(int row, int column, const QString &newText, bool &cancel)
{
    const QString key = vsfChildren->columnKey(column);
    const qint64 guestID = vsfChildren->text(row, QStringLiteral("GuestID")).toLongLong();
    const QString text = TrimBlanks(newText);
    auto refuse = [&](const QString &message, const QString &title, int icon) {
        // The editor gets the cell's text back.
        for (QLineEdit *editor : vsfChildren->viewport()->findChildren<QLineEdit *>())
            if (editor->isVisible())
                editor->setText(vsfChildren->text(row, column));
        MsgBox(message, icon, title);
        cancel = true;
    };
    try {
        if (key == QLatin1String("Title")) {
            m_store->setPerson(guestID, {{Person::GTitle, text}});
        } else if (key == QLatin1String("FirstName") || key == QLatin1String("LastName")) {
            const QString other = vsfChildren->text(row, key == QLatin1String("FirstName") ? QStringLiteral("LastName") : QStringLiteral("FirstName"));
            if (text.isEmpty() && TrimBlanks(other).isEmpty()) {
                refuse(QStringLiteral("A child must have a first name or a last name."), appinfo::ProductName(), vbExclamation);
                setNamesFlags(true, true);
                return;
            }
            m_store->setPerson(guestID, {{key == QLatin1String("FirstName") ? Person::GFName : Person::GLName, text}});
        } else if (key == QLatin1String("Suffix")) {
            m_store->setPerson(guestID, {{Person::GSuffix, text}});
        } else if (key == QLatin1String("GCName")) {
            m_store->setPerson(guestID, {{Person::GCName, text}});
        } else if (key == QLatin1String("Age")) {
            bool ok = false;
            const int age = text.toInt(&ok);
            if (!ok || age < 0 || age > 150)
                throw ado::Error(ado::ErrorNumber::CannotStoreValue, QStringLiteral("The age must be a whole number of years."));
            m_store->setPerson(guestID, {{Person::Age, age}});
        } else if (key == QLatin1String("RoleID")) {
            const QVariant roleID = controls::ComboList::parse(childRoleList()).valueOf(newText);
            m_store->setPerson(guestID, {{Person::RoleID, roleID.isValid() ? roleID.toInt() : 0}});
        } else {
            return;
        }
        if (const auto updated = m_store->person(guestID)) {
            for (GuestPerson &c : m_children)
                if (c.GuestID == guestID)
                    c = *updated;
        }
        setNamesFlags(true, true);
    } catch (const ado::Error &e) {
        refuse(e.description(), appinfo::ApplicationTitle(), vbOKOnly);
    }
}

// ------------------------------------------------------------ contact fields

bool frmGuests::writeGroupText(QWidget *field, GuestStore::GroupColumn column, const QString &value, bool onlyWhenChanged)
{
    if (!m_group || (onlyWhenChanged && !changed(field)))
        return true;
    const bool address = column == Column::Address || column == Column::PostalCode || column == Column::Country;
    try {
        m_store->setGroupColumn(m_group->GroupID, column, value);
    } catch (const ado::Error &e) {
        if (!address)
            throw;
        MsgBox(QString::number(e.number()) + QLatin1Char(':') + e.description(), vbOKOnly, appinfo::ApplicationTitle());
    }
    return true;
}

void frmGuests::email()
{
    shell::OpenMailTo(TrimBlanks(txtEMail->text()));
}

// -------------------------------------------------------------- Add, Delete

void frmGuests::Add()
{
    try {
        if (!controls::Validation::validateFocused(this))
            return;
        const QString category = cboShowCtgry->currentText();
        const qint32 categoryID = cboShowCtgry->currentIndex() < 0 ? -1 : cboShowCtgry->currentData().toInt();
        if (namesStale() && m_group)
            regenerateNames(m_group->GroupID, false);
        clearNamesFlags();
        const frmAddGuest::Result added = frmAddGuest::Add(lstPGuests, *m_cnn->DBConnection(), m_EventID, m_EventTypeID, category,
                                                           categoryID, this);
        if (added.outcome != frmAddGuest::Result::Added)
            return;
        const bool first = lstPGuests->count() == 1;
        if (first) {
            enableFamilyFields(true);
            cboCategory->setEnabled(categoryID == -1);
            setTool(btnDelete, true);
        }
        selectEntry(added.index);
        tabGuestInfo->setCurrentIndex(0);
        if (txtGAddress0->isVisible())
            txtGAddress0->setFocus();
        setNamesFlags(true, true);
    } catch (const ado::Error &e) {
        ErrorTrap::Show(e);
    }
}

void frmGuests::Delete()
{
    if (lstPGuests->currentRow() < 0)
        return;
    const QString name = TrimBlanks(txtGName[0]->text() + QLatin1Char(' ') + txtGName[1]->text());
    const bool yes = askYesNo(QStringLiteral("Are you sure that you want to remove ") + name + QStringLiteral(" from the ")
                              + QStringLiteral("Master Guest List?  All information about ") + name + QStringLiteral(" will be removed ")
                              + QStringLiteral("including any significant other or children."));
    try {
        if (yes) {
            const int index = lstPGuests->currentRow();
            const qint64 groupID = selectedGroupID();
            m_store->deleteFamily(groupID);
            {
                const QSignalBlocker block(lstPGuests);
                delete lstPGuests->takeItem(index);
            }
            m_group.reset();
            m_second.reset();
            m_children.clear();
            vsfChildren->clearRows();
            clearNamesFlags();
            if (lstPGuests->count() > 0)
                selectEntry(std::max(index - 1, 0));
        }
        clearNamesFlags();
        if (lstPGuests->count() > 0)
            return;
        {
            const QSignalBlocker block(lstPGuests);
            lstPGuests->setCurrentRow(-1);
        }
        emptyFamilyFields();
        m_changed.clear();
        enableFamilyFields(false);
        setTool(btnEMail, false);
        setTool(btnDelete, false);
    } catch (const ado::Error &e) {
        ErrorTrap::Show(e);
    }
}
