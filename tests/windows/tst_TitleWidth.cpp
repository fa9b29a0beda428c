// Every dialog and message box is made as wide as its title needs in the
// window manager's title bar, by the message layer, whatever its content and
// layout: measured by the window checks' own dialog check.
#include "ModalHelper.h"
#include "TestRegistry.h"
#include "WindowChecks.h"
#include "msgbox.h"

#include <QDialog>
#include <QFormLayout>
#include <QGridLayout>
#include <QHBoxLayout>
#include <QLabel>
#include <QPushButton>
#include <QTest>
#include <QVBoxLayout>

namespace {

// What the dialog check finds of a title cut by the window's width.
QStringList titleFaults(QWidget *window)
{
    QStringList found;
    for (const testsupport::Fault &fault : testsupport::dialogFaults(window))
        if (fault.detail == QStringLiteral("title cut"))
            found << fault.message;
    return found;
}

const QString LongTitle = QStringLiteral("Delete an Expense Category or Expense Item");

} // namespace

class TitleWidthTest : public QObject
{
    Q_OBJECT
private slots:
    void init() { msgbox::script::stop(); }

    // A short message under a long title, and the program's own title over
    // a message of two words (the box a cancelled report shows).
    void aMessageBoxIsAsWideAsItsTitle_data()
    {
        QTest::addColumn<QString>("prompt");
        QTest::addColumn<int>("buttons");
        QTest::addColumn<QString>("title");
        QTest::newRow("report cancelled") << QStringLiteral("Report Canceled") << int(vbOKOnly) << QString();
        QTest::newRow("short question, long title") << QStringLiteral("Delete it?") << int(vbYesNo + vbQuestion) << LongTitle;
        QTest::newRow("long title, long text")
            << QStringLiteral("Are you sure that you want to delete this expense category and all of its expense items?")
            << int(vbYesNoCancel + vbExclamation) << LongTitle + QStringLiteral(" for the Montgomery-Fitzgerald Wedding");
    }
    void aMessageBoxIsAsWideAsItsTitle()
    {
        QFETCH(QString, prompt);
        QFETCH(int, buttons);
        QFETCH(QString, title);
        bool shown = false;
        QStringList faults;
        onNextModal([&](QDialog *box) {
            shown = true;
            faults = titleFaults(box);
            box->reject();
        });
        MsgBox(prompt, buttons, title);
        QVERIFY(shown);
        QVERIFY2(faults.isEmpty(), qPrintable(faults.join(u'\n')));
    }

    // A dialog laid out in a column, a grid, a row, a form, with a layout
    // that fixes its size, or with a width fixed by its code; and again once
    // its title grows while it shows.
    void aDialogIsAsWideAsItsTitle_data()
    {
        QTest::addColumn<QString>("layout");
        for (const char *layout : {"column", "grid", "row", "form", "fixed by its layout", "fixed width"})
            QTest::newRow(layout) << QString::fromLatin1(layout);
    }
    void aDialogIsAsWideAsItsTitle()
    {
        QFETCH(QString, layout);
        QDialog dialog;
        dialog.setWindowTitle(QStringLiteral("Delete an Event Type or Sub-Event"));
        auto *ok = new QPushButton(QStringLiteral("OK"), &dialog);
        ok->setDefault(true);
        if (layout == QStringLiteral("column") || layout == QStringLiteral("fixed by its layout")) {
            auto *column = new QVBoxLayout(&dialog);
            column->addWidget(ok);
            if (layout == QStringLiteral("fixed by its layout"))
                column->setSizeConstraint(QLayout::SetFixedSize);
        } else if (layout == QStringLiteral("grid")) {
            (new QGridLayout(&dialog))->addWidget(ok, 0, 0);
        } else if (layout == QStringLiteral("row")) {
            (new QHBoxLayout(&dialog))->addWidget(ok);
        } else if (layout == QStringLiteral("form")) {
            (new QFormLayout(&dialog))->addRow(QStringLiteral("Name:"), ok);
        } else {
            (new QVBoxLayout(&dialog))->addWidget(ok);
            dialog.setFixedSize(120, 60);
        }
        dialog.show();
        QVERIFY(QTest::qWaitForWindowExposed(&dialog));
        // A window manager frames the window in its own time.
        QTRY_VERIFY2(titleFaults(&dialog).isEmpty(), qPrintable(titleFaults(&dialog).join(u'\n')));

        dialog.setWindowTitle(LongTitle + QStringLiteral(" for the Montgomery-Fitzgerald Wedding"));
        QTRY_VERIFY2(titleFaults(&dialog).isEmpty(), qPrintable(titleFaults(&dialog).join(u'\n')));
        // The content is shown at its size still.
        QVERIFY(ok->isVisible());
        QVERIFY(ok->width() >= ok->minimumSizeHint().width());
    }
};

CELEBRIX_TEST_CLASS(TitleWidthTest)
#include "tst_TitleWidth.moc"
