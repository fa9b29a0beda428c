#pragma once

#include <QDialog>
#include <QPixmap>

class QLabel;
class QPushButton;

namespace controls {

// A picture shown over the whole screen: the modal "Picture Viewer",
// maximised, the picture as large as fits without distortion, and "&Close"
// at the top right. Each showing starts afresh.
class PictureViewer : public QDialog
{
    Q_OBJECT
public:
    explicit PictureViewer(const QPixmap &picture, QWidget *parent = nullptr);

    // Shows the picture modally until the viewer is closed.
    static void display(const QPixmap &picture, QWidget *parent = nullptr);

    QPushButton *closeButton() const { return m_close; }
    // The picture as it is shown at the viewer's present size.
    QPixmap shownPicture() const;

protected:
    void resizeEvent(QResizeEvent *event) override;

private:
    void fit();

    QPixmap m_picture;
    QLabel *m_view;
    QPushButton *m_close;
};

} // namespace controls
