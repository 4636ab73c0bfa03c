// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include <QByteArrayView>
#include <QString>
#include <QStringView>
#include <memory>
#include <optional>

namespace mte {

struct CodePageTable;

// A single-byte code page that keeps ASCII as it is: the 8-bit text of the
// game's files. Every byte maps to exactly one character and back, so bytes
// survive any number of reads and writes: a byte the code page leaves
// undefined stands for a character of its own (the C1 control of the same
// number for 0x80..0x9F, else U+F700 plus the byte, in the private use area).
// A value type; copies share one immutable table per code page.
class CodePage {
public:
    // Windows-1252, the game's default.
    CodePage();

    // The code page of that name as Qt's converters know it ("windows-1250",
    // "cp1251", "ISO-8859-2", letter case ignored), or nothing when the name
    // is unknown, or names UTF-8 or another encoding that is not one byte per
    // character with ASCII kept.
    static std::optional<CodePage> fromName(const QString& name);

    // Qt's name for it ("windows-1250").
    QString name() const;
    // The name as messages show it ("Windows-1250").
    QString displayName() const;

    QString decode(QByteArrayView bytes) const;

    // The bytes of text, or nothing when a character has no byte here; then
    // *failedAt is the index of the first such character.
    std::optional<QByteArray> encode(QStringView text, qsizetype* failedAt = nullptr) const;

    bool operator==(const CodePage& other) const { return table_ == other.table_; }

private:
    explicit CodePage(std::shared_ptr<const CodePageTable> table);

    std::shared_ptr<const CodePageTable> table_;
};

} // namespace mte
