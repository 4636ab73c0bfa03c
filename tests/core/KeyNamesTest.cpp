// SPDX-License-Identifier: GPL-3.0-or-later
#include "core/KeyNames.h"

#include "support/TestFiles.h"

#include <gtest/gtest.h>

namespace mte {
namespace {

// Checks the rules for key names typed into the editor. A typed name is trimmed first and then
// tested for text that an INI reader would take as something other than a key. The second test
// reads the names of a section back from a file and looks them up without regard to letter case.
TEST(KeyNames, NamesThatWouldBreakTheFileAreRefused)
{
    struct Case {
        const char* typed;
        bool usable;
    };
    const Case cases[] = {
        { "Sky", true },
        { "Sky Blue", true },
        { "a[b]", true }, // only a leading "[" opens a section
        { "x;y#z", true },
        { "A=B", false },
        { "=", false },
        { "[Colors]", false },
        { ";note", false },
        { "#note", false },
        { "two\nlines", false },
        { "two\rlines", false },
    };
    // keyNameProblem returns an optional, so a name is usable when it holds nothing. "A=B" has to
    // give a problem, because a reader would split the line at the "=" and see the key "A".
    for (const Case& c : cases) {
        const QString name = trimKeyName(QString::fromUtf8(c.typed));
        EXPECT_EQ(!keyNameProblem(name).has_value(), c.usable) << c.typed;
    }
    EXPECT_EQ(trimKeyName(QStringLiteral("  Sky \t")), QStringLiteral("Sky"));
    // Blanks before a comment sign are trimmed first, so the check sees it.
    EXPECT_TRUE(keyNameProblem(trimKeyName(QStringLiteral("  ;x"))).has_value());
}

TEST(KeyNames, ExistingKeysAreFoundInAnyLetterCase)
{
    test::TempDir dir;
    const QString file = dir.write(
        QStringLiteral("a.ini"), "[Text]\r\nHello=Hi\r\nWORLD=Earth\r\n\r\n[Other]\r\nOnly=1\r\n");
    const QStringList keys = sectionKeyNames(QStringLiteral("text"), file);
    EXPECT_EQ(keys, (QStringList { QStringLiteral("Hello"), QStringLiteral("WORLD") }));
    EXPECT_TRUE(hasKeyName(keys, QStringLiteral("world")));
    EXPECT_TRUE(hasKeyName(keys, QStringLiteral("HELLO")));
    // "Only" stands under [Other], so the list for [Text] has to end at the next header.
    EXPECT_FALSE(hasKeyName(keys, QStringLiteral("Only")));
    // A section or a file that does not exist gives an empty list, so callers need no check of
    // their own beforehand.
    EXPECT_TRUE(sectionKeyNames(QStringLiteral("Missing"), file).isEmpty());
    EXPECT_TRUE(sectionKeyNames(QStringLiteral("Text"), dir.file(QStringLiteral("none.ini"))).isEmpty());
}

} // namespace
} // namespace mte
