#pragma once

#include "ado/Connection.h"
#include "ado/Transaction.h"

#include <QDialog>

#include <array>
#include <optional>

class QCheckBox;
class QPushButton;
namespace controls {
class Grid;
}

// "Edit Menu": the planner's meal choices of one party and whether its guests
// must choose one. All item edits run in one transaction on the caller's
// connection, committed by OK and rolled back by Cancel; the default rows,
// the clearing of stale choices and the flag are written in the same unit,
// before the commit.
class frmMenu : public QDialog
{
    Q_OBJECT
public:
    frmMenu(const QString &Party, qint32 PartyID, ado::ConnectionPtr cnnNuptiva, QWidget *parent = nullptr);
    ~frmMenu() override;

    // Shows the editor modally for the party; the caller re-reads what it needs.
    static void EditSelections(const QString &Party, qint32 PartyID, ado::ConnectionPtr cnnNuptiva,
                               QWidget *parent = nullptr);

    // Removes the current item row and chooses the row that becomes current.
    void RemoveGridRow();

    QCheckBox *chkSelectionRequired;
    controls::Grid *vsfMenu;
    std::array<QPushButton *, 4> cmdButtons; // 0 "&Add", 1 "&Delete", 2 "&OK", 3 "&Cancel"

public slots:
    void accept() override;
    void reject() override;

protected:
    void showEvent(QShowEvent *event) override;

private:
    void buildLayout();
    void fitSize();
    void loadItems();
    void Add();
    void Delete();
    void currentCellMoved(int row, int col);
    void editorTextEdited(const QString &text);
    void storeRow(int row);
    void storeUnsavedRows();
    void rollBack();
    int itemColumn() const;
    qint32 menuIDOf(int row) const;

    qint32 m_partyID;
    ado::ConnectionPtr m_db;
    bool m_required = false;
    bool m_changed = false;
    bool m_rowRefused = false; // an item's row the database refused as its editor closed
    // The dialog's edits, kept by OK; undone by Cancel or when the dialog goes.
    std::optional<ado::Transaction> m_transaction;
    bool m_activated = false;
};
