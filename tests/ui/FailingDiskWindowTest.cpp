// SPDX-License-Identifier: GPL-3.0-or-later
// The editor's windows over a disk that fails between two edits or at Save:
// the status line says so in the conventional form, the editor goes on, the
// working copies keep every applied edit and the real files change only
// through a Save that worked.

#include "EndToEndSupport.h"
#include "core/FileIo.h"
#include "core/IniFile.h"
#include "support/HostileSupport.h"
#include "ui/NumbersPanel.h"

#include <QFile>
#include <QLineEdit>
#include <QTest>
#include <cerrno>
#include <cstring>
#include <functional>
#include <sys/mount.h>

namespace mte::test {
namespace {

// Runs one scenario against a table of disk faults. The test applies a good edit, lets the table
// row break the disk, tries the step named by the row's phase, and checks that the failure left
// files, history and buttons as they were; then it calls the function that mends the disk and
// repeats the step or goes on editing. The write hook, folder permissions and mount live outside
// the fixture's objects, so TearDown undoes them even if a test stops early. A separate test
// covers a working copy that was deleted.
const QString Theme = QStringLiteral("Themes/Aurora.ini");

// The step that meets the broken disk. It also selects the expected message: Save has its own,
// while Edit and Undo both fail at writing the working copy.
enum class Phase { Edit, Save, Undo };

// Declared ahead because the two types need each other: a fault's function takes the fixture, and
// the fixture takes a fault as its parameter.
class FailingDiskWindowTest;

struct WindowFault {
    const char* name;
    Phase phase;
    // Tells SetUp to put the game on a small file system of its own, which has to exist before the
    // game is copied.
    bool fullDisk;
    // Breaks the disk; returns what mends it.
    std::function<std::function<void()>(FailingDiskWindowTest&)> inject;
};

// GoogleTest finds this by argument lookup and prints the fault's name in place of the raw bytes
// of the struct.
void PrintTo(const WindowFault& fault, std::ostream* os)
{
    *os << fault.name;
}

class FailingDiskWindowTest : public EditorFixture, public ::testing::WithParamInterface<WindowFault> {
public:
    // The mount comes before the base SetUp, which copies the game. Mounted afterwards, the empty
    // file system would hide the files already copied.
    void SetUp() override
    {
        if (GetParam().fullDisk) {
            // The game on a tmpfs of its own (root and mount rights needed).
            QDir().mkpath(dir.file("game"));
            mount_ = QFile::encodeName(dir.file("game"));
            // The limit keeps filling the disk quick: 2 MiB are at most 512 of the 4096-byte
            // blocks that fillDisk writes.
            if (::mount("tmpfs", mount_.constData(), "tmpfs", MS_NOSUID | MS_NODEV, "size=2m") != 0) {
                const QString why = QString::fromLocal8Bit(std::strerror(errno));
                // An empty path tells TearDown that there is nothing to unmount. GTEST_SKIP then
                // returns from SetUp, so no window is created.
                mount_.clear();
                GTEST_SKIP() << "cannot mount a small tmpfs for a full disk here: " << why.toStdString();
            }
        }
        EditorFixture::SetUp();
    }

    void TearDown() override
    {
        // The hook goes first, so that closing the window and the document does not run into the
        // simulated fault.
        setWriteFaultHook({});
        EditorFixture::TearDown();
        // A test that stops before mending can leave a folder read-only, and files in such a
        // folder cannot be deleted.
        for (const QString& folder : { game + "Themes", game + "Skins/Aurora" })
            QFile::setPermissions(folder, QFile::ReadOwner | QFile::WriteOwner | QFile::ExeOwner);
        // MNT_DETACH takes the mount out of the tree at once, even if something still holds a file
        // on it open.
        if (!mount_.isEmpty())
            ::umount2(mount_.constData(), MNT_DETACH);
    }

    void edit(const QString& x)
    {
        QLineEdit* integerField = tool().numbersPanel()->integerField();
        ASSERT_TRUE(integerField->isVisible());
        integerField->selectAll();
        QTest::keyClicks(integerField, x);
        clickUpdate();
    }

    void fillDisk() const
    {
        QFile filler(game + "filler");
        filler.open(QIODevice::WriteOnly);
        const QByteArray block(4096, 'f');
        // QFile buffers its writes, so a full disk may show only at flush(). Flushing each block
        // ends the loop at the first one that does not fit.
        while (filler.write(block) == block.size() && filler.flush()) { }
    }

private:
    QByteArray mount_;
};

// Each function runs after the first edit, when the working copy exists. The mending functions
// hold paths by value, since the local strings are gone by then; a reference to the fixture is
// fine because it outlives the test body.
const WindowFault WindowFaults[] = {
    { "the working copy is made read-only", Phase::Edit, false,
        [](FailingDiskWindowTest& t) -> std::function<void()> {
            const QString copy = t.state.files.theme();
            QFile::setPermissions(copy, QFile::ReadOwner | QFile::ReadGroup | QFile::ReadOther);
            return [copy] { QFile::setPermissions(copy, QFile::ReadOwner | QFile::WriteOwner); };
        } },
    { "the working copy's write fails half way", Phase::Edit, false,
        [](FailingDiskWindowTest& t) -> std::function<void()> {
            const QString copy = t.state.files.theme();
            // The hook answers false for a write that is to fail. Only the working copy is hit,
            // and writes to other paths go through.
            setWriteFaultHook([copy](const QString& path, const QByteArray&) { return path != copy; });
            return [] { setWriteFaultHook({}); };
        } },
    { "the disk is full at an edit", Phase::Edit, true,
        [](FailingDiskWindowTest& t) -> std::function<void()> {
            t.fillDisk();
            return [&t] { QFile::remove(t.game + "filler"); };
        } },
    { "the real theme's folder is read-only at Save", Phase::Save, false,
        [](FailingDiskWindowTest& t) -> std::function<void()> {
            const QString folder = t.game + "Themes";
            // Without write permission a folder takes no new or renamed entries, although the
            // files in it keep their own permissions.
            QFile::setPermissions(
                folder, QFile::ReadOwner | QFile::ExeOwner | QFile::ReadOther | QFile::ExeOther);
            return [folder] {
                QFile::setPermissions(folder, QFile::ReadOwner | QFile::WriteOwner | QFile::ExeOwner);
            };
        } },
    { "the real theme's write fails half way at Save", Phase::Save, false,
        [](FailingDiskWindowTest& t) -> std::function<void()> {
            const QString real = t.game + Theme;
            setWriteFaultHook([real](const QString& path, const QByteArray&) { return path != real; });
            return [] { setWriteFaultHook({}); };
        } },
    { "the disk is full at Save", Phase::Save, true,
        [](FailingDiskWindowTest& t) -> std::function<void()> {
            t.fillDisk();
            return [&t] { QFile::remove(t.game + "filler"); };
        } },
    { "the working copy's write fails half way at an undo", Phase::Undo, false,
        [](FailingDiskWindowTest&) -> std::function<void()> {
            setWriteFaultHook([](const QString&, const QByteArray&) { return false; });
            return [] { setWriteFaultHook({}); };
        } },
    { "the disk is full at an undo", Phase::Undo, true,
        [](FailingDiskWindowTest& t) -> std::function<void()> {
            t.fillDisk();
            return [&t] { QFile::remove(t.game + "filler"); };
        } },
    { "another program changed the working copy before an undo", Phase::Undo, false,
        [](FailingDiskWindowTest& t) -> std::function<void()> {
            const QString copy = t.state.files.theme();
            const QByteArray bytes = readBytes(copy);
            // The extra section means the copy no longer holds what the editor last wrote. The
            // mending function restores the exact bytes, after which the same undo has to work.
            writeBytes(copy, bytes + "[Outside]\r\n");
            return [copy, bytes] { writeBytes(copy, bytes); };
        } },
};

TEST_P(FailingDiskWindowTest, TheFailureIsReportedAndNoEditIsLost)
{
    openDemo();
    chooseScreen("Main Screen");
    clickTag("MainButtonSolo");
    clickKey("X");
    edit("250");
    // Makes sure the first edit really landed. From here the working copy has X at 250 and the
    // real theme still has 300.
    ASSERT_EQ(readIni("MainButtonSolo", "X", "", state.files.theme()), "250");
    const QByteArray real = readBytes(game + Theme);
    const QByteArray copy = readBytes(state.files.theme());

    const int index = document.history().index();
    const std::function<void()> mend = GetParam().inject(*this);
    const QString failure = GetParam().phase == Phase::Save ? "] Error while saving files ["
                                                            : "] Error while writing tempfile [";
    // The value 260 is refused, so the copy has to stay at 250 in the comparison below.
    if (GetParam().phase == Phase::Edit)
        edit("260");
    else if (GetParam().phase == Phase::Save)
        form->save();
    else
        form->undoAction()->trigger();
    EXPECT_TRUE(state.status.text().contains(failure)) << state.status.text().toStdString();
    EXPECT_TRUE(state.status.text().endsWith(']'));
    EXPECT_EQ(form->statusPanel(1)->text(), state.status.text());
    if (!QByteArray(GetParam().name).startsWith("another program")) // which left its own bytes
        EXPECT_EQ(readBytes(state.files.theme()), copy) << "the working copy lost an applied edit";
    EXPECT_EQ(readBytes(game + Theme), real) << "the real file changed without a Save that worked";
    EXPECT_TRUE(document.isModified());
    EXPECT_TRUE(buttonEnabled(ToolButton::Save));
    // Nothing moved: the history, the caption's mark, Undo.
    EXPECT_EQ(document.history().index(), index);
    EXPECT_TRUE(form->isWindowModified());
    EXPECT_TRUE(buttonEnabled(ToolButton::Undo)) << "Undo";

    // Mended, the editor carries on where it was.
    mend();
    // The repeated undo takes back the only edit, from 250 to 300. That is the opened state again,
    // so nothing is left to save and the test ends here.
    if (GetParam().phase == Phase::Undo) {
        form->undoAction()->trigger();
        EXPECT_EQ(readIni("MainButtonSolo", "X", "", state.files.theme()), "300");
        EXPECT_FALSE(document.isModified());
        EXPECT_FALSE(form->isWindowModified());
        EXPECT_FALSE(buttonEnabled(ToolButton::Save));
        return;
    }
    // A value other than the refused 260, so a late write of that one could not pass for this
    // edit.
    edit("270");
    EXPECT_EQ(readIni("MainButtonSolo", "X", "", state.files.theme()), "270");
    form->save();
    EXPECT_EQ(readBytes(game + Theme), readBytes(state.files.theme()));
    EXPECT_FALSE(document.isModified());
}

// Nine rows, three for each phase. The full-disk row of each phase is skipped where the mount is
// not permitted.
INSTANTIATE_TEST_SUITE_P(Faults, FailingDiskWindowTest, ::testing::ValuesIn(WindowFaults), CaseName());

using DeletedWorkingCopyTest = EditorFixture;

// Someone deletes the theme's working copy while the editor runs: an edit
// must not start a new copy holding only its own key, which Save would
// then copy over the author's real theme. The edit is refused and the copy
// made whole again from what the editor knows.
TEST_F(DeletedWorkingCopyTest, AnEditIsRefusedAndTheCopyMadeWholeAgain)
{
    openDemo();
    chooseScreen("Main Screen");
    clickTag("MainButtonSolo");
    clickKey("X");
    // No edit has been made yet, so these bytes are also what the restored working copy has to
    // hold.
    const QByteArray real = readBytes(game + Theme);
    ASSERT_TRUE(QFile::remove(state.files.theme()));

    QLineEdit* integerField = tool().numbersPanel()->integerField();
    integerField->selectAll();
    QTest::keyClicks(integerField, "250");
    clickUpdate();
    EXPECT_TRUE(state.status.text().contains("] Error while writing tempfile ["))
        << state.status.text().toStdString();
    EXPECT_TRUE(state.status.text().contains("try once more")) << state.status.text().toStdString();
    EXPECT_EQ(readBytes(state.files.theme()), real);
    EXPECT_FALSE(buttonEnabled(ToolButton::Save)) << "Save";

    // The field still shows 250, so a second click is enough to apply the refused edit to the
    // restored copy.
    clickUpdate();
    form->save();
    EXPECT_TRUE(state.status.text().contains("] Saved Aurora.ini")) << state.status.text().toStdString();
    EXPECT_EQ(readBytes(game + Theme),
        QByteArray(real).replace(
            "[MainButtonSolo]\r\nTex=ButtonGrey\r\nX=300", "[MainButtonSolo]\r\nTex=ButtonGrey\r\nX=250"))
        << "every other key is kept";
}

} // namespace
} // namespace mte::test
