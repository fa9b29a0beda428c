#include "ReportExport.h"

#include "ExportFiles.h"

#include <QDir>
#include <QFileInfo>

namespace reportengine {

using namespace ExportFiles;

namespace {

QString htmlColor(const QColor &color)
{
    return color.name(QColor::HexRgb);
}

QString htmlAlign(int alignment)
{
    if (alignment & Qt::AlignRight)
        return QStringLiteral("right");
    if (alignment & Qt::AlignHCenter)
        return QStringLiteral("center");
    return QStringLiteral("left");
}

QString px(int twips)
{
    return QString::number(twips / 15.0, 'f', 1) + QStringLiteral("px");
}

} // namespace

void ExportHtml(const std::vector<Page> &pages, const QString &folder, const QString &prefix)
{
    if (pages.empty())
        return;
    const QDir dir(folder.isEmpty() ? QStringLiteral(".") : folder);
    if (!dir.exists())
        fail(QStringLiteral("The folder %1 does not exist.").arg(QDir::toNativeSeparators(dir.absolutePath())));
    const QString base = QFileInfo(prefix).completeBaseName();
    QString html = QStringLiteral("<!DOCTYPE html>\n<html><head><meta charset=\"utf-8\"><title>%1</title>\n"
                                  "<style>.page{position:relative;background:#fff;margin:12px auto;border:1px solid #999;overflow:hidden}"
                                  ".page div{position:absolute;white-space:pre-wrap;overflow:hidden}</style></head><body>\n")
                       .arg(base.toHtmlEscaped());
    int pictures = 0;
    for (const Page &page : pages) {
        html += QStringLiteral("<div class=\"page\" style=\"width:%1;height:%2\">\n").arg(px(page.width), px(page.height));
        for (const DisplayItem &item : page.items) {
            const QString place = QStringLiteral("left:%1;top:%2;width:%3;height:%4").arg(px(item.rect.left()), px(item.rect.top()),
                                                                                        px(item.rect.width()), px(item.rect.height()));
            switch (item.kind) {
            case ItemKind::Text:
            case ItemKind::CheckBox:
            case ItemKind::Picture: {
                if (item.text.isEmpty())
                    break;
                QString text = (item.kind == ItemKind::CheckBox ? QString(item.checked ? QStringLiteral("\u2612 ") : QStringLiteral("\u2610 "))
                                                                : QString())
                               + plainLines(item.text);
                html += QStringLiteral("<div style=\"%1;font-family:'%2';font-size:%3pt;color:%4;text-align:%5%6%7\">%8</div>\n")
                            .arg(place, item.font.name.toHtmlEscaped(), QString::number(item.font.size), htmlColor(item.color),
                                 htmlAlign(item.alignment), item.font.bold ? QStringLiteral(";font-weight:bold") : QString(),
                                 item.font.italic ? QStringLiteral(";font-style:italic") : QString(), text.toHtmlEscaped());
                break;
            }
            case ItemKind::Line: {
                const QRect r = QRect(item.line.p1(), item.line.p2()).normalized();
                html += QStringLiteral("<div style=\"left:%1;top:%2;width:%3;height:%4;background:%5\"></div>\n")
                            .arg(px(r.left()), px(r.top()), px(std::max(r.width(), item.lineWidth)), px(std::max(r.height(), item.lineWidth)),
                                 htmlColor(item.lineColor));
                break;
            }
            case ItemKind::Box:
                html += QStringLiteral("<div style=\"%1;border:1px solid %2%3\"></div>\n")
                            .arg(place, htmlColor(item.lineColor),
                                 item.backColor.isValid() ? QStringLiteral(";background:") + htmlColor(item.backColor) : QString());
                break;
            case ItemKind::Image: {
                const QImage image = ItemImage(item);
                if (image.isNull())
                    break;
                const QString name = QStringLiteral("%1_%2.png").arg(base).arg(++pictures);
                if (!image.save(dir.filePath(name), "PNG"))
                    fail(QStringLiteral("%1 could not be written.").arg(QDir::toNativeSeparators(dir.filePath(name))));
                html += QStringLiteral("<img style=\"position:absolute;%1\" src=\"%2\" alt=\"\">\n").arg(place, name.toHtmlEscaped());
                break;
            }
            }
        }
        html += QStringLiteral("</div>\n");
    }
    html += QStringLiteral("</body></html>\n");
    writeFile(dir.filePath(prefix), html.toUtf8());
}

} // namespace reportengine
