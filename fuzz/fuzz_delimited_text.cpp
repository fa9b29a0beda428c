// Feeds arbitrary bytes to the guest-list reader as the import page does:
// decoding, delimiter detection, parsing with each delimiter the page offers,
// loading into the import grid, and writing the grid back. A crash, a hang or
// a written file that reads back differently is a fault.
#include "guests/DelimitedText.h"
#include "guests/ImportGrid.h"

#include <QByteArray>

#include <cstdint>
#include <cstdlib>

namespace {

void roundTrip(const std::vector<DelimitedText::Record> &records, QChar delimiter)
{
    // Quoting needs a delimiter that is neither the quote nor a line end.
    if (delimiter == QLatin1Char('"') || delimiter == QLatin1Char('\r') || delimiter == QLatin1Char('\n'))
        return;
    const QByteArray written = DelimitedText::format(records, delimiter);
    if (DelimitedText::parse(DelimitedText::decode(written).text, delimiter) != records)
        std::abort();
}

} // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t *data, size_t size)
{
    const QByteArray bytes = QByteArray::fromRawData(reinterpret_cast<const char *>(data), qsizetype(size));
    const DelimitedText::Decoded decoded = DelimitedText::decode(bytes);
    const DelimitedText::Detection detection = DelimitedText::detect(decoded.text);

    QList<QChar> delimiters{QLatin1Char('\t'), QLatin1Char(','), QLatin1Char(';')};
    if (!detection.delimiter().isEmpty() && !delimiters.contains(detection.delimiter().at(0)))
        std::abort();
    // A custom delimiter: the first character of the text, whatever it is.
    if (!decoded.text.isEmpty())
        delimiters << decoded.text.at(0);

    for (const QChar delimiter : delimiters) {
        std::vector<DelimitedText::Record> records = DelimitedText::parse(decoded.text, delimiter);
        roundTrip(records, delimiter);
        ImportGrid grid;
        const size_t lines = records.size();
        grid.load(std::move(records));
        if (size_t(grid.fileRows()) != lines)
            std::abort();
        grid.numberRows(ImportGrid::FirstFileRow + 1);
        if (grid.columns() > 2)
            grid.removeColumn(1);
        if (grid.rows() > ImportGrid::FirstFileRow)
            grid.removeRow(ImportGrid::FirstFileRow);
        grid.appendColumn(QStringLiteral("City"));
        roundTrip(grid.fileRecords(), QLatin1Char('\t'));
    }
    return 0;
}
