// SPDX-License-Identifier: GPL-3.0-or-later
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

#ifdef Q_OS_UNIX
#include <unistd.h>
#endif

namespace mte {

namespace {

// Creates and reads the user's config.ini, which keeps the game folder, the code page and the
// preview look between runs. ensureConfigFile puts the file's path into state.game, where the
// other functions look it up, so it has to run before settings can be read or stored.
// findGameDirectory then settles the folder from the session, the file or a question to the user.
// A failed write is reported through the state, and the session goes on with the chosen folder.
const QString ConfigName = QStringLiteral("config.ini");
const QString SetupSection = QStringLiteral("Setup");
const QString DirectoryKey = QStringLiteral("EXEDirectory");
const QString CodePageKey = QStringLiteral("CodePage");
const QString LookKey = QStringLiteral("Look");
const QString EditorLookName = QStringLiteral("editor");
const QString GameLookName = QStringLiteral("game");

// The empty EXEDirectory reads back as no stored folder, so findGameDirectory goes on to ask.
const QByteArray FreshConfig = QByteArrayLiteral("[Setup]\r\nEXEDirectory=\r\n");

// A config.ini beside the program is taken over only from its own user: one
// that root's run left in /usr/bin would send everyone else to root's game.
bool writtenByThisUser(const QFileInfo& file)
{
#ifdef Q_OS_UNIX
    // The effective user is compared, so a program run with root's rights counts as root.
    return file.ownerId() == ::geteuid();
#else
    Q_UNUSED(file);
    return true;
#endif
}

// The first content of the user's file: what an older editor kept beside the
// program, when there is such a file of this user's to read.
QByteArray firstConfig(const QString& programFolder)
{
    const QFileInfo beside(joinPath(QDir(programFolder).absolutePath(), ConfigName));
    if (!beside.isFile() || !writtenByThisUser(beside))
        return FreshConfig;
    // A file that cannot be read gives the fresh content too.
    return readWholeFile(beside.absoluteFilePath()).value_or(FreshConfig);
}

void reportUnwritable(EditorState& state, const QString& file, const QString& why)
{
    // Both texts go into one arg call, so a "%2" within a file name is not taken for a
    // placeholder.
    showFailure(state, Failure::WritingSettings,
        QStringLiteral("%1: %2; the game folder is not kept for the next start")
            .arg(QDir::toNativeSeparators(file), why));
}

void storeGameDirectory(EditorState& state, const QString& folder)
{
    const WriteResult written = writeIni(SetupSection, DirectoryKey, folder, state.game.configFile());
    if (!written)
        reportUnwritable(state, state.game.configFile(), written.error);
}

QString withTrailingSeparator(const QString& folder)
{
    // findGameDirectory accepts a stored folder only with its final slash, so folders pass through
    // here before they are stored.
    return folder.endsWith(u'/') ? folder : folder + u'/';
}

// An ordinary file: a regular, non-hidden file (symbolic links to one count).
bool holdsOrdinaryFile(const QString& folder)
{
    // A missing folder gives an empty list as well, so a stored folder that has since been removed
    // or emptied is passed over.
    return !QDir(folder).entryList(QDir::Files | QDir::NoDotAndDotDot).isEmpty();
}

} // namespace

void useGameFolder(EditorState& state, const QString& folder)
{
    state.game.setDirectory(folder);
}

void loadCodePageSetting(EditorState& state)
{
    const QString name = readIni(SetupSection, CodePageKey, QString(), state.game.configFile(), 256);
    // No entry means the default page without a message; a name that fromName rejects also ends in
    // the default, but is reported.
    std::optional<CodePage> chosen = name.isEmpty() ? CodePage() : CodePage::fromName(name);
    if (!chosen) {
        chosen = CodePage();
        showFailure(state, Failure::ReadingSettings,
            QStringLiteral("CodePage %1 is no single-byte code page; %2 is used")
                .arg(name, chosen->displayName()));
    }
    setCodePageSetting({ *chosen, state.game.configFile() });
}

void ensureConfigFile(EditorState& state, const QString& programFolder)
{
    const QString folder = QStandardPaths::writableLocation(QStandardPaths::AppConfigLocation);
    // Set before anything can fail, so later reads and writes use this path even when the file
    // could not be made now.
    state.game.setConfigFile(joinPath(folder, ConfigName));
    const QFileInfo existing(state.game.configFile());
    if (existing.isFile()) {
        loadCodePageSetting(state);
        return;
    }

    // Each step runs only if the one before it raised no objection, and why stays empty when the
    // file was written.
    QString why;
    if (existing.exists())
        why = QStringLiteral("it is no file");
    else if (!QDir().mkpath(folder))
        why = QStringLiteral("its folder cannot be made");
    else if (const WriteResult made
             = writeFileAtomically(state.game.configFile(), firstConfig(programFolder));
             !made)
        why = made.error;
    if (!why.isEmpty())
        reportUnwritable(state, state.game.configFile(), why);
    // Read after the write, because content taken over from beside the program may bring its own
    // CodePage.
    loadCodePageSetting(state);
}

bool findGameDirectory(EditorState& state, const std::function<QString()>& askForGameExe)
{
    loadCodePageSetting(state);
    // The session's own folder, which config.ini may have been unable to keep.
    if (!state.game.directory().isEmpty() && holdsOrdinaryFile(state.game.directory())) {
        useGameFolder(state, state.game.directory());
        return true;
    }
    // Read whole: a path cut short would name another folder.
    const QString stored
        = readIni(SetupSection, DirectoryKey, QString(), state.game.configFile(), NoSizeLimit);
    // A stored "/games/song" without the final slash is not used, and the user is asked instead.
    if (!stored.isEmpty() && stored.endsWith(u'/') && holdsOrdinaryFile(stored)) {
        useGameFolder(state, stored);
        return true;
    }

    const QString chosen = askForGameExe ? askForGameExe() : QString();
    // No callback or no answer leaves the state's folder as it was.
    if (chosen.isEmpty())
        return false;
    // The answer is a program's path, and its folder is kept: "/games/song/game.exe" gives
    // "/games/song/".
    const QString folder = withTrailingSeparator(QFileInfo(chosen).absolutePath());
    storeGameDirectory(state, folder);
    useGameFolder(state, folder);
    return true;
}

void setGameDirectory(EditorState& state, const QString& dir)
{
    // Made absolute first, so the stored folder does not depend on where the next run starts;
    // "/games/a/../b" becomes "/games/b/".
    const QString folder = withTrailingSeparator(QDir::cleanPath(QDir(dir).absolutePath()));
    loadCodePageSetting(state);
    // Without a config file the folder holds for this session only.
    if (!state.game.configFile().isEmpty())
        storeGameDirectory(state, folder);
    useGameFolder(state, folder);
}

PreviewLook readLookSetting(const EditorState& state)
{
    const QString name = readIni(SetupSection, LookKey, QString(), state.game.configFile(), 256).trimmed();
    // A missing or unknown name means the editing look.
    return name.compare(GameLookName, Qt::CaseInsensitive) == 0 ? PreviewLook::Game : PreviewLook::Editing;
}

void storeLookSetting(EditorState& state, PreviewLook look)
{
    if (state.game.configFile().isEmpty())
        return;
    const QString name = look == PreviewLook::Game ? GameLookName : EditorLookName;
    const WriteResult written = writeIni(SetupSection, LookKey, name, state.game.configFile());
    // Reported here and not through reportUnwritable, whose text speaks of the game folder.
    if (!written)
        showFailure(state, Failure::WritingSettings,
            QStringLiteral("%1: %2; the look is not kept for the next start")
                .arg(QDir::toNativeSeparators(state.game.configFile()), written.error));
}

} // namespace mte
