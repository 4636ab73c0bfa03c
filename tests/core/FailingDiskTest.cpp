// SPDX-License-Identifier: GPL-3.0-or-later
// Disks and folders that fail under the editor: edits and Save report the
// failure, a real file is never left truncated or changed by a failed Save,
// and the working copies survive whatever happens to the real files.
//
// The tests run as root in CI, so nothing here relies on the kernel refusing
// a write for lack of permission: the file layer itself refuses targets
// without write permission bits.

#include "core/EditorState.h"
#include "core/FileIo.h"
#include "core/IniFile.h"
#include "core/ThemeDocument.h"
#include "core/ThemeSession.h"
#include "support/TestFiles.h"

#include <QDir>
#include <QFile>
#include <array>
#include <cerrno>
#include <cstring>
#include <functional>
#include <gtest/gtest.h>
#include <memory>
#include <sys/mount.h>
#include <sys/stat.h>

namespace mte::test {
namespace {

// A tmpfs of a few hundred kilobytes, for a disk that really fills up.
// Mounting needs root and mount rights; without them the case is skipped.
class TinyDisk {
public:
    explicit TinyDisk(const QString& at)
        : path_(at)
    {
        QDir().mkpath(at);
        if (::mount("tmpfs", QFile::encodeName(at).constData(), "tmpfs", MS_NOSUID | MS_NODEV, "size=512k")
            == 0)
            mounted_ = true;
        else
            error_ = QString::fromLocal8Bit(std::strerror(errno));
    }
    ~TinyDisk()
    {
        if (mounted_)
            ::umount2(QFile::encodeName(path_).constData(), MNT_DETACH);
    }
    TinyDisk(const TinyDisk&) = delete;
    TinyDisk& operator=(const TinyDisk&) = delete;

    bool mounted() const { return mounted_; }
    QString error() const { return error_; }

    // Writes a filler until the disk refuses more.
    void fill() const
    {
        QFile filler(path_ + "/filler");
        filler.open(QIODevice::WriteOnly);
        const QByteArray block(4096, 'f');
        while (filler.write(block) == block.size() && filler.flush()) { }
    }

private:
    QString path_;
    bool mounted_ = false;
    QString error_;
};

// An open Aurora theme with one edit made in its working copy.
class FailingDiskTest : public ::testing::Test {
public:
    TempDir dir;
    EditorState state;
    ThemeDocument document { state };
    ThemeChoice choice;
    std::unique_ptr<TinyDisk> disk;
    QString game;

    // The game on a disk of its own when full is true; only its profile files.
    void open(bool full = false)
    {
        game = dir.file("game");
        if (full) {
            disk = std::make_unique<TinyDisk>(game);
            if (!disk->mounted())
                GTEST_SKIP() << "cannot mount a small tmpfs for a full disk here: "
                             << disk->error().toStdString();
        }
        const QString demo = demoGameDir();
        for (const char* file :
            { "Themes/Aurora.ini", "Skins/Aurora/Daylight.ini", "Languages/English.ini" }) {
            QDir().mkpath(QFileInfo(game + "/" + file).absolutePath());
            ASSERT_TRUE(QFile::copy(demo + "/" + file, game + "/" + file)) << file;
        }
        choice = { game + "/Themes/Aurora.ini", game + "/Skins/Aurora", game + "/Skins/Aurora/Daylight.ini",
            game + "/Languages/English.ini" };
        ASSERT_TRUE(document.open(choice).ok) << state.status.text().toStdString();
        ASSERT_TRUE(document.edit("edits", {}, [this](ThemeDocument::Recorder& change) {
            return change.set(ThemeDocument::Part::Theme, "MainStatic1", "X", "123").ok
                && change.set(ThemeDocument::Part::Skin, "Textures", "Added", "added.png").ok
                && change.set(ThemeDocument::Part::Language, "Text", "ADDED", "Added").ok;
        }));
        for (const QString& file : reals())
            realBefore << readBytes(file);
        for (const QString& file : copies())
            copyBefore << readBytes(file);
    }

    void TearDown() override
    {
        setWriteFaultHook({});
        // Let the temporary folder go however the case left the permissions.
        for (const QString& folder : { game + "/Themes", game + "/Skins/Aurora", game + "/Languages" })
            QFile::setPermissions(folder, QFile::ReadOwner | QFile::WriteOwner | QFile::ExeOwner);
    }

    std::array<QString, 3> reals() const
    {
        return { choice.themeFile, choice.skinFile, choice.languageFile };
    }
    std::array<QString, 3> copies() const
    {
        return { state.files.theme(), state.files.skin(), state.files.language() };
    }

    // No temporary file of an interrupted write is left beside the files.
    void expectNoStrayFiles() const
    {
        for (const QString& folder : { game + "/Themes", game + "/Skins/Aurora", game + "/Languages" }) {
            const QStringList names = QDir(folder).entryList(QDir::Files | QDir::Hidden);
            for (const QString& name : names)
                EXPECT_TRUE(name.endsWith(".ini") || name.endsWith(".ini.tmp") || name.endsWith(".ini.lock"))
                    << name.toStdString();
        }
    }

    QList<QByteArray> realBefore;
    QList<QByteArray> copyBefore;
};

struct Fault {
    const char* name;
    bool fullDisk;
    // Breaks the disk for the file about to be written; returns what undoes it.
    std::function<std::function<void()>(FailingDiskTest& test, const QString& target)> inject;
};

void PrintTo(const Fault& fault, std::ostream* os)
{
    *os << fault.name;
}

const Fault Faults[] = {
    { "the file is made read-only", false,
        [](FailingDiskTest&, const QString& target) -> std::function<void()> {
            QFile::setPermissions(target, QFile::ReadOwner | QFile::ReadGroup | QFile::ReadOther);
            return [target] { QFile::setPermissions(target, QFile::ReadOwner | QFile::WriteOwner); };
        } },
    { "its folder is made read-only", false,
        [](FailingDiskTest&, const QString& target) -> std::function<void()> {
            const QString folder = QFileInfo(target).absolutePath();
            QFile::setPermissions(
                folder, QFile::ReadOwner | QFile::ExeOwner | QFile::ReadOther | QFile::ExeOther);
            return [folder] {
                QFile::setPermissions(folder, QFile::ReadOwner | QFile::WriteOwner | QFile::ExeOwner);
            };
        } },
    { "the write fails half way", false,
        [](FailingDiskTest&, const QString& target) -> std::function<void()> {
            setWriteFaultHook([target](const QString& path, const QByteArray&) { return path != target; });
            return [] { setWriteFaultHook({}); };
        } },
    { "the disk is full", true,
        [](FailingDiskTest& test, const QString&) -> std::function<void()> {
            test.disk->fill();
            return [&test] { QFile::remove(test.game + "/filler"); };
        } },
};

class EditFaultTest : public FailingDiskTest, public ::testing::WithParamInterface<Fault> { };

TEST_P(EditFaultTest, AFailedEditLeavesTheWorkingCopyWholeAndTheNextOneWorks)
{
    open(GetParam().fullDisk);
    if (IsSkipped())
        return;
    const std::function<void()> undo = GetParam().inject(*this, state.files.skin());

    const WriteResult failed = writeIni("Textures", "Button", "other.png", state.files.skin());
    EXPECT_FALSE(failed.ok);
    EXPECT_FALSE(failed.error.isEmpty());
    EXPECT_EQ(readBytes(state.files.skin()), copyBefore[1]);
    EXPECT_EQ(readIni("Textures", "Added", "", state.files.skin()), "added.png");

    undo();
    expectNoStrayFiles();
    EXPECT_TRUE(writeIni("Textures", "Button", "other.png", state.files.skin()).ok);
    EXPECT_EQ(readIni("Textures", "Button", "", state.files.skin()), "other.png");
    EXPECT_EQ(readIni("Textures", "Added", "", state.files.skin()), "added.png");
    for (std::size_t i = 0; i < 3; ++i)
        EXPECT_EQ(readBytes(reals()[i]), realBefore[qsizetype(i)]) << "an edit reached a real file";
}

INSTANTIATE_TEST_SUITE_P(
    Faults, EditFaultTest, ::testing::ValuesIn(Faults), [](const ::testing::TestParamInfo<Fault>& info) {
        return QString::fromLatin1(info.param.name).replace(' ', '_').replace('-', '_').toStdString();
    });

class SaveFaultTest : public FailingDiskTest, public ::testing::WithParamInterface<Fault> { };

// The skin is the second file saved: the theme before it is saved, the
// skin stays as it was, the language is not reached.
TEST_P(SaveFaultTest, AFailedSaveReportsAndLeavesTheRealFileAsItWas)
{
    open(GetParam().fullDisk);
    if (IsSkipped())
        return;
    if (GetParam().fullDisk) {
        // A full disk fails every file: the theme is the first to find it.
        GetParam().inject(*this, choice.themeFile);
        EXPECT_FALSE(document.save());
        for (std::size_t i = 0; i < 3; ++i)
            EXPECT_EQ(readBytes(reals()[i]), realBefore[qsizetype(i)]) << reals()[i].toStdString();
    } else {
        const std::function<void()> undo = GetParam().inject(*this, choice.skinFile);
        EXPECT_FALSE(document.save());
        EXPECT_EQ(readBytes(choice.themeFile), copyBefore[0]);
        EXPECT_EQ(readBytes(choice.skinFile), realBefore[1]);
        EXPECT_EQ(readBytes(choice.languageFile), realBefore[2]);
        undo();
    }
    EXPECT_TRUE(state.status.text().contains("] Error while saving files ["))
        << state.status.text().toStdString();
    EXPECT_TRUE(state.status.text().endsWith(']'));
    EXPECT_TRUE(document.isModified()) << "the change is still unsaved";
    for (std::size_t i = 0; i < 3; ++i)
        EXPECT_EQ(readBytes(copies()[i]), copyBefore[qsizetype(i)]) << "a working copy changed";
    expectNoStrayFiles();
}

INSTANTIATE_TEST_SUITE_P(
    Faults, SaveFaultTest, ::testing::ValuesIn(Faults), [](const ::testing::TestParamInfo<Fault>& info) {
        return QString::fromLatin1(info.param.name).replace(' ', '_').replace('-', '_').toStdString();
    });

TEST_F(FailingDiskTest, AWorkingCopyDeletedBeforeSaveLeavesItsRealFileAlone)
{
    open();
    ASSERT_TRUE(QFile::remove(state.files.skin()));
    EXPECT_FALSE(document.save()); // nobody says to save the editor's version
    EXPECT_TRUE(state.status.text().contains(QDir::toNativeSeparators(state.files.skin()) + " is missing"))
        << state.status.text().toStdString();
    EXPECT_EQ(readBytes(choice.skinFile), realBefore[1]);
    EXPECT_EQ(readBytes(choice.themeFile), readBytes(state.files.theme())) << "the other files are saved";
    EXPECT_TRUE(document.isModified());
}

TEST_F(FailingDiskTest, AFullDiskAtOpenKeepsTheStateAsItWas)
{
    game = dir.file("game");
    disk = std::make_unique<TinyDisk>(game);
    if (!disk->mounted())
        GTEST_SKIP() << "cannot mount a small tmpfs for a full disk here: " << disk->error().toStdString();
    const QString demo = demoGameDir();
    for (const char* file : { "Themes/Aurora.ini", "Skins/Aurora/Daylight.ini", "Languages/English.ini" }) {
        QDir().mkpath(QFileInfo(game + "/" + file).absolutePath());
        ASSERT_TRUE(QFile::copy(demo + "/" + file, game + "/" + file)) << file;
    }
    disk->fill();
    choice = { game + "/Themes/Aurora.ini", game + "/Skins/Aurora", game + "/Skins/Aurora/Daylight.ini",
        game + "/Languages/English.ini" };
    const QByteArray theme = readBytes(choice.themeFile);

    EXPECT_FALSE(document.open(choice).ok);
    EXPECT_TRUE(state.status.text().contains("] Error while saving temporary files ["))
        << state.status.text().toStdString();
    EXPECT_FALSE(state.files.loaded());
    EXPECT_TRUE(state.files.theme().isEmpty());
    EXPECT_EQ(readBytes(choice.themeFile), theme);
    expectNoStrayFiles();
}

} // namespace
} // namespace mte::test
