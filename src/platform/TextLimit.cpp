/*
 * Holds text boxes to a limit counted in code points, while Qt counts UTF-16 units. Each apply
 * stores the limit as a property of the box, cuts the text already there and connects one
 * textChanged handler. That handler reads the property at every change, cuts text that is too long
 * and puts the cursor back.
 */
#include "TextLimit.h"

#include <QLineEdit>
#include <QPlainTextEdit>
#include <QPointer>
#include <QTextCursor>

namespace textlimit {

namespace {

constexpr const char *LimitProperty = "celebrixCharacterLimit";

// Whole characters of the text, a lone half of a pair counted as one.
bool tooLong(const QString &text, int characters)
{
    // A high half at the end fails the test even when the count is within the limit.
    return characters > 0 && (length(text) > characters || (!text.isEmpty() && text.back().isHighSurrogate()));
}

// The position in the new text that matches a cursor position in the old one.
int keptPosition(int position, const QString &kept)
{
    position = std::min(position, int(kept.size()));
    // Between the two halves of a pair the cursor steps back before it: position 2 in "a" plus an
    // emoji becomes 1.
    if (position > 0 && position < kept.size() && kept.at(position).isLowSurrogate())
        --position;
    return position;
}

} // namespace

int length(const QString &text)
{
    // "a" and an emoji are 3 units but 2 characters.
    int n = 0;
    for (int i = 0; i < text.size(); ++i, ++n)
        if (text.at(i).isHighSurrogate() && i + 1 < text.size() && text.at(i + 1).isLowSurrogate())
            ++i;
    return n;
}

QString cut(const QString &text, int characters)
{
    int units = 0;
    for (int n = 0; n < characters && units < text.size(); ++n) {
        if (text.at(units).isHighSurrogate()) {
            if (units + 1 < text.size() && text.at(units + 1).isLowSurrogate())
                units += 2;
            else
                break; // a lone half is no character
        } else {
            ++units;
        }
    }
    return text.left(units);
}

int limitOf(const QWidget *box)
{
    // An unset property is an invalid QVariant, which toInt turns into 0.
    return box->property(LimitProperty).toInt();
}

void apply(QLineEdit *box, int characters)
{
    // Stored before the text is touched, because setText can run a handler connected earlier,
    // which reads the limit from here.
    box->setProperty(LimitProperty, characters);
    // Qt's own limit counts units: leave it room for two per character and cut
    // by characters here.
    box->setMaxLength(characters > 0 ? std::min(2 * characters, 32767) : 32767);
    if (tooLong(box->text(), characters))
        box->setText(cut(box->text(), characters));
    // A second connection is not needed: the first handler finds the new limit in the property.
    if (box->property("celebrixLimitHooked").toBool())
        return;
    box->setProperty("celebrixLimitHooked", true);
    QObject::connect(box, &QLineEdit::textChanged, box, [box](const QString &text) {
        const int limit = box->property(LimitProperty).toInt();
        if (!tooLong(text, limit))
            return;
        const int cursor = box->cursorPosition();
        const QString kept = cut(text, limit);
        // This emits textChanged again; the nested call finds the text within the limit and
        // returns, so the recursion ends there.
        box->setText(kept);
        box->setCursorPosition(keptPosition(cursor, kept));
    });
}

void apply(QPlainTextEdit *box, int characters)
{
    box->setProperty(LimitProperty, characters);
    if (tooLong(box->toPlainText(), characters))
        box->setPlainText(cut(box->toPlainText(), characters));
    if (box->property("celebrixLimitHooked").toBool())
        return;
    box->setProperty("celebrixLimitHooked", true);
    QObject::connect(box, &QPlainTextEdit::textChanged, box, [box] {
        const int limit = box->property(LimitProperty).toInt();
        const QString text = box->toPlainText();
        if (!tooLong(text, limit))
            return;
        // Read before setPlainText, which resets the cursor.
        const int position = box->textCursor().position();
        const QString kept = cut(text, limit);
        box->setPlainText(kept);
        QTextCursor cursor = box->textCursor();
        cursor.setPosition(keptPosition(position, kept));
        box->setTextCursor(cursor);
    });
}

} // namespace textlimit
