/*
 * Checks by pixel comparison that a focus ring shows while a control has the focus and leaves no
 * trace otherwise, and checks by key presses that a link in a label can be used without the mouse.
 * The ring test moves the focus between the control and a line edit and grabs the control's
 * picture at each stage. The link test tabs into the label, sends one key and counts the
 * callback's runs. Both wait for an active window, because Qt gives keyboard focus to widgets of
 * the active window.
 */
#include "controls/FocusRing.h"
#include "controls/LinkLabel.h"
#include "TestRegistry.h"

#include <QLabel>
#include <QLineEdit>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QScrollArea>
#include <QTableWidget>
#include <QTest>
#include <QVBoxLayout>

namespace {

// Pending events are handled first, so that a repaint or style change still queued by a focus
// change is done before the picture is taken. Without that, two pictures could differ or agree by
// timing alone.
QImage look(QWidget *w)
{
    QCoreApplication::processEvents();
    return w->grab().toImage();
}

} // namespace

// The focus of controls whose own drawing does not show it, and link labels
// used from the keyboard.
class FocusKeysTest : public QObject
{
    Q_OBJECT

private slots:
    void theRingShowsTheFocus_data()
    {
        QTest::addColumn<QString>("kind");
        QTest::newRow("empty table") << QStringLiteral("table");
        QTest::newRow("read-only text") << QStringLiteral("text");
        QTest::newRow("scroll area") << QStringLiteral("scroll");
        QTest::newRow("label") << QStringLiteral("label");
        QTest::newRow("flat button") << QStringLiteral("button");
    }
    void theRingShowsTheFocus()
    {
        QFETCH(QString, kind);
        QWidget window;
        auto *layout = new QVBoxLayout(&window);
        auto *other = new QLineEdit(&window);
        QWidget *control = nullptr;
        if (kind == QLatin1String("table")) {
            control = new QTableWidget(0, 2, &window);
        } else if (kind == QLatin1String("text")) {
            auto *text = new QPlainTextEdit(QStringLiteral("Invitations\nCard stock"), &window);
            text->setReadOnly(true);
            control = text;
        } else if (kind == QLatin1String("scroll")) {
            auto *area = new QScrollArea(&window);
            auto *page = new QLabel(QStringLiteral("Page 1"));
            // The page is larger than the 300 by 240 window, so the area really has something to
            // scroll. It has no parent here because setWidget takes ownership of it.
            page->setFixedSize(400, 600);
            area->setWidget(page);
            area->setFocusPolicy(Qt::StrongFocus);
            control = area;
        } else if (kind == QLatin1String("label")) {
            auto *label = new QLabel(QStringLiteral("Calendar of Events"), &window);
            label->setFocusPolicy(Qt::TabFocus);
            control = label;
        } else {
            auto *button = new QPushButton(QStringLiteral("Add Picture"), &window);
            button->setFlat(true);
            control = button;
        }
        layout->addWidget(control);
        layout->addWidget(other);
        window.resize(300, 240);
        window.show();
        QVERIFY(QTest::qWaitForWindowActive(&window));
        // Taken before the ring is attached and compared at the end: the ring must not ask the
        // layout for more room.
        const QSize hint = control->sizeHint();

        other->setFocus(Qt::OtherFocusReason);
        const QImage before = look(control);
        controls::FocusRing::attach(control);
        controls::FocusRing::attach(control); // once is enough
        QCOMPARE(look(control), before);
        control->setFocus(Qt::OtherFocusReason);
        const QImage focused = look(control);
        QVERIFY(focused != before);
        // The highlight colour runs along the control's edge.
        const QColor ring = control->palette().color(QPalette::Active, QPalette::Highlight);
        // Half the width keeps the sample clear of the corners, and y = 1 is the second pixel row
        // from the top, so the ring must reach that row in the plain highlight colour.
        QCOMPARE(focused.pixelColor(focused.width() / 2, 1), ring);
        other->setFocus(Qt::OtherFocusReason);
        QCOMPARE(look(control), before);
        QCOMPARE(control->sizeHint(), hint);
    }

    void linkLabelsActOnEnterAndSpace_data()
    {
        QTest::addColumn<int>("key");
        QTest::addColumn<int>("modifiers");
        QTest::addColumn<bool>("acts");
        QTest::newRow("Return") << int(Qt::Key_Return) << int(Qt::NoModifier) << true;
        // The keypad's Enter arrives with KeypadModifier set, so a handler that demands no
        // modifiers at all would fail here, while one that ignores modifiers would fail the
        // Ctrl+Return row.
        QTest::newRow("keypad Enter") << int(Qt::Key_Enter) << int(Qt::KeypadModifier) << true;
        QTest::newRow("Space") << int(Qt::Key_Space) << int(Qt::NoModifier) << true;
        QTest::newRow("Ctrl+Return") << int(Qt::Key_Return) << int(Qt::ControlModifier) << false;
        QTest::newRow("a letter") << int(Qt::Key_A) << int(Qt::NoModifier) << false;
    }
    void linkLabelsActOnEnterAndSpace()
    {
        QFETCH(int, key);
        QFETCH(int, modifiers);
        QFETCH(bool, acts);
        QWidget window;
        auto *layout = new QVBoxLayout(&window);
        auto *before = new QLineEdit(&window);
        auto *link = new QLabel(QStringLiteral("<a href=\"#\">Add</a>"), &window);
        link->setTextInteractionFlags(Qt::LinksAccessibleByMouse | Qt::LinksAccessibleByKeyboard);
        int ran = 0;
        controls::LinkLabel::acceptKeys(link, [&] { ++ran; });
        layout->addWidget(before);
        layout->addWidget(link);
        window.show();
        QVERIFY(QTest::qWaitForWindowActive(&window));
        before->setFocus(Qt::OtherFocusReason);
        // Tab is used instead of setFocus to show that the label can be reached from the keyboard.
        // The line edit was created first, so the label follows it in the tab order.
        QTest::keyClick(before, Qt::Key_Tab);
        QCOMPARE(QApplication::focusWidget(), link);
        QTest::keyClick(link, Qt::Key(key), Qt::KeyboardModifiers(modifiers));
        QCOMPARE(ran, acts ? 1 : 0);
    }
};

CELEBRIX_TEST_CLASS(FocusKeysTest)
#include "tst_FocusKeys.moc"
