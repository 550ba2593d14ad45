#pragma once
#include "platform/sim/SimClock.h"
#include "platform/sim/SimWindowSystem.h"
#include "startup/App.h"
#include "startup/StartupSequence.h"
#include "store/ClipThumbFile.h"
#include "store/StoreFile.h"
#include "support/TempFolder.h"

namespace tc::test {

// An App on a fresh AppFolder with the simulated desktop, its store prepared as at start.
class AppFixture {
public:
    AppFixture() : app(Platform{&windows, &clock})
    {
        app.folders.app = folder.path();
        prepareStore(app, windows.screenSizeTwips());
    }

    // Writes a clip's companion file with a name and colour as the edit dialog does.
    static void writeThumb(const QString& path, const QByteArray& name, qint32 colour = qint32(kWhite))
    {
        writeClipThumbFile(path, "body", namedTrailer(name, colour));
    }

    TempFolder folder;
    SimWindowSystem windows;
    SimClock clock;
    App app;
};

} // namespace tc::test
