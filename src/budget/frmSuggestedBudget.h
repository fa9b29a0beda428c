#pragma once

#include "BudgetStore.h"

#include <QDialog>

#include <array>
#include <memory>

class CDBConnection;
namespace ado {
class Transaction;
}
class QPushButton;
namespace controls {
class CurrencyField;
class Grid;
} // namespace controls

// "Suggested Budget": the event's total budget spread over its expense
// categories by percentages. Every change is written at once inside one
// transaction on the dialog's own connection; OK with Yes commits it, No,
// Cancel and the close box roll it back.
class frmSuggestedBudget : public QDialog
{
    Q_OBJECT
public:
    static const QString InvalidTotalText;

    // True when the values were kept (OK, then Yes).
    static bool Edit(qint32 EventID, QWidget *parent = nullptr);

    explicit frmSuggestedBudget(QWidget *parent = nullptr);
    ~frmSuggestedBudget() override;

    controls::CurrencyField *cncBudget;
    controls::Grid *vsfSuggestedBudget;
    std::array<QPushButton *, 3> cmdButtons; // 0 OK, 1 Cancel, 2 Help

public slots:
    void reject() override;

private:
    void Form_Load(qint32 eventID);
    void cmdButtons_Click(int index);
    // Every line's suggested amount from the total, written to its line.
    void totalChanged();
    // The percentage of a line edited: its amount anew and the totals row.
    void percentEdited(int row);
    void addTotals();
    void fitToCategories();
    void storeRow(int row, Currency total);
    int column(const char *key) const;

    std::unique_ptr<CDBConnection> m_db;
    std::unique_ptr<BudgetStore> m_store;
    std::unique_ptr<ado::Transaction> m_transaction;
    bool m_recalculating = false;
    bool m_kept = false;
};
