#include "Fixtures.h"
#include "TestRegistry.h"
#include "appinfo.h"
#include "controls/DialogSize.h"
#include "settings.h"

#include <QDialog>
#include <QGuiApplication>
#include <QScreen>
#include <QTest>

namespace {

const QString Section = QStringLiteral("Window Sizes");

// A dialog of a fixed name with a minimum size, set up as the program's
// resizable dialogs are.
std::unique_ptr<QDialog> makeDialog(QSize minimum, QSize defaultSize)
{
    auto dialog = std::make_unique<QDialog>();
    dialog->setObjectName(QStringLiteral("frmSample"));
    dialog->setMinimumSize(minimum);
    controls::rememberSize(dialog.get(), defaultSize);
    return dialog;
}

QSize screenRoom()
{
    return QGuiApplication::primaryScreen()->availableGeometry().size();
}

} // namespace

class DialogSizeTest : public QObject
{
    Q_OBJECT
private slots:
    // What the settings hold decides the size the dialog opens at: the
    // default without a usable value, never below the minimum.
    void opensAtTheKeptSize_data()
    {
        QTest::addColumn<QString>("kept");
        QTest::addColumn<QSize>("expected");
        QTest::newRow("nothing kept") << QString() << QSize(400, 300);
        QTest::newRow("kept") << QStringLiteral("520x410") << QSize(520, 410);
        QTest::newRow("below the minimum") << QStringLiteral("100x80") << QSize(250, 200);
        QTest::newRow("not a size") << QStringLiteral("wide") << QSize(400, 300);
        QTest::newRow("no height") << QStringLiteral("520x0") << QSize(400, 300);
    }
    void opensAtTheKeptSize()
    {
        QFETCH(QString, kept);
        QFETCH(QSize, expected);
        testsupport::TempSettings settings;
        if (!kept.isEmpty())
            SaveSetting(appinfo::SettingsName(), Section, QStringLiteral("frmSample"), kept);
        const auto dialog = makeDialog(QSize(250, 200), QSize(400, 300));
        QCOMPARE(dialog->size(), expected);
    }

    // The size the user leaves the dialog at, however it closes, is the size
    // it opens at the next time.
    void keepsTheSizeItIsLeftAt_data()
    {
        QTest::addColumn<int>("result");
        QTest::newRow("accepted") << int(QDialog::Accepted);
        QTest::newRow("cancelled") << int(QDialog::Rejected);
    }
    void keepsTheSizeItIsLeftAt()
    {
        QFETCH(int, result);
        testsupport::TempSettings settings;
        {
            const auto dialog = makeDialog(QSize(250, 200), QSize(400, 300));
            dialog->show();
            QVERIFY(QTest::qWaitForWindowExposed(dialog.get()));
            dialog->resize(470, 330);
            dialog->done(result);
        }
        QCOMPARE(controls::rememberedSize(makeDialog(QSize(250, 200), QSize(400, 300)).get()), QSize(470, 330));
        const auto again = makeDialog(QSize(250, 200), QSize(400, 300));
        QCOMPARE(again->size(), QSize(470, 330));
    }

    // A maximized dialog leaves the size it had before as it was; each
    // dialog keeps a size of its own.
    void maximizedKeepsTheEarlierSize()
    {
        testsupport::TempSettings settings;
        SaveSetting(appinfo::SettingsName(), Section, QStringLiteral("frmSample"), QStringLiteral("480x320"));
        {
            const auto dialog = makeDialog(QSize(250, 200), QSize(400, 300));
            dialog->showMaximized();
            QVERIFY(QTest::qWaitForWindowExposed(dialog.get()));
            dialog->reject();
        }
        {
            QDialog other;
            other.setObjectName(QStringLiteral("frmOther"));
            controls::rememberSize(&other, QSize(300, 260));
            other.show();
            QVERIFY(QTest::qWaitForWindowExposed(&other));
            other.resize(310, 270);
            other.reject();
        }
        QCOMPARE(makeDialog(QSize(250, 200), QSize(400, 300))->size(), QSize(480, 320));
        QCOMPARE(GetSetting(appinfo::SettingsName(), Section, QStringLiteral("frmOther")), QStringLiteral("310x270"));
    }

    // Shown, the dialog and the frame round it stay on the screen, whether
    // its default or its kept size is the larger.
    void shownWithinTheScreen_data()
    {
        QTest::addColumn<QString>("kept");
        QTest::newRow("default") << QString();
        QTest::newRow("kept") << QStringLiteral("20000x15000");
    }
    void shownWithinTheScreen()
    {
        QFETCH(QString, kept);
        testsupport::TempSettings settings;
        if (!kept.isEmpty())
            SaveSetting(appinfo::SettingsName(), Section, QStringLiteral("frmSample"), kept);
        const auto dialog = makeDialog(QSize(250, 200), screenRoom() + QSize(200, 200));
        dialog->show();
        QVERIFY(QTest::qWaitForWindowExposed(dialog.get()));
        const auto fits = [&dialog] {
            const QSize frame = dialog->frameGeometry().size();
            return frame.width() <= screenRoom().width() && frame.height() <= screenRoom().height();
        };
        QTRY_VERIFY2(fits(), qPrintable(QStringLiteral("%1x%2").arg(dialog->frameGeometry().width()).arg(dialog->frameGeometry().height())));
    }
};

CELEBRIX_TEST_CLASS(DialogSizeTest)
#include "tst_DialogSize.moc"
