#pragma once

#include "toolhost.h"

#include "textengine/charformat.h"

#include <QDialog>
#include <QList>

#include <functional>

class QAbstractButton;
class QBoxLayout;
class QComboBox;
class QLineEdit;
class QPushButton;
class QStackedLayout;
class QTabBar;

// The shape every tag dialog shares. It is made afresh for each opening and shown modally;
// OK assembles the markup of its fields, closes the dialog and hands the markup to the
// document; Cancel (Escape, the close box) closes it and changes nothing. A dialog adds its
// fields, says what its markup is, and where its panels, Find and colour buttons are.
//
// What every dialog inherits without asking:
// - Typed text stays exactly as typed. When the dialog is shown, each editable combo box
//   among its children loses the completion Qt gives it by default, which would swap typed
//   text for a list entry that matches without case ("center" for "CENTER") or complete a
//   prefix ("_pa" to "_parent"), and adds nothing to its list on Enter. (A completer of its
//   own that matches case and only offers entries in a popup stays.) A dialog that makes a
//   combo editable after it was shown calls keepTypedText on it.
// - No field cuts its text: the dialog's text boxes and the boxes of its editable combos
//   take a selection or a pasted address of any length. The fields made by DialogFields
//   are so from the start, before a dialog fills them; any other is made so when the
//   dialog is shown.
// - OK is "&OK" and Cancel "&Cancel": no label, box or tab of a dialog may take Alt+O or
//   Alt+C, and no two of them one key; accessKeyClashes finds the keys taken twice, and the
//   tests run it over every dialog the Tools menu opens, on each of its tabs.
class TagDialog : public QDialog
{
    Q_OBJECT

public:
    static void keepTypedText(QComboBox *combo);
    // The access keys (Alt and a letter) that two or more widgets visible in root claim:
    // buttons and boxes, labels with a buddy, group boxes and tabs. One entry per key,
    // naming the key and the texts that share it; empty when every key is unique.
    static QStringList accessKeyClashes(const QWidget &root);

    // A dialog its opener keeps can be shown again after it has closed.
    int showModal()
    {
        m_closed = false;
        const TargetHold hold = m_host.holdTarget();
        return exec();
    }

protected:
    TagDialog(ToolHost &host, const QString &caption, QWidget *parent);

    ToolHost &host() const { return m_host; }

    // The markup of the fields as they stand.
    virtual QString assemble() const = 0;
    // Whether OK may go ahead; a dialog that refuses says why and stays open.
    virtual bool fieldsAccepted() { return true; }
    // Where the markup of an accepted dialog goes, after it has closed: by default the
    // insertion at the active document's caret.
    virtual void deliver(const QString &markup);
    // After Cancel has closed the dialog; by default the document gets the focus back.
    virtual void cancelled();
    // Whenever the dialog closes, whichever way.
    virtual void unloaded() {}

    // The OK and Cancel buttons, with their names, at the end of layout.
    void addOkCancel(QBoxLayout *layout, const QString &okName, const QString &cancelName);
    QPushButton *okButton() const { return m_ok; }
    void setFirstField(QWidget *field) { m_firstField = field; }

    // Panels in one place, panel i showing for tab i; returns the layout holding them.
    QStackedLayout *setTabPanels(QTabBar *tabs, const QList<QWidget *> &panels);
    int visiblePanel() const;

    // A Find button puts the bare name of a file picked in the site folder into target.
    void bindFindButton(QAbstractButton *button, QLineEdit *target, const QString &filter);
    // A colour button puts the markup text of a picked colour into target, and tells picked
    // of the colour when it is given. The colour dialog opens on the last colour picked in
    // this dialog, black at first.
    void bindColorButton(QAbstractButton *button, QComboBox *target,
                         const std::function<void(ColorValue)> &picked = {});
    static void addColorNames(QComboBox *combo);

    void showEvent(QShowEvent *event) override;
    void done(int result) override;

    // What OK does: check, assemble, close, deliver.
    void accepted();

private:

    ToolHost &m_host;
    QPushButton *m_ok = nullptr;
    QWidget *m_firstField = nullptr;
    QStackedLayout *m_panels = nullptr;
    bool m_closed = false;
    ColorValue m_lastColor = 0;
};
