// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include "ElementMap.h"

#include <QHash>
#include <QString>
#include <QStringList>
#include <cstdint>
#include <optional>

namespace mte {

struct EditorState;
class PreviewSurface;
class RenderHost;
class TextureCache;

// Draws the chosen screen of the open theme into the preview surface,
// element kind by element kind: background, statics, texts, then buttons,
// selects and name elements with their own texts. Progress, the select
// chooser and the yields to the event loop go through the host.
//
// A redraw asked for while a pass runs (from an event handled during a
// yield) stops that pass at its next yield; one fresh pass then follows,
// however many requests came in meanwhile.
class Renderer {
public:
    Renderer(EditorState& state, PreviewSurface& surface, RenderHost& host, TextureCache& textures);
    Renderer(const Renderer&) = delete;
    Renderer& operator=(const Renderer&) = delete;

    void drawScreen();
    // Ends a running pass at its next yield without a fresh one (Close).
    void stop();
    bool isDrawing() const { return depth_ > 0; }

    void advanceProgress(std::int16_t step);
    void drawBackground(const QString& prefix);
    void drawStatics();
    void drawTexts();
    void drawText(const QString& section, std::int16_t offsetX, std::int16_t offsetY,
        ElementKind kind = ElementKind::Text);
    void drawButtons();

    std::int16_t progressStep() const { return progressStep_; }

    // What the last finished pass drew where.
    const ElementMap& elementMap() const { return map_; }
    // What the last game-look pass left out because the game hides it, at
    // the place it would take (empty in the editing look).
    const QList<DrawnElement>& hiddenElements() const { return hidden_; }

    // The select elements the last pass drew, numbered as the chooser lists
    // them; the one drawn as chosen (1 to 255); whether the chooser holds them.
    int selectCount() const { return selectCount_; }
    int chosenSelect() const { return selectIndex_; }
    bool selectsListed() const { return selectsListed_; }
    // The author's choice from the listed chooser, drawn by the next pass.
    void chooseSelect(int n);
    // A new listing of the screen: the next pass lists the chooser anew, with
    // the first chosen.
    void relistSelects() { selectsListed_ = false; }

    // Values the passes take instead of the theme file's, while the author
    // drags an element and nothing is written yet. Keys ignore letter case.
    void setOverride(const QString& section, const QString& key, const QString& value);
    void clearOverrides();

    EditorState& state() const { return state_; }
    PreviewSurface& surface() const { return surface_; }
    RenderHost& host() const { return host_; }
    TextureCache& textures() const { return textures_; }

private:
    enum class Pending { None, Restart, Stop };

    void drawPass();
    // The game look's pass (RendererGameLook.cpp): the screen in one go, by
    // the game's rules.
    void drawGamePass();
    // Yields to the event loop; false when the running pass must end.
    bool yield();
    bool interrupted() const { return pending_ != Pending::None; }

    QString themeValue(const QString& section, const QString& key, const QString& missing = {}) const;
    QString texturePath(const QString& textureName);
    std::optional<std::int16_t> themeInt16(const QString& section, const QString& key) const;

    EditorState& state_;
    PreviewSurface& surface_;
    RenderHost& host_;
    TextureCache& textures_;

    std::int16_t progressStep_ = 0;
    int depth_ = 0;
    Pending pending_ = Pending::None;
    bool choosingSelect_ = false; // the program's own chooser choice is under way
    std::uint8_t selectIndex_ = 0;
    std::uint8_t selectCount_ = 0;
    bool selectsListed_ = false;
    QHash<QString, QString> texturePaths_; // texture name -> image path, this pass
    QHash<QString, QString> overrides_; // "SECTION\nKEY" -> value
    QStringList overrideSections_; // trimmed, of overrides_: most reads are of other sections
    bool overridden(const QString& section) const;
    ElementMap building_; // this pass
    ElementMap map_; // the last finished pass
    QList<DrawnElement> hidden_; // the last game-look pass
    QStringList gameSelectable_; // the select chooser's entries, game look
};

} // namespace mte
