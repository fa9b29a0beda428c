// Feeds arbitrary bytes to the RTF reader as the stationery screens do when
// they load a stored document: read, lay out, write, and read what was
// written. A crash, a hang, or written RTF that cannot be read back or that
// is not ASCII is a fault; a refused document is not.
#include "richtext/Document.h"
#include "richtext/RichTextError.h"

#include <QByteArray>
#include <QGuiApplication>

#include <cstdint>
#include <cstdlib>

extern "C" int LLVMFuzzerInitialize(int *argc, char ***argv)
{
    qputenv("QT_QPA_PLATFORM", "offscreen");
    static QGuiApplication application(*argc, *argv);
    return 0;
}

extern "C" int LLVMFuzzerTestOneInput(const uint8_t *data, size_t size)
{
    const QByteArray bytes = QByteArray::fromRawData(reinterpret_cast<const char *>(data), qsizetype(size));
    richtext::Document document;
    try {
        document.load(bytes, richtext::Format::Rtf);
    } catch (const richtext::Error &) {
        return 0;
    }
    document.pageCount();
    const QByteArray written = document.save(richtext::Format::Rtf);
    for (const char c : written)
        if (quint8(c) >= 0x80)
            std::abort();
    richtext::Document again;
    try {
        again.load(written, richtext::Format::Rtf);
    } catch (const richtext::Error &) {
        std::abort();
    }
    if (again.text() != document.text() || again.fields().size() != document.fields().size())
        std::abort();
    return 0;
}
