/*
 * Builds the tree's node keys from prefixes and ids and reads the ids back out. The readers rely
 * on the exact layout the builders write, so a prefix or marker must change on both sides
 * together.
 */
#include "NodeKeys.h"

namespace NodeKeys {

namespace {
// Text that is empty, not a number or too large for 64 bits gives 0, so callers cannot tell these
// from a real id of 0.
qint64 wholeNumber(const QString &text)
{
    bool ok = false;
    const qint64 n = text.toLongLong(&ok);
    return ok ? n : 0;
}
} // namespace

QString StatusKey(qint64 statusID)
{
    return QStringLiteral("STA") + QString::number(statusID);
}

QString EventKey(qint64 eventID, qint64 eventTypeID)
{
    return QStringLiteral("EVT%1TYP%2").arg(eventID).arg(eventTypeID);
}

QString EventKeyWithoutType(qint64 eventID)
{
    return QStringLiteral("EVT%1TYP").arg(eventID);
}

QString FolderKey(qint64 eventID)
{
    return QStringLiteral("FLD") + QString::number(eventID);
}

QString InvoiceKey(qint64 eventID)
{
    return QStringLiteral("INV") + QString::number(eventID);
}

QString CategoryKey(qint64 categoryID)
{
    return QStringLiteral("DFC") + QString::number(categoryID);
}

QString CategoryVendorKey(qint64 categoryID, qint64 vendorID)
{
    return QStringLiteral("DFC%1EVP%2").arg(categoryID).arg(vendorID);
}

QString VendorKey(qint64 vendorID)
{
    return QStringLiteral("EVP") + QString::number(vendorID);
}

QString Prefix(const QString &key)
{
    return key.left(3);
}

qint64 IdAfterPrefix(const QString &key)
{
    // For DFC4EVP9 the rest is "4EVP9", which is no number, so the result is 0.
    return wholeNumber(key.mid(3));
}

qint64 EventOfEventKey(const QString &key)
{
    const qsizetype typ = key.indexOf(QStringLiteral("TYP"), 3);
    // In EVT12TYP3 the marker is at 5, so two characters from 3 on give 12.
    return wholeNumber(typ < 0 ? key.mid(3) : key.mid(3, typ - 3));
}

qint64 TypeOfEventKey(const QString &key)
{
    const qsizetype typ = key.indexOf(QStringLiteral("TYP"), 3);
    return typ < 0 ? 0 : wholeNumber(key.mid(typ + 3));
}

qint64 VendorOfCategoryVendorKey(const QString &key)
{
    const qsizetype evp = key.indexOf(QStringLiteral("EVP"));
    // In DFC4EVP9 the marker is at 4, so the text from 7 on gives 9.
    return evp < 0 ? 0 : wholeNumber(key.mid(evp + 3));
}

bool IsCategoryVendorKey(const QString &key)
{
    return key.startsWith(QStringLiteral("DFC")) && key.contains(QStringLiteral("EVP"));
}

} // namespace NodeKeys
