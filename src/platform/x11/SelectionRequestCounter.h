#pragma once
#include <QAbstractNativeEventFilter>
#include <QtGlobal>

#include <memory>

namespace tc {

// Counts the requests of other programs for the data of the CLIPBOARD selection that this
// program owns, as they reach Qt's own X connection (which answers them). Requests for the
// protocol targets TARGETS, TIMESTAMP and MULTIPLE do not count: a program that only looks
// at the list of targets has not read the content.
class SelectionRequestCounter final : public QAbstractNativeEventFilter {
public:
    // Nothing unless Qt runs on X11.
    static std::unique_ptr<SelectionRequestCounter> install();
    ~SelectionRequestCounter() override;
    SelectionRequestCounter(const SelectionRequestCounter&) = delete;
    SelectionRequestCounter& operator=(const SelectionRequestCounter&) = delete;

    int count() const { return count_; }
    void restart() { count_ = 0; }

    bool nativeEventFilter(const QByteArray& eventType, void* message, qintptr* result) override;

private:
    struct Atoms {
        quint32 clipboard = 0;
        quint32 targets = 0;
        quint32 timestamp = 0;
        quint32 multiple = 0;
    };
    explicit SelectionRequestCounter(const Atoms& atoms);

    const Atoms atoms_;
    int count_ = 0;
};

} // namespace tc
