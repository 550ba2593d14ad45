/*
 * Builds the modal options dialog. It holds rows of two-button choices and group boxes of buttons
 * that each set one setting, a clip storage box with a folder path, four favourite program name
 * and file type pairs, and a quick help panel showing the text tied to whatever the pointer is
 * over. Each button click updates the pressed state of its group, moves the focus to a hidden
 * holder and passes the chosen value to chooseOption(), so options take effect at once. The folder
 * takes effect only through Apply, and the program boxes only when the dialog closes by any route,
 * since done() collects and stores them once. Presses of Esc, F1 and Enter do nothing; their
 * releases close the dialog or call the help feature.
 */
#include "views/dialogs/OptionsForm.h"

#include "core/App.h"
#include "core/KeyState.h"
#include "store/SettingsRecord.h"
#include "views/widgets/PlainLabel.h"
#include "views/widgets/QtColour.h"
#include "views/widgets/QuickHelpPanel.h"
#include "views/widgets/Utf8LengthValidator.h"
#include "window/ClipStorage.h"

#include <QFileDialog>
#include <QGridLayout>
#include <QGuiApplication>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QKeyEvent>
#include <QLineEdit>
#include <QPushButton>
#include <QScreen>
#include <QTimer>
#include <QVBoxLayout>

namespace tc {
namespace {

constexpr Colour kDialogGreen = 0xC0FFC0;
constexpr Colour kHelpYellow = 0xC0FFFF;
constexpr int kHelpTextLines = 12;
// Longest folder path, in characters, that the storage box accepts.
constexpr int kFolderBoxLength = 256;

// Each HelpText pairs a heading with body text; explainAll() ties one to a group of controls.
const HelpText kFilesHelp{"File and Folder Clips Option",
                          "Enables or disables pasting of file and folder clips taken from My Computer.\r\n\r\n"
                          "CAUTION - When enabled, it is possible to accidentally paste large numbers of files onto "
                          "your desktop. Please read the helpfile before enabling file and folder clips."};
const HelpText kStripHelp{"Text Stripping Buttons",
                          "If you do not need the text stripping option buttons, you can turn them off here.\r\n\r\n"
                          "Hiding the text stripping buttons makes the GoTo, Email, Run and Open buttons easier to "
                          "spot as you move the mouse."};
const HelpText kQuickHelpHelp{"Quick help", "When quick help is turned off, the help area on the main window becomes "
                                            "an easy hit minimize button."};
const HelpText kAutoMinimizeHelp{"Auto-Minimize",
                                 "Whenever you paste a clip, your working program is automatically made the foreground "
                                 "window (The clipboard goes behind it)\r\n\r\n"
                                 "If you prefer to have the program minimize after pasting, select \"Yes\" here."};
const HelpText kReminderHelp{"Reminder",
                             "Once the clipboard is full (30 clips), The next clip will cause all clipboard clips to "
                             "scroll with the new clip being added at the end and the first clip being discarded.\r\n\r\n"
                             "Choose whether or not you want to be reminded when the clipboard is full."};
const HelpText kStartMinimizedHelp{"Start Minimized", "Choose whether you want the program to startup on screen or in "
                                                      "the system tray.\r\n\r\n"};
const HelpText kFontsHelp{"Fonts", "Choose normal or bold font for the clip names and clip display panel."};
const HelpText kColourHelp{"Main Window Color Option", "Choose plain or colored display. "};
const HelpText kPasteModeHelp{
    "Paste Mode Option",
    "You can paste either directly (The clip is pasted directly to the application you were last working on) or "
    "indirectly (The clip is simply put back in the Windows clipboard ready for you to use).\r\n\r\n"
    "The option you choose as default is the option you will get when you click on a clip or type the paste key for "
    "the clip. \r\n\r\n"
    "You can use the non default option by holding down the Alt key when you click on a clip or type the paste "
    "key.\r\n\r\n"
    "EXAMPLE:-\r\n"
    "DIRECT, Click pastes - Alt+Click just loads clipboard.\r\n"
    "INDIRECT, Click just loads clipboard - Alt+Click pastes."};
const HelpText kOrderHelp{"Clipboard Order", "Choose whether you want the latest clip to appear at the end of the "
                                             "clipboard or at the beginning. "};
const HelpText kStorageHelp{"Clip Data Storage",
                            "By default, your clips are stored in the folder \"data\" under the main folder.\r\n\r\n"
                            "If you wish to store them elsewhere, click the select folder button, choose a folder and "
                            "click the Apply button."};
const HelpText kProgramsHelp{
    "Favourite programs",
    "Customize the four program launch buttons.\r\n\r\n"
    "The names you enter in the program names fields are the names which will appear on the buttons.\r\n"
    "The actual program which the button will start will be the program that Windows associates with the file type "
    "you enter next to it.\r\n\r\n"
    "For example - If you have Word Perfect and you enter the file type \"wpd\" the button will launch Word Perfect "
    "irrelevant of what you have entered for the program name."};
const HelpText kModemHelp{"Telephone Modem Com Port",
                          "If you have one telephone line connected to your PC, leave auto-find selected.\r\n\r\n"
                          "If you have more than one line, auto-find will dial out on the modem connected to the lowest "
                          "com port number. \r\n\r\n"
                          "If that is not the modem you want to dial out on, select the com port for the modem you want "
                          "to use."};
const HelpText kFunctionKeyHelp{"Function Key Activation", "You can activate your clipboard by function key.\r\n\r\n"
                                                           "Choose a key that you do not regularly use in other "
                                                           "programs."};
const HelpText kEdgeHelp{"Screen Edge Button",
                         "When you want to paste a clip from the program, you can bring it to the foreground by "
                         "clicking its icon in the task bar or by using the Windows keys Alt+Tab.\r\n\r\n"
                         "For a faster method, select one or more of these buttons and an activation button will "
                         "appear under the mouse whenever you touch the selected screen edge(s).\r\n"};
const HelpText kTrayHelp{"Minimize Option",
                         "If you select \"Minimize to System Tray\" the close button on the main window sends the "
                         "program to the system tray. It no longer closes it. \r\n\r\n"
                         "To close the program with this option selected, close the main window then right click on "
                         "the icon in the system tray."};
const HelpText kPasteMethodHelp{"Paste Method Option",
                                "With Primary selected, the clipboard instructs your applications to paste its clips "
                                "by simulating the keys Ctrl+V. The vast majority of programs work with this "
                                "setting.\r\n\r\n"
                                "If you use a program that does not paste with the keys Ctrl+V, you can select the "
                                "secondary mode. The program will then simulate Shift+Ins to paste its clips."};
const HelpText kHelpPanelHelp{"Quick Help", "Shows help for the item that the mouse is over."};

QPushButton* optionButton(const QString& caption, QWidget* parent)
{
    auto* b = new QPushButton(caption, parent);
    // Checkable, so a button stays pressed to show its choice; not auto-default, so Enter never
    // clicks it.
    b->setCheckable(true);
    b->setAutoDefault(false);
    return b;
}

// The row's label, filled out with dots to its buttons.
QString withLeader(const QString& label)
{
    constexpr int kLeaderWidth = 42;
    // With a width of 42, "Fonts" gets 37 dots; a label of 40 or more characters still gets 3.
    return label + QString(qMax(3, kLeaderWidth - int(label.size())), QLatin1Char('.'));
}

QString objectNameOf(OptionRow row)
{
    // Indexed by the row's numeric value, so the order here has to follow OptionRow's; the names
    // become the buttons' object names.
    static const char* const names[] = {"FilesOption",  "StripOption",    "HelpOnOff",     "AutoMinimizeOption",
                                        "RemindOption", "StartMinimizedOption", "BoldOption", "ColorOption",
                                        "PasteOption",  "OrderOption",    "ModemOption",   "FunctionOption",
                                        "TopOption",    "LeftOption",     "RightOption",   "BottomOption",
                                        "TrayOption",   "WinZarnOption"};
    return QString::fromLatin1(names[size_t(row)]);
}

} // namespace

OptionsForm::OptionsForm(App& app, QWidget* parent) : QDialog(parent), app_(app)
{
    // Modal: the rest of the program takes no input while the options are open.
    setModal(true);
    setWindowFlags(Qt::Dialog | Qt::CustomizeWindowHint | Qt::WindowTitleHint | Qt::WindowCloseButtonHint
                   | Qt::MSWindowsFixedSizeDialogHint);
    setWindowTitle(QStringLiteral(" Options"));
    setObjectName(QStringLiteral("OptionsForm"));
    paintBackground(this, kDialogGreen);

    focusHolder_ = new QWidget(this);
    focusHolder_->setObjectName(QStringLiteral("FocusHolder"));
    focusHolder_->setFocusPolicy(Qt::StrongFocus);
    // Off the visible area, so it holds the focus without being seen.
    focusHolder_->setGeometry(-100, -100, 10, 10);

    help_ = new QuickHelpPanel(this, kHelpTextLines);
    help_->setObjectName(QStringLiteral("HelpFrame"));
    help_->setFrameShape(QFrame::StyledPanel);
    paintBackground(help_, kHelpYellow);

    // Each addRow appends one full-width line to this grid, in the order listed.
    auto* rows = new QGridLayout;
    addRow(rows, QStringLiteral("File and Folder Clips"), OptionRow::FileClips,
           {{1, QStringLiteral("Enable")}, {0, QStringLiteral("Disable")}}, kFilesHelp);
    addRow(rows, QStringLiteral("Text Stripping Buttons"), OptionRow::StripButtons,
           {{0, QStringLiteral("Show")}, {1, QStringLiteral("Hide")}}, kStripHelp);
    addRow(rows, QStringLiteral("Quick Help"), OptionRow::QuickHelp,
           {{0, QStringLiteral("On")}, {1, QStringLiteral("Off")}}, kQuickHelpHelp);
    addRow(rows, QStringLiteral("Minimize after Pasting"), OptionRow::AutoMinimize,
           {{0, QStringLiteral("No")}, {1, QStringLiteral("Yes")}}, kAutoMinimizeHelp);
    addRow(rows, QStringLiteral("Remind when Clipboard is full"), OptionRow::Reminder,
           {{0, QStringLiteral("Yes")}, {1, QStringLiteral("No")}}, kReminderHelp);
    addRow(rows, QStringLiteral("Start Minimized"), OptionRow::StartMinimized,
           {{0, QStringLiteral("No")}, {1, QStringLiteral("Yes")}}, kStartMinimizedHelp);
    addRow(rows, QStringLiteral("Fonts"), OptionRow::Fonts,
           {{0, QStringLiteral("Normal")}, {1, QStringLiteral("Bold")}}, kFontsHelp);
    addRow(rows, QStringLiteral("Colored Columns"), OptionRow::ColouredColumns,
           {{0, QStringLiteral("No")}, {1, QStringLiteral("Yes")}}, kColourHelp);
    addRow(rows, QStringLiteral("Default Paste Mode"), OptionRow::PasteMode,
           {{0, QStringLiteral("Direct")}, {1, QStringLiteral("Indirect")}}, kPasteModeHelp);
    addRow(rows, QStringLiteral("Clipboard Order - Latest Clip"), OptionRow::ClipboardOrder,
           {{0, QStringLiteral("Last")}, {1, QStringLiteral("First")}}, kOrderHelp);

    // The left column stacks the rows, the storage box and the programs box; the trailing stretch
    // keeps them at the top.
    auto* left = new QVBoxLayout;
    left->addLayout(rows);
    left->addWidget(storageBox());
    left->addWidget(programsBox());
    left->addStretch(1);

    auto* right = new QVBoxLayout;
    // Four columns: Auto-Find and Com 1 to 3 on the first line, Com 4 to 7 on the second.
    right->addWidget(optionBox(QStringLiteral("Modem Port "), OptionRow::ModemPort,
                               {{0, QStringLiteral("Auto-Find")}, {1, QStringLiteral("Com 1")},
                                {2, QStringLiteral("Com 2")}, {3, QStringLiteral("Com 3")},
                                {4, QStringLiteral("Com 4")}, {5, QStringLiteral("Com 5")},
                                {6, QStringLiteral("Com 6")}, {7, QStringLiteral("Com 7")}},
                               4, kModemHelp));
    // Values start at 1 for "None", so each F key's value is its number: F2 is 2 and F12 is 12.
    // Six columns give two lines, None to F6 and F7 to F12.
    right->addWidget(optionBox(QStringLiteral("Activation - By Function Key "), OptionRow::FunctionKey,
                               {{1, QStringLiteral("None")}, {2, QStringLiteral("F2")}, {3, QStringLiteral("F3")},
                                {4, QStringLiteral("F4")}, {5, QStringLiteral("F5")}, {6, QStringLiteral("F6")},
                                {7, QStringLiteral("F7")}, {8, QStringLiteral("F8")}, {9, QStringLiteral("F9")},
                                {10, QStringLiteral("F10")}, {11, QStringLiteral("F11")},
                                {12, QStringLiteral("F12")}},
                               6, kFunctionKeyHelp));
    right->addWidget(edgeBox());
    right->addWidget(optionBox(QStringLiteral("Minimize Option"), OptionRow::MinimizeTo,
                               {{0, QStringLiteral("Minimize to the Task Bar")},
                                {1, QStringLiteral("Minimize to the System Tray")}},
                               1, kTrayHelp));
    right->addWidget(optionBox(QStringLiteral(" Paste Method"), OptionRow::PasteMethod,
                               {{0, QStringLiteral("Primary")}, {1, QStringLiteral("Secondary")}}, 2,
                               kPasteMethodHelp));
    // Stretch 1 gives the help panel the spare height of the right column.
    right->addWidget(help_, 1);
    auto* close = new QPushButton(QStringLiteral("Close"), this);
    close->setObjectName(QStringLiteral("OKBtn"));
    close->setAutoDefault(false);
    // Both this button and the close box end in done(), which stores the programs.
    connect(close, &QPushButton::clicked, this, &QDialog::accept);
    right->addWidget(close);

    // The left and right columns side by side make up the whole dialog.
    auto* layout = new QHBoxLayout(this);
    layout->addLayout(left);
    layout->addLayout(right);

    // The panel explains itself and starts out showing its own text.
    help_->explain(help_, kHelpPanelHelp);
    help_->showHelpOf(help_);
    // Loading shows the main window's quick help or its "Minimize" button as the setting says.
    applyQuickHelpSetting(app_);
    // Fixed once every widget is in, since the size comes from the full layout.
    setFixedSize(sizeHint());
    // Centred on the primary screen's free area when there is one; with no screen the window stays
    // where Qt puts it.
    if (const QScreen* screen = QGuiApplication::primaryScreen())
        move(screen->availableGeometry().center() - rect().center());
    focusHolder_->setFocus();
}

void OptionsForm::explainAll(QWidget* area, const HelpText& help)
{
    // The area and every widget inside it at this moment get the same help, so the text shows
    // wherever the pointer is within the area. Widgets added later are not covered.
    help_->explain(area, help);
    for (QWidget* child : area->findChildren<QWidget*>())
        help_->explain(child, help);
}

void OptionsForm::bindButtons(OptionRow row, const QList<std::pair<int, QPushButton*>>& buttons)
{
    // Exactly one is pressed, kept so by hand rather than by a button group: the Tab key
    // passes over all but one button of a group, and every choice must be reachable from the
    // keyboard.
    for (const auto& [index, button] : buttons) {
        // Names join the row's name and the value with an underscore, so each button's name is
        // unique within its row.
        button->setObjectName(QStringLiteral("%1_%2").arg(objectNameOf(row)).arg(index));
        // Only the button whose value matches the setting starts pressed; a setting that matches
        // none leaves all of them unpressed.
        button->setChecked(index == optionValue(app_.settings, row));
        // The lambda copies the button list and the value, so each handler still knows its row's
        // buttons after bindButtons returns.
        connect(button, &QPushButton::clicked, this, [this, row, buttons, index = index] {
            // Clicking a pressed checkable button unchecks it, so this loop presses it again;
            // clicking another button presses it and releases the rest.
            for (const auto& [other, otherButton] : buttons)
                otherButton->setChecked(other == index);
            parkFocus();
            // Applied at once, not when the dialog closes.
            chooseOption(app_, row, qint16(index));
        });
    }
}

void OptionsForm::addRow(QGridLayout* grid, const QString& label, OptionRow row,
                          std::initializer_list<std::pair<int, QString>> buttons, const HelpText& help)
{
    auto* area = new QWidget(this);
    auto* line = new QHBoxLayout(area);
    // No margins, so the row lines up with the grid's other rows.
    line->setContentsMargins(0, 0, 0, 0);
    // Stretch 1 on the label pushes the buttons to the right end of the row.
    line->addWidget(new PlainLabel(withLeader(label), area), 1);
    QList<std::pair<int, QPushButton*>> bound;
    for (const auto& [index, caption] : buttons) {
        // Parented to the row's widget, so explainAll() on that widget finds them.
        auto* b = optionButton(caption, area);
        line->addWidget(b);
        bound.append({index, b});
    }
    bindButtons(row, bound);
    grid->addWidget(area, grid->rowCount(), 0);
    // Explained after the buttons are created, so findChildren() reaches them.
    explainAll(area, help);
}

QGroupBox* OptionsForm::optionBox(const QString& title, OptionRow row,
                                   std::initializer_list<std::pair<int, QString>> buttons, int columns,
                                   const HelpText& help)
{
    auto* box = new QGroupBox(title, this);
    auto* grid = new QGridLayout(box);
    QList<std::pair<int, QPushButton*>> bound;
    int n = 0;
    for (const auto& [index, caption] : buttons) {
        auto* b = optionButton(caption, box);
        // Filled row by row: with 4 columns, the sixth button (n = 5) goes at row 1, column 1.
        grid->addWidget(b, n / columns, n % columns);
        bound.append({index, b});
        ++n;
    }
    // Bound only once all buttons exist, since each click handler needs the whole list.
    bindButtons(row, bound);
    explainAll(box, help);
    return box;
}

QGroupBox* OptionsForm::edgeBox()
{
    auto* box = new QGroupBox(QStringLiteral("Actvation - By Screen Edge Button"), this);
    auto* grid = new QGridLayout(box);
    // Each edge is its own setting, so these four are independent toggles rather than one choice.
    const std::pair<OptionRow, const char*> edges[] = {{OptionRow::EdgeTop, "Top"},
                                                        {OptionRow::EdgeLeft, "Left"},
                                                        {OptionRow::EdgeRight, "Right"},
                                                        {OptionRow::EdgeBottom, "Bottom"}};
    int n = 0;
    for (const auto& edge : edges) {
        const OptionRow row = edge.first;
        auto* b = optionButton(QString::fromLatin1(edge.second), box);
        // Named by the row alone, without the value suffix that bindButtons adds.
        b->setObjectName(objectNameOf(row));
        // Pressed only when the stored value is exactly 1.
        b->setChecked(optionValue(app_.settings, row) == 1);
        connect(b, &QPushButton::clicked, this, [this, row](bool checked) {
            parkFocus();
            // The button's new checked state is the value: 1 when pressed, 0 when released.
            chooseOption(app_, row, checked ? 1 : 0);
        });
        // All four sit in one grid row, in the order listed.
        grid->addWidget(b, 0, n++);
    }
    explainAll(box, kEdgeHelp);
    return box;
}

QGroupBox* OptionsForm::storageBox()
{
    auto* box = new QGroupBox(QStringLiteral("Clip Storage"), this);
    auto* layout = new QGridLayout(box);
    folder_ = new QLineEdit(dataFolderBoxText(app_.settings), box);
    folder_->setObjectName(QStringLiteral("DataFolder"));
    folder_->setMaxLength(kFolderBoxLength);
    // Filtered for its Esc and F1 releases; eventFilter leaves this box out of select-all on
    // focus.
    folder_->installEventFilter(this);
    // Spans all three button columns, on the row above them.
    layout->addWidget(folder_, 0, 0, 1, 3);
    auto* select = new QPushButton(QStringLiteral("Select Folder"), box);
    auto* byDefault = new QPushButton(QStringLiteral("Default Folder"), box);
    auto* apply = new QPushButton(QStringLiteral("Apply"), box);
    int column = 0;
    for (QPushButton* b : {select, byDefault, apply}) {
        // None of them is auto-default, so Enter presses none of them.
        b->setAutoDefault(false);
        layout->addWidget(b, 1, column++);
    }
    select->setObjectName(QStringLiteral("SelectFolder"));
    byDefault->setObjectName(QStringLiteral("DefaultFolder"));
    apply->setObjectName(QStringLiteral("ApplyFolder"));
    connect(select, &QPushButton::clicked, this, &OptionsForm::selectFolder);
    connect(byDefault, &QPushButton::clicked, this, [this] {
        // Only fills the box with kDefaultFolder; nothing changes until Apply.
        folder_->setText(QString::fromLatin1(kDefaultFolder));
        parkFocus();
    });
    connect(apply, &QPushButton::clicked, this, [this] {
        parkFocus();
        (void)applyDataFolder(app_, folder_->text()); // a refusal is told to the user there
    });
    // Covers the line edit and all three buttons.
    explainAll(box, kStorageHelp);
    return box;
}

void OptionsForm::selectFolder()
{
    // ShowDirsOnly lists folders alone; the chosen path becomes the whole text of the box.
    const QString chosen = QFileDialog::getExistingDirectory(this, QStringLiteral("Choose the folder for your clips"),
                                                             QString(), QFileDialog::ShowDirsOnly);
    // Cancelled: the box keeps what it had.
    if (!chosen.isEmpty())
        folder_->setText(chosen);
    // The focus goes back to the holder whether or not a folder was chosen.
    parkFocus();
}

QGroupBox* OptionsForm::programsBox()
{
    auto* box = new QGroupBox(QStringLiteral("Programs Menu"), this);
    auto* grid = new QGridLayout(box);
    // Read once; later edits live only in the boxes until done() stores them.
    const FavouritePrograms programs = favouritePrograms(app_.settings);
    // Four entries, laid out two by two.
    for (int i = 0; i < 4; ++i) {
        // Entry 1 top left, 2 top right, 3 bottom left, 4 bottom right.
        const int row = (i / 2) * 2;
        const int column = (i % 2) * 2;
        grid->addWidget(new PlainLabel(QStringLiteral("Program Name"), box), row, column);
        grid->addWidget(new PlainLabel(QStringLiteral("File Type"), box), row, column + 1);
        names_[size_t(i)] = new QLineEdit(programs[size_t(i)].name, box);
        // The settings keep bytes: a character beyond ASCII takes several.
        names_[size_t(i)]->setValidator(new Utf8LengthValidator(kProgramNameLength, names_[size_t(i)]));
        names_[size_t(i)]->setObjectName(QStringLiteral("ProgNames_%1").arg(i));
        types_[size_t(i)] = new QLineEdit(programs[size_t(i)].fileType, box);
        // File types are capped in UTF-8 bytes too, with their own limit.
        types_[size_t(i)]->setValidator(new Utf8LengthValidator(kProgramTypeLength, types_[size_t(i)]));
        types_[size_t(i)]->setObjectName(QStringLiteral("ProgExts_%1").arg(i));
        for (QLineEdit* text : {names_[size_t(i)], types_[size_t(i)]})
            text->installEventFilter(this);
        grid->addWidget(names_[size_t(i)], row + 1, column);
        grid->addWidget(types_[size_t(i)], row + 1, column + 1);
    }
    // Covers the captions and boxes of all four entries.
    explainAll(box, kProgramsHelp);
    return box;
}

bool OptionsForm::eventFilter(QObject* watched, QEvent* event)
{
    // Entering a program box selects its whole text, ready to be typed over.
    if (event->type() == QEvent::FocusIn && watched != folder_)
        if (auto* text = qobject_cast<QLineEdit*>(watched))
            QTimer::singleShot(0, text, &QLineEdit::selectAll);
    // The text boxes keep their key releases to themselves; Escape and F1 there are the dialog's.
    if (event->type() == QEvent::KeyRelease && qobject_cast<QLineEdit*>(watched)) {
        // Only Esc and F1 are taken from the box; other releases go on to it.
        auto* key = static_cast<QKeyEvent*>(event);
        if (key->key() == Qt::Key_Escape || key->key() == Qt::Key_F1) {
            keyReleaseEvent(key);
            // Consumed, so the box does not also handle the release.
            return true;
        }
    }
    // Focus events still reach the box; the zero-delay selectAll runs only after this event is
    // done, so the box's own focus handling comes first.
    return QDialog::eventFilter(watched, event);
}

// Return and Enter are swallowed too, so no button acts as a default on Enter; other keys keep
// QDialog's handling.
void OptionsForm::keyPressEvent(QKeyEvent* event)
{
    // Escape and F1 act when released.
    if (event->key() == Qt::Key_Escape || event->key() == Qt::Key_F1 || event->key() == Qt::Key_Return
        || event->key() == Qt::Key_Enter)
        event->accept();
    else
        QDialog::keyPressEvent(event);
}

void OptionsForm::keyReleaseEvent(QKeyEvent* event)
{
    // Auto-repeat releases are ignored, so a held key acts once.
    if (event->isAutoRepeat())
        return;
    if (event->key() == Qt::Key_Escape) {
        // The main window gets the focus back before this key's release has gone by.
        app_.keys.swallowNextKey = true;
        // Esc accepts rather than rejects, though done() stores the programs either way.
        accept();
    } else if (event->key() == Qt::Key_F1 && app_.features.showHelp) {
        // F1 does nothing while no help feature is set.
        app_.features.showHelp();
    }
}

void OptionsForm::done(int result)
{
    // Every way of closing stores the programs, once.
    if (!closed_) {
        closed_ = true;
        // Collects each entry's current name and file type, in entry order.
        FavouritePrograms programs;
        for (size_t i = 0; i < programs.size(); ++i)
            programs[i] = {names_[i]->text(), types_[i]->text()};
        // closeOptions() returns what was kept, and the name boxes are set to it so they show the
        // names as stored.
        const FavouritePrograms stored = closeOptions(app_, programs);
        for (size_t i = 0; i < stored.size(); ++i)
            names_[i]->setText(stored[i].name);
    }
    // Reached on every call, so the dialog closes even when the programs were stored before.
    QDialog::done(result);
}

void OptionsForm::parkFocus()
{
    focusHolder_->setFocus();
}

} // namespace tc
