#include "Control.h"

#include "ReportDesign.h"
#include "ValueFormat.h"

namespace reportengine {

Control::Control(ControlKind kind, QString name) : m_kind(kind), m_name(std::move(name))
{
    if (kind == ControlKind::Line)
        Height = 0;
}

Control::~Control() = default;

void Control::SetSubReport(std::unique_ptr<ReportDesign> report)
{
    m_subReport = std::move(report);
}

void Control::SetValue(const QVariant &value)
{
    Value = value;
    ShowValue(value, OutputFormat);
}

void Control::ShowValue(const QVariant &value, const QString &format)
{
    Text = FormatValue(value, format);
    m_shownValue = value;
    m_shownFormat = format;
    m_shownText = Text;
}

QVariant Control::ShownValue() const
{
    return Text == m_shownText ? m_shownValue : QVariant();
}

QString Control::ShownFormat() const
{
    return Text == m_shownText ? m_shownFormat : QString();
}

bool Control::SetPictureBytes(const QByteArray &bytes)
{
    Picture = bytes.isEmpty() ? QImage() : QImage::fromData(bytes);
    m_pictureBytes = Picture.isNull() ? QByteArray() : bytes;
    m_pictureKey = Picture.cacheKey();
    return !Picture.isNull();
}

QByteArray Control::PictureSource() const
{
    return !Picture.isNull() && Picture.cacheKey() == m_pictureKey ? m_pictureBytes : QByteArray();
}

} // namespace reportengine
