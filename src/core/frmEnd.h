#pragma once

#include <QDialog>
#include <QListWidget>

#include <array>
#include <functional>

class QComboBox;
class QLabel;
class QPushButton;

// The folder list of the backup dialog: the folders above the current one,
// then its sub-folders; a double-click (or Enter) opens one.
class FolderList : public QListWidget
{
    Q_OBJECT
public:
    explicit FolderList(QWidget *parent = nullptr);
    QString path() const { return m_path; }
    // A folder that is not there leaves the list as it was and gives false.
    bool setPath(const QString &path);

signals:
    void pathChanged(const QString &path);

private:
    void open(QListWidgetItem *item);
    QString m_path;
};

// The dialog that backs up the database, restores a backup, or takes over
// the database of an older edition, in one of four modes: 0 backup, 1
// restore, 2 a Nuptiva 2.0 or 3.0 database, 3 a Celebrix 4 database.
class frmEnd : public QDialog
{
    Q_OBJECT
public:
    // Each opens the dialog modally in its mode and returns when it closes;
    // a restore or migration that succeeds ends the program instead.
    static void Backup(QWidget *parent = nullptr);
    static void Restore(QWidget *parent = nullptr);
    static void Migrate(int mode, QWidget *parent = nullptr);

    // Ends the program at once, after a restore or migration (no further
    // window event runs, the main window asks nothing). Tests replace it.
    static std::function<void()> EndProgram;
    // Free KB of the drive a path lies on, -1 when unknown. Tests replace it.
    static std::function<double(const QString &)> FreeSpaceKB;

    explicit frmEnd(int mode, QWidget *parent = nullptr);

    int Mode() const { return m_mode; }
    // Chooses the drive and the folder of path, as the lists would.
    void ChooseFolder(const QString &path);

    QLabel *lblMsg;
    QLabel *lblFiles;
    QComboBox *drvDestination;
    FolderList *dirDestination;
    QListWidget *filList;
    std::array<QPushButton *, 2> cmdButton;

private:
    void applyStartingFolder();
    void refreshFiles();
    void driveChosen(int index);
    void okClicked();
    void BackupDatabase();
    void RestoreDatabase();
    void MigrateNuptivaDatabase();
    void MigrateCelebrix4Database();
    void migrate(const QString &olderFile, const QString &missingText, const QString &doneText);
    void showFailure(qint32 number, const QString &description);

    int m_mode;
    QString m_pattern;
};
