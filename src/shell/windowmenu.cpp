#include "windowmenu.h"

#include "mdiform1.h"

#include "editor/documentwindow.h"
#include "platform/richtextpane.h"

#include <QMdiArea>
#include <QMenu>

namespace {

const char *const DocumentEntry = "documentEntry";

void listDocuments(MDIform1 &main, QMenu &menu)
{
    for (QAction *action : menu.actions()) {
        if (action->property(DocumentEntry).toBool()) {
            menu.removeAction(action);
            action->deleteLater();
        }
    }
    const QList<DocumentWindow *> documents = main.documents();
    if (documents.isEmpty())
        return;
    menu.addSeparator()->setProperty(DocumentEntry, true);
    const DocumentWindow *active = main.ActiveForm();
    int number = 0;
    for (DocumentWindow *document : documents) {
        QAction *entry = menu.addAction(windowMenuEntryText(++number, document->Caption()));
        entry->setProperty(DocumentEntry, true);
        entry->setCheckable(true);
        entry->setChecked(document == active);
        QObject::connect(entry, &QAction::triggered, &main, [&main, document] {
            if (!main.documents().contains(document))
                return;
            main.mdiArea->setActiveSubWindow(document);
            // Activation alone leaves the focus where it was when the window is active
            // already, or gives it to whichever child of the window had it last.
            document->Text1->SetFocus();
        });
    }
}

} // namespace

void bindWindowMenu(MDIform1 &main)
{
    QMenu *menu = main.menus().menu(QStringLiteral("mnuWindow"));
    QObject::connect(menu, &QMenu::aboutToShow, &main, [&main, menu] { listDocuments(main, *menu); });
}

QString windowMenuEntryText(int number, const QString &caption)
{
    QString literal = caption;
    literal.replace(u'&', QStringLiteral("&&"));
    return QStringLiteral("&%1 %2").arg(QString::number(number), literal);
}
