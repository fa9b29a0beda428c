/*
 * Gives the program's version, fixed at build time by a macro.
 */
#include "appinfo.h"

namespace appinfo {
QString Version()
{
    return QStringLiteral(CELEBRIX_VERSION);
}
} // namespace appinfo
