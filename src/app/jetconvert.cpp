// The converter program: reads a Jet file of the Windows editions and writes
// the database made from it, in a process of its own, so that a damaged file
// can end only this process (see JetConversion::ConvertUntrustedFile).
#include "core/JetConversion.h"

#include <QCoreApplication>

int main(int argc, char *argv[])
{
    QCoreApplication app(argc, argv);
    return JetConversion::ConverterMain(app.arguments());
}
