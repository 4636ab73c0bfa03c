// SPDX-License-Identifier: GPL-3.0-or-later
#include "ThemeSearch.h"

#include "IniFile.h"
#include "ParsedProfile.h"
#include "TagIndex.h"

#include <QHash>
#include <QLatin1String>
#include <algorithm>
#include <vector>

namespace mte {

namespace {

bool isAsciiText(const QString& text)
{
    return std::all_of(text.cbegin(), text.cend(), [](QChar c) { return c.unicode() < 0x80; });
}

// The text looked for. Key and value are parts of their line, so a line
// that does not hold the text anywhere holds it in neither; an ASCII line
// is asked undecoded when the text is ASCII (a few other characters fold to
// ASCII letters, so other text is compared decoded).
class Needle {
public:
    explicit Needle(const QString& text)
        : text_(text)
        , ascii_(isAsciiText(text))
        , latin1_(text.toLatin1())
        , spansEquals_(text.contains(QLatin1Char('=')))
    {
    }

    bool in(QStringView haystack) const { return haystack.contains(text_, Qt::CaseInsensitive); }
    // "Tex=Button" is looked for across the "=", blanks around it left out.
    bool spansEquals() const { return spansEquals_; }

    bool mayBeIn(const ParsedProfile& profile, qsizetype line) const
    {
        if (spansEquals_) // the blanks around "=" are not in KEY=VALUE
            return true;
        if (!ascii_ || !profile.isAsciiLine(line))
            return in(profile.lineText(line));
        const QByteArrayView bytes = profile.lineBytes(line);
        return QLatin1String(bytes.data(), bytes.size())
            .contains(QLatin1String(latin1_), Qt::CaseInsensitive);
    }

private:
    QString text_;
    bool ascii_;
    QByteArray latin1_;
    bool spansEquals_;
};

// The key list's rule; "#", ";" and "=" are the same byte in every
// encoding a profile may have.
bool isKeyLine(QByteArrayView bytes)
{
    return !bytes.isEmpty() && bytes.front() != '#' && bytes.front() != ';' && bytes.contains('=');
}

// Asks stop every so many lines, not at each.
class Stopper {
public:
    explicit Stopper(const std::function<bool()>& stop)
        : stop_(stop)
    {
    }
    bool stopped()
    {
        if (stopped_)
            return true;
        if (stop_ && ++count_ % 4096 == 0)
            stopped_ = stop_();
        return stopped_;
    }
    bool askNow()
    {
        if (!stopped_ && stop_)
            stopped_ = stop_();
        return stopped_;
    }

private:
    const std::function<bool()>& stop_;
    qsizetype count_ = 0;
    bool stopped_ = false;
};

// The hits among lines [from, to) of a section, its key lines only.
void searchKeyLines(const ParsedProfile& profile, qsizetype from, qsizetype to, const Needle& needle,
    const SearchHit& place, QList<SearchHit>& hits, Stopper& stopper)
{
    for (qsizetype line = from; line < to && !stopper.stopped(); ++line) {
        if (!isKeyLine(profile.lineBytes(line)) || !needle.mayBeIn(profile, line))
            continue;
        const QString text = profile.lineText(line);
        const qsizetype equals = text.indexOf(QLatin1Char('='));
        const QString key = text.left(equals).trimmed();
        const QString value = text.mid(equals + 1).trimmed();
        if (!needle.in(key) && !needle.in(value)
            && !(needle.spansEquals() && needle.in(key + QLatin1Char('=') + value)))
            continue;
        SearchHit hit = place;
        hit.line = line + 1;
        hit.key = key;
        hit.value = value;
        hits.append(hit);
    }
}

void searchThemeFile(
    const SearchSources& sources, const Needle& needle, QList<SearchHit>& hits, Stopper& stopper)
{
    const ParsedProfile& theme = *sources.theme;
    const auto& rows = sources.screens.rows();

    // Which screen shows each header: the first that lists it.
    QHash<quint32, int> screenOf;
    for (int row = 0; row < int(rows.size()) && !stopper.askNow(); ++row) {
        if (rows[std::size_t(row)].displayName.isEmpty())
            continue;
        forEachScreenTag(
            sources.screens, theme, rows[std::size_t(row)].displayName, [&](const QString&, quint32 header) {
                if (!screenOf.contains(header))
                    screenOf.insert(header, row);
            });
    }

    std::vector<QList<SearchHit>> byScreen(rows.size());
    const std::vector<quint32>& headers = theme.bracketLines();
    for (std::size_t i = 0; i < headers.size() && !stopper.stopped(); ++i) {
        const auto shown = screenOf.constFind(headers[i]);
        if (shown == screenOf.cend())
            continue;
        const qsizetype header = headers[i];
        const QString line = theme.lineText(header);
        SearchHit place;
        place.file = SearchHit::File::Theme;
        place.screen = rows[std::size_t(*shown)].displayName;
        place.tag = line.mid(1, line.size() - 2); // as the tag list shows it
        QList<SearchHit>& found = byScreen[std::size_t(*shown)];
        if (needle.in(place.tag)) {
            SearchHit hit = place;
            hit.line = header + 1;
            found.append(hit);
        }
        const qsizetype end = i + 1 < headers.size() ? qsizetype(headers[i + 1]) : theme.lineCount();
        searchKeyLines(theme, header + 1, end, needle, place, found, stopper);
    }
    for (const QList<SearchHit>& found : byScreen)
        hits += found;
}

void searchSkinFile(const ParsedProfile& skin, const Needle& needle, QList<SearchHit>& hits, Stopper& stopper)
{
    const std::vector<quint32>& headers = skin.bracketLines();
    for (std::size_t i = 0; i < headers.size() && !stopper.stopped(); ++i) {
        QString name = skin.lineText(headers[i]).mid(1);
        if (name.endsWith(QLatin1Char(']')))
            name.chop(1);
        SearchHit place;
        place.file = SearchHit::File::Skin;
        place.tag = name;
        const qsizetype end = i + 1 < headers.size() ? qsizetype(headers[i + 1]) : skin.lineCount();
        searchKeyLines(skin, qsizetype(headers[i]) + 1, end, needle, place, hits, stopper);
    }
}

} // namespace

SearchSources searchSources(const QString& themeFile, const QString& skinFile, QString* error)
{
    SearchSources sources;
    sources.screens.fill();
    QStringList errors;
    QString why;
    if (!themeFile.isEmpty()) {
        sources.theme = readProfile(themeFile, &why);
        if (!sources.theme)
            errors << why;
    }
    if (!skinFile.isEmpty()) {
        sources.skin = readProfile(skinFile, &why);
        if (!sources.skin)
            errors << why;
    }
    if (error)
        *error = errors.join(QLatin1String("; "));
    return sources;
}

QList<SearchHit> searchTheme(
    const SearchSources& sources, const QString& text, const std::function<bool()>& stop)
{
    QList<SearchHit> hits;
    if (text.isEmpty())
        return hits;
    const Needle needle(text);
    Stopper stopper(stop);
    if (sources.theme)
        searchThemeFile(sources, needle, hits, stopper);
    if (sources.skin)
        searchSkinFile(*sources.skin, needle, hits, stopper);
    return hits;
}

} // namespace mte
