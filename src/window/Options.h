#pragma once
#include <QString>
#include <QtGlobal>
#include <array>

namespace tc {

struct App;
struct SettingsRecord;

// The options dialog's rows and boxes of buttons, each bound to one settings field.
enum class OptionRow : quint8 {
    FileClips,
    StripButtons,
    QuickHelp,
    AutoMinimize,
    Reminder,
    StartMinimized,
    Fonts,
    ColouredColumns,
    PasteMode,
    ClipboardOrder,
    ModemPort,
    FunctionKey,
    EdgeTop,
    EdgeLeft,
    EdgeRight,
    EdgeBottom,
    MinimizeTo,
    PasteMethod,
};

// The value of a row's field: the index of its pressed button, or 1 for a pressed edge box.
qint16 optionValue(const SettingsRecord& settings, OptionRow row);
// The user pressed a button of a row: the value is stored and the settings saved at once (a
// failed save is told), then the choice takes effect. A value the row does not offer
// changes nothing: false.
bool chooseOption(App& app, OptionRow row, qint16 value);

// The main window's quick-help panel, or its "Minimize" button in its place, as the settings say.
void applyQuickHelpSetting(App& app);
// The main window's colours, plain or by column, as the settings say; the letters are put
// back on their column.
void applyColumnColours(App& app);

constexpr int kProgramNameLength = 15;
constexpr int kProgramTypeLength = 3;
inline constexpr char kUnallocated[] = "Unallocated";

struct FavouriteProgram {
    QString name;
    QString fileType;
};
using FavouritePrograms = std::array<FavouriteProgram, 4>;

// The favourite programs as the dialog shows them: without their padding.
FavouritePrograms favouritePrograms(const SettingsRecord& settings);
// The dialog closes: the programs are stored (an empty name as "Unallocated", each cut to
// what its field holds) and saved, the main window's buttons and "Edit in" targets take the
// names, and the help opener starts again at its first page. Returns them as stored.
FavouritePrograms closeOptions(App& app, const FavouritePrograms& programs);

} // namespace tc
