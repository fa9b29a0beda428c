/*
 * Edits how names are composed for a paper item: a set of option bits plus two texts, the
 * separator and the children format. Edit() reads the stored values, ShowConfiguration() spreads
 * the bits over the controls, and configuration() gathers them again when OK is pressed. The write
 * runs through m_write while the dialog is still open, so an error leaves the user's input on
 * screen. Interlocks between the boxes run partly on mouse clicks and partly on toggled signals,
 * and loading stored values has to allow for both.
 */
#include "frmConfigureNames2.h"

#include "NameConfigurationStore.h"
#include "core/CDBConnection.h"
#include "domain/CNvFunctions.h"
#include "msgbox.h"

#include <QCheckBox>
#include <QComboBox>
#include <QCoreApplication>
#include <QGridLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QMouseEvent>
#include <QPushButton>
#include <QRadioButton>
#include <QVBoxLayout>

namespace {

using namespace LabelConfiguration;

// The position ties each bit to its check box: entry i belongs to chkAdult[i] and to caption i in
// buildLayout(). Entry 5, DifferentLastNamesOnTwoLines, is the box about printing different last
// names on separate lines. Change all three together.
constexpr std::array<Bit, 7> adultBits{Titles,    FirstNames, SharedLastName,         LastNames,
                                       Suffixes, DifferentLastNamesOnTwoLines, ExcludeGuestsOfInvitees};

// Option buttons may show neither choice, as a stored configuration can say;
// Qt's exclusive buttons cannot be cleared without lifting the exclusion.
void setOption(QRadioButton *option, bool on)
{
    // Checking a button needs no special care, as Qt then clears the other buttons under the same
    // parent.
    if (on) {
        option->setChecked(true);
        return;
    }
    option->setAutoExclusive(false);
    option->setChecked(false);
    option->setAutoExclusive(true);
}

// Indents a control under the one it depends on.
QLayout *indented(QWidget *control)
{
    // The row has no parent yet; the layout it is added to takes ownership.
    auto *row = new QHBoxLayout;
    row->addSpacing(20);
    row->addWidget(control, 1);
    return row;
}

} // namespace

// True means that the new format was stored. A missing item, Cancel, another user's change and a
// database error all give false, and each of these but Cancel has shown its message by then.
bool frmConfigureNames2::Edit(qint32 PaperID, const QString &Description, qint32 PaperType, qint32 FormalCasual,
                              QWidget *parent)
{
    Q_UNUSED(Description);
    try {
        CDBConnection db;
        NameConfigurationStore store(*db.DBConnection());
        const std::optional<NameConfiguration> stored = store.read(PaperID, PaperType, FormalCasual);
        if (!stored) {
            MsgBox(QStringLiteral("The name format cannot be edited: its item no longer exists."), vbExclamation);
            return false;
        }
        frmConfigureNames2 dialog(PaperType, parent);
        dialog.txtSeperator->setText(stored->Separator);
        dialog.txtChildren->setText(stored->ShowChildNamesAs);
        dialog.ShowConfiguration(stored->LabelConfiguration);
        // Written on OK while the dialog is open: a refused write keeps what
        // was set. A row another user changed meanwhile is not overwritten;
        // the dialog then closes, to be opened again on that user's values.
        bool written = false;
        // The lambda holds references to locals of this function, which is sound because exec()
        // returns before they go. It returns true after a conflict too, so that the dialog closes;
        // written carries the real outcome. An error passes through it to cmdButton_Click(), which
        // keeps the dialog open.
        dialog.m_write = [&] {
            const NameConfiguration edited{dialog.configuration(), dialog.txtSeperator->text().trimmed(),
                                           dialog.txtChildren->text().trimmed()};
            // The values read at the start go along with the new ones, so the store can tell
            // whether the row has changed since.
            written = store.write(PaperID, PaperType, FormalCasual, *stored, edited);
            if (!written)
                MsgBox(QStringLiteral("The name format was changed by another user while you edited it.  "
                                      "Your changes have not been saved; please open it again."),
                       vbExclamation);
            return true;
        };
        // Accepted alone is not enough, because the dialog also closes as accepted after a
        // conflict.
        if (dialog.exec() != QDialog::Accepted || !written)
            return false;
        db.CloseConnection();
        return true;
    } catch (const ado::Error &e) {
        msgbox::ShowUnexpectedError(e, vbOKOnly);
        return false;
    }
}

bool frmConfigureNames2::EditPartyNames(qint32 PartyID, qint32 FormalCasual, QWidget *parent)
{
    // Without a party no dialog opens. The names below are only worked on once the new format is
    // stored.
    if (PartyID == 0 || !Edit(PartyID, QStringLiteral("Guest Reports"), PaperType::PartyNames, FormalCasual, parent))
        return false;
    try {
        CNvFunctions().GetMergeNames(PartyID, FormalCasual, PaperType::PartyNames);
        return true;
    } catch (const ado::Error &e) {
        // The format is already saved at this point, so false here does not mean that it is
        // unchanged.
        msgbox::ShowUnexpectedError(e, vbOKOnly);
        return false;
    }
}

frmConfigureNames2::frmConfigureNames2(qint32 PaperType, QWidget *parent) : QDialog(parent), m_paperType(PaperType)
{
    setWindowTitle(QStringLiteral("Name Configurations"));
    setWindowFlags(Qt::Tool | Qt::MSWindowsFixedSizeDialogHint | Qt::WindowTitleHint | Qt::WindowCloseButtonHint);
    // The controls exist only after this call, so the lines that enable or disable them must
    // follow it.
    buildLayout();
    // For party names the choice is shown but locked. configuration() still reads the locked
    // buttons, so the stored choice is written back.
    const bool choosable = m_paperType != PaperType::PartyNames;
    optGenerate[0]->setEnabled(choosable);
    optGenerate[1]->setEnabled(choosable);
}

// Each control gets a parent that deletes it. The parent also groups the option buttons: the
// optGenerate pair belongs to the dialog and the optChildren pair to its group box, so a choice in
// one pair does not clear the other.
void frmConfigureNames2::buildLayout()
{
    optGenerate[0] = new QRadioButton(QStringLiteral("Generate a label for each family"), this);
    optGenerate[1] = new QRadioButton(QStringLiteral("Generate a label for each individual"), this);

    szrNames[0] = new QGroupBox(QStringLiteral("Names"), this);
    // Same order as adultBits; the index is the only link between a caption and its bit.
    const char *adultCaptions[7] = {"Titles",
                                    "First Names:",
                                    "Exclude first name of significant other if last names are the same",
                                    "Last Names",
                                    "Suffixes",
                                    "If last names are different, print them on separate lines",
                                    "Exclude Guests of Invitees"};
    for (int i = 0; i < 7; ++i)
        chkAdult[size_t(i)] = new QCheckBox(QString::fromLatin1(adultCaptions[i]), szrNames[0]);
    cboNameFormat = new QComboBox(szrNames[0]);
    cboNameFormat->addItems({QStringLiteral("Formal Names"), QStringLiteral("Casual names")});
    lblAdult = new QLabel(QStringLiteral("Separate names with:"), szrNames[0]);
    txtSeperator = new QLineEdit(QStringLiteral("and"), szrNames[0]);
    txtSeperator->setMaxLength(255);
    lblAdult->setBuddy(txtSeperator);
    auto *adults = new QGridLayout(szrNames[0]);
    adults->addWidget(chkAdult[0], 0, 0, 1, 2);
    adults->addWidget(chkAdult[1], 1, 0);
    adults->addWidget(cboNameFormat, 1, 1);
    adults->addLayout(indented(chkAdult[2]), 2, 0, 1, 2);
    adults->addWidget(chkAdult[3], 3, 0, 1, 2);
    adults->addWidget(chkAdult[4], 4, 0, 1, 2);
    adults->addWidget(lblAdult, 5, 0);
    adults->addWidget(txtSeperator, 5, 1);
    adults->addWidget(chkAdult[5], 6, 0, 1, 2);
    adults->addWidget(chkAdult[6], 7, 0, 1, 2);
    // Row 8 holds no control; it takes up spare height so that the rows above stay together.
    adults->setRowStretch(8, 1);

    szrNames[1] = new QGroupBox(QStringLiteral("Address"), this);
    chkAddress[0] = new QCheckBox(QStringLiteral("Include Address"), szrNames[1]);
    chkAddress[1] = new QCheckBox(QStringLiteral("If a country is entered include it."), szrNames[1]);
    auto *address = new QVBoxLayout(szrNames[1]);
    address->addWidget(chkAddress[0]);
    address->addLayout(indented(chkAddress[1]));

    szrChildren = new QGroupBox(QStringLiteral("Children"), this);
    chkChildren[0] = new QCheckBox(QStringLiteral("Include Children"), szrChildren);
    chkChildren[1] = new QCheckBox(QStringLiteral("Put children on a separate line"), szrChildren);
    optChildren[0] = new QRadioButton(
        QStringLiteral("For families where the children's names have been entered, show the children's names.  "
                       "For families where just the number of children have been entered, use the format below"),
        szrChildren);
    optChildren[1] = new QRadioButton(QStringLiteral("For all children, use the Children Format below."), szrChildren);
    lblChildFormat = new QLabel(QStringLiteral("Children Format:"), szrChildren);
    txtChildren = new QLineEdit(QStringLiteral("Family"), szrChildren);
    txtChildren->setMaxLength(255);
    lblChildFormat->setBuddy(txtChildren);
    auto *children = new QGridLayout(szrChildren);
    children->addWidget(chkChildren[0], 0, 0, 1, 2);
    children->addLayout(indented(chkChildren[1]), 1, 0, 1, 2);
    // The label must copy the caption before the button's text is cleared below. The accessible
    // name keeps the caption available to screen readers.
    lblChildNames = new QLabel(optChildren[0]->text(), szrChildren);
    lblChildNames->setWordWrap(true);
    lblChildNames->setMaximumWidth(320);
    // The long caption wraps beside its button rather than widening the window.
    lblChildNames->setBuddy(optChildren[0]);
    optChildren[0]->setAccessibleName(optChildren[0]->text());
    optChildren[0]->setText(QString());
    auto *first = new QHBoxLayout;
    first->addWidget(optChildren[0], 0, Qt::AlignTop);
    first->addWidget(lblChildNames, 1);
    children->addLayout(first, 2, 0, 1, 2);
    children->addWidget(optChildren[1], 3, 0, 1, 2);
    children->addWidget(lblChildFormat, 4, 0);
    children->addWidget(txtChildren, 4, 1);

    cmdButton[0] = new QPushButton(QStringLiteral("&OK"), this);
    cmdButton[1] = new QPushButton(QStringLiteral("&Cancel"), this);
    cmdButton[0]->setDefault(true);

    auto *right = new QVBoxLayout;
    right->addWidget(szrNames[1]);
    right->addWidget(szrChildren);
    auto *panels = new QHBoxLayout;
    panels->addWidget(szrNames[0], 0, Qt::AlignTop);
    panels->addLayout(right);
    auto *buttons = new QHBoxLayout;
    buttons->addStretch();
    buttons->addWidget(cmdButton[0]);
    buttons->addWidget(cmdButton[1]);
    auto *layout = new QVBoxLayout(this);
    layout->addWidget(optGenerate[0]);
    layout->addWidget(optGenerate[1]);
    layout->addLayout(panels);
    layout->addLayout(buttons);
    // Keeps the dialog at the size its contents ask for, so the user cannot resize it.
    layout->setSizeConstraint(QLayout::SetFixedSize);
    // Tab goes down the names panel as it reads, then the address and children.
    const std::array<QWidget *, 21> tabOrder{
        optGenerate[0], optGenerate[1], chkAdult[0],    chkAdult[1],    cboNameFormat,  chkAdult[2],   chkAdult[3],
        chkAdult[4],    txtSeperator,   chkAdult[5],    chkAdult[6],    chkAddress[0],  chkAddress[1], chkChildren[0],
        chkChildren[1], optChildren[0], optChildren[1], txtChildren,    cmdButton[0],   cmdButton[1],  optGenerate[0]};
    // Each pass links an entry to the next: 21 entries make 20 links, and stopping one short keeps
    // i + 1 inside the array.
    for (size_t i = 0; i + 1 < tabOrder.size(); ++i)
        QWidget::setTabOrder(tabOrder[i], tabOrder[i + 1]);

    // The signals are connected last, so the default texts set above trigger no handler.
    for (int i = 0; i < 2; ++i) {
        // Switching the choice toggles both buttons, one off and one on. Only the one going on
        // calls the handler, so it runs once per change.
        connect(optGenerate[size_t(i)], &QRadioButton::toggled, this, [this, i](bool on) {
            if (on)
                optGenerate_Click(i);
        });
        connect(cmdButton[size_t(i)], &QPushButton::clicked, this, [this, i] { cmdButton_Click(i); });
    }
    // Only these three name boxes and the children box have mouse interlocks, so only they are
    // watched.
    for (int i = 0; i < 3; ++i)
        chkAdult[size_t(i)]->installEventFilter(this);
    chkChildren[0]->installEventFilter(this);
    // Unlike the mouse interlocks, this one follows the toggled signal and so also answers to the
    // keyboard and to changes made in code.
    connect(chkAddress[0], &QCheckBox::toggled, this, [this] { chkAddress_Click(); });
    connect(txtSeperator, &QLineEdit::textChanged, this, [this] { text_Change(txtSeperator); });
    connect(txtChildren, &QLineEdit::textChanged, this, [this] { text_Change(txtChildren); });
}

// The generate choice must be set first. Selecting individuals runs optGenerate_Click(), which
// clears boxes 2 and 5; the loop then restores whatever the stored value says about them. In the
// opposite order those two stored bits would be lost.
void frmConfigureNames2::ShowConfiguration(qint32 value)
{
    setOption(optGenerate[0], has(value, PerFamily));
    setOption(optGenerate[1], has(value, PerGuest));
    // Only the formal bit is tested, so a value with neither name bit shows as casual.
    cboNameFormat->setCurrentIndex(has(value, FormalNames) ? 0 : 1);
    for (size_t i = 0; i < adultBits.size(); ++i)
        chkAdult[i]->setChecked(has(value, adultBits[i]));
    chkChildren[0]->setChecked(has(value, IncludeChildren));
    // Checking a box in code does not pass the mouse filter, so the dependent controls are enabled
    // or disabled by hand.
    enableChildren(chkChildren[0]->isChecked());
    chkChildren[1]->setChecked(has(value, ChildrenOnOwnLine));
    setOption(optChildren[0], has(value, ChildrenNamesWhenEntered));
    setOption(optChildren[1], has(value, ChildrenFormat));
    chkAddress[0]->setChecked(has(value, IncludeAddress));
    // The toggled signal fires only on a change. A new dialog's box is already unchecked, so a
    // value without an address would otherwise leave the country box enabled.
    chkAddress_Click();
    chkAddress[1]->setChecked(has(value, IncludeCountry));
}

// Builds the value from check states alone, whether or not a control is enabled. A per-family
// format with titles and formal names, and nothing else checked, gives PerFamily, Titles and
// FormalNames combined.
qint32 frmConfigureNames2::configuration() const
{
    qint32 value = 0;
    if (optGenerate[0]->isChecked())
        value |= PerFamily;
    if (optGenerate[1]->isChecked())
        value |= PerGuest;
    // Exactly one of the two name bits is added, as the list has just the two entries.
    value |= cboNameFormat->currentIndex() == 0 ? FormalNames : CasualNames;
    for (size_t i = 0; i < adultBits.size(); ++i)
        if (chkAdult[i]->isChecked())
            value |= adultBits[i];
    if (chkChildren[0]->isChecked())
        value |= IncludeChildren;
    if (chkChildren[1]->isChecked())
        value |= ChildrenOnOwnLine;
    // Neither button needs to be checked; a stored value without both bits then comes back without
    // them.
    if (optChildren[0]->isChecked())
        value |= ChildrenNamesWhenEntered;
    if (optChildren[1]->isChecked())
        value |= ChildrenFormat;
    // The country goes with the address only.
    if (chkAddress[0]->isChecked()) {
        value |= IncludeAddress;
        if (chkAddress[1]->isChecked())
            value |= IncludeCountry;
    }
    return value;
}

// The interlocks of the name boxes follow the mouse: a box changed with the
// keyboard leaves the others as they are.
bool frmConfigureNames2::eventFilter(QObject *watched, QEvent *event)
{
    // The event sent below passes through this filter again. The flag lets that second pass reach
    // the box; without it the filter would call itself without end.
    if (event->type() != QEvent::MouseButtonRelease || m_inMouseUp)
        return QDialog::eventFilter(watched, event);
    auto *box = qobject_cast<QCheckBox *>(watched);
    // Releasing the mouse outside the box does not toggle it, so no rule may run.
    if (!box || !box->rect().contains(static_cast<QMouseEvent *>(event)->position().toPoint()))
        return QDialog::eventFilter(watched, event);
    // Let the box take the click first, so the rule sees its new state.
    m_inMouseUp = true;
    QCoreApplication::sendEvent(box, event);
    m_inMouseUp = false;
    if (box == chkChildren[0])
        chkChildren_MouseUp();
    for (int i = 0; i < 3; ++i)
        if (box == chkAdult[size_t(i)])
            chkAdult_MouseUp(i);
    // The box has already had this release. Passing it on would deliver it twice.
    return true;
}

void frmConfigureNames2::optGenerate_Click(int index)
{
    // Guest by guest there is no couple to share a name or split over lines.
    const bool perFamily = index == 0;
    if (!perFamily) {
        // The boxes are cleared and not just disabled, because configuration() counts a disabled
        // box that is checked.
        chkAdult[2]->setChecked(false);
        chkAdult[5]->setChecked(false);
    }
    chkAdult[2]->setEnabled(perFamily);
    chkAdult[5]->setEnabled(perFamily);
}

void frmConfigureNames2::chkAdult_MouseUp(int index)
{
    switch (index) {
    case 0: {
        // Without titles a name needs its first name.
        const bool titles = chkAdult[0]->isChecked();
        if (!titles) {
            // Checked here and locked below, so the first name cannot be removed while titles are
            // off.
            chkAdult[1]->setChecked(true);
            chkAdult[2]->setChecked(false);
        }
        chkAdult[1]->setEnabled(titles);
        chkAdult[2]->setEnabled(titles);
        break;
    }
    case 1:
        // Dropping first names turns last names on, so that a name still has something to show.
        if (!chkAdult[1]->isChecked())
            chkAdult[3]->setChecked(true);
        break;
    case 2:
        // Leaving out a first name because the last name is shared makes sense only if last names
        // are printed.
        if (chkAdult[2]->isChecked())
            chkAdult[3]->setChecked(true);
        break;
    default:
        break;
    }
}

void frmConfigureNames2::chkChildren_MouseUp()
{
    const bool on = chkChildren[0]->isChecked();
    // Switching children off selects the format option before it is disabled, and configuration()
    // still stores that choice.
    setOption(optChildren[on ? 0 : 1], true);
    enableChildren(on);
}

void frmConfigureNames2::enableChildren(bool on)
{
    // The "Include Children" box itself is not in the list, as it must stay usable to switch the
    // others on again.
    const std::array<QWidget *, 6> controls{chkChildren[1], optChildren[0], lblChildNames,
                                            optChildren[1], lblChildFormat, txtChildren};
    for (QWidget *w : controls)
        w->setEnabled(on);
}

void frmConfigureNames2::chkAddress_Click()
{
    // The country box keeps its check while disabled, so it returns when the address is switched
    // back on; configuration() leaves its bit out meanwhile.
    chkAddress[1]->setEnabled(chkAddress[0]->isChecked());
}

void frmConfigureNames2::text_Change(const QLineEdit *box)
{
    // A text of spaces counts as empty, since Edit() trims both texts before storing them.
    cmdButton[0]->setEnabled(!box->text().trimmed().isEmpty());
}

void frmConfigureNames2::cmdButton_Click(int index)
{
    // Index 0 is OK and index 1 is Cancel, which closes without calling m_write.
    if (index != 0) {
        reject();
        return;
    }
    // A refusal is told in the program's words; any other failure with the
    // error's number, as the dialog's caller reports one.
    try {
        // With no m_write set, OK simply accepts. If it returns false or throws, accept() is not
        // reached and the dialog stays open with the input intact.
        if (m_write && !m_write())
            return;
    } catch (const ado::Error &e) {
        msgbox::ShowUnexpectedError(e, vbOKOnly);
        return;
    }
    accept();
}
