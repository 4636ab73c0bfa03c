// SPDX-License-Identifier: GPL-3.0-or-later
#include "ui/KeyEditorTable.h"

#include <gtest/gtest.h>

namespace mte {
namespace {

// Table-driven checks of the path between a key's name, its stored value and the editor shown for
// it. keyEditorFor turns a name into a panel, choiceIndexFor finds the list entry for a stored
// value, and choiceValue turns a picked entry back into the text to store. The functions are
// called directly, without a widget.
TEST(KeyEditorTable, KeyNamesPickTheirPanelWhateverTheirCaseAndBlanks)
{
    const struct {
        const char* key;
        EditorPanel panel;
    } cases[] = {
        { " x ", EditorPanel::Numbers },
        { "SkipX", EditorPanel::Numbers },
        { "DeselectReflectionSpacing", EditorPanel::Numbers },
        { "Align", EditorPanel::Selection },
        { "reflections", EditorPanel::Selection },
        { "TYPE", EditorPanel::Selection },
        { "Text", EditorPanel::Texts },
        { "Texts", EditorPanel::Numbers },
        { "StdColor", EditorPanel::Color },
        { "TexSBG", EditorPanel::Texture },
        { "Tex", EditorPanel::Texture },
        { "TexX1", EditorPanel::FloatNumbers },
        { "DInt", EditorPanel::FloatNumbers },
        { "ColR", EditorPanel::None },
        { "", EditorPanel::None },
    };
    for (const auto& c : cases)
        EXPECT_EQ(keyEditorFor(QString::fromLatin1(c.key)).panel, c.panel) << c.key;
}

TEST(KeyEditorTable, ChoiceIndexFromTheValue)
{
    const struct {
        const char* key;
        const char* value;
        // An index of -1 and an empty optional are different results. For ALIGN, "-1" is an index
        // that selects nothing, while "7" and "-2" give no index. TYPE is matched by entry text,
        // so the unknown "7" gives -1 there.
        std::optional<int> index;
    } cases[] = {
        { "ALIGN", "", 0 },
        { "ALIGN", "2", 2 },
        { "ALIGN", "1.5", 2 }, // half to the even neighbour
        { "ALIGN", "0.5", 0 },
        { "ALIGN", " 1px", 1 },
        { "ALIGN", "-1", -1 }, // selects nothing
        { "ALIGN", "7", std::nullopt },
        { "ALIGN", "-2", std::nullopt },
        { "FONT", "3", 3 },
        { "VISIBLE", "2", std::nullopt },
        { "DIRECTION", "1", 1 },
        { "TYPE", "Colorized", 2 },
        { "TYPE", "colorized", -1 }, // entries compare with case
        { "TYPE", "7", -1 },
    };
    for (const auto& c : cases) {
        const KeyEditor editor = keyEditorFor(QString::fromLatin1(c.key));
        EXPECT_EQ(choiceIndexFor(editor, QString::fromLatin1(c.value)), c.index) << c.key << "=" << c.value;
    }
}

TEST(KeyEditorTable, ChosenEntryWritesItsTextBeforeTheEqualsSign)
{
    // The blank before the equals sign is dropped too; an entry without the sign comes back whole.
    EXPECT_EQ(choiceValue(QStringLiteral("2 = Bold with Outline")), QStringLiteral("2"));
    EXPECT_EQ(choiceValue(QStringLiteral("Font Black")), QStringLiteral("Font Black"));
}

} // namespace
} // namespace mte
