#include "prompter.h"
#include "qcolorvalue.h"

#include <QApplication>
#include <QColorDialog>
#include <QFileDialog>
#include <QInputDialog>
#include <QMessageBox>
#include <QLineEdit>
#include <QPointer>

#include <limits>

namespace {

QString programTitle()
{
    return QStringLiteral("Quorvane X");
}

QPointer<QWidget> &parentWindow()
{
    static QPointer<QWidget> window;
    return window;
}


class ScreenPrompter final : public Prompter
{
public:
    Answer message(const QString &text, int buttonsAndIcon, const QString &title) override
    {
        QMessageBox box(parentWindow());
        box.setWindowTitle(title.isEmpty() ? programTitle() : title);
        box.setText(text);
        QMessageBox::StandardButton second = QMessageBox::NoButton;
        switch (buttonsAndIcon & 0xF) {
        case OkCancel:
            box.setStandardButtons(QMessageBox::Ok | QMessageBox::Cancel);
            second = QMessageBox::Cancel;
            break;
        case YesNoCancel:
            box.setStandardButtons(QMessageBox::Yes | QMessageBox::No | QMessageBox::Cancel);
            second = QMessageBox::No;
            break;
        case YesNo:
            box.setStandardButtons(QMessageBox::Yes | QMessageBox::No);
            second = QMessageBox::No;
            break;
        default:
            box.setStandardButtons(QMessageBox::Ok);
            break;
        }
        if ((buttonsAndIcon & DefaultButton2) && second != QMessageBox::NoButton)
            box.setDefaultButton(second);
        switch (buttonsAndIcon & 0xF0) {
        case Critical: box.setIcon(QMessageBox::Critical); break;
        case Question: box.setIcon(QMessageBox::Question); break;
        case Exclamation: box.setIcon(QMessageBox::Warning); break;
        case Information: box.setIcon(QMessageBox::Information); break;
        default: break;
        }
        switch (box.exec()) {
        case QMessageBox::Yes: return Yes;
        case QMessageBox::No: return No;
        case QMessageBox::Cancel: return Cancel;
        case QMessageBox::Ok: return Ok;
        default:
            // Closing the box by its frame or Escape counts as its gentlest answer.
            return (buttonsAndIcon & 0xF) == YesNo ? No : ((buttonsAndIcon & 0xF) == OkOnly ? Ok : Cancel);
        }
    }

    std::optional<QString> input(const QString &prompt, const QString &title, const QString &defaultText) override
    {
        QInputDialog box(parentWindow());
        box.setWindowTitle(title.isEmpty() ? programTitle() : title);
        box.setLabelText(prompt);
        box.setInputMode(QInputDialog::TextInput);
        // An address is pasted whole, however long, never cut at the box's default limit.
        if (auto *edit = box.findChild<QLineEdit *>())
            edit->setMaxLength(std::numeric_limits<int>::max());
        box.setTextValue(defaultText);
        if (box.exec() != QDialog::Accepted)
            return std::nullopt;
        return box.textValue();
    }

    QStringList openFiles(const QString &title, const QString &filter, const QString &folder, bool multiple) override
    {
        if (multiple)
            return QFileDialog::getOpenFileNames(parentWindow(), title, folder, qtFileFilter(filter));
        const QString file = QFileDialog::getOpenFileName(parentWindow(), title, folder, qtFileFilter(filter));
        return file.isEmpty() ? QStringList() : QStringList{file};
    }

    std::optional<QString> saveFile(const QString &title, const QString &filter, const QString &folder,
                                    const QString &name) override
    {
        const QString start = name.isEmpty() ? folder : QDir(folder).filePath(name);
        QString selected;
        const QString file = QFileDialog::getSaveFileName(parentWindow(), title, start, qtFileFilter(filter), &selected);
        if (file.isEmpty())
            return std::nullopt;
        return file;
    }

    std::optional<ColorValue> pickColor(ColorValue initial) override
    {
        const QColor color = QColorDialog::getColor(toQColor(initial), parentWindow());
        if (!color.isValid())
            return std::nullopt;
        return fromQColor(color);
    }
};

Prompter *&installed()
{
    static Prompter *prompter = nullptr;
    return prompter;
}

} // namespace

Prompter &Prompter::current()
{
    static ScreenPrompter screen;
    return installed() ? *installed() : screen;
}

void Prompter::install(Prompter *prompter)
{
    installed() = prompter;
}

void Prompter::setParentWindow(QWidget *window)
{
    parentWindow() = window;
}

namespace {

// Qt matches "*.*" only against names holding a dot.
QString everyFileSaysSo(const QString &patterns)
{
    QStringList list = patterns.split(u' ', Qt::SkipEmptyParts);
    for (QString &pattern : list) {
        if (pattern == QLatin1String("*.*"))
            pattern = QStringLiteral("*");
    }
    return list.join(u' ');
}

} // namespace

QString qtFileFilter(const QString &filter)
{
    const QStringList parts = filter.split(u'|');
    QStringList out;
    for (int i = 0; i + 1 < parts.size(); i += 2) {
        QString patterns = parts[i + 1];
        patterns.replace(u';', u' ');
        // The picker adds the patterns itself, so a trailing "(...)" that repeats them goes;
        // a description that merely opens with brackets keeps them.
        QString description = parts[i].trimmed();
        const qsizetype open = description.lastIndexOf(u'(');
        if (open > 0 && description.endsWith(u')'))
            description = description.left(open).trimmed();
        out << QStringLiteral("%1 (%2)").arg(description, everyFileSaysSo(patterns));
    }
    if (out.isEmpty())
        return everyFileSaysSo(filter);
    return out.join(QStringLiteral(";;"));
}
