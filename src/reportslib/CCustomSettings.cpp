/*
 * Overlays the design of a footer control with what the company record holds, reading it over a
 * read-only connection opened for the call. Each property is tested by itself, so a partly filled
 * record changes just part of the design.
 */
#include "CCustomSettings.h"

#include "ado/Connection.h"
#include "reportengine/Control.h"
#include "reportengine/ReportDesign.h"

void CCustomSettings::SetCompanyFooter(const QString &connectionString, reportengine::Control &field) const
{
    auto cnn = reportengine::ReportDesign::OpenReadOnly(connectionString);
    ado::Recordset rs = cnn->Open(QStringLiteral("SELECT Vendors.ReportFooter, Vendors.FontName, Vendors.FontColor, "
                                                 "Vendors.FontItalic, Vendors.FontBold, Vendors.FontSize "
                                                 "FROM Vendors "
                                                 "WHERE Vendors.MyCompany = -1"));
    if (rs.isEmpty())
        return;
    // With several matching rows the first one returned counts, as the statement sets no order.
    rs.MoveFirst();
    if (!rs["ReportFooter"].isNull())
        field.Text = rs["ReportFooter"].toString();
    // A blank name is passed over like a Null one.
    if (!rs["FontName"].isNull() && !rs["FontName"].toString().trimmed().isEmpty())
        field.Font.name = rs["FontName"].toString();
    if (!rs["FontColor"].isNull()) {
        // A colour number holds red in its low byte, then green, then blue.
        const qint64 bgr = rs["FontColor"].toLongLong();
        // For example 16711680 (hex FF0000) gives red 0, green 0, blue 255.
        field.ForeColor = QColor(int(bgr & 0xFF), int((bgr >> 8) & 0xFF), int((bgr >> 16) & 0xFF));
    }
    if (!rs["FontItalic"].isNull())
        field.Font.italic = rs["FontItalic"].toBool();
    if (!rs["FontBold"].isNull())
        field.Font.bold = rs["FontBold"].toBool();
    // A size of zero or less keeps the designed size.
    if (!rs["FontSize"].isNull() && rs["FontSize"].toDouble() > 0)
        field.Font.size = rs["FontSize"].toDouble();
}
