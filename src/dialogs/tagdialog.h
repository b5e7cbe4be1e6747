#pragma once

#include "platform/charformat.h"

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
class ToolHost;

// The shape every tag dialog shares. It is made afresh for each opening and shown modally;
// OK assembles the markup of its fields, closes the dialog and hands the markup to the
// document; Cancel (Escape, the close box) closes it and changes nothing. A dialog adds its
// fields, says what its markup is, and where its panels, Find and colour buttons are.
class TagDialog : public QDialog
{
    Q_OBJECT

public:
    // A dialog its opener keeps can be shown again after it has closed.
    int showModal()
    {
        m_closed = false;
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
