#pragma once

#include <QTabWidget>

namespace controls {

// A tab strip with a page per tab. Captions may carry "&" mnemonics
// (Alt and the letter switches tabs). Tabs can be hidden or disabled by
// index. Before the user switches to another tab - by mouse, keyboard,
// mnemonic or wheel - the control that has the focus in the window is
// validated (controls::Validation), then beforeSwitch asks with the tab left
// and the tab entered; a refusal of either keeps the current tab.
// afterSwitch follows a switch the user made. Switches from code
// (setCurrentIndex) ask nothing.
class TabStrip : public QTabWidget
{
    Q_OBJECT
public:
    explicit TabStrip(QWidget *parent = nullptr);

    // A tab that is not shown cannot be chosen either.
    void setTabShown(int index, bool shown) { setTabVisible(index, shown); }
    bool isTabShown(int index) const { return isTabVisible(index); }

signals:
    void beforeSwitch(int fromIndex, int toIndex, bool &cancel);
    void afterSwitch(int fromIndex, int toIndex);

protected:
    void keyPressEvent(QKeyEvent *event) override;

private:
    friend class TabStripBar;
    // Runs the user's action with the tab change held back, then lets the
    // change through only when it is allowed.
    void guarded(const std::function<void()> &action);
    bool allowSwitch(int from, int to);
};

} // namespace controls
