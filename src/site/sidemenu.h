#pragma once

#include <QHash>
#include <QWidget>

class QPushButton;

// The document commands' buttons (Command44), by their index.
namespace DocumentButton {
enum : int {
    New, Open, Save, SaveAs, Print, FirstBrowser, Close, Organiser, ColourCoding, SecondBrowser, ThirdBrowser,
    Count
};
} // namespace DocumentButton

// The site tools' buttons (Command93), by their index.
namespace SiteToolButton {
enum : int { FileRetriever, Thumbnails, FtpUpload, FontBrowser, Count };
} // namespace SiteToolButton

// The grey button panel at the pane's left: the document commands (Command44) and the site
// tools (Command93), five to a row in three rows.
class SideMenu : public QWidget
{
    Q_OBJECT

public:
    static constexpr int ButtonWidth = 25;
    static constexpr int ButtonHeight = 34;
    static constexpr int Columns = 5;
    static constexpr int Rows = 3;
    static constexpr int Margin = 2;

    explicit SideMenu(QWidget *parent = nullptr);

    QSize sizeHint() const override;
    QPushButton *command44(int index) const;
    QPushButton *command93(int index) const;

signals:
    // The status bar text for the button under the mouse.
    void hint(const QString &text);
    void command44Clicked(int index);
    void command93Clicked(int index);

protected:
    bool eventFilter(QObject *watched, QEvent *event) override;

private:
    QList<QPushButton *> m_command44;
    QList<QPushButton *> m_command93;
    QHash<QObject *, QString> m_hints;
};
