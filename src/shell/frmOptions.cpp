/*
 * Builds the options page, fills it from the stored settings and the database, and writes each
 * change back from the control that was changed. Tick boxes save through their toggled signal,
 * number fields through the commit functions attached as their validators, and the database folder
 * through the change of its text box. The constructor only lays out the widgets; Load gives them
 * their values and needs them to exist. While Load runs, m_loading keeps the new path text from
 * rebuilding the tree.
 */
#include "frmOptions.h"

#include "core/CDBConnection.h"
#include "controls/Fields.h"
#include "core/Module1.h"
#include "core/SubMain.h"
#include "controls/Validation.h"
#include "appinfo.h"
#include "msgbox.h"
#include "PageWidgets.h"
#include "settings.h"

#include <QCheckBox>
#include <QDir>
#include <QFileInfo>
#include <QFormLayout>
#include <QGridLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QVBoxLayout>

namespace {

// A yes/no setting and the value that counts when none is stored. The strings must be literals or
// live as long, because settingBox copies the pointers into a handler that runs later.
struct Setting
{
    const char *section;
    const char *key;
    int defaultValue;
};

// chkOptions (0) to (3), chkPopUpReminders (0) to (2), chkPopUpPayments (0) to (2).
constexpr Setting OptionSettings[] = {
    {"Options", "Show Tips at Startup", 1},
    {"Options", "Prompt for Backup", 1},
    {"Options", "Auto Hide Celebrix View", 1},
    {"Options", "Select Checklists", 0},
};
// The order is tied to the labels in reminderGroup: past due, due today, due in future. The third
// entry belongs to the box beside the number of days.
constexpr Setting ReminderSettings[] = {
    {"Reminders", "Display Items Past Due", 1},
    {"Reminders", "Display Items Due", 1},
    {"Reminders", "Display Due in Future", 1},
};
constexpr Setting PaymentSettings[] = {
    {"Reminders", "Display Payments Past Due", 1},
    {"Reminders", "Display Payments Due", 1},
    {"Reminders", "Display Payments Due in Future", 1},
};
// Stands apart from OptionSettings because its box is chkPromptOnExit and not an element of
// chkOptions.
constexpr Setting PromptOnExit{"Options", "Prompt On Exit", 0};

QString optionText(const char *s)
{
    return QString::fromLatin1(s);
}

// A ticked box stores "1", an unticked one "0", at every change.
QCheckBox *settingBox(const QString &caption, const Setting &setting, QWidget *parent)
{
    auto *box = new QCheckBox(caption, parent);
    // The setting is captured by copy, since the reference may be gone when the box is clicked.
    // With the box as context, the connection ends with it.
    QObject::connect(box, &QCheckBox::toggled, box, [setting](bool checked) {
        SaveSetting(appinfo::SettingsName(), optionText(setting.section), optionText(setting.key),
                    checked ? QStringLiteral("1") : QStringLiteral("0"));
    });
    return box;
}

// A stored number other than 0 ticks the box. Toggled fires only when the state changes, so a new,
// unticked box whose setting is missing writes "1" if its default is 1 and writes nothing if its
// default is 0. m_loading does not hold this back.
void loadBox(QCheckBox *box, const Setting &setting)
{
    box->setChecked(settings::GetInt(appinfo::SettingsName(), optionText(setting.section), optionText(setting.key), setting.defaultValue) !=
                    0);
}

} // namespace

// The host is kept by reference and must outlive the page.
frmOptions::frmOptions(PageHost &host, QWidget *parent) : Page(QStringLiteral("frmOptions"), parent), m_host(host)
{
    buildLayout();
}

void frmOptions::buildLayout()
{
    auto *page = new QVBoxLayout(this);
    page->setContentsMargins(0, 0, 0, 0);
    page->setSpacing(12);

    lblHeader = new QLabel(QStringLiteral(" Options"), this);
    QFont headerFont = lblHeader->font();
    headerFont.setPointSizeF(13.5);
    headerFont.setBold(true);
    lblHeader->setFont(headerFont);
    // A label does not paint its Window colour unless this is on, and the header would lose its
    // coloured bar.
    lblHeader->setAutoFillBackground(true);
    QPalette headerColours = lblHeader->palette();
    // Setting the colour without a group applies the active highlight to every state, so the
    // header looks the same when the window is inactive.
    headerColours.setColor(QPalette::Window, palette().color(QPalette::Active, QPalette::Highlight));
    headerColours.setColor(QPalette::WindowText, palette().color(QPalette::Active, QPalette::HighlightedText));
    lblHeader->setPalette(headerColours);
    lblHeader->setContentsMargins(4, 6, 4, 6);
    page->addWidget(lblHeader);

    auto *body = new QWidget(this);
    auto *grid = new QGridLayout(body);
    grid->setContentsMargins(16, 4, 16, 16);
    grid->setHorizontalSpacing(24);
    grid->setVerticalSpacing(10);
    page->addWidget(body);
    page->addStretch(1);

    // General preferences.
    auto *general = new QVBoxLayout;
    // Position links caption, box and OptionSettings entry, so a new option goes at the same index
    // in each. The fourth caption is worded negatively: a tick, stored as "1", means that no
    // checklists are selected.
    const char *captions[] = {"Show tips at startup", "Prompt to backup data when exiting Celebrix",
                              "Hide Celebrix View when returning to home page",
                              "By default, do not select any checklists when viewing checklists"};
    for (int i = 0; i < 4; ++i) {
        chkOptions[i] = settingBox(optionText(captions[i]), OptionSettings[i], body);
        general->addWidget(chkOptions[i]);
    }
    chkPromptOnExit = settingBox(QStringLiteral("Prompt to confirm closing program when exiting"), PromptOnExit, body);
    general->addWidget(chkPromptOnExit);
    grid->addLayout(general, 0, 0, 1, 2);

    // The database folder.
    auto *location = new QHBoxLayout;
    txtPath = new QLineEdit(body);
    location->addWidget(PageWidgets::fieldLabel(QStringLiteral("Database Location:"), txtPath, body));
    txtPath->setReadOnly(true);
    // Read-only alone leaves the field looking editable; the window colour shows that the folder
    // changes only through the button.
    QPalette grey = txtPath->palette();
    grey.setColor(QPalette::Base, palette().color(QPalette::Window));
    txtPath->setPalette(grey);
    location->addWidget(txtPath, 1);
    cndButton = new QPushButton(QStringLiteral("Change..."), body);
    location->addWidget(cndButton);
    grid->addLayout(location, 1, 0, 1, 2);
    // textChanged also fires for setText, which is how Load and cndButton_Click reach
    // txtPath_Change.
    connect(txtPath, &QLineEdit::textChanged, this, &frmOptions::txtPath_Change);
    connect(cndButton, &QPushButton::clicked, this, &frmOptions::cndButton_Click);

    // The home page's reminders.
    const auto reminderGroup = [&](const QString &title, std::array<QCheckBox *, 3> &boxes, const Setting *settings,
                                   controls::NumberField *&days, const QString &daysKey) {
        auto *group = new QGroupBox(title, body);
        auto *layout = new QVBoxLayout(group);
        const char *labels[] = {"Display items that are past due", "Display items due today", "Display items that are due in"};
        for (int i = 0; i < 3; ++i)
            boxes[i] = settingBox(optionText(labels[i]), settings[i], group);
        layout->addWidget(boxes[0]);
        layout->addWidget(boxes[1]);
        auto *future = new QHBoxLayout;
        future->addWidget(boxes[2]);
        // The parameter is a reference to the member, so this assignment sets lngPopUpDays or
        // lngPopUpPayments.
        days = new controls::NumberField(group);
        // The message in commitDays quotes these limits; change both together.
        days->setRange(1, 365);
        days->setMaximumWidth(60);
        future->addWidget(days);
        future->addWidget(new QLabel(QStringLiteral("days."), group));
        future->addStretch(1);
        layout->addLayout(future);
        // The validator runs long after this lambda has returned, so it holds the field's pointer
        // and the key by value.
        controls::NumberField *field = days;
        controls::Validation::attach(field, [this, field, daysKey] { return commitDays(field, daysKey); });
        return group;
    };
    grid->addWidget(reminderGroup(QStringLiteral("Checklist Reminder Settings"), chkPopUpReminders, ReminderSettings,
                                  lngPopUpDays, QStringLiteral("Future Days")),
                    2, 0);
    grid->addWidget(reminderGroup(QStringLiteral("Payment Reminder Settings"), chkPopUpPayments, PaymentSettings,
                                  lngPopUpPayments, QStringLiteral("Future Payment Days")),
                    2, 1);

    // Decimals of tax and tip rates, kept in the database.
    auto *taxTip = new QGroupBox(QStringLiteral("Tax and Tip Options"), body);
    auto *form = new QFormLayout(taxTip);
    const char *decimalLabels[] = {"# Decimals for Tax Rate:", "# Decimals for Tip Rate:"};
    for (int i = 0; i < 2; ++i) {
        lngTaxTip[i] = new controls::NumberField(taxTip);
        // The message in commitDecimals quotes these limits.
        lngTaxTip[i]->setRange(0, 10);
        lngTaxTip[i]->setMaximumWidth(60);
        form->addRow(optionText(decimalLabels[i]), lngTaxTip[i]);
        // Index 0 is the tax rate and 1 the tip rate, in the labels, in Load and in
        // commitDecimals.
        controls::Validation::attach(lngTaxTip[i], [this, i] { return commitDecimals(i); });
    }
    grid->addWidget(taxTip, 3, 0);
    grid->setColumnStretch(0, 1);
    grid->setColumnStretch(1, 1);
}

void frmOptions::Load()
{
    // Must be set before the path text below, whose change would otherwise make the host rebuild
    // the tree in the middle of loading.
    m_loading = true;
    for (int i = 0; i < 4; ++i)
        loadBox(chkOptions[i], OptionSettings[i]);
    txtPath->setText(SubMain::DatabaseFolder);
    for (int i = 0; i < 3; ++i)
        loadBox(chkPopUpReminders[i], ReminderSettings[i]);
    // The stored text is shown as it stands, with "1" when there is none; Load makes no range
    // check of its own.
    lngPopUpDays->setText(
        GetSetting(appinfo::SettingsName(), QStringLiteral("Reminders"), QStringLiteral("Future Days"), QStringLiteral("1")));
    for (int i = 0; i < 3; ++i)
        loadBox(chkPopUpPayments[i], PaymentSettings[i]);
    lngPopUpPayments->setText(GetSetting(appinfo::SettingsName(), QStringLiteral("Reminders"),
                                         QStringLiteral("Future Payment Days"), QStringLiteral("1")));
    lngTaxTip[0]->setValue(Module1::GetTaxDecimals());
    lngTaxTip[1]->setValue(Module1::GetTipDecimals());
    loadBox(chkPromptOnExit, PromptOnExit);
    m_loading = false;
}

// Serves both day fields, told apart by the key. A refused entry returns before the save, so the
// stored number stays as it was.
bool frmOptions::commitDays(controls::NumberField *field, const QString &key)
{
    if (!field->isValidValue()) {
        MsgBox(QStringLiteral("Please enter a number of days from 1 to 365."), vbExclamation, appinfo::ProductName());
        return false;
    }
    SaveSetting(appinfo::SettingsName(), QStringLiteral("Reminders"), key, QString::number(field->value()));
    return true;
}

// Checks the field before a connection is opened, so a refused entry leaves the database
// untouched.
bool frmOptions::commitDecimals(int index)
{
    if (!lngTaxTip[index]->isValidValue()) {
        MsgBox(QStringLiteral("Please enter a whole number of decimals from 0 to 10."), vbExclamation, appinfo::ProductName());
        return false;
    }
    CDBConnection db;
    // The statement has no WHERE, so it sets the value in every row of DBInfo.
    db->Execute(index == 0 ? QStringLiteral("UPDATE DBInfo SET TaxDecimals = ?")
                           : QStringLiteral("UPDATE DBInfo SET TipDecimals = ?"),
                {lngTaxTip[index]->value()});
    db.CloseConnection();
    return true;
}

void frmOptions::txtPath_Change()
{
    // Saved before the m_loading test, so a path that Load puts in the box is stored too; only the
    // rebuilding of the tree is skipped.
    SaveSetting(appinfo::SettingsName(), QStringLiteral("Options"), QStringLiteral("DefaultDataPath"), txtPath->text());
    if (m_loading)
        return;
    // The new database's tree opens its start page, which closes this one.
    m_host.RehostTree();
}

void frmOptions::cndButton_Click()
{
    const QString folder = m_host.ChooseDatabaseFolder();
    // An empty answer, or a folder without the database file, leaves everything as it was and
    // shows no message here.
    if (folder.isEmpty() || !QFileInfo::exists(QDir(folder).filePath(SubMain::DatabaseFileName())))
        return;
    // The folder must be in place first, because setText runs txtPath_Change at once and that
    // rebuilds the tree. Choosing the folder already shown changes no text and so rebuilds
    // nothing. Code added after setText would run when the page may already be closed.
    SubMain::DatabaseFolder = folder;
    txtPath->setText(folder);
}
