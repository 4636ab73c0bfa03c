// SPDX-License-Identifier: GPL-3.0-or-later
#include "McToolBarAccessible.h"

#include "controls/McToolBar.h"

namespace mte::controls {

namespace {

// One button of the bar, by its 1-based index.
class ButtonAccessible : public QAccessibleInterface, public QAccessibleActionInterface {
public:
    ButtonAccessible(McToolBar* bar, int index)
        : bar_(bar)
        , index_(index)
    {
    }

    // The QPointer turns null once the bar is destroyed, and the index can exceed the count after
    // buttons are removed, so methods that read the button record check this first. If the count
    // grows again, the same object becomes valid again.
    bool isValid() const override { return bar_ && index_ <= bar_->buttonCount(); }
    QObject* object() const override { return nullptr; }
    QWindow* window() const override { return parent() ? parent()->window() : nullptr; }
    QAccessibleInterface* parent() const override { return QAccessible::queryAccessibleInterface(bar_); }
    QAccessibleInterface* child(int) const override { return nullptr; }
    int childCount() const override { return 0; }
    int indexOfChild(const QAccessibleInterface*) const override { return -1; }
    QAccessibleInterface* childAt(int, int) const override { return nullptr; }

    QString text(QAccessible::Text kind) const override
    {
        if (!isValid() || kind != QAccessible::Name)
            return {};
        const ToolbarButton& button = bar_->button(index_);
        // The tooltip wins over the caption as the name; a button with neither has an empty name.
        return button.toolTip.isEmpty() ? button.caption : button.toolTip;
    }
    void setText(QAccessible::Text, const QString&) override { }

    QAccessible::Role role() const override
    {
        // Every type other than Button is reported as a separator, which also leaves it without a
        // listed action in actionNames().
        return isValid() && bar_->button(index_).type != ToolbarButton::Type::Button ? QAccessible::Separator
                                                                                     : QAccessible::Button;
    }

    QAccessible::State state() const override
    {
        QAccessible::State state;
        if (!isValid()) {
            // Returns before button(index_) is read, since that index may no longer exist.
            state.invalid = true;
            return state;
        }
        const ToolbarButton& button = bar_->button(index_);
        state.disabled = !button.enabled || !bar_->isEnabled();
        state.pressed = button.pressed;
        state.focusable = true;
        // The hot index is shared by pointer and keyboard, so while the bar has focus this state
        // follows either of them.
        state.focused = bar_->hasFocus() && bar_->buttonIndex() == index_;
        state.invisible = button.inOverflow;
        return state;
    }

    QRect rect() const override
    {
        if (!isValid())
            return {};
        // No position exists when the row width is 0; the empty rectangle then contains no point,
        // so childAt() passes over this button.
        const auto position = bar_->getButtonPosition(index_, false);
        if (!position)
            return {};
        const QRect local(*position, QSize(bar_->buttonsWidth(), bar_->buttonsHeight()));
        return QRect(bar_->mapToGlobal(local.topLeft()), local.size());
    }

    void* interface_cast(QAccessible::InterfaceType type) override
    {
        return type == QAccessible::ActionInterface ? static_cast<QAccessibleActionInterface*>(this)
                                                    : nullptr;
    }

    QStringList actionNames() const override
    {
        return role() == QAccessible::Button ? QStringList { pressAction() } : QStringList {};
    }
    void doAction(const QString& name) override
    {
        // Emits the bar's signal directly, as its Space and Enter keys do, so no mousePressed or
        // mouseReleased comes with it.
        if (name == pressAction() && isValid() && bar_->button(index_).enabled)
            emit bar_->clicked(index_);
    }
    QStringList keyBindingsForAction(const QString&) const override { return {}; }

private:
    QPointer<McToolBar> bar_;
    int index_;
};

QAccessibleInterface* factory(const QString&, QObject* object)
{
    if (auto* bar = qobject_cast<McToolBar*>(object))
        return new McToolBarAccessible(bar);
    // A null result tells Qt to try its other factories for this object.
    return nullptr;
}

} // namespace

McToolBarAccessible::McToolBarAccessible(McToolBar* bar)
    : QAccessibleWidget(bar, QAccessible::ToolBar)
{
}

McToolBarAccessible::~McToolBarAccessible()
{
    // The registered interfaces live in Qt's accessibility cache, not in this list of ids, so they
    // must be deleted here or they would outlive the bar's interface.
    for (const QAccessible::Id id : std::as_const(children_))
        QAccessible::deleteAccessibleInterface(id);
}

McToolBar* McToolBarAccessible::bar() const
{
    return static_cast<McToolBar*>(widget());
}

int McToolBarAccessible::childCount() const
{
    return bar()->buttonCount();
}

QAccessibleInterface* McToolBarAccessible::child(int index) const
{
    if (index < 0 || index >= childCount())
        return nullptr;
    // Fills the list in order so that position i always holds button i + 1: on an empty list,
    // child(2) registers buttons 1, 2 and 3. The list never shrinks; entries beyond the current
    // count stay and report themselves invalid.
    while (children_.size() <= index)
        children_.append(
            QAccessible::registerAccessibleInterface(new ButtonAccessible(bar(), int(children_.size()) + 1)));
    return QAccessible::accessibleInterface(children_.at(index));
}

int McToolBarAccessible::indexOfChild(const QAccessibleInterface* child) const
{
    // Searches only the children made so far, without creating new ones.
    for (int i = 0; i < children_.size(); ++i) {
        if (QAccessible::accessibleInterface(children_.at(i)) == child)
            return i;
    }
    return -1;
}

QAccessibleInterface* McToolBarAccessible::childAt(int x, int y) const
{
    for (int i = 0; i < childCount(); ++i) {
        QAccessibleInterface* button = child(i);
        // Both the point and rect() are in screen coordinates.
        if (button && button->rect().contains(x, y))
            return button;
    }
    return nullptr;
}

void McToolBarAccessible::install()
{
    // The static initialiser runs once, so repeated calls to install() are harmless.
    static const bool installed = [] {
        QAccessible::installFactory(factory);
        return true;
    }();
    (void)installed;
}

} // namespace mte::controls
