#include "startup/CommandChannel.h"

#include "startup/CommandServer.h"

#include <memory>
#include <vector>

#include <windows.h>

// A named pipe has no folder and no file mode: the server lets in the user alone through the
// pipe's access list (QLocalServer::UserAccessOption), and each end checks whose process is
// at the other.

namespace tc {
namespace {

struct HandleCloser {
    void operator()(HANDLE handle) const { ::CloseHandle(handle); }
};
using OwnedHandle = std::unique_ptr<void, HandleCloser>;

// The user account a process runs as, as the bytes of its security identifier; empty when it
// cannot be told.
std::vector<BYTE> userOfProcess(HANDLE process)
{
    HANDLE rawToken = nullptr;
    if (!::OpenProcessToken(process, TOKEN_QUERY, &rawToken))
        return {};
    const OwnedHandle token(rawToken);
    DWORD size = 0;
    ::GetTokenInformation(token.get(), TokenUser, nullptr, 0, &size);
    std::vector<BYTE> buffer(size);
    if (size == 0 || !::GetTokenInformation(token.get(), TokenUser, buffer.data(), size, &size))
        return {};
    const PSID sid = reinterpret_cast<TOKEN_USER*>(buffer.data())->User.Sid;
    const BYTE* bytes = static_cast<const BYTE*>(sid);
    return std::vector<BYTE>(bytes, bytes + ::GetLengthSid(sid));
}

bool runsAsThisUser(ULONG processId)
{
    const OwnedHandle process(::OpenProcess(PROCESS_QUERY_LIMITED_INFORMATION, FALSE, processId));
    if (!process)
        return false;
    const std::vector<BYTE> theirs = userOfProcess(process.get());
    return !theirs.empty() && theirs == userOfProcess(::GetCurrentProcess());
}

} // namespace

QString commandSocketPath()
{
    // Pipe names are shared by the whole machine: one copy for each user and logon session.
    wchar_t user[256 + 1];
    DWORD length = DWORD(std::size(user));
    const QString userName = ::GetUserNameW(user, &length) ? QString::fromWCharArray(user) : QString();
    DWORD session = 0;
    ::ProcessIdToSessionId(::GetCurrentProcessId(), &session);
    return QStringLiteral("tamberclips-%1-%2").arg(userName).arg(session);
}

bool peerIsThisUser(qintptr descriptor)
{
    ULONG client = 0;
    return ::GetNamedPipeClientProcessId(reinterpret_cast<HANDLE>(descriptor), &client) && runsAsThisUser(client);
}

bool prepareListenPlace(const QString&, QString&)
{
    return true;
}

bool makeListenerPrivate(const QString&, QString&)
{
    return true;
}

void dropConnection(qintptr descriptor)
{
    const auto pipe = reinterpret_cast<HANDLE>(descriptor);
    ::DisconnectNamedPipe(pipe);
    ::CloseHandle(pipe);
}

std::optional<QString> untrustedPlace(const QString&)
{
    return std::nullopt;
}

std::optional<QString> foreignServer(qintptr descriptor)
{
    ULONG server = 0;
    if (!::GetNamedPipeServerProcessId(reinterpret_cast<HANDLE>(descriptor), &server))
        return QStringLiteral("the process serving it could not be identified");
    if (!runsAsThisUser(server))
        return QStringLiteral("it is served by another user's process");
    return std::nullopt;
}

} // namespace tc
