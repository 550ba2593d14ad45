#pragma once
#include <QByteArray>
#include <QString>

namespace tc {

// Texts of the slot captions and preview bodies that capture writes for clips without a
// usable text line of their own.
inline constexpr char kProgramSpecificClip[] = "Program Specific Clip";
inline constexpr char kUnableToDisplay[] = "Unable to display this format.";
inline constexpr char kGraphicClip[] = "Graphic Clip";
inline constexpr char kFileOrFolderClip[] = "File or Folder Clip";

// Width of the name that capture gives a clip (slot caption and ClipThumbFile trailer).
constexpr qsizetype kClipNameSize = 50;
// Longest text kept for the preview body, before TABs are widened.
constexpr qsizetype kDisplayTextLimit = 1000;

// At most `maxBytes` bytes of UTF-8 `text`, never ending inside a character.
QByteArray cutAtCharBoundary(const QByteArray& text, qsizetype maxBytes);

// The preview body of a text clip: the text block up to its first NUL, cut to 1000 bytes,
// each TAB widened to six blanks and every other control character but CR and LF dropped.
QByteArray makeDisplayText(const QByteArray& textBlock);

// The first line of `displayText` without leading blanks and control characters, cut to and
// blank-filled to exactly 50 bytes as the trailer stores it (its first 46 bytes, the name read
// back, end between characters); "Program Specific Clip" (padded) when nothing is left.
QByteArray nameFromText(const QByteArray& displayText);

// A name of any width (padded or not) is the stand-in for a clip whose text has no name.
bool isProgramSpecificName(const QByteArray& name);

// A blank after every character but the last, so that a long address can wrap in a label.
QString wrappable(const QString& text);

} // namespace tc
