#pragma once

#include "platform/prompter.h"

#include <QQueue>
#include <QStringList>

#include <functional>

// Answers message boxes and pickers from queues a test fills, and records what was asked.
// An unexpected question gets the gentlest answer (Cancel, or nothing picked) and is
// recorded, so a test can see it.
class ScriptedPrompter : public Prompter
{
public:
    ScriptedPrompter() { Prompter::install(this); }
    ~ScriptedPrompter() override { Prompter::install(nullptr); }

    QQueue<Answer> answers;
    QQueue<std::optional<QString>> inputs;
    QQueue<QStringList> openAnswers;
    QQueue<std::optional<QString>> saveAnswers;
    QQueue<std::optional<ColorValue>> colorAnswers;

    QStringList messages; // texts of the message boxes shown, in order
    QStringList titles;
    QList<int> styles; // buttons, icon and default button of each message box
    QStringList pickers;  // "open <folder> <filter>", "save <folder> <filter>", "color"
    QStringList inputTitles, inputDefaults; // of the input boxes shown, in order
    QList<ColorValue> colorStarts;          // the colour each colour dialog opened on
    // Runs while a message box is up, for what its window does meanwhile (such as taking the
    // keyboard from the window that asked).
    std::function<void()> whileAsking;

    Answer message(const QString &text, int buttonsAndIcon, const QString &title) override
    {
        messages << text;
        titles << title;
        styles << buttonsAndIcon;
        if (whileAsking)
            whileAsking();
        if (!answers.isEmpty())
            return answers.dequeue();
        return (buttonsAndIcon & 0xF) == OkOnly ? Ok : Cancel;
    }
    std::optional<QString> input(const QString &prompt, const QString &title, const QString &defaultText) override
    {
        messages << prompt;
        inputTitles << title;
        inputDefaults << defaultText;
        return inputs.isEmpty() ? std::nullopt : inputs.dequeue();
    }
    QStringList openFiles(const QString &, const QString &filter, const QString &folder, bool) override
    {
        pickers << QStringLiteral("open %1 %2").arg(folder, filter);
        return openAnswers.isEmpty() ? QStringList() : openAnswers.dequeue();
    }
    std::optional<QString> saveFile(const QString &, const QString &filter, const QString &folder,
                                    const QString &) override
    {
        pickers << QStringLiteral("save %1 %2").arg(folder, filter);
        return saveAnswers.isEmpty() ? std::nullopt : saveAnswers.dequeue();
    }
    std::optional<ColorValue> pickColor(ColorValue initial) override
    {
        pickers << QStringLiteral("color");
        colorStarts << initial;
        return colorAnswers.isEmpty() ? std::nullopt : colorAnswers.dequeue();
    }
};
