/*
 * Lets the user spread one total over an event's expense categories by editing a percentage per
 * row. Form_Load must run before the dialog is shown, since it creates the connection, store and
 * transaction that the handlers use. After that, a new total goes through totalChanged, which
 * recomputes the data rows, and an edited percentage through percentEdited, which recomputes one
 * row. Both write by way of storeRow and then rebuild the totals row with addTotals. The writes
 * stay pending in the transaction until the OK button commits it or reject rolls it back.
 */
#include "frmSuggestedBudget.h"

#include "controls/DialogSize.h"
#include "DialogButtons.h"
#include "ado/Transaction.h"
#include "controls/ColumnSpec.h"
#include "controls/Fields.h"
#include "controls/Grid.h"
#include "controls/Help.h"
#include "controls/Validation.h"
#include "core/CDBConnection.h"
#include "shell/ErrorTrap.h"
#include "shell/PageWidgets.h"

#include <QApplication>
#include <QHBoxLayout>
#include <QHeaderView>
#include <QLabel>
#include <QPalette>
#include <QPushButton>
#include <QVBoxLayout>

namespace {

constexpr help::Topic HelpContext = help::Topic::SuggestedBudget;
const QString OverwriteQuestion = QStringLiteral("Do you want to over write the existing Suggested Budget values?");

} // namespace

const QString frmSuggestedBudget::InvalidTotalText = QStringLiteral("You did not enter a valid total.  Please try again.");

bool frmSuggestedBudget::Edit(qint32 EventID, QWidget *parent)
{
    frmSuggestedBudget dialog(parent);
    // When loading fails, the dialog is never shown and the caller gets the same false as after
    // Cancel.
    if (!ErrorTrap::Run([&] { dialog.Form_Load(EventID); }))
        return false;
    dialog.exec();
    // The result of exec is not needed, because m_kept is set only once the commit has succeeded.
    return dialog.m_kept;
}

frmSuggestedBudget::frmSuggestedBudget(QWidget *parent)
    : QDialog(parent, Qt::Tool | Qt::WindowTitleHint | Qt::WindowCloseButtonHint)
{
    setObjectName(QStringLiteral("frmSuggestedBudget"));
    setWindowTitle(QStringLiteral("Suggested Budget"));
    setSizeGripEnabled(true);

    cncBudget = new controls::CurrencyField(this);
    auto *label = new QLabel(QStringLiteral("Total Budget:"), this);
    label->setBuddy(cncBudget);

    vsfSuggestedBudget = new controls::Grid(this);
    PageWidgets::nameView(vsfSuggestedBudget, windowTitle());
    QList<controls::ColumnSpec> columns(3);
    columns[0].key = QStringLiteral("Category");
    columns[0].caption = QStringLiteral("Category");
    columns[0].readOnly = true;
    columns[1].key = QStringLiteral("PercentOfBudget");
    columns[1].caption = QStringLiteral("% of Budget");
    columns[1].type = controls::DataType::Single;
    columns[1].format = QStringLiteral("#,###.##");
    columns[2].key = QStringLiteral("SuggestedBudget");
    columns[2].caption = QStringLiteral("Suggested Budget");
    columns[2].type = controls::DataType::Currency;
    columns[2].format = QStringLiteral("Currency");
    columns[2].readOnly = true;
    vsfSuggestedBudget->setColumns(columns);
    vsfSuggestedBudget->setEditable(true);
    vsfSuggestedBudget->verticalHeader()->setVisible(true);
    vsfSuggestedBudget->verticalHeader()->setDefaultSectionSize(vsfSuggestedBudget->verticalHeader()->minimumSectionSize());
    vsfSuggestedBudget->setStretchLastColumn(true);

    auto *top = new QHBoxLayout;
    top->addWidget(label);
    top->addWidget(cncBudget);
    top->addStretch();
    auto *layout = new QVBoxLayout(this);
    layout->addLayout(top);
    layout->addWidget(vsfSuggestedBudget);
    layout->addLayout(DialogButtons::make(this, cmdButtons, {QStringLiteral("&OK"), QStringLiteral("&Cancel"), QStringLiteral("&Help")},
                                          [this](int i) { cmdButtons_Click(i); }));
    cmdButtons[0]->setDefault(true);
    controls::rememberSize(this, QSize(460, 380));

    // An entry that is not yet a valid amount is ignored here, so the rows keep the amounts of the
    // last valid total.
    connect(cncBudget, &controls::CurrencyField::valueChanged, this, [this] {
        if (cncBudget->isValidValue())
            totalChanged();
    });
    controls::Validation::attach(cncBudget, [this] {
        if (cncBudget->isValidValue())
            return true;
        MsgBox(InvalidTotalText, vbOKOnly);
        return false;
    });
    // Only percentages of category rows can be edited; the totals row is computed.
    connect(vsfSuggestedBudget, &controls::Grid::beforeEdit, this, [this](int row, int col, bool &cancel) {
        cancel = col != column("PercentOfBudget") || vsfSuggestedBudget->isTotalsRow(row);
    });
    // Keeps the cursor in the percentage column and off the totals row. While percentEdited
    // rebuilds that row, m_recalculating blocks cursor moves altogether.
    connect(vsfSuggestedBudget, &controls::Grid::beforeRowColChange, this, [this](int, int, int newRow, int newCol, bool &cancel) {
        cancel = m_recalculating || newCol != column("PercentOfBudget") || vsfSuggestedBudget->isTotalsRow(newRow);
    });
    // Text that converts to Null and text whose conversion throws an ado::Error end in the same
    // message. The throw with an empty text only leads the Null case into that handler.
    connect(vsfSuggestedBudget, &controls::Grid::validateEdit, this, [this](int, int col, const QString &text, bool &cancel) {
        try {
            if (vsfSuggestedBudget->valueFromText(col, text).isNull())
                throw ado::Error(ado::ErrorNumber::General, QString());
        } catch (const ado::Error &) {
            MsgBox(msgbox::InvalidDataText(), vbOKOnly);
            cancel = true;
        }
    });
    connect(vsfSuggestedBudget, &controls::Grid::afterEdit, this, [this](int row, int) { percentEdited(row); });
}

// Defined here, where CDBConnection and ado::Transaction are complete types; the header only
// declares them, and unique_ptr needs the full type to delete its object.
frmSuggestedBudget::~frmSuggestedBudget() = default;

int frmSuggestedBudget::column(const char *key) const
{
    return vsfSuggestedBudget->colIndex(QString::fromLatin1(key));
}

void frmSuggestedBudget::Form_Load(qint32 eventID)
{
    QApplication::setOverrideCursor(Qt::WaitCursor);
    // Restores the cursor on every way out, including an exception from the database calls below.
    struct RestoreCursor
    {
        ~RestoreCursor() { QApplication::restoreOverrideCursor(); }
    } restore;

    // The store and the transaction both work on this connection, so it is made first. The members
    // are declared in the same order, so they are destroyed in reverse and the connection goes
    // last.
    m_db = std::make_unique<CDBConnection>();
    m_store = std::make_unique<BudgetStore>(*m_db->DBConnection());
    const QList<SuggestedLine> lines = m_store->suggestedLines(eventID);
    m_transaction = std::make_unique<ado::Transaction>(*m_db->DBConnection());

    vsfSuggestedBudget->setRedraw(false);
    // Sum of the amounts already stored, which decides the starting total. Lines of 300 and 200
    // start the field at 500; the event's own budget is read only when the sum is zero.
    Currency stored;
    for (const SuggestedLine &line : lines) {
        const int row = vsfSuggestedBudget->addRow();
        vsfSuggestedBudget->setText(row, column("Category"), line.Category);
        vsfSuggestedBudget->setCellValue(row, column("PercentOfBudget"), line.PercentBgt);
        vsfSuggestedBudget->setCellValue(row, column("SuggestedBudget"), QVariant::fromValue(line.ABudget));
        // Ties the row to its database line; storeRow gets the key back through rowId.
        vsfSuggestedBudget->setRowData(row, line.AssignedSPCategoryID);
        stored += line.ABudget;
    }
    addTotals();
    vsfSuggestedBudget->setRedraw(true);
    fitToCategories();

    // A Null budget of the event, and no stored amounts, start from 0.
    const Currency total = stored != Currency() ? stored : m_store->eventBudget(eventID).value_or(Currency());
    cncBudget->setValue(total);
    if (vsfSuggestedBudget->dataRowCount() > 0)
        vsfSuggestedBudget->setCurrentCell(0, column("PercentOfBudget"));
}

// The columns as wide as their texts, the dialog widened where the grid
// then needs more room than it has.
void frmSuggestedBudget::fitToCategories()
{
    controls::Grid *grid = vsfSuggestedBudget;
    // Stretching is switched off while measuring, so that the last column counts with the width
    // its text needs and not with the leftover space.
    grid->setStretchLastColumn(false);
    grid->autoSizeColumns(0, grid->columnCount() - 1, 120);
    const int need = grid->widthForColumns();
    grid->setStretchLastColumn(true);
    const QMargins margins = layout()->contentsMargins();
    const int room = width() - margins.left() - margins.right();
    // Only ever widens. With a width of 460, side margins of 9 each and a need of 500, the room is
    // 442 and the dialog grows by 58 to 518.
    if (need > room)
        resize(width() + need - room, height());
}

// Sums both number columns into the totals row, then gives the two read-only columns button
// colours from the first row through the totals row, leaving the percentage column to stand out as
// the editable one.
void frmSuggestedBudget::addTotals()
{
    const int row = vsfSuggestedBudget->addTotalsRow(column("Category"), QStringLiteral("Totals:"),
                                                      {column("PercentOfBudget"), column("SuggestedBudget")});
    const QPalette palette = QApplication::palette();
    for (int r = 0; r <= row; ++r) {
        for (const char *key : {"Category", "SuggestedBudget"}) {
            vsfSuggestedBudget->setCellBackColor(r, column(key), palette.color(QPalette::Button));
            vsfSuggestedBudget->setCellForeColor(r, column(key), palette.color(QPalette::ButtonText));
        }
    }
}

// Takes the percentage from the grid, shows the resulting amount and writes both to the row's
// line. A totals row has no line in the database, so it would only be updated on screen.
void frmSuggestedBudget::storeRow(int row, Currency total)
{
    const double percent = vsfSuggestedBudget->cellValue(row, column("PercentOfBudget")).toDouble();
    const Currency amount = BudgetStore::percentOf(total, percent);
    vsfSuggestedBudget->setCellValue(row, column("SuggestedBudget"), QVariant::fromValue(amount));
    if (!vsfSuggestedBudget->isTotalsRow(row))
        m_store->setSuggested(qint32(vsfSuggestedBudget->rowId(row)), percent, amount);
}

void frmSuggestedBudget::totalChanged()
{
    // The field is connected in the constructor, before Form_Load has made the store; a change
    // signalled that early has nowhere to be written.
    if (!m_store)
        return;
    const Currency total = cncBudget->value();
    vsfSuggestedBudget->setRedraw(false);
    // The trap sits inside the redraw pair: after an error it catches, the remaining rows are
    // skipped, but the totals are still rebuilt and drawing is switched on again.
    ErrorTrap::Run([&] {
        for (int row = 0; row < vsfSuggestedBudget->dataRowCount(); ++row)
            storeRow(row, total);
    });
    // The totals row is the sum of the rows' amounts, to the last digit.
    addTotals();
    vsfSuggestedBudget->setRedraw(true);
}

void frmSuggestedBudget::percentEdited(int row)
{
    if (!cncBudget->isValidValue()) {
        MsgBox(InvalidTotalText, vbOKOnly);
        cncBudget->setFocus();
        return;
    }
    m_recalculating = true;
    vsfSuggestedBudget->setRedraw(false);
    vsfSuggestedBudget->removeTotalsRow();
    ErrorTrap::Run([&] { storeRow(row, cncBudget->value()); });
    addTotals();
    vsfSuggestedBudget->setRedraw(true);
    m_recalculating = false;
}

void frmSuggestedBudget::cmdButtons_Click(int index)
{
    switch (index) {
    case 0:
        // A percentage still being typed is committed first, so that it is part of what gets
        // saved; if the grid refuses it, the dialog stays open.
        if (!vsfSuggestedBudget->commitEditor())
            return;
        if (MsgBox(OverwriteQuestion, vbQuestion | vbYesNo, appinfo::ProductName()) == vbYes) {
            // After a failed commit the dialog stays open and m_kept remains false.
            if (!ErrorTrap::Run([&] { m_transaction->commit(); }))
                return;
            m_kept = true;
            accept();
        } else {
            reject();
        }
        break;
    case 1:
        reject();
        break;
    case 2:
        help::Show(HelpContext);
        break;
    }
}

// QDialog also sends Escape and the close box through here, so each of them rolls back. The accept
// after a commit does not pass this way.
void frmSuggestedBudget::reject()
{
    if (m_transaction)
        ErrorTrap::Run([&] { m_transaction->rollback(); });
    QDialog::reject();
}
