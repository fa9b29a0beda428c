#pragma once

#include <QDoubleSpinBox>

namespace richtext {

// A length typed in inches or centimetres and kept in twips.
class MeasureBox : public QDoubleSpinBox
{
    Q_OBJECT
public:
    MeasureBox(bool metric, int minimumTwips, int maximumTwips, QWidget *parent = nullptr);
    int twips() const;
    void setTwips(int twips);

private:
    qreal m_twipsPerUnit;
};

} // namespace richtext
