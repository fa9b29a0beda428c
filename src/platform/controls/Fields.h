#pragma once

#include "Currency.h"

#include <QDate>
#include <QLineEdit>
#include <QLocale>
#include <QTime>

#include <limits>
#include <optional>

class QCalendarWidget;

namespace controls {

// Edit fields for the values the screens keep: dates and times that may be
// empty, whole numbers, decimals and money, shown in the user's formats.
// Formats are written in the program's own syntax ("MM/dd/yyyy", "h:nn AP")
// and may change at run time. What the user types is read by
// controls::TextValue, as everywhere else. A field never writes anything
// itself: its page commits it on leave (controls::Validation) and reads the
// value there.

// The field's whole text is selected whenever it takes the focus, by mouse
// as well as by keyboard.
void selectOnEntry(QLineEdit *field, bool select = true);

class DateField : public QLineEdit
{
    Q_OBJECT
public:
    explicit DateField(QWidget *parent = nullptr);

    void setDisplayFormat(const QString &pattern);
    const QString &displayFormat() const { return m_format; }

    // Invalid when the field is blank or its text is not a date (see
    // TextValue::toDate for the forms it reads).
    QDate date() const;
    // An invalid date empties the field.
    void setDate(const QDate &date);
    bool isBlank() const { return text().trimmed().isEmpty(); }
    // Blank, or a date in the field's format.
    bool isValidText() const { return isBlank() || date().isValid(); }

    void showCalendar();

    // Never narrower than a date in the field's format beside the calendar button.
    QSize minimumSizeHint() const override;

signals:
    // The user picked a date from the calendar.
    void datePicked(const QDate &date);

protected:
    void focusOutEvent(QFocusEvent *event) override;

private:
    QString m_format = QStringLiteral("MM/dd/yyyy");
};

class TimeField : public QLineEdit
{
    Q_OBJECT
public:
    explicit TimeField(QWidget *parent = nullptr);

    void setDisplayFormat(const QString &pattern);
    const QString &displayFormat() const { return m_format; }

    QTime time() const;
    void setTime(const QTime &time);
    bool isBlank() const { return text().trimmed().isEmpty(); }
    bool isValidText() const { return isBlank() || time().isValid(); }

    // Reads a time as people type it (TextValue::toTime).
    static QTime parse(const QString &text, const QString &pattern, const QLocale &locale = QLocale());

    // Never narrower than a time in the field's format.
    QSize minimumSizeHint() const override;

protected:
    void focusOutEvent(QFocusEvent *event) override;

private:
    QString m_format = QStringLiteral("h:nn AP");
};

// A whole number within a range; blank reads as 0. Group separators and the
// currency symbol may be typed ("30,000", "$120").
class NumberField : public QLineEdit
{
    Q_OBJECT
public:
    explicit NumberField(QWidget *parent = nullptr);

    void setRange(qint64 minimum, qint64 maximum);
    qint64 minimum() const { return m_min; }
    qint64 maximum() const { return m_max; }

    qint64 value() const;
    void setValue(qint64 value);
    bool isBlank() const { return text().trimmed().isEmpty(); }
    // A number (not blank) within the range.
    bool isValidValue() const;

private:
    qint64 m_min = std::numeric_limits<int>::min();
    qint64 m_max = std::numeric_limits<int>::max();
};

// A decimal number with a fixed count of decimals, in the user's separators.
class DecimalField : public QLineEdit
{
    Q_OBJECT
public:
    explicit DecimalField(QWidget *parent = nullptr);

    void setDecimals(int decimals);
    int decimals() const { return m_decimals; }
    double value() const;
    void setValue(double value);
    bool isBlank() const { return text().trimmed().isEmpty(); }
    bool isValidValue() const;

protected:
    void focusOutEvent(QFocusEvent *event) override;

private:
    int m_decimals = 2;
};

// Money: shown with the locale's currency format, typed with or without the
// symbol and group separators. valueChanged comes for every change of the
// amount, the user's typing and setValue from code alike.
class CurrencyField : public QLineEdit
{
    Q_OBJECT
public:
    explicit CurrencyField(QWidget *parent = nullptr);

    Currency value() const; // blank or unreadable reads as 0
    void setValue(Currency value);
    // For amounts that may be missing (Null): blank reads as none, none
    // shows blank; unreadable text reads as none too (check isValidValue).
    std::optional<Currency> amount() const;
    void setAmount(const std::optional<Currency> &amount);
    bool isBlank() const { return text().trimmed().isEmpty(); }
    bool isValidValue() const;

    static QString format(Currency value, const QLocale &locale = QLocale());

signals:
    void valueChanged();

protected:
    void focusInEvent(QFocusEvent *event) override;
    void focusOutEvent(QFocusEvent *event) override;
};

} // namespace controls
