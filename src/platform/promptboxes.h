#pragma once

#include <QFileDialog>
#include <QInputDialog>
#include <QMessageBox>

#include <memory>

// The message boxes, input boxes and file pickers the screen prompter shows, made ready to
// show: each is wide enough for its caption and its text, and a picker's columns show their
// sizes, types and dates whole.
namespace PromptBoxes {

// buttonsAndIcon as Prompter::message takes it; an empty title shows the program's title.
std::unique_ptr<QMessageBox> messageBox(const QString &text, int buttonsAndIcon, const QString &title,
                                        QWidget *parent);
std::unique_ptr<QInputDialog> inputBox(const QString &prompt, const QString &title, const QString &defaultText,
                                       QWidget *parent);
// filter is "Description (*.ext)|*.ext|..." pairs; start is a folder, or a file to propose.
std::unique_ptr<QFileDialog> filePicker(QFileDialog::AcceptMode mode, QFileDialog::FileMode files,
                                        const QString &title, const QString &filter, const QString &start,
                                        QWidget *parent);

} // namespace PromptBoxes
