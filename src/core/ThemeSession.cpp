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
bool isUsableName(const QString& name)
{
    return !name.isEmpty() && name != QLatin1String(".") && name != QLatin1String("..");
}

QStringList iniNames(const QString& folder)
{
    QStringList names;
    for (const QString& file : listFilesWithExtension(folder, IniExtension)) {
        const QString name = file.chopped(IniExtension.size());
        if (isUsableName(name))
            names.append(name);
    }
    return names;
}

// Joins a name onto a folder as one literal path component.
QString child(const QString& folder, const QString& name)
{
    return QDir(folder).filePath(name);
}

QString themesFolder(const EditorState& state)
{
    return joinPath(state.gameDirectory, QStringLiteral("Themes"));
}

} // namespace

QStringList listThemes(const EditorState& state)
{
    return iniNames(themesFolder(state));
}

QStringList listSkins(const EditorState& state, const QString& theme)
{
    if (!isUsableName(theme))
        return {};
    return iniNames(skinDirectoryPath(state, theme));
}

QStringList listLanguages(const EditorState& state)
{
    return iniNames(state.languagesDirectory);
}

QString themeFilePath(const EditorState& state, const QString& theme)
{
    return child(themesFolder(state), theme + IniExtension);
}

QString skinDirectoryPath(const EditorState& state, const QString& theme)
{
    return child(joinPath(state.gameDirectory, QStringLiteral("Skins")), theme);
}

QString skinFilePath(const QString& skinDirectory, const QString& skin)
{
    return child(skinDirectory, skin + IniExtension);
}

QString languageFilePath(const EditorState& state, const QString& language)
{
    return child(state.languagesDirectory, language + IniExtension);
}

QString workingCopyPath(const QString& realFile)
{
    return realFile + WorkingCopySuffix;
}

bool confirmTheme(EditorState& state, const ThemeChoice& choice)
{
    const std::array<QString, 3> files { choice.themeFile, choice.skinFile, choice.languageFile };
    for (const QString& file : files) {
        const WriteResult result = copyFileAtomically(file, workingCopyPath(file));
        if (!result.ok) {
            showFailure(state, QStringLiteral("Error while saving temporary files ["), result.error);
            return false;
        }
    }
    state.themeFile = workingCopyPath(choice.themeFile);
    state.skinDirectory = choice.skinDirectory;
    state.skinFile = workingCopyPath(choice.skinFile);
    state.languageFile = workingCopyPath(choice.languageFile);
    state.themeLoaded = true;
    return true;
}

bool saveTheme(EditorState& state)
{
    const QString failure = QStringLiteral("Error while saving files [");
    const std::array<QString, 3> copies { state.themeFile, state.skinFile, state.languageFile };
    for (const QString& copy : copies) {
        // Only a working copy has a real file to go back to.
        if (!state.themeLoaded || !copy.endsWith(WorkingCopySuffix)) {
            showFailure(state, failure, QStringLiteral("no theme is open"));
            return false;
        }
    }
    for (const QString& copy : copies) {
        const WriteResult result = copyFileAtomically(copy, copy.chopped(WorkingCopySuffix.size()));
        if (!result.ok) {
            showFailure(state, failure, result.error);
            return false;
        }
    }
    state.themeChanged = false;
    return true;
}

void closeTheme(EditorState& state)
{
    state.themeChanged = false;
    state.gameDirectory.clear();
    state.themeFile.clear();
    state.skinDirectory.clear();
    state.skinFile.clear();
    state.languageFile.clear();
    state.languagesDirectory.clear();
    state.themeLoaded = false;
    state.themeColors.fill(ColorRow {});
    clearScreenTable(state);
}

} // namespace mte
