/*
 * Hands the pixmap that a label shows to the shared picture viewer.
 */
#include "frmPicView.h"

#include "controls/PictureViewer.h"

#include <QLabel>

namespace frmPicView {

void DisplayPic(const QLabel &sizerControl, QWidget *parent)
{
    controls::PictureViewer::display(sizerControl.pixmap(), parent);
}

} // namespace frmPicView
