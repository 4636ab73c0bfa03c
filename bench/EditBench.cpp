// SPDX-License-Identifier: GPL-3.0-or-later
#include "EditBench.h"

#include "core/EditorState.h"
#include "core/FileIo.h"
#include "core/GamePaths.h"
#include "core/IniFile.h"
#include "core/Selection.h"
#include "core/ThemeDocument.h"
#include "preview/ElementMap.h"
#include "ui/CheckWindow.h"
#include "ui/Dialogs.h"
#include "ui/MainWindow.h"
#include "ui/ToolWindow.h"
#include "ui/Workspace.h"

#include <QApplication>
#include <QComboBox>
#include <QCoreApplication>
#include <QDir>
#include <QDirIterator>
#include <QElapsedTimer>
#include <QFile>
#include <QFileInfo>
#include <QLineEdit>
#include <QListWidget>
#include <QMouseEvent>
#include <QPushButton>
#include <QTemporaryDir>
#include <QTimer>
#include <QTreeWidget>
#include <algorithm>
#include <fcntl.h>
#include <memory>
#include <unistd.h>
#if defined(__GLIBC__)
#include <malloc.h>
#endif

namespace mte::bench {

namespace {

// Any question is answered as cancelled and counted: an edit of the bench
// asks nothing, so a question means the measured road was not the usual one.
class QuietDialogs : public Dialogs {
public:
    // The prompts in the order they came. measureEdits and measureDrag fail a run when this is not
    // empty and quote the first entry as the reason.
    QStringList asked;

    Answer messageBox(const QString& text, const QString&, Buttons buttons, Icon, Answer) override
    {
        asked << text;
        // A Yes/No box has no Cancel to give back, so it gets No, and a box with nothing but OK
        // gets Ok. Any other set of buttons gets Cancel.
        return buttons == Buttons::YesNo ? Answer::No
                                         : (buttons == Buttons::Ok ? Answer::Ok : Answer::Cancel);
    }
    std::optional<QString> inputBox(const QString& prompt, const QString&, const QString&) override
    {
        asked << prompt;
        return std::nullopt;
    }
    QString openFile(const QString& filter, const QString&, const QString&) override
    {
        asked << filter;
        return {};
    }
    std::optional<std::uint32_t> chooseColor(std::uint32_t) override
    {
        // This call brings no prompt of its own, so a fixed word is noted. The entry has to be
        // there for the run to be failed.
        asked << QStringLiteral("a colour");
        return std::nullopt;
    }
    int choose(const QString& text, const QString&, const QStringList&, Icon, int) override
    {
        asked << text;
        return -1;
    }
};

// A file that cannot be opened gives no value, an empty file gives a value without bytes. Callers
// test the optional, so the two cases stay apart.
std::optional<QByteArray> readAll(const QString& path)
{
    QFile f(path);
    if (!f.open(QIODevice::ReadOnly))
        return std::nullopt;
    return f.readAll();
}

// The old content is gone as soon as the open succeeds, so callers build the whole new content
// first. True needs the open, the full byte count and the flush to succeed, tested in that order.
bool writeAll(const QString& path, const QByteArray& bytes)
{
    QFile f(path);
    return f.open(QIODevice::WriteOnly | QIODevice::Truncate) && f.write(bytes) == bytes.size() && f.flush();
}

// The ending of the file's first line, for new lines that match it.
QByteArray lineEnding(const QByteArray& bytes)
{
    // In "[Main]\r\n" the line feed is byte 7 and the byte before it is '\r', so the answer is
    // "\r\n". The test lf > 0 covers a file without any line feed (-1) and one that starts with it
    // (0), where there is no byte before to read; both get "\n".
    const qsizetype lf = bytes.indexOf('\n');
    return lf > 0 && bytes.at(lf - 1) == '\r' ? QByteArrayLiteral("\r\n") : QByteArrayLiteral("\n");
}

QList<QByteArray> linesOf(const QByteArray& bytes)
{
    // A file that ends in a line break yields an empty last element: "a\r\nb\r\n" becomes "a", "b"
    // and "". addStatics puts an ending between elements and none after the last, so the final
    // break survives the rewriting.
    QList<QByteArray> lines = bytes.split('\n');
    for (QByteArray& line : lines) {
        if (line.endsWith('\r'))
            line.chop(1);
    }
    return lines;
}

// Freed heap goes back to the system, so a baseline holds only what lives.
void trimHeap()
{
#if defined(__GLIBC__)
    // glibc may keep freed blocks for reuse. Left there from an earlier run, they would raise the
    // baseline and then hide part of what the new run takes.
    malloc_trim(0);
#endif
}

// Searches the descendants of the window, at any depth, by object name and type. A wrong name or
// type gives null, so callers test the pointer before using it.
template <typename T> T* child(QWidget& window, const char* name)
{
    return window.findChild<T*>(QString::fromLatin1(name));
}

// Takes a copy because the sorting reorders it; run.seconds keeps the order of the clicks. An even
// count gives the mean of the two middle values, so 1, 2, 4, 9 gives 3. No values give 0, which is
// what a plan without undos or saves ends up with.
double median(std::vector<double> values)
{
    if (values.empty())
        return 0;
    std::sort(values.begin(), values.end());
    const std::size_t n = values.size();
    return n % 2 ? values[n / 2] : (values[n / 2 - 1] + values[n / 2]) / 2;
}

// Closes the window, then the document, when a run ends.
// Shows the check window and waits for its first check; why not, or empty.
QString showCheckWindowChecked(MainWindow& form)
{
    // Events are handled while waiting, for 60 seconds at most. Asking isChecking() once more
    // after the loop tells a finished check from a timeout.
    form.showCheckWindow();
    CheckWindow* window = form.checkWindow();
    if (!window)
        return QStringLiteral("no check window");
    QElapsedTimer waited;
    waited.start();
    while (window->isChecking() && waited.elapsed() < 60000)
        QCoreApplication::processEvents(QEventLoop::WaitForMoreEvents, 10);
    return window->isChecking() ? QStringLiteral("the check window's first check did not end") : QString();
}

// The editor as the author meets it, with a program folder of its own;
// whatever the way out, the theme is closed, so that the next run opens it anew.
struct BenchEditor {
    // The order of these members matters. The document is built on the state, and the window on
    // the state, the document, the dialogs and the program folder, so they must exist before it;
    // destruction runs the other way round.
    QTemporaryDir program;
    EditorState state;
    ThemeDocument document { state };
    QuietDialogs dialogs;
    std::unique_ptr<MainWindow> form = std::make_unique<MainWindow>(state, document, dialogs, program.path());

    BenchEditor()
    {
        // The window is shown and its first events are handled here, so that none of this falls
        // into the baseline or the timings taken later. The edit run also needs it shown, as it
        // asks whether a field is visible.
        form->show();
        QCoreApplication::processEvents();
    }
    ~BenchEditor()
    {
        // The window was built on a reference to the document, so it goes first and is no longer
        // there when the document closes. After a successful run the window is already gone and
        // the reset does nothing.
        form.reset();
        document.close();
    }
    BenchEditor(const BenchEditor&) = delete;
    BenchEditor& operator=(const BenchEditor&) = delete;
};

} // namespace

// The number after the name is in kilobytes: a line with 1234 kB gives 1234 * 1024 = 1 263 616. A
// file that cannot be read, a missing name and a value that is no number give -1, which callers
// must test before they subtract.
qint64 statusBytes(const char* name)
{
    const std::optional<QByteArray> status = readAll(QStringLiteral("/proc/self/status"));
    if (!status)
        return -1;
    // The colon belongs to the match. Without it a name that is the start of a longer one could
    // take that line's value.
    const QByteArray start = QByteArray(name) + ':';
    for (const QByteArray& line : status->split('\n')) {
        if (!line.startsWith(start))
            continue;
        QList<QByteArray> fields = line.mid(start.size()).simplified().split(' ');
        bool ok = false;
        const qint64 kilobytes = fields.value(0).toLongLong(&ok);
        return ok ? kilobytes * 1024 : -1;
    }
    return -1;
}

bool resetPeak()
{
    const int fd = ::open("/proc/self/clear_refs", O_WRONLY);
    if (fd < 0)
        return false;
    // The kernel takes a written 5 as the order to reset the peak. When the file cannot be opened
    // or the write is refused, the caller keeps the false in peakReset, and the reports then say
    // that the peak is an older one.
    const bool written = ::write(fd, "5", 1) == 1;
    ::close(fd);
    return written;
}

QString copyGame(const QString& source, const QString& dest)
{
    const QDir from(source);
    if (!from.exists() || !QDir().mkpath(dest))
        return {};
    // Lists files, hidden ones too, and no folders. Folders come into being through the mkpath for
    // each file, so an empty folder of the source is missing in the copy.
    QDirIterator it(from.path(), QDir::Files | QDir::Hidden, QDirIterator::Subdirectories);
    while (it.hasNext()) {
        const QString file = it.next();
        // The path below the source is kept: Themes/Aurora.ini of the source becomes
        // Themes/Aurora.ini below dest.
        const QString to = dest + QLatin1Char('/') + from.relativeFilePath(file);
        // QFile::copy does not overwrite, so dest must not hold these files yet. The first failure
        // ends the copying and leaves behind what was copied so far.
        if (!QDir().mkpath(QFileInfo(to).absolutePath()) || !QFile::copy(file, to))
            return {};
    }
    return QDir(dest).absolutePath() + QLatin1Char('/');
}

QString auroraThemeFile(const QString& game)
{
    return resolveInFolder(joinPath(game, QStringLiteral("Themes")), QStringLiteral("Aurora.ini"));
}

bool addStatics(const QString& themeFile, const QString& shapeSection, const QString& prefix,
    const QString& stopBefore, int count, QString* why)
{
    const std::optional<QByteArray> bytes = readAll(themeFile);
    if (!bytes) {
        *why = QStringLiteral("cannot read %1").arg(themeFile);
        return false;
    }
    const QByteArray ending = lineEnding(*bytes);
    const QList<QByteArray> lines = linesOf(*bytes);

    // The shape's keys, in its order.
    const QByteArray header = '[' + shapeSection.toLatin1().toUpper() + ']';
    QList<QByteArray> shape;
    // Header lines are compared trimmed and in upper case, so spaces around the header or another
    // case in the theme do not matter. The first matching section is taken.
    const auto found = std::find_if(
        lines.cbegin(), lines.cend(), [&](const QByteArray& l) { return l.trimmed().toUpper() == header; });
    // Starts after the header, or at the end when there is none, so that the + 1 never steps past
    // the end. The next line that opens with '[' ends the section.
    for (auto it = found == lines.cend() ? found : found + 1;
         it != lines.cend() && !it->trimmed().startsWith('['); ++it) {
        if (!it->trimmed().isEmpty())
            shape << it->trimmed();
    }
    // Empty both when the header is missing and when its section holds no lines, as neither gives
    // a shape to copy.
    if (shape.isEmpty()) {
        *why = QStringLiteral("no section %1 in %2").arg(shapeSection, themeFile);
        return false;
    }

    // A grid over the screen, 40 across.
    QByteArray statics;
    // Number 1 lands at 10,10, number 40 at X = 10 + 39 * 19 = 751, and number 41 at X = 10 again,
    // one row down at Y = 32. Number 1000 is the last of the 25 rows, at 751,538; number 1001
    // would lie on number 1 again.
    for (int n = 1; n <= count; ++n) {
        statics += '[' + prefix.toLatin1() + "Static" + QByteArray::number(n) + ']' + ending;
        for (const QByteArray& key : shape) {
            const QByteArray name = key.left(key.indexOf('=')).trimmed().toUpper();
            if (name == "X")
                statics += "X=" + QByteArray::number(10 + (n - 1) % 40 * 19) + ending;
            else if (name == "Y")
                statics += "Y=" + QByteArray::number(10 + (n - 1) / 40 % 25 * 22) + ending;
            else
                statics += key + ending;
        }
        // The blank line between sections. Blank lines of the shape were dropped above, so there
        // is exactly one after each static.
        statics += ending;
    }

    // stopBefore comes with its brackets and is compared with whole lines, while shapeSection
    // comes without them and had them added above.
    const QByteArray stop = stopBefore.toLatin1().toUpper();
    QByteArray out;
    bool placed = false;
    for (qsizetype i = 0; i < lines.size(); ++i) {
        // The flag lets the statics in once, before the first match, even if the same header turns
        // up again further down.
        if (!placed && lines[i].trimmed().toUpper() == stop) {
            out += statics;
            placed = true;
        }
        out += lines[i];
        // The ending of the first line is used for the whole file, so a file with mixed endings
        // comes out uniform.
        if (i + 1 < lines.size())
            out += ending;
    }
    // Nothing has been written up to here, so the theme file is unchanged when the header is not
    // found.
    if (!placed) {
        *why = QStringLiteral("no header %1 in %2").arg(stopBefore, themeFile);
        return false;
    }
    if (!writeAll(themeFile, out)) {
        *why = QStringLiteral("cannot write %1").arg(themeFile);
        return false;
    }
    return true;
}

bool growTheme(const QString& themeFile, const QStringList& prefixes, qint64 size, QString* why)
{
    std::optional<QByteArray> bytes = readAll(themeFile);
    // Without prefixes the remainder by their number below would divide by zero, so an empty list
    // is turned away here.
    if (!bytes || prefixes.isEmpty()) {
        *why = QStringLiteral("cannot read %1").arg(themeFile);
        return false;
    }
    const QByteArray ending = lineEnding(*bytes);
    QByteArray out = std::move(*bytes);
    // Completes an unfinished last line, so that the ending which opens each block makes a blank
    // line before it.
    if (!out.endsWith('\n'))
        out += ending;
    // The last block begins below size and ends a little above it. The extra room lets it fit
    // without the big buffer being allocated again.
    out.reserve(size + 4096);
    for (int n = 1; out.size() < size; ++n) {
        const QByteArray number = QByteArray::number(n);
        // The screens take turns: with three prefixes the first block uses prefixes[1], then [2],
        // then [0]. The running number keeps the section names apart.
        out += ending + '[' + prefixes[n % prefixes.size()].toLatin1() + "StaticFill" + number + ']' + ending;
        out += "Tex=Panel" + ending;
        // The factors and remainders spread the statics over the screen: X stays within 0 to 759
        // and Y within 0 to 559, W within 20 to 219 and H within 20 to 119. Block 300 gets X =
        // 2100 % 760 = 580, W = 120 and H = 20.
        out += "X=" + QByteArray::number(n * 7 % 760) + ending;
        out += "Y=" + QByteArray::number(n * 13 % 560) + ending;
        out += "W=" + QByteArray::number(20 + n % 200) + ending;
        out += "H=" + QByteArray::number(20 + n % 100) + ending;
        out += "Color=P1Dark" + ending;
        out += "Type=Colorized" + ending;
        out += "Z=0.5" + ending;
        out += "TexX2=1" + ending;
        out += "TexY2=0.75" + ending;
    }
    if (!writeAll(themeFile, out)) {
        *why = QStringLiteral("cannot write %1").arg(themeFile);
        return false;
    }
    return true;
}

// Goes from the baseline through opening, choosing, clicks, undos, saves and the visited screens
// to the proofs at the end. A failure may leave some timings in the result, so ok has to be tested
// before any of them is used; it becomes true only after the last proof.
EditRun measureEdits(const EditPlan& plan)
{
    EditRun run;
    // Returns a copy of the run with the reason in it. On these early ways out the destructor of
    // BenchEditor closes the window and the theme.
    const auto fail = [&](const QString& why) {
        run.problem = why;
        return run;
    };

    BenchEditor editor;
    EditorState& state = editor.state;
    ThemeDocument& document = editor.document;
    QuietDialogs& dialogs = editor.dialogs;
    std::unique_ptr<MainWindow>& form = editor.form;

    Memory memory;
    // The order counts: the heap is trimmed first, then the peak restarts from that lower level,
    // then the baseline is read. The empty editor window is already part of the baseline.
    if (plan.measureMemory) {
        trimHeap();
        memory.peakReset = resetPeak();
        memory.baseline = statusBytes("VmRSS");
    }

    form->useGameDirectory(plan.game);
    QString why;
    QElapsedTimer opening;
    opening.start();
    if (!form->openTheme(
            QStringLiteral("Aurora"), QStringLiteral("Daylight"), QStringLiteral("English"), &why))
        return fail(QStringLiteral("the theme did not open: ") + why);
    QCoreApplication::processEvents(); // the first picture painted
    run.openSeconds = double(opening.nsecsElapsed()) / 1e9;
    ToolWindow* tool = form->toolWindow();
    if (!tool)
        return fail(QStringLiteral("no tool window"));

    // The author's road: screen chooser, tag list, key list, number field.
    auto* screens = child<QComboBox>(*tool, "Combo1");
    auto* tags = child<QListWidget>(*tool, "List1");
    auto* keys = child<QTreeWidget>(*tool, "ListView1");
    auto* update = child<QPushButton>(*tool, "Command1");
    if (!screens || !tags || !keys || !update)
        return fail(QStringLiteral("a control of the tool window is missing"));
    const int screenIndex = screens->findText(plan.screen);
    if (screenIndex < 0)
        return fail(QStringLiteral("no screen ") + plan.screen);
    screens->setCurrentIndex(screenIndex);
    // Qt sends activated() for a choice made by the user and not for setCurrentIndex(), so the
    // signal is sent by hand.
    emit screens->activated(screenIndex);
    QCoreApplication::processEvents();
    const QList<QListWidgetItem*> tagItems = tags->findItems(plan.tag, Qt::MatchExactly);
    // Two items of the same name would leave open which one is edited, so exactly one is asked
    // for.
    if (tagItems.size() != 1)
        return fail(QStringLiteral("the screen does not list the tag ") + plan.tag);
    tags->setCurrentItem(tagItems.first());
    // MatchFixedString ignores case, so a key written "x" in the theme is found as well.
    const QList<QTreeWidgetItem*> keyItems = keys->findItems(QStringLiteral("X"), Qt::MatchFixedString);
    if (keyItems.isEmpty())
        return fail(QStringLiteral("the tag has no key X"));
    keys->setCurrentItem(keyItems.first());
    auto* field = child<QLineEdit>(*tool, "Text1");
    // Whether the field is visible can be asked only now that a key is chosen. A hidden field
    // means that X is not edited as a number here.
    if (!field || !field->isVisible())
        return fail(QStringLiteral("the number field is not shown for X"));
    QCoreApplication::processEvents();
    // Opened before afterOpen is read, so that figure includes the check window when the plan asks
    // for one.
    if (plan.checkWindow) {
        if (const QString why = showCheckWindowChecked(*form); !why.isEmpty())
            return fail(why);
    }
    if (plan.measureMemory) {
        memory.afterOpen = statusBytes("VmRSS");
        memory.peakAfterOpen = statusBytes("VmHWM");
    }

    bool isNumber = false;
    const int original = field->text().toInt(&isNumber);
    if (!isNumber)
        return fail(QStringLiteral("X is not a number: ") + field->text());
    // Neither value is the original one, and they alternate, so every click changes something.
    // With X = 100 the clicks write 107, 114, 107 and so on; writing one value twice would add no
    // real edit to the count proven below.
    const int values[2] = { original + 7, original + 14 };
    const int edits = plan.warmUps + plan.clicks;
    const int stepsBefore = document.history().count();
    for (int i = 0; i < edits; ++i) {
        field->selectAll();
        field->insert(QString::number(values[i % 2])); // as typed
        QCoreApplication::processEvents(); // the typing's own repaints are not timed
        QElapsedTimer timer;
        timer.start();
        // click() runs the handler before it returns, and the events handled next include the
        // repaints it queued, so the time covers both.
        update->click();
        QCoreApplication::processEvents();
        const double seconds = double(timer.nsecsElapsed()) / 1e9;
        // Warm-up clicks are real edits and count as steps of the history, but their times are
        // dropped.
        if (i >= plan.warmUps)
            run.seconds.push_back(seconds);
        if (plan.pauseMs > 0) {
            QElapsedTimer pause;
            pause.start();
            // Events go on being handled during the pause, outside the timed part, so that work
            // waiting on them can proceed.
            while (pause.elapsed() < plan.pauseMs)
                QCoreApplication::processEvents(QEventLoop::WaitForMoreEvents, 5);
        }
    }
    // Undo and Redo in turn; the file holds the last value again after them.
    std::vector<double> steps;
    for (int i = 0; i < plan.undoRedos; ++i) {
        // Each round gives two timings, so 8 rounds give 16. As each Undo is followed by its Redo,
        // the file's value and the number of steps end up as they were.
        for (QAction* action : { form->undoAction(), form->redoAction() }) {
            QElapsedTimer timer;
            timer.start();
            action->trigger();
            QCoreApplication::processEvents();
            steps.push_back(double(timer.nsecsElapsed()) / 1e9);
        }
    }
    run.undoMedian = median(steps);
    std::vector<double> saves;
    for (int i = 0; i < plan.saves; ++i) {
        field->selectAll();
        // Goes on with the alternation where the clicks stopped. After 17 edits the last one used
        // values[0], and the first save takes 17 % 2 = 1, the other value.
        field->insert(QString::number(values[(edits + i) % 2]));
        update->click();
        QCoreApplication::processEvents();
        // Only a modified theme gives the Save something to write. Without this test an edit that
        // did nothing would yield a time for an idle Save.
        if (!document.isModified())
            return fail(QStringLiteral("an edit before a Save changed nothing"));
        QElapsedTimer timer;
        timer.start();
        form->save();
        QCoreApplication::processEvents();
        saves.push_back(double(timer.nsecsElapsed()) / 1e9);
        if (document.isModified())
            return fail(QStringLiteral("the Save left the theme modified"));
    }
    run.saveMedian = median(saves);
    if (plan.saves > 0) {
        // One synced atomic write of the same bytes, beside the theme.
        const std::optional<QByteArray> bytes = readAll(state.files.theme());
        // In the theme's own folder, so that both writes meet the same file system. The reading is
        // not timed, and a failed read goes on as a failed write.
        const QString beside
            = QFileInfo(state.files.theme()).absolutePath() + QStringLiteral("/write-floor.ini");
        QElapsedTimer timer;
        timer.start();
        const WriteResult written = bytes ? writeFileAtomically(beside, *bytes) : WriteResult { false, {} };
        run.writeSeconds = double(timer.nsecsElapsed()) / 1e9;
        QFile::remove(beside);
        if (!written)
            return fail(QStringLiteral("the write beside the theme failed"));
    }
    // Undos and redos cancel out and are not counted. With 2 warm-ups, 15 clicks and 5 saves this
    // is 22.
    const int editsMade = edits + plan.saves;
    // Read before the other screens are visited, as that fills the list anew.
    run.tagsListed = tags->count();

    if (plan.visitScreens) {
        for (int i = 0; i < screens->count(); ++i) {
            screens->setCurrentIndex(i);
            emit screens->activated(i);
            QCoreApplication::processEvents();
        }
        if (const QString why = showCheckWindowChecked(*form); !why.isEmpty())
            return fail(why);
    }
    if (plan.measureMemory) {
        // Read after everything the plan asked for, so the peak covers the undos, the saves, the
        // visited screens and the check window too.
        memory.peak = statusBytes("VmHWM");
        memory.afterEdits = statusBytes("VmRSS");
        run.memory = memory;
    }

    // Each click must have been a real edit that reached the file.
    const QString written = readIni(plan.tag, QStringLiteral("X"), QString(), state.files.theme());
    // The last edit had the index editsMade - 1: after 22 edits that is 21, so the file must hold
    // values[1], the original plus 14.
    const QString expected = QString::number(values[(editsMade - 1) % 2]);
    if (written != expected)
        return fail(
            QStringLiteral("X of %1 reads %2 after the edits, not %3").arg(plan.tag, written, expected));
    // One step for each edit, no more and no fewer. A click that changed nothing, or two edits
    // joined into one step, would make the timings mean something else.
    if (document.history().count() - stepsBefore != editsMade)
        return fail(QStringLiteral("%1 steps in the history for %2 edits")
                        .arg(document.history().count() - stepsBefore)
                        .arg(editsMade));
    if (!dialogs.asked.isEmpty())
        return fail(QStringLiteral("a dialog asked: ") + dialogs.asked.first());
    run.themeSize = QFileInfo(state.files.theme()).size();
    run.median = median(run.seconds);
    run.ok = true;
    form.reset();
    document.close();
    return run;
}

namespace {

// Times each move of a drag until a painted picture shows it: the element
// map, which a finished pass leaves, tells where the picture drew the tag.
class DragWatch : public QObject {
public:
    DragWatch(MainWindow& form, const QString& tag, int startX)
        : form_(form)
        , tag_(tag)
        , startX_(startX)
    {
    }

    std::vector<qint64> movedAt; // ns since start, move i at startX + 1 + i
    // Entry i belongs to movedAt[i]. The list is never longer than movedAt, and the drag is done
    // when both have the same length.
    std::vector<qint64> shownAt;
    QElapsedTimer clock;

protected:
    // Sees a paint event before the widget handles it, so the time noted is the beginning of that
    // paint. The event is passed on and never swallowed.
    bool eventFilter(QObject* watched, QEvent* event) override
    {
        if (event->type() == QEvent::Paint) {
            const qint64 now = clock.nsecsElapsed();
            const DrawnElement* element = form_.elementMap() ? form_.elementMap()->find(tag_) : nullptr;
            const int shown = element ? int(element->rect.x()) - startX_ : 0;
            // One picture can settle several moves. With startX = 100, the tag drawn at 103, one
            // move shown and four sent, moves 1 and 2 get this time, while move 3, due at 104,
            // waits for a later paint. A tag missing from the map counts as 0 and settles nothing.
            while (shownAt.size() < movedAt.size() && int(shownAt.size()) < shown)
                shownAt.push_back(now);
        }
        return QObject::eventFilter(watched, event);
    }

private:
    MainWindow& form_;
    QString tag_;
    int startX_;
};

} // namespace

DragRun measureDrag(const EditPlan& plan, int moves)
{
    DragRun run;
    const auto fail = [&](const QString& why) {
        run.problem = why;
        return run;
    };
    BenchEditor editor;
    ThemeDocument& document = editor.document;
    QuietDialogs& dialogs = editor.dialogs;
    std::unique_ptr<MainWindow>& form = editor.form;
    form->useGameDirectory(plan.game);
    QString why;
    if (!form->openTheme(
            QStringLiteral("Aurora"), QStringLiteral("Daylight"), QStringLiteral("English"), &why))
        return fail(QStringLiteral("the theme did not open: ") + why);
    ToolWindow* tool = form->toolWindow();
    auto* screens = tool ? child<QComboBox>(*tool, "Combo1") : nullptr;
    if (!screens)
        return fail(QStringLiteral("no screen chooser"));
    const int screenIndex = screens->findText(plan.screen);
    if (screenIndex < 0)
        return fail(QStringLiteral("no screen ") + plan.screen);
    screens->setCurrentIndex(screenIndex);
    emit screens->activated(screenIndex);
    QCoreApplication::processEvents();
    // Chosen first: a press inside the chosen element drags it, whatever lies on top.
    document.selection().setTag(plan.tag);
    QCoreApplication::processEvents();
    // The press needs a place on the picture, so the tag must be in the map a finished drawing
    // left behind.
    const DrawnElement* element = form->elementMap() ? form->elementMap()->find(plan.tag) : nullptr;
    if (!element || !element->movable)
        return fail(QStringLiteral("the tag %1 is not drawn movable").arg(plan.tag));
    const QRect start = element->rect.toAlignedRect();
    QWidget* area = form->workspace();
    const QPoint from = start.center();
    const auto send = [&](QEvent::Type type, QPoint at) {
        // As Qt describes a real mouse: a move has no button that caused it but the left one held,
        // and a release is caused by the left button with none held any more.
        const Qt::MouseButton button = type == QEvent::MouseMove ? Qt::NoButton : Qt::LeftButton;
        const Qt::MouseButtons held = type == QEvent::MouseButtonRelease ? Qt::NoButton : Qt::LeftButton;
        QMouseEvent event(type, at, area->mapToGlobal(at), button, held, {});
        QApplication::sendEvent(area, &event);
    };
    // Past the drag threshold first, untimed.
    send(QEvent::MouseButtonPress, from);
    // Straight down, so the threshold is passed while X stays as it was. The later moves keep the
    // same 5 pixels, so that nothing but X changes.
    send(QEvent::MouseMove, from + QPoint(0, 5));
    QCoreApplication::processEvents();
    const int startX = int(form->elementMap()->find(plan.tag)->rect.x());

    DragWatch watch(*form, plan.tag, startX);
    // The filter is in place before the first timed move, and no events are handled before the
    // clock starts in the next line.
    area->installEventFilter(&watch);
    watch.clock.start();
    constexpr qint64 FrameNs = 16'666'667;
    QTimer mouse;
    mouse.setTimerType(Qt::PreciseTimer);
    mouse.setInterval(1);
    int sent = 0;
    QObject::connect(&mouse, &QTimer::timeout, [&] {
        // Moves at 60 Hz, sent when due, also during a pass's yields.
        while (sent < moves && watch.clock.nsecsElapsed() >= qint64(sent) * FrameNs) {
            // The time is noted and the move counted before it is sent. Handling the move may let
            // this timer fire again, and the inner call must find the move already counted, or it
            // would be sent twice.
            watch.movedAt.push_back(watch.clock.nsecsElapsed());
            ++sent;
            send(QEvent::MouseMove, from + QPoint(sent, 5));
        }
        if (sent == moves)
            mouse.stop();
    });
    mouse.start();
    QElapsedTimer waited;
    waited.start();
    // Ends when all moves are sent and each has been shown, or after 30 seconds. The 90 moves
    // alone take about 1.5 seconds.
    while ((sent < moves || watch.shownAt.size() < watch.movedAt.size()) && waited.elapsed() < 30000)
        QCoreApplication::processEvents(QEventLoop::WaitForMoreEvents, 1);
    area->removeEventFilter(&watch);
    // Let go where the last move ended, so the release adds no way of its own. The filter is off
    // by now and the paints that follow are not recorded.
    send(QEvent::MouseButtonRelease, from + QPoint(sent, 5));
    QCoreApplication::processEvents();
    if (watch.shownAt.size() < watch.movedAt.size())
        return fail(QStringLiteral("%1 of %2 moves were never shown")
                        .arg(watch.movedAt.size() - watch.shownAt.size())
                        .arg(moves));
    if (!dialogs.asked.isEmpty())
        return fail(QStringLiteral("a dialog asked: ") + dialogs.asked.first());
    // The document was opened fresh, so the whole drag has to be the one and only step in its
    // history.
    if (document.history().count() != 1)
        return fail(QStringLiteral("the drag made %1 steps").arg(document.history().count()));
    int late = 0;
    for (std::size_t i = 0; i < watch.movedAt.size(); ++i) {
        const double seconds = double(watch.shownAt[i] - watch.movedAt[i]) / 1e9;
        run.seconds.push_back(seconds);
        if (seconds > double(FrameNs) / 1e9)
            ++late;
    }
    run.median = median(run.seconds);
    // 9 late moves of 90 give 0.1. At least one move is needed, as their number is the divisor.
    run.lateShare = double(late) / double(run.seconds.size());
    run.ok = true;
    form.reset();
    document.close();
    return run;
}

} // namespace mte::bench
