#pragma once

#include "EditorState.h"
#include "ThemeCheck.h"
#include "ThemeCheckOutline.h"

#include <QHash>
#include <QList>
#include <QString>
#include <QStringList>
#include <optional>

namespace mte {

// The checks by number; themeChecks() holds their names and severities in
// this order.
enum class CheckId {
    MissingTexture,
    TextureCase,
    UnknownColor,
    BadColor,
    BadNumber,
    OffScreen,
    DuplicateSection,
    DuplicateKey,
    DuplicateColor,
    MissingText,
    UnusedTexture,
    UnreadableFile,
};

// One run of checkTheme: the theme and language files read and checked
// once, then the skins one by one.
class ThemeCheckRun {
public:
    ThemeCheckRun(const QString& gameDirectory, const ThemeChoice& choice);
    ThemeCheckRun(const ThemeCheckRun&) = delete;
    ThemeCheckRun& operator=(const ThemeCheckRun&) = delete;

    QList<Finding> run(const QStringList& skinFiles);

    // A file's name without its folder and ".ini" (nor a working copy's ".tmp").
    static QString baseNameOf(const QString& path);

private:
    // Where a tag names a texture.
    struct TextureUse {
        QString texture;
        QString tag;
        QString key;
        int line = 0;
    };

    // ThemeCheck.cpp: the theme file's own checks.
    void checkThemeFile();
    void checkDuplicates(const QString& file, const ProfileOutline& outline, bool colorsAreColors);
    void checkColorDefinitions(const OutlineSection& colors);
    void checkTagKey(const OutlineSection& tag, const OutlineKey& key);
    void checkColorName(const OutlineSection& tag, const OutlineKey& key, const QString& name);
    void checkNumber(const OutlineSection& tag, const OutlineKey& key, const QString& value);
    void checkTextKey(const OutlineSection& tag, const OutlineKey& key, const QString& textKey);
    void checkPlacement(const OutlineSection& tag);

    // ThemeCheckTextures.cpp: the skin's textures and their files.
    void noteTextureUse(const OutlineSection& tag, const OutlineKey& key, const QString& textureName);
    void checkSkin(const QString& skinFile);
    void checkTextureNames(const QString& skinFile);
    void checkSkinTextures(const QString& skinFile, const ProfileOutline& skin);
    void checkTextureFile(const QString& skinFile, const OutlineSection& textures, const OutlineKey& entry,
        const QList<TextureUse>& uses);

    bool readFile(const QString& path, std::optional<ProfileOutline>& outline);
    void mapScreens();
    QString themeValue(const QString& section, const QString& key) const;
    void add(CheckId check, const QString& path, int line, const QString& message, const QString& tag = {},
        const QString& key = {});

    QString gameDirectory_;
    ThemeChoice choice_; // its skin file is not used
    QString themeName_;
    QString languageName_;
    std::optional<ProfileOutline> theme_;
    std::optional<QStringList> languageKeys_; // of section "Text"
    std::optional<QStringList> colorNames_; // the read keys of section "Colors", once asked for
    EditorState colors_; // the colour tables the preview resolves with
    QHash<QString, QString> screens_; // tag as listed -> display name of its first screen
    QList<TextureUse> textureUses_; // in file order
    QHash<QString, QList<TextureUse>> usesByTexture_; // folded texture name -> uses
    QList<Finding> findings_;
};

} // namespace mte
