// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include "ScriptedDialogs.h"
#include "core/EditorState.h"
#include "core/Selection.h"
#include "core/TagKeys.h"
#include "ui/EditorHost.h"

#include <QStringList>
#include <functional>

namespace mte::test {

// Records the calls the tool window makes of the main window, with the
// tag geometry each highlight was shown for.
class FakeEditorHost : public EditorHost {
public:
    FakeEditorHost(const EditorState& state, const Selection& selection)
        : state_(state)
        , selection_(selection)
    {
    }

    QStringList calls;
    QStringList skinColorNames;
    QStringList highlights; // "tag x y" per showHighlight
    const TagKeys* keys = nullptr; // the tool window's, for the highlights
    ScriptedDialogs scripted;

    void drawScreen() override { calls.append(QStringLiteral("drawScreen")); }
    void showHighlight() override
    {
        calls.append(QStringLiteral("showHighlight"));
        const TagKeys shown = keys ? *keys : TagKeys {};
        highlights.append(selection_.tag() + QLatin1Char(' ') + shown.x + QLatin1Char(' ') + shown.y);
    }
    void relistSelects() override { }
    void hideVersionLabels() override { calls.append(QStringLiteral("hideVersionLabels")); }
    void fillSkinColorChooser(const QStringList& names) override
    {
        calls.append(QStringLiteral("fillSkinColorChooser"));
        skinColorNames = names;
    }
    std::function<void()> onYield; // runs at each yield, as the event loop would
    void yield() override
    {
        if (onYield)
            onYield();
    }
    Dialogs& dialogs() override { return scripted; }

private:
    const EditorState& state_;
    const Selection& selection_;
};

} // namespace mte::test
