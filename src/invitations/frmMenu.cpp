#include "frmMenu.h"

#include "shell/ErrorTrap.h"
#include "controls/Grid.h"
#include "MenuItems.h"
#include "core/Screen.h"
#include "appinfo.h"
#include "msgbox.h"
#include "shell/PageWidgets.h"

#include <QCheckBox>
#include <QHeaderView>
#include <QLineEdit>
#include <QPushButton>
#include <QStyle>
#include <QTimer>

namespace {

// Twips of the dialog's layout in pixels, at 15 twips a pixel.
QRect twips(int left, int top, int width, int height)
{
    return QRect(left / 15, top / 15, width / 15, height / 15);
}

} // namespace

frmMenu::frmMenu(const QString &Party, qint32 PartyID, ado::ConnectionPtr cnnNuptiva, QWidget *parent)
    : QDialog(parent), m_partyID(PartyID), m_db(std::move(cnnNuptiva))
{
    setWindowTitle(QStringLiteral("Edit Menu"));
    buildLayout();
    m_required = MenuItems::SelectionRequired(*m_db, m_partyID);
    setWindowTitle(QStringLiteral("Edit Menu for ") + Party);
    loadItems();
}

frmMenu::~frmMenu()
{
    rollBack();
}

void frmMenu::EditSelections(const QString &Party, qint32 PartyID, ado::ConnectionPtr cnnNuptiva, QWidget *parent)
{
    frmMenu dialog(Party, PartyID, std::move(cnnNuptiva), parent);
    dialog.exec();
}

void frmMenu::buildLayout()
{
    setWindowFlags(Qt::Tool | Qt::WindowTitleHint | Qt::WindowCloseButtonHint | Qt::CustomizeWindowHint);
    setFixedSize(twips(0, 0, 4800, 4275).size());

    chkSelectionRequired = new QCheckBox(QStringLiteral("Guests are required to select from the list below"), this);
    chkSelectionRequired->setGeometry(twips(180, 90, 4470, 285));

    vsfMenu = new controls::Grid(this);
    PageWidgets::nameView(vsfMenu, QStringLiteral("Menu Items"));
    vsfMenu->setGeometry(twips(135, 495, 4470, 2715));
    vsfMenu->setColumns({QString(), QStringLiteral("PartyID"), QStringLiteral("MenuID"), QStringLiteral("MenuItem")},
                        {QString(), QStringLiteral("PartyID"), QStringLiteral("MenuID"), QStringLiteral("Menu Item")});
    vsfMenu->setColumnReadOnly(0, true);
    vsfMenu->setColumnReadOnly(1, true);
    vsfMenu->setColumnReadOnly(2, true);
    vsfMenu->setColumnHidden(1, true);
    vsfMenu->setColumnHidden(2, true);
    vsfMenu->setColumnWidth(0, 12);
    vsfMenu->horizontalHeader()->setStretchLastSection(true);
    vsfMenu->setEditable(true);

    const std::array<const char *, 4> captions{"&Add", "&Delete", "&OK", "&Cancel"};
    const std::array<QStyle::StandardPixmap, 4> pictures{QStyle::SP_FileIcon, QStyle::SP_TrashIcon,
                                                         QStyle::SP_DialogApplyButton, QStyle::SP_DialogCancelButton};
    const std::array<int, 4> lefts{135, 1260, 2475, 3600};
    for (std::size_t i = 0; i < cmdButtons.size(); ++i) {
        cmdButtons[i] = new QPushButton(style()->standardIcon(pictures[i]), QString::fromLatin1(captions[i]), this);
        cmdButtons[i]->setGeometry(twips(lefts[i], 3330, 1005, 780));
        // Enter belongs to the grid, never to a button but the default OK.
        cmdButtons[i]->setAutoDefault(false);
    }
    cmdButtons[2]->setDefault(true);
    setTabOrder(chkSelectionRequired, vsfMenu);
    fitCaption();

    connect(cmdButtons[0], &QPushButton::clicked, this, &frmMenu::Add);
    connect(cmdButtons[1], &QPushButton::clicked, this, &frmMenu::Delete);
    connect(cmdButtons[2], &QPushButton::clicked, this, &frmMenu::accept);
    connect(cmdButtons[3], &QPushButton::clicked, this, &frmMenu::reject);
    connect(vsfMenu, &controls::Grid::currentCellChanged, this,
            [this](int row, int col, int, int) { currentCellMoved(row, col); });
    connect(vsfMenu, &controls::Grid::validateEdit, this, [this](int row, int col, const QString &newText, bool &) {
        if (newText != vsfMenu->text(row, col))
            m_changed = true;
    });
    // The item being typed drives the enabling of Add and OK.
    connect(vsfMenu, &controls::Grid::editorTextChanged, this,
            [this](int, int, const QString &text) { editorTextEdited(text); });
    connect(vsfMenu, &controls::Grid::afterEdit, this, [this](int row, int) {
        try {
            storeRow(row);
        } catch (const ado::Error &e) {
            m_rowRefused = true;
            ErrorTrap::Show(e);
        }
    });
}

// The check box's caption is longer than its place in some fonts: the window
// widens to show it whole, the grid with it, and the buttons spread out.
void frmMenu::fitCaption()
{
    const int extra = chkSelectionRequired->sizeHint().width() - chkSelectionRequired->width();
    if (extra <= 0)
        return;
    chkSelectionRequired->resize(chkSelectionRequired->width() + extra, chkSelectionRequired->height());
    vsfMenu->resize(vsfMenu->width() + extra, vsfMenu->height());
    for (std::size_t i = 1; i < cmdButtons.size(); ++i)
        cmdButtons[i]->move(cmdButtons[i]->x() + extra * int(i) / int(cmdButtons.size() - 1), cmdButtons[i]->y());
    setFixedSize(width() + extra, height());
}

void frmMenu::loadItems()
{
    const Screen::BusyScope busy;
    m_changed = false;
    const QList<MenuItems::Item> items = MenuItems::LoadItems(*m_db, m_partyID);
    chkSelectionRequired->setChecked(m_required);
    m_transaction.emplace(*m_db);
    const QSignalBlocker quiet(vsfMenu);
    for (const MenuItems::Item &item : items)
        vsfMenu->addRow({QString(), QString::number(m_partyID), QString::number(item.MenuID), item.MenuItem});
    cmdButtons[1]->setEnabled(!items.isEmpty());
}

void frmMenu::showEvent(QShowEvent *event)
{
    QDialog::showEvent(event);
    if (m_activated)
        return;
    m_activated = true;
    vsfMenu->setFocus();
    if (vsfMenu->rowCount() > 0)
        vsfMenu->setCurrentCell(0, itemColumn());
}

int frmMenu::itemColumn() const
{
    return vsfMenu->colIndex(QStringLiteral("MenuItem"));
}

qint32 frmMenu::menuIDOf(int row) const
{
    return vsfMenu->text(row, QStringLiteral("MenuID")).toInt();
}

void frmMenu::currentCellMoved(int row, int col)
{
    if (row < 0 || col != itemColumn())
        return;
    // Arriving on an item opens its editor, once the grid has settled on the cell.
    QTimer::singleShot(0, this, [this, row, col] {
        if (vsfMenu->currentRow() != row || vsfMenu->currentColumn() != col || vsfMenu->isEditing())
            return;
        vsfMenu->edit(vsfMenu->model()->index(row, col));
    });
}

void frmMenu::editorTextEdited(const QString &text)
{
    const bool hasText = !text.trimmed().isEmpty();
    cmdButtons[0]->setEnabled(hasText);
    cmdButtons[2]->setEnabled(hasText);
}

void frmMenu::storeRow(int row)
{
    // Edits that arrive after the transaction has ended (an editor closing
    // with the dialog) stay in the grid.
    if (!m_transaction || row < 0 || row >= vsfMenu->rowCount())
        return;
    const QString item = vsfMenu->text(row, itemColumn());
    if (const qint32 id = menuIDOf(row); id != 0)
        MenuItems::RenameItem(*m_db, id, item);
    else
        vsfMenu->setText(row, QStringLiteral("MenuID"), QString::number(MenuItems::InsertItem(*m_db, m_partyID, item)));
}

void frmMenu::storeUnsavedRows()
{
    for (int row = 0; row < vsfMenu->rowCount(); ++row)
        if (menuIDOf(row) == 0)
            storeRow(row);
}

void frmMenu::Add()
{
    const int rows = vsfMenu->rowCount();
    const int col = itemColumn();
    if (rows >= 1 && vsfMenu->editText().trimmed().isEmpty() && vsfMenu->text(rows - 1, col).trimmed().isEmpty()) {
        vsfMenu->setCurrentCell(rows - 1, col);
        return;
    }
    if (rows >= 1)
        cmdButtons[2]->setEnabled(true);
    const int row = vsfMenu->addRow({QString(), QString::number(m_partyID), QString(), QString()});
    vsfMenu->setCurrentCell(row, col);
    cmdButtons[1]->setEnabled(true);
    cmdButtons[0]->setEnabled(false);
    vsfMenu->setFocus();
    m_changed = true;
}

void frmMenu::Delete()
{
    const int row = vsfMenu->currentRow();
    if (row < 0)
        return;
    try {
        const QString item = vsfMenu->text(row, itemColumn());
        if (MenuItems::ChoiceCount(*m_db, menuIDOf(row)) > 0 &&
            MsgBox(QStringLiteral("Some of your guests have indicated ") + item + QStringLiteral(" as their menu selection.  ") +
                       QStringLiteral("If you delete ") + item +
                       QStringLiteral(" as a menu selection, then their menu selection ") +
                       QStringLiteral("will be set to undecided.  Do you want to continue?"),
                   vbYesNo | vbQuestion, appinfo::ProductName()) != vbYes)
            return;
        RemoveGridRow();
    } catch (const ado::Error &e) {
        ErrorTrap::Show(e);
        return;
    }
    cmdButtons[0]->setEnabled(true);
    if (vsfMenu->rowCount() == 0)
        cmdButtons[1]->setEnabled(false);
    m_changed = true;
}

void frmMenu::RemoveGridRow()
{
    const int row = vsfMenu->currentRow();
    if (row < 0)
        return;
    const int rows = vsfMenu->rowCount();
    // Put back the cell's own text before the editor closes, so that closing
    // it changes nothing of the row that goes.
    if (auto *line = qobject_cast<QLineEdit *>(vsfMenu->activeEditor()))
        line->setText(vsfMenu->text(row, itemColumn()));
    vsfMenu->setCurrentCell(-1, -1);
    if (const qint32 id = menuIDOf(row); id != 0)
        MenuItems::DeleteItem(*m_db, id);
    vsfMenu->removeRow(row);
    if (rows <= 1)
        return;
    vsfMenu->setCurrentCell(row == 0 ? 0 : row - 1, itemColumn());
}

void frmMenu::accept()
{
    // The item being typed is stored as its editor closes; one the database
    // refuses has been told, and the dialog stays open with it as typed.
    m_rowRefused = false;
    vsfMenu->setCurrentCell(-1, -1);
    if (m_rowRefused)
        return;
    try {
        storeUnsavedRows();
        // The default rows, the choices cleared and the flag belong to the
        // same unit as the items, and to one of their own: a refused one
        // undoes only them.
        ado::InTransaction(*m_db, [&] { MenuItems::StoreSelectionRequired(*m_db, m_partyID, chkSelectionRequired->isChecked()); });
        m_transaction->commit();
        m_transaction.reset();
    } catch (const ado::Error &e) {
        ErrorTrap::Show(e);
        // Refused, every edit is still in the transaction: the dialog stays
        // open as typed, for the planner to mend or cancel. A failure that
        // ended the transaction has kept nothing, and the dialog closes.
        if (m_db->TransactionOpen())
            return;
    }
    rollBack();
    QDialog::accept();
}

void frmMenu::reject()
{
    if (m_changed &&
        MsgBox(QStringLiteral("You have made changes.  Are you sure that you want to cancel and lose the changes that you "
                              "have made?"),
               vbYesNo | vbQuestion, appinfo::ProductName()) != vbYes)
        return;
    rollBack();
    vsfMenu->setCurrentCell(-1, -1);
    QDialog::reject();
}

void frmMenu::rollBack()
{
    if (!m_transaction)
        return;
    try {
        m_transaction->rollback();
    } catch (const ado::Error &e) {
        ErrorTrap::Show(e);
    }
    m_transaction.reset();
}
