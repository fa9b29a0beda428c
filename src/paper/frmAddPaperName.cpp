/*
 * Asks for a paper name in a modal dialog and gives it to a party. The combo offers the names that
 * the party does not use yet and also takes a typed one; its text decides whether OK is enabled.
 * OK trims the text and passes it to the name store, closing the dialog only when that succeeds,
 * so an error leaves it open for another try. The paper type selects the captions as well as the
 * tables used.
 */
#include "frmAddPaperName.h"

#include "PaperNameStore.h"
#include "core/CDBConnection.h"
#include "core/Module1.h"
#include "msgbox.h"

#include <QComboBox>
#include <QHBoxLayout>
#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QVBoxLayout>

namespace {

// The duplicate text ends in a space because the name is appended to it directly, as in "You
// already have a label named Menu.".
struct Captions
{
    QString window;
    QString label;
    QString duplicate;
};

Captions captionsOf(qint32 paperType)
{
    switch (paperType) {
    case PaperEnvelope:
        return {QStringLiteral("Add an Envelope Name"), QStringLiteral("Envelope Name:"),
                QStringLiteral("You already have an envelope named ")};
    case PaperLabel:
        return {QStringLiteral("Add a Label Name"), QStringLiteral("Label Name:"),
                QStringLiteral("You already have a label named ")};
    default:
        return {QStringLiteral("Add a Stationery Type"), QStringLiteral("Stationery Type:"),
                QStringLiteral("You already have a stationery named ")};
    }
}

} // namespace

QString frmAddPaperName::Add(qint32 PartyID, qint32 enmPapertype, QWidget *parent)
{
    // exec blocks until the dialog is accepted or rejected, and the text is read while the dialog
    // still exists. result() gives a string here, not the integer code of QDialog.
    frmAddPaperName dialog(PartyID, enmPapertype, parent);
    dialog.exec();
    return dialog.result();
}

frmAddPaperName::frmAddPaperName(qint32 PartyID, qint32 enmPapertype, QWidget *parent)
    : QDialog(parent), m_partyID(PartyID), m_paperType(enmPapertype)
{
    setWindowFlags(Qt::Dialog | Qt::MSWindowsFixedSizeDialogHint | Qt::WindowTitleHint | Qt::WindowCloseButtonHint);
    lblCaption = new QLabel(this);
    cboPaperNames = new QComboBox(this);
    cboPaperNames->setEditable(true);
    // Keeps Enter from adding the typed text to the drop-down, which should hold only names read
    // from the database.
    cboPaperNames->setInsertPolicy(QComboBox::NoInsert);
    cboPaperNames->setMinimumWidth(260);
    lblCaption->setBuddy(cboPaperNames);
    cmdButton[0] = new QPushButton(QStringLiteral("&OK"), this);
    cmdButton[1] = new QPushButton(QStringLiteral("&Cancel"), this);
    cmdButton[0]->setDefault(true);
    cmdButton[0]->setEnabled(false);

    auto *layout = new QVBoxLayout(this);
    layout->addWidget(lblCaption);
    layout->addWidget(cboPaperNames);
    auto *buttons = new QHBoxLayout;
    buttons->addStretch();
    buttons->addWidget(cmdButton[0]);
    buttons->addWidget(cmdButton[1]);
    layout->addLayout(buttons);
    layout->setSizeConstraint(QLayout::SetFixedSize);

    // Typing and picking from the list both lead to the same check of the text.
    connect(cboPaperNames, &QComboBox::editTextChanged, this, &frmAddPaperName::cboPaperNames_Change);
    connect(cboPaperNames, &QComboBox::activated, this, &frmAddPaperName::cboPaperNames_Change);
    cboPaperNames->installEventFilter(this);
    // The index is captured by value; by reference, the clicks would read a loop variable that is
    // gone.
    for (int i = 0; i < 2; ++i)
        connect(cmdButton[i], &QPushButton::clicked, this, [this, i] { cmdButton_Click(i); });
    // Comes last because it fills the widgets created above.
    Form_Load();
}

void frmAddPaperName::Form_Load()
{
    const Captions captions = captionsOf(m_paperType);
    setWindowTitle(captions.window);
    lblCaption->setText(captions.label);
    CDBConnection db;
    QStringList names = PaperNameStore(*db.DBConnection()).unusedNames(m_partyID, m_paperType);
    db.CloseConnection();
    // The store returns the names in key order; the list shows them alphabetically, ignoring case.
    names.sort(Qt::CaseInsensitive);
    cboPaperNames->addItems(names);
    // Filling an empty combo makes its first item current, so selection and text are cleared to
    // start with nothing chosen. The signals are already connected and may have enabled OK
    // meanwhile, hence the explicit disabling afterwards.
    cboPaperNames->setCurrentIndex(-1);
    cboPaperNames->setEditText(QString());
    cmdButton[0]->setEnabled(false);
}

void frmAddPaperName::cboPaperNames_Change()
{
    cmdButton[0]->setEnabled(!cboPaperNames->currentText().trimmed().isEmpty());
}

void frmAddPaperName::cmdButton_Click(int index)
{
    if (index != 0) {
        reject();
        return;
    }
    // Trimmed so that " Menu " is looked up and stored as "Menu". Text of blanks alone ends here
    // with the dialog still open.
    m_result = cboPaperNames->currentText().trimmed();
    if (m_result.isEmpty())
        return;
    try {
        CDBConnection db;
        PaperNameStore(*db.DBConnection()).addToParty(m_partyID, m_paperType, m_result);
        db.CloseConnection();
        accept();
    } catch (const ado::Error &e) {
        if (e.number() == ado::ErrorNumber::DuplicateKey) {
            MsgBox(captionsOf(m_paperType).duplicate + m_result + QStringLiteral(".  ") +
                       QStringLiteral("Please enter another name for paper."),
                   vbExclamation);
            // Clearing the text also disables OK through the change signal, until another name is
            // entered.
            cboPaperNames->setEditText(QString());
            cboPaperNames->setFocus();
        } else {
            msgbox::ShowUnexpectedError(e, vbOKOnly);
        }
    }
}

bool frmAddPaperName::eventFilter(QObject *watched, QEvent *event)
{
    // Acts on the release, when the combo's text already contains the typed character. The event
    // is passed on afterwards, so normal key handling continues.
    if (watched == cboPaperNames && event->type() == QEvent::KeyRelease) {
        const auto *key = static_cast<QKeyEvent *>(event);
        Module1::ComboTypeAhead(cboPaperNames, *key);
    }
    return QDialog::eventFilter(watched, event);
}
