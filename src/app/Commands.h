#pragma once

#include <QStringList>

// Each command gets the arguments after its name and returns the exit code:
// 0 done, 2 bad arguments or unknown names.
int RunListTags(const QStringList& args);
int RunRender(const QStringList& args);
int RunControlsGallery(const QStringList& args);
int RunEditor(int& argc, char** argv, const QStringList& args);
