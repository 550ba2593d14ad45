#pragma once
#include <QString>
#include <QtGlobal>

#include <optional>

namespace tc {

// What the command server and its client ask of the system about the local socket (a Unix
// socket file, or a Windows named pipe) and who is at its other end. One file for each system.

// Makes the place where the server is to listen at `path` ready; false with `error` set when
// it is not the user's own.
[[nodiscard]] bool prepareListenPlace(const QString& path, QString& error);
// After the server listens at `path`: only the user may connect. False with `error` set when
// that could not be made sure of.
[[nodiscard]] bool makeListenerPrivate(const QString& path, QString& error);
// Closes a connection that is refused before Qt makes a socket of it.
void dropConnection(qintptr descriptor);
// Why the socket at `path` is not to be trusted before connecting, or nothing.
[[nodiscard]] std::optional<QString> untrustedPlace(const QString& path);
// Why the server at the other end of the connected `descriptor` is not the user's own process,
// or nothing when it is.
[[nodiscard]] std::optional<QString> foreignServer(qintptr descriptor);

} // namespace tc
