#include "TestRegistry.h"
#include "controls/WholeTextTip.h"

#include <QApplication>
#include <QComboBox>
#include <QLineEdit>
#include <QTest>
#include <QVBoxLayout>
#include <QWidget>

using namespace controls;

namespace {

const QString LongText = QStringLiteral("The parents of the bride, Mr. and Mrs. Fitzgerald-Montgomery");

// A shown form holding the box at a width of the number of characters.
struct Form
{
    QWidget window;
    explicit Form(QWidget *box, int characters)
    {
        auto *layout = new QVBoxLayout(&window);
        layout->addWidget(box);
        box->setFixedWidth(box->fontMetrics().averageCharWidth() * characters);
        window.show();
    }
};

} // namespace

class WholeTextTipTest : public QObject
{
    Q_OBJECT
private slots:
    // The tip follows the text and the width: the whole text while the box
    // cuts it, nothing (or the box's own tip) while it shows it whole.
    void aLineBoxTipsItsTextWhileItCutsIt()
    {
        auto *box = new QLineEdit;
        Form form(box, 12);
        tipWholeText(box);
        box->setText(LongText);
        QCOMPARE(box->toolTip(), LongText);
        box->setText(QStringLiteral("Smith"));
        QCOMPARE(box->toolTip(), QString());
        box->setText(LongText);
        box->setFixedWidth(box->fontMetrics().horizontalAdvance(LongText) + 40);
        QTRY_COMPARE(box->toolTip(), QString());
        box->setFixedWidth(80);
        QTRY_COMPARE(box->toolTip(), LongText);
    }

    void aBoxKeepsItsOwnTip()
    {
        auto *box = new QLineEdit;
        box->setToolTip(QStringLiteral("Given by"));
        Form form(box, 12);
        tipWholeText(box);
        box->setText(LongText);
        QCOMPARE(box->toolTip(), QStringLiteral("Given by\n") + LongText);
        box->clear();
        QCOMPARE(box->toolTip(), QStringLiteral("Given by"));
        // Asked twice, the box is tipped once.
        tipWholeText(box);
        box->setText(LongText);
        QCOMPARE(box->toolTip(), QStringLiteral("Given by\n") + LongText);
    }

    // Each entry the list box cuts has its text as its tip, one added later
    // too; an entry's own tip stays; the box's tip holds the text it shows.
    void aListBoxTipsTheEntriesItCuts()
    {
        auto *combo = new QComboBox;
        combo->setEditable(true);
        combo->addItems({QStringLiteral("Bath"), LongText});
        combo->addItem(LongText + QStringLiteral(" II"));
        combo->setItemData(2, QStringLiteral("their own"), Qt::ToolTipRole);
        Form form(combo, 14);
        tipWholeText(combo);
        QCOMPARE(combo->itemData(0, Qt::ToolTipRole), QVariant());
        QCOMPARE(combo->itemData(1, Qt::ToolTipRole).toString(), LongText);
        QCOMPARE(combo->itemData(2, Qt::ToolTipRole).toString(), QStringLiteral("their own"));
        combo->addItem(QStringLiteral("Saint-Jean-sur-Richelieu, Montérégie, Québec"));
        QCOMPARE(combo->itemData(3, Qt::ToolTipRole).toString(), QStringLiteral("Saint-Jean-sur-Richelieu, Montérégie, Québec"));
        QCOMPARE(combo->toolTip(), QString());
        combo->setCurrentIndex(1);
        QCOMPARE(combo->toolTip(), LongText);
        combo->setEditText(QStringLiteral("Bath"));
        QCOMPARE(combo->toolTip(), QString());

        combo->setFixedWidth(combo->fontMetrics().horizontalAdvance(LongText + QStringLiteral(" II, Montérégie")) + 80);
        QTRY_COMPARE(combo->itemData(1, Qt::ToolTipRole), QVariant());
        QCOMPARE(combo->itemData(2, Qt::ToolTipRole).toString(), QStringLiteral("their own"));
    }

    // A text set by code shows its beginning; the box being typed in keeps
    // its cursor.
    void aTextShowsFromItsStart()
    {
        auto *box = new QLineEdit;
        Form form(box, 12);
        box->setText(LongText);
        QCOMPARE(box->cursorPosition(), LongText.size());
        showFromStart(box);
        QCOMPARE(box->cursorPosition(), 0);

        auto *combo = new QComboBox(&form.window);
        combo->setEditable(true);
        combo->setEditText(LongText);
        showFromStart(combo);
        QCOMPARE(combo->lineEdit()->cursorPosition(), 0);

        QApplication::setActiveWindow(&form.window);
        box->setFocus();
        QTRY_VERIFY(box->hasFocus());
        box->setCursorPosition(5);
        showFromStart(box);
        QCOMPARE(box->cursorPosition(), 5);
    }
};

CELEBRIX_TEST_CLASS(WholeTextTipTest)
#include "tst_WholeTextTip.moc"
