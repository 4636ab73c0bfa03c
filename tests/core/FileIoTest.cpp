// SPDX-License-Identifier: GPL-3.0-or-later
#include "core/FileIo.h"

#include "support/TestFiles.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <gtest/gtest.h>
#include <sys/stat.h>

using namespace mte;
using mte::test::readBytes;
using mte::test::TempDir;

namespace {

// Takes the write bits off a path and gives them back, so the folder can be removed.
class ReadOnly {
public:
    explicit ReadOnly(QString path)
        : path_(std::move(path))
        , old_(QFile::permissions(path_))
    {
        // Execute stays on because a folder needs it to be entered; without the write bits no
        // entry can be created, renamed or removed in it. The same mask serves for files, where
        // the missing write bit is what matters.
        QFile::setPermissions(path_, QFile::ReadOwner | QFile::ExeOwner | QFile::ReadGroup | QFile::ExeGroup);
    }
    // Runs at the end of the enclosing block, so the checks after that block, and the removal of
    // the folder, find the old permissions again.
    ~ReadOnly() { QFile::setPermissions(path_, old_); }

private:
    // Must stay declared before old_, whose initial value is read through path_.
    QString path_;
    QFile::Permissions old_;
};

// Keeps a write fault hook installed for one block. The end of the block sets no hook rather than
// the one before, so two of these must not be nested: the inner one would take the outer one's
// hook away.
class FaultHook {
public:
    explicit FaultHook(WriteFaultHook hook) { setWriteFaultHook(std::move(hook)); }
    ~FaultHook() { setWriteFaultHook(nullptr); }
};

} // namespace

TEST(FileIo, AtomicWriteReplacesAndKeepsPermissions)
{
    const TempDir dir;
    const QString path = dir.write("a.ini", "old");
    // Owner read and write is 0600 and group read is 0040, which together give the 0640 expected
    // after the write.
    QFile::setPermissions(path, QFile::ReadOwner | QFile::WriteOwner | QFile::ReadGroup);
    ASSERT_TRUE(writeFileAtomically(path, "new content"));
    EXPECT_EQ(readBytes(path), "new content");
    // The mask 07777 drops the file type from st_mode and keeps the permission bits with setuid,
    // setgid and sticky, so an extra bit would fail the check as well.
    struct stat st { };
    ASSERT_EQ(::stat(QFile::encodeName(path).constData(), &st), 0);
    EXPECT_EQ(st.st_mode & 07777, 0640u);

    // Neither a target that does not exist yet nor empty content is an error: the write still has
    // to leave a file behind.
    ASSERT_TRUE(writeFileAtomically(dir.file("b.ini"), ""));
    EXPECT_TRUE(QFileInfo(dir.file("b.ini")).isFile());
}

// Goes through the ways a write can fail, from a hook that refuses to targets that cannot be
// files. The content is read back only after each guard's block has ended.
TEST(FileIo, FailedWritesLeaveTheTargetWhole)
{
    const TempDir dir;
    const QString path = dir.write("a.ini", "old content");
    {
        QString seen;
        // Returning false makes the write fail. The recorded name shows that the hook is given the
        // final target, not the temporary.
        const FaultHook hook([&](const QString& target, const QByteArray&) {
            seen = target;
            return false;
        });
        const WriteResult result = writeFileAtomically(path, "a much longer new content");
        EXPECT_FALSE(result);
        EXPECT_FALSE(result.error.isEmpty());
        EXPECT_EQ(seen, path);
    }
    EXPECT_EQ(readBytes(path), "old content");
    // Hidden is needed in the filter because the temporaries begin with a dot; without it one left
    // behind would go unnoticed.
    EXPECT_EQ(
        QDir(dir.path()).entryList(QDir::Files | QDir::Hidden), QStringList { "a.ini" }); // no temporary left

    {
        // The folder is still writable here, and a rename needs only that, so the write has to
        // look at the target's own permissions to refuse.
        const ReadOnly file(path);
        const WriteResult result = writeFileAtomically(path, "new");
        EXPECT_FALSE(result);
        EXPECT_TRUE(result.error.contains("read-only")) << result.error.toStdString();
    }
    EXPECT_EQ(readBytes(path), "old content");

    {
        // Now the file is writable again and the folder is not, which must give a different
        // message from the case before.
        const ReadOnly folder(dir.path());
        const WriteResult result = writeFileAtomically(path, "new");
        EXPECT_FALSE(result);
        EXPECT_TRUE(result.error.contains("not writable")) << result.error.toStdString();
        EXPECT_FALSE(isWritableFolder(dir.path()));
    }
    EXPECT_EQ(readBytes(path), "old content");
    EXPECT_TRUE(isWritableFolder(dir.path()));

    // A missing parent folder is not created on the way; the write fails.
    EXPECT_FALSE(writeFileAtomically(dir.file("missing/a.ini"), "x"));
    EXPECT_FALSE(writeFileAtomically(dir.path(), "x")); // a folder is no file
}

// A kill between writing and renaming leaves the temporary: it carries a
// name the editor knows, and only its own are removed later.
TEST(FileIo, TemporariesCarryTheEditorsNameAndOnlyThoseAreRemoved)
{
    const TempDir dir;
    const QString path = dir.write("a.ini", "old");
    QStringList during;
    {
        // When the hook is called the temporary already lies beside the target, so this listing
        // catches both names. Returning true lets the write go on.
        const FaultHook hook([&](const QString&, const QByteArray&) {
            during = QDir(dir.path()).entryList(QDir::Files | QDir::Hidden);
            return true;
        });
        ASSERT_TRUE(writeFileAtomically(path, "new"));
    }
    // The target and one temporary. A dot sorts before a letter, so the temporary comes first.
    ASSERT_EQ(during.size(), 2);
    EXPECT_TRUE(during.first().startsWith(".a.ini.mte-save-")) << during.first().toStdString();
    // The last six characters differ from write to write, so only the length is compared: 16 for
    // the prefix and 6 more make 22.
    EXPECT_EQ(during.first().size(), QString(".a.ini.mte-save-XXXXXX").size());

    // Only the first name fits a.ini in full. The second has seven characters at the end instead
    // of six, the third belongs to b.ini, and the fourth lacks the leading dot.
    for (const char* name : { ".a.ini.mte-save-Ab12Cd", ".a.ini.mte-save-toolong", ".b.ini.mte-save-Ab12Cd",
             "a.ini.mte-save-Ab12Cd" })
        dir.write(name, "left");
    // The name fits, with six letters at the end, but it is a folder and has to stay.
    QDir(dir.path()).mkdir(".a.ini.mte-save-Folder");
    EXPECT_EQ(removeOwnTemporaries(path), 1);
    EXPECT_EQ(QDir(dir.path()).entryList(QDir::AllEntries | QDir::Hidden | QDir::NoDotAndDotDot),
        QStringList({ ".a.ini.mte-save-Folder", ".a.ini.mte-save-toolong", ".b.ini.mte-save-Ab12Cd", "a.ini",
            "a.ini.mte-save-Ab12Cd" }));
    EXPECT_EQ(readBytes(path), "new");
}

// Copies over an existing file first, then from a source that is missing. The second copy must
// leave the result of the first in place.
TEST(FileIo, CopyReplacesTheTargetOrLeavesItAlone)
{
    const TempDir dir;
    const QString source = dir.write("theme.ini", "[Theme]\r\nName=A\r\n");
    const QString target = dir.write("theme.ini.tmp", "older copy");
    ASSERT_TRUE(copyFileAtomically(source, target));
    EXPECT_EQ(readBytes(target), readBytes(source));

    const WriteResult missing = copyFileAtomically(dir.file("none.ini"), target);
    EXPECT_FALSE(missing);
    EXPECT_TRUE(missing.error.contains("No such file")) << missing.error.toStdString();
    EXPECT_EQ(readBytes(target), readBytes(source));
}

TEST(FileIo, ReadWholeFileTakesOnlyOrdinaryFilesOfSaneSize)
{
    const TempDir dir;
    // The length is given because a plain literal would end at the NUL; the byte after it has to
    // come back too.
    EXPECT_EQ(readWholeFile(dir.write("a.ini", QByteArray("x\0y", 3))), QByteArray("x\0y", 3));

    // A FIFO without a writer would block an ordinary open for ever.
    const QString fifo = dir.file("fifo.ini");
    // Mode 0600 lets the owner read the FIFO, so the refusal below comes from its type and not
    // from its permissions.
    ASSERT_EQ(::mkfifo(QFile::encodeName(fifo).constData(), 0600), 0);
    QString error;
    EXPECT_FALSE(readWholeFile(fifo, &error));
    EXPECT_TRUE(error.contains("not an ordinary file")) << error.toStdString();

    // One error string serves all these calls, so a message can be checked only right after the
    // call it belongs to.
    EXPECT_FALSE(readWholeFile(dir.path(), &error));
    EXPECT_FALSE(readWholeFile("/dev/zero", &error)); // endless device
    EXPECT_FALSE(readWholeFile(dir.file("missing"), &error));
    EXPECT_TRUE(error.contains("No such file")) << error.toStdString();

    QFile huge(dir.file("huge.ini")); // sparse: costs no disk
    ASSERT_TRUE(huge.open(QIODevice::WriteOnly));
    // One byte above the limit is the smallest size that must be refused. The resize extends the
    // file without writing any data.
    ASSERT_TRUE(huge.resize(MaxFileSize + 1));
    huge.close();
    EXPECT_FALSE(readWholeFile(huge.fileName(), &error));
    EXPECT_TRUE(error.contains("too large")) << error.toStdString();
}
