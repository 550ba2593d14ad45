#pragma once
#include <QDialog>

class QLabel;

namespace tc {

struct App;

// The notice shown while a number is dialled: it closes by itself after kShownMs, or sooner
// by its close box, and the modem hangs up then.
class PhoneForm : public QDialog {
    Q_OBJECT
public:
    static constexpr int kShownMs = 15000;

    PhoneForm(const QString& title, const QString& text, QWidget* parent = nullptr);
    QString text() const;

protected:
    void showEvent(QShowEvent* event) override;

private:
    QLabel* label_;
};

// Dials the pointed clip's number (the "Dial" button), the main window standing by.
void dialPointedClip(App& app, QWidget* mainWindow);

} // namespace tc
