#pragma once
#include <QtGlobal>

#include <memory>

namespace tc {

// Which content the CLIPBOARD selection holds: its owner window (0 for nobody) and how many
// times its owner changed since the watch began. A program that copies again takes the
// selection again, even with the same window and the same time as before, so every copy is
// a change.
struct SelectionStamp {
    quint64 owner = 0;
    quint64 changes = 0;
    bool operator==(const SelectionStamp&) const = default;
};

// Watches the changes of the CLIPBOARD selection's owner through XFixes, on an Xlib
// connection of its own. The reports wait on that connection until someone asks.
class SelectionWatch {
public:
    // Nothing without a display or without XFixes.
    static std::unique_ptr<SelectionWatch> open();
    ~SelectionWatch();
    SelectionWatch(const SelectionWatch&) = delete;
    SelectionWatch& operator=(const SelectionWatch&) = delete;

    // The selection as the server has it now, every earlier change counted.
    SelectionStamp now();

private:
    struct Connection;
    explicit SelectionWatch(std::unique_ptr<Connection> x);

    std::unique_ptr<Connection> x_;
    SelectionStamp stamp_;
};

} // namespace tc
