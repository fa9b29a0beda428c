/*
 * Renders windows of the catalogue to PNG files, as the command line asks. The order in main
 * matters: parse and startScreen run before QApplication is constructed, because Qt takes the
 * platform and the scale from the environment at that point. The window names are then resolved
 * and the folder made before the sample world is built. Each window is opened on that one world
 * with a callback that grabs it while it is open. Failures are counted and the run goes on, so one
 * bad window does not cost the other pictures.
 */
#include "Fixtures.h"
#include "WindowCatalogue.h"
#include "app/ProgramPages.h"
#include "shell/frmMDI.h"

#include <QApplication>
#include <QDir>
#include <QFile>
#include <QTemporaryDir>

#include <cstdio>

namespace {

const char *const Usage =
    "Usage: celebrix-screenshots [--size WxH] [--scale N] [--main-window] [--real-size] [--list] FOLDER [WINDOW ...]\n"
    "Writes a PNG of each window named (every page and dialog when none is) into FOLDER,\n"
    "on a screen of WxH (1024x768 unless told) at a scale of N (1 unless told). With\n"
    "--main-window each page is also shown in the main window beside the tree\n"
    "(NAME-in-main-window.png). --real-size shows them on the event of real size\n"
    "(150 families, names and amounts at their longest) instead of the small sample.\n"
    "--list prints each window's name, source folder and\n"
    "kind (page or dialog), a tab between them.\n";

struct Options
{
    // Size in logical pixels, as the windows see it; startScreen multiplies it by scale to get
    // device pixels.
    QSize size{1024, 768};
    int scale = 1;
    bool mainWindow = false;
    bool realSize = false;
    bool list = false;
    QString folder;
    QStringList windows;
};

// Returns false when the usage text should be shown instead. Options may stand before or after the
// folder; the first bare argument is the folder and the later ones are window names.
bool parse(int argc, char *argv[], Options &options)
{
    for (int i = 1; i < argc; ++i) {
        const QString arg = QString::fromLocal8Bit(argv[i]);
        // An option that needs a value but comes last fails this test and falls through to the
        // branch for unknown options, which rejects it.
        if ((arg == QLatin1String("--size") || arg == QLatin1String("--scale")) && i + 1 < argc) {
            const QString value = QString::fromLocal8Bit(argv[++i]);
            if (arg == QLatin1String("--scale")) {
                // toInt gives 0 for text that is no number, so the range check below rejects words
                // as well as zero and negative scales.
                options.scale = value.toInt();
                if (options.scale < 1)
                    return false;
            } else {
                // "1280x800" splits into 1280 and 800. A missing or extra part, a part that is no
                // number (read as 0) or a screen under 320x240 is refused.
                const QStringList parts = value.split(u'x');
                if (parts.size() != 2 || parts[0].toInt() < 320 || parts[1].toInt() < 240)
                    return false;
                options.size = QSize(parts[0].toInt(), parts[1].toInt());
            }
        } else if (arg == QLatin1String("--main-window")) {
            options.mainWindow = true;
        } else if (arg == QLatin1String("--real-size")) {
            options.realSize = true;
        } else if (arg == QLatin1String("--list")) {
            options.list = true;
        } else if (arg.startsWith(u'-')) {
            return false;
        } else if (options.folder.isEmpty()) {
            options.folder = arg;
        } else {
            options.windows << arg;
        }
    }
    // Listing writes no pictures, so it is the one use that needs no folder.
    return options.list || !options.folder.isEmpty();
}

// The offscreen platform with one screen of the size in device pixels.
void startScreen(const Options &options, QTemporaryDir &dir)
{
    const QString path = dir.filePath(QStringLiteral("screen.json"));
    QFile file(path);
    if (file.open(QIODevice::WriteOnly))
        file.write(QStringLiteral("{\"screens\": [{\"name\": \"screen\", \"x\": 0, \"y\": 0, \"width\": %1, \"height\": %2, "
                                  "\"logicalDpi\": 96, \"logicalBaseDpi\": 96, \"dpr\": 1}]}\n")
                       .arg(options.size.width() * options.scale)
                       .arg(options.size.height() * options.scale)
                       .toUtf8());
    // Closing flushes the text to disk, so the platform plugin finds the whole file when
    // QApplication loads it.
    file.close();
    qputenv("QT_QPA_PLATFORM", "offscreen:configfile=" + QFile::encodeName(path));
    // With --size 1280x800 --scale 2 the screen file says 2560x1600 device pixels, and this factor
    // brings it back to 1280x800 logical ones. The windows keep their layout while the pictures
    // get twice the pixels each way. The file's own dpr stays 1, or the scale would count twice.
    qputenv("QT_SCALE_FACTOR", QByteArray::number(options.scale));
}

bool save(QWidget *window, const QString &path)
{
    // grab paints the widget into a pixmap itself, so nothing needs to be visible on a real
    // screen.
    const bool saved = window->grab().save(path, "PNG");
    std::fprintf(saved ? stdout : stderr, "%s %s\n", saved ? "wrote" : "could not write", qPrintable(path));
    return saved;
}

} // namespace

int main(int argc, char *argv[])
{
    Options options;
    if (!parse(argc, argv, options)) {
        std::fputs(Usage, stderr);
        return 2;
    }
    // Declared before app, so it is destroyed after it and the screen file exists for as long as
    // the application runs.
    QTemporaryDir screenDir;
    startScreen(options, screenDir);
    QApplication app(argc, argv);
    QApplication::setApplicationName(QStringLiteral("Celebrix5Screenshots"));
    if (options.list) {
        for (const testsupport::WindowEntry &entry : testsupport::windowCatalogue())
            std::printf("%s\t%s\t%s\n", qPrintable(entry.name), qPrintable(entry.folder), entry.page ? "page" : "dialog");
        return 0;
    }
    // These point into the catalogue, so windowCatalogue must hand out a lasting list and not a
    // temporary copy.
    QList<const testsupport::WindowEntry *> chosen;
    for (const QString &name : std::as_const(options.windows)) {
        const testsupport::WindowEntry *entry = testsupport::findWindow(name);
        // An unknown name ends the run here, before any picture is written.
        if (!entry) {
            std::fprintf(stderr, "No window named \"%s\" (--list names them)\n", qPrintable(name));
            return 2;
        }
        chosen << entry;
    }
    if (chosen.isEmpty())
        for (const testsupport::WindowEntry &entry : testsupport::windowCatalogue())
            chosen << &entry;
    if (!QDir().mkpath(options.folder)) {
        std::fprintf(stderr, "Cannot make the folder %s\n", qPrintable(options.folder));
        return 1;
    }

    testsupport::initialiseProcess();
    ProgramPages::Register();
    testsupport::SampleWorld world(options.realSize ? testsupport::SampleSize::Real : testsupport::SampleSize::Small);
    const QDir folder(options.folder);
    int failures = 0;
    for (const testsupport::WindowEntry *entry : std::as_const(chosen)) {
        const QString base = testsupport::fileName(entry->name);
        // Set only by the callback, which has to run before open returns; if it is still false
        // afterwards, the window never appeared.
        bool shown = false;
        entry->open(world, options.size, [&](QWidget *window) {
            shown = true;
            failures += save(window, folder.filePath(base + QStringLiteral(".png"))) ? 0 : 1;
        });
        if (!shown) {
            std::fprintf(stderr, "%s did not show\n", qPrintable(entry->name));
            ++failures;
        }
        // Dialogs and pages without a node are passed over without a message. The open call comes
        // last in the condition, so it runs only for the pages that qualify, and its false result
        // is what leads to the error below. A picture that cannot be written is counted inside the
        // callback instead.
        if (options.mainWindow && entry->page && entry->node &&
            !testsupport::openInMainWindow(world, entry, options.size, true, [&](frmMDI &window) {
                failures += save(&window, folder.filePath(base + QStringLiteral("-in-main-window.png"))) ? 0 : 1;
            })) {
            std::fprintf(stderr, "%s did not open in the main window\n", qPrintable(entry->name));
            ++failures;
        }
    }
    return failures == 0 ? 0 : 1;
}
