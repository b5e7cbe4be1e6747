#pragma once

#include <QString>

class QLabel;
class QWidget;

// What a screen reader calls a control: its label, or what it is for; never what it holds,
// which the reader speaks as the control's value anyway.
namespace AccessibleNames {

// Every combo box of the program is named by its accessible name or else by the label whose
// buddy it is. The toolkit's own combo box gives its current text as its name on this
// desktop, so a reader heard "LEFT combo box LEFT" where the box was "Alignment". Installing
// it more than once installs it once.
void install();

// caption as a reader should say it: without its access key mark and closing colon.
QString spoken(const QString &caption);

// label names control: its access key moves there, and readers hear the label's text. The
// toolkit's lists, tables and trees take no name from a label, so they are named outright.
void nameByLabel(QLabel *label, QWidget *control);

} // namespace AccessibleNames
