/*
 * Runs one dialog that, by its mode number, backs up the database, restores a backup or migrates
 * the database of an older edition. The constructor builds the drive, folder and file lists at the
 * home folder, then moves them to the folder that suits the mode. Choosing a drive or opening a
 * folder goes through FolderList::setPath, whose pathChanged signal refreshes the file list. OK
 * hands the folder then shown to BackupRestore, whose ado::Error failures become message boxes
 * that leave the dialog open. A restore or migration that succeeds calls EndProgram instead of
 * closing the dialog.
 */
#include "frmEnd.h"

#include "BackupRestore.h"
#include "Module1.h"
#include "Screen.h"
#include "SubMain.h"
#include "ado/Error.h"
#include "appinfo.h"
#include "msgbox.h"
#include "settings.h"
#include "userlocale.h"

#include <QComboBox>
#include <QDateTime>
#include <QDir>
#include <QFileInfo>
#include <QGridLayout>
#include <QHBoxLayout>
#include <QLabel>
#include <QLocale>
#include <QPushButton>
#include <QStorageInfo>

#include <cstdio>
#include <cstdlib>

namespace {

const QString Section = QStringLiteral("Backup and Restore");
const QString LastBackupKey = QStringLiteral("Last Backup");
const QString LineBreak = QStringLiteral("\r\n");

// The folder that BackupDatabase stored after the last backup that succeeded. A stored value of
// blanks counts as empty, which the restore text and the starting folder both take to mean that no
// backup was made yet.
QString lastBackup()
{
    return GetSetting(appinfo::SettingsName(), Section, LastBackupKey).trimmed();
}

QString nativePath(const QString &path)
{
    return QDir::toNativeSeparators(path);
}

QString dateOf(const QDateTime &when)
{
    return userlocale::GeneralDate(when);
}

// One click would replace a day's work: the planner sees which backup, of
// when, takes the place of the database of when, and No is the default.
bool restoreConfirmed(const QString &backup, const QString &database)
{
    return MsgBox(QStringLiteral("Restoring puts the backup ") + nativePath(backup) + QStringLiteral(", saved ")
                      + dateOf(QFileInfo(backup).lastModified()) + QStringLiteral(", in the place of your database ") + nativePath(database)
                      + QStringLiteral(", last changed ") + dateOf(BackupRestore::LastChanged(database))
                      + QStringLiteral(".  Everything entered since the backup was saved will be lost.") + LineBreak + LineBreak
                      + QStringLiteral("Would you like to restore the backup?"),
                  vbYesNo | vbQuestion | vbDefaultButton2, appinfo::ProductName())
           == vbYes;
}

// A backup already in the folder is replaced only when the planner agrees.
bool replacingConfirmed(const QString &backup)
{
    // With no file of that name there is nothing to lose, so the backup goes ahead without a
    // question.
    if (!QFileInfo(backup).isFile())
        return true;
    return MsgBox(QStringLiteral("There is already a backup in ") + nativePath(QFileInfo(backup).absolutePath()) + QStringLiteral(", saved ")
                      + dateOf(QFileInfo(backup).lastModified()) + QStringLiteral(".  The new backup will replace it.") + LineBreak
                      + LineBreak + QStringLiteral("Would you like to replace it?"),
                  vbYesNo | vbQuestion, appinfo::ProductName())
           == vbYes;
}

// Where the Windows editions were installed, on a disk the Windows
// compatibility layer keeps for them.
QString windowsInstallFolder(const QString &product)
{
    // The first folder that exists wins, so for "Nuptiva" the path .wine/drive_c/Program
    // Files/Nuptiva under the home folder is tried before the one under Program Files (x86). When
    // neither is there the result is empty, and the caller leaves the lists at the home folder.
    for (const char *programs : {"Program Files", "Program Files (x86)"}) {
        const QString folder = QDir::home().filePath(QStringLiteral(".wine/drive_c/%1/%2").arg(QString::fromLatin1(programs), product));
        if (QFileInfo(folder).isDir())
            return folder;
    }
    return {};
}

} // namespace

std::function<void()> frmEnd::EndProgram = [] {
    // _Exit runs no destructors and no atexit handlers, and need not flush the C streams, so
    // buffered output could be lost without this call. Anything else that must reach the disk has
    // to be written before EndProgram is called.
    std::fflush(nullptr);
    std::_Exit(EXIT_SUCCESS);
};

std::function<double(const QString &)> frmEnd::FreeSpaceKB = [](const QString &root) { return Module1::GetDiskFreeKB(root); };

FolderList::FolderList(QWidget *parent) : QListWidget(parent)
{
    connect(this, &QListWidget::itemActivated, this, &FolderList::open);
}

// The path is checked before the list is cleared, so a failed call changes nothing and sends no
// signal. Each row keeps its full path under Qt::UserRole, because the visible text is only an
// indented name.
bool FolderList::setPath(const QString &path)
{
    const QFileInfo info(path);
    if (path.isEmpty() || !info.isDir())
        return false;
    m_path = info.absoluteFilePath();
    clear();
    // The folders from the root down to this one, then its sub-folders.
    QStringList chain;
    // Climbs from the folder to the root, where cdUp fails and ends the loop. Prepending turns the
    // climb round: /home/data gives "/", "/home", "/home/data".
    for (QDir dir(m_path);; ) {
        chain.prepend(dir.absolutePath());
        if (!dir.cdUp())
            break;
    }
    int depth = 0;
    for (const QString &folder : chain) {
        // The root has no file name, so its whole path is shown. Each level is indented by two
        // more blanks: "/" has none, "home" two and "data" four, and the sub-folders of data then
        // get six.
        const QString name = QFileInfo(folder).fileName().isEmpty() ? folder : QFileInfo(folder).fileName();
        auto *item = new QListWidgetItem(QString(depth * 2, u' ') + name, this);
        item->setData(Qt::UserRole, folder);
        ++depth;
    }
    // Done before the sub-folders are appended, while the last row is still the opened folder
    // itself.
    setCurrentRow(count() - 1);
    // Hidden folders are not asked for, so one such as .wine is missing among the sub-folders,
    // though it does appear as a row above when the path leads through it.
    const QStringList children = QDir(m_path).entryList(QDir::Dirs | QDir::NoDotAndDotDot, QDir::Name | QDir::IgnoreCase);
    for (const QString &child : children) {
        auto *item = new QListWidgetItem(QString(depth * 2, u' ') + child, this);
        item->setData(Qt::UserRole, QDir(m_path).filePath(child));
    }
    emit pathChanged(m_path);
    return true;
}

void FolderList::open(QListWidgetItem *item)
{
    // setPath clears the list and so deletes this item; the path is read out into a string of its
    // own first and outlives it.
    if (item)
        setPath(item->data(Qt::UserRole).toString());
}

void frmEnd::Backup(QWidget *parent)
{
    frmEnd dialog(0, parent);
    dialog.exec();
}

void frmEnd::Restore(QWidget *parent)
{
    frmEnd dialog(1, parent);
    dialog.exec();
}

void frmEnd::Migrate(int mode, QWidget *parent)
{
    frmEnd dialog(mode, parent);
    dialog.exec();
}

// The mode is fixed for the life of the dialog and is not checked: a number outside 0 to 3 gives
// an empty message, the *.mdb pattern and an OK button that does nothing.
frmEnd::frmEnd(int mode, QWidget *parent) : QDialog(parent), m_mode(mode)
{
    setObjectName(QStringLiteral("frmEnd"));
    // A restore replaces the database: its window says so, not "Backup".
    setWindowTitle(mode == 1 ? QStringLiteral("Celebrix Restore") : QStringLiteral("Celebrix Backup"));
    setWindowFlags(windowFlags() & ~Qt::WindowContextHelpButtonHint);

    lblMsg = new QLabel(this);
    lblMsg->setObjectName(QStringLiteral("lblMsg"));
    lblMsg->setWordWrap(true);
    auto *lblDrive = new QLabel(QStringLiteral("Drive:"), this);
    drvDestination = new QComboBox(this);
    drvDestination->setObjectName(QStringLiteral("drvDestination"));
    lblDrive->setBuddy(drvDestination);
    dirDestination = new FolderList(this);
    dirDestination->setObjectName(QStringLiteral("dirDestination"));
    // The folders of the drive, under the drive's caption.
    dirDestination->setAccessibleName(lblDrive->text());
    lblFiles = new QLabel(this);
    lblFiles->setObjectName(QStringLiteral("lblFiles"));
    filList = new QListWidget(this);
    filList->setObjectName(QStringLiteral("filList"));
    // The files are only shown, to help recognise the right folder. What OK works on is the
    // folder, so no file can be selected or take the focus.
    filList->setSelectionMode(QAbstractItemView::NoSelection);
    filList->setFocusPolicy(Qt::NoFocus);
    // The positions matter: index 0 is OK and index 1 is Cancel in the connections below.
    cmdButton = {new QPushButton(QStringLiteral("&OK"), this), new QPushButton(QStringLiteral("&Cancel"), this)};
    cmdButton[0]->setObjectName(QStringLiteral("cmdButton_0"));
    cmdButton[1]->setObjectName(QStringLiteral("cmdButton_1"));
    cmdButton[0]->setDefault(true);

    auto *grid = new QGridLayout(this);
    grid->addWidget(lblMsg, 0, 0, 1, 2);
    grid->addWidget(lblDrive, 1, 0);
    grid->addWidget(lblFiles, 1, 1);
    grid->addWidget(drvDestination, 2, 0);
    grid->addWidget(dirDestination, 3, 0);
    grid->addWidget(filList, 2, 1, 2, 1);
    auto *buttons = new QHBoxLayout;
    buttons->addStretch();
    buttons->addWidget(cmdButton[0]);
    buttons->addWidget(cmdButton[1]);
    grid->addLayout(buttons, 4, 0, 1, 2);
    setFixedSize(560, 400);

    for (const QStorageInfo &volume : QStorageInfo::mountedVolumes()) {
        if (volume.isValid() && volume.isReady())
            drvDestination->addItem(volume.rootPath());
    }
    // The root is put in when the system did not report it among the ready volumes, so the drive
    // list is never empty.
    if (drvDestination->findText(QStringLiteral("/")) < 0)
        drvDestination->insertItem(0, QStringLiteral("/"));
    // This runs before pathChanged is connected, so the file list is not filled yet; m_pattern has
    // no value at this point either.
    dirDestination->setPath(QDir::homePath());
    drvDestination->setCurrentText(QStorageInfo(QDir::homePath()).rootPath());

    // activated is sent only for a choice by the user, not for setCurrentText. ChooseFolder can
    // therefore set the drive without driveChosen throwing the folder back to the root of that
    // drive.
    connect(drvDestination, &QComboBox::activated, this, &frmEnd::driveChosen);
    connect(dirDestination, &FolderList::pathChanged, this, &frmEnd::refreshFiles);
    connect(cmdButton[0], &QPushButton::clicked, this, &frmEnd::okClicked);
    connect(cmdButton[1], &QPushButton::clicked, this, &QDialog::reject);

    const bool backupModes = m_mode == 0 || m_mode == 1;
    lblFiles->setText(backupModes ? QStringLiteral("Existing Backup Files") : QStringLiteral("Database Files:"));
    lblFiles->setBuddy(filList);
    filList->setAccessibleName(lblFiles->text());
    m_pattern = backupModes ? QStringLiteral("*.bak") : QStringLiteral("*.mdb");
    switch (m_mode) {
    case 0:
        lblMsg->setText(QStringLiteral("There is just one file that contains your data.  It is called ")
                        + QStringLiteral("Celebrix5DB.mdb.  Select the directory where ")
                        + QStringLiteral("you would like to store the backup of these files.  The file will be saved as")
                        // The two texts read as one sentence with a blank between them.
                        + QStringLiteral(" Celebrix5DB.mdb.bak"));
        break;
    case 1:
        lblMsg->setText(lastBackup().isEmpty()
                            ? QStringLiteral("There is one file named Celebrix5DB.mdb.bak that is a backup of your data.  ")
                                  + QStringLiteral("You have not backed up your data ")
                                  + QStringLiteral("using Celebrix, so you do not have any backups to restore.")
                            : QStringLiteral("There is one file named Celebrix5DB.mdb.bak that is a backup of your data.  During the last back up, ")
                                  + QStringLiteral("the file was saved in the directory below."));
        break;
    case 2:
        lblMsg->setText(QStringLiteral("Please select the directory where Nuptiva was installed.  ")
                        + QStringLiteral("The file you are looking for is named NuptivaDB.mdb."));
        break;
    case 3:
        lblMsg->setText(QStringLiteral("Please select the directory where Celebrix 4 was installed.  ")
                        + QStringLiteral("The file you are looking for is named Celebrix4DB.mdb."));
        break;
    default:
        break;
    }
    // Fills the list for the home folder, for the case that applyStartingFolder finds nothing
    // better. It needs m_pattern, so it has to come after the pattern is set.
    refreshFiles();
    applyStartingFolder();
}

// Picks the first folder by mode. It runs inside the constructor, so the message about a missing
// backup folder appears before the dialog does. In that case, as with an empty folder, the home
// folder stays chosen.
void frmEnd::applyStartingFolder()
{
    QString folder;
    bool remembered = false;
    switch (m_mode) {
    case 0:
        folder = lastBackup();
        // Only a folder that came from the setting is worth a message when it is gone. The
        // database folder used in its place, like the guesses for modes 2 and 3, is dropped
        // silently.
        remembered = !folder.isEmpty();
        if (folder.isEmpty())
            folder = SubMain::DatabaseFolder;
        break;
    case 1:
        folder = lastBackup();
        remembered = true;
        break;
    case 2:
        folder = windowsInstallFolder(QStringLiteral("Nuptiva"));
        break;
    case 3:
        folder = windowsInstallFolder(QStringLiteral("Celebrix"));
        break;
    default:
        break;
    }
    if (folder.isEmpty())
        return;
    if (!QFileInfo(folder).isDir()) {
        if (remembered)
            MsgBox(QStringLiteral("The path where you last backed up your data no is not available ") + QStringLiteral("or no longer exists."),
                   vbExclamation, appinfo::ProductName());
        return;
    }
    ChooseFolder(folder);
}

// The drive shown is the mount point that holds the path, so with a disk mounted at /media/disk
// the path /media/disk/old selects /media/disk and not "/". A root missing from the list is added
// first, because setCurrentText selects only an entry that exists. A path that is no folder leaves
// the folder list unchanged, though the drive may have moved.
void frmEnd::ChooseFolder(const QString &path)
{
    const QString root = QStorageInfo(path).rootPath();
    if (!root.isEmpty()) {
        if (drvDestination->findText(root) < 0)
            drvDestination->addItem(root);
        drvDestination->setCurrentText(root);
    }
    dirDestination->setPath(path);
}

void frmEnd::driveChosen(int index)
{
    dirDestination->setPath(drvDestination->itemText(index));
}

void frmEnd::refreshFiles()
{
    filList->clear();
    if (dirDestination->path().isEmpty())
        return;
    // Name filters in QDir ignore case unless told otherwise, so a file ending in .BAK is listed
    // under *.bak as well.
    filList->addItems(QDir(dirDestination->path()).entryList({m_pattern}, QDir::Files, QDir::Name | QDir::IgnoreCase));
}

void frmEnd::okClicked()
{
    switch (m_mode) {
    case 0: BackupDatabase(); break;
    case 1: RestoreDatabase(); break;
    case 2: MigrateNuptivaDatabase(); break;
    case 3: MigrateCelebrix4Database(); break;
    default: break;
    }
}

// Ends the busy state before the box opens, so that the user is not asked to answer a window that
// looks busy. RestoreDatabase relies on this and does not reset it in its own error branch.
void frmEnd::showFailure(qint32 number, const QString &description)
{
    Screen::SetBusy(false);
    MsgBox(number == BackupRestore::DeviceUnavailable
               ? QStringLiteral("The path where you last backed up your data is not available ") + QStringLiteral("or no longer exists.")
               : QStringLiteral("An error occurred.") + LineBreak + QString::number(number) + QStringLiteral(" : ") + description,
           vbExclamation, appinfo::ProductName());
}

// The order is space check, question about an older backup, copy, then the setting. Whichever step
// stops the backup returns without accept, so the user can pick another folder and press OK again.
void frmEnd::BackupDatabase()
{
    try {
        const QString folder = dirDestination->path();
        // The folder may lie on another volume than the drive chosen above.
        const double freeKB = FreeSpaceKB(QStorageInfo(folder).rootPath());
        // A database file that is not there has size 0 here, so this check alone does not reveal
        // that it is missing.
        const qint64 bytes = QFileInfo(SubMain::DatabasePath()).size();
        if (!BackupRestore::FitsIn(bytes, freeKB)) {
            MsgBox(QStringLiteral("There is not enough disk space available to backup your data.  ") + QStringLiteral("You need ")
                       + QLocale().toString(BackupRestore::NeededKB(bytes))
                       + QStringLiteral(" KB of disk space to backup your data.  Would you like to try a different disk?"),
                   vbOKOnly | vbQuestion);
            return;
        }
        if (!replacingConfirmed(QDir(folder).filePath(BackupRestore::BackupFileName())))
            return;
        BackupRestore::WriteBackup(SubMain::DatabasePath(), folder);
        // Only a folder that holds a backup is offered for a restore later.
        SaveSetting(appinfo::SettingsName(), Section, LastBackupKey, folder);
    } catch (const ado::Error &e) {
        showFailure(e.number(), e.description());
        return;
    }
    MsgBox(QStringLiteral("Your data has been succesfully backed-up!"), vbInformation);
    accept();
}

void frmEnd::RestoreDatabase()
{
    const QString backup = QDir(dirDestination->path()).filePath(BackupRestore::BackupFileName());
    // Without a backup there is nothing to ask about: the restore says so.
    if (QFileInfo(backup).isFile() && !restoreConfirmed(backup, SubMain::DatabasePath()))
        return;
    // Set only after the question has been answered, and cleared on both ways out: by showFailure
    // after an error, and below before the closing message.
    Screen::SetBusy(true);
    try {
        BackupRestore::RestoreBackup(backup, SubMain::DatabasePath());
    } catch (const ado::Error &e) {
        showFailure(e.number(), e.description());
        return;
    }
    Screen::SetBusy(false);
    MsgBox(QStringLiteral("You must exit and re-start Celebrix to complete the restoration of ") + QStringLiteral("your Celebrix database.")
               + LineBreak + LineBreak + QStringLiteral("Celebrix will now close."),
           vbInformation);
    // The default EndProgram does not return. With a replacement that does, the dialog is still
    // open afterwards, since accept is not called.
    EndProgram();
}

void frmEnd::MigrateNuptivaDatabase()
{
    const QString folder = dirDestination->path();
    // An empty result from OlderEditionFile means that the folder holds no such database; migrate
    // then shows the second text. The third text is only the tail of a sentence that migrate
    // begins.
    migrate(BackupRestore::OlderEditionFile(2, folder),
            QStringLiteral("Nuptiva 2.0 / 3.0 database was not found in ") + folder + QStringLiteral(".  ")
                + QStringLiteral("Please select the directory where Nuptiva 2.0 / 3.0 was installed."),
            QStringLiteral("your Nuptiva 2.0 or 3.0 database to Celebrix 5.0."));
}

void frmEnd::MigrateCelebrix4Database()
{
    const QString folder = dirDestination->path();
    migrate(BackupRestore::OlderEditionFile(3, folder),
            QStringLiteral("Celebrix 4.0 database was not found in ") + folder + QStringLiteral(".  ")
                + QStringLiteral("Please select the directory where Celebrix 4.0 was installed."),
            QStringLiteral("your Celebrix 4.0 database to Celebrix 5.0."));
}

// The shared part of both migrations. An empty olderFile or an ado::Error ends in a message with
// the dialog still open, and each way out clears the busy state before its box appears.
void frmEnd::migrate(const QString &olderFile, const QString &missingText, const QString &doneText)
{
    Screen::SetBusy(true);
    if (olderFile.isEmpty()) {
        Screen::SetBusy(false);
        MsgBox(missingText, vbExclamation);
        return;
    }
    try {
        BackupRestore::MigrateDatabase(olderFile, SubMain::DatabasePath());
    } catch (const ado::Error &e) {
        Screen::SetBusy(false);
        // Unlike showFailure, this gives the description alone, without the number and without the
        // special text for an unavailable device.
        MsgBox(e.description(), vbExclamation, appinfo::ProductName());
        return;
    }
    Screen::SetBusy(false);
    MsgBox(QStringLiteral("You must exit and re-start Celebrix to complete the migration of ") + doneText + LineBreak + LineBreak
               + QStringLiteral("Celebrix will now close."),
           vbInformation);
    EndProgram();
}
