#pragma once

#include "FakeHost.h"
#include "Fixtures.h"

#include <QStringList>
#include <QTemporaryDir>
#include <QVariant>

#include <memory>

class ReportObject;
class QComboBox;

// The columns of the name-text grid of the envelope and label pages.
enum NameGridColumn { PrintColumn = 2, SearchColumn = 3, FreezeColumn = 4, TextColumn = 5 };

// An event of the wedding type with a ceremony and a reception, guest
// families invited to them, the fake printers and a main window, and the
// report the envelope and label pages hand to the preview window.
struct PrintingFixture
{
    testsupport::TempDatabase temp;
    testsupport::ScriptedDialogs dialogs;
    ado::ConnectionPtr db = temp.open();
    FakeHost host;
    QTemporaryDir jobs;
    qint32 eventID = 0;
    qint32 ceremony = 0;
    qint32 reception = 0;

    // What the pages last handed to the preview window.
    std::unique_ptr<ReportObject> previewed;
    qint32 previewedPaper = -1;

    // With fakePrinters false the printers are the system's.
    explicit PrintingFixture(bool fakePrinters = true);
    ~PrintingFixture();

    // A family at 12 Elm Street of the people given (first names, the
    // family's last name), invited whole to the parties.
    qint64 family(const QString &lastName, const QStringList &firstNames, const QList<qint32> &parties);
    // A set of the party with a name of its own; more columns by name.
    qint32 envelopeSet(qint32 partyID, const QString &name, const QList<QPair<QString, QVariant>> &columns = {});
    qint32 labelSet(qint32 partyID, const QString &name, const QList<QPair<QString, QVariant>> &columns = {});
    // The set's texts in grid order, and their print and freeze marks.
    QStringList texts(const QString &table, const QString &key, qint32 setID, const QString &column = QStringLiteral("Label"));
    QVariant value(const QString &sql, const QVariantList &params = {});
    // Picks the entry of the list as the planner does.
    static void choose(QComboBox *combo, const QString &text);
    // Shows the next preview window for real instead of recording it.
    void useRealPreview();
};
