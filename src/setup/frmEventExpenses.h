#pragma once

#include "Currency.h"
#include "shell/Page.h"

#include <array>
#include <memory>
#include <optional>

class CDBConnection;
class PageHost;
class QComboBox;
class QGroupBox;
class QLabel;
class SetupStore;
namespace ado {
class Error;
}
namespace controls {
class Grid;
}

// The default expense categories of an event type, with whether they need an
// event professional and their share of the budget under a coloured total,
// and the default items of the chosen category with tax, tip and who pays.
// Edits are written as the planner leaves the cell; Add and Delete ask
// through the two-level dialog.
class frmEventExpenses : public Page
{
    Q_OBJECT
public:
    explicit frmEventExpenses(PageHost &host, QWidget *parent = nullptr);
    ~frmEventExpenses() override;

    void Display(const QVariantList &arguments) override;
    void Unload() override;

    void Add();
    void Delete();

    qint32 CurrentEventTypeID() const { return m_currentEventTypeID; }
    QString PaidByList() const { return m_paidByList; }
    bool CategoriesActive() const { return m_categoriesActive; }

    QLabel *lblHeader;
    QLabel *lblEventTypes;
    QComboBox *cboEventTypes;
    std::array<QGroupBox *, 2> szrPanel; // 0 categories, 1 items
    controls::Grid *vsfExpenseCategories;
    controls::Grid *vsfExpenseItems;

protected:
    bool eventFilter(QObject *watched, QEvent *event) override;

private:
    void Load() override;
    void cboEventTypes_Click();
    void loadCategories(qint32 currentDefExpCatID = 0);
    void buildTotalRow();
    // The shares of the budget added up, row changedRow (when not -1) taken
    // as changedValue; none when the sum is past the range of money.
    std::optional<Currency> percentTotal(int changedRow = -1, double changedValue = 0) const;
    void LoadExpenseItems();
    void emptyItems();
    qint32 currentCategoryValue(const QString &key) const;
    bool groupedByCategory() const;

    void editFailed(const ado::Error &e, const controls::Grid &grid, int col, bool &cancel);
    void categoryValidate(int row, int col, const QString &text, bool &cancel);
    void categoryAfterEdit(int row, int col);
    void itemValidate(int row, int col, const QString &text, bool &cancel);
    void itemAfterEdit(int row, int col);

    PageHost &m_host;
    std::unique_ptr<CDBConnection> m_db;
    std::unique_ptr<SetupStore> m_store;
    qint32 m_currentEventTypeID = 0;
    QString m_paidByList;
    bool m_categoriesActive = true;
    bool m_loading = false;
    QString m_textBeforeEdit;
    bool m_restoreAfterEdit = false;
    qint64 m_sortedRow = 0;
};
