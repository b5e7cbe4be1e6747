#pragma once

#include <QString>

// Secrets kept for the current user by the desktop's secret store (GNOME Keyring, KWallet
// or another Secret Service), never written anywhere in plain text: without a store they
// are not kept at all.
//
// The store answers asynchronously; each call here waits for its answer in a local event
// loop, so timers and other events go on running meanwhile. GUI thread only.
class SecretStore
{
public:
    enum class Status {
        Ok,
        NotFound,    // nothing is stored under the key
        Unavailable, // no secret store runs for this user
        Failed,      // the store refused or failed
        NoAnswer,    // the store did not answer in time
    };
    struct Secret
    {
        Status status = Status::Failed;
        QString text; // empty unless status is Ok
    };

    explicit SecretStore(const QString &service = QStringLiteral("QuorvaneX"));

    Secret read(const QString &key) const;
    Status write(const QString &key, const QString &text);
    // Ok also when nothing was stored.
    Status remove(const QString &key);

private:
    // How long a call waits for the store; a locked store may first ask the user to unlock it.
    static constexpr int TimeoutMs = 120000;

    QString m_service;
};
