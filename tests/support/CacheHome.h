#pragma once
#include <QByteArray>
#include <QString>
#include <QTemporaryDir>

namespace tc::test {

// The user's cache folder, a fresh one while the test runs.
class CacheHome {
public:
    CacheHome() { qputenv("XDG_CACHE_HOME", dir_.path().toLocal8Bit()); }
    ~CacheHome() { qputenv("XDG_CACHE_HOME", saved_); }
    CacheHome(const CacheHome&) = delete;
    CacheHome& operator=(const CacheHome&) = delete;
    QString path() const { return dir_.path(); }

private:
    QByteArray saved_ = qgetenv("XDG_CACHE_HOME");
    QTemporaryDir dir_;
};

} // namespace tc::test
