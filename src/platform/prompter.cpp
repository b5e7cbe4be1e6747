/*
 * Puts message boxes, input boxes and the file and colour pickers on screen for the Prompter
 * interface, unless a test has installed its own prompter. PromptBoxes builds each box, parented
 * to the active visible window or else to the window given to setParentWindow. Each box runs
 * modally while a CommandWait lives. Its result is mapped back to the interface's values, and a
 * cancelled box gives nullopt or an empty list. qtFileFilter rewrites "Description|patterns" pairs
 * into Qt's ";;" form for the pickers.
 */
#include "prompter.h"
#include "commandwait.h"
#include "promptboxes.h"
#include "textengine/qcolorvalue.h"

#include <QApplication>
#include <QColorDialog>
#include <QDir>
#include <QPointer>

namespace {

QString programTitle()
{
    return QStringLiteral("Quorvane X");
}

QPointer<QWidget> &parentWindow()
{
    // A QPointer turns null when its window is destroyed, so owner() then returns nullptr and the
    // box opens with no parent.
    static QPointer<QWidget> window;
    return window;
}

// A box belongs to the window the user is working in, so that closing it gives the keyboard
// back there (a modeless tool's page and selection, not the main window); the main window
// when none of the program's windows is active.
QWidget *owner()
{
    // A hidden window can still be the active one; it is passed over so that the box never belongs
    // to something off screen.
    if (QWidget *active = QApplication::activeWindow(); active && active->isVisible())
        return active;
    return parentWindow();
}


class ScreenPrompter final : public Prompter
{
public:
    Answer message(const QString &text, int buttonsAndIcon, const QString &title) override
    {
        const CommandWait wait;
        const auto box = PromptBoxes::messageBox(text, buttonsAndIcon, title.isEmpty() ? programTitle() : title,
                                                 owner());
        switch (box->exec()) {
        case QMessageBox::Yes: return Yes;
        case QMessageBox::No: return No;
        case QMessageBox::Cancel: return Cancel;
        case QMessageBox::Ok: return Ok;
        // For YesNo|Question (36), 36 & 0xF is 4, so a box closed without a button answers No.
        // OkOnly gives Ok, and OkCancel and YesNoCancel give Cancel.
        default:
            // Closing the box by its frame or Escape counts as its gentlest answer.
            return (buttonsAndIcon & 0xF) == YesNo ? No : ((buttonsAndIcon & 0xF) == OkOnly ? Ok : Cancel);
        }
    }

    std::optional<QString> input(const QString &prompt, const QString &title, const QString &defaultText) override
    {
        const CommandWait wait;
        const auto box = PromptBoxes::inputBox(prompt, title.isEmpty() ? programTitle() : title, defaultText,
                                               owner());
        // Only a rejected box gives nullopt; an accepted empty field gives "".
        if (box->exec() != QDialog::Accepted)
            return std::nullopt;
        return box->textValue();
    }

    QStringList openFiles(const QString &title, const QString &filter, const QString &folder, bool multiple) override
    {
        const CommandWait wait;
        const auto picker = PromptBoxes::filePicker(QFileDialog::AcceptOpen,
                                                    multiple ? QFileDialog::ExistingFiles : QFileDialog::ExistingFile,
                                                    title, filter, folder, owner());
        if (picker->exec() != QDialog::Accepted)
            return {};
        return picker->selectedFiles();
    }

    std::optional<QString> saveFile(const QString &title, const QString &filter, const QString &folder,
                                    const QString &name) override
    {
        const CommandWait wait;
        // The proposed name is joined onto the folder, so the picker opens in that folder with the
        // name filled in.
        const QString start = name.isEmpty() ? folder : QDir(folder).filePath(name);
        const auto picker = PromptBoxes::filePicker(QFileDialog::AcceptSave, QFileDialog::AnyFile, title, filter, start,
                                                    owner());
        // Checking for an empty list first keeps constFirst from running on no files.
        if (picker->exec() != QDialog::Accepted || picker->selectedFiles().isEmpty())
            return std::nullopt;
        return picker->selectedFiles().constFirst();
    }

    std::optional<ColorValue> pickColor(ColorValue initial) override
    {
        const CommandWait wait;
        // getColor returns an invalid colour when the dialog is cancelled.
        const QColor color = QColorDialog::getColor(toQColor(initial), owner());
        if (!color.isValid())
            return std::nullopt;
        return fromQColor(color);
    }
};

Prompter *&installed()
{
    // Not owned: a test that installs its prompter must install nullptr again before destroying
    // it.
    static Prompter *prompter = nullptr;
    return prompter;
}

} // namespace

Prompter &Prompter::current()
{
    // Built on the first call; every call without an installed prompter shares it.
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
    // Skipping empty parts turns "*.txt  *.*" into "*.txt *" without stray spaces.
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
    // Pairs are read two at a time, and an odd trailing description without patterns is dropped.
    // "Text (*.txt)|*.txt;*.*|All|*.*" gives "Text (*.txt *);;All (*)".
    for (int i = 0; i + 1 < parts.size(); i += 2) {
        QString patterns = parts[i + 1];
        patterns.replace(u';', u' ');
        // The picker adds the patterns itself, so a trailing "(...)" that repeats them goes;
        // a description that merely opens with brackets keeps them.
        QString description = parts[i].trimmed();
        // "Pictures (*.png)" becomes "Pictures"; the bracket must come after the first character.
        const qsizetype open = description.lastIndexOf(u'(');
        if (open > 0 && description.endsWith(u')'))
            description = description.left(open).trimmed();
        out << QStringLiteral("%1 (%2)").arg(description, everyFileSaysSo(patterns));
    }
    // A filter with no "|" is taken as bare patterns, so "*.*" gives "*".
    if (out.isEmpty())
        return everyFileSaysSo(filter);
    return out.join(QStringLiteral(";;"));
}
