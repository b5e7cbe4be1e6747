#pragma once

#include <QAbstractButton>
#include <QGroupBox>
#include <QKeySequence>
#include <QLabel>
#include <QStringList>
#include <QTabBar>

// The access keys of the labels, buttons, frames and tabs of a dialog, one letter each; with
// onlyShowing, of those a user sees now (panels that never show together may share a key).
inline QString accessKeys(const QWidget &dialog, bool onlyShowing = false)
{
    QStringList texts;
    const auto take = [&](const QWidget *widget, const QString &text) {
        if (!onlyShowing || widget->isVisible())
            texts << text;
    };
    for (const QLabel *label : dialog.findChildren<QLabel *>())
        take(label, label->text());
    for (const QAbstractButton *button : dialog.findChildren<QAbstractButton *>())
        take(button, button->text());
    for (const QGroupBox *box : dialog.findChildren<QGroupBox *>())
        take(box, box->title());
    for (const QTabBar *tabs : dialog.findChildren<QTabBar *>()) {
        for (int i = 0; i < tabs->count(); ++i)
            take(tabs, tabs->tabText(i));
    }
    QString keys;
    for (const QString &text : std::as_const(texts)) {
        const QKeySequence key = QKeySequence::mnemonic(text);
        if (!key.isEmpty())
            keys += QChar(key[0].key());
    }
    return keys;
}

// The keys that stand more than once in keys, each named once; empty when none does.
inline QString repeatedAccessKeys(const QString &keys)
{
    QString repeated;
    for (const QChar key : keys) {
        if (keys.count(key) > 1 && !repeated.contains(key))
            repeated += key;
    }
    return repeated;
}
