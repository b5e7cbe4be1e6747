/*
 * Opens the builder tools modally over the main window and binds them, along with the table
 * import, to their menu items. The import asks for a file, runs the importer dialog on it, and
 * hands the accepted table to the table builder.
 */
#include "buildercommands.h"

#include "mdiform1.h"

#include "builders/cstuff.h"
#include "builders/frmimap.h"
#include "builders/frmparagraphs.h"
#include "builders/frmtables.h"
#include "builders/tableimporter.h"
#include "platform/prompter.h"

#include <QLabel>

void showSpecialEffects(MDIform1 &window)
{
    CStuff(window, &window).showModal();
}

void showParagraphBuilder(MDIform1 &window)
{
    frmParagraphs(window, &window).showModal();
}

void showImageMapBuilder(MDIform1 &window)
{
    frmImap(window, &window).showModal();
}

void importTableIntoCurrentDocument(MDIform1 &window)
{
    // The hold lasts until the function returns, through both the file prompt and the importer
    // dialog.
    const TargetHold hold = window.holdTarget();
    const QString path = Prompter::current()
                             .openFiles(QStringLiteral("Open"), TableImporter::FileFilter, window.siteFolder(), false)
                             .value(0);
    // When no file is picked, the list is empty and value(0) gives an empty path, so nothing is
    // imported and the builder stays hidden.
    if (path.isEmpty())
        return;
    TableImporter importer(window, &window);
    importer.lblFilename->setText(path);
    if (importer.showModal() != QDialog::Accepted)
        return;
    window.tableBuilder().importTable(importer.table());
    window.showTableBuilder();
}

void bindBuilderCommands(MDIform1 &window)
{
    const struct { MenuName item; void (*open)(MDIform1 &); } items[] = {
        {"mnuSpecialEffectsItem", showSpecialEffects},
        {"mnuParagraphItem", showParagraphBuilder},
        {"mnuImageMapItem", showImageMapBuilder},
        {"mnuImport3", importTableIntoCurrentDocument},
    };
    MenuTree &menus = window.menus();
    // Each lambda holds window by reference and the opener function by value.
    for (const auto &item : items)
        menus.bind(item.item, [&window, open = item.open] { open(window); });
}
