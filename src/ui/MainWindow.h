// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include "EditorHost.h"
#include "preview/RenderHost.h"
#include "preview/TextureCache.h"

#include <QElapsedTimer>
#include <QPoint>
#include <QPointer>
#include <QWidget>
#include <cstdint>
#include <memory>
#include <optional>

class QAction;
class QComboBox;
class QLabel;
class QStatusBar;

namespace mte {

namespace controls {
class McToolBar;
class ProgressBar;
} // namespace controls

class Dialogs;
struct EditorState;
enum class PreviewLook;
class ThemeDocument;
struct ThemeChoice;
class ToolWindow;
class CheckWindow;
class EditOverlay;
class ElementMap;
class FindCommands;
class HighlightFrame;
class PreviewEditor;
class PreviewSurface;
class Renderer;
class Workspace;

// The main window: toolbar (Open, Save, Close, Background Color, Undo,
// Redo), the preview with its two choosers, the progress strip and the
// status bar. It hosts the renderer, serves the tool window and the open
// dialog, and shows the document's unsaved state.
class MainWindow : public QWidget, public EditorHost, public RenderHost {
    Q_OBJECT
public:
    // The toolbar's buttons by their index.
    enum class ToolButton { Open = 1, Save, Close, BackgroundColor, Undo, Redo, Check, GameLook, NewTheme };

    static constexpr int ClientWidth = 800;
    static constexpr int ClientHeight = 650;

    // programFolder holds (or will hold) config.ini.
    MainWindow(EditorState& state, ThemeDocument& document, Dialogs& dialogs, const QString& programFolder,
        QWidget* parent = nullptr);
    ~MainWindow() override;

    // Toolbar commands.
    void onToolBarClicked(int buttonIndex);
    void open();
    void save();
    // Close of the toolbar; false when the author kept the theme open.
    bool closeTheme();
    // The end of the program asked from outside (a signal): nothing is
    // asked; unsaved edits stay on disk for recovery, else nothing remains.
    void endWithoutAsking();
    void chooseBackgroundColor();
    // New Theme (Ctrl+Shift+N): the dialog that makes a new theme from the
    // open one, or a new skin of it from the open skin.
    void newFromThis();
    // What that dialog makes; empty when made, else why not. The new theme
    // is opened with the open skin's copy, the new skin is listed by Open.
    QString makeNewTheme(const QString& name);
    QString makeNewSkin(const QString& name, const QString& color);

    // Command line: the game folder, stored in config.ini.
    void useGameDirectory(const QString& folder);
    // Command line: opens a theme as if the open dialog had been confirmed
    // with these names (after the game-folder steps). Names must be listed
    // in the game folder. False, with the reason in why, when they are not;
    // false with why empty when the author cancelled a question of Open.
    bool openTheme(
        const QString& theme, const QString& skin, const QString& language, QString* why = nullptr);

    // Opens choice through the document, asking what it has to ask. A
    // refusal changes nothing; it goes into why, or into a message box
    // when why is not given (a cancel leaves why empty).
    bool openChoice(const ThemeChoice& choice, QString* why = nullptr);

    // Ctrl+Z and Ctrl+Shift+Z / Ctrl+Y; the tool window shares them.
    QAction* undoAction() const { return undoAction_; }
    QAction* redoAction() const { return redoAction_; }
    // The command of a toolbar button with its keys (Open Ctrl+O, Save
    // Ctrl+S, Close Ctrl+W, Background Color Ctrl+B, Undo, Redo), and Quit
    // (Ctrl+Q); both windows take them.
    QAction* action(ToolButton button) const;
    QAction* quitAction() const { return quitAction_; }
    // The findings of the open theme (F7); made at the first showing.
    CheckWindow* checkWindow() const;
    void showCheckWindow();
    // Find (Ctrl+F), F3 and Shift+F3, and the find window.
    FindCommands* findCommands() const { return findCommands_; }

    // Status bar panel 2: the pointer over the preview, shown 1-based.
    void showPointer(std::int16_t x, std::int16_t y);

    // EditorHost
    void drawScreen() override;
    void showHighlight() override;
    void hideVersionLabels() override;
    void relistSelects() override;
    void fillSkinColorChooser(const QStringList& names) override;
    void yield() override;
    Dialogs& dialogs() override { return dialogs_; }

    // RenderHost
    void setProgressValue(int value) override;
    int progressValue() const override;
    void setProgressText(const QString& text) override;
    void setProgressVisible(bool visible) override;
    void clearSelectChooser() override;
    void addSelectEntry(const QString& text) override;
    void setSelectChosen(int index) override;
    void setSelectChooserVisible(bool visible) override;

    // Controls, for the windows that work with this one and for checks.
    controls::McToolBar* toolBar() const { return toolBar_; }
    QComboBox* skinColorChooser() const { return skinColorChooser_; }
    QComboBox* selectChooser() const { return selectChooser_; }
    mte::Workspace* workspace() const { return workspace_; }
    QLabel* versionLabel() const { return versionLabel_; }
    QLabel* creditLabel() const { return creditLabel_; }
    HighlightFrame* highlightFrame() const { return highlightFrame_; }
    EditOverlay* editOverlay() const { return editOverlay_; }
    // What the last finished drawing pass put where; none before the first.
    const ElementMap* elementMap() const;
    // The preview's renderer; none before the first Open.
    const Renderer* renderer() const { return renderer_.get(); }
    controls::ProgressBar* progressBar() const { return progressBar_; }
    QStatusBar* statusBar() const { return statusBar_; }
    QLabel* statusPanel(int n) const { return n == 1 ? messagePanel_ : pointerPanel_; }
    ToolWindow* toolWindow() const { return toolWindow_; }
    PreviewSurface* surface() const { return surface_.get(); }

protected:
    void closeEvent(QCloseEvent* event) override;
    void resizeEvent(QResizeEvent* event) override;
    void moveEvent(QMoveEvent* event) override;

private:
    void initialize(const QString& programFolder);
    void loadDesigns();
    void setButtonEnabled(ToolButton button, bool enabled);
    void showHistoryButtons();
    void makeActions();
    // A tooltip naming the action's first key: "Open (Ctrl+O)".
    QString tipWithKey(const QString& tip, const QAction* action) const;
    void onSkinColorChosen(int index);
    // The look the preview draws by: kept for the next start, said in the
    // status line, shown by the toolbar button.
    void useLook(PreviewLook look, bool announce);
    void onSelectChosen(int index);
    void fitSelectChooser();
    // Steps after the dialog: tool window, its place, prepareEditor, buttons.
    void showThemeView();
    void placeToolWindow();
    void showStartView();
    void unloadToolWindow();
    void newPreview();
    void stopDrawing();
    // drawScreen; moved: only the dragged element moved or changed its size.
    void drawPicture(bool moved);
    // Puts what a pass says of its progress on the strip.
    void showProgress();
    bool mayDiscardChanges();
    void updateCaption();
    void onModifiedChanged(bool modified);

    EditorState& state_;
    ThemeDocument& document_;
    Dialogs& dialogs_;
    QAction* undoAction_;
    QAction* redoAction_;
    QAction* openAction_;
    QAction* saveAction_;
    QAction* closeAction_;
    QAction* backgroundAction_;
    QAction* quitAction_;
    QAction* checkAction_;
    QAction* gameLookAction_;
    QAction* newThemeAction_;
    QPointer<CheckWindow> checkWindow_;
    FindCommands* findCommands_;
    bool placeToolWindowOnMove_ = false;
    std::optional<QPoint> toolWindowPlace_; // where the last tool window was, for the next
    static constexpr int FrameInterval = 16; // milliseconds
    QElapsedTimer sinceYield_;
    bool redrawAsked_ = false; // during the pass's yields
    struct {
        int value = 0;
        QString text;
        bool visible = false;
    } progress_; // what the pass says; the strip shows it when it can be seen

    controls::McToolBar* toolBar_;
    QComboBox* selectChooser_;
    QComboBox* skinColorChooser_;
    mte::Workspace* workspace_;
    QLabel* versionLabel_;
    QLabel* creditLabel_;
    HighlightFrame* highlightFrame_;
    EditOverlay* editOverlay_;
    PreviewEditor* previewEditor_;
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
