// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include "preview/ElementDrag.h"
#include "preview/ElementMap.h"

#include <QElapsedTimer>
#include <QObject>
#include <QPoint>
#include <QRect>
#include <QTimer>
#include <functional>

class QKeyEvent;
class QMouseEvent;

namespace mte {

class EditOverlay;
struct EditorState;
class HighlightFrame;
class Renderer;
class ThemeDocument;
class Workspace;

// Pointing at the preview: a click chooses the element under the pointer,
// a button rather than its text (Alt+click or a second click on the spot
// steps on: to the text, then to what lies below). A press inside the chosen
// element drags it, whatever lies on top; elsewhere a press chooses and
// drags what it chose. The handles resize, the arrow keys nudge, Ctrl snaps,
// Escape gives up a drag. Each change is one step of the document's history,
// written on release; while dragging, the renderer draws the element at its
// new place from values that are not written yet. Names are the tag list's,
// as the file writes them.
class PreviewEditor : public QObject {
    Q_OBJECT
public:
    // What the editor needs of the main window.
    struct Host {
        std::function<Renderer*()> renderer;
        std::function<void()> drawScreen;
        // A redraw that only moved or resized the dragged element.
        std::function<void()> drawMoved;
        std::function<void()> showHighlight;
        std::function<void(const QString&)> showPosition;
    };

    PreviewEditor(EditorState& state, ThemeDocument& document, Workspace& workspace, HighlightFrame& frame,
        EditOverlay& overlay, Host host);

    // Shows the chosen element's handles again (after a redraw or a choice).
    void showHandles();
    // A drag is under way (past its threshold): the status line shows the
    // dragged values rather than the pointer.
    bool dragging() const { return drag_ == Drag::Active; }

protected:
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    struct Values {
        int x = 0, y = 0, w = 0, h = 0;
    };

    void press(const QMouseEvent& event);
    void move(const QMouseEvent& event);
    void release();
    bool key(const QKeyEvent& event);
    void hover(QPoint point);

    const ElementMap* map() const;
    const DrawnElement* chosenElement() const;
    // The tag as the tag list writes it (the drawing may spell it otherwise).
    QString listedName(const QString& tag) const;
    bool choose(const QString& tag);
    void startMove(const QString& tag, QPoint point);
    Values fileValues(const QString& tag) const;
    // The values a drag to point gives, with the frame they draw.
    std::pair<Values, QRect> dragged(QPoint point, Qt::KeyboardModifiers modifiers);
    void preview(const Values& values, const QRect& frame);
    void cancelDrag();
    void drawDragged();
    // The dragged values in the status line.
    void showValues(const Values& values);
    bool write(const QString& text, const QString& tag, const Values& values, int mergeId = -1);

    EditorState& state_;
    ThemeDocument& document_;
    Workspace& workspace_;
    HighlightFrame& frame_;
    EditOverlay& overlay_;
    Host host_;

    // Stepping through the elements under one spot: what the last click
    // there could choose, in turn, and what a click chooses on release.
    QPoint lastClick_ { -100, -100 };
    QStringList lastPicks_;
    QString pickOnRelease_;

    // The drag under way.
    enum class Drag { None, Pending, Active };
    Drag drag_ = Drag::None;
    Handle handle_ = Handle::None;
    QString dragTag_;
    QPoint dragStart_;
    QRect startFrame_;
    Values startValues_;
    Values dragValues_;
    QTimer redraw_; // the frame's end, for a move that came within it
    QElapsedTimer clock_;
    bool pictured_ = false; // the drag has drawn a picture
    qint64 pictureAt_ = 0; // on clock_, when the last picture began
    qint64 drawNs_ = 0; // what it took
};

} // namespace mte
