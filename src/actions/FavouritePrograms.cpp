/*
 * Starts the program for one of four favourite file types. For an "Edit in" drop, it also waits,
 * captures the new front window and pastes the dragged clip into it.
 */
#include "actions/FavouritePrograms.h"

#include "actions/ProgramForType.h"
#include "columns/DragStart.h"
#include "core/App.h"
#include "core/ColumnMarks.h"
#include "core/PasteState.h"
#include "platform/Shell.h"
#include "store/ByteFields.h"
#include "store/SettingsRecord.h"

#include <QCoreApplication>
#include <QEventLoop>
#include <QTimer>

namespace tc {
namespace {

// 1..4 pick progExt1..4; any other number gives an empty type.
QByteArray favouriteType(const SettingsRecord& settings, int number)
{
    switch (number) {
    case 1:
        return settings.progExt1;
    case 2:
        return settings.progExt2;
    case 3:
        return settings.progExt3;
    case 4:
        return settings.progExt4;
    default:
        return {};
    }
}

// Lets window events run for `ms` milliseconds, sleeping while there are none.
void waitWithEvents(int ms)
{
    QEventLoop loop;
    QTimer::singleShot(ms, &loop, &QEventLoop::quit);
    loop.exec();
}

} // namespace

bool startFavouriteProgram(App& app, int number)
{
    const QString type = QString::fromUtf8(rightTrimmed(favouriteType(app.settings, number)));
    const std::optional<QString> program = findProgramForType(*app.platform.shell, type);
    // The && short-circuit means startProgram runs only when a program was found.
    return program && app.platform.shell->startProgram(*program, {}, {});
}

bool editInFavouriteProgram(App& app, int number)
{
    bool minimize = false;
    if (startFavouriteProgram(app, number)) {
        QCoreApplication::processEvents();
        // Events already pending are handled first, then the wait lasts paste.delayBase
        // milliseconds.
        waitWithEvents(app.paste.delayBase);
        app.features.captureNow(); // the new program's window, now in front, becomes the paste target
        const DragRecord drag = app.columns.drag;
        // Pasting needs one dragged slot (slot 0 or more, not a whole column) from a column that
        // has a source; otherwise minimize stays false.
        if (drag.slot >= 0 && !isWholeColumn(drag.kind) && dragSourceColumn(drag.kind) != ColumnKind::None) {
            minimize = app.features.pasteWithKeys(dragSourceColumn(drag.kind), drag.slot);
        }
    }
    // The drag panels are hidden whether or not the program started.
    hideTrash(app);
    return minimize;
}

} // namespace tc
