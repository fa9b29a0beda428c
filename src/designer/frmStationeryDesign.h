#pragma once

#include "StationeryDesignStore.h"
#include "paper/CDocument.h"

#include <QDialog>
#include <QList>
#include <QString>

#include <memory>

class CDBConnection;
class DesignerTextCommands;
class QLabel;
class QMainWindow;
class QSplitter;
namespace controls {
class CommandBar;
class Grid;
class Tool;
} // namespace controls
namespace richtext {
class FormatBar;
class Ruler;
class StatusBar;
class TextControl;
} // namespace richtext

// The stationery designer: the modal window in which the planner lays out
// the rich-text page of one stationery item (mode 0), chooses the template
// of an item with the templates' documents (mode 1), or designs a
// stationery type's templates and picks its default (mode 2). Documents,
// page geometry and templates are written as the commands run; closing asks
// about unsaved changes and, in modes 1 and 2, carries out the choice.
class frmStationeryDesign : public QDialog
{
    Q_OBJECT
public:
    enum Mode : qint32 { EditItem = 0, ChooseTemplate = 1, DesignTemplates = 2 };

    explicit frmStationeryDesign(QWidget *parent = nullptr);
    ~frmStationeryDesign() override;

    // Opens the designer modally and returns when it has closed. StationeryID
    // is the item (-1 none: the setup lists), Party the name shown before the
    // type's name ("Default" from the setup lists).
    static void EditStationery(qint32 StationeryID, qint32 StationeryTypeID, qint32 EditMode, const QString &Party,
                               QWidget *parent = nullptr);

    // The text colour of the selection, through the colour dialog.
    void ChooseTextColor();
    // Asks for a picture file and puts it into txText: as a character at the
    // caret, or fixed nLeft twips from the left and nTop twips below the top
    // of what the editor shows.
    void InsertImage(bool bInsertAsCharacter, richtext::TextControl &txText, int nLeft, int nTop);
    void EnableTemplateMenus(bool enabled);

    // What the window holds (for its callers' tests).
    qint32 EditMode() const { return m_editMode; }
    const CDocument &PageSetup() const { return m_page; }
    qint32 SelectedTemplateID() const { return m_selectedTemplateID; }
    qint32 InitialTemplateID() const { return m_initialTemplateID; }
    qint32 ShownTemplateID() const { return m_shownTemplateID; }
    bool DocumentChanged() const { return m_documentChanged; }
    QString TypeName() const { return m_typeName; }

    controls::CommandBar *abrStationery = nullptr;
    QSplitter *vseDocument = nullptr;
    controls::Grid *vsfTemplates = nullptr;
    QLabel *lblHeader = nullptr;
    richtext::Ruler *txrRuler = nullptr;
    richtext::TextControl *txcText = nullptr;
    richtext::FormatBar *txbFormat = nullptr;
    richtext::StatusBar *txsStatus = nullptr;

public slots:
    void done(int result) override;

protected:
    void changeEvent(QEvent *event) override;
    bool eventFilter(QObject *watched, QEvent *event) override;

private:
    void Prepare(qint32 stationeryID, qint32 stationeryTypeID, qint32 editMode, const QString &party);
    void Form_Load();
    void loadItem();
    void FillTemplateGrid();
    bool SwitchTemplate();
    void MarkSelectedTemplate();
    // The close question and what closing carries out; false keeps the window open.
    bool QueryUnload();

    void toolClicked(controls::Tool *tool);
    void runCommand(const controls::Tool &tool);
    void NewTemplate();
    void DeleteTemplate();
    void Save();
    void PageSetupCommand();
    void Print();

    // The card stock of a page printed several to a sheet, into the page set-up.
    void readCardStock();
    // The editor's page from the page set-up: one card without margins, or
    // the paper with its margins.
    void applyPageGeometry();
    void showEditor(bool shown);
    // The geometry stored beside the document: the paper's while the page is
    // one card, else the editor's page.
    StoredGeometry storedGeometry();
    bool hasRowToSave() const;
    StationeryDesignStore::Table table() const;
    qint32 rowID() const;
    QString documentRtf() const;
    int templateRow(qint32 templateID) const;
    void editStateChanged();
    void setStandardTool(const char *name, bool enabled);

    QMainWindow *m_frame;
    std::unique_ptr<DesignerTextCommands> m_textCommands;
    std::unique_ptr<CDBConnection> m_connection;
    std::unique_ptr<StationeryDesignStore> m_store;

    qint32 m_editMode = EditItem;
    qint32 m_stationeryID = -1;
    qint32 m_stationeryTypeID = 0;
    QString m_partyName;
    QString m_typeName;
    CDocument m_page;
    bool m_itemFound = false;
    qint32 m_shownTemplateID = 0; // the template in the editor, 0 none
    qint32 m_selectedTemplateID = 0;
    qint32 m_initialTemplateID = 0;
    bool m_documentChanged = false;
    bool m_filling = false; // the grid's current row is being set from code
    bool m_closed = false;
};
