#pragma once

#include <QString>
#include <QStringList>

namespace richtext {
class Document;
}

// A line per paragraph of a document with every format the RTF carries,
// field numbers replaced by their order, so that two documents that should
// be alike compare as text.
QString dumpDocument(const richtext::Document &document);

// The RTF documents of the shipped stationery templates (name, RTF).
QList<std::pair<QString, QByteArray>> shippedTemplates();

// A small picture file (PNG) of a given size.
QByteArray pngBytes(int width, int height, Qt::GlobalColor colour);
