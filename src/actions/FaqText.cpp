/*
 * Fixed English text of the help window, and what its buttons do. Each question carries a number,
 * 0..9, that is the key of faqAnswer(int). The two lists hold each number once, in display order
 * rather than number order. Answers break lines with "\r\n" and separate paragraphs with
 * "\r\n\r\n", and adjacent literals join at compile time into one string. faqButtonReleased acts
 * on the same five buttons that faqButtonCaption and faqAnswer(FaqButton) label and explain.
 */
#include "actions/FaqText.h"

#include "actions/HelpActions.h"
#include "actions/LinkActions.h"
#include "core/ProjectAddresses.h"

namespace tc {

// Listed in display order: number 2 comes fifth, so an answer is found by a question's number, not
// by its row.
QList<FaqQuestion> howDoIQuestions()
{
    return {{0, QStringLiteral("Get back to the main window after floating a column?")},
            {1, QStringLiteral("Change Libraries?")},
            {3, QStringLiteral("Save clips from the clipboard?")},
            {4, QStringLiteral("Re-arrage my clips?")},
            {2, QStringLiteral("Copy or move clips from one library to another?")},
            {5, QStringLiteral("Paste using the keyboard?")}};
}

// Numbers 6 to 9, again in display order, with 9 listed before 8.
QList<FaqQuestion> faqQuestions()
{
    return {{6, QStringLiteral("List keyboard shortcuts.")},
            {7, QStringLiteral("Why did a clip I clicked on not paste?")},
            {9, QStringLiteral("Explain palette 4")},
            {8, QStringLiteral("Can I copy libraries from one PC to another?")}};
}

// One caption for each of the five enumerators.
QString faqButtonCaption(FaqButton button)
{
    switch (button) {
    case FaqButton::Tour:
        return QStringLiteral("Getting Started Tour");
    case FaqButton::PictorialHelp:
        return QStringLiteral("Pictorial Help Files");
    case FaqButton::UserForum:
        return QStringLiteral("User Forum");
    case FaqButton::EmailSupport:
        return QStringLiteral("Email Support");
    case FaqButton::WebSite:
        return QStringLiteral("Tamber Web Site");
    }
    // Reached only by a value that is none of the enumerators.
    return {};
}

// Each case returns one literal joined from adjacent pieces; any number outside 0..9, negative
// numbers included, falls to the empty default.
QString faqAnswer(int question)
{
    switch (question) {
    case 0:
        // A single line with one trailing line break.
        return QStringLiteral("Click on the column header." "\r\n");
    case 1:
        return QStringLiteral("Click on the library name located to the left of the name library button in the lower right panel." "\r\n" "\r\n");
    case 2:
        // Four paragraphs separated by blank lines; unlike most answers, this one has no trailing
        // break.
        return QStringLiteral("Move the mouse over the viewer area and click the button labeled Two Groups." "\r\n" "\r\n"
          "A second group appears in the centre column replacing the palette." "\r\n" "\r\n"
          "The Right Column and Centre Column buttons become active. This allows you to put one group in the right column and another in the centre." "\r\n" "\r\n"
          "You can now drag clips between the two groups.");
    case 3:
        // A left-button drag moves and a right-button drag copies, the same rule that answer 4
        // states.
        return QStringLiteral("To save a single clip, drag it to the slot on the palette or group that you want to save it in." "\r\n" "\r\n"
          "If you drag with the left mouse button, the clip is moved and if you drag with the right mouse button, the clip is copied." "\r\n" "\r\n"
          "To save all the clips, drag the clipboard column header to the column you want to save them in." "\r\n" "\r\n"
          ".");
    case 4:
        return QStringLiteral("With the sole exception that clips cannot be moved onto the clipboard, you can drag them to any slot in any column. (Drag with the left mouse button to move. Drag with the right mouse button to copy.)" "\r\n" "\r\n"
          "To move all the clips in a column, use the same principle but drag the column header." "\r\n" "\r\n"
          "If you drag a column header to an empty column, the clips are copied to the same locations in the new column." "\r\n" "\r\n"
          "If you drag a column header to a column which already contains clips, the new clips fill the unocupied slots. If there are not enough empty slots for all the clips in the source column, the copying or moving process stops when the destination column is full.");
    case 5:
        // The first two literals have no break between them, so they join into one line.
        return QStringLiteral("To paste clips using the keyboard, you must first choose a function key to activate the clipboard. "
          "You select the function key in the options window. Move the mouse over the viewer area and click the button labeled Options" "\r\n" "\r\n"
          "Now, when you want to paste a clip, type your function key and the clipboard will appear over your work." "\r\n" "\r\n"
          "One of the columns has a letter or number to the left of the clip name. Type the letter to paste the clip" "\r\n" "\r\n"
          "If the clip you want is not in the column with the letters, move the letters with the left and right arrows." "\r\n" "\r\n");
    case 6:
        return QStringLiteral("A to Z and 1 to 4 - pastes the clip to the right of the letter." "\r\n" "\r\n"
          "Left and right arrows move the pasting letters between columns." "\r\n" "\r\n"
          "Up and down arrows change the group in the right column." "\r\n" "\r\n"
          "Shift changes palette." "\r\n" "\r\n"
          "Space activates search" "\r\n" "\r\n"
          "Esc closes any secondary window if open, otherwise minimizes clipboard." "\r\n" "\r\n"
          "Ctrl+L = choose library.    Ctrl+G = Choose group." "\r\n" "\r\n"
          "When either the Choose Group or Choose Library windows are open, you can choose by typing the number of the group or library you want followed by the Enter key.");
    case 7:
        // Two numbered causes, then a paragraph that is not numbered.
        return QStringLiteral("1. You have indirect paste mode selected - cancel it by clicking the blue face in the left column header." "\r\n" "\r\n"
          "2. The program you are pasting to does not accept Ctrl+V as the paste command. It may accept Shift+Ins - change to secondary paste mode in options." "\r\n" "\r\n"
          "If your program does not accept either Ctrl+V or Shift+Ins to paste, you can still paste the clip using the Edit/Paste menu in your program as the clip you clicked on is now on the Windows clipboard.." "\r\n" "\r\n");
    case 8:
        // A one-word line, then three paragraphs.
        return QStringLiteral("Yes" "\r\n" "\r\n"
          "To copy all your clips, copy the entire DATA folder from the source machine and paste it under the program folder on the destination machine." "\r\n" "\r\n"
          "To copy a single library, note its folder - this is shown in the bottom right of the main window. Copy the folder from the source machine and paste it under the data folder on the destination machine." "\r\n" "\r\n"
          "If you copy a single library, its name will not be known on the destination machine. On the select libray window, the new library will be in the slot which is numbered one more than the libno - ie if you copied the folder Lib5, it will be in the slot numbered 6. Click on 6 then name the library.");
    case 9:
        return QStringLiteral("Palette 4 is normally behind the clipboard column. Switch between the clipboard and palette 4 by right clicking on the column header" "\r\n" "\r\n"
          "Clips can be copied or moved to palette 4 from other palettes or groups." "\r\n" "\r\n"
          "When palette 4 is displayed, the clipboard is still capturing clips behind it." "\r\n" "\r\n"
          "If your current task only involves pasting, displaying palette 4 means that you have three columns of pre-saved clips to paste from.");
    default:
        return {};
    }
}

QString faqAnswer(FaqButton button)
{
    switch (button) {
    case FaqButton::Tour:
        return QStringLiteral("Displays a quick pictorial tour of Tamber features." "\r\n" "\r\n");
    case FaqButton::PictorialHelp:
        return QStringLiteral("Displays the Tamber Clips help files." "\r\n" "\r\n");
    case FaqButton::UserForum:
        return QStringLiteral("Visit the Tamber Software user forum." "\r\n" "\r\n");
    case FaqButton::WebSite:
        return QStringLiteral("Visit the Tamber Software Web Site." "\r\n" "\r\n");
    case FaqButton::EmailSupport:
        // Built at run time by concatenation, because the address comes from projectAddresses();
        // every other button's answer is a fixed literal.
        return QStringLiteral("Starts an email to ") + projectAddresses().supportMail + QStringLiteral("." "\r\n" "\r\n");
    }
    // Reached only by a value that is none of the five enumerators.
    return {};
}

void faqButtonReleased(App& app, FaqButton button)
{
    // The addresses are fetched once, before the switch; only the forum, web site and mail cases
    // use them.
    const ProjectAddresses& addresses = projectAddresses();
    switch (button) {
    case FaqButton::Tour:
        // The tour passes page 2 to openHelpPage and the pictorial help passes page 1.
        openHelpPage(app, 2);
        break;
    case FaqButton::PictorialHelp:
        openHelpPage(app, 1);
        break;
    case FaqButton::UserForum:
        // The forum and the web site both go through openProjectAddress and differ only in the
        // address passed.
        openProjectAddress(app, addresses.userForum);
        break;
    case FaqButton::WebSite:
        openProjectAddress(app, addresses.webSite);
        break;
    case FaqButton::EmailSupport:
        // The mail goes to the same supportMail address that faqAnswer shows for this button.
        writeEmailTo(app, addresses.supportMail);
        break;
    }
}

} // namespace tc
