// SPDX-License-Identifier: GPL-3.0-or-later
#include "PropertyBag.h"

#include <QColor>
#include <QFont>
#include <QIcon>
#include <QImage>
#include <QLocale>
#include <QPixmap>
#include <QStringList>
#include <optional>

namespace mte::controls {

namespace {

// Keeps named values under lower-cased names and turns them into lines of name=value text and
// back. Values stay in the type they were written with, while those loaded by fromText() are plain
// strings until a lookup reads them. convertLike() does that reading, taking the wanted type from
// the default value the caller passes, and the same conversion decides in writeProperty() whether
// a value equals its default and need not be kept. The text helpers work in pairs, so a change to
// how one writes must be matched in the one that reads.
bool isPicture(QMetaType type)
{
    const int id = type.id();
    return id == QMetaType::QPixmap || id == QMetaType::QImage || id == QMetaType::QIcon;
}

// Keeps a value on one line, because fromText() splits its input at line feeds. The backslash is
// doubled so that a typed backslash followed by n is not read back as a line feed.
QString escapeText(const QString& s)
{
    QString out;
    out.reserve(s.size());
    for (const QChar c : s) {
        if (c == u'\\')
            out += QStringLiteral("\\\\");
        else if (c == u'\n')
            out += QStringLiteral("\\n");
        else if (c == u'\r')
            out += QStringLiteral("\\r");
        else
            out += c;
    }
    return out;
}

QString unescapeText(const QString& s)
{
    QString out;
    out.reserve(s.size());
    for (qsizetype i = 0; i < s.size(); ++i) {
        const QChar c = s.at(i);
        // A lone backslash at the very end has nothing to pair with and is kept as it is.
        if (c != u'\\' || i + 1 == s.size()) {
            out += c;
            continue;
        }
        // Stepping over the second character keeps it from starting an escape of its own: two
        // backslashes and an n give one backslash and an n.
        const QChar next = s.at(++i);
        if (next == u'n')
            out += u'\n';
        else if (next == u'r')
            out += u'\r';
        else if (next == u'\\')
            out += u'\\';
        else { // unknown escape: keep both characters
            out += c;
            out += next;
        }
    }
    return out;
}

QString fontToText(const QFont& font)
{
    // The form is family,size,weight followed by the style flags that are set. The shortest number
    // format still reads back as the same double.
    QString text = font.family() + u','
        + QString::number(font.pointSizeF(), 'g', QLocale::FloatingPointShortest) + u','
        + QString::number(font.weight());
    if (font.italic())
        text += QStringLiteral(",italic");
    if (font.underline())
        text += QStringLiteral(",underline");
    if (font.strikeOut())
        text += QStringLiteral(",strikeout");
    return text;
}

std::optional<QFont> fontFromText(const QString& text)
{
    QStringList parts = text.split(u',');
    bool italic = false, underline = false, strikeOut = false;
    // Flags are taken off the end in any order, and the first part that is not a flag stops the
    // loop. Three parts must remain for family, size and weight, so a family called "Italic" is
    // not mistaken for a flag.
    while (parts.size() > 3) {
        const QString flag = parts.last().trimmed().toLower();
        if (flag == u"italic")
            italic = true;
        else if (flag == u"underline")
            underline = true;
        else if (flag == u"strikeout")
            strikeOut = true;
        else
            break;
        parts.removeLast();
    }
    if (parts.size() < 3)
        return std::nullopt;
    bool sizeOk = false, weightOk = false;
    // Size and weight are counted from the end because the family may have commas:
    // "A,B,10.5,700,italic" loses its flag, then gives weight 700, size 10.5 and family "A,B".
    const double size = parts.at(parts.size() - 2).trimmed().toDouble(&sizeOk);
    const int weight = parts.last().trimmed().toInt(&weightOk);
    if (!sizeOk || !weightOk || size <= 0)
        return std::nullopt;
    parts.resize(parts.size() - 2);
    QFont font;
    font.setFamily(parts.join(u',')); // a face may itself hold commas
    font.setPointSizeF(size);
    // QFont accepts weights from 1 to 1000 only, so a number outside is moved to the nearer end
    // instead of failing the whole font.
    font.setWeight(QFont::Weight(qBound(1, weight, 1000)));
    font.setItalic(italic);
    font.setUnderline(underline);
    font.setStrikeOut(strikeOut);
    return font;
}

// Colours are kept as 0x00BBGGRR control colours; a QColor becomes one.
quint32 colorToControlColor(const QColor& c)
{
    // Red goes in the lowest byte, so red 255, green 128, blue 0 gives 0x000080FF, written as
    // 33023. Alpha is dropped.
    return quint32(c.red()) | quint32(c.green()) << 8 | quint32(c.blue()) << 16;
}

// Accepts the two words in any letter case, or a whole number, where anything but 0 is true. Other
// text gives nullopt, which lets callers tell "false" from unreadable.
std::optional<bool> boolFromText(const QString& text)
{
    const QString t = text.trimmed().toLower();
    if (t == u"true")
        return true;
    if (t == u"false")
        return false;
    bool ok = false;
    const qlonglong n = t.toLongLong(&ok);
    if (ok)
        return n != 0;
    return std::nullopt;
}

// The text form of one value; nullopt for a value that has no text form.
std::optional<QString> valueToText(const QVariant& value)
{
    switch (value.metaType().id()) {
    case QMetaType::Bool:
        return value.toBool() ? QStringLiteral("True") : QStringLiteral("False");
    case QMetaType::QString:
        return escapeText(value.toString());
    case QMetaType::QFont:
        return fontToText(value.value<QFont>());
    case QMetaType::QColor:
        return QString::number(colorToControlColor(value.value<QColor>()));
    case QMetaType::Double:
    case QMetaType::Float:
        return QString::number(value.toDouble(), 'g', QLocale::FloatingPointShortest);
    case QMetaType::Int:
    case QMetaType::Short:
    case QMetaType::Char:
    case QMetaType::SChar:
    case QMetaType::Long:
    case QMetaType::LongLong:
        return QString::number(value.toLongLong());
    case QMetaType::UInt:
    case QMetaType::UShort:
    case QMetaType::UChar:
    case QMetaType::ULong:
    case QMetaType::ULongLong:
        return QString::number(value.toULongLong());
    // Types not listed above are written through their own string conversion, if they have one.
    default:
        // A picture has no text of its own: only its path (a string) is kept.
        if (value.canConvert<QString>() && !isPicture(value.metaType()))
            return escapeText(value.toString());
        return std::nullopt;
    }
}

// Gives value in the type of like, or nullopt when it cannot be read as one.
std::optional<QVariant> convertLike(const QVariant& value, const QVariant& like)
{
    const QMetaType target = like.metaType();
    // An invalid like names no type to aim for, so the value goes back as stored; text from a file
    // then stays a string.
    if (!like.isValid() || value.metaType() == target)
        return value;
    const bool fromText = value.metaType().id() == QMetaType::QString;
    const QString text = fromText ? value.toString() : QString();

    switch (target.id()) {
    case QMetaType::Bool:
        if (fromText) {
            const auto b = boolFromText(text);
            return b ? std::optional<QVariant>(*b) : std::nullopt;
        }
        break;
    case QMetaType::QFont:
        if (fromText) {
            const auto f = fontFromText(text);
            return f ? std::optional<QVariant>(*f) : std::nullopt;
        }
        break;
    case QMetaType::QColor:
        if (fromText || value.canConvert<qlonglong>()) {
            bool ok = false;
            // Takes the number apart in the byte order colorToControlColor() uses: 33023 gives red
            // 255, green 128, blue 0. Bits above the lowest 24 are ignored.
            const quint32 c = quint32(fromText ? text.trimmed().toLongLong(&ok) : value.toLongLong(&ok));
            if (!ok)
                return std::nullopt;
            return QVariant(QColor(int(c & 0xFF), int(c >> 8 & 0xFF), int(c >> 16 & 0xFF)));
        }
        break;
    case QMetaType::Int:
    case QMetaType::UInt:
    case QMetaType::LongLong:
    case QMetaType::ULongLong:
    case QMetaType::Short:
    case QMetaType::UShort: {
        // Read through 64 bits so a colour like 0x8000000F (written unsigned)
        // comes back into a signed 32-bit property with the same bits.
        bool ok = false;
        qlonglong n = 0;
        if (fromText) {
            const QString t = text.trimmed();
            // Signed is tried first, then unsigned for numbers above the signed 64-bit range.
            // 18446744073709551615 is held here as -1 and becomes the same number again for a
            // ULongLong target.
            n = t.toLongLong(&ok);
            if (!ok)
                n = qlonglong(t.toULongLong(&ok));
            if (!ok) {
                const auto b = boolFromText(t); // "True" as a number is -1
                ok = b.has_value();
                n = b.value_or(false) ? -1 : 0;
            }
        } else {
            n = value.toLongLong(&ok);
        }
        if (!ok)
            return std::nullopt;
        // Narrowing keeps the low bits: 2147483663 (0x8000000F) becomes -2147483633 as an Int and
        // stays 2147483663 as a UInt.
        switch (target.id()) {
        case QMetaType::Int:
            return QVariant(int(n));
        case QMetaType::UInt:
            return QVariant(uint(n));
        case QMetaType::Short:
            return QVariant::fromValue(short(n));
        case QMetaType::UShort:
            return QVariant::fromValue(ushort(n));
        case QMetaType::ULongLong:
            return QVariant(qulonglong(n));
        default:
            return QVariant(n);
        }
    }
    case QMetaType::Double:
    case QMetaType::Float: {
        bool ok = false;
        const double d = fromText ? text.trimmed().toDouble(&ok) : value.toDouble(&ok);
        if (!ok)
            return std::nullopt;
        return target.id() == QMetaType::Float ? QVariant(float(d)) : QVariant(d);
    }
    case QMetaType::QString:
        return QVariant(value.toString());
    default:
        if (isPicture(target) && fromText) {
            // Empty text stands for no path, so the default picture itself is handed back; other
            // text is used as a file path.
            if (text.isEmpty())
                return like; // no picture
            QVariant out;
            if (target.id() == QMetaType::QPixmap)
                out = QPixmap(text);
            else if (target.id() == QMetaType::QImage)
                out = QImage(text);
            else
                out = QIcon(text);
            return out;
        }
        break;
    }
    // Cases that broke out of the switch end here with Qt's own conversion. It works on a copy
    // because convert() changes the variant in place.
    QVariant converted = value;
    if (converted.convert(target))
        return converted;
    return std::nullopt;
}

// Compares in the default's type, so the text "5" equals a default of 5. A value that cannot be
// converted counts as different, and with an invalid default only an invalid value is equal.
bool equalsDefault(const QVariant& value, const QVariant& defaultValue)
{
    if (!defaultValue.isValid())
        return !value.isValid();
    const auto asDefault = convertLike(value, defaultValue);
    return asDefault && *asDefault == defaultValue;
}

} // namespace

QVariant PropertyBag::readProperty(const QString& name, const QVariant& defaultValue) const
{
    // A value that does not read as the default's type counts as missing.
    return value(name, defaultValue).value_or(defaultValue);
}

// Stores only what differs from the default and removes an earlier entry when the value returns to
// it. Reading must therefore pass the same default, or a value left out here comes back as
// something else.
void PropertyBag::writeProperty(const QString& name, const QVariant& value, const QVariant& defaultValue)
{
    const QString key = name.toLower();
    if (equalsDefault(value, defaultValue))
        values_.remove(key);
    else
        values_.insert(key, value);
}

std::optional<QVariant> PropertyBag::value(const QString& name, const QVariant& like) const
{
    const auto it = values_.constFind(name.toLower());
    if (it == values_.cend())
        return std::nullopt;
    // The entry itself keeps its stored type, so the same name can be read again as another type.
    return convertLike(*it, like);
}

// Tells whether an entry is stored, not whether it can be read as a given type; a property written
// with its default value has none.
bool PropertyBag::contains(const QString& name) const
{
    return values_.contains(name.toLower());
}

QStringList PropertyBag::keys() const
{
    return values_.keys();
}

QString PropertyBag::toText() const
{
    QString text;
    for (auto it = values_.cbegin(); it != values_.cend(); ++it) {
        const auto value = valueToText(*it);
        if (!value)
            continue; // e.g. an in-memory picture without a path
        text += it.key() + u'=' + *value + u'\n';
    }
    return text;
}

PropertyBag PropertyBag::fromText(const QString& text)
{
    PropertyBag bag;
    const QStringList lines = text.split(u'\n');
    for (QString line : lines) {
        // Drops the carriage return of a CRLF line end. One that belongs to a value is written as
        // an escape by escapeText() and is not affected.
        if (line.endsWith(u'\r'))
            line.chop(1);
        const QString trimmed = line.trimmed();
        if (trimmed.isEmpty() || trimmed.startsWith(u'#') || trimmed.startsWith(u';'))
            continue;
        // The first equals sign splits the line, so "a=b=c" gives name "a" and value "b=c". A line
        // without one (-1) or starting with one (0) is skipped.
        const qsizetype eq = line.indexOf(u'=');
        if (eq <= 0)
            continue;
        const QString name = line.left(eq).trimmed();
        if (name.isEmpty())
            continue;
        // Only the name is trimmed; spaces around the value belong to it. The value stays a string
        // until value() converts it.
        bag.values_.insert(name.toLower(), unescapeText(line.mid(eq + 1)));
    }
    return bag;
}

} // namespace mte::controls
