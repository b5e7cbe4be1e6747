#pragma once

#include <QByteArray>
#include <QString>
#include <QUrl>

// Limits of one page fetch.
struct FetchLimits
{
    int stallMs = 60000;                   // give up when nothing arrives for this long
    qint64 maxBytes = 50LL * 1024 * 1024;  // and when the page grows beyond this
    int maxRedirects = 10;
};

struct FetchedPage
{
    bool ok = false;
    QByteArray body;
    QString error; // why it failed, for logs and tests
};

// The web address a typed answer names: "www.example.com" is taken as http. Empty when
// the answer is no http or https address with a host.
QUrl webAddress(const QString &typed);
bool isWebAddress(const QUrl &url);

// Fetches url and returns when the whole page has arrived or the fetch failed. The caller
// waits in a local event loop that keeps painting but takes no user input. Certificates
// are checked; a redirect is followed only to another http or https address.
FetchedPage fetchPage(const QUrl &url, const FetchLimits &limits = {});
