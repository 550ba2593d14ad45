#pragma once
#include "platform/Clipboard.h"

#include <QHash>

namespace tc {

// The names registered as clipboard formats in this run, numbered from 0xC000 in the order
// they were first registered, as Windows numbers them.
class RegisteredFormats {
public:
    // The id of `name`, registering it the first time; 0 for an empty name.
    FormatId id(const QByteArray& name)
    {
        if (name.isEmpty())
            return 0;
        const auto it = ids_.constFind(name);
        if (it != ids_.cend())
            return *it;
        const FormatId id = kFirstRegisteredFormat + FormatId(ids_.size());
        ids_.insert(name, id);
        return id;
    }
    // The name of a registered id; empty for any other.
    QByteArray name(FormatId id) const { return ids_.key(id); }

private:
    QHash<QByteArray, FormatId> ids_;
};

} // namespace tc
