// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include "CheckRules.h"
#include "EditorState.h"
#include "ThemeCheck.h"
#include "ThemeCheckOutline.h"

#include <QHash>
#include <QList>
#include <QSet>
#include <QString>
#include <QStringList>
#include <array>
#include <deque>
#include <memory>
#include <optional>
#include <utility>
#include <vector>

namespace mte {

// The checks by number; themeChecks() holds their names and severities in
// this order.
enum class CheckId {
    MissingTexture,
    TextureNameCase,
    TextureCase,
    TextureFormat,
    TextureSize,
    TextureType,
    UnknownColor,
    ColorNameCase,
    BadColor,
    BadNumber,
    VisibleValue,
    OffScreen,
    NumberingGap,
    TextSize,
    DuplicateSection,
    DuplicateKey,
    DuplicateColor,
    MissingText,
    UnreadKey,
    UnreadSection,
    UnusedTexture,
    UnreadableFile,
};
inline constexpr std::size_t CheckCount = std::size_t(CheckId::UnreadableFile) + 1;

// One run of checkTheme: the theme and language files read and checked
// once, then the skins one by one. Of each check and file the first
// MaxFindingsPerCheck findings by line are kept and the rest only counted,
// so a theme of millions of faults costs no more memory than a clean one.
class ThemeCheckRun {
public:
    struct Skin {
        QString file;
        QString folder; // where its texture files are looked up
    };

    ThemeCheckRun(const QString& gameDirectory, const ThemeChoice& choice, CheckFiles& files);
    ThemeCheckRun(const ThemeCheckRun&) = delete;
    ThemeCheckRun& operator=(const ThemeCheckRun&) = delete;

    QList<Finding> run(const QList<Skin>& skins);

    // A file's name without its folder and ".ini" (nor a working copy's ".tmp").
    static QString baseNameOf(const QString& path);

private:
    // Where a tag names a texture: the tag's place in theme_, the key's in the tag.
    struct TextureUse {
        quint32 tag = 0;
        quint32 key = 0;
    };
    // The tags that name one texture of a skin.
    struct EntryUses {
        qsizetype count = 0;
        const TextureUse* first = nullptr;
    };
    // The keys that place a static or an element, where the tag has them.
    struct PlacedKey {
        QString name;
        QString value;
        int line = 0; // 0: the tag has no such key
    };
    struct Placement {
        PlacedKey x, y, w, h, visible, tex, type, size;
    };
    // The findings of one check in one file: the first ones by line (and,
    // on one line, by the order they came in), and how many more there are.
    struct Bin {
        QString file; // as findings name it
        CheckId check = CheckId::UnreadableFile;
        std::vector<std::pair<quint64, Finding>> kept; // (order they came in, finding)
        int lastLine = 0; // the largest line kept
        qsizetype leftOut = 0;
    };

    // ThemeCheck.cpp: the theme file's own checks.
    void checkThemeFile();
    void checkDuplicates(const QString& file, const ProfileOutline& outline, bool colorsAreColors);
    void checkColorDefinitions(const OutlineSection& colors, const QString& colorsName);
    void checkTagKey(const OutlineSection& tag, const QString& tagName, TagKind kind, const OutlineKey& key,
        Placement& placement);
    void checkColorName(const QString& tagName, const QString& keyName, int line, const QString& name);
    void checkVisible(const QString& tagName, const PlacedKey& visible);
    void checkDrawing(const QString& tagName, TagKind kind, int tagLine, const Placement& placement);
    void checkNumbering();
    void checkNumber(const QString& tagName, const QString& keyName, int line, const QString& value);
    void checkTextKey(const QString& tagName, const QString& keyName, int line, const QString& textKey);
    void checkPlacement(const QString& tagName, int tagLine, const Placement& placement);

    // ThemeCheckTextures.cpp: the skin's textures and their files.
    void checkSkin(const Skin& skin);
    void checkTextureNames(const Skin& skin, const ProfileOutline& outline, const OutlineSection* textures,
        std::vector<EntryUses>& uses);
    void checkSkinTextures(const Skin& skin, const ProfileOutline& outline, const OutlineSection& textures,
        const std::vector<EntryUses>& uses);
    void checkTextureFile(const Skin& skin, const ProfileOutline& outline, const QString& texturesName,
        const OutlineKey& entry, const EntryUses& uses);

    // A folder's entries as the spelling lookup asks for them.
    struct FolderEntries {
        QSet<QString> names;
        QHash<QString, QString> firstByFold; // folded name -> its first entry in the lookup's order
    };
    QString spellingOnDisk(const QString& folder, const QStringList& parts);
    const TextureProbe& probeOf(const QString& path);

    bool readFile(const QString& path, std::shared_ptr<const ProfileOutline>& outline);
    void mapScreens();

    // A finding of the check in the file at the line; describe fills in its
    // message, tag and key, and runs only for a finding that is kept.
    template <typename Describe>
    void add(CheckId check, const QString& path, int line, const Describe& describe)
    {
        Bin& bin = binOf(check, path);
        if (bin.kept.size() >= std::size_t(MaxFindingsPerCheck) && line >= bin.lastLine) {
            ++bin.leftOut;
            return;
        }
        Finding finding;
        describe(finding);
        keep(bin, path, line, std::move(finding));
    }
    Bin& binOf(CheckId check, const QString& path);
    void keep(Bin& bin, const QString& path, int line, Finding finding);
    QList<Finding> results() const;

    QString gameDirectory_;
    ThemeChoice choice_; // its skin file and folder are not used
    QString themeName_;
    QString languageName_;
    CheckFiles& files_;
    std::shared_ptr<const ProfileOutline> theme_;
    std::shared_ptr<const ProfileOutline> language_;
    std::optional<OutlineKeyIndex> languageKeys_; // of section "Text", when the language was read
    std::optional<OutlineKeyIndex> colorNames_; // of section "Colors", once asked for
    std::array<ColorRow, 18> players_; // the built-in colours
    // The built-in names and their case-folded forms, once asked for.
    std::vector<std::pair<QString, QString>> foldedBuiltIns_;
    QHash<QString, QString> screens_; // tag as listed -> display name of its first screen
    std::vector<TextureUse> textureUses_; // in file order
    // Skins of one name give the same message for a texture they lack: the
    // uses told of for each name.
    QHash<QString, std::vector<bool>> missingTold_;
    QHash<QString, FolderEntries> folders_; // by path
    QHash<QString, TextureProbe> probes_; // by path
    // The numbered statics and texts by family: (number, header line, name as written).
    struct Numbered {
        int number = 0;
        int line = 0;
        QString name;
    };
    QHash<QString, std::vector<Numbered>> numbered_;
    QStringList upperPrefixes_; // of the screens

    std::deque<Bin> bins_;
    // Path -> index into bins_ by check, -1 for none.
    QHash<QString, std::array<qsizetype, CheckCount>> binIndex_;
    quint64 added_ = 0;
};

} // namespace mte
