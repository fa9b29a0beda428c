#pragma once

#include "Document.h"

#include <QByteArray>
#include <QTextFormat>

namespace richtext::DocumentFormats {

// Files larger than this are refused before they are read.
constexpr qint64 MaximumFileBytes = 256 * 1024 * 1024;
// Space between a table cell's edge and its text, in twips.
constexpr int DefaultCellPadding = 108;
// A table's space between a cell's edge and its text, in twips, as RTF
// states it for the row (its cells carry the same as padding).
constexpr int CellGapProperty = QTextFormat::UserProperty + 20;

QByteArray write(const Document &document, Format format);
// Reads into a document that has just been made.
void read(Document &document, const QByteArray &bytes, Format format);

// The format a file name asks for, by its ending (any case): RTF, HTM or
// HTML, DOC, TXT; other endings give the fallback.
Format byFileName(const QString &fileName, Format fallback);

// A document's RTF as a database column keeps it: text of one character per
// byte. Written RTF is ASCII; documents of older editions may hold
// code-page bytes, which come back unchanged.
QByteArray storedBytes(const QString &stored);
QString storedText(const QByteArray &rtf);

// Plain text: UTF-8 (with or without a byte-order mark), UTF-16 with a
// mark, else the Windows code page 1252.
QString decodeText(const QByteArray &bytes);

} // namespace richtext::DocumentFormats
