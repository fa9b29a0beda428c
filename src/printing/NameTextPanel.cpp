/*
 * Shows the name texts of one set in an editable grid beside the set's justification, font and
 * display options, and writes each change to the store as it is made. LoadTexts needs m_store in
 * place; it picks the set and fills the grid. LoadSettings comes after it, because formatting, row
 * sizes and the print tool depend on the rows being there. A set key of 0 stands for no set and
 * stops changes to the set's settings. The font lives both in m_font and in the read-only boxes,
 * and ShowFontSettings brings the boxes into line.
 */
#include "NameTextPanel.h"

#include "PaperPrinting.h"
#include "PaperSetStore.h"
#include "colordialog.h"
#include "controls/Grid.h"
#include "domain/CNvFunctions.h"
#include "frmConfigureNames2.h"
#include "msgbox.h"
#include "shell/ErrorTrap.h"
#include "shell/PageHost.h"
#include "shell/PageWidgets.h"

#include <QCheckBox>
#include <QEvent>
#include <QGridLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QHeaderView>
#include <QLabel>
#include <QLineEdit>
#include <QLocale>
#include <QPushButton>
#include <QRadioButton>
#include <QStyle>
#include <QVBoxLayout>

namespace {

// The grid's columns: the row selector, the set's key (hidden), then the
// four columns of a text.
enum Column { Selector, SetKey, PrintColumn, SearchColumn, FreezeColumn, TextColumn, ColumnCount };

const QString Arial = QStringLiteral("Arial");

// The grid shows a text's lines broken at LF; the rows keep CR LF.
QString shownText(const QString &stored)
{
    QString text = stored;
    text.replace(QStringLiteral("\r\n"), QStringLiteral("\n"));
    return text;
}

QString storedText(const QString &shown)
{
    QString text = shown;
    // Pairs already there are folded to LF first; otherwise the next step would turn each CR LF
    // into CR CR LF.
    text.replace(QStringLiteral("\r\n"), QStringLiteral("\n"));
    text.replace(u'\n', QStringLiteral("\r\n"));
    return text;
}

QVariant yesNo(bool on)
{
    // Yes is stored as -1, not 1, so a query that compares these columns with 1 would miss ticked
    // rows.
    return on ? -1 : 0;
}

// shownFont reads these four texts back into the two flags, so a change of wording here must be
// made there too.
QString styleText(bool bold, bool italic)
{
    if (bold && italic)
        return QStringLiteral("Bold Italic");
    if (bold)
        return QStringLiteral("Bold");
    if (italic)
        return QStringLiteral("Italic");
    return QStringLiteral("Regular");
}

QLineEdit *fontBox(QWidget *parent)
{
    auto *box = new QLineEdit(parent);
    box->setReadOnly(true);
    box->setFocusPolicy(Qt::NoFocus);
    QPalette palette = box->palette();
    palette.setColor(QPalette::Base, palette.color(QPalette::Button));
    box->setPalette(palette);
    return box;
}

} // namespace

NameTextPanel::NameTextPanel(QWidget *page, PageHost &host, const NameTextPanelStyle &style)
    : QObject(page), m_page(page), m_host(host), m_style(style)
{
    buildGrid(page);
    const QString word = style.word;
    lblCountCaption[0] = new QLabel(QStringLiteral("# %1:").arg(word), page);
    lblCountCaption[1] = new QLabel(QStringLiteral("# %1 Selected:").arg(word), page);
    lblCount[0] = new QLabel(QStringLiteral("Count"), page);
    lblCount[1] = new QLabel(QStringLiteral("0"), page);
    cmdConfigure = new QPushButton(style.configureCaption, page);

    vseJustification = new QGroupBox(QStringLiteral("Justification"), page);
    optJust[0] = new QRadioButton(QStringLiteral("Left"), vseJustification);
    optJust[1] = new QRadioButton(QStringLiteral("Centered"), vseJustification);
    optJust[0]->setChecked(true);
    auto *justification = new QHBoxLayout(vseJustification);
    justification->addWidget(optJust[0]);
    justification->addWidget(optJust[1]);
    justification->addStretch();

    vseFont = new QGroupBox(QStringLiteral("Font"), page);
    auto *font = new QGridLayout(vseFont);
    const char *captions[] = {"Name:", "Style:", "Size:"};
    for (int i = 0; i < 3; ++i) {
        txtFont[size_t(i)] = fontBox(vseFont);
        auto *caption = new QLabel(QLatin1String(captions[i]), vseFont);
        caption->setBuddy(txtFont[size_t(i)]);
        font->addWidget(caption, i, 0);
        font->addWidget(txtFont[size_t(i)], i, 1, 1, 2);
    }
    // The color box is entry 4, and this constructor puts nothing into entry 3, so a loop over
    // txtFont must not expect a box in every place.
    txtFont[4] = fontBox(vseFont);
    txtFont[4]->setAutoFillBackground(true);
    cmdColor = new QPushButton(QStringLiteral("..."), vseFont);
    cmdColor->setAccessibleName(QStringLiteral("Choose the color"));
    cmdColor->setFixedWidth(30);
    cmdFonts = new QPushButton(style.fontsCaption, vseFont);
    font->addWidget(PageWidgets::fieldLabel(QStringLiteral("Color:"), txtFont[4], vseFont), 3, 0);
    font->addWidget(txtFont[4], 3, 1);
    font->addWidget(cmdColor, 3, 2);
    font->addWidget(cmdFonts, 4, 1, 1, 2, Qt::AlignRight);

    vseDisplay = new QGroupBox(QStringLiteral("Display Options"), page);
    chkGridSettings[0] = new QCheckBox(QStringLiteral("Apply Justification and Font to grid"), vseDisplay);
    chkGridSettings[1] = new QCheckBox(QStringLiteral("Show only first line of label"), vseDisplay);
    auto *display = new QVBoxLayout(vseDisplay);
    display->addWidget(chkGridSettings[0]);
    display->addWidget(chkGridSettings[1]);

    // No ErrorTrap is needed here, as cmdFonts_Click catches the exceptions of each of its steps
    // itself.
    connect(cmdFonts, &QPushButton::clicked, this, [this] { cmdFonts_Click(); });
    connect(cmdColor, &QPushButton::clicked, this, [this] { ErrorTrap::Run([this] { cmdColor_Click(); }); });
    connect(cmdConfigure, &QPushButton::clicked, this, [this] { ErrorTrap::Run([this] { cmdConfigure_Click(); }); });
    // clicked is emitted for the user's clicks but not for setChecked, so filling the controls in
    // LoadSettings does not write the settings back. With toggled it would.
    for (int i = 0; i < 2; ++i) {
        connect(optJust[size_t(i)], &QRadioButton::clicked, this, [this, i] { ErrorTrap::Run([this, i] { optJust_Click(i); }); });
        connect(chkGridSettings[size_t(i)], &QCheckBox::clicked, this,
                [this, i] { ErrorTrap::Run([this, i] { chkGridSettings_Click(i); }); });
    }
}

void NameTextPanel::buildGrid(QWidget *page)
{
    vsfContents = new controls::Grid(page);
    vsfContents->setAccessibleName(QStringLiteral("Names"));
    const auto column = [](const QString &name) {
        controls::ColumnSpec spec;
        spec.key = name;
        spec.caption = name;
        spec.width = 960;
        return spec;
    };
    controls::ColumnSpec selector;
    controls::ColumnSpec key;
    key.key = QStringLiteral("EnvelopeID");
    key.hidden = true;
    controls::ColumnSpec print = column(QStringLiteral("Print"));
    print.type = controls::DataType::Boolean;
    const controls::ColumnSpec search = column(QStringLiteral("Search"));
    controls::ColumnSpec freeze = column(QStringLiteral("Freeze"));
    freeze.type = controls::DataType::Boolean;
    controls::ColumnSpec text = column(QStringLiteral("Text"));
    text.multiLine = true;
    // The order must match the Column enum, whose values are used as column numbers throughout.
    vsfContents->setColumns({selector, key, print, search, freeze, text});
    for (int c = 0; c < ColumnCount; ++c)
        vsfContents->setColumnHidden(c, c == SetKey);
    vsfContents->setEditable(true);
    // The texts take what the other columns leave; a text cut short on a
    // narrow screen shows whole in its tip.
    vsfContents->setFillColumn(TextColumn, vsfContents->horizontalHeader()->sectionSizeHint(TextColumn), false);
    // The viewport's resizes arrive in eventFilter, which shares out the width between search keys
    // and texts again.
    vsfContents->viewport()->installEventFilter(this);
    // The search key is the generator's: it is never typed over.
    connect(vsfContents, &controls::Grid::beforeEdit, this, [](int, int col, bool &cancel) {
        if (col != PrintColumn && col != FreezeColumn && col != TextColumn)
            cancel = true;
    });
    connect(vsfContents, &controls::Grid::afterEdit, this,
            [this](int row, int col) { ErrorTrap::Run([this, row, col] { vsfContents_AfterEdit(row, col); }); });
}

int NameTextPanel::TextCount() const
{
    return vsfContents->rowCount();
}

QString NameTextPanel::FontName() const
{
    const QString name = txtFont[0]->text().trimmed();
    // Only a blank box falls back to Arial; any other name is returned as it stands, with its
    // outer spaces.
    return name.isEmpty() ? Arial : txtFont[0]->text();
}

qint32 NameTextPanel::Alignment() const
{
    // Centred is 2 here, whereas optJust_Click stores it as 1, so this result must not be written
    // to ContentJustification as if the scales were the same.
    return optJust[0]->isChecked() ? 0 : 2;
}

void NameTextPanel::LoadTexts(qint32 partyID, qint32 setID)
{
    // The rows go before the keys change: should GetMergeNames throw, the grid is empty instead of
    // showing the former set's texts under the new set's key.
    vsfContents->beginRefresh();
    vsfContents->clearRows();
    vsfContents->endRefresh();
    m_partyID = partyID;
    m_setID = setID;
    // fillGrid reads the store once, so this call has to be finished before it; cmdConfigure_Click
    // keeps the same order.
    CNvFunctions().GetMergeNames(partyID, setID, m_store->kind().paperType);
    fillGrid();
    showCounts();
}

void NameTextPanel::fillGrid()
{
    const QList<NameTextRow> rows = m_store->texts(m_setID);
    controls::Grid &g = *vsfContents;
    g.beginRefresh();
    g.clearRows();
    g.setRowCount(int(rows.size()));
    const QString key = QString::number(m_setID);
    for (int r = 0; r < rows.size(); ++r) {
        const NameTextRow &row = rows[r];
        // The row carries its TextID, by which vsfContents_AfterEdit finds the stored text to
        // change.
        g.setRowData(r, row.TextID);
        g.setText(r, SetKey, key);
        g.setChecked(r, PrintColumn, row.Print);
        g.setText(r, SearchColumn, row.Lookup);
        g.setCellToolTip(r, SearchColumn, row.Lookup);
        g.setChecked(r, FreezeColumn, row.Freeze);
        // Line breaks are converted for display here and back by storedText when an edit is
        // written.
        g.setText(r, TextColumn, shownText(row.Label));
        g.setCellToolTip(r, TextColumn, shownText(row.Label));
    }
    g.endRefresh();
}

void NameTextPanel::showCounts()
{
    int ticked = 0;
    // Counted from the grid's tick boxes, not from the store, so the grid must be up to date
    // before this is called.
    for (int r = 0; r < vsfContents->rowCount(); ++r)
        ticked += vsfContents->isChecked(r, PrintColumn) ? 1 : 0;
    lblCount[0]->setText(QString::number(vsfContents->rowCount()));
    lblCount[1]->setText(QString::number(ticked));
}

void NameTextPanel::setPrintTool()
{
    if (TextCount() == 0)
        m_host.DisableTool(QStringLiteral("btnPrint"));
    else
        m_host.EnableTool(QStringLiteral("btnPrint"));
}

void NameTextPanel::Clear()
{
    // With the key at 0, writeSettings, markAll and cmdConfigure_Click return at once. The print
    // tool is not touched here.
    m_setID = 0;
    vsfContents->beginRefresh();
    vsfContents->clearRows();
    vsfContents->endRefresh();
    showCounts();
}

void NameTextPanel::SetPanelsEnabled(bool enabled)
{
    for (QWidget *w : std::initializer_list<QWidget *>{vseJustification, vseFont, vseDisplay, cmdConfigure})
        w->setEnabled(enabled);
}

void NameTextPanel::LoadSettings(const PanelSettings &settings)
{
    // Any justification but left is centred, as the texts print.
    optJust[settings.ContentJustification == 0 ? 0 : 1]->setChecked(true);
    chkGridSettings[0]->setChecked(settings.ApplySettingsToGrid);
    chkGridSettings[1]->setChecked(settings.ViewOneLine);
    m_font.name = settings.FontName.isEmpty() ? Arial : settings.FontName;
    // A stored size of 0 counts as not set and becomes 8 points.
    m_font.size = settings.FontSize == 0 ? 8 : settings.FontSize;
    m_font.bold = settings.FontBold;
    m_font.italic = settings.FontItalic;
    m_font.color = settings.FontColor;
    // Must run before GridLook: ApplyGridFormat takes the font name from the text box through
    // FontName, but size, style and color from m_font.
    ShowFontSettings();
    GridLook();
    setPrintTool();
}

void NameTextPanel::ShowFontSettings()
{
    txtFont[0]->setText(m_font.name.trimmed().isEmpty() ? Arial : m_font.name);
    txtFont[1]->setText(styleText(m_font.bold, m_font.italic));
    // Written in the default locale's number format; shownFont parses it with the same locale, so
    // a size of 8.5 survives a decimal comma.
    txtFont[2]->setText(QLocale().toString(m_font.size));
    QPalette swatch = txtFont[4]->palette();
    swatch.setColor(QPalette::Base, colordialog::FromColorNumber(m_font.color));
    txtFont[4]->setPalette(swatch);
}

fontdialog::FontChoice NameTextPanel::shownFont() const
{
    // Starts from m_font to keep the color, which the text boxes do not hold as text, then takes
    // name, style and size from what is shown.
    fontdialog::FontChoice shown = m_font;
    shown.name = txtFont[0]->text();
    const QString style = txtFont[1]->text();
    shown.bold = style == QStringLiteral("Bold Italic") || style == QStringLiteral("Bold");
    shown.italic = style != QStringLiteral("Regular") && style != QStringLiteral("Bold");
    const QString size = txtFont[2]->text();
    shown.size = size.isEmpty() ? 8 : QLocale().toDouble(size);
    return shown;
}

void NameTextPanel::ApplyGridFormat()
{
    controls::Grid &g = *vsfContents;
    if (g.rowCount() == 0)
        return;
    QFont font(FontName());
    font.setPointSizeF(m_font.size > 0 ? m_font.size : 8);
    font.setBold(m_font.bold);
    font.setItalic(m_font.italic);
    const QColor color = colordialog::FromColorNumber(m_font.color);
    const Qt::Alignment alignment = (optJust[0]->isChecked() ? Qt::AlignLeft : Qt::AlignHCenter) | Qt::AlignVCenter;
    g.setRedraw(false);
    for (int r = 0; r < g.rowCount(); ++r) {
        g.setCellFont(r, TextColumn, font);
        g.setCellForeColor(r, TextColumn, color);
        g.setCellAlignment(r, TextColumn, alignment);
    }
    g.setRedraw(true);
}

void NameTextPanel::ResetGrid()
{
    controls::Grid &g = *vsfContents;
    g.setRedraw(false);
    // The loop starts at SetKey, so the selector column keeps its look.
    for (int r = 0; r < g.rowCount(); ++r)
        for (int c = SetKey; c < ColumnCount; ++c)
            g.clearCellLook(r, c);
    g.setRedraw(true);
}

void NameTextPanel::SizeGridRows(bool oneLine)
{
    controls::Grid &g = *vsfContents;
    g.setRedraw(false);
    g.autoSizeColumns(PrintColumn, FreezeColumn, 30);
    // The natural width is noted before fitSearchColumn narrows the column. Later resizes start
    // from this figure, so the column can grow back when there is room again.
    m_searchNeed = g.columnWidth(SearchColumn);
    // As wide as the header is high, which makes the corner cell square.
    g.setColumnWidth(Selector, g.horizontalHeader()->height());
    fitSearchColumn();
    // Comes after fitSearchColumn, which settles the width the texts have to fit in.
    g.fitRowHeights(TextColumn, 40, oneLine);
    g.setRedraw(true);
    if (m_gridWidthWanted) {
        // The width at which nothing would be cut: both frame edges, a scroll bar whether shown or
        // not, the full need of the search keys and the widest text or its heading. The columns
        // added below count only when visible.
        int wanted = 2 * g.frameWidth() + g.style()->pixelMetric(QStyle::PM_ScrollBarExtent, nullptr, &g) + m_searchNeed +
                     std::max(g.horizontalHeader()->sectionSizeHint(TextColumn), g.contentWidth(TextColumn));
        for (int col : {int(Selector), int(PrintColumn), int(FreezeColumn)})
            wanted += g.isColumnHidden(col) ? 0 : g.columnWidth(col);
        m_gridWidthWanted(wanted);
    }
}

void NameTextPanel::fitSearchColumn()
{
    // The texts take the room the tick boxes leave: the search keys as much
    // as they need where the texts still show whole, else no more than a
    // third of it, so that the texts keep the most.
    controls::Grid &g = *vsfContents;
    int room = g.viewport()->width();
    for (int col : {int(Selector), int(PrintColumn), int(FreezeColumn)})
        room -= g.isColumnHidden(col) ? 0 : g.columnWidth(col);
    const int textNeed = std::max(g.horizontalHeader()->sectionSizeHint(TextColumn), g.contentWidth(TextColumn));
    // The floor is ten average characters, or the full need if that is less, but never narrower
    // than the heading.
    const int least = std::max(g.horizontalHeader()->sectionSizeHint(SearchColumn),
                               std::min(m_searchNeed, 10 * g.fontMetrics().averageCharWidth()));
    int width = m_searchNeed;
    // With a room of 600 and search keys needing 300, texts needing 350 leave 250 for the keys and
    // still show whole. Texts needing 500 would leave only 100, so the keys get a third, 200, and
    // the texts 400. The floor applies when even that is too narrow.
    if (width + textNeed > room)
        width = std::max(least, std::min(m_searchNeed, std::max(room - textNeed, room / 3)));
    if (g.columnWidth(SearchColumn) != width)
        g.setColumnWidth(SearchColumn, width);
    g.fillTheWidth();
}

bool NameTextPanel::eventFilter(QObject *watched, QEvent *event)
{
    // m_searchNeed is positive only once SizeGridRows has measured the column; before that there
    // is nothing to share out. The event is passed on in either case, so the grid still handles
    // its own resize.
    if (watched == vsfContents->viewport() && event->type() == QEvent::Resize && m_searchNeed > 0)
        fitSearchColumn();
    return QObject::eventFilter(watched, event);
}

void NameTextPanel::GridLook()
{
    if (chkGridSettings[0]->isChecked())
        ApplyGridFormat();
    else
        ResetGrid();
    SizeGridRows(chkGridSettings[1]->isChecked());
}

void NameTextPanel::writeSettings(const QList<QPair<QString, QVariant>> &columns)
{
    if (m_setID == 0)
        return;
    // The columns are written one at a time. The first that finds no row throws, and those after
    // it are not tried.
    for (const auto &[column, value] : columns)
        if (!m_store->writeSetting(m_setID, column, value))
            throw ado::Error(ado::ErrorNumber::NoCurrentRecord, QStringLiteral("The set was deleted by another user."));
}

void NameTextPanel::cmdFonts_Click()
{
    // Each step that fails says why, and the next step still runs.
    const auto step = [](const std::function<void()> &work) {
        try {
            work();
        } catch (const std::exception &e) {
            PaperPrinting::ShowFailure(e, vbExclamation);
        }
    };
    // A cancelled dialog keeps the font it was given, which is written back.
    step([this] { m_font = fontdialog::ChooseFont(m_page, shownFont(), m_style.fontDialogFlags).value_or(shownFont()); });
    // Runs even when the dialog step failed; m_font is then unchanged, and the former font is
    // written.
    step([this] {
        writeSettings({{QStringLiteral("FontName"), m_font.name},
                       {QStringLiteral("FontSize"), double(float(m_font.size))},
                       {QStringLiteral("FontBold"), yesNo(m_font.bold)},
                       {QStringLiteral("FontItalic"), yesNo(m_font.italic)}});
    });
    // If the write failed, boxes and grid still take the chosen font, so the screen can differ
    // from the stored settings until the set is loaded again.
    step([this] {
        ShowFontSettings();
        GridLook();
    });
}

void NameTextPanel::cmdColor_Click()
{
    m_font = shownFont();
    m_font.color = colordialog::ChooseColor(m_page, m_font.color);
    ShowFontSettings();
    writeSettings({{QStringLiteral("FontColor"), m_font.color}});
    // Without this option the texts keep their former color until the grid is next formatted.
    if (m_style.lookAfterColour)
        GridLook();
}

void NameTextPanel::optJust_Click(int index)
{
    controls::Grid &g = *vsfContents;
    // Only the alignment is changed, so fonts and row heights need no new pass. The choice is
    // stored below even when the grid is empty or shows plain texts.
    if (g.rowCount() > 0 && chkGridSettings[0]->isChecked()) {
        const Qt::Alignment alignment = (index == 1 ? Qt::AlignHCenter : Qt::AlignLeft) | Qt::AlignVCenter;
        g.setRedraw(false);
        for (int r = 0; r < g.rowCount(); ++r)
            g.setCellAlignment(r, TextColumn, alignment);
        g.setRedraw(true);
    }
    writeSettings({{QStringLiteral("ContentJustification"), index}});
}

void NameTextPanel::chkGridSettings_Click(int index)
{
    const bool ticked = chkGridSettings[size_t(index)]->isChecked();
    if (index == 0) {
        if (ticked)
            ApplyGridFormat();
        else
            ResetGrid();
    }
    // Turning the font on or off can change how much height a text needs, which pages with
    // sizeAfterEitherOption follow. The one-line choice comes from the second box, whichever box
    // was clicked.
    if (index == 1 || m_style.sizeAfterEitherOption)
        SizeGridRows(chkGridSettings[1]->isChecked());
    writeSettings({{index == 0 ? QStringLiteral("ApplySettingsToGrid") : QStringLiteral("ViewOneLine"), yesNo(ticked)}});
}

void NameTextPanel::vsfContents_AfterEdit(int row, int col)
{
    const qint64 textID = vsfContents->rowId(row);
    bool written = true;
    if (col == PrintColumn) {
        const bool ticked = vsfContents->isChecked(row, col);
        written = m_store->writeText(textID, QStringLiteral("Print"), yesNo(ticked));
        // Moved by one instead of recounted, so it stays right only while each edit flips the tick
        // exactly once; showCounts counts afresh.
        lblCount[1]->setText(QString::number(lblCount[1]->text().toInt() + (ticked ? 1 : -1)));
    } else if (col == FreezeColumn) {
        written = m_store->writeText(textID, QStringLiteral("Freeze"), yesNo(vsfContents->isChecked(row, col)));
    } else if (col == TextColumn) {
        vsfContents->setCellToolTip(row, col, vsfContents->text(row, col));
        written = m_store->writeText(textID, QStringLiteral("Label"), storedText(vsfContents->text(row, col)));
    }
    // For a column not handled above, written is still true and nothing is thrown.
    if (!written)
        throw ado::Error(ado::ErrorNumber::NoCurrentRecord, QStringLiteral("The name text was deleted by another user."));
}

void NameTextPanel::cmdConfigure_Click()
{
    // The test for 0 comes first, so the dialog never opens without a set. When Edit returns
    // false, the grid is left as it was.
    if (m_setID == 0 || !frmConfigureNames2::Edit(m_setID, QString(), m_store->kind().paperType, 1, m_page))
        return;
    CNvFunctions().GetMergeNames(m_partyID, m_setID, m_store->kind().paperType);
    fillGrid();
    // fillGrid has cleared and rebuilt the rows, so the cell looks and row heights must be set
    // again.
    GridLook();
    showCounts();
    setPrintTool();
}

void NameTextPanel::SelectAll()
{
    markAll(true);
}

void NameTextPanel::UnSelectAll()
{
    markAll(false);
}

void NameTextPanel::markAll(bool print)
{
    if (m_setID == 0)
        return;
    // The store is changed first: if it throws, the ticks on screen stay as they were.
    m_store->markAll(m_setID, print);
    controls::Grid &g = *vsfContents;
    g.setRedraw(false);
    for (int r = 0; r < g.rowCount(); ++r)
        g.setChecked(r, PrintColumn, print);
    g.setRedraw(true);
    // Many ticks may have changed at once, so the count is taken again from the grid.
    showCounts();
}
