/*
 * Tests three pure helpers for the shortcut portal: the choice between an X11 key grab and the
 * portal, the trigger name for a key code, and the object path of a portal request built from the
 * caller's bus name and a token.
 */
#include "platform/wayland/PortalChoice.h"
#include "platform/wayland/PortalShortcuts.h"

#include <gtest/gtest.h>

namespace tc {
namespace {

TEST(ChooseActivationKeyWatch, ThePortalOnlyWithTheWaylandBackendAndAPortalThatAnswers)
{
    struct Case {
        bool waylandBackend;
        std::optional<unsigned> portalVersion;
        ActivationKeyWatch watch;
    };
    // The portal is chosen only when the Wayland backend is in use and a portal version was found;
    // every other pair falls back to the X11 grab.
    const Case cases[] = {
        {false, std::nullopt, ActivationKeyWatch::X11Grab},
        // An X11 session may offer the portal too: the grab needs no confirmation there.
        {false, 1, ActivationKeyWatch::X11Grab},
        {true, std::nullopt, ActivationKeyWatch::X11Grab},
        {true, 1, ActivationKeyWatch::ShortcutPortal},
        {true, 2, ActivationKeyWatch::ShortcutPortal},
    };
    for (const Case& c : cases)
        EXPECT_EQ(chooseActivationKeyWatch(c.waylandBackend, c.portalVersion), c.watch)
            << c.waylandBackend << ' ' << c.portalVersion.value_or(0);
}

TEST(ShortcutTrigger, FunctionKeysTwoToTwelveOnly)
{
    // 113 through 123 give F2 through F12, while 112, 124, 0 and an unrelated code give nothing.
    const std::pair<int, const char*> cases[] = {
        {113, "F2"}, {120, "F9"}, {123, "F12"}, {0, nullptr}, {112, nullptr}, {124, nullptr}, {67, nullptr},
    };
    for (const auto& [keyCode, trigger] : cases) {
        const std::optional<QString> got = shortcutTrigger(keyCode);
        if (trigger)
            EXPECT_EQ(got, QString::fromLatin1(trigger)) << keyCode;
        else
            EXPECT_FALSE(got) << keyCode;
    }
}

TEST(PortalRequestPath, TheCallersBusNameWithoutColonAndDots)
{
    // The leading colon is dropped and each dot becomes an underscore, so :1.42 gives 1_42,
    // followed by the token.
    EXPECT_EQ(portalRequestPath(QStringLiteral(":1.42"), QStringLiteral("tamberclips3")),
              QStringLiteral("/org/freedesktop/portal/desktop/request/1_42/tamberclips3"));
    EXPECT_EQ(portalRequestPath(QStringLiteral(":12.7.3"), QStringLiteral("t")),
              QStringLiteral("/org/freedesktop/portal/desktop/request/12_7_3/t"));
}

} // namespace
} // namespace tc
