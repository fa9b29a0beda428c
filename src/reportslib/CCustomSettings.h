#pragma once

#include "Report.h"

#include <QString>

namespace reportengine {
class Control;
}

// The planner's own company footer of every report.
class CELEBRIXREPORTS_EXPORT CCustomSettings
{
public:
    // Fills the field from the company record (the Vendors row whose
    // MyCompany is -1): its text, font name, colour, italic, bold and size.
    // Without such a row the field keeps its design text; a Null column keeps
    // that property as designed. Failures reach the caller.
    void SetCompanyFooter(const QString &connectionString, reportengine::Control &objCompanyField) const;
};
