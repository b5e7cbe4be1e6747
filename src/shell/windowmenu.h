#pragma once

#include <QString>

class MDIform1;

// The Window menu's list of the open documents, below its arrangement items. Picking one
// brings its window forward with the keyboard focus in its text.
void bindWindowMenu(MDIform1 &main);

// The entry for the number-th document (from 1): the number as its access key, then the
// caption as it reads, "&" and all.
QString windowMenuEntryText(int number, const QString &caption);
