// SPDX-License-Identifier: GPL-3.0-or-later
#include "GameOptions.h"

#include "GameWords.h"
#include "core/IniFile.h"
#include "core/ThemeCatalog.h"

#include <initializer_list>

namespace mte {

namespace {

// Values that come from the game folder and the open choice.
enum class Listed { Fixed, Languages, Themes, Skins, SkinColors };

// One select of one screen. findRow() finds it by screen and names; gameSelectInfo() reports its
// kind, place and visibility, and gameOptionValues() its values. The lists only refer to arrays
// that live as long as the row they were written in, so a copy must not outlive that row.
struct OptionRow {
    const char* screen;
    std::initializer_list<const char*> names; // the release's name first, then what themes also write
    GameSelectKind kind;
    // Left empty when listed is not Fixed; the values are then gathered from the game folder or
    // from SkinColors, and chosen is not read either.
    std::initializer_list<const char*> values;
    // An index into values, counted from 0: the 2 of "Threshold" means "15%". It has to be
    // adjusted when values are inserted before it.
    int chosen;
    bool translated = false; // the values are language keys
    Listed listed = Listed::Fixed;
    // A row that is not shown still takes its place in the screen's order.
    bool shown = true;
};

constexpr GameSelectKind Select = GameSelectKind::Select;
constexpr GameSelectKind Slide = GameSelectKind::Slide;

// What the game shows at first with its default settings, each screen's
// selects in the game's order.
const OptionRow Rows[] = {
    { "OptionsGame", { "Players" }, Select, { "1", "2", "3", "4", "6" }, 0 },
    { "OptionsGame", { "Difficulty" }, Select, { "Easy", "Medium", "Hard" }, 0 },
    { "OptionsGame", { "Language" }, Slide, {}, 0, false, Listed::Languages },
    { "OptionsGame", { "Tabs" }, Select, { "Off", "On" }, 0 },
    { "OptionsGame", { "Sorting" }, Slide,
        { "Edition", "Genre", "Language", "Folder", "Title", "Artist", "Title2", "Artist2" }, 0 },
    { "OptionsGame", { "Debug" }, Select, { "Off", "On" }, 0 },

    { "OptionsGraphics", { "Resolution" }, Slide, { "640x480", "800x600" }, 1 },
    { "OptionsGraphics", { "Fullscreen" }, Select, { "Off", "On" }, 1 },
    { "OptionsGraphics", { "Depth" }, Select, { "16 bit", "32 bit" }, 1 },
    { "OptionsGraphics", { "Oscilloscope" }, Select, { "Off", "Osci", "Bar" }, 2 },
    { "OptionsGraphics", { "MovieSize" }, Select, { "Half", "Full [Vid]", "Full [BG+Vid]" }, 2 },

    { "OptionsSound", { "MicBoost" }, Select, { "Off", "+6dB", "+12dB", "+18dB" }, 0 },
    { "OptionsSound", { "ClickAssist" }, Select, { "Off", "On" }, 0 },
    { "OptionsSound", { "BeatClick" }, Select, { "Off", "On" }, 0 },
    { "OptionsSound", { "Threshold" }, Select, { "5%", "10%", "15%", "20%" }, 2 },
    { "OptionsSound", { "PreviewVolume", "Volume" }, Slide,
        { "Off", "10%", "20%", "30%", "40%", "50%", "60%", "70%", "80%", "90%", "100%" }, 7 },
    { "OptionsSound", { "PreviewFading", "Fading" }, Slide,
        { "Off", "1 Sec", "2 Secs", "3 Secs", "4 Secs", "5 Secs" }, 1 },

    { "OptionsLyrics", { "LyricsFont", "Font" }, Select, { "Plain", "OLine1", "OLine2" }, 1 },
    { "OptionsLyrics", { "LyricsEffect", "Effect" }, Select, { "Simple", "Zoom", "Slide", "Ball" }, 1 },
    { "OptionsLyrics", { "Solmization" }, Select, { "Off", "Euro", "Jap", "American" }, 0 },

    { "OptionsThemes", { "Theme" }, Slide, {}, 0, false, Listed::Themes },
    { "OptionsThemes", { "Skin" }, Slide, {}, 0, false, Listed::Skins },
    { "OptionsThemes", { "Color" }, Slide, {}, 0, false, Listed::SkinColors },

    { "OptionsRecord", { "Card" }, Slide, { "Sound card" }, 0 },
    { "OptionsRecord", { "Input" }, Slide, { "Input" }, 0 },
    { "OptionsRecord", { "ChannelL", "Channel1" }, Slide, { "Off", "1", "2", "3", "4", "5", "6" }, 1 },
    { "OptionsRecord", { "ChannelR", "Channel2" }, Slide, { "Off", "1", "2", "3", "4", "5", "6" }, 0 },

    { "OptionsAdvanced", { "ScreenFade" }, Select, { "Off", "On" }, 1 },
    { "OptionsAdvanced", { "EffectSing" }, Select, { "Off", "On" }, 1 },
    { "OptionsAdvanced", { "LineBonus" }, Select, { "Off", "At Score", "At Notes" }, 1 },
    { "OptionsAdvanced", { "OnSongClick" }, Slide, { "Sing", "Select Players", "Open Menu" }, 0 },
    { "OptionsAdvanced", { "AskBeforeDel" }, Select, { "Off", "On" }, 1 },
    { "OptionsAdvanced", { "PartyPopup" }, Select, { "Off", "On" }, 1 },

    { "PartyOptions", { "Level" }, Slide, { "SING_EASY", "SING_MEDIUM", "SING_HARD" }, 0, true },
    { "PartyOptions", { "PlayList" }, Slide,
        { "PARTY_PLAYLIST_ALL", "PARTY_PLAYLIST_CATEGORY", "PARTY_PLAYLIST_PLAYLIST" }, 0, true },
    { "PartyOptions", { "PlayList2" }, Slide, { "---" }, 0 },
    { "PartyOptions", { "Rounds" }, Slide, { "2", "3", "4", "5", "6", "7" }, 5 },
    { "PartyOptions", { "Teams" }, Slide, { "2", "3" }, 0 },
    { "PartyOptions", { "Players1" }, Slide, { "1", "2", "3", "4" }, 0 },
    { "PartyOptions", { "Players2" }, Slide, { "1", "2", "3", "4" }, 0 },
    // Two teams at first: the third team's players are not shown.
    { "PartyOptions", { "Players3" }, Slide, { "1", "2", "3", "4" }, 0, false, Listed::Fixed, false },

    { "SongJumpto", { "Type" }, Slide, { "SONG_JUMPTO_TYPE1", "SONG_JUMPTO_TYPE2", "SONG_JUMPTO_TYPE3" }, 0,
        true },
};

// The same names, in the same order, as the table in GameColors.cpp. Names are matched there with
// their case, and one it does not know is drawn as blue, so a change here needs the same change
// there.
const char* const SkinColors[]
    = { "Blue", "Green", "Pink", "Red", "Violet", "Orange", "Yellow", "Brown", "Black" };

// The option's name in a section: the screen's prefix, then "SelectSlide" or "Select".
std::optional<QString> optionName(const QString& screenPrefix, const QString& section)
{
    const QString name = section.trimmed();
    // Every name starts with an empty prefix, so an empty one is refused rather than matched with
    // any section.
    if (screenPrefix.isEmpty() || !name.startsWith(screenPrefix, Qt::CaseInsensitive))
        return std::nullopt;
    const QString rest = name.sliced(screenPrefix.size());
    // The longer word has to be tried first. "OptionsGameSelectSlideLanguage" leaves "Language";
    // with "Select" first it would leave "SlideLanguage", which no row has. Which of the two words
    // the section uses does not matter further: the kind comes from the row.
    for (const QLatin1String select : { QLatin1String("SelectSlide"), QLatin1String("Select") }) {
        if (rest.startsWith(select, Qt::CaseInsensitive))
            return rest.sliced(select.size());
    }
    return std::nullopt;
}

// The row for a section, or nullptr when the name has no select word or the screen has no such
// option. order is written only when a row is found.
const OptionRow* findRow(const QString& screenPrefix, const QString& section, int* order = nullptr)
{
    const auto name = optionName(screenPrefix, section);
    if (!name)
        return nullptr;
    // Counts only the rows of this screen: "Sorting" is 4 in "OptionsGame", wherever that screen's
    // rows stand in the table. Moving a row within its screen changes the order reported for its
    // neighbours.
    int index = 0;
    for (const OptionRow& row : Rows) {
        if (screenPrefix.compare(QLatin1String(row.screen), Qt::CaseInsensitive) != 0)
            continue;
        // All names of a row give the same place, so "Volume" and "PreviewVolume" are both 4 in
        // "OptionsSound".
        for (const char* alias : row.names) {
            if (name->compare(QLatin1String(alias), Qt::CaseInsensitive) == 0) {
                if (order)
                    *order = index;
                return &row;
            }
        }
        ++index;
    }
    return nullptr;
}

// The first listed theme whose file is the one being edited; empty when the open file is not among
// the game folder's themes.
std::optional<ThemeEntry> openTheme(const GameSource& source)
{
    for (const ThemeEntry& theme : listThemes(source.gameDirectory)) {
        if (isOpenFile(theme.file, source.themeFile))
            return theme;
    }
    return std::nullopt;
}

GameOptionValues languages(const GameSource& source)
{
    GameOptionValues options;
    const QList<LanguageEntry> entries = listLanguages(source.gameDirectory);
    for (const LanguageEntry& language : entries)
        options.values << language.name;
    // A negative index, as for no default found, becomes 0. With no languages at all, values stays
    // empty and chosen is still 0, so a reader has to check the list before indexing it.
    options.chosen = int(std::max<qsizetype>(defaultLanguageIndex(entries), 0));
    return options;
}

GameOptionValues themes(const GameSource& source)
{
    GameOptionValues options;
    for (const ThemeEntry& theme : listThemes(source.gameDirectory)) {
        // Themes without skins are skipped before anything is counted, so chosen fits the list as
        // built: if the second of three themes has no skin and the third is open, chosen is 1.
        if (skinsOf(source.gameDirectory, theme).isEmpty())
            continue;
        // Taken before the name is appended, when the size of the list is the index the name will
        // get. If no theme matches, chosen keeps its default.
        if (isOpenFile(theme.file, source.themeFile))
            options.chosen = int(options.values.size());
        options.values << theme.name;
    }
    return options;
}

GameOptionValues skins(const GameSource& source)
{
    GameOptionValues options;
    const auto theme = openTheme(source);
    // Skins belong to a theme, so without an open one the list stays empty. The caller still gets
    // a result, not nullopt, because the option itself is known.
    if (!theme)
        return options;
    for (const SkinEntry& skin : skinsOf(source.gameDirectory, *theme)) {
        const bool open = isOpenFile(skin.file, source.skinFile);
        // The open skin's name as its working copy has it.
        const QString file = open ? source.skinFile : skin.file;
        QString name = readIni(QStringLiteral("Skin"), QStringLiteral("Name"), QString(), file);
        // A file that gives no name falls back to the one found when the skins were listed, so the
        // entry is not blank.
        if (name.isEmpty())
            name = skin.name;
        if (open)
            options.chosen = int(options.values.size());
        options.values << name;
    }
    return options;
}

GameOptionValues skinColors(const GameSource& source)
{
    GameOptionValues options;
    for (const char* color : SkinColors) {
        // Compared with its case. An unknown colour name leaves chosen at its default, while the
        // list still holds all the colours.
        if (source.skinColorName == QLatin1String(color))
            options.chosen = int(options.values.size());
        options.values << QLatin1String(color);
    }
    return options;
}

} // namespace

std::optional<GameSelectInfo> gameSelectInfo(const QString& screenPrefix, const QString& section)
{
    int order = 0;
    // Only the names are matched here; no game files are read, unlike in gameOptionValues() for
    // the listed kinds.
    const OptionRow* row = findRow(screenPrefix, section, &order);
    if (!row)
        return std::nullopt;
    return GameSelectInfo { row->kind, order, row->shown };
}

std::optional<GameOptionValues> gameOptionValues(
    const GameSource& source, const QString& screenPrefix, const QString& section)
{
    const OptionRow* row = findRow(screenPrefix, section);
    if (!row)
        return std::nullopt;
    // Listed values are built anew on each call, so they follow the open theme, skin and colour in
    // source. Only Fixed goes on to the row's own values below.
    switch (row->listed) {
    case Listed::Languages:
        return languages(source);
    case Listed::Themes:
        return themes(source);
    case Listed::Skins:
        return skins(source);
    case Listed::SkinColors:
        return skinColors(source);
    case Listed::Fixed:
        break;
    }
    GameOptionValues options;
    for (const char* value : row->values) {
        const QString text = QLatin1String(value);
        // Language keys such as "SING_EASY" go through gameWord(); other values, such as
        // "800x600", are shown as the table has them. Either way each value keeps its position, so
        // the row's chosen index still fits.
        options.values << (row->translated ? gameWord(source, text) : text);
    }
    options.chosen = row->chosen;
    return options;
}

} // namespace mte
