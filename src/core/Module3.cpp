/*
 * Passes the default QLocale to userlocale on each call, without caching the result.
 */
#include "Module3.h"

#include "userlocale.h"

#include <QLocale>

namespace Module3 {

QString UserShortDateFormat()
{
    return userlocale::ShortDatePattern(QLocale());
}

QString UserTimeFormat()
{
    return userlocale::TimePattern(QLocale());
}

} // namespace Module3
