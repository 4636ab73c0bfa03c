// SPDX-License-Identifier: GPL-3.0-or-later
#include "TexturePanel.h"

#include "Dialogs.h"
#include "PanelIcons.h"
#include "Twips.h"
#include "core/EditorState.h"
#include "core/IniFile.h"
#include "core/StatusLine.h"
#include "core/ThemeDocument.h"

#include <QDir>
#include <QFileInfo>
#include <QLineEdit>
#include <QPushButton>

namespace mte {

namespace {

SectionKeyPanelDesign textureDesign()
{
    return { "Texture", QStringLiteral("Textures"), ThemeDocument::Part::Skin, "Combo6", "Text3", "Command8",
        "Command9", QStringLiteral("New TextureKey"), QStringLiteral("TextureKey"),
        QStringLiteral("no texture key is chosen"), 3735, 780, 4000, false };
}

// Skin folders hold "*.JPG" as well as "*.jpg", and some file dialogs
// match patterns with regard to letter case.
const QString ImageFilter = QStringLiteral("All supported image files (*.bmp,*.gif,*.jpg,*.png)|"
                                           "*.bmp;*.gif;*.jpg;*.png;*.BMP;*.GIF;*.JPG;*.PNG");

} // namespace

TexturePanel::TexturePanel(EditorState& state, ThemeDocument& document, Dialogs& dialogs, QWidget* parent)
    : SectionKeyPanel(state, document, dialogs, textureDesign(), parent)
    , changeFilenameButton_(new QPushButton(this))
{
    changeFilenameButton_->setObjectName(QStringLiteral("Command4"));
    changeFilenameButton_->setIcon(folderIcon());
    changeFilenameButton_->setToolTip(QStringLiteral("Change Filename"));
    changeFilenameButton_->setGeometry(twipsRect(4000, 400, 315, 315));
    connect(changeFilenameButton_, &QPushButton::clicked, this, &TexturePanel::onChangeFilenameClicked);
}

bool TexturePanel::layOutWidth(double twips)
{
    if (!SectionKeyPanel::layOutWidth(twips))
        return false;
    setTwipsLeft(changeFilenameButton_, twipsWidth(this) - 570);
    return true;
}

void TexturePanel::onChangeFilenameClicked()
{
    const QString chosen = dialogs().openFile(ImageFilter, state().files.skinDirectory(), QString());
    if (chosen.isEmpty())
        return;
    const QFileInfo file(QDir::fromNativeSeparators(chosen));
    if (file.fileName().isEmpty())
        return;
    // The skin file names its images relative to the skin's folder, so an
    // image anywhere else (a subfolder included) cannot be used.
    if (QDir::cleanPath(file.path())
        != QDir::cleanPath(QDir::fromNativeSeparators(state().files.skinDirectory()))) {
        dialogs().messageBox(QStringLiteral("Image must be in ") + state().files.skinDirectory(),
            QStringLiteral("Error"), Dialogs::Buttons::Ok, Dialogs::Icon::Critical);
        return;
    }
    const std::optional<QString> key = chosenKey();
    if (!key || key->isEmpty()) {
        valueField()->setText(file.fileName());
        return;
    }
    // One step of the history, so the choice of an image can be undone on
    // its own; "&Update" then writes the same name again.
    const bool written = document().edit(
        QStringLiteral("Change Filename of ") + *key, {}, [&](ThemeDocument::Recorder& change) {
            const WriteResult result
                = change.set(ThemeDocument::Part::Skin, QStringLiteral("Textures"), *key, file.fileName());
            if (!result)
                showFailure(state(), Failure::WritingTempfile, result.error);
            return result.ok;
        });
    if (!written)
        return;
    valueField()->setText(file.fileName());
}

} // namespace mte
