#pragma once
#include <QByteArray>
#include <QString>

namespace tc {

// A library folder held open while a search reads its companion files, so that each is found
// by its name alone; default-made, names are taken as given (relative to the working folder).
// One file for each system.
class SearchFolder {
public:
    SearchFolder();
    explicit SearchFolder(const QString& path);
    ~SearchFolder();
    SearchFolder(const SearchFolder&) = delete;
    SearchFolder& operator=(const SearchFolder&) = delete;

    // False when the folder could not be opened: it has no file that could be read.
    [[nodiscard]] bool isOpen() const;
    // Reads the regular file `name` whole into `bytes` (whose memory is used again from file to
    // file) when it holds `minSize` to `maxSize` bytes; false when it is missing, unreadable,
    // anything but a regular file, or of another size. Never waits for a writer.
    [[nodiscard]] bool readWhole(const QByteArray& name, qint64 minSize, qint64 maxSize, QByteArray& bytes) const;

private:
#ifdef _WIN32
    QString path_; // files are opened by their whole path; null when the folder is not there
#else
    int fd_; // files are opened within the folder
#endif
};

} // namespace tc
