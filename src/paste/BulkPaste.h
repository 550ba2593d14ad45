#pragma once
#include <QStringList>

namespace tc {

struct App;

// Pastes the clips of one column, given as the ClipFile paths of its slots in order, into the
// paste target, typing the spacing keys after each one. Slots whose ClipFile is missing are
// passed over without keys. No capture runs meanwhile; the paste is made as a plain paste
// (form-fill mode off) and, when the spacing says so, as plain text only.
void bulkPaste(App& app, const QStringList& clipFiles);

// A column dropped on "Using Last Spacing": pasted at once with the spacing keys kept.
void dropUsingLastSpacing(App& app, const QStringList& clipFiles);

// A column dropped on "Choosing Spacing": the spacing dialog first; its keys are kept in
// Bulk.dat however it closes, and the column is pasted unless it was cancelled.
void dropChoosingSpacing(App& app, const QStringList& clipFiles);

} // namespace tc
