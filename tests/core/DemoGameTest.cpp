// SPDX-License-Identifier: GPL-3.0-or-later
// Soundness of the bundled demo game, which the editor ships as its default
// game and the other tests use as their fixture.
#include "support/TestFiles.h"

#include <QDir>
#include <QFileInfo>
#include <QImage>
#include <QImageReader>
#include <QMap>
#include <QRect>
#include <QStringDecoder>
#include <algorithm>
#include <gtest/gtest.h>
#include <vector>

namespace {

using mte::test::demoGameDir;
using mte::test::readBytes;

// A deliberately tiny INI reader, independent of the editor's own: sections
// and keys without regard to case, first occurrence wins.
class Ini {
public:
    // Reads the whole file once and keeps it in memory. Lines before the first header go into a
    // section with an empty name. A line is split at its first equals sign, so "a=b=c" gives key A
    // with the value "b=c", and a line with nothing before the sign is dropped.
    explicit Ini(const QString& path)
    {
        QString section;
        // Latin-1 maps each byte to one character, so a file in another encoding is read without
        // an error, though its letters beyond ASCII come out wrong.
        const QString text = QString::fromLatin1(readBytes(path));
        for (QString line : text.split(QLatin1Char('\n'))) {
            // Splitting at LF leaves the CR at the end of a line; trimming removes it, and without
            // that no header would end in a bracket.
            line = line.trimmed();
            if (line.startsWith(QLatin1Char('[')) && line.endsWith(QLatin1Char(']'))) {
                section = line.mid(1, line.size() - 2).toUpper();
                // Indexing creates the entry, so has() is true even for a section that holds no
                // keys.
                sections_[section];
            } else if (const qsizetype eq = line.indexOf(QLatin1Char('='));
                       eq > 0 && !line.startsWith(u';')) {
                const QString key = line.left(eq).trimmed().toUpper();
                // A header that occurs twice reopens the same map: its later keys are added but
                // cannot change those already there.
                if (!sections_[section].contains(key))
                    sections_[section].insert(key, line.mid(eq + 1).trimmed());
            }
        }
    }
    bool has(const QString& section) const { return sections_.contains(section.toUpper()); }
    // A missing section, a missing key and a blank value all give an empty string, so one
    // isEmpty() in a test covers the three.
    QString value(const QString& section, const QString& key) const
    {
        return sections_.value(section.toUpper()).value(key.toUpper());
    }
    // The keys come back in upper case. Code that looks a name up in the returned map must
    // upper-case it first, unlike with value().
    QMap<QString, QString> keys(const QString& section) const { return sections_.value(section.toUpper()); }
    // Names are in upper case and sorted, so the prefixes and words they are compared with must be
    // in upper case too.
    QStringList sections() const { return sections_.keys(); }

private:
    QMap<QString, QMap<QString, QString>> sections_;
};

QString gamePath(const QString& relative)
{
    return demoGameDir() + QLatin1Char('/') + relative;
}

QStringList iniNames(const QString& folder)
{
    // The folder is relative to the game folder. One that does not exist gives an empty list, and
    // a loop over it would then check nothing, so callers test the size or the contents where that
    // matters.
    QStringList names
        = QDir(gamePath(folder)).entryList({ QStringLiteral("*.ini") }, QDir::Files, QDir::Name);
    for (QString& name : names)
        name.chop(4);
    return names;
}

// The game runs on Windows, so a skin may spell a file name in any case.
QString findIgnoringCase(const QString& folder, const QString& fileName)
{
    // Returns the path as spelled on disk, not as asked for, which lets a caller see whether the
    // two differ. No match gives an empty string.
    for (const QString& entry : QDir(folder).entryList(QDir::Files))
        if (entry.compare(fileName, Qt::CaseInsensitive) == 0)
            return folder + QLatin1Char('/') + entry;
    return {};
}

bool loadsAsImage(const QString& path)
{
    // An empty path is what a failed findIgnoringCase returns, so a file that is not there counts
    // as one that does not load.
    return !path.isEmpty() && !QImage(path).isNull();
}

bool isValidUtf8(const QByteArray& bytes)
{
    QStringDecoder decoder(QStringDecoder::Utf8);
    // The decoder converts lazily, when its result is turned into a QString. This otherwise unused
    // variable forces that, so hasError() has something to report.
    const QString text = decoder(bytes);
    return !decoder.hasError();
}

// The 29 distinct section prefixes of the game's 32 screens.
const QStringList ScreenPrefixes = {
    QStringLiteral("Loading"),
    QStringLiteral("Main"),
    QStringLiteral("Song"),
    QStringLiteral("Sing"),
    QStringLiteral("Score"),
    QStringLiteral("Options"),
    QStringLiteral("OptionsGame"),
    QStringLiteral("OptionsGraphics"),
    QStringLiteral("OptionsSound"),
    QStringLiteral("OptionsLyrics"),
    QStringLiteral("OptionsThemes"),
    QStringLiteral("OptionsRecord"),
    QStringLiteral("OptionsAdvanced"),
    QStringLiteral("Top5"),
    QStringLiteral("Level"),
    QStringLiteral("Name"),
    QStringLiteral("PartyNewRound"),
    QStringLiteral("PartyScore"),
    QStringLiteral("PartyWin"),
    QStringLiteral("PartyOptions"),
    QStringLiteral("PartyPlayer"),
    QStringLiteral("SongMenu"),
    QStringLiteral("SongJumpto"),
    QStringLiteral("StatMain"),
    QStringLiteral("StatDetail"),
    QStringLiteral("CheckPopup"),
    QStringLiteral("ErrorPopup"),
};

} // namespace

TEST(DemoGame, EveryThemeHasItsHeaderAndSkins)
{
    const QStringList themes = iniNames(QStringLiteral("Themes"));
    // These two names must be there before the loop, which would pass without checking anything if
    // the list were empty.
    ASSERT_TRUE(themes.contains(QStringLiteral("Aurora")));
    ASSERT_TRUE(themes.contains(QStringLiteral("Plain")));
    EXPECT_TRUE(QFileInfo::exists(gamePath(QStringLiteral("Melx.exe"))));
    for (const QString& theme : themes) {
        const Ini ini(gamePath(QStringLiteral("Themes/%1.ini").arg(theme)));
        EXPECT_FALSE(ini.value(QStringLiteral("Theme"), QStringLiteral("Name")).isEmpty())
            << qPrintable(theme);
        EXPECT_FALSE(ini.value(QStringLiteral("Theme"), QStringLiteral("Creator")).isEmpty())
            << qPrintable(theme);
        EXPECT_FALSE(ini.keys(QStringLiteral("Colors")).isEmpty()) << qPrintable(theme);

        const QStringList skins = iniNames(QStringLiteral("Skins/") + theme);
        EXPECT_GE(skins.size(), 2) << qPrintable(theme);
        for (const QString& skin : skins) {
            const Ini skinIni(gamePath(QStringLiteral("Skins/%1/%2.ini").arg(theme, skin)));
            EXPECT_FALSE(skinIni.value(QStringLiteral("Skin"), QStringLiteral("Name")).isEmpty())
                << qPrintable(skin);
            // Skins spell this key Autor while themes use Creator; the reader matches key names as
            // they stand in the files.
            EXPECT_FALSE(skinIni.value(QStringLiteral("Skin"), QStringLiteral("Autor")).isEmpty())
                << qPrintable(skin);
        }
    }
}

TEST(DemoGame, EverySkinTextureResolvesToALoadableImage)
{
    QStringList suffixes;
    int caseDiffers = 0;
    for (const QString& theme : iniNames(QStringLiteral("Themes"))) {
        const QString folder = gamePath(QStringLiteral("Skins/") + theme);
        for (const QString& skin : iniNames(QStringLiteral("Skins/") + theme)) {
            const Ini ini(folder + QLatin1Char('/') + skin + QStringLiteral(".ini"));
            const auto textures = ini.keys(QStringLiteral("Textures"));
            EXPECT_FALSE(textures.isEmpty()) << qPrintable(skin);
            for (auto it = textures.cbegin(); it != textures.cend(); ++it) {
                const QString path = findIgnoringCase(folder, it.value());
                EXPECT_TRUE(loadsAsImage(path))
                    << qPrintable(skin + QLatin1Char(' ') + it.key() + QLatin1Char('=') + it.value());
                // The comparison is by exact case: an entry Back.JPG found on disk as back.jpg
                // adds one. The count runs over all themes and skins, so a file named by two skins
                // can count twice.
                if (!path.isEmpty() && !path.endsWith(it.value()))
                    ++caseDiffers;
                // Takes the text after the last dot of the name in the skin, so this collects
                // suffixes as written and says nothing about the format of the data inside.
                suffixes << it.value().section(QLatin1Char('.'), -1).toLower();
            }
        }
    }
    EXPECT_GE(caseDiffers, 3) << "a few entries must differ in case from the file on disk";
    for (const char* format : { "png", "jpg", "bmp", "gif" })
        EXPECT_TRUE(suffixes.contains(QLatin1String(format))) << format;
}

TEST(DemoGame, RichThemeCoversEveryScreenWithAResolvableBackground)
{
    const Ini theme(gamePath(QStringLiteral("Themes/Aurora.ini")));
    const QString folder = gamePath(QStringLiteral("Skins/Aurora"));
    for (const QString& skin : iniNames(QStringLiteral("Skins/Aurora"))) {
        const Ini skinIni(folder + QLatin1Char('/') + skin + QStringLiteral(".ini"));
        for (const QString& prefix : ScreenPrefixes) {
            EXPECT_TRUE(theme.has(prefix)) << qPrintable(prefix);
            // Two steps lead to the picture: for the prefix Main, the theme's [MainBackground]
            // gives a texture name in Tex, and the skin's [Textures] maps that name to a file.
            // Running through the skins outside means that each of them has to supply all the
            // backgrounds.
            const QString tex = theme.value(prefix + QStringLiteral("Background"), QStringLiteral("Tex"));
            ASSERT_FALSE(tex.isEmpty()) << qPrintable(prefix);
            const QString file = skinIni.value(QStringLiteral("Textures"), tex);
            EXPECT_TRUE(loadsAsImage(findIgnoringCase(folder, file)))
                << qPrintable(skin + QLatin1Char(' ') + prefix + QLatin1Char(' ') + tex);
        }
    }
}

TEST(DemoGame, FilesAreStoredTheWayWindowsAuthorsWriteThem)
{
    const std::vector<QString> profiles = {
        QStringLiteral("Themes/Aurora.ini"),
        QStringLiteral("Themes/Plain.ini"),
        QStringLiteral("Skins/Aurora/Daylight.ini"),
        QStringLiteral("Languages/English.ini"),
        QStringLiteral("Languages/Deutsch.ini"),
        QStringLiteral("Languages/Polski.ini"),
    };
    for (const QString& name : profiles) {
        const QByteArray bytes = readBytes(gamePath(name));
        ASSERT_FALSE(bytes.isEmpty()) << qPrintable(name);
        // A bare LF raises the first count but not the second: "a\r\nb\n" gives 2 against 1.
        EXPECT_EQ(bytes.count('\n'), bytes.count("\r\n"))
            << qPrintable(name) << ": every line ends with CR LF";
    }
    for (const QString& name :
        { QStringLiteral("Themes/Aurora.ini"), QStringLiteral("Languages/English.ini") }) {
        const QByteArray bytes = readBytes(gamePath(name));
        // The cast matters because char may be signed. Bytes from 0x80 up would then be negative
        // and pass the comparison.
        EXPECT_TRUE(std::all_of(bytes.begin(), bytes.end(), [](char c) { return uchar(c) < 0x80; }))
            << qPrintable(name);
    }

    const QByteArray german = readBytes(gamePath(QStringLiteral("Languages/Deutsch.ini")));
    // The German file must fail as UTF-8 and the Polish one below must pass, so that together they
    // give the other tests both kinds of encoding to tell apart.
    EXPECT_FALSE(isValidUtf8(german));
    // The literal is split because a hex escape takes as many hex digits as follow it, and the c
    // of "ck" is one.
    EXPECT_TRUE(german.contains("Zur\xFC"
                                "ck"))
        << "u-umlaut as the single byte 0xFC";
    EXPECT_TRUE(german.contains("\xDF")) << "sharp s as the single byte 0xDF";

    const QByteArray polish = readBytes(gamePath(QStringLiteral("Languages/Polski.ini")));
    EXPECT_TRUE(isValidUtf8(polish));
    EXPECT_TRUE(QString::fromUtf8(polish).contains(QStringLiteral("\u0141\u0105czn")))
        << "letters beyond Latin-1";
}

TEST(DemoGame, EveryTextureAThemeNamesIsInEachOfItsSkins)
{
    const QStringList textureKeys = { QStringLiteral("TEX"), QStringLiteral("FADETEX"),
        QStringLiteral("SBGTEX"), QStringLiteral("TEXSBG") };
    for (const QString& theme : iniNames(QStringLiteral("Themes"))) {
        const Ini ini(gamePath(QStringLiteral("Themes/%1.ini").arg(theme)));
        // A texture used by several sections is listed more than once, which merely repeats its
        // check.
        QStringList named;
        for (const QString& section : ini.sections())
            for (const QString& key : textureKeys)
                if (const QString tex = ini.value(section, key); !tex.isEmpty())
                    named << tex;
        ASSERT_FALSE(named.isEmpty()) << qPrintable(theme);
        for (const QString& skin : iniNames(QStringLiteral("Skins/") + theme)) {
            const Ini skinIni(gamePath(QStringLiteral("Skins/%1/%2.ini").arg(theme, skin)));
            // Here it is enough that the skin has an entry for the name; whether the file behind
            // it loads is the concern of EverySkinTextureResolvesToALoadableImage.
            for (const QString& tex : named)
                EXPECT_FALSE(skinIni.value(QStringLiteral("Textures"), tex).isEmpty())
                    << qPrintable(theme + QLatin1Char('/') + skin + QLatin1Char(' ') + tex);
        }
    }
}

// The benchmark's screen must stay as heavy as the heaviest screens of real
// themes: its textures found only ignoring letter case, its background a
// large photo.
TEST(DemoGame, TheScoreScreenNeedsCaseForgivingLookupsAndALargeJpeg)
{
    const Ini theme(gamePath(QStringLiteral("Themes/Aurora.ini")));
    const QString folder = gamePath(QStringLiteral("Skins/Aurora"));
    const Ini skin(folder + QStringLiteral("/Daylight.ini"));
    QStringList caseForgiven;
    for (const QString& section : theme.sections()) {
        const QString tex = theme.value(section, QStringLiteral("Tex"));
        // A texture already counted is skipped, so the five required below are five different ones
        // and not one texture used by five sections.
        if (!section.startsWith(QStringLiteral("SCORE")) || tex.isEmpty() || caseForgiven.contains(tex))
            continue;
        const QString spelled = skin.value(QStringLiteral("Textures"), tex);
        const QString path = findIgnoringCase(folder, spelled);
        ASSERT_TRUE(loadsAsImage(path)) << qPrintable(tex);
        // This asks for the exact spelling, after the search ignoring case has succeeded. It
        // depends on a case-sensitive file system: on one that ignores case the file would be
        // found under either spelling and the list would stay empty.
        if (!QFileInfo::exists(folder + QLatin1Char('/') + spelled))
            caseForgiven << tex;
    }
    EXPECT_GE(caseForgiven.size(), 5) << qPrintable(caseForgiven.join(' '));

    const QString background = findIgnoringCase(folder,
        skin.value(QStringLiteral("Textures"),
            theme.value(QStringLiteral("ScoreBackground"), QStringLiteral("Tex"))));
    QImageReader reader(background);
    EXPECT_EQ(reader.format(), "jpeg");
    EXPECT_EQ(reader.size(), QSize(1024, 768));
}

// The game decodes every texture as JPEG whatever its name and draws nothing
// for another format or a picture over 1024 pixels; its Transparent type
// keys out only exact colours (white on statics, black on the rest, and
// 254,254,254), which JPEG keeps only in flat areas.
TEST(DemoGame, TheRichThemesSkinsAreJpegsWithTheirKeysExact)
{
    const Ini theme(gamePath(QStringLiteral("Themes/Aurora.ini")));
    const QString folder = gamePath(QStringLiteral("Skins/Aurora"));
    for (const QString& skin : iniNames(QStringLiteral("Skins/Aurora"))) {
        const Ini skinIni(folder + QLatin1Char('/') + skin + QStringLiteral(".ini"));
        const auto textures = skinIni.keys(QStringLiteral("Textures"));
        for (auto it = textures.cbegin(); it != textures.cend(); ++it) {
            QImageReader reader(findIgnoringCase(folder, it.value()));
            EXPECT_EQ(reader.format(), "jpeg") << qPrintable(skin + QLatin1Char(' ') + it.value());
            // A file that cannot be read has a size of -1 by -1 and would pass here, but its empty
            // format has already failed the line above.
            EXPECT_LE(std::max(reader.size().width(), reader.size().height()), 1024)
                << qPrintable(it.value());
        }

        QStringList keyed;
        bool shine = false;
        for (const QString& section : theme.sections()) {
            if (theme.value(section, QStringLiteral("Type")) != QStringLiteral("Transparent"))
                continue;
            // The map comes from Ini::keys, whose keys are in upper case, so the texture name is
            // raised to match. Without that, a mixed-case name would find no file.
            const QString file = textures.value(theme.value(section, QStringLiteral("Tex")).toUpper());
            const QImage image(findIgnoringCase(folder, file));
            // The section name decides the key: one containing STATIC is tested for white, the
            // others for black.
            const QRgb key = section.contains(QStringLiteral("STATIC")) ? qRgb(255, 255, 255) : qRgb(0, 0, 0);
            qsizetype keys = 0;
            for (int y = 0; y < image.height(); ++y) {
                for (int x = 0; x < image.width(); ++x) {
                    keys += image.pixel(x, y) == key;
                    // One such pixel in one of the skin's transparent textures is enough, as the
                    // flag is carried across all of them.
                    shine = shine || image.pixel(x, y) == qRgb(254, 254, 254);
                }
            }
            // More than a tenth of the picture must be the exact key: a 100 x 50 image needs at
            // least 501 such pixels. A picture that failed to load has no pixels, and 0 is not
            // greater than 0, so it fails too.
            EXPECT_GT(keys, image.width() * image.height() / 10)
                << qPrintable(skin + QLatin1Char(' ') + file);
            keyed << section;
        }
        EXPECT_GE(keyed.size(), 2) << "a static and a button";
        EXPECT_TRUE(shine) << qPrintable(skin);
    }
}

// The game draws a select's strip of values right of its bar (X+W+SkipX),
// 450 wide, or SBGW wide for a slide: on every screen, bar and strip lie on
// the 800 x 600 canvas and clear of the other selects'.
TEST(DemoGame, EverySelectAndItsStripFitOnTheScreenApart)
{
    const Ini theme(gamePath(QStringLiteral("Themes/Aurora.ini")));
    QMap<QString, QList<QPair<QString, QRect>>> byScreen;
    for (const QString& section : theme.sections()) {
        QString screen;
        // The word SELECT must follow the prefix directly. SONGMENUSELECT1 is therefore filed
        // under SONGMENU and not under SONG, after which comes MENUSELECT1. Should several
        // prefixes fit, the longest wins.
        for (const QString& prefix : ScreenPrefixes) {
            const QString upper = prefix.toUpper();
            if (section.startsWith(upper) && section.mid(upper.size()).startsWith(QStringLiteral("SELECT"))
                && upper.size() > screen.size())
                screen = upper;
        }
        if (screen.isEmpty())
            continue;
        // The fallback is used for an absent or blank key. Text that is no whole number becomes 0
        // through toInt.
        const auto number = [&](const char* key, int missing) {
            const QString text = theme.value(section, QLatin1String(key));
            return text.isEmpty() ? missing : text.toInt();
        };
        const bool slide = section.mid(screen.size()).startsWith(QStringLiteral("SELECTSLIDE"));
        const QRect bar(number("X", 0), number("Y", 0), number("W", 0), number("H", 0));
        const int stripWidth = slide ? number("SBGW", 450) : 450;
        // The rectangle covers the bar, the gap and the strip in one piece. With X=50, W=200,
        // SkipX=10 and a 450 wide strip it is 660 wide and ends at 710, inside the 800 of the
        // canvas.
        const QRect whole(bar.topLeft(), QSize(bar.width() + number("SkipX", 0) + stripWidth, bar.height()));
        EXPECT_TRUE(QRect(0, 0, 800, 600).contains(whole)) << qPrintable(section);
        byScreen[screen].append({ section, whole });
    }
    EXPECT_GE(byScreen.size(), 11) << "the options pages, the party screens, the song menu and jump-to";
    // as_const keeps the loop from detaching the shared map. The inner index starts at i + 1, so
    // each pair is compared once and no select with itself. Rectangles that merely touch do not
    // intersect: one covering 0 to 399 is clear of one starting at 400.
    for (const auto& selects : std::as_const(byScreen))
        for (qsizetype i = 0; i < selects.size(); ++i)
            for (qsizetype j = i + 1; j < selects.size(); ++j)
                EXPECT_FALSE(selects[i].second.intersects(selects[j].second))
                    << qPrintable(selects[i].first + QLatin1Char(' ') + selects[j].first);
}
