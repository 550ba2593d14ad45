#pragma once
#include <QDialog>
#include <array>
#include <optional>

class QLabel;
class QPushButton;

namespace tc {

class ChooserState;

// The library and group chooser's window: a view over ChooserState that forwards the
// pointer and the keys. It closes when the state asks to, or by Esc, "Close" or its close box.
class LibForm : public QDialog {
    Q_OBJECT
public:
    LibForm(ChooserState& state, int twipsPerPixelX, int twipsPerPixelY, QWidget* parent = nullptr);

protected:
    bool eventFilter(QObject* watched, QEvent* event) override;
    void keyPressEvent(QKeyEvent* event) override;
    void keyReleaseEvent(QKeyEvent* event) override;
    void moveEvent(QMoveEvent* event) override;

private:
    QRect pixels(const QRect& twips) const;
    QPoint twipsOf(QPoint pixelsInForm) const;
    std::optional<int> itemAt(QPoint global, bool* overNumber = nullptr) const;
    bool itemEvent(int k, bool number, QWidget* label, QEvent* event);
    void parkFocus();
    void render();
    void closeIfPicked();

    ChooserState& state_;
    int tppX_;
    int tppY_;
    std::array<QLabel*, 100> items_{};
    std::array<QLabel*, 100> numbers_{};
    QLabel* help_ = nullptr;
    QLabel* pointer_ = nullptr;
    QPushButton* close_ = nullptr;
    QWidget* focusHolder_ = nullptr;
    std::optional<int> dragSource_;
};

} // namespace tc
