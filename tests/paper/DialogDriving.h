#pragma once

#include <QComboBox>
#include <QLineEdit>
#include <QTest>

// Typing into a field or list as the planner does; the field keeps the focus.
inline void typeInto(QWidget *field, const QString &text)
{
    field->setFocus();
    if (auto *edit = qobject_cast<QLineEdit *>(field))
        edit->selectAll();
    else if (auto *combo = qobject_cast<QComboBox *>(field))
        combo->lineEdit()->selectAll();
    QTest::keyClicks(field, text);
}

// Picks a list entry as the planner does.
inline void choose(QComboBox *combo, int index)
{
    combo->setFocus();
    combo->setCurrentIndex(index);
    emit combo->activated(index);
}
