#include "TestRegistry.h"
#include "printer/PrintDialog.h"

#include <QTest>

using namespace printdialog;

Q_DECLARE_METATYPE(printdialog::PrintChoice)

class PrintDialogTest : public QObject
{
    Q_OBJECT
private slots:
    void init() { script::start(); }
    void cleanup() { script::stop(); }

    void scriptedAnswersAreRecorded()
    {
        PrintChoice range{QStringLiteral("Office"), 3, false, 2, 4};
        script::answer(range);
        script::cancel();
        const PrintChoice start{QStringLiteral("Office"), 1, true, 0, 0};
        QCOMPARE(ShowPrinter(nullptr, start, 1, 9), std::optional<PrintChoice>(range));
        QVERIFY(!ShowPrinter(nullptr, start, 1, 9).has_value());
        QCOMPARE(script::shown().size(), 2);
        QCOMPARE(script::shown().first().start, start);
        QCOMPARE(script::shown().first().maxPage, 9);
        QCOMPARE(script::unanswered(), 0);
        // With no answer left the dialog is cancelled, and that is counted.
        QVERIFY(!ShowPrinter(nullptr, start, 1, 9).has_value());
        QCOMPARE(script::unanswered(), 1);
    }

    void answersComeBackWithinTheDocument_data()
    {
        QTest::addColumn<PrintChoice>("answer");
        QTest::addColumn<PrintChoice>("expected");
        const QString p = QStringLiteral("Office");
        QTest::newRow("all pages drop the range") << PrintChoice{p, 2, true, 3, 5} << PrintChoice{p, 2, true, 0, 0};
        QTest::newRow("reversed range") << PrintChoice{p, 1, false, 5, 2} << PrintChoice{p, 1, false, 2, 5};
        QTest::newRow("beyond the last page") << PrintChoice{p, 1, false, 4, 40} << PrintChoice{p, 1, false, 4, 9};
        QTest::newRow("no copies is one") << PrintChoice{p, 0, true, 0, 0} << PrintChoice{p, 1, true, 0, 0};
    }
    void answersComeBackWithinTheDocument()
    {
        QFETCH(PrintChoice, answer);
        QFETCH(PrintChoice, expected);
        script::answer(answer);
        QCOMPARE(ShowPrinter(nullptr, {}, 1, 9), std::optional<PrintChoice>(expected));
    }
};

CELEBRIX_TEST_CLASS(PrintDialogTest)
#include "tst_PrintDialog.moc"
