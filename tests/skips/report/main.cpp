// celebrix-skips JUNIT LIST [--report]
//
// Reads the JUnit file CTest wrote (ctest --output-junit) and prints every
// test that skipped, with the message it gave, and the line of LIST that
// allows the skip, if any. Ends with 1 when a skip is allowed by no line
// (unless --report), when the report cannot be read or holds no test, or
// when the list has a line it cannot read; else with 0.
#include "SkipReport.h"

#include <QFile>
#include <QStringList>

#include <cstdio>

namespace {

bool readFile(const char *path, QByteArray &bytes)
{
    QFile file(QString::fromLocal8Bit(path));
    if (!file.open(QIODevice::ReadOnly))
        return false;
    bytes = file.readAll();
    return true;
}

void say(FILE *to, const QString &text)
{
    std::fprintf(to, "%s\n", text.toLocal8Bit().constData());
}

} // namespace

int main(int argc, char *argv[])
{
    const bool reportOnly = argc == 4 && QByteArray(argv[3]) == "--report";
    if (argc != 3 && !reportOnly) {
        say(stderr, QStringLiteral("usage: celebrix-skips JUNIT LIST [--report]"));
        return 2;
    }
    QByteArray report, list;
    if (!readFile(argv[1], report)) {
        say(stderr, QStringLiteral("celebrix-skips: the test report %1 cannot be read").arg(QString::fromLocal8Bit(argv[1])));
        return 1;
    }
    if (!readFile(argv[2], list)) {
        say(stderr, QStringLiteral("celebrix-skips: the list of allowed skips %1 cannot be read").arg(QString::fromLocal8Bit(argv[2])));
        return 1;
    }
    QString error;
    const std::vector<skipreport::SkippedEntry> entries = skipreport::ReadJUnit(report, error);
    if (!error.isEmpty()) {
        say(stderr, QStringLiteral("celebrix-skips: %1: %2").arg(QString::fromLocal8Bit(argv[1]), error));
        return 1;
    }
    QStringList listErrors;
    const std::vector<skipreport::AllowedSkip> allowed = skipreport::ReadAllowed(QString::fromUtf8(list), listErrors);
    for (const QString &listError : std::as_const(listErrors))
        say(stderr, QStringLiteral("celebrix-skips: %1: %2").arg(QString::fromLocal8Bit(argv[2]), listError));

    const std::vector<skipreport::Finding> findings = skipreport::Match(entries, allowed);
    int refused = 0;
    for (const skipreport::Finding &finding : findings)
        refused += finding.allowedBy ? 0 : 1;
    if (findings.empty())
        say(stdout, QStringLiteral("No test skipped."));
    else
        say(stdout, QStringLiteral("Skipped tests (%1 not allowed in CI by %2):").arg(refused).arg(QString::fromLocal8Bit(argv[2])));
    for (const QString &line : skipreport::Describe(findings))
        say(stdout, line);
    if (reportOnly)
        return 0;
    return refused > 0 || !listErrors.isEmpty() ? 1 : 0;
}
