#pragma once

#include <QListWidget>
#include <QVariant>

namespace controls {

// A list with a tick per entry. itemCheck comes for the user's ticks only
// (a click on the box, or Space); ticks set from code emit nothing.
class CheckListBox : public QListWidget
{
    Q_OBJECT
public:
    explicit CheckListBox(QWidget *parent = nullptr);

    int addEntry(const QString &text, const QVariant &data = {});
    QVariant entryData(int index) const;
    bool isChecked(int index) const;
    void setChecked(int index, bool checked);
    QList<int> checkedIndexes() const;

signals:
    void itemCheck(int index, bool checked);

private:
    bool m_quiet = false;
};

} // namespace controls
