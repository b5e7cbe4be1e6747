#pragma once

#include <QByteArray>
#include <QHash>
#include <QString>
#include <QUrl>
#include <QWebEngineUrlSchemeHandler>

// Previews are served through a scheme of their own instead of file addresses, so that a
// page reaches the files of its own folder and below, as it would on a web server, and
// nothing else on the disk. Each folder gets a host name no page can guess: pages of two
// folders are two origins, and neither can read the other.
class PreviewScheme : public QWebEngineUrlSchemeHandler
{
    Q_OBJECT

public:
    static const QByteArray Name;

    // Makes the scheme known to the browser engine; must run before the engine starts.
    static void registerScheme();

    explicit PreviewScheme(QObject *parent = nullptr);

    // The address that shows the local file at path (absolute), its folder becoming the
    // folder the page may read from.
    QUrl urlForFile(const QString &path);
    // The file an address of this scheme stands for, or nothing when it names none of
    // the folders handed out here.
    std::optional<QString> fileForUrl(const QUrl &url) const;

    void requestStarted(QWebEngineUrlRequestJob *job) override;

private:
    QHash<QString, QString> m_folders; // host -> folder
    QHash<QString, QString> m_hosts;   // folder -> host
};

// The file within folder that the address path (percent-encoded, as it arrives) names,
// links followed, or nothing when it would lie outside folder or does not exist.
std::optional<QString> confinedFile(const QString &folder, const QString &encodedPath);

// The content type a preview file is served with, from its name.
QByteArray previewContentType(const QString &fileName);
