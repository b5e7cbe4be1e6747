#pragma once

#include <QString>

// Copies the file at source to target, replacing a file of that name without a question,
// as the program saves a document (writeFileContent): the copy is written beside target
// and renamed over it only when whole, so a failed copy leaves an earlier target as it
// was; a target with other hard links is written in place. The copy gets the source's
// permission bits less the umask. Copying a file onto itself (the same path, a link or
// another hard link to it) and onto a target its owner marked read-only fails and changes
// nothing.
bool copyFileReplacing(const QString &source, const QString &target);
