#pragma once

#include "ado/Connection.h"

#include <QWidget>

class QPushButton;
class QTableWidget;

// "Import Templates": the template loader's only window. It lists the event
// types of the template database that the user's database lacks, and copies
// the ticked ones in.
class frmMain : public QWidget
{
    Q_OBJECT

public:
    // Columns of grdEventTypes; the grid's row headers stand for its fixed
    // first column.
    enum Column { SelectColumn = 0, EventTypeIDColumn = 1, EventTypeColumn = 2 };

    // programFolder: where the loader looks for the older editions' database
    // files (the folder of the loader's program file).
    explicit frmMain(const QString &programFolder, QWidget *parent = nullptr);
    ~frmMain() override;

protected:
    bool event(QEvent *e) override;
    void keyPressEvent(QKeyEvent *e) override;

private:
    void Form_Load();
    void Form_Activate();
    QString LocateDatabase();
    ado::ConnectionPtr OpenUserDatabase(const QString &databaseFolder);
    ado::ConnectionPtr OpenTemplateDatabase(const QString &databaseFolder);
    void LoadEventTypeGrid();
    void cmdButton_Click();
    // The ticked rows: the template key and the name of each event type.
    QList<QPair<qint64, QString>> tickedEventTypes() const;

    QTableWidget *grdEventTypes;
    QPushButton *cmdButton;

    QString m_programFolder;
    QString DatabaseFile;
    ado::ConnectionPtr cnnUser;
    ado::ConnectionPtr cnnTemplate;
    // The last load failed (and said so): the grid is empty for that reason.
    bool m_loadFailed = false;
    bool m_activated = false;
};
