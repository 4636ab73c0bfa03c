// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include <QAccessibleWidget>
#include <QPointer>

namespace mte::controls {

class McToolBar;

// What screen readers and other assistive tools see of the painted toolbar:
// a tool bar whose children are its buttons, each with its tooltip (or
// caption) as name, the button role, its enabled and pressed states and its
// place, and a press action.
class McToolBarAccessible : public QAccessibleWidget {
public:
    explicit McToolBarAccessible(McToolBar* bar);
    ~McToolBarAccessible() override;

    int childCount() const override;
    QAccessibleInterface* child(int index) const override;
    int indexOfChild(const QAccessibleInterface* child) const override;
    QAccessibleInterface* childAt(int x, int y) const override;

    McToolBar* bar() const;

    // Made known to the accessibility framework once per program.
    static void install();

private:
    mutable QList<QAccessible::Id> children_; // one per button index, made on first use
};

} // namespace mte::controls
