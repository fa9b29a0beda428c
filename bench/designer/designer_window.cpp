// The stationery designer on a scratch database with two templates of a
// type, to look at: mode 2 (the type's templates).
#include "core/CDBConnection.h"
#include "core/DatabaseBuilder.h"
#include "core/SubMain.h"
#include "designer/frmStationeryDesign.h"
#include "richtext/Document.h"
#include "richtext/MergeField.h"
#include "settings.h"

#include <QApplication>
#include <QTemporaryDir>
#include <QTextCursor>

namespace {

// Builds a small centred card, a large italic title above a line with two merge fields, and
// returns it as RTF text ready for the Document column.
QString card(const QString &title)
{
    richtext::Document document;
    QTextCursor c(document.body());
    QTextBlockFormat centred;
    centred.setAlignment(Qt::AlignHCenter);
    // An empty document already has its first block, so that one is formatted in place; the second
    // receives the format through insertBlock.
    c.setBlockFormat(centred);
    QTextCharFormat heading;
    heading.setFontPointSize(20);
    heading.setFontItalic(true);
    c.insertText(title, heading);
    c.insertBlock(centred);
    // The empty format is passed on purpose: without it the text would carry on in the title's 20
    // point italics.
    c.insertText(QStringLiteral("Dear "), QTextCharFormat());
    document.insertField(c, richtext::MergeField::GuestName, richtext::MergeField::GuestName);
    c.insertText(QStringLiteral(", you are seated at "));
    document.insertField(c, richtext::MergeField::TableName);
    return QString::fromLatin1(document.save(richtext::Format::Rtf));
}

} // namespace

// Unlike the benchmarks, this sets no offscreen platform, because the window is meant to be seen.
// The scratch folder goes when the program ends, and every edit with it.
int main(int argc, char *argv[])
{
    QApplication app(argc, argv);
    QTemporaryDir dir;
    settings::SetFolder(dir.filePath(QStringLiteral("settings")));
    SubMain::DatabaseFolder = dir.path();
    DatabaseBuilder::CreateDatabase(dir.path());
    CDBConnection cnn;
    cnn->Execute(QStringLiteral("INSERT INTO StationeryTypes (Description) VALUES ('Place Card')"));
    const qint64 type = cnn->LastInsertID();
    // This template is the default and brings its own size and margins, which leave 6480 by 4320
    // for the text. The second one names none of these columns and so takes what the schema gives,
    // which lets both cases be looked at.
    cnn->Execute(QStringLiteral("INSERT INTO StationeryTemplates (StationeryTypeID, Style, \"Document\", \"Default\", Width, Height, "
                                "LeftMargin, TopMargin, RightMargin, BottomMargin) VALUES (?, 'Garden', ?, -1, 7200, 5040, 360, 360, 360, 360)"),
                 {type, card(QStringLiteral("The Garden Party"))});
    cnn->Execute(QStringLiteral("INSERT INTO StationeryTemplates (StationeryTypeID, Style, \"Document\") VALUES (?, 'Ballroom', ?)"),
                 {type, card(QStringLiteral("An Evening in the Ballroom"))});
    // Blocks until the window is closed by hand.
    frmStationeryDesign::EditStationery(-1, qint32(type), 2, QStringLiteral("Default"));
    return 0;
}
