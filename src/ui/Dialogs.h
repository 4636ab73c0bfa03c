// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include <QString>
#include <QStringList>
#include <cstdint>
#include <optional>

namespace mte {

// Every question, message, input box and file or colour dialog of the
// editor goes through this interface: the windows use Qt's dialogs behind
// it, and tests answer through a scripted implementation without a modal loop.
class Dialogs {
public:
    enum class Icon { None, Information, Question, Exclamation, Critical };
    enum class Buttons { Ok, YesNo, OkCancel };
    enum class Answer { Ok, Cancel, Yes, No };

    virtual ~Dialogs() = default;

    // defaultButton is the answer Enter gives: the first button unless a
    // question that destroys something makes it No.
    virtual Answer messageBox(const QString& text, const QString& title, Buttons buttons, Icon icon,
        Answer defaultButton = Answer::Ok)
        = 0;
    // Empty optional when cancelled.
    virtual std::optional<QString> inputBox(
        const QString& prompt, const QString& title, const QString& defaultText = {})
        = 0;
    // Filter in the game's form ("Name (*.a)|*.a;*.b"); returns the chosen full
    // path, empty when cancelled.
    virtual QString openFile(const QString& filter, const QString& initialFolder, const QString& initialName)
        = 0;
    // Colour as drawing colour (red + 256 green + 65536 blue); empty when cancelled.
    virtual std::optional<std::uint32_t> chooseColor(std::uint32_t initial) = 0;
    // A question with buttons of its own; the index of the button chosen,
    // -1 when the box was closed. The last button is the cautious one, which
    // Escape and the close box give; Enter gives defaultButton (the last one
    // when -1).
    virtual int choose(const QString& text, const QString& title, const QStringList& buttons, Icon icon,
        int defaultButton = -1)
        = 0;
};

} // namespace mte
