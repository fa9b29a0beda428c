/*
 * Drives Module1's combo box and list helpers on widgets that are never shown, passing key codes
 * directly instead of sending key events. Type-ahead is checked by the text, caret and selected
 * index it leaves behind; the other tests cover adding an entry, selecting by text and searching
 * by the number attached to an entry. The rules on letter case differ between these helpers, and
 * the data rows pin them down.
 */
#include "core/Module1.h"
#include "TestRegistry.h"

#include <QComboBox>
#include <QLineEdit>
#include <QListWidget>
#include <QTest>

namespace {

// A combo box index is -1 or higher, so -2 cannot be mistaken for an expected result. Rows with
// this value leave the index out of the check.
constexpr int Unchecked = -2;

// The order matters. The line edit exists only once the combo is editable, and Qt's own completer
// goes so that it cannot alter the text. Adding items to an empty combo selects the first, so the
// index is reset, which clears the text; the text is therefore set afterwards, and the caret last
// because setting text moves it.
void prepare(QComboBox &combo, const QStringList &items, const QString &text, int caret)
{
    combo.setEditable(true);
    combo.setCompleter(nullptr);
    combo.addItems(items);
    combo.setCurrentIndex(-1);
    combo.setEditText(text);
    combo.lineEdit()->setCursorPosition(caret);
}

QStringList entries(const QComboBox &combo)
{
    QStringList result;
    for (int i = 0; i < combo.count(); ++i)
        result << combo.itemText(i);
    return result;
}

} // namespace

class ComboHelpersTest : public QObject
{
    Q_OBJECT
private slots:
    void typeAhead_data()
    {
        QTest::addColumn<QStringList>("items");
        QTest::addColumn<QString>("text");
        QTest::addColumn<int>("caret");
        QTest::addColumn<int>("key");
        QTest::addColumn<int>("modifiers");
        QTest::addColumn<QString>("expectedText");
        QTest::addColumn<int>("expectedCaret");
        QTest::addColumn<int>("expectedIndex");
        const QStringList smiths{"Smith", "Smithson"};
        const QStringList cities{"Boston", "Chicago"};
        // The text before the caret, "smi", is compared without regard to case; the first of two
        // matching entries wins and the caret stays at 3.
        QTest::newRow("completes in the entry's case") << smiths << "smi" << 3 << int(Qt::Key_I) << 0 << "Smith" << 3 << 0;
        QTest::newRow("no match keeps what was typed") << cities << "Chx" << 3 << int(Qt::Key_X) << 0 << "Chx" << 3 << -1;
        // Only the four characters before the caret, "ChiX", are looked up. Nothing begins with
        // them, so they remain and "cago" is dropped.
        QTest::newRow("text after the caret goes") << cities << "ChiXcago" << 4 << int(Qt::Key_X) << 0 << "ChiX" << 4 << -1;
        // Nothing stands before the caret, and an empty beginning matches the first entry,
        // whatever key was pressed.
        QTest::newRow("caret at the start picks the first entry") << cities << "Chicago" << 0 << int(Qt::Key_C) << 0 << "Boston" << 0 << 0;
        QTest::newRow("empty list") << QStringList{} << "abc" << 3 << int(Qt::Key_C) << 0 << "abc" << 3 << -1;
        // "12 Elm" does not begin with "123", so the second entry is taken.
        QTest::newRow("digit") << QStringList{"12 Elm", "123 Main"} << "123" << 3 << int(Qt::Key_3) << 0 << "123 Main" << 3 << 1;
        QTest::newRow("period") << QStringList{"St. Louis"} << "st." << 3 << int(Qt::Key_Period) << 0 << "St. Louis" << 3 << 0;
        QTest::newRow("quote") << QStringList{"O'Brien"} << "o'" << 2 << int(Qt::Key_Apostrophe) << 0 << "O'Brien" << 2 << 0;
        // "Smi" would become "Smith" if this key counted, so the unchanged text shows that it was
        // ignored.
        QTest::newRow("backspace does nothing") << smiths << "Smi" << 3 << int(Qt::Key_Backspace) << 0 << "Smi" << 3 << Unchecked;
        QTest::newRow("space does nothing") << smiths << "Smi " << 4 << int(Qt::Key_Space) << 0 << "Smi " << 4 << Unchecked;
        QTest::newRow("hyphen does nothing") << smiths << "Smi-" << 4 << int(Qt::Key_Minus) << 0 << "Smi-" << 4 << Unchecked;
        // With the caret at 0 a plain A would select "Dr.", as in the row for a caret at the
        // start; the modifier has to prevent that.
        QTest::newRow("control-A selects, completes nothing")
            << QStringList{"Dr.", "Mr."} << "Mr." << 0 << int(Qt::Key_A) << int(Qt::ControlModifier) << "Mr." << 0 << Unchecked;
        QTest::newRow("alt key does nothing") << smiths << "Smi" << 3 << int(Qt::Key_S) << int(Qt::AltModifier) << "Smi" << 3 << Unchecked;
        QTest::newRow("keypad digit does nothing")
            << QStringList{"123 Main"} << "12" << 2 << int(Qt::Key_2) << int(Qt::KeypadModifier) << "12" << 2 << Unchecked;
    }
    void typeAhead()
    {
        // The text already contains the character of the key, as it does once the combo box has
        // handled the key press.
        QFETCH(QStringList, items);
        QFETCH(QString, text);
        QFETCH(int, caret);
        QFETCH(int, key);
        QFETCH(int, modifiers);
        QComboBox combo;
        prepare(combo, items, text, caret);
        Module1::ComboTypeAhead(&combo, key, modifiers);
        QTEST(combo.currentText(), "expectedText");
        QTEST(combo.lineEdit()->cursorPosition(), "expectedCaret");
        QFETCH(int, expectedIndex);
        if (expectedIndex != Unchecked)
            QCOMPARE(combo.currentIndex(), expectedIndex);
    }

    void typeAheadSelectionIsAUserSelection()
    {
        QComboBox combo;
        prepare(combo, {"Boston", "Chicago"}, "ch", 2);
        int selections = 0;
        // Connected after prepare, so the index changes made while filling the combo are not
        // counted; resets to -1 are left out as well.
        connect(&combo, &QComboBox::currentIndexChanged, this, [&selections](int index) { selections += index >= 0; });
        Module1::ComboTypeAhead(&combo, Qt::Key_H, 0);
        QCOMPARE(selections, 1);
    }

    void addItemIfNew_data()
    {
        QTest::addColumn<QStringList>("items");
        QTest::addColumn<QString>("text");
        QTest::addColumn<QStringList>("expected");
        QTest::newRow("other case is new") << QStringList{"smith"} << "Smith" << QStringList{"smith", "Smith"};
        QTest::newRow("same text is not") << QStringList{"smith"} << "smith" << QStringList{"smith"};
        QTest::newRow("empty text") << QStringList{"smith"} << "" << QStringList{"smith"};
        // The search stops at "smith", which equals the text except for case. That entry is not
        // identical, so "Smith" is added although it already stands second.
        QTest::newRow("only the first equal entry counts") << QStringList{"smith", "Smith"} << "Smith"
                                                           << QStringList{"smith", "Smith", "Smith"};
    }
    void addItemIfNew()
    {
        QFETCH(QStringList, items);
        QFETCH(QString, text);
        QComboBox combo;
        combo.addItems(items);
        Module1::AddComboItemIfNew(&combo, text);
        QTEST(entries(combo), "expected");
    }

    void addItemIfNewKeepsASortedList()
    {
        QComboBox combo;
        // The helper has to follow this policy itself. Sorting ignores case here: by character
        // code "boston" would come after "Denver".
        combo.setInsertPolicy(QComboBox::InsertAlphabetically);
        combo.addItems({"Austin", "Denver"});
        Module1::AddComboItemIfNew(&combo, QStringLiteral("boston"));
        QCOMPARE(entries(combo), (QStringList{"Austin", "boston", "Denver"}));
    }

    void selectComboText()
    {
        QComboBox combo;
        prepare(combo, {"Family", "VIP"}, "vip", 3);
        Module1::SelectComboText(&combo, combo.currentText());
        QCOMPARE(combo.currentIndex(), 1);
        QCOMPARE(combo.currentText(), QStringLiteral("VIP"));

        // Text without a matching entry leaves the earlier selection in place instead of clearing
        // it.
        combo.setEditText(QStringLiteral("nobody"));
        Module1::SelectComboText(&combo, combo.currentText());
        QCOMPARE(combo.currentIndex(), 1);
    }

    void findItemData_data()
    {
        QTest::addColumn<QList<int>>("keys");
        QTest::addColumn<int>("key");
        QTest::addColumn<int>("expected");
        // Key 5 is at positions 2 and 5, and the search returns the lower one.
        QTest::newRow("first of two carriers") << QList<int>{1, 1, 5, 0, 0, 5} << 5 << 2;
        QTest::newRow("no carrier") << QList<int>{1, 2} << 8 << -1;
        QTest::newRow("empty list") << QList<int>{} << 1 << -1;
    }
    void findItemData()
    {
        QFETCH(QList<int>, keys);
        QFETCH(int, key);
        QFETCH(int, expected);
        QComboBox combo;
        QListWidget list;
        for (int k : keys) {
            // The texts are identical, so just the attached number can identify an entry. The
            // combo stores it under Qt::UserRole by default, the role set by hand for the list
            // item, which the list owns.
            combo.addItem(QStringLiteral("entry"), k);
            auto *item = new QListWidgetItem(QStringLiteral("entry"), &list);
            item->setData(Qt::UserRole, k);
        }
        QCOMPARE(Module1::FindComboItemData(&combo, key), expected);
        QCOMPARE(Module1::FindListItemData(&list, key), expected);
    }
};

CELEBRIX_TEST_CLASS(ComboHelpersTest)
#include "tst_Module1Lists.moc"
