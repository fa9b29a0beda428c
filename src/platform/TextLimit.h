#pragma once

#include <QString>

class QLineEdit;
class QPlainTextEdit;
class QWidget;

// Length limits of text boxes counted in characters as the database counts
// them (code points), so that a character outside the basic plane, such as
// an emoji, is never cut in half at the limit.
namespace textlimit {

// The number of characters of the text.
int length(const QString &text);
// The text cut to at most that many characters, whole characters only.
QString cut(const QString &text, int characters);

// The box keeps at most that many characters, whatever is typed, pasted or
// set from code; 0 lifts the limit. A second call replaces the first.
void apply(QLineEdit *box, int characters);
void apply(QPlainTextEdit *box, int characters);
// The limit set on the box, 0 for none.
int limitOf(const QWidget *box);

} // namespace textlimit
