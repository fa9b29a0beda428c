#include "TestRegistry.h"
#include "WindowCatalogue.h"
#include "WindowChecks.h"
#include "app/ProgramPages.h"
#include "controls/CommandBar.h"
#include "shell/Page.h"
#include "shell/frmMDI.h"

#include <QDialog>
#include <QLocale>
#include <QFile>
#include <QScreen>
#include <QScrollArea>
#include <QSet>
#include <QTest>
#include <QTextStream>

#include <memory>

using namespace testsupport;

namespace {

// The screens the checks run on (tests/windows/CMakeLists.txt), and "all".
// A run in a language other than English adds its locale to the screen:
// "1024x768.de_DE".
const QStringList ScreenNames{QStringLiteral("all"), QStringLiteral("1024x768"), QStringLiteral("1366x768"),
                              QStringLiteral("1600x1000"), QStringLiteral("1920x1080"), QStringLiteral("1920x1080@2")};

bool knownScreen(const QString &size)
{
    return ScreenNames.contains(size.section(u'.', 0, 0));
}

// A fault known today, from known-failures.txt:
// "window | sizes | check | widget | detail", sizes "all" or a list such as
// "1024x768,1366x768"; the scale-2 screen is "1920x1080@2", a run in German
// "1024x768.de_DE".
struct Known
{
    QString window, check, widget, detail;
    QStringList sizes;
    int line = 0;
    bool at(const QString &size) const { return sizes.contains(QStringLiteral("all")) || sizes.contains(size); }
    QString key() const { return check + u'|' + widget + u'|' + detail; }
};

// The lines of the list, or the faults of the list itself in malformed.
QList<Known> readKnown(const QString &path, QStringList &malformed)
{
    QList<Known> known;
    QFile file(path);
    if (!file.open(QIODevice::ReadOnly | QIODevice::Text))
        return known;
    int number = 0;
    QTextStream in(&file);
    while (!in.atEnd()) {
        const QString line = in.readLine();
        ++number;
        if (line.trimmed().isEmpty() || line.startsWith(u'#'))
            continue;
        QStringList parts = line.split(QStringLiteral(" | "));
        for (QString &part : parts)
            part = part.trimmed();
        if (parts.size() != 5) {
            malformed << QStringLiteral("known-failures.txt:%1 is not \"window | sizes | check | widget | detail\"").arg(number);
            continue;
        }
        known.append({parts[0], parts[2], parts[3], parts[4], parts[1].split(u','), number});
        for (const QString &size : std::as_const(known.last().sizes))
            if (!knownScreen(size))
                malformed << QStringLiteral("known-failures.txt:%1 names the screen %2, which is none of %3")
                                 .arg(number)
                                 .arg(size, ScreenNames.join(QStringLiteral(", ")));
    }
    return known;
}

QString keyOf(const Fault &f)
{
    return f.check + u'|' + f.widget + u'|' + f.detail;
}

// How one row of the checks opens its window: a window of the list alone,
// or a page inside the main window with or without the navigation tree.
enum class Way { Alone, InMainWindow, InMainWindowWithTree, MainWindowFrame };

struct Row
{
    QString tag;
    QString window;
    Way way;
};

// The rows on the event of real size end in this.
const QString RealSizeTag = QStringLiteral(" (real size)");

// Every row of the checks on a world: each window alone, each page the tree
// reaches also in the main window without and with the tree, and the main
// window's own frame. The pages in the main window without the tree come
// one after another, so that one main window shows them all.
QList<Row> rows(SampleSize size)
{
    const QString suffix = size == SampleSize::Real ? RealSizeTag : QString();
    QList<Row> all, alone, withTree;
    for (const WindowEntry &entry : windowCatalogue()) {
        alone.append({entry.name + suffix, entry.name, Way::Alone});
        if (entry.page && entry.node) {
            all.append({entry.name + QStringLiteral(" in the main window") + suffix, entry.name, Way::InMainWindow});
            withTree.append({entry.name + QStringLiteral(" in the main window with the tree") + suffix, entry.name, Way::InMainWindowWithTree});
        }
    }
    withTree.append({QStringLiteral("main window") + suffix, QString(), Way::MainWindowFrame});
    return alone + all + withTree;
}

// The world of this run: CELEBRIX_WINDOW_SAMPLE=real for the event of real size.
SampleSize sampleSize()
{
    return qEnvironmentVariable("CELEBRIX_WINDOW_SAMPLE") == QLatin1String("real") ? SampleSize::Real : SampleSize::Small;
}

} // namespace

// Every page and dialog of the program on a screen of one size (the screen
// the offscreen platform was started with): no text of it is cut, Tab goes
// through it in reading order, its main view takes the room the fields
// leave (and on a screen of 1366 pixels and wider a page's main grid scrolls
// sideways only where its columns' least widths do not fit), its controls
// have accessible names and show the focus, and a dialog has a default
// button, fits the screen and its title and cancels on Escape. Pages are
// also checked inside the main window beside the tree and the slider, which
// must open the page of the entry.
//
// On the small sample every check runs; on the event of real size
// (CELEBRIX_WINDOW_SAMPLE=real, rows ending in " (real size)") those whose
// outcome depends on the data: cut texts, the main view's room, sideways
// scrolling, a page's fit and a dialog's size.
//
// Faults known today are listed in known-failures.txt; a listed fault that
// no longer shows fails too, so the list only shrinks.
class WindowChecks : public QObject
{
    Q_OBJECT

    std::unique_ptr<SampleWorld> m_world;
    std::unique_ptr<MainWindowSession> m_mainWindow;
    SampleSize m_sample = SampleSize::Small;
    QList<Known> m_known;
    QString m_size;
    QSize m_screen;
    bool m_wide = false; // 1366 pixels across and more

    bool full() const { return m_sample == SampleSize::Small; }

private slots:
    void initTestCase()
    {
        ProgramPages::Register();
        m_sample = sampleSize();
        const QScreen *screen = QGuiApplication::primaryScreen();
        m_screen = screen->availableGeometry().size();
        m_wide = m_screen.width() >= 1366;
        m_size = sizeName(m_screen) + (screen->devicePixelRatio() > 1.5 ? QStringLiteral("@2") : QString());
        if (QLocale().language() != QLocale::English && QLocale().language() != QLocale::C)
            m_size += u'.' + QLocale().name();
        qInfo("Screen %s, %s sample, locale %s", qPrintable(m_size), full() ? "small" : "real-size", qPrintable(QLocale().name()));
        QStringList malformed;
        m_known = readKnown(QStringLiteral(WINDOWS_KNOWN_FAILURES), malformed);
        QSet<QString> tags;
        for (const SampleSize size : {SampleSize::Small, SampleSize::Real})
            for (const Row &row : rows(size))
                tags.insert(row.tag);
        for (const Known &k : std::as_const(m_known))
            if (!tags.contains(k.window))
                malformed << QStringLiteral("known-failures.txt:%1 names no window the checks open: %2").arg(k.line).arg(k.window);
        QVERIFY2(malformed.isEmpty(), qPrintable(malformed.join(u'\n')));
        // One world for every window of the screen: opening and cancelling
        // a window leaves it as it was.
        m_world = std::make_unique<SampleWorld>(m_sample);
        m_mainWindow = std::make_unique<MainWindowSession>(*m_world);
    }
    void cleanupTestCase()
    {
        m_mainWindow.reset();
        m_world.reset();
    }

    void window_data()
    {
        QTest::addColumn<QString>("name");
        QTest::addColumn<int>("way");
        for (const Row &row : rows(m_sample))
            QTest::newRow(qPrintable(row.tag)) << row.window << int(row.way);
    }
    void window()
    {
        QFETCH(QString, name);
        QFETCH(int, way);
        const QString row = QString::fromUtf8(QTest::currentDataTag());
        QList<Fault> faults;
        bool shown = false;
        if (way == int(Way::Alone)) {
            const WindowEntry *entry = findWindow(name);
            QVERIFY(entry);
            QString shownClass;
            entry->open(*m_world, m_screen, [&](QWidget *window) {
                shown = true;
                shownClass = QString::fromLatin1(window->metaObject()->className());
                faults = checkAlone(window, !entry->page);
            });
            QVERIFY2(!shown || shownClass == entry->className,
                     qPrintable(QStringLiteral("the entry shows a %1, not the %2 it names").arg(shownClass, entry->className)));
        } else {
            shown = inMainWindow(name, Way(way), faults);
        }
        QVERIFY2(shown, "the window did not show");
        compare(row, faults);
    }

private:
    QList<Fault> checkAlone(QWidget *window, bool dialog) const
    {
        QList<Fault> faults = clippingFaults(window);
        faults += mainViewFaults(window);
        if (!dialog && m_wide)
            faults += sidewaysFaults(window);
        if (full()) {
            faults += accessibleNameFaults(window);
            faults += focusFaults(window);
            faults += tabOrderFaults(window);
        }
        if (dialog) {
            faults += dialogFaults(window);
            if (full())
                faults += escapeFaults(window);
        }
        return faults;
    }

    // The page the main window opened is the entry's: its form, with the
    // entry's arguments.
    QList<Fault> pageOfEntry(const frmMDI &window, const WindowEntry &entry) const
    {
        const Page *page = window.ActivePage();
        const QVariantList expected = entry.arguments(*m_world);
        if (page->formName() == entry.className && window.ActivePageArguments() == expected)
            return {};
        const auto text = [](const QVariantList &values) {
            QStringList texts;
            for (const QVariant &value : values)
                texts << value.toString();
            return texts.join(QStringLiteral(", "));
        };
        return {Fault{QStringLiteral("page"), describe(page), QStringLiteral("not the page of its entry"),
                      QStringLiteral("the main window opened %1 (%2), the entry is %3 (%4)")
                          .arg(page->formName(), text(window.ActivePageArguments()), entry.className, text(expected))}};
    }

    // The page (or, for the frame, the tree, slider and tool bar) in the
    // main window at the screen's size.
    bool inMainWindow(const QString &name, Way way, QList<Fault> &faults)
    {
        const WindowEntry *entry = name.isEmpty() ? nullptr : findWindow(name);
        return m_mainWindow->open(entry, m_screen, way != Way::InMainWindow, [&](frmMDI &window) {
            if (!entry) {
                for (const char *band : {"bndMain", "bndSlider", "bndToolBar"}) {
                    QWidget *shown = window.abrMDI()->band(QString::fromLatin1(band))->widget();
                    faults += clippingFaults(shown);
                    if (full())
                        faults += accessibleNameFaults(shown);
                }
                return;
            }
            faults += pageOfEntry(window, *entry);
            faults += fitFaults(window.ActivePage(), window.findChild<QScrollArea *>(QStringLiteral("pageScroller")));
            faults += clippingFaults(window.ActivePage());
            faults += mainViewFaults(window.ActivePage());
            if (m_wide)
                faults += sidewaysFaults(window.ActivePage());
        });
    }

    // The row passes when it finds exactly the faults listed for it at
    // this size.
    void compare(const QString &row, const QList<Fault> &faults)
    {
        writeFaults(row, faults);
        QSet<QString> expected;
        for (const Known &k : std::as_const(m_known))
            if (k.window == row && k.at(m_size))
                expected.insert(k.key());
        QStringList problems;
        QSet<QString> found;
        for (const Fault &f : faults) {
            found.insert(keyOf(f));
            if (!expected.contains(keyOf(f)))
                problems << QStringLiteral("%1 at %2: %3: %4: %5").arg(row, m_size, f.check, f.widget, f.message);
        }
        for (const Known &k : std::as_const(m_known))
            if (k.window == row && k.at(m_size) && !found.contains(k.key()))
                problems << QStringLiteral("known-failures.txt:%1 no longer fails at %2, remove it (or its size): %3 | %4 | %5")
                                .arg(k.line)
                                .arg(m_size, k.check, k.widget, k.detail);
        problems.removeDuplicates();
        QVERIFY2(problems.isEmpty(), qPrintable(problems.join(u'\n')));
    }

    // With CELEBRIX_WINDOW_FAULTS naming a file, every fault found is added
    // to it as a line of known-failures.txt, its message after a tab.
    void writeFaults(const QString &row, const QList<Fault> &faults) const
    {
        const QString path = qEnvironmentVariable("CELEBRIX_WINDOW_FAULTS");
        if (path.isEmpty())
            return;
        QFile file(path);
        if (!file.open(QIODevice::Append | QIODevice::Text))
            return;
        QTextStream out(&file);
        QSet<QString> written;
        for (const Fault &f : faults) {
            if (written.contains(keyOf(f)))
                continue;
            written.insert(keyOf(f));
            out << row << " | " << m_size << " | " << f.check << " | " << f.widget << " | " << f.detail << '\t'
                << QString(f.message).replace(u'\n', QStringLiteral("\\n")) << '\n';
        }
    }
};

CELEBRIX_TEST_CLASS(WindowChecks)
#include "tst_Windows.moc"
