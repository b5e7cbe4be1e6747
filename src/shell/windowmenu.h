#pragma once

#include <QString>

class MDIform1;

// The Window menu: its four arrangements of the document windows, and the list of the open
// documents below them. Picking a document brings its window forward with the keyboard at
// its place there: its text, unless the user left the keyboard in its preview. Every other
// way of bringing a document forward gives the keyboard to the same place.
void bindWindowMenu(MDIform1 &main);

// index 0 cascades the document windows, 1 tiles them one above the other, 2 side by side,
// 3 lines the minimised ones up along the bottom.
void arrangeWindows(MDIform1 &main, int index);

// The entry for the number-th document (from 1): the number as its access key, then the
// caption as it reads, "&" and all.
QString windowMenuEntryText(int number, const QString &caption);
