#include "ftptransfer.h"

#include <curl/curl.h>

#include <QFile>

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

void configure(CURL *easy, const QByteArray &url, const QByteArray &user,
               const QByteArray &password, QFile &file)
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
    curl_easy_setopt(easy, CURLOPT_UPLOAD, 1L);
    curl_easy_setopt(easy, CURLOPT_READFUNCTION, readChunk);
    curl_easy_setopt(easy, CURLOPT_READDATA, &file);
    curl_easy_setopt(easy, CURLOPT_INFILESIZE_LARGE, curl_off_t(file.size()));
    // The whole path goes with STOR, so the file lands exactly where the path says.
    curl_easy_setopt(easy, CURLOPT_FTP_FILEMETHOD, long(CURLFTPMETHOD_NOCWD));
    curl_easy_setopt(easy, CURLOPT_PATH_AS_IS, 1L);
    // Each file on a connection of its own, closed without waiting when cancelled.
    curl_easy_setopt(easy, CURLOPT_FORBID_REUSE, 1L);
    curl_easy_setopt(easy, CURLOPT_NOSIGNAL, 1L);
    curl_easy_setopt(easy, CURLOPT_CONNECTTIMEOUT, ConnectTimeoutSeconds);
    curl_easy_setopt(easy, CURLOPT_SERVER_RESPONSE_TIMEOUT, ResponseTimeoutSeconds);
    curl_easy_setopt(easy, CURLOPT_LOW_SPEED_LIMIT, 1L);
    curl_easy_setopt(easy, CURLOPT_LOW_SPEED_TIME, StallSeconds);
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
    if (!file.open(QIODevice::ReadOnly))
        return FtpResult::Failed;
    const QByteArray url = job.url.toUtf8();
    const QByteArray user = job.userName.toUtf8();
    QByteArray password = job.password.toUtf8();
    CURL *easy = curl_easy_init();
    CURLM *multi = curl_multi_init();
    std::optional<CURLcode> code = CURLE_FAILED_INIT;
    if (easy && multi) {
        configure(easy, url, user, password, file);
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
    password.fill('\0');
    return code ? ftpResultFor(*code) : FtpResult::Cancelled;
}
