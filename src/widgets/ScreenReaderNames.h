#pragma once

#include <QString>
#include <QWidget>

#include <initializer_list>
#include <utility>

// Gives controls that show no text of their own (fields, lists and tables, sliders, buttons
// with a picture or a sign) the names a screen reader reads for them.
inline void nameForScreenReaders(std::initializer_list<std::pair<QWidget *, QString>> names)
{
    for (const auto &[control, name] : names)
        if (control)
            control->setAccessibleName(name);
}
