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
    void SetParentWindow(QWidget* parent) { parent_ = parent; }

    Answer MessageBox(const QString& text, const QString& title, Buttons buttons, Icon icon) override;
    std::optional<QString> InputBox(const QString& prompt, const QString& title, const QString& defaultText) override;
    QString OpenFile(const QString& filter, const QString& initialFolder, const QString& initialName) override;
    std::optional<std::uint32_t> ChooseColor(std::uint32_t initial) override;

private:
    QPointer<QWidget> parent_;
};

// A filter in the game's form, "Name (*.a,*.b)|*.a;*.b|Other|*.c", as Qt
// writes it: "Name (*.a *.b);;Other (*.c)".
QString QtFileFilter(const QString& filter);

} // namespace mte
