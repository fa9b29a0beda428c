/*
 * Lets the user keep a list of database folders and choose one, and returns that folder. Load
 * fills the table from the list file, the buttons change only the table, and the list is written
 * back when the dialog closes. Each row carries its flag as text beside the check mark, and Close
 * takes the folder from the flagged row. Every way out runs through reject, which first checks
 * that the folder holds a database and may keep the dialog open.
 */
#include "frmDBPath.h"

#include "DBPaths.h"
#include "FileErrors.h"
#include "Screen.h"
#include "SubMain.h"
#include "appinfo.h"
#include "filedialog.h"
#include "msgbox.h"

#include "controls/FocusRing.h"

#include <QCloseEvent>
#include <QDir>
#include <QFileInfo>
#include <QGridLayout>
#include <QHeaderView>
#include <QLabel>
#include <QPushButton>
#include <QTableWidget>
#include <QVBoxLayout>

namespace {

constexpr int FlagColumn = 0;
constexpr int FolderColumn = 1;
// Keeps the flag's text as it was read, so that rows the user leaves alone are written back
// unchanged.
constexpr int FlagTextRole = Qt::UserRole;

// Text that does not parse as a number counts as not set; any number other than 0 counts as set.
bool flagIsSet(const QString &flag)
{
    double value = 0;
    return DBPaths::FlagValue(flag, &value) && value != 0;
}

bool folderHoldsDatabase(const QString &folder)
{
    // The test for empty text matters because QDir takes an empty path as the working directory,
    // which would then be searched instead.
    return !folder.isEmpty() && QFileInfo(QDir(folder).filePath(SubMain::DatabaseFileName())).isFile();
}

} // namespace

frmDBPath::frmDBPath(QWidget *parent) : QDialog(parent, Qt::Tool | Qt::WindowTitleHint | Qt::WindowCloseButtonHint)
{
    setWindowTitle(QStringLiteral("Database Location"));

    lblCaption = new QLabel(QStringLiteral("Databases last used:"), this);
    vsfPaths = new QTableWidget(0, 2, this);
    vsfPaths->setHorizontalHeaderLabels({QStringLiteral("Select"), QStringLiteral("Database Locations")});
    vsfPaths->setSelectionBehavior(QAbstractItemView::SelectRows);
    vsfPaths->setSelectionMode(QAbstractItemView::SingleSelection);
    vsfPaths->setEditTriggers(QAbstractItemView::NoEditTriggers);
    vsfPaths->verticalHeader()->hide();
    controls::FocusRing::attach(vsfPaths);
    vsfPaths->horizontalHeader()->setSectionResizeMode(FlagColumn, QHeaderView::ResizeToContents);
    vsfPaths->horizontalHeader()->setStretchLastSection(true);
    lblCaption->setBuddy(vsfPaths);
    vsfPaths->setAccessibleName(lblCaption->text());

    // The order must match the button constants that cmdButton_Click switches on, as the loop
    // index is what each click passes.
    const char *captions[] = {"&Select", "&Browse...", "&Remove", "&Close"};
    auto *buttons = new QVBoxLayout;
    for (int i = 0; i < int(cmdButton.size()); ++i) {
        cmdButton[size_t(i)] = new QPushButton(QString::fromLatin1(captions[i]), this);
        cmdButton[size_t(i)]->setAutoDefault(false);
        connect(cmdButton[size_t(i)], &QPushButton::clicked, this, [this, i] { cmdButton_Click(i); });
        buttons->addWidget(cmdButton[size_t(i)]);
    }
    cmdButton[0]->setDefault(true);
    buttons->addStretch();

    auto *layout = new QGridLayout(this);
    layout->addWidget(lblCaption, 0, 0);
    layout->addWidget(vsfPaths, 1, 0);
    layout->addLayout(buttons, 1, 1);
    setFixedSize(560, 260);
}

// The result code of exec tells nothing here, since closing always goes through reject; the answer
// is in m_chosenFolder, which is empty when no folder was taken.
QString frmDBPath::GetDBPath(QWidget *parent)
{
    frmDBPath dialog(parent);
    dialog.m_chosenFolder.clear();
    dialog.Load();
    dialog.exec();
    return dialog.m_chosenFolder;
}

void frmDBPath::Load()
{
    vsfPaths->setRowCount(0);
    m_listLocation = SubMain::DBPathLocation();
    // Thrown before the dialog is shown, so it reaches the caller of GetDBPath and not the handler
    // in cmdButton_Click.
    if (!QFileInfo(m_listLocation).isDir())
        throw fileerrors::PathNotFound(m_listLocation);
    const QString listPath = DBPaths::FilePath(m_listLocation);
    const DBPaths::Contents contents = DBPaths::Read(listPath);
    // A missing list file is created empty, and the dialog then starts without rows.
    if (!contents.exists)
        DBPaths::Write(listPath, {});
    int current = -1;
    for (const DBPaths::Entry &entry : contents.entries) {
        const int row = appendRow(entry.flag, entry.folder);
        double flag = 0;
        // Only a flag of exactly -1 makes its row current, though any nonzero flag shows a check
        // mark: a flag of 1 is checked but not made current. If several rows hold -1, the last one
        // wins.
        if (DBPaths::FlagValue(entry.flag, &flag) && flag == -1)
            current = row;
    }
    setCurrentRow(current);
    enableButtons();
    Screen::SetBusy(false);
}

int frmDBPath::appendRow(const QString &flag, const QString &folder)
{
    const int row = vsfPaths->rowCount();
    vsfPaths->insertRow(row);
    auto *flagItem = new QTableWidgetItem;
    // Without ItemIsUserCheckable the user cannot toggle the box, so the mark changes only through
    // selectRow, which keeps it in step with the flag text.
    flagItem->setFlags(Qt::ItemIsEnabled | Qt::ItemIsSelectable);
    flagItem->setData(FlagTextRole, flag);
    flagItem->setCheckState(flagIsSet(flag) ? Qt::Checked : Qt::Unchecked);
    vsfPaths->setItem(row, FlagColumn, flagItem);
    auto *folderItem = new QTableWidgetItem(folder);
    folderItem->setFlags(Qt::ItemIsEnabled | Qt::ItemIsSelectable);
    vsfPaths->setItem(row, FolderColumn, folderItem);
    return row;
}

void frmDBPath::setCurrentRow(int row)
{
    vsfPaths->clearSelection();
    // Load passes -1 when no row is flagged, which leaves the table with no current row.
    if (row < 0) {
        vsfPaths->setCurrentItem(nullptr);
        return;
    }
    vsfPaths->setCurrentCell(row, FolderColumn);
    vsfPaths->selectRow(row);
}

// Select and Remove need a row to act on; Browse and Close stay usable with an empty list. Call it
// after each change in the number of rows.
void frmDBPath::enableButtons()
{
    const bool rows = vsfPaths->rowCount() > 0;
    cmdButton[SelectButton]->setEnabled(rows);
    cmdButton[RemoveButton]->setEnabled(rows);
}

void frmDBPath::cmdButton_Click(int index)
{
    try {
        switch (index) {
        case SelectButton: selectRow(); break;
        case BrowseButton: browse(); break;
        case RemoveButton: removeRow(); break;
        case CloseButton: closeDialog(); break;
        }
    } catch (const ado::Error &e) {
        MsgBox(e.description(), vbOKOnly);
    }
}

// Flags the current row and clears all others, so at most one stays set: with three rows and the
// second current, the flags become 0, -1, 0. The list file is not touched until the dialog closes.
void frmDBPath::selectRow()
{
    const int selected = vsfPaths->currentRow();
    for (int row = 0; row < vsfPaths->rowCount(); ++row) {
        QTableWidgetItem *flagItem = vsfPaths->item(row, FlagColumn);
        const bool chosen = row == selected;
        flagItem->setData(FlagTextRole, chosen ? QStringLiteral("-1") : QStringLiteral("0"));
        flagItem->setCheckState(chosen ? Qt::Checked : Qt::Unchecked);
    }
}

void frmDBPath::browse()
{
    const std::optional<QString> chosen = filedialog::GetOpenFileName(
        this, QStringLiteral("Database Location"), QString(), QStringLiteral("Celebrix Database (*.mdb)"));
    if (!chosen)
        return;
    const QFileInfo file(*chosen);
    if (!file.isFile())
        return;
    // Only the folder of the picked file is used, not its name. Native separators give the text
    // the form in which rows are added here, since the search below compares it exactly, including
    // case.
    const QString folder = QDir::toNativeSeparators(file.absolutePath());
    int found = -1;
    for (int row = 0; row < vsfPaths->rowCount() && found < 0; ++row) {
        if (vsfPaths->item(row, FolderColumn)->text() == folder)
            found = row;
    }
    // A new folder starts unflagged: browsing only lists it and makes it current, and Select is
    // still needed to choose it.
    if (found < 0)
        found = appendRow(QStringLiteral("0"), folder);
    setCurrentRow(found);
    enableButtons();
}

void frmDBPath::removeRow()
{
    const int row = vsfPaths->currentRow();
    if (row >= 0)
        vsfPaths->removeRow(row);
    enableButtons();
}

void frmDBPath::closeDialog()
{
    for (int row = 0; row < vsfPaths->rowCount(); ++row) {
        // The loop runs to the end, so the last flagged row decides if the file held several.
        if (flagIsSet(vsfPaths->item(row, FlagColumn)->data(FlagTextRole).toString()))
            m_chosenFolder = vsfPaths->item(row, FolderColumn)->text();
    }
    reject();
}

// Asks only when the folder is empty or lacks the database file. Yes keeps the dialog open; No
// lets it close, and GetDBPath then still returns that folder, so its caller cannot take the
// database's presence for granted.
bool frmDBPath::mayClose()
{
    if (folderHoldsDatabase(m_chosenFolder))
        return true;
    const int answer = MsgBox(QStringLiteral("The Celebrix database could not be located ") + QStringLiteral("in the following directory: ")
                                  + QStringLiteral("\r\n\r\n") + m_chosenFolder + QStringLiteral("\r\n")
                                  + QStringLiteral("If this path represents a location on a network, ")
                                  + QStringLiteral("make sure that you are connected to the drive.  ") + QStringLiteral("\r\n\r\n")
                                  + QStringLiteral("Would you like to select another path?"),
                              vbQuestion | vbYesNo, appinfo::ProductName());
    return answer == vbNo;
}

void frmDBPath::writeList()
{
    QList<DBPaths::Entry> entries;
    for (int row = 0; row < vsfPaths->rowCount(); ++row)
        entries.append({vsfPaths->item(row, FlagColumn)->data(FlagTextRole).toString(), vsfPaths->item(row, FolderColumn)->text()});
    // The error is reported here and goes no further, so a list that cannot be written does not
    // keep the dialog from closing.
    try {
        DBPaths::Write(DBPaths::FilePath(m_listLocation), entries);
    } catch (const ado::Error &e) {
        MsgBox(e.description(), vbOKOnly);
    }
}

// Esc also arrives here, through QDialog, without passing closeDialog, so the flags are not
// consulted then. The list is written only after mayClose agrees, and so not on each refused
// attempt.
void frmDBPath::reject()
{
    if (!mayClose())
        return;
    writeList();
    QDialog::reject();
}

void frmDBPath::closeEvent(QCloseEvent *event)
{
    // The close box closes the way Close does, minus the choice of folder.
    event->ignore();
    // With the event ignored, the window closes only if reject goes through, so answering Yes in
    // mayClose keeps it open.
    reject();
}
