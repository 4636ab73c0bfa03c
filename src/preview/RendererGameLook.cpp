// SPDX-License-Identifier: GPL-3.0-or-later
#include "GameScreen.h"
#include "PreviewSurface.h"
#include "RenderHost.h"
#include "Renderer.h"
#include "core/EditorState.h"

namespace mte {

// Draws the current screen through the game-scene reader instead of the editor's own drawing, and
// keeps the select chooser in step with it. File paths and overrides go into a GameSource,
// readGameScene turns that and the listed tags into a scene, and drawGameScene paints it. Image,
// map and hidden tags then replace the previous pass's, and the selectable elements are kept so
// the next pass can turn selectIndex_ back into a tag.
void Renderer::drawGamePass()
{
    GameSource source;
    source.gameDirectory = state_.game.directory();
    source.themeFile = state_.files.theme();
    source.skinDirectory = state_.files.skinDirectory();
    source.skinFile = state_.files.skin();
    source.languageFile = state_.files.language();
    source.skinColorName = state_.preview.skinColorName;
    source.overrides = overrides_;

    host_.setProgressValue(0);
    host_.setProgressVisible(true);

    // The chooser's entries are the elements the last pass could choose; a
    // fresh listing starts from the screen's own default.
    const bool listed = selectsListed_ && selectIndex_ >= 1 && selectIndex_ <= gameSelectable_.size();
    const QString chosenTag = listed ? gameSelectable_.at(selectIndex_ - 1) : QString();
    const GameScene scene = readGameScene(
        source, state_.screens.prefix(state_.listing.screen()), state_.listing.tags(), chosenTag);
    const GamePicture picture = drawGameScene(source, scene, textures_);

    surface_.image() = picture.image.convertToFormat(QImage::Format_ARGB32_Premultiplied);
    map_ = picture.map;
    hidden_ = scene.hidden;

    // Cut to 255 because selectCount_ is a std::uint8_t: 256 entries would wrap to 0.
    gameSelectable_ = scene.selectable.mid(0, 255);
    selectCount_ = static_cast<std::uint8_t>(gameSelectable_.size());
    if (!listed) {
        host_.clearSelectChooser();
        for (int n = 1; n <= selectCount_; ++n)
            host_.addSelectEntry(QStringLiteral("Select Button ") + QString::number(n));
        // scene.chosen counts from 0 and selectIndex_ from 1: chosen 2 gives index 3, while -1 or
        // one past the cut gives 1.
        selectIndex_ = static_cast<std::uint8_t>(
            scene.chosen >= 0 && scene.chosen < selectCount_ ? scene.chosen + 1 : 1);
        if (selectCount_ > 0) {
            choosingSelect_ = true;
            host_.setSelectChosen(selectIndex_ - 1);
            choosingSelect_ = false;
        }
        host_.setSelectChooserVisible(selectCount_ > 0);
        // With nothing selectable this stays false, so the next pass builds the chooser again.
        selectsListed_ = selectCount_ > 0;
    }
    host_.setProgressValue(100);
    surface_.refresh();
    host_.setProgressVisible(false);
}

} // namespace mte
