// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include <QByteArrayView>
#include <QString>
#include <QtGlobal>
#include <memory>
#include <optional>
#include <span>
#include <utility>
#include <vector>

namespace mte {

class ParsedProfile;

// The sections and keys of one profile file with their lines, split the way
// readIni splits them (IniFile.h), keeping the copies that readIni passes
// over: only the first section of a name, and in it the first key of a
// name, is ever read (names without regard to case). It stands on the
// parsed form readIni reads and decodes names and values when asked, so it
// costs a few bytes a section and a key whatever a file holds.
struct OutlineKey {
    int line = 0; // from 1
    int firstLine = 0; // the line of the copy that is read; == line for that copy
    bool isRead() const { return line == firstLine; }
};

struct OutlineSection {
    int line = 0;
    int firstLine = 0;
    // Into the outline's keys. A copy that is not read has none: nothing
    // in it is ever read.
    quint32 firstKey = 0;
    quint32 keyCount = 0;
    bool isRead() const { return line == firstLine; }
};

class ProfileOutline {
public:
    // Empty with *error set when the file cannot be read.
    static std::optional<ProfileOutline> read(const QString& path, QString* error = nullptr);
    // The outline of a file's parsed form, however it was read.
    static ProfileOutline of(std::shared_ptr<const ParsedProfile> profile);
    const ParsedProfile& profile() const { return *profile_; }

    const std::vector<OutlineSection>& sections() const { return sections_; }
    std::span<const OutlineKey> keys(const OutlineSection& section) const
    {
        return std::span<const OutlineKey>(keys_).subspan(section.firstKey, section.keyCount);
    }
    // As written, trimmed.
    QString name(const OutlineSection& section) const;
    QString name(const OutlineKey& key) const;
    // As readIni reads it: trimmed, cut to 255 characters.
    QString value(const OutlineKey& key) const;
    // The section that is read for a name; nullptr when there is none.
    const OutlineSection* section(const QString& name) const;

private:
    friend class OutlineKeyIndex;

    QByteArrayView headerName(int line) const;
    QByteArrayView keyName(int line) const;
    QString decode(QByteArrayView bytes) const;
    quint32 hashOf(QByteArrayView name) const;
    bool sameName(QByteArrayView a, QByteArrayView b) const;
    bool sameName(QByteArrayView a, const QString& b) const;
    void readKeys(OutlineSection& section, int endLine, std::vector<std::pair<quint32, quint32>>& byHash);

    std::shared_ptr<const ParsedProfile> profile_; // shared with readIni's cache
    std::vector<OutlineSection> sections_;
    std::vector<OutlineKey> keys_; // of the read sections, in file order
};

// The read keys of one section by name, for a section of any length: each
// lookup costs about the same however many keys it holds.
class OutlineKeyIndex {
public:
    OutlineKeyIndex() = default;
    OutlineKeyIndex(const ProfileOutline& outline, const OutlineSection& section);
    // The key read for the name (ignoring case); nullptr when there is none.
    const OutlineKey* find(const QString& name) const;

private:
    const ProfileOutline* outline_ = nullptr;
    const OutlineKey* keys_ = nullptr;
    std::vector<std::pair<quint32, quint32>> byHash_; // (hash of the folded name, index into keys_), sorted
};

// The hash the outline gives a name: of its folded text.
quint32 foldedNameHash(const QString& name);

} // namespace mte
