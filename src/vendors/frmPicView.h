#pragma once

class QLabel;
class QWidget;

// The full-window viewer of a professional's picture.
namespace frmPicView {

// Shows modally the picture the container shows, as large as fits; the
// container is left as it was.
void DisplayPic(const QLabel &sizerControl, QWidget *parent = nullptr);

} // namespace frmPicView
