#pragma once

#include "Report.h"

#include "ado/Recordset.h"

#include <QString>

namespace reportengine {
class Control;
}

// Library routines the designs share.
namespace Global {

// Shows the picture held in a column of the row set's current row in the
// image control. An empty column, no current row or bytes that are no
// picture show the default control's picture, or none without one. Nothing
// is ever written back to the database.
CELEBRIXREPORTS_EXPORT void LoadPictureFromField(reportengine::Control &image, const ado::Recordset &rs, const QString &column,
                                                 const reportengine::Control *defaultImage = nullptr);

} // namespace Global
