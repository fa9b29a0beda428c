/*
 * Runs an open dialog for one existing picture file, with a thumbnail beside the dialog's own
 * controls, or takes the scripted answer while a script is active. The filter text is turned into
 * Qt's form on the way in. Each change of the current entry reads that file anew at thumbnail
 * size.
 */
#include "imagedialog.h"

#include <QFileDialog>
#include <QGridLayout>
#include <QImageReader>
#include <QLabel>

namespace imagedialog {

namespace {

constexpr int PreviewSize = 180;

// A picture file shown small; a file that is no picture (or too large to
// read) shows nothing rather than failing.
QPixmap preview(const QString &path)
{
    QImageReader reader(path);
    reader.setAutoTransform(true);
    // The size is asked for before anything is decoded, so an unfit file is turned away early.
    const QSize size = reader.size();
    if (!size.isValid() || size.width() > 30000 || size.height() > 30000)
        return {};
    // Fits the picture into the square and keeps its shape: 4000 x 3000 is read as 180 x 135. A
    // smaller picture is enlarged.
    reader.setScaledSize(size.scaled(PreviewSize, PreviewSize, Qt::KeepAspectRatio));
    return QPixmap::fromImage(reader.read());
}

} // namespace

// "Image Files (*.jpg, *.bmp)|*.jpg;*.bmp" becomes "Image Files (*.jpg *.JPG *.bmp *.BMP)". A last
// description without patterns is dropped.
QString DialogFilter(const QString &filter)
{
    const QStringList parts = filter.split(u'|');
    QStringList entries;
    for (int i = 0; i + 1 < parts.size(); i += 2) {
        QString description = parts.at(i).trimmed();
        QStringList patterns;
        for (const QString &pattern : parts.at(i + 1).split(u';', Qt::SkipEmptyParts)) {
            patterns << pattern.trimmed();
            if (pattern.trimmed().toUpper() != pattern.trimmed())
                patterns << pattern.trimmed().toUpper();
        }
        // The description's own list of patterns gives way to the dialog's.
        if (const int open = int(description.lastIndexOf(u'(')); open > 0 && description.endsWith(u')'))
            description = description.left(open).trimmed();
        entries << QStringLiteral("%1 (%2)").arg(description, patterns.join(u' '));
    }
    return entries.join(QStringLiteral(";;"));
}

std::optional<QString> GetImageFileName(QWidget *parent, const QString &title, const QString &filter, const QString &folder)
{
    if (script::active())
        return script::take({title, filter, folder, std::nullopt});
    QFileDialog dialog(parent, title, folder, DialogFilter(filter));
    // A native dialog has no Qt layout that could take the preview label.
    dialog.setOption(QFileDialog::DontUseNativeDialog);
    dialog.setFileMode(QFileDialog::ExistingFile);
    dialog.setAcceptMode(QFileDialog::AcceptOpen);
    auto *picture = new QLabel(&dialog);
    picture->setFixedSize(PreviewSize, PreviewSize);
    picture->setAlignment(Qt::AlignCenter);
    picture->setFrameShape(QFrame::StyledPanel);
    if (auto *grid = qobject_cast<QGridLayout *>(dialog.layout()))
        grid->addWidget(picture, 0, grid->columnCount(), grid->rowCount(), 1);
    QObject::connect(&dialog, &QFileDialog::currentChanged, picture,
                     [picture](const QString &path) { picture->setPixmap(preview(path)); });
    if (dialog.exec() != QDialog::Accepted || dialog.selectedFiles().isEmpty())
        return std::nullopt;
    return dialog.selectedFiles().first();
}

} // namespace imagedialog
