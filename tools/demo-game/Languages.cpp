// SPDX-License-Identifier: GPL-3.0-or-later
#include "Languages.h"

#include "IniDocument.h"

#include <QDir>
#include <QFile>

using namespace Qt::StringLiterals;

namespace demogame {
namespace {

// Holds the demo game's words in one table and writes them out as three language files, each in a
// different encoding. A row gives a key and its text in three languages, so a translation sits
// next to its source. writeLanguages creates the folder and calls writeLanguage once per language,
// telling it which column to read and how to encode it. writeLanguage builds an IniDocument from
// that column and saves its bytes. The table is constant, so the three files differ only by
// column, encoding and the keys a language leaves out.
struct Phrase {
    QStringView key, english, german, polish; // empty: the language lacks the key
};

// TOP5_HINT_MORE and STATS_FOOTNOTE are used by the theme and held by no
// language; EXTRA_PAUSED is held by every language and used by no theme.
// The SING_ keys are the game's own: it shows them where the theme gives no
// words of its own (the main screen's descriptions, the level options).
constexpr Phrase Phrases[] = {
    { u"LOADING_PLEASE_WAIT", u"Loading, please wait...", u"Lädt, bitte warten...",
        u"Ładowanie, proszę czekać..." },
    { u"LoadingTextVersion", u"Demo build", u"Demoversion", u"Wersja demonstracyjna" },
    { u"TITLE_MAIN", u"Melodrex", u"Melodrex", u"Melodrex" },
    { u"HINT_SOLO", u"Sing alone", u"Allein singen", u"Śpiewaj sam" },
    { u"SING_SING", u"Sing", u"Singen", u"Śpiewaj" },
    { u"SING_SING_DESC", u"Pick a song and sing it on your own.", u"Wähle ein Lied und sing es für dich.",
        u"Wybierz piosenkę i zaśpiewaj ją sam." },
    { u"VERSION_TAG", u"Demo theme 1.0", u"", u"Motyw demo 1.0" },
    { u"MENU_SOLO", u"Sing", u"Singen", u"Śpiewaj" },
    { u"SING_MULTI", u"Party", u"Party", u"Impreza" },
    { u"SING_STATS", u"Statistics", u"Statistik", u"Statystyki" },
    { u"SING_EDITOR", u"Editor", u"Editor", u"Edytor" },
    { u"MENU_OPTIONS", u"Options", u"Einstellungen", u"Ustawienia" },
    { u"MENU_EXIT", u"Exit", u"Beenden", u"Wyjście" },
    { u"MENU_COLLECTION", u"Collection", u"Sammlung", u"Kolekcja" },
    { u"MENU_SONG_TITLE", u"Song menu", u"Liedmenü", u"Menu piosenki" },
    { u"MENU_PLAY", u"Play", u"Abspielen", u"Graj" },
    { u"MENU_SEARCH", u"Search", u"Suchen", u"Szukaj" },
    { u"MENU_PLAYLIST", u"Add to playlist", u"Zur Playlist", u"Dodaj do listy" },
    { u"MENU_BACK", u"Back", u"Zurück", u"Wróć" },
    { u"MENU_SORTING", u"Sorting", u"Sortierung", u"Sortowanie" },
    { u"SONG_ARTIST", u"The Demo Band", u"Die Demoband", u"Zespół Demo" },
    { u"SONG_TITLE", u"Northern Lights", u"Nordlichter", u"Zorza polarna" },
    { u"SONG_NUMBER", u"Song 3 of 12", u"Lied 3 von 12", u"Piosenka 3 z 12" },
    { u"SONG_ARTIST_TITLE", u"The Demo Band - Northern Lights", u"Die Demoband – Nordlichter",
        u"Zespół Demo – Zorza polarna" },
    { u"HINT_SONG_SINGLE", u"Press Enter to sing", u"Eingabe drücken zum Singen",
        u"Naciśnij Enter, aby śpiewać" },
    { u"PARTY_ROUND", u"Round", u"Runde", u"Runda" },
    { u"TIME_DEMO", u"1:23", u"1:23", u"1:23" },
    { u"LYRICS_DEMO", u"Sing along the northern lights", u"Sing mit den Nordlichtern",
        u"Śpiewaj z zorzą polarną" },
    { u"PLAYER_1", u"Player 1", u"Spieler 1", u"Gracz 1" },
    { u"PLAYER_2", u"Player 2", u"Spieler 2", u"Gracz 2" },
    { u"PLAYER_3", u"Player 3", u"Spieler 3", u"Gracz 3" },
    { u"PLAYER_4", u"Player 4", u"Spieler 4", u"Gracz 4" },
    { u"PLAYER_NAME", u"Alex", u"Jörg", u"Łucja" },
    { u"VALUE_NOTES", u"5210", u"5210", u"5210" },
    { u"VALUE_LINE_BONUS", u"820", u"820", u"820" },
    { u"VALUE_GOLDEN", u"1340", u"1340", u"1340" },
    { u"VALUE_TOTAL", u"7370", u"7370", u"7370" },
    { u"VALUE_TEAM", u"3", u"3", u"3" },
    { u"SCORE_TITLE", u"Score", u"Punkte", u"Wynik" },
    { u"SCORE_NOTES", u"Notes", u"Noten", u"Nuty" },
    { u"SCORE_LINE_BONUS", u"Line bonus", u"Zeilenbonus", u"Premia za linię" },
    { u"SCORE_GOLDEN", u"Golden notes", u"Goldene Noten", u"Złote nuty" },
    { u"SCORE_TOTAL", u"Total", u"Gesamt", u"Łącznie" },
    { u"SCORE_RATING", u"Superstar", u"Superstar", u"Gwiazda" },
    { u"OPTIONS_TITLE", u"Options", u"Einstellungen", u"Ustawienia" },
    { u"OPTIONS_GAME", u"Game", u"Spiel", u"Gra" },
    { u"OPTIONS_GRAPHICS", u"Graphics", u"Grafik", u"Grafika" },
    { u"OPTIONS_SOUND", u"Sound", u"Klang", u"Dźwięk" },
    { u"OPTIONS_LYRICS", u"Lyrics", u"Liedtext", u"Tekst" },
    { u"OPTIONS_THEMES", u"Themes", u"Themen", u"Motywy" },
    { u"OPTIONS_RECORD", u"Record", u"Aufnahme", u"Nagrywanie" },
    { u"OPTIONS_ADVANCED", u"Advanced", u"Erweitert", u"Zaawansowane" },
    { u"OPT_PLAYERS", u"Players", u"Spieler", u"Gracze" },
    { u"OPT_DIFFICULTY", u"Difficulty", u"Schwierigkeit", u"Trudność" },
    { u"OPT_LANGUAGE", u"Language", u"Sprache", u"Język" },
    { u"OPT_TABS", u"Tabs", u"Reiter", u"Karty" },
    { u"OPT_SORTING", u"Sorting", u"Sortierung", u"Sortowanie" },
    { u"OPT_DEBUG", u"Debug", u"Fehlersuche", u"Debugowanie" },
    { u"OPT_RESOLUTION", u"Resolution", u"Auflösung", u"Rozdzielczość" },
    { u"OPT_FULLSCREEN", u"Fullscreen", u"Vollbild", u"Pełny ekran" },
    { u"OPT_DEPTH", u"Depth", u"Farbtiefe", u"Głębia kolorów" },
    { u"OPT_OSCILLOSCOPE", u"Oscilloscope", u"Oszilloskop", u"Oscyloskop" },
    { u"OPT_MOVIESIZE", u"Movie size", u"Videogröße", u"Rozmiar filmu" },
    { u"OPT_MICBOOST", u"Mic boost", u"Mikrofonverstärkung", u"Wzmocnienie mikrofonu" },
    { u"OPT_CLICKASSIST", u"Click assist", u"Klickhilfe", u"Pomoc klikania" },
    { u"OPT_BEATCLICK", u"Beat click", u"Taktklick", u"Klik rytmu" },
    { u"OPT_THRESHOLD", u"Threshold", u"Schwelle", u"Próg" },
    { u"OPT_PREVIEWVOLUME", u"Preview volume", u"Vorschau-Lautstärke", u"Głośność podglądu" },
    { u"OPT_PREVIEWFADING", u"Preview fading", u"Vorschau-Einblendung", u"Wyciszanie podglądu" },
    { u"OPT_FONT", u"Font", u"Schrift", u"Czcionka" },
    { u"OPT_EFFECT", u"Effect", u"Effekt", u"Efekt" },
    { u"OPT_SOLMIZATION", u"Solmization", u"Solmisation", u"Solmizacja" },
    { u"OPT_THEME", u"Theme", u"Thema", u"Motyw" },
    { u"OPT_SKIN", u"Skin", u"Skin", u"Skórka" },
    { u"OPT_COLOR", u"Colour", u"Farbe", u"Kolor" },
    { u"OPT_CARD", u"Sound card", u"Soundkarte", u"Karta dźwiękowa" },
    { u"OPT_INPUT", u"Input", u"Eingang", u"Wejście" },
    { u"OPT_CHANNEL1", u"Left channel", u"Linker Kanal", u"Lewy kanał" },
    { u"OPT_CHANNEL2", u"Right channel", u"Rechter Kanal", u"Prawy kanał" },
    { u"OPT_EFFECTSING", u"Sing effects", u"Singeffekte", u"Efekty śpiewu" },
    { u"OPT_SCREENFADE", u"Screen fade", u"Überblenden", u"Przenikanie" },
    { u"OPT_ASKBEFOREDEL", u"Ask before delete", u"Vor dem Löschen fragen", u"Pytaj przed usunięciem" },
    { u"OPT_ONSONGCLICK", u"On song click", u"Klick auf ein Lied", u"Kliknięcie piosenki" },
    { u"OPT_PARTYPOPUP", u"Party popup", u"Party-Hinweis", u"Okno imprezy" },
    { u"TOP5_TITLE", u"Top 5", u"Top 5", u"Najlepsza piątka" },
    { u"DATE_DEMO", u"12.03.", u"12.03.", u"12.03." },
    { u"LEVEL_TITLE", u"Choose a level", u"Schwierigkeit wählen", u"Wybierz poziom" },
    { u"SING_EASY", u"Easy", u"Leicht", u"Łatwy" },
    { u"SING_MEDIUM", u"Medium", u"Mittel", u"Średni" },
    { u"SING_HARD", u"Hard", u"Schwer", u"Trudny" },
    { u"NAME_TITLE", u"Enter your names", u"Namen eingeben", u"Wpisz imiona" },
    { u"NAME_EDIT_HINT", u"type to edit", u"tippen zum Ändern", u"pisz, aby zmienić" },
    { u"PARTY_NEXT_ROUND", u"Next round", u"Nächste Runde", u"Następna runda" },
    { u"PARTY_WINNER", u"Winner", u"Gewinner", u"Zwycięzca" },
    { u"PARTY_NEXT_PLAYER", u"Next singer: Alex", u"Nächster Sänger: Jörg", u"Następny śpiewa: Łucja" },
    { u"PARTY_SCORE_TITLE", u"Party score", u"Party-Punkte", u"Wyniki imprezy" },
    { u"PARTY_OPTIONS_TITLE", u"Party options", u"Party-Einstellungen", u"Ustawienia imprezy" },
    { u"PARTY_OPT_LEVEL", u"Level", u"Stufe", u"Poziom" },
    { u"PARTY_OPT_PLAYLIST", u"Playlist", u"Playlist", u"Lista" },
    { u"PARTY_OPT_PLAYLIST2", u"Playlist songs", u"Playlist-Lieder", u"Piosenki z listy" },
    { u"PARTY_OPT_ROUNDS", u"Rounds", u"Runden", u"Rundy" },
    { u"PARTY_PLAYER_TITLE", u"Teams and players", u"Teams und Spieler", u"Drużyny i gracze" },
    { u"PARTY_OPT_TEAMS", u"Teams", u"Teams", u"Drużyny" },
    { u"PARTY_OPT_PLAYERS", u"Players", u"Spieler", u"Gracze" },
    { u"TEAM_1", u"Team Blue", u"Team Blau", u"Drużyna niebieska" },
    { u"TEAM_2", u"Team Red", u"Team Rot", u"Drużyna czerwona" },
    { u"TEAM_3", u"Team Green", u"Team Grün", u"Drużyna zielona" },
    { u"JUMPTO_TITLE", u"Jump to", u"Springe zu", u"Przejdź do" },
    { u"JUMPTO_TYPE_HINT", u"type here", u"hier tippen", u"pisz tutaj" },
    { u"JUMPTO_TYPE", u"Search in", u"Suchen in", u"Szukaj w" },
    { u"STATS_TITLE", u"Statistics", u"Statistik", u"Statystyki" },
    { u"STATS_OVERVIEW", u"12 songs, 4 singers, 31 hours sung", u"12 Lieder, 4 Sänger, 31 Stunden gesungen",
        u"12 piosenek, 4 śpiewaków, 31 godzin śpiewu" },
    { u"STATS_SCORES", u"Best scores", u"Beste Punkte", u"Najlepsze wyniki" },
    { u"STATS_SINGERS", u"Best singers", u"Beste Sänger", u"Najlepsi śpiewacy" },
    { u"STATS_SONGS", u"Popular songs", u"Beliebte Lieder", u"Popularne piosenki" },
    { u"STATS_BANDS", u"Popular bands", u"Beliebte Bands", u"Popularne zespoły" },
    { u"STATS_ROW", u"Alex - Northern Lights - 7370", u"Jörg – Nordlichter – 7370",
        u"Łucja – Zorza polarna – 7370" },
    { u"STATS_PAGE", u"Page 1 of 3", u"Seite 1 von 3", u"Strona 1 z 3" },
    { u"STATS_NEXT", u"Next", u"Weiter", u"Dalej" },
    { u"STATS_PREV", u"Previous", u"Zurück", u"Wstecz" },
    { u"STATS_REVERSE", u"Reverse", u"Umkehren", u"Odwróć" },
    { u"STATS_EXIT", u"Exit", u"Beenden", u"Wyjście" },
    { u"POPUP_CHECK", u"Really quit?", u"\u201EWirklich beenden?\u201C", u"Na pewno zakończyć?" },
    { u"POPUP_YES", u"Yes", u"Ja", u"Tak" },
    { u"POPUP_NO", u"No", u"Nein", u"Nie" },
    { u"POPUP_ERROR", u"Something went wrong", u"Etwas ist schiefgelaufen", u"Coś poszło źle" },
    { u"POPUP_OK", u"OK", u"OK", u"OK" },
    { u"EXTRA_PAUSED", u"Paused", u"Pause", u"Pauza" },
};

// Takes the language as a pointer to a member of Phrase, so one loop serves all three columns:
// with &Phrase::german, phrase.*column reads phrase.german. Column and encoding must fit together,
// because a character the encoding lacks ends the whole process instead of returning false. The
// Polish text, for example, contains ł, which Windows-1252 does not have, and the German text has
// umlauts, which ASCII does not have. False is returned only for trouble with the file itself.
bool writeLanguage(const QString& path, QStringView Phrase::*column, IniDocument::Encoding encoding)
{
    IniDocument doc;
    // Comes before the first key, because a key belongs to the section header above it in the
    // file. As the document is still empty, no blank line is added and the file begins directly
    // with [Text].
    doc.section(u"Text"_s);
    // Keys follow the table's order in every language. The row MENU_EXIT becomes MENU_EXIT=Beenden
    // in the German file. VERSION_TAG has an empty German text, so that file gets no such line at
    // all, while the English one gets VERSION_TAG=Demo theme 1.0. Writing the empty text would
    // instead produce a key that exists with an empty value, which is a different case for a
    // reader of the file. Nothing here checks for a key listed twice; both lines would be written.
    for (const Phrase& phrase : Phrases)
        if (!(phrase.*column).isEmpty())
            doc.key(phrase.key.toString(), (phrase.*column).toString());
    // Encoded before the file is opened. Opening truncates, so if a character could not be encoded
    // after that point, the process would exit and leave an empty file in place of the earlier
    // one.
    const QByteArray bytes = doc.bytes(encoding);
    QFile file(path);
    // Truncating removes the rest of a longer earlier file. Text mode is left out on purpose of
    // the line ends: the document already contains CR LF, and on Windows text mode would turn each
    // LF into another CR LF. The result of write is compared with the byte count, so both an
    // error, reported as -1, and a short write give false. If open fails, write is not called. The
    // file is closed when the function returns.
    return file.open(QIODevice::WriteOnly | QIODevice::Truncate) && file.write(bytes) == bytes.size();
}

} // namespace

// Writes the three files below gameDir and returns true only if every step succeeded. Existing
// files with these names are replaced, so repeated runs give the same content. To add a language,
// Phrase needs another column, each row needs its text, and a further call belongs in the chain
// below with an encoding that covers the new characters.
bool writeLanguages(const QString& gameDir)
{
    // The trailing slash lets the file names below be appended directly.
    const QString folder = gameDir + u"/Languages/"_s;
    // The order matters: QFile does not create missing folders, so mkpath has to run first. It
    // also creates missing parents and succeeds if the folder already exists. The chain stops at
    // the first failure and removes nothing: if Deutsch.ini cannot be written, English.ini stays
    // on disk and Polski.ini is not attempted. A false result can therefore leave a partly filled
    // folder.
    return QDir().mkpath(folder)
        && writeLanguage(folder + u"English.ini"_s, &Phrase::english, IniDocument::Encoding::Ascii)
        && writeLanguage(folder + u"Deutsch.ini"_s, &Phrase::german, IniDocument::Encoding::Windows1252)
        && writeLanguage(folder + u"Polski.ini"_s, &Phrase::polish, IniDocument::Encoding::Utf8);
}

} // namespace demogame
