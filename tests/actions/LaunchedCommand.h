#pragma once
#include "actions/LauncherCommandLine.h"
#include "actions/Launcher.h"
#include "support/AppFixture.h"

#include <gtest/gtest.h>

namespace tc::test {

// What the last start handed to the launcher: the words it will run, as it splits them,
// and the folder it runs in.
struct LaunchedCommand {
    QStringList words;
    QString workingFolder;
};

inline std::optional<LaunchedCommand> lastLaunch(const AppFixture& f)
{
    if (f.shell.starts.isEmpty())
        return std::nullopt;
    const SimShell::Start& start = f.shell.starts.last();
    EXPECT_EQ(start.program, launcherProgram());
    EXPECT_EQ(start.arguments, QStringList{launcherDataPath(f.app.folders)});
    QStringList words;
    for (const std::string& word : splitCommandLine(f.folder.read("lnch.dat").toStdString()))
        words << QString::fromStdString(word);
    return LaunchedCommand{words, start.workingFolder};
}

} // namespace tc::test
