/*
 * Checks a theme's INI file, and the texts it names in the language file, and gathers the faults
 * as findings. checkTheme builds one ThemeCheckRun, whose run reads the outlines, loads the
 * colours and maps tags to screens before the theme's checks start, because those checks and add
 * rely on that state. The outline supplies names and line numbers, while values come from a
 * separate read through themeValue. checkTagKey sends a key to the check for its kind and hands
 * texture names to noteTextureUse before checkSkin runs for the skin files. The findings leave
 * sorted and without repeats.
 */
#include "ThemeCheck.h"

#include "Colors.h"
#include "IniFile.h"
#include "KeyNames.h"
#include "Numbers.h"
#include "ScreenCatalogue.h"
#include "TagIndex.h"
#include "ThemeCheckKeys.h"
#include "ThemeCheckRun.h"

#include <QDir>
#include <QFileInfo>
#include <QRegularExpression>
#include <algorithm>
#include <cmath>
#include <limits>

namespace mte {

namespace {

const QString ColorsSection = QStringLiteral("Colors");
const QString ThemeSection = QStringLiteral("Theme");

// The preview surface and the game's screen.
constexpr int ScreenWidth = 800;
constexpr int ScreenHeight = 600;

// Section and key names are matched this way. Colour names that a tag refers to are compared
// exactly instead (see checkColorName).
bool sameName(const QString& a, const QString& b)
{
    return a.toCaseFolded() == b.toCaseFolded();
}

// Three whole numbers 0..255 separated by single blanks; anything else is
// read as another colour ("10  20 30" has an empty green, so 0).
bool isColorValue(const QString& value)
{
    // split keeps empty parts, so a doubled blank gives four parts and a leading one adds an empty
    // first part; both fail the count below.
    const QStringList parts = value.split(QLatin1Char(' '));
    if (parts.size() != 3)
        return false;
    return std::all_of(parts.cbegin(), parts.cend(), [](const QString& part) {
        static const QRegularExpression digits(QStringLiteral("^[0-9]{1,3}$"));
        // The pattern allows at most three digits, so toInt cannot overflow. "007" passes, "256"
        // fails the range and "-1" fails the pattern.
        return digits.match(part).hasMatch() && part.toInt() <= 255;
    });
}

// The whole value is one decimal number, as the lenient reading would take
// all of it (Numbers.h).
bool isDecimalNumber(const QString& value)
{
    static const QRegularExpression number(
        QStringLiteral("^[+-]?(?:[0-9]+(?:\\.[0-9]*)?|\\.[0-9]+)(?:[eE][+-]?[0-9]+)?$"));
    // The pattern takes "5.", ".5" and "-1e3" but refuses "." and "12px". "1e999" matches it too,
    // yet converts to infinity, which the second test refuses.
    return number.match(value).hasMatch() && std::isfinite(value.toDouble());
}

// How the theme's own text keys are written ("MENU_SOLO", "TOP5_HINT_MORE");
// other wording is meant to be printed as it stands.
bool looksLikeLanguageKey(const QString& text)
{
    static const QRegularExpression key(QStringLiteral("^[A-Z][A-Z0-9_]*$"));
    // Without the underscore test a plain word in capitals such as "SOLO" would count as a key and
    // be reported as missing from the language.
    return text.contains(QLatin1Char('_')) && key.match(text).hasMatch();
}

QString quoted(const QString& text)
{
    return QLatin1Char('"') + text + QLatin1Char('"');
}

// The near miss that letter case hides: the first name that equals name
// ignoring case.
QString caseTwin(const QStringList& names, const QString& name)
{
    // An exact match is skipped, so a result always differs from name as written. An empty result
    // means there is no such name.
    const auto it = std::find_if(
        names.cbegin(), names.cend(), [&](const QString& n) { return sameName(n, name) && n != name; });
    return it == names.cend() ? QString() : *it;
}

} // namespace

// add uses a CheckId as the index into this list, so the rows must keep the order of that enum. A
// row put in at another place would give later checks the wrong name and severity.
const QList<ThemeCheckInfo>& themeChecks()
{
    static const QList<ThemeCheckInfo> checks = {
        { QStringLiteral("missing-texture"), Severity::Error,
            QStringLiteral(
                "A tag names a texture that is not a key of the skin's section Textures, or the skin "
                "names a file that does not exist, is no regular file or lies outside the game folder; "
                "the element is not drawn.") },
        { QStringLiteral("texture-case"), Severity::Warning,
            QStringLiteral("The skin names a texture file that exists only under another letter case; it is "
                           "found where file names ignore case (Windows, the editor) and missing where they "
                           "do not.") },
        { QStringLiteral("unknown-colour"), Severity::Error,
            QStringLiteral("A colour key names no colour of the theme's section Colors, no built-in colour "
                           "(P1Dark to P6Lightest) and no skin shade (ColorDark, ColorLight, ColorLightest); "
                           "colour names are compared with letter case.") },
        { QStringLiteral("bad-colour"), Severity::Error,
            QStringLiteral("A colour of section Colors is not three whole numbers from 0 to 255 separated by "
                           "single blanks.") },
        { QStringLiteral("bad-number"), Severity::Warning,
            QStringLiteral("A key that holds a number (X, Y, W, H, Z, Size, Font, Align, Visible, INT, ...) "
                           "holds something else, so it is not read as written.") },
        { QStringLiteral("off-screen"), Severity::Warning,
            QStringLiteral("A static or element lies wholly outside the 800 x 600 screen.") },
        { QStringLiteral("duplicate-section"), Severity::Warning,
            QStringLiteral("A section appears again; only its first copy is read.") },
        { QStringLiteral("duplicate-key"), Severity::Warning,
            QStringLiteral("A key appears again in its section; only its first copy is read.") },
        { QStringLiteral("duplicate-colour"), Severity::Warning,
            QStringLiteral("A colour appears again in section Colors, or is named like a built-in colour or "
                           "skin shade; that definition is never used.") },
        { QStringLiteral("missing-text"), Severity::Warning,
            QStringLiteral(
                "A text names a language key (capitals, digits and at least one underscore) that the "
                "language's section Text lacks; the key itself is shown.") },
        { QStringLiteral("unused-texture"), Severity::Note,
            QStringLiteral("A texture of the skin's section Textures is named by no tag of the theme.") },
        { QStringLiteral("unreadable-file"), Severity::Error,
            QStringLiteral("The theme, skin or language file cannot be read.") },
    };
    return checks;
}

QString severityName(Severity severity)
{
    switch (severity) {
    case Severity::Error:
        return QStringLiteral("error");
    case Severity::Warning:
        return QStringLiteral("warning");
    case Severity::Note:
        return QStringLiteral("note");
    }
    // Reached only by a value outside the enumerators. With no default case above, a compiler can
    // still warn when a new severity is not handled.
    return {};
}

QList<Finding> checkTheme(const QString& gameDirectory, const ThemeChoice& choice)
{
    // An empty skinFile must become an empty list, not a list with one empty path, or run would
    // call checkSkin with that empty path.
    return checkTheme(
        gameDirectory, choice, choice.skinFile.isEmpty() ? QStringList() : QStringList { choice.skinFile });
}

QList<Finding> checkTheme(
    const QString& gameDirectory, const ThemeChoice& choice, const QStringList& skinFiles)
{
    // The object needs a name to live until run has returned; an unnamed temporary would be
    // destroyed at the end of its own statement.
    const IniReadScope oneCheckPerFile; // thousands of reads of three files
    return ThemeCheckRun(gameDirectory, choice).run(skinFiles);
}

QList<Finding> sortedUnique(const QList<Finding>& findings)
{
    QList<Finding> sorted = findings;
    // The sort must be stable because findings of one line keep the order in which the checks
    // added them.
    std::stable_sort(sorted.begin(), sorted.end(), [](const Finding& a, const Finding& b) {
        if (const int byFile = QString::compare(a.file, b.file); byFile != 0)
            return byFile < 0;
        return a.line < b.line;
    });
    QList<Finding> unique;
    qsizetype lineStart = 0; // first finding of the current file and line in unique
    for (const Finding& finding : sorted) {
        if (unique.isEmpty() || unique.last().file != finding.file || unique.last().line != finding.line)
            lineStart = unique.size();
        if (std::find(unique.cbegin() + lineStart, unique.cend(), finding) == unique.cend())
            unique.append(finding);
    }
    return unique;
}

QString ThemeCheckRun::baseNameOf(const QString& path)
{
    QString name = QFileInfo(path).fileName();
    // ".tmp" has to go first: "Blue.ini.tmp" becomes "Blue.ini" and then "Blue". In the other
    // order the ".ini" would stay.
    if (name.endsWith(QLatin1String(".tmp"), Qt::CaseInsensitive))
        name.chop(4);
    if (name.endsWith(QLatin1String(".ini"), Qt::CaseInsensitive))
        name.chop(4);
    return name;
}

ThemeCheckRun::ThemeCheckRun(const QString& gameDirectory, const ThemeChoice& choice)
    : gameDirectory_(gameDirectory)
    , choice_(choice)
    , themeName_(baseNameOf(choice.themeFile))
    , languageName_(baseNameOf(choice.languageFile))
{
}

// Nothing here clears findings_ or screens_, so an object is good for one call; a second one would
// start with the results of the first.
QList<Finding> ThemeCheckRun::run(const QStringList& skinFiles)
{
    // The steps below dereference theme_ without testing it, so this return is what guarantees
    // that it holds a value.
    if (!readFile(choice_.themeFile, theme_))
        return findings_; // nothing else can be told without it
    // The outline is read only to learn whether the file can be read, and is then dropped. If it
    // cannot, languageKeys_ stays unset and checkTextKey reports nothing, so there is one finding
    // for the file and not one for each text.
    if (std::optional<ProfileOutline> language;
        !choice_.languageFile.isEmpty() && readFile(choice_.languageFile, language))
        languageKeys_ = sectionKeyNames(QStringLiteral("Text"), choice_.languageFile);

    colors_.themeFile = choice_.themeFile;
    colors_.skinColorName = skinColorNames().constFirst(); // any choice resolves the shade names
    loadColors(colors_);
    // Has to come before the checks, since add looks up a finding's screen in screens_ at the
    // moment the finding is made.
    mapScreens();

    // Walking the theme's keys passes its texture names to noteTextureUse, so this comes before
    // the first skin.
    checkThemeFile();
    for (const QString& skinFile : skinFiles)
        checkSkin(skinFile);
    return sortedUnique(findings_);
}

bool ThemeCheckRun::readFile(const QString& path, std::optional<ProfileOutline>& outline)
{
    QString error;
    outline = readProfileOutline(path, &error);
    if (!outline)
        add(CheckId::UnreadableFile, path, 0, QStringLiteral("cannot be read: %1").arg(error));
    return outline.has_value();
}

void ThemeCheckRun::mapScreens()
{
    // The editor's own listing decides which screen shows a tag.
    EditorState listing;
    listing.themeFile = choice_.themeFile;
    fillScreenTable(listing);
    // row refers into listing.screenTable, so that table must not change while the calls below
    // work on listing.
    for (const ScreenRow& row : listing.screenTable) {
        // A screen none of whose sections begins with its prefix lists nothing.
        const bool anyTag = std::any_of(theme_->sections.cbegin(), theme_->sections.cend(),
            [&](const OutlineSection& s) { return s.name.startsWith(row.prefix, Qt::CaseInsensitive); });
        if (!anyTag)
            continue;
        listing.chosenScreen = row.displayName;
        // One listing state serves all screens, so the tags of the screen before are dropped
        // first; otherwise they would be recorded under this one.
        listing.tagList.clear();
        setScreenFilters(listing, row.displayName);
        listScreenTags(listing);
        clearScreenFilters(listing);
        // A tag can be listed by several screens, and the first in table order counts. The test is
        // needed because QHash::insert replaces an existing value.
        for (const QString& tag : std::as_const(listing.tagList)) {
            if (!screens_.contains(tag))
                screens_.insert(tag, row.displayName);
        }
    }
}

// The default is an empty string, so a missing key and a key without a value look the same to the
// checks.
QString ThemeCheckRun::themeValue(const QString& section, const QString& key) const
{
    return readIni(section, key, QString(), choice_.themeFile);
}

void ThemeCheckRun::add(CheckId check, const QString& path, int line, const QString& message,
    const QString& tag, const QString& key)
{
    const ThemeCheckInfo& info = themeChecks().at(qsizetype(check));
    Finding finding;
    finding.file = QDir(gameDirectory_).relativeFilePath(path);
    finding.line = line;
    finding.severity = info.severity;
    finding.message = message;
    finding.check = info.name;
    // Only in the theme file is the section name a tag, so findings in other files get no screen.
    // The lookup is by exact spelling and gives an empty string for a tag that no screen lists.
    if (path == choice_.themeFile)
        finding.screen = screens_.value(tag);
    finding.tag = tag;
    finding.key = key;
    findings_.append(finding);
}

void ThemeCheckRun::checkThemeFile()
{
    // Repeated copies are dealt with here alone; the loop below passes them over. themeValue
    // returns the value of the first copy, so checking a later copy would report that value at the
    // wrong line.
    checkDuplicates(choice_.themeFile, *theme_, true);
    for (const OutlineSection& section : std::as_const(theme_->sections)) {
        if (!section.isRead() || sameName(section.name, ThemeSection))
            continue;
        if (sameName(section.name, ColorsSection)) {
            checkColorDefinitions(section);
            continue;
        }
        for (const OutlineKey& key : section.keys) {
            if (key.isRead())
                checkTagKey(section, key);
        }
        checkPlacement(section);
    }
}

void ThemeCheckRun::checkDuplicates(const QString& file, const ProfileOutline& outline, bool colorsAreColors)
{
    for (const OutlineSection& section : outline.sections) {
        if (!section.isRead()) {
            add(CheckId::DuplicateSection, file, section.line,
                QStringLiteral("section [%1] appears again (first at line %2); the game and the preview read "
                               "only the first")
                    .arg(section.name)
                    .arg(section.firstLine),
                section.name);
            continue;
        }
        const bool colors = colorsAreColors && sameName(section.name, ColorsSection);
        for (const OutlineKey& key : section.keys) {
            if (key.isRead())
                continue;
            if (colors)
                add(CheckId::DuplicateColor, file, key.line,
                    QStringLiteral(
                        "colour %1 appears again (first at line %2); the game and the preview read "
                        "only the first")
                        .arg(quoted(key.name))
                        .arg(key.firstLine),
                    section.name, key.name);
            else
                add(CheckId::DuplicateKey, file, key.line,
                    QStringLiteral(
                        "key %1 appears again in [%2] (first at line %3); the game and the preview "
                        "read only the first")
                        .arg(key.name, section.name)
                        .arg(key.firstLine),
                    section.name, key.name);
        }
    }
}

void ThemeCheckRun::checkColorDefinitions(const OutlineSection& colors)
{
    static const QStringList shadeNames
        = { QStringLiteral("ColorDark"), QStringLiteral("ColorLight"), QStringLiteral("ColorLightest") };
    for (const OutlineKey& key : colors.keys) {
        if (!key.isRead())
            continue;
        // One key can get two findings, one for its value and one for its name. An empty value
        // splits into a single part and so counts as a bad colour.
        const QString value = themeValue(ColorsSection, key.name);
        if (!isColorValue(value))
            add(CheckId::BadColor, choice_.themeFile, key.line,
                QStringLiteral("colour %1 is %2, not three whole numbers from 0 to 255 separated by single "
                               "blanks")
                    .arg(quoted(key.name), quoted(value)),
                colors.name, key.name);

        // Built-in names are looked up first, so the theme's own value never shows.
        const auto builtIn = std::find_if(colors_.playerColors.cbegin(), colors_.playerColors.cend(),
            [&](const ColorRow& row) { return row.name == key.name; });
        // Built-in names are compared exactly and shade names without regard to case: "p1dark" is
        // not taken for P1Dark, but "colordark" is taken for ColorDark.
        if (builtIn != colors_.playerColors.cend())
            add(CheckId::DuplicateColor, choice_.themeFile, key.line,
                QStringLiteral("colour %1 is named like the built-in colour, so the built-in value %2 shows "
                               "and this one never does")
                    .arg(quoted(key.name), builtIn->value),
                colors.name, key.name);
        else if (std::any_of(shadeNames.cbegin(), shadeNames.cend(),
                     [&](const QString& shade) { return shade.compare(key.name, Qt::CaseInsensitive) == 0; }))
            add(CheckId::DuplicateColor, choice_.themeFile, key.line,
                QStringLiteral("colour %1 is named like a skin shade, so the skin colour's shade shows and "
                               "this value never does")
                    .arg(quoted(key.name)),
                colors.name, key.name);
    }
}

void ThemeCheckRun::checkTagKey(const OutlineSection& tag, const OutlineKey& key)
{
    const ThemeKeyKind kind = themeKeyKind(key.name);
    if (kind == ThemeKeyKind::Other)
        return;
    const QString value = themeValue(tag.name, key.name);
    if (value.isEmpty())
        return; // no texture, no colour, the default number
    switch (kind) {
    case ThemeKeyKind::Texture:
        noteTextureUse(tag, key, value);
        break;
    case ThemeKeyKind::Color:
        checkColorName(tag, key, value);
        break;
    case ThemeKeyKind::Number:
        checkNumber(tag, key, value);
        break;
    case ThemeKeyKind::Text:
        checkTextKey(tag, key, value);
        break;
    // Already returned above; the case keeps the switch complete over the enum.
    case ThemeKeyKind::Other:
        break;
    }
}

void ThemeCheckRun::checkColorName(const OutlineSection& tag, const OutlineKey& key, const QString& name)
{
    // Two lookups decide: the editor's colour table first, then the full list of names from the
    // outline. A defined name passes whatever its value is, because checkColorDefinitions judges
    // the values.
    if (!resolveColor(colors_, name).isEmpty())
        return;
    // The editor's table holds the first 100 colours; the game reads them all.
    if (!colorNames_) {
        // Built at the first name that does not resolve and kept for the run. Without a section
        // Colors the list is set but empty, so it is not built again.
        colorNames_.emplace();
        if (const OutlineSection* colors = theme_->section(ColorsSection)) {
            for (const OutlineKey& color : colors->keys) {
                if (color.isRead())
                    *colorNames_ << color.name;
            }
        }
    }
    const QStringList& defined = *colorNames_;
    if (defined.contains(name))
        return;

    QString message
        = QStringLiteral("%1 names %2, which is no colour of the theme, no built-in colour and no skin shade")
              .arg(key.name, quoted(name));
    // Adding the built-in names lets "p1dark" bring up the hint to P1Dark. The theme's own names
    // come first and so win when both match.
    QStringList known = defined;
    for (const ColorRow& row : colors_.playerColors)
        known << row.name;
    if (const QString twin = caseTwin(known, name); !twin.isEmpty())
        message
            += QStringLiteral(" (colour names are compared with letter case; there is %1)").arg(quoted(twin));
    else if (isColorValue(name))
        message += QStringLiteral(" (a colour key holds the name of a colour, not a value)");
    add(CheckId::UnknownColor, choice_.themeFile, key.line, message, tag.name, key.name);
}

void ThemeCheckRun::checkNumber(const OutlineSection& tag, const OutlineKey& key, const QString& value)
{
    if (isDecimalNumber(value))
        return;
    add(CheckId::BadNumber, choice_.themeFile, key.line,
        QStringLiteral("%1 holds %2, which is not a number").arg(key.name, quoted(value)), tag.name,
        key.name);
}

void ThemeCheckRun::checkTextKey(const OutlineSection& tag, const OutlineKey& key, const QString& textKey)
{
    // languageKeys_ is tested first because hasKeyName needs it dereferenced.
    if (!languageKeys_ || !looksLikeLanguageKey(textKey) || hasKeyName(*languageKeys_, textKey))
        return;
    add(CheckId::MissingText, choice_.themeFile, key.line,
        QStringLiteral("text key %1 is not in section [Text] of language %2, so the key itself is shown")
            .arg(quoted(textKey), quoted(languageName_)),
        tag.name, key.name);
}

// Works out the rectangle a tag covers and reports it only when no part can show. Tags that are
// neither static nor element are left out, as are cases where nothing is drawn or the position is
// not taken from X and Y.
void ThemeCheckRun::checkPlacement(const OutlineSection& tag)
{
    const bool element = isElementTag(tag.name);
    if (!element && !isStaticTag(tag.name))
        return;
    // Only elements are excused by Visible; a static with Visible=0 is still checked. The value is
    // compared as text, so "0.0" does not count as hidden.
    if (element && themeValue(tag.name, QStringLiteral("Visible")) == QLatin1String("0"))
        return; // never drawn
    const auto number = [&](const char* key) {
        // Bounded so that sums cannot overflow; far beyond the screen either way.
        constexpr std::int64_t Far = std::int64_t(1) << 40;
        // With each number held within 2^40, a sum reaches at most 2^41, well inside 64 bits. The
        // lambda returns by value, so the reference that std::clamp gives is copied before its
        // temporaries end.
        return std::clamp(
            roundHalfEven(leadingNumber(themeValue(tag.name, QString::fromLatin1(key)))), -Far, Far);
    };
    const std::int64_t x = number("X"), y = number("Y"), w = number("W"), h = number("H");
    // The test comes after rounding, so "-1.2" counts as -1 too. One of the two being -1 is
    // enough.
    if (x == -1 || y == -1)
        return; // drawn at its own size at the top left corner

    // The extent along each axis; an image at its own size reaches right and down.
    std::int64_t left = x, right = x + w, top = y, bottom = y + h;
    const bool ownSize = w == -1 || h == -1;
    if (ownSize) {
        // With the far edges set this high only the near ones can fail: an image at x 800 is
        // outside, one at x 790 is not, and one at x -5000 is not reported, since it might be wide
        // enough to reach the screen.
        right = std::numeric_limits<std::int32_t>::max(); // the image's size is not known here
        bottom = right;
    } else {
        if (w == 0 || h == 0)
            return; // nothing is drawn, anywhere
        // A negative size mirrors about the edge at x (or y).
        if (right < left)
            std::swap(left, right);
        if (bottom < top)
            std::swap(top, bottom);
    }
    // An edge that only touches the screen does not count as inside, and being outside on one axis
    // is enough. X 0 with W -40 covers -40 to 0 and is outside; X 800 with W -40 covers 760 to 800
    // and is inside.
    const bool outsideX = right <= 0 || left >= ScreenWidth;
    const bool outsideY = bottom <= 0 || top >= ScreenHeight;
    if (!outsideX && !outsideY)
        return;

    // When both axes are outside, X is blamed.
    const QString axis = outsideX ? QStringLiteral("X") : QStringLiteral("Y");
    const auto keyIt = std::find_if(tag.keys.cbegin(), tag.keys.cend(),
        [&](const OutlineKey& k) { return k.isRead() && sameName(k.name, axis); });
    // An offset can come from W or H alone while the blamed key is absent; the finding then points
    // at the section header and names no key.
    const int line = keyIt != tag.keys.cend() ? keyIt->line : tag.line;
    const QString key = keyIt != tag.keys.cend() ? keyIt->name : QString();
    const QString extent = ownSize
        ? QStringLiteral("at %1, %2 at its image's own size").arg(x).arg(y)
        : QStringLiteral("x %1 to %2, y %3 to %4").arg(left).arg(right).arg(top).arg(bottom);
    add(CheckId::OffScreen, choice_.themeFile, line,
        QStringLiteral("[%1] lies wholly outside the %2 x %3 screen (%4)")
            .arg(tag.name)
            .arg(ScreenWidth)
            .arg(ScreenHeight)
            .arg(extent),
        tag.name, key);
}

} // namespace mte
