#pragma once

#include <QString>

// The FTP password ("QuorvaneX"/"Direct"/"FTPPassword"), the one setting that is never kept
// in plain text: the password sits in the user's secret store and the settings file holds
// only a marker saying so.

// The password, "" when none is kept or the store cannot be reached. A plain value that an
// earlier version left in the settings file is still taken as it is.
QString readProtected();

// Keeps the password in the secret store and the marker in the settings file, replacing
// any plain value there; "" forgets the password. Without a secret store the password is
// not kept at all (nor left in plain text), the user is told so, and the result is false.
bool writeProtected(const QString &password);

// Removes the password from the secret store, leaving the settings file alone: for a purge
// that deletes the file's values as a whole. False when the store could not be reached.
bool forgetProtected();

// What the settings file holds in place of a password kept in the secret store.
QString protectedMarker();
