#pragma once

#include "registeredcontrols.h"
#include "tagdialog.h"

class KeyStore;
class QAction;
class QListWidget;
class QMenu;
class frmOptions;

// The object tag builder: the registered controls in a sorted list; Copy (from the list's
// menu, a double click or Enter) inserts the tags of the chosen ones between two comment
// lines, written as its options dialog says.
class frmControls : public TagDialog
{
    Q_OBJECT

public:
    // Reads the controls from store; the options come from the settings.
    frmControls(ToolHost &host, KeyStore &store, QWidget *parent = nullptr);

    const ControlTable &controls() const { return m_controlTable; }
    frmOptions &options() const { return *m_options; }

    // Inserts the tags of list's selected entries and closes the builder.
    void CopyIt(const QListWidget &list);
    // The options dialog, over the builder's corner.
    void showOptions();

    QListWidget *lstControls = nullptr;
    QPushButton *Command1 = nullptr; // Cancel
    QMenu *mnuSub = nullptr;
    QAction *mnuCopy0 = nullptr;     // "Copy"
    QAction *mnuCopy2 = nullptr;     // "&Options..."

protected:
    QString assemble() const override;
    bool eventFilter(QObject *watched, QEvent *event) override;
    // The document does not take the focus back.
    void cancelled() override {}
    void unloaded() override;

private:
    void fillList();
    // The table row of the entry the options preview shows: the current entry when it is
    // selected, else the first selected one; -1 when none is.
    int chosenRow() const;
    QString blockOf(const QListWidget &list) const;
    void popUpMenu(const QPoint &globalPos);

    ControlTable m_controlTable;
    frmOptions *m_options = nullptr;
};
