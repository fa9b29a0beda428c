#pragma once

#include <QComboBox>

#include <cstdint>

namespace chart {

// A drop-down of named colours with their swatches. A colour not among them
// is kept as one more entry, so opening and closing a dialog changes
// nothing. Values are 0xBBGGRR.
class ColorChoice : public QComboBox
{
    Q_OBJECT
public:
    explicit ColorChoice(QWidget *parent = nullptr);

    std::int32_t color() const;
    void setColor(std::int32_t color);

signals:
    // The user picked a colour (not emitted by setColor).
    void colorPicked(std::int32_t color);

private:
    void addColor(const QString &name, std::int32_t color);
    bool m_setting = false;
};

} // namespace chart
