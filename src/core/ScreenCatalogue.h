#pragma once

#include <QString>
#include <QStringList>

namespace mte {

class EditorState;
struct ScreenFilters;

// Writes the 32 rows of the screen catalogue into state.screenTable.
void fillScreenTable(EditorState& state);
// Empties the catalogue (Close).
void clearScreenTable(EditorState& state);

// The section prefix of a display name: the first catalogue row whose display
// name equals it exactly, else the name itself.
QString screenPrefix(const EditorState& state, const QString& displayName);

void setScreenFilters(EditorState& state, const QString& displayName);
void clearScreenFilters(EditorState& state);
bool isTagFiltered(const EditorState& state, const QString& name);

// The variant filters split and upper-cased once, for the many section
// names of one listing; isFiltered answers as isTagFiltered does.
class TagFilter {
public:
    explicit TagFilter(const ScreenFilters& filters);
    bool isFiltered(const QString& name) const;

private:
    QStringList hideExact_;
    QStringList hideContaining_;
    QStringList showExact_;
    QStringList showContaining_;
};

} // namespace mte
