// The render command over a game folder whose files are hostile: it exits 0
// with a picture or 2 with a message, in good time, and changes no file.

#include "support/HostileSupport.h"
#include "support/TestFiles.h"

#include <QDateTime>
#include <QDir>
#include <QDirIterator>
#include <QFile>
#include <QFileInfo>
#include <QImage>
#include <QProcess>
#include <QRandomGenerator>

#include <gtest/gtest.h>

#include <functional>
#include <sys/stat.h>

namespace mte::test {
namespace {

    struct Outcome {
        int exitCode = -1;
        QString errors;
    };

    Outcome Render(const QStringList& args)
    {
        QProcess process;
        QProcessEnvironment env = QProcessEnvironment::systemEnvironment();
        env.insert("QT_QPA_PLATFORM", "offscreen");
        process.setProcessEnvironment(env);
        process.start(MTE_BINARY, QStringList { "render" } + args);
        // A hang is a failure, not a stuck test run.
        if (!process.waitForFinished(120000)) {
            process.kill();
            process.waitForFinished();
            return { -1, "did not finish within two minutes" };
        }
        return { process.exitStatus() == QProcess::NormalExit ? process.exitCode() : -1,
            QString::fromLocal8Bit(process.readAllStandardError()) };
    }

    // Every entry below folder with its kind, size, modification time and content.
    QStringList Listing(const QString& folder)
    {
        QStringList rows;
        QDirIterator it(folder, QDir::AllEntries | QDir::NoDotAndDotDot | QDir::Hidden | QDir::System,
            QDirIterator::Subdirectories);
        while (it.hasNext()) {
            const QFileInfo info(it.next());
            const QString name = QDir(folder).relativeFilePath(info.filePath());
            if (info.isSymLink() || !info.isFile()) {
                rows << name + (info.isSymLink() ? " link" : info.isDir() ? " folder" : " special");
                continue;
            }
            rows << QString("%1 %2 %3 %4")
                        .arg(name)
                        .arg(info.size())
                        .arg(info.lastModified().toMSecsSinceEpoch())
                        .arg(qHash(readBytes(info.filePath())));
        }
        rows.sort();
        return rows;
    }


    QByteArray Noise(qsizetype size)
    {
        QByteArray bytes(size, Qt::Uninitialized);
        QRandomGenerator random(17);
        for (char& c : bytes)
            c = char(random.bounded(256));
        return bytes;
    }

    QByteArray ManySections()
    {
        QByteArray bytes = "[Main]\r\n";
        for (int i = 0; i < 100000; ++i)
            bytes += "[MainStatic" + QByteArray::number(i) + "]\r\nX=" + QByteArray::number(i % 800) + "\r\n";
        return bytes;
    }

    // Points every texture of the skin at the same entry.
    void AllTexturesAre(const QString& game, const QByteArray& entry)
    {
        QByteArray skin = "[Skin]\r\nName=Daylight\r\n[Textures]\r\n";
        for (const char* name : { "LoadingBG", "MainBG", "Button", "Logo", "Panel", "Bar", "Ribbon", "ButtonGrey" })
            skin += QByteArray(name) + "=" + entry + "\r\n";
        writeBytes(game + "Skins/Aurora/Daylight.ini", skin);
    }

    struct GameCase {
        const char* name;
        std::function<void(const QString& game)> spoil;
    };
    void PrintTo(const GameCase& param, std::ostream* os) { *os << param.name; }


    const QString Theme = "Themes/Aurora.ini";

    const GameCase GameCases[] = {
        { "theme of noise", [](const QString& g) { writeBytes(g + Theme, Noise(64 * 1024)); } },
        { "theme with NUL bytes",
            [](const QString& g) { writeBytes(g + Theme, readBytes(g + Theme).replace("\r\nX=", Bytes("\r\nX\0=\0"))); } },
        { "theme with a line of megabytes",
            [](const QString& g) { writeBytes(g + Theme, "[Main]\r\n[MainText1]\r\nText=" + QByteArray(4 << 20, 'A') + "\r\n" + readBytes(g + Theme)); } },
        { "theme with a hundred thousand sections", [](const QString& g) { writeBytes(g + Theme, ManySections()); } },
        { "theme with numbers beyond 16 and 32 bits",
            [](const QString& g) {
                QByteArray bytes = readBytes(g + Theme);
                bytes.replace("\r\nX=", "\r\nX=70000").replace("\r\nY=", "\r\nY=-5000000000").replace("\r\nW=", "\r\nW=-")
                    .replace("\r\nSize=", "\r\nSize=99999999999").replace("\r\nH=", "\r\nH=1e309");
                writeBytes(g + Theme, bytes);
            } },
        { "theme with colours that are no colours",
            [](const QString& g) {
                QByteArray bytes = readBytes(g + Theme);
                bytes.replace(QByteArray("[Colors]\r\n"), QByteArray("[Colors]\r\nBad=1e309 -5 NaN\r\n"));
                bytes.replace("\r\nColor=", "\r\nColor=Bad\r\nX=").replace("\r\nDColor=", "\r\nDColor=1e309 -5 NaN\r\nY=");
                writeBytes(g + Theme, bytes);
            } },
        { "theme with broken headers",
            [](const QString& g) { writeBytes(g + Theme, "[\r\n[]\r\n[Main\r\n[Main]   \r\n" + readBytes(g + Theme).replace("]\r\n", "\r\n")); } },
        { "skin of noise", [](const QString& g) { writeBytes(g + "Skins/Aurora/Daylight.ini", Noise(32 * 1024)); } },
        { "language of noise", [](const QString& g) { writeBytes(g + "Languages/English.ini", Noise(32 * 1024)); } },
        { "empty theme, skin and language",
            [](const QString& g) {
                writeBytes(g + Theme, {});
                writeBytes(g + "Skins/Aurora/Daylight.ini", {});
                writeBytes(g + "Languages/English.ini", {});
            } },
        { "textures that are FIFOs",
            [](const QString& g) {
                ::mkfifo(QFile::encodeName(g + "Skins/Aurora/fifo.png").constData(), 0644);
                AllTexturesAre(g, "fifo.png");
            } },
        { "textures naming a device", [](const QString& g) { AllTexturesAre(g, "/dev/zero"); } },
        { "textures naming a folder",
            [](const QString& g) {
                QDir().mkpath(g + "Skins/Aurora/folder.png");
                AllTexturesAre(g, "folder.png");
            } },
        { "textures linked out of the skin folder",
            [](const QString& g) {
                QFile::link(g + "Skins/Plain/[plain]button.png", g + "Skins/Aurora/out.png");
                AllTexturesAre(g, "out.png");
            } },
        { "textures going up", [](const QString& g) { AllTexturesAre(g, "../Plain/[plain]button.png"); } },
        { "textures by absolute path", [](const QString& g) { AllTexturesAre(g, (g + "Skins/Plain/[plain]button.png").toUtf8()); } },
        { "textures that are truncated, empty or misnamed",
            [](const QString& g) {
                const QString skin = g + "Skins/Aurora/";
                writeBytes(skin + "[main]button.png", readBytes(skin + "[main]button.png").left(60));
                writeBytes(skin + "[deco]logo-day.png", {});
                QFile::copy(skin + "[bg]day-main.jpg", skin + "misnamed.gif");
                AllTexturesAre(g, "misnamed.gif");
            } },
    };

    class HostileGameTest : public ::testing::TestWithParam<GameCase> {
    protected:
        TempDir dir;
        QString game;

        void SetUp() override
        {
            QDir().mkpath(dir.file("game"));
            game = copyDemoGame(dir.file("game"));
        }
    };

    void ExpectPictureOrMessage(const Outcome& outcome, const QString& out)
    {
        ASSERT_TRUE(outcome.exitCode == 0 || outcome.exitCode == 2) << outcome.exitCode << " " << outcome.errors.toStdString();
        if (outcome.exitCode == 0) {
            EXPECT_EQ(QImage(out).size(), QSize(800, 600));
        } else {
            EXPECT_TRUE(outcome.errors.contains("render: ")) << outcome.errors.toStdString();
            EXPECT_FALSE(QFileInfo::exists(out));
        }
    }

    TEST_P(HostileGameTest, RenderExitsCleanlyAndChangesNoFile)
    {
        GetParam().spoil(game);
        const QStringList before = Listing(game);
        const QString out = dir.file("out.png");
        const Outcome outcome
            = Render({ "--game", game, "--theme", "Aurora", "--skin", "Daylight", "--screen", "Main Screen", "--out", out });
        ExpectPictureOrMessage(outcome, out);
        EXPECT_EQ(Listing(game), before);
    }

    INSTANTIATE_TEST_SUITE_P(Games, HostileGameTest, ::testing::ValuesIn(GameCases), CaseName());

    // Theme, skin and language names with brackets, blanks and letters
    // outside ASCII are names like any other.
    TEST(HostileGameNames, OddNamesRenderAndPathNamesAreRefused)
    {
        TempDir dir;
        QDir().mkpath(dir.file("game"));
        const QString game = copyDemoGame(dir.file("game"));
        const QString odd = QString::fromUtf8("Br\xC3\xA4nd [1] x");
        QFile::copy(game + Theme, game + "Themes/" + odd + ".ini");
        QDir().mkpath(game + "Skins/" + odd);
        QFile::copy(game + "Skins/Aurora/Daylight.ini", game + "Skins/" + odd + "/" + odd + ".ini");
        QFile::copy(game + "Languages/English.ini", game + "Languages/" + odd + ".ini");
        const QStringList before = Listing(game);

        const QString out = dir.file("odd.png");
        const Outcome fine = Render({ "--game", game, "--theme", odd, "--skin", odd, "--language", odd, "--screen",
            "Main Screen", "--out", out });
        EXPECT_EQ(fine.exitCode, 0) << fine.errors.toStdString();
        EXPECT_EQ(QImage(out).size(), QSize(800, 600));

        for (const QString& theme : { QString("../Themes/Aurora"), QString(game + "Themes/Aurora"), QString("Aur*"),
                 QString("Aurora\n"), QString("") }) {
            const QString refused = dir.file("refused.png");
            const Outcome outcome
                = Render({ "--game", game, "--theme", theme, "--skin", "Daylight", "--screen", "Main Screen", "--out", refused });
            EXPECT_EQ(outcome.exitCode, 2) << theme.toStdString();
            EXPECT_TRUE(outcome.errors.contains("render: unknown theme")) << outcome.errors.toStdString();
            EXPECT_FALSE(QFileInfo::exists(refused));
        }
        EXPECT_EQ(Listing(game), before);
    }

} // namespace
} // namespace mte::test
