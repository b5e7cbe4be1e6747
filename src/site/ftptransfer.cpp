#include "ftptransfer.h"

#include "uploadrules.h"

#include <curl/curl.h>

#include <QFile>
#include <QRandomGenerator>

#include <memory>
#include <utility>

namespace {

void initCurlOnce()
{
    static const bool initialised = curl_global_init(CURL_GLOBAL_DEFAULT) == CURLE_OK;
    Q_UNUSED(initialised);
}

size_t readChunk(char *buffer, size_t size, size_t count, void *file)
{
    const qint64 read = static_cast<QFile *>(file)->read(buffer, qint64(size * count));
    return read < 0 ? size_t(CURL_READFUNC_ABORT) : size_t(read);
}

constexpr long ConnectTimeoutSeconds = 30;
constexpr long ResponseTimeoutSeconds = 60;
// A transfer that moves nothing for this long has lost its server.
constexpr long StallSeconds = 60;
// Removing a temporary file may hold up the closing of the upload: never for long.
constexpr long CleanupMilliseconds = 3000;
// One step of putting a file in place on a server that will not rename over a file.
constexpr long StepMilliseconds = 15000;

struct SlistDeleter
{
    void operator()(curl_slist *list) const { curl_slist_free_all(list); }
};
using Commands = std::unique_ptr<curl_slist, SlistDeleter>;

Commands commands(std::initializer_list<QByteArray> lines)
{
    curl_slist *list = nullptr;
    for (const QByteArray &line : lines)
        list = curl_slist_append(list, line.constData());
    return Commands(list);
}

// What every request of the transfer shares: where it goes, who logs in, and what it may do.
void configureSession(CURL *easy, const QByteArray &url, const QByteArray &user, const QByteArray &password)
{
    curl_easy_setopt(easy, CURLOPT_URL, url.constData());
    // Whatever the server text says, nothing but FTP is ever spoken: no local file is
    // written, no other service is reached.
    curl_easy_setopt(easy, CURLOPT_PROTOCOLS_STR, "ftp,ftps");
    curl_easy_setopt(easy, CURLOPT_REDIR_PROTOCOLS_STR, "ftp,ftps");
    // The exchange carries the password: it is never traced.
    curl_easy_setopt(easy, CURLOPT_VERBOSE, 0L);
    // A proxy would be handed the credentials and answer in its own protocol.
    curl_easy_setopt(easy, CURLOPT_PROXY, "");
    curl_easy_setopt(easy, CURLOPT_USERNAME, user.constData());
    curl_easy_setopt(easy, CURLOPT_PASSWORD, password.constData());
    // The whole path goes with each command, so the file lands exactly where the path says.
    curl_easy_setopt(easy, CURLOPT_FTP_FILEMETHOD, long(CURLFTPMETHOD_NOCWD));
    curl_easy_setopt(easy, CURLOPT_PATH_AS_IS, 1L);
    // Each request on a connection of its own, closed without waiting when cancelled.
    curl_easy_setopt(easy, CURLOPT_FORBID_REUSE, 1L);
    curl_easy_setopt(easy, CURLOPT_NOSIGNAL, 1L);
    curl_easy_setopt(easy, CURLOPT_CONNECTTIMEOUT, ConnectTimeoutSeconds);
    curl_easy_setopt(easy, CURLOPT_SERVER_RESPONSE_TIMEOUT, ResponseTimeoutSeconds);
    curl_easy_setopt(easy, CURLOPT_LOW_SPEED_LIMIT, 1L);
    curl_easy_setopt(easy, CURLOPT_LOW_SPEED_TIME, StallSeconds);
}

void configureUpload(CURL *easy, QFile &file, curl_slist *afterwards)
{
    curl_easy_setopt(easy, CURLOPT_UPLOAD, 1L);
    curl_easy_setopt(easy, CURLOPT_READFUNCTION, readChunk);
    curl_easy_setopt(easy, CURLOPT_READDATA, &file);
    curl_easy_setopt(easy, CURLOPT_INFILESIZE_LARGE, curl_off_t(file.size()));
    // Run only once the file has arrived whole.
    curl_easy_setopt(easy, CURLOPT_POSTQUOTE, afterwards);
}

// Whether a transfer that ended so may have left its temporary file on the server.
bool mayHaveLeftFile(std::optional<CURLcode> code)
{
    if (!code)
        return true; // cancelled: perhaps part-way
    switch (*code) {
    case CURLE_OK:
    case CURLE_UNSUPPORTED_PROTOCOL:
    case CURLE_URL_MALFORMAT:
    case CURLE_COULDNT_RESOLVE_HOST:
    case CURLE_COULDNT_CONNECT:
    case CURLE_LOGIN_DENIED:
    case CURLE_REMOTE_ACCESS_DENIED:
    case CURLE_PEER_FAILED_VERIFICATION:
        return false;
    default:
        return true;
    }
}

// Drives the transfer to its end: its code, or nullopt when cancelled first.
std::optional<CURLcode> perform(CURLM *multi, const std::atomic<bool> &cancelled)
{
    while (!cancelled) {
        int running = 0;
        if (curl_multi_perform(multi, &running) != CURLM_OK)
            return CURLE_FAILED_INIT;
        if (running == 0) {
            CURLcode code = CURLE_FAILED_INIT;
            int queued = 0;
            while (CURLMsg *message = curl_multi_info_read(multi, &queued)) {
                if (message->msg == CURLMSG_DONE)
                    code = message->data.result;
            }
            return code;
        }
        // Returns within a second, and at once when cancel() wakes it.
        if (curl_multi_poll(multi, nullptr, 0, 1000, nullptr) != CURLM_OK)
            return CURLE_FAILED_INIT;
    }
    return std::nullopt;
}

// Runs commands on a connection of its own, one after the other until one fails; whether
// all succeeded. It runs to its end even after a cancel, within timeoutMs: commands that
// move files on the server are never left half done.
bool runCommands(const QString &serverAddress, std::initializer_list<QByteArray> lines, const QByteArray &user,
                 const QByteArray &password, long timeoutMs)
{
    const Commands list = commands(lines);
    CURL *easy = curl_easy_init();
    CURLM *multi = curl_multi_init();
    std::optional<CURLcode> code = CURLE_FAILED_INIT;
    if (easy && multi) {
        configureSession(easy, (serverAddress + u'/').toUtf8(), user, password);
        // Log in, run the commands, and nothing else.
        curl_easy_setopt(easy, CURLOPT_NOBODY, 1L);
        curl_easy_setopt(easy, CURLOPT_QUOTE, list.get());
        curl_easy_setopt(easy, CURLOPT_TIMEOUT_MS, timeoutMs);
        curl_multi_add_handle(multi, easy);
        const std::atomic<bool> never = false;
        code = perform(multi, never);
        curl_multi_remove_handle(multi, easy);
    }
    curl_multi_cleanup(multi);
    curl_easy_cleanup(easy);
    return code == CURLE_OK;
}

// Deletes a file on the server, within a few seconds or not at all.
void removeRemote(const QString &serverAddress, const QString &path, const QByteArray &user,
                  const QByteArray &password)
{
    runCommands(serverAddress, {"DELE " + path.toUtf8()}, user, password, CleanupMilliseconds);
}

// Puts the file that arrived at temporaryPath in the place of the copy at remotePath on a
// server that will not rename over it: the old copy goes aside first and is deleted only
// once the new one stands in its place. Whether the new one does; when it does not, the
// old copy is where it was and the new one still at temporaryPath.
bool replaceAside(const FtpJob &job, const QString &temporaryPath, const QByteArray &user, const QByteArray &password)
{
    const QByteArray remote = job.remotePath.toUtf8();
    const QByteArray aside = temporaryUploadPath(job.remotePath, QRandomGenerator::global()->generate()).toUtf8();
    if (!runCommands(job.serverAddress, {"RNFR " + remote, "RNTO " + aside}, user, password, StepMilliseconds))
        return false; // the server renames nothing, or is gone: nothing was changed
    if (!runCommands(job.serverAddress, {"RNFR " + temporaryPath.toUtf8(), "RNTO " + remote}, user, password,
                     StepMilliseconds)) {
        runCommands(job.serverAddress, {"RNFR " + aside, "RNTO " + remote}, user, password, StepMilliseconds);
        return false;
    }
    runCommands(job.serverAddress, {"DELE " + aside}, user, password, StepMilliseconds);
    return true;
}

} // namespace

FtpResult ftpResultFor(int curlCode)
{
    switch (curlCode) {
    case CURLE_OK:
        return FtpResult::Sent;
    case CURLE_COULDNT_RESOLVE_HOST:
    case CURLE_COULDNT_CONNECT:
    case CURLE_OPERATION_TIMEDOUT:
        return FtpResult::CannotConnect;
    case CURLE_QUOTE_ERROR:
        return FtpResult::RenameRefused;
    default:
        return FtpResult::Failed;
    }
}

FtpTransfer::FtpTransfer(QObject *parent)
    : QObject(parent)
{
}

FtpTransfer::~FtpTransfer()
{
    cancel();
}

bool FtpTransfer::start(const FtpJob &job)
{
    if (m_executing)
        return false;
    join();
    initCurlOnce();
    m_cancelled = false;
    {
        const std::lock_guard lock(m_mutex);
        m_result.reset();
    }
    m_executing = true;
    m_thread = std::thread(&FtpTransfer::run, this, job);
    return true;
}

std::optional<FtpResult> FtpTransfer::takeResult()
{
    const std::lock_guard lock(m_mutex);
    if (m_executing)
        return std::nullopt;
    return std::exchange(m_result, std::nullopt);
}

void FtpTransfer::cancel()
{
    m_cancelled = true;
    {
        const std::lock_guard lock(m_mutex);
        if (m_wakeable)
            curl_multi_wakeup(static_cast<CURLM *>(m_wakeable));
    }
    join();
}

void FtpTransfer::join()
{
    if (m_thread.joinable())
        m_thread.join();
}

void FtpTransfer::run(FtpJob job)
{
    const FtpResult result = send(job);
    {
        const std::lock_guard lock(m_mutex);
        m_result = result;
        m_executing = false;
    }
    QMetaObject::invokeMethod(this, [this, result] { emit finished(result); }, Qt::QueuedConnection);
}

FtpResult FtpTransfer::send(const FtpJob &job)
{
    QFile file(job.localPath);
    if (!file.open(QIODevice::ReadOnly) || !isSafeFtpCommandArgument(job.remotePath))
        return FtpResult::Failed;
    const QString temporaryPath = temporaryUploadPath(job.remotePath, QRandomGenerator::global()->generate());
    const QByteArray user = job.userName.toUtf8();
    QByteArray password = job.password.toUtf8();
    const Commands putInPlace =
        commands({"RNFR " + temporaryPath.toUtf8(), "RNTO " + job.remotePath.toUtf8()});

    CURL *easy = curl_easy_init();
    CURLM *multi = curl_multi_init();
    std::optional<CURLcode> code = CURLE_FAILED_INIT;
    if (easy && multi) {
        configureSession(easy, ftpUploadUrl(job.serverAddress, temporaryPath).toUtf8(), user, password);
        configureUpload(easy, file, putInPlace.get());
        curl_multi_add_handle(multi, easy);
        {
            const std::lock_guard lock(m_mutex);
            m_wakeable = multi;
        }
        code = perform(multi, m_cancelled);
        {
            const std::lock_guard lock(m_mutex);
            m_wakeable = nullptr;
        }
        curl_multi_remove_handle(multi, easy);
    }
    curl_multi_cleanup(multi);
    curl_easy_cleanup(easy);
    FtpResult result = code ? ftpResultFor(*code) : FtpResult::Cancelled;
    if (result == FtpResult::RenameRefused && !m_cancelled && replaceAside(job, temporaryPath, user, password))
        result = FtpResult::SentReplacingOld;
    else if (easy && multi && mayHaveLeftFile(code))
        removeRemote(job.serverAddress, temporaryPath, user, password);
    password.fill('\0');
    return result;
}

