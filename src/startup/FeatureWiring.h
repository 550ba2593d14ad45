#pragma once

namespace tc {

struct App;

// Fills in the calls between features (App::features) with the features' own functions.
void connectFeatures(App& app);

} // namespace tc
