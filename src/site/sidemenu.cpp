/*
 * Builds the side menu as a grid of push buttons from the Buttons table, one button per slot,
 * placed row by row at fixed positions. Each entry names its group and index, plus either a
 * caption or an icon. The icon comes from the theme or the style through iconFor, and
 * withFadedDisabledLook gives it its own disabled look. Clicks come out as command44Clicked or
 * command93Clicked with the entry's index. Buttons with a hint send Enter and mouse moves through
 * eventFilter, which emits hint. command44 and command93 return the buttons by index.
 */
#include "sidemenu.h"

#include <QEvent>
#include <QImage>
#include <QPainter>
#include <QPushButton>
#include <QStyle>

namespace {

// The group decides which array a button is stored in and which signal its click emits.
enum class Group { Command44, Command93 };

struct ButtonSpec
{
    Group group;
    // A DocumentButton value for Command44 and a SiteToolButton value for Command93, used as the
    // array position and as the signal argument.
    int index;
    const char *caption; // nullptr: the button shows an icon
    const char *toolTip;
    const char *hint;    // nullptr: the status bar keeps its text
};

// Row by row, left to right.
constexpr ButtonSpec Buttons[SideMenu::Rows * SideMenu::Columns] = {
    {Group::Command44, DocumentButton::FirstBrowser, "1", "Previews The Document In An External Browser", "Previews the document in external browser"},
    {Group::Command44, DocumentButton::New, nullptr, "Creates a New Document", "Creates a new document"},
    {Group::Command44, DocumentButton::Open, nullptr, "Opens an existing file", "Opens an existing XHTML or TXT file"},
    {Group::Command44, DocumentButton::Save, nullptr, "Saves the Current Document", "Saves the document"},
    {Group::Command44, DocumentButton::SaveAs, nullptr, "Saves the Current Document With a Choice of a New Name", "Saves the document"},

    {Group::Command44, DocumentButton::SecondBrowser, "2", "Previews The Document In An External Browser", nullptr},
    {Group::Command93, SiteToolButton::FileRetriever, nullptr, "Retrieves Files From Other Directories", "Copies files to website directory"},
    {Group::Command93, SiteToolButton::FtpUpload, nullptr, "FTP File Transfer", "Transfers Files to an FTP Directory"},
    {Group::Command93, SiteToolButton::FontBrowser, "Aa", "Font Browser", "Previews all the fonts installed on the PC"},
    {Group::Command93, SiteToolButton::Thumbnails, nullptr, "Thumbnail Viewer", "Browses the images in the Website Directory"},

    {Group::Command44, DocumentButton::ThirdBrowser, "3", "Previews The Document In An External Browser", nullptr},
    {Group::Command44, DocumentButton::Close, nullptr, "Closes the Current Document", "Closes the current document"},
    {Group::Command44, DocumentButton::Print, nullptr, "Prints the Current Document", "Prints the document"},
    {Group::Command44, DocumentButton::Organiser, nullptr, "Personal Scheduler", "Opens the personal information manager"},
    {Group::Command44, DocumentButton::ColourCoding, nullptr, "Color-Codes  XHTML Syntax", "Color codes the XHTML code"},
};

// Tries the names in order and returns the first one the current icon theme resolves; when none
// resolves, returns the fallback.
QIcon themed(std::initializer_list<const char *> names, const QIcon &fallback)
{
    for (const char *name : names) {
        const QIcon icon = QIcon::fromTheme(QLatin1String(name));
        if (!icon.isNull())
            return icon;
    }
    return fallback;
}

// Angle brackets in the tag colours, for themes without a colouring icon.
QIcon colourCodingIcon(const QFont &font)
{
    QPixmap pixmap(32, 32);
    pixmap.fill(Qt::transparent);
    QPainter painter(&pixmap);
    QFont bold = font;
    bold.setBold(true);
    bold.setPixelSize(20);
    painter.setFont(bold);
    // Each glyph is centred in a box 12 pixels wide, the boxes shifted by 10: '<' around x 6, '/'
    // around x 16, '>' around x 26, so the three overlap into one mark across the 32-pixel square.
    const QRect box = pixmap.rect();
    painter.setPen(QColor(0, 0, 192));
    painter.drawText(box.adjusted(0, 0, -20, 0), Qt::AlignCenter, QStringLiteral("<"));
    painter.setPen(QColor(192, 0, 0));
    painter.drawText(box.adjusted(10, 0, -10, 0), Qt::AlignCenter, QStringLiteral("/"));
    painter.setPen(QColor(0, 128, 0));
    painter.drawText(box.adjusted(20, 0, 0, 0), Qt::AlignCenter, QStringLiteral(">"));
    return QIcon(pixmap);
}

QIcon iconFor(const ButtonSpec &spec, const QStyle *style, const QFont &font)
{
    const auto standard = [style](QStyle::StandardPixmap pixmap) { return style->standardIcon(pixmap); };
    if (spec.group == Group::Command93) {
        switch (spec.index) {
        case SiteToolButton::FileRetriever: return themed({"document-import", "folder-download"}, standard(QStyle::SP_FileDialogNewFolder));
        case SiteToolButton::Thumbnails: return themed({"image-x-generic", "view-preview"}, standard(QStyle::SP_FileDialogContentsView));
        case SiteToolButton::FtpUpload: return themed({"folder-remote", "network-server"}, standard(QStyle::SP_DriveNetIcon));
        // A button with a caption, like the font browser's, falls here and gets a null icon; the
        // constructor does not ask iconFor for captioned buttons.
        default: return {};
        }
    }
    switch (spec.index) {
    case DocumentButton::New: return themed({"document-new"}, standard(QStyle::SP_FileIcon));
    case DocumentButton::Open: return themed({"document-open"}, standard(QStyle::SP_DialogOpenButton));
    case DocumentButton::Save: return themed({"document-save"}, standard(QStyle::SP_DialogSaveButton));
    case DocumentButton::SaveAs: return themed({"document-save-as"}, standard(QStyle::SP_DriveFDIcon));
    case DocumentButton::Print: return themed({"document-print", "printer"}, standard(QStyle::SP_FileDialogDetailedView));
    case DocumentButton::Close: return themed({"document-close", "window-close"}, standard(QStyle::SP_DialogCloseButton));
    case DocumentButton::Organiser: return themed({"x-office-calendar", "office-calendar", "appointment-new"},
                          standard(QStyle::SP_FileDialogInfoView));
    // ColourCoding is the one entry whose fallback is drawn here rather than taken from the style.
    case DocumentButton::ColourCoding: return themed({"format-text-color", "color-management"}, colourCodingIcon(font));
    default: return {};
    }
}

// The style greys a disabled icon by a colour table that keeps black black, so an icon
// drawn in black lines (the printer's, the close cross) looks the same on a button that
// cannot be used. The disabled look is the icon in a light grey, faded.
QIcon withFadedDisabledLook(const QIcon &icon)
{
    if (icon.isNull())
        return icon;
    QIcon result;
    // Each size is rendered from the source icon and a size that yields no pixmap is skipped, so
    // the result holds Normal and Disabled pixmaps in pairs for the sizes that worked.
    for (const int side : {16, 22, 24, 32, 48}) {
        const QPixmap normal = icon.pixmap(QSize(side, side));
        if (normal.isNull())
            continue;
        result.addPixmap(normal, QIcon::Normal);
        QImage faded = normal.toImage().convertToFormat(QImage::Format_ARGB32);
        for (int y = 0; y < faded.height(); ++y) {
            auto *line = reinterpret_cast<QRgb *>(faded.scanLine(y));
            for (int x = 0; x < faded.width(); ++x) {
                // Grey is lifted into the range 96 to 255: black (0) becomes 96, and white (255)
                // stays 255 because 255*5/8 is 159. Alpha keeps two fifths, so an opaque pixel
                // ends at 102.
                const int grey = 96 + qGray(line[x]) * 5 / 8;
                line[x] = qRgba(grey, grey, grey, qAlpha(line[x]) * 2 / 5);
            }
        }
        QPixmap disabled = QPixmap::fromImage(faded);
        // The faded copy takes the normal pixmap's device pixel ratio, so both are drawn at one
        // size.
        disabled.setDevicePixelRatio(normal.devicePixelRatio());
        result.addPixmap(disabled, QIcon::Disabled);
    }
    return result;
}

// What a screen reader says for a button: its hint; the three preview buttons, which share
// theirs, also say which browser they use.
QString spokenName(const ButtonSpec &spec)
{
    // FirstBrowser, with caption "1", is read as "Previews the document in external browser 1".
    // SecondBrowser and ThirdBrowser have no hint, so this branch is what names them.
    if (spec.group == Group::Command44
        && (spec.index == DocumentButton::FirstBrowser || spec.index == DocumentButton::SecondBrowser
            || spec.index == DocumentButton::ThirdBrowser))
        return QStringLiteral("Previews the document in external browser %1").arg(QLatin1String(spec.caption));
    // An entry without a hint falls back to its tool tip.
    return QString::fromLatin1(spec.hint ? spec.hint : spec.toolTip);
}

} // namespace

SideMenu::SideMenu(QWidget *parent)
    : QWidget(parent)
{
    setObjectName(QStringLiteral("picsidemenu"));
    setAutoFillBackground(true);
    setBackgroundRole(QPalette::Button);
    setMouseTracking(true);

    // Both arrays are sized to their group's Count first, so each entry can be written at its
    // index. An index that no entry fills stays null.
    m_command44.resize(DocumentButton::Count);
    m_command93.resize(SiteToolButton::Count);
    for (int slot = 0; slot < Rows * Columns; ++slot) {
        const ButtonSpec &spec = Buttons[slot];
        const bool is44 = spec.group == Group::Command44;
        auto *button = new QPushButton(this);
        button->setObjectName(QStringLiteral("%1_%2").arg(QLatin1String(is44 ? "Command44" : "Command93")).arg(spec.index));
        // The slot gives the column as slot % Columns and the row as slot / Columns, each cell
        // ButtonWidth by ButtonHeight, offset by Margin from the panel's corner.
        button->setGeometry(Margin + slot % Columns * ButtonWidth, Margin + slot / Columns * ButtonHeight,
                            ButtonWidth, ButtonHeight);
        // The button is reached by Tab only; a click does not take the focus.
        button->setFocusPolicy(Qt::TabFocus);
        button->setToolTip(QString::fromLatin1(spec.toolTip));
        button->setAccessibleName(spokenName(spec));
        button->setAccessibleDescription(QString::fromLatin1(spec.toolTip));
        if (spec.caption)
            button->setText(QString::fromLatin1(spec.caption));
        else
            button->setIcon(withFadedDisabledLook(iconFor(spec, style(), font())));
        if (spec.hint) {
            m_hints.insert(button, QString::fromLatin1(spec.hint));
            // Mouse tracking delivers moves without a pressed button, and the filter emits the
            // hint on those moves. Buttons without a hint get no filter, so hovering them leaves
            // the status bar's text alone.
            button->setMouseTracking(true);
            button->installEventFilter(this);
        }
        // Each lambda captures its own copy of the index.
        const int index = spec.index;
        if (is44) {
            m_command44[index] = button;
            connect(button, &QPushButton::clicked, this, [this, index] { emit command44Clicked(index); });
        } else {
            m_command93[index] = button;
            connect(button, &QPushButton::clicked, this, [this, index] { emit command93Clicked(index); });
        }
    }
}

QSize SideMenu::sizeHint() const
{
    // The grid with Margin on every side, matching the geometry given to each button.
    return {2 * Margin + Columns * ButtonWidth, 2 * Margin + Rows * ButtonHeight};
}

QPushButton *SideMenu::command44(int index) const
{
    // value returns a null pointer for an index out of range, so a bad index gives nullptr rather
    // than an out-of-bounds read.
    return m_command44.value(index);
}

QPushButton *SideMenu::command93(int index) const
{
    return m_command93.value(index);
}

bool SideMenu::eventFilter(QObject *watched, QEvent *event)
{
    // Both Enter and each MouseMove emit, so the hint is sent again on every move over the button.
    if (event->type() == QEvent::Enter || event->type() == QEvent::MouseMove) {
        const auto found = m_hints.constFind(watched);
        if (found != m_hints.constEnd())
            emit hint(*found);
    }
    // The base filter decides, so the button still gets the event as usual.
    return QWidget::eventFilter(watched, event);
}
