// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include <QMap>
#include <QString>
#include <QVariant>
#include <optional>

namespace mte::controls {

// The stored settings of a control, kept as named values with its host's
// design. Keys are matched without regard to case; a write leaves out a
// value equal to its default, so a read of it gives the default back.
class PropertyBag {
public:
    QVariant readProperty(const QString& name, const QVariant& defaultValue = {}) const;
    void writeProperty(const QString& name, const QVariant& value, const QVariant& defaultValue = {});
    bool contains(const QString& name) const;
    // The stored value in the type of like; nullopt when missing or when it
    // does not read as that type (readProperty then gives the default).
    std::optional<QVariant> value(const QString& name, const QVariant& like) const;
    void clear() { values_.clear(); }
    QStringList keys() const; // lower-case names, sorted

    // Text form: one "name=value" line a property, for design resource files.
    // Blank lines and lines starting with '#' or ';' are skipped. Values:
    //   booleans  "True" / "False" (1, 0 and -1 are read too)
    //   numbers   decimal; colours as their decimal 0x00BBGGRR / 0x800000nn value
    //   strings   as they are, with "\\", "\n" and "\r" for \, LF and CR
    //   fonts     "face,size,weight" (points, 1-1000), then ",italic",
    //             ",underline", ",strikeout" when set
    //   pictures  kept in the bag as their resource path, a string
    // Read back, every value is a string until readProperty converts it to the
    // type of the default it is given (a picture default loads the path).
    QString toText() const;
    static PropertyBag fromText(const QString& text);

private:
    QMap<QString, QVariant> values_; // key: lower-case name
};

} // namespace mte::controls
