#pragma once

#include "menuname.h"

#include <QList>
#include <QString>

#include <span>

class MDIform1;

// The commands that need an open document: greyed while the open-document counter reads
// "0", usable again as soon as it reads anything else. Everything else keeps its state.
// With no document the status bar's size and line panels are cleared.

// The menus and menu items concerned, by name.
std::span<const MenuName> documentCommandNames();
// The document buttons beside the site pane that need a document.
const QList<int> &documentButtonIndexes();

// Brings the commands in line with the counter's text.
void applyCommandAvailability(MDIform1 &window, const QString &count);

// Follows every change of the counter from now on.
void bindCommandAvailability(MDIform1 &window);
