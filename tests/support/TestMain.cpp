// SPDX-License-Identifier: GPL-3.0-or-later
#include <QApplication>
#include <QTemporaryDir>
#include <gtest/gtest.h>

// Every test program runs inside one QApplication, on the offscreen platform
// unless the caller chose another. Its settings go to a configuration folder
// of its own, never the real ~/.config, named as the editor names its own.
// Its words, and those of the editors it starts, are English whatever the
// desktop's language: the tests read them. A test of the language choice
// sets MTE_TEST_KEEP_LOCALE for the test program it starts.
int main(int argc, char** argv)
{
    if (qEnvironmentVariableIsEmpty("MTE_TEST_KEEP_LOCALE")) {
        for (const char* name : { "LANGUAGE", "LC_ALL", "LC_MESSAGES" })
            qunsetenv(name);
        qputenv("LANG", "C.UTF-8");
    }
    if (qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM"))
        qputenv("QT_QPA_PLATFORM", "offscreen");
    const QTemporaryDir configHome;
    if (!configHome.isValid())
        return 1;
    qputenv("XDG_CONFIG_HOME", QFile::encodeName(configHome.path()));
    QApplication app(argc, argv);
    QCoreApplication::setApplicationName(QStringLiteral("melodrex-theme-edit"));
    ::testing::InitGoogleTest(&argc, argv);
    return RUN_ALL_TESTS();
}
