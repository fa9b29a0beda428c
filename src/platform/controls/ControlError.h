#pragma once

#include "ado/Error.h"

namespace controls {

// The failures of the screen building blocks that callers test for by number,
// as they did with the Windows controls. They derive from the data layer's
// error so that one error trap of a page reports both alike.
namespace ControlErrorNumber {
constexpr std::int32_t ElementNotFound = 35601; // no node with that key
constexpr std::int32_t KeyNotUnique = 35602;    // a node with that key exists
constexpr std::int32_t InvalidKey = 35603;      // an empty key
constexpr std::int32_t InvalidIndex = 381;      // no band or tool of that name or position
constexpr std::int32_t TypeMismatch = std::int32_t(0x80020005u); // a text that is no value of its column's type
} // namespace ControlErrorNumber

class ControlError : public ado::Error
{
public:
    ControlError(std::int32_t number, const QString &description)
        : ado::Error(number, description, QStringLiteral("Celebrix Controls"))
    {
    }
};

} // namespace controls
