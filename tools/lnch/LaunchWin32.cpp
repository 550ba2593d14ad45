#include "LaunchCalls.h"

#include <cstdio>
#include <memory>

#include <windows.h>
#include <shellapi.h>

namespace {

std::wstring wideFromUtf8(const std::string& text)
{
    const int size = ::MultiByteToWideChar(CP_UTF8, 0, text.data(), int(text.size()), nullptr, 0);
    std::wstring wide(size_t(size), L'\0');
    ::MultiByteToWideChar(CP_UTF8, 0, text.data(), int(text.size()), wide.data(), size);
    return wide;
}

std::string utf8FromWide(const std::wstring& text)
{
    const int size = ::WideCharToMultiByte(CP_UTF8, 0, text.data(), int(text.size()), nullptr, 0, nullptr, nullptr);
    std::string narrow(size_t(size), '\0');
    ::WideCharToMultiByte(CP_UTF8, 0, text.data(), int(text.size()), narrow.data(), size, nullptr, nullptr);
    return narrow;
}

} // namespace

bool takeCommandFile(int, char**, std::size_t limit, std::string& line, std::string& name)
{
    // The arguments as Windows gives them, in full: a folder name outside the code page of
    // char arguments survives.
    int count = 0;
    const std::unique_ptr<LPWSTR, decltype(&::LocalFree)> arguments(::CommandLineToArgvW(::GetCommandLineW(), &count),
                                                                    &::LocalFree);
    const std::wstring path = arguments && count > 1 ? arguments.get()[1] : L"lnch.dat";
    name = utf8FromWide(path);
    FILE* file = ::_wfopen(path.c_str(), L"rb");
    if (file == nullptr)
        return false;
    line.assign(limit, '\0');
    line.resize(std::fread(line.data(), 1, limit, file));
    std::fclose(file);
    ::_wremove(path.c_str());
    return true;
}

int startCommandLine(const std::string& line)
{
    // The line follows the convention Windows programs read their arguments with, so it is
    // handed over as it is; the first word names the program, found as the system finds it.
    std::wstring commandLine = wideFromUtf8(line);
    STARTUPINFOW startup{};
    startup.cb = sizeof startup;
    PROCESS_INFORMATION started{};
    if (!::CreateProcessW(nullptr, commandLine.data(), nullptr, nullptr, FALSE, 0, nullptr, nullptr, &startup, &started)) {
        std::fprintf(stderr, "lnch: cannot start %s: error %lu\n", line.c_str(), ::GetLastError());
        return 127;
    }
    ::CloseHandle(started.hThread);
    ::CloseHandle(started.hProcess);
    return 0;
}
