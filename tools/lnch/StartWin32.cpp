#include "Start.h"

#include <cstdio>
#include <windows.h>
#include <shellapi.h>

namespace lnch {

std::filesystem::path commandFile(int, char**)
{
    int count = 0;
    LPWSTR* words = CommandLineToArgvW(GetCommandLineW(), &count);
    std::filesystem::path file = words && count > 1 ? std::filesystem::path(words[1]) : "lnch.dat";
    LocalFree(words);
    return file;
}

int start(const std::string& line, std::vector<std::string>&)
{
    // The line is already in Windows' own convention: CreateProcessW takes it as it is, and
    // the program splits it back into the same words.
    const int size = MultiByteToWideChar(CP_UTF8, MB_ERR_INVALID_CHARS, line.data(), int(line.size()), nullptr, 0);
    if (size <= 0) {
        std::fprintf(stderr, "lnch: the command is not UTF-8 text\n");
        return 2;
    }
    std::wstring wide(size_t(size), L'\0');
    MultiByteToWideChar(CP_UTF8, MB_ERR_INVALID_CHARS, line.data(), int(line.size()), wide.data(), size);
    STARTUPINFOW startup{};
    startup.cb = sizeof startup;
    PROCESS_INFORMATION started{};
    if (!CreateProcessW(nullptr, wide.data(), nullptr, nullptr, FALSE, 0, nullptr, nullptr, &startup, &started)) {
        std::fprintf(stderr, "lnch: cannot start the command: error %lu\n", GetLastError());
        return 127;
    }
    CloseHandle(started.hThread);
    CloseHandle(started.hProcess);
    return 0;
}

} // namespace lnch
