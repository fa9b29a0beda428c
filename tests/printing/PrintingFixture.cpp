/*
 * Fills a temporary database with one event and two parties, and catches the reports that would go
 * to the preview window. The constructor can start the fake printers and points the preview hook
 * at the fixture's own members; the destructor takes the hook away again. The row helpers insert
 * families, envelope sets and label sets and give back their ids, which texts() and value() can
 * use to read the results.
 */
#include "PrintingFixture.h"

#include "RowBuilders.h"
#include "printer/Printers.h"
#include "printing/PaperPrinting.h"
#include "reporting/frmPreview.h"
#include "reportslib/Report.h"
#include "reportslib/ReportPreview.h"

#include <QComboBox>

PrintingFixture::PrintingFixture(bool fakePrinters)
{
    if (fakePrinters) {
        printer::fake::start();
        printer::fake::setOutputFolder(jobs.path());
        printer::fake::install(printer::fake::OfficePrinter(QStringLiteral("Office")));
        printer::fake::setDefault(QStringLiteral("Office"));
    }
    eventID = testsupport::addEvent(*db, QStringLiteral("Smith - Jones Wedding"));
    ceremony = testsupport::addParty(*db, eventID, 4);
    reception = testsupport::addParty(*db, eventID, 5);
    host.eventID = eventID;
    host.eventTypeID = 1;
    // The hook keeps a pointer to this fixture and overwrites the previous report, so a test sees
    // the last one handed over.
    ReportPreview::Set([this](std::unique_ptr<ReportObject> report, qint32 paperID) {
        previewed = std::move(report);
        previewedPaper = paperID;
    });
}

PrintingFixture::~PrintingFixture()
{
    // The hook captured this, so it has to go before the members it writes to are destroyed.
    ReportPreview::Set({});
    if (printer::fake::active())
        printer::fake::stop();
}

void PrintingFixture::useRealPreview()
{
    // Takes the place of the recording hook, so previewed keeps its old value. exec() blocks until
    // the window closes; a test has to arrange the closing beforehand.
    ReportPreview::Set([](std::unique_ptr<ReportObject> report, qint32 paperID) {
        frmPreview preview;
        preview.RunReport(std::move(report), paperID);
        preview.exec();
    });
}

qint64 PrintingFixture::family(const QString &lastName, const QStringList &firstNames, const QList<qint32> &parties)
{
    const qint64 group = testsupport::addFamily(*db, eventID,
                                                {{QStringLiteral("Address"), QStringLiteral("12 Elm Street")},
                                                 {QStringLiteral("City"), QStringLiteral("Springfield")},
                                                 {QStringLiteral("State"), QStringLiteral("IL")},
                                                 {QStringLiteral("PostalCode"), QStringLiteral("62704")}});
    QList<qint64> people;
    // The position in the list decides the role: three first names get the values 0, 1 and 2 and
    // the titles Mr., Mrs. and Mrs.
    for (int i = 0; i < firstNames.size(); ++i)
        people << testsupport::addGuest(*db, group, firstNames[i], lastName, i == 0 ? 0 : i == 1 ? 1 : 2,
                                        {{QStringLiteral("GTitle"), i == 0 ? QStringLiteral("Mr.") : QStringLiteral("Mrs.")}});
    for (qint32 party : parties) {
        db->Execute(QStringLiteral("INSERT INTO PartyDetails (PartyID, GroupID) VALUES (?, ?)"), {party, group});
        // The first person alone is marked primary (-1) in each party; the others get 0.
        for (int i = 0; i < people.size(); ++i)
            db->Execute(QStringLiteral("INSERT INTO Invitees (PartyID, GuestID, \"Primary\") VALUES (?, ?, ?)"),
                        {party, people[i], i == 0 ? -1 : 0});
    }
    return group;
}

namespace {

// Reuses the type row with this description or adds one, so two sets of the same name share a
// type. Table and column names go into the SQL as text and only values are bound, so names have to
// be plain identifiers.
qint32 addSet(ado::Connection &db, const QString &typeTable, const QString &setTable, const QString &typeKey, qint32 partyID,
              const QString &name, const QList<QPair<QString, QVariant>> &columns)
{
    QVariant typeID = db.Scalar(QStringLiteral("SELECT %1 FROM %2 WHERE Description = ?").arg(typeKey, typeTable), {name});
    if (typeID.isNull()) {
        db.Execute(QStringLiteral("INSERT INTO %1 (Description) VALUES (?)").arg(typeTable), {name});
        typeID = db.LastInsertID();
    }
    // Names, marks and values grow in step: one extra column makes three names, three question
    // marks and three values.
    QString names = QStringLiteral("PartyID, ") + typeKey, marks = QStringLiteral("?, ?");
    QVariantList values{partyID, typeID};
    for (const auto &[column, value] : columns) {
        names += QStringLiteral(", ") + column;
        marks += QStringLiteral(", ?");
        values << value;
    }
    db.Execute(QStringLiteral("INSERT INTO %1 (%2) VALUES (%3)").arg(setTable, names, marks), values);
    return qint32(db.LastInsertID());
}

} // namespace

qint32 PrintingFixture::envelopeSet(qint32 partyID, const QString &name, const QList<QPair<QString, QVariant>> &columns)
{
    return addSet(*db, QStringLiteral("EnvelopeTypes"), QStringLiteral("EnvelopeSetup"), QStringLiteral("EnvelopeTypeID"),
                  partyID, name, columns);
}

qint32 PrintingFixture::labelSet(qint32 partyID, const QString &name, const QList<QPair<QString, QVariant>> &columns)
{
    return addSet(*db, QStringLiteral("LabelTypes"), QStringLiteral("LabelSetup"), QStringLiteral("LabelTypeID"), partyID,
                  name, columns);
}

QStringList PrintingFixture::texts(const QString &table, const QString &key, qint32 setID, const QString &column)
{
    QStringList found;
    for (ado::Recordset rs = db->Open(QStringLiteral("SELECT %1 FROM %2 WHERE %3 = ? ORDER BY Lookup").arg(column, table, key),
                                      {setID});
         !rs.EOF_(); rs.MoveNext())
        found << rs[column].toString();
    return found;
}

QVariant PrintingFixture::value(const QString &sql, const QVariantList &params)
{
    return db->Scalar(sql, params);
}

// setCurrentIndex() does not emit activated(), which Qt keeps for a choice by the user, so it is
// emitted by hand. A text not in the list gives index -1 and clears the selection.
void PrintingFixture::choose(QComboBox *combo, const QString &text)
{
    const int index = combo->findText(text);
    combo->setFocus();
    combo->setCurrentIndex(index);
    emit combo->activated(index);
}
