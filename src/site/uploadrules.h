#pragma once

#include <QString>

#include <optional>

// The text rules of the FTP upload, apart from any transfer.

// The remote directory as the upload uses and shows it: "" stays "", anything else gets a
// leading and a trailing "/" where it lacks them ("www" becomes "/www/").
QString normalizedUploadDirectory(const QString &directory);

// The file's path on the server: the normalized directory followed by the name, or "/" and
// the name when the directory is "".
QString remoteUploadPath(const QString &directory, const QString &name);

// "ftp://host[:port]" or "ftps://host[:port]" for the server text, which gets "ftp://" when
// it names no scheme. Any path or user name in the text is left out: the remote path and
// the user's name and password travel separately. nullopt for any other scheme and for a
// text that names no host.
std::optional<QString> ftpServerAddress(const QString &serverText);

// The address of one file on the server, each path segment percent-encoded, the path
// taken from the server's root rather than the login folder.
QString ftpUploadUrl(const QString &serverAddress, const QString &remotePath);

// Where a file is sent before it replaces remotePath: beside it, under its name followed by
// "." and tag as eight hexadecimal digits and ".part", the name cut short (in UTF-8 bytes) when long, so
// that a transfer that ends early never leaves a partial copy in the place of the file.
QString temporaryUploadPath(const QString &remotePath, quint32 tag);

// Whether a path may stand in a command of the FTP control connection: a line break or a
// NUL in it would end the command there and start another.
bool isSafeFtpCommandArgument(const QString &path);
