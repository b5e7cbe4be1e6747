/*
 * Reads and writes the FTP password so that the settings value is either a plain value, the
 * marker, or empty. Writing stores the secret first and writes the marker only once the store has
 * taken it. Reading asks the store only when the settings value is exactly the marker.
 */
#include "protectedsetting.h"

#include "prompter.h"
#include "secretstore.h"
#include "settingkeys.h"

namespace {

const QString SecretKey = QStringLiteral("Direct/FTPPassword");

} // namespace

QString protectedMarker()
{
    return QStringLiteral("(kept in the secret store)");
}

QString readProtected()
{
    const QString stored = Keys::FtpPassword.read();
    if (stored != protectedMarker())
        return stored;
    // A store that fails or holds nothing reads as "", the same as no password.
    const SecretStore::Secret secret = SecretStore().read(SecretKey);
    return secret.status == SecretStore::Status::Ok ? secret.text : QString();
}

bool writeProtected(const QString &password)
{
    SecretStore store;
    // Forgetting reports success whatever the store's removal returns.
    if (password.isEmpty()) {
        store.remove(SecretKey);
        Keys::FtpPassword.write(QString());
        return true;
    }
    if (store.write(SecretKey, password) == SecretStore::Status::Ok) {
        Keys::FtpPassword.write(protectedMarker());
        return true;
    }
    // Whatever the file held, plain or marker, no longer stands for a kept password.
    Keys::FtpPassword.write(QString());
    Prompter::current().message(
        QStringLiteral("The FTP password was not saved: no secret store is available to keep it safe. "
                       "Enter it in the FTP window each time you upload."),
        Prompter::Exclamation);
    return false;
}

bool forgetProtected()
{
    // The settings value keeps the marker, which then reads as "".
    return SecretStore().remove(SecretKey) == SecretStore::Status::Ok;
}
