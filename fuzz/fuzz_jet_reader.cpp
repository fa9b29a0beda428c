// Feeds arbitrary bytes to the Jet reader as the converter program reads a
// file: the tables with their columns and indexes, the relations, and every
// row of every table. A refusal (ado::Error) is the expected end for a
// damaged file; a crash, a hang or unbounded memory is a fault.
#include "core/JetReader.h"
#include "ado/Error.h"

#include <QByteArray>
#include <QString>

#include <cstdint>
#include <sys/mman.h>
#include <unistd.h>

extern "C" int LLVMFuzzerTestOneInput(const uint8_t *data, size_t size)
{
    // The reader takes a path: the bytes stand in memory under /proc/self/fd.
    const int fd = memfd_create("jet", 0);
    if (fd < 0)
        return 0;
    size_t written = 0;
    while (written < size) {
        const ssize_t n = ::write(fd, data + written, size - written);
        if (n <= 0)
            break;
        written += size_t(n);
    }
    if (written == size) {
        try {
            jet::JetFile file(QStringLiteral("/proc/self/fd/%1").arg(fd));
            for (const jet::Table &table : file.Tables()) {
                qint64 rows = 0;
                file.ReadRows(table, [&](const QVariantList &values) {
                    if (values.size() != table.columns.size())
                        std::abort();
                    ++rows;
                });
            }
            file.Relations();
        } catch (const ado::Error &) {
        }
    }
    ::close(fd);
    return 0;
}
