#include "frmAddGuest.h"

#include "ado/Connection.h"
#include "appinfo.h"
#include "GuestListBox.h"
#include "GuestText.h"
#include "core/Module1.h"
#include "msgbox.h"
#include "domain/NameText.h"
#include "TextLimit.h"
#include "controls/Validation.h"
#include "shell/PageWidgets.h"
#include "controls/WholeTextTip.h"

#include <QAbstractItemView>
#include <QComboBox>
#include <QEvent>
#include <QGridLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QStyle>
#include <QVBoxLayout>

namespace {

using NameText::TrimBlanks;

QComboBox *addGuestCombo(QWidget *parent, const QStringList &items)
{
    auto *combo = new QComboBox(parent);
    combo->setEditable(true);
    combo->setInsertPolicy(QComboBox::NoInsert);
    combo->setCompleter(nullptr); // the type-ahead of the key release completes
    combo->addItems(items);
    combo->setCurrentIndex(-1);
    combo->setEditText(QString());
    return combo;
}

QLineEdit *nameBox(QWidget *parent)
{
    auto *box = new QLineEdit(parent);
    textlimit::apply(box, 50);
    return box;
}

const QStringList AddGuestSuffixes{QStringLiteral("Jr."), QStringLiteral("Sr."), QStringLiteral("I"), QStringLiteral("II"), QStringLiteral("III")};

} // namespace

frmAddGuest::frmAddGuest(QWidget *parent) : QDialog(parent)
{
    setObjectName(QStringLiteral("frmAddGuest"));
    setWindowTitle(QStringLiteral("Add  Guests"));
    setWindowFlags(Qt::Dialog | Qt::MSWindowsFixedSizeDialogHint | Qt::WindowTitleHint | Qt::WindowCloseButtonHint);

    cboTitle[0] = addGuestCombo(this, {QStringLiteral("Mr."), QStringLiteral("Miss"), QStringLiteral("Ms."), QStringLiteral("Mrs."),
                                       QStringLiteral("Dr.")});
    cboTitle[0]->setEditText(QStringLiteral("Mr."));
    txtGFName = nameBox(this);
    cboGLName = addGuestCombo(this, {});
    cboSuffix[0] = addGuestCombo(this, AddGuestSuffixes);
    cboCategory = addGuestCombo(this, {});
    txtGCName = nameBox(this);
    szrSignificantOther = new QGroupBox(QStringLiteral("Significant Other:"), this);
    cboTitle[1] = addGuestCombo(szrSignificantOther, {QStringLiteral("Dr."), QStringLiteral("Miss"), QStringLiteral("Mr."),
                                                      QStringLiteral("Mrs."), QStringLiteral("Ms.")});
    for (QLineEdit *&box : txtSOName)
        box = nameBox(szrSignificantOther);
    cboSuffix[1] = addGuestCombo(szrSignificantOther, AddGuestSuffixes);
    cmdButton[0] = new QPushButton(QStringLiteral("&OK"), this);
    cmdButton[1] = new QPushButton(QStringLiteral("&Cancel"), this);
    cmdButton[0]->setDefault(true);
    cmdButton[0]->setEnabled(false);
    szrSignificantOther->setEnabled(false);

    // Room for what is typed: the last name as much as the first, titles
    // and suffixes a few characters beyond their longest entry.
    for (QComboBox *combo : {cboTitle[0], cboTitle[1], cboSuffix[0], cboSuffix[1]})
        combo->setMinimumContentsLength(7);
    cboGLName->setMinimumContentsLength(15);
    auto *people = new QGridLayout;
    people->setColumnStretch(1, 1);
    people->setColumnStretch(2, 1);
    const QStringList captions{QStringLiteral("Title:"), QStringLiteral("First Name:"), QStringLiteral("Last Name:"),
                               QStringLiteral("Suffix:")};
    QWidget *firstRow[] = {cboTitle[0], txtGFName, cboGLName, cboSuffix[0]};
    for (int c = 0; c < 4; ++c) {
        people->addWidget(PageWidgets::fieldLabel(captions[c], firstRow[c], this), 0, c);
        people->addWidget(firstRow[c], 1, c);
    }
    people->addWidget(PageWidgets::fieldLabel(QStringLiteral("Category:"), cboCategory, this), 2, 0, 1, 2);
    people->addWidget(PageWidgets::fieldLabel(QStringLiteral("Casual Name:"), txtGCName, this), 2, 2, 1, 2);
    people->addWidget(cboCategory, 3, 0, 1, 2);
    people->addWidget(txtGCName, 3, 2, 1, 2);
    auto *other = new QGridLayout(szrSignificantOther);
    other->setColumnStretch(1, 1);
    other->setColumnStretch(2, 1);
    QWidget *otherRow[] = {cboTitle[1], txtSOName[0], txtSOName[1], cboSuffix[1]};
    for (int c = 0; c < 4; ++c) {
        other->addWidget(PageWidgets::fieldLabel(captions[c], otherRow[c], szrSignificantOther), 0, c);
        other->addWidget(otherRow[c], 1, c);
    }
    other->addWidget(PageWidgets::fieldLabel(QStringLiteral("Casual Name:"), txtSOName[2], szrSignificantOther), 2, 0, 1, 2);
    other->addWidget(txtSOName[2], 3, 0, 1, 2);
    auto *buttons = new QHBoxLayout;
    buttons->addStretch();
    buttons->addWidget(cmdButton[0]);
    buttons->addWidget(cmdButton[1]);
    auto *layout = new QVBoxLayout(this);
    layout->addLayout(people);
    layout->addWidget(szrSignificantOther);
    layout->addLayout(buttons);
    layout->setSizeConstraint(QLayout::SetFixedSize);
    // The last names of the event's families may run long: the box shows
    // them cut short, the whole name in the tip.
    controls::tipWholeTexts(this);

    connect(txtGFName, &QLineEdit::textChanged, this, [this](const QString &text) {
        txtGCName->setText(TrimBlanks(text));
        cmdButton[0]->setEnabled(hasName());
    });
    auto lastNameChanged = [this] {
        cmdButton[0]->setEnabled(hasName());
        szrSignificantOther->setEnabled(hasName());
    };
    connect(cboGLName, &QComboBox::editTextChanged, this, lastNameChanged);
    connect(cboGLName, &QComboBox::activated, this, lastNameChanged);
    connect(txtSOName[0], &QLineEdit::textChanged, txtSOName[2], &QLineEdit::setText);
    connect(cboTitle[1], &QComboBox::editTextChanged, this, [this] { m_otherTitleChanged = true; });
    controls::Validation::attach(cboTitle[1], [this] {
        if (m_otherTitleChanged && cboTitle[1]->currentText() == QLatin1String("Mrs.") && txtSOName[1]->text().isEmpty())
            txtSOName[1]->setText(TrimBlanks(cboGLName->currentText()));
        return true;
    });
    for (QComboBox *combo : {cboCategory, cboGLName, cboTitle[0], cboTitle[1], cboSuffix[0], cboSuffix[1]})
        combo->installEventFilter(this);
    for (QLineEdit *box : {txtGFName, txtGCName, txtSOName[0], txtSOName[1], txtSOName[2]})
        box->installEventFilter(this);
    connect(cmdButton[0], &QPushButton::clicked, this, [this] {
        // The title's rule runs as the focus leaves it, also for OK by Enter.
        controls::Validation::validateFocused(this);
        // A family the database refuses is not lost: the dialog stays open
        // with everything typed, so the planner can mend it or cancel.
        if (!m_store || m_store())
            accept();
    });
    connect(cmdButton[1], &QPushButton::clicked, this, &QDialog::reject);
}

bool frmAddGuest::hasName() const
{
    return !TrimBlanks(txtGFName->text()).isEmpty() || !TrimBlanks(cboGLName->currentText()).isEmpty();
}

bool frmAddGuest::eventFilter(QObject *watched, QEvent *event)
{
    if (event->type() == QEvent::KeyRelease) {
        if (auto *combo = qobject_cast<QComboBox *>(watched)) {
            const auto *key = static_cast<QKeyEvent *>(event);
            Module1::ComboTypeAhead(combo, *key);
        }
    } else if (event->type() == QEvent::FocusIn) {
        if (auto *box = qobject_cast<QLineEdit *>(watched))
            QMetaObject::invokeMethod(box, &QLineEdit::selectAll, Qt::QueuedConnection);
    }
    return QDialog::eventFilter(watched, event);
}

void frmAddGuest::LoadLists(ado::Connection &cnnNuptiva, qint32 EventID, qint32 EventTypeID, const QString &Category, qint32 CategoryID)
{
    GuestStore store(cnnNuptiva);
    cboGLName->addItems(store.lastNamesOfEvent(EventID));
    // The list drops down as wide as its longest name, the box beside the
    // first name keeping its width.
    QAbstractItemView *names = cboGLName->view();
    names->setMinimumWidth(names->sizeHintForColumn(0) + names->style()->pixelMetric(QStyle::PM_ScrollBarExtent, nullptr, names) +
                           2 * names->frameWidth() + 8);
    cboGLName->setCurrentIndex(-1);
    cboGLName->setEditText(QString());
    if (CategoryID == -1) {
        for (const GuestCategory &c : store.categories(EventTypeID))
            cboCategory->addItem(c.Category, c.CategoryID);
        cboCategory->model()->sort(0);
        cboCategory->insertItem(0, QString(), 0);
        cboCategory->setCurrentIndex(0);
    } else {
        cboCategory->addItem(Category, CategoryID);
        cboCategory->setCurrentIndex(0);
        cboCategory->setEnabled(false);
    }
}

GuestPerson frmAddGuest::primaryGuest() const
{
    GuestPerson p;
    p.Type = GuestPerson::Primary;
    p.GTitle = TrimBlanks(cboTitle[0]->currentText());
    p.GFName = TrimBlanks(txtGFName->text());
    p.GLName = TrimBlanks(cboGLName->currentText());
    p.GSuffix = TrimBlanks(cboSuffix[0]->currentText());
    p.GCName = TrimBlanks(txtGCName->text());
    return p;
}

GuestPerson frmAddGuest::secondPerson() const
{
    GuestPerson p;
    p.Type = GuestPerson::Other;
    p.GTitle = TrimBlanks(cboTitle[1]->currentText());
    p.GFName = TrimBlanks(txtSOName[0]->text());
    p.GLName = TrimBlanks(txtSOName[1]->text());
    p.GSuffix = TrimBlanks(cboSuffix[1]->currentText());
    p.GCName = TrimBlanks(txtSOName[2]->text());
    if (!p.GFName.isEmpty() || !p.GLName.isEmpty())
        return p;
    // Nobody named: the guest the primary guest may bring.
    const GuestPerson primary = primaryGuest();
    GuestPerson companion;
    companion.Type = GuestPerson::Other;
    companion.GFName = GuestText::CompanionFirstName(primary.GTitle, primary.GFName);
    companion.GLName = primary.GLName;
    companion.GSuffix = primary.GSuffix;
    companion.GCName = GuestText::CompanionCasualName();
    companion.GuestOf = true;
    return companion;
}

qint32 frmAddGuest::categoryID() const
{
    const int at = cboCategory->findText(cboCategory->currentText(), Qt::MatchExactly);
    return at < 0 ? 0 : cboCategory->itemData(at).toInt();
}

void frmAddGuest::setStore(std::function<bool()> store)
{
    m_store = std::move(store);
}

frmAddGuest::Result frmAddGuest::Add(QListWidget *lstPGuests, ado::Connection &cnnNuptiva, qint32 EventID, qint32 EventTypeID,
                                     const QString &Category, qint32 CategoryID, QWidget *parent)
{
    const auto tell = [](const ado::Error &e) { MsgBox(e.description(), vbOKOnly, appinfo::ApplicationTitle()); };
    Result result;
    frmAddGuest dialog(parent);
    try {
        dialog.LoadLists(cnnNuptiva, EventID, EventTypeID, Category, CategoryID);
    } catch (const ado::Error &e) {
        tell(e);
        return Result{Result::Failed, -1, 0};
    }
    GuestPerson primary;
    GuestPerson second;
    dialog.setStore([&] {
        primary = dialog.primaryGuest();
        second = dialog.secondPerson();
        try {
            result.GroupID = GuestStore(cnnNuptiva).addFamily(EventID, dialog.categoryID(), primary, second);
            return true;
        } catch (const ado::Error &e) {
            tell(e);
            return false;
        }
    });
    if (dialog.exec() != QDialog::Accepted)
        return result;
    std::optional<GuestText::Partner> partner;
    if (!second.GuestOf)
        partner = GuestText::Partner{second.GFName, second.GLName};
    result.index = GuestListBox::InsertSorted(
        lstPGuests, GuestText::FamilyListText(primary.GLName, primary.GSuffix, primary.GFName, partner), result.GroupID);
    result.outcome = Result::Added;
    return result;
}
