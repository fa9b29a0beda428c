#pragma once

#include <QList>
#include <QString>
#include <QVariant>

#include <optional>

namespace ado {
class Connection;
}

// The tables of one kind of named paper set of a sub-event: the envelope
// sets (EnvelopeSetup, named by EnvelopeTypes, texts in EnvelopeText) or the
// label sets (LabelSetup, LabelTypes, LabelText).
struct PaperSetKind
{
    QString setTable;
    QString setKey;
    QString typeTable;
    QString typeKey;
    QString textTable;
    QString textKey;
    qint32 paperType = 0; // the name generator's and the name-format dialog's code
    bool returnAddress = false;

    static const PaperSetKind &Envelopes();
    static const PaperSetKind &Labels();
};

// The name of one set of the sub-event.
struct PaperSetName
{
    qint32 TypeID = 0;
    QString Description;
};

// One name text of a set, as the screens' grid shows it.
struct NameTextRow
{
    qint64 TextID = 0;
    bool Print = false;
    QString Lookup;
    bool Freeze = false;
    QString Label; // lines end with CR LF
};

// What a set's row says of the look of its texts.
struct PanelSettings
{
    qint32 ContentJustification = 0; // 0 left, 1 centred
    QString FontName;
    double FontSize = 0;
    bool FontBold = false;
    bool FontItalic = false;
    qint32 FontColor = 0;
    bool ApplySettingsToGrid = false;
    bool ViewOneLine = false;
    QString ReturnAddress; // envelope sets
    qint32 LabelID = 0;    // label sets: the stock
};

// A label stock as the label screen lists it.
struct StockChoice
{
    qint32 LabelID = 0;
    QString Text; // "part number - description"; empty when either is missing
};

// What the label report needs of a label set and its stock.
struct LabelPrintRow
{
    qint32 LabelSetupID = 0;
    qint32 ContentJustification = 0;
    double LabelHeight = 0, LabelWidth = 0;
    qint32 NumberAcross = 0, NumberDown = 0;
    double TopMargin = 0, LeftMargin = 0, HPitch = 0, VPitch = 0, Width = 0, Height = 0;
};

// What the envelope and label screens read and write of their sets. Writes
// go by key and answer whether the row was still there.
class PaperSetStore
{
public:
    PaperSetStore(ado::Connection &db, const PaperSetKind &kind) : m_db(db), m_kind(kind) {}

    const PaperSetKind &kind() const { return m_kind; }

    // The names of the sub-event's sets, in the order the database keeps them.
    QList<PaperSetName> names(qint32 partyID) const;
    // The set of that name of the sub-event.
    std::optional<qint32> setOf(qint32 partyID, qint32 typeID) const;
    std::optional<PanelSettings> settings(qint32 setID) const;
    bool writeSetting(qint32 setID, const QString &column, const QVariant &value);
    // Deletes the sub-event's set of that name with its texts.
    void deleteSet(qint32 partyID, qint32 typeID);

    QList<NameTextRow> texts(qint32 setID) const;
    bool writeText(qint64 textID, const QString &column, const QVariant &value);
    // Marks every text of the set for printing, or none.
    void markAll(qint32 setID, bool print);

    // Label sets: the stocks of a maker by part number, the set's stock's
    // maker (empty when the stock or its maker is missing), and the set
    // with its stock for printing (none when either is missing).
    QList<StockChoice> stocks(qint32 manufacturerID) const;
    QString makerOfSet(qint32 labelSetupID) const;
    std::optional<LabelPrintRow> labelPrintRow(qint32 partyID, qint32 labelTypeID) const;

private:
    ado::Connection &m_db;
    const PaperSetKind &m_kind;
};
