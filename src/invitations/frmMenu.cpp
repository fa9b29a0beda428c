#include "frmMenu.h"

#include "shell/ErrorTrap.h"
#include "controls/Grid.h"
#include "MenuItems.h"
#include "core/Screen.h"
#include "appinfo.h"
#include "msgbox.h"
#include "shell/PageWidgets.h"

#include <QApplication>
#include <QBoxLayout>
#include <QCheckBox>
#include <QHeaderView>
#include <QLineEdit>
#include <QPushButton>
#include <QScreen>
#include <QStyle>
#include <QStyleOption>
#include <QTimer>

#include <algorithm>

namespace {

// The dialog's design size in twips, at 15 twips a pixel: the least it has.
const QSize DesignSize(4800 / 15, 4275 / 15);
// A picture button's least size.
const QSize ButtonSize(1005 / 15, 780 / 15);

// The least width of a window whose title bar shows the title whole, in the
// bold font window managers draw titles in, beside the bar's buttons.
int widthForTitle(const QWidget *window)
{
    const QString title = window->windowTitle();
    if (title.isEmpty())
        return 0;
    QStyleOptionTitleBar bar;
    bar.initFrom(window);
    bar.text = title;
    bar.icon = window->windowIcon();
    bar.titleBarFlags = Qt::Window | Qt::WindowTitleHint | Qt::WindowSystemMenuHint | Qt::WindowMinMaxButtonsHint |
                        Qt::WindowCloseButtonHint;
    // What the bar keeps for its buttons and margins, measured on a wide bar.
    const int probe = 2000;
    bar.rect = QRect(0, 0, probe, window->style()->pixelMetric(QStyle::PM_TitleBarHeight, &bar, window));
    const int label = window->style()->subControlRect(QStyle::CC_TitleBar, &bar, QStyle::SC_TitleBarLabel, window).width();
    QFont font = QApplication::font("QMdiSubWindowTitleBar");
    font.setBold(true);
    return QFontMetrics(font).horizontalAdvance(title) + (probe - label) + 2;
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
    fitSize();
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

    chkSelectionRequired = new QCheckBox(QStringLiteral("Guests are required to select from the list below"), this);

    vsfMenu = new controls::Grid(this);
    PageWidgets::nameView(vsfMenu, QStringLiteral("Menu Items"));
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
    auto *buttons = new QHBoxLayout;
    for (std::size_t i = 0; i < cmdButtons.size(); ++i) {
        cmdButtons[i] = new QPushButton(style()->standardIcon(pictures[i]), QString::fromLatin1(captions[i]), this);
        cmdButtons[i]->setMinimumSize(ButtonSize);
        // Enter belongs to the grid, never to a button but the default OK.
        cmdButtons[i]->setAutoDefault(false);
        buttons->addWidget(cmdButtons[i]);
    }
    cmdButtons[2]->setDefault(true);

    // The check box over the items, the buttons in a row under them; a
    // wider dialog gives its width to the items.
    auto *layout = new QVBoxLayout(this);
    layout->setContentsMargins(9, 6, 9, 9);
    layout->addWidget(chkSelectionRequired);
    layout->addWidget(vsfMenu, 1);
    layout->addLayout(buttons);
    setTabOrder(chkSelectionRequired, vsfMenu);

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

// The dialog keeps one size: its design size, or wider where its title, the
// check box's caption or the longest item needs more (no wider than the
// screen), the items taking the width.
void frmMenu::fitSize()
{
    const QSize content = layout()->totalMinimumSize();
    const int item = itemColumn();
    // The items whole in their column, and in an item's editor with its frame.
    const int items = vsfMenu->widthForColumns() - vsfMenu->columnWidth(item) +
                      std::max(vsfMenu->horizontalHeader()->sectionSizeHint(item), vsfMenu->contentWidth(item)) +
                      2 * vsfMenu->fontMetrics().averageCharWidth();
    const QMargins margins = layout()->contentsMargins();
    const int most = screen()->availableGeometry().width() - 40;
    int width = std::max(DesignSize.width(), std::min(std::max(widthForTitle(this), items + margins.left() + margins.right()), most));
    width = std::max(width, content.width());
    setFixedSize(width, std::max(DesignSize.height(), content.height()));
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
        if (QWidget *editor = vsfMenu->activeEditor())
            editor->setToolTip(vsfMenu->text(row, col));
    });
}

void frmMenu::editorTextEdited(const QString &text)
{
    // An item longer than the dialog is wide shows whole in its tip.
    if (QWidget *editor = vsfMenu->activeEditor())
        editor->setToolTip(text);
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
