#pragma once

#include <QList>
#include <QString>
#include <optional>

namespace mte {

// The sections and keys of one profile file with their lines, split the way
// readIni splits them (IniFile.h), keeping the copies that readIni passes
// over: only the first section of a name, and in it the first key of a
// name, is ever read (names without regard to case).
struct OutlineKey {
    QString name;
    int line = 0; // from 1
    int firstLine = 0; // the line of the copy that is read; == line for that copy
    bool isRead() const { return line == firstLine; }
};

struct OutlineSection {
    QString name;
    int line = 0;
    int firstLine = 0;
    QList<OutlineKey> keys;
    bool isRead() const { return line == firstLine; }
};

struct ProfileOutline {
    QList<OutlineSection> sections;
    // The section that is read for a name; nullptr when there is none.
    const OutlineSection* section(const QString& name) const;
};

// Empty with *error set when the file cannot be read.
std::optional<ProfileOutline> readProfileOutline(const QString& path, QString* error = nullptr);

} // namespace mte
