/*
 * Shows pictures in a label and stores a chosen one in a database field. Files and stored bytes
 * are both decoded to an image before display, with a drawn portrait standing in when there is
 * nothing to show. Choosing a picture first loads it for display, which doubles as the check that
 * it can be decoded, and only then writes the file's bytes to the row.
 */
#include "Module1.h"

#include "FileErrors.h"
#include "appinfo.h"
#include "ado/Catalog.h"
#include "filedialog.h"
#include "msgbox.h"

#include <QFile>
#include <QFileInfo>
#include <QImage>
#include <QImageReader>
#include <QLabel>
#include <QPainter>
#include <QPainterPath>

namespace Module1 {

namespace {

QString invalidPictureText(const QString &reason)
{
    return QStringLiteral("File does not appear to be a valid image file...\r\n\r\n") + reason;
}

void showPicture(QLabel *holder, const QPixmap &picture)
{
    holder->setPixmap(picture);
}

} // namespace

QPixmap DefaultPicture()
{
    // Drawn once, on the first call, and shared by later ones. A QPixmap needs the running GUI
    // application, so this cannot be called during static initialisation.
    static const QPixmap picture = [] {
        QPixmap portrait(96, 120);
        portrait.fill(QColor(0xe8, 0xe4, 0xee));
        QPainter painter(&portrait);
        painter.setRenderHint(QPainter::Antialiasing);
        painter.setPen(Qt::NoPen);
        painter.setBrush(QColor(0xa8, 0x9f, 0xb8));
        painter.drawEllipse(QRectF(30, 18, 36, 40));
        QPainterPath shoulders;
        shoulders.moveTo(10, 120);
        shoulders.cubicTo(12, 78, 84, 78, 86, 120);
        shoulders.closeSubpath();
        painter.drawPath(shoulders);
        return portrait;
    }();
    return picture;
}

void LoadPictureFile(QLabel *holder, const QString &path)
{
    const QFileInfo file(path);
    // A hidden file is treated like a missing one and shows the portrait instead of failing.
    if (path.isEmpty() || !file.isFile() || file.isHidden()) {
        showPicture(holder, DefaultPicture());
        return;
    }
    QImageReader reader(path);
    // The content decides the format, not the suffix, so a PNG named "photo.jpg" still loads.
    reader.setDecideFormatFromContent(true);
    const QImage image = reader.read();
    // Thrown before the label is touched, so the previous picture stays visible.
    if (image.isNull())
        throw ado::Error(InvalidPictureNumber, invalidPictureText(reader.errorString()), QStringLiteral("Celebrix"));
    showPicture(holder, QPixmap::fromImage(image));
}

void PickPictureIntoField(QLabel *holder, const PictureField &field)
{
    const std::optional<QString> chosen = filedialog::GetOpenFileName(
        holder->window(), QStringLiteral("Select Picture..."), QString(),
        QStringLiteral("Image Files (*.jpg *.jpeg *.bmp *.gif *.JPG *.JPEG *.BMP *.GIF)"));
    if (!chosen)
        return;
    const QString path = chosen->trimmed();
    if (path.isEmpty())
        return;
    try {
        LoadPictureFile(holder, path);
    } catch (const ado::Error &e) {
        // Only the undecodable-file error is handled here, and returning skips the UPDATE.
        if (e.number() != InvalidPictureNumber)
            throw;
        MsgBox(e.description(), vbExclamation, appinfo::ProductName());
        return;
    }
    QFile file(path);
    if (!file.open(QIODevice::ReadOnly))
        throw fileerrors::AccessError(path);
    // Reads the raw file again instead of saving the decoded image, so the original format and
    // quality are kept.
    const QByteArray bytes = file.readAll();
    file.close();
    // Identifiers cannot be bound, so they are quoted into the text; the bytes and the key are
    // bound in placeholder order.
    field.connection->Execute(QStringLiteral("UPDATE %1 SET %2 = ? WHERE %3 = ?")
                                  .arg(ado::quoteName(field.table), ado::quoteName(field.column), ado::quoteName(field.keyColumn)),
                              {bytes, field.key});
}

void ShowPictureFromField(QLabel *holder, const ado::Recordset &rs, const QString &fieldName)
{
    try {
        ShowPictureBytes(holder, rs.isEmpty() ? QByteArray() : rs[fieldName].toByteArray());
    } catch (const ado::Error &e) {
        msgbox::ShowUnexpectedError(e);
    }
}

void ShowPictureBytes(QLabel *holder, const QByteArray &bytes)
{
    // Bytes that cannot be decoded yield a null image, the same state as no bytes, so one test
    // covers both.
    const QImage image = bytes.isEmpty() ? QImage() : QImage::fromData(bytes);
    showPicture(holder, image.isNull() ? DefaultPicture() : QPixmap::fromImage(image));
}

} // namespace Module1
