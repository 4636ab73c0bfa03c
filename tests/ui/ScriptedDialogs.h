// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include "ui/Dialogs.h"

#include <QList>
#include <QString>
#include <QStringList>
#include <deque>

namespace mte::test {

// Answers every dialog from a script and records what was asked. A dialog
// with no scripted answer is answered as cancelled (No for a Yes/No box).
class ScriptedDialogs : public Dialogs {
public:
    struct Asked {
        QString kind; // "MessageBox", "InputBox", "OpenFile", "ChooseColor", "Choose"
        QString text; // message, prompt or filter
        QString title; // title, or initial folder for OpenFile
        Buttons buttons = Buttons::Ok;
        Icon icon = Icon::None;
        QStringList choices = {}; // the buttons of a Choose
        Answer defaultButton = Answer::Ok; // of a MessageBox
        int defaultChoice = -1; // of a Choose
    };

    std::deque<Answer> answers;
    std::deque<std::optional<QString>> inputs;
    std::deque<QString> files;
    std::deque<std::optional<std::uint32_t>> colors;
    std::deque<QString> chosen; // button captions; none scripted closes the box
    QList<Asked> asked;

    Answer messageBox(const QString& text, const QString& title, Buttons buttons, Icon icon,
        Answer defaultButton = Answer::Ok) override
    {
        asked.append({ QStringLiteral("MessageBox"), text, title, buttons, icon, {}, defaultButton });
        return next(answers,
            buttons == Buttons::YesNo ? Answer::No : (buttons == Buttons::Ok ? Answer::Ok : Answer::Cancel));
    }

    std::optional<QString> inputBox(const QString& prompt, const QString& title, const QString&) override
    {
        asked.append({ QStringLiteral("InputBox"), prompt, title });
        return next(inputs, std::optional<QString> {});
    }

    QString openFile(const QString& filter, const QString& initialFolder, const QString&) override
    {
        asked.append({ QStringLiteral("OpenFile"), filter, initialFolder });
        return next(files, QString());
    }

    std::optional<std::uint32_t> chooseColor(std::uint32_t) override
    {
        asked.append({ QStringLiteral("ChooseColor"), {}, {} });
        return next(colors, std::optional<std::uint32_t> {});
    }

    int choose(const QString& text, const QString& title, const QStringList& buttons, Icon icon,
        int defaultButton = -1) override
    {
        asked.append(
            { QStringLiteral("Choose"), text, title, Buttons::Ok, icon, buttons, Answer::Ok, defaultButton });
        return int(buttons.indexOf(next(chosen, QString())));
    }

private:
    template <typename T> static T next(std::deque<T>& script, T fallback)
    {
        if (script.empty())
            return fallback;
        T value = script.front();
        script.pop_front();
        return value;
    }
};

} // namespace mte::test
