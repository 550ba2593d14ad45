/*
 * Checks parseKeyNotation, which turns notation text into KeyStrokes: plain characters, braced key
 * names, and the prefixes + ^ % for Shift, Ctrl and Alt. Small builders make the expected strokes,
 * and expectParses compares each case and names the notation in any failure.
 */
#include "paste/KeyNotation.h"

#include <gtest/gtest.h>

#include <ostream>
#include <vector>

namespace tc {

// Readable failures: "Ctrl+v", "Shift+End".
void PrintTo(const KeyStroke& stroke, std::ostream* out)
{
    // Google Test finds this PrintTo by argument lookup in namespace tc and uses it to print
    // strokes in failure messages; modifiers print first, in a fixed order.
    if (stroke.modifiers & KeyStroke::Shift)
        *out << "Shift+";
    if (stroke.modifiers & KeyStroke::Control)
        *out << "Ctrl+";
    if (stroke.modifiers & KeyStroke::Alt)
        *out << "Alt+";
    // Characters print in quotes and named keys print as their enum number.
    if (stroke.key == KeyStroke::Key::Character)
        *out << '\'' << QString(stroke.character).toStdString() << '\'';
    else
        *out << "key#" << int(stroke.key);
}

namespace {

using Key = KeyStroke::Key;

KeyStroke ch(char c, KeyStroke::Modifiers modifiers = {})
{
    return {Key::Character, QChar(c), modifiers};
}

KeyStroke key(Key k, KeyStroke::Modifiers modifiers = {})
{
    // A named key carries an empty character.
    return {k, {}, modifiers};
}

KeyStrokes chars(const char* text)
{
    KeyStrokes strokes;
    // Makes one unmodified character stroke per byte, up to the terminating zero.
    for (const char* c = text; *c; ++c)
        strokes.append(ch(*c));
    return strokes;
}

constexpr KeyStroke::Modifiers kShift = KeyStroke::Shift;
constexpr KeyStroke::Modifiers kCtrl = KeyStroke::Control;
constexpr KeyStroke::Modifiers kAlt = KeyStroke::Alt;
constexpr KeyStroke::Modifiers kAll = KeyStroke::Shift | KeyStroke::Control | KeyStroke::Alt;

struct Case {
    const char* notation;
    KeyStrokes expected;
};

void expectParses(const std::vector<Case>& cases)
{
    for (const Case& c : cases)
        EXPECT_EQ(parseKeyNotation(QString::fromLatin1(c.notation)), c.expected) << c.notation;
}

TEST(KeyNotation, ReadsCharactersNamedKeysAndModifiers)
{
    // Modifier prefixes combine in any order, so "+%^{DOWN}" and "+^%{DOWN}" give the same stroke.
    // In "a+b" the plus binds to the b after it, and key names are read without regard to case.
    expectParses({
        {"Hi 1", chars("Hi 1")},
        {"^v", {ch('v', kCtrl)}},
        {"+{INSERT}", {key(Key::Insert, kShift)}},
        {"+{END}", {key(Key::End, kShift)}},
        {"{F2}", {key(Key::F2)}},
        {"%a", {ch('a', kAlt)}},
        {"a+b", {ch('a'), ch('b', kShift)}},
        {"+^{TAB}", {key(Key::Tab, kShift | kCtrl)}},
        {"^%x", {ch('x', kCtrl | kAlt)}},
        {"+%^{DOWN}", {key(Key::Down, kAll)}},
        {"+^%{DOWN}", {key(Key::Down, kAll)}},
        // A modifier holds for one key only.
        {"^ab", {ch('a', kCtrl), ch('b')}},
        {"{HOME}+{END}{BACKSPACE}", {key(Key::Home), key(Key::End, kShift), key(Key::Backspace)}},
        {"{BS}{BKSP}{bs}", {key(Key::Backspace), key(Key::Backspace), key(Key::Backspace)}},
        {"{ENTER}{enter}{INS}{DEL}{DELETE}{ESC}",
            {key(Key::Enter), key(Key::Enter), key(Key::Insert), key(Key::Delete), key(Key::Delete),
                key(Key::Escape)}},
        {"{PGUP}{PGDN}{LEFT}{UP}{RIGHT}{DOWN}",
            {key(Key::PageUp), key(Key::PageDown), key(Key::Left), key(Key::Up), key(Key::Right),
                key(Key::Down)}},
        {"{F1}{F10}{F12}", {key(Key::F1), key(Key::F10), key(Key::F12)}},
    });
}

TEST(KeyNotation, BracesTypeTheCharactersThatOtherwiseMeanSomething)
{
    // A braced character is typed as itself, even with a modifier before it as in "+{}}". A lone
    // closing brace, or a bracket outside braces, is plain text.
    expectParses({
        {"{+}{^}{%}{~}", chars("+^%~")},
        {"{{}{}}", chars("{}")},
        {"{(}{)}{[}{]}", chars("()[]")},
        {"+{}}", {ch('}', kShift)}},
        // Brackets and parentheses have no meaning of their own here.
        {"(a)[b]}", chars("(a)[b]}")},
    });
}

TEST(KeyNotation, CarriageReturnAndTildeTypeEnterWhileLineFeedIsIgnored)
{
    // A line feed is dropped without ending a pending modifier, so "+\n{TAB}" still gives
    // Shift+Tab. "~" is Enter like a carriage return and takes a modifier, as in "~^~".
    expectParses({
        {"\r\r", {key(Key::Enter), key(Key::Enter)}},
        {"a\r\nb", {ch('a'), key(Key::Enter), ch('b')}},
        {"~^~", {key(Key::Enter), key(Key::Enter, kCtrl)}},
        {"+\n{TAB}", {key(Key::Tab, kShift)}},
    });
}

TEST(KeyNotation, WhatIsNotAKeyIsTypedAsItsCharacters)
{
    // When a brace starts no known name, the brace is typed and reading goes on at the next
    // character. So "{ENT{END}" still finds {END}, and "^{ENT" puts Ctrl on the brace alone.
    // Modifiers left at the end are typed as their characters.
    expectParses({
        {"{ENT", chars("{ENT")},
        {"{F13}", chars("{F13}")},
        {"{}", chars("{}")},
        {"{", chars("{")},
        // A stray brace does not swallow the keys after it.
        {"{ENT{END}", chars("{ENT") << key(Key::End)},
        {"^{ENT", KeyStrokes{ch('{', kCtrl)} << chars("ENT")},
        // Modifiers with no key after them.
        {"a+", chars("a+")},
        {"x+^", chars("x+^")},
        {"%\n", chars("%")},
    });
}

TEST(KeyNotation, TypesCharactersBeyondAscii)
{
    // Each QChar of non-ASCII text becomes one character stroke, and empty text gives no strokes.
    const QString text = QString::fromUtf8("\u00e4\u20ac\u00a3");
    KeyStrokes expected;
    for (QChar c : text)
        expected.append({Key::Character, c, {}});
    EXPECT_EQ(parseKeyNotation(text), expected);
    EXPECT_TRUE(parseKeyNotation("").isEmpty());
}

} // namespace
} // namespace tc
