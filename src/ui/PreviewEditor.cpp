// SPDX-License-Identifier: GPL-3.0-or-later
#include "PreviewEditor.h"

#include "EditOverlay.h"
#include "HighlightFrame.h"
#include "Workspace.h"
#include "core/EditorState.h"
#include "core/IniFile.h"
#include "core/Numbers.h"
#include "core/ThemeDocument.h"
#include "preview/PreviewSurface.h"
#include "preview/Renderer.h"

#include <QKeyEvent>
#include <QMouseEvent>

namespace mte {

namespace {

// Lets the user choose, move, resize and nudge theme elements directly in the preview. The
// workspace's events arrive in eventFilter: a press finds a handle or element and leaves a drag
// pending, a move past the threshold makes it active, and release either chooses what was clicked
// or writes the new values. During a drag the values live only in the renderer's overrides and
// pictures are limited to about one a frame. Changes to the document go through write alone, after
// a drag or for an arrow key.
constexpr int DragThreshold = 3; // pixels before a press becomes a drag
constexpr qint64 FrameNs = 16'666'667; // one frame at 60 Hz
// A move this much short of a frame after the last picture counts as a
// frame later: the pointer's own rate wavers by that much, and waiting for
// it would put each picture a little further behind its move.
constexpr qint64 JitterNs = 2'000'000;
// Goes along with each nudge's edit; a drag's edit passes no id.
constexpr int NudgeMergeId = 1;

// Clamped while still 64 bits wide, so a huge number ends at 32767 instead of wrapping in the
// cast; 40000 also gives 32767.
int intValue(const QString& text)
{
    return static_cast<int>(std::clamp<std::int64_t>(roundHalfEven(leadingNumber(text)), -32768, 32767));
}

} // namespace

PreviewEditor::PreviewEditor(EditorState& state, ThemeDocument& document, Workspace& workspace,
    HighlightFrame& frame, EditOverlay& overlay, Host host)
    : QObject(&workspace)
    , state_(state)
    , document_(document)
    , workspace_(workspace)
    , frame_(frame)
    , overlay_(overlay)
    , host_(std::move(host))
{
    // Without focus the workspace would get no key events, and arrow keys and Escape would not
    // reach key.
    workspace.setFocusPolicy(Qt::ClickFocus);
    workspace.installEventFilter(this);
    redraw_.setSingleShot(true);
    redraw_.setTimerType(Qt::PreciseTimer);
    connect(&redraw_, &QTimer::timeout, this, [this] {
        if (drag_ == Drag::Active)
            drawDragged();
    });
    // Started once and left running; pictureAt_ is a reading of this clock, so restarting it would
    // upset the frame timing.
    clock_.start();
}

bool PreviewEditor::eventFilter(QObject* watched, QEvent* event)
{
    // press and hover use map() without testing it and rely on this check. Mouse events are
    // watched but still passed on; only keys that key handles are kept from the workspace.
    if (watched != &workspace_ || !document_.isOpen() || !map())
        return QObject::eventFilter(watched, event);
    switch (event->type()) {
    case QEvent::MouseButtonPress: {
        const auto& mouse = static_cast<const QMouseEvent&>(*event);
        if (mouse.button() == Qt::LeftButton)
            press(mouse);
        break;
    }
    case QEvent::MouseMove: {
        const auto& mouse = static_cast<const QMouseEvent&>(*event);
        // A move event names no single button, so the held buttons have to be asked for.
        if (mouse.buttons() & Qt::LeftButton)
            move(mouse);
        else
            hover(mouse.position().toPoint());
        break;
    }
    case QEvent::MouseButtonRelease:
        if (static_cast<const QMouseEvent&>(*event).button() == Qt::LeftButton)
            release();
        break;
    case QEvent::KeyPress:
        if (key(static_cast<const QKeyEvent&>(*event)))
            return true;
        break;
    default:
        break;
    }
    return QObject::eventFilter(watched, event);
}

const ElementMap* PreviewEditor::map() const
{
    const Renderer* renderer = host_.renderer();
    return renderer ? &renderer->elementMap() : nullptr;
}

// Null when nothing is chosen, when there is no renderer and when the chosen tag is not drawn, so
// callers must test it.
const DrawnElement* PreviewEditor::chosenElement() const
{
    const QString& tag = document_.selection().tag();
    return tag.isEmpty() || !map() ? nullptr : map()->find(tag);
}

// Gives a drawn tag the spelling of the listing: "button1" becomes "Button1" if the list has "
// Button1 ". A tag that is not listed comes back unchanged.
QString PreviewEditor::listedName(const QString& tag) const
{
    for (const QString& listed : state_.listing.tags()) {
        if (listed.trimmed().compare(tag.trimmed(), Qt::CaseInsensitive) == 0)
            return listed.trimmed();
    }
    return tag;
}

bool PreviewEditor::choose(const QString& tag)
{
    if (!document_.isOpen())
        return false;
    // Choosing the chosen tag again would read it anew and close its editor.
    if (!document_.selection().isTag(tag)) {
        // The tool window shows the choice, or takes it back when its list has no such tag.
        document_.selection().setTag(tag);
        // Asked again because setTag may not have held; callers start a drag only after true.
        if (!document_.selection().isTag(tag))
            return false;
    }
    showHandles();
    return true;
}

// Reads the theme file, not the renderer's overrides, so in the middle of a drag it still gives
// the values from before it.
PreviewEditor::Values PreviewEditor::fileValues(const QString& tag) const
{
    const auto value = [&](const char* key) {
        return intValue(readIni(tag, QLatin1String(key), QString(), state_.files.theme()));
    };
    return { value("X"), value("Y"), value("W"), value("H") };
}

void PreviewEditor::showHandles()
{
    const DrawnElement* chosen = chosenElement();
    // An empty rectangle stands for no handles; preview tests for it through handlesFrame.
    overlay_.showHandles(chosen && chosen->resizable ? chosen->rect.toAlignedRect() : QRect());
}

void PreviewEditor::press(const QMouseEvent& event)
{
    const QPoint point = event.position().toPoint();
    workspace_.setFocus(Qt::MouseFocusReason);
    drag_ = Drag::None;
    pickOnRelease_.clear();

    // A handle of the chosen element resizes it.
    if (const DrawnElement* chosen = chosenElement(); chosen && chosen->movable && chosen->resizable) {
        // Handles are tried before the elements under the pointer, so one that lies over another
        // element still resizes the chosen one. A point inside the frame but on no handle goes on
        // to the picking below.
        const Handle handle = handleAt(chosen->rect.toAlignedRect(), point, true);
        if (handle != Handle::None && handle != Handle::Move) {
            handle_ = handle;
            dragTag_ = listedName(chosen->tag);
            startFrame_ = chosen->rect.toAlignedRect();
            dragStart_ = point;
            startValues_ = fileValues(dragTag_);
            drag_ = Drag::Pending;
            return;
        }
    }

    QStringList picks;
    for (const qsizetype pick : map()->picksAt(point))
        picks.append(listedName(map()->elements().at(pick).tag));
    if (picks.isEmpty()) {
        // Forgotten so that the next click on an element counts as a new spot.
        lastPicks_.clear();
        return; // the choice stays
    }
    // Clicks step through a stack only while the pointer stays within 2 pixels and the same
    // elements lie under it.
    const bool sameSpot = (point - lastClick_).manhattanLength() <= 2 && picks == lastPicks_;
    lastClick_ = point;
    lastPicks_ = picks;
    qsizetype chosenPick = -1;
    for (qsizetype i = 0; i < picks.size() && chosenPick < 0; ++i) {
        if (document_.selection().isTag(picks.at(i)))
            chosenPick = i;
    }
    // With A, B and C under the pointer and B chosen this gives C; with C chosen it wraps round to
    // A; with none of them chosen it gives A.
    const QString next = picks.at(chosenPick < 0 ? 0 : (chosenPick + 1) % picks.size());

    if (event.modifiers() & Qt::AltModifier) {
        // Alt steps on at once, and a drag moves what it stepped to.
        const QString below = chosenPick < 0 ? picks.at(1 % picks.size()) : next;
        if (choose(below))
            startMove(below, point);
        return;
    }
    // A click without a drag chooses on release: the next at the same spot,
    // else the topmost. A press inside the chosen element drags it.
    pickOnRelease_ = sameSpot ? next : picks.first();
    const DrawnElement* chosen = chosenElement();
    const QString chosenTag = chosen ? listedName(chosen->tag) : QString();
    // Allows dragging a chosen element that lies beneath others; the pick above is made only if no
    // drag follows.
    if (chosen && chosen->movable && map()->frameOf(chosenTag).contains(point)) {
        startMove(chosenTag, point);
        return;
    }
    if (sameSpot) {
        // The next one is chosen on release; a drag moves what is chosen.
        if (chosenPick >= 0)
            startMove(picks.at(chosenPick), point);
        return;
    }
    // At a new spot the topmost is chosen on the press itself, so one gesture can choose and drag
    // it. The pick on release then finds it chosen already.
    if (choose(picks.first()))
        startMove(picks.first(), point);
}

void PreviewEditor::startMove(const QString& tag, QPoint point)
{
    const DrawnElement* element = map()->find(tag);
    // drag_ stays None for an element that cannot move, so the moves that follow are ignored.
    if (!element || !element->movable)
        return;
    handle_ = Handle::Move;
    dragTag_ = tag;
    startFrame_ = map()->frameOf(tag).toAlignedRect();
    dragStart_ = point;
    startValues_ = fileValues(dragTag_);
    drag_ = Drag::Pending;
}

// Works from the start of the drag each time, not from the last move, so nothing adds up along the
// way. Values and frame are changed by the same difference: from X=40 and a frame at 100, a move
// of 5 gives X=45 and 105.
std::pair<PreviewEditor::Values, QRect> PreviewEditor::dragged(QPoint point, Qt::KeyboardModifiers modifiers)
{
    QPoint delta = point - dragStart_;
    Values values = startValues_;
    if (handle_ == Handle::Move) {
        if (modifiers & Qt::ControlModifier) {
            QList<QRectF> others;
            for (const DrawnElement& element : map()->elements()) {
                // The dragged element is left out, or it would snap to its own old place.
                if (element.tag.compare(dragTag_, Qt::CaseInsensitive) != 0)
                    others.append(element.rect);
            }
            const SnappedMove snapped
                = snapMove(startFrame_, delta, others, QSize(PreviewSurface::Width, PreviewSurface::Height));
            delta = snapped.delta;
            overlay_.setGuides(snapped.guideX, snapped.guideY);
        } else {
            // Takes the guides away at the first move after Ctrl is let go.
            overlay_.setGuides(std::nullopt, std::nullopt);
        }
        values.x += delta.x();
        values.y += delta.y();
        return { values, startFrame_.translated(delta) };
    }
    const QRect frame = resizedFrame(startFrame_, handle_, delta, modifiers & Qt::ShiftModifier);
    // Only the differences reach the values. If the frame goes from left 100 and width 80 to left
    // 110 and width 70, X grows by 10, W shrinks by 10, and Y and H stay.
    values.x += frame.left() - startFrame_.left();
    values.y += frame.top() - startFrame_.top();
    values.w += frame.width() - startFrame_.width();
    values.h += frame.height() - startFrame_.height();
    return { values, frame };
}

void PreviewEditor::move(const QMouseEvent& event)
{
    if (drag_ == Drag::None)
        return;
    const QPoint point = event.position().toPoint();
    if (drag_ == Drag::Pending) {
        // The distance is the sum of both directions: 1 and 1 keeps waiting, 2 and 1 starts the
        // drag. dragStart_ is kept, so these first pixels count in the move.
        if ((point - dragStart_).manhattanLength() < DragThreshold)
            return;
        drag_ = Drag::Active;
    }
    const auto [values, frame] = dragged(point, event.modifiers());
    preview(values, frame);
}

void PreviewEditor::preview(const Values& values, const QRect& frame)
{
    dragValues_ = values;
    if (Renderer* renderer = host_.renderer()) {
        renderer->setOverride(dragTag_, QStringLiteral("X"), QString::number(values.x));
        renderer->setOverride(dragTag_, QStringLiteral("Y"), QString::number(values.y));
        // A move leaves the size alone, so W and H are overridden only when resizing.
        if (handle_ != Handle::Move) {
            renderer->setOverride(dragTag_, QStringLiteral("W"), QString::number(values.w));
            renderer->setOverride(dragTag_, QStringLiteral("H"), QString::number(values.h));
        }
    }
    // The frame follows at once; the picture, with the values in the
    // status line, at the next frame.
    frame_.showMark({ Highlight::Kind::Frame, double(frame.left()), double(frame.top()),
        double(frame.width()), double(frame.height()) });
    // While moving, handles follow only if they were shown before; an element that cannot be
    // resized gets none.
    if (handle_ != Handle::Move || !overlay_.handlesFrame().isEmpty())
        overlay_.showHandles(frame);
    // A move is drawn at once when a frame has passed since the last
    // picture began, else at that frame's end: at most one picture a frame,
    // and none later than a frame after its move.
    if (redraw_.isActive())
        return;
    const qint64 since = clock_.nsecsElapsed() - pictureAt_;
    // Else begun so that the picture is shown by the frame's end.
    const qint64 wait = FrameNs - std::min(drawNs_, FrameNs / 2) - since;
    if (!pictured_ || since >= FrameNs - JitterNs || wait <= 0)
        drawDragged();
    else
        redraw_.start(int((wait + 999'999) / 1'000'000));
}

void PreviewEditor::drawDragged()
{
    redraw_.stop();
    pictured_ = true;
    // Taken before drawing, so frames are counted from the start of one picture to the next;
    // drawNs_ below is what this one took.
    pictureAt_ = clock_.nsecsElapsed();
    showValues(dragValues_);
    host_.drawMoved();
    drawNs_ = clock_.nsecsElapsed() - pictureAt_;
}

void PreviewEditor::showValues(const Values& values)
{
    host_.showPosition(handle_ == Handle::Move
            ? QStringLiteral("X=%1 Y=%2").arg(values.x).arg(values.y)
            : QStringLiteral("X=%1 Y=%2 W=%3 H=%4").arg(values.x).arg(values.y).arg(values.w).arg(values.h));
}

void PreviewEditor::release()
{
    // Both are reset before anything else, so whatever choose or write sets off finds no drag
    // under way.
    const Drag drag = std::exchange(drag_, Drag::None);
    const QString pick = std::exchange(pickOnRelease_, QString());
    if (drag != Drag::Active) {
        if (!pick.isEmpty())
            choose(pick);
        return;
    }
    redraw_.stop();
    // Makes the first move of the next drag draw at once.
    pictured_ = false;
    if (Renderer* renderer = host_.renderer())
        renderer->clearOverrides();
    overlay_.setGuides(std::nullopt, std::nullopt);
    showValues(dragValues_); // also of a last move that waited for its frame
    // The overrides are gone by now, so any drawing shows the values in the document. If write
    // returns false, drawScreen replaces the picture made during the drag.
    const QString text
        = (handle_ == Handle::Move ? QStringLiteral("Move ") : QStringLiteral("Resize ")) + dragTag_;
    // The document's change notice draws the element at its new place.
    if (!write(text, dragTag_, dragValues_))
        host_.drawScreen();
    showHandles();
}

void PreviewEditor::cancelDrag()
{
    // A pending drag has not changed the status line, so only an active one needs its first values
    // put back.
    if (drag_ == Drag::Active)
        showValues(startValues_);
    drag_ = Drag::None;
    // The button is still down; with no drag and no pick left, its release will do nothing.
    pickOnRelease_.clear();
    redraw_.stop();
    pictured_ = false;
    if (Renderer* renderer = host_.renderer())
        renderer->clearOverrides();
    overlay_.setGuides(std::nullopt, std::nullopt);
    // The drag wrote nothing, so without the overrides this draws the element where it began.
    host_.drawScreen();
    host_.showHighlight();
    showHandles();
}

bool PreviewEditor::write(const QString& text, const QString& tag, const Values& values, int mergeId)
{
    const Values old = fileValues(tag);
    return document_.edit(text, { tag, QStringLiteral("X") }, mergeId, [&](ThemeDocument::Recorder& change) {
        const auto put = [&](const char* key, int now, int before) {
            // An unchanged value counts as done and is not written, so a nudge to the right sets X
            // alone.
            return now == before
                || change.set(ThemeDocument::Part::Theme, tag, QLatin1String(key), QString::number(now)).ok;
        };
        // Stops at the first value that cannot be set and hands that failure to edit.
        return put("X", values.x, old.x) && put("Y", values.y, old.y) && put("W", values.w, old.w)
            && put("H", values.h, old.h);
    });
}

bool PreviewEditor::key(const QKeyEvent& event)
{
    // Also ends a press that has not become a drag; without either, Escape falls through and is
    // passed on.
    if (event.key() == Qt::Key_Escape && drag_ != Drag::None) {
        cancelDrag();
        return true;
    }
    int dx = 0;
    int dy = 0;
    switch (event.key()) {
    case Qt::Key_Left:
        dx = -1;
        break;
    case Qt::Key_Right:
        dx = 1;
        break;
    case Qt::Key_Up:
        dy = -1;
        break;
    case Qt::Key_Down:
        dy = 1;
        break;
    default:
        return false;
    }
    const DrawnElement* chosen = chosenElement();
    // Arrow keys are kept even when nothing can move. During a drag a nudge would change the file
    // while the drag still counts from the values read at its start.
    if (!chosen || !chosen->movable || drag_ != Drag::None)
        return true;
    const int step = event.modifiers() & Qt::ShiftModifier ? 10 : 1;
    const QString tag = listedName(chosen->tag);
    // Read anew for each key, so nudges add up: from X=40, Shift and Right give 50, then Left
    // gives 49.
    Values values = fileValues(tag);
    values.x += dx * step;
    values.y += dy * step;
    write(QStringLiteral("Nudge ") + tag, tag, values, NudgeMergeId);
    showHandles();
    return true;
}

void PreviewEditor::hover(QPoint point)
{
    const QList<qsizetype> hits = map()->hitsAt(point);
    if (hits.isEmpty()) {
        // Cleared so that the name of the last element does not linger over empty ground.
        workspace_.setToolTip(QString());
        return;
    }
    const DrawnElement& top = map()->elements().at(hits.first());
    workspace_.setToolTip(QStringLiteral("%1 (%2)").arg(listedName(top.tag), kindName(top.kind)));
}

} // namespace mte
