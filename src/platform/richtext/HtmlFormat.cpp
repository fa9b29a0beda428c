/*
 * Converts between a document's body and HTML, whose lengths are CSS pixels while the body's are
 * in layout units. Writing works on a clone: it scales the lengths, turns pictures into data URLs,
 * lets Qt produce the HTML and adds an @page rule. Reading goes the other way through a temporary
 * document: it scales the lengths, hands each picture to the target document, and only then
 * inserts the result into the body and records the page rule. Both directions share
 * convertLengths() and differ in the factors they pass.
 */
#include "HtmlFormat.h"

#include "Document.h"
#include "DocumentFormats.h"
#include "LayoutUnits.h"

#include <QDir>
#include <QFile>
#include <QRegularExpression>
#include <QTextBlock>
#include <QTextCursor>
#include <QTextDocument>
#include <QTextDocumentFragment>
#include <QTextFrame>
#include <QTextTable>

namespace richtext::HtmlFormat {

namespace {

// CSS pixels are 1/96 inch.
constexpr qreal TwipsPerPixel = 15.0;

// Moves every length of a text between the layout's units and CSS pixels.
void convertLengths(QTextDocument &text, qreal formatFactor, qreal indentFactor)
{
    // Horizontal paragraph margins and the first-line indent relate to a twip by another ratio
    // than the other lengths, hence the two factors.
    QTextCursor cursor(&text);
    for (QTextBlock block = text.begin(); block.isValid(); block = block.next()) {
        QTextBlockFormat f = block.blockFormat();
        f.setLeftMargin(f.leftMargin() * indentFactor);
        f.setRightMargin(f.rightMargin() * indentFactor);
        f.setTextIndent(f.textIndent() * indentFactor);
        f.setTopMargin(f.topMargin() * formatFactor);
        f.setBottomMargin(f.bottomMargin() * formatFactor);
        // A proportional line height is a percentage, not a length, so it must not be scaled.
        if (f.lineHeightType() == QTextBlockFormat::MinimumHeight || f.lineHeightType() == QTextBlockFormat::FixedHeight)
            f.setLineHeight(f.lineHeight() * formatFactor, f.lineHeightType());
        // tabPositions() returns a copy, so the changed list has to be set again.
        QList<QTextOption::Tab> tabs = f.tabPositions();
        for (QTextOption::Tab &tab : tabs)
            tab.position *= formatFactor;
        f.setTabPositions(tabs);
        cursor.setPosition(block.position());
        cursor.setBlockFormat(f);
        for (QTextBlock::iterator it = block.begin(); !it.atEnd(); ++it) {
            const QTextFragment fragment = it.fragment();
            if (!fragment.isValid() || !fragment.charFormat().isImageFormat())
                continue;
            QTextImageFormat image = fragment.charFormat().toImageFormat();
            // A picture without a size of its own has width and height 0 and keeps them through
            // the multiplication; read() relies on that to fill in the natural size.
            image.setWidth(image.width() * formatFactor);
            image.setHeight(image.height() * formatFactor);
            cursor.setPosition(fragment.position());
            cursor.setPosition(fragment.position() + fragment.length(), QTextCursor::KeepAnchor);
            cursor.setCharFormat(image);
        }
    }
    // The list serves as a queue: each frame taken off adds its children, so tables nested in
    // other tables are reached as well.
    QList<QTextFrame *> frames = text.rootFrame()->childFrames();
    while (!frames.isEmpty()) {
        QTextFrame *frame = frames.takeFirst();
        frames += frame->childFrames();
        if (auto *table = qobject_cast<QTextTable *>(frame)) {
            QTextTableFormat f = table->format();
            QList<QTextLength> widths = f.columnWidthConstraints();
            // Percentage and variable column widths do not depend on the unit and stay as they
            // are.
            for (QTextLength &w : widths)
                if (w.type() == QTextLength::FixedLength)
                    w = QTextLength(QTextLength::FixedLength, w.rawValue() * formatFactor);
            f.setColumnWidthConstraints(widths);
            f.setBorder(f.border() * formatFactor);
            f.setCellPadding(f.cellPadding() * formatFactor);
            f.setLeftMargin(f.leftMargin() * formatFactor);
            table->setFormat(f);
        }
    }
}

// A missing unit counts as pixels. One inch comes out alike in each unit: 2.54 cm, 25.4 mm, 72 pt
// and 96 px all give 1440 twips.
qreal twipsOf(const QString &value, const QString &unit)
{
    const qreal v = value.toDouble();
    if (unit == QLatin1String("in"))
        return v * 1440;
    if (unit == QLatin1String("cm"))
        return v * 1440 / 2.54;
    if (unit == QLatin1String("mm"))
        return v * 144 / 2.54;
    if (unit == QLatin1String("pt"))
        return v * 20;
    return v * TwipsPerPixel;
}

// Reads the first @page rule that has no selector, so "@page :first {" is not matched. Whatever
// the rule does not set keeps its value from a default PageSettings.
PageSettings pageRule(const QString &html)
{
    PageSettings settings;
    static const QRegularExpression rule(QStringLiteral("@page\\s*\\{([^}]*)\\}"), QRegularExpression::CaseInsensitiveOption);
    const QRegularExpressionMatch match = rule.match(html);
    if (!match.hasMatch())
        return settings;
    static const QRegularExpression declaration(QStringLiteral("(size|margin|margin-left|margin-top|margin-right|margin-bottom)\\s*:\\s*([^;]*)"),
                                                QRegularExpression::CaseInsensitiveOption);
    static const QRegularExpression length(QStringLiteral("([0-9]*\\.?[0-9]+)\\s*(in|cm|mm|pt|px)?"));
    auto lengths = [&](const QString &text) {
        QList<int> values;
        // Takes at most four numbers, as many as the margin shorthand has sides.
        for (auto it = length.globalMatch(text); it.hasNext() && values.size() < 4;) {
            const QRegularExpressionMatch m = it.next();
            values.append(qRound(twipsOf(m.captured(1), m.captured(2).toLower())));
        }
        return values;
    };
    for (auto it = declaration.globalMatch(match.captured(1)); it.hasNext();) {
        const QRegularExpressionMatch d = it.next();
        const QString name = d.captured(1).toLower();
        const QList<int> v = lengths(d.captured(2));
        // A value without a number, such as auto, changes nothing.
        if (v.isEmpty())
            continue;
        // A size counts only with both width and height: "A4" yields the single number 4 and is
        // passed over.
        if (name == QLatin1String("size") && v.size() >= 2) {
            settings.width = v[0];
            settings.height = v[1];
        } else if (name == QLatin1String("margin")) {
            // Missing sides are filled in as in CSS: right and bottom fall back to top, left falls
            // back to right. "margin: 1in 2in" gives 1440 for top and bottom and 2880 for right
            // and left. Declarations are handled in their order, so a later margin-left replaces
            // the left side set here.
            settings.top = v[0];
            settings.right = v.value(1, v[0]);
            settings.bottom = v.value(2, v[0]);
            settings.left = v.value(3, v.value(1, v[0]));
        } else if (name == QLatin1String("margin-left")) {
            settings.left = v[0];
        } else if (name == QLatin1String("margin-top")) {
            settings.top = v[0];
        } else if (name == QLatin1String("margin-right")) {
            settings.right = v[0];
        } else if (name == QLatin1String("margin-bottom")) {
            settings.bottom = v[0];
        }
    }
    return settings;
}

// Four decimals are enough to get the same twips back: the rounding is at most 0.00005 inch, or
// 0.072 twip, and twipsOf() followed by qRound() removes it.
QString inches(int twips)
{
    return QString::number(twips / 1440.0, 'f', 4) + QStringLiteral("in");
}

} // namespace

QByteArray write(const Document &document)
{
    // The lengths and picture names are changed below, so this must happen on a clone and not on
    // the document being saved.
    std::unique_ptr<QTextDocument> copy(document.body()->clone());
    const qreal toPixels = 1.0 / TwipsPerPixel;
    // The factors go from stored value to twips and from there to pixels, so a length of 1440
    // twips is written as 96 pixels.
    convertLengths(*copy, LayoutUnits::fromFormat(1) * toPixels, LayoutUnits::fromIndent(1) * toPixels);
    // Pictures go into the file as data.
    QTextCursor cursor(copy.get());
    for (QTextBlock block = copy->begin(); block.isValid(); block = block.next()) {
        for (QTextBlock::iterator it = block.begin(); !it.atEnd(); ++it) {
            const QTextFragment fragment = it.fragment();
            if (!fragment.isValid() || !fragment.charFormat().isImageFormat())
                continue;
            QTextImageFormat image = fragment.charFormat().toImageFormat();
            const Picture *picture = document.picture(image.name());
            // A name the document has no picture for stays in the HTML as it is.
            if (!picture)
                continue;
            const char *mime = picture->kind == Picture::Kind::Jpeg ? "image/jpeg" : "image/png";
            image.setName(QStringLiteral("data:%1;base64,%2").arg(QLatin1String(mime), QString::fromLatin1(picture->bytes.toBase64())));
            cursor.setPosition(fragment.position());
            cursor.setPosition(fragment.position() + fragment.length(), QTextCursor::KeepAnchor);
            cursor.setCharFormat(image);
        }
    }
    QString html = copy->toHtml();
    const PageGeometry &page = document.pageGeometry();
    // The margins stand in the CSS order top, right, bottom, left, which pageRule() expects when
    // it reads them back.
    const QString rule = QStringLiteral("<style type=\"text/css\">@page { size: %1 %2; margin: %3 %4 %5 %6; }</style>")
                             .arg(inches(page.width), inches(page.height), inches(page.top), inches(page.right), inches(page.bottom),
                                  inches(page.left));
    // The rule goes right behind the head tag, whose length is the 6 added below; without such a
    // tag it goes in front of everything.
    const qsizetype head = html.indexOf(QLatin1String("<head>"));
    if (head >= 0)
        html.insert(head + 6, rule);
    else
        html.prepend(rule);
    return html.toUtf8();
}

void read(Document &document, const QByteArray &bytes)
{
    const QString html = DocumentFormats::decodeText(bytes);
    QTextDocument source;
    // The slash at the end matters: without it, resolving a relative address would drop the
    // folder's last part. With no image folder the current directory is the base.
    source.setBaseUrl(QUrl::fromLocalFile(document.imageFolder().isEmpty() ? QDir::currentPath() + QLatin1Char('/')
                                                                            : QDir(document.imageFolder()).absolutePath() + QLatin1Char('/')));
    source.setHtml(html);
    // These factors are the inverse of those in write(). This has to come before the picture loop,
    // which sets missing sizes already in layout units; they would otherwise be scaled a second
    // time.
    convertLengths(source, TwipsPerPixel / LayoutUnits::fromFormat(1), TwipsPerPixel / LayoutUnits::fromIndent(1));
    // Pictures become the document's own: from data, or from a file of the image folder.
    QTextCursor cursor(&source);
    const QDir folder(document.imageFolder());
    for (QTextBlock block = source.begin(); block.isValid(); block = block.next()) {
        for (QTextBlock::iterator it = block.begin(); !it.atEnd(); ++it) {
            const QTextFragment fragment = it.fragment();
            if (!fragment.isValid() || !fragment.charFormat().isImageFormat())
                continue;
            QTextImageFormat image = fragment.charFormat().toImageFormat();
            QByteArray data;
            const QString name = image.name();
            if (name.startsWith(QLatin1String("data:"))) {
                // Everything behind the first comma is decoded as base64.
                data = QByteArray::fromBase64(name.section(QLatin1Char(','), 1).toLatin1());
            } else if (!document.imageFolder().isEmpty()) {
                // Only the last part of the name is used, so "img/a.png" and "../a.png" both mean
                // a.png directly in the image folder.
                const QString fileName = QFileInfo(QUrl(name).isLocalFile() ? QUrl(name).toLocalFile() : name).fileName();
                QFile file(folder.filePath(fileName));
                // The data stays empty when the file is larger than the limit or cannot be opened.
                if (file.size() <= Picture::MaximumBytes && file.open(QIODevice::ReadOnly))
                    data = file.readAll();
            }
            // A picture that is refused with an exception loses its name but keeps its place in
            // the text, and the rest of the file is still read.
            try {
                const Picture picture = Picture::fromFileBytes(data);
                image.setName(document.addPicture(picture));
                // Only a side the HTML gives no size for takes the picture's natural size,
                // converted from twips.
                if (image.width() <= 0)
                    image.setWidth(LayoutUnits::toFormat(picture.sizeTwips.width()));
                if (image.height() <= 0)
                    image.setHeight(LayoutUnits::toFormat(picture.sizeTwips.height()));
            } catch (const std::exception &) {
                image.setName(QString());
            }
            cursor.setPosition(fragment.position());
            cursor.setPosition(fragment.position() + fragment.length(), QTextCursor::KeepAnchor);
            cursor.setCharFormat(image);
        }
    }
    // A new cursor stands at position 0, so the content goes in at the start of the body; nothing
    // already there is removed here.
    QTextCursor(document.body()).insertFragment(QTextDocumentFragment(&source));
    // The settings are recorded even when the HTML has no @page rule; they are then the defaults.
    document.recordLoadedPageSettings(pageRule(html));
}

} // namespace richtext::HtmlFormat
