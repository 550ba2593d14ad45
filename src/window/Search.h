#pragma once
#include "store/ThumbSearch.h"
#include "window/SearchWorker.h"

#include <QElapsedTimer>
#include <QObject>
#include <QPoint>
#include <QString>
#include <QTimer>
#include <memory>
#include <optional>

namespace tc {

struct App;
class EditState;

// "Find" and Space: shows the search panel with an empty text box, remembering the library
// and group that the group column shows; an open panel has its text selected. The focus
// goes to the text box either way.
void openSearch(App& app);
// "Cancel" and Esc: hides the panel and puts the group column back as it was when the panel
// opened. Where the next search goes on stays (the next opening empties the text).
void closeSearch(App& app);

// The user went on in another program: the panel closes, the group it showed stays.
void hideSearchPanel(EditState& edit);
// A new text, or a click in the text box (which also selects it), starts the next search
// at library 0 again.
void searchTextChanged(App& app);
void searchTextClicked(App& app);

// Where the mouse pointer goes to point at a slot of the group column, in screen pixels.
[[nodiscard]] QPoint groupSlotPointerPosition(const App& app, int slot);

// FindNext: looks for a text in every library's groups from where the last search stopped,
// in the companion files themselves rather than by showing each group. A match shows its group
// in the group column with the mouse pointer on its slot, and the next search goes on after
// it; when nothing more matches, "Search complete !" is told and the group column is put back.
// The looking runs on a worker thread, so the window stays responsive; Esc or Cancel (which
// close the panel) stop it within kPollMs. Meanwhile the group column shows the group being
// searched, every kProgressMs.
class TextSearch : public QObject {
    Q_OBJECT
public:
    static constexpr int kPieceMs = 20;
    static constexpr int kPollMs = 20;
    static constexpr int kProgressMs = 100;

    // `pieceMs`: how long the worker looks before it asks whether to stop.
    explicit TextSearch(App& app, int pieceMs = kPieceMs);

    // Starts a search for `text` (a blank text does nothing) unless one is running; returns
    // at once.
    void findNext(const QString& text);
    [[nodiscard]] bool running() const { return worker_ != nullptr; }
    // Ends a running search at once, as the closing of the panel does.
    void stop();

signals:
    // A search ended: found, complete, or stopped by the closing of the panel.
    void ended();

private:
    void poll();
    void workerFinished();
    void showMatch(LibraryPlace match);
    void tellComplete();

    App& app_;
    int pieceMs_;
    QTimer poll_;
    QElapsedTimer sinceProgress_;
    // Last, so that a running worker is stopped and joined before anything it may call on.
    std::unique_ptr<SearchWorker> worker_;
};

} // namespace tc
