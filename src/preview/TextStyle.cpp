// SPDX-License-Identifier: GPL-3.0-or-later
#include "TextStyle.h"

#include "core/Colors.h"
#include "core/EditorState.h"
#include "core/IniFile.h"
#include "core/Numbers.h"
#include "core/ParsedProfile.h"

#include <QHash>
#include <QMutex>
#include <QMutexLocker>
#include <atomic>

namespace mte {

namespace {

// A fraction 0..1 scaled to a colour component, halves to even.
std::optional<std::uint32_t> component(const QString& value)
{
    const auto scaled = roundHalfEven(leadingNumber(value) * 255.0);
    if (scaled < 0 || scaled > 255)
        return std::nullopt;
    return static_cast<std::uint32_t>(scaled);
}

// The values of a text tag as the files hold them.
struct StyleValues {
    QString x, y, color, colR, colG, colB, font, size, wording, align;
    bool operator==(const StyleValues&) const = default;
};

std::atomic<int> valueReads { 0 };

StyleValues readValues(const EditorState& state, const QString& section)
{
    ++valueReads;
    const auto value
        = [&](const QString& key) { return readIni(section, key, QString(), state.files.theme()); };
    StyleValues v;
    v.x = value(QStringLiteral("X"));
    v.y = value(QStringLiteral("Y"));
    v.color = value(QStringLiteral("Color"));
    if (v.color.isEmpty()) {
        v.colR = value(QStringLiteral("ColR"));
        v.colG = value(QStringLiteral("ColG"));
        v.colB = value(QStringLiteral("ColB"));
    }
    v.font = value(QStringLiteral("Font"));
    v.size = value(QStringLiteral("Size"));
    const QString textKey = readIni(section, QStringLiteral("Text"), section, state.files.theme());
    v.wording = textKey.isEmpty() ? section
                                  : readIni(QStringLiteral("Text"), textKey, textKey, state.files.language());
    v.align = value(QStringLiteral("Align"));
    return v;
}

// resolvedColor: what the colour name stands for in the state's tables.
std::optional<TextStyle> styleOf(const StyleValues& v, const QString& resolvedColor)
{
    TextStyle style;
    style.x = leadingNumber(v.x);
    style.y = leadingNumber(v.y);

    if (!v.color.isEmpty()) {
        // An unknown name resolves to nothing and gives black; a malformed
        // value leaves the text out.
        const auto color = tryParseColor(resolvedColor);
        if (!color)
            return std::nullopt;
        style.color = *color;
    } else {
        const auto r = component(v.colR);
        const auto g = component(v.colG);
        const auto b = component(v.colB);
        if (!r || !g || !b)
            return std::nullopt;
        style.color = *r + 256 * *g + 65536 * *b;
    }

    style.font = leadingNumber(v.font);
    style.size = leadingNumber(v.size);
    if ((style.font == 0 || style.font == 1) && (style.size < 0 || style.size > 32767))
        return std::nullopt;

    style.wording = v.wording;
    const double align = leadingNumber(v.align);
    style.align = align == 1 ? 1 : (align == 2 ? 2 : 0);
    return style;
}

// The version of a file's parsed form, 0 when it cannot be read.
quint64 versionOf(const QString& file)
{
    const std::shared_ptr<const ParsedProfile> profile = readProfile(file);
    return profile ? profile->version() : 0;
}

// The styles of the text tags read last, by section. A redraw that follows
// no change of the theme or language file takes them as they are; one that
// follows a change reads the values again and reworks only what changed.
// Changes are told by the parsed forms' versions, which the editor's own
// writes keep up, so a file written a moment ago costs no more than another.
class KeptStyles {
public:
    std::optional<TextStyle> get(const EditorState& state, const QString& section)
    {
        // Versions before the values: a change in between is seen next time.
        const quint64 theme = versionOf(state.files.theme());
        const quint64 language = versionOf(state.files.language());

        const QMutexLocker lock(&mutex_);
        auto it = kept_.find(section);
        if (it != kept_.end() && it->themeFile == state.files.theme()
            && it->languageFile == state.files.language()) {
            if (theme != 0 && it->theme == theme && it->language == language)
                return styleFor(*it, state, it->values);
            const StyleValues values = readValues(state, section);
            it->theme = theme;
            it->language = language;
            return styleFor(*it, state, values);
        }

        if (kept_.size() >= Capacity)
            kept_.clear();
        const StyleValues values = readValues(state, section);
        const QString resolved = resolveColor(state, values.color);
        Kept made { state.files.theme(), state.files.language(), theme, language, values, resolved,
            styleOf(values, resolved) };
        return kept_.insert(section, std::move(made))->style;
    }

private:
    static constexpr qsizetype Capacity = 4096;

    struct Kept {
        QString themeFile;
        QString languageFile;
        quint64 theme = 0; // the versions the values were read from
        quint64 language = 0;
        StyleValues values;
        QString resolvedColor;
        std::optional<TextStyle> style;
    };

    // The kept style when the values and what their colour name stands for
    // are unchanged (the colour tables change without a file changing).
    static std::optional<TextStyle> styleFor(Kept& kept, const EditorState& state, const StyleValues& values)
    {
        const QString resolved = resolveColor(state, values.color);
        if (values != kept.values || resolved != kept.resolvedColor) {
            kept.values = values;
            kept.resolvedColor = resolved;
            kept.style = styleOf(values, resolved);
        }
        return kept.style;
    }

    QMutex mutex_;
    QHash<QString, Kept> kept_;
};

KeptStyles& keptStyles()
{
    static KeptStyles instance;
    return instance;
}

} // namespace

std::optional<TextStyle> readTextStyle(const EditorState& state, const QString& section)
{
    return keptStyles().get(state, section);
}

int textStyleReadCount()
{
    return valueReads;
}

} // namespace mte
