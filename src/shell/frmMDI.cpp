#include "frmMDI.h"

#include "ErrorTrap.h"

#include "core/CDBConnection.h"
#include "controls/CommandBar.h"
#include "CommandBarLayout.h"
#include "CommandDispatch.h"
#include "controls/ControlError.h"
#include "core/CurrentEvent.h"
#include "ErrorTrap.h"
#include "controls/Help.h"
#include "controls/KeyedTree.h"
#include "MainFormats.h"
#include "MainWindowHost.h"
#include "core/Module1.h"
#include "core/Module3.h"
#include "NodeKeys.h"
#include "Page.h"
#include "PageWidgets.h"
#include "core/Screen.h"
#include "SliderPages.h"
#include "core/SubMain.h"
#include "appinfo.h"
#include "core/frmBackupAndRestore.h"
#include "core/frmDBPath.h"
#include "core/frmEnd.h"
#include "frmMainTree.h"
#include "frmOptions.h"
#include "core/frmSplash.h"
#include "core/frmTip.h"
#include "msgbox.h"
#include "settings.h"

#include <QScreen>
#include <QApplication>
#include <QCloseEvent>
#include <QCoreApplication>
#include <QDir>
#include <QDockWidget>
#include <QFileInfo>
#include <QLabel>
#include <QProcess>
#include <QTimer>
#include <QScrollArea>
#include <QShortcut>
#include <QStackedLayout>
#include <QVBoxLayout>

namespace {

frmMDI *s_instance = nullptr;

const QString Celebrix = appinfo::SettingsName();
const QString RoomLayoutProduct = QStringLiteral("Salonyx5");
const QString RoomLayoutProgram = QStringLiteral("Corvenna.Salonyx.exe");
// The setting that holds the maker's web address; empty leaves its tool off.
const QString MakerWebSiteKey = QStringLiteral("Maker Web Site");

int option(const QString &key, int defaultValue)
{
    return settings::GetInt(Celebrix, QStringLiteral("Options"), key, defaultValue);
}

// A setting read as a truth value; a text that is none fails as a type mismatch.
bool truthValue(const QString &text)
{
    const std::optional<bool> flag = settings::ParseFlag(text);
    if (!flag)
        throw ado::Error(13, QStringLiteral("Type mismatch"), appinfo::ApplicationTitle());
    return *flag;
}

QString roomLayoutFolder()
{
    return GetSetting(RoomLayoutProduct, QStringLiteral("Options"), QStringLiteral("EXEInstallDir")).trimmed();
}

// A page made of a screen of the start-up layer, which knows nothing of pages.
class FormPage : public Page
{
public:
    FormPage(const QString &formName, QWidget *form) : Page(formName)
    {
        auto *layout = new QVBoxLayout(this);
        layout->setContentsMargins(0, 0, 0, 0);
        layout->addWidget(form);
    }
};

struct WindowBusyCursor
{
    WindowBusyCursor() { Screen::SetBusy(true); }
    ~WindowBusyCursor() { Screen::SetBusy(false); }
};

int twipsToPixels(int twips, const QWidget *widget)
{
    return twips * widget->logicalDpiX() / 1440;
}

} // namespace

frmMDI::frmMDI(QWidget *parent) : QMainWindow(parent)
{
    s_instance = this;
    setObjectName(QStringLiteral("frmMDI"));
    setWindowTitle(appinfo::ProductName());
    // The size it takes when not maximised, never larger than the screen.
    const QScreen *shown = screen();
    resize(shown ? QSize(1180, 780).boundedTo(shown->availableGeometry().size()) : QSize(1180, 780));
    setWindowState(windowState() | Qt::WindowMaximized);

    m_services.showTip = [](QWidget *parent) {
        frmTip tip(parent);
        tip.exec();
    };
    m_services.backup = [](QWidget *parent) { frmEnd::Backup(parent); };
    m_services.about = [](QWidget *parent) {
        frmSplash splash(parent);
        splash.Display(true);
    };
    m_services.chooseDatabaseFolder = [](QWidget *parent) { return frmDBPath::GetDBPath(parent); };
    m_services.startProgram = [](const QString &program, const QStringList &arguments) {
        return QProcess::startDetached(program, arguments);
    };
    m_services.openUrl = [](QWidget *parent, const QString &address) { Module1::OpenUrlInBrowser(parent, address); };
    m_services.quit = [] { QCoreApplication::quit(); };

    // The pages of this layer and of the start-up layer beneath it.
    if (!PageRegistry::Has(QStringLiteral("frmOptions")))
        PageRegistry::Register(QStringLiteral("frmOptions"), [] { return new frmOptions(MainWindowHost::instance()); });
    if (!PageRegistry::Has(QStringLiteral("frmBackupAndRestore")))
        PageRegistry::Register(QStringLiteral("frmBackupAndRestore"),
                               [] { return new FormPage(QStringLiteral("frmBackupAndRestore"), new frmBackupAndRestore); });

    buildWindow();

    szrDefaultPic = new QLabel(this);
    szrDefaultPic->setPixmap(Module1::DefaultPicture());
    szrDefaultPic->hide();
}

frmMDI::~frmMDI()
{
    if (s_instance == this)
        s_instance = nullptr;
}

frmMDI *frmMDI::instance()
{
    return s_instance;
}

void frmMDI::buildWindow()
{
    m_pageArea = new QWidget(this);
    m_pageArea->setObjectName(QStringLiteral("pageArea"));
    m_pageLayout = new QStackedLayout(m_pageArea);
    m_emptyArea = new QLabel(m_pageArea);
    m_emptyArea->setObjectName(QStringLiteral("emptyArea"));
    m_emptyArea->setWordWrap(true);
    m_emptyArea->setMargin(24);
    m_emptyArea->setAlignment(Qt::AlignCenter);
    m_emptyArea->setTextInteractionFlags(Qt::TextSelectableByMouse);
    m_pageLayout->addWidget(m_emptyArea);
    // A page wider or taller than the window scrolls inside it, rather than
    // pushing the window off the screen or squeezing the tree beside it.
    auto *pageScroller = new QScrollArea(this);
    pageScroller->setObjectName(QStringLiteral("pageScroller"));
    pageScroller->setFrameShape(QFrame::NoFrame);
    pageScroller->setWidgetResizable(true);
    pageScroller->setWidget(m_pageArea);
    setCentralWidget(pageScroller);

    m_bar = new controls::CommandBar(this);
    CommandBarLayout::Build(*m_bar);
    controls::Band *toolBar = m_bar->band(QStringLiteral("bndToolBar"));
    toolBar->tool(QStringLiteral("lblFiller"))->widget()->setMinimumWidth(24);
    for (controls::Tool *tool : toolBar->tools())
        if (tool->name() == QStringLiteral("lblSpacer"))
            tool->widget()->setMinimumWidth(10);

    // The tree's pane at the window's edge, the event's slider beside it.
    auto *treeDock = static_cast<QDockWidget *>(m_bar->band(QStringLiteral("bndMain"))->widget());
    auto *sliderDock = static_cast<QDockWidget *>(m_bar->band(QStringLiteral("bndSlider"))->widget());
    splitDockWidget(treeDock, sliderDock, Qt::Horizontal);
    sliderDock->setMinimumWidth(150);
    // At 1024 pixels across the tree gives the page beside the slider its room.
    treeDock->setMinimumWidth(fontMetrics().averageCharWidth() * 24);
    m_bar->band(QStringLiteral("bndSlider"))->setVisible(false);
    treeDock->installEventFilter(this);
    sliderDock->installEventFilter(this);

    // The home page and the empty work area show the company's name as the
    // planner types it, not only after the next start.
    connect(&m_changes, &ChangeNotifier::companyRenamed, this, [this](ado::Connection &, const QString &name) {
        m_companyName = name;
        if (!m_activePage)
            showEmptyArea();
    });
    connect(m_bar, &controls::CommandBar::toolClick, this, [this](const QString &tool) { ErrorTrap::Run([&] { OnToolClick(tool); }); });
    connect(m_bar, &controls::CommandBar::bandOpen, this, [this](const QString &band) { ErrorTrap::Run([&] { OnBandOpen(band); }); });
    connect(m_bar, &controls::CommandBar::sliderGroupChange, this,
            [this](const QString &group) { ErrorTrap::Run([&] { OnSliderGroupChange(group); }); });
    addPageToolKeys();
    updateToolAvailability();
    showEmptyArea();
}

// Beside the tools' own keys, while the focus is on the page: Insert and
// Ctrl+N press the Add tool, Delete the Delete tool, each only while the
// tool is shown and enabled, and through the tool, so that the page asks
// its own questions. A field editing text takes its Delete key before any
// shortcut sees it.
void frmMDI::addPageToolKeys()
{
    const auto press = [this](const QKeySequence &key, const QString &toolName) {
        auto *shortcut = new QShortcut(key, m_pageArea);
        shortcut->setContext(Qt::WidgetWithChildrenShortcut);
        connect(shortcut, &QShortcut::activated, this, [this, toolName] {
            controls::Tool *tool = m_bar->band(QStringLiteral("bndToolBar"))->findTool(toolName);
            if (m_activePage && tool && tool->isVisible() && tool->isEnabled() && tool->action())
                tool->action()->trigger();
        });
    };
    press(QKeySequence(Qt::Key_Insert), QStringLiteral("btnAdd"));
    press(QKeySequence(Qt::CTRL | Qt::Key_N), QStringLiteral("btnAdd"));
    press(QKeySequence(Qt::Key_Delete), QStringLiteral("btnDelete"));
}

void frmMDI::updateToolAvailability()
{
    // Tools whose page or target the program does not have stay off.
    for (const SliderPages::Row &row : SliderPages::Rows())
        for (controls::Band *group : m_bar->band(QStringLiteral("bndSlider"))->childBands())
            if (controls::Tool *tool = group->findTool(row.tool))
                tool->setEnabled(PageRegistry::Has(row.form));
    m_bar->band(QStringLiteral("bndToolBar"))
        ->tool(QStringLiteral("btnHome"))
        ->setEnabled(PageRegistry::Has(QStringLiteral("frmOverview")));
    controls::Band *help = m_bar->band(QStringLiteral("subBndHelp"));
    help->tool(QStringLiteral("btnTutorials"))->setEnabled(help::HasPage(help::GettingStartedPage()));
    help->tool(QStringLiteral("btnCorvenna"))
        ->setEnabled(!GetSetting(Celebrix, QStringLiteral("Options"), MakerWebSiteKey).trimmed().isEmpty());
}

void frmMDI::showEmptyArea()
{
    QString text;
    if (!m_companyName.isEmpty())
        text = QStringLiteral("<h2>%1</h2>").arg(m_companyName.toHtmlEscaped());
    text += QStringLiteral("<p>Database: %1</p>").arg(QDir::toNativeSeparators(SubMain::DatabasePath()).toHtmlEscaped());
    m_emptyArea->setText(text);
    m_pageLayout->setCurrentWidget(m_emptyArea);
}

// ------------------------------------------------------------------ Load

void frmMDI::Load()
{
    int completed = 0;
    try {
        ReadCompanyName();
        ++completed;
        m_dateFormat = MainFormats::DateFormatFrom(Module3::UserShortDateFormat());
        ++completed;
        const QString timePattern = Module3::UserTimeFormat();
        m_gridTimeFormat = MainFormats::GridTimeFormatFrom(timePattern);
        m_timeFormat = MainFormats::TimeFormatFrom(timePattern);
        ++completed;
        updateToolAvailability();
        hostTree();
        ++completed;
        // Another product's setting: a value that is no Yes/No is a No.
        bool roomLayout = false;
        try {
            roomLayout = truthValue(
                GetSetting(RoomLayoutProduct, QStringLiteral("Options"), QStringLiteral("WorkWithCelebrix"), QStringLiteral("0")));
        } catch (const ado::Error &) {
        }
        // Without the product's program there is nothing to start.
        if (roomLayout && QFileInfo::exists(QDir(roomLayoutFolder()).filePath(RoomLayoutProgram)) &&
            !roomLayoutFolder().isEmpty())
            EnableTool(QStringLiteral("btnSalonyx"));
        else
            DisableTool(QStringLiteral("btnSalonyx"));
        ++completed;
        SetSliderToolCaption(QStringLiteral("tbrGuests"), QStringLiteral("btnInvite"),
                             QStringLiteral("InviteGuests\r\nto Sub-Events"));
        SetSliderToolCaption(QStringLiteral("tbrFinances"), QStringLiteral("btnWeddingPros"),
                             QStringLiteral("Event\r\nProfessionals"));
        ++completed;
        controls::Band *main = m_bar->band(QStringLiteral("bndMain"));
        main->setWidth(std::max(twipsToPixels(2500, this), 240));
        main->setVisible(false);
        ++completed;
        RecalcLayout();
        ++completed;
        if (option(QStringLiteral("Show Tips at Startup"), 1) >= 1 && m_services.showTip)
            offerTip();
        ++completed;
    } catch (const ado::Error &e) {
        MsgBox(QStringLiteral("An unexpected error has occured in MDIForm_Load: Line ") + QString::number(completed) +
                   QStringLiteral("\r\nError Number: ") + e.hexNumber() + QStringLiteral("\r\nError Description: ") +
                   e.description(),
               vbExclamation, appinfo::ProductName());
    }
    if (!m_activePage)
        showEmptyArea();
}

// The tip opens over the main window: at once when the window is up, else
// as soon as it shows (the start routine loads the window, takes the splash
// down and then shows it).
void frmMDI::offerTip()
{
    if (isVisible())
        m_services.showTip(this);
    else
        m_tipPending = true;
}

void frmMDI::showEvent(QShowEvent *event)
{
    QMainWindow::showEvent(event);
    if (!m_tipPending)
        return;
    m_tipPending = false;
    // Once the window has been drawn.
    QTimer::singleShot(0, this, [this] {
        if (m_services.showTip)
            m_services.showTip(this);
    });
}

void frmMDI::ReadCompanyName()
{
    CDBConnection db;
    const ado::Recordset rs = db->Open(QStringLiteral("SELECT CompanyName FROM Vendors Where MyCompany = -1"));
    m_companyName = rs.isEmpty() ? QString() : rs["CompanyName"].toString();
    db.CloseConnection();
}

void frmMDI::hostTree()
{
    m_tree = new frmMainTree(MainWindowHost::instance(), *this);
    controls::Band *pane = m_bar->band(QStringLiteral("bndMain"));
    pane->tool(QStringLiteral("frmNuptivaView"))->setHostedWidget(m_tree);
    PageWidgets::nameView(m_tree->tvwMain, pane->caption());
    m_tree->Load();
}

void frmMDI::RehostTree()
{
    ErrorTrap::Run([&] {
        if (m_tree) {
            m_bar->band(QStringLiteral("bndMain"))->tool(QStringLiteral("frmNuptivaView"))->setHostedWidget(nullptr);
            m_tree->hide();
            m_tree->deleteLater();
            m_tree = nullptr;
        }
        ReadCompanyName();
        hostTree();
        if (!m_activePage)
            showEmptyArea();
    });
}

// ------------------------------------------------------------- Context

void frmMDI::SetEventID(qint32 eventID)
{
    m_eventID = eventID;
    CurrentEvent::SetEventID(eventID);
}

QString frmMDI::CurrSymbol() const
{
    return MainFormats::CurrencySymbolOf(MainFormats::CurrencyTextOfZero());
}

int frmMDI::CurrSymbolPos() const
{
    return MainFormats::CurrencySymbolPosOf(MainFormats::CurrencyTextOfZero());
}

QString frmMDI::ThousandsSep() const
{
    return MainFormats::ThousandsSeparator();
}

// --------------------------------------------------------- Command bar

void frmMDI::EnableTool(const QString &ToolName)
{
    m_bar->band(QStringLiteral("bndToolBar"))->tool(ToolName)->setEnabled(true);
}

void frmMDI::DisableTool(const QString &ToolName)
{
    m_bar->band(QStringLiteral("bndToolBar"))->tool(ToolName)->setEnabled(false);
}

void frmMDI::SetToolTip(const QString &ToolName, const QString &ToolTip)
{
    m_bar->band(QStringLiteral("bndToolBar"))->tool(ToolName)->setToolTip(ToolTip);
}

void frmMDI::DisplayButtons(int ToolBar)
{
    controls::Band *toolBar = m_bar->band(QStringLiteral("bndToolBar"));
    for (const auto &[tool, bit] : CommandBarLayout::PageTools())
        toolBar->tool(tool)->setVisible((ToolBar & bit) != 0);
}

void frmMDI::RecalcLayout()
{
    m_bar->recalcLayout();
}

void frmMDI::SetSliderToolCaption(const QString &group, const QString &tool, const QString &caption)
{
    m_bar->band(QStringLiteral("bndSlider"))->childBand(group)->tool(tool)->setCaption(caption);
}

void frmMDI::ClickSlider(const QString &strToolName)
{
    const WindowBusyCursor busy;
    UnloadActivePage();
    if (const SliderPages::Row *row = SliderPages::RowFor(strToolName)) {
        const auto setTools = [&] {
            DisplayButtons(row->mask);
            for (const auto &[tool, text] : row->toolTips)
                SetToolTip(tool, text);
            if (row->enableAdd)
                EnableTool(QStringLiteral("btnAdd"));
        };
        if (!PageRegistry::Has(row->form)) {
            // The program lacks the tool's page: nothing opens, no page tools show.
            DisplayButtons(0);
        } else if (!currentEventExists()) {
            // Every slider page works on one event: without one (none chosen
            // yet in this run, or the current one deleted since) the page
            // would offer to add rows that belong to no event.
            setTools();
            holdPageTools();
            showChooseEventNotice(strToolName);
        } else if (row->checklists) {
            setTools();
            OpenPage(row->form, {}, {false, m_eventID});
        } else {
            Properties properties;
            for (const QString &name : row->properties) {
                if (name == QStringLiteral("EventID"))
                    properties.append({name, m_eventID});
                else if (name == QStringLiteral("EventTypeID"))
                    properties.append({name, m_eventTypeID});
                else if (name == QStringLiteral("DateFormat"))
                    properties.append({name, m_dateFormat});
                else if (name == QStringLiteral("TimeFormat"))
                    properties.append({name, m_timeFormat});
            }
            OpenPage(row->form, properties);
            setTools();
        }
    }
    lightSliderTool(m_activePage ? strToolName : QString());
    controls::Band *slider = m_bar->band(QStringLiteral("bndSlider"));
    slider->setTag(strToolName);
    // The slider shows the group of the page it opened.
    for (controls::Band *group : slider->childBands())
        if (group->findTool(strToolName))
            slider->setCurrentChildBand(group->name());
    RecalcLayout();
}

bool frmMDI::currentEventExists() const
{
    if (m_eventID == 0)
        return false;
    CDBConnection db;
    const bool exists = db->Scalar(QStringLiteral("SELECT COUNT(*) FROM Events WHERE EventID = ?"), {m_eventID}).toLongLong() > 0;
    db.CloseConnection();
    return exists;
}

// The page tools on show are disabled until the next page opens, which
// finds them as they were.
void frmMDI::holdPageTools()
{
    controls::Band *toolBar = m_bar->band(QStringLiteral("bndToolBar"));
    for (const auto &[name, bit] : CommandBarLayout::PageTools()) {
        controls::Tool *tool = toolBar->tool(name);
        if (tool->isEnabled()) {
            m_heldTools << name;
            tool->setEnabled(false);
        }
    }
}

void frmMDI::releasePageTools()
{
    controls::Band *toolBar = m_bar->band(QStringLiteral("bndToolBar"));
    for (const QString &name : std::as_const(m_heldTools))
        toolBar->tool(name)->setEnabled(true);
    m_heldTools.clear();
}

void frmMDI::showChooseEventNotice(const QString &toolName)
{
    QString page;
    for (controls::Band *group : m_bar->band(QStringLiteral("bndSlider"))->childBands())
        if (controls::Tool *tool = group->findTool(toolName))
            page = tool->caption().simplified();
    const QString treeTool = m_bar->band(QStringLiteral("bndToolBar"))->tool(QStringLiteral("btnCelebrixView"))->caption().simplified();
    m_emptyArea->setText(QStringLiteral("<h2>Choose an event first</h2><p>\u201C%1\u201D works on one event, and no event is chosen yet.</p>"
                                        "<p>Open an event's folder in the navigation tree (%2), or choose an event on the home page "
                                        "or in the list of events, and \u201C%1\u201D opens for it.</p>")
                             .arg(page.toHtmlEscaped(), treeTool.toHtmlEscaped()));
    m_pageLayout->setCurrentWidget(m_emptyArea);
}

// The slider tool of the page shown is lit, and only that one.
void frmMDI::lightSliderTool(const QString &toolName)
{
    for (controls::Band *group : m_bar->band(QStringLiteral("bndSlider"))->childBands())
        for (int i = 0; i < group->toolCount(); ++i) {
            controls::Tool *tool = group->toolAt(i);
            if (tool->isChecked() != (tool->name() == toolName))
                tool->setChecked(tool->name() == toolName);
        }
}

void frmMDI::OnToolClick(const QString &toolName)
{
    if (m_bar->topBandOfTool(toolName) == QStringLiteral("bndSlider")) {
        ClickSlider(toolName);
        return;
    }
    controls::Band *toolBar = m_bar->band(QStringLiteral("bndToolBar"));
    if (toolName == QStringLiteral("btnCelebrixView")) {
        controls::Tool *view = toolBar->tool(toolName);
        view->setChecked(!view->isChecked());
        m_bar->band(QStringLiteral("bndMain"))->setVisible(view->isChecked());
        RecalcLayout();
    } else if (toolName == QStringLiteral("btnTutorials")) {
        help::ShowGettingStarted();
    } else if (toolName == QStringLiteral("btnCorvenna")) {
        m_services.openUrl(this, GetSetting(Celebrix, QStringLiteral("Options"), MakerWebSiteKey).trimmed());
    } else if (toolName == QStringLiteral("btnExit")) {
        close();
    } else if (toolName == QStringLiteral("btnHome")) {
        NodeClicked(NodeKeys::Home);
    } else if (toolName == QStringLiteral("btnAbout")) {
        m_services.about(this);
    } else if (toolName == QStringLiteral("btnSalonyx")) {
        m_runSalonyxOnExit = true;
        close();
    } else {
        pageToolClick(toolName);
    }
}

void frmMDI::pageToolClick(const QString &toolName)
{
    Page *page = m_activePage;
    if (!page) {
        // With no page open, help shows its contents; the other tools rest.
        if (toolName == QStringLiteral("btnHelp"))
            help::ShowContents();
        return;
    }
    const CommandDispatch::Action action = CommandDispatch::ActionFor(page->formName(), toolName);
    // A tool the page's row does not name does nothing.
    switch (action.kind) {
    case CommandDispatch::Action::None: break;
    case CommandDispatch::Action::PageOperation:
    case CommandDispatch::Action::PageHelp: page->invoke(action.target, toolName); break;
    case CommandDispatch::Action::SummaryNode: {
        // With no current event (a new database has none) there is no
        // summary to return to, and the tool rests.
        const QString key = NodeKeys::EventKey(m_eventID, m_eventTypeID);
        if (m_tree && m_tree->tvwMain->hasNode(key))
            NodeClicked(key);
        break;
    }
    case CommandDispatch::Action::TreeNode: NodeClicked(action.target); break;
    case CommandDispatch::Action::DropDown:
        m_bar->dropDown(action.target, m_bar->band(QStringLiteral("bndToolBar"))->findTool(toolName));
        break;
    case CommandDispatch::Action::Help: help::Show(action.topic); break;
    }
}

void frmMDI::OnBandOpen(const QString &)
{
    if (m_activePage && m_activePage->formName() == QStringLiteral("frmOverview"))
        m_activePage->invoke(QStringLiteral("PrintClicked"), QString());
}

void frmMDI::OnSliderGroupChange(const QString &groupName)
{
    controls::Band *group = m_bar->band(QStringLiteral("bndSlider"))->childBand(groupName);
    if (group->toolCount() > 0)
        OnToolClick(group->toolAt(0)->name());
}

// ---------------------------------------------------------------- Tree

controls::KeyedTree *frmMDI::tvwMain() const
{
    return m_tree ? m_tree->tvwMain : nullptr;
}

bool frmMDI::GroupByEventStatus() const
{
    return m_tree && m_tree->GroupByEventStatus();
}

void frmMDI::NodeClicked(const QString &nodeKey)
{
    if (m_tree)
        m_tree->NodeClicked(nodeKey);
}

void frmMDI::RefreshClients(bool groupByStatus, ado::Connection &db, const QString &activeNodeText)
{
    if (m_tree)
        m_tree->RefreshClients(groupByStatus, db, activeNodeText);
}

void frmMDI::RefreshInvoices(ado::Connection &db, const QString &eventName)
{
    if (m_tree)
        m_tree->RefreshInvoices(db, eventName);
}

void frmMDI::RefreshEventProfessionals(bool groupByCategory, ado::Connection &db, const QString &activeNodeText)
{
    if (m_tree)
        m_tree->RefreshEventProfessionals(groupByCategory, db, activeNodeText);
}

// --------------------------------------------------------------- Pages

Page *frmMDI::OpenPage(const QString &formName, const Properties &properties, const QVariantList &arguments)
{
    UnloadActivePage();
    Page *page = PageRegistry::Create(formName);
    if (!page)
        return nullptr;
    m_pageLayout->addWidget(page);
    m_activePage = page;
    m_activePageArguments = arguments;
    for (const auto &[name, value] : properties)
        page->setProperty(name.toLatin1().constData(), value);
    m_pageLayout->setCurrentWidget(page);
    page->Display(arguments);
    return page;
}

void frmMDI::ShowPage(const QString &formName, const QVariantList &arguments)
{
    OpenPage(formName, {}, arguments);
}

void frmMDI::UnloadActivePage()
{
    releasePageTools();
    Page *page = m_activePage;
    if (!page)
        return;
    m_activePage = nullptr;
    lightSliderTool(QString());
    ErrorTrap::Run([&] { page->Unload(); });
    m_pageLayout->removeWidget(page);
    page->hide();
    page->deleteLater();
    showEmptyArea();
}

// ---------------------------------------------------------------- Exit

void frmMDI::closeEvent(QCloseEvent *event)
{
    if (m_unloaded) {
        event->accept();
        return;
    }
    if (option(QStringLiteral("Prompt On Exit"), 0) == 1 && MsgBox(QStringLiteral("Are you sure that you want exit Celebrix?"),
                                                                   vbQuestion + vbYesNo, appinfo::ProductName()) == vbNo) {
        // A cancelled exit forgets that the room-layout tool asked for it.
        m_runSalonyxOnExit = false;
        event->ignore();
        return;
    }
    event->accept();
    Unload();
}

bool frmMDI::eventFilter(QObject *watched, QEvent *event)
{
    if (event->type() == QEvent::HideToParent || event->type() == QEvent::ShowToParent)
        if (auto *pane = qobject_cast<QDockWidget *>(watched))
            keepPaneWidths(pane, event->type() == QEvent::ShowToParent);
    return QMainWindow::eventFilter(watched, event);
}

// The tree and the slider share the window's edge: the room one of them
// gives up when it hides goes to the page, not to the other, and when it
// shows again it takes the width it had from the page, the other keeping
// its own.
void frmMDI::keepPaneWidths(QDockWidget *pane, bool shown)
{
    auto *tree = static_cast<QDockWidget *>(m_bar->band(QStringLiteral("bndMain"))->widget());
    auto *slider = static_cast<QDockWidget *>(m_bar->band(QStringLiteral("bndSlider"))->widget());
    QDockWidget *other = pane == tree ? slider : tree;
    int &kept = pane == tree ? m_treeWidth : m_sliderWidth;
    // The layout has not handed the room on yet: both have the widths they
    // had before.
    if (!shown) {
        if (isVisible())
            kept = pane->width();
        if (!other->isHidden())
            resizeDocks({other}, {other->width()}, Qt::Horizontal);
        return;
    }
    // The slider shown for the first time is as narrow as its tools let it
    // be, leaving the page the room.
    const int width = kept > 0 ? kept : pane == slider ? std::max(slider->minimumWidth(), slider->minimumSizeHint().width()) : 0;
    if (width <= 0)
        return;
    if (other->isHidden())
        resizeDocks({pane}, {width}, Qt::Horizontal);
    else
        resizeDocks({tree, slider}, {pane == tree ? width : tree->width(), pane == slider ? width : slider->width()},
                    Qt::Horizontal);
}

void frmMDI::Unload()
{
    m_unloaded = true;
    // A step that fails for a full disk is tried again a few times; a
    // cancelled file dialog is no failure; other failures are told. The
    // program ends in every case.
    const auto step = [](const std::function<void()> &work) {
        for (int attempt = 1;; ++attempt) {
            try {
                work();
                return;
            } catch (const ado::Error &e) {
                if (e.number() == 61 && attempt < 3)
                    continue;
                if (e.number() != 32755)
                    MsgBox(e.description(), vbExclamation, appinfo::ProductName());
                return;
            } catch (const std::exception &e) {
                MsgBox(QString::fromLocal8Bit(e.what()), vbExclamation, appinfo::ProductName());
                return;
            }
        }
    };
    step([&] { UnloadActivePage(); });
    step([&] {
        if (m_services.backup && option(QStringLiteral("Prompt for Backup"), 1) > 0 &&
            MsgBox(QStringLiteral("You should occasionally backup your information.  Would you like to backup your data now?"),
                   vbQuestion + vbYesNo, appinfo::ProductName()) == vbYes)
            m_services.backup(this);
    });
    step([&] {
        if (!m_runSalonyxOnExit)
            return;
        const QString folder = roomLayoutFolder();
        if (folder.isEmpty())
            return;
        const QString program = QDir(folder).filePath(RoomLayoutProgram);
        if (!QFileInfo::exists(program))
            throw ado::Error(53, QStringLiteral("File not found: ") + QDir::toNativeSeparators(program),
                             appinfo::ApplicationTitle());
        if (!m_services.startProgram(program, {QStringLiteral("/NOCHECK"), QStringLiteral("/Celebrix")}))
            throw ado::Error(5, QStringLiteral("The program could not be started: ") + QDir::toNativeSeparators(program),
                             appinfo::ApplicationTitle());
    });
    for (QWidget *window : QApplication::topLevelWidgets())
        if (window != this && window->isVisible())
            window->close();
    m_services.quit();
}
