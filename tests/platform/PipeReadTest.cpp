#include "platform/wayland/PipeRead.h"
#include "support/CacheHome.h"

#include <QFile>

#include <gtest/gtest.h>

#include <csignal>
#include <fcntl.h>
#include <thread>
#include <unistd.h>
#include <utility>

namespace tc {
namespace {

constexpr int kBoundMs = 5000;

// A pipe whose writer, on a thread of its own, writes `size` bytes and closes its end; with a
// negative size it writes nothing and keeps its end open.
class Writer {
public:
    explicit Writer(qint64 size) : size_(size)
    {
        // A broken pipe is an error to count, not the end of the test.
        std::signal(SIGPIPE, SIG_IGN);
        EXPECT_EQ(::pipe2(ends_, O_CLOEXEC), 0);
        if (size_ < 0)
            return;
        thread_ = std::thread([this] {
            const QByteArray bytes(size_, 'x');
            while (written_ < size_) {
                const ssize_t put = ::write(ends_[1], bytes.constData() + written_, size_t(size_ - written_));
                if (put <= 0)
                    break;
                written_ += put;
            }
            ::close(ends_[1]);
        });
    }
    ~Writer()
    {
        if (thread_.joinable())
            thread_.join();
        if (ends_[0] >= 0)
            ::close(ends_[0]);
        if (size_ < 0)
            ::close(ends_[1]);
    }
    Writer(const Writer&) = delete;
    Writer& operator=(const Writer&) = delete;

    int readEnd() const { return ends_[0]; }
    // What the writer wrote before the reader closed its end, as the reader does once done.
    qint64 written()
    {
        ::close(std::exchange(ends_[0], -1));
        thread_.join();
        return written_;
    }

private:
    qint64 size_;
    int ends_[2] = {-1, -1};
    qint64 written_ = 0;
    std::thread thread_;
};

// Bytes the scratch folder cannot hold are the reader's failure, told apart from a writer that
// does not finish, and read to the end all the same, so that the writer is never cut short.
TEST(PipeRead, BytesThatCannotBeKeptAreToldApartFromAWriterThatDoesNotFinish)
{
    const qint64 large = 2 * FormatBlock::kInMemoryBytes;
    struct Case {
        const char* what;
        qint64 size;
        bool scratchWritable;
        PipeRead expected;
    };
    for (const Case& c : {Case{"large, kept", large, true, PipeRead::Complete},
                          Case{"large, scratch folder blocked", large, false, PipeRead::NotKept},
                          Case{"small, in memory while blocked", 100, false, PipeRead::Complete}}) {
        SCOPED_TRACE(c.what);
        const test::CacheHome cache;
        QFile squatter(cache.path() + "/tamberclips"); // a file where the folder would be
        if (!c.scratchWritable) {
            ASSERT_TRUE(squatter.open(QIODevice::WriteOnly));
        }
        Writer writer(c.size);
        FormatBlock block;
        qint64 budget = large * 2;
        bool tooLarge = false;
        EXPECT_EQ(readPipe(writer.readEnd(), block, budget, tooLarge, kBoundMs), c.expected);
        EXPECT_EQ(writer.written(), c.size) << "the writer wrote everything";
        EXPECT_FALSE(tooLarge);
        if (c.expected == PipeRead::Complete) {
            EXPECT_EQ(block.size(), c.size);
        }
    }

    Writer silent(-1);
    FormatBlock block;
    qint64 budget = large;
    bool tooLarge = false;
    EXPECT_EQ(readPipe(silent.readEnd(), block, budget, tooLarge, 100), PipeRead::OwnerFailed);
}

} // namespace
} // namespace tc
