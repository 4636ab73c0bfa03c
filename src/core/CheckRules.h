// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include <QString>
#include <QStringList>
#include <optional>

namespace mte {

// What the game makes of a theme's tags and keys, where the check needs it:
// the facts behind its findings, kept apart from the walking of the files.

// How the game draws a tag, told by its name after the screen's prefix
// (letter case aside; upperPrefixes are the screens' prefixes, upper-cased).
enum class TagKind {
    Other,
    Background, // "<Screen>Background": stretched over the screen
    Static, // "Static" or "SongVideoIcon" in the name
    Text, // "Text" in the name
    ButtonText, // a button's or name field's own text, "<Button>Text<n>"
    Button,
    Collection, // "ButtonCollection"
    Select, // selects and select slides
    Name, // a name field ("Team1Name"), drawn as a button
};
TagKind tagKindOf(const QString& tag, const QStringList& upperPrefixes);

// The texture types the game knows, named exactly ("Font Black" with the blank).
const QStringList& knownTextureTypes();
bool isKnownTextureType(const QString& type);
// The known type an unknown one was surely meant as: the same but for letter
// case and blanks ("FontBlack", "FONT BLACK"), or one or two letters off
// ("Transparant"); nothing when none is that close or two are.
std::optional<QString> nearestTextureType(const QString& type);

// Whether the game never reads the key (upper-cased) on a tag of this kind:
// a select's Type, a static's ColR, a text's Z, SBGTex anywhere...
bool isUnreadKey(TagKind kind, const QString& upperKey);

// The party win screen's team statics, which take the team's colour for
// Color=TeamColor.
bool isTeamStatic(const QString& tag);
// The party win screen's Rank variants, which the game's release never reads.
bool isUnreadSection(const QString& tag);

// A tag of a screen's numbered statics or texts ("MainStatic3"): the family
// ("MAINSTATIC", upper-cased) and the number; nothing for other tags. prefixes
// are the screens' section prefixes, upper-cased.
struct NumberedTag {
    QString family;
    int number = 0;
};
std::optional<NumberedTag> numberedTagOf(const QString& tag, const QStringList& upperPrefixes);

// What a texture file holds, from its first bytes.
struct TextureProbe {
    bool readable = false;
    bool jpeg = false;
    QString format; // "PNG", "GIF", "BMP" ... when another known format; empty when unknown
    int width = 0; // 0 when not found
    int height = 0;
};
// Reads only the file's header: the JPEG markers up to its frame.
TextureProbe probeTexture(const QString& path);

// The widest and highest texture the game loads.
inline constexpr int MaxTextureSide = 1024;

} // namespace mte
