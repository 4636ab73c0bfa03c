// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include <QStringList>

// Each command gets the arguments after its name and returns the exit code:
// 0 done, 1 failed (a lock, a right or a file that cannot be read or
// written), 2 bad arguments or unknown names. -h or --help anywhere shows
// the command's help; an argument after it is a bad argument.
int runListTags(const QStringList& args);
int runListScreens(const QStringList& args);
// 1 when the theme has an error.
int runCheck(const QStringList& args);
// 1 also when nothing is found.
int runFind(const QStringList& args);
int runRender(const QStringList& args);
int runPackage(const QStringList& args);
int runControlsGallery(const QStringList& args);
int runNewTheme(const QStringList& args);
// Also the program's --help and --version.
int runEditor(int& argc, char** argv, const QStringList& args);

// The synopsis of the program and its commands.
extern const char* const ProgramUsage;
