/*
 * Keeps the editor's state and the [Setup] section of config.ini in step: which config file is
 * used, which code page applies and where the game lives. ensureConfigFile settles
 * state.configFile, which the other functions read and write, so it has to run before them for a
 * stored value to be found. The game folder comes from the stored EXEDirectory, a dialog callback
 * or a caller's path, and ends up in the state through useGameDirectory.
 */
#include "Settings.h"

#include "CodePage.h"
#include "EditorState.h"
#include "FileCodePages.h"
#include "FileIo.h"
#include "GamePaths.h"
#include "IniFile.h"
#include "StatusLine.h"

#include <QDir>
#include <QFileInfo>
#include <QStandardPaths>

namespace mte {

namespace {

const QString ConfigName = QStringLiteral("config.ini");
const QString SetupSection = QStringLiteral("Setup");
const QString DirectoryKey = QStringLiteral("EXEDirectory");
const QString CodePageKey = QStringLiteral("CodePage");

bool createConfig(const QString& path)
{
    return bool(writeFileAtomically(path, QByteArrayLiteral("[Setup]\r\nEXEDirectory=\r\n")));
}

// Adds the '/' that findGameDirectory demands of a stored folder; without it the dialog would come
// back at the next Open.
QString withTrailingSeparator(const QString& folder)
{
    return folder.endsWith(u'/') ? folder : folder + u'/';
}

// An ordinary file: a regular, non-hidden file (symbolic links to one count).
bool holdsOrdinaryFile(const QString& folder)
{
    return !QDir(folder).entryList(QDir::Files | QDir::NoDotAndDotDot).isEmpty();
}

void useGameDirectory(EditorState& state, const QString& folder)
{
    state.gameDirectory = folder;
    state.languagesDirectory = joinPath(folder, QStringLiteral("Languages"));
}

} // namespace

void loadCodePageSetting(EditorState& state)
{
    const QString name = readIni(SetupSection, CodePageKey, QString(), state.configFile, 256);
    // An empty name takes the default silently; only a name that fromName cannot resolve is
    // reported.
    std::optional<CodePage> chosen = name.isEmpty() ? CodePage() : CodePage::fromName(name);
    if (!chosen) {
        chosen = CodePage();
        showFailure(state, QStringLiteral("Error while reading Settings ["),
            QStringLiteral("CodePage %1 is no single-byte code page; %2 is used")
                .arg(name, chosen->displayName()));
    }
    // The setting carries the path of its config file, so it has to be loaded again whenever
    // state.configFile changes.
    setCodePageSetting({ *chosen, state.configFile });
}

void ensureConfigFile(EditorState& state, const QString& executableFolder)
{
    const QString besideExe = joinPath(QDir(executableFolder).absolutePath(), ConfigName);
    const QFileInfo existing(besideExe);
    // Creation is tried only when nothing bears the name: a folder called config.ini exists
    // without being a file and leads to the per-user folder, as does a failed creation.
    if (existing.isFile()
        || (!existing.exists() && isWritableFolder(existing.absolutePath()) && createConfig(besideExe))) {
        state.configFile = besideExe;
        loadCodePageSetting(state);
        return;
    }

    // An editor installed in a system folder keeps its setting per user.
    const QString folder = QStandardPaths::writableLocation(QStandardPaths::AppConfigLocation);
    QDir().mkpath(folder);
    state.configFile = joinPath(folder, ConfigName);
    if (!QFileInfo(state.configFile).isFile())
        createConfig(state.configFile); // a refusal shows later as a folder asked for at each Open
    loadCodePageSetting(state);
}

bool findGameDirectory(EditorState& state, const std::function<QString()>& askForGameExe)
{
    loadCodePageSetting(state);
    // Read whole: a path cut short would name another folder.
    const QString stored = readIni(SetupSection, DirectoryKey, QString(), state.configFile, NoSizeLimit);
    // A folder that has been removed, or holds nothing but subfolders, lists no ordinary file and
    // leads to the dialog.
    if (!stored.isEmpty() && stored.endsWith(u'/') && holdsOrdinaryFile(stored)) {
        useGameDirectory(state, stored);
        return true;
    }

    const QString chosen = askForGameExe ? askForGameExe() : QString();
    if (chosen.isEmpty())
        return false;
    const QString folder = withTrailingSeparator(QFileInfo(chosen).absolutePath());
    writeIni(SetupSection, DirectoryKey, folder, state.configFile); // a refused write only means asking again
    useGameDirectory(state, folder);
    return true;
}

void setGameDirectory(EditorState& state, const QString& dir)
{
    // "/games/x/../melx/" becomes "/games/melx" and then "/games/melx/". Unlike a stored folder,
    // this one is not checked for files.
    const QString folder = withTrailingSeparator(QDir::cleanPath(QDir(dir).absolutePath()));
    loadCodePageSetting(state);
    if (!state.configFile.isEmpty())
        writeIni(SetupSection, DirectoryKey, folder, state.configFile);
    useGameDirectory(state, folder);
}

} // namespace mte
