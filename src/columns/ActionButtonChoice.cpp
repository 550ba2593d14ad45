#include "columns/ActionButtonChoice.h"

#include "columns/ClipNaming.h"
#include "core/EditLayout.h"

#include <QFileInfo>
#include <QRegularExpression>
#include <algorithm>

namespace tc {
namespace {

constexpr qsizetype kPhoneNumberLimit = 22; // a telephone number is shorter
constexpr int kButtonOffset = 30;           // twips right of and below the slot's corner
const QString kTelephoneCharacters = QStringLiteral("1234567890() -,");
const QString kNoClip = QStringLiteral("No Clip"); // the body of a clip file without a clip

// Dialling needs at least one digit; "( )" or "-" alone is no number.
bool isTelephoneNumber(const QString& text)
{
    const auto isTelephoneCharacter = [](QChar c) { return kTelephoneCharacters.contains(c); };
    return text.size() < kPhoneNumberLimit && std::all_of(text.begin(), text.end(), isTelephoneCharacter)
           && std::any_of(text.begin(), text.end(), [](QChar c) { return c.isDigit(); });
}

// A mail address is one word: leading and trailing blanks and line ends do not count.
bool isMailAddress(const QString& text)
{
    static const QRegularExpression whitespace(QStringLiteral("\\s"));
    return text.contains('@') && !text.trimmed().contains(whitespace);
}

bool endsAsProgram(const QString& lower)
{
    return lower.endsWith(QLatin1String("exe")) || lower.endsWith(QLatin1String("com"))
           || lower.endsWith(QLatin1String("bat")) || programEnd(lower) >= 0;
}

// A path, followed by arguments when it is a program line; the arguments may well be paths
// themselves, so the test for several paths looks only before them.
QString beforeArguments(const QString& text)
{
    const qsizetype end = programEnd(text.toLower());
    return end < 0 ? text : text.left(end);
}

bool isDrivePath(const QString& text)
{
    return text.size() >= 3 && text[1] == ':' && text[2] == '\\';
}

// Absolute paths of this desktop (a file list puts one path on each line). Comments of
// program code ("//", "/*") are no paths.
bool isRootedPath(const QString& text)
{
    if (!text.startsWith('/'))
        return false;
    return text.size() == 1 || (text[1] != '/' && text[1] != '*' && !text[1].isSpace());
}

// A program here is a file allowed to run; its arguments follow the first blank.
bool startsWithExecutable(const QString& text)
{
    static const QRegularExpression whitespace(QStringLiteral("\\s"));
    const QFileInfo program(text.section(whitespace, 0, 0));
    return program.isFile() && program.isExecutable();
}

ActionButton pathButton(const QString& text)
{
    const QString lower = text.toLower();
    if (isDrivePath(text)) {
        if (beforeArguments(text).indexOf(text.left(2), 2) >= 0)
            return ActionButton::None;
        return endsAsProgram(lower) ? ActionButton::Run : ActionButton::Open;
    }
    if (beforeArguments(text).contains(QLatin1String("\n/")))
        return ActionButton::None;
    return endsAsProgram(lower) || startsWithExecutable(text) ? ActionButton::Run : ActionButton::Open;
}

bool offersStrip(const QString& text, ColumnKind column)
{
    if (text.isEmpty() || text == QLatin1String(kUnableToDisplay))
        return false;
    // Outside the clipboard column a slot whose clip file was lost shows this stand-in.
    return column == ColumnKind::Clipboard || text != kNoClip;
}

} // namespace

qsizetype programEnd(const QString& lower)
{
    for (const char* extension : {".exe ", ".com ", ".bat "}) {
        const qsizetype at = lower.indexOf(QLatin1String(extension));
        if (at >= 0)
            return at + 4;
    }
    return -1;
}

bool isWebAddress(const QString& text)
{
    const QString lower = text.toLower();
    return lower.startsWith(QLatin1String("https://")) || lower.startsWith(QLatin1String("http://"))
           || lower.startsWith(QLatin1String("www."));
}

ActionButton chooseActionButton(const QString& text, ColumnKind column, bool stripButtonsHidden)
{
    if (isTelephoneNumber(text))
        return ActionButton::Dial;
    if (isWebAddress(text))
        return ActionButton::GoTo;
    if (isMailAddress(text))
        return ActionButton::Email;
    if (isDrivePath(text) || isRootedPath(text))
        return pathButton(text);
    if (!stripButtonsHidden && offersStrip(text, column))
        return ActionButton::Strip;
    return ActionButton::None;
}

QRect actionButtonRect(ColumnKind column, int slot)
{
    const int columnLeft = column == ColumnKind::Palette ? layout::kPaletteColumnLeft
                           : column == ColumnKind::Group ? layout::kGroupColumnLeft
                                                         : layout::kClipboardColumnLeft;
    const QRect slotRect = layout::slotRect(slot, 0);
    const int columnTop = 0;
    return {columnLeft + slotRect.left() + slotRect.width() - kActionButtonWidth + kButtonOffset,
            columnTop + slotRect.top() + kButtonOffset, kActionButtonWidth, kActionButtonHeight};
}

} // namespace tc
