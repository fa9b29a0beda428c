/*
 * Ties what a control displays to the value it came from. Each setter stores a snapshot of what it
 * produced, and the matching getter gives the source back only while the public member still
 * equals it. A handler that overwrites Text, Caption or Picture therefore drops the typed value
 * without further calls.
 */
#include "Control.h"

#include "ReportDesign.h"
#include "ValueFormat.h"

namespace reportengine {

Control::Control(ControlKind kind, QString name) : m_kind(kind), m_name(std::move(name))
{
    if (kind == ControlKind::Line)
        Height = 0;
}

// Defined here, where ReportDesign is a complete type, because the unique_ptr member has to delete
// it.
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
    m_shown = {value, format, Text};
}

QVariant Control::ShownValue() const
{
    return Text == m_shown.text ? m_shown.value : QVariant();
}

QString Control::ShownFormat() const
{
    return Text == m_shown.text ? m_shown.format : QString();
}

void Control::ShowCaptionValue(const QVariant &value, const QString &format)
{
    Caption = value.isValid() && !value.isNull() ? FormatValue(value, format) : QString();
    m_shownCaption = {value, format, Caption};
}

QVariant Control::ShownCaptionValue() const
{
    // An untouched caption equals the empty snapshot, so an empty one counts as nothing shown.
    return Caption == m_shownCaption.text && !Caption.isEmpty() ? m_shownCaption.value : QVariant();
}

QString Control::ShownCaptionFormat() const
{
    return Caption == m_shownCaption.text && !Caption.isEmpty() ? m_shownCaption.format : QString();
}

bool Control::SetPictureBytes(const QByteArray &bytes)
{
    Picture = bytes.isEmpty() ? QImage() : QImage::fromData(bytes);
    m_pictureBytes = Picture.isNull() ? QByteArray() : bytes;
    // The cache key changes when the image is altered or replaced, which is how PictureSource
    // notices that the bytes no longer match.
    m_pictureKey = Picture.cacheKey();
    return !Picture.isNull();
}

QByteArray Control::PictureSource() const
{
    return !Picture.isNull() && Picture.cacheKey() == m_pictureKey ? m_pictureBytes : QByteArray();
}

} // namespace reportengine
