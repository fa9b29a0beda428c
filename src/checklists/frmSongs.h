#pragma once

#include <QDialog>
#include <QString>

#include <array>
#include <functional>
#include <memory>

class CDBConnection;
class QLayout;
class QPushButton;
namespace controls {
class Grid;
}

// The width of a dialog laid out by layout that shows every column of its
// grid without scrolling sideways, at most the screen's.
int GridDialogWidth(const controls::Grid *grid, const QLayout *layout);

// The song picker of the timeline editor: the whole catalogue of suggested
// songs, read on a connection of its own.
class frmSongs : public QDialog
{
    Q_OBJECT
public:
    // Stores the song chosen ("title|performer"); true when stored, false
    // when refused and told (a throw is told by the picker).
    using Store = std::function<bool(const QString &Song)>;

    // Shows the picker for the stage described by EventName. Select runs
    // store (when given) while the picker is open and closes it only once
    // the song is stored, so a refused choice stays selected. True when a
    // song was selected; Song then holds its title, "|" and its performer.
    static bool SelectSong(const QString &EventName, QString &Song, QWidget *parent = nullptr, const Store &store = {});

    explicit frmSongs(const QString &EventName, QWidget *parent = nullptr);
    ~frmSongs() override;

    controls::Grid *vsfSongs;
    std::array<QPushButton *, 2> cmdButton; // 0 Select, 1 Close

private:
    void cmdButton_Click(int index);

    std::unique_ptr<CDBConnection> m_db;
    QString m_chosen;
    bool m_selected = false;
    Store m_store;
};
