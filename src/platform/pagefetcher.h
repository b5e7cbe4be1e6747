#pragma once

#include <QByteArray>
#include <QNetworkAccessManager>
#include <QObject>
#include <QPointer>
#include <QString>
#include <QTimer>
#include <QUrl>

class QNetworkReply;

// Limits of one page fetch.
struct FetchLimits
{
    int stallMs = 60000;                   // give up when nothing arrives for this long
    int totalMs = 5 * 60 * 1000;           // and when the whole fetch takes longer than this
    qint64 maxBytes = 50LL * 1024 * 1024;  // and when the page grows beyond this
    int maxRedirects = 10;
};

struct FetchedPage
{
    bool ok = false;
    bool cancelled = false; // the user stopped it
    QByteArray body;
    QString error; // why it failed, for logs and tests
};

// The web address a typed answer names: "www.example.com" is taken as http. Empty when
// the answer is no http or https address with a host.
QUrl webAddress(const QString &typed);
bool isWebAddress(const QUrl &url);

// One page fetch that runs while the event loop does: it reports its progress, can be
// cancelled, and ends with finished() exactly once. Redirects are followed only to http
// or https addresses and at most maxRedirects of them, which is also what ends a circle:
// an address may rightly come round again (a site that sets a cookie and sends the
// browser back to the page asked for), so a repeat alone is no reason to stop. The page
// is taken only from a final answer of status 2xx. Certificates are checked.
class PageFetch : public QObject
{
    Q_OBJECT

public:
    explicit PageFetch(QObject *parent = nullptr);
    ~PageFetch() override;

    void start(const QUrl &url, const FetchLimits &limits = {});
    void cancel();
    bool isRunning() const { return m_running; }
    const FetchedPage &result() const { return m_page; }

signals:
    // total: the announced size of the page, or -1 while it is unknown.
    void progress(qint64 received, qint64 total);
    void finished();

private:
    void request(const QUrl &url);
    void onMetaData();
    void onReadyRead();
    void onReplyFinished();
    bool followRedirect(const QUrl &location);
    void fail(const QString &why);
    void finish();

    QNetworkAccessManager m_manager;
    QPointer<QNetworkReply> m_reply;
    QTimer m_deadline;
    FetchLimits m_limits;
    FetchedPage m_page;
    QUrl m_current;
    QString m_failure;
    int m_redirects = 0;
    bool m_running = false;
};

// Fetches url and returns when the whole page has arrived or the fetch failed, waiting in
// a local event loop that keeps painting but takes no user input. For callers without a
// window to show progress in.
FetchedPage fetchPage(const QUrl &url, const FetchLimits &limits = {});
