#include "TestRegistry.h"

#include <QProcess>
#include <QTest>

// What a test program ends with, as CTest reads it: a skip is told apart
// from a pass, and a failure is never hidden behind a skip.
class TestMainSkipsTest : public QObject
{
    Q_OBJECT

private slots:
    void exitCodeTellsSkipsFromPasses_data()
    {
        QTest::addColumn<QStringList>("arguments");
        QTest::addColumn<int>("exitCode");
        QTest::newRow("passes") << QStringList{QStringLiteral("PassingSample")} << 0;
        QTest::newRow("skips one test") << QStringList{QStringLiteral("SkippingSample")} << CELEBRIX_TEST_SKIP_CODE;
        QTest::newRow("skips at its start") << QStringList{QStringLiteral("SkipsAtStartSample")} << CELEBRIX_TEST_SKIP_CODE;
        QTest::newRow("fails and skips") << QStringList{QStringLiteral("FailingAndSkippingSample")} << 1;
        QTest::newRow("a pass, then a skip") << QStringList{QStringLiteral("PassingSample"), QStringLiteral("SkippingSample")} << CELEBRIX_TEST_SKIP_CODE;
        QTest::newRow("a skip, then a failure")
            << QStringList{QStringLiteral("SkippingSample"), QStringLiteral("FailingAndSkippingSample")} << 1;
        // Output options of the caller's own: Qt Test writes as asked.
        QTest::newRow("own output options") << QStringList{QStringLiteral("SkippingSample"), QStringLiteral("-o"), QStringLiteral("-,tap")} << 0;
    }
    void exitCodeTellsSkipsFromPasses()
    {
        QFETCH(QStringList, arguments);
        QFETCH(int, exitCode);
        QProcess samples;
        samples.setProcessChannelMode(QProcess::MergedChannels);
        samples.start(QStringLiteral(SKIP_SAMPLES), arguments);
        QVERIFY(samples.waitForFinished(60000));
        const QString output = QString::fromUtf8(samples.readAll());
        QCOMPARE(samples.exitStatus(), QProcess::NormalExit);
        QVERIFY2(samples.exitCode() == exitCode, qPrintable(QStringLiteral("ended with %1:\n%2").arg(samples.exitCode()).arg(output)));
        // The console output stays as Qt Test writes it, the skip's message included.
        if (arguments.contains(QStringLiteral("SkippingSample")))
            QVERIFY2(output.contains(QLatin1String("sample-tool is not installed")), qPrintable(output));
    }
};

CELEBRIX_TEST_CLASS(TestMainSkipsTest)
#include "tst_TestMainSkips.moc"
