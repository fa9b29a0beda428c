/*
 * Fills two linked grids from the setup store and writes cell edits straight back to the database.
 * Choosing an event type rebuilds the list of payers and loads its categories; the current
 * category row in turn decides which items are loaded. An edit passes through a validate handler,
 * which writes it, and then an after-edit handler, which puts back refused text and, for
 * categories, rebuilds the total. m_loading silences the row-change handler while code moves the
 * current cell, and m_restoreAfterEdit carries a refusal from the first handler to the second.
 * Load must have run before the handlers are used, since it creates the connection and the store.
 */
#include "frmEventExpenses.h"

#include "core/CDBConnection.h"
#include "shell/ChangeNotifier.h"
#include "Currency.h"
#include "shell/ErrorTrap.h"
#include "ObjectType.h"
#include "shell/PageHost.h"
#include "shell/PageWidgets.h"
#include "ParentChildPrompt.h"
#include "SetupStore.h"
#include "appinfo.h"
#include "msgbox.h"
#include "settings.h"

#include "controls/ComboList.h"
#include "controls/Grid.h"
#include "controls/TextValue.h"

#include <QComboBox>
#include <QEvent>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QLabel>
#include <QVBoxLayout>

namespace {

const QString ExpensesAddTool = QStringLiteral("btnAdd");
const QString ExpensesDeleteTool = QStringLiteral("btnDelete");
// These keys name grid columns, and colCategory and colItem are also passed to columnSize() as
// database column names, so changing their text affects both uses.
const QString colCategory = QStringLiteral("Category");
const QString colVendorRequired = QStringLiteral("VendorRequired");
const QString colPercent = QStringLiteral("PercentBgt");
const QString colItem = QStringLiteral("Item");
const QString colPaidBy = QStringLiteral("PaidBy");
const QString ExpensesCrLf = QStringLiteral("\r\n");

// Builds an editable, sortable grid that fills the panel. The panel is the parent of the grid and
// of the layout, so Qt frees both with it.
controls::Grid *panelGrid(QGroupBox *panel, const QList<controls::ColumnSpec> &columns)
{
    auto *grid = new controls::Grid(panel);
    grid->setColumns(columns);
    grid->setEditable(true);
    grid->setUserSort(true);
    grid->setStretchLastColumn(true);
    auto *layout = new QVBoxLayout(panel);
    layout->addWidget(grid);
    return grid;
}

// Hidden columns carry the ids of a row. The edit and delete handlers read them back by key, so a
// key here must match the one used there.
controls::ColumnSpec hidden(const char *key)
{
    controls::ColumnSpec spec;
    spec.key = QString::fromLatin1(key);
    spec.hidden = true;
    return spec;
}

controls::ColumnSpec shown(const QString &key, const char *caption, controls::DataType type = controls::DataType::Text)
{
    controls::ColumnSpec spec;
    spec.key = key;
    spec.caption = QString::fromLatin1(caption);
    spec.type = type;
    return spec;
}

// A line break goes in front of each company name, so two names A and B give break, A, break, B,
// and the list starts on its own line after the opening sentence.
QString professionalsQuestion(const QString &category, const QList<Professional> &pros)
{
    QString names;
    for (const Professional &pro : pros)
        names += ExpensesCrLf + pro.CompanyName;
    return QStringLiteral("The following event professionals have been assigned to the ") + category +
           QStringLiteral(" expense category: ") + ExpensesCrLf + names + ExpensesCrLf + ExpensesCrLf + QStringLiteral("If you continue, they will ") +
           QStringLiteral("no longer be associated with this expense category.  Do you want to continue?");
}

} // namespace

frmEventExpenses::frmEventExpenses(PageHost &host, QWidget *parent) : Page(QStringLiteral("frmEventExpenses"), parent), m_host(host)
{
    lblHeader = PageWidgets::headerLabel(QStringLiteral("Event Expenses"), this);
    lblEventTypes = new QLabel(QStringLiteral("Event Types:"), this);
    cboEventTypes = new QComboBox(this);
    cboEventTypes->setMinimumContentsLength(24);
    lblEventTypes->setBuddy(cboEventTypes);
    szrPanel[0] = new QGroupBox(QStringLiteral("Expense Categories"), this);
    szrPanel[1] = new QGroupBox(QStringLiteral("Expense Items"), this);

    // The key filter names digits, separators and the minus sign. Such characters can still be put
    // together into something that is no number, so categoryValidate converts and checks the text
    // as well.
    controls::ColumnSpec percent = shown(colPercent, "% of Budget", controls::DataType::Double);
    percent.format = QStringLiteral("#,###.##");
    percent.keyFilter = QStringLiteral("0123456789.,-");
    vsfExpenseCategories = panelGrid(szrPanel[0], {hidden("EventTypeID"), hidden("DefExpCatID"), hidden("CategoryID"),
                                                   shown(colCategory, "Expense Category"),
                                                   shown(colVendorRequired, "Vendor Required", controls::DataType::Boolean), percent});
    vsfExpenseItems = panelGrid(szrPanel[1], {hidden("DefExpCatID"), hidden("ItemID"), shown(colItem, "Item"),
                                              shown(QStringLiteral("Tax"), "Tax", controls::DataType::Boolean),
                                              shown(QStringLiteral("Tip"), "Tip", controls::DataType::Boolean), shown(colPaidBy, "Paid By")});
    // The tick columns are found by their Boolean type: Vendor Required in the first grid, Tax and
    // Tip in the second. editFailed later tells ticks from texts by this check box setting.
    for (controls::Grid *grid : {vsfExpenseCategories, vsfExpenseItems})
        for (int col = 0; col < grid->columnCount(); ++col)
            if (grid->columnSpec(col).type == controls::DataType::Boolean)
                grid->setColumnCheckBox(col, true);

    auto *bar = new QHBoxLayout;
    bar->setContentsMargins(0, 0, 8, 0);
    bar->addWidget(lblHeader, 1);
    bar->addWidget(lblEventTypes);
    bar->addWidget(cboEventTypes);
    auto *panels = new QHBoxLayout;
    panels->addWidget(szrPanel[0], 1);
    panels->addWidget(szrPanel[1], 1);
    auto *layout = new QVBoxLayout(this);
    layout->setContentsMargins(0, 0, 0, 0);
    layout->addLayout(bar);
    layout->addLayout(panels, 1);

    // The activated signal comes from a choice by the user and not from setCurrentIndex(), which
    // is why Load calls cboEventTypes_Click itself.
    connect(cboEventTypes, &QComboBox::activated, this, [this] { ErrorTrap::Run([this] { cboEventTypes_Click(); }); });
    // A move between cells of the same row keeps the category and needs no reload. The total row
    // has no items of its own, and moves made while m_loading is set are followed up by the code
    // that made them.
    connect(vsfExpenseCategories, &controls::Grid::currentCellChanged, this, [this](int row, int, int previousRow, int) {
        if (row != previousRow && row >= 0 && !m_loading && !vsfExpenseCategories->isTotalsRow(row))
            ErrorTrap::Run([this] { LoadExpenseItems(); });
    });
    for (controls::Grid *grid : {vsfExpenseCategories, vsfExpenseItems}) {
        // One remembered text serves both grids. The after-edit handlers put it back when the
        // write behind the edit was refused.
        connect(grid, &controls::Grid::beforeEdit, this, [this, grid](int row, int col, bool &) {
            m_textBeforeEdit = grid->text(row, col);
        });
        // Sorting changes row positions but not row ids, so the id is what is kept, with 0 when no
        // row is current. If id 7 moves from row 0 to row 3, afterSort finds it at row 3 and makes
        // it current again.
        connect(grid, &controls::Grid::beforeSort, this, [this, grid](int, bool &) {
            const int row = grid->currentRow();
            m_sortedRow = row < 0 ? 0 : grid->rowId(row);
        });
        connect(grid, &controls::Grid::afterSort, this, [this, grid](int, Qt::SortOrder) {
            const int row = grid->findRowByData(m_sortedRow);
            if (row >= 0) {
                // The category is still the same one after the sort, so m_loading holds back a
                // reload of its items.
                m_loading = true;
                // currentColumn() can be negative when no cell is current, and the first column is
                // then used.
                grid->setCurrentCell(row, std::max(0, grid->currentColumn()));
                m_loading = false;
            }
        });
    }
    // These handlers are connected without ErrorTrap::Run. The two validate handlers catch
    // ado::Error themselves because they must also decide whether the edit is cancelled or put
    // back.
    connect(vsfExpenseCategories, &controls::Grid::validateEdit, this, &frmEventExpenses::categoryValidate);
    connect(vsfExpenseCategories, &controls::Grid::afterEdit, this, &frmEventExpenses::categoryAfterEdit);
    connect(vsfExpenseItems, &controls::Grid::validateEdit, this, &frmEventExpenses::itemValidate);
    connect(vsfExpenseItems, &controls::Grid::afterEdit, this, &frmEventExpenses::itemAfterEdit);
    // The grid that last had the focus sets the level the add and delete dialog starts with: 0 for
    // a category, 1 for an item.
    connect(vsfExpenseCategories, &controls::Grid::gotFocus, this, [this] { m_categoriesActive = true; });
    connect(vsfExpenseItems, &controls::Grid::gotFocus, this, [this] { m_categoriesActive = false; });
    // The group boxes are watched so that a click beside a grid also moves the focus, and with it
    // the active level.
    szrPanel[0]->installEventFilter(this);
    szrPanel[1]->installEventFilter(this);

    setOperation(QStringLiteral("Add"), [this](const QString &) { Add(); });
    setOperation(QStringLiteral("Delete"), [this](const QString &) { Delete(); });
}

// Defined here, where CDBConnection and SetupStore are complete types, because the unique_ptr
// members cannot delete a type that is just declared.
frmEventExpenses::~frmEventExpenses() = default;

// Moves the focus on a mouse press in a panel and then leaves the event to the base class, so the
// press is not swallowed here.
bool frmEventExpenses::eventFilter(QObject *watched, QEvent *event)
{
    if (event->type() == QEvent::MouseButtonPress) {
        if (watched == szrPanel[0])
            vsfExpenseCategories->setFocus(Qt::MouseFocusReason);
        else if (watched == szrPanel[1])
            vsfExpenseItems->setFocus(Qt::MouseFocusReason);
    }
    return Page::eventFilter(watched, event);
}

void frmEventExpenses::Display(const QVariantList &)
{
    Load();
    show();
}

void frmEventExpenses::Load()
{
    // The store is built on the connection of this object, so the connection has to exist first.
    m_db = std::make_unique<CDBConnection>();
    m_store = std::make_unique<SetupStore>(*m_db->DBConnection());
    // The editors stop at the names' declared sizes.
    vsfExpenseCategories->setColumnMaxLength(vsfExpenseCategories->colIndex(colCategory),
                                             m_store->columnSize(QStringLiteral("ExpenseCategories"), colCategory));
    vsfExpenseItems->setColumnMaxLength(vsfExpenseItems->colIndex(colItem), m_store->columnSize(QStringLiteral("DefExpenseItems"), colItem));
    // The event type is matched by the name the host remembers. When that name is not in the list,
    // index 0 stays and the first type is shown.
    int select = 0;
    cboEventTypes->clear();
    for (const EventTypeRow &type : m_store->eventTypes()) {
        if (type.EventType == m_host.SetupEventType())
            select = cboEventTypes->count();
        cboEventTypes->addItem(type.EventType, type.EventTypeID);
    }
    if (cboEventTypes->count() > 0) {
        cboEventTypes->setCurrentIndex(select);
        // Setting the index does not send activated, so the categories are loaded by this direct
        // call.
        cboEventTypes_Click();
    } else {
        emptyItems();
    }
    cboEventTypes->show();
}

// Takes down in the reverse order of Load: the store goes while its connection still exists, then
// the connection is closed and freed. The null check covers a page that was not loaded or is
// already unloaded.
void frmEventExpenses::Unload()
{
    Page::Unload();
    m_store.reset();
    if (m_db)
        m_db->CloseConnection();
    m_db.reset();
}

// Makes the chosen event type current for this page and for the host. The payer list must be
// finished before loadCategories, because that ends in LoadExpenseItems, which hands the list to
// the grid.
void frmEventExpenses::cboEventTypes_Click()
{
    m_host.SetSetupEventType(cboEventTypes->currentText());
    m_currentEventTypeID = qint32(cboEventTypes->currentData().toLongLong());
    // Entries have the form "#id;text" and are parted by a bar. A single role 3 named Host gives
    // "#0; |#3;Host", where id 0 with a blank text stands for no payer.
    m_paidByList = QStringLiteral("#0; ");
    for (const SetupRole &role : m_store->roles(m_currentEventTypeID))
        m_paidByList += QStringLiteral("|#%1;%2").arg(role.RoleID).arg(role.Role);
    loadCategories();
}

// Reads the categories of the current event type again and makes the row with the given
// DefExpCatID current. With 0, or an id that is not in the list, the first row is taken.
void frmEventExpenses::loadCategories(qint32 currentDefExpCatID)
{
    controls::Grid &g = *vsfExpenseCategories;
    // Clearing, filling and selecting can move the current row. The flag keeps those moves from
    // loading items, which is done once at the end when the final row is known.
    m_loading = true;
    g.beginRefresh();
    g.clearRows();
    for (const DefaultCategory &category : m_store->categories(m_currentEventTypeID)) {
        const int row = g.addRow();
        // The row id is DefExpCatID, so findRowByData() can find a category again after a reload
        // or a sort.
        g.setRowData(row, category.DefExpCatID);
        g.setText(row, QStringLiteral("EventTypeID"), QString::number(category.EventTypeID));
        g.setText(row, QStringLiteral("DefExpCatID"), QString::number(category.DefExpCatID));
        g.setText(row, QStringLiteral("CategoryID"), QString::number(category.CategoryID));
        g.setText(row, colCategory, category.Category);
        g.setChecked(row, g.colIndex(colVendorRequired), category.VendorRequired);
        g.setCellValue(row, g.colIndex(colPercent), category.PercentBgt);
    }
    buildTotalRow();
    g.endRefresh();
    g.autoSizeColumns(0, g.columnCount() - 1, 200);
    // The value 0 is turned into -1 without a search, the same result as an id that was not found.
    const int current = currentDefExpCatID == 0 ? -1 : g.findRowByData(currentDefExpCatID);
    if (g.dataRowCount() > 0)
        g.setCurrentCell(current < 0 ? 0 : current, g.colIndex(colCategory));
    m_loading = false;
    // The item panel follows the categories: emptied and disabled without them, otherwise loaded
    // for the current row and enabled again in case the event type shown before had none.
    if (g.dataRowCount() == 0) {
        emptyItems();
    } else {
        LoadExpenseItems();
        szrPanel[1]->setEnabled(true);
    }
}

// The total row under the categories, its sum coloured by whether the shares
// add up to the whole budget.
void frmEventExpenses::buildTotalRow()
{
    controls::Grid &g = *vsfExpenseCategories;
    // Adding stays possible for an empty list, while deleting needs at least one category.
    m_host.EnableTool(ExpensesAddTool);
    // The old total goes first, so that repeated calls leave one total row, and an emptied list is
    // left with none.
    g.removeTotalsRow();
    if (g.dataRowCount() == 0) {
        m_host.DisableTool(ExpensesDeleteTool);
        return;
    }
    m_host.EnableTool(ExpensesDeleteTool);
    const int percent = g.colIndex(colPercent);
    const std::optional<Currency> sum = percentTotal();
    const int total = g.addTotalsRow(g.colIndex(colCategory), QStringLiteral("Total:"), {percent});
    // Shares stored past the range of money show as no sum, in the colour of
    // one above the whole budget.
    if (!sum) {
        g.setCellValue(total, percent, CurrencyOverflow::ShownText());
        g.setCellForeColor(total, percent, QColor(255, 0, 0));
        return;
    }
    g.setCellValue(total, percent, sum->toDouble());
    // Shares of 60 and 40 make 100 and show black, 60 and 30 make 90 and show blue, 60 and 50 make
    // 110 and show red. The comparison uses the Currency sum and not the double put into the cell.
    const Currency whole = Currency::fromUnits(100);
    g.setCellForeColor(total, percent, *sum > whole ? QColor(255, 0, 0) : *sum < whole ? QColor(0, 0, 255) : QColor(0, 0, 0));
}

// Adds up what the grid shows, with one row replaced if asked for, so an edit can be tested before
// it is written. With shares 50 and 30, changedRow 1 and changedValue 45, the result is 95. The
// default -1 matches no row.
std::optional<Currency> frmEventExpenses::percentTotal(int changedRow, double changedValue) const
{
    const controls::Grid &g = *vsfExpenseCategories;
    const int percent = g.colIndex(colPercent);
    try {
        Currency sum;
        // The loop ends at dataRowCount(), which keeps the total row under the categories from
        // being added to its own sum.
        for (int row = 0; row < g.dataRowCount(); ++row)
            sum += Currency::fromDouble(row == changedRow ? changedValue : g.cellValue(row, percent).toDouble());
        return sum;
    } catch (const CurrencyOverflow &) {
        return std::nullopt;
    }
}

// The state without a category to hang items on, used when there are no event types and when the
// chosen type has no categories. The Add tool is left as it is.
void frmEventExpenses::emptyItems()
{
    vsfExpenseItems->clearRows();
    szrPanel[1]->setEnabled(false);
    m_host.DisableTool(ExpensesDeleteTool);
}

// Reads an id from a column of the current category row. It gives 0 when no row is current or when
// the current one lies past the data rows, as the total row does.
qint32 frmEventExpenses::currentCategoryValue(const QString &key) const
{
    const int row = vsfExpenseCategories->currentRow();
    if (row < 0 || row >= vsfExpenseCategories->dataRowCount())
        return 0;
    return vsfExpenseCategories->text(row, key).toInt();
}

// Replaces the item rows by those of the current category. The category comes from the grid and
// not from an argument, so callers must set the current row first.
void frmEventExpenses::LoadExpenseItems()
{
    if (vsfExpenseCategories->dataRowCount() == 0)
        return;
    const qint32 category = currentCategoryValue(QStringLiteral("DefExpCatID"));
    controls::Grid &g = *vsfExpenseItems;
    g.beginRefresh();
    g.clearRows();
    // The payer list belongs to the event type and may have changed since the last load, so the
    // column gets it anew before rows are filled.
    g.setColumnComboList(g.colIndex(colPaidBy), m_paidByList);
    for (const DefaultItem &item : m_store->items(category)) {
        const int row = g.addRow();
        // itemValidate, Add and Delete identify an item by this row id, which stays right when the
        // user sorts.
        g.setRowData(row, item.ItemID);
        g.setText(row, QStringLiteral("DefExpCatID"), QString::number(item.DefExpCatID));
        g.setText(row, QStringLiteral("ItemID"), QString::number(item.ItemID));
        g.setText(row, colItem, item.Item);
        g.setChecked(row, g.colIndex(QStringLiteral("Tax")), item.Tax);
        g.setChecked(row, g.colIndex(QStringLiteral("Tip")), item.Tip);
        // The cell takes the role id. The column's list, set above, pairs that id with a name.
        g.setCellValue(row, g.colIndex(colPaidBy), item.PaidBy);
    }
    g.endRefresh();
    g.autoSizeColumns(0, g.columnCount() - 1, 200);
}

// The setting is read at the time of asking and not kept, so a changed option counts from the next
// edit on.
bool frmEventExpenses::groupedByCategory() const
{
    return settings::GetFlag(appinfo::SettingsName(), QStringLiteral("Options"), QStringLiteral("GroupEventProsByCategory"));
}

// ------------------------------------------------------------- editing

// A write the database refused is reported; a tick stays as it was and a
// text is put back once the grid has taken it.
void frmEventExpenses::editFailed(const ado::Error &e, const controls::Grid &grid, int col, bool &cancel)
{
    ErrorTrap::Show(e);
    // A cancelled tick needs nothing more. For a text the flag is picked up and cleared by the
    // after-edit handler of the same grid.
    if (grid.isCheckBoxColumn(col))
        cancel = true;
    else
        m_restoreAfterEdit = true;
}

// Writes a category edit before the grid takes it. Leaving cancel alone accepts the edit, setting
// it refuses the edit, and m_restoreAfterEdit lets it end but brings back the old text. The name
// is written under CategoryID, while share and tick are written under DefExpCatID, so the two ids
// must not be swapped.
void frmEventExpenses::categoryValidate(int row, int col, const QString &text, bool &cancel)
{
    controls::Grid &g = *vsfExpenseCategories;
    const QString key = g.columnKey(col);
    const qint32 defExpCatID = g.text(row, QStringLiteral("DefExpCatID")).toInt();
    const qint32 categoryID = g.text(row, QStringLiteral("CategoryID")).toInt();
    try {
        if (key == colCategory) {
            // A blank name is not written and gives no message; the old name simply returns once
            // the edit has ended.
            if (text.trimmed().isEmpty()) {
                m_restoreAfterEdit = true;
                return;
            }
            m_store->renameCategory(categoryID, text);
        } else if (key == colPercent) {
            // An emptied share counts as 0 and is stored as such. Other text that does not convert
            // gives no value and is refused below.
            const std::optional<double> percent = text.trimmed().isEmpty() ? std::optional<double>(0) : controls::TextValue::toNumber(text);
            if (!percent) {
                MsgBox(QStringLiteral("Invalid Entry.  A numeric value is required."), vbExclamation, appinfo::ProductName());
                cancel = true;
                return;
            }
            // A share the total could not be added up with is refused here.
            if (!percentTotal(row, *percent)) {
                MsgBox(CurrencyOverflow().description(), vbExclamation, appinfo::ProductName());
                cancel = true;
                return;
            }
            m_store->setPercentBgt(defExpCatID, *percent);
        } else if (key == colVendorRequired) {
            // A tick arrives as text, "True" when it is being set.
            const bool required = text == QStringLiteral("True");
            qint32 unlink = 0;
            // Assigned professionals matter here just when the tick is being cleared and the
            // option to group them by category is on; otherwise unlink stays 0.
            if (!required && groupedByCategory()) {
                const QList<Professional> pros = m_store->professionalsOf(categoryID);
                if (!pros.isEmpty()) {
                    // The question comes before the write, so a No leaves both the tick and the
                    // database as they were.
                    if (MsgBox(professionalsQuestion(g.text(row, colCategory), pros), vbYesNo + vbQuestion, appinfo::ProductName()) != vbYes) {
                        cancel = true;
                        return;
                    }
                    // The id doubles as a flag: a value other than 0 tells setVendorRequired to
                    // unlink the professionals, and tells the code below to announce that they
                    // changed.
                    unlink = categoryID;
                }
            }
            m_store->setVendorRequired(defExpCatID, required, unlink);
            // The signals follow the write and carry the connection. When the write throws,
            // control goes to the catch block and none of them is sent.
            if (unlink != 0)
                emit m_host.Changes().professionalsChanged(*m_db->DBConnection());
            if (required)
                emit m_host.Changes().expenseCategoryListed(*m_db->DBConnection(), categoryID, g.text(row, colCategory));
            else
                emit m_host.Changes().expenseCategoryUnlisted(*m_db->DBConnection(), categoryID);
        }
    } catch (const ado::Error &e) {
        editFailed(e, g, col, cancel);
    }
}

// Runs once the grid has taken an edit. Refused text is put back first, so that the total is built
// from the old share and not from the refused one.
void frmEventExpenses::categoryAfterEdit(int row, int col)
{
    controls::Grid &g = *vsfExpenseCategories;
    if (m_restoreAfterEdit) {
        m_restoreAfterEdit = false;
        if (row < g.dataRowCount())
            g.setText(row, col, m_textBeforeEdit);
    }
    // The previous paint state is kept and put back instead of simply switching painting on, which
    // would end a pause begun by a caller.
    const bool painting = g.redraw();
    g.setRedraw(false);
    buildTotalRow();
    g.setRedraw(painting);
}

// Writes an item edit before the grid takes it, under the ItemID held as row id. Too long a name
// and a failed text write are put back after the edit; a failed tick is cancelled at once.
void frmEventExpenses::itemValidate(int row, int col, const QString &text, bool &cancel)
{
    controls::Grid &g = *vsfExpenseItems;
    const QString key = g.columnKey(col);
    const qint32 itemID = qint32(g.rowId(row));
    try {
        if (key == colItem) {
            const int size = m_store->columnSize(QStringLiteral("DefExpenseItems"), colItem);
            // A size of 0 or less is treated as no limit. With a size of 50, a text of 51
            // characters is refused and one of 50 is written.
            if (size > 0 && text.size() > size) {
                MsgBox(QStringLiteral("Invalid Entry.  The amount of data is limited to %1 characters.").arg(size), vbInformation,
                       appinfo::ProductName());
                m_restoreAfterEdit = true;
                return;
            }
            m_store->setItemValue(itemID, SetupStore::ItemColumn::Item, text);
        } else if (key == colPaidBy) {
            // The cell gives the shown text, so the role id is looked up in the same list that
            // filled the column. A text that is not found is stored as 0, the blank entry.
            const QVariant role = controls::ComboList::parse(m_paidByList).valueOf(text);
            m_store->setItemValue(itemID, SetupStore::ItemColumn::PaidBy, role.isValid() ? role.toInt() : 0);
        } else {
            // This branch takes whatever is not Item or Paid By: Tax by its key, and otherwise
            // Tip. A further editable column would need a branch of its own, or its edits would be
            // written to Tip.
            m_store->setItemValue(itemID, key == QStringLiteral("Tax") ? SetupStore::ItemColumn::Tax : SetupStore::ItemColumn::Tip,
                                  text == QStringLiteral("True"));
        }
    } catch (const ado::Error &e) {
        editFailed(e, g, col, cancel);
    }
}

// Has work to do just after a refused edit, as items have no total to rebuild.
void frmEventExpenses::itemAfterEdit(int row, int col)
{
    if (!m_restoreAfterEdit)
        return;
    m_restoreAfterEdit = false;
    if (row >= vsfExpenseItems->rowCount())
        return;
    // Paid By was filled by role id, not by text, so the rows are read again from the store
    // instead of writing the remembered text into the cell.
    if (vsfExpenseItems->columnKey(col) == colPaidBy)
        ErrorTrap::Run([this] { LoadExpenseItems(); });
    else
        vsfExpenseItems->setText(row, col, m_textBeforeEdit);
}

// ------------------------------------------------------------- tools

void frmEventExpenses::Add()
{
    const QString name = vsfExpenseCategories->dataRowCount() > 0 && vsfExpenseCategories->currentRow() >= 0
                             ? vsfExpenseCategories->text(vsfExpenseCategories->currentRow(), colCategory)
                             : QString();
    // The dialog opens at the level of the active grid and shows the current category as the
    // parent.
    ParentChildPrompt::Request request;
    request.DefaultOption = m_categoriesActive ? 0 : 1;
    request.ID = -1;
    request.ObjectType = ObjectType::ExpenseCategories;
    request.ParentName = name;
    request.EventTypeID = m_currentEventTypeID;
    // The name is added on OK while the dialog is open: a category the event
    // type holds already is told and keeps what was typed.
    AddedCategory added;
    // Stays 0 unless addItem gives an id, which is how the code after the dialog knows whether
    // there is a new item to select.
    qint32 item = 0;
    // Called from within Ask, so the captured locals are still alive. What it leaves in added and
    // item is used after Ask has returned.
    request.Store = [&](const ParentChildPrompt::Request &answer) {
        try {
            // For a category the id of a picked list entry goes along with the name. An item is
            // attached to the category that is current in the grid.
            if (answer.DefaultOption == 0)
                added = m_store->addCategory(m_currentEventTypeID, answer.Value, answer.ID);
            else if (answer.DefaultOption == 1)
                item = m_store->addItem(currentCategoryValue(QStringLiteral("DefExpCatID")), answer.Value);
            return true;
        } catch (const ado::Error &e) {
            // Just the duplicate key has an answer of its own here; other database errors go on to
            // the dialog.
            if (e.number() != ado::ErrorNumber::DuplicateKey)
                throw;
            if (answer.DefaultOption != 0)
                return true; // an item the category has already is simply not added again
            MsgBox(QStringLiteral("The expense category ") + answer.Value + QStringLiteral(" has already been assigned to ") +
                       cboEventTypes->currentText(),
                   vbExclamation, appinfo::ProductName());
            return false;
        }
    };
    try {
        // Checked before the dialog opens, since a category can only be stored under an event
        // type.
        if (cboEventTypes->currentIndex() < 0)
            throw ado::Error(ado::ErrorNumber::General, QStringLiteral("No event type has been chosen."));
        if (!ParentChildPrompt::Ask(request, this))
            return;
        if (request.DefaultOption == 0) {
            // Other pages hear of a category when addCategory reports a new name, not when an
            // existing name is merely attached to this event type.
            if (added.newName)
                emit m_host.Changes().expenseCategoryListed(*m_db->DBConnection(), added.CategoryID, request.Value);
            // The reload also brings the total up to date and loads the items of the new row,
            // which becomes the current one.
            loadCategories(added.DefExpCatID);
        } else if (request.DefaultOption == 1 && item != 0) {
            // After a duplicate item the id is still 0, and the list and its current row stay
            // untouched.
            LoadExpenseItems();
            const int row = vsfExpenseItems->findRowByData(item);
            if (row >= 0)
                vsfExpenseItems->setCurrentCell(row, vsfExpenseItems->colIndex(colItem));
        }
    } catch (const ado::Error &e) {
        ErrorTrap::Show(e);
    }
}

void frmEventExpenses::Delete()
{
    ErrorTrap::Run([this] {
        controls::Grid &categories = *vsfExpenseCategories;
        const int categoryRow = categories.currentRow();
        // The current row may be the total row, which lies past dataRowCount() and must not be
        // taken for a category.
        const bool haveCategory = categoryRow >= 0 && categoryRow < categories.dataRowCount();
        const QString name = haveCategory ? categories.text(categoryRow, colCategory) : QString();
        const int itemRow = vsfExpenseItems->currentRow();
        const bool haveItem = itemRow >= 0 && itemRow < vsfExpenseItems->rowCount();
        ParentChildPrompt::Request request;
        request.deleting = true;
        request.DefaultOption = m_categoriesActive ? 0 : 1;
        request.ObjectType = ObjectType::ExpenseCategories;
        request.ParentName = name;
        request.ChildName = haveItem ? vsfExpenseItems->text(itemRow, colItem) : QString();
        if (!ParentChildPrompt::Ask(request, this))
            return;
        // An answer for a level that has no current row matches neither branch, and nothing is
        // deleted.
        if (request.DefaultOption == 0 && haveCategory) {
            const qint32 categoryID = currentCategoryValue(QStringLiteral("CategoryID"));
            const qint32 defExpCatID = currentCategoryValue(QStringLiteral("DefExpCatID"));
            // Use in events rules the deletion out altogether, so it is checked before the user is
            // asked about professionals.
            const QStringList events = m_store->eventsUsingCategory(categoryID, m_currentEventTypeID);
            if (!events.isEmpty()) {
                QString list;
                for (const QString &event : events)
                    list += event + ExpensesCrLf;
                MsgBox(QStringLiteral("You can not delete the expense category ") + name + QStringLiteral(" because it is in use ") +
                           QStringLiteral("in the following Events: ") + ExpensesCrLf + list,
                       vbInformation, appinfo::ProductName());
                return;
            }
            // Here the question depends only on whether professionals are assigned; the grouping
            // option that categoryValidate looks at plays no part.
            const QList<Professional> pros = m_store->professionalsOf(categoryID);
            if (!pros.isEmpty() && MsgBox(professionalsQuestion(name, pros), vbYesNo + vbQuestion, appinfo::ProductName()) != vbYes)
                return;
            // The result tells whether the name itself went as well. If it did not, the category
            // is still listed elsewhere and expenseCategoryUnlisted is not sent.
            const bool nameGone = m_store->deleteCategory(defExpCatID, categoryID, !pros.isEmpty());
            if (nameGone || !pros.isEmpty())
                emit m_host.Changes().professionalsChanged(*m_db->DBConnection());
            if (nameGone)
                emit m_host.Changes().expenseCategoryUnlisted(*m_db->DBConnection(), categoryID);
            // Without an id the first remaining category becomes current, and its items replace
            // those of the deleted one.
            loadCategories();
        } else if (request.DefaultOption == 1 && haveItem) {
            // Items do not enter the budget total, so removing the row is enough. It is removed
            // after the store call, and an error there leaves the row in place.
            m_store->deleteItem(qint32(vsfExpenseItems->rowId(itemRow)));
            vsfExpenseItems->removeRow(itemRow);
        }
    });
}
