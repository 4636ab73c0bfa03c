// SPDX-License-Identifier: GPL-3.0-or-later
// The editor's windows over a game whose files are hostile: opening the theme
// and choosing screens and tags neither crashes nor hangs, failures reach the
// status line in the conventional form, and no file of the game changes.

#include "EndToEndSupport.h"
#include "support/HostileGames.h"
#include "support/HostileSupport.h"

#include <QDateTime>
#include <QDirIterator>
#include <QFile>
#include <QRandomGenerator>
#include <functional>
#include <sys/stat.h>
#include <unistd.h>

namespace mte::test {
namespace {

using hostile::Theme;

// Every file of the game but the working copies and the open theme's locks,
// with size, time and content.
QStringList listing(const QString& folder)
{
    QStringList rows;
    QDirIterator it(folder, QDir::Files | QDir::Hidden | QDir::System, QDirIterator::Subdirectories);
    while (it.hasNext()) {
        const QFileInfo info(it.next());
        if (info.fileName().endsWith(".tmp") || info.fileName().endsWith(".lock"))
            continue;
        rows << QString("%1 %2 %3 %4")
                    .arg(QDir(folder).relativeFilePath(info.filePath()))
                    .arg(info.size())
                    .arg(info.lastModified().toMSecsSinceEpoch())
                    .arg(qHash(
                        info.isFile() && !info.isSymLink() ? readBytes(info.filePath()) : QByteArray()));
    }
    rows.sort();
    return rows;
}

class HostileWindowTest : public EditorFixture, public ::testing::WithParamInterface<hostile::Game> { };

TEST_P(HostileWindowTest, ScreensAndTagsAreChosenAndNoFileChanges)
{
    GetParam().spoil(game);
    const QStringList before = listing(game);
    const Watchdog watchdog(240);

    openDemo();
    for (const QString screen : { "Main Screen", "Song Screen (Single)", "Options Themes Screen" }) {
        chooseScreen(screen);
        auto* list = toolChild<QListWidget>("List1");
        for (int i = 0; i < std::min(list->count(), 3); ++i)
            list->setCurrentRow(i);
    }

    for (const QString& status : QStringList { state.status.text(), form->statusPanel(1)->text() }) {
        if (status.isEmpty())
            continue;
        EXPECT_TRUE(status.contains("] Error while ")) << status.left(200).toStdString();
        EXPECT_TRUE(status.endsWith(']')) << status.left(200).toStdString();
    }
    EXPECT_EQ(listing(game), before);
    EXPECT_EQ(readBytes(game + Theme), readBytes(state.files.theme())) << "reading changed the working copy";
}

INSTANTIATE_TEST_SUITE_P(Games, HostileWindowTest, ::testing::ValuesIn(hostile::games()), CaseName());

} // namespace
} // namespace mte::test
