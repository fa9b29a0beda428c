/*
 * Checks the input fields: when leaving one runs its commit handler, and how dates, times, numbers
 * and money turn from text into values and back. Most tests set a text and read the value, or set
 * a value and read the text; those about focus show a page and wait until it is active, because
 * focus and key handling depend on it. The last test covers help pages and the closing of their
 * window. US English is the default locale throughout, as month names and the dollar sign depend
 * on it.
 */
#include "Clipping.h"
#include "controls/Fields.h"
#include "controls/Help.h"
#include "TestRegistry.h"
#include "controls/Validation.h"

#include <QLocale>
#include <QPointer>
#include <QSignalSpy>
#include <QTest>
#include <QVBoxLayout>

using namespace controls;

class FieldsTest : public QObject
{
    Q_OBJECT
private slots:
    void initTestCase() { QLocale::setDefault(QLocale(QLocale::English, QLocale::UnitedStates)); }
    // The default locale holds for the whole process, so it is set back for whatever runs
    // afterwards.
    void cleanupTestCase() { QLocale::setDefault(QLocale::system()); }

    void aFieldCommitsWhenTheFocusLeavesIt()
    {
        QWidget page;
        auto *layout = new QVBoxLayout(&page);
        auto *name = new QLineEdit(&page);
        auto *city = new QLineEdit(&page);
        layout->addWidget(name);
        layout->addWidget(city);
        page.show();
        QVERIFY(QTest::qWaitForWindowActive(&page));
        QStringList committed;
        // The handler decides by its result: false refuses and keeps the user in the field. Each
        // run adds the current text to the list, so the list's size counts the runs.
        Validation::attach(name, [&] {
            committed << name->text();
            return !name->text().trimmed().isEmpty();
        });
        name->setFocus();
        QTRY_VERIFY(name->hasFocus());
        QTest::keyClick(name, Qt::Key_Tab);
        // Refused: the message is the handler's, the focus comes back.
        QCOMPARE(committed, QStringList{QString()});
        QTRY_VERIFY(name->hasFocus());
        QTest::keyClicks(name, QStringLiteral("Smith Wedding"));
        QTest::keyClick(name, Qt::Key_Tab);
        QCOMPARE(committed.last(), QStringLiteral("Smith Wedding"));
        QTRY_VERIFY(city->hasFocus());
        // Leaving a field without a handler commits nothing; a page validates
        // its focused control before it closes.
        QTest::keyClick(city, Qt::Key_Backtab);
        // Going back from city has not called the handler of name, so the count is still 2.
        QTRY_VERIFY(name->hasFocus());
        QCOMPARE(committed.size(), 2);
        // The focus is in name, so its handler runs a third time and accepts "Smith Wedding".
        QVERIFY(Validation::validateFocused(&page));
        QCOMPARE(committed.size(), 3);
        QWidget other;
        QVERIFY(Validation::validateFocused(&other)); // not inside: nothing runs
        QCOMPARE(committed.size(), 3);
        // Without a handler, validate() succeeds and runs nothing.
        Validation::detach(name);
        QVERIFY(Validation::validate(name));
        QCOMPARE(committed.size(), 3);
    }

    void datesMayBeEmpty_data()
    {
        QTest::addColumn<QString>("format");
        QTest::addColumn<QString>("typed");
        QTest::addColumn<QDate>("date");
        // Kept apart from the date because blank and wrong text both give a null date; only
        // isValidText tells "  " from "soon".
        QTest::addColumn<bool>("valid");
        QTest::newRow("as shown") << "MM/dd/yyyy"
                                  << "06/14/2025" << QDate(2025, 6, 14) << true;
        // Single digits and a two-digit year are accepted: in month-first order 2/7/27 is 7
        // February 2027.
        QTest::newRow("short forms") << "MM/dd/yyyy"
                                     << "2/7/27" << QDate(2027, 2, 7) << true;
        // 14 cannot be a month, so this passes only if the order really comes from the format.
        QTest::newRow("day first") << "dd/MM/yyyy"
                                   << "14/06/2025" << QDate(2025, 6, 14) << true;
        QTest::newRow("blank") << "MM/dd/yyyy"
                               << "  " << QDate() << true;
        QTest::newRow("not a date") << "MM/dd/yyyy"
                                    << "soon" << QDate() << false;
    }
    void datesMayBeEmpty()
    {
        QFETCH(QString, format);
        QFETCH(QString, typed);
        QFETCH(QDate, date);
        QFETCH(bool, valid);
        DateField field;
        field.setDisplayFormat(format);
        field.setText(typed);
        QCOMPARE(field.date(), date);
        QCOMPARE(field.isValidText(), valid);
    }

    void datesShowInTheirFormat()
    {
        DateField field;
        field.setDisplayFormat(QStringLiteral("MM/dd/yyyy"));
        field.setDate(QDate(2025, 6, 4));
        QCOMPARE(field.text(), QStringLiteral("06/04/2025"));
        // A new format rewrites the text already shown; the date need not be set again.
        field.setDisplayFormat(QStringLiteral("dd-MMM-yyyy"));
        QCOMPARE(field.text(), QStringLiteral("04-Jun-2025"));
        field.setDate(QDate());
        QVERIFY(field.text().isEmpty());
    }

    // Squeezed by its layout, a date or time field still shows a date or
    // time of its format whole.
    void squeezedFieldsShowTheirText_data()
    {
        QTest::addColumn<bool>("date");
        QTest::addColumn<QString>("format");
        QTest::newRow("date with digits") << true << "MM/dd/yyyy";
        QTest::newRow("date with the month's name") << true << "dddd, MMMM dd, yyyy";
        QTest::newRow("time") << false << "hh:nn:ss AP";
    }
    void squeezedFieldsShowTheirText()
    {
        QFETCH(bool, date);
        QFETCH(QString, format);
        QWidget window;
        auto *layout = new QHBoxLayout(&window);
        QLineEdit *field;
        if (date) {
            auto *dates = new DateField(&window);
            dates->setDisplayFormat(format);
            // A Wednesday in September: with both names spelled out, the longest weekday and the
            // longest month in English, so this is among the widest texts the format can give.
            dates->setDate(QDate(2026, 9, 30));
            field = dates;
        } else {
            auto *times = new TimeField(&window);
            times->setDisplayFormat(format);
            // Shown as 10:58:58 PM, with two digits in every part.
            times->setTime(QTime(22, 58, 58));
            field = times;
        }
        layout->addWidget(field);
        // The stretch of 1 gives spare width to this neighbour, so the field under test gets no
        // more than it needs.
        layout->addWidget(new QLineEdit(&window), 1);
        window.resize(20, 40);
        window.show();
        QVERIFY(QTest::qWaitForWindowExposed(&window));
        // Makes sure the field really is squeezed to its minimum; in a wider field the next check
        // would prove nothing.
        QCOMPARE(field->width(), field->minimumSizeHint().width());
        QVERIFY2(testsupport::lineBoxShowsItsText(field), qPrintable(field->text()));
    }

    void timesAsPeopleTypeThem_data()
    {
        QTest::addColumn<QString>("typed");
        QTest::addColumn<QTime>("time");
        QTest::newRow("as shown") << "7:30 PM" << QTime(19, 30);
        QTest::newRow("no blank") << "7:30pm" << QTime(19, 30);
        QTest::newRow("24 hours") << "19:30" << QTime(19, 30);
        QTest::newRow("hour only") << "7 AM" << QTime(7, 0);
        // Text that cannot be read gives a null QTime, not midnight.
        QTest::newRow("not a time") << "evening" << QTime();
    }
    void timesAsPeopleTypeThem()
    {
        QFETCH(QString, typed);
        QFETCH(QTime, time);
        TimeField field;
        field.setDisplayFormat(QStringLiteral("h:nn AP"));
        field.setText(typed);
        QCOMPARE(field.time(), time);
        // Setting a time replaces whatever was typed, even unreadable text. The single h shows the
        // hour without a leading zero.
        field.setTime(QTime(9, 5));
        QCOMPARE(field.text(), QStringLiteral("9:05 AM"));
    }

    void numbersAndMoney()
    {
        NumberField days;
        days.setRange(1, 365);
        days.setText(QStringLiteral("366"));
        QVERIFY(!days.isValidValue());
        days.setText(QStringLiteral("30"));
        QVERIFY(days.isValidValue());
        QCOMPARE(days.value(), 30);
        // An empty field is not valid, yet value() answers 0, so callers need isValidValue() to
        // know whether the number counts.
        days.clear();
        QVERIFY(!days.isValidValue());
        QCOMPARE(days.value(), 0);

        CurrencyField budget;
        budget.setText(QStringLiteral("$12,500.50"));
        QVERIFY(budget.isValidValue());
        // The raw number counts ten-thousandths: 12,500.50 times 10,000 is 125,005,000. fromUnits
        // takes whole units instead.
        QCOMPARE(budget.value(), Currency::fromRaw(125005000));
        budget.setValue(Currency::fromUnits(1000));
        QCOMPARE(budget.text(), QStringLiteral("$1,000.00"));
        budget.setText(QStringLiteral("a lot"));
        QVERIFY(!budget.isValidValue());

        DecimalField rate;
        rate.setDecimals(3);
        rate.setValue(8.25);
        // The text is padded to three decimals; the value is unaffected.
        QCOMPARE(rate.text(), QStringLiteral("8.250"));
        QCOMPARE(rate.value(), 8.25);
    }

    void moneyTellsEveryChangeAndFieldsSelectOnEntry()
    {
        // The suggested budget recomputes when its total is set from code too.
        CurrencyField total;
        QSignalSpy changes(&total, &CurrencyField::valueChanged);
        total.setValue(Currency::fromUnits(20000));
        QCOMPARE(changes.count(), 1);
        total.show();
        QVERIFY(QTest::qWaitForWindowActive(&total));
        total.setFocus();
        // With the old amount selected, the first digit replaces it instead of being added to it.
        total.selectAll();
        QTest::keyClicks(&total, QStringLiteral("30000"));
        // One change from setValue and one for each of the five keys, as the value goes through 3,
        // 30, 300, 3000 and 30000.
        QCOMPARE(changes.count(), 6);
        QCOMPARE(total.value(), Currency::fromUnits(30000));

        QWidget page;
        auto *layout = new QVBoxLayout(&page);
        auto *first = new QLineEdit(QStringLiteral("first"), &page);
        auto *date = new DateField(&page);
        layout->addWidget(first);
        layout->addWidget(date);
        date->setText(QStringLiteral("06/14/2025"));
        selectOnEntry(date);
        page.show();
        QVERIFY(QTest::qWaitForWindowActive(&page));
        // The focus starts in the other field so that the click counts as entering the date. A
        // click normally drops the selection, so the whole text must be selected after it, hence
        // the retrying comparison.
        first->setFocus();
        QTest::mouseClick(date, Qt::LeftButton, {}, QPoint(5, date->height() / 2));
        QTRY_COMPARE(date->selectedText(), QStringLiteral("06/14/2025"));
    }

    void helpPagesByTopic()
    {
        QVERIFY(help::HasPage(QStringLiteral("1089.html")));
        QVERIFY(!help::HasPage(QStringLiteral("4711.html")));
        help::Show(help::Topic::Options);
        QCOMPARE(help::CurrentPage(), QStringLiteral("1089.html"));
        help::ShowContents();
        QCOMPARE(help::CurrentPage(), help::ContentsPage());
        // A QPointer turns null if the window is deleted on closing. The final check accepts that
        // as well as a window that is merely hidden.
        QPointer<QWidget> window;
        for (QWidget *w : QApplication::topLevelWidgets())
            if (w->isVisible() && w->windowTitle().endsWith(QStringLiteral("Help")))
                window = w;
        QVERIFY(window);
        // Escape closes the help window, wherever its focus is.
        QApplication::setActiveWindow(window);
        QVERIFY(QTest::qWaitForWindowActive(window));
        // The key goes to the widget that holds the window's focus, or to the window itself if
        // none does, so Escape has to work from inside the page too.
        QWidget *focused = window->focusWidget() ? window->focusWidget() : window.data();
        QTest::keyClick(focused, Qt::Key_Escape);
        QTRY_VERIFY(!window || !window->isVisible());
    }
};

CELEBRIX_TEST_CLASS(FieldsTest)
#include "tst_Fields.moc"
