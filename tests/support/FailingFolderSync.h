#pragma once
#include "store/DiskSync.h"

#include <QDir>
#include <QStringList>

namespace tc::test {

// Makes every folder sync after the first `spared` fail: the folder is moved aside just before
// it is opened. Moved back with restore(), or when the watch goes.
class FailingFolderSync final : public SyncWatch {
public:
    explicit FailingFolderSync(int spared) : spared_(spared) { setSyncWatch(this); }
    ~FailingFolderSync() override
    {
        setSyncWatch(nullptr);
        restore();
    }
    FailingFolderSync(const FailingFolderSync&) = delete;
    FailingFolderSync& operator=(const FailingFolderSync&) = delete;

    void beforeFileSync(int) override {}
    void beforeFolderSync(const QString& folder) override
    {
        if (spared_-- > 0)
            return;
        if (QDir().rename(folder, folder + ".aside"))
            aside_.append(folder);
    }
    void restore()
    {
        for (const QString& folder : std::as_const(aside_))
            QDir().rename(folder + ".aside", folder);
        aside_.clear();
    }

private:
    int spared_;
    QStringList aside_;
};

} // namespace tc::test
