#include "TestRegistry.h"
#include "controls/WholeTextTip.h"

#include <QApplication>
#include <QComboBox>
#include <QHelpEvent>
#include <QLineEdit>
#include <QSignalBlocker>
#include <QTest>
#include <QToolTip>
#include <QVBoxLayout>
#include <QWidget>

#include <functional>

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

    // A page shows a record with the boxes' signals held back; the tip that
    // shows as the pointer rests on the box is of the text it shows then,
    // not of the one it showed before.
    void aTipFollowsATextSetQuietly_data()
    {
        QTest::addColumn<QString>("kind");
        QTest::addColumn<bool>("cutAfter");
        for (const QString &kind : {QStringLiteral("line box"), QStringLiteral("list box"), QStringLiteral("editable list box")}) {
            QTest::newRow(qPrintable(kind + QStringLiteral(", cut to whole"))) << kind << false;
            QTest::newRow(qPrintable(kind + QStringLiteral(", whole to cut"))) << kind << true;
        }
    }
    void aTipFollowsATextSetQuietly()
    {
        QFETCH(QString, kind);
        QFETCH(bool, cutAfter);
        const QString shortText = QStringLiteral("Friend");
        QWidget *box = nullptr;
        std::function<void(const QString &)> show;
        if (kind == QLatin1String("line box")) {
            auto *line = new QLineEdit;
            box = line;
            show = [line](const QString &text) { line->setText(text); };
        } else {
            auto *combo = new QComboBox;
            combo->setEditable(kind == QLatin1String("editable list box"));
            combo->addItems({shortText, LongText});
            box = combo;
            show = [combo](const QString &text) { combo->setCurrentIndex(combo->findText(text)); };
        }
        Form form(box, 12);
        QVERIFY(QTest::qWaitForWindowExposed(&form.window));
        if (auto *line = qobject_cast<QLineEdit *>(box))
            tipWholeText(line);
        else
            tipWholeText(qobject_cast<QComboBox *>(box));
        show(cutAfter ? shortText : LongText);
        QCOMPARE(box->toolTip(), cutAfter ? QString() : LongText);
        {
            const QSignalBlocker quiet(box);
            show(cutAfter ? LongText : shortText);
        }
        // The pointer rests where the text is (in an editable list box, on
        // its line box).
        auto *combo = qobject_cast<QComboBox *>(box);
        QWidget *under = combo && combo->lineEdit() ? combo->lineEdit() : box;
        const QPoint at(under->width() / 3, under->height() / 2);
        QHelpEvent rest(QEvent::ToolTip, at, under->mapToGlobal(at));
        QApplication::sendEvent(under, &rest);
        QCOMPARE(box->toolTip(), cutAfter ? LongText : QString());
        if (cutAfter)
            QTRY_COMPARE(QToolTip::text(), LongText);
        QToolTip::hideText();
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
