#pragma once

#include <QStringList>

#include <array>
#include <functional>

class QBoxLayout;
class QPushButton;
class QWidget;

// The row of command buttons of the budget dialogs: buttons made with their
// captions, in order, right-aligned, each click reported with its index.
namespace DialogButtons {

QBoxLayout *make(QWidget *dialog, QPushButton **buttons, const QStringList &captions, const std::function<void(int)> &click);

template <size_t N>
QBoxLayout *make(QWidget *dialog, std::array<QPushButton *, N> &buttons, const QStringList &captions,
                 const std::function<void(int)> &click)
{
    return make(dialog, buttons.data(), captions, click);
}

} // namespace DialogButtons
