#include "Settings.h"

#include "EditorState.h"
#include "FileIo.h"
#include "GamePaths.h"
#include "IniFile.h"

#include <QDir>
#include <QFileInfo>
#include <QStandardPaths>

namespace mte {

namespace {

const QString ConfigName = QStringLiteral("config.ini");
const QString SetupSection = QStringLiteral("Setup");
const QString DirectoryKey = QStringLiteral("EXEDirectory");

bool createConfig(const QString& path)
{
    return bool(WriteFileAtomically(path, QByteArrayLiteral("[Setup]\r\nEXEDirectory=\r\n")));
}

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
    state.GameDirectory = folder;
    state.LanguagesDirectory = JoinPath(folder, QStringLiteral("Languages"));
}

} // namespace

void EnsureConfigFile(EditorState& state, const QString& executableFolder)
{
    const QString besideExe = JoinPath(QDir(executableFolder).absolutePath(), ConfigName);
    const QFileInfo existing(besideExe);
    if (existing.isFile()
        || (!existing.exists() && IsWritableFolder(existing.absolutePath()) && createConfig(besideExe))) {
        state.ConfigFile = besideExe;
        return;
    }

    // An editor installed in a system folder keeps its setting per user.
    const QString folder = QStandardPaths::writableLocation(QStandardPaths::AppConfigLocation);
    QDir().mkpath(folder);
    state.ConfigFile = JoinPath(folder, ConfigName);
    if (!QFileInfo(state.ConfigFile).isFile())
        createConfig(state.ConfigFile); // a refusal shows later as a folder asked for at each Open
}

bool FindGameDirectory(EditorState& state, const std::function<QString()>& askForGameExe)
{
    const QString stored = ReadIni(SetupSection, DirectoryKey, QString(), state.ConfigFile, 256);
    if (!stored.isEmpty() && stored.endsWith(u'/') && holdsOrdinaryFile(stored)) {
        useGameDirectory(state, stored);
        return true;
    }

    const QString chosen = askForGameExe ? askForGameExe() : QString();
    if (chosen.isEmpty())
        return false;
    const QString folder = withTrailingSeparator(QFileInfo(chosen).absolutePath());
    WriteIni(SetupSection, DirectoryKey, folder, state.ConfigFile); // a refused write only means asking again
    useGameDirectory(state, folder);
    return true;
}

void SetGameDirectory(EditorState& state, const QString& dir)
{
    const QString folder = withTrailingSeparator(QDir::cleanPath(QDir(dir).absolutePath()));
    if (!state.ConfigFile.isEmpty())
        WriteIni(SetupSection, DirectoryKey, folder, state.ConfigFile);
    useGameDirectory(state, folder);
}

} // namespace mte
