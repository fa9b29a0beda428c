/*
 * Drives three small dialogs through their widgets: a prompt for a new entry, the tip of the day,
 * and a window that serves as both splash screen and about box. Some tests look at a form without
 * showing it, others show it and click or type. Where a call waits in a modal loop, a timer is set
 * first and its function acts on the open dialog, since nothing after the call runs until it
 * closes. Settings, message boxes and program starts are replaced by scripted ones wherever a test
 * checks them.
 */
#include "core/CDBConnection.h"
#include "Fixtures.h"
#include "TestRegistry.h"
#include "TextLimit.h"
#include "appinfo.h"
#include "core/frmAdd.h"
#include "core/frmSplash.h"
#include "core/frmTip.h"
#include "msgbox.h"
#include "settings.h"
#include "shell.h"

#include <QApplication>
#include <QCheckBox>
#include <QComboBox>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QTest>
#include <QTimer>

namespace {

// Reads the stored value afresh on each call, so the tests see what the form has saved and not
// just the state of its tick box.
QString tipsSetting()
{
    return GetSetting(appinfo::SettingsName(), QStringLiteral("Options"), QStringLiteral("Show Tips at Startup"));
}

} // namespace

class frmAddTest : public QObject
{
    Q_OBJECT
private slots:
    void layoutPerKind_data()
    {
        // The length asked for counts only for kind 0x2000: the text 50 gives 50, and 0 gives
        // 32767. The other kinds stay at 100, even when the sub-event row asks for 10.
        QTest::addColumn<int>("addType");
        QTest::addColumn<QVariant>("maxTextLength");
        QTest::addColumn<QString>("title");
        QTest::addColumn<QString>("caption");
        QTest::addColumn<int>("limit");
        QTest::newRow("sub-event") << 0x1 << QVariant(10) << "Add a Sub-Event" << "Sub-Event:" << 100;
        QTest::newRow("role") << 0x4 << QVariant(0) << "Add an Event Role" << "Role Name:" << 100;
        QTest::newRow("guest category") << 0x20 << QVariant(0) << "Add a Guest Category" << "Guest Category Name:" << 100;
        QTest::newRow("payment") << 0x80 << QVariant(0) << "Add a Payment" << "Payment:" << 100;
        QTest::newRow("stationery type") << 0x800 << QVariant(0) << "Add a Stationery Type" << "Stationery Name:" << 100;
        QTest::newRow("timeline, 50") << 0x2000 << QVariant(QStringLiteral("50")) << "Add Event to Timeline for Reception" << "Event Name:" << 50;
        QTest::newRow("timeline, no limit") << 0x2000 << QVariant(0) << "Add Event to Timeline for Reception" << "Event Name:" << 32767;
        QTest::newRow("template stops at 100") << 0x4000 << QVariant(0) << "Add a Stationery Template" << "Template Name:" << 100;
    }
    void layoutPerKind()
    {
        QFETCH(int, addType);
        QFETCH(QVariant, maxTextLength);
        frmAdd prompt;
        // The name is passed in every row but shows only in the timeline titles.
        prompt.Prepare(addType, QStringLiteral("Reception"), 0, 0, maxTextLength);
        QTEST(prompt.windowTitle(), "title");
        QTEST(prompt.lblCaption->text(), "caption");
        QTEST(textlimit::limitOf(prompt.txtValue), "limit");
        // The prompt is never shown here, so isVisible would be false for both boxes. isHidden
        // tells which one was hidden on purpose.
        QVERIFY(!prompt.txtValue->isHidden() && prompt.cboValue->isHidden());
        QVERIFY(!prompt.cmdButton[0]->isEnabled());
    }

    void okReturnsTheTextAsTyped()
    {
        frmAdd prompt;
        prompt.Prepare(frmAdd::EventRoles, {}, 0, 0, 0);
        prompt.show();
        // Three blanks alone must not enable OK. Blanks are ignored only for that test: the result
        // keeps the three in front and the one at the end.
        QTest::keyClicks(prompt.txtValue, QStringLiteral("   "));
        QVERIFY(!prompt.cmdButton[0]->isEnabled());
        QTest::keyClicks(prompt.txtValue, QStringLiteral("Ring Bearer "));
        QVERIFY(prompt.cmdButton[0]->isEnabled());
        QTest::mouseClick(prompt.cmdButton[0], Qt::LeftButton);
        QCOMPARE(prompt.Result(), QStringLiteral("   Ring Bearer "));
        // Result with a capital is the entered text, while result is QDialog's own code for how it
        // was closed.
        QCOMPARE(prompt.result(), int(QDialog::Accepted));
    }

    void cancelAndEscGiveTheEmptyText()
    {
        // The timer must be set before Add, which does not return until the prompt closes. It
        // fires once the modal loop runs, types a name and presses Esc, and the typed name must be
        // dropped.
        QTimer::singleShot(0, [] {
            auto *prompt = qobject_cast<frmAdd *>(QApplication::activeModalWidget());
            QTest::keyClicks(prompt->txtValue, QStringLiteral("Usher"));
            QTest::keyClick(prompt, Qt::Key_Escape);
        });
        QCOMPARE(frmAdd::Add(frmAdd::EventRoles, {}, 0, 0, 0), QString());

        frmAdd prompt;
        prompt.Prepare(frmAdd::Payments, {}, 0, 0, 0);
        prompt.txtValue->setText(QStringLiteral("Deposit"));
        // Button 0 is OK and button 1 is Cancel. The text set above must not come back as the
        // result.
        QTest::mouseClick(prompt.cmdButton[1], Qt::LeftButton);
        QCOMPARE(prompt.Result(), QString());
    }

    void stationeryTypesNotYetLinkedAreListed()
    {
        testsupport::TempDatabase database;
        CDBConnection db;
        db->Execute(QStringLiteral("INSERT INTO EventTypes (EventType) VALUES ('Gala')"));
        const qint64 eventType = db->LastInsertID();
        db->Execute(QStringLiteral("INSERT INTO SubEvents (EventTypeID, SubEventName) VALUES (?, 'Dinner')"), {eventType});
        const qint64 subEvent = db->LastInsertID();
        QList<qint64> types;
        // The names are added out of alphabetical order, so that the sorting of the list shows.
        // The ids are kept in this order: 0 is Place Card, 1 Invitation, 2 Menu Card.
        for (const char *name : {"Place Card", "Invitation", "Menu Card"}) {
            db->Execute(QStringLiteral("INSERT INTO StationeryTypes (Description, EventTypeID) VALUES (?, ?)"), {QString::fromLatin1(name), eventType});
            types << db->LastInsertID();
        }
        // Linking Menu Card takes it off the offer, which leaves two of the three types.
        db->Execute(QStringLiteral("INSERT INTO SubEventsToStationeryTypes (SubEventID, StationeryTypeID) VALUES (?, ?)"), {subEvent, types.at(2)});

        frmAdd prompt;
        prompt.Prepare(frmAdd::SubEventStationery, QStringLiteral("Dinner"), qint32(subEvent), qint32(eventType), 0);
        QCOMPARE(prompt.windowTitle(), QStringLiteral("Add a Stationery Type to Dinner"));
        QVERIFY(prompt.txtValue->isHidden() && !prompt.cboValue->isHidden());
        QCOMPARE(prompt.cboValue->count(), 2);
        QCOMPARE(prompt.cboValue->itemText(0), QStringLiteral("Invitation"));
        QCOMPARE(prompt.cboValue->itemText(1), QStringLiteral("Place Card"));
        QVERIFY(prompt.cmdButton[0]->isEnabled());
        QTest::mouseClick(prompt.cmdButton[0], Qt::LeftButton);
        // For a list the result is the id of the chosen type as text, not its name. The first
        // entry is Invitation, whose id stands at place 1.
        QCOMPARE(prompt.Result(), QString::number(types.at(1)));

        // Every type linked: nothing to offer, only Cancel closes.
        for (int i : {0, 1})
            db->Execute(QStringLiteral("INSERT INTO SubEventsToStationeryTypes (SubEventID, StationeryTypeID) VALUES (?, ?)"), {subEvent, types.at(i)});
        // The same form is prepared again, so the earlier entries must be cleared and not added
        // to. With an empty list OK goes off again.
        prompt.Prepare(frmAdd::SubEventStationery, QStringLiteral("Dinner"), qint32(subEvent), qint32(eventType), 0);
        QCOMPARE(prompt.cboValue->count(), 0);
        QVERIFY(!prompt.cmdButton[0]->isEnabled());
    }
};

class frmTipTest : public QObject
{
    Q_OBJECT
private slots:
    void theTwentyTipsInOrder()
    {
        const QStringList tips = frmTip::Tips();
        QCOMPARE(tips.size(), 20);
        QVERIFY(tips.first().startsWith(QStringLiteral("You can customize the invoices with your logo.")));
        QCOMPARE(tips.at(4).right(2), QStringLiteral("  ")); // blanks at the end kept
        QCOMPARE(tips.at(9), QStringLiteral("The average traditional wedding costs over $19,100."));
    }

    void openingShowsARandomTipAndTicksTheBox()
    {
        testsupport::TempSettings settings;
        // The setting starts as 0, so the 1 found after the form is made can only come from its
        // opening.
        SaveSetting(appinfo::SettingsName(), QStringLiteral("Options"), QStringLiteral("Show Tips at Startup"), QStringLiteral("0"));
        frmTip tip;
        QCOMPARE(tip.windowTitle(), QStringLiteral("Tip of the Day"));
        QVERIFY(tip.chkLoadTipsAtStartup->isChecked());
        QCOMPARE(tipsSetting(), QStringLiteral("1"));
        QVERIFY(tip.TipIndex >= 1 && tip.TipIndex <= 20);
        // TipIndex counts from 1 to 20 and the list from 0, so tip 1 is at place 0.
        QCOMPARE(tip.lblTipText->text(), tip.TipTexts.at(tip.TipIndex - 1));

        // Unticking saves 0 at once, while the form is still there.
        QTest::mouseClick(tip.chkLoadTipsAtStartup, Qt::LeftButton);
        QCOMPARE(tipsSetting(), QStringLiteral("0"));
    }

    void nextTipWrapsAround()
    {
        testsupport::TempSettings settings;
        frmTip tip;
        // Starting at 19 takes the two clicks over the end: 19 to 20, then 20 to 1 and not to 21
        // or 0.
        tip.TipIndex = 19;
        QTest::mouseClick(tip.cmdNextTip, Qt::LeftButton);
        QCOMPARE(tip.TipIndex, 20);
        QTest::mouseClick(tip.cmdNextTip, Qt::LeftButton);
        QCOMPARE(tip.TipIndex, 1);
        QCOMPARE(tip.lblTipText->text(), frmTip::Tips().first());
    }

    void firstTipsAreDrawnFromAll()
    {
        testsupport::TempSettings settings;
        QSet<int> seen;
        // Each round makes a new form and notes its tip, stopping once all 20 are seen. If all
        // tips are equally likely, the chance that 400 draws miss one is about 20 times 0.95 to
        // the power 400, or some 2 in 100 million.
        for (int i = 0; i < 400 && seen.size() < 20; ++i)
            seen.insert(frmTip().TipIndex);
        QCOMPARE(seen.size(), 20);
    }
};

class frmSplashTest : public QObject
{
    Q_OBJECT
private slots:
    // Qt Test calls init before and cleanup after each test function and each data row, so no test
    // here starts a real program.
    void init() { shell::script::start(); }
    void cleanup() { shell::script::stop(); }

    void versionParts_data()
    {
        QTest::addColumn<QString>("version");
        QTest::addColumn<QString>("text");
        QTest::newRow("plain") << "5.2.3" << "Version 5.2.3";
        // The parts are read as numbers: 03 becomes 3 and 0001 becomes 1.
        QTest::newRow("leading zeros") << "5.03.0001" << "Version 5.3.1";
    }
    void versionParts()
    {
        QFETCH(QString, version);
        QTEST(frmSplash::VersionText(version), "text");
    }

    void theSplashHasNoButtonsAndDoesNotWait()
    {
        // A program is there, so the system information button is missing because this is the
        // splash and not for want of a program.
        shell::script::setInstalledPrograms({QStringLiteral("hardinfo")});
        frmSplash splash;
        // With false the call returns while the window is still up, which lets the checks below
        // run on it.
        splash.Display(false);
        QVERIFY(splash.isVisible());
        QVERIFY(!splash.cmdOK->isVisible() && !splash.cmdSysInfo->isVisible());
        QCOMPARE(splash.lblVersion->text(), frmSplash::VersionText(appinfo::Version()));
        QVERIFY(!splash.lblCopyright->text().isEmpty() && !splash.lblWarning->text().isEmpty());
    }

    void theAboutBoxWaitsUntilClosed_data()
    {
        QTest::addColumn<int>("key");
        QTest::newRow("Enter") << int(Qt::Key_Return);
        QTest::newRow("Esc") << int(Qt::Key_Escape);
    }
    void theAboutBoxWaitsUntilClosed()
    {
        QFETCH(int, key);
        shell::script::setInstalledPrograms({QStringLiteral("kinfocenter")});
        bool buttonsShown = false;
        // Display does not return until the box closes, so its buttons are looked at from this
        // timer. The finding goes into a variable of the test and is checked after the key has
        // closed the box.
        QTimer::singleShot(0, [&] {
            auto *about = qobject_cast<frmSplash *>(QApplication::activeModalWidget());
            buttonsShown = about->cmdOK->isVisible() && about->cmdSysInfo->isVisible();
            QTest::keyClick(about, Qt::Key(key));
        });
        frmSplash about;
        about.Display(true);
        QVERIFY(buttonsShown);
        QVERIFY(!about.isVisible());
    }

    void systemInformation()
    {
        testsupport::ScriptedDialogs dialogs;
        shell::script::setInstalledPrograms({QStringLiteral("gnome-system-monitor")});
        frmSplash about;
        // Called directly, without showing the box. The one installed program must be started with
        // no arguments and without a message.
        about.StartSysInfo();
        QCOMPARE(shell::script::started().size(), 1);
        QCOMPARE(shell::script::started().at(0).program, QStringLiteral("gnome-system-monitor"));
        QVERIFY(shell::script::started().at(0).arguments.isEmpty());
        QCOMPARE(msgbox::script::shown().size(), 0);

        // The program is still installed but starting it now fails, which must bring up the
        // message.
        shell::script::setRequestsSucceed(false);
        about.StartSysInfo();
        QCOMPARE(msgbox::script::prompts(), QStringList{"System Information Is Unavailable At This Time"});
        QCOMPARE(msgbox::script::shown().at(0).title, QString());
    }

    // No program is set as installed here, so only OK may show. The timer has to click it, or
    // Display would go on waiting.
    void noSystemInformationProgramHidesTheButton()
    {
        QTimer::singleShot(0, [] {
            auto *about = qobject_cast<frmSplash *>(QApplication::activeModalWidget());
            QVERIFY(about->cmdOK->isVisible());
            QVERIFY(!about->cmdSysInfo->isVisible());
            about->cmdOK->click();
        });
        frmSplash about;
        about.Display(true);
    }
};

CELEBRIX_TEST_CLASS(frmAddTest)
CELEBRIX_TEST_CLASS(frmTipTest)
CELEBRIX_TEST_CLASS(frmSplashTest)
#include "tst_Forms.moc"
