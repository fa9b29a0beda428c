#include "TestRegistry.h"
#include "msgbox.h"
#include "printer/PrintDialog.h"
#include "printer/Printers.h"

#include <QTest>

using namespace printdialog;

Q_DECLARE_METATYPE(printdialog::PrintChoice)

class PrintDialogTest : public QObject
{
    Q_OBJECT
private slots:
    void init()
    {
        script::start();
        msgbox::script::start();
        printer::fake::start();
        printer::fake::install(printer::fake::OfficePrinter(QStringLiteral("Office")));
    }
    void cleanup()
    {
        printer::fake::stop();
        msgbox::script::stop();
        script::stop();
    }

    // Without a printer there is nothing to choose: the user is told so
    // and the dialog does not open.
    void noPrinterInstalledOpensNoDialog()
    {
        printer::fake::remove(QStringLiteral("Office"));
        script::answer({QStringLiteral("Office"), 1, true, 0, 0});
        QVERIFY(!ShowPrinter(nullptr, {}, 1, 9).has_value());
        QVERIFY(script::shown().isEmpty());
        QCOMPARE(msgbox::script::prompts(),
                 QStringList{"You do not have any printers installed.  Please install a printer before proceeding."});
        QCOMPARE(msgbox::script::shown().first().buttons, int(vbExclamation));
    }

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
