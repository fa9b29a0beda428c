#include "TestRegistry.h"
#include "Fixtures.h"

#include <QApplication>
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
} // namespace

bool registerTestClass(const char *name, TestFactory factory)
{
    registry().push_back({name, std::move(factory)});
    return true;
}

} // namespace testsupport

// Usage: tst_x [TestClass ...] [-- qtest options]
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

    int failures = 0;
    QStringList unknown = selected;
    for (const auto &entry : testsupport::registry()) {
        const QString name = QString::fromLatin1(entry.name);
        if (!selected.isEmpty() && !selected.contains(name))
            continue;
        unknown.removeAll(name);
        std::unique_ptr<QObject> test = entry.factory();
        failures += QTest::qExec(test.get(), qtestArgs);
    }
    // A class asked for by name that this executable does not have is a failure, not a pass.
    for (const QString &name : std::as_const(unknown)) {
        std::fprintf(stderr, "No test class %s\n", qPrintable(name));
        ++failures;
    }
    return failures == 0 ? 0 : 1;
}
