/*
 * Builds a page of four buttons under a coloured heading and does no work of its own beyond that.
 * Each click goes straight to a static function of frmEnd with this page as the argument, so the
 * page keeps no state about a running operation. The two upgrade buttons share one function and
 * differ only in the number they pass.
 */
#include "frmBackupAndRestore.h"

#include "frmEnd.h"

#include <QGroupBox>
#include <QHBoxLayout>
#include <QLabel>
#include <QPushButton>
#include <QVBoxLayout>

namespace {

// Puts a wrapped explanation above its button in a group box. The button arrives as a child of the
// page and becomes a child of the group when its row joins the group's layout, so the group then
// owns it.
QGroupBox *upgradeGroup(QWidget *parent, const QString &text, QPushButton *button)
{
    auto *group = new QGroupBox(parent);
    auto *layout = new QVBoxLayout(group);
    auto *label = new QLabel(text, group);
    label->setWordWrap(true);
    layout->addWidget(label);
    auto *row = new QHBoxLayout;
    row->addWidget(button);
    row->addStretch();
    layout->addLayout(row);
    return group;
}

} // namespace

frmBackupAndRestore::frmBackupAndRestore(QWidget *parent) : QWidget(parent)
{
    setObjectName(QStringLiteral("frmBackupAndRestore"));

    auto *header = new QLabel(QStringLiteral("Utilities"), this);
    QFont font = header->font();
    font.setBold(true);
    font.setPointSizeF(13.5);
    header->setFont(font);
    // A label does not fill its background by default, so without this the highlight colour set
    // below would not show.
    header->setAutoFillBackground(true);
    QPalette colours = header->palette();
    // Setting a role without naming a colour group sets it for all groups, so the heading keeps
    // its active colours when the window loses the focus.
    colours.setColor(QPalette::Window, colours.color(QPalette::Active, QPalette::Highlight));
    colours.setColor(QPalette::WindowText, colours.color(QPalette::Active, QPalette::HighlightedText));
    header->setPalette(colours);
    header->setContentsMargins(8, 4, 8, 4);

    cmdBackupAndRestore = {new QPushButton(QStringLiteral("&Backup Data..."), this), new QPushButton(QStringLiteral("&Restore Data..."), this)};
    cmdBackupAndRestore[0]->setObjectName(QStringLiteral("cmdBackupAndRestore_0"));
    cmdBackupAndRestore[1]->setObjectName(QStringLiteral("cmdBackupAndRestore_1"));
    auto *backup = new QGroupBox(this);
    auto *backupRow = new QHBoxLayout(backup);
    backupRow->addWidget(cmdBackupAndRestore[0]);
    backupRow->addWidget(cmdBackupAndRestore[1]);
    backupRow->addStretch();

    cmdUpgradeCelebrix4 = new QPushButton(QStringLiteral("Upgrade ..."), this);
    cmdUpgradeCelebrix4->setObjectName(QStringLiteral("cmdUpgradeCelebrix4"));
    cmdUpgrade = new QPushButton(QStringLiteral("Upgrade ..."), this);
    cmdUpgrade->setObjectName(QStringLiteral("cmdUpgrade"));

    auto *layout = new QVBoxLayout(this);
    layout->addWidget(header);
    layout->addWidget(backup);
    layout->addWidget(upgradeGroup(this, QStringLiteral("Click on the button below to upgrade your Celebrix 4 database to Celebrix 5.0.  "),
                                   cmdUpgradeCelebrix4));
    layout->addWidget(upgradeGroup(this, QStringLiteral("Click on the button below to upgrade your Nuptiva 2.0 and 3.0 database to Celebrix 4.0.  "),
                                   cmdUpgrade));
    layout->addStretch();

    connect(cmdBackupAndRestore[0], &QPushButton::clicked, this, [this] { frmEnd::Backup(this); });
    connect(cmdBackupAndRestore[1], &QPushButton::clicked, this, [this] { frmEnd::Restore(this); });
    // The number must stay paired with the text shown above the button: 3 here, 2 for the other
    // upgrade.
    connect(cmdUpgradeCelebrix4, &QPushButton::clicked, this, [this] { frmEnd::Migrate(3, this); });
    connect(cmdUpgrade, &QPushButton::clicked, this, [this] { frmEnd::Migrate(2, this); });
}
