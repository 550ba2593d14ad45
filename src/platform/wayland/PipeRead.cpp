/*
 * Drains a pipe in 64 KiB pieces, polling with the time left under one overall bound and charging
 * each piece against a caller's byte budget.
 */
#include "platform/wayland/PipeRead.h"

#include <QElapsedTimer>

#include <cerrno>
#include <poll.h>
#include <unistd.h>

namespace tc {

namespace {

constexpr qsizetype kPieceBytes = 64 * 1024;

} // namespace

PipeRead readPipe(int fd, FormatBlock& into, qint64& budget, bool& tooLarge, int boundMs)
{
    QElapsedTimer timer;
    timer.start();
    char piece[kPieceBytes];
    bool kept = true;
    for (;;) {
        // The deadline covers the whole read, so a writer that trickles slowly still fails once
        // boundMs has passed in total.
        const qint64 left = boundMs - timer.elapsed();
        if (left <= 0)
            return PipeRead::OwnerFailed;
        pollfd wait{fd, POLLIN, 0};
        const int ready = ::poll(&wait, 1, int(left));
        if (ready < 0 && errno == EINTR)
            continue;
        if (ready <= 0)
            return PipeRead::OwnerFailed;
        const ssize_t got = ::read(fd, piece, sizeof piece);
        if (got < 0 && (errno == EINTR || errno == EAGAIN))
            continue;
        if (got < 0)
            return PipeRead::OwnerFailed;
        // A read that went over budget still counts as Complete, holding only the bytes taken
        // before the budget ran out.
        if (got == 0)
            return kept ? PipeRead::Complete : PipeRead::NotKept;
        budget -= got;
        if (budget < 0)
            tooLarge = true;
        if (!tooLarge && kept)
            kept = into.append(QByteArrayView(piece, got));
    }
}

} // namespace tc
