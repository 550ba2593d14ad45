#pragma once
#include "core/CaptureState.h"
#include "core/ColumnKind.h"
#include "store/StorePaths.h"

#include <QImage>
#include <QString>
#include <optional>

namespace tc {

struct App;

inline constexpr char kClipEditCaption[] = " Clip Edit";
inline constexpr char kUnreadableClipText[] = "Insufficient Memory to show this clip.";
inline constexpr char kSaveFailed[] = "The clip could not be saved.";

constexpr int kNoColourButton = -1;

// What the clip edit dialog shows when it opens.
struct ClipEditContent {
    bool newSlot = false;     // the slot had no companion file
    bool pictureClip = false; // the companion file holds a picture, shown instead of the text
    QImage picture;
    QString text;             // the loaded text: what the text box starts with
    QString name;
    int colourButton = kNoColourButton; // index into kHighlightColours, or none pressed
};

// What the user leaves in the dialog when saving.
struct ClipEditAnswer {
    QString text;
    QString name;
    int colourButton = kNoColourButton;
};

// Editing the name, highlight colour and text of the clip in one slot. Loads the slot's
// files when built; while it lives on a clipboard-column clip the capture tick is paused,
// so that a capture cannot shift the clip away under the dialog.
class ClipEdit {
public:
    ClipEdit(App& app, ColumnKind column, int slot);
    ClipEdit(const ClipEdit&) = delete;
    ClipEdit& operator=(const ClipEdit&) = delete;

    const ClipEditContent& content() const { return content_; }

    bool largeFont() const;
    // The "Use Large Font" choice, saved at once.
    void setLargeFont(bool large);

    // Writes the clip's files and shows the new name and colour in the slot. An unchanged
    // text rewrites only the name and colour. On a write error the user is told and false is
    // returned; the slot then keeps what it showed.
    bool save(const ClipEditAnswer& answer);

private:
    bool writeFiles(const QString& text, const QByteArray& name, Colour colour);
    void showInSlot(const QByteArray& storedName, Colour colour);

    App& app_;
    SlotRef slot_;
    ClipPaths paths_;
    ClipEditContent content_;
    std::optional<CapturePause> pause_;
};

// A slot clicked for editing: the clip edit dialog opens on any slot of the group, palette
// and palette 4 columns, but in the clipboard column only on a slot that holds a clip.
// True when the dialog was shown.
bool editSlotClip(App& app, ColumnKind column, int slot);

} // namespace tc
