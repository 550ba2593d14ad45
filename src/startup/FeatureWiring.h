#pragma once

namespace tc {

struct App;

// Fills in the calls between features (App::features) with the features' own functions.
void connectFeatures(App& app);

// From now on new clipboard content is captured as soon as the clipboard tells of it; once
// the store, the marker and the columns are ready, as for the tick.
void captureOnClipboardChanges(App& app);

} // namespace tc
