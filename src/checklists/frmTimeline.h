#pragma once

#include "ado/Connection.h"
#include "ado/Transaction.h"

#include <QDialog>
#include <QList>
#include <QString>

#include <array>
#include <optional>

class QPushButton;
namespace controls {
class FloatingEditor;
class Grid;
class TimeField;
} // namespace controls

// The event-day timeline of one party, edited inside a transaction on the
// caller's connection: every change is written as it is made, OK commits
// them all and Cancel (or the close box) rolls them all back.
class frmTimeline : public QDialog
{
    Q_OBJECT
public:
    explicit frmTimeline(QWidget *parent = nullptr);
    ~frmTimeline() override;

    // The display formats of the popup time field and of the grid's time
    // column; set before Edit.
    void TimeFormat(const QString &format) { m_timeFormat = format; }
    void GridTimeFormat(const QString &format) { m_gridTimeFormat = format; }

    // Begins the transaction, shows the dialog modally and returns once it
    // has been committed or rolled back.
    void Edit(qint32 lngPartyID, const QString &strPartyName, ado::ConnectionPtr cnnNuptiva);

    controls::Grid *vsfMusic;
    controls::TimeField *dtmTime; // the popup time field of the time cells
    std::array<QPushButton *, 5> cmdButtons; // Add, Delete, OK, Cancel, Help

public slots:
    void reject() override;

private:
    void Form_Load();
    void cmdButtons_Click(int index);
    void Add();
    void Delete();
    void OK();

    // Fills the grid from the stages, in m_order; sorted first by their order
    // numbers when sortByOrder.
    void refresh(bool sortByOrder = false);
    void fitDescriptions();
    void afterRefresh();
    void restoreLook();
    void RemoveCurrentRow(controls::Grid *grid);

    void beforeCellMove(int oldRow, int oldCol, int newRow, int newCol, bool &cancel);
    void validateEdit(int row, int col, const QString &text);
    void afterEdit(int row, int col);
    // Writes a cell into its stage's row; false on a value of the wrong type.
    bool storeCell(int row, int col);
    void songButtonPressed(int row, int col);

    qint32 stageAt(int row) const;
    int column(const char *key) const;

    ado::ConnectionPtr m_db;
    controls::FloatingEditor *m_timePopup;
    qint32 m_partyID = 0;
    QString m_partyName;
    QString m_timeFormat = QStringLiteral("h:nn AP");
    QString m_gridTimeFormat = QStringLiteral("h:mm AMPM");
    // The stages in the order the grid lists them.
    QList<qint32> m_order;
    qint32 m_currentStage = 0;
    bool m_changes = false;
    bool m_quiet = false;
    // The dialog's edits, kept by OK; undone by Cancel or when the dialog goes.
    std::optional<ado::Transaction> m_transaction;
};
