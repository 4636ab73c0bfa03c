// SPDX-License-Identifier: GPL-3.0-or-later
#include "support/ProgramRun.h"
#include "support/TestFiles.h"

#include <QDir>
#include <gtest/gtest.h>

namespace mte::test {
namespace {

// The source tree, two folders above the test data.
QString sourceRoot()
{
    return QDir::cleanPath(QStringLiteral(MTE_TEST_DATA_DIR "/../.."));
}

// Whether scripts/setup.sh takes the build folder for one configured with options.
ProgramRun cacheMatches(const QString& buildDir, const QStringList& options)
{
    return runProgram(QStringList { "-c", "source \"$1/scripts/setup.sh\"; shift; mte_cache_matches \"$@\"",
                          "bash", sourceRoot(), buildDir }
            + options,
        { .program = QStringLiteral("/bin/bash"), .environment = {} });
}

// ./test and ./run configure their folder again whenever it was configured
// otherwise, so that no test binary of an older configuration runs.
TEST(BuildScripts, AFolderIsConfiguredAgainUnlessItsCacheHoldsEveryValueAsked)
{
    const QByteArray cache = "# This is the CMakeCache file.\n"
                             "BUILD_TESTING:BOOL=OFF\n"
                             "MTE_BENCH:BOOL=ON\n"
                             "CMAKE_BUILD_TYPE:STRING=RelWithDebInfo\n"
                             "CMAKE_CXX_FLAGS:STRING=-g -O2 -D_FORTIFY_SOURCE=2\n"
                             "MTE_BENCH_LIMIT:UNINITIALIZED=3\n";
    struct Case {
        const char* name;
        QStringList options;
        bool matches;
    };
    const Case cases[] = {
        { "nothing asked", {}, true },
        { "the same values", { "-DMTE_BENCH=ON", "-DCMAKE_BUILD_TYPE=RelWithDebInfo" }, true },
        { "a value with blanks", { "-DCMAKE_CXX_FLAGS=-g -O2 -D_FORTIFY_SOURCE=2" }, true },
        { "a type given", { "-DMTE_BENCH:BOOL=ON" }, true },
        { "a value set on the command line only", { "-DMTE_BENCH_LIMIT=3" }, true },
        { "tests turned off by hand", { "-DBUILD_TESTING=ON", "-DMTE_BENCH=ON" }, false },
        { "another build type", { "-DCMAKE_BUILD_TYPE=Release" }, false },
        { "flags differing", { "-DCMAKE_CXX_FLAGS=-g -O2" }, false },
        { "a value the cache lacks", { "-DMTE_SANITIZE=OFF" }, false },
        { "a name that only begins like one", { "-DMTE=ON" }, false },
    };
    TempDir dir;
    writeBytes(dir.file(QStringLiteral("CMakeCache.txt")), cache);
    writeBytes(dir.file(QStringLiteral("build.ninja")), "");
    for (const Case& c : cases) {
        const ProgramRun run = cacheMatches(dir.path(), c.options);
        EXPECT_EQ(run.exitCode, c.matches ? 0 : 1) << c.name << ": " << run.errors().toStdString();
    }

    // Configured by another generator, or not at all.
    QFile::remove(dir.file(QStringLiteral("build.ninja")));
    EXPECT_EQ(cacheMatches(dir.path(), {}).exitCode, 1);
    EXPECT_EQ(cacheMatches(dir.file(QStringLiteral("none")), {}).exitCode, 1);
}

} // namespace
} // namespace mte::test
