#pragma once

#include <QObject>

#include <functional>
#include <memory>

namespace testsupport {
using TestFactory = std::function<std::unique_ptr<QObject>()>;
bool registerTestClass(const char *name, TestFactory factory);
} // namespace testsupport

// Registers a Qt Test class with the folder's test executable; its main()
// runs every registered class (or those named on the command line).
#define CELEBRIX_TEST_CLASS(Class)                                                                                     \
    static const bool Class##_registered = ::testsupport::registerTestClass(#Class, [] { return std::make_unique<Class>(); });
