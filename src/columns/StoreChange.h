#pragma once
#include "core/ColumnKind.h"
#include "store/FileSteps.h"

#include <initializer_list>

namespace tc {

struct App;

// Reads the labels of `columns` again from the files after a step of a change failed, and
// tells the user which file did not move.
void reportFailedChange(App& app, const StepsResult& result, std::initializer_list<ColumnKind> columns);

// Runs the file steps of one change to the store so that a crash part way is finished at
// the next start. When a step fails the files stay where they are (nothing is lost) and the
// failure is reported as above. True when every step was done; only then may the caller
// move the labels.
[[nodiscard]] bool runStoreChange(App& app, const QList<FileStep>& steps, std::initializer_list<ColumnKind> columns);

} // namespace tc
