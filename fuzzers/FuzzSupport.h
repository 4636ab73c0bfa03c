// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

// Helpers shared by the fuzz targets and their replay programs.

#include <QByteArray>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QString>
#include <QTemporaryDir>
#include <cstdio>
#include <cstdlib>

namespace mte::fuzz {

// A broken invariant is a crash as far as the fuzzer is concerned.
[[noreturn]] inline void fail(const char* what)
{
    std::fprintf(stderr, "invariant broken: %s\n", what);
    std::abort();
}

inline void check(bool holds, const char* what)
{
    if (!holds)
        fail(what);
}

// One scratch folder for the whole run; in memory where the machine has one,
// since every input is written to disk. ./fuzz names a folder of its own in
// MTE_FUZZ_SCRATCH and removes it afterwards: a fuzzer that stops on a crash
// never cleans up.
inline const QString& scratchDir()
{
    static QTemporaryDir dir = [] {
        const QFileInfo shm(QStringLiteral("/dev/shm"));
        const QString given = qEnvironmentVariable("MTE_FUZZ_SCRATCH");
        const QString base = !given.isEmpty() ? given
            : shm.isDir() && shm.isWritable() ? shm.filePath()
                                              : QDir::tempPath();
        return QTemporaryDir(base + QStringLiteral("/mte-fuzz-XXXXXX"));
    }();
    if (!dir.isValid())
        fail("no scratch folder");
    static const QString path = dir.path();
    return path;
}

inline void writeFile(const QString& path, const QByteArray& bytes)
{
    QFile file(path);
    if (!file.open(QIODevice::WriteOnly | QIODevice::Truncate) || file.write(bytes) != bytes.size())
        fail("cannot write the scratch file");
}

inline QByteArray readFile(const QString& path)
{
    QFile file(path);
    if (!file.open(QIODevice::ReadOnly))
        return {};
    return file.readAll();
}

// Splits "a\0b\0c\0rest" into fields; the missing ones stay empty and the
// rest is everything after the last separator taken.
template <std::size_t N> std::array<QByteArray, N> splitFields(const QByteArray& input, QByteArray& rest)
{
    std::array<QByteArray, N> fields;
    qsizetype from = 0;
    for (std::size_t i = 0; i < N; ++i) {
        const qsizetype nul = input.indexOf('\0', from);
        if (nul < 0) {
            rest = input.mid(from);
            return fields;
        }
        fields[i] = input.mid(from, nul - from);
        from = nul + 1;
    }
    rest = input.mid(from);
    return fields;
}

} // namespace mte::fuzz
