/*
 * Builds the guest list's texts from name parts, without touching the database. Blanks are joined
 * in first and trimmed afterwards, so missing parts mostly leave no gap.
 */
#include "GuestText.h"

#include "domain/NameText.h"

#include <QRegularExpression>

namespace GuestText {

using NameText::TrimBlanks;

namespace {
// Removes only trailing blanks, not other white space, and keeps leading ones.
QString trimEnd(const QString &text)
{
    qsizetype n = text.size();
    while (n > 0 && text[n - 1] == QLatin1Char(' '))
        --n;
    return text.left(n);
}
} // namespace

QString FamilyListText(const QString &lastName, const QString &suffix, const QString &firstName, const std::optional<Partner> &partner)
{
    // Each blank is added before trimming, so it vanishes with an empty part: without a suffix the
    // result is "Smith, John", not "Smith , John".
    QString text = lastName + trimEnd(QLatin1Char(' ') + suffix) + QLatin1Char(',') + trimEnd(QLatin1Char(' ') + firstName);
    if (partner) {
        text += QStringLiteral(" and ") + partner->firstName;
        if (partner->lastName != lastName)
            text += QLatin1Char(' ') + partner->lastName;
    }
    return text;
}

QString CompanionFirstName(const QString &title, const QString &firstName)
{
    return TrimBlanks(QStringLiteral("Guest Of ") + TrimBlanks(title) + QLatin1Char(' ') + TrimBlanks(firstName));
}

QString CompanionLastName(const QString &lastName, const QString &suffix)
{
    // The outer trim drops the joining blank when either part is empty.
    return TrimBlanks(TrimBlanks(lastName) + QLatin1Char(' ') + TrimBlanks(suffix));
}

QString PlaceholderChildName(int number)
{
    return QStringLiteral("Child %1").arg(number);
}

bool IsPlaceholderChildName(const QString &firstName)
{
    // "Child 12" matches, "Child Anna" does not.
    static const QRegularExpression placeholder(QStringLiteral("^Child \\d+$"));
    const QString name = TrimBlanks(firstName);
    return name.isEmpty() || placeholder.match(name).hasMatch();
}

} // namespace GuestText
