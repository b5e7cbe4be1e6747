#pragma once

#include "previeworigins.h"
#include "previewresourceserver.h"

#include <QObject>
#include <QString>
#include <QUrl>

#include <optional>

class QWebEnginePage;
class QWebEngineProfile;

// Local files shown in the pages of one browser profile, served by the rules of
// PreviewOrigins: installs the document scheme's handler, the request guard and the
// resource server into the profile, whose child it becomes.
//
// Without its resource server the pages show none of their pictures, style sheets and
// scripts; the first time in a run that a server cannot listen, the user is told why.
class LocalPreviews : public QObject
{
    Q_OBJECT

public:
    explicit LocalPreviews(QWebEngineProfile *profile, ResourceServing serving = {});

    // The address that shows the local file at path (absolute), its folder becoming the
    // folder its pages read from.
    QUrl urlForFile(const QString &path) { return m_origins.documentUrl(path); }
    // The address that shows page from memory, as though it were its file in its folder.
    QUrl urlForPage(const MemoryPage &page) { return m_origins.pageUrl(page); }
    // The file a page's address stands for, or nothing when it is no local file's.
    std::optional<QString> fileForUrl(const QUrl &url) const { return m_origins.fileForUrl(url); }

    // As page, the profile's one page, shows one document after another, the origins of
    // those it no longer shows are forgotten.
    void follow(QWebEnginePage *page);

    const PreviewOrigins &origins() const { return m_origins; }

    // What the resource server has done for the pages so far.
    PreviewResourceServer::Traffic resourceTraffic() const { return m_server->traffic(); }

private:
    PreviewOrigins m_origins;
    PreviewResourceServer *m_server = nullptr;
};

// What the user is told when previews cannot show what their pages use; reason is the
// system's, possibly empty.
QString resourceServerFailureMessage(const QString &reason);
