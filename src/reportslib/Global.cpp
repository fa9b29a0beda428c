/*
 * Puts a picture from the database into an image control, falling back to the default whenever the
 * bytes are missing or SetPictureBytes turns them down.
 */
#include "Global.h"

#include "reportengine/Control.h"

namespace Global {

void LoadPictureFromField(reportengine::Control &image, const ado::Recordset &rs, const QString &column,
                          const reportengine::Control *defaultImage)
{
    QByteArray bytes;
    if (!rs.BOF() && !rs.EOF_())
        bytes = rs[column].toByteArray();
    if (!bytes.isEmpty() && image.SetPictureBytes(bytes))
        return;
    image.Picture = defaultImage ? defaultImage->Picture : QImage();
}

} // namespace Global
