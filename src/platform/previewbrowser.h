#pragma once

#include <QString>
#include <QUrl>
#include <QWidget>

#include <optional>

class QWebEnginePage;
class QWebEngineProfile;
class QWebEngineView;
class PreviewPage;
class LocalPreviews;
struct MemoryPage;

// The preview pane of a document window: shows the documents the program hands it, the
// local files it names and, on request, a page given by web address. Pages run their scripts but can never open a
// window of their own. A local page shows what it uses from its own folder and below, and
// its script reads no local file (see previeworigins.h). Nothing the pane shows is kept on disk: it browses with a private
// profile that lives and dies with it. The pane never takes the keyboard focus by itself.
class PreviewBrowser : public QWidget
{
    Q_OBJECT

public:
    explicit PreviewBrowser(QWidget *parent = nullptr);
    ~PreviewBrowser() override;

    // A local file path (relative to the current folder, or absolute) or an http, https or
    // file address. Returns once loading has started; false when it cannot start.
    bool Navigate(const QString &target);
    // Starts showing page from memory as though it were the file page.name in page.folder,
    // which it shows what it uses from; nothing is written there. The page's address is
    // that of the file.
    void showPage(const MemoryPage &page);

    // Both are unset until the first page has finished loading.
    std::optional<int> scrollTop() const;
    std::optional<QString> Title() const; // empty when the page has no title

    // The page the pane shows, for running scripts in it; nullptr before the first
    // navigation.
    QWebEnginePage *page() const;

signals:
    // The page has finished loading (or failed to, showing an error page instead). A
    // local page's url is its file's address.
    void NavigateComplete2(const QUrl &url);
    // A page asked for a window of its own, and was refused.
    void NewWindow2();

private:
    void startEngine();
    void readTitle(bool completesNavigation);

    QUrl shownUrl() const;

    QWebEngineProfile *m_profile = nullptr;
    LocalPreviews *m_previews = nullptr;
    PreviewPage *m_page = nullptr;
    QWebEngineView *m_view = nullptr;
    bool m_shown = false;
    QString m_title;
    std::optional<int> m_reportedScroll; // as the shown document last told it
    // Counts loads, so that the answer about an earlier document is never taken for a
    // later one's.
    quint64 m_loadSerial = 0;
};
