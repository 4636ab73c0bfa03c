// SPDX-License-Identifier: GPL-3.0-or-later
#include "ThemeCheck.h"

#include "Colors.h"
#include "HeaderMatch.h"
#include "IniFile.h"
#include "Numbers.h"
#include "ParsedProfile.h"
#include "ScreenCatalogue.h"
#include "TagIndex.h"
#include "ThemeCheckKeys.h"
#include "ThemeCheckRun.h"
#include "ThemeSession.h"

#include <QDir>
#include <QFileInfo>
#include <QRegularExpression>
#include <QSet>
#include <algorithm>
#include <cmath>
#include <limits>

namespace mte {

namespace {

// Section names go through sameName, so [COLORS] or [colors] is recognised too.
const QString ColorsSection = QStringLiteral("Colors");
const QString ThemeSection = QStringLiteral("Theme");

// The preview surface and the game's screen.
constexpr int ScreenWidth = 800;
// checkPlacement holds extents against these bounds as half-open ranges: x 799 still touches the
// screen, x 800 does not.
constexpr int ScreenHeight = 600;

// Ignores letter case, for section names and the key Color. Names of colours are compared with ==
// instead, because there a difference in case is itself a finding.
bool sameName(const QString& a, const QString& b)
{
    return a.toCaseFolded() == b.toCaseFolded();
}

// Three whole numbers 0..255 separated by single blanks; anything else is
// read as another colour ("10  20 30" has an empty green, so 0).
bool isColorValue(const QString& value)
{
    // Empty parts are kept by the split, so a doubled, leading or trailing blank adds a part: "10
    // 20 30" gives four parts and fails the count below.
    const QStringList parts = value.split(QLatin1Char(' '));
    if (parts.size() != 3)
        return false;
    // The pattern refuses signs and empty parts and limits a part to three digits, so toInt cannot
    // overflow. "007" passes; "256" matches the pattern but fails the range.
    return std::all_of(parts.cbegin(), parts.cend(), [](const QString& part) {
        static const QRegularExpression digits(QStringLiteral("^[0-9]{1,3}$"));
        return digits.match(part).hasMatch() && part.toInt() <= 255;
    });
}

// ASCII digits alone; QChar::isDigit would also accept the digits of other scripts.
bool isDigit(QChar c)
{
    return c >= u'0' && c <= u'9';
}

// The whole value is one decimal number, as the lenient reading would take
// all of it (Numbers.h): [+-] digits [. digits] [e [+-] digits], with digits
// on at least one side of the point. Read by hand: millions of values.
bool isDecimalNumber(const QString& value)
{
    const qsizetype size = value.size();
    qsizetype i = 0;
    // Moves the shared position i past a run of digits and returns how many there were; 0 leaves i
    // where it was.
    const auto digits = [&] {
        const qsizetype from = i;
        while (i < size && isDigit(value[i]))
            ++i;
        return i - from;
    };
    if (i < size && (value[i] == u'+' || value[i] == u'-'))
        ++i;
    // Counting both sides of the point lets "5." (1 and 0) and ".5" (0 and 1) through, while ".",
    // "-" and the empty value have 0 and 0 and are refused.
    const qsizetype whole = digits();
    qsizetype fraction = 0;
    if (i < size && value[i] == u'.') {
        ++i;
        fraction = digits();
    }
    if (whole == 0 && fraction == 0)
        return false;
    bool exponent = false;
    if (i < size && (value[i] == u'e' || value[i] == u'E')) {
        ++i;
        if (i < size && (value[i] == u'+' || value[i] == u'-'))
            ++i;
        // An exponent mark needs digits after it, so "1e" and "1e+" are no numbers.
        if (digits() == 0)
            return false;
        exponent = true;
    }
    // Whatever is left over spoils the value: "12px" stops at i = 2 with size 4.
    if (i != size)
        return false;
    // Only an exponent or hundreds of digits reach beyond a double.
    return (!exponent && whole < 300) || std::isfinite(value.toDouble());
}

// How the theme's own text keys are written ("MENU_SOLO", "TOP5_HINT_MORE");
// other wording is meant to be printed as it stands.
bool looksLikeLanguageKey(const QString& text)
{
    // The underscore is asked for separately, since the pattern alone would take a plain word in
    // capitals such as "OK" for a key.
    static const QRegularExpression key(QStringLiteral("^[A-Z][A-Z0-9_]*$"));
    return text.contains(QLatin1Char('_')) && key.match(text).hasMatch();
}

// The players' built-in colours, as the colour tables hold them; the
// theme's own colours come from its outline.
const std::array<ColorRow, 18>& builtInPlayerColors()
{
    // Filled on the first call and shared from then on; the initialisation of a function's static
    // runs once even when threads meet here.
    static const std::array<ColorRow, 18> rows = [] {
        EditorState tables;
        pointAt(
            tables, { QStringLiteral("/dev/null/no-theme.ini"), {}, {}, {} }); // no file, no colours of it
        loadColors(tables);
        return tables.colors.player;
    }();
    return rows;
}

QString quoted(const QString& text)
{
    return QLatin1Char('"') + text + QLatin1Char('"');
}

// The fix of a later copy of a key: its line goes.
FindingFix removal(const ProfileOutline& outline, const OutlineKey& key, const QString& description)
{
    FindingFix fix;
    fix.action = FindingFix::Action::RemoveLine;
    // Outline lines count from 1, those of lineText from 0, hence the - 1 below. The path of the
    // fix is left empty here; keep fills it in.
    fix.line = key.line;
    fix.text = outline.profile().lineText(key.line - 1).trimmed();
    fix.description = description;
    return fix;
}

} // namespace

// The order of the rows is part of the contract: keep and results take a row by the numeric value
// of its CheckId, so a new check must stand at the position of its enumerator. Severity and name
// of a finding come from here, not from the place that reports it. The list is static and const,
// so pointers and references into it stay valid.
const QList<ThemeCheckInfo>& themeChecks()
{
    static const QList<ThemeCheckInfo> checks = {
        { QStringLiteral("missing-texture"), Severity::Error,
            QStringLiteral(
                "A tag names a texture that is not a key of the skin's section Textures, or the skin "
                "names a file that does not exist, is no regular file or lies outside the game folder; "
                "the game draws nothing there.") },
        { QStringLiteral("texture-name-case"), Severity::Warning,
            QStringLiteral("A tag names a texture of the skin in another letter case; the game compares "
                           "texture names with letter case, finds none and draws nothing there.") },
        { QStringLiteral("texture-case"), Severity::Warning,
            QStringLiteral("The skin names a texture file that exists only under another letter case; it is "
                           "found where file names ignore case (Windows, the editor) and missing where they "
                           "do not.") },
        { QStringLiteral("texture-format"), Severity::Warning,
            QStringLiteral(
                "A texture file that an element uses holds no JPEG picture; the game decodes every "
                "texture as JPEG, whatever its name, and draws nothing there.") },
        { QStringLiteral("texture-size"), Severity::Warning,
            QStringLiteral(
                "A texture file that an element uses is wider or higher than 1024 pixels; the game "
                "refuses to load it and draws nothing there.") },
        { QStringLiteral("texture-type"), Severity::Warning,
            QStringLiteral("A static or button that draws a texture has an empty Type or one the game does "
                           "not know (type names are exact: \"Font Black\"); the game draws a flat area of "
                           "its colour instead of the texture.") },
        { QStringLiteral("unknown-colour"), Severity::Error,
            QStringLiteral("A colour key names no colour of the theme's section Colors, no built-in colour "
                           "(P1Dark to P6Lightest) and no skin shade (ColorDark, ColorLight, ColorLightest); "
                           "the game uses no colour there (a static shows black).") },
        { QStringLiteral("colour-name-case"), Severity::Warning,
            QStringLiteral("A colour key names a colour in another letter case than it is defined; the game "
                           "compares colour names with letter case and uses no colour there.") },
        { QStringLiteral("bad-colour"), Severity::Error,
            QStringLiteral("A colour of section Colors is not three whole numbers from 0 to 255 separated by "
                           "single blanks.") },
        { QStringLiteral("bad-number"), Severity::Warning,
            QStringLiteral("A key that holds a number (X, Y, W, H, Z, Size, Font, Align, INT, ...) "
                           "holds something else, so it is not read as written.") },
        { QStringLiteral("visible-value"), Severity::Warning,
            QStringLiteral("Visible is neither 0 nor 1; the game shows a button only when Visible is exactly "
                           "1.") },
        { QStringLiteral("off-screen"), Severity::Warning,
            QStringLiteral("A static or element lies wholly outside the 800 x 600 screen.") },
        { QStringLiteral("numbering-gap"), Severity::Warning,
            QStringLiteral("A numbered static or text comes after a missing number; the game reads them from "
                           "1 up to the first one missing and never draws the rest.") },
        { QStringLiteral("text-size"), Severity::Warning,
            QStringLiteral("A text has no Size or Size 0; the game reads a missing Size as 0 and draws "
                           "nothing.") },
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
        { QStringLiteral("unread-key"), Severity::Note,
            QStringLiteral(
                "A key that the game never reads on that kind of element (SBGTex anywhere, a "
                "static's ColR, a select's Type, ...); changing it changes nothing in the game.") },
        { QStringLiteral("unread-section"), Severity::Note,
            QStringLiteral("A section the game's release never reads (the party win screen's Rank "
                           "variants); it is never drawn.") },
        { QStringLiteral("unused-texture"), Severity::Note,
            QStringLiteral("A texture of the skin's section Textures is named by no tag of the theme.") },
        { QStringLiteral("unreadable-file"), Severity::Error,
            QStringLiteral("The theme, skin or language file cannot be read.") },
    };
    return checks;
}

// These words are also what severityOf accepts, so changing one changes both directions.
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
    // Reached just for a value outside the enumeration; the switch has no default, so that a
    // compiler can warn of an enumerator without a case.
    return {};
}

// Goes back through severityName instead of keeping a second table. The match is exact: "error" is
// found, "Error" gives nullopt.
std::optional<Severity> severityOf(const QString& name)
{
    for (const Severity severity : { Severity::Error, Severity::Warning, Severity::Note }) {
        if (name == severityName(severity))
            return severity;
    }
    return std::nullopt;
}

// The pointer leads into the static list of themeChecks and must not be deleted; an unknown name
// gives null.
const ThemeCheckInfo* findCheck(const QString& name)
{
    const QList<ThemeCheckInfo>& checks = themeChecks();
    const auto it = std::find_if(
        checks.cbegin(), checks.cend(), [&](const ThemeCheckInfo& check) { return check.name == name; });
    return it == checks.cend() ? nullptr : &*it;
}

// An empty "only" places no limit, and "ignore" wins when a check stands in both.
bool CheckFilter::showsCheck(const QString& check) const
{
    return (only.isEmpty() || only.contains(check)) && !ignore.contains(check);
}

// The numeric order of Severity matters here: a finding passes when its value is not greater than
// that of worst.
bool CheckFilter::shows(const Finding& finding) const
{
    return int(finding.severity) <= int(worst) && showsCheck(finding.check);
}

// Keeps the order of the findings. The "N more" entries from results carry the check and severity
// of their group, so they are kept or dropped along with it.
QList<Finding> filtered(const QList<Finding>& findings, const CheckFilter& filter)
{
    QList<Finding> shown;
    for (const Finding& finding : findings) {
        if (filter.shows(finding))
            shown.append(finding);
    }
    return shown;
}

// The explicit list selects the overload for several choices; passing the bare choice would call
// this function again.
QList<Finding> checkTheme(const QString& gameDirectory, const ThemeChoice& choice)
{
    return checkTheme(gameDirectory, QList<ThemeChoice> { choice });
}

// Spreads one theme over several skins: each skin file becomes a choice of its own with the same
// theme, skin directory and language.
QList<Finding> checkTheme(
    const QString& gameDirectory, const ThemeChoice& choice, const QStringList& skinFiles)
{
    QList<ThemeChoice> choices;
    for (const QString& skinFile : skinFiles)
        choices.append({ choice.themeFile, choice.skinDirectory, skinFile, choice.languageFile });
    // Without skins one choice with an empty skin file stands in. An empty list would make the
    // check return nothing at all, whereas this still checks the theme file.
    if (choices.isEmpty())
        choices.append({ choice.themeFile, choice.skinDirectory, QString(), choice.languageFile });
    return checkTheme(gameDirectory, choices);
}

// Null means the read failed, with the reason passed through error. The outline is shared, so a
// holder keeps it alive independently of this object.
std::shared_ptr<const ProfileOutline> CheckFiles::outline(const QString& path, QString* error)
{
    std::optional<ProfileOutline> read = ProfileOutline::read(path, error);
    return read ? std::make_shared<const ProfileOutline>(std::move(*read)) : nullptr;
}

TextureProbe CheckFiles::probe(const QString& path)
{
    return probeTexture(path);
}

// Both locals must outlive the check, so it runs to its end inside this function.
QList<Finding> checkTheme(const QString& gameDirectory, const QList<ThemeChoice>& choices)
{
    CheckFiles files;
    const IniReadScope oneCheckPerFile; // thousands of reads of three files
    return checkTheme(gameDirectory, choices, files);
}

// Theme and language file come from the first choice alone; from the later ones just the skin file
// and its directory are used. The choices are therefore expected to differ in their skin and
// nothing else.
QList<Finding> checkTheme(const QString& gameDirectory, const QList<ThemeChoice>& choices, CheckFiles& files)
{
    if (choices.isEmpty())
        return {};
    QList<ThemeCheckRun::Skin> skins;
    for (const ThemeChoice& choice : choices) {
        // A choice without a skin file adds no skin, yet the run below still checks the theme.
        if (!choice.skinFile.isEmpty())
            skins.append({ choice.skinFile, choice.skinDirectory });
    }
    return ThemeCheckRun(gameDirectory, choices.constFirst(), files).run(skins);
}

// Orders by file and line and drops equal findings. Equal ones share file and line, so after
// sorting they lie in the same group, and comparing within that group is enough.
QList<Finding> sortedUnique(const QList<Finding>& findings)
{
    QList<Finding> sorted = findings;
    // The stable sort keeps the incoming order within a line, so of equal findings the first one
    // given survives.
    std::stable_sort(sorted.begin(), sorted.end(), [](const Finding& a, const Finding& b) {
        if (const int byFile = QString::compare(a.file, b.file); byFile != 0)
            return byFile < 0;
        return a.line < b.line;
    });
    QList<Finding> unique;
    qsizetype lineStart = 0; // first finding of the current file and line in unique
    for (const Finding& finding : sorted) {
        // A new file or line starts a new group at the end of unique. The search below begins
        // there, which keeps it short however long the list has grown.
        if (unique.isEmpty() || unique.last().file != finding.file || unique.last().line != finding.line)
            lineStart = unique.size();
        if (std::find(unique.cbegin() + lineStart, unique.cend(), finding) == unique.cend())
            unique.append(finding);
    }
    return unique;
}

// The order of the two cuts matters: "Blue.ini.tmp" loses ".tmp" first and then ".ini", leaving
// "Blue". The other way round ".ini" would not yet be at the end.
QString ThemeCheckRun::baseNameOf(const QString& path)
{
    QString name = QFileInfo(path).fileName();
    if (name.endsWith(QLatin1String(".tmp"), Qt::CaseInsensitive))
        name.chop(4);
    if (name.endsWith(QLatin1String(".ini"), Qt::CaseInsensitive))
        name.chop(4);
    return name;
}

ThemeCheckRun::ThemeCheckRun(const QString& gameDirectory, const ThemeChoice& choice, CheckFiles& files)
    : gameDirectory_(gameDirectory)
    , choice_(choice)
    , themeName_(baseNameOf(choice.themeFile))
    , languageName_(baseNameOf(choice.languageFile))
    , files_(files)
{
}

// Runs the steps in the order their data needs. Theme and language are read first; players_ and
// the maps of mapScreens must be there before checkThemeFile, which looks colours and prefixes up
// in them, and before its findings are kept, as keep looks up their screen. The theme's checks
// come before those of the skins and collect the texture uses on the way.
QList<Finding> ThemeCheckRun::run(const QList<Skin>& skins)
{
    // The results then hold the finding that readFile has just added.
    if (!readFile(choice_.themeFile, theme_))
        return results(); // nothing else can be told without it
    // languageKeys_ stays unset when no language is chosen or its file cannot be read, and
    // checkTextKey then reports nothing. A language that can be read but has no section Text gets
    // an empty index instead, so its missing keys are reported.
    if (!choice_.languageFile.isEmpty() && readFile(choice_.languageFile, language_)) {
        const OutlineSection* text = language_->section(QStringLiteral("Text"));
        languageKeys_ = text ? OutlineKeyIndex(*language_, *text) : OutlineKeyIndex();
    }

    players_ = builtInPlayerColors();
    mapScreens();

    checkThemeFile();
    QSet<QString> checked; // a skin given twice is told of once
    for (const Skin& skin : skins) {
        // Asked before each skin, so a stopped run still returns what it has found so far.
        if (files_.stopped())
            break;
        if (!checked.contains(skin.file)) {
            checked.insert(skin.file);
            checkSkin(skin);
        }
    }
    return results();
}

// A failed read becomes a finding as well as a false result, so callers need not report it again.
bool ThemeCheckRun::readFile(const QString& path, std::shared_ptr<const ProfileOutline>& outline)
{
    QString error;
    outline = files_.outline(path, &error);
    if (!outline) {
        add(CheckId::UnreadableFile, path, 0,
            [&](Finding& f) { f.message = QStringLiteral("cannot be read: %1").arg(error); });
    }
    return outline != nullptr;
}

// Fills upperPrefixes_, which tells the kinds of tags apart, and screens_, which leads from a tag
// to the screen that shows it. Works in two passes: the first finds the screens that have any
// section, the second lists the tags of just those.
void ThemeCheckRun::mapScreens()
{
    ScreenCatalogue catalogue;
    catalogue.fill();
    // Kept in upper case and without repeats; an empty prefix is left out, as any name would begin
    // with it.
    for (const ScreenRow& row : catalogue.rows()) {
        if (!row.prefix.isEmpty() && !upperPrefixes_.contains(row.prefix.toUpper()))
            upperPrefixes_ << row.prefix.toUpper();
    }
    const ParsedProfile& profile = theme_->profile();

    // A screen none of whose sections begins with its prefix lists nothing;
    // one pass over the names tells them all (a copy is named like the first).
    std::array<bool, ScreenCatalogue::ScreenCount> anyTag {};
    // Counts the screens still without a section, so the pass can end as soon as it reaches 0.
    std::size_t unseen = anyTag.size();
    for (const OutlineSection& section : theme_->sections()) {
        if (!section.isRead())
            continue;
        // Later copies of a section are skipped above: they have the name of the first, so they
        // could not mark another screen.
        const QString name = theme_->name(section);
        for (std::size_t row = 0; row < anyTag.size(); ++row) {
            if (!anyTag[row] && name.startsWith(catalogue.rows()[row].prefix, Qt::CaseInsensitive)) {
                anyTag[row] = true;
                --unseen;
            }
        }
        if (unseen == 0)
            break;
    }

    // The editor's own listing (listScreenTags) decides which screen shows a
    // tag; walked here on the outline's parsed form, which may be bytes in
    // hand rather than the file. A screen may list a million copies of a tag.
    for (std::size_t row = 0; row < anyTag.size(); ++row) {
        if (!anyTag[row])
            continue;
        const QString& screen = catalogue.rows()[row].displayName;
        const QString prefix = catalogue.prefix(screen);
        // The bracket belongs to the text compared, so the prefix has to stand at the very start
        // of the section name.
        const QString upperStart = QLatin1Char('[') + prefix.toUpper();
        // Whole lines in exact letter case, such as "[" + prefix + "]". They are heeded after this
        // screen's first listed tag; another screen's main section further up does not end a group
        // that has not begun.
        QSet<QString> stops; // the other screens' main sections end this one's group
        for (const ScreenRow& other : catalogue.rows()) {
            if (!other.prefix.isEmpty() && other.prefix != prefix)
                stops.insert(QLatin1Char('[') + other.prefix + QLatin1Char(']'));
        }
        const TagFilter filter(ScreenCatalogue::filtersFor(screen));
        const bool asciiStart = isAsciiText(upperStart);
        bool found = false;
        for (const quint32 index : profile.bracketLines()) {
            // A quick way past lines that cannot begin the group: they are compared as bytes,
            // without making a string. Once a tag is found this no longer applies, because each
            // further line must also be held against the stops.
            if (!found && asciiStart && profile.isAsciiLine(index)
                && !startsUpperCasedAscii(profile.lineBytes(index), upperStart))
                continue;
            const QString line = profile.lineText(index);
            // Must come before the test of the prefix: another screen's prefix may begin with this
            // one's, and its main section would then pass as a tag of this screen instead of
            // ending the group.
            if (found && stops.contains(line))
                break;
            if (!startsUpperCased(line, upperStart))
                continue;
            // Takes off the two brackets: "[MainStatic1]" has 13 characters, and the 11 from
            // position 1 are "MainStatic1".
            const QString tag = line.mid(1, line.size() - 2);
            if (filter.isFiltered(tag))
                continue;
            // Set after the filter, so a filtered tag does not open the group and the stops stay
            // without effect until a tag is really listed.
            found = true;
            // The first screen in catalogue order keeps the tag; later screens, and later copies
            // of the same tag, change nothing.
            if (!screens_.contains(tag))
                screens_.insert(tag, screen);
        }
    }
}

// One bin for each pair of file and check, made at its first finding. binIndex_ holds, for a path,
// one index into bins_ per check, with -1 for none yet; an index stays right while bins_ grows.
ThemeCheckRun::Bin& ThemeCheckRun::binOf(CheckId check, const QString& path)
{
    auto indices = binIndex_.find(path);
    if (indices == binIndex_.end()) {
        std::array<qsizetype, CheckCount> none;
        none.fill(-1);
        indices = binIndex_.insert(path, none);
    }
    qsizetype& index = (*indices)[std::size_t(check)];
    if (index < 0) {
        index = qsizetype(bins_.size());
        Bin& bin = bins_.emplace_back();
        // Worked out once per bin, as the relative path is the same for all its findings.
        bin.file = QDir(gameDirectory_).relativeFilePath(path);
        bin.check = check;
    }
    return bins_[std::size_t(index)];
}

// Completes a finding with what follows from its bin and stores it. The caller has already set
// message, tag, key and fix; the tag must be there, as the screen is looked up by it. A bin holds
// at most MaxFindingsPerCheck findings, and when it is full the new one takes the place of the
// last. That place is not compared again here, so a finding passed to a full bin has to belong
// before lastLine.
void ThemeCheckRun::keep(Bin& bin, const QString& path, int line, Finding finding)
{
    const ThemeCheckInfo& info = themeChecks().at(qsizetype(bin.check));
    finding.file = bin.file;
    finding.line = line;
    finding.severity = info.severity;
    finding.check = info.name;
    // The fix gets the path as it was passed in, while the finding itself shows the one relative
    // to the game folder.
    if (finding.fix.action != FindingFix::Action::None)
        finding.fix.path = path;
    // screens_ is built from the theme's sections, so findings in other files get no screen. An
    // unknown tag gives an empty one.
    if (path == choice_.themeFile)
        finding.screen = screens_.value(finding.tag);
    // The running number tells findings on the same line apart and records the order in which they
    // were kept.
    const quint64 order = added_++;
    if (bin.kept.size() < std::size_t(MaxFindingsPerCheck)) {
        bin.kept.emplace_back(order, std::move(finding));
        bin.lastLine = std::max(bin.lastLine, line);
        return;
    }
    // Before the last one kept: it takes that one's place, which is counted.
    const auto byPlace = [](const std::pair<quint64, Finding>& a, const std::pair<quint64, Finding>& b) {
        // By line, then by running number, so of several on the last line the one added latest
        // goes. With 3, 9 and 9 kept and 5 coming in, the second 9 is replaced and lastLine stays
        // 9.
        return std::pair(a.second.line, a.first) < std::pair(b.second.line, b.first);
    };
    *std::max_element(bin.kept.begin(), bin.kept.end(), byPlace) = { order, std::move(finding) };
    ++bin.leftOut;
    // Has to be found anew, since the replaced finding may have been the sole one on the last
    // line: from 3 and 9 with 5 coming in, lastLine falls from 9 to 5.
    bin.lastLine = std::max_element(bin.kept.cbegin(), bin.kept.cend(), byPlace)->second.line;
}

// Merges the bins into one list by file, line and order of adding, and puts the count of what a
// bin left out right behind the last finding it kept. Works on pointers into bins_, which does not
// change meanwhile; the findings are copied at the end.
QList<Finding> ThemeCheckRun::results() const
{
    struct Placed {
        const Finding* finding;
        quint64 order;
        const Bin* countAfter; // the bin whose rest is counted after this finding
    };
    std::vector<Placed> placed;
    for (const Bin& bin : bins_) {
        const std::size_t first = placed.size();
        for (const auto& [order, finding] : bin.kept)
            placed.push_back({ &finding, order, nullptr });
        if (bin.leftOut > 0) {
            // The range starts at first, so just this bin's findings are compared. The iterator is
            // used at once, before the next bin's push_back could make it invalid.
            const auto last = std::max_element(
                placed.begin() + qsizetype(first), placed.end(), [](const Placed& a, const Placed& b) {
                    return std::pair(a.finding->line, a.order) < std::pair(b.finding->line, b.order);
                });
            last->countAfter = &bin;
        }
    }
    // The running number differs for each finding, so no two are equal here and a plain sort gives
    // one fixed order.
    std::sort(placed.begin(), placed.end(), [](const Placed& a, const Placed& b) {
        if (const int byFile = QString::compare(a.finding->file, b.finding->file); byFile != 0)
            return byFile < 0;
        return std::pair(a.finding->line, a.order) < std::pair(b.finding->line, b.order);
    });

    QList<Finding> findings;
    findings.reserve(qsizetype(placed.size()));
    for (const Placed& p : placed) {
        findings.append(*p.finding);
        if (const Bin* bin = p.countAfter) {
            const ThemeCheckInfo& info = themeChecks().at(qsizetype(bin->check));
            // Has neither line, tag nor key of its own. The number is given twice: in the message
            // for reading, such as "37 more", and in leftOut for code.
            Finding rest;
            rest.file = bin->file;
            rest.severity = info.severity;
            rest.message = QStringLiteral("%1 more").arg(bin->leftOut);
            rest.check = info.name;
            rest.leftOut = bin->leftOut;
            findings.append(rest);
        }
    }
    return findings;
}

// Goes through the sections in file order. Most checks can be told from a key or a section alone;
// numbered_ is gathered along the way and judged after the loop.
void ThemeCheckRun::checkThemeFile()
{
    checkDuplicates(choice_.themeFile, *theme_, true);
    for (const OutlineSection& section : theme_->sections()) {
        // Returning also skips checkNumbering, and it has to: with part of the sections seen, a
        // tag not yet reached would look like a missing number.
        if (files_.stopped())
            return;
        if (!section.isRead())
            continue;
        const QString name = theme_->name(section);
        // The keys of section Theme are no keys of a tag, so just the check for duplicates looks
        // at them.
        if (sameName(name, ThemeSection))
            continue;
        if (sameName(name, ColorsSection)) {
            checkColorDefinitions(section, name);
            continue;
        }
        if (isUnreadSection(name)) {
            add(CheckId::UnreadSection, choice_.themeFile, section.line, [&](Finding& f) {
                f.message = QStringLiteral("[%1] is never read by the game's release, so it is never drawn")
                                .arg(name);
                f.tag = name;
            });
            continue; // nothing in it counts
        }
        // Gathered by family, with name and line kept for the message, as the gaps show only when
        // the whole file has been seen.
        if (const std::optional<NumberedTag> numbered = numberedTagOf(name, upperPrefixes_))
            numbered_[numbered->family].push_back({ numbered->number, section.line, name });
        const TagKind kind = tagKindOf(name, upperPrefixes_);
        // Starts empty for each section. checkTagKey fills it key by key, and the two checks after
        // the loop read it, so they do not depend on the order of the keys in the section.
        Placement placement;
        for (const OutlineKey& key : theme_->keys(section)) {
            if (key.isRead())
                checkTagKey(section, name, kind, key, placement);
        }
        checkPlacement(name, section.line, placement);
        checkDrawing(name, kind, section.line, placement);
    }
    // Numbers may stand in any order in the file, so this has to wait for the last section.
    checkNumbering();
}

// Reports what the outline marks as not read. With colorsAreColors false, a repeated key in a
// section named Colors counts as an ordinary duplicate key.
void ThemeCheckRun::checkDuplicates(const QString& file, const ProfileOutline& outline, bool colorsAreColors)
{
    for (const OutlineSection& section : outline.sections()) {
        const QString name = outline.name(section);
        if (!section.isRead()) {
            add(CheckId::DuplicateSection, file, section.line, [&](Finding& f) {
                f.message = QStringLiteral(
                    "section [%1] appears again (first at line %2); the game and the preview read "
                    "only the first")
                                .arg(name)
                                .arg(section.firstLine);
                f.tag = name;
            });
            // One finding covers the whole later copy; its keys are not told of one by one.
            continue;
        }
        const bool colors = colorsAreColors && sameName(name, ColorsSection);
        for (const OutlineKey& key : outline.keys(section)) {
            if (key.isRead())
                continue;
            // An unread key within a section that is read is a later copy, and firstLine tells
            // where the one that counts stands.
            const QString keyName = outline.name(key);
            if (colors) {
                add(CheckId::DuplicateColor, file, key.line, [&](Finding& f) {
                    f.message = QStringLiteral(
                        "colour %1 appears again (first at line %2); the game and the preview read "
                        "only the first")
                                    .arg(quoted(keyName))
                                    .arg(key.firstLine);
                    f.tag = name;
                    f.key = keyName;
                    f.fix = removal(
                        outline, key, QStringLiteral("the later definition of %1 goes").arg(quoted(keyName)));
                });
            } else {
                add(CheckId::DuplicateKey, file, key.line, [&](Finding& f) {
                    f.message = QStringLiteral(
                        "key %1 appears again in [%2] (first at line %3); the game and the preview "
                        "read only the first")
                                    .arg(keyName, name)
                                    .arg(key.firstLine);
                    f.tag = name;
                    f.key = keyName;
                    f.fix = removal(
                        outline, key, QStringLiteral("the later, unread line of %1 goes").arg(keyName));
                });
            }
        }
    }
}

// The value and the name are judged independently, so one colour can give two findings: a bad
// value, and a name that is already taken.
void ThemeCheckRun::checkColorDefinitions(const OutlineSection& colors, const QString& colorsName)
{
    // Compared without regard to letter case below, while checkColorName accepts a shade in
    // exactly this spelling.
    static const QStringList shadeNames
        = { QStringLiteral("ColorDark"), QStringLiteral("ColorLight"), QStringLiteral("ColorLightest") };
    for (const OutlineKey& key : theme_->keys(colors)) {
        if (!key.isRead())
            continue;
        const QString name = theme_->name(key);
        const QString value = theme_->value(key);
        if (!isColorValue(value)) {
            add(CheckId::BadColor, choice_.themeFile, key.line, [&](Finding& f) {
                f.message = QStringLiteral(
                    "colour %1 is %2, not three whole numbers from 0 to 255 separated by single "
                    "blanks")
                                .arg(quoted(name), quoted(value));
                f.tag = colorsName;
                f.key = name;
            });
        }

        // Built-in names are looked up first, so the theme's own value never shows.
        const auto builtIn = std::find_if(
            players_.cbegin(), players_.cend(), [&](const ColorRow& row) { return row.name == name; });
        // Built-in names are compared in exact letter case: "P1Dark" is taken, whereas "p1dark" is
        // a different name and may be defined.
        if (builtIn != players_.cend()) {
            add(CheckId::DuplicateColor, choice_.themeFile, key.line, [&](Finding& f) {
                f.message = QStringLiteral(
                    "colour %1 is named like the built-in colour, so the built-in value %2 shows "
                    "and this one never does")
                                .arg(quoted(name), builtIn->value);
                f.tag = colorsName;
                f.key = name;
            });
        } else if (std::any_of(shadeNames.cbegin(), shadeNames.cend(),
                       [&](const QString& shade) { return shade.compare(name, Qt::CaseInsensitive) == 0; })) {
            add(CheckId::DuplicateColor, choice_.themeFile, key.line, [&](Finding& f) {
                f.message = QStringLiteral(
                    "colour %1 is named like a skin shade, so the skin colour's shade shows and "
                    "this value never does")
                                .arg(quoted(name));
                f.tag = colorsName;
                f.key = name;
            });
        }
    }
}

// Handles one key in three steps: a key the game does not read is reported and dropped, a key that
// later checks need is noted in placement, and then the value is checked by the kind of key.
// Theme-wide uses of textures are just collected.
void ThemeCheckRun::checkTagKey(const OutlineSection& tag, const QString& tagName, TagKind kind,
    const OutlineKey& key, Placement& placement)
{
    const QString name = theme_->name(key);
    // Every key the checks look at by name is short; millions of others pass by.
    const QString upper = name.size() <= 7 ? name.toUpper() : QString();
    // The limit of 7 above is the length of VISIBLE, the longest name compared below. Longer names
    // leave upper empty and skip this block, so a longer name added here needs a higher limit.
    if (!upper.isEmpty()) {
        // Comes before the key is noted, so an unread key has no part in checkPlacement or
        // checkDrawing either.
        if (isUnreadKey(kind, upper)) {
            add(CheckId::UnreadKey, choice_.themeFile, key.line, [&](Finding& f) {
                f.message = QStringLiteral("the game never reads %1 on [%2], so it changes nothing there")
                                .arg(name, tagName);
                f.tag = tagName;
                f.key = name;
            });
            return; // nor is its value looked at
        }
        PlacedKey* placed = upper == QLatin1String("X") ? &placement.x
            : upper == QLatin1String("Y")               ? &placement.y
            : upper == QLatin1String("W")               ? &placement.w
            : upper == QLatin1String("H")               ? &placement.h
            : upper == QLatin1String("VISIBLE")         ? &placement.visible
            : upper == QLatin1String("TEX")             ? &placement.tex
            : upper == QLatin1String("TYPE")            ? &placement.type
            : upper == QLatin1String("SIZE")            ? &placement.size
                                                        : nullptr;
        // Noted even when the value is empty, thus ahead of the return for empty values below. A
        // line of 0 then means that the key is missing, and a line with an empty value that it is
        // there but blank; checkDrawing tells the two apart.
        if (placed)
            *placed = { name, theme_->value(key), key.line };
    }
    const ThemeKeyKind kindOfKey = themeKeyKind(name);
    if (kindOfKey == ThemeKeyKind::Other)
        return;
    const QString value = theme_->value(key);
    if (value.isEmpty())
        return; // no texture, no colour, the default number
    switch (kindOfKey) {
    case ThemeKeyKind::Texture:
        // Stores positions instead of copies, found by subtracting the start of the lists. So tag
        // and key must be references to the outline's own elements; passing copies would give
        // meaningless positions.
        textureUses_.push_back(
            { quint32(&tag - theme_->sections().data()), quint32(&key - theme_->keys(tag).data()) });
        break;
    case ThemeKeyKind::Color:
        checkColorName(tagName, name, key.line, value);
        break;
    case ThemeKeyKind::Number:
        // Visible was noted in placement above, so its entry there already holds this key.
        if (upper == QLatin1String("VISIBLE"))
            checkVisible(tagName, placement.visible);
        else
            checkNumber(tagName, name, key.line, value);
        break;
    case ThemeKeyKind::Text:
        checkTextKey(tagName, name, key.line, value);
        break;
    case ThemeKeyKind::Other:
        break;
    }
}

void ThemeCheckRun::checkColorName(
    const QString& tagName, const QString& keyName, int line, const QString& name)
{
    // The game's lookup: built-in names first, then the theme's, all with
    // letter case.
    static const QStringList shadeNames
        = { QStringLiteral("ColorDark"), QStringLiteral("ColorLight"), QStringLiteral("ColorLightest") };
    // TeamColor counts as a colour in one place alone: the key Color of a team static.
    const bool teamColour = isTeamStatic(tagName) && sameName(keyName, QStringLiteral("Color"));
    const auto isBuiltIn = [&](const QString& candidate) {
        return shadeNames.contains(candidate)
            || std::any_of(players_.cbegin(), players_.cend(),
                [&](const ColorRow& row) { return row.name == candidate; })
            || (teamColour && candidate == QLatin1String("TeamColor"));
    };
    if (isBuiltIn(name))
        return;
    // Built at the first name that is not built in, then kept for the run. Without a section
    // Colors the index is empty, so the value is set and this is not tried again.
    if (!colorNames_) {
        const OutlineSection* colors = theme_->section(ColorsSection);
        colorNames_ = colors ? OutlineKeyIndex(*theme_, *colors) : OutlineKeyIndex();
    }
    // The near miss that letter case hides: a colour of the theme, else a built-in one.
    QString twin;
    // The index may answer with a key in another letter case, so the spelling is compared: equal
    // means the colour is defined, otherwise it becomes the twin to suggest.
    if (const OutlineKey* defined = colorNames_->find(name)) {
        twin = theme_->name(*defined);
        if (twin == name)
            return;
    } else {
        // Pairs of folded and real name, made when a name is first found neither built in nor in
        // the theme.
        if (foldedBuiltIns_.empty()) {
            QStringList builtIns = shadeNames;
            for (const ColorRow& row : players_)
                builtIns << row.name;
            builtIns << QStringLiteral("TeamColor");
            for (const QString& builtIn : builtIns)
                foldedBuiltIns_.emplace_back(builtIn.toCaseFolded(), builtIn);
        }
        // Folded once here, not once for each name it is held against.
        const QString folded = name.toCaseFolded();
        const auto it
            = std::find_if(foldedBuiltIns_.cbegin(), foldedBuiltIns_.cend(), [&](const auto& builtIn) {
                  // Where TeamColor does not apply it must not be suggested: "teamcolor" on
                  // another key is then an unknown colour, not one in the wrong case.
                  return builtIn.first == folded
                      && (teamColour || builtIn.second != QLatin1String("TeamColor"));
              });
        if (it != foldedBuiltIns_.cend())
            twin = it->second;
    }

    // With a twin the finding is about letter case: "p1dark", if the theme does not define it,
    // leads to "P1Dark". A name without one goes on to unknown-colour.
    if (!twin.isEmpty()) {
        add(CheckId::ColorNameCase, choice_.themeFile, line, [&](Finding& f) {
            f.message = QStringLiteral(
                "%1 names %2, but the colour is %3: the game compares colour names with letter case, so it "
                "finds none and uses no colour there")
                            .arg(keyName, quoted(name), quoted(twin));
            f.tag = tagName;
            f.key = keyName;
        });
        return;
    }
    add(CheckId::UnknownColor, choice_.themeFile, line, [&](Finding& f) {
        f.message = QStringLiteral(
            "%1 names %2, which is no colour of the theme, no built-in colour and no skin shade")
                        .arg(keyName, quoted(name));
        // Two mistakes get a hint: TeamColor where it does not apply, and a value such as "255 0
        // 0" where a name belongs.
        if (name == QLatin1String("TeamColor"))
            f.message += QStringLiteral(" (the game knows TeamColor only as the Color of the party win "
                                        "screen's team statics)");
        else if (isColorValue(name))
            f.message += QStringLiteral(" (a colour key holds the name of a colour, not a value)");
        f.tag = tagName;
        f.key = keyName;
    });
}

// Compared as text, not as a number, so "01" and "1.0" are reported as well. An empty value does
// not get here, because checkTagKey returns before.
void ThemeCheckRun::checkVisible(const QString& tagName, const PlacedKey& visible)
{
    if (visible.value == QLatin1String("0") || visible.value == QLatin1String("1"))
        return;
    add(CheckId::VisibleValue, choice_.themeFile, visible.line, [&](Finding& f) {
        f.message = QStringLiteral(
            "%1 holds %2, neither 0 nor 1: the game shows the element only when it is exactly 1, so it is "
            "hidden")
                        .arg(visible.name, quoted(visible.value));
        f.tag = tagName;
        f.key = visible.name;
    });
}

// Judges keys that matter in combination, which needs the whole section: Tex with Type and Visible
// for what draws textures, and Size for texts.
void ThemeCheckRun::checkDrawing(
    const QString& tagName, TagKind kind, int tagLine, const Placement& placement)
{
    const bool textured = kind == TagKind::Static || kind == TagKind::Button || kind == TagKind::Collection
        || kind == TagKind::Name;
    // A button the game hides draws nothing, whatever its Type.
    const bool hidden = (kind == TagKind::Button || kind == TagKind::Name)
        && !placement.visible.value.isEmpty() && placement.visible.value != QLatin1String("1");
    if (textured && !hidden && !placement.tex.value.isEmpty() && !isKnownTextureType(placement.type.value)) {
        const PlacedKey& type = placement.type;
        const std::optional<QString> nearest = nearestTextureType(type.value);
        // Without a Type key there is no line to point at, so the finding goes to the line of the
        // section.
        add(CheckId::TextureType, choice_.themeFile, type.line > 0 ? type.line : tagLine, [&](Finding& f) {
            f.message = type.value.isEmpty()
                ? QStringLiteral("[%1] draws a texture without a Type, so the game draws a flat area of its "
                                 "colour instead")
                      .arg(tagName)
                : QStringLiteral("Type %1 is no texture type the game knows, so it draws a flat area of the "
                                 "element's colour instead of the texture")
                      .arg(quoted(type.value));
            if (nearest) {
                f.message += QStringLiteral("; the nearest known type is %1").arg(quoted(*nearest));
                // A fix is offered just when the Type line exists, because it sets the value of a
                // key that is there. Otherwise the nearest type is named in the message alone.
                if (type.line > 0) {
                    f.fix.action = FindingFix::Action::SetValue;
                    f.fix.section = tagName;
                    f.fix.key = type.name;
                    f.fix.value = *nearest;
                    f.fix.description = QStringLiteral("Type is %1").arg(quoted(*nearest));
                }
            }
            f.tag = tagName;
            f.key = type.name; // none when the tag has no Type
        });
    }

    if (kind == TagKind::Text || kind == TagKind::ButtonText) {
        const PlacedKey& size = placement.size;
        // Covers both a Size that is missing and one that is there but empty; the line reported
        // below depends on which it is.
        const bool none = size.line == 0 || size.value.isEmpty();
        if (none || (isDecimalNumber(size.value) && size.value.toDouble() == 0)) {
            add(CheckId::TextSize, choice_.themeFile, none && size.line == 0 ? tagLine : size.line,
                [&](Finding& f) {
                    f.message = none
                        ? QStringLiteral(
                            "[%1] has no Size, which the game reads as 0, so the text is not drawn")
                              .arg(tagName)
                        : QStringLiteral("Size is %1, so the game does not draw the text").arg(size.value);
                    f.tag = tagName;
                    f.key = size.name;
                });
        }
    }
}

// Finds, for each family, the first number missing from 1 up, and reports the tags beyond it. With
// 1, 2, 2, 4 and 5, missing goes to 2 and 3, the second 2 changes nothing and 4 ends the search,
// so 4 and 5 are reported as coming after 3.
void ThemeCheckRun::checkNumbering()
{
    for (auto family = numbered_.begin(); family != numbered_.end(); ++family) {
        std::vector<Numbered>& tags = family.value();
        // The search below relies on this order, because it stops at the first number above the
        // one it waits for.
        std::sort(tags.begin(), tags.end(),
            [](const Numbered& a, const Numbered& b) { return a.number < b.number; });
        // The first number the game asks for and does not find.
        int missing = 1;
        for (const Numbered& tag : tags) {
            if (tag.number == missing)
                ++missing;
            else if (tag.number > missing)
                break;
        }
        for (const Numbered& tag : tags) {
            // Passes over those before the gap; missing itself is the number of no tag. Below, the
            // digits at the end of the name are exchanged: from "MainStatic4" with 3 missing comes
            // "MainStatic3".
            if (tag.number <= missing)
                continue;
            // The family as this tag writes it, with the missing number.
            const QString lacking
                = tag.name.chopped(QString::number(tag.number).size()) + QString::number(missing);
            add(CheckId::NumberingGap, choice_.themeFile, tag.line, [&](Finding& f) {
                f.message = QStringLiteral("[%1] comes after [%2], which the theme lacks: the game reads "
                                           "them from 1 up to the first "
                                           "one missing, so it never draws this one")
                                .arg(tag.name, lacking);
                f.tag = tag.name;
            });
        }
    }
}

// Asks for the whole value to be a number, so "12px" is reported although it begins with one.
// Empty values do not arrive here; checkTagKey takes them as the default.
void ThemeCheckRun::checkNumber(
    const QString& tagName, const QString& keyName, int line, const QString& value)
{
    if (isDecimalNumber(value))
        return;
    add(CheckId::BadNumber, choice_.themeFile, line, [&](Finding& f) {
        f.message = QStringLiteral("%1 holds %2, which is not a number").arg(keyName, quoted(value));
        f.tag = tagName;
        f.key = keyName;
    });
}

void ThemeCheckRun::checkTextKey(
    const QString& tagName, const QString& keyName, int line, const QString& textKey)
{
    // Silent without a language to compare with, for wording that does not look like a key, and
    // for keys the language has. The cheap tests come before the search of the index.
    if (!languageKeys_ || !looksLikeLanguageKey(textKey) || languageKeys_->find(textKey))
        return;
    add(CheckId::MissingText, choice_.themeFile, line, [&](Finding& f) {
        f.message = QStringLiteral(
            "text key %1 is not in section [Text] of language %2, so the key itself is shown")
                        .arg(quoted(textKey), quoted(languageName_));
        f.tag = tagName;
        f.key = keyName;
    });
}

// Works out the rectangle that a static or element covers and reports it when no part touches the
// screen. Cases whose place says nothing, such as hidden elements, own position or no size, return
// early.
void ThemeCheckRun::checkPlacement(const QString& tagName, int tagLine, const Placement& placement)
{
    const bool element = isElementTag(tagName);
    if (!element && !isStaticTag(tagName))
        return;
    // Just the exact value 0 ends the check; another odd value, such as "2", does not, and is
    // reported by checkVisible besides.
    if (element && placement.visible.value == QLatin1String("0"))
        return; // never drawn
    const auto number = [](const PlacedKey& key) {
        // Bounded so that sums cannot overflow; far beyond the screen either way.
        constexpr std::int64_t Far = std::int64_t(1) << 40;
        // The limit is 2 to the power of 40, so x + w stays within 2 to the power of 41, far
        // inside 64 bits.
        return std::clamp(roundHalfEven(leadingNumber(key.value)), -Far, Far);
    };
    const std::int64_t x = number(placement.x), y = number(placement.y), w = number(placement.w),
                       h = number(placement.h);
    if (x == -1 || y == -1)
        return; // drawn at its own size at the top left corner

    // The extent along each axis; an image at its own size reaches right and down.
    std::int64_t left = x, right = x + w, top = y, bottom = y + h;
    // One of W and H being -1 is enough for this, whatever the other holds.
    const bool ownSize = w == -1 || h == -1;
    if (ownSize) {
        // With the far ends this large, an image at its own size counts as outside just when it
        // starts at or beyond the right or bottom edge, such as X 900. One placed to the left or
        // above might still reach in.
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
    // Touching an edge is still outside: X -50 with W 50 ends at 0 and shows nothing. A mirrored
    // one is in order by now: X 100 with W -50 covers 50 to 100.
    const bool outsideX = right <= 0 || left >= ScreenWidth;
    const bool outsideY = bottom <= 0 || top >= ScreenHeight;
    if (!outsideX && !outsideY)
        return;

    // When it is outside both ways, X is the one pointed at. If that key is missing, its line is 0
    // and the finding goes to the section's line instead.
    const PlacedKey& axis = outsideX ? placement.x : placement.y;
    add(CheckId::OffScreen, choice_.themeFile, axis.line > 0 ? axis.line : tagLine, [&](Finding& f) {
        const QString extent = ownSize
            ? QStringLiteral("at %1, %2 at its image's own size").arg(x).arg(y)
            : QStringLiteral("x %1 to %2, y %3 to %4").arg(left).arg(right).arg(top).arg(bottom);
        f.message = QStringLiteral("[%1] lies wholly outside the %2 x %3 screen (%4)")
                        .arg(tagName)
                        .arg(ScreenWidth)
                        .arg(ScreenHeight)
                        .arg(extent);
        f.tag = tagName;
        f.key = axis.name;
    });
}

} // namespace mte
