#pragma once

#include <QDialog>
#include <QString>

#include <array>

class QLabel;
class QPushButton;
class QTableWidget;

// The "Database Location" dialog: the database folders remembered in
// DBPaths.txt, one marked as the current one; the user browses for a
// database, marks a folder with Select and leaves with Close. The list is
// written back whenever the dialog closes.
class frmDBPath : public QDialog
{
    Q_OBJECT
public:
    enum Button { SelectButton = 0, BrowseButton = 1, RemoveButton = 2, CloseButton = 3 };

    explicit frmDBPath(QWidget *parent = nullptr);

    // Shows the dialog modally and gives the folder chosen at Close (a folder
    // that holds the database, or whatever the user settled for, or empty).
    static QString GetDBPath(QWidget *parent = nullptr);

    // Fills the list from DBPaths.txt in the Options\DBPathLocation folder,
    // making the file empty when it is missing. Fails with ado::Error when
    // the folder does not exist or the file cannot be read.
    void Load();
    QString ChosenFolder() const { return m_chosenFolder; }

    // Closing (Close, the close box or Esc) asks when the chosen folder holds
    // no database; Yes keeps the dialog open.
    void reject() override;

    QLabel *lblCaption;
    QTableWidget *vsfPaths;
    std::array<QPushButton *, 4> cmdButton;

protected:
    void closeEvent(QCloseEvent *event) override;

private:
    void cmdButton_Click(int index);
    void selectRow();
    void browse();
    void removeRow();
    void closeDialog();
    bool mayClose();
    void writeList();
    int appendRow(const QString &flag, const QString &folder);
    void setCurrentRow(int row);
    void enableButtons();

    QString m_listLocation;
    QString m_chosenFolder;
};
