#include "SkipReport.h"
#include "TestRegistry.h"

#include <QTest>

using namespace skipreport;

namespace {

// A CTest JUnit report as ctest --output-junit writes it, around the given
// test cases.
QByteArray junit(const QByteArray &cases)
{
    return "<?xml version=\"1.0\" encoding=\"UTF-8\"?>\n<testsuite name=\"(empty)\"\n\ttests=\"3\"\n\tfailures=\"0\"\n\tdisabled=\"0\"\n\tskipped=\"1\"\n"
           "\thostname=\"\"\n\ttime=\"1\"\n\ttimestamp=\"2026-01-01T00:00:00\"\n\t>\n"
           + cases + "</testsuite>\n";
}

QByteArray notRun(const QByteArray &test, const QByteArray &output, const QByteArray &why = "SKIP_RETURN_CODE=77")
{
    return "\t<testcase name=\"" + test + "\" classname=\"" + test + "\" time=\"0.1\" status=\"notrun\">\n\t\t<skipped message=\"" + why
           + "\"/>\n\t\t<system-out>********* Start testing of X *********\nPASS   : X::initTestCase()\n" + output
           + "Totals: 1 passed, 0 failed, 1 skipped, 0 blacklisted, 2ms\n</system-out>\n\t</testcase>\n";
}

const QString List = QStringLiteral("# entry | message | reason\n"
                                    "\n"
                                    "richtext.tst_FileFormats | LibreOffice (soffice) is not installed | LibreOffice is optional\n"
                                    "safety.StorageFaultsTest | No mount namespace | the machine decides\n");

} // namespace

class SkipReportTest : public QObject
{
    Q_OBJECT

private slots:
    // Each finding as "entry|where|message|line of the list that allows it (0: none)".
    void skipsAreHeldAgainstTheList_data()
    {
        QTest::addColumn<QByteArray>("cases");
        QTest::addColumn<QStringList>("findings");
        QTest::newRow("a passed entry") << QByteArray("\t<testcase name=\"a.B\" classname=\"a.B\" time=\"0.1\" status=\"run\">\n"
                                                      "\t\t<system-out>PASS   : B::c()\n</system-out>\n\t</testcase>\n")
                                        << QStringList();
        QTest::newRow("listed skip") << notRun("richtext.tst_FileFormats", "SKIP   : tst_FileFormats::word() LibreOffice (soffice) is not installed, so no\n"
                                                                           "   Loc: [/src/tst_FileFormats.cpp(142)]\n")
                                     << QStringList{QStringLiteral("richtext.tst_FileFormats|tst_FileFormats::word()|LibreOffice (soffice) is not installed, so no|3")};
        QTest::newRow("listed message, other entry")
            << notRun("reportslib.BudgetReportsTest", "SKIP   : BudgetReportsTest::html() LibreOffice (soffice) is not installed\n")
            << QStringList{QStringLiteral("reportslib.BudgetReportsTest|BudgetReportsTest::html()|LibreOffice (soffice) is not installed|0")};
        QTest::newRow("listed entry, other message")
            << notRun("safety.StorageFaultsTest", "SKIP   : StorageFaultsTest::full(guest import) A small or read-only file system cannot be mounted here.\n")
            << QStringList{QStringLiteral("safety.StorageFaultsTest|StorageFaultsTest::full(guest import)|A small or read-only file system cannot be mounted here.|0")};
        QTest::newRow("row name with parentheses")
            << notRun("safety.StorageFaultsTest", "SKIP   : StorageFaultsTest::full(backup (second)) No mount namespace of its own &amp; &lt;none&gt;\n")
            << QStringList{QStringLiteral("safety.StorageFaultsTest|StorageFaultsTest::full(backup (second))|No mount namespace of its own & <none>|4")};
        QTest::newRow("two skips, one listed")
            << notRun("richtext.tst_FileFormats", "SKIP   : tst_FileFormats::word() LibreOffice (soffice) is not installed\n"
                                                  "SKIP   : tst_FileFormats::pdf() pdftotext (poppler-utils) is not installed\n")
            << QStringList{QStringLiteral("richtext.tst_FileFormats|tst_FileFormats::word()|LibreOffice (soffice) is not installed|3"),
                           QStringLiteral("richtext.tst_FileFormats|tst_FileFormats::pdf()|pdftotext (poppler-utils) is not installed|0")};
        QTest::newRow("not run, no skip printed") << notRun("printing.LabelsCupsTest", "", "Unable to find executable")
                                                  << QStringList{QStringLiteral("printing.LabelsCupsTest||(not run: Unable to find executable)|0")};
    }
    void skipsAreHeldAgainstTheList()
    {
        QFETCH(QByteArray, cases);
        QString error;
        const std::vector<SkippedEntry> entries = ReadJUnit(junit(cases), error);
        QVERIFY2(error.isEmpty(), qPrintable(error));
        QStringList listErrors;
        const std::vector<AllowedSkip> allowed = ReadAllowed(List, listErrors);
        QVERIFY2(listErrors.isEmpty(), qPrintable(listErrors.join(u'\n')));
        QStringList found;
        for (const Finding &finding : Match(entries, allowed))
            found << QStringLiteral("%1|%2|%3|%4").arg(finding.test, finding.where, finding.message).arg(finding.allowedBy ? finding.allowedBy->line : 0);
        QTEST(found, "findings");
        // What is printed says of every skip whether it is allowed, and why.
        const QStringList described = Describe(Match(entries, allowed));
        QCOMPARE(described.size(), 2 * found.size());
        for (qsizetype i = 0; i < found.size(); ++i)
            QCOMPARE(described[2 * i + 1].contains(QLatin1String("NOT ALLOWED")), found[i].endsWith(QLatin1String("|0")));
    }

    void unreadableReportsAndListLinesAreErrors_data()
    {
        QTest::addColumn<QByteArray>("report");
        QTest::newRow("cut short") << junit(notRun("a.B", "SKIP   : B::c() x\n")).left(200);
        QTest::newRow("no test") << junit({});
        QTest::newRow("not a report") << QByteArray("<html><body>Tests</body></html>");
        QTest::newRow("empty") << QByteArray();
    }
    void unreadableReportsAndListLinesAreErrors()
    {
        QFETCH(QByteArray, report);
        QString error;
        QVERIFY(ReadJUnit(report, error).empty());
        QVERIFY(!error.isEmpty());
    }

    void listLinesWithoutAReasonAreErrors()
    {
        QStringList errors;
        const std::vector<AllowedSkip> allowed =
            ReadAllowed(QStringLiteral("a.B | some message\na.C | other | why | with a bar\n | message | why\n"), errors);
        QCOMPARE(allowed.size(), size_t(1));
        QCOMPARE(allowed.front().reason, QStringLiteral("why | with a bar"));
        QCOMPARE(allowed.front().line, 2);
        QCOMPARE(errors.size(), 2);
        QVERIFY2(errors[0].startsWith(QLatin1String("line 1 ")) && errors[1].startsWith(QLatin1String("line 3 ")), qPrintable(errors.join(u'\n')));
    }
};

CELEBRIX_TEST_CLASS(SkipReportTest)
#include "tst_SkipReport.moc"
