/*
 * Maps a paper type to the table, key column and configuration column that hold its names, and
 * builds the SQL of both methods from that one choice. A read and a later write with the same
 * arguments therefore reach the same row. The values read are meant to come back as `before`,
 * which write puts into its condition so that a row changed in between is not overwritten.
 */
#include "NameConfigurationStore.h"

#include "ado/Connection.h"

namespace {

struct Holder
{
    QString table;
    QString key;
    QString column;
};

// Unknown paper types never reach the store through the screens; they read
// as a stationery item, the most general holder.
Holder holderOf(qint32 paperType, qint32 formalCasual)
{
    switch (paperType) {
    case PaperType::Envelope:
        return {QStringLiteral("EnvelopeSetup"), QStringLiteral("EnvelopeID"), QStringLiteral("LabelConfiguration")};
    case PaperType::Label:
        return {QStringLiteral("LabelSetup"), QStringLiteral("LabelSetupID"), QStringLiteral("LabelConfiguration")};
    case PaperType::PartyNames:
        // Only this type looks at formalCasual; the others have a single configuration column and
        // ignore it.
        return {QStringLiteral("Parties"), QStringLiteral("PartyID"),
                formalCasual == PaperType::Formal ? QStringLiteral("LabelConfiguration1")
                                                  : QStringLiteral("LabelConfiguration2")};
    default:
        return {QStringLiteral("StationerySetup"), QStringLiteral("StationeryID"), QStringLiteral("LabelConfiguration")};
    }
}

} // namespace

std::optional<NameConfiguration> NameConfigurationStore::read(qint32 PaperID, qint32 PaperType, qint32 FormalCasual) const
{
    const Holder h = holderOf(PaperType, FormalCasual);
    // Table and column names cannot be bound as parameters, so they are put into the text; they
    // come only from the constants in holderOf. The alias gives the column one name whichever
    // column was chosen.
    ado::Recordset rs = m_db.Open(QStringLiteral("SELECT %1 AS LabelConfiguration, Separator, ShowChildNamesAs FROM %2 WHERE %3 = ?")
                                      .arg(h.column, h.table, h.key),
                                  {PaperID});
    if (rs.EOF_())
        return std::nullopt;
    NameConfiguration c;
    c.LabelConfiguration = rs["LabelConfiguration"].toInt();
    c.Separator = rs["Separator"].toString();
    c.ShowChildNamesAs = rs["ShowChildNamesAs"].toString();
    return c;
}

bool NameConfigurationStore::write(qint32 PaperID, qint32 PaperType, qint32 FormalCasual, const NameConfiguration &before,
                                   const NameConfiguration &after)
{
    const Holder h = holderOf(PaperType, FormalCasual);
    // Null and empty texts read alike, so the check compares them alike.
    const qint64 changed = m_db.Execute(
        QStringLiteral("UPDATE %2 SET %1 = ?, Separator = ?, ShowChildNamesAs = ? WHERE %3 = ? AND IFNULL(%1, 0) = ? "
                       "AND IFNULL(Separator, '') = ? AND IFNULL(ShowChildNamesAs, '') = ?")
            .arg(h.column, h.table, h.key),
        {after.LabelConfiguration, after.Separator, after.ShowChildNamesAs, PaperID, before.LabelConfiguration,
         before.Separator, before.ShowChildNamesAs});
    return changed > 0;
}
