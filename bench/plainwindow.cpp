// The yardstick of what Qt itself costs on this machine: a maximised window holding one
// QPlainTextEdit with the file named on the command line, the caret at its end.

#include <QApplication>
#include <QFile>
#include <QFontDatabase>
#include <QMainWindow>
#include <QPlainTextEdit>
#include <QStatusBar>
#include <QStringDecoder>

int main(int argc, char *argv[])
{
    QApplication app(argc, argv);
    QMainWindow window;
    window.setWindowTitle(QStringLiteral("Plain window"));
    auto *edit = new QPlainTextEdit(&window);
    edit->setFont(QFontDatabase::systemFont(QFontDatabase::FixedFont));
    edit->setLineWrapMode(QPlainTextEdit::NoWrap);
    window.setCentralWidget(edit);
    window.statusBar()->showMessage(QStringLiteral("Ready"));
    if (argc > 1) {
        QFile file(QString::fromLocal8Bit(argv[1]));
        if (file.open(QIODevice::ReadOnly)) {
            QStringDecoder decode(QStringDecoder::Utf8);
            edit->setPlainText(decode(file.readAll()));
        }
    }
    edit->moveCursor(QTextCursor::End);
    window.showMaximized();
    edit->setFocus();
    return app.exec();
}
