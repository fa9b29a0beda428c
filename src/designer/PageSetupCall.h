#pragma once

#include "paper/CDocument.h"

#include <functional>

class QWidget;

// The designer's way to the page-setup dialog of a stationery page: it
// edits the page in place and gives true on OK; on Cancel the page is as it
// was. Tests may put a dialog of their own in its place.
namespace PageSetupCall {

using Dialog = std::function<bool(QWidget *parent, CDocument &page)>;

bool SetupStationeryPage(QWidget *parent, CDocument &page);

// Puts another dialog in its place (tests); an empty one restores the
// program's own.
void setDialog(Dialog dialog);

} // namespace PageSetupCall
