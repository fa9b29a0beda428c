// Test classes that pass, skip, or fail and skip, run by the skip tests as
// a program of their own to see what the test main ends with. They are
// registered by hand, not with CELEBRIX_TEST_CLASS, so that CTest does not
// run them as tests of the suite.
#include "TestRegistry.h"

#include <QTest>

class PassingSample : public QObject
{
    Q_OBJECT
private slots:
    void passes() { QVERIFY(true); }
};

class SkippingSample : public QObject
{
    Q_OBJECT
private slots:
    void passes() { QVERIFY(true); }
    void skips() { QSKIP("sample-tool is not installed"); }
};

class FailingAndSkippingSample : public QObject
{
    Q_OBJECT
private slots:
    void skips() { QSKIP("sample-tool is not installed"); }
    void fails() { QFAIL("a sample failure"); }
};

class SkipsAtStartSample : public QObject
{
    Q_OBJECT
private slots:
    void initTestCase() { QSKIP("sample-tool is not installed"); }
    void neverRuns() { QFAIL("ran after its class skipped"); }
};

namespace {
template <typename Class>
bool registered(const char *name)
{
    return testsupport::registerTestClass(name, [] { return std::make_unique<Class>(); });
}
const bool samples = registered<PassingSample>("PassingSample") && registered<SkippingSample>("SkippingSample")
                     && registered<FailingAndSkippingSample>("FailingAndSkippingSample") && registered<SkipsAtStartSample>("SkipsAtStartSample");
} // namespace

#include "SampleClasses.moc"
