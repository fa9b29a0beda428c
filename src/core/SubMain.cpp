#include "SubMain.h"

#include <QDir>

namespace SubMain {

QString DatabaseFolder;

QString DatabasePath()
{
    return QDir(DatabaseFolder).filePath(DatabaseFileName());
}

} // namespace SubMain
