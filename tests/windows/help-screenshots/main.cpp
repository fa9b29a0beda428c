// The pictures of the user guide. Each picture is a page or dialog of the
// window list, opened on the sample world as the program opens it (a page
// inside the main window, or alone when the guide wants all of it), brought
// into the state the guide describes, and written into the folder given as a
// small PNG.
//
// Usage: celebrix-help-screenshots FOLDER [PICTURE ...]   (PICTURE: a file
// name without .png; none: all of them). At a scale of 2 (QT_SCALE_FACTOR=2)
// each picture is written as NAME@2x.png, the help window's picture for
// screens of that scale.

#include "WindowCatalogue.h"
#include "app/ProgramPages.h"
#include "appinfo.h"
#include "RowBuilders.h"
#include "controls/KeyedTree.h"
#include "core/SubMain.h"
#include "events/EventCreation.h"
#include "filedialog.h"
#include "msgbox.h"
#include "richtext/MergeField.h"
#include "richtext/TextControl.h"
#include "settings.h"
#include "shell/NodeKeys.h"
#include "shell/frmMDI.h"
#include "vendors/EventProStore.h"
#include "vendors/VendorStore.h"

#include <QAbstractButton>
#include <QApplication>
#include <QComboBox>
#include <QDir>
#include <QElapsedTimer>
#include <QFile>
#include <QImageWriter>
#include <QLineEdit>
#include <QListWidget>
#include <QTabWidget>

#include <cstdio>
#include <functional>

namespace {

using testsupport::SampleWorld;
using testsupport::WindowEntry;

// The guide's pictures are at most this wide, so that they fit the help
// window without scrolling.
constexpr int MaxWidth = 760;
// The main window as a planner's screen shows it, and the size at which the
// wide pages show all of their parts.
const QSize WindowSize(1000, 680);
const QSize WideSize(1250, 680);

void settle(int ms = 150)
{
    QElapsedTimer clock;
    clock.start();
    do
        QCoreApplication::processEvents(QEventLoop::AllEvents, 20);
    while (clock.elapsed() < ms);
}

// A picture in few colours, as the PNGs of the guide are kept small; at a
// scale of 2 twice as many pixels each way, for the same room in the guide.
bool save(const QImage &shot, const QString &path)
{
    if (shot.isNull())
        return false;
    const int widest = qRound(MaxWidth * shot.devicePixelRatio());
    QImage picture = shot.width() > widest ? shot.scaledToWidth(widest, Qt::SmoothTransformation) : shot;
    picture = picture.convertToFormat(QImage::Format_RGB32).convertToFormat(QImage::Format_Indexed8, Qt::ThresholdDither);
    QImageWriter writer(path, "png");
    writer.setQuality(0); // the strongest compression
    return writer.write(picture);
}

QString plain(QString caption)
{
    return caption.remove(u'&');
}

QAbstractButton *button(QWidget *root, const QString &caption)
{
    for (QAbstractButton *b : root->findChildren<QAbstractButton *>())
        if (plain(b->text()) == caption && b->isVisibleTo(root))
            return b;
    return nullptr;
}

// Shows the tab of that caption among the tabs of root.
void showTab(QWidget *root, const QString &caption)
{
    for (QTabWidget *tabs : root->findChildren<QTabWidget *>())
        for (int i = 0; i < tabs->count(); ++i)
            if (plain(tabs->tabText(i)) == caption)
                tabs->setCurrentIndex(i);
}

// Chooses the first entry that begins with text in the lists of root.
void chooseListEntry(QWidget *root, const QString &text)
{
    for (QListWidget *list : root->findChildren<QListWidget *>())
        for (int row = 0; row < list->count(); ++row)
            if (list->item(row)->text().startsWith(text)) {
                list->setCurrentRow(row);
                break;
            }
}

// Chooses text in the first drop-down list of root that has it, as a click does.
void chooseComboEntry(QWidget *root, const QString &text)
{
    for (QComboBox *combo : root->findChildren<QComboBox *>())
        if (const int index = combo->findText(text); index >= 0) {
            combo->setCurrentIndex(index);
            emit combo->activated(index);
            return;
        }
}

// Clicks the first node whose key begins with prefix, or whose text is text.
void clickTreeNode(QWidget *root, const QString &prefix, const QString &text = {})
{
    for (controls::KeyedTree *tree : root->findChildren<controls::KeyedTree *>())
        for (const QString &key : tree->keysInOrder())
            if (text.isEmpty() ? key.startsWith(prefix) : tree->nodeText(key) == text) {
                if (!tree->parentKey(key).isEmpty())
                    tree->expandNode(tree->parentKey(key));
                tree->selectNode(key);
                emit tree->nodeClick(tree->node(key));
                return;
            }
}

// A place card as a planner writes it: the guest's name and table, centred.
void writePlaceCard(QWidget *designer)
{
    auto *text = designer->findChild<richtext::TextControl *>();
    if (!text)
        return;
    namespace MF = richtext::MergeField;
    text->selectAll();
    text->deleteSelection();
    QTextBlockFormat centred;
    centred.setAlignment(Qt::AlignHCenter);
    text->mergeParagraphFormat(centred);
    QTextCharFormat large;
    large.setFontPointSize(20);
    text->mergeSelectionFormat(large);
    text->setSelectedText(QStringLiteral("\n"));
    text->insertField(MF::GuestName, MF::GuestName);
    QTextCharFormat small;
    small.setFontPointSize(12);
    text->mergeSelectionFormat(small);
    text->setSelectedText(QStringLiteral("\n\nTable "));
    text->insertField(MF::TableName);
}

// The guest list file of the import picture, at a fixed place so that the
// picture shows the same path each time.
struct GuestFile
{
    GuestFile()
    {
        QDir().mkpath(folder);
        QFile file(path);
        if (file.open(QIODevice::WriteOnly))
            file.write("First Name,Last Name,Address line 1,City,State,Postal Code,E-Mail\n"
                       "Julia and Mark,Novak,14 Aspen Way,Springfield,Illinois,62704,julia.novak@example.com\n"
                       "Ravi,Patel,301 Elm Court,Springfield,Illinois,62702,ravi.patel@example.com\n"
                       "Anna,Schmidt,72 Oak Street,Chatham,Illinois,62629,anna.schmidt@example.com\n"
                       "Luis and Carmen,Ortega,9 Willow Bend,Decatur,Illinois,62521,ortega.family@example.com\n");
    }
    ~GuestFile() { QDir(folder).removeRecursively(); }
    const QString folder = QDir::temp().filePath(QStringLiteral("Guest lists"));
    const QString path = QDir(folder).filePath(QStringLiteral("Montgomery-Fitzgerald guests.csv"));
};

// What the guide's pictures show beyond the sample world: the planner's own
// company, a wedding still to be booked, the event's day and budget, and two
// caterers' quotes on the event, the first of them chosen.
void addGuideDesk(SampleWorld &world)
{
    ado::Connection &c = *world.db.DBConnection();
    c.Execute(QStringLiteral("UPDATE Vendors SET CompanyName = 'Evergreen Events', City = 'Springfield', State = 'Illinois', "
                             "MainBusinessLine = '(555) 010-2030', WWW = 'www.evergreen-events.example' WHERE VendorID = ?"),
              {VendorStore(c).ensureMyCompany()});
    EventCreation::CreateEvent(c, {QStringLiteral("Okafor - Brennan Wedding"), 1, QStringLiteral("2;5"), QDate::currentDate()});
    c.Execute(QStringLiteral("UPDATE Events SET EventEndDate = EventStartDate, Budget = ? WHERE EventID = ?"),
              {qint64(30000) * 10000, world.eventID});

    constexpr qint32 Catering = 3;
    const qint64 second = testsupport::addRow(c, QStringLiteral("Vendors"),
                                              {{QStringLiteral("CompanyName"), QStringLiteral("Silver Spoon Caterers")},
                                               {QStringLiteral("MainBusinessLine"), QStringLiteral("(555) 222-3344")},
                                               {QStringLiteral("System"), 0},
                                               {QStringLiteral("MyCompany"), 0}});
    testsupport::addRow(c, QStringLiteral("CategoriesToVendors"), {{QStringLiteral("CategoryID"), Catering}, {QStringLiteral("VendorID"), second}});
    EventProStore pros(c);
    const QList<qint32> quotes = pros.assign(world.eventID, Catering, {world.vendorID, qint32(second)});
    for (int i = 0; i < quotes.size(); ++i)
        c.Execute(QStringLiteral("UPDATE Items SET Qty = MAX(Qty, 1), Price = ? * (1 + ItemID % 3) WHERE VendorAssignmentID = ?"),
                  {qint64(180 + 40 * i) * 10000, quotes[i]});
    if (!quotes.isEmpty())
        pros.choose(world.eventID, Catering, quotes.first());
}

enum class Shown { InMainWindow, InMainWindowWithTree, Alone, Wide };

struct Picture
{
    const char *file;
    const char *window; // the window list's name
    Shown shown = Shown::InMainWindow;
    // Brings the page or dialog into the state the guide shows.
    std::function<void(QWidget *, SampleWorld &)> prepare = {};
};

QList<Picture> pictures()
{
    using S = Shown;
    return {
        {"home", "home page"},
        {"main-window", "guest list", S::InMainWindowWithTree,
         [](QWidget *page, SampleWorld &) { chooseListEntry(page, QStringLiteral("Montgomery")); }},
        {"events-list", "events list"},
        {"client-details", "client page", S::InMainWindow,
         [](QWidget *page, SampleWorld &) { showTab(page, QStringLiteral("Primary Contact")); }},
        {"checklists", "my checklists"},
        {"invoices", "invoices"},
        {"event-professionals", "professionals list"},
        {"my-company", "own company"},
        {"event-types", "event types"},
        {"event-timelines", "timeline stages"},
        {"event-roles", "event roles"},
        {"event-expenses", "default expenses"},
        {"guest-categories", "guest categories"},
        {"default-checklists", "clients' default checklists", S::InMainWindow,
         [](QWidget *page, SampleWorld &) { clickTreeNode(page, QStringLiteral("CHK")); }},
        {"stationery-types", "stationery types"},
        {"stationery-defaults", "stationery defaults"},
        {"default-payments", "payment types"},
        {"options", "options", S::InMainWindow,
         [](QWidget *page, SampleWorld &) {
             // The planner's own folder in place of the sample's temporary one.
             for (QLineEdit *path : page->findChildren<QLineEdit *>())
                 if (path->text() == SubMain::DatabaseFolder) {
                     const QSignalBlocker quiet(path);
                     path->setText(QStringLiteral("/home/planner/.local/share/") + appinfo::SettingsName());
                 }
         }},
        {"utilities", "utilities"},
        {"guest-list", "guest list", S::InMainWindow,
         [](QWidget *page, SampleWorld &) { chooseListEntry(page, QStringLiteral("Fitzgerald")); }},
        {"sub-events", "sub-events page", S::Wide,
         [](QWidget *page, SampleWorld &) { chooseListEntry(page, QStringLiteral("Reception")); }},
        {"timeline", "timeline", S::Alone},
        {"invite", "invitations", S::InMainWindow,
         [](QWidget *page, SampleWorld &) { chooseComboEntry(page, QStringLiteral("Reception")); }},
        {"rsvps", "replies", S::InMainWindow,
         [](QWidget *page, SampleWorld &) { chooseListEntry(page, QStringLiteral("Worthington")); }},
        {"seating", "seating", S::Wide},
        {"master-budget", "master budget"},
        {"suggested-budget", "suggested budget", S::Alone},
        {"worksheet", "worksheet", S::Alone},
        {"event-pros", "event professionals", S::InMainWindow,
         [](QWidget *page, SampleWorld &) { clickTreeNode(page, {}, QStringLiteral("Catering")); }},
        {"quote-payments", "professional's quote", S::Alone,
         [](QWidget *dialog, SampleWorld &) { showTab(dialog, QStringLiteral("Delivery and Payment Information")); }},
        {"reports", "reports"},
        {"preview", "report preview", S::Alone},
        {"envelopes", "envelopes", S::Wide},
        {"name-format", "name format", S::Alone},
        {"labels", "labels", S::Wide},
        {"designer", "stationery designer", S::Alone,
         [](QWidget *designer, SampleWorld &) {
             designer->resize(900, 600);
             writePlaceCard(designer);
         }},
        {"stationery", "stationery", S::InMainWindow,
         [](QWidget *page, SampleWorld &) {
             chooseComboEntry(page, QStringLiteral("Reception"));
             settle();
             chooseListEntry(page, QStringLiteral("Place Card"));
         }},
        {"import", "guest import", S::InMainWindow,
         [](QWidget *page, SampleWorld &) {
             static const GuestFile file;
             filedialog::script::answer(file.path);
             msgbox::script::answer(vbYes); // the delimiter the page found
             msgbox::script::answer(vbYes); // the column names in the first row
             if (QAbstractButton *browse = button(page, QStringLiteral("Browse...")))
                 browse->click();
             settle();
             if (QAbstractButton *map = button(page, QStringLiteral("Auto Map")))
                 map->click();
         }},
    };
}

// The picture of the window as the guide shows it; a null image when the
// window did not show.
QImage take(const Picture &picture, const WindowEntry &entry, SampleWorld &world)
{
    QImage shot;
    const auto prepared = [&](QWidget *window) {
        settle();
        if (picture.prepare)
            picture.prepare(window, world);
        settle();
    };
    if (picture.shown == Shown::InMainWindow || picture.shown == Shown::InMainWindowWithTree) {
        testsupport::openInMainWindow(world, &entry, WindowSize, picture.shown == Shown::InMainWindowWithTree, [&](frmMDI &window) {
            prepared(window.ActivePage());
            shot = window.grab().toImage();
        });
    } else {
        entry.open(world, picture.shown == Shown::Wide ? WideSize : WindowSize, [&](QWidget *window) {
            prepared(window);
            shot = window->grab().toImage();
        });
    }
    return shot;
}

} // namespace

int main(int argc, char *argv[])
{
    if (qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM"))
        qputenv("QT_QPA_PLATFORM", "offscreen");
    QApplication app(argc, argv);
    QApplication::setApplicationName(QStringLiteral("Celebrix5HelpScreenshots"));
    const QStringList args = app.arguments().mid(1);
    if (args.isEmpty()) {
        std::fputs("Usage: celebrix-help-screenshots FOLDER [PICTURE ...]\n", stderr);
        return 2;
    }
    const QDir folder(args.first());
    const QStringList wanted = args.mid(1);
    if (!QDir().mkpath(folder.path())) {
        std::fprintf(stderr, "Cannot make the folder %s\n", qPrintable(folder.path()));
        return 1;
    }

    testsupport::initialiseProcess();
    ProgramPages::Register();
    SampleWorld world;
    addGuideDesk(world);
    SaveSetting(appinfo::SettingsName(), QStringLiteral("Options"), QStringLiteral("GroupEventProsByCategory"), QStringLiteral("True"));
    int failures = 0;
    for (const Picture &picture : pictures()) {
        const QString name = QString::fromLatin1(picture.file);
        if (!wanted.isEmpty() && !wanted.contains(name))
            continue;
        const WindowEntry *entry = testsupport::findWindow(QString::fromUtf8(picture.window));
        const QString suffix = app.devicePixelRatio() > 1 ? QStringLiteral("@2x.png") : QStringLiteral(".png");
        const QString path = folder.filePath(name + suffix);
        if (!entry || !save(take(picture, *entry, world), path)) {
            std::fprintf(stderr, "%s: %s did not show\n", qPrintable(name), picture.window);
            ++failures;
            continue;
        }
        std::printf("wrote %s (%lld bytes)\n", qPrintable(path), static_cast<long long>(QFileInfo(path).size()));
    }
    return failures == 0 ? 0 : 1;
}
