#include "previewbrowser.h"

#include "previewscheme.h"

#include <QFileInfo>
#include <QRegularExpression>
#include <QVBoxLayout>
#include <QWebEnginePage>
#include <QWebEngineProfile>
#include <QWebEngineScript>
#include <QWebEngineSettings>
#include <QWebEngineView>

#include <functional>
#include <variant>

class PreviewPage : public QWebEnginePage
{
public:
    PreviewPage(QWebEngineProfile *profile, std::function<void()> windowRefused, QObject *parent)
        : QWebEnginePage(profile, parent), m_windowRefused(std::move(windowRefused))
    {
        QWebEngineSettings *s = settings();
        s->setAttribute(QWebEngineSettings::JavascriptEnabled, true);
        // Nothing fetched that the preview does not show, and no pings or lookups ahead.
        s->setAttribute(QWebEngineSettings::AutoLoadIconsForPage, false);
        s->setAttribute(QWebEngineSettings::TouchIconsEnabled, false);
        s->setAttribute(QWebEngineSettings::DnsPrefetchEnabled, false);
        s->setAttribute(QWebEngineSettings::HyperlinkAuditingEnabled, false);
        // Local pages come through the preview scheme; none may read file addresses.
        s->setAttribute(QWebEngineSettings::LocalContentCanAccessFileUrls, false);
        // The editing pane keeps the keyboard while the preview loads.
        s->setAttribute(QWebEngineSettings::FocusOnNavigationEnabled, false);
        // Pages written by the program without a declared character set are UTF-8.
        s->setDefaultTextEncoding(QStringLiteral("UTF-8"));
    }

protected:
    QWebEnginePage *createWindow(WebWindowType) override
    {
        m_windowRefused();
        return nullptr;
    }

private:
    std::function<void()> m_windowRefused;
};

namespace {

// What Navigate loads for target: a web address, or a local file (its absolute path);
// nothing when it cannot load it.
std::optional<std::variant<QUrl, QString>> previewTarget(const QString &target)
{
    const QString text = target.trimmed();
    if (text.isEmpty())
        return std::nullopt;
    // At least two letters, so that a drive letter never passes for a scheme.
    static const QRegularExpression scheme(QStringLiteral("^([A-Za-z][A-Za-z0-9+.-]+):"));
    const QRegularExpressionMatch match = scheme.match(text);
    if (!match.hasMatch())
        return QFileInfo(target).absoluteFilePath();

    const QUrl url(text);
    if (!url.isValid())
        return std::nullopt;
    const QString name = match.captured(1).toLower();
    if (name == u"file" && url.isLocalFile())
        return url.toLocalFile();
    if ((name == u"http" || name == u"https") && !url.host().isEmpty())
        return url;
    return std::nullopt;
}

} // namespace

PreviewBrowser::PreviewBrowser(QWidget *parent)
    : QWidget(parent)
{
    auto *layout = new QVBoxLayout(this);
    layout->setContentsMargins(0, 0, 0, 0);
}

// The browser engine starts with the first page: a document that never shows a preview
// costs nothing, and opening a window stays quick.
void PreviewBrowser::startEngine()
{
    if (m_view)
        return;
    // Without a storage name the profile is off the record: cache and cookies stay in memory.
    m_profile = new QWebEngineProfile(this);
    m_scheme = new PreviewScheme(m_profile);
    m_profile->installUrlSchemeHandler(PreviewScheme::Name, m_scheme);
    m_page = new PreviewPage(m_profile, [this] {
        QMetaObject::invokeMethod(this, [this] { emit NewWindow2(); }, Qt::QueuedConnection);
    }, this);
    m_view = new QWebEngineView(this);
    m_view->setPage(m_page);
    layout()->addWidget(m_view);

    connect(m_page, &QWebEnginePage::loadStarted, this, [this] { ++m_loadSerial; });
    connect(m_page, &QWebEnginePage::loadFinished, this, [this] { readTitle(true); });
    connect(m_page, &QWebEnginePage::titleChanged, this, [this] {
        if (m_shown)
            readTitle(false);
    });
}

PreviewBrowser::~PreviewBrowser()
{
    // Deleting the page answers its pending script calls; they must find nothing to do.
    ++m_loadSerial;
    // The engine wants every page gone before its profile.
    delete m_view;
    delete m_page;
}

bool PreviewBrowser::Navigate(const QString &target)
{
    const auto resolved = previewTarget(target);
    if (!resolved)
        return false;
    startEngine();
    if (const QString *path = std::get_if<QString>(&*resolved))
        m_page->load(m_scheme->urlForFile(*path));
    else
        m_page->load(std::get<QUrl>(*resolved));
    return true;
}

std::optional<int> PreviewBrowser::scrollTop() const
{
    if (!m_shown)
        return std::nullopt;
    return qRound(m_page->scrollPosition().y());
}

QWebEnginePage *PreviewBrowser::page() const
{
    return m_page;
}

QUrl PreviewBrowser::shownUrl() const
{
    const QUrl url = m_page->url();
    if (const std::optional<QString> file = m_scheme->fileForUrl(url))
        return QUrl::fromLocalFile(*file);
    return url;
}

std::optional<QString> PreviewBrowser::Title() const
{
    if (!m_shown)
        return std::nullopt;
    return m_title;
}

// The engine's title is the address when a page has none, so the document is asked.
// A finished load counts as shown only once its title is known, so that whoever hears
// NavigateComplete2 reads the new page's title.
void PreviewBrowser::readTitle(bool completesNavigation)
{
    const quint64 serial = m_loadSerial;
    m_page->runJavaScript(QStringLiteral("document.title"), QWebEngineScript::ApplicationWorld,
                          [this, serial, completesNavigation](const QVariant &result) {
        if (serial != m_loadSerial)
            return;
        m_title = result.toString();
        if (!completesNavigation)
            return;
        m_shown = true;
        emit NavigateComplete2(shownUrl());
    });
}
