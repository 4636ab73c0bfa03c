// SPDX-License-Identifier: GPL-3.0-or-later
#include "CheckFix.h"

#include "FileIo.h"
#include "ParsedProfile.h"

#include <QDir>
#include <algorithm>

namespace mte {

namespace {

// Carries out the fixes attached to findings and reports which were made and which were not.
// applyFixes() sorts the findings into values to set and lines to remove, and hands each to a
// FixWriter, so it does not know where the changes go. One writer changes files directly, with
// removeProfileLine() for the removals; the other records into an open theme document and refuses
// paths outside it. A fix that fails does not stop the rest: its finding is returned with the
// reason as its message.
bool sameKey(const FindingFix& a, const FindingFix& b)
{
    return a.path == b.path && a.section.compare(b.section, Qt::CaseInsensitive) == 0
        && a.key.compare(b.key, Qt::CaseInsensitive) == 0;
}

} // namespace

bool hasFixes(const QString& check)
{
    static const QStringList fixable = { QStringLiteral("texture-case"), QStringLiteral("texture-name-case"),
        QStringLiteral("duplicate-key"), QStringLiteral("duplicate-colour"), QStringLiteral("texture-type") };
    return fixable.contains(check);
}

FixOutcome applyFixes(const QList<Finding>& findings, const FixWriter& writer)
{
    FixOutcome outcome;
    QList<Finding> sets;
    QList<Finding> removals;
    for (const Finding& finding : findings) {
        const FindingFix& fix = finding.fix;
        if (fix.action == FindingFix::Action::None)
            continue;
        QList<Finding>& list = fix.action == FindingFix::Action::SetValue ? sets : removals;
        // Findings that ask for the same fix are carried out and reported once, under the first of
        // them; a second removal of the same line would otherwise fail or hit its neighbour.
        if (std::none_of(list.cbegin(), list.cend(), [&](const Finding& f) { return f.fix == fix; }))
            list.append(finding);
    }
    for (const Finding& finding : std::as_const(sets)) {
        // Every side of a dispute is refused, not just the later ones, so the outcome does not
        // depend on the order of the findings. Values are compared with regard to case, since a
        // fix may change nothing but the case.
        const bool disputed = std::any_of(sets.cbegin(), sets.cend(), [&](const Finding& other) {
            return sameKey(other.fix, finding.fix) && other.fix.value != finding.fix.value;
        });
        Finding result = finding;
        if (disputed) {
            result.message = QStringLiteral("not fixed: the skins want %1 of [%2] spelled in different ways")
                                 .arg(finding.fix.key, finding.fix.section);
            outcome.failed.append(result);
            continue;
        }
        const WriteResult written
            = writer.set(finding.fix.path, finding.fix.section, finding.fix.key, finding.fix.value);
        if (written)
            outcome.fixed.append(result);
        else {
            result.message = QStringLiteral("not fixed: %1").arg(written.error);
            outcome.failed.append(result);
        }
    }
    std::stable_sort(removals.begin(), removals.end(), [](const Finding& a, const Finding& b) {
        return a.fix.path != b.fix.path ? a.fix.path < b.fix.path : a.fix.line > b.fix.line;
    });
    for (const Finding& finding : std::as_const(removals)) {
        const WriteResult written = writer.removeLine(finding.fix.path, finding.fix.line, finding.fix.text);
        Finding result = finding;
        if (written)
            outcome.fixed.append(result);
        else {
            result.message = QStringLiteral("not fixed: %1").arg(written.error);
            outcome.failed.append(result);
        }
    }
    return outcome;
}

FixWriter fileFixWriter()
{
    return { [](const QString& path, const QString& section, const QString& key, const QString& value) {
                return writeIni(section, key, value, path);
            },
        [](const QString& path, int line, const QString& text) {
            return removeProfileLine(path, line, text);
        } };
}

// The writer returned keeps references to document and change, so both must outlive it.
FixWriter documentFixWriter(const ThemeDocument& document, ThemeDocument::Recorder& change)
{
    const auto partOf = [&document](const QString& path) -> std::optional<ThemeDocument::Part> {
        for (int i = 0; i < ThemeDocument::PartCount; ++i) {
            if (document.workingCopy(ThemeDocument::Part(i)) == path)
                return ThemeDocument::Part(i);
        }
        return std::nullopt;
    };
    const auto elsewhere = [](const QString& path) {
        return WriteResult { false,
            QStringLiteral("%1 is no file of the open theme").arg(QDir::toNativeSeparators(path)) };
    };
    return { [=, &change](
                 const QString& path, const QString& section, const QString& key, const QString& value) {
                const std::optional<ThemeDocument::Part> part = partOf(path);
                return part ? change.set(*part, section, key, value) : elsewhere(path);
            },
        [=, &change](const QString& path, int line, const QString& text) {
            const std::optional<ThemeDocument::Part> part = partOf(path);
            return part ? change.removeLine(*part, QString(), QString(), line, text) : elsewhere(path);
        } };
}

WriteResult removeProfileLine(const QString& file, int line, const QString& text)
{
    QString error;
    const std::shared_ptr<const ParsedProfile> profile = readProfile(file, &error);
    if (!profile)
        return { false, error };
    const qsizetype index = line - 1;
    // line counts from 1, so a line of 0 gives index -1 and is refused. The text has to match,
    // blanks at its ends aside, because the file may have changed since the check, and another
    // line would be removed.
    if (index < 0 || index >= profile->lineCount() || profile->lineText(index).trimmed() != text.trimmed())
        return { false,
            QStringLiteral("line %1 of %2 is no longer what the check found")
                .arg(line)
                .arg(QDir::toNativeSeparators(file)) };
    const QByteArray& bytes = profile->bytes();
    // lineBytes() points into the profile's own bytes, so the distance between the pointers is the
    // line's offset in the file.
    const auto offsetOf
        = [&](qsizetype i) { return qsizetype(profile->lineBytes(i).data() - bytes.constData()); };
    qsizetype from = offsetOf(index);
    qsizetype to = index + 1 < profile->lineCount() ? offsetOf(index + 1) : bytes.size();
    // Removing "b" from "a\nb" starts at offset 1 instead of 2 and leaves "a"; without this step
    // the file would gain a final line ending it did not have.
    if (index + 1 == profile->lineCount() && index > 0) {
        const qsizetype contentEnd = from + profile->lineBytes(index).size();
        if (contentEnd == bytes.size()) // no ending of its own: the one before goes with it
            from = offsetOf(index - 1) + profile->lineBytes(index - 1).size();
    }
    QByteArray after = bytes;
    after.remove(from, to - from);
    const WriteResult written = writeFileAtomically(file, after);
    // The new bytes are passed on only after the write succeeded, so a failed one does not pass
    // for the file's content.
    if (written)
        keepProfileBytes(file, after);
    return written;
}

} // namespace mte
