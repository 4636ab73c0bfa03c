// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include "TextFile.h"

#include <QByteArray>
#include <QByteArrayView>
#include <QString>
#include <QStringList>
#include <memory>
#include <optional>
#include <span>
#include <vector>

namespace mte {

// The parsed form of one profile file (the rules are in IniFile.h): its
// bytes, and where its lines, sections and keys are. The index is compact —
// lines as byte offsets, sections and keys as a line number and a hash of
// their folded name; names and values are decoded when asked for — so it
// stays a small multiple of the file's size. A write patches the bytes and
// the index in place, at a cost that grows with the change, not the file.
class ParsedProfile {
public:
    static std::shared_ptr<ParsedProfile> parse(QByteArray bytes, const EncodingRule& rule);

    const QByteArray& bytes() const { return bytes_; }
    const EncodingRule& rule() const { return rule_; }
    // Tells one content from another, whatever the file's stamp says: new
    // at each parse and each change, kept by a copy.
    quint64 version() const { return version_; }
    const TextEncoding& encoding() const { return encoding_; }

    // The value of the first matching key of the first matching section,
    // names trimmed by the caller; nothing when either is missing.
    std::optional<QString> value(const QString& section, const QString& key) const;
    // The section's key names in file order; empty when the section is
    // missing or holds no key.
    QStringList keyNames(const QString& section) const;

    // The lines as a text reader splits them (CR LF, LF or a lone CR end a
    // line), without their endings or a byte-order mark.
    qsizetype lineCount() const { return qsizetype(lines_.size()); }
    QByteArrayView lineBytes(qsizetype line) const;
    QString lineText(qsizetype line) const;
    bool isAsciiLine(qsizetype line) const { return (lines_[std::size_t(line)].info & NonAscii) == 0; }
    // The lines whose first byte is "[", in file order.
    const std::vector<quint32>& bracketLines() const { return bracketLines_; }

    struct Change {
        bool changed = false; // the bytes differ from before
        QString refusal; // why nothing was changed, when not empty
    };
    // writeIni's change, names trimmed and checked: an existing key's value
    // replaced between the blanks around it, or its line removed; a missing
    // key added after its section's last non-blank line, or in a new section
    // at the end. Refused, with nothing changed, when the file's encoding
    // cannot hold a text, or when the change would make the file read in
    // another encoding with other text.
    Change write(const QString& section, const QString& key, const std::optional<QString>& value);

    // The bytes [at, at + length) replaced by inserted, when they lie after
    // the "=" of one key's line, inserted holds no line break, the file
    // keeps its encoding and result holds exactly the bytes so changed: what
    // undoing or redoing a value changes. The index is patched and result's
    // bytes shared, never copied. False, with nothing changed, for any other
    // change.
    bool replaceInValue(qsizetype at, qsizetype length, const QByteArray& inserted, const QByteArray& result);

    // Same bytes, encoding and index: a patched form equals the file parsed anew.
    bool operator==(const ParsedProfile& other) const;

private:
    struct Line {
        quint32 start = 0;
        quint32 info = 0; // content end, and the flags below
        bool operator==(const Line&) const = default;
    };
    static constexpr quint32 NonAscii = 1u << 31;
    static constexpr quint32 InvalidUtf8 = 1u << 30;
    static constexpr quint32 EndMask = InvalidUtf8 - 1;

    struct Key {
        quint32 line = 0;
        quint32 hash = 0; // of the folded name
        bool operator==(const Key&) const = default;
    };
    struct Section {
        quint32 headerLine = 0;
        quint32 endLine = 0; // the next header's line, or the line count
        quint32 hash = 0;
        quint32 firstKey = 0; // into keys_
        quint32 keyCount = 0;
        bool operator==(const Section&) const = default;
    };
    // A line's text as byte offsets, blanks around each part left out.
    struct KeyParts {
        qsizetype nameFrom = 0, nameTo = 0, valueFrom = 0, valueTo = 0;
    };

    qsizetype contentEnd(std::size_t line) const { return lines_[line].info & EndMask; }
    qsizetype lineEnd(std::size_t line) const;
    QString decode(qsizetype from, qsizetype to) const;
    quint32 foldedHash(qsizetype from, qsizetype to) const;
    KeyParts keyParts(std::size_t line) const;
    void headerName(std::size_t line, qsizetype& from, qsizetype& to) const;
    struct Wanted;
    bool nameIs(qsizetype from, qsizetype to, const Wanted& wanted) const;
    const Section* findSection(const QString& name) const;
    const Key* findKey(const Section& section, const QString& name) const;
    std::span<const Key> keysOf(const Section& section) const
    {
        return std::span<const Key>(keys_).subspan(section.firstKey, section.keyCount);
    }
    QByteArray lineEnding() const;
    static quint32 flagsOf(QByteArrayView content);
    // How many lines hold bytes outside ASCII, and how many of those are not UTF-8.
    struct LineCounts {
        qsizetype nonAscii = 0;
        qsizetype invalid = 0;
        void count(quint32 flags, int sign);
        bool operator==(const LineCounts&) const = default;
    };
    TextEncoding encodingFor(bool startsWithBom, const LineCounts& counts) const;
    // write's three steps: where the change goes, whether it may be made and
    // with which bytes, and the patch of the bytes and the index.
    struct Plan;
    struct Edit;
    Plan planChange(const QString& section, const QString& key, bool removes) const;
    Edit checkChange(const Plan& plan, const QString& section, const QString& key,
        const std::optional<QString>& value) const;
    void applyChange(const Plan& plan, Edit edit);
    // Whether the file keeps its encoding after the edit, or is parsed anew
    // with the same text, or the edit is refused.
    void checkEncodingKept(const Plan& plan, Edit& edit) const;
    // A change within one line's content: its flags after it, and the patch.
    quint32 flagsWithin(std::size_t line, qsizetype at, qsizetype length, const QByteArray& inserted) const;
    void patchWithinLine(
        std::size_t line, qsizetype at, qsizetype length, const QByteArray& inserted, quint32 flags);
    // The index's part of it, the bytes changed already.
    void patchIndexWithinLine(std::size_t line, qsizetype delta, quint32 flags);
    void index();
    // Line numbers from this one on move by "by"; byte offsets of lines from
    // this one on by delta.
    void shiftLines(std::size_t from, int by);
    void moveLines(std::size_t from, qsizetype delta);

    QByteArray bytes_;

    quint64 version_ = nextVersion();

    static quint64 nextVersion();
    EncodingRule rule_;
    TextEncoding encoding_;
    qsizetype bodyStart_ = 0; // after a byte-order mark
    std::vector<Line> lines_;
    std::vector<Key> keys_; // of every section, in file order
    std::vector<Section> sections_;
    // (hash, index into sections_), sorted: the sections of one hash in file order.
    std::vector<std::pair<quint32, quint32>> sectionOrder_;
    std::vector<quint32> bracketLines_;
    LineCounts counts_;
};

} // namespace mte
