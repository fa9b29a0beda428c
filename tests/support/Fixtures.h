#pragma once

#include "ado/Connection.h"

#include <QString>
#include <QTemporaryDir>

namespace testsupport {

// Called once by the test main: settings and standard paths go to temporary
// folders, so no test touches the user's own.
void initialiseProcess();

// A fresh database from the shipped schema and rows in a temporary folder of
// its own; SubMain::DatabaseFolder points at it while the object lives.
class TempDatabase
{
public:
    TempDatabase();
    ~TempDatabase();
    TempDatabase(const TempDatabase &) = delete;
    TempDatabase &operator=(const TempDatabase &) = delete;

    QString folder() const { return m_dir.path(); }
    QString path() const;
    ado::ConnectionPtr open() const;

private:
    QTemporaryDir m_dir;
    QString m_previousFolder;
};

// Settings written while the object lives go to a folder of their own.
class TempSettings
{
public:
    TempSettings();
    ~TempSettings();
    QString folder() const { return m_dir.path(); }

private:
    QTemporaryDir m_dir;
};

// Message boxes and file dialogs answered by script while the object lives.
class ScriptedDialogs
{
public:
    ScriptedDialogs();
    ~ScriptedDialogs();
};

// The shared folder of test data files (real files from elsewhere), or an
// empty text when it is not there; tests that need it skip then.
QString testDataFolder();

// Whether pdftotext is installed; tests that read PDF files skip without it
// (SKIP_WITHOUT_PDFTOTEXT).
bool hasPdfToText();
#define SKIP_WITHOUT_PDFTOTEXT()                                                                                                 \
    do {                                                                                                                         \
        if (!::testsupport::hasPdfToText())                                                                                      \
            QSKIP("pdftotext (poppler-utils) is not installed");                                                                 \
    } while (false)

// The text of a PDF file as pdftotext reads it (pages end with a form
// feed), or why there is none: pdftotext is not installed, fails, or does
// not finish within a minute. A test fails on the failure.
struct PdfText
{
    QString text;
    QString failure;
};
PdfText readPdf(const QString &path);

// The first bytes of a Jet file, all the program looks at before the
// converter program reads one.
QByteArray jetFileHeader();
// A converter program in folder that gives a copy of database for any Jet
// file, so tests see the placing of a converted file.
QString writeCopyingConverter(const QString &folder, const QString &database);

} // namespace testsupport
