/*
 * Shows the suggested songs in a modal grid and hands the chosen row back as one "title|performer"
 * string. The constructor fills the grid, SelectSong runs the dialog, and the button handler
 * records the choice in m_chosen and m_selected, which SelectSong reads once exec returns.
 * GridDialogWidth also serves the timeline dialog.
 */
#include "frmSongs.h"

#include "controls/DialogSize.h"
#include "core/CDBConnection.h"
#include "controls/Grid.h"
#include "controls/StoreOnOK.h"
#include "TimelineStages.h"
#include "shell/PageWidgets.h"

#include <QHBoxLayout>
#include <QHeaderView>
#include <QPushButton>
#include <QScreen>
#include <QScrollBar>
#include <QVBoxLayout>

#include <algorithm>

bool frmSongs::SelectSong(const QString &EventName, QString &Song, QWidget *parent, const Store &store)
{
    frmSongs picker(EventName, parent);
    picker.m_store = store;
    picker.exec();
    // Both buttons end in close(), so exec's result cannot tell them apart; m_selected does. Song
    // keeps the caller's value when nothing was selected.
    if (picker.m_selected)
        Song = picker.m_chosen;
    return picker.m_selected;
}

frmSongs::frmSongs(const QString &EventName, QWidget *parent)
    : QDialog(parent, Qt::Tool | Qt::WindowTitleHint | Qt::WindowCloseButtonHint), m_db(std::make_unique<CDBConnection>())
{
    setObjectName(QStringLiteral("frmSongs"));
    setWindowTitle(EventName.isEmpty() ? QStringLiteral("Suggested Songs")
                                       : QStringLiteral("Suggested Songs for the ") + EventName);
    setSizeGripEnabled(true);

    vsfSongs = new controls::Grid(this);
    PageWidgets::nameView(vsfSongs, QStringLiteral("Suggested Songs"));
    vsfSongs->setColumns({QStringLiteral("Suggested Use"), QStringLiteral("Song"), QStringLiteral("SungBy")},
                         {QStringLiteral("Suggested Use"), QStringLiteral("Song"), QStringLiteral("Sung By")});
    vsfSongs->verticalHeader()->setVisible(true);
    for (const TimelineStages::SuggestedSong &song : TimelineStages::Songs(*m_db->DBConnection()))
        vsfSongs->addRow({song.SuggestedUse, song.Song, song.SungBy});
    vsfSongs->resizeColumnsToContents();
    if (vsfSongs->rowCount() > 0)
        vsfSongs->setCurrentCell(0, 0);

    cmdButton[0] = new QPushButton(QStringLiteral("&Select"), this);
    cmdButton[1] = new QPushButton(QStringLiteral("&Close"), this);
    cmdButton[0]->setDefault(true);
    auto *buttons = new QHBoxLayout;
    buttons->addStretch();
    for (int i = 0; i < int(cmdButton.size()); ++i) {
        buttons->addWidget(cmdButton[i]);
        connect(cmdButton[i], &QPushButton::clicked, this, [this, i] { cmdButton_Click(i); });
    }
    auto *layout = new QVBoxLayout(this);
    layout->addWidget(vsfSongs);
    layout->addLayout(buttons);
    vsfSongs->horizontalHeader()->setStretchLastSection(true);
    // Comes after the rows, column widths and layout are in place, because GridDialogWidth
    // measures them.
    controls::rememberSize(this, QSize(std::max(520, GridDialogWidth(vsfSongs, layout)), 360));
}

frmSongs::~frmSongs() = default;

// Select with no current row acts like Close. When the store fails the dialog stays open and
// neither m_chosen nor m_selected changes.
void frmSongs::cmdButton_Click(int index)
{
    const int row = vsfSongs->currentRow();
    if (index == 0 && row >= 0) {
        const QString chosen = vsfSongs->text(row, QStringLiteral("Song")) + QLatin1Char('|') +
                               vsfSongs->text(row, QStringLiteral("SungBy"));
        if (m_store && !controls::RunStoreOnOK([&] { return m_store(chosen); }))
            return;
        m_chosen = chosen;
        m_selected = true;
    }
    close();
}

int GridDialogWidth(const controls::Grid *grid, const QLayout *layout)
{
    const QMargins margins = layout->contentsMargins();
    // With columns of 400 in total, a frame of 1, side margins of 9 and a scroll bar of 17, this
    // gives 400 + 2 + 18 + 17 = 437; a visible row header of 30 makes it 467. isHidden is asked
    // because isVisible is false until the dialog is shown.
    int width = grid->horizontalHeader()->length() + 2 * grid->frameWidth() + margins.left() + margins.right()
                + grid->verticalScrollBar()->sizeHint().width();
    // A row header of a fixed width takes that.
    if (!grid->verticalHeader()->isHidden())
        width += std::max(grid->verticalHeader()->sizeHint().width(), grid->verticalHeader()->minimumWidth());
    if (const QScreen *screen = grid->screen())
        width = std::min(width, screen->availableGeometry().width());
    return width;
}
