// The editor's windows over a game whose files are hostile: opening the theme
// and choosing screens and tags neither crashes nor hangs, failures reach the
// status line in the conventional form, and no file of the game changes.

#include "EndToEndSupport.h"
#include "support/HostileSupport.h"

#include <QDateTime>
#include <QDirIterator>
#include <QFile>
#include <QRandomGenerator>

#include <functional>
#include <sys/stat.h>
#include <unistd.h>

namespace mte::test {
namespace {

    const QString Theme = QStringLiteral("Themes/Aurora.ini");
    const QString Skin = QStringLiteral("Skins/Aurora/Daylight.ini");



    QByteArray Noise(qsizetype size)
    {
        QByteArray bytes(size, Qt::Uninitialized);
        QRandomGenerator random(23);
        for (char& c : bytes)
            c = char(random.bounded(256));
        return bytes;
    }

    // Every file of the game but the working copies, with size, time and content.
    QStringList Listing(const QString& folder)
    {
        QStringList rows;
        QDirIterator it(folder, QDir::Files | QDir::Hidden | QDir::System, QDirIterator::Subdirectories);
        while (it.hasNext()) {
            const QFileInfo info(it.next());
            if (info.fileName().endsWith(".tmp"))
                continue;
            rows << QString("%1 %2 %3 %4")
                        .arg(QDir(folder).relativeFilePath(info.filePath()))
                        .arg(info.size())
                        .arg(info.lastModified().toMSecsSinceEpoch())
                        .arg(qHash(info.isFile() && !info.isSymLink() ? readBytes(info.filePath()) : QByteArray()));
        }
        rows.sort();
        return rows;
    }

    void AllTexturesAre(const QString& game, const QByteArray& entry)
    {
        QByteArray skin = "[Skin]\r\nName=Daylight\r\n[Textures]\r\n";
        for (const char* name : { "LoadingBG", "MainBG", "SongBG", "Button", "Logo", "Panel", "Bar", "ButtonGrey" })
            skin += QByteArray(name) + "=" + entry + "\r\n";
        writeBytes(game + Skin, skin);
    }

    struct HostileGame {
        const char* name;
        std::function<void(const QString& game)> spoil;
    };

    void PrintTo(const HostileGame& game, std::ostream* os) { *os << game.name; }

    const HostileGame HostileGames[] = {
        { "theme of noise", [](const QString& g) { writeBytes(g + Theme, Noise(64 * 1024)); } },
        { "theme with NUL bytes",
            [](const QString& g) { writeBytes(g + Theme, readBytes(g + Theme).replace("\r\nX=", Bytes("\r\nX\0=\0"))); } },
        { "theme with a line of megabytes",
            [](const QString& g) { writeBytes(g + Theme, "[Loading]\r\n[LoadingText1]\r\nText=" + QByteArray(4 << 20, 'A') + "\r\n" + readBytes(g + Theme)); } },
        { "theme with a hundred thousand tags on one screen",
            [](const QString& g) {
                QByteArray bytes = "[Main]\r\n";
                for (int i = 0; i < 100000; ++i)
                    bytes += "[MainStatic" + QByteArray::number(i) + "]\r\nX=" + QByteArray::number(i % 800) + "\r\n";
                writeBytes(g + Theme, bytes);
            } },
        { "theme with numbers beyond 16 and 32 bits",
            [](const QString& g) {
                QByteArray bytes = readBytes(g + Theme);
                bytes.replace("\r\nX=", "\r\nX=70000").replace("\r\nY=", "\r\nY=-5000000000").replace("\r\nW=", "\r\nW=-")
                    .replace("\r\nSize=", "\r\nSize=99999999999").replace("\r\nFont=", "\r\nFont=300");
                writeBytes(g + Theme, bytes);
            } },
        { "theme with colours that are no colours",
            [](const QString& g) {
                QByteArray bytes = readBytes(g + Theme);
                bytes.replace("\r\nColor=", "\r\nColor=1e309 -5 NaN\r\nX=").replace("[Colors]\r\n", "[Colors]\r\nBad=1e309 -5 NaN\r\n");
                writeBytes(g + Theme, bytes);
            } },
        { "theme with broken headers",
            [](const QString& g) { writeBytes(g + Theme, "[\r\n[]\r\n[Main\r\n[Main]   \r\n" + readBytes(g + Theme).replace("]\r\n", "] \r\n")); } },
        { "skin of noise", [](const QString& g) { writeBytes(g + Skin, Noise(32 * 1024)); } },
        { "language of noise", [](const QString& g) { writeBytes(g + "Languages/English.ini", Noise(32 * 1024)); } },
        { "textures that are FIFOs",
            [](const QString& g) {
                ::mkfifo(QFile::encodeName(g + "Skins/Aurora/fifo.png").constData(), 0644);
                AllTexturesAre(g, "fifo.png");
            } },
        { "textures naming devices and folders", [](const QString& g) { AllTexturesAre(g, "/dev/zero"); QDir().mkpath(g + "Skins/Aurora/x.png"); } },
        { "textures out of the skin folder",
            [](const QString& g) {
                QFile::link(g + "Skins/Plain/[plain]button.png", g + "Skins/Aurora/out.png");
                QByteArray skin = "[Textures]\r\nMainBG=out.png\r\nButton=../Plain/[plain]button.png\r\nButtonGrey="
                    + (g + "Skins/Plain/[plain]box.gif").toUtf8() + "\r\n";
                writeBytes(g + Skin, skin);
            } },
    };

    class HostileWindowTest : public EditorFixture, public ::testing::WithParamInterface<HostileGame> { };

    TEST_P(HostileWindowTest, ScreensAndTagsAreChosenAndNoFileChanges)
    {
        GetParam().spoil(game);
        const QStringList before = Listing(game);
        const Watchdog watchdog(240);

        openDemo();
        for (const QString screen : { "Main Screen", "Song Screen (Single)", "Options Themes Screen" }) {
            chooseScreen(screen);
            auto* list = toolChild<QListWidget>("List1");
            for (int i = 0; i < std::min(list->count(), 3); ++i)
                list->setCurrentRow(i);
        }

        for (const QString& status : QStringList { state.StatusText, form->StatusPanel(1)->text() }) {
            if (status.isEmpty())
                continue;
            EXPECT_TRUE(status.contains("] Error while ")) << status.left(200).toStdString();
            EXPECT_TRUE(status.endsWith(']')) << status.left(200).toStdString();
        }
        EXPECT_EQ(Listing(game), before);
        EXPECT_EQ(readBytes(game + Theme), readBytes(state.ThemeFile)) << "reading changed the working copy";
    }

    INSTANTIATE_TEST_SUITE_P(Games, HostileWindowTest, ::testing::ValuesIn(HostileGames), CaseName());

} // namespace
} // namespace mte::test
