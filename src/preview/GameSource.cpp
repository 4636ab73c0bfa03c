#include "GameSource.h"

#include "core/IniFile.h"

namespace mte {

QString GameSource::value(const QString& section, const QString& key, const QString& missing) const
{
    if (!overrides.isEmpty()) {
        const auto it
            = overrides.constFind(section.trimmed().toUpper() + QLatin1Char('\n') + key.trimmed().toUpper());
        if (it != overrides.constEnd())
            return it.value();
    }
    return readIni(section, key, missing, themeFile);
}

} // namespace mte
