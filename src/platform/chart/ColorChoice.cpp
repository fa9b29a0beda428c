/*
 * Fills a combo box with named colours, each entry holding its number as item data, which color()
 * reads back and setColor() searches for. A number not in the list is appended under its #RRGGBB
 * name and then selected. While setColor() moves the index, m_setting is up, so the index handler
 * stays quiet.
 */
#include "ColorChoice.h"

#include "ChartPalette.h"
#include "colordialog.h"

#include <QPixmap>

namespace chart {

namespace {

struct Named
{
    const char *name;
    QRgb rgb;
};

// Written as 0xRRGGBB and converted when added: Red is 0xFF0000 here but 0x0000FF as item data.
constexpr Named NamedColors[] = {
    {"Black", 0x000000},       {"White", 0xFFFFFF},    {"Light Gray", 0xF0F0F0}, {"Silver", 0xC0C0C0},
    {"Gray", 0x808080},        {"Dark Gray", 0x404040}, {"Red", 0xFF0000},        {"Maroon", 0x800000},
    {"Yellow", 0xFFFF00},      {"Olive", 0x808000},    {"Lime", 0x00FF00},       {"Green", 0x008000},
    {"Aqua", 0x00FFFF},        {"Teal", 0x008080},     {"Blue", 0x0000FF},       {"Navy", 0x000080},
    {"Fuchsia", 0xFF00FF},     {"Purple", 0x800080},   {"Steel", 0xB0BAC8},      {"Pale Blue", 0xE8ECF2},
    {"Slate", 0x303848},       {"Midnight", 0x181E2A}, {"Light Silver", 0xC8C8C8},
};

} // namespace

ColorChoice::ColorChoice(QWidget *parent) : QComboBox(parent)
{
    for (const Named &named : NamedColors)
        addColor(tr(named.name), colordialog::ToColorNumber(QColor::fromRgb(named.rgb)));
    // Connected after the fill, because adding the first item to an empty combo box already
    // changes the current index.
    connect(this, &QComboBox::currentIndexChanged, this, [this](int) {
        if (!m_setting)
            emit colorPicked(color());
    });
}

void ColorChoice::addColor(const QString &name, std::int32_t color)
{
    QPixmap swatch(16, 16);
    swatch.fill(colordialog::FromColorNumber(color));
    addItem(QIcon(swatch), name, color);
}

std::int32_t ColorChoice::color() const { return std::int32_t(currentData().toLongLong()); }

void ColorChoice::setColor(std::int32_t color)
{
    m_setting = true;
    int index = findData(color);
    if (index < 0) {
        addColor(colordialog::FromColorNumber(color).name(QColor::HexRgb).toUpper(), color);
        index = count() - 1;
    }
    setCurrentIndex(index);
    m_setting = false;
}

} // namespace chart
