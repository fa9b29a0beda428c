#include "Fixtures.h"
#include "core/SubMain.h"
#include "TestRegistry.h"
#include "appinfo.h"
#include "shell/frmMDI.h"
#include "core/frmTip.h"
#include "msgbox.h"
#include "settings.h"

#include <QApplication>
#include <QLabel>
#include <QTest>
#include <QTimer>

namespace {

// How the tip of the day opened as the window loaded and showed: not at all,
// or over the window (never before the window shows, centred on it, and
// staying centred while the window grows as it does when the window manager
// maximises it), or in any other way.
enum class Tip { None, OverTheWindow, Misplaced };

// Loads the window, shows it and closes the tip of the day when one opens.
Tip loadShowingTip(frmMDI &window)
{
    bool shown = false;
    bool overTheWindow = false;
    const auto centred = [&window](const QWidget *tip) {
        return (tip->frameGeometry().center() - window.frameGeometry().center()).manhattanLength() <= 2;
    };
    // Dies with the call, so a load without the tip leaves nothing behind.
    QTimer closer;
    QObject::connect(&closer, &QTimer::timeout, [&] {
        if (auto *tip = qobject_cast<frmTip *>(QApplication::activeModalWidget())) {
            shown = true;
            overTheWindow = tip->parentWidget() == &window && window.isVisible() && centred(tip);
            window.resize(window.size() + QSize(300, 200));
            QCoreApplication::processEvents();
            overTheWindow = overTheWindow && centred(tip);
            tip->accept();
        }
    });
    closer.start(0);
    window.Load();
    QTest::qWait(20);
    if (shown)
        return Tip::Misplaced;
    window.resize(700, 500);
    window.show();
    if (!QTest::qWaitForWindowExposed(&window))
        return Tip::Misplaced;
    QTest::qWait(50);
    if (!shown)
        return Tip::None;
    return overTheWindow ? Tip::OverTheWindow : Tip::Misplaced;
}

} // namespace

class frmMDITest : public QObject
{
    Q_OBJECT
private slots:
    void loadReadsTheCompanyAndTheFormats_data()
    {
        QTest::addColumn<QVariant>("company");
        QTest::addColumn<QString>("expected");
        QTest::newRow("named") << QVariant(QStringLiteral("Bloom & Vow Events")) << "Bloom & Vow Events";
        QTest::newRow("Null name") << QVariant() << "";
        QTest::newRow("no company row") << QVariant(QStringLiteral("-")) << "";
    }
    void loadReadsTheCompanyAndTheFormats()
    {
        QFETCH(QVariant, company);
        testsupport::TempDatabase database;
        testsupport::TempSettings settings;
        SaveSetting(appinfo::SettingsName(), QStringLiteral("Options"), QStringLiteral("Show Tips at Startup"), QStringLiteral("0"));
        if (company.toString() != QStringLiteral("-"))
            database.open()->Execute(QStringLiteral("INSERT INTO Vendors (CompanyName, MyCompany) VALUES (?, -1)"), {company});
        frmMDI window;
        QCOMPARE(window.windowTitle(), QStringLiteral("Celebrix 5"));
        QVERIFY(loadShowingTip(window) == Tip::None);
        QTEST(window.companyname(), "expected");
        QVERIFY(window.DateFormat().contains(QStringLiteral("yyyy")));
        QVERIFY(!window.TimeFormat().isEmpty() && !window.TimeFormat().contains(QStringLiteral(":ss")));
        QVERIFY(!window.GridTimeFormat().isEmpty());
        QVERIFY(window.szrDefaultPic->isHidden());
    }

    void tipOfTheDayByTheSetting_data()
    {
        QTest::addColumn<QString>("setting");
        QTest::addColumn<bool>("shown");
        QTest::newRow("not set") << "" << true;
        QTest::newRow("1") << "1" << true;
        QTest::newRow("2") << "2" << true;
        QTest::newRow("0") << "0" << false;
    }
    void tipOfTheDayByTheSetting()
    {
        QFETCH(QString, setting);
        QFETCH(bool, shown);
        testsupport::TempDatabase database;
        testsupport::TempSettings settings;
        if (!setting.isEmpty())
            SaveSetting(appinfo::SettingsName(), QStringLiteral("Options"), QStringLiteral("Show Tips at Startup"), setting);
        frmMDI window;
        QVERIFY(loadShowingTip(window) == (shown ? Tip::OverTheWindow : Tip::None));
    }

    void loadReportsItsOwnErrors()
    {
        testsupport::TempSettings settings;
        testsupport::ScriptedDialogs dialogs;
        const QString previous = SubMain::DatabaseFolder;
        SubMain::DatabaseFolder = QStringLiteral("/no/such/folder");
        frmMDI window;
        window.Load();
        SubMain::DatabaseFolder = previous;
        QCOMPARE(msgbox::script::shown().size(), 1);
        const msgbox::script::Shown box = msgbox::script::shown().at(0);
        // No step was completed; the lines end in CR LF.
        QVERIFY(box.prompt.startsWith(QStringLiteral("An unexpected error has occured in MDIForm_Load: Line 0\r\nError Number: 80004005\r\n"
                                                     "Error Description: ")));
        QCOMPARE(box.buttons, int(vbExclamation));
        QCOMPARE(box.title, appinfo::ProductName());
        QVERIFY(window.DateFormat().isEmpty()); // the rest of the load was skipped
    }
};

CELEBRIX_TEST_CLASS(frmMDITest)
#include "tst_frmMDI.moc"
