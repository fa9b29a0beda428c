/*
 * Shows one picture in a maximised modal dialog. There is no layout: each resize places the label
 * and the button by hand and then refits the picture from the untouched original.
 */
#include "PictureViewer.h"

#include <QLabel>
#include <QPushButton>
#include <QResizeEvent>

namespace controls {

PictureViewer::PictureViewer(const QPixmap &picture, QWidget *parent)
    : QDialog(parent, Qt::Dialog | Qt::WindowTitleHint | Qt::WindowSystemMenuHint | Qt::WindowCloseButtonHint),
      m_picture(picture)
{
    setWindowTitle(QStringLiteral("Picture Viewer"));
    m_view = new QLabel(this);
    m_view->setAlignment(Qt::AlignCenter);
    m_view->setBackgroundRole(QPalette::Dark);
    m_view->setAutoFillBackground(true);
    m_close = new QPushButton(QStringLiteral("&Close"), this);
    m_close->setAutoDefault(false);
    m_close->setDefault(true);
    connect(m_close, &QPushButton::clicked, this, &QDialog::accept);
    setWindowState(Qt::WindowMaximized);
}

void PictureViewer::display(const QPixmap &picture, QWidget *parent)
{
    PictureViewer viewer(picture, parent);
    // Blocks until the dialog closes, so the viewer can live on the stack.
    viewer.exec();
}

QPixmap PictureViewer::shownPicture() const
{
    return m_view->pixmap();
}

void PictureViewer::resizeEvent(QResizeEvent *event)
{
    QDialog::resizeEvent(event);
    m_view->setGeometry(rect());
    m_close->adjustSize();
    m_close->move(width() - m_close->width() - 8, 8);
    // The label covers the whole dialog, so the button has to stay above it to be seen and
    // clicked.
    m_close->raise();
    fit();
}

void PictureViewer::fit()
{
    if (m_picture.isNull()) {
        m_view->clear();
        return;
    }
    // Larger pictures shrink to the window; smaller ones keep their size.
    const QSize room = size();
    // Scaling starts from m_picture, not from the pixmap on show, so repeated resizes lose no
    // detail. A 2000x1000 picture in a 1000x800 window becomes 1000x500.
    const QPixmap shown = m_picture.width() > room.width() || m_picture.height() > room.height()
                              ? m_picture.scaled(room, Qt::KeepAspectRatio, Qt::SmoothTransformation)
                              : m_picture;
    m_view->setPixmap(shown);
}

} // namespace controls
