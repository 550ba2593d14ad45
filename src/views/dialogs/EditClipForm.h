#pragma once
#include <QDialog>

class QButtonGroup;
class QCheckBox;
class QFrame;
class QLabel;
class QLineEdit;
class QPlainTextEdit;
class QStackedLayout;

namespace tc {

class ClipEdit;
class QuickHelpPanel;

// The clip edit dialog: the clip's text (or its picture), its name and its highlight colour.
// "Save" (or Enter released in the name box) hands what the user left to ClipEdit::save and
// closes; "Cancel" and Escape close without writing anything.
class EditClipForm : public QDialog {
    Q_OBJECT
public:
    explicit EditClipForm(ClipEdit& edit, QWidget* parent = nullptr);

protected:
    bool eventFilter(QObject* watched, QEvent* event) override;
    void keyPressEvent(QKeyEvent* event) override;
    void keyReleaseEvent(QKeyEvent* event) override;

private:
    QWidget* buildTextArea();
    QWidget* buildColourButtons();
    void buildHelpPanel();
    void showPicture();
    void giveFirstFocus();
    QPlainTextEdit* textBox() const;
    void useLargeFont(bool large);
    void save();
    // Escape anywhere, Enter in the name box; true when the key was taken.
    bool takeKey(QObject* receiver, QKeyEvent* key);

    ClipEdit& edit_;
    QString shownText_; // the loaded text as the text box holds it, to tell an edit
    QPlainTextEdit* texts_[2] = {};
    QFrame* pictureArea_ = nullptr;
    QLabel* image_ = nullptr;
    QStackedLayout* textArea_ = nullptr;
    QCheckBox* largeFont_ = nullptr;
    QLineEdit* name_ = nullptr;
    QButtonGroup* colours_ = nullptr;
    QuickHelpPanel* help_ = nullptr;
};

} // namespace tc
