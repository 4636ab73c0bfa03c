// SPDX-License-Identifier: GPL-3.0-or-later
#include "GameScreen.h"

#include "GameColors.h"
#include "GameCompositor.h"
#include "GameSelects.h"
#include "GameText.h"
#include "GameTextures.h"
#include "TextureCache.h"
#include "core/IniFile.h"

#include <algorithm>
#include <cmath>
#include <limits>

namespace mte {

namespace {

// What a section is on its screen, by its name after the screen's prefix.
enum class TagKind { Background, Static, Text, Collection, Button, OwnedText, Select, Slide, Other };

// The tests run from the most telling word to the least, so their order decides names that hold
// several. After the prefix is dropped, "SongButton1Text1" leaves BUTTON1TEXT1, which is text
// owned by a button, while TEXT standing before BUTTON still gives a button. Moving the plain TEXT
// test up would send every button's texts through readText, without their button's offset.
TagKind classify(const QString& prefix, const QString& tag)
{
    // A tag without the prefix is judged by its whole name. Upper case makes the searches below
    // ignore letter case.
    QString rest = tag;
    if (tag.startsWith(prefix, Qt::CaseInsensitive))
        rest = tag.mid(prefix.size());
    rest = rest.toUpper();
    if (rest == u"BACKGROUND")
        return TagKind::Background;
    if (const qsizetype at = rest.indexOf(u"BUTTON"); at >= 0) {
        if (rest.indexOf(u"TEXT", at) >= 0)
            return TagKind::OwnedText; // drawn by its button
        return rest.indexOf(u"BUTTONCOLLECTION") >= 0 ? TagKind::Collection : TagKind::Button;
    }
    // A name field ("Team1Name") is a button with texts of its own
    // ("Team1NameText1"); a text that names something ("TextName1") is a text.
    const qsizetype name = rest.indexOf(u"NAME");
    const qsizetype text = rest.indexOf(u"TEXT");
    // NAME counts only where no TEXT stands before it, and a static or select whose name happens
    // to hold NAME is left to the tests below.
    if (name >= 0 && (text < 0 || name < text) && !rest.contains(u"STATIC") && !rest.contains(u"SELECT"))
        return text >= 0 ? TagKind::OwnedText : TagKind::Button;
    // Must come before the SELECT test, which every slide's name would pass too.
    if (rest.contains(u"SELECTSLIDE"))
        return TagKind::Slide;
    if (rest.contains(u"SELECT"))
        return TagKind::Select;
    if (rest.contains(u"STATIC"))
        return TagKind::Static;
    if (rest.contains(u"TEXT"))
        return TagKind::Text;
    return TagKind::Other;
}

// The number a name ends with, or -1.
long long trailingNumber(const QString& tag)
{
    // Only ASCII digits count, since isDigit also accepts the digits of other scripts. "Static12"
    // gives 12, and a name with no digit at its end gives -1.
    qsizetype from = tag.size();
    while (from > 0 && tag.at(from - 1).isDigit() && tag.at(from - 1).unicode() < 0x80)
        --from;
    if (from == tag.size())
        return -1;
    bool ok = false;
    const long long number = QStringView(tag).sliced(from).toLongLong(&ok);
    // A number too long for the type becomes the largest value, so the tag sorts last instead of
    // passing for one without a number.
    return ok ? number : std::numeric_limits<long long>::max();
}

// The order a screen reads its statics or texts: its named ones first, in
// file order, then the numbered ones by number.
QStringList inReadingOrder(const QStringList& tags)
{
    // With Static10, StaticLogo and Static2 in the file, the result is StaticLogo, Static2,
    // Static10.
    QStringList named;
    QList<std::pair<long long, QString>> numbered;
    for (const QString& tag : tags) {
        const long long number = trailingNumber(tag);
        if (number < 0)
            named << tag;
        else
            numbered.append({ number, tag });
    }
    // Stable, so that tags with equal numbers, such as Static1 and Static01, keep their file
    // order.
    std::stable_sort(
        numbered.begin(), numbered.end(), [](const auto& a, const auto& b) { return a.first < b.first; });
    for (const auto& entry : numbered)
        named << entry.second;
    return named;
}

// The game's integer reader: a whole number, else the default.
int intValue(const QString& text, int missing)
{
    // Text such as "1.5" or an empty value is no whole number and gives the default; nothing is
    // rounded.
    bool ok = false;
    const int value = text.toInt(&ok);
    return ok ? value : missing;
}

double floatValue(const QString& text, double missing)
{
    bool ok = false;
    const double value = text.toDouble(&ok);
    return ok && std::isfinite(value) ? value : missing;
}

float clampUnit(double value)
{
    return float(std::clamp(value, 0.0, 1.0));
}

constexpr float ReflectionAlpha = 0.7f; // the element's alpha 1, less 0.3

// What read settles about a button before anything is drawn. The choice of the shown element needs
// visible, and the collections need parent.
struct ButtonLook {
    QString tag;
    int parent = 0; // 1-based collection, 0 none
    bool visible = true;
};

// Builds one scene in a single run of read, which adds to scene_ as it goes, so an object serves
// one call. The choice comes first, because buttons, collections, texts and selects all look
// different depending on it. After that the read order is the drawing order, and it also settles
// which element is the first reader of a shared file. An element that can't show goes to
// scene_.hidden through the hide methods. The source is held by reference and must outlive the
// reader.
class SceneReader {
public:
    SceneReader(const GameSource& source, const QString& prefix, const QStringList& tags)
        : source_(source)
        , prefix_(prefix)
        , tags_(tags)
    {
    }

    GameScene read(const QString& chosenTag);

private:
    QString value(const QString& section, const char16_t* key, const QString& missing = {}) const
    {
        return source_.value(section, QString::fromUtf16(key), missing);
    }
    int intKey(const QString& section, const char16_t* key, int missing) const
    {
        return intValue(value(section, key), missing);
    }
    double floatKey(const QString& section, const char16_t* key, double missing) const
    {
        return floatValue(value(section, key), missing);
    }
    QString pathOf(const QString& textureName);
    // The type of a file of a button, collection, FadeTex or select: its first reader's.
    GameTextureType sharedType(const QString& textureName, GameTextureType type);

    void readBackground();
    void readStatic(const QString& tag);
    void readText(const QString& tag);
    void readButton(const QString& tag, bool chosen, bool showTexts);
    void readSelect(const QString& tag, bool slide);
    void hideButton(const QString& tag);
    void hide(const QString& tag, ElementKind kind, QRectF rect);
    void hideText(const QString& tag, QPointF offset, ElementKind kind);
    std::optional<GameColor> staticColor(const QString& tag) const;
    void chooseElement(const QString& chosenTag, const QList<ButtonLook>& buttons);

    // Held by reference, not copied.
    const GameSource& source_;
    QString prefix_;
    QStringList tags_;
    GameScene scene_;
    // Handed to each readGameText call; read sets the prefix and chooseElement the chosen tag,
    // both before the first text is read.
    GameTextContext context_;
    QHash<QString, QString> paths_; // texture name to file
    // Keyed by file, not by texture name, so two names for one file share a type.
    QHash<QString, GameTextureType> fileTypes_;
};

// Remembers empty results too, so a name without a file is looked up once.
QString SceneReader::pathOf(const QString& textureName)
{
    const auto it = paths_.constFind(textureName);
    if (it != paths_.constEnd())
        return *it;
    const QString path = source_.texturePath(textureName);
    paths_.insert(textureName, path);
    return path;
}

GameTextureType SceneReader::sharedType(const QString& textureName, GameTextureType type)
{
    // value() yields the type already stored for the file, or the caller's if there is none, and
    // insert writes it back. If a button reads a file as Plain and a select later asks for
    // FontBlack, the select gets Plain. Calls must therefore stay in reading order. Statics don't
    // take part and keep their own type.
    const QString path = pathOf(textureName);
    // Without a file there is nothing to share, and storing under an empty path would tie all such
    // names together.
    if (path.isEmpty())
        return type;
    return *fileTypes_.insert(path, fileTypes_.value(path, type));
}

// Normalizing turns a mirrored rectangle, with negative W or H, into the area it covers. Texts are
// marked as not resizable, matching what drawGameScene records for the drawn ones.
void SceneReader::hide(const QString& tag, ElementKind kind, QRectF rect)
{
    scene_.hidden.append(
        { tag, kind, rect.normalized(), true, kind != ElementKind::Text && kind != ElementKind::ButtonText });
}

// The offset is the owning button's corner, as its texts are placed relative to it; a screen's own
// text passes zero.
void SceneReader::hideText(const QString& tag, QPointF offset, ElementKind kind)
{
    hide(tag, kind,
        QRectF(floatKey(tag, u"X", 0) + offset.x(), floatKey(tag, u"Y", 0) + offset.y(),
            floatKey(tag, u"W", 0), floatKey(tag, u"H", 0)));
}

// Lists the button's texts as well, so each of them can still be outlined at its place. The size
// is W and H, since a hidden button is never the chosen one.
void SceneReader::hideButton(const QString& tag)
{
    const int x = intKey(tag, u"X", 0), y = intKey(tag, u"Y", 0);
    hide(tag, ElementKind::Button, QRectF(x, y, intKey(tag, u"W", 0), intKey(tag, u"H", 0)));
    const int texts = intKey(tag, u"Texts", 0);
    for (int n = 1; n <= texts; ++n)
        hideText(tag + QStringLiteral("Text") + QString::number(n), QPointF(x, y), ElementKind::ButtonText);
}

void SceneReader::readBackground()
{
    const QString name = value(prefix_ + QStringLiteral("Background"), u"Tex");
    // A screen without a background texture gets no sprite at all, not an empty one.
    if (name.isEmpty())
        return;
    GameSprite sprite;
    sprite.tag = prefix_ + QStringLiteral("Background");
    sprite.textureName = name;
    sprite.rect = QRectF(0, 0, GameCanvas::Width, GameCanvas::Height);
    // Keeps the background out of both the element map and the hidden list in drawGameScene.
    sprite.pickable = false;
    scene_.items.append(sprite);
}

std::optional<GameColor> SceneReader::staticColor(const QString& tag) const
{
    const QString name = value(tag, u"Color");
    // Only the exact names StaticTeam1 to StaticTeam3, with or without BG, are replaced:
    // PartyWinStaticTeam2BG takes P2Dark. Every other static with TeamColor falls through to the
    // ordinary lookup.
    if (name == u"TeamColor" && prefix_ == u"PartyWin") {
        // The teams' panels take the teams' colours at run time.
        const QString team = tag.mid(prefix_.size()).toUpper();
        for (const QChar n : { u'1', u'2', u'3' }) {
            const QString name = QStringLiteral("STATICTEAM") + n;
            if (team == name || team == name + QStringLiteral("BG"))
                return gameColor(source_, QStringLiteral("P") + n + QStringLiteral("Dark"));
        }
    }
    return gameColor(source_, name);
}

void SceneReader::readStatic(const QString& tag)
{
    const int x = intKey(tag, u"X", 0), y = intKey(tag, u"Y", 0), w = intKey(tag, u"W", 0),
              h = intKey(tag, u"H", 0);
    // Checked before anything is added to the scene, so such a static can be outlined but is never
    // drawn.
    if (prefix_ == u"PartyWin" && tag.contains(u"Rank", Qt::CaseInsensitive)) {
        hide(tag, ElementKind::Static, QRectF(x, y, w, h)); // the game's release never reads these
        return;
    }
    GameSprite sprite;
    sprite.tag = tag;
    sprite.kind = ElementKind::Static;
    sprite.textureName = value(tag, u"Tex");
    sprite.type = gameTextureType(value(tag, u"Type"));
    sprite.whiteKey = true;
    sprite.rect = QRectF(x, y, w, h);
    const double x1 = floatKey(tag, u"TexX1", 0), y1 = floatKey(tag, u"TexY1", 0);
    const double x2 = floatKey(tag, u"TexX2", 1), y2 = floatKey(tag, u"TexY2", 1);
    // The crop holds a start and an extent, so TexX2 below TexX1 gives a negative width, which
    // must not be normalized here.
    sprite.crop = QRectF(x1, y1, x2 - x1, y2 - y1);
    const GameColor color = staticColor(tag).value_or(GameColor {});
    sprite.red = clampUnit(color.red);
    sprite.green = clampUnit(color.green);
    sprite.blue = clampUnit(color.blue);
    // depth keeps the fraction for the depth test, while z drops it: -0.5 becomes 0.
    sprite.depth = floatKey(tag, u"Z", 0);
    sprite.z = int(sprite.depth);
    scene_.items.append(sprite);
    if (intKey(tag, u"Reflection", 0) == 1) {
        // The copy keeps colour, type and depth. With Y 100, H 80 and the default spacing of 15,
        // it starts at 195 and is 40 high. With the default TexY1 0 and TexY2 1, its crop starts
        // at row 1 with height -0.5, which shows the lower half upside down.
        const double spacing = floatKey(tag, u"ReflectionSpacing", 15);
        GameSprite reflection = sprite;
        reflection.rect = QRectF(x, y + h + spacing, w, h / 2.0);
        reflection.crop = QRectF(x1, y2, x2 - x1, y1 + 0.5 - y2); // the game's rows, TexY2 up to TexY1 + 0.5
        reflection.alphaTop = ReflectionAlpha;
        reflection.alphaBottom = 0;
        // It carries the same tag as its static, so recording it would give that element a second
        // area.
        reflection.pickable = false;
        scene_.items.append(reflection);
    }
}

void SceneReader::readText(const QString& tag)
{
    if (auto text = readGameText(source_, tag, QPointF(0, 0), ElementKind::Text, context_))
        scene_.items.append(*text);
    else
        hideText(tag, QPointF(0, 0), ElementKind::Text);
}

// Serves collections as well as buttons. chosen picks the size and the set of colour keys; with
// showTexts false, the texts go to the hidden list. The sprite goes in first, then its fade strip,
// its reflection and its texts.
void SceneReader::readButton(const QString& tag, bool chosen, bool showTexts)
{
    const int x = intKey(tag, u"X", 0), y = intKey(tag, u"Y", 0), w = intKey(tag, u"W", 0),
              h = intKey(tag, u"H", 0);
    // A button without SelectW or SelectH keeps its normal size when chosen.
    const int selectW = intKey(tag, u"SelectW", w), selectH = intKey(tag, u"SelectH", h);
    // The keys of the unchosen look have a D in front: DColR, DColor and DInt instead of ColR,
    // Color and Int.
    const QString prefix = chosen ? QString() : QStringLiteral("D");
    double red = floatValue(source_.value(tag, prefix + QStringLiteral("ColR")), 1);
    double green = floatValue(source_.value(tag, prefix + QStringLiteral("ColG")), 1);
    double blue = floatValue(source_.value(tag, prefix + QStringLiteral("ColB")), 1);
    // A named colour that resolves wins over the separate ColR, ColG and ColB values; an unknown
    // name leaves them in force.
    if (const auto named = gameColor(source_, source_.value(tag, prefix + QStringLiteral("Color")))) {
        red = named->red;
        green = named->green;
        blue = named->blue;
    }
    const double intensity = floatValue(source_.value(tag, prefix + QStringLiteral("Int")), 1);
    const GameTextureType type = gameTextureType(value(tag, u"Type"));
    const QString fadeName = value(tag, u"FadeTex");

    GameSprite sprite;
    sprite.tag = tag;
    sprite.kind = ElementKind::Button;
    sprite.textureName = value(tag, u"Tex");
    sprite.type = sharedType(sprite.textureName, type);
    // Clamped after the multiplication, so an intensity above 1 can brighten a dark colour: 0.5
    // times 1.5 gives 0.75, while 0.8 times 1.5 stops at 1.
    sprite.red = clampUnit(red * intensity);
    sprite.green = clampUnit(green * intensity);
    sprite.blue = clampUnit(blue * intensity);
    sprite.depth = floatKey(tag, u"Z", 0);
    sprite.z = int(sprite.depth);
    sprite.rect = chosen ? QRectF(x, y, selectW, selectH) : QRectF(x, y, w, h);
    // Also true for a chosen button whose selected size equals W and H, which includes one that
    // leaves SelectW and SelectH out.
    sprite.resizable = !chosen || (selectW == w && selectH == h);
    // Asked for even when no strip is drawn, so that the file's type is settled here. Moving this
    // into the branch below would let the chosen element change the type that later readers of the
    // file get.
    const GameTextureType fadeType = fadeName.isEmpty() ? type : sharedType(fadeName, type);

    const bool fade = intKey(tag, u"Fade", 0) == 1;
    std::optional<GameSprite> fadeSprite;
    if (chosen && fade && !pathOf(fadeName).isEmpty()) {
        // How much the button grows when chosen. With W 100, H 50, SelectW 120 and SelectH 90, dw
        // is 20 and dh is 40; the cases below place the texture and the strip from these.
        const int dw = selectW - w, dh = selectH - h;
        // Copied before the switch moves the texture, so the strip shares its colour and depth but
        // gets a rectangle of its own.
        GameSprite strip = sprite;
        strip.textureName = fadeName;
        strip.type = fadeType;
        strip.crop = QRectF(0, 0, 1, 0.9);
        strip.pickable = false;
        switch (intKey(tag, u"FadeTexPos", 0)) {
        // In the example, the strip is 100 by 40 at the button's top and the texture 120 by 50,
        // starting 40 lower.
        case 0: // above: the texture keeps its height below the strip
            sprite.rect = QRectF(x, y + dh, selectW, h);
            strip.rect = QRectF(x, y, w, dh);
            break;
        case 1: // left: the texture keeps its width right of the strip
            sprite.rect = QRectF(x + dw, y, w, selectH);
            strip.rect = QRectF(x, y, dw, selectH);
            break;
        // Here and in the next case the texture keeps the full selected size, and the strip, W by
        // H in size, starts dh lower or dw further right.
        case 2:
            strip.rect = QRectF(x, y + dh, w, h);
            break;
        case 3:
            strip.rect = QRectF(x + dw, y, w, h);
            break;
        default:
            // An unknown position leaves a null rectangle, which the test below takes as no strip.
            strip.rect = QRectF();
            break;
        }
        if (!strip.rect.isNull())
            fadeSprite = strip;
    }
    scene_.items.append(sprite);
    if (fadeSprite)
        scene_.items.append(*fadeSprite);
    if (intKey(tag, u"Reflection", 0) == 1) {
        const double spacing = floatKey(tag, u"ReflectionSpacing", 15);
        // An unchosen button without DeSelectReflectionSpacing uses ReflectionSpacing, and 15 if
        // that is missing too.
        const double gap = chosen ? spacing : floatKey(tag, u"DeSelectReflectionSpacing", spacing);
        GameSprite reflection = sprite;
        // Taken after the fade has moved the texture, so the reflection lies under the texture and
        // not under the button's outer area.
        const QRectF& drawn = sprite.rect;
        reflection.rect
            = QRectF(drawn.x(), drawn.y() + drawn.height() + gap, drawn.width(), drawn.height() / 2);
        reflection.crop = QRectF(0, 1, 1, -0.5);
        reflection.alphaTop = ReflectionAlpha;
        reflection.alphaBottom = 0;
        reflection.pickable = false;
        scene_.items.append(reflection);
    }

    QPointF offset(x, y);
    // Texts move along by the button's growth, 20 right and 40 down in the example above,
    // whichever side the strip is on.
    if (chosen && fade && intKey(tag, u"FadeText", 0) == 1)
        offset += QPointF(selectW - w, selectH - h);
    const int texts = intKey(tag, u"Texts", 0);
    for (int n = 1; n <= texts; ++n) {
        const QString textTag = tag + QStringLiteral("Text") + QString::number(n);
        std::optional<GameText> text;
        // Left empty when texts are off, which leads to the same hidden entry as a text that
        // readGameText turns down.
        if (showTexts)
            text = readGameText(source_, textTag, offset, ElementKind::ButtonText, context_);
        if (text)
            scene_.items.append(*text);
        else
            hideText(textTag, offset, ElementKind::ButtonText);
    }
    // Only a button that lists no texts can get the wording the game supplies itself.
    if (texts <= 0 && showTexts) {
        if (auto own = buttonOwnText(source_, prefix_, tag, x, y))
            scene_.items.append(*own);
    }
}

// selectItems lays out the parts; this sets what depends on the whole scene, namely depth and the
// shared file types. It runs after the buttons, so a file they use keeps their type.
void SceneReader::readSelect(const QString& tag, bool slide)
{
    const bool chosen = scene_.chosen >= 0 && scene_.selectable.at(scene_.chosen) == tag;
    // Only a slide's Z is read; a select lies at 0. The fraction replaces the whole z that
    // selectItems set.
    const double depth = slide ? floatKey(tag, u"Z", 0) : 0.0;
    for (GameItem item : selectItems(source_, prefix_, tag, chosen)) {
        if (auto* sprite = std::get_if<GameSprite>(&item)) {
            sprite->depth = depth;
            sprite->z = int(depth);
            sprite->whiteKey = false;
            sprite->type = sharedType(sprite->textureName, sprite->type);
        }
        scene_.items.append(item);
    }
}

// Fills the chooser's list, then settles the choice in four steps: the exact tag, the tag with
// letter case ignored, the screen's default, and the first entry. chosen stays -1 only when the
// list is empty.
void SceneReader::chooseElement(const QString& chosenTag, const QList<ButtonLook>& buttons)
{
    // Parents are not looked at here: a button inside a closed collection is still listed, and
    // choosing it is what opens that collection.
    for (const ButtonLook& button : buttons) {
        if (button.visible)
            scene_.selectable << button.tag;
    }
    for (const TagKind kind : { TagKind::Select, TagKind::Slide }) {
        for (const QString& tag : tags_) {
            if (classify(prefix_, tag) == kind)
                scene_.selectable << tag;
        }
    }
    scene_.chosen = -1;
    if (!chosenTag.isEmpty()) {
        scene_.chosen = int(scene_.selectable.indexOf(chosenTag));
        // Runs only if the exact search failed, so of two tags that differ in letter case the one
        // asked for wins.
        for (int i = 0; scene_.chosen < 0 && i < scene_.selectable.size(); ++i) {
            if (scene_.selectable.at(i).compare(chosenTag, Qt::CaseInsensitive) == 0)
                scene_.chosen = i;
        }
    }
    if (scene_.chosen < 0) {
        const QString fallback = defaultChosen(prefix_, tags_);
        // The default may be missing from the list, and indexOf then gives -1, which the next step
        // turns into the first entry.
        if (!fallback.isEmpty())
            scene_.chosen = int(scene_.selectable.indexOf(fallback));
    }
    if (scene_.chosen < 0 && !scene_.selectable.isEmpty())
        scene_.chosen = 0;
    // Stores the tag as the file writes it, so later comparisons with it can be exact.
    context_.chosenTag = scene_.chosen >= 0 ? scene_.selectable.at(scene_.chosen) : QString();
}

GameScene SceneReader::read(const QString& chosenTag)
{
    context_.screenPrefix = prefix_;
    QStringList statics, texts, collections, buttonTags;
    for (const QString& tag : tags_) {
        switch (classify(prefix_, tag)) {
        case TagKind::Static:
            statics << tag;
            break;
        case TagKind::Text:
            texts << tag;
            break;
        case TagKind::Collection:
            collections << tag;
            break;
        case TagKind::Button:
            buttonTags << tag;
            break;
        default:
            break;
        }
    }

    QList<ButtonLook> buttons;
    bool firstPlayer = true;
    for (const QString& tag : buttonTags) {
        ButtonLook button;
        button.tag = tag;
        button.parent = intKey(tag, u"Parent", 0);
        // A parent that names no collection counts as none, so the button shows on its own and
        // collections.at below stays in range.
        if (button.parent < 0 || button.parent > collections.size())
            button.parent = 0;
        const QString visible = value(tag, u"Visible");
        // A missing Visible shows the button, while one that is no whole number reads as 0 and
        // hides it.
        button.visible = visible.isEmpty() || intValue(visible, 0) == 1;
        if (prefix_ == u"Name" && tag.mid(prefix_.size()).startsWith(u"ButtonPlayer", Qt::CaseInsensitive)) {
            // One player by default: the first button shows, whatever its Visible says.
            button.visible = firstPlayer;
            firstPlayer = false;
        }
        buttons.append(button);
    }
    // Must precede all reading below, which depends on the chosen tag in context_ and on
    // scene_.chosen.
    chooseElement(chosenTag, buttons);
    const QString chosen = context_.chosenTag;
    // Stays 0 when the chosen element is a select or a button outside any collection. Collections
    // count from 1, so none is then open.
    int chosenParent = 0;
    for (const ButtonLook& button : buttons) {
        if (button.tag == chosen)
            chosenParent = button.parent;
    }

    readBackground();
    for (const QString& tag : inReadingOrder(statics))
        readStatic(tag);
    for (const QString& tag : inReadingOrder(texts))
        readText(tag);
    // A collection's number is its place in the file, not the digits in its name. It takes the
    // chosen look while the chosen button is one of its children.
    for (int n = 1; n <= collections.size(); ++n)
        readButton(collections.at(n - 1), chosenParent == n, true);
    for (const ButtonLook& button : buttons) {
        // Buttons without a parent and those of the open collection show; children of the other
        // collections go to the hidden list.
        const bool shown = button.visible && (button.parent == 0 || button.parent == chosenParent);
        if (!shown) {
            hideButton(button.tag);
            continue;
        }
        // The children of an open collection show their texts only if the collection has Fade 1.
        const bool texts = button.parent == 0 || intKey(collections.at(button.parent - 1), u"Fade", 0) == 1;
        readButton(button.tag, button.tag == chosen, texts);
    }
    for (const TagKind kind : { TagKind::Select, TagKind::Slide }) {
        for (const QString& tag : tags_) {
            if (classify(prefix_, tag) == kind)
                readSelect(tag, kind == TagKind::Slide);
        }
    }
    return scene_;
}

} // namespace

GameScene readGameScene(
    const GameSource& source, const QString& screenPrefix, const QStringList& tags, const QString& chosenTag)
{
    const IniReadScope oneCheckPerFile;
    // The reader is a temporary that ends with this call, so its reference to source can't outlast
    // it.
    return SceneReader(source, screenPrefix, tags).read(chosenTag);
}

GamePicture drawGameScene(const GameSource& source, const GameScene& scene, TextureCache& textures)
{
    const IniReadScope oneCheckPerFile;
    const TextureCache::Pass texturePass(textures);
    GameCanvas canvas;
    GamePicture picture;
    // Copied because sprites that draw nothing are added to its hidden list; the caller's scene
    // stays as it is.
    picture.scene = scene;
    // Looks each texture name up once per drawing, names without a file included.
    QHash<QString, QString> paths;
    const QRectF screen(0, 0, GameCanvas::Width, GameCanvas::Height);
    for (const GameItem& item : scene.items) {
        if (const auto* text = std::get_if<GameText>(&item)) {
            // Texts go straight onto the image, without the depth range test that sprites pass.
            // One that covers nothing is recorded neither in the map nor as hidden.
            const QRectF covered = paintGameText(&canvas.image(), *text);
            if (!covered.isEmpty())
                picture.map.add({ text->tag, text->kind, covered, true, false });
            continue;
        }
        const auto& sprite = std::get<GameSprite>(item);
        // Stays false when the depth is out of range, the file is missing, the image can't be
        // sampled or the canvas draws nothing. A pickable sprite then ends up in the hidden list.
        bool drawn = false;
        if (sprite.depth <= GameCanvas::NearestZ && sprite.depth >= GameCanvas::FarthestZ) {
            QString path;
            if (!sprite.textureName.isEmpty()) {
                auto it = paths.constFind(sprite.textureName);
                if (it == paths.constEnd())
                    it = paths.insert(sprite.textureName, source.texturePath(sprite.textureName));
                path = *it;
            }
            if (sprite.type == GameTextureType::Flat) {
                // untextured, but its file must be there as for every other type
                if (sprite.textureName.isEmpty() || !path.isEmpty())
                    drawn = canvas.draw(sprite, QImage());
            } else if (!path.isEmpty()) {
                const QImage sampled = gameSampled(textures, path, sprite);
                if (!sampled.isNull())
                    drawn = canvas.draw(sprite, sampled);
            }
        }
        // Backgrounds, strips and reflections leave here whether drawn or not, so they are never
        // listed as hidden either.
        if (!sprite.pickable)
            continue;
        const QRectF rect = sprite.rect.normalized();
        // Clipped to what can be seen: a sprite at X -50 with W 100 is recorded from 0 with width
        // 50. A hidden one keeps its full rectangle, as it may lie wholly outside the screen.
        if (drawn)
            picture.map.add({ sprite.tag, sprite.kind, rect & screen, true, sprite.resizable });
        else
            picture.scene.hidden.append({ sprite.tag, sprite.kind, rect, true, sprite.resizable });
    }
    picture.image = canvas.image();
    return picture;
}

} // namespace mte
