// SPDX-License-Identifier: GPL-3.0-or-later
// The tag scanner and key reader. Input: one byte choosing the screen, then
// the theme file. Invariants: nothing crashes; every listed tag is a header
// of the file; a failure is reported in the status line.

#include "FuzzSupport.h"
#include "core/EditorState.h"
#include "core/FileCodePages.h"
#include "core/IniFile.h"
#include "core/ScreenCatalogue.h"
#include "core/TagIndex.h"
#include "core/TagKeys.h"
#include "core/TextFile.h"
#include "core/ThemeSession.h"

#include <QSet>
#include <cstdint>

namespace {

using namespace mte;
using namespace mte::fuzz;

// Enough tags to reach every kind of key without making one run slow.
constexpr int TagsRead = 24;

} // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size)
{
    if (size == 0)
        return 0;
    const QByteArray theme(reinterpret_cast<const char*>(data) + 1, qsizetype(size - 1));
    const QString file = scratchDir() + QStringLiteral("/theme.ini");
    writeFile(file, theme);

    EditorState state;
    TagKeys keys;
    state.screens.fill();
    pointAt(state, { file, {}, {}, {} });
    const QString screen = state.screens.rows()[data[0] % state.screens.rows().size()].displayName;
    const bool listed = listScreenTags(state, screen);
    check(listed, "a readable theme failed to list");

    QSet<QString> headers;
    for (const QString& line : splitLines(decodeText(theme, detectEncoding(theme, encodingRuleOf(file))))) {
        if (line.startsWith(u'['))
            headers.insert(line.mid(1, line.size() - 2));
    }
    for (int i = 0; i < state.listing.tags().size(); ++i) {
        check(headers.contains(state.listing.tags().at(i)), "a listed tag is no header of the file");
        if (i < TagsRead) {
            readTagKeys(state, state.listing.tags().at(i), keys);
            for (const KeyRow& row : keys.rows)
                readIni(state.listing.tags().at(i), row.key, QString(), file);
        }
    }
    // Any tag name at all, including ones made of the file's odd bytes.
    readTagKeys(state, QString::fromUtf8(theme.left(64)), keys);
    return 0;
}
