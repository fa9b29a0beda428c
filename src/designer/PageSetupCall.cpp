#include "PageSetupCall.h"

#include "appinfo.h"
#include "msgbox.h"

namespace PageSetupCall {

namespace {

Dialog &replacement()
{
    static Dialog dialog;
    return dialog;
}

// The program's dialog. The paper set-up dialog is not part of this build
// yet; until it is, the command says so and changes nothing.
bool programDialog(QWidget *, StationeryPage &)
{
    MsgBox(QStringLiteral("Page Setup is not available in this version."), vbInformation, appinfo::ProductName());
    return false;
}

} // namespace

bool SetupStationeryPage(QWidget *parent, StationeryPage &page)
{
    const StationeryPage before = page;
    const bool accepted = replacement() ? replacement()(parent, page) : programDialog(parent, page);
    if (!accepted)
        page = before;
    return accepted;
}

void setDialog(Dialog dialog)
{
    replacement() = std::move(dialog);
}

} // namespace PageSetupCall
