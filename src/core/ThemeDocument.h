#pragma once

#include "FileStamp.h"
#include "ThemeSession.h"

#include <QByteArray>
#include <QDateTime>
#include <QLockFile>
#include <QObject>
#include <QString>
#include <QUndoStack>
#include <array>
#include <functional>
#include <memory>
#include <optional>

namespace mte {

class EditorState;
struct ByteSplice;

// The open theme: its three real files, their working copies and the history
// of every edit. While open it holds a lock beside each real file, so no
// second editor can work on the same files. The editor state's paths point at
// the working copies for everything that reads them; every change to a
// working copy goes through edit() as one step of the history, and the
// theme is changed exactly when the history is not where it was last saved.
class ThemeDocument : public QObject {
    Q_OBJECT
public:
    enum class Part { Theme = 0, Skin = 1, Language = 2 };
    static constexpr int PartCount = 3;

    // What one step of the history touched, for the windows to show it
    // again after an undo or redo. Empty names for steps without a tag.
    struct StepTarget {
        QString tag;
        QString key;
    };

    // Answers to what Open may have to ask.
    enum class Recovery { Recover, Discard, Cancel };
    struct OpenQuestions {
        // A working copy holds edits that never reached its real file.
        std::function<Recovery(const QString& workingCopy, const QDateTime& modified)> recover;
    };
    enum class Overwrite { Overwrite, Cancel };
    struct SaveQuestions {
        // The real file changed on disk since it was opened or last saved.
        std::function<Overwrite(const QString& realFile)> overwrite;
    };

    struct Outcome {
        bool ok = true;
        QString message; // why not, for the author
    };

    explicit ThemeDocument(EditorState& state, QObject* parent = nullptr);
    ~ThemeDocument() override;

    // Locks the three real files, makes (or, when the author says so, keeps)
    // their working copies and points the state at them. The history starts
    // empty. On a refusal nothing of an earlier open theme or of another
    // editor's files changes; the theme stays closed. An open theme is
    // closed first.
    Outcome open(const ThemeChoice& choice, const OpenQuestions& questions = {});
    // Forgets the open theme and its history and releases the locks; the
    // working copies stay on disk.
    void close();
    bool isOpen() const { return open_; }
    const ThemeChoice& choice() const { return choice_; }
    QString realFile(Part part) const;
    QString workingCopy(Part part) const;

    // Runs write, which changes working copies (through writeIni), as one
    // step of the history named text. Whatever write changed becomes the
    // step, even when write fails half way, so it can be undone and is
    // saved. False when write failed or the working copies are unsafe to
    // write (then write does not run).
    bool edit(const QString& text, const StepTarget& target, const std::function<bool()>& write);
    // The same, merged into the step before when that one has the same
    // mergeId and tag (a run of nudges of one element is one step).
    bool edit(const QString& text, const StepTarget& target, int mergeId, const std::function<bool()>& write);

    // Writes each real file whose working copy differs from what the real
    // file held at open or last save; a real file changed on disk since is
    // written only when questions.overwrite says so. False when a file could
    // not be written (the status line says why) or was kept by Cancel; the
    // theme then stays changed.
    bool save(const SaveQuestions& questions = {});

    bool isModified() const;
    QUndoStack& history() { return history_; }

signals:
    void modifiedChanged(bool modified);
    // An undo or redo put back the working copies' bytes of a step.
    void stepApplied(const ThemeDocument::StepTarget& target);
    void opened();
    void closed();

private:
    class FileStep;
    struct Record {
        QByteArray savedHash; // what the real file holds as far as we know
        qint64 size = -1;
        qint64 modifiedNs = -1;
    };

    static std::optional<Record> recordOf(const QString& path, QString* error);
    bool safeToWrite(QString* why) const;
    // The working copy's bytes, read again only when its stamp is not that of known_.
    std::optional<QByteArray> currentBytes(int part) const;
    // Makes each working copy a step changed the version after the step
    // (forward) or before it.
    bool applyChanges(const std::array<std::optional<ByteSplice>, PartCount>& changes, bool forward,
        const StepTarget& target);
    void releaseLocks();

    EditorState& state_;
    QUndoStack history_;
    ThemeChoice choice_;
    bool open_ = false;
    bool recovered_ = false; // opened with kept edits: changed until saved
    std::array<std::unique_ptr<QLockFile>, PartCount> locks_;
    std::array<Record, PartCount> records_;
    std::array<QByteArray, PartCount> known_; // last bytes we read or wrote, shared with the profile cache
    std::array<std::optional<FileStamp>, PartCount> knownStamps_; // of those bytes on disk
};

} // namespace mte

Q_DECLARE_METATYPE(mte::ThemeDocument::StepTarget)
