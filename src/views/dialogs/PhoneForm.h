#pragma once
#include <QDialog>
#include <functional>

class QLabel;

namespace tc {

struct App;

// The notice shown while a number is dialled: it closes by itself after kShownMs, or sooner
// by its close box or Esc, and the modem hangs up then. Esc also calls `swallowNextKey`.
class PhoneForm : public QDialog {
    Q_OBJECT
public:
    static constexpr int kShownMs = 15000;

    PhoneForm(const QString& title, const QString& text, std::function<void()> swallowNextKey,
              QWidget* parent = nullptr);
    QString text() const;

protected:
    void showEvent(QShowEvent* event) override;

private:
    QLabel* label_;
};

// Dials the pointed clip's number (the "Dial" button), the main window standing by.
void dialPointedClip(App& app, QWidget* mainWindow);

} // namespace tc
