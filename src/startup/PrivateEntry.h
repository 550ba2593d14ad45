#pragma once
#include <QString>

namespace tc {

// Whether a folder or socket file may be taken for the user's own: it exists, is what it
// should be (a symbolic link is not), belongs to this user (the effective uid) and nobody
// else may use it. Another local user can make such an entry first where names are
// guessable (under /tmp), to listen in the user's name.
struct PrivateEntry {
    enum class State { Ours, Missing, NotOurs };
    State state = State::Missing;
    QString why; // with NotOurs: what is wrong, to follow the entry's path in a sentence
};

[[nodiscard]] PrivateEntry checkPrivateFolder(const QString& path);
[[nodiscard]] PrivateEntry checkPrivateSocket(const QString& path);

} // namespace tc
