/*
 * Checks message boxes, input boxes, file dialogs and stored settings without a person at the
 * screen. Scripting is switched on before a test and off after it; a test queues answers, makes
 * the calls, then reads back what was shown and how many calls had no answer waiting. One test
 * switches scripting off and drives the real file dialog from a timer. The error-box tests also
 * use a small temporary database to provoke a genuine refusal, and the settings test works in a
 * temporary folder.
 */
#include "TestRegistry.h"
#include "ado/Connection.h"
#include "ado/Error.h"
#include "appinfo.h"
#include "filedialog.h"
#include "msgbox.h"
#include "settings.h"

#include <QApplication>
#include <QFileDialog>
#include <QLineEdit>
#include <QTemporaryDir>
#include <QTimer>
#include <QTest>

#include <stdexcept>

class DialogsTest : public QObject
{
    Q_OBJECT
private slots:
    // Qt Test calls this before every test function and every data row, and cleanup after it, so
    // queued answers and records are meant to belong to one run.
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
        // Answers are queued before the call that uses them. The default button of a plain vbYesNo
        // box is Yes, so getting vbNo shows that the script decided.
        msgbox::script::answer(vbNo);
        QCOMPARE(MsgBox(QStringLiteral("Delete?"), vbYesNo + vbQuestion, QStringLiteral("Celebrix 5")), int(vbNo));
        // Without a scripted answer the default button answers, and it is counted.
        QCOMPARE(MsgBox(QStringLiteral("Sure?"), vbYesNo + vbDefaultButton2), int(vbNo));
        QCOMPARE(MsgBox(QStringLiteral("Saved.")), int(vbOK));
        // Only the first box had an answer queued; the other two fell back to their default
        // buttons, No and OK.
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
        // Cancelling gives an empty string and not the offered default, so a caller cannot take a
        // cancelled box for an accepted one.
        QCOMPARE(InputBox(QStringLiteral("Name?"), QString(), QStringLiteral("default")), QString());
        QCOMPARE(msgbox::script::unanswered(), 0);
    }

    void unexpectedErrorText()
    {
        // The number is negative as a qint32 and has to be printed as its unsigned bit pattern.
        // Signed hexadecimal would read -7FFBF1DF.
        QCOMPARE(msgbox::UnexpectedErrorText(qint32(0x80040E21u), QStringLiteral("Too long")),
                 QStringLiteral("An unexpected error has occured: \nError Number: 80040E21\nError Description: Too long"));
    }

    // The one box every error trap shows: a data error with its own number,
    // anything else as the general error, under the product name.
    void unexpectedErrorBox()
    {
        // Built by hand, this error carries the duplicate-key number but is no refusal, so it gets
        // the full text with its number.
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

    // A write the database's rules refuse is no unexpected error: every
    // trap shows its text alone, in the program's words, under the product
    // name; the error keeps the number the pages test for.
    void aRefusalIsTheProgramsOwnMessage()
    {
        // Declared before the connection, so that it is destroyed after it and the folder is
        // removed once this reference to the database has been let go.
        QTemporaryDir dir;
        ado::ConnectionPtr db = ado::Connection::OpenDatabase(dir.filePath(QStringLiteral("t.db")), {.create = true});
        // The UNIQUE column already holds Old Mill, so the insert below breaks a rule of the
        // database itself.
        db->ExecuteScript(QStringLiteral("CREATE TABLE \"Venues\" (\"VenueName\" TEXT UNIQUE); INSERT INTO Venues VALUES ('Old Mill');"));
        const QString told = QStringLiteral("Celebrix could not save this change: the venue is there already, and there cannot be two alike.");
        try {
            db->Execute(QStringLiteral("INSERT INTO Venues VALUES ('Old Mill')"));
            QFAIL("the duplicate was not refused");
        } catch (const ado::Error &e) {
            QVERIFY(e.isRefusal());
            QCOMPARE(e.number(), ado::ErrorNumber::DuplicateKey);
            msgbox::ShowUnexpectedError(e);
            // A refusal overrides the buttons asked for: the loop below finds vbExclamation and
            // the product name on this box too.
            msgbox::ShowUnexpectedError(e, vbOKOnly);
            // True means the error was a refusal and has been shown, so a trap can stop there.
            // Together with the two calls above this makes three identical prompts.
            QVERIFY(msgbox::ShowRefusal(e));
        }
        QCOMPARE(msgbox::script::prompts(), (QStringList{told, told, told}));
        for (const msgbox::script::Shown &box : msgbox::script::shown()) {
            QCOMPARE(box.buttons, int(vbExclamation));
            QCOMPARE(box.title, appinfo::ProductName());
        }
        // Any other failure is left to the trap, which shows its number.
        msgbox::script::clear();
        // The same number as the real refusal, yet false: the number alone does not make an error
        // a refusal. A false result also shows nothing, since the record further down holds just
        // the one box that follows.
        QVERIFY(!msgbox::ShowRefusal(ado::Error(ado::ErrorNumber::DuplicateKey, QStringLiteral("Already there"))));
        QVERIFY(!msgbox::ShowRefusal(std::runtime_error("Out of paper")));
        // For an error that is no refusal the buttons passed in are kept, and the box then has an
        // empty title instead of the product name.
        msgbox::ShowUnexpectedError(ado::Error(ado::ErrorNumber::General, QStringLiteral("Disk gone")), vbOKOnly);
        QCOMPARE(msgbox::script::prompts(), QStringList{msgbox::UnexpectedErrorText(ado::ErrorNumber::General, QStringLiteral("Disk gone"))});
        QCOMPARE(msgbox::script::shown().first().buttons, int(vbOKOnly));
        QCOMPARE(msgbox::script::shown().first().title, QString());
    }

    void scriptedFileDialogsTellCancelApart()
    {
        // Open, save and folder dialogs draw on one queue in call order, so the path goes to the
        // first call and the cancel to the second.
        filedialog::script::answer(QStringLiteral("/tmp/guests.txt"));
        filedialog::script::cancel();
        QCOMPARE(filedialog::GetOpenFileName(nullptr, QStringLiteral("Open"), QStringLiteral("/tmp"), QStringLiteral("Text (*.txt)")),
                 std::optional<QString>(QStringLiteral("/tmp/guests.txt")));
        QVERIFY(!filedialog::GetSaveFileName(nullptr, QStringLiteral("Save"), QString(), QString()).has_value());
        // Nothing is queued any more. The result is empty just as for a cancel, and only the
        // unanswered count tells the two apart.
        QVERIFY(!filedialog::GetExistingDirectory(nullptr, QStringLiteral("Folder"), QString()).has_value());
        QCOMPARE(filedialog::script::unanswered(), 1);
        QCOMPARE(filedialog::script::shown().at(0).filter, QStringLiteral("Text (*.txt)"));
    }

    void filterExtensions_data()
    {
        QTest::addColumn<QString>("filter");
        QTest::addColumn<QString>("extension");
        // The extension keeps the case in which the filter spells it.
        QTest::newRow("named") << "Portable Document Format (*.PDF)" << "PDF";
        // With several patterns the first one supplies the extension.
        QTest::newRow("several patterns") << "Web pages (*.htm *.html)" << "htm";
        QTest::newRow("patterns alone") << "*.csv" << "csv";
        // The patterns are in the last pair of parentheses; taking the first pair would find Comma
        // delimited.
        QTest::newRow("parentheses in the name") << "CSV (Comma delimited) (*.csv)" << "csv";
        // A wildcard extension names no real one, so the result is empty and nothing can be
        // appended to a file name.
        QTest::newRow("every file") << "All Files (*.*)" << "";
        QTest::newRow("any name") << "All Files (*)" << "";
    }
    void filterExtensions()
    {
        QFETCH(QString, filter);
        QFETCH(QString, extension);
        QCOMPARE(filedialog::FilterExtension(filter), extension);
    }

    // The real dialog: a name typed without an extension comes back with
    // that of the chosen filter, one with an extension as typed, and none
    // is added under a filter of every file.
    void exportDialogAddsTheFiltersExtension_data()
    {
        QTest::addColumn<QString>("typed");
        QTest::addColumn<int>("filterIndex");
        QTest::addColumn<QString>("chosen");
        QTest::newRow("typed without") << "notes" << 0 << "notes.txt";
        QTest::newRow("typed with one") << "notes.log" << 0 << "notes.log";
        QTest::newRow("every file") << "notes" << 1 << "notes";
    }
    void exportDialogAddsTheFiltersExtension()
    {
        QFETCH(QString, typed);
        QFETCH(int, filterIndex);
        QFETCH(QString, chosen);
        // init has switched scripting on, and with it the real dialog would not appear. cleanup
        // stops it a second time.
        filedialog::script::stop();
        QTemporaryDir dir;
        const QString filters = QStringLiteral("Text Files (*.txt);;All Files (*.*)");
        // The call below blocks until the dialog closes, so the driver is queued first and runs
        // inside the dialog's own event loop. Capturing by reference works because this function
        // is still waiting in that call.
        QTimer::singleShot(0, [&] {
            auto *dialog = qobject_cast<QFileDialog *>(QApplication::activeModalWidget());
            QVERIFY(dialog);
            dialog->selectNameFilter(filters.split(QStringLiteral(";;")).at(filterIndex));
            // Selecting a filter from code does not send the signal that a user's choice does, so
            // it is sent by hand for code that listens to it.
            emit dialog->filterSelected(dialog->selectedNameFilter());
            // This is the object name Qt's own dialog gives its name field, so the test depends on
            // that dialog being used and not the platform's native one.
            auto *name = dialog->findChild<QLineEdit *>(QStringLiteral("fileNameEdit"));
            QVERIFY(name);
            name->setText(typed);
            // accept is protected in QFileDialog, so it is called by name through the meta-object.
            QMetaObject::invokeMethod(dialog, "accept");
        });
        const std::optional<QString> path = filedialog::GetExportFileName(nullptr, QStringLiteral("Export"), dir.path(), filters);
        QCOMPARE(path, std::optional<QString>(dir.filePath(chosen)));
    }

    void settingsBySectionAndKey()
    {
        QTemporaryDir dir;
        // A fresh folder keeps the user's real settings out of reach and ensures that no key
        // exists yet, which the first check relies on.
        settings::SetFolder(dir.path());
        QCOMPARE(GetSetting(QStringLiteral("Celebrix5"), QStringLiteral("Options"), QStringLiteral("Prompt On Exit"), QStringLiteral("1")),
                 QStringLiteral("1"));
        SaveSetting(QStringLiteral("Celebrix5"), QStringLiteral("Options"), QStringLiteral("Prompt On Exit"), QStringLiteral("0"));
        SaveSetting(QStringLiteral("Celebrix5"), QStringLiteral("Options"), QStringLiteral("DBPathLocation"), QStringLiteral("/data/a b"));
        // The stored 0 must win over the default 1; a zero is a value and not a missing setting.
        QCOMPARE(settings::GetInt(QStringLiteral("Celebrix5"), QStringLiteral("Options"), QStringLiteral("Prompt On Exit"), 1), 0);
        QCOMPARE(GetSetting(QStringLiteral("Celebrix5"), QStringLiteral("Options"), QStringLiteral("DBPathLocation")), QStringLiteral("/data/a b"));
        // Another application's settings are apart.
        QCOMPARE(GetSetting(QStringLiteral("Salonyx5"), QStringLiteral("Options"), QStringLiteral("DBPathLocation")), QString());
        DeleteSetting(QStringLiteral("Celebrix5"), QStringLiteral("Options"), QStringLiteral("Prompt On Exit"));
        // With the key deleted the default comes back, where the stored 0 was read before.
        QCOMPARE(settings::GetInt(QStringLiteral("Celebrix5"), QStringLiteral("Options"), QStringLiteral("Prompt On Exit"), 1), 1);
        // The text is stored as it is, although it is no number; GetInt then gives 1, the same as
        // the default passed.
        SaveSetting(QStringLiteral("Celebrix5"), QStringLiteral("Options"), QStringLiteral("Prompt On Exit"), QStringLiteral("yes"));
        QCOMPARE(settings::GetInt(QStringLiteral("Celebrix5"), QStringLiteral("Options"), QStringLiteral("Prompt On Exit"), 1), 1);
    }
};

CELEBRIX_TEST_CLASS(DialogsTest)
#include "tst_Dialogs.moc"
