/*
 * Builds exceptions that carry a number, source and fault beside their text, and writes the number
 * in hexadecimal.
 */
#include "Error.h"

namespace ado {

Error::Error(std::int32_t number, const QString &description, const QString &source, Fault fault)
    : std::runtime_error(description.toStdString()), m_number(number), m_description(description), m_source(source), m_fault(fault)
{
}

Error Error::Refusal(std::int32_t number, const QString &description, const QString &source)
{
    Error error(number, description, source);
    error.m_refusal = true;
    return error;
}

QString Error::hexNumber() const
{
    return hexOf(m_number);
}

QString hexOf(std::int32_t number)
{
    // Unsigned first, so a negative number gives its bit pattern without a minus sign: -1 becomes
    // FFFFFFFF.
    return QString::number(std::uint32_t(number), 16).toUpper();
}

} // namespace ado
