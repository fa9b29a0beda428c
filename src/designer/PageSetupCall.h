#pragma once

#include "StationeryPage.h"

#include <functional>

class QWidget;

// The one door from the designer to the page-setup dialog of a stationery
// page: it edits the page in place and gives true on OK; on Cancel the page
// is as it was.
namespace PageSetupCall {

using Dialog = std::function<bool(QWidget *parent, StationeryPage &page)>;

bool SetupStationeryPage(QWidget *parent, StationeryPage &page);

// Puts another dialog in its place (tests); an empty one restores the
// program's own.
void setDialog(Dialog dialog);

} // namespace PageSetupCall
