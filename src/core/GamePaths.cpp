#include "GamePaths.h"

#include <QDir>
#include <QFileInfo>
#include <algorithm>

namespace mte {

namespace {

bool isSeparator(QChar c)
{
    return c == u'/' || c == u'\\';
}

bool isAbsoluteName(const QString& name)
{
    if (name.isEmpty())
        return false;
    if (isSeparator(name.front()))
        return true;
    return name.size() >= 2 && name.at(1) == u':' && name.front().isLetter(); // "C:..."
}

bool caseInsensitiveLess(const QString& a, const QString& b)
{
    const int folded = a.compare(b, Qt::CaseInsensitive);
    return folded != 0 ? folded < 0 : a < b;
}

// The entry of dir whose name equals component ignoring case; the first
// in sorted order when several do, so the choice does not depend on the
// listing's order.
QString findIgnoringCase(const QString& dir, const QString& component)
{
    QStringList entries
        = QDir(dir).entryList(QDir::AllEntries | QDir::Hidden | QDir::System | QDir::NoDotAndDotDot);
    std::sort(entries.begin(), entries.end(), caseInsensitiveLess);
    const auto found = std::find_if(entries.cbegin(), entries.cend(),
        [&](const QString& entry) { return entry.compare(component, Qt::CaseInsensitive) == 0; });
    return found == entries.cend() ? QString() : *found;
}

} // namespace

QString joinPath(const QString& folder, const QString& relative)
{
    // The game writes its names with backslashes; only the platform's separator reaches the file system.
    const QString name = QString(relative).replace(u'\\', u'/');
    const QString joined = folder.isEmpty() ? name : name.isEmpty() ? folder : folder + u'/' + name;
    QString result;
    result.reserve(joined.size());
    for (const QChar c : joined) {
        if (c != u'/' || !result.endsWith(u'/'))
            result += c;
    }
    return result;
}

QString resolveInFolder(const QString& folder, const QString& name)
{
    if (folder.isEmpty() || name.isEmpty() || isAbsoluteName(name))
        return {};
    const QStringList parts = QString(name).replace(u'\\', u'/').split(u'/', Qt::SkipEmptyParts);
    if (parts.contains(QStringLiteral("..")))
        return {};

    QString path = QDir(folder).absolutePath();
    bool any = false;
    for (const QString& part : parts) {
        if (part == u".")
            continue;
        if (!QFileInfo(path).isDir())
            return {};
        QString next = path + u'/' + part;
        if (!QFileInfo::exists(next)) {
            const QString entry = findIgnoringCase(path, part);
            if (entry.isEmpty())
                return {};
            next = path + u'/' + entry;
        }
        path = next;
        any = true;
    }
    if (!any)
        return {};

    // Symbolic links may point anywhere; only what stays inside folder counts.
    const QString root = QFileInfo(folder).canonicalFilePath();
    const QString real = QFileInfo(path).canonicalFilePath();
    if (root.isEmpty() || real.isEmpty())
        return {};
    const QString prefix = root.endsWith(u'/') ? root : root + u'/';
    if (!real.startsWith(prefix))
        return {};
    return path;
}

QStringList listFilesWithExtension(const QString& folder, const QString& extension)
{
    QStringList names;
    const QStringList files = QDir(folder).entryList(QDir::Files | QDir::NoDotAndDotDot);
    for (const QString& file : files) {
        if (file.size() > extension.size() && file.endsWith(extension, Qt::CaseInsensitive))
            names.append(file);
    }
    std::sort(names.begin(), names.end(), caseInsensitiveLess);
    return names;
}

} // namespace mte
