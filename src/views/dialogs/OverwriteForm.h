#pragma once
#include <QDialog>

namespace tc {

// Asks before a clipboard clip replaces the clip of a filled slot.
class OverwriteForm : public QDialog {
    Q_OBJECT
public:
    explicit OverwriteForm(QWidget* parent = nullptr);
    bool overwrite() const { return overwrite_; }

private:
    bool overwrite_ = false;
};

} // namespace tc
