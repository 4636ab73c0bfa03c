// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include "Dialogs.h"

#include <QPointer>
#include <QWidget>

namespace mte {

// Dialogs through Qt's message box, input dialog, file and colour dialogs.
class QtDialogs : public Dialogs {
public:
    explicit QtDialogs(QWidget* parent = nullptr);

    // The window the dialogs are centred on and modal to.
    void setParentWindow(QWidget* parent) { parent_ = parent; }

    Answer messageBox(const QString& text, const QString& title, Buttons buttons, Icon icon,
        Answer defaultButton = Answer::Ok) override;
    std::optional<QString> inputBox(
        const QString& prompt, const QString& title, const QString& defaultText) override;
    QString openFile(
        const QString& filter, const QString& initialFolder, const QString& initialName) override;
    std::optional<std::uint32_t> chooseColor(std::uint32_t initial) override;
    int choose(const QString& text, const QString& title, const QStringList& buttons, Icon icon,
        int defaultButton = -1) override;

private:
    QPointer<QWidget> parent_;
};

// A filter in the game's form, "Name (*.a,*.b)|*.a;*.b|Other|*.c", as Qt
// writes it: "Name (*.a *.b);;Other (*.c)".
QString qtFileFilter(const QString& filter);

} // namespace mte
