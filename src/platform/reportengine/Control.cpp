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
    Text = FormatValue(value, OutputFormat);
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
