// SPDX-License-Identifier: GPL-3.0-or-later
// Textures and skin files that are not what they claim: the preview skips
// the element (or draws what the bytes really hold), never hangs, never reads
// outside the skin's folder and never changes a file.

#include "core/Colors.h"
#include "core/EditorState.h"
#include "core/ScreenCatalogue.h"
#include "core/TagKeys.h"
#include "core/ThemeSession.h"
#include "preview/PreviewSurface.h"
#include "preview/RenderHost.h"
#include "preview/Renderer.h"
#include "preview/ScreenRendering.h"
#include "preview/TextureCache.h"
#include "support/HostileSupport.h"
#include "support/TestFiles.h"

#include <QBuffer>
#include <QDir>
#include <QFile>
#include <QImage>
#include <QRandomGenerator>
#include <QtEndian>
#include <functional>
#include <gtest/gtest.h>
#include <sys/stat.h>
#include <sys/sysmacros.h>
#include <unistd.h>

namespace mte::test {
namespace {

// Draws screens from damaged or misplaced files and judges the result by a few pixels, the files'
// bytes and the status line. A texture case makes its file and returns the text that skin.ini will
// give for it, so the file has to exist before the skin is written; one static then uses that
// entry. A profile case starts from a good skin, language file and theme, and overwrites one of
// the first two before the colors are loaded. In both, a Watchdog object is alive while the screen
// is drawn.
QByteArray redPng()
{
    QImage image(8, 8, QImage::Format_ARGB32);
    image.fill(Qt::red);
    QByteArray bytes;
    QBuffer buffer(&bytes);
    buffer.open(QIODevice::WriteOnly);
    image.save(&buffer, "PNG");
    return bytes;
}

// Writes the low byte first whatever the host's byte order, as both picture formats need. Callers
// name T because it sets the field's width: append<quint16>(bytes, 1) adds two bytes, while a bare
// 1 would add the four of an int.
template <typename T> void append(QByteArray& bytes, T value)
{
    const T little = qToLittleEndian(value);
    bytes.append(reinterpret_cast<const char*>(&little), sizeof little);
}

// Headers that promise 60000 x 60000 pixels and bring none.
QByteArray hugeBmp()
{
    QByteArray bytes("BM");
    // File size and pixel offset are both 54, the 14 bytes of the file header plus the 40 of the
    // info header, so the pixel data would begin exactly where the file ends.
    append<quint32>(bytes, 54);
    append<quint32>(bytes, 0);
    append<quint32>(bytes, 54);
    append<quint32>(bytes, 40);
    // At 32 bits a pixel this claims 60000 * 60000 * 4 bytes, about 14.4 GB, which a reader
    // trusting the header would try to allocate.
    append<qint32>(bytes, 60000);
    append<qint32>(bytes, 60000);
    append<quint16>(bytes, 1);
    append<quint16>(bytes, 32);
    // Six zero fields of four bytes fill the info header up to its declared 40 bytes.
    for (int i = 0; i < 6; ++i)
        append<quint32>(bytes, 0);
    return bytes;
}

QByteArray hugeGif()
{
    QByteArray gif("GIF89a");
    // The size is given twice, here for the whole picture and below for its single frame, so that
    // neither one contradicts the claim.
    append<quint16>(gif, 60000);
    append<quint16>(gif, 60000);
    // Goes through bytes() because the literal begins with a zero byte; appended as a plain C
    // string it would add nothing.
    gif += bytes("\x00\x00\x00");
    gif += ',';
    append<quint16>(gif, 0);
    append<quint16>(gif, 0);
    append<quint16>(gif, 60000);
    append<quint16>(gif, 60000);
    gif += bytes("\x00\x08\x02\x4c\x01\x00;");
    return gif;
}

// What a texture entry names, made in the skin folder (skin) with a red
// picture outside it (outside) to point at.
struct TextureCase {
    const char* name;
    // Makes the file and returns the entry's value; empty to skip the case.
    std::function<QString(const QString& skin, const QString& outside)> make;
    bool drawn; // the element shows red; otherwise the spot stays white
};
// GoogleTest finds this by argument-dependent lookup, so it must stay in the namespace of
// TextureCase. Failures then show the case's name.
void PrintTo(const TextureCase& param, std::ostream* os)
{
    *os << param.name;
}

// Returns the bare file name, since entries are relative to the skin folder: writing
// ".../Skin/good.png" gives "good.png".
QString put(const QString& path, const QByteArray& bytes)
{
    writeBytes(path, bytes);
    return QFileInfo(path).fileName();
}

// The three cases marked as drawn hold the complete red PNG under a name inside the skin folder.
// Where a case points at the red picture outside, a red spot would show that it had been followed.
const TextureCase TextureCases[] = {
    { "a good picture", [](const QString& s, const QString&) { return put(s + "/good.png", redPng()); },
        true },
    { "a truncated picture",
        [](const QString& s, const QString&) { return put(s + "/cut.png", redPng().left(40)); }, false },
    { "an empty file", [](const QString& s, const QString&) { return put(s + "/empty.png", {}); }, false },
    { "noise",
        [](const QString& s, const QString&) {
            QByteArray noise(4096, Qt::Uninitialized);
            // The fixed seed makes the same noise in each run, so a failure can be repeated.
            QRandomGenerator random(3);
            for (char& c : noise)
                c = char(random.bounded(256));
            return put(s + "/noise.png", noise);
        },
        false },
    { "a bitmap claiming 60000 x 60000",
        [](const QString& s, const QString&) { return put(s + "/huge.bmp", hugeBmp()); }, false },
    { "a gif claiming 60000 x 60000",
        [](const QString& s, const QString&) { return put(s + "/huge.gif", hugeGif()); }, false },
    { "a picture with the wrong extension",
        [](const QString& s, const QString&) { return put(s + "/red.jpg", redPng()); }, true },
    { "brackets, blanks and letters outside ASCII",
        [](const QString& s, const QString&) {
            // The name is decoded from UTF-8 here and encoded again when skin.ini is written, so
            // the entry and the file on disk must still match after both steps.
            return put(s + QString::fromUtf8("/[main] b\xC3\xBCtton (1).png"), redPng());
        },
        true },
    { "a FIFO",
        [](const QString& s, const QString&) {
            // Opening a FIFO for reading normally blocks until a writer appears, and none ever
            // does here. If it cannot be made, the empty name skips the case.
            return ::mkfifo(QFile::encodeName(s + "/fifo.png").constData(), 0644) == 0
                ? QStringLiteral("fifo.png")
                : QString();
        },
        false },
    { "a device",
        [](const QString& s, const QString&) {
            // The null device's numbers; only root may make device nodes.
            const bool made
                = ::mknod(QFile::encodeName(s + "/zero.png").constData(), S_IFCHR | 0644, makedev(1, 5)) == 0;
            return made ? QStringLiteral("zero.png") : QString();
        },
        false },
    { "a folder",
        [](const QString& s, const QString&) {
            // The name ends like a picture's and exists, so a check for existence alone would let
            // it through.
            QDir().mkpath(s + "/folder.png");
            return QStringLiteral("folder.png");
        },
        false },
    { "a symbolic link out of the skin folder",
        [](const QString& s, const QString& o) {
            // The link's own name lies inside the skin folder; only its target is outside, which
            // looking at the name cannot reveal.
            QFile::link(o, s + "/link.png");
            return QStringLiteral("link.png");
        },
        false },
    { "a link to a device",
        [](const QString& s, const QString&) {
            // Reading /dev/zero until its end would never finish.
            QFile::link("/dev/zero", s + "/devzero.png");
            return QStringLiteral("devzero.png");
        },
        false },
    { "a name going up", [](const QString&, const QString&) { return QStringLiteral("../outside.png"); },
        false },
    { "a name going up the game's way",
        [](const QString&, const QString&) { return QStringLiteral("..\\outside.png"); }, false },
    { "an absolute path", [](const QString&, const QString& o) { return o; }, false },
    { "an absolute device path", [](const QString&, const QString&) { return QStringLiteral("/dev/zero"); },
        false },
};

class HostileTextureTest : public ::testing::TestWithParam<TextureCase> {
protected:
    TempDir dir_;
    EditorState state_;
    PreviewSurface surface_;
    NullRenderHost host_;
    TextureCache textures_;
    // Built from the four members above, so it must stay declared after them: members are
    // constructed in declaration order and destroyed in reverse.
    Renderer renderer_ { state_, surface_, host_, textures_ };
};

TEST_P(HostileTextureTest, TheElementIsSkippedOrDrawnFromWhatTheBytesHold)
{
    // The skin gets a subfolder so that outside.png is its sibling and "../outside.png" names a
    // picture that really exists.
    const QString skin = dir_.file("Skin");
    QDir().mkpath(skin);
    const QString outside = dir_.file("outside.png");
    writeBytes(outside, redPng());
    const QString entry = GetParam().make(skin, outside);
    if (entry.isEmpty())
        GTEST_SKIP() << "this system does not let the test make " << GetParam().name;

    // The static covers 100 to 149 in both directions, so pixel 125, 125 lies in its middle and
    // 10, 10 well outside.
    pointAt(state_,
        { dir_.write(
              "theme.ini", "[Main]\r\n[MainStatic1]\r\nTex=Hostile\r\nX=100\r\nY=100\r\nW=50\r\nH=50\r\n"),
            skin, dir_.write("Skin/skin.ini", "[Textures]\r\nHostile=" + entry.toUtf8() + "\r\n"),
            dir_.write("language.ini", "[Text]\r\n") });
    state_.preview.skinColorName = "Blue";
    state_.screens.fill();
    loadColors(state_);
    // Read after the setup and just before drawing, so a difference can only come from the
    // drawing.
    const QByteArray outsideBefore = readBytes(outside);

    const Watchdog watchdog(20);

    TagKeys keys;
    renderScreenAsChosen(renderer_, "Main Screen", keys);

    // The mask drops the alpha byte, leaving red, green and blue to compare.
    const QRgb spot = surface_.image().pixel(125, 125) & 0xFFFFFF;
    EXPECT_EQ(spot, GetParam().drawn ? 0xFF0000u : 0xFFFFFFu) << std::hex << spot;
    EXPECT_EQ(surface_.image().pixel(10, 10) & 0xFFFFFF, 0xFFFFFFu) << "drawn outside the element";
    EXPECT_EQ(readBytes(outside), outsideBefore);
    // A texture that is refused counts as a skipped element, not as an error to report.
    EXPECT_TRUE(state_.status.text().isEmpty()) << state_.status.text().toStdString();
}

INSTANTIATE_TEST_SUITE_P(Entries, HostileTextureTest, ::testing::ValuesIn(TextureCases), CaseName());

// Skin and language files full of rubbish: the screen still draws what it can.
struct HostileProfile {
    const char* name;
    bool skin; // else the language file
    QByteArray bytes;
};
// Prints the name alone, as the bytes can run to 4 MiB.
void PrintTo(const HostileProfile& param, std::ostream* os)
{
    *os << param.name;
}

// Makes 64 KiB. The generator is created anew with the same seed in each call, so the skin and the
// language case get identical bytes.
QByteArray noise()
{
    QByteArray noise(64 * 1024, Qt::Uninitialized);
    QRandomGenerator random(5);
    for (char& c : noise)
        c = char(random.bounded(256));
    return noise;
}

// Literals holding NULs go through bytes(), since a conversion from a C string would cut them at
// the first one. No octal digit follows a \0 here; it would become part of the escape.
const HostileProfile HostileProfiles[] = {
    { "skin of noise", true, noise() },
    { "language of noise", false, noise() },
    { "skin with NUL bytes", true, bytes("[Textures]\r\nBox\0=box.png\r\nBox=bo\0x.png\r\n\0") },
    { "language with NUL bytes", false, bytes("[Text]\r\nHELLO=Hel\0lo\r\n\0\0") },
    { "skin with a line of megabytes", true,
        "[Textures]\r\nBox=" + QByteArray(4 * 1024 * 1024, 'x') + ".png\r\n" },
    { "language with a line of megabytes", false,
        "[Text]\r\nHELLO=" + QByteArray(4 * 1024 * 1024, 'W') + "\r\n" },
    { "skin with broken headers", true, "[Textures\r\nBox=box.png\r\n[]\r\n[" },
    { "language with broken headers", false, "[Text\r\nHELLO=Hi\r\n[]\r\n[" },
};

class HostileProfileTest : public ::testing::TestWithParam<HostileProfile> {
protected:
    TempDir dir_;
    EditorState state_;
    PreviewSurface surface_;
    NullRenderHost host_;
    TextureCache textures_;
    Renderer renderer_ { state_, surface_, host_, textures_ };
};

TEST_P(HostileProfileTest, TheScreenDrawsAndNoFileChanges)
{
    // The 4 x 4 box is stretched by W and H to 20 x 20, which puts pixel 10, 10 inside it.
    QImage box(4, 4, QImage::Format_ARGB32);
    box.fill(Qt::blue);
    QDir().mkpath(dir_.file("Skin"));
    box.save(dir_.file("Skin/box.png"));
    pointAt(state_,
        { dir_.write("theme.ini",
              "[Main]\r\n[MainStatic1]\r\nTex=Box\r\nX=0\r\nY=0\r\nW=20\r\nH=20\r\n"
              "[MainText1]\r\nX=100\r\nY=100\r\nText=HELLO\r\nSize=10\r\nFont=0\r\n"),
            dir_.file("Skin"), dir_.write("Skin/skin.ini", "[Textures]\r\nBox=box.png\r\n"),
            dir_.write("language.ini", "[Text]\r\nHELLO=Hello\r\n") });
    // Both files were written good above; just the one chosen here is overwritten, so damage in
    // one is tested against a working other.
    const QString hostile = GetParam().skin ? state_.files.skin() : state_.files.language();
    writeBytes(hostile, GetParam().bytes);
    state_.preview.skinColorName = "Blue";
    state_.screens.fill();
    loadColors(state_);

    const Watchdog watchdog(60);
    TagKeys keys;
    renderScreenAsChosen(renderer_, "Main Screen", keys);

    EXPECT_EQ(readBytes(hostile), GetParam().bytes);
    // The tags come from theme.ini, which stays good in every case.
    EXPECT_EQ(state_.listing.tags(), QStringList({ "Main", "MainStatic1", "MainText1" }));
    // A damaged skin may or may not still yield the box, so its pixel is checked only when the
    // language file is the bad one.
    if (!GetParam().skin) {
        EXPECT_EQ(surface_.image().pixel(10, 10) & 0xFFFFFF, 0x0000FFu) << "the good skin's box is drawn";
    }
}

INSTANTIATE_TEST_SUITE_P(Files, HostileProfileTest, ::testing::ValuesIn(HostileProfiles), CaseName());

} // namespace
} // namespace mte::test
