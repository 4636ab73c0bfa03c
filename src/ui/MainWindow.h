#pragma once

#include "EditorHost.h"
#include "preview/RenderHost.h"
#include "preview/TextureCache.h"

#include <QPointer>
#include <QWidget>

#include <cstdint>
#include <memory>

class QComboBox;
class QLabel;
class QStatusBar;

namespace mte {

namespace controls {
    class McToolBar;
    class ProgressBar;
}

class Dialogs;
class EditorState;
class ToolWindow;
class HighlightFrame;
class PreviewSurface;
class Renderer;
class Workspace;

// The main window: toolbar (Open, Save, Close, Background Color), the
// preview with its two choosers, the progress strip and the status bar. It
// hosts the renderer and serves the tool window and the open dialog.
class MainWindow : public QWidget, public EditorHost, public RenderHost {
    Q_OBJECT
public:
    static constexpr int ClientWidth = 800;
    static constexpr int ClientHeight = 650;

    // programFolder holds (or will hold) config.ini.
    MainWindow(EditorState& state, Dialogs& dialogs, const QString& programFolder, QWidget* parent = nullptr);
    ~MainWindow() override;

    // Toolbar commands.
    void onToolBarClicked(int ButtonIndex);
    void Open();
    void Save();
    // Close of the toolbar; false when the author kept the theme open.
    bool CloseTheme();
    void ChooseBackgroundColor();

    // Command line: the game folder, stored in config.ini.
    void UseGameDirectory(const QString& folder);
    // Command line: opens a theme as if the open dialog had been confirmed
    // with these names (after the game-folder steps). Names must be listed
    // in the game folder. False, with the reason in why, when they are not.
    bool OpenTheme(const QString& theme, const QString& skin, const QString& language, QString* why = nullptr);

    // Status bar panel 2: the pointer over the preview, shown 1-based.
    void ShowPointer(std::int16_t x, std::int16_t y);

    // EditorHost
    void DrawScreen() override;
    void ShowHighlight() override;
    void EnableSave() override;
    void HideVersionLabels() override;
    void FillSkinColorChooser(const QStringList& names) override;
    void Yield() override;
    Dialogs& dialogs() override { return dialogs_; }

    // RenderHost
    void SetProgressValue(int value) override;
    int ProgressValue() const override;
    void SetProgressText(const QString& text) override;
    void SetProgressVisible(bool visible) override;
    void ClearSelectChooser() override;
    void AddSelectEntry(const QString& text) override;
    void SetSelectChosen(int index) override;
    void SetSelectChooserVisible(bool visible) override;

    // Controls, for the windows that work with this one and for checks.
    controls::McToolBar* ToolBar() const { return toolBar_; }
    QComboBox* skinColorChooser() const { return skinColorChooser_; }
    QComboBox* selectChooser() const { return selectChooser_; }
    mte::Workspace* workspace() const { return workspace_; }
    QLabel* versionLabel() const { return versionLabel_; }
    QLabel* creditLabel() const { return creditLabel_; }
    HighlightFrame* highlightFrame() const { return highlightFrame_; }
    controls::ProgressBar* progressBar() const { return progressBar_; }
    QStatusBar* StatusBar() const { return statusBar_; }
    QLabel* StatusPanel(int n) const { return n == 1 ? messagePanel_ : pointerPanel_; }
    ToolWindow* toolWindow() const { return toolWindow_; }
    PreviewSurface* Surface() const { return surface_.get(); }

protected:
    void closeEvent(QCloseEvent* event) override;
    void resizeEvent(QResizeEvent* event) override;

private:
    void initialize(const QString& programFolder);
    void loadDesigns();
    void SetButtonEnabled(int ButtonIndex, bool enabled);
    void onSkinColorChosen(int index);
    void onSelectChosen(int index);
    // Steps after the dialog: tool window, its place, PrepareEditor, buttons.
    void ShowThemeView();
    void PlaceToolWindow();
    void ShowStartView();
    void UnloadToolWindow();
    void NewPreview();
    void StopDrawing();
    bool MayDiscardChanges();

    EditorState& state_;
    Dialogs& dialogs_;

    controls::McToolBar* toolBar_;
    QComboBox* selectChooser_;
    QComboBox* skinColorChooser_;
    mte::Workspace* workspace_;
    QLabel* versionLabel_;
    QLabel* creditLabel_;
    HighlightFrame* highlightFrame_;
    controls::ProgressBar* progressBar_;
    QStatusBar* statusBar_;
    QLabel* messagePanel_;
    QLabel* pointerPanel_;

    TextureCache textures_;
    std::unique_ptr<PreviewSurface> surface_;
    std::unique_ptr<Renderer> renderer_;
    QPointer<ToolWindow> toolWindow_;
};

} // namespace mte
