/*
 * Translates date and time patterns between Qt's letters and the Windows and VB ones, and formats
 * and reads values with them. Patterns taken from a QLocale go through windowsFromQt; each pattern
 * used to show or read a value goes back through ToQtPattern, which remembers its last conversion
 * per thread. Both converters walk the text run by run, copying quoted parts apart so that their
 * letters are not taken for fields. Day counts are turned into moments separately, from the fixed
 * day zero.
 */
#include "userlocale.h"

#include <QRegularExpression>

#include <cmath>

namespace userlocale {

namespace {

// Counts the equal characters from pos on. The result is at least 1, so loops that advance by it
// come to an end.
int runLength(const QString &s, int pos)
{
    int n = 1;
    while (pos + n < s.size() && s[pos + n] == s[pos])
        ++n;
    return n;
}

// Qt's own pattern letters turned into the Windows picture: the AM/PM marker
// becomes "tt"; time-zone names and milliseconds have no Windows letter.
QString windowsFromQt(const QString &qt)
{
    QString out;
    for (int i = 0; i < qt.size();) {
        const QChar c = qt[i];
        if (c == u'\'') {
            int end = i + 1;
            while (end < qt.size() && qt[end] != u'\'')
                ++end;
            // Copied with its quotes, so the letters inside stay untranslated. An unclosed quote
            // runs to the end of the text, where mid stops by itself.
            out += qt.mid(i, end - i + 1);
            i = end + 1;
            continue;
        }
        const int n = runLength(qt, i);
        if (c == u'A' || c == u'a') {
            out += QStringLiteral("tt");
            // "AP" and "ap" use up two letters, a lone "A" or "a" one; each becomes a single "tt".
            i += (i + 1 < qt.size() && (qt[i + 1] == u'P' || qt[i + 1] == u'p')) ? 2 : 1;
            continue;
        }
        if (c == u't' || c == u'z') {
            // The separator before the dropped field goes with it: "HH:mm:ss t" becomes
            // "HH:mm:ss", and "ss.zzz" becomes "ss".
            while (out.endsWith(u' ') || out.endsWith(u'.'))
                out.chop(1);
            i += n;
            continue;
        }
        out += qt.mid(i, n);
        i += n;
    }
    return out.trimmed();
}

bool startsWithAt(const QString &s, int pos, const char *token, Qt::CaseSensitivity cs = Qt::CaseSensitive)
{
    const QString t = QString::fromLatin1(token);
    // Near the end of s, mid returns a shorter text that cannot equal the token, so callers need
    // no bounds check.
    return s.mid(pos, t.size()).compare(t, cs) == 0;
}

void appendLiteral(QString &out, QChar c)
{
    if (c.isLetter())
        out += u'\'' + QString(c) + u'\'';
    else if (c == u'\'')
        out += QStringLiteral("''");
    else
        out += c;
}

} // namespace

QString ShortDatePattern(const QLocale &locale)
{
    return windowsFromQt(locale.dateFormat(QLocale::ShortFormat));
}

QString TimePattern(const QLocale &locale)
{
    return windowsFromQt(locale.timeFormat(QLocale::LongFormat));
}

namespace {
QString convertToQtPattern(const QString &p);
} // namespace

QString ToQtPattern(const QString &pattern)
{
    // A list formats thousands of cells with one pattern: the last one
    // converted is kept (per thread, as the formats may run on any).
    thread_local QString lastPattern, lastQtPattern;
    // On a thread's first call an empty pattern already equals lastPattern; the null test makes
    // the conversion run all the same.
    if (pattern != lastPattern || lastQtPattern.isNull()) {
        lastQtPattern = convertToQtPattern(pattern);
        lastPattern = pattern;
    }
    return lastQtPattern;
}

namespace {

QString convertToQtPattern(const QString &p)
{
    QString out;
    bool afterHour = false; // VB reads "m" after an hour as minutes
    for (int i = 0; i < p.size();) {
        const QChar c = p[i];
        if (c == u'\'' || c == u'"') {
            int end = i + 1;
            QString literal;
            while (end < p.size() && p[end] != c)
                literal += p[end++];
            // An empty literal is dropped, because Qt reads two quotes in a row as one quote
            // character to print. For the same reason a quote inside a double-quoted literal is
            // doubled.
            if (!literal.isEmpty()) {
                literal.replace(QStringLiteral("'"), QStringLiteral("''"));
                out += u'\'' + literal + u'\'';
            }
            i = end + 1;
            continue;
        }
        // A backslash makes the next character literal. One at the very end has nothing to escape
        // and is handled as an ordinary character below.
        if (c == u'\\' && i + 1 < p.size()) {
            appendLiteral(out, p[i + 1]);
            i += 2;
            continue;
        }
        // The markers are tested before single letters, and the longer ones before "AP". Otherwise
        // the "M" in "AM/PM" would be taken for a month.
        if (startsWithAt(p, i, "AMPM", Qt::CaseInsensitive)) {
            out += QStringLiteral("AP");
            i += 4;
            continue;
        }
        if (startsWithAt(p, i, "AM/PM")) {
            out += QStringLiteral("AP");
            i += 5;
            continue;
        }
        if (startsWithAt(p, i, "am/pm")) {
            out += QStringLiteral("ap");
            i += 5;
            continue;
        }
        if (startsWithAt(p, i, "A/P")) {
            out += QStringLiteral("AP");
            i += 3;
            continue;
        }
        if (startsWithAt(p, i, "a/p")) {
            out += QStringLiteral("ap");
            i += 3;
            continue;
        }
        if (startsWithAt(p, i, "AP") || startsWithAt(p, i, "ap")) {
            out += p.mid(i, 2);
            i += 2;
            continue;
        }
        const int n = runLength(p, i);
        switch (c.unicode()) {
        case u'd':
            out += QString(qMin(n, 4), u'd');
            afterHour = false;
            break;
        case u'M':
            out += QString(qMin(n, 4), u'M');
            afterHour = false;
            break;
        case u'y':
            // One or two letters give the two-digit year, three or more the full one.
            out += n >= 3 ? QStringLiteral("yyyy") : QStringLiteral("yy");
            afterHour = false;
            break;
        case u'h':
        case u'H':
            out += QString(qMin(n, 2), c);
            afterHour = true;
            break;
        case u'n':
            out += QString(qMin(n, 2), u'm');
            afterHour = false;
            break;
        case u'm': {
            // Separators leave afterHour alone, so in "h:mm" the flag set by "h" is still on at
            // "mm", which becomes minutes. In "mm:ss" no hour came before, but the colon that
            // follows decides for minutes. In "m/d" neither holds, and "m" becomes the month "M".
            const bool minutes = afterHour || (i + n < p.size() && p.mid(i + n).trimmed().startsWith(u':'));
            out += QString(qMin(n, minutes ? 2 : 4), minutes ? u'm' : u'M');
            afterHour = false;
            break;
        }
        case u's':
            out += QString(qMin(n, 2), u's');
            afterHour = false;
            break;
        case u't':
            // A run of any length is one marker, so "t" and "tt" both give "AP".
            out += QStringLiteral("AP");
            break;
        default:
            for (int k = 0; k < n; ++k)
                appendLiteral(out, c);
            break;
        }
        i += n;
    }
    return out;
}

} // namespace

QString Format(const QDate &date, const QString &pattern, const QLocale &locale)
{
    return date.isValid() ? locale.toString(date, ToQtPattern(pattern)) : QString();
}

QString Format(const QTime &time, const QString &pattern, const QLocale &locale)
{
    return time.isValid() ? locale.toString(time, ToQtPattern(pattern)) : QString();
}

QString Format(const QDateTime &dateTime, const QString &pattern, const QLocale &locale)
{
    return dateTime.isValid() ? locale.toString(dateTime, ToQtPattern(pattern)) : QString();
}

namespace {
const QDate DayZero(1899, 12, 30);
constexpr qint64 SecondsPerDay = 24 * 60 * 60;
} // namespace

QString GeneralDate(const QDateTime &dateTime, const QLocale &locale)
{
    if (!dateTime.isValid())
        return {};
    const QTime time = dateTime.time();
    // Midnight on day zero has no time to show, so a stored 0 is written as the date.
    if (dateTime.date() == DayZero && time != QTime(0, 0))
        return Format(time, TimePattern(locale), locale);
    const QString date = Format(dateTime.date(), ShortDatePattern(locale), locale);
    return time == QTime(0, 0) ? date : date + QLatin1Char(' ') + Format(time, TimePattern(locale), locale);
}

bool IsDayCountInRange(double days)
{
    // The dates a planner can hold: 1 January 100 to 31 December 9999.
    return std::isfinite(days) && days >= -657434.0 && days < 2958466.0;
}

QDateTime FromDayCount(double days, Qt::TimeSpec spec)
{
    if (!IsDayCountInRange(days))
        return {}; // a damaged value reads as none rather than as an undefined conversion
    // trunc cuts toward zero and fabs drops the sign, so -1.25 gives day -1 and 0.25 of a day: 29
    // December 1899, 06:00. Rounding down with floor would give the day before.
    const double whole = std::trunc(days);
    qint64 seconds = std::llround(std::fabs(days - whole) * SecondsPerDay);
    QDate date = DayZero.addDays(qint64(whole));
    // A fraction a hair short of a whole day rounds to the next midnight.
    if (seconds >= SecondsPerDay) {
        // For 0.999999999 the rounding gives 86400 seconds. QTime::addSecs would wrap that to
        // 00:00 of the same day, a whole day early, so the day is carried here.
        seconds -= SecondsPerDay;
        date = date.addDays(1);
    }
    return QDateTime(date, QTime(0, 0).addSecs(int(seconds)), spec);
}

QDate ParseDate(const QString &text, const QString &pattern, const QLocale &locale)
{
    // People type "2/7/27" where the pattern shows "MM/dd/yyyy": try the
    // pattern, then with one-letter month and day, then with a short year.
    const QString qtPattern = ToQtPattern(pattern);
    QString single = qtPattern;
    // The look-arounds match exactly two letters, so the name forms "MMM" and "MMMM" are left
    // whole; the day pattern does the same for "ddd" and "dddd".
    static const QRegularExpression twoDigitMonth(QStringLiteral("(?<!M)MM(?!M)"));
    static const QRegularExpression twoDigitDay(QStringLiteral("(?<!d)dd(?!d)"));
    single.replace(twoDigitMonth, QStringLiteral("M")).replace(twoDigitDay, QStringLiteral("d"));
    QStringList candidates{qtPattern, single};
    // The loop runs over a copy because it appends to candidates. "MM/dd/yyyy" yields, in this
    // order, "MM/dd/yyyy", "M/d/yyyy", "MM/dd/yy" and "M/d/yy"; the first that fits wins.
    for (const QString &candidate : QStringList(candidates)) {
        if (candidate.contains(QStringLiteral("yyyy")))
            candidates << QString(candidate).replace(QStringLiteral("yyyy"), QStringLiteral("yy"));
    }
    const QString trimmed = text.trimmed();
    for (const QString &candidate : std::as_const(candidates)) {
        QDate date = locale.toDate(trimmed, candidate);
        if (!date.isValid())
            continue;
        // Qt puts two-digit years in the 1900s. "2/7/27" is read as 1927 and moved to 2027, while
        // a year typed as 30 stays 1930. Years typed in full are left as they are.
        if (!candidate.contains(QStringLiteral("yyyy")) && date.year() < 1930)
            date = date.addYears(100);
        return date;
    }
    return {};
}

QTime ParseTime(const QString &text, const QString &pattern, const QLocale &locale)
{
    // Unlike ParseDate, this tries the one pattern only; text that does not fit it gives an
    // invalid time.
    return locale.toTime(text.trimmed(), ToQtPattern(pattern));
}

} // namespace userlocale
