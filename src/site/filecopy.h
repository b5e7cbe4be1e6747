#pragma once

#include <QString>

// Copies the file at source to target, replacing a file of that name without a question.
// The copy is written beside target and renamed over it only when whole, so a failed copy
// leaves an earlier target as it was. Copying a file onto itself (the same path, or a link
// leading back to it) fails and changes nothing.
bool copyFileReplacing(const QString &source, const QString &target);
