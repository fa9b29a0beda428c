#pragma once

#include "ReportPage.h"

#include <QColor>
#include <QImage>
#include <QString>
#include <QVariant>

#include <functional>
#include <memory>

class QPainter;

namespace reportengine {

class ReportDesign;

enum class ControlKind { Label, Field, CheckBox, Line, Box, Image, RichText, SubReport, PageBreak, Chart };

// What a field sums or counts; the page number and count of the page footer
// are summaries too.
enum class Summary {
    None,
    PageNumber,  // the number of the page it prints on
    PageCount,   // the number of pages of the run, known when the run ends
    GroupSum,    // the sum of DataField over the rows of summaryGroup, reset at its header
    RunningSum,  // the sum of DataField over every row so far
    GrandSum,    // the sum of DataField over all rows (report footer)
};

enum class VerticalAlignment { Top, Middle, Bottom };

// One control of a section. Place and size are in twips from the section's
// top left; everything may be changed by the run's handlers.
class Control
{
public:
    Control(ControlKind kind, QString name);
    ~Control();
    Control(const Control &) = delete;
    Control &operator=(const Control &) = delete;

    ControlKind Kind() const { return m_kind; }
    const QString &Name() const { return m_name; }

    int Left = 0;
    int Top = 0;
    int Width = 1440;
    int Height = 270;
    bool Visible = true;

    // Label caption, check-box caption.
    QString Caption;
    // Field: the data column (output name, "Table.Column" accepted), the raw
    // value and the text shown; OutputFormat turns the value into the text.
    QString DataField;
    QVariant Value;
    QString Text;
    QString OutputFormat;
    bool CanGrow = false;
    bool WordWrap = true;

    ItemFont Font;
    QColor ForeColor = Qt::black;
    QColor BackColor; // invalid: transparent
    Qt::Alignment Alignment = Qt::AlignLeft;
    VerticalAlignment VerticalAlign = VerticalAlignment::Top;
    int Angle = 0; // tenths of a degree

    // Line: its ends in section twips; Box border. Both use LineWeight.
    int X1 = 0, Y1 = 0, X2 = 0, Y2 = 0;
    int LineWeight = 15;
    QColor LineColor = Qt::black;

    QImage Picture;
    // Rich text as HTML of a QTextDocument; the plain text is what dumps show.
    QString RichTextHtml;
    // Rich text its owner draws into a box of the control's size in twips
    // whenever the page is painted, in place of RichTextHtml (a document laid
    // out in pages of its own); Text is then what dumps and text exports show.
    std::function<void(QPainter &, const QRectF &)> RichTextPainter;
    // Chart: draws itself into a rectangle of the given size in twips.
    std::function<void(QPainter &, const QRectF &)> ChartPainter;
    QString ChartTitle;

    Summary SummaryType = Summary::None;
    QString SummaryGroup;

    // The sub-report shown by this control; owned by it.
    void SetSubReport(std::unique_ptr<ReportDesign> report);
    ReportDesign *SubReport() const { return m_subReport.get(); }

    // Sets the field's value and its text in its output format.
    void SetValue(const QVariant &value);
    // Shows a value a handler worked out: Text becomes the value written in
    // the format (as OutputFormat would write it); Value stays as it is.
    void ShowValue(const QVariant &value, const QString &format = {});
    // The value Text shows and its format, as SetValue or ShowValue last set
    // them; none once Text has been set to something else. What the printed
    // item carries for the exports that keep types.
    QVariant ShownValue() const;
    QString ShownFormat() const;
    // Check box: shows a value a handler worked out as the caption beside
    // the tick (the day a payment was made), kept as ShowValue keeps it.
    void ShowCaptionValue(const QVariant &value, const QString &format = {});
    QVariant ShownCaptionValue() const;
    QString ShownCaptionFormat() const;
    // A picture read from bytes; bytes that are no picture give none.
    bool SetPictureBytes(const QByteArray &bytes);
    // The bytes Picture was read from, while it is still that picture.
    QByteArray PictureSource() const;

private:
    ControlKind m_kind;
    QString m_name;
    std::unique_ptr<ReportDesign> m_subReport;
    QByteArray m_pictureBytes;
    qint64 m_pictureKey = 0;
    // A value shown as a text: the text it gave, which must still stand.
    struct Shown
    {
        QVariant value;
        QString format;
        QString text;
    };
    Shown m_shown;
    Shown m_shownCaption;
};

} // namespace reportengine
