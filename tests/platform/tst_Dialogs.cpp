#include "TestRegistry.h"
#include "ado/Error.h"
#include "appinfo.h"
#include "filedialog.h"
#include "msgbox.h"
#include "settings.h"

#include <QTemporaryDir>
#include <QTest>

#include <stdexcept>

class DialogsTest : public QObject
{
    Q_OBJECT
private slots:
    void init()
    {
        msgbox::script::start();
        filedialog::script::start();
    }
    void cleanup()
    {
        msgbox::script::stop();
        filedialog::script::stop();
    }

    void scriptedMessageBoxesAnswerAndRecord()
    {
        msgbox::script::answer(vbNo);
        QCOMPARE(MsgBox(QStringLiteral("Delete?"), vbYesNo + vbQuestion, QStringLiteral("Celebrix 5")), int(vbNo));
        // Without a scripted answer the default button answers, and it is counted.
        QCOMPARE(MsgBox(QStringLiteral("Sure?"), vbYesNo + vbDefaultButton2), int(vbNo));
        QCOMPARE(MsgBox(QStringLiteral("Saved.")), int(vbOK));
        QCOMPARE(msgbox::script::unanswered(), 2);
        QCOMPARE(msgbox::script::prompts(), QStringList({QStringLiteral("Delete?"), QStringLiteral("Sure?"), QStringLiteral("Saved.")}));
        QCOMPARE(msgbox::script::shown().first().buttons, vbYesNo + vbQuestion);
        QCOMPARE(msgbox::script::shown().first().title, QStringLiteral("Celebrix 5"));
    }

    void scriptedInputBoxes()
    {
        msgbox::script::answerText(QStringLiteral("Garden Room"));
        msgbox::script::cancelText();
        QCOMPARE(InputBox(QStringLiteral("Name?")), QStringLiteral("Garden Room"));
        QCOMPARE(InputBox(QStringLiteral("Name?"), QString(), QStringLiteral("default")), QString());
        QCOMPARE(msgbox::script::unanswered(), 0);
    }

    void unexpectedErrorText()
    {
        QCOMPARE(msgbox::UnexpectedErrorText(qint32(0x80040E21u), QStringLiteral("Too long")),
                 QStringLiteral("An unexpected error has occured: \nError Number: 80040E21\nError Description: Too long"));
    }

    // The one box every error trap shows: a data error with its own number,
    // anything else as the general error, under the product name.
    void unexpectedErrorBox()
    {
        msgbox::ShowUnexpectedError(ado::Error(ado::ErrorNumber::DuplicateKey, QStringLiteral("Already there")));
        msgbox::ShowUnexpectedError(std::runtime_error("Out of paper"));
        QCOMPARE(msgbox::script::prompts(),
                 (QStringList{msgbox::UnexpectedErrorText(ado::ErrorNumber::DuplicateKey, QStringLiteral("Already there")),
                              msgbox::UnexpectedErrorText(ado::ErrorNumber::General, QStringLiteral("Out of paper"))}));
        for (const msgbox::script::Shown &box : msgbox::script::shown()) {
            QCOMPARE(box.buttons, int(vbExclamation));
            QCOMPARE(box.title, appinfo::ProductName());
        }
    }

    void scriptedFileDialogsTellCancelApart()
    {
        filedialog::script::answer(QStringLiteral("/tmp/guests.txt"));
        filedialog::script::cancel();
        QCOMPARE(filedialog::GetOpenFileName(nullptr, QStringLiteral("Open"), QStringLiteral("/tmp"), QStringLiteral("Text (*.txt)")),
                 std::optional<QString>(QStringLiteral("/tmp/guests.txt")));
        QVERIFY(!filedialog::GetSaveFileName(nullptr, QStringLiteral("Save"), QString(), QString()).has_value());
        QVERIFY(!filedialog::GetExistingDirectory(nullptr, QStringLiteral("Folder"), QString()).has_value());
        QCOMPARE(filedialog::script::unanswered(), 1);
        QCOMPARE(filedialog::script::shown().at(0).filter, QStringLiteral("Text (*.txt)"));
    }

    void settingsBySectionAndKey()
    {
        QTemporaryDir dir;
        settings::SetFolder(dir.path());
        QCOMPARE(GetSetting(QStringLiteral("Celebrix5"), QStringLiteral("Options"), QStringLiteral("Prompt On Exit"), QStringLiteral("1")),
                 QStringLiteral("1"));
        SaveSetting(QStringLiteral("Celebrix5"), QStringLiteral("Options"), QStringLiteral("Prompt On Exit"), QStringLiteral("0"));
        SaveSetting(QStringLiteral("Celebrix5"), QStringLiteral("Options"), QStringLiteral("DBPathLocation"), QStringLiteral("/data/a b"));
        QCOMPARE(settings::GetInt(QStringLiteral("Celebrix5"), QStringLiteral("Options"), QStringLiteral("Prompt On Exit"), 1), 0);
        QCOMPARE(GetSetting(QStringLiteral("Celebrix5"), QStringLiteral("Options"), QStringLiteral("DBPathLocation")), QStringLiteral("/data/a b"));
        // Another application's settings are apart.
        QCOMPARE(GetSetting(QStringLiteral("Salonyx5"), QStringLiteral("Options"), QStringLiteral("DBPathLocation")), QString());
        DeleteSetting(QStringLiteral("Celebrix5"), QStringLiteral("Options"), QStringLiteral("Prompt On Exit"));
        QCOMPARE(settings::GetInt(QStringLiteral("Celebrix5"), QStringLiteral("Options"), QStringLiteral("Prompt On Exit"), 1), 1);
        SaveSetting(QStringLiteral("Celebrix5"), QStringLiteral("Options"), QStringLiteral("Prompt On Exit"), QStringLiteral("yes"));
        QCOMPARE(settings::GetInt(QStringLiteral("Celebrix5"), QStringLiteral("Options"), QStringLiteral("Prompt On Exit"), 1), 1);
    }
};

CELEBRIX_TEST_CLASS(DialogsTest)
#include "tst_Dialogs.moc"
