// SPDX-License-Identifier: GPL-3.0-or-later
#include "GameWords.h"

#include "core/GamePaths.h"
#include "core/IniFile.h"
#include "core/ParsedProfile.h"
#include "core/ThemeSession.h"

#include <QFileInfo>
#include <QHash>
#include <QMutex>
#include <QMutexLocker>
#include <memory>

namespace mte {

namespace {

// Words the game puts in itself, before any language's. Its release
// defines none that a theme's texts name.
std::optional<QString> gameConstant(const QString&)
{
    return std::nullopt;
}

// The game upper-cases only the letters a to z.
QString asciiUpper(const QString& text)
{
    QString upper = text;
    for (QChar& c : upper) {
        if (c >= u'a' && c <= u'z')
            c = QChar(c.unicode() - (u'a' - u'A'));
    }
    return upper;
}

bool isBlank(QChar c)
{
    return c == u' ' || c == u'\t' || c == u'\v' || c == u'\f';
}

QStringView trimBlanks(QStringView text)
{
    qsizetype from = 0, to = text.size();
    while (from < to && isBlank(text[from]))
        ++from;
    while (to > from && isBlank(text[to - 1]))
        --to;
    return text.sliced(from, to - from);
}

using Entries = QHash<QString, QString>;

// The [Text] section's keys as written, read the way the profile reader
// reads lines (its first such section, the first of equal keys).
Entries readEntries(const ParsedProfile& profile)
{
    Entries entries;
    bool inText = false;
    bool seenText = false;
    for (qsizetype line = 0; line < profile.lineCount(); ++line) {
        const QString text = profile.lineText(line);
        const QStringView trimmed = trimBlanks(text);
        if (trimmed.startsWith(u'[')) {
            const qsizetype close = trimmed.indexOf(u']');
            if (close < 0)
                continue;
            if (inText)
                break;
            inText = !seenText
                && trimBlanks(trimmed.sliced(1, close - 1)).compare(u"Text", Qt::CaseInsensitive) == 0;
            seenText = seenText || inText;
            continue;
        }
        if (!inText || trimmed.startsWith(u';') || trimmed.startsWith(u'#'))
            continue;
        const qsizetype equals = trimmed.indexOf(u'=');
        if (equals < 0)
            continue;
        const QStringView key = trimBlanks(trimmed.first(equals));
        if (key.isEmpty())
            continue;
        const QString name = key.toString();
        if (!entries.contains(name))
            entries.insert(name, trimBlanks(trimmed.sliced(equals + 1)).toString());
    }
    return entries;
}

// The entries of the language files read last, by path: a drawing pass
// looks up every text in them. An entry is used only while the profile
// reader holds the same bytes for its file.
class KeptEntries {
public:
    std::optional<QString> find(const QString& file, const QString& key)
    {
        const std::shared_ptr<const ParsedProfile> profile = readProfile(file);
        if (!profile)
            return std::nullopt;
        const QMutexLocker lock(&mutex_);
        auto it = kept_.find(file);
        if (it == kept_.end() || it->bytes != profile->bytes()) {
            if (kept_.size() >= Capacity)
                kept_.clear();
            it = kept_.insert(file, Kept { profile->bytes(), readEntries(*profile) });
        }
        const auto entry = it->entries.constFind(key);
        if (entry == it->entries.constEnd())
            return std::nullopt;
        return *entry;
    }

private:
    static constexpr qsizetype Capacity = 8;

    struct Kept {
        QByteArray bytes;
        Entries entries;
    };

    QMutex mutex_;
    QHash<QString, Kept> kept_;
};

KeptEntries& keptEntries()
{
    static KeptEntries instance;
    return instance;
}

} // namespace

std::optional<QString> languageEntry(const QString& languageFile, const QString& key)
{
    if (languageFile.isEmpty() || key.isEmpty())
        return std::nullopt;
    return keptEntries().find(languageFile, key);
}

bool isOpenFile(const QString& listedFile, const QString& openFile)
{
    const QString listed = QFileInfo(listedFile).absoluteFilePath();
    const QString open = QFileInfo(openFile).absoluteFilePath();
    if (open == listed || open == workingCopyPath(listed))
        return true;
    const QString canonical = QFileInfo(listedFile).canonicalFilePath();
    return !canonical.isEmpty() && canonical == QFileInfo(openFile).canonicalFilePath();
}

QString englishLanguageFile(const QString& gameDirectory)
{
    if (gameDirectory.isEmpty())
        return {};
    return resolveInFolder(gameDirectory, QStringLiteral("Languages\\English.ini"));
}

QString gameWord(const GameSource& source, const QString& text)
{
    if (text.isEmpty())
        return text;
    const QString key = asciiUpper(text);
    if (const auto constant = gameConstant(key))
        return *constant;
    if (const auto entry = languageEntry(source.languageFile, key))
        return *entry;
    // With English open, its working copy has answered already.
    const QString english = englishLanguageFile(source.gameDirectory);
    if (!english.isEmpty() && !isOpenFile(english, source.languageFile)) {
        if (const auto entry = languageEntry(english, key))
            return *entry;
    }
    return text;
}

} // namespace mte
