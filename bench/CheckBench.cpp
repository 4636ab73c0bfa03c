// SPDX-License-Identifier: GPL-3.0-or-later
// The check command on a hostile theme: the demo theme Aurora grown to
// 200 MB by repeating a block of sections, each block holding a copy of a
// section that is there already and a static with four faults. Run once, in
// the process, its output thrown away: the time, the peak resident memory
// the run adds, and that over the theme's size.

#include "EditBench.h"
#include "app/Commands.h"

#include <QElapsedTimer>
#include <QFile>
#include <QTemporaryDir>
#include <benchmark/benchmark.h>
#include <cstdio>
#include <fcntl.h>
#include <optional>
#include <unistd.h>
#if defined(__GLIBC__)
#include <malloc.h>
#endif

namespace {

constexpr qint64 CheckedThemeSize = qint64(200) * 1024 * 1024;
constexpr double MegaBytes = 1024.0 * 1024.0;

// Each block: a later copy of [MainButtonSolo] (a duplicate-section), and a
// static of its own name that names a texture no skin has, holds a number
// with a unit and lies below the screen: about 24 bytes a finding.
bool growWithRepeatedSections(const QString& themeFile, qint64 size)
{
    QFile file(themeFile);
    if (!file.open(QIODevice::ReadWrite))
        return false;
    QByteArray bytes = file.readAll();
    const QByteArray ending = QByteArrayLiteral("\r\n");
    bytes.reserve(size + 4096);
    for (int n = 1; bytes.size() < size; ++n) {
        bytes += ending + "[MainButtonSolo]" + ending + "X=300" + ending + "Y=130" + ending;
        bytes += "[ScoreStaticFill" + QByteArray::number(n) + ']' + ending;
        bytes
            += "Tex=Gone" + ending + "X=12px" + ending + "Y=900" + ending + "W=10" + ending + "H=10" + ending;
    }
    return file.seek(0) && file.write(bytes) == bytes.size() && file.flush();
}

// The command's output goes to /dev/null while it runs.
class QuietStdout {
public:
    QuietStdout()
    {
        std::fflush(stdout);
        saved_ = ::dup(STDOUT_FILENO);
        const int null = ::open("/dev/null", O_WRONLY);
        if (null >= 0) {
            ::dup2(null, STDOUT_FILENO);
            ::close(null);
        }
    }
    ~QuietStdout()
    {
        std::fflush(stdout);
        if (saved_ >= 0) {
            ::dup2(saved_, STDOUT_FILENO);
            ::close(saved_);
        }
    }
    QuietStdout(const QuietStdout&) = delete;
    QuietStdout& operator=(const QuietStdout&) = delete;

private:
    int saved_ = -1;
};

void BM_CheckBigTheme(benchmark::State& state)
{
    const QTemporaryDir dir;
    const QString game = mte::bench::copyGame(QStringLiteral(MTE_DEMO_GAME_DIR), dir.filePath("game"));
    const QString theme = game.isEmpty() ? QString() : mte::bench::auroraThemeFile(game);
    if (theme.isEmpty() || !growWithRepeatedSections(theme, CheckedThemeSize)) {
        state.SkipWithError("the 200 MB theme could not be made");
        return;
    }
    const qint64 themeSize = QFile(theme).size();
    const QStringList args = { QStringLiteral("--game"), game, QStringLiteral("--theme"),
        QStringLiteral("Aurora"), QStringLiteral("--skin"), QStringLiteral("Daylight") };

    int exitCode = -1;
    qint64 before = -1, peak = -1;
    bool reset = false;
    for (auto _ : state) {
#if defined(__GLIBC__)
        malloc_trim(0); // freed heap goes back, so the baseline holds only what lives
#endif
        reset = mte::bench::resetPeak();
        before = mte::bench::statusBytes("VmRSS");
        QElapsedTimer timer;
        timer.start();
        {
            const QuietStdout quiet;
            exitCode = runCheck(args);
        }
        state.SetIterationTime(double(timer.nsecsElapsed()) / 1e9);
        peak = mte::bench::statusBytes("VmHWM");
    }
    // The profile cache gives up its parsed 200 MB when the file is read again small.
    QFile::resize(theme, 0);
    {
        const QuietStdout quiet;
        (void)runCheck(args);
    }

    if (exitCode != 1) {
        state.SkipWithError("the check did not find the theme's errors");
        return;
    }
    const double grown = before > 0 && peak > 0 ? double(peak - before) : -1;
    state.counters["file_MB"] = double(themeSize) / MegaBytes;
    state.counters["peak_MB"] = grown / MegaBytes;
    state.counters["peak/file"] = grown / double(themeSize);
    state.counters["peak_reset"] = reset ? 1 : 0;
}

} // namespace

BENCHMARK(BM_CheckBigTheme)
    ->Name("check/200 MB theme")
    ->Iterations(1)
    ->UseManualTime()
    ->Unit(benchmark::kSecond);
