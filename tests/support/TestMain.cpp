#include "TestRegistry.h"
#include "Fixtures.h"

#include <QApplication>
#include <QDir>
#include <QFile>
#include <QRegularExpression>
#include <QTemporaryDir>
#include <QTest>

#include <cstdio>
#include <vector>

namespace testsupport {

namespace {
struct Entry
{
    const char *name;
    TestFactory factory;
};
std::vector<Entry> &registry()
{
    static std::vector<Entry> entries;
    return entries;
}
// Whether the options given choose Qt Test's output themselves.
bool choosesOutput(const QStringList &arguments)
{
    static const QStringList outputOptions{QStringLiteral("-o"), QStringLiteral("-txt"), QStringLiteral("-xml"), QStringLiteral("-lightxml"),
                                           QStringLiteral("-junitxml"), QStringLiteral("-csv"), QStringLiteral("-teamcity"), QStringLiteral("-tap")};
    for (const QString &argument : arguments)
        if (outputOptions.contains(argument))
            return true;
    return false;
}

// The number of skipped tests in the totals line of a plain-text log.
int skippedIn(const QString &logPath)
{
    QFile log(logPath);
    if (!log.open(QIODevice::ReadOnly | QIODevice::Text))
        return 0;
    static const QRegularExpression totals(QStringLiteral("^Totals: \\d+ passed, \\d+ failed, (\\d+) skipped"), QRegularExpression::MultilineOption);
    return totals.match(QString::fromUtf8(log.readAll())).captured(1).toInt();
}

} // namespace

bool registerTestClass(const char *name, TestFactory factory)
{
    registry().push_back({name, std::move(factory)});
    return true;
}

} // namespace testsupport

// Usage: tst_x [TestClass ...] [-- qtest options]
// Ends with 0 when every test passed, 1 when one failed, and, when none
// failed but one skipped, CELEBRIX_TEST_SKIP_CODE, which CTest shows as a
// skip. Given output options of their own, Qt Test writes as asked and a
// skip ends with 0.
int main(int argc, char *argv[])
{
    if (qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM"))
        qputenv("QT_QPA_PLATFORM", "offscreen");
    QApplication app(argc, argv);
    QApplication::setApplicationName(QStringLiteral("Celebrix5Tests"));
    testsupport::initialiseProcess();

    QStringList selected;
    QStringList qtestArgs{QString::fromLocal8Bit(argv[0])};
    bool passing = false;
    for (int i = 1; i < argc; ++i) {
        const QString arg = QString::fromLocal8Bit(argv[i]);
        if (passing || arg.startsWith(u'-')) {
            if (arg == QStringLiteral("--") && !passing) {
                passing = true;
                continue;
            }
            passing = true;
            qtestArgs << arg;
        } else {
            selected << arg;
        }
    }

    // Besides the output on the console, each class writes a plain-text log
    // whose totals tell whether it skipped a test.
    QTemporaryDir logs;
    const bool countSkips = !testsupport::choosesOutput(qtestArgs) && logs.isValid();
    int failures = 0;
    int skipped = 0;
    QStringList unknown = selected;
    for (const auto &entry : testsupport::registry()) {
        const QString name = QString::fromLatin1(entry.name);
        if (!selected.isEmpty() && !selected.contains(name))
            continue;
        unknown.removeAll(name);
        std::unique_ptr<QObject> test = entry.factory();
        const QString log = logs.filePath(name + QStringLiteral(".txt"));
        failures += QTest::qExec(test.get(), countSkips ? qtestArgs + QStringList{QStringLiteral("-o"), QStringLiteral("-,txt"), QStringLiteral("-o"), log + QStringLiteral(",txt")} : qtestArgs);
        if (countSkips)
            skipped += testsupport::skippedIn(log);
    }
    // A class asked for by name that this executable does not have is a failure, not a pass.
    for (const QString &name : std::as_const(unknown)) {
        std::fprintf(stderr, "No test class %s\n", qPrintable(name));
        ++failures;
    }
    if (failures > 0)
        return 1;
    return skipped > 0 ? CELEBRIX_TEST_SKIP_CODE : 0;
}
