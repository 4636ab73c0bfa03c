#include "ThemeSession.h"

#include "EditorState.h"
#include "FileIo.h"
#include "GamePaths.h"
#include "ScreenCatalogue.h"
#include "StatusLine.h"

#include <QDir>

#include <array>

namespace mte {

namespace {

    const QString IniExtension = QStringLiteral(".ini");
    const QString WorkingCopySuffix = QStringLiteral(".tmp");

    // A listed file name stands for a folder name too (a theme's skins), so
    // "." and ".." (from "...ini") are no names.
    bool IsUsableName(const QString& name)
    {
        return !name.isEmpty() && name != QLatin1String(".") && name != QLatin1String("..");
    }

    QStringList IniNames(const QString& folder)
    {
        QStringList names;
        for (const QString& file : ListFilesWithExtension(folder, IniExtension)) {
            const QString name = file.chopped(IniExtension.size());
            if (IsUsableName(name))
                names.append(name);
        }
        return names;
    }

    // Joins a name onto a folder as one literal path component.
    QString Child(const QString& folder, const QString& name) { return QDir(folder).filePath(name); }

    QString ThemesFolder(const EditorState& state) { return JoinPath(state.GameDirectory, QStringLiteral("Themes")); }

} // namespace

QStringList ListThemes(const EditorState& state) { return IniNames(ThemesFolder(state)); }

QStringList ListSkins(const EditorState& state, const QString& theme)
{
    if (!IsUsableName(theme))
        return {};
    return IniNames(SkinDirectoryPath(state, theme));
}

QStringList ListLanguages(const EditorState& state) { return IniNames(state.LanguagesDirectory); }

QString ThemeFilePath(const EditorState& state, const QString& theme)
{
    return Child(ThemesFolder(state), theme + IniExtension);
}

QString SkinDirectoryPath(const EditorState& state, const QString& theme)
{
    return Child(JoinPath(state.GameDirectory, QStringLiteral("Skins")), theme);
}

QString SkinFilePath(const QString& skinDirectory, const QString& skin)
{
    return Child(skinDirectory, skin + IniExtension);
}

QString LanguageFilePath(const EditorState& state, const QString& language)
{
    return Child(state.LanguagesDirectory, language + IniExtension);
}

QString WorkingCopyPath(const QString& realFile) { return realFile + WorkingCopySuffix; }

bool ConfirmTheme(EditorState& state, const ThemeChoice& choice)
{
    const std::array<QString, 3> files { choice.ThemeFile, choice.SkinFile, choice.LanguageFile };
    for (const QString& file : files) {
        const WriteResult result = CopyFileAtomically(file, WorkingCopyPath(file));
        if (!result.ok) {
            ShowFailure(state, QStringLiteral("Error while saving temporary files ["), result.error);
            return false;
        }
    }
    state.ThemeFile = WorkingCopyPath(choice.ThemeFile);
    state.SkinDirectory = choice.SkinDirectory;
    state.SkinFile = WorkingCopyPath(choice.SkinFile);
    state.LanguageFile = WorkingCopyPath(choice.LanguageFile);
    state.ThemeLoaded = true;
    return true;
}

bool SaveTheme(EditorState& state)
{
    const QString failure = QStringLiteral("Error while saving files [");
    const std::array<QString, 3> copies { state.ThemeFile, state.SkinFile, state.LanguageFile };
    for (const QString& copy : copies) {
        // Only a working copy has a real file to go back to.
        if (!state.ThemeLoaded || !copy.endsWith(WorkingCopySuffix)) {
            ShowFailure(state, failure, QStringLiteral("no theme is open"));
            return false;
        }
    }
    for (const QString& copy : copies) {
        const WriteResult result = CopyFileAtomically(copy, copy.chopped(WorkingCopySuffix.size()));
        if (!result.ok) {
            ShowFailure(state, failure, result.error);
            return false;
        }
    }
    state.ThemeChanged = false;
    return true;
}

void CloseTheme(EditorState& state)
{
    state.ThemeChanged = false;
    state.GameDirectory.clear();
    state.ThemeFile.clear();
    state.SkinDirectory.clear();
    state.SkinFile.clear();
    state.LanguageFile.clear();
    state.LanguagesDirectory.clear();
    state.ThemeLoaded = false;
    state.ThemeColors.fill(ColorRow {});
    ClearScreenTable(state);
}

} // namespace mte
