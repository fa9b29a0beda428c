#pragma once

#include "paper/CDocument.h"

#include "ado/Connection.h"

#include <QList>
#include <QString>

#include <optional>

// What the stationery designer shows and writes: a stationery item
// (StationerySetup) or a template of a stationery type (StationeryTemplates).
struct StationeryDesign
{
    qint32 id = 0; // StationeryID or TemplateID
    QString Style; // templates: the name
    bool Default = false; // templates: the type's default
    qint32 TemplateID = 0; // items: the template it was made from
    QString Document; // RTF; Null reads as empty
    QString PrinterName;
    qint32 PaperSize = 0;
    qint32 PaperBin = 0;
    float Height = 0;
    float Width = 0;
    float TopMargin = 0;
    float BottomMargin = 0;
    float LeftMargin = 0;
    float RightMargin = 0;
    bool MultiplePerPage = false;
    qint32 LabelID = 0;
    qint32 UnitsOfMeasure = 0;
    qint32 Orientation = 0;

    // The row's page set-up (the card stock's size is not part of the row).
    void copyInto(CDocument &page) const;
};

// The page size and margins stored beside a document, in whole twips.
struct StoredGeometry
{
    int Height = 0;
    int Width = 0;
    int TopMargin = 0;
    int BottomMargin = 0;
    int LeftMargin = 0;
    int RightMargin = 0;
};

// The designer's reads and writes, all on the designer's own connection and
// with bound values.
class StationeryDesignStore
{
public:
    enum class Table { Item, Template };

    explicit StationeryDesignStore(ado::ConnectionPtr db) : m_db(std::move(db)) {}
    ado::Connection &db() const { return *m_db; }

    // The type's Description; empty when the type is not found.
    QString typeName(qint32 stationeryTypeID) const;
    std::optional<StationeryDesign> item(qint32 stationeryID) const;
    // The type's templates ordered by name.
    QList<StationeryDesign> templates(qint32 stationeryTypeID) const;
    std::optional<StationeryDesign> templateRow(qint32 templateID) const;

    void saveDocument(Table table, qint32 id, const QString &rtf) const;
    void saveDocument(Table table, qint32 id, const QString &rtf, const StoredGeometry &geometry) const;
    // The printer and paper columns that the page-setup dialog changes.
    void savePaper(Table table, qint32 id, const CDocument &page) const;

    qint32 addTemplate(qint32 stationeryTypeID, const QString &style) const;
    void deleteTemplate(qint32 templateID) const;
    // Makes the item a copy of the template: its id, document and page set-up.
    void applyTemplate(qint32 stationeryID, const StationeryDesign &source) const;
    // Makes the template the type's one default, in one transaction.
    void setDefaultTemplate(qint32 stationeryTypeID, qint32 templateID) const;

private:
    ado::ConnectionPtr m_db;
};
