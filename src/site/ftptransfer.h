#pragma once

#include <QObject>
#include <QString>

#include <atomic>
#include <mutex>
#include <optional>
#include <thread>

// How one file's transfer ended.
enum class FtpResult {
    Sent,
    CannotConnect, // unknown host, refused connection, time-out
    Failed,        // every other failure, the local file's included
    Cancelled,
    RenameRefused, // the file arrived whole, but the server would not put it in place
    // The server would not rename over the copy it held: that copy was moved aside, the
    // new file renamed into its place and the old copy then deleted.
    SentReplacingOld,
};

// The result a libcurl code stands for.
FtpResult ftpResultFor(int curlCode);

struct FtpJob
{
    QString localPath;
    QString serverAddress; // ftp:// or ftps:// and the host; see ftpServerAddress
    QString remotePath;    // from the server's root; see remoteUploadPath
    QString userName;
    QString password;
};

// Sends one file at a time to an FTP server on a thread of its own, so the caller is never
// blocked: start() hands a file over, isExecuting() tells whether it is still on its way,
// takeResult() gives how it ended. Destroying the transfer cancels a file still on its way
// and waits until its thread has let go of everything.
//
// A file is sent under a temporary name beside its place (temporaryUploadPath) and renamed
// over the file there only once it has arrived whole, so the copy on the server is never
// replaced by part of the new one. A temporary file left by a cancelled or failed transfer
// is deleted again, on a connection of its own that is given a few seconds at most.
//
// Some servers refuse to rename over an existing file. Then the copy there is renamed
// aside, the new file into its place, and the old copy deleted last: at no moment is
// there neither a whole old nor a whole new copy, and should the new file not go into
// place the old copy is put back.
class FtpTransfer : public QObject
{
    Q_OBJECT

public:
    explicit FtpTransfer(QObject *parent = nullptr);
    ~FtpTransfer() override;

    // False, and nothing starts, while the previous file is still on its way.
    bool start(const FtpJob &job);
    bool isExecuting() const { return m_executing; }
    // How the last file ended, once; nullopt while it is on its way or when already taken.
    std::optional<FtpResult> takeResult();
    // Stops the file on its way; its result is Cancelled. Returns when the thread is done.
    void cancel();

signals:
    void finished(FtpResult result);

private:
    void run(FtpJob job);
    FtpResult send(const FtpJob &job);
    void join();

    std::thread m_thread;
    std::atomic<bool> m_executing = false;
    std::atomic<bool> m_cancelled = false;
    std::mutex m_mutex; // guards m_result and m_wakeable
    std::optional<FtpResult> m_result;
    void *m_wakeable = nullptr; // the running transfer's multi handle
};
