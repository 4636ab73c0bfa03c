// SPDX-License-Identifier: GPL-3.0-or-later
#include "ScreenCatalogue.h"

#include <QStringList>
#include <algorithm>
#include <iterator>

namespace mte {

namespace {

// Maps the game's screens to their section prefixes and decides which sections the listing of one
// screen variant leaves out. The table serves the static lookups directly and, through fill, a
// catalogue's own rows, which prefix searches; those rows are blank until fill and again after
// clear. For a listing, filtersFor turns a display name into comma-separated lists, and TagFilter
// splits them once and tests each section name against them. Variants of a screen share one
// prefix, so the filters must be chosen by display name.
const ScreenRow Screens[ScreenCatalogue::ScreenCount] = {
    { QStringLiteral("Loading Screen"), QStringLiteral("Loading") },
    { QStringLiteral("Main Screen"), QStringLiteral("Main") },
    { QStringLiteral("Song Screen (Single)"), QStringLiteral("Song") },
    { QStringLiteral("Song Screen (Party)"), QStringLiteral("Song") },
    { QStringLiteral("Sing Screen (1 Player)"), QStringLiteral("Sing") },
    { QStringLiteral("Sing Screen (2 Player)"), QStringLiteral("Sing") },
    { QStringLiteral("Sing Screen (3 Player)"), QStringLiteral("Sing") },
    { QStringLiteral("Score Screen (1 Player)"), QStringLiteral("Score") },
    { QStringLiteral("Score Screen (2 Player)"), QStringLiteral("Score") },
    { QStringLiteral("Score Screen (3 Player)"), QStringLiteral("Score") },
    { QStringLiteral("Options Screen"), QStringLiteral("Options") },
    { QStringLiteral("Options Game Screen"), QStringLiteral("OptionsGame") },
    { QStringLiteral("Options Graphics Screen"), QStringLiteral("OptionsGraphics") },
    { QStringLiteral("Options Sound Screen"), QStringLiteral("OptionsSound") },
    { QStringLiteral("Options Lyrics Screen"), QStringLiteral("OptionsLyrics") },
    { QStringLiteral("Options Themes Screen"), QStringLiteral("OptionsThemes") },
    { QStringLiteral("Options Record Screen"), QStringLiteral("OptionsRecord") },
    { QStringLiteral("Options Advanced Screen"), QStringLiteral("OptionsAdvanced") },
    { QStringLiteral("Top5 Screen"), QStringLiteral("Top5") },
    { QStringLiteral("Level Screen"), QStringLiteral("Level") },
    { QStringLiteral("Name Screen"), QStringLiteral("Name") },
    { QStringLiteral("Party New Round Screen"), QStringLiteral("PartyNewRound") },
    { QStringLiteral("Party Score Screen"), QStringLiteral("PartyScore") },
    { QStringLiteral("Party Win Screen"), QStringLiteral("PartyWin") },
    { QStringLiteral("Party Options Screen"), QStringLiteral("PartyOptions") },
    { QStringLiteral("Party Player Screen"), QStringLiteral("PartyPlayer") },
    { QStringLiteral("Song Menu"), QStringLiteral("SongMenu") },
    { QStringLiteral("Song Jumpto"), QStringLiteral("SongJumpto") },
    { QStringLiteral("Stats Main"), QStringLiteral("StatMain") },
    { QStringLiteral("Stats Detail"), QStringLiteral("StatDetail") },
    { QStringLiteral("Check Popup"), QStringLiteral("CheckPopup") },
    { QStringLiteral("Error Popup"), QStringLiteral("ErrorPopup") },
};

// One copy of the score screen's per-player sections for each player,
// every copy ending with a comma.
QString scoreTemplate(const QString& players)
{
    // The pattern holds 17 names, with "#" where the player's digit goes. The odd capitals in one
    // of them do not matter, because TagFilter compares in upper case.
    static const QString pattern = QStringLiteral(
        "ScoreTextName#,ScoreTextScore#,ScoreTextNotes#,ScoreTextNotesScore#,ScoreTextLineBonus#,"
        "ScoreTextLineBonusScore#,ScoreTextGoldenNotes#,ScoreTextGoldenNotesScore#,ScoreTextTotal#,"
        "ScoreTextTotalSCore#,ScoreStaticBoxDark#,ScoreStaticBackLevel#,ScoreStaticBackLevelRound#,"
        "ScoreStaticLevel#,ScoreStaticLevelRound#,ScoreStaticBoxLight#,ScoreStaticBoxLightest#,");
    QString result;
    // replace changes the string it is called on, so each player starts from a fresh copy of the
    // pattern. "23" gives the 17 names ending in 2, then the same 17 ending in 3.
    for (const QChar player : players)
        result += QString(pattern).replace(QLatin1Char('#'), player);
    // The last comma becomes an empty item when split. That does no harm in an exact list, where
    // it equals only an empty name.
    return result;
}

// The players' text and static blocks, without a trailing comma: an empty
// item would be contained in every name.
QString playerBlocks(const QString& players)
{
    QStringList items;
    for (const QChar player : players) {
        items << QStringLiteral("ScorePlayer") + player + QStringLiteral("Text");
        items << QStringLiteral("ScorePlayer") + player + QStringLiteral("Static");
    }
    // "23" gives "ScorePlayer2Text,ScorePlayer2Static,ScorePlayer3Text,ScorePlayer3Static".
    return items.join(QLatin1Char(','));
}

// An empty list holds no item at all; any other splits at every comma, so
// a trailing comma gives an empty item.
QStringList upperItems(const QString& list)
{
    // Splitting an empty string would yield one empty item, which every name contains: an unset
    // hideContaining would then hide every section.
    return list.isEmpty() ? QStringList() : list.toUpper().split(QLatin1Char(','));
}

bool anyItemContained(const QStringList& items, const QString& upperName)
{
    // With no items the answer is false, so an unset list matches nothing.
    return std::any_of(
        items.cbegin(), items.cend(), [&](const QString& item) { return upperName.contains(item); });
}

} // namespace

void ScreenCatalogue::fill()
{
    // std::copy does not check the target's size; the copy fits because the table and rows_ are
    // both sized by ScreenCount.
    std::copy(std::begin(Screens), std::end(Screens), rows_.begin());
}

void ScreenCatalogue::clear()
{
    rows_.fill(ScreenRow {});
}

QString ScreenCatalogue::prefix(const QString& displayName) const
{
    // This searches the catalogue's own rows, not the table. While they are blank, "Main Screen"
    // comes back unchanged instead of as "Main".
    for (const ScreenRow& row : rows_) {
        if (row.displayName == displayName)
            return row.prefix;
    }
    return displayName;
}

QStringList ScreenCatalogue::displayNames()
{
    QStringList names;
    for (const ScreenRow& row : Screens)
        names << row.displayName;
    return names;
}

QString ScreenCatalogue::displayNameOf(const QString& name)
{
    for (const ScreenRow& row : Screens) {
        // The table's spelling is returned, not the caller's, because prefix and filtersFor
        // compare exactly: "sing screen (2 player)" would get no filters there, "Sing Screen (2
        // Player)" does.
        if (row.displayName.compare(name, Qt::CaseInsensitive) == 0)
            return row.displayName;
    }
    return {};
}

ScreenFilters ScreenCatalogue::filtersFor(const QString& displayName)
{
    // All four lists start empty, and with them TagFilter hides nothing; a screen not named below
    // keeps them so.
    ScreenFilters f;
    // The names compared here must stay equal to those in the table. One renamed in only one place
    // would fall through and be listed without its filters.
    if (displayName == QLatin1String("Song Screen (Single)")) {
        f.hideContaining = QStringLiteral("SongStaticParty,SongTextParty,SongStaticTeam");
    } else if (displayName == QLatin1String("Song Screen (Party)")) {
        f.hideContaining = QStringLiteral("SongStaticNonParty,SongTextNonParty");
    } else if (displayName == QLatin1String("Score Screen (1 Player)")) {
        // The digits are the players to hide, so "23456" leaves the blocks of player 1.
        f.hideExact = scoreTemplate(QStringLiteral("23456"));
        f.hideContaining = playerBlocks(QStringLiteral("23456"));
    } else if (displayName == QLatin1String("Score Screen (2 Player)")) {
        // Leaves players 2 and 3.
        f.hideExact = scoreTemplate(QStringLiteral("1456"));
        f.hideContaining = playerBlocks(QStringLiteral("1456"));
    } else if (displayName == QLatin1String("Score Screen (3 Player)")) {
        // Leaves players 4 to 6.
        f.hideExact = scoreTemplate(QStringLiteral("123"));
        f.hideContaining = playerBlocks(QStringLiteral("123"));
    } else if (displayName == QLatin1String("Sing Screen (1 Player)")) {
        // The Sing variants name what to show instead of what to hide. "Sing" must be in the exact
        // list: as a contained item it would also admit SingP2RText and the other variants'
        // sections.
        f.showExact = QStringLiteral("Sing,SingTimeProgress,SingTimeText,SingP1SingBar");
        f.showContaining = QStringLiteral("SingText,SingStatic,SingP1Static,SingP1Text");
    } else if (displayName == QLatin1String("Sing Screen (2 Player)")) {
        f.showExact = QStringLiteral("Sing,SingTimeProgress,SingTimeText,SingP1TwoPSingBar,SingP2RSingBar");
        f.showContaining = QStringLiteral("SingText,SingStatic,SingP1TwoPStatic,SingP1TwoPText,"
                                          "SingP2RStatic,SingP2RText");
    } else if (displayName == QLatin1String("Sing Screen (3 Player)")) {
        f.showExact = QStringLiteral(
            "Sing,SingTimeProgress,SingTimeText,SingP1ThreePSingBar,SingP2MSingBar,SingP3SingBar");
        f.showContaining = QStringLiteral("SingText,SingStatic,SingP1ThreePStatic,SingP1ThreePText,"
                                          "SingP2MStatic,SingP2MText,SingP3RStatic,SingP3RText");
    }
    return f;
}

TagFilter::TagFilter(const ScreenFilters& filters)
    : hideExact_(upperItems(filters.hideExact))
    , hideContaining_(upperItems(filters.hideContaining))
    , showExact_(upperItems(filters.showExact))
    , showContaining_(upperItems(filters.showContaining))
{
}

bool TagFilter::isFiltered(const QString& name) const
{
    // The items were upper-cased when the filter was built, so the name must be as well for letter
    // case not to matter.
    const QString upperName = name.toUpper();
    // The hide lists are asked first, so a name that is on both a hide and a show list is hidden.
    if (hideExact_.contains(upperName) || anyItemContained(hideContaining_, upperName))
        return true;
    // A non-empty ShowExact makes the show lists a whitelist.
    if (showExact_.contains(upperName) || anyItemContained(showContaining_, upperName))
        return false;
    // With "Sing Screen (1 Player)", SingP1Static2 contains SINGP1STATIC and is shown, while
    // SingP1TwoPText matches no item and is filtered here. With an empty showExact every name that
    // gets this far is shown, so showContaining has no effect on its own.
    return !showExact_.isEmpty();
}

} // namespace mte
