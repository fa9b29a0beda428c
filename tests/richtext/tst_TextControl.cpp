/*
 * Drives the text control through real key and mouse events as well as its public calls, and
 * checks the text, caret, merge fields and undo kinds that result. Further tests use the dialogs,
 * format bar, status bar and ruler together with a control, to see that they show its state and
 * change it. Tests about fields start from the same small text with one protected field. Positions
 * are character offsets in the document, while lengths on the page are in twips and scale with
 * zoom and screen resolution.
 */
#include "DocumentDump.h"
#include "TestRegistry.h"

#include "richtext/FindReplaceDialog.h"
#include "richtext/FontDialog.h"
#include "richtext/FormatBar.h"
#include "richtext/LayoutUnits.h"
#include "richtext/ParagraphDialog.h"
#include "richtext/TextControl.h"
#include "richtext/RichTextError.h"
#include "richtext/Ruler.h"
#include "richtext/StatusBar.h"
#include "msgbox.h"

#include <QScrollBar>

#include <QComboBox>
#include <QFontComboBox>
#include <QLabel>
#include <QLineEdit>
#include <QSignalSpy>
#include <QTemporaryDir>
#include <QTest>
#include <QTextBlock>
#include <QTextLayout>
#include <QTextTable>
#include <QToolButton>
#include <QVBoxLayout>

using namespace richtext;

namespace {

// "Dear <Guest's Name Here>!" with the caret at the end.
void prepare(TextControl &control)
{
    // The control gets a size and is shown so that there is a laid-out viewport for clicks to land
    // in.
    control.resize(900, 700);
    control.show();
    control.setText(QStringLiteral("Dear "));
    // Works at the caret, as does the next call, so the order of the three calls builds the text
    // from left to right.
    QVERIFY(control.insertField(MergeField::GuestName, MergeField::GuestName) != 0);
    QVERIFY(control.setSelectedText(QStringLiteral("!")));
}

// Turns a document position into the viewport pixel a mouse click needs. Block, line and character
// offsets are added up in layout units, scaled to pixels and moved by the page's corner. It
// measures from page 1, so the position has to be on that page.
QPoint viewPointOf(const TextControl &control, int position)
{
    const QTextBlock block = control.document().body()->findBlock(position);
    // A text layout counts from the start of its own block, so the block's position is subtracted.
    const QTextLine line = block.layout()->lineForTextPosition(position - block.position());
    const QRectF rect = control.document().body()->documentLayout()->blockBoundingRect(block);
    // Pixels per twip: at 100% zoom and 96 dpi this is 96 / 1440, or one pixel for 15 twips.
    const qreal s = control.zoom() / 100.0 * control.logicalDpiX() / 1440.0;
    const QRectF page = control.pageRectInView(1);
    // The extra 30 twips, 2 pixels at 96 dpi, move the point off the character's left edge and
    // onto the character.
    const qreal x = rect.left() + line.cursorToX(position - block.position()) + 30;
    return QPointF(page.left() + x * s, page.top() + (rect.top() + line.y() + line.height() / 2) * s).toPoint();
}

} // namespace

// Each test makes its own control, so no document, undo or selection state passes from one to the
// next. The clipboard and the message box script are shared by the whole process.
class tst_TextControl : public QObject
{
    Q_OBJECT
private slots:
    void fieldsCannotBeTypedInto()
    {
        TextControl control;
        prepare(control);
        const FieldInfo field = control.document().fields().first();
        QTextCursor inside = control.textCursor();
        inside.setPosition(field.start + 4);
        control.setTextCursor(inside);
        // Keys are sent to the viewport and to the control itself, since either may receive them;
        // both ways must refuse the letter.
        QTest::keyClicks(control.viewport(), QStringLiteral("x"));
        QTest::keyClicks(&control, QStringLiteral("x"));
        QCOMPARE(control.text(), QStringLiteral("Dear <Guest's Name Here>!"));
        // typing right after the field does not grow it
        QTextCursor after = control.textCursor();
        // The end of a field is the position after its last character and already counts as
        // outside, so typing there is allowed.
        after.setPosition(field.end);
        control.setTextCursor(after);
        QTest::keyClicks(&control, QStringLiteral("ab"));
        QCOMPARE(control.text(), QStringLiteral("Dear <Guest's Name Here>ab!"));
        QCOMPARE(control.document().fields().first().text, MergeField::GuestName);
        // nor does typing over a selection that holds it
        control.selectAll();
        // The whole keystroke is refused: it does not replace just the unprotected text around the
        // field.
        QTest::keyClicks(&control, QStringLiteral("z"));
        QCOMPARE(control.text(), QStringLiteral("Dear <Guest's Name Here>ab!"));
    }

    void fieldsGoWholeOnBackspaceOrDelete_data()
    {
        QTest::addColumn<int>("key");
        QTest::addColumn<bool>("caretAfter");
        QTest::newRow("Backspace after it") << int(Qt::Key_Backspace) << true;
        QTest::newRow("Delete before it") << int(Qt::Key_Delete) << false;
    }

    void fieldsGoWholeOnBackspaceOrDelete()
    {
        QFETCH(int, key);
        QFETCH(bool, caretAfter);
        TextControl control;
        prepare(control);
        // Created after prepare, so only signals caused by the key press are counted.
        QSignalSpy changed(&control, &TextControl::changed);
        const FieldInfo field = control.document().fields().first();
        QTextCursor at = control.textCursor();
        at.setPosition(caretAfter ? field.end : field.start);
        control.setTextCursor(at);
        QTest::keyClick(&control, Qt::Key(key));
        QCOMPARE(control.text(), QStringLiteral("Dear !"));
        QVERIFY(!control.document().hasFields());
        QVERIFY(changed.count() > 0);
        QCOMPARE(control.undoKind(), EditKind::Deletion);
        control.undo();
        // A single undo must bring the field back as a field and not merely as its text.
        QCOMPARE(control.document().fields().size(), 1);
    }

    void aClickSelectsTheWholeField()
    {
        TextControl control;
        prepare(control);
        QSignalSpy clicked(&control, &TextControl::fieldClicked);
        const FieldInfo field = control.document().fields().first();
        // Five characters in, so that selecting the whole field cannot be mistaken for a caret
        // placed at its edge.
        QTest::mouseClick(control.viewport(), Qt::LeftButton, {}, viewPointOf(control, field.start + 5));
        QCOMPARE(clicked.count(), 1);
        QCOMPARE(clicked.first().first().toInt(), field.id);
        QCOMPARE(control.currentField(), field.id);
        QCOMPARE(control.selectionStart(), field.start);
        QCOMPARE(control.selectionLength(), field.length());
        // With the field selected, Backspace removes it just as it does with the caret right
        // behind it.
        QTest::keyClick(&control, Qt::Key_Backspace);
        QCOMPARE(control.text(), QStringLiteral("Dear !"));
        // 0 stands for no field, so a real field's id must not be 0.
        QCOMPARE(control.currentField(), 0);
        // a click elsewhere places the caret
        QTest::mouseClick(control.viewport(), Qt::LeftButton, {}, viewPointOf(control, 1));
        // Position 1 lies in "Dear", outside the field, so the count stays at the one signal from
        // the first click.
        QCOMPARE(clicked.count(), 1);
        QVERIFY(!control.textCursor().hasSelection());
    }

    void arrowsStepOverFields()
    {
        TextControl control;
        prepare(control);
        const FieldInfo field = control.document().fields().first();
        QTextCursor at = control.textCursor();
        at.setPosition(field.start);
        control.setTextCursor(at);
        QTest::keyClick(&control, Qt::Key_Right);
        // One key press crosses the whole field; the caret does not stop at any position inside
        // it.
        QCOMPARE(control.textCursor().position(), field.end);
        QTest::keyClick(&control, Qt::Key_Left);
        QCOMPARE(control.textCursor().position(), field.start);
    }

    void undoKindsOfTypingDeletingAndFormatting()
    {
        TextControl control;
        control.show();
        QCOMPARE(control.undoKind(), EditKind::None);
        QTest::keyClicks(&control, QStringLiteral("Hello"));
        // The undo kind describes the latest step that undo would take back, so it changes with
        // each sort of edit below.
        QCOMPARE(control.undoKind(), EditKind::Input);
        QTest::keyClick(&control, Qt::Key_Backspace);
        QCOMPARE(control.undoKind(), EditKind::Deletion);
        control.selectAll();
        QTest::keyClick(&control, Qt::Key_B, Qt::ControlModifier);
        QCOMPARE(control.undoKind(), EditKind::Formatting);
        control.undo();
        // The undone step moves over to redo, and the deletion before it is the next to be undone.
        QCOMPARE(control.redoKind(), EditKind::Formatting);
        QCOMPARE(control.undoKind(), EditKind::Deletion);
    }

    void insertAndOverwrite()
    {
        TextControl control;
        control.show();
        control.setText(QStringLiteral("abcd"));
        QSignalSpy keys(&control, &TextControl::keyDown);
        QTest::keyClick(&control, Qt::Key_Insert);
        QCOMPARE(keys.count(), 1);
        // The Insert key is only reported through keyDown; the control does not switch modes by
        // itself.
        QVERIFY(!control.overwriteMode()); // the window decides
        control.setSelectionStart(1);
        control.setOverwriteMode(true);
        // With the caret after "a", each typed letter takes the place of the next one: X replaces
        // b and Y replaces c.
        QTest::keyClicks(&control, QStringLiteral("XY"));
        QCOMPARE(control.text(), QStringLiteral("aXYd"));
    }

    void selectionColour()
    {
        TextControl control;
        control.setText(QStringLiteral("red blue"));
        control.setSelectionStart(0);
        control.setSelectionLength(3);
        control.setSelectionTextColor(Qt::red);
        QCOMPARE(control.selectionTextColor(), QColor(Qt::red));
        control.selectAll();
        // An invalid colour means the selection has no single colour, so callers must check
        // isValid before using it.
        QVERIFY(!control.selectionTextColor().isValid()); // two colours
        control.setSelectionStart(4);
        // A length of -1 selects up to the end of the text, here from position 4 through "blue".
        control.setSelectionLength(-1);
        QCOMPARE(control.selectedText(), QStringLiteral("blue"));
        // Text that was never given a colour reports black, not an invalid colour.
        QCOMPARE(control.selectionTextColor(), QColor(Qt::black));
    }

    void clipboardKeepsFieldsWithNumbersOfTheirOwn()
    {
        TextControl control;
        prepare(control);
        control.selectAll();
        control.copy();
        // A start of -1 puts the caret at the end, which also drops the selection, so that pasting
        // adds a copy instead of replacing the original.
        control.setSelectionStart(-1);
        control.paste();
        const QList<FieldInfo> fields = control.document().fields();
        QCOMPARE(fields.size(), 2);
        // Ids tell fields apart within a document, so the pasted field cannot keep the id of the
        // one it was copied from.
        QVERIFY(fields[0].id != fields[1].id);
        QCOMPARE(fields[1].data, MergeField::GuestName);
        QVERIFY(control.text().endsWith(QLatin1String("!Dear <Guest's Name Here>!")));
    }

    // A file's content goes in place of the selection, with its fields
    // numbered anew, but never into a field.
    void documentsInsertedAtTheCaret()
    {
        TextControl control;
        prepare(control);
        Document other;
        QTextCursor c(other.body());
        c.insertText(QStringLiteral("to "));
        other.insertField(c, MergeField::TableName);
        const QByteArray rtf = other.save(Format::Rtf);
        const FieldInfo name = control.document().fields().first();
        control.setSelectionStart(name.start + 2);
        // Inside a field the insertion is refused by returning false; no exception is thrown for
        // this.
        QVERIFY(!control.insertDocument(rtf, Format::Rtf));
        control.setSelectionStart(0);
        // Selects "Dear" without the space behind it, which is why a space still separates the two
        // fields in the expected text.
        control.setSelectionLength(4);
        QVERIFY(control.insertDocument(rtf, Format::Rtf));
        QCOMPARE(control.text(), QStringLiteral("to <Table#> <Guest's Name Here>!"));
        const QList<FieldInfo> fields = control.document().fields();
        QCOMPARE(fields.size(), 2);
        QVERIFY(fields[0].id != fields[1].id);
        QVERIFY(fields[0].isProtected);
        QCOMPARE(control.undoKind(), EditKind::Input);
        // Unreadable data throws, unlike a refused position, and must leave both the text and its
        // fields in place.
        QVERIFY_THROWS_EXCEPTION(Error, control.insertDocument("not RTF", Format::Rtf));
        QCOMPARE(control.text(), QStringLiteral("to <Table#> <Guest's Name Here>!"));
    }

    void findAndReplaceLeaveFieldsAlone()
    {
        TextControl control;
        prepare(control);
        // Nothing is selected, so this adds to the end. The text now holds the word three times,
        // once inside the field.
        control.setSelectedText(QStringLiteral(" Guest's list, Guest's"));
        control.setSelectionStart(0);
        QVERIFY(control.find(QStringLiteral("Guest's")));
        // Searching does look inside fields: the first match is the one in the placeholder.
        QCOMPARE(control.document().fieldAt(control.selectionStart()), control.document().fields().first().id);
        // Replacing passes over the match inside the field, so two of the three matches are
        // replaced and counted.
        QCOMPARE(control.replaceAll(QStringLiteral("Guest's"), QStringLiteral("Party's")), 2);
        QCOMPARE(control.text(), QStringLiteral("Dear <Guest's Name Here>! Party's list, Party's"));
        QVERIFY(!control.find(QStringLiteral("nowhere")));
    }

    void findDialogTellsWhenNothingIsFound()
    {
        // Started before any message can appear, so that the text ends up in prompts() and no box
        // waits for someone to answer it.
        msgbox::script::start();
        TextControl control;
        control.setText(QStringLiteral("alpha beta"));
        control.setSelectionStart(0);
        FindReplaceDialog dialog(control, false);
        dialog.findWhat->setText(QStringLiteral("beta"));
        dialog.onFindNext();
        QCOMPARE(control.selectedText(), QStringLiteral("beta"));
        dialog.findWhat->setText(QStringLiteral("gamma"));
        dialog.onFindNext();
        // Exactly one message is expected, which also shows that the successful search for "beta"
        // reported nothing.
        QCOMPARE(msgbox::script::prompts(), QStringList{QStringLiteral("Cannot find \"gamma\".")});
        msgbox::script::stop();
    }

    void fontAndParagraphDialogs()
    {
        TextControl control;
        control.setText(QStringLiteral("Menu"));
        control.selectAll();
        // The dialogs are never shown. They are filled from the current format, their widgets are
        // set directly, and the format they produce is merged back as a window would do on OK.
        FontDialog font(control.selectionFormat());
        // Entry 3 of the style list is bold italic; both properties are checked below.
        font.style->setCurrentIndex(3);
        font.size->setCurrentText(QStringLiteral("18"));
        control.mergeSelectionFormat(font.charFormat());
        QVERIFY(control.selectionFormat().fontItalic());
        QCOMPARE(control.selectionFormat().fontWeight(), int(QFont::Bold));
        QCOMPARE(control.selectionFormat().fontPointSize(), 18.0);
        ParagraphDialog paragraph(control.paragraphFormat(), false);
        paragraph.alignment->setCurrentIndex(2);
        paragraph.lineSpacing->setCurrentIndex(ParagraphDialog::Double);
        control.mergeParagraphFormat(paragraph.blockFormat());
        QCOMPARE(control.paragraphFormat().alignment() & Qt::AlignHorizontal_Mask, Qt::AlignRight);
        // Double spacing is stored as a proportional line height of 200 percent.
        QCOMPARE(control.paragraphFormat().lineHeight(), 200.0);
        QCOMPARE(control.undoKind(), EditKind::Formatting);
    }

    void tablesAtTheCaret()
    {
        TextControl control;
        control.setText(QStringLiteral("Seating"));
        control.setSelectionStart(-1);
        QVERIFY(control.canInsertTable());
        // A table needs at least one row and one column; a request for none is refused and changes
        // nothing.
        QVERIFY(!control.insertTable(0, 2));
        QVERIFY(control.insertTable(3, 2));
        // caretRow and caretColumn count from 1, whereas QTextTable's cellAt counts from 0. The
        // caret has moved into the new table's first cell.
        QCOMPARE(control.caretRow(), 1);
        QCOMPARE(control.caretColumn(), 1);
        QVERIFY(!control.canInsertTable()); // no table inside a table
        // Row and column changes keep this same table object, so the pointer holds until the last
        // deletion removes the table; it is not used after that.
        QTextTable *table = control.currentTable();
        control.setTextCursor(table->cellAt(1, 0).firstCursorPosition());
        QVERIFY(control.insertRows(true));
        QCOMPARE(table->rows(), 4);
        // The caret was placed in row index 1, which is row 2 here, and the inserted row leaves
        // that number unchanged.
        QCOMPARE(control.caretRow(), 2);
        QVERIFY(control.insertColumn(true));
        QCOMPARE(table->columns(), 3);
        control.setTextCursor(table->cellAt(1, 1).firstCursorPosition());
        QTest::keyClicks(&control, QStringLiteral("B"));
        QVERIFY(control.selectRow());
        QCOMPARE(control.selectionStart(), table->cellAt(1, 0).firstPosition());
        // The table has three columns by now, so the row ends with the cell at index 2.
        QCOMPARE(control.selectionStart() + control.selectionLength(), table->cellAt(1, 2).lastPosition());
        // Sets a plain caret in the cell again, as selectRow left the whole row selected.
        control.setTextCursor(table->cellAt(1, 1).firstCursorPosition());
        QVERIFY(control.selectCell());
        QCOMPARE(control.selectedText(), QStringLiteral("B"));
        QVERIFY(control.deleteColumn());
        QCOMPARE(table->columns(), 2);
        QVERIFY(control.deleteRows());
        QCOMPARE(table->rows(), 3);
        QVERIFY(control.selectTable());
        // With all rows selected this takes away the table itself, not just its contents.
        QVERIFY(control.deleteRows());
        QVERIFY(control.document().tables().isEmpty());
    }

    void picturesAsCharactersAndFixed()
    {
        QTemporaryDir dir;
        const QString path = dir.filePath(QStringLiteral("logo.png"));
        QFile file(path);
        QVERIFY(file.open(QIODevice::WriteOnly));
        file.write(pngBytes(96, 48, Qt::green));
        file.close();
        TextControl control;
        control.resize(800, 600);
        control.setText(QStringLiteral("Logo "));
        control.setSelectionStart(-1);
        control.insertPicture(path);
        // 96 by 48 pixels come out as 1440 by 720 twips, so a picture without a stated size takes
        // 15 twips a pixel.
        QVERIFY(dumpDocument(control.document()).contains(QLatin1String("[picture 1440x720")));
        control.verticalScrollBar()->setValue(control.verticalScrollBar()->maximum());
        control.insertFixedPicture(path, 1000, 1000 + control.scrollPositionY());
        const QList<FixedPicture> fixed = control.document().fixedPictures();
        QCOMPARE(fixed.size(), 1);
        QCOMPARE(fixed.first().x, 1000);
        // The control is given a distance down the whole document but the picture keeps its place
        // on its page, hence the remainder. On a page 10000 high, 12000 would become 2000.
        QCOMPARE(fixed.first().y, (1000 + control.scrollPositionY()) % control.document().pageGeometry().height);
        // A file that cannot be read is reported by an exception, not by a silent failure.
        QVERIFY_THROWS_EXCEPTION(Error, control.insertPicture(dir.filePath(QStringLiteral("missing.png"))));
    }

    void viewsAndZoom_data()
    {
        QTest::addColumn<int>("mode");
        QTest::newRow("normal") << 0;
        QTest::newRow("page layout") << 1;
        QTest::newRow("centred page") << 2;
    }

    void viewsAndZoom()
    {
        QFETCH(int, mode);
        TextControl control;
        control.resize(1200, 800);
        control.show();
        control.setViewMode(TextControl::ViewMode(mode));
        control.setZoom(50);
        const QRectF half = control.pageRectInView(1);
        control.setZoom(100);
        const QRectF full = control.pageRectInView(1);
        QCOMPARE(qRound(full.width()), qRound(half.width() * 2));
        // Normal view leaves out the margins: 12240 - 2880 = 9360 twips, or 624 pixels at 96 dpi.
        // The other two views show the full 12240, or 816 pixels.
        const qreal expected = (mode == 0 ? 12240 - 2880 : 12240) * control.logicalDpiX() / 1440.0;
        QCOMPARE(qRound(full.width()), qRound(expected));
        if (mode == 2)
            QVERIFY(qAbs(full.center().x() - control.viewport()->width() / 2.0) < 2);
        else
            QVERIFY(full.left() < 40);
        // Switching to a part that the document does not have is refused.
        QCOMPARE(control.setActivePart(Part::Header), false); // the document has none
    }

    // The format bar shows the format at the caret or of the selection and
    // puts what is chosen on it into the selection.
    void formatBarFollowsAndAppliesTheSelection()
    {
        TextControl control;
        FormatBar bar;
        bar.setControl(&control);
        control.resize(900, 700);
        control.show();
        // Needs at least two such families on the machine running the test. Names with a bracket
        // are those Qt shows with their foundry, and they would not compare equal to the plain
        // family name.
        QStringList families; // two that no other foundry shares
        for (int i = 0; i < bar.font->count() && families.size() < 2; ++i)
            if (!bar.font->itemText(i).contains(u'['))
                families << bar.font->itemText(i);
        QCOMPARE(families.size(), 2);
        const QString plain = families.at(0);
        const QString chosen = families.at(1);
        control.setText(QStringLiteral("Plain words\nRight"));
        // Changes the document's default and not the characters, so the text still has no font of
        // its own and the bar has to fall back on this one.
        control.activeText()->setDefaultFont(QFont(plain, 12));
        // Selects "words". In this text "Plain" is at 0 to 4, "words" at 6 to 10 and "Right"
        // starts at 12.
        control.setSelectionStart(6);
        control.setSelectionLength(5);
        bar.font->setCurrentFont(QFont(chosen));
        bar.size->setCurrentText(QStringLiteral("18"));
        QTest::mouseClick(bar.bold, Qt::LeftButton);
        // Alignment belongs to the paragraph, so it reaches "Plain" too, although only the second
        // word is selected.
        QTest::mouseClick(bar.alignCenter, Qt::LeftButton);
        control.setSelectionStart(14);
        QTest::mouseClick(bar.alignRight, Qt::LeftButton);

        // Returns a cursor, not a format, so the same helper gives both character and paragraph
        // format. The character format is that of the character before the position.
        auto formatAt = [&control](int position) {
            QTextCursor at(control.activeText());
            at.setPosition(position);
            return at;
        };
        const QTextCharFormat words = formatAt(8).charFormat();
        QCOMPARE(words.fontFamilies().toStringList().value(0), chosen);
        QCOMPARE(words.fontPointSize(), 18.0);
        QCOMPARE(words.fontWeight(), int(QFont::Bold));
        // Checks that the property is absent and not merely normal, so bold was applied to the
        // selection alone.
        QVERIFY(!formatAt(3).charFormat().hasProperty(QTextFormat::FontWeight));
        QCOMPARE(formatAt(3).blockFormat().alignment() & Qt::AlignHorizontal_Mask, Qt::AlignHCenter);
        QCOMPARE(formatAt(14).blockFormat().alignment() & Qt::AlignHorizontal_Mask, Qt::AlignRight);

        struct Shown
        {
            QString font, size;
            bool bold, center, right;
        };
        // Moves the caret and reads the bar straight after, without running the event loop, so the
        // bar has to follow the control at once.
        auto shownAt = [&](int position) {
            control.setSelectionStart(position);
            return Shown{bar.font->currentText(), bar.size->currentText(), bar.bold->isChecked(), bar.alignCenter->isChecked(),
                         bar.alignRight->isChecked()};
        };
        const Shown inWords = shownAt(8);
        QCOMPARE(inWords.font, chosen);
        QCOMPARE(inWords.size, QStringLiteral("18"));
        QVERIFY(inWords.bold && inWords.center && !inWords.right);
        // Text without a font of its own shows the default font, not the last
        // one shown.
        const Shown inPlain = shownAt(3);
        QCOMPARE(inPlain.font, plain);
        QCOMPARE(inPlain.size, QStringLiteral("12"));
        QVERIFY(!inPlain.bold && inPlain.center);
        const Shown inRight = shownAt(14);
        // Position 14 is in the second paragraph, so the buttons must drop the centring shown just
        // before.
        QVERIFY(!inRight.center && inRight.right && !bar.alignLeft->isChecked());
        QCOMPARE(control.text(), QStringLiteral("Plain words\nRight")); // showing changes nothing
    }

    // The status bar: the caret's page of the pages, its line on that page and
    // its column in that line, the zoom and insert or overwrite.
    void statusBarShowsWhereTheCaretIs()
    {
        TextControl control;
        StatusBar bar;
        bar.setControl(&control);
        control.resize(900, 700);
        control.show();
        // A page of 3 by 2 inches, small enough for twelve short paragraphs to need more than one
        // and for the long one to wrap.
        control.document().setPageGeometry({4320, 2880, 360, 360, 360, 360, 180, 180});
        QStringList paragraphs;
        for (int i = 1; i <= 12; ++i)
            paragraphs << QStringLiteral("Paragraph %1").arg(i);
        paragraphs[1] = QStringLiteral("A long paragraph that the narrow page wraps onto a second line and a third");
        control.setText(paragraphs.join(u'\n'));
        QVERIFY(control.pageCount() >= 2);
        auto shownAt = [&](int position) {
            control.setSelectionStart(position);
            return QStringList{bar.page->text(), bar.line->text(), bar.column->text()};
        };
        const QString pages = QString::number(control.pageCount());
        QCOMPARE(shownAt(0), QStringList({"Page 1 of " + pages, "Line 1", "Col 1"}));
        // Lines and columns count from 1, so four characters in is column 5.
        QCOMPARE(shownAt(4), QStringList({"Page 1 of " + pages, "Line 1", "Col 5"}));
        const QTextBlock wrapped = control.activeText()->findBlockByNumber(1);
        QVERIFY(wrapped.layout()->lineCount() >= 2);
        // textStart counts from the start of the block, so the block's own position is added.
        const int secondLine = wrapped.position() + wrapped.layout()->lineAt(1).textStart();
        QCOMPARE(shownAt(secondLine + 2), QStringList({"Page 1 of " + pages, "Line 3", "Col 3"}));
        const QTextBlock third = wrapped.next();
        QCOMPARE(shownAt(third.position()), QStringList({"Page 1 of " + pages, QStringLiteral("Line %1").arg(wrapped.layout()->lineCount() + 2),
                                                         "Col 1"}));
        // The first line of the second page is its line 1.
        QTextBlock onTwo = third;
        // Looks for the first paragraph that begins on page 2, since where the page breaks depends
        // on the fonts present.
        while (onTwo.isValid() && control.document().pageOfPosition(onTwo.position()) < 2)
            onTwo = onTwo.next();
        QVERIFY(onTwo.isValid());
        QCOMPARE(shownAt(onTwo.position() + 1), QStringList({"Page 2 of " + pages, "Line 1", "Col 2"}));

        QCOMPARE(bar.zoom->text(), QStringLiteral("100%"));
        QCOMPARE(bar.mode->text(), QStringLiteral("INS"));
        control.setZoom(150);
        control.setOverwriteMode(true);
        QCOMPARE(bar.zoom->text(), QStringLiteral("150%"));
        QCOMPARE(bar.mode->text(), QStringLiteral("OVR"));
        QTest::keyClick(&control, Qt::Key_End);
        // A block's length includes its paragraph end, which makes it equal to the column behind
        // the last character: "Paragraph 5" has 11 characters, length 12 and ends at Col 12.
        QCOMPARE(bar.column->text(), QStringLiteral("Col %1").arg(onTwo.length()));

        // Cells side by side stand on one line.
        control.setText(QStringLiteral("Top"));
        QVERIFY(control.insertTable(1, 2));
        QTest::keyClicks(&control, QStringLiteral("left"));
        QTest::keyClick(&control, Qt::Key_Tab);
        QTest::keyClicks(&control, QStringLiteral("ri"));
        QCOMPARE(control.caretColumn(), 2);
        QCOMPARE(bar.line->text(), QStringLiteral("Line 2"));
        QCOMPARE(bar.column->text(), QStringLiteral("Col 3"));
    }

    // The ruler's markers stand at the caret paragraph's indents, at any
    // zoom; dragging the left one moves the paragraph and keeps its first
    // line where it stood.
    void rulerShowsAndSetsTheIndents()
    {
        // Ruler and control share a window so that the layout gives them the same left edge and
        // width. The window takes ownership of both through the layout.
        QWidget window;
        auto *layout = new QVBoxLayout(&window);
        auto *ruler = new Ruler;
        auto *control = new TextControl;
        layout->addWidget(ruler);
        layout->addWidget(control);
        ruler->setControl(control);
        window.resize(1200, 800);
        window.show();
        // The markers depend on the final sizes, which are only settled once the window is on
        // screen.
        QVERIFY(QTest::qWaitForWindowExposed(&window));
        control->setViewMode(TextControl::ViewMode::PageLayout);
        control->setText(QStringLiteral("Indented\nFlush"));
        QTextBlockFormat indent;
        indent.setLeftMargin(LayoutUnits::toIndent(720));
        indent.setTextIndent(LayoutUnits::toIndent(360));
        control->setSelectionStart(0);
        control->mergeParagraphFormat(indent);
        const qreal pixelsPerTwip = control->logicalDpiX() / 1440.0;
        auto left = [ruler] { return ruler->markerX(Ruler::Marker::Left); };
        auto first = [ruler] { return ruler->markerX(Ruler::Marker::FirstLine); };
        const qreal indentedLeft = left();
        // The first line's indent is measured from the left indent, not from the margin: 360
        // twips, or 24 pixels at 96 dpi.
        QCOMPARE(qRound(first() - indentedLeft), qRound(360 * pixelsPerTwip));
        const qreal right = ruler->markerX(Ruler::Marker::Right);
        // Position 10 is in "Flush", which has no indents, so the left marker falls back by the
        // 720 twips while the right one stays.
        control->setSelectionStart(10);
        QCOMPARE(qRound(indentedLeft - left()), qRound(720 * pixelsPerTwip));
        QCOMPARE(qRound(ruler->markerX(Ruler::Marker::Right)), qRound(right));
        QCOMPARE(qRound(right - left()), qRound((12240 - 2880) * pixelsPerTwip));
        control->setZoom(200);
        QCOMPARE(qRound(ruler->markerX(Ruler::Marker::Right) - left()), qRound((12240 - 2880) * 2 * pixelsPerTwip));
        // The drag below converts twips to pixels for 100%, so the zoom has to be back at that
        // value.
        control->setZoom(100);

        control->setSelectionStart(0);
        const qreal firstLine = first();
        // Presses near the ruler's lower edge, where the left marker is caught and not the
        // first-line marker.
        const QPoint from(qRound(left()), ruler->height() - 4);
        QTest::mousePress(ruler, Qt::LeftButton, {}, from);
        // No mouse move is sent between press and release, so the release position alone has to
        // set the indent.
        QTest::mouseRelease(ruler, Qt::LeftButton, {}, from + QPoint(qRound(360 * pixelsPerTwip), 0));
        // 720 + 360 = 1080 twips. A drag lands on whole pixels, so an error of one pixel, 15 twips
        // at 96 dpi, is allowed.
        QVERIFY(qAbs(LayoutUnits::fromIndent(control->paragraphFormat().leftMargin()) - 1080) <= 1 / pixelsPerTwip);
        // The first line stood at 720 + 360 = 1080 before, so keeping it there means its own
        // indent shrinks to about 0 as the left one grows.
        QVERIFY(qAbs(first() - firstLine) <= 1);
        QVERIFY(qAbs(left() - from.x() - 360 * pixelsPerTwip) <= 1);
        QCOMPARE(control->text(), QStringLiteral("Indented\nFlush"));
    }
};

CELEBRIX_TEST_CLASS(tst_TextControl)
#include "tst_TextControl.moc"
