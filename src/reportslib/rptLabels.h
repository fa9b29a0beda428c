#pragma once

#include "Report.h"
#include "SheetPitches.h"

// The name texts ticked for printing of one label set, on a sheet of the
// label stock the screen describes (labels across by the horizontal pitch,
// rows down by the vertical pitch), or of one envelope set, one envelope per
// text with the return address. The screens set the geometry, the font and
// the set by name before the run; the texts come in the order of their
// Lookup key.
class CELEBRIXREPORTS_EXPORT rptLabels : public ReportObject
{
public:
    rptLabels();
    QString Name() const override { return QStringLiteral("rptLabels"); }

    // The two texts of the detail band.
    reportengine::Control &txtLabel() const { return *m_txtLabel; }
    reportengine::Control &txtReturn() const { return *m_txtReturn; }
    // The name block's distance from the envelope's top edge; automatic
    // placement computes it during the run.
    double ContentTopPosition() const { return m_contentTop; }

    // The width of a text in the report's font in twips (the widest of its
    // lines), and the height of one line.
    double TextWidth(const QString &text) const;
    double LineHeight() const;

protected:
    bool setDesignProperty(const QString &name, const QVariant &value) override;
    void ReportStart() override;
    void NoData(bool &cancel) override;

private:
    void startEnvelopes();
    void startLabels();
    void placeReturnAddress();
    void placeNameBlock();
    reportengine::ItemFont reportFont() const;
    int horizontalAlignment() const;
    reportengine::VerticalAlignment turnedVerticalAlignment() const;

    reportengine::Control *m_txtLabel;
    reportengine::Control *m_txtReturn;

    bool m_envelopes = false;
    qint32 m_paperSetupID = 0;
    double m_paperWidth = 0, m_paperHeight = 0, m_tMargin = 0, m_lMargin = 0;
    SheetPitches m_sheet;
    qint32 m_lAlignment = 0; // 0 left, 1 right, 2 centred
    QString m_fontName;
    qint32 m_fontSize = 0;
    bool m_fontBold = false, m_fontItalic = false;
    qint32 m_fontColor = 0;
    qint32 m_textAngle = 0; // tenths of a degree
    qint32 m_orientation = 0;
    QString m_printerName;
    qint32 m_paperSize = 0;
    bool m_autoContent = false, m_autoReturn = false;
    double m_contentTop = 0, m_contentLeft = 0, m_returnTop = 0, m_returnLeft = 0;
    QString m_returnAddress;
};
