/*
 * Implements line edits for dates, times, whole numbers, decimals and currency amounts whose value
 * lives only in the text: reading parses it again through TextValue, and setting writes it back
 * formatted. Readable text is rewritten in the field's own form when focus leaves, except in the
 * whole-number field; unreadable text stays as typed. Date and time fields also derive their least
 * width from the current pattern, so a pattern change must trigger a new layout.
 */
#include "Fields.h"

#include "LabelledName.h"
#include "TextValue.h"
#include "userlocale.h"

#include <QCalendarWidget>
#include <QFocusEvent>
#include <QPainter>
#include <QRegularExpressionValidator>
#include <QTimer>
#include <QVBoxLayout>

#include <cmath>

namespace controls {

namespace {

// A small calendar sheet for the field's drop button.
QIcon calendarIcon()
{
    QPixmap pm(16, 16);
    pm.fill(Qt::transparent);
    QPainter p(&pm);
    p.setPen(QColor(60, 60, 60));
    p.setBrush(Qt::white);
    p.drawRect(1, 2, 13, 12);
    p.fillRect(2, 3, 12, 3, QColor(192, 57, 43));
    p.setPen(QColor(90, 90, 90));
    // Twelve dots stand for the days: rows at y 8, 10 and 12, columns at x 3, 6, 9 and 12, below
    // the strip that fills y 3 to 5.
    for (int y = 8; y <= 12; y += 2)
        for (int x = 3; x <= 12; x += 3)
            p.drawPoint(x, y);
    return QIcon(pm);
}

// Selects the field's text once the click or key that gave it the focus has
// been handled (a click would otherwise place the cursor and deselect).
class EntrySelection : public QObject
{
public:
    using QObject::QObject;
    bool eventFilter(QObject *watched, QEvent *event) override
    {
        if (event->type() == QEvent::FocusIn)
            if (auto *field = qobject_cast<QLineEdit *>(watched))
                QTimer::singleShot(0, field, [field] {
                    // The focus may have moved on before the zero timer fires. With the field as
                    // its context, the timer does nothing once the field is destroyed.
                    if (field->hasFocus())
                        field->selectAll();
                });
        return false;
    }
};

// Characters a money or number field lets through: digits, signs, the
// locale's separators and currency symbol.
QRegularExpression numberCharacters(const QLocale &locale)
{
    // Escaped because the symbols land inside a character class, where a bare "-" or "]" would
    // change its meaning. The pattern limits characters, not their order: "1-2(" passes, so the
    // value still has to be checked by parsing.
    QString extra = QRegularExpression::escape(locale.groupSeparator() + locale.decimalPoint() + locale.negativeSign() +
                                               locale.currencySymbol(QLocale::CurrencySymbol));
    if (locale.language() == QLocale::C)
        extra += QStringLiteral("\\$");
    return QRegularExpression(QStringLiteral("[\\d\\s.,()+\\-%1]*").arg(extra));
}

// The least size of a line box that shows the text whole: the box's own
// least width holds one character beside its frame, margins and buttons.
QSize leastSizeShowing(const QLineEdit *box, QSize least, const QString &text)
{
    // Swaps the one widest character in the hint for the text's real width: a least width of 40
    // with a widest character of 20 and a text of 70 gives 40 - 20 + 70 + 2 = 92.
    const QFontMetrics metrics = box->fontMetrics();
    // The text and the cursor after it.
    const int width = least.width() - metrics.maxWidth() + metrics.horizontalAdvance(text) + 2;
    return least.expandedTo(QSize(width, least.height()));
}

} // namespace

// Safe to repeat: an existing filter is found among the field's children, so a second one is never
// added here. The cast is dynamic_cast because EntrySelection has no Q_OBJECT. Deleting the filter
// also uninstalls it, and the loop must return straight after, since the delete changes the list
// being walked.
void selectOnEntry(QLineEdit *field, bool select)
{
    for (QObject *child : field->children())
        if (auto *existing = dynamic_cast<EntrySelection *>(child)) {
            if (!select)
                delete existing;
            return;
        }
    if (select)
        field->installEventFilter(new EntrySelection(field));
}

// ---------------------------------------------------------------- DateField

DateField::DateField(QWidget *parent) : QLineEdit(parent)
{
    nameAfterLabel(this);
    QAction *drop = addAction(calendarIcon(), QLineEdit::TrailingPosition);
    drop->setToolTip(tr("Choose a date"));
    connect(drop, &QAction::triggered, this, &DateField::showCalendar);
}

void DateField::setDisplayFormat(const QString &pattern)
{
    // Read before the pattern changes: "03/04/2026" is 3 April under dd/MM/yyyy but would turn
    // into 4 March if read after a switch to MM/dd/yyyy.
    const QDate current = date();
    m_format = pattern;
    if (current.isValid())
        setDate(current);
    updateGeometry();
}

QSize DateField::minimumSizeHint() const
{
    // A Wednesday in September with a two-digit day: the longest names.
    return leastSizeShowing(this, QLineEdit::minimumSizeHint(), userlocale::Format(QDate(2026, 9, 30), m_format));
}

QDate DateField::date() const
{
    return isBlank() ? QDate() : TextValue::toDate(text(), m_format);
}

void DateField::setDate(const QDate &date)
{
    setText(userlocale::Format(date, m_format));
}

// The popup deletes itself on closing. A click writes the date and closes the popup before
// datePicked goes out, so receivers find the field already updated; closing without a click leaves
// the text alone. setDate called from code does not emit datePicked.
void DateField::showCalendar()
{
    auto *popup = new QFrame(this, Qt::Popup);
    popup->setAttribute(Qt::WA_DeleteOnClose);
    popup->setFrameShape(QFrame::Box);
    auto *layout = new QVBoxLayout(popup);
    layout->setContentsMargins(1, 1, 1, 1);
    auto *calendar = new QCalendarWidget(popup);
    calendar->setGridVisible(true);
    if (date().isValid())
        calendar->setSelectedDate(date());
    layout->addWidget(calendar);
    connect(calendar, &QCalendarWidget::clicked, this, [this, popup](const QDate &picked) {
        setDate(picked);
        popup->close();
        emit datePicked(picked);
    });
    popup->move(mapToGlobal(QPoint(0, height())));
    popup->show();
    calendar->setFocus();
}

void DateField::focusOutEvent(QFocusEvent *event)
{
    // A readable date is shown again in the field's own format.
    if (const QDate d = date(); d.isValid())
        setDate(d);
    QLineEdit::focusOutEvent(event);
}

// ---------------------------------------------------------------- TimeField

TimeField::TimeField(QWidget *parent) : QLineEdit(parent)
{
    nameAfterLabel(this);
}

// As with dates, the time is read under the old pattern and rewritten under the new one;
// unreadable text is left as it is.
void TimeField::setDisplayFormat(const QString &pattern)
{
    const QTime current = time();
    m_format = pattern;
    if (current.isValid())
        setTime(current);
    updateGeometry();
}

QSize TimeField::minimumSizeHint() const
{
    // 22:58:58 keeps two digits in the hour on either clock, as it becomes 10:58:58 in a
    // twelve-hour pattern.
    return leastSizeShowing(this, QLineEdit::minimumSizeHint(), userlocale::Format(QTime(22, 58, 58), m_format));
}

QTime TimeField::time() const
{
    return isBlank() ? QTime() : parse(text(), m_format);
}

void TimeField::setTime(const QTime &time)
{
    setText(userlocale::Format(time, m_format));
}

QTime TimeField::parse(const QString &text, const QString &pattern, const QLocale &locale)
{
    return TextValue::toTime(text, pattern, locale);
}

void TimeField::focusOutEvent(QFocusEvent *event)
{
    // Rewritten before the base class runs, because that is where editingFinished is emitted; its
    // receivers then see the formatted time.
    if (const QTime t = time(); t.isValid())
        setTime(t);
    QLineEdit::focusOutEvent(event);
}

// -------------------------------------------------------------- NumberField

NumberField::NumberField(QWidget *parent) : QLineEdit(parent)
{
    nameAfterLabel(this);
    // The permitted separators and symbol are those of the default locale at construction; a later
    // change of locale does not reach this validator.
    setValidator(new QRegularExpressionValidator(numberCharacters(QLocale()), this));
    setAlignment(Qt::AlignRight | Qt::AlignVCenter);
}

// Neither the current text nor setValue is clamped to the range; only isValidValue compares
// against it, both ends included.
void NumberField::setRange(qint64 minimum, qint64 maximum)
{
    m_min = minimum;
    m_max = maximum;
}

qint64 NumberField::value() const
{
    // Unreadable text also gives 0, so callers that must tell it from a typed 0 need isValidValue.
    return TextValue::toWholeNumber(text()).value_or(0);
}

void NumberField::setValue(qint64 value)
{
    setText(QString::number(value));
}

bool NumberField::isValidValue() const
{
    const auto v = TextValue::toWholeNumber(text());
    return v && *v >= m_min && *v <= m_max;
}

// ------------------------------------------------------------- DecimalField

DecimalField::DecimalField(QWidget *parent) : QLineEdit(parent)
{
    nameAfterLabel(this);
    setAlignment(Qt::AlignRight | Qt::AlignVCenter);
}

// Text already shown keeps its digits until the next setValue or loss of focus.
void DecimalField::setDecimals(int decimals)
{
    m_decimals = decimals;
}

double DecimalField::value() const
{
    return TextValue::toNumber(text()).value_or(0.0);
}

void DecimalField::setValue(double value)
{
    setText(QLocale().toString(value, 'f', m_decimals));
}

bool DecimalField::isValidValue() const
{
    return TextValue::toNumber(text()).has_value();
}

void DecimalField::focusOutEvent(QFocusEvent *event)
{
    // Rounds the value itself, not just its display, as the text is the only store: with 2
    // decimals, a typed 3.14159 reads back as 3.14 afterwards.
    if (isValidValue())
        setValue(value());
    QLineEdit::focusOutEvent(event);
}

// ------------------------------------------------------------ CurrencyField

CurrencyField::CurrencyField(QWidget *parent) : QLineEdit(parent)
{
    nameAfterLabel(this);
    setAlignment(Qt::AlignRight | Qt::AlignVCenter);
    // textEdited fires for the user's edits only, so setValue and setAmount emit valueChanged
    // themselves, while the rewrites on focus changes stay silent.
    connect(this, &QLineEdit::textEdited, this, &CurrencyField::valueChanged);
}

QString CurrencyField::format(Currency value, const QLocale &locale)
{
    return currencyText(value, locale);
}

Currency CurrencyField::value() const
{
    return TextValue::toCurrency(text()).value_or(Currency());
}

void CurrencyField::setValue(Currency value)
{
    // A focused field gets the plain two-decimal form used for editing, any other the currency
    // form. The signal follows even when the amount is unchanged.
    setText(hasFocus() ? QLocale().toString(value.rounded(2).toDouble(), 'f', 2) : format(value));
    emit valueChanged();
}

// Empty for a blank field and for unreadable text alike, whereas value() turns unreadable text
// into a default Currency.
std::optional<Currency> CurrencyField::amount() const
{
    return isBlank() ? std::nullopt : TextValue::toCurrency(text());
}

void CurrencyField::setAmount(const std::optional<Currency> &amount)
{
    if (amount) {
        // setValue already emits valueChanged; returning here keeps it to one signal per call.
        setValue(*amount);
        return;
    }
    clear();
    emit valueChanged();
}

bool CurrencyField::isValidValue() const
{
    return TextValue::toCurrency(text()).has_value();
}

void CurrencyField::focusInEvent(QFocusEvent *event)
{
    // Typing starts from the plain amount, without symbol or grouping.
    if (isValidValue() && !isBlank())
        setText(QLocale().toString(value().rounded(2).toDouble(), 'f', 2));
    // Comes after the new text is set, because the base class may select everything on entry by
    // keyboard and a later setText would drop that selection.
    QLineEdit::focusInEvent(event);
}

void CurrencyField::focusOutEvent(QFocusEvent *event)
{
    // Without the blank test, a field left empty could be filled with an amount nobody entered.
    if (isValidValue() && !isBlank())
        setText(format(value()));
    QLineEdit::focusOutEvent(event);
}

} // namespace controls
