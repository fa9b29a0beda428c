#pragma once

#include <QDate>
#include <QDateTime>
#include <QLocale>
#include <QString>
#include <QTime>

// The user's date and time patterns in the Windows picture syntax the program
// computes its display formats from ("M/d/yy", "h:mm:ss tt"), and the
// conversion of those formats (with "n" for minutes, "AMPM", "AP", "tt") into
// Qt's pattern syntax for showing and reading values.
namespace userlocale {

// The short-date pattern of a locale, as a Windows picture.
QString ShortDatePattern(const QLocale &locale = QLocale());
// The long time pattern (with seconds) of a locale, as a Windows picture.
QString TimePattern(const QLocale &locale = QLocale());

// A Windows picture or a VB format ("MM/dd/yyyy", "h:nn AP", "h:mm AMPM")
// as a Qt pattern ("MM/dd/yyyy", "h:mm AP").
QString ToQtPattern(const QString &pattern);

QString Format(const QDate &date, const QString &pattern, const QLocale &locale = QLocale());
QString Format(const QTime &time, const QString &pattern, const QLocale &locale = QLocale());
QString Format(const QDateTime &dateTime, const QString &pattern, const QLocale &locale = QLocale());

// A moment as the "General Date" format writes it: the short date, then the
// long time when the time of day is not midnight; a time alone (on 30
// December 1899, the day 0 of the stored day counts) writes only the time.
QString GeneralDate(const QDateTime &dateTime, const QLocale &locale = QLocale());
// The moment a day count from 30 December 1899 stands for, to the second, as
// the Windows editions and their Jet files keep dates: the whole part counts
// the days (back from that day when negative) and the fraction is the time of
// that day either way. An invalid QDateTime outside the years 100 to 9999
// (and for infinities and NaN). The clock time is the same in either time
// spec: it is set, not reached by adding seconds across a change of the
// clocks.
QDateTime FromDayCount(double days, Qt::TimeSpec spec = Qt::LocalTime);
bool IsDayCountInRange(double days);

// Reads a date or time typed in the given pattern; an invalid value when the
// text does not match. Two-digit years fall in 1930 to 2029.
QDate ParseDate(const QString &text, const QString &pattern, const QLocale &locale = QLocale());
QTime ParseTime(const QString &text, const QString &pattern, const QLocale &locale = QLocale());

} // namespace userlocale
