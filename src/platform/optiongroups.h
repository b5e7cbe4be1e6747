#pragma once

#include <QList>

class QAbstractButton;

// Groups of options (radio buttons of which one is checked) as the keyboard meets them.
namespace OptionGroups {

// The options that go with button, itself included, as the toolkit groups them: those of its
// exclusive button group, or the auto-exclusive ones under its parent. Empty for a button in
// no such group.
QList<QAbstractButton *> groupOf(const QAbstractButton &button);

// In every window of the program, Tab and Shift+Tab enter a group of options at its checked
// option, from where the arrows move on; the toolkit lets them in at whichever option last
// had the focus, or at the first. Installing it more than once installs it once.
void installTabEntersAtChecked();

} // namespace OptionGroups
