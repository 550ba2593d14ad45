#pragma once
#include "core/EditState.h"

namespace tc {

// Shows the busy pointer over the main window while it lives: for operations on whole
// columns and libraries, which touch many files.
class BusyPointer {
public:
    explicit BusyPointer(EditState& edit) : edit_(edit) { edit_.setBusy(true); }
    ~BusyPointer() { edit_.setBusy(false); }
    BusyPointer(const BusyPointer&) = delete;
    BusyPointer& operator=(const BusyPointer&) = delete;

private:
    EditState& edit_;
};

} // namespace tc
