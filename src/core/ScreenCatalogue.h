// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include <QString>
#include <QStringList>
#include <array>
#include <cstddef>

namespace mte {

// One row of the screen catalogue.
struct ScreenRow {
    QString displayName;
    QString prefix;
};

// The four variant filters that hide sections of other screen variants
// while a screen's tags are listed. Items are separated by commas.
struct ScreenFilters {
    QString hideExact;
    QString hideContaining;
    QString showExact;
    QString showContaining;
};

// The game's 32 screens, as the screen chooser lists them.
class ScreenCatalogue {
public:
    static constexpr std::size_t ScreenCount = 32;

    const std::array<ScreenRow, ScreenCount>& rows() const { return rows_; } // rows 1..32 at 0..31

    // Writes the 32 rows (a theme opened); clear empties them (Close).
    void fill();
    void clear();

    // The section prefix of a display name: the first row whose display name
    // equals it exactly, else the name itself.
    QString prefix(const QString& displayName) const;

    // The variant filters a screen's listing applies (none for most screens).
    static ScreenFilters filtersFor(const QString& displayName);

    // The 32 display names in the chooser's order, without a theme open.
    static QStringList displayNames();
    // The display name that name stands for, letter case ignored, as the
    // command line takes it ("main screen"); empty when there is none.
    static QString displayNameOf(const QString& name);

private:
    std::array<ScreenRow, ScreenCount> rows_ {};
};

// The variant filters split and upper-cased once, for the many section
// names of one listing; isFiltered answers as isTagFiltered does.
class TagFilter {
public:
    explicit TagFilter(const ScreenFilters& filters);
    bool isFiltered(const QString& name) const;

private:
    QStringList hideExact_;
    QStringList hideContaining_;
    QStringList showExact_;
    QStringList showContaining_;
};

} // namespace mte
