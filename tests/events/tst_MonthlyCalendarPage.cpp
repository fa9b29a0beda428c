#include "core/CDBConnection.h"
#include "FakeHost.h"
#include "controls/Fields.h"
#include "Fixtures.h"
#include "controls/Grid.h"
#include "TestRegistry.h"
#include "events/frmMonthlyCalendar.h"

#include <QComboBox>
#include <QPlainTextEdit>
#include <QTest>

using testsupport::TempDatabase;

class MonthlyCalendarPageTest : public QObject
{
    Q_OBJECT

private slots:
    void showsTheMonthChosenWithItsFilter()
    {
        TempDatabase temp;
        FakeHost host;
        CDBConnection db;
        db->Execute(QStringLiteral("INSERT INTO Events (EventName, EventTypeID, EventStatusID) VALUES ('Smith', 1, 1), ('Jones', 1, 2)"));
        db->Execute(QStringLiteral("INSERT INTO Parties (EventID, SubEventID, Date, Time) VALUES "
                                   "(1, 5, '2013-03-07', '19:00:00'), (2, 4, '2013-03-31', NULL)"));
        frmMonthlyCalendar page(host);
        page.resize(900, 600);
        page.Display();
        QVERIFY(QTest::qWaitForWindowExposed(&page));
        const QDate today = QDate::currentDate();
        QCOMPARE(page.cboMonth->currentIndex(), today.month() - 1);
        QCOMPARE(page.lngYear->value(), today.year());
        QCOMPARE(page.cboShow->currentText(), QStringLiteral("Active"));
        QCOMPARE(page.cboMonth->count(), 12);

        page.cboShow->setCurrentIndex(page.cboShow->findText(QStringLiteral("Active & Prospective")));
        page.cboMonth->setCurrentIndex(2);
        // Typing a year redraws once it has four digits.
        page.lngYear->clear();
        QTest::keyClicks(page.lngYear, QStringLiteral("201"));
        QVERIFY(!page.vsfCalendar->text(1, 4).contains(QStringLiteral("Smith")));
        QTest::keyClicks(page.lngYear, QStringLiteral("3"));
        QCOMPARE(page.vsfCalendar->rowCount(), 6);
        QCOMPARE(page.vsfCalendar->text(1, 4), QStringLiteral(" 7\n(P)Smith:Reception(7:00 PM)\n"));
        QCOMPARE(page.vsfCalendar->text(5, 0), QStringLiteral(" 31\nJones:Ceremony"));
        QCOMPARE(page.grdPrint->text(1, 4), page.vsfCalendar->text(1, 4));
        QCOMPARE(page.cboShow->currentText(), QStringLiteral("Active & Prospective"));

        page.cboShow->setCurrentIndex(page.cboShow->findText(QStringLiteral("Active")));
        QCOMPARE(page.vsfCalendar->text(1, 4), QStringLiteral(" 7"));

        // An edit gesture on a day with parties shows its whole text; the grid is never edited.
        page.vsfCalendar->startEdit(5, 0);
        QVERIFY(!page.vsfCalendar->isEditing());
        QVERIFY(page.txtTasks->isVisible());
        QCOMPARE(page.txtTasks->toPlainText(), QStringLiteral(" 31\nJones:Ceremony"));
        page.vsfCalendar->startEdit(1, 4);
        QVERIFY(!page.txtTasks->isVisible());
    }
};

CELEBRIX_TEST_CLASS(MonthlyCalendarPageTest)
#include "tst_MonthlyCalendarPage.moc"
