#include "window/Options.h"

#include "columns/ColumnLoading.h"
#include "core/App.h"
#include "core/EditState.h"
#include "core/TargetWindows.h"
#include "store/ByteFields.h"
#include "store/SettingsRecord.h"
#include "window/ActivationKey.h"
#include "window/ColumnColours.h"
#include "window/Letters.h"
#include "window/StartState.h"

namespace tc {
namespace {

struct RowField {
    qint16 SettingsRecord::*field;
    qint16 low;
    qint16 high;
};

// Indexed by OptionRow.
constexpr RowField kRowFields[] = {
    {&SettingsRecord::fileClips, 0, 1},
    {&SettingsRecord::stripButtonsHidden, 0, 1},
    {&SettingsRecord::quickHelpOff, 0, 1},
    {&SettingsRecord::autoMinimize, 0, 1},
    {&SettingsRecord::reminderOff, 0, 1},
    {&SettingsRecord::startMinimized, 0, 1},
    {&SettingsRecord::boldFont, 0, 1},
    {&SettingsRecord::colouredColumns, 0, 1},
    {&SettingsRecord::indirectPaste, 0, 1},
    {&SettingsRecord::latestFirst, 0, 1},
    {&SettingsRecord::modemPort, 0, 7},
    {&SettingsRecord::functionKey, 1, 12}, // 1: none, 2..12: F2..F12
    {&SettingsRecord::edgeTop, 0, 1},
    {&SettingsRecord::edgeLeft, 0, 1},
    {&SettingsRecord::edgeRight, 0, 1},
    {&SettingsRecord::edgeBottom, 0, 1},
    {&SettingsRecord::minimizeToTray, 0, 1},
    {&SettingsRecord::pasteMethod, 0, 1},
};
static_assert(std::size(kRowFields) == size_t(OptionRow::PasteMethod) + 1);

void applyMinimizeOption(App& app)
{
    // The task bar: a click on the icon that is now gone must not decide where a paste goes.
    if (app.settings.minimizeToTray == 0)
        app.targets.foregroundAtTrayClick = 0;
    if (app.features.refreshTrayIcon)
        app.features.refreshTrayIcon();
}

// What a text box holds cut to its field's width, never inside a character.
QByteArray fieldText(const QString& text, int width)
{
    const QByteArray bytes = text.toUtf8();
    return rightTrimmed(bytes.left(characterBoundary(bytes, width)));
}

} // namespace

qint16 optionValue(const SettingsRecord& settings, OptionRow row)
{
    return settings.*kRowFields[size_t(row)].field;
}

bool chooseOption(App& app, OptionRow row, qint16 value)
{
    const RowField& f = kRowFields[size_t(row)];
    if (value < f.low || value > f.high)
        return false;
    app.settings.*f.field = value;
    app.saveSettings();
    switch (row) {
    case OptionRow::QuickHelp:
        applyQuickHelpSetting(app);
        break;
    case OptionRow::Fonts:
        app.edit.boldSlots = app.settings.boldFont == 1;
        break;
    case OptionRow::ColouredColumns:
        applyColumnColours(app);
        break;
    case OptionRow::FunctionKey:
        setActivationKey(app.keys, *app.platform.hook, *app.platform.notice, app.settings);
        break;
    case OptionRow::MinimizeTo:
        applyMinimizeOption(app);
        break;
    default:
        // The rest is read where it is used: the paste marks and the edges by the window,
        // the others by capture, paste and the dialler.
        break;
    }
    return true;
}

void applyQuickHelpSetting(App& app)
{
    app.edit.quickHelpShown = app.settings.quickHelpOff != 1;
}

void applyColumnColours(App& app)
{
    EditState& e = app.edit;
    const bool coloured = app.settings.colouredColumns == 1;
    ColumnView& palette = e.column(ColumnKind::Palette);
    if (e.twoGroupsMode) {
        // The palette column shows the second group; only its frame follows the option.
        palette.frame = coloured ? kColouredGroupFrame : kFrameGrey;
    } else {
        palette.frame = kFrameGrey;
        loadPaletteColumn(app); // colours the frame and header by palette, or whitens the header
    }
    e.column(ColumnKind::Clipboard).frame = coloured ? kColouredFrame : kFrameGrey;
    e.column(ColumnKind::Palette4).frame = coloured ? kColouredFrame : kFrameGrey;
    e.column(ColumnKind::Group).frame = coloured ? kColouredGroupFrame : kFrameGrey;
    e.controlsFrame = coloured ? kColouredControls : kFrameGrey;
    e.minimizeButton = coloured ? kColouredMinimize : kButtonFace;
    e.firstLetterMask.fill(coloured ? kColouredFirstLetter : kButtonFace);
    const ColumnKind letters = e.letterColumn;
    moveLetters(app.edit, ColumnKind::None);
    moveLetters(app.edit, letters);
}

FavouritePrograms favouritePrograms(const SettingsRecord& s)
{
    const auto text = [](const QByteArray& field) { return QString::fromUtf8(rightTrimmed(field)); };
    return {{{text(s.progName1), text(s.progExt1)},
             {text(s.progName2), text(s.progExt2)},
             {text(s.progName3), text(s.progExt3)},
             {text(s.progName4), text(s.progExt4)}}};
}

FavouritePrograms closeOptions(App& app, const FavouritePrograms& programs)
{
    SettingsRecord& s = app.settings;
    QByteArray* names[4] = {&s.progName1, &s.progName2, &s.progName3, &s.progName4};
    QByteArray* types[4] = {&s.progExt1, &s.progExt2, &s.progExt3, &s.progExt4};
    for (size_t i = 0; i < programs.size(); ++i) {
        // A name of blanks only would be stored as nothing at all.
        const QByteArray name = fieldText(programs[i].name, kProgramNameLength);
        *names[i] = name.trimmed().isEmpty() ? QByteArray(kUnallocated) : name;
        *types[i] = fieldText(programs[i].fileType, kProgramTypeLength);
    }
    app.saveSettings();
    labelFavouritePrograms(app.edit, app.settings);
    return favouritePrograms(s);
}

} // namespace tc
