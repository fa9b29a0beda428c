#pragma once

#include "ImportGrid.h"
#include "ImportMapping.h"
#include "shell/Page.h"
#include "shell/PageHost.h"

#include <optional>

class ImportGridView;
class QCheckBox;
class QLabel;
class QLineEdit;
class QProgressBar;
class QPushButton;
class QRadioButton;

// The guest-list import page: the planner names a delimited text file, the
// page works out its delimiter and whether its first line holds column
// names, loads it into the grid, lets each column be mapped to a guest field
// and the grid be cleaned, and imports the rows into the event's guest list.
// The page writes nothing to the database itself; the import run does. It
// serves no tool of the command bar.
class frmImport : public Page
{
    Q_OBJECT
    Q_PROPERTY(qint32 EventID READ EventID WRITE setEventID)
public:
    explicit frmImport(PageHost &host, QWidget *parent = nullptr);

    qint32 EventID() const { return m_EventID; }
    void setEventID(qint32 EventID) { m_EventID = EventID; }

    // The page opens on the event the main window holds.
    void Load() override;

    // The grid's first data row: 3 while the first row holds column names.
    int firstDataRow() const;
    const ImportGrid &grid() const { return m_grid; }

    // Controls, named as the page's design names them.
    QLabel *lblFile;
    QLineEdit *txtFile;
    QPushButton *cmdButton[5]; // 0 Browse, 1 Load File in Grid, 2 Import File, 3 Save Grid to File, 4 Auto Map
    QLabel *lblDelimiter[1];
    QRadioButton *optDelimiter[4]; // Tab, Comma, Semicolon, Custom
    QLineEdit *txtDelimiter;
    QRadioButton *optImport[2]; // add to the list, delete the existing family and friends first
    QCheckBox *chkFirstRow;
    QLabel *lblInstructions;
    QPushButton *cmdDelete[2]; // 0 Delete Row, 1 Delete Column
    ImportGridView *vsfImport;
    QLabel *lblRowCount[2];
    QProgressBar *szrStatus;

private:
    void cmdButton_Click(int index);
    void Browse();
    void LoadFileInGrid();
    void SaveGridToFile();
    void AutoMap();
    void ImportFile();
    void DeleteRow();
    void DeleteColumn();
    void chkFirstRow_Click();
    void NumberRows();
    void cellEdited(int row, int column);
    void delimiterChosen(int index);
    // The delimiter of the chosen option; none for a blank custom one.
    std::optional<QChar> chosenDelimiter() const;
    bool fileExists() const;

    PageHost &m_host;
    qint32 m_EventID = 0;
    ImportGrid m_grid;
    ImportMapping::Checks m_checks;
};
