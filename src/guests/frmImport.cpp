/*
 * Lets a delimited text file be read into an editable grid, mapped, cleaned up, saved again or
 * handed to an import run. Button clicks run inside trapped, so the methods behind them signal
 * failure by throwing, and the message is shown there. Browse inspects the file, offers matching
 * options and normally goes on to LoadFileInGrid, which fills m_grid; the view, the mapping
 * checks, the save and the import all work on that one grid. The first-row check box decides where
 * data begins, so toggling it renumbers the rows and changes how many stay in view. The event must
 * be set, by Load or setEventID, before an import starts.
 */
#include "frmImport.h"

#include "DelimitedText.h"
#include "ImportGridView.h"
#include "ImportRun.h"
#include "core/Screen.h"
#include "ado/Error.h"
#include "appinfo.h"
#include "filedialog.h"
#include "msgbox.h"
#include "shell/PageWidgets.h"

#include <QButtonGroup>
#include <QCheckBox>
#include <QFile>
#include <QFileInfo>
#include <QGridLayout>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QProgressBar>
#include <QPushButton>
#include <QRadioButton>
#include <QSaveFile>
#include <QTableView>
#include <QVBoxLayout>

namespace {

const QString DialogTitle = QStringLiteral("Celebrix Import");
const QString FileFilter = QStringLiteral("Text File (*.txt);;CSV (Comma delimited) (*.csv);;All Files (*)");

// Widths are fitted with a little room to spare: about 100 twips after a
// load, 40 after a split.
constexpr int SpareAfterLoad = 7;
// At 15 twips to the pixel (96 dpi), 100 / 15 is 6.7, rounded to 7, and 40 / 15 is 2.7, rounded to
// 3.
constexpr int SpareAfterSplit = 3;

// The named file is not there.
struct MissingFile
{
};

// The values index cmdButton and the captions list in the constructor, so all three must keep the
// same order.
enum Button { BrowseButton = 0, LoadFile = 1, Import = 2, SaveGrid = 3, AutoMapButton = 4 };
// The values index optDelimiter and its captions, and are what delimiterChosen receives.
enum Delimiter { Tab = 0, Comma = 1, Semicolon = 2, Custom = 3 };

// True only for Yes; any other way out of the box counts as a refusal.
bool importAskYesNo(const QString &question)
{
    return MsgBox(question, vbYesNo | vbQuestion, appinfo::ProductName()) == vbYes;
}

// The page's error trap: the pointer back to normal, and the message.
template <typename Work>
void trapped(QLineEdit *txtFile, Work work)
{
    // Work may throw while the pointer is still busy. Each handler restores the pointer before it
    // opens its message box, so the methods run through here need no cleanup of their own for it.
    // Exceptions outside these three types pass on to the caller.
    try {
        work();
        return;
    } catch (const MissingFile &) {
        Screen::SetBusy(false);
        MsgBox(QStringLiteral("The file ") + txtFile->text() + QStringLiteral(" was not found."), vbInformation, appinfo::ProductName());
        return;
    } catch (const ado::Error &e) {
        Screen::SetBusy(false);
        MsgBox(e.description(), vbExclamation, appinfo::ProductName());
    } catch (const std::exception &e) {
        Screen::SetBusy(false);
        MsgBox(QString::fromLocal8Bit(e.what()), vbExclamation, appinfo::ProductName());
    }
}

} // namespace

frmImport::frmImport(PageHost &host, QWidget *parent) : Page(QStringLiteral("frmImport"), parent), m_host(host)
{
    setWindowTitle(QStringLiteral(" Import"));

    lblFile = new QLabel(QStringLiteral("&File to Import:"), this);
    txtFile = new QLineEdit(this);
    lblFile->setBuddy(txtFile);
    const QStringList captions{QStringLiteral("&Browse..."), QStringLiteral("&Load File in Grid"), QStringLiteral("&Import File"),
                               QStringLiteral("&Save Grid to File"), QStringLiteral("&Auto Map")};
    for (int i = 0; i < 5; ++i) {
        cmdButton[i] = new QPushButton(captions[i], this);
        // Only Browse starts enabled. Load File waits for a file name, Import and Save Grid for a
        // loaded grid, and Auto Map for the first-row check box.
        cmdButton[i]->setEnabled(i == BrowseButton);
        connect(cmdButton[i], &QPushButton::clicked, this, [this, i] { cmdButton_Click(i); });
    }
    lblDelimiter[0] = new QLabel(QStringLiteral("Please select the delimiter that is used to separate each column:"), this);
    const QStringList delimiters{QStringLiteral("Tab"), QStringLiteral("Comma"), QStringLiteral("Semicolon"), QStringLiteral("Custom:")};
    auto *delimiterGroup = new QButtonGroup(this);
    for (int i = 0; i < 4; ++i) {
        optDelimiter[i] = new QRadioButton(delimiters[i], this);
        delimiterGroup->addButton(optDelimiter[i], i);
        // Switching options makes two buttons toggle, one off and one on. Only the one going on is
        // acted on, so delimiterChosen runs once per change.
        connect(optDelimiter[i], &QRadioButton::toggled, this, [this, i](bool on) {
            if (on)
                delimiterChosen(i);
        });
    }
    txtDelimiter = new QLineEdit(this);
    txtDelimiter->setMaximumWidth(40);
    txtDelimiter->setEnabled(false);
    // The custom delimiter's box is named by its option.
    PageWidgets::nameView(txtDelimiter, optDelimiter[Custom]->text());
    optImport[0] = new QRadioButton(QStringLiteral("Add to list of Family and Friends"), this);
    optImport[1] = new QRadioButton(QStringLiteral("Delete existing Family and Friends before importing"), this);
    auto *importGroup = new QButtonGroup(this);
    importGroup->addButton(optImport[0]);
    importGroup->addButton(optImport[1]);
    chkFirstRow = new QCheckBox(QStringLiteral("First &row in file are the  column names"), this);
    lblInstructions = new QLabel(QStringLiteral("Instructions: After selecting your file to import, and the grid is loaded, on the first "
                                                "row, select the Nuptiva name for each column."),
                                 this);
    lblInstructions->setWordWrap(true);
    cmdDelete[0] = new QPushButton(QStringLiteral("Delete &Row"), this);
    cmdDelete[1] = new QPushButton(QStringLiteral("Delete &Column"), this);
    for (int i = 0; i < 2; ++i) {
        cmdDelete[i]->setEnabled(false);
        connect(cmdDelete[i], &QPushButton::clicked, this, [this, i] { trapped(txtFile, [&] { i == 0 ? DeleteRow() : DeleteColumn(); }); });
    }
    vsfImport = new ImportGridView(m_grid, this);
    // The model reports a finished cell edit through this callback, which is how the mapping
    // checks get to run.
    vsfImport->model()->edited = [this](int row, int column) { cellEdited(row, column); };
    // The grid's two parts, the rows kept in view and the file's lines, go
    // by the page's caption.
    for (QTableView *part : {vsfImport->keptView(), vsfImport->linesView()})
        PageWidgets::nameView(part, windowTitle());
    lblRowCount[0] = new QLabel(QStringLiteral("# Rows:"), this);
    lblRowCount[0]->setAlignment(Qt::AlignRight | Qt::AlignVCenter);
    lblRowCount[1] = new QLabel(QStringLiteral("0"), this);
    szrStatus = new QProgressBar(this);
    szrStatus->setRange(0, 100);
    szrStatus->setValue(0);
    szrStatus->setTextVisible(false);

    auto *fileRow = new QHBoxLayout;
    fileRow->addWidget(lblFile);
    fileRow->addWidget(txtFile, 1);
    fileRow->addWidget(cmdButton[BrowseButton]);
    fileRow->addWidget(cmdButton[LoadFile]);
    auto *delimiterRow = new QHBoxLayout;
    for (QRadioButton *option : optDelimiter)
        delimiterRow->addWidget(option);
    delimiterRow->addWidget(txtDelimiter);
    // The check box beside the delimiters, where the row has room for it
    // on a small screen too.
    delimiterRow->addStretch();
    delimiterRow->addWidget(chkFirstRow);
    QWidget::setTabOrder(txtDelimiter, chkFirstRow);
    auto *optionsRow = new QHBoxLayout;
    optionsRow->addWidget(optImport[0]);
    optionsRow->addWidget(optImport[1]);
    optionsRow->addStretch();
    auto *gridButtons = new QHBoxLayout;
    gridButtons->addWidget(lblInstructions, 1);
    gridButtons->addWidget(cmdDelete[0]);
    gridButtons->addWidget(cmdDelete[1]);
    gridButtons->addWidget(cmdButton[AutoMapButton]);
    gridButtons->addWidget(cmdButton[SaveGrid]);
    auto *bottom = new QHBoxLayout;
    bottom->addWidget(lblRowCount[0]);
    bottom->addWidget(lblRowCount[1]);
    bottom->addWidget(szrStatus, 1);
    bottom->addWidget(cmdButton[Import]);
    auto *layout = new QVBoxLayout(this);
    layout->addLayout(fileRow);
    layout->addWidget(lblDelimiter[0]);
    layout->addLayout(delimiterRow);
    layout->addLayout(optionsRow);
    layout->addLayout(gridButtons);
    layout->addWidget(vsfImport, 1);
    layout->addLayout(bottom);

    // Checking Tab fires the toggled handler, and delimiterChosen then enables Load File. The
    // button must therefore be disabled again after this, not before. The handler also touches
    // txtDelimiter, so that box has to exist by now.
    optDelimiter[Tab]->setChecked(true);
    optImport[0]->setChecked(true);
    cmdButton[LoadFile]->setEnabled(false); // until a file is named
    connect(txtFile, &QLineEdit::textChanged, this, [this] { cmdButton[LoadFile]->setEnabled(fileExists()); });
    connect(txtDelimiter, &QLineEdit::textChanged, this, [this](const QString &text) {
        // Typing matters only while Custom is chosen; with another option the text has no say in
        // whether the file can be loaded.
        if (optDelimiter[Custom]->isChecked())
            cmdButton[LoadFile]->setEnabled(!text.trimmed().isEmpty());
    });
    connect(chkFirstRow, &QCheckBox::toggled, this, &frmImport::chkFirstRow_Click);
}

// Takes the event once, and ImportFile later uses this stored number without asking the host
// again. Resetting the checks drops what they held from earlier edits.
void frmImport::Load()
{
    m_EventID = m_host.EventID();
    m_checks.reset();
}

// With the names box checked, the first line of the file is skipped as data: FirstFileRow is 2, so
// data begins at 3, otherwise at 2. Numbering, checks and import all ask here, which keeps them in
// agreement.
int frmImport::firstDataRow() const
{
    return chkFirstRow->isChecked() ? ImportGrid::FirstFileRow + 1 : ImportGrid::FirstFileRow;
}

// A folder or an empty name gives false, since only an existing file can be loaded.
bool frmImport::fileExists() const
{
    return !txtFile->text().isEmpty() && QFileInfo(txtFile->text()).isFile();
}

// The custom text is trimmed first, so " |x " gives '|', while blanks alone give no delimiter.
// Callers must handle the empty result: loading stops, and saving falls back to a tab.
std::optional<QChar> frmImport::chosenDelimiter() const
{
    if (optDelimiter[Tab]->isChecked())
        return QLatin1Char('\t');
    if (optDelimiter[Comma]->isChecked())
        return QLatin1Char(',');
    if (optDelimiter[Semicolon]->isChecked())
        return QLatin1Char(';');
    // A custom delimiter of several characters separates by its first.
    const QString custom = txtDelimiter->text().trimmed();
    if (custom.isEmpty())
        return std::nullopt;
    return custom.at(0);
}

// Choosing Custom opens its text box and holds Load File back until the text there changes to
// something not blank.
void frmImport::delimiterChosen(int index)
{
    txtDelimiter->setEnabled(index == Custom);
    cmdButton[LoadFile]->setEnabled(index != Custom);
}

void frmImport::cmdButton_Click(int index)
{
    trapped(txtFile, [&] {
        switch (index) {
        case BrowseButton: Browse(); break;
        case LoadFile: LoadFileInGrid(); break;
        case Import:
            // The question comes only when existing entries are to be deleted. On No, the return
            // leaves the lambda before ImportFile is called, so nothing is touched.
            if (optImport[1]->isChecked()
                && !importAskYesNo(QStringLiteral("You have indicated that you want to delete all existing family and friends ")
                             + QStringLiteral("before importing your data.  All information about the family and friends that you ")
                             + QStringLiteral("have entered into Celebrix will be lost.  Do you want to continue?")))
                return;
            ImportFile();
            break;
        case SaveGrid: SaveGridToFile(); break;
        case AutoMapButton: AutoMap(); break;
        }
    });
}

void frmImport::Browse()
{
    const std::optional<QString> path = filedialog::GetOpenFileName(this, DialogTitle, txtFile->text(), FileFilter);
    if (!path)
        return;
    // Setting the text fires textChanged, which decides afresh whether Load File is enabled.
    txtFile->setText(*path);
    Screen::SetBusy(true);
    QFile file(*path);
    if (!file.open(QIODevice::ReadOnly))
        throw MissingFile();
    const DelimitedText::Detection found = DelimitedText::detect(DelimitedText::decode(file.readAll()).text);
    file.close();
    Screen::SetBusy(false);

    bool skipLoad = false;
    const QString delimiter = found.delimiter();
    // Asks only when the detected option is not already chosen. Yes checks it, which runs
    // delimiterChosen through the toggled signal; No keeps the current option, and the load below
    // goes on with that one.
    auto offer = [&](int option, const QString &question) {
        if (!optDelimiter[option]->isChecked() && importAskYesNo(question))
            optDelimiter[option]->setChecked(true);
    };
    if (delimiter == QLatin1String("\t")) {
        offer(Tab, QStringLiteral("Celebrix has determined that your file is Tab delimited. ")
                       + QStringLiteral("Would you like Celebrix to set the delimiter option to Tab?"));
    } else if (delimiter == QLatin1String(",")) {
        offer(Comma, QStringLiteral("Celebrix has determined that your file is comma delimited. ")
                         + QStringLiteral("Would you like Celebrix to set the delimiter option to comma?"));
    } else if (delimiter == QLatin1String(";")) {
        offer(Semicolon, QStringLiteral("Celebrix has determined that your file is semicolon delimited. ")
                             + QStringLiteral("Would you like Celebrix to set the delimiter option to semicolon?"));
    } else if (!optDelimiter[Custom]->isChecked()) {
        // No known delimiter was found, so the page switches to Custom and leaves the loading to
        // the user, who has to type a character first. If Custom was already chosen, this branch
        // is passed over and the load uses its text.
        MsgBox(QStringLiteral("Celebrix cannot determined the delimiter in your file. ")
                   + QStringLiteral("Please set the delimeter option to the proper character and then select Load File in Grid."),
               vbInformation, appinfo::ProductName());
        optDelimiter[Custom]->setChecked(true);
        skipLoad = true;
    }
    // This has to be settled before the load, which reads the check box to number the rows and to
    // fix the rows kept in view.
    if (found.namesFlag && !chkFirstRow->isChecked()
        && importAskYesNo(QStringLiteral("Celebrix suspects that the first row in your file contains the column names. ")
                    + QStringLiteral("Would you like Celebrix to set the \"First row in file are the column names\" option?")))
        chkFirstRow->setChecked(true);
    if (!skipLoad)
        LoadFileInGrid();
}

// Replaces the grid's content with the file, split by the chosen delimiter. The old rows and the
// state of the checks go first, so without a delimiter the page ends up with an empty grid.
void frmImport::LoadFileInGrid()
{
    m_checks.reset();
    m_grid.clear();
    const std::optional<QChar> delimiter = chosenDelimiter();
    if (!delimiter) {
        vsfImport->refresh(SpareAfterLoad);
        return;
    }
    // The file may have gone since the button was enabled, so it is looked for again before
    // reading.
    if (!QFileInfo(txtFile->text()).isFile())
        throw MissingFile();
    Screen::SetBusy(true);
    std::vector<DelimitedText::Record> records;
    if (!DelimitedText::readFile(txtFile->text(), *delimiter, records))
        throw ado::Error(ado::ErrorNumber::General, QStringLiteral("The file %1 could not be read.").arg(txtFile->text()));
    m_grid.load(std::move(records));
    lblRowCount[1]->setText(QString::number(m_grid.fileRows()));
    if (m_grid.fileRows() > 0) {
        // Auto Map is left out here because it depends on the first-row check box, not on the
        // load.
        for (QPushButton *button : {cmdButton[Import], cmdButton[SaveGrid], cmdDelete[0], cmdDelete[1]})
            button->setEnabled(true);
    } else {
        cmdButton[Import]->setEnabled(false);
    }
    m_grid.numberRows(firstDataRow());
    // Two rows stay in view when the file has column names, the mapping row and the names row;
    // otherwise only the mapping row does.
    vsfImport->setKeptRows(chkFirstRow->isChecked() ? 2 : 1);
    vsfImport->refresh(SpareAfterLoad);
    Screen::SetBusy(false);
}

void frmImport::NumberRows()
{
    m_grid.numberRows(firstDataRow());
    vsfImport->refresh(-1);
}

// Also reached from code: Browse and DeleteRow change the check box, and its toggled signal brings
// them here. Auto Map is available only while the first row counts as column names.
void frmImport::chkFirstRow_Click()
{
    vsfImport->setKeptRows(chkFirstRow->isChecked() ? 2 : 1);
    cmdButton[AutoMapButton]->setEnabled(chkFirstRow->isChecked());
    NumberRows();
}

void frmImport::SaveGridToFile()
{
    const std::optional<QString> path = filedialog::GetSaveFileName(this, DialogTitle, QString(), FileFilter);
    if (!path)
        return;
    Screen::SetBusy(true);
    // QSaveFile writes to a temporary file and replaces the target only in commit, so a failed
    // save leaves an existing file as it was. Errors from write also surface in commit, which is
    // why its result is the one tested.
    QSaveFile file(*path);
    if (!file.open(QIODevice::WriteOnly))
        throw ado::Error(ado::ErrorNumber::General, file.errorString());
    // The delimiter follows the page's option, not the extension chosen in the dialog.
    file.write(DelimitedText::format(m_grid.fileRecords(), chosenDelimiter().value_or(QLatin1Char('\t'))));
    if (!file.commit())
        throw ado::Error(ado::ErrorNumber::General, file.errorString());
    Screen::SetBusy(false);
}

void frmImport::AutoMap()
{
    Screen::SetBusy(true);
    ImportMapping::AutoMap(m_grid);
    vsfImport->refresh(-1);
    Screen::SetBusy(false);
}

void frmImport::ImportFile()
{
    Screen::SetBusy(true);
    ImportRun run(m_grid, firstDataRow(), optImport[1]->isChecked(), m_EventID);
    // The percentage is clamped to the bar's range of 0 to 100. repaint draws at once, without
    // waiting for the event loop to get its turn during the run.
    run.progress = [this](int percent) {
        szrStatus->setValue(std::clamp(percent, 0, 100));
        szrStatus->repaint();
    };
    run.Run();
    Screen::SetBusy(false);
}

void frmImport::DeleteRow()
{
    // The cell position is noted before any removal, because the rows are about to shift.
    const int remembered = vsfImport->currentRow();
    const int column = std::max(1, vsfImport->currentColumn());
    const QList<int> rows = vsfImport->selectedRows();
    // If the names row is among those to go, the box is cleared first; otherwise the line that
    // moves up into its place would be taken for column names and left out of the data.
    if (chkFirstRow->isChecked() && rows.contains(ImportGrid::FirstFileRow))
        chkFirstRow->setChecked(false);
    // Goes from the last selected row to the first, relying on an ascending list. Removing row 3
    // before row 5 would turn row 5 into row 4, and the wrong line would be deleted.
    for (auto it = rows.crbegin(); it != rows.crend(); ++it) {
        if (*it == ImportGrid::MappingRow) {
            MsgBox(QStringLiteral("You cannot delete the first row. This is used for mapping your columns to ")
                       + QStringLiteral("Celebrix columns."),
                   vbInformation, appinfo::ProductName());
            // Only the mapping row is spared; the other selected rows are still removed.
            continue;
        }
        m_grid.removeRow(*it);
    }
    NumberRows();
    // Keeps the cursor at its old row where that still exists, or else on the last one: with 8
    // rows left, a remembered row 9 becomes 7. It never goes above the mapping row.
    const int row = remembered < m_grid.rows() ? remembered : m_grid.rows() - 1;
    vsfImport->setCurrentCell(std::max(row, int(ImportGrid::MappingRow)), column);
}

void frmImport::DeleteColumn()
{
    const QList<int> columns = vsfImport->selectedColumns();
    // Backwards for the same reason as in DeleteRow. Column 0 is never removed, and the upper
    // bound is read anew each time as the grid shrinks.
    for (auto it = columns.crbegin(); it != columns.crend(); ++it) {
        if (*it >= 1 && *it < m_grid.columns())
            m_grid.removeColumn(*it);
    }
    // The remaining columns have moved, so the headings are written again before the view is
    // refreshed.
    m_grid.writeHeadings();
    vsfImport->refresh(SpareAfterLoad);
}

void frmImport::cellEdited(int row, int column)
{
    // The checks ask questions and may add columns: they run once the edit
    // has been committed and its editor closed.
    QMetaObject::invokeMethod(
        this,
        [this, row, column] {
            // By the time this queued call runs, rows or columns may have been deleted, so the
            // position is tested again before the checks use it. The view is refreshed only when
            // afterEdit returns true.
            if (row < m_grid.rows() && column < m_grid.columns() && m_checks.afterEdit(m_grid, row, column, firstDataRow()))
                vsfImport->refresh(SpareAfterSplit);
        },
        Qt::QueuedConnection);
}
