#pragma once

#include "ado/Error.h"

namespace richtext {

// The failures of the text control that callers test for by number.
namespace ErrorNumber {
constexpr std::int32_t InvalidPageGeometry = 20009; // page size and margins leave no room for text
constexpr std::int32_t DamagedDocument = 20010;     // the RTF cannot be read
constexpr std::int32_t FileNotRead = 20011;
constexpr std::int32_t FileNotWritten = 20012;
constexpr std::int32_t PictureNotRead = 20013;
constexpr std::int32_t WordConverterMissing = 20014; // LibreOffice is not installed
constexpr std::int32_t WordConversionFailed = 20015;
constexpr std::int32_t InvalidImageFolder = 20016;
} // namespace ErrorNumber

class Error : public ado::Error
{
public:
    Error(std::int32_t number, const QString &description)
        : ado::Error(number, description, QStringLiteral("Celebrix Text Control"))
    {
    }
};

} // namespace richtext
