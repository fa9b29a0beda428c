#pragma once

#include "fontdialog.h"

#include <QObject>
#include <QString>

#include <array>
#include <functional>

class PageHost;
class PaperSetStore;
struct PanelSettings;
class QCheckBox;
class QGroupBox;
class QLabel;
class QLineEdit;
class QPushButton;
class QRadioButton;
class QWidget;
namespace controls {
class Grid;
}

// Where the envelope and the label screen differ inside the panel.
struct NameTextPanelStyle
{
    QString word;             // "Envelopes" or "Labels", in the counters' captions
    QString fontsCaption;     // "Fonts" or "&Fonts"
    QString configureCaption; // "Configure Text" or "Configure &Text"
    int fontDialogFlags = 0;
    // The label screen gives the grid its look again after a colour is
    // chosen; the envelope screen leaves the grid as it is.
    bool lookAfterColour = false;
    // The envelope screen sizes the rows after a click on either display
    // option; the label screen only after one on the one-line option.
    bool sizeAfterEitherOption = false;
};

// The part the envelope and label screens share: the grid of a set's name
// texts (print, search, freeze, text) with the number of texts and of those
// ticked, the set's justification, font and display options, written to the
// set's row as soon as they change, "Configure Text" and the select-all
// pair. The screen owns the set list and places the panel's widgets.
class NameTextPanel : public QObject
{
    Q_OBJECT
public:
    NameTextPanel(QWidget *page, PageHost &host, const NameTextPanelStyle &style);

    // The screen's store of its sets; the panel reads and writes through it.
    void setStore(PaperSetStore *store) { m_store = store; }
    // Told the width the grid needs to show its texts whole whenever its
    // columns are fitted again.
    void setGridWidthWanted(std::function<void(int)> wanted) { m_gridWidthWanted = std::move(wanted); }

    // Has the name generator rebuild the set's texts (frozen ones kept) and
    // shows them.
    void LoadTexts(qint32 partyID, qint32 setID);
    // Shows the set's justification, display options and font, gives the
    // grid its look and sets the print tool.
    void LoadSettings(const PanelSettings &settings);
    // No set: the grid shows its header alone and nothing is written.
    void Clear();
    // The justification, font and display panels and "Configure Text".
    void SetPanelsEnabled(bool enabled);

    void SelectAll();
    void UnSelectAll();

    // The font the texts print in: the name as the name box shows it.
    QString FontName() const;
    const fontdialog::FontChoice &Font() const { return m_font; }
    // 0 left, 2 centred, as the label report takes it.
    qint32 Alignment() const;
    qint32 SetID() const { return m_setID; }
    int TextCount() const;

    controls::Grid *vsfContents;
    std::array<QLabel *, 2> lblCountCaption{}; // "# Envelopes:", "# Envelopes Selected:"
    std::array<QLabel *, 2> lblCount{};
    QPushButton *cmdConfigure;
    QGroupBox *vseJustification; // "Justification"
    QGroupBox *vseFont;          // "Font"
    QGroupBox *vseDisplay;       // "Display Options"
    std::array<QRadioButton *, 2> optJust{};
    // Name, style and size; [3] is not used; [4] the colour swatch.
    std::array<QLineEdit *, 5> txtFont{};
    QPushButton *cmdFonts;
    QPushButton *cmdColor;
    std::array<QCheckBox *, 2> chkGridSettings{};

protected:
    bool eventFilter(QObject *watched, QEvent *event) override;

private:
    void buildGrid(QWidget *page);
    void ApplyGridFormat();
    void SizeGridRows(bool oneLine);
    void fitSearchColumn();
    void ResetGrid();
    void GridLook();
    void ShowFontSettings();
    void fillGrid();
    void showCounts();
    void setPrintTool();
    void cmdFonts_Click();
    void cmdColor_Click();
    void optJust_Click(int index);
    void chkGridSettings_Click(int index);
    void vsfContents_AfterEdit(int row, int col);
    void cmdConfigure_Click();
    void markAll(bool print);
    // The font the boxes show, as the font and colour dialogs start from it.
    fontdialog::FontChoice shownFont() const;
    void writeSettings(const QList<QPair<QString, QVariant>> &columns);

    QWidget *m_page;
    PageHost &m_host;
    NameTextPanelStyle m_style;
    PaperSetStore *m_store = nullptr;
    qint32 m_partyID = 0;
    qint32 m_setID = 0;
    fontdialog::FontChoice m_font;
    // The width the search keys and their caption need; 0 before the first
    // sizing.
    int m_searchNeed = 0;
    std::function<void(int)> m_gridWidthWanted;
};
