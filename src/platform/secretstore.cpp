#include "secretstore.h"
#include "commandwait.h"

#include <qt6keychain/keychain.h>

#include <QCoreApplication>
#include <QEventLoop>
#include <QTimer>

#include <functional>

namespace {

SecretStore::Status statusOf(QKeychain::Error error)
{
    switch (error) {
    case QKeychain::NoError: return SecretStore::Status::Ok;
    case QKeychain::EntryNotFound: return SecretStore::Status::NotFound;
    case QKeychain::NoBackendAvailable:
    case QKeychain::NotImplemented: return SecretStore::Status::Unavailable;
    default: return SecretStore::Status::Failed;
    }
}

// A job deletes itself once it has finished, even one whose wait timed out; until then the
// application owns it.
template <typename Job>
Job *makeJob(const QString &service, const QString &key)
{
    auto *job = new Job(service, QCoreApplication::instance());
    job->setAutoDelete(true);
    job->setInsecureFallback(false);
    job->setKey(key);
    return job;
}

// Starts the job and waits until it finishes or the time is up. onOk runs inside the
// finished signal, the last moment the job's results are sure to be there.
SecretStore::Status runJob(QKeychain::Job *job, int timeoutMs, const std::function<void()> &onOk = {})
{
    const CommandWait wait;
    QEventLoop loop;
    bool finished = false;
    SecretStore::Status status = SecretStore::Status::NoAnswer;
    QObject::connect(job, &QKeychain::Job::finished, &loop, [&](QKeychain::Job *done) {
        finished = true;
        status = statusOf(done->error());
        if (status == SecretStore::Status::Ok && onOk)
            onOk();
        loop.quit();
    });
    QTimer::singleShot(timeoutMs, &loop, &QEventLoop::quit);
    job->start();
    // Input waits until the answer is in, so that nothing the user does runs inside this call.
    if (!finished)
        loop.exec(QEventLoop::ExcludeUserInputEvents);
    return status;
}

} // namespace

SecretStore::SecretStore(const QString &service)
    : m_service(service)
{
}

SecretStore::Secret SecretStore::read(const QString &key) const
{
    auto *job = makeJob<QKeychain::ReadPasswordJob>(m_service, key);
    Secret secret;
    secret.status = runJob(job, TimeoutMs, [&secret, job] { secret.text = job->textData(); });
    return secret;
}

SecretStore::Status SecretStore::write(const QString &key, const QString &text)
{
    auto *job = makeJob<QKeychain::WritePasswordJob>(m_service, key);
    job->setTextData(text);
    return runJob(job, TimeoutMs);
}

SecretStore::Status SecretStore::remove(const QString &key)
{
    const Status status = runJob(makeJob<QKeychain::DeletePasswordJob>(m_service, key), TimeoutMs);
    return status == Status::NotFound ? Status::Ok : status;
}
