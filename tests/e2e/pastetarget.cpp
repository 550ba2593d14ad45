// A window to paste into, for the end-to-end tests: two one-line fields and a multi-line
// field. Whenever a field changes or the focus moves, it rewrites the file named on its
// command line with one line per field ("first=", "second=", "multi=" with newlines as \n),
// "focus=" the focused field and "fkeys=" the function keys it received, comma-separated.
//
// usage: pastetarget TITLE STATE-FILE
#include <QApplication>
#include <QFile>
#include <QKeyEvent>
#include <QLineEdit>
#include <QPlainTextEdit>
#include <QVBoxLayout>
#include <QWidget>

#include <functional>

// Notes every function key pressed in the application.
class FunctionKeyLog : public QObject {
public:
    QStringList keys;
    std::function<void()> changed;

protected:
    bool eventFilter(QObject* watched, QEvent* event) override
    {
        if (event->type() == QEvent::KeyPress && watched->isWidgetType()) {
            const int key = static_cast<QKeyEvent*>(event)->key();
            if (key >= Qt::Key_F1 && key <= Qt::Key_F12 && !static_cast<QKeyEvent*>(event)->isAutoRepeat()
                && watched == QApplication::focusWidget()) {
                keys.append(QStringLiteral("F%1").arg(key - Qt::Key_F1 + 1));
                changed();
            }
        }
        return QObject::eventFilter(watched, event);
    }
};

int main(int argc, char** argv)
{
    QApplication app(argc, argv);
    if (argc != 3)
        return 2;
    const QString stateFile = QString::fromLocal8Bit(argv[2]);
    QWidget window;
    window.setWindowTitle(QString::fromLocal8Bit(argv[1]));
    auto* layout = new QVBoxLayout(&window);
    auto* first = new QLineEdit(&window);
    auto* second = new QLineEdit(&window);
    auto* multi = new QPlainTextEdit(&window);
    first->setObjectName("first");
    second->setObjectName("second");
    multi->setObjectName("multi");
    layout->addWidget(first);
    layout->addWidget(second);
    layout->addWidget(multi);

    FunctionKeyLog functionKeys;
    auto save = [=, &functionKeys] {
        QString text;
        text += "first=" + first->text() + '\n';
        text += "second=" + second->text() + '\n';
        text += "multi=" + multi->toPlainText().replace('\n', QStringLiteral("\\n")) + '\n';
        const QWidget* focused = QApplication::focusWidget();
        text += "focus=" + (focused ? focused->objectName() : QString()) + '\n';
        text += "fkeys=" + functionKeys.keys.join(',') + '\n';
        QFile file(stateFile + ".new");
        if (file.open(QIODevice::WriteOnly) && file.write(text.toUtf8()) > 0) {
            file.close();
            QFile::remove(stateFile);
            QFile::rename(stateFile + ".new", stateFile);
        }
    };
    QObject::connect(first, &QLineEdit::textChanged, save);
    QObject::connect(second, &QLineEdit::textChanged, save);
    QObject::connect(multi, &QPlainTextEdit::textChanged, save);
    QObject::connect(&app, &QApplication::focusChanged, save);
    functionKeys.changed = save;
    app.installEventFilter(&functionKeys);
    window.resize(440, 300);
    window.move(820, 100); // beside the main window, which stands at the top left
    window.show();
    save();
    return QApplication::exec();
}
