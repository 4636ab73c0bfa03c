// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include "FileStamp.h"
#include "IniFile.h"
#include "Selection.h"
#include "ThemeCatalog.h"
#include "ThemeSession.h"

#include <QByteArray>
#include <QDateTime>
#include <QHash>
#include <QList>
#include <QObject>
#include <QString>
#include <QUndoStack>
#include <array>
#include <functional>
#include <memory>
#include <optional>
#include <vector>

class QAction;

namespace mte {

class EditLock;
struct EditorState;
struct ByteSplice;

// The open theme: its three real files, their working copies and the history
// of every edit. While open it holds a lock beside each real file, so no
// second editor can work on the same files; the lock also keeps what the real
// file was at Open or the last Save, so that an editor that ends without
// closing leaves all that the next one needs to recover its edits. The editor
// state's paths point at the working copies for everything that reads them;
// every change to a working copy goes through edit() as one step of the
// history, and the theme is changed exactly when the history is not where it
// was last saved. The document knows the bytes it last wrote into each
// working copy: nothing else reaches a real file. The game's other language
// files join the open ones when a step first needs them (takeLanguages), and
// are locked, copied, saved, recovered and removed as the open ones are.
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

    // What one step of the history changed, announced alike after the edit,
    // its undo and its redo: the working copies and the keys written (an
    // empty key: the whole section).
    struct Change {
        enum class Cause { Edit, Undo, Redo };
        struct Key {
            Part part = Part::Theme;
            QString section;
            QString key;
            // The real file of another language the key was written to;
            // empty for the open files.
            QString language;
        };
        Cause cause = Cause::Edit;
        StepTarget target;
        std::array<bool, PartCount> parts {};
        QList<Key> keys;
        // The real files whose working copies the step touched: the open
        // ones and the other languages alike.
        QStringList files;
        bool touches(Part part) const { return parts[int(part)]; }
        // Section names are matched without regard to case. Only keys of the
        // open files count.
        bool touchesSection(Part part, const QString& section) const;
        // A key of that section of any language file, the open one included.
        bool touchesLanguageSection(const QString& section) const;
    };

    // What an edit writes, and through whom: the callers of edit() name a
    // part, never a working copy, and the step learns what it changed.
    class Recorder {
    public:
        WriteResult set(Part part, const QString& section, const QString& key, const QString& value);
        WriteResult remove(Part part, const QString& section, const QString& key);
        // Removes one line (from 1) of a working copy when it still reads
        // text (trimmed): a later copy of the key of that section, which
        // remove() would not reach.
        WriteResult removeLine(
            Part part, const QString& section, const QString& key, int line, const QString& text);
        // The same in a language file of the game, by its real file: the
        // open language, or one takeLanguages took.
        WriteResult setIn(
            const QString& languageFile, const QString& section, const QString& key, const QString& value);
        WriteResult removeIn(const QString& languageFile, const QString& section, const QString& key);

    private:
        friend class ThemeDocument;
        explicit Recorder(const ThemeDocument& document)
            : document_(document)
        {
        }
        WriteResult write(
            Part part, const QString& section, const QString& key, const std::optional<QString>& value);
        WriteResult writeIn(const QString& languageFile, const QString& section, const QString& key,
            const std::optional<QString>& value);
        const ThemeDocument& document_;
        QList<Change::Key> keys_;
    };
    using Write = std::function<bool(Recorder& change)>;

    // Answers to what Open may have to ask.
    enum class Recovery { Recover, Discard, Cancel };
    struct RecoveryQuestion {
        QString workingCopy; // holds edits an editor left without closing the theme
        QDateTime modified; // when that copy was last written
        QString realFile;
        bool realChangedSince = false; // another program changed the real file after that editor read it
    };
    struct OpenQuestions {
        std::function<Recovery(const RecoveryQuestion& question)> recover;
    };
    enum class Overwrite { Overwrite, Cancel };
    struct SaveQuestions {
        // The real file changed on disk since it was opened or last saved.
        std::function<Overwrite(const QString& realFile)> overwrite;
        // The working copy no longer holds what the editor wrote there:
        // Overwrite saves the editor's version (and puts it back into the copy).
        std::function<Overwrite(const QString& workingCopy)> workingCopyChanged;
    };

    struct Outcome {
        bool ok = true;
        QString message; // why not, for the author
        bool cancelled = false; // the author said Cancel to a question
    };

    explicit ThemeDocument(EditorState& state, QObject* parent = nullptr);
    ~ThemeDocument() override;

    // Locks the three real files, makes (or, when the author says so, keeps)
    // their working copies and points the state at them. The history starts
    // empty. On a refusal nothing of an earlier open theme or of another
    // editor's files changes; the theme stays closed. An open theme is
    // closed first.
    Outcome open(const ThemeChoice& choice, const OpenQuestions& questions = {});
    // Forgets the open theme and its history; its working copies and locks
    // are removed, so nothing of the editor stays in the game folder.
    void close();
    // The end of the program without asking (a signal to end): with unsaved
    // edits the working copies and locks stay for recovery, without them
    // this is close().
    void closeKeepingEdits();
    bool isOpen() const { return open_; }
    const ThemeChoice& choice() const { return choice_; }
    QString realFile(Part part) const;
    QString workingCopy(Part part) const;
    // The bytes the editor last wrote or read in a working copy: what it
    // holds while no other program changed it. Shared, not copied.
    QByteArray knownBytes(Part part) const { return open_ ? known_[int(part)] : QByteArray(); }

    // Every language file of the game the open language belongs to, the
    // open one included, as the theme catalogue lists them.
    QList<LanguageEntry> gameLanguages() const;
    // Takes other language files of the game for editing alongside the open
    // one, each as Open takes the open one: its lock (one held by another
    // editor refuses), a working copy. All or none; those held already, and
    // the open language, are left as they are.
    Outcome takeLanguages(const QStringList& languageFiles);
    // The other languages taken, by their real files, in the order taken.
    QStringList otherLanguages() const;
    // Where a language's text is as the editor has it: the working copy of
    // the open language or of one taken, else the real file.
    QString languageText(const QString& languageFile) const;

    // Runs write, which changes working copies through the recorder, as one
    // step of the history named text, and announces it when write succeeded. Whatever write
    // changed becomes the step, even when write fails half way, so it can be
    // undone and is saved. False when write failed or a working copy is not
    // what the editor last wrote there (then write does not run).
    bool edit(const QString& text, const StepTarget& target, const Write& write);
    // The same, merged into the step before when that one has the same
    // mergeId and tag (a run of nudges of one element is one step).
    bool edit(const QString& text, const StepTarget& target, int mergeId, const Write& write);

    // Undo and redo of the history's next step. One that cannot be applied
    // (a disk that refuses, a working copy changed by another program)
    // changes nothing, the history included, and the status line says why.
    bool undo();
    bool redo();
    // Actions for the windows: text and enabled state follow the history.
    QAction* makeUndoAction(QObject* parent);
    QAction* makeRedoAction(QObject* parent);

    // Writes each real file whose working copy holds edits not yet saved.
    // Before that, each working copy must still hold what the editor wrote
    // there, else questions.workingCopyChanged decides; a real file changed
    // on disk since is written only when questions.overwrite says so. False
    // when a file could not be written (the status line says why) or was kept
    // by Cancel; the theme then stays changed.
    bool save(const SaveQuestions& questions = {});

    bool isModified() const;
    const QUndoStack& history() const { return history_; }
    // The author's choice of screen, tag and key in the open theme; cleared
    // when a theme is opened or closed.
    Selection& selection() { return selection_; }
    const Selection& selection() const { return selection_; }

signals:
    void modifiedChanged(bool modified);
    // An edit, undo or redo changed the working copies: the one notice the
    // windows refresh by.
    void changed(const ThemeDocument::Change& change);
    void opened();
    void closed();

private:
    class FileStep;
    // What a real file held when this editor read or last wrote it, told
    // by stamps: its own, and its working copy's while that held the same
    // bytes. Kept in the file's lock, for the editor after a crash.
    struct Record {
        std::optional<FileStamp> stamp;
        std::optional<FileStamp> copyStamp;
        QByteArray digest; // SHA-1 of the bytes, from locks of older versions
        QByteArray payload() const;
        static std::optional<Record> fromPayload(const QByteArray& payload);
        // Whether the real file still holds what the record says; its bytes
        // are hashed only for an older lock whose stamp disagrees.
        bool realUnchanged(const QString& real, const QByteArray& realBytes) const;
        // Whether the copy holds edits: bytes other than the record's.
        bool copyEdited(const QString& copy, const QByteArray& copyBytes, const QString& real,
            const QByteArray& realBytes) const;
    };
    // By file: the three parts, then the other languages in the order taken.
    using Changes = std::vector<std::optional<ByteSplice>>;
    struct Leftover;

    // The real file's stamp now, and the copy's when it holds the same bytes.
    static Record recordOf(const QString& real, const std::optional<FileStamp>& copyStamp);
    // Whether the working copy still holds the bytes the editor last wrote
    // or read there; else *why says what it is now.
    bool holdsOurBytes(int part, QString* why);
    // The same, or else made so when the copy holds no unsaved edits.
    bool ensureOurCopy(int part, QString* why);
    // Puts the editor's bytes back into the working copy, in place of
    // whatever is there.
    WriteResult writeOurBytes(int part);
    bool realChangedSince(int part, const QString& real);
    int fileCount() const { return PartCount + int(others_.size()); }
    QString realFileAt(int file) const;
    QString workingCopyAt(int file) const;
    // The file of a language's real file, -1 when neither open nor taken.
    int languageIndex(const QString& languageFile) const;
    // Other languages of the game an editor that ended without closing left
    // edits in: asked about as the open files are.
    bool openLeftovers(const ThemeChoice& choice, const OpenQuestions& questions,
        const QHash<QString, EditLock*>& held, std::vector<Leftover>& leftovers, bool* cancelled);
    // Makes each working copy a step changed the version after the step
    // (forward) or before it: all of them or none.
    bool applyChanges(const Changes& changes, bool forward);
    bool step(bool forward);
    // Brings the models read from the copies up to them, then tells the windows.
    void announce(const Change& change);
    QAction* makeHistoryAction(QObject* parent, bool forward);
    void forget();

    EditorState& state_;
    QUndoStack history_;
    Selection selection_;
    ThemeChoice choice_;
    bool open_ = false;
    // By file, as Changes: the three parts, then others_.
    std::vector<QString> others_; // the real files of the other languages taken
    std::vector<std::unique_ptr<EditLock>> locks_;
    std::vector<Record> records_;
    // What each real file holds as far as we know; empty optional when not
    // known (edits recovered from another editor's copy), which is unsaved.
    std::vector<std::optional<QByteArray>> saved_;
    std::vector<QByteArray> known_; // last bytes we read or wrote, shared with the profile cache
    std::vector<std::optional<FileStamp>> knownStamps_; // of those bytes on disk
};

} // namespace mte

Q_DECLARE_METATYPE(mte::ThemeDocument::StepTarget)
Q_DECLARE_METATYPE(mte::ThemeDocument::Change)
