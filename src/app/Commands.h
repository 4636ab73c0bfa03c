#pragma once

#include <QStringList>

// Each command gets the arguments after its name and returns the exit code:
// 0 done, 2 bad arguments or unknown names.
int runListTags(const QStringList& args);
// 1 when the theme has an error.
int runCheck(const QStringList& args);
int runRender(const QStringList& args);
int runControlsGallery(const QStringList& args);
int runEditor(int& argc, char** argv, const QStringList& args);
