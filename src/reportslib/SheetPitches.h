#pragma once

#include <QString>
#include <QVariant>

// The cards or labels of a sheet as a report takes them by property name, in
// twips: how many across, the size of one and the pitches from one to the
// next across and down.
struct SheetPitches
{
    qint32 numberAcross = 0;
    double labelWidth = 0, labelHeight = 0, hPitch = 0, vPitch = 0;

    // Takes the property when it is one of the sheet's; false otherwise.
    bool set(const QString &name, const QVariant &value)
    {
        auto is = [&name](const char *property) { return name.compare(QLatin1String(property), Qt::CaseInsensitive) == 0; };
        if (is("NumberAcross"))
            numberAcross = value.toInt();
        else if (is("LabelWidth"))
            labelWidth = value.toDouble();
        else if (is("LabelHeight"))
            labelHeight = value.toDouble();
        else if (is("HPitch"))
            hPitch = value.toDouble();
        else if (is("VPitch"))
            vPitch = value.toDouble();
        else
            return false;
        return true;
    }
};
