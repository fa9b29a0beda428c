/*
 * Opens web addresses in the browser, reports free disk space, reads two rounding settings from
 * DBInfo and rebuilds a party's stationery after its sub-event changes. The browser and disk
 * routines go through shell and turn a failure into a message box or a negative number. The
 * settings come over a short-lived connection opened for each call, while the stationery work runs
 * wholly on the connection handed in, so its statements belong to whatever transaction the caller
 * holds there.
 */
#include "Module1.h"

#include "CDBConnection.h"
#include "appinfo.h"
#include "msgbox.h"
#include "shell.h"

#include <QFileInfo>
#include <QUrl>

namespace Module1 {

namespace {

// Only web pages reach the browser: http and https addresses (one typed
// without a scheme is a web address) and HTML pages on this computer.
QUrl browserUrl(const QString &address)
{
    const QUrl url = QUrl::fromUserInput(address);
    if (!url.isValid())
        return {};
    const QString scheme = url.scheme().toLower();
    if (scheme == QStringLiteral("http") || scheme == QStringLiteral("https"))
        return url;
    // A local address must name an existing file as well as carry the right suffix: "menu.HTML"
    // passes if it is on disk, "menu.pdf" gives the empty URL that callers read as a refusal.
    if (url.isLocalFile()) {
        const QFileInfo page(url.toLocalFile());
        const QString suffix = page.suffix().toLower();
        if (page.isFile() && (suffix == QStringLiteral("htm") || suffix == QStringLiteral("html")))
            return url;
    }
    return {};
}

// The column name is pasted into the SQL because an identifier cannot be a bound parameter, so
// pass only fixed names from the code. A stored 3 is returned as 3; Null, -1 and 7 all come back
// as 2.
qint32 decimalsOf(const QString &column)
{
    CDBConnection db;
    const ado::Recordset rs = db->Open(QStringLiteral("SELECT %1 FROM DBInfo").arg(column));
    const ado::Field value = rs[column];
    // Currency keeps four decimals; any other count is a damaged value.
    const qint32 decimals = value.isNull() || value.toDouble() < 0 || value.toDouble() > 4 ? 2 : value.toInt();
    db.CloseConnection();
    return decimals;
}

} // namespace

void OpenUrlInBrowser(QWidget *, const QString &address)
{
    if (!shell::HasBrowser()) {
        MsgBox(QStringLiteral("Could not find associated Browser"), vbExclamation, QStringLiteral("Browser Not Found"));
        return;
    }
    // An empty URL short-circuits the test, so a refused address never reaches the shell and
    // shares the message of a failed launch.
    const QUrl url = browserUrl(address);
    if (url.isEmpty() || !shell::OpenUrl(url))
        MsgBox(QStringLiteral("Web Page not Opened"), vbExclamation, QStringLiteral("URL Failed"));
}

// Fractions are kept: 1536 free bytes give 1.5. Check for a negative result before comparing it
// with a needed size.
double GetDiskFreeKB(const QString &rootPath)
{
    const std::optional<quint64> bytes = shell::FreeDiskSpace(rootPath);
    return bytes ? double(*bytes) / 1024.0 : -1.0;
}

qint32 GetTaxDecimals()
{
    return decimalsOf(QStringLiteral("TaxDecimals"));
}

qint32 GetTipDecimals()
{
    return decimalsOf(QStringLiteral("TipDecimals"));
}

void ResyncStationerySetup(qint64 partyID, qint64 subEventID, CDBConnection &db)
{
    // One condition serves both the question and the DELETE, so the rows listed to the user are
    // the rows removed. Its placeholders take the party first, then the sub-event.
    const QString unusedTypes = QStringLiteral("StationerySetup.PartyID = ? AND StationerySetup.StationeryTypeID NOT IN "
                                               "(SELECT StationeryTypeID FROM SubEventsToStationeryTypes WHERE SubEventID = ?)");
    const ado::Recordset going = db->Open(
        QStringLiteral("SELECT StationeryTypes.Description FROM StationerySetup INNER JOIN StationeryTypes "
                       "ON StationerySetup.StationeryTypeID = StationeryTypes.StationeryTypeID WHERE ")
            + unusedTypes + QStringLiteral(" ORDER BY StationerySetup.StationeryID"),
        {partyID, subEventID});
    // The question appears only when something would be lost. It comes before the first write, so
    // answering No leaves envelopes and labels untouched too.
    if (!going.isEmpty()) {
        QString question = QStringLiteral("By changing the event name, you will lose the following stationery definitions: ") + u'\n';
        for (int row = 0; row < going.RecordCount(); ++row)
            question += going.row(row).value(0).toString() + u'\n';
        if (MsgBox(question, vbQuestion | vbYesNo, appinfo::ProductName()) == vbNo)
            return;
    }

    db->Execute(QStringLiteral("DELETE FROM StationerySetup WHERE ") + unusedTypes, {partyID, subEventID});
    // Copies the template settings into rows of the party itself. The first placeholder fills the
    // PartyID column and the second picks the sub-event, hence the same parameter order as above.
    db->Execute(QStringLiteral("INSERT INTO StationerySetup (PartyID, StationeryTypeID, TemplateID, Document, TopMargin, BottomMargin, "
                               "LeftMargin, RightMargin, MultiplePerPage, LabelID, Orientation, PaperSize, Height, Width) "
                               "SELECT ?, StationeryTemplates.StationeryTypeID, StationeryTemplates.TemplateID, StationeryTemplates.Document, "
                               "StationeryTemplates.TopMargin, StationeryTemplates.BottomMargin, StationeryTemplates.LeftMargin, "
                               "StationeryTemplates.RightMargin, StationeryTemplates.MultiplePerPage, StationeryTemplates.LabelID, "
                               "StationeryTemplates.Orientation, StationeryTemplates.PaperSize, StationeryTemplates.Height, StationeryTemplates.Width "
                               "FROM (StationeryTypes INNER JOIN SubEventsToStationeryTypes "
                               "ON StationeryTypes.StationeryTypeID = SubEventsToStationeryTypes.StationeryTypeID) "
                               "INNER JOIN StationeryTemplates ON StationeryTypes.StationeryTypeID = StationeryTemplates.StationeryTypeID "
                               "WHERE SubEventsToStationeryTypes.SubEventID = ? AND StationeryTemplates.\"Default\" = -1 "
                               "ORDER BY StationeryTemplates.TemplateID"),
                {partyID, subEventID});

    // A party has one envelope set and one label set of each name: a name it
    // already has is not added again.
    const ado::Recordset envelopes = db->Open(
        QStringLiteral("SELECT EnvelopeTypeID FROM EnvelopeTypes WHERE \"Default\" <> 0 AND EnvelopeTypeID NOT IN "
                       "(SELECT EnvelopeTypeID FROM EnvelopeSetup WHERE PartyID = ? AND EnvelopeTypeID IS NOT NULL) ORDER BY EnvelopeTypeID"),
        {partyID});
    for (int row = 0; row < envelopes.RecordCount(); ++row)
        db->Execute(QStringLiteral("INSERT INTO EnvelopeSetup (PartyID, EnvelopeTypeID) VALUES (?, ?)"), {partyID, envelopes.row(row).value(0)});
    // The IS NOT NULL inside the subquery matters: a single Null in a NOT IN list makes the test
    // unknown for every non-matching type, and no label would be added.
    const ado::Recordset labels = db->Open(
        QStringLiteral("SELECT LabelTypeID FROM LabelTypes WHERE \"Default\" <> 0 AND LabelTypeID NOT IN "
                       "(SELECT LabelTypeID FROM LabelSetup WHERE PartyID = ? AND LabelTypeID IS NOT NULL) ORDER BY LabelTypeID"),
        {partyID});
    for (int row = 0; row < labels.RecordCount(); ++row)
        db->Execute(QStringLiteral("INSERT INTO LabelSetup (PartyID, LabelTypeID) VALUES (?, ?)"), {partyID, labels.row(row).value(0)});
}

} // namespace Module1
