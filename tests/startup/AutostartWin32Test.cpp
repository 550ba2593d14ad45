/*
 * Tests autostart on Windows, where the entry path names a registry key and the entry is its
 * "Tamber Clips" value. The fixture passes the functions a key of the test's own under
 * HKEY_CURRENT_USER and deletes the whole test tree in TearDown. runValue reads the raw value.
 * splitBack splits it the way CommandLineToArgvW does, so the tests compare the words that come
 * out rather than the exact quoting.
 */
#include "startup/Autostart.h"

#include <QProcessEnvironment>
#include <QString>
#include <gtest/gtest.h>
#include <windows.h>
#include <shellapi.h>

namespace tc {
namespace {

// A key of the test's own with the Run key's layout, so that the user's real autostart
// programs are never touched; deleted whole at the end.
class AutostartWin32RunKey : public ::testing::Test {
protected:
    // The same key in two forms: kSubkey, relative to HKEY_CURRENT_USER, is for the direct
    // registry calls, and path is the full form handed to the autostart functions.
    static constexpr wchar_t kSubkey[] = L"Software\\TamberClipsTest\\Run";
    const QString path = QStringLiteral("HKEY_CURRENT_USER\\Software\\TamberClipsTest\\Run");

    void TearDown() override { RegDeleteTreeW(HKEY_CURRENT_USER, L"Software\\TamberClipsTest"); }

    // The value Windows reads at logon; nothing when there is none.
    std::optional<QString> runValue() const
    {
        // The buffer holds 2048 wide characters, and size is given in bytes. RRF_RT_REG_SZ accepts
        // only REG_SZ, so a value of another type reads as none.
        wchar_t value[2048] = {};
        DWORD size = sizeof value;
        if (RegGetValueW(HKEY_CURRENT_USER, kSubkey, L"Tamber Clips", RRF_RT_REG_SZ, nullptr, value, &size)
            != ERROR_SUCCESS)
            return std::nullopt;
        return QString::fromWCharArray(value);
    }
};

QStringList splitBack(const QString& line)
{
    int count = 0;
    LPWSTR* words = CommandLineToArgvW(reinterpret_cast<LPCWSTR>(line.utf16()), &count);
    QStringList result;
    // A failed split leaves the list empty, because the loop stops while words is null.
    for (int i = 0; words && i < count; ++i)
        result.append(QString::fromWCharArray(words[i]));
    LocalFree(words);
    return result;
}

TEST(AutostartWin32, TheEntryIsTheUsersRunKey)
{
    // The expected path is fixed whatever the system environment holds.
    EXPECT_EQ(autostartEntryPath(QProcessEnvironment::systemEnvironment()),
              QStringLiteral("HKEY_CURRENT_USER\\Software\\Microsoft\\Windows\\CurrentVersion\\Run"));
}

TEST_F(AutostartWin32RunKey, OnWritesTheQuotedProgramWithItsFolderAndOffRemovesIt)
{
    const QString program = QString::fromUtf8("C:/Users/Zoë/AppData/Local/Programs/Tamber Clips/tamberclips.exe");
    const QString folder = QStringLiteral("C:/Users/x/Clip Data/");
    EXPECT_FALSE(autostartEnabled(path));

    EXPECT_EQ(setAutostart(path, true, program, folder), QString());
    EXPECT_TRUE(autostartEnabled(path));
    const std::optional<QString> value = runValue();
    ASSERT_TRUE(value.has_value());
    // Slashes become backslashes, the folder's trailing slash is dropped and "Zoë" is kept. The
    // quoting keeps "Tamber Clips" and "Clip Data" as single words.
    EXPECT_EQ(splitBack(*value), QStringList({QString::fromUtf8("C:\\Users\\Zoë\\AppData\\Local\\Programs\\Tamber Clips\\tamberclips.exe"),
                                              QStringLiteral("--app-folder"), QStringLiteral("C:\\Users\\x\\Clip Data")}));

    // Switched on again from another folder: the one value follows it.
    EXPECT_EQ(setAutostart(path, true, program, QStringLiteral("D:/Store")), QString());
    // Switching on a second time replaces the one value, so its last word is the new folder.
    EXPECT_EQ(splitBack(runValue().value_or(QString())).last(), QStringLiteral("D:\\Store"));

    EXPECT_EQ(setAutostart(path, false, program, folder), QString());
    EXPECT_FALSE(autostartEnabled(path));
    EXPECT_EQ(runValue(), std::nullopt);
    // Off when it is off already is no failure.
    EXPECT_EQ(setAutostart(path, false, program, folder), QString());
}

TEST_F(AutostartWin32RunKey, AValueSomeoneElseWroteCountsAsOn)
{
    // The value is only a quoted program, with no --app-folder, as setAutostart would never write
    // it.
    const std::wstring command = L"\"C:\\Elsewhere\\tamberclips.exe\"";
    ASSERT_EQ(RegSetKeyValueW(HKEY_CURRENT_USER, kSubkey, L"Tamber Clips", REG_SZ, command.c_str(),
                              DWORD((command.size() + 1) * sizeof(wchar_t))),
              ERROR_SUCCESS);
    EXPECT_TRUE(autostartEnabled(path));
    // Switching off removes that value even with an empty program and folder.
    EXPECT_EQ(setAutostart(path, false, {}, {}), QString());
    EXPECT_EQ(runValue(), std::nullopt);
}

} // namespace
} // namespace tc
