// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include <QObject>
#include <QString>

namespace mte {

struct EditorState;

// The line the main window's status bar shows: "[" time "] " message, as
// showStatus and showFailure set it.
class StatusLine : public QObject {
    Q_OBJECT
public:
    using QObject::QObject;

    const QString& text() const { return text_; }
    void setText(const QString& text)
    {
        text_ = text;
        emit changed(text_);
    }

signals:
    void changed(const QString& text);

private:
    QString text_;
};

// Sets the status line to "[" time of day "] " message.
void showStatus(EditorState& state, const QString& message);

// What failed, each with its conventional text ("Error while writing tempfile [").
enum class Failure {
    ReadingTags,
    ReadingColors,
    ReadingValue,
    ReadingSettings,
    EditingValue,
    WritingTempfile,
    WritingSettings,
    AddingColors,
    SavingFiles,
    SavingTemporaryFiles,
    DrawingHighlight,
};
QString failureText(Failure failure);

// The conventional failure line: the failure's text + description + "]".
void showFailure(EditorState& state, Failure failure, const QString& description);

} // namespace mte
