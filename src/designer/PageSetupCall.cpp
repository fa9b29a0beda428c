#include "PageSetupCall.h"

#include "paper/PaperType.h"
#include "paper/frmPageSetup.h"

namespace PageSetupCall {

namespace {

Dialog &replacement()
{
    static Dialog dialog;
    return dialog;
}

// The paper set-up dialog on a stationery page; it writes no row itself.
bool programDialog(QWidget *parent, CDocument &page)
{
    qint32 paperID = page.DocID;
    QString description;
    return frmPageSetup::Setup_Paper(paperID, 0, description, PaperStationery, &page, parent);
}

} // namespace

bool SetupStationeryPage(QWidget *parent, CDocument &page)
{
    const CDocument before = page;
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
