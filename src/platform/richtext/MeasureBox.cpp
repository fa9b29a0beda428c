/*
 * Shows a length kept in twips as centimetres or inches. The box holds two decimals, so values may
 * shift: 100 twips become 0.18 cm and read back as 102.
 */
#include "MeasureBox.h"

namespace richtext {

MeasureBox::MeasureBox(bool metric, int minimumTwips, int maximumTwips, QWidget *parent)
    : QDoubleSpinBox(parent), m_twipsPerUnit(metric ? 1440.0 / 2.54 : 1440.0)
{
    setDecimals(2);
    setSuffix(metric ? QStringLiteral(" cm") : QStringLiteral("\""));
    setSingleStep(metric ? 0.1 : 0.05);
    setRange(minimumTwips / m_twipsPerUnit, maximumTwips / m_twipsPerUnit);
}

int MeasureBox::twips() const
{
    return qRound(value() * m_twipsPerUnit);
}

void MeasureBox::setTwips(int twips)
{
    setValue(twips / m_twipsPerUnit);
}

} // namespace richtext
