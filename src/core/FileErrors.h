#pragma once

#include "ado/Error.h"

#include <QString>

// The file failures the start-up code reports, with the numbers its error
// handlers look for.
namespace fileerrors {

constexpr std::int32_t FileNotFoundNumber = 53;
constexpr std::int32_t AccessErrorNumber = 75;
constexpr std::int32_t PathNotFoundNumber = 76;

inline ado::Error FileNotFound(const QString &path)
{
    return ado::Error(FileNotFoundNumber, QStringLiteral("File not found: %1").arg(path), QStringLiteral("Celebrix"));
}
inline ado::Error AccessError(const QString &path)
{
    return ado::Error(AccessErrorNumber, QStringLiteral("Path/File access error: %1").arg(path), QStringLiteral("Celebrix"));
}
inline ado::Error PathNotFound(const QString &path)
{
    return ado::Error(PathNotFoundNumber, QStringLiteral("Path not found: %1").arg(path), QStringLiteral("Celebrix"));
}

} // namespace fileerrors
