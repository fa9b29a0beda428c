#pragma once

#include "BudgetStore.h"
#include "shell/Page.h"

#include <QLocale>

#include <array>
#include <functional>
#include <memory>

class CDBConnection;
class PageHost;
class QLabel;
namespace chart {
class BarChart;
class PieChart;
} // namespace chart
namespace controls {
class Grid;
struct GridMouse;
class TabStrip;
} // namespace controls

// "Master Budget": one line per expense category of the event with its
// suggested, budgeted and actual amounts, payments made, balance due and
// amount over or under budget, a totals line, and the same amounts as pie
// and bar charts. The buttons at the right edge of the amount cells open the
// category's worksheets in the worksheet editor, the one in the Suggested
// Budget caption the suggested budget. Every change reloads the grid and the
// charts on a fresh connection, keeping the category selected.
class frmMasterBudget : public Page
{
    Q_OBJECT
    Q_PROPERTY(qint32 EventID READ EventID WRITE setEventID)
public:
    // Opens a worksheet of the category by column key ("Budget", "Actual",
    // "Payments"); true when the user saved.
    using WorksheetEditor =
        std::function<bool(qint32 EventID, const QString &category, qint32 CategoryID, const QString &colKey)>;

    explicit frmMasterBudget(PageHost &host, QWidget *parent = nullptr);
    ~frmMasterBudget() override;

    qint32 EventID() const { return m_eventID; }
    void setEventID(qint32 eventID) { m_eventID = eventID; }

    void Load() override;
    void Unload() override;

    void Add();
    void Delete();
    void ConfigureChart();
    void PrintReport();
    // Reads the grid and the charts anew on a new connection.
    void LoadBudgetGrid();

    // The editor the worksheet buttons open (the worksheet editor unless a
    // test puts another in).
    void setWorksheetEditor(WorksheetEditor editor) { m_editWorksheet = std::move(editor); }

    // The value axis's currency pattern of the bar chart for a locale:
    // "|sep|symbol" when the symbol follows the amount, "symbol|sep| " when
    // it leads.
    static QString AxisCurrencyPattern(const QLocale &locale);

    std::array<QLabel *, 2> lblHeader;
    controls::TabStrip *tabMBudget;
    controls::Grid *vsfBudget;
    chart::PieChart *pieChart;
    chart::BarChart *barChart;

private:
    void buildGrid();
    void FormatGrid(int categories);
    void LoadPieChart();
    void LoadBarChart();
    void tabSwitched(int index);
    void buttonPressed(int row, int col);
    void gridMouseMove(const controls::GridMouse &mouse);
    // The user's change of a row's professional flag; refused while any line
    // of the category stands on an invoice.
    void VendorRequiredChanging(int row, bool &cancel);
    void DeleteSelectedCategory(int row);
    void updatePrintTool();
    int column(const char *key) const;
    bool isCategoryRow(int row) const;

    PageHost &m_host;
    std::unique_ptr<CDBConnection> m_db;
    qint32 m_eventID = 0;
    qint32 m_selectCategoryID = 0;
    bool m_loading = false;
    WorksheetEditor m_editWorksheet;
};
