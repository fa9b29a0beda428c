#include "TestRegistry.h"

#include <QDirIterator>
#include <QFile>
#include <QRegularExpression>
#include <QTest>

namespace {

// The source with its comments and the insides of its string and character
// literals blanked, so that braces in them do not count.
QString code(const QString &source)
{
    QString out = source;
    for (qsizetype i = 0; i < out.size(); ++i) {
        const QChar c = out[i];
        const QChar next = i + 1 < out.size() ? out[i + 1] : QChar();
        if (c == u'/' && next == u'/') {
            while (i < out.size() && out[i] != u'\n')
                out[i++] = u' ';
        } else if (c == u'/' && next == u'*') {
            const qsizetype end = out.indexOf(QStringLiteral("*/"), i + 2);
            const qsizetype stop = end < 0 ? out.size() : end + 2;
            for (; i < stop; ++i)
                if (out[i] != u'\n')
                    out[i] = u' ';
            --i;
        } else if (c == u'R' && next == u'"' && (i == 0 || !out[i - 1].isLetterOrNumber())) {
            const qsizetype open = out.indexOf(u'(', i + 2);
            if (open < 0)
                continue;
            const QString close = u')' + out.mid(i + 2, open - i - 2) + u'"';
            const qsizetype end = out.indexOf(close, open);
            const qsizetype stop = end < 0 ? out.size() : end + close.size() - 1;
            for (qsizetype k = open; k < stop; ++k)
                out[k] = u' ';
            i = stop;
        } else if (c == u'"' || (c == u'\'' && !(i > 0 && out[i - 1].isDigit()))) {
            // A quote after a digit separates its thousands (1'000).
            for (++i; i < out.size() && out[i] != c; ++i) {
                if (out[i] == u'\\' && i + 1 < out.size())
                    out[i++] = u' ';
                out[i] = u' ';
            }
        }
    }
    return out;
}

// The end of the braces that open at 'at' (the index after the closing one).
qsizetype blockEnd(const QString &text, qsizetype at)
{
    int depth = 0;
    for (qsizetype i = at; i < text.size(); ++i) {
        if (text[i] == u'{')
            ++depth;
        else if (text[i] == u'}' && --depth == 0)
            return i + 1;
    }
    return text.size();
}

// Qt Test's checks, and the project's macros around them (all capitals with
// an underscore, such as START_PRIVATE_SCHEDULER).
bool makesACheck(const QString &body)
{
    static const QRegularExpression check(QStringLiteral("\\b(QVERIFY\\w*|QCOMPARE\\w*|QTEST|QFAIL|QSKIP|QTRY_\\w+|QEXPECT_FAIL|QBENCHMARK\\w*"
                                                         "|(?!Q_)[A-Z][A-Z0-9]*_[A-Z0-9_]+)\\s*\\("));
    return check.match(body).hasMatch();
}

// Whether a body checks, itself or through a function of the same source
// that it calls (a test that hands its rows to a checking helper), a few
// calls deep.
bool checks(const QString &text, const QString &body, int depth = 3)
{
    if (makesACheck(body))
        return true;
    if (depth == 0)
        return false;
    static const QRegularExpression call(QStringLiteral("\\b([A-Za-z_]\\w*)\\s*\\("));
    QStringList seen;
    for (const QRegularExpressionMatch &called : call.globalMatch(body)) {
        const QString name = called.captured(1);
        if (seen.contains(name))
            continue;
        seen << name;
        // Its definitions: the name, its parameters, then a body.
        const QRegularExpression definition(QStringLiteral("\\b%1\\s*\\([^;{}]*\\)[^;{}()]*\\{").arg(name));
        for (const QRegularExpressionMatch &defined : definition.globalMatch(text)) {
            const qsizetype end = blockEnd(text, defined.capturedEnd() - 1);
            if (checks(text, text.mid(defined.capturedEnd(), end - defined.capturedEnd()), depth - 1))
                return true;
        }
    }
    return false;
}

// The test functions of a source that make no check: Qt Test runs every
// private slot without arguments as a test, and one that checks nothing
// passes whatever the code does. The fixtures (init, cleanup, initTestCase,
// cleanupTestCase) and the data functions are no tests.
QStringList testFunctionsWithoutChecks(const QString &source)
{
    const QString text = code(source);
    static const QRegularExpression sectionStart(QStringLiteral("\\bprivate\\s+(slots|Q_SLOTS)\\s*:"));
    static const QRegularExpression access(QStringLiteral("\\G\\s*(public|protected|private|signals|Q_SIGNALS)\\b[^:;{}]*:(?!:)"));
    static const QRegularExpression function(QStringLiteral("\\G\\s*void\\s+(\\w+)\\s*\\(\\s*\\)\\s*(const\\s*)?\\{"));
    static const QStringList fixtures{QStringLiteral("init"), QStringLiteral("cleanup"), QStringLiteral("initTestCase"), QStringLiteral("cleanupTestCase")};
    QStringList found;
    for (const QRegularExpressionMatch &section : sectionStart.globalMatch(text)) {
        qsizetype at = section.capturedEnd();
        while (at < text.size()) {
            if (access.match(text, at).hasMatch())
                break;
            const QRegularExpressionMatch slot = function.match(text, at);
            if (slot.hasMatch()) {
                const qsizetype end = blockEnd(text, slot.capturedEnd() - 1);
                const QString name = slot.captured(1);
                if (!fixtures.contains(name) && !name.endsWith(QLatin1String("_data")) && !checks(text, text.mid(slot.capturedEnd(), end - slot.capturedEnd())))
                    found << name;
                at = end;
                continue;
            }
            // Anything else of the section: a member, a declaration, a slot
            // with arguments; the class ends at an unmatched close.
            if (text[at] == u'}')
                break;
            if (text[at] == u'{') {
                at = blockEnd(text, at);
                continue;
            }
            ++at;
        }
    }
    return found;
}

} // namespace

class TestFunctionsTest : public QObject
{
    Q_OBJECT

private slots:
    void findsTheTestsThatCheckNothing_data()
    {
        QTest::addColumn<QString>("source");
        QTest::addColumn<QStringList>("found");
        const QString head = QStringLiteral("class T : public QObject\n{\n    Q_OBJECT\n    int m_x = 0;\n");
        QTest::newRow("checks") << head + QStringLiteral("private slots:\n    void adds()\n    {\n        QCOMPARE(1 + 1, 2);\n    }\n};\n") << QStringList();
        QTest::newRow("a helper among the tests")
            << head + QStringLiteral("private slots:\n    void init() { m_x = 1; }\n    void record()\n    {\n        m_x = 2; // QVERIFY(m_x)\n    }\n"
                                     "    void adds() { QVERIFY(m_x); }\n};\n")
            << QStringList{QStringLiteral("record")};
        QTest::newRow("helpers before and after the tests")
            << head + QStringLiteral("    void before() {}\nprivate slots:\n    void adds_data() { QTest::addColumn<int>(\"x\"); }\n"
                                     "    void adds() { QTRY_VERIFY(m_x); }\npublic:\n    void after() {}\n};\n")
            << QStringList();
        QTest::newRow("braces and checks in texts")
            << head + QStringLiteral("private slots:\n    void quoted()\n    {\n        const char *t = \"} QVERIFY(\";\n        const char c = '{';\n    }\n"
                                     "    void raw() { const char *r = R\"x(QFAIL(\"y\"))x\"; }\n};\n")
            << QStringList{QStringLiteral("quoted"), QStringLiteral("raw")};
        QTest::newRow("a project macro checks")
            << head + QStringLiteral("private slots:\n    void worker() { RUN_STORAGE_WORKER(outcome, {}); Q_UNUSED(outcome); }\n"
                                     "    void unused() { Q_UNUSED(m_x); }\n};\n")
            << QStringList{QStringLiteral("unused")};
        QTest::newRow("a helper of the source checks")
            << QStringLiteral("void checkSum(int a, int b)\n{\n    QCOMPARE(a + b, 3);\n}\nvoid noCheck(int) {}\n") + head
                   + QStringLiteral("    void check(int x) { checkSum(x, 1); }\nprivate slots:\n    void sums() { check(2); }\n    void nothing() { noCheck(1); }\n};\n")
            << QStringList{QStringLiteral("nothing")};
        QTest::newRow("slots with arguments are no tests")
            << head + QStringLiteral("private slots:\n    void changed(int value) { m_x = value; }\n    void two() { QCOMPARE(m_x, 0); }\n};\n") << QStringList();
    }
    void findsTheTestsThatCheckNothing()
    {
        QFETCH(QString, source);
        QTEST(testFunctionsWithoutChecks(source), "found");
    }

    void everyTestOfTheSuiteChecks()
    {
        QStringList unchecked;
        QDirIterator files(QStringLiteral(CELEBRIX_TESTS_DIR), {QStringLiteral("*.cpp")}, QDir::Files, QDirIterator::Subdirectories);
        int read = 0;
        while (files.hasNext()) {
            QFile file(files.next());
            QVERIFY2(file.open(QIODevice::ReadOnly), qPrintable(file.fileName()));
            ++read;
            for (const QString &name : testFunctionsWithoutChecks(QString::fromUtf8(file.readAll())))
                unchecked << QStringLiteral("%1: %2").arg(file.fileName(), name);
        }
        QVERIFY(read > 50);
        QVERIFY2(unchecked.isEmpty(), qPrintable(QStringLiteral("private slots that check nothing (make them helpers outside the slots):\n") + unchecked.join(u'\n')));
    }
};

CELEBRIX_TEST_CLASS(TestFunctionsTest)
#include "tst_TestFunctions.moc"
