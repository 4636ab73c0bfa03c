// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include <QString>
#include <stdexcept>

namespace mte::controls {

// A control's own error: a number and a description, raised to the caller.
class ControlError : public std::runtime_error {
public:
    ControlError(int number, const QString& description)
        : std::runtime_error(description.toStdString())
        , number_(number)
        , description_(description)
    {
    }

    int number() const noexcept { return number_; }
    const QString& description() const noexcept { return description_; }

    // Misuse of a button index.
    static ControlError indexOutOfRange() { return ControlError(33, QStringLiteral("Index out or range!!")); }

private:
    int number_;
    QString description_;
};

} // namespace mte::controls
