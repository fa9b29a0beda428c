/*
 * Shows the event types that the user's database lacks and copies the ticked ones into it. The
 * constructor lays out the window and fills the list; the activation queued by the first show then
 * enables the button or tells that the list is empty. Loading opens both connections, which a
 * click on the button hands to the copier. After the import the list is loaded again, so that
 * added types drop out of it.
 */
#include "frmMain.h"

#include "DatabaseLookup.h"
#include "EventTypeList.h"
#include "Stencilo.h"
#include "TemplateCopier.h"
#include "TemplateDatabase.h"
#include "ado/Error.h"
#include "msgbox.h"

#include <QApplication>
#include <QHeaderView>
#include <QKeyEvent>
#include <QPushButton>
#include <QScopeGuard>
#include <QScreen>
#include <QTableWidget>
#include <QTimer>

namespace {

// The window was laid out in twips, 15 to a pixel on a 96-dpi screen.
int twips(int value)
{
    // Dividing by 15.0 keeps the fraction for rounding; the window's width of 5700 gives 380
    // pixels.
    return qRound(value / 15.0);
}

QString describe(const std::exception &e)
{
    // An ado::Error has its text as a QString already; what() of other exceptions is read in the
    // local 8-bit encoding.
    if (const auto *error = dynamic_cast<const ado::Error *>(&e))
        return error->description();
    return QString::fromLocal8Bit(e.what());
}

} // namespace

frmMain::frmMain(const QString &programFolder, QWidget *parent)
    : QWidget(parent, Qt::Dialog | Qt::MSWindowsFixedSizeDialogHint | Qt::WindowTitleHint | Qt::WindowSystemMenuHint | Qt::WindowCloseButtonHint),
      grdEventTypes(new QTableWidget(this)), cmdButton(new QPushButton(QStringLiteral("&Add Selected Templates"), this)),
      m_programFolder(programFolder)
{
    setWindowTitle(QStringLiteral("Import Templates"));
    setFixedSize(twips(5700), twips(4455));

    grdEventTypes->setObjectName(QStringLiteral("grdEventTypes"));
    grdEventTypes->setGeometry(twips(315), twips(210), twips(5055), twips(3480));
    grdEventTypes->setColumnCount(3);
    grdEventTypes->setHorizontalHeaderLabels({QStringLiteral("Select"), QStringLiteral("EventTypeID"), QStringLiteral("Event Type")});
    grdEventTypes->verticalHeader()->setFixedWidth(twips(285));
    grdEventTypes->verticalHeader()->setSectionResizeMode(QHeaderView::Fixed);
    // Rows as high as a line of text, as in the grids of the main program.
    grdEventTypes->verticalHeader()->setDefaultSectionSize(grdEventTypes->fontMetrics().height() + 6);
    for (int column = 0; column < grdEventTypes->columnCount(); ++column)
        grdEventTypes->setColumnWidth(column, twips(960));
    grdEventTypes->setColumnHidden(EventTypeIDColumn, true);
    // The names would be cut off in a column of the Select column's width.
    grdEventTypes->horizontalHeader()->setStretchLastSection(true);
    // Only the check boxes of Select change; nothing else is edited.
    grdEventTypes->setEditTriggers(QAbstractItemView::NoEditTriggers);
    grdEventTypes->setSelectionMode(QAbstractItemView::SingleSelection);
    // The window has no caption over the list: its title says what it lists.
    grdEventTypes->setAccessibleName(windowTitle());

    cmdButton->setObjectName(QStringLiteral("cmdButton"));
    cmdButton->setGeometry(twips(1365), twips(3885), twips(2850), twips(435));
    // The window's one command: Enter presses it wherever the focus is.
    cmdButton->setDefault(true);
    connect(cmdButton, &QPushButton::clicked, this, &frmMain::cmdButton_Click);

    if (const QScreen *screen = this->screen())
        move(screen->availableGeometry().center() - rect().center());

    // The list is loaded while the window is still hidden; m_loadFailed and the row count carry
    // the result to Form_Activate.
    Form_Load();
}

frmMain::~frmMain() = default;

bool frmMain::event(QEvent *e)
{
    // The window is active once, when it first shows: the program has no other.
    if (e->type() == QEvent::Show && !m_activated) {
        // Restoring a minimised window sends a Show event too; the flag keeps the activation to
        // the first one.
        m_activated = true;
        // The zero timer lets the show event finish first, so a message box does not open in the
        // middle of it.
        QTimer::singleShot(0, this, &frmMain::Form_Activate);
    }
    return QWidget::event(e);
}

void frmMain::keyPressEvent(QKeyEvent *e)
{
    // A plain window has no default button of its own: Enter, passed up by
    // the list, presses it as in a dialog.
    const bool enter = (e->key() == Qt::Key_Return || e->key() == Qt::Key_Enter) &&
                       (e->modifiers() & ~Qt::KeypadModifier) == Qt::NoModifier;
    // The keypad modifier was masked out above, so Enter on the keypad counts as well. With the
    // button disabled the key is swallowed without a click.
    if (enter && cmdButton->isDefault() && cmdButton->isVisible()) {
        if (cmdButton->isEnabled())
            cmdButton->click();
        return;
    }
    QWidget::keyPressEvent(e);
}

void frmMain::Form_Load()
{
    LoadEventTypeGrid();
}

void frmMain::Form_Activate()
{
    if (grdEventTypes->rowCount() > 0) {
        cmdButton->setEnabled(true);
        return;
    }
    cmdButton->setEnabled(false);
    // A load that failed has said so; there is nothing to tell about templates.
    if (!m_loadFailed)
        MsgBox(QStringLiteral("You already have all of the templates loaded in your program"), vbInformation, Stencilo::Title());
}

QString frmMain::LocateDatabase()
{
    // DatabaseFile is set through the reference. After a failed lookup the folder is empty, which
    // OpenUserDatabase turns into an exception.
    return DatabaseLookup::LocateDatabase(m_programFolder, DatabaseFile);
}

ado::ConnectionPtr frmMain::OpenUserDatabase(const QString &databaseFolder)
{
    if (databaseFolder.isEmpty() || DatabaseFile.isEmpty())
        throw ado::Error(ado::ErrorNumber::General,
                         databaseFolder.isEmpty() ? QStringLiteral("The folder of your Celebrix database could not be found.")
                                                  : QStringLiteral("No Celebrix database was found in '%1'.").arg(databaseFolder));
    return ado::Connection::OpenDatabase(DatabaseLookup::FileInFolder(databaseFolder, DatabaseFile));
}

ado::ConnectionPtr frmMain::OpenTemplateDatabase(const QString &databaseFolder)
{
    // The template file lives beside the user's database and is built there on first use.
    // Read-only is enough, since the copier writes only to the user's database.
    return ado::Connection::OpenDatabase(TemplateDatabase::Ensure(databaseFolder), ado::OpenOptions{.readOnly = true});
}

void frmMain::LoadEventTypeGrid()
{
    // The members are cleared first, so a load that fails early does not leave the connections of
    // the previous one in them.
    cnnUser.reset();
    cnnTemplate.reset();
    grdEventTypes->setRowCount(0);
    m_loadFailed = false;

    QList<EventTypeList::TemplateEventType> missing;
    try {
        const QString databaseFolder = LocateDatabase();
        cnnUser = OpenUserDatabase(databaseFolder);
        cnnTemplate = OpenTemplateDatabase(databaseFolder);
        missing = EventTypeList::Missing(cnnUser, cnnTemplate);
    } catch (const std::exception &e) {
        // After a failure missing is still empty, so the code below leaves the grid without rows
        // and disables the button.
        m_loadFailed = true;
        MsgBox(describe(e), vbCritical, Stencilo::Title());
    }

    grdEventTypes->setRowCount(int(missing.size()));
    for (int row = 0; row < missing.size(); ++row) {
        auto *select = new QTableWidgetItem;
        select->setFlags(Qt::ItemIsEnabled | Qt::ItemIsSelectable | Qt::ItemIsUserCheckable);
        select->setCheckState(Qt::Unchecked);
        grdEventTypes->setItem(row, SelectColumn, select);

        // The hidden column carries the template's key as text; tickedEventTypes turns it back
        // into a number.
        auto *key = new QTableWidgetItem(QString::number(missing[row].EventTypeID));
        key->setFlags(Qt::ItemIsEnabled);
        grdEventTypes->setItem(row, EventTypeIDColumn, key);

        auto *name = new QTableWidgetItem(missing[row].EventType);
        name->setFlags(Qt::ItemIsEnabled | Qt::ItemIsSelectable);
        grdEventTypes->setItem(row, EventTypeColumn, name);

        // An empty header item keeps the table from showing its row number there.
        grdEventTypes->setVerticalHeaderItem(row, new QTableWidgetItem(QString()));
    }
    // This only switches the button off. Switching it on is left to Form_Activate, and after an
    // import with rows remaining it simply stays on.
    if (missing.isEmpty())
        cmdButton->setEnabled(false);
}

QList<QPair<qint64, QString>> frmMain::tickedEventTypes() const
{
    QList<QPair<qint64, QString>> ticked;
    const int rows = grdEventTypes->rowCount();
    for (int row = 0; row < rows; ++row) {
        // The cells can be used without a null check because LoadEventTypeGrid fills all three
        // columns of each row.
        if (grdEventTypes->item(row, SelectColumn)->checkState() != Qt::Unchecked)
            ticked.append({grdEventTypes->item(row, EventTypeIDColumn)->text().toLongLong(), grdEventTypes->item(row, EventTypeColumn)->text()});
    }
    return ticked;
}

void frmMain::cmdButton_Click()
{
    QApplication::setOverrideCursor(Qt::WaitCursor);
    // Restores the cursor on every way out, including the early return below.
    const auto restoreCursor = qScopeGuard([] { QApplication::restoreOverrideCursor(); });

    TemplateCopier copier(cnnTemplate, cnnUser);
    try {
        // Both steps prepare the user's database for all imports of this click. If either fails,
        // nothing is imported and the list keeps its ticks.
        copier.DeleteOrphanedDefCheckLists();
        copier.CopyExpenseCategories();
    } catch (const std::exception &e) {
        MsgBox(describe(e), vbCritical, Stencilo::Title());
        return;
    }

    bool allAdded = true;
    // Each type is caught separately, so one failure does not stop the others: if the second of
    // three fails, the first and third stay added, one warning is shown and the closing message is
    // left out.
    for (const auto &[templateEventTypeID, name] : tickedEventTypes()) {
        try {
            copier.ImportEventType(templateEventTypeID);
        } catch (const std::exception &e) {
            allAdded = false;
            MsgBox(QStringLiteral("The templates of \"%1\" could not be added; nothing of them was kept.").arg(name) +
                       QStringLiteral("\r\n\r\n") + describe(e),
                   vbExclamation, Stencilo::Title());
        }
    }
    if (allAdded)
        MsgBox(QStringLiteral("The templates that you selected have been added. "), vbInformation, Stencilo::Title());

    // Types that could not be added appear in the list again, unticked.
    LoadEventTypeGrid();
}
