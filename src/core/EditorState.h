#pragma once

#include <QObject>
#include <QString>
#include <QStringList>
#include <QVector>

#include <array>
#include <cstdint>

namespace mte {

// A named colour: name and colour value ("71 175 247").
struct ColorRow {
    QString name;
    QString value;
};

// One row of the screen catalogue.
struct ScreenRow {
    QString displayName;
    QString prefix;
};

// One row of the key list: the key as written and its trimmed value.
struct KeyRow {
    QString key;
    QString value;
};

// The four variant filters that hide sections of other screen variants
// while a screen's tags are listed. Items are separated by commas.
struct ScreenFilters {
    QString HideExact;
    QString HideContaining;
    QString ShowExact;
    QString ShowContaining;
};

// Everything the editor knows about the open theme and the preview. One
// object lives for the whole run and is handed to whatever needs it; the
// windows observe it through its signals.
class EditorState : public QObject {
    Q_OBJECT
public:
    explicit EditorState(QObject* parent = nullptr)
        : QObject(parent)
    {
    }

    // Folders and files. GameDirectory ends with the platform separator.
    QString ConfigFile; // full path of config.ini
    QString GameDirectory;
    QString LanguagesDirectory;
    QString ThemeFile;
    QString SkinFile;
    QString LanguageFile;
    QString SkinDirectory; // no trailing separator
    bool ThemeLoaded = false;
    bool ThemeChanged = false;

    // Screen catalogue and the chosen screen.
    std::array<ScreenRow, 32> ScreenTable {}; // rows 1..32 at indexes 0..31
    ScreenFilters Filters;
    QString ChosenScreen; // display name shown by the screen chooser

    // Tag list of the chosen screen and the chosen entry (-1: none).
    QStringList TagList;
    int TagListIndex = -1;

    // Key list of the chosen tag and its current-tag values.
    QVector<KeyRow> KeyList;
    QString TagX, TagY, TagW, TagH, TagText;
    std::int16_t TagSize = 0;
    std::uint8_t TagFont = 0;

    // Colour tables.
    std::array<ColorRow, 100> ThemeColors {};
    std::array<ColorRow, 18> PlayerColors {};
    std::array<ColorRow, 27> SkinColors {};
    QString SkinColorName; // text of the skin colour chooser

    // Preview.
    std::uint32_t BackgroundColor = 0xFFFFFF; // red + 256 green + 65536 blue
    std::uint8_t SelectIndex = 0;
    std::uint8_t SelectCount = 0;
    bool SelectsListed = false;
    bool HighlightOn = false;

    // Status line: "[" time "] " message.
    QString StatusText;
    void setStatusText(const QString& text)
    {
        StatusText = text;
        emit statusChanged(text);
    }

    QString currentTag() const
    {
        return TagListIndex >= 0 && TagListIndex < TagList.size() ? TagList.at(TagListIndex) : QString();
    }

signals:
    void statusChanged(const QString& text);
};

} // namespace mte
