#pragma once

#include <QWidget>

#include <array>

class QPushButton;

// The Utilities page of the main window: backup and restore of the
// database, and the taking over of an older edition's database, each in the
// dialog frmEnd.
class frmBackupAndRestore : public QWidget
{
    Q_OBJECT
public:
    explicit frmBackupAndRestore(QWidget *parent = nullptr);

    // Set by the main window on every page it opens; this page uses it for
    // nothing.
    void setEventID(qint32 eventID) { m_eventID = eventID; }

    // Index 0 "&Backup Data...", 1 "&Restore Data...".
    std::array<QPushButton *, 2> cmdBackupAndRestore;
    QPushButton *cmdUpgradeCelebrix4;
    QPushButton *cmdUpgrade;

private:
    qint32 m_eventID = 0;
};
