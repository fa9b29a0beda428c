/*
 * Checks the font, colour and picture file choosers, and the picture viewer. The choosers are
 * tested in two ways. With a script started, answers are queued beforehand, the chooser is called,
 * and the script's record tells what would have been shown; stop() ends that. Without a script the
 * real modal dialog opens, and acceptWhenShown, called before the blocking chooser, fills it in
 * and accepts it from inside the dialog's own event loop.
 */
#include "controls/PictureViewer.h"
#include "TestRegistry.h"
#include "colordialog.h"
#include "fontdialog.h"
#include "imagedialog.h"

#include <QApplication>
#include <QColorDialog>
#include <QFileDialog>
#include <QFontDialog>
#include <QPushButton>
#include <QTemporaryDir>
#include <QTest>
#include <QTimer>

using fontdialog::FontChoice;

namespace {

// Accepts the modal dialog of the given kind once it shows, after preparing it.
template <typename Dialog>
void acceptWhenShown(const std::function<void(Dialog *)> &prepare = {})
{
    // The timer fires once an event loop runs, which is the one of the modal dialog opened next.
    // So this must be called before the chooser, which blocks. The function has returned by then,
    // hence the copy of prepare.
    QTimer::singleShot(0, [prepare] {
        auto *dialog = qobject_cast<Dialog *>(QApplication::activeModalWidget());
        QVERIFY(dialog);
        if (prepare)
            prepare(dialog);
        // Called by name because QFileDialog declares accept() protected; a direct call would not
        // compile for that kind of dialog.
        QMetaObject::invokeMethod(dialog, "accept");
    });
}

} // namespace

class DialogsTest : public QObject
{
    Q_OBJECT
private slots:
    void fontsAnsweredByScript()
    {
        fontdialog::script::start();
        // Colours are numbers with red in the lowest byte, so this footer is red and the 0xFF0000
        // given to the answer below is blue.
        const FontChoice footer{QStringLiteral("Arial"), 8, false, false, false, 0x0000FF};
        FontChoice bold = footer;
        bold.name = QStringLiteral("DejaVu Serif");
        bold.size = 10.5;
        bold.bold = true;
        bold.italic = true;
        bold.underline = true;
        bold.color = 0xFF0000;
        fontdialog::script::answer(bold);
        fontdialog::script::cancel();
        const int flags = fontdialog::ScreenFonts | fontdialog::PrinterFonts | fontdialog::Wysiwyg | fontdialog::ScalableOnly;
        // theFontDialogItself passes this sum as a plain number, so the values behind the four
        // flags must not change.
        QCOMPARE(flags, 163843);
        // The flags lack Effects. Name, size, bold and italic therefore come from the scripted
        // answer, while underline and colour are taken from the start font.
        const auto chosen = fontdialog::ChooseFont(nullptr, footer, flags);
        QVERIFY(chosen);
        QCOMPARE(chosen->name, QStringLiteral("DejaVu Serif"));
        QCOMPARE(chosen->size, 10.5);
        QVERIFY(chosen->bold && chosen->italic);
        // Without effects, underline and colour stay as they were.
        QVERIFY(!chosen->underline);
        QCOMPARE(chosen->color, 0x0000FF);
        QVERIFY(!fontdialog::ChooseFont(nullptr, footer, fontdialog::Effects));
        QVERIFY(!fontdialog::ChooseFont(nullptr, footer, fontdialog::PrinterFonts)); // nothing scripted: Cancel
        // The cancelled call and the one without an answer are recorded too, which makes three.
        // Only the last counts as unanswered.
        QCOMPARE(fontdialog::script::shown().size(), 3);
        QCOMPARE(fontdialog::script::shown().at(0).flags, 163843);
        QCOMPARE(fontdialog::script::shown().at(0).start, footer);
        QCOMPARE(fontdialog::script::unanswered(), 1);
        fontdialog::script::stop();
    }

    void theFontDialogItself()
    {
        acceptWhenShown<QFontDialog>([](QFontDialog *dialog) {
            // This option follows from the ScalableOnly flag contained in 163843.
            QVERIFY(dialog->testOption(QFontDialog::ScalableFonts));
            // A family that install-deps brings, with a bold face.
            QFont font(QStringLiteral("DejaVu Sans"), 12);
            font.setBold(true);
            dialog->setCurrentFont(font);
        });
        const auto chosen = fontdialog::ChooseFont(nullptr, FontChoice{}, 163843);
        QVERIFY(chosen);
        QCOMPARE(chosen->name, QStringLiteral("DejaVu Sans"));
        QCOMPARE(chosen->size, 12.0);
        QVERIFY(chosen->bold);
    }

    void coloursAnsweredByScript()
    {
        QCOMPARE(colordialog::ToColorNumber(QColor(255, 0, 0)), 0x0000FF);
        QCOMPARE(colordialog::ToColorNumber(QColor(0, 0, 255)), 0xFF0000);
        // Read from the low byte up: 0x80 is red, 0xFF green and 0x00 blue.
        QCOMPARE(colordialog::FromColorNumber(0x00FF80), QColor(0x80, 0xFF, 0));
        colordialog::script::start();
        colordialog::script::answer(0x00FF00);
        colordialog::script::cancel();
        bool accepted = false;
        QCOMPARE(colordialog::ChooseColor(nullptr, 0, &accepted), 0x00FF00);
        QVERIFY(accepted);
        // Cancel gives the preset back.
        QCOMPARE(colordialog::ChooseColor(nullptr, 0x123456, &accepted), 0x123456);
        // The variable still held true from the call before, so the chooser must write it on
        // Cancel as well.
        QVERIFY(!accepted);
        QCOMPARE(colordialog::script::shown().at(1).preset, 0x123456);
        colordialog::script::stop();

        // The script is stopped by now, so the real dialog opens. Its preset 0xFF0000 must arrive
        // as pure blue, and the colour 10, 20, 30 goes back with red lowest, as 0x1E140A.
        acceptWhenShown<QColorDialog>([](QColorDialog *dialog) {
            QCOMPARE(dialog->currentColor(), QColor(0, 0, 255));
            dialog->setCurrentColor(QColor(10, 20, 30));
        });
        QCOMPARE(colordialog::ChooseColor(nullptr, 0xFF0000), 10 | (20 << 8) | (30 << 16));
    }

    void pictureFilesAnsweredByScript()
    {
        const QString filter = QStringLiteral("Image Files (*.jpg, *.bmp, *.gif)|*.jpg;*.bmp;*.gif");
        // The part after the bar supplies the patterns, each followed by its upper-case form,
        // since file names may be case-sensitive. The list in the label's own brackets is
        // replaced, not repeated.
        QCOMPARE(imagedialog::DialogFilter(filter), QStringLiteral("Image Files (*.jpg *.JPG *.bmp *.BMP *.gif *.GIF)"));
        imagedialog::script::start();
        imagedialog::script::answer(QStringLiteral("/photos/beach.jpg"));
        QCOMPARE(imagedialog::GetImageFileName(nullptr, QStringLiteral("Select Picture..."), filter),
                 std::optional<QString>(QStringLiteral("/photos/beach.jpg")));
        QVERIFY(!imagedialog::GetImageFileName(nullptr, QStringLiteral("Select image..."), filter));
        QCOMPARE(imagedialog::script::shown().at(1).title, QStringLiteral("Select image..."));
        // The record keeps the filter as the caller wrote it, not the converted form.
        QCOMPARE(imagedialog::script::shown().at(0).filter, filter);
        imagedialog::script::stop();

        QTemporaryDir dir;
        QImage logo(40, 20, QImage::Format_RGB32);
        logo.fill(Qt::red);
        // The upper-case name is one that the added *.JPG pattern matches. The file really exists,
        // because the real dialog is going to select it.
        const QString path = dir.filePath(QStringLiteral("LOGO.JPG"));
        QVERIFY(logo.save(path, "JPG"));
        acceptWhenShown<QFileDialog>([path](QFileDialog *dialog) { dialog->selectFile(path); });
        QCOMPARE(imagedialog::GetImageFileName(nullptr, QStringLiteral("Select image..."), filter, dir.path()),
                 std::optional<QString>(path));
    }

    void thePictureViewer()
    {
        QPixmap large(3000, 1500);
        large.fill(Qt::darkGreen);
        controls::PictureViewer viewer(large);
        viewer.show();
        QVERIFY(QTest::qWaitForWindowExposed(&viewer));
        QCOMPARE(viewer.windowTitle(), QStringLiteral("Picture Viewer"));
        // Tested as a bit, since the window state can carry other flags at the same time.
        QVERIFY(viewer.windowState() & Qt::WindowMaximized);
        QVERIFY(!(viewer.windowFlags() & Qt::WindowMinMaxButtonsHint));
        // As large as fits, without distortion.
        const QPixmap shown = viewer.shownPicture();
        QVERIFY(shown.width() <= viewer.width() && shown.height() <= viewer.height());
        // Together with the check above: the picture fits both ways and touches the viewer in at
        // least one. The source is 3000 by 1500, so the shown height must be half the width, for
        // example 1280 by 640.
        QVERIFY(shown.width() == viewer.width() || shown.height() == viewer.height());
        QCOMPARE(shown.width() / 2, shown.height());
        QCOMPARE(viewer.closeButton()->text(), QStringLiteral("&Close"));
        QVERIFY(viewer.closeButton()->geometry().right() > viewer.width() / 2);
        viewer.closeButton()->click();
        QVERIFY(!viewer.isVisible());
    }
};

CELEBRIX_TEST_CLASS(DialogsTest)
#include "tst_Dialogs.moc"
