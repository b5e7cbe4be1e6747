#include "previewbrowser.h"

#include <QFileInfo>
#include <QRegularExpression>
#include <QVBoxLayout>
#include <QWebEnginePage>
#include <QWebEngineProfile>
#include <QWebEngineScript>
#include <QWebEngineSettings>
#include <QWebEngineView>

#include <functional>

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

// What Navigate loads for target; an invalid URL when it cannot.
QUrl previewUrl(const QString &target)
{
    const QString text = target.trimmed();
    if (text.isEmpty())
        return {};
    // At least two letters, so that a drive letter never passes for a scheme.
    static const QRegularExpression scheme(QStringLiteral("^([A-Za-z][A-Za-z0-9+.-]+):"));
    const QRegularExpressionMatch match = scheme.match(text);
    if (!match.hasMatch())
        return QUrl::fromLocalFile(QFileInfo(target).absoluteFilePath());

    const QUrl url(text);
    if (!url.isValid())
        return {};
    const QString name = match.captured(1).toLower();
    if (name == u"file")
        return url;
    if ((name == u"http" || name == u"https") && !url.host().isEmpty())
        return url;
    return {};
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
    const QUrl url = previewUrl(target);
    if (!url.isValid())
        return false;
    startEngine();
    m_page->load(url);
    return true;
}

std::optional<int> PreviewBrowser::scrollTop() const
{
    if (!m_shown)
        return std::nullopt;
    return qRound(m_page->scrollPosition().y());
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
        emit NavigateComplete2(m_page->url());
    });
}
