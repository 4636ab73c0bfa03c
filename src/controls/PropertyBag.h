#pragma once

#include <QMap>
#include <QString>
#include <QVariant>

namespace mte::controls {

// The stored settings of a control, kept as named values with its host's
// design. Keys are matched without regard to case; a write leaves out a
// value equal to its default, so a read of it gives the default back.
class PropertyBag {
public:
    QVariant ReadProperty(const QString& name, const QVariant& defaultValue = {}) const;
    void WriteProperty(const QString& name, const QVariant& value, const QVariant& defaultValue = {});
    bool contains(const QString& name) const;
    void clear() { values_.clear(); }
    QStringList keys() const; // lower-case names, sorted

    // Text form: one "name=value" line a property, for design resource files.
    QString toText() const;
    static PropertyBag fromText(const QString& text);

private:
    QMap<QString, QVariant> values_; // key: lower-case name
};

} // namespace mte::controls
