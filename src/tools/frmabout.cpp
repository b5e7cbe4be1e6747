/*
 * Builds the modal about box in one pass. It has labels for the product, version, maker, trademark
 * notice and disclaimer, plus a link label that opens the maker's page through the desktop
 * launcher. Two read-only panes are filled from dtdCredits and systemReport. OneLinkLabel gives
 * the link a single Tab stop, keyboard activation and a drawn focus frame, because the label
 * itself is set to answer only the mouse. OK is the default button and takes the focus once the
 * layout is built.
 */
#include "frmabout.h"

#include "dtdcredits.h"
#include "systemreport.h"

#include "markup/referencetree.h"

#include "platform/desktoplauncher.h"

#include <QFont>
#include <QHBoxLayout>
#include <QKeyEvent>
#include <QLabel>
#include <QPainter>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QStyle>
#include <QStyleOptionFocusRect>
#include <QVBoxLayout>

namespace {

QLabel *label(const QString &name, const QString &text, QWidget *parent)
{
    auto *l = new QLabel(text, parent);
    l->setObjectName(name);
    l->setWordWrap(true);
    return l;
}

// The maker's link: one stop of Tab and of Shift+Tab, which Enter or Space follows. (The
// toolkit's label walks the links inside it with Tab and, looking back from its one link,
// finds that link again, so Shift+Tab stayed there.)
class OneLinkLabel : public QLabel
{
public:
    OneLinkLabel(const QString &address, QWidget *parent)
        : QLabel(parent)
        , m_address(address)
    {
        setTextFormat(Qt::RichText);
        // The escaped address is both the target and the shown text, so characters such as &
        // cannot break the markup.
        setText(QStringLiteral("<a href=\"%1\">%1</a>").arg(address.toHtmlEscaped()));
        setTextInteractionFlags(Qt::LinksAccessibleByMouse);
        setFocusPolicy(Qt::StrongFocus);
    }

protected:
    // Skips QLabel's own link walking and moves straight to the next or previous widget.
    bool focusNextPrevChild(bool next) override { return QWidget::focusNextPrevChild(next); }

    void keyPressEvent(QKeyEvent *event) override
    {
        const int key = event->key();
        // Keypad Enter arrives with KeypadModifier, which is why that modifier alone is allowed;
        // Shift+Space or Ctrl+Enter fall through to QLabel.
        if (event->modifiers() == Qt::NoModifier || event->modifiers() == Qt::KeypadModifier) {
            if (key == Qt::Key_Return || key == Qt::Key_Enter || key == Qt::Key_Space) {
                // Returning without passing the key on keeps Enter from also reaching the dialog's
                // default OK button.
                emit linkActivated(m_address);
                return;
            }
        }
        QLabel::keyPressEvent(event);
    }

    void paintEvent(QPaintEvent *event) override
    {
        QLabel::paintEvent(event);
        if (!hasFocus())
            return;
        QStyleOptionFocusRect mark;
        mark.initFrom(this);
        // The frame is sized from the plain address, not the markup, then widened by 2 pixels on
        // each side and clipped to the label: text 120 pixels wide gives a 124-pixel frame.
        mark.rect = style()->itemTextRect(fontMetrics(), contentsRect(), int(alignment()), true, m_address)
                        .adjusted(-2, 0, 2, 0)
                        .intersected(rect());
        QPainter painter(this);
        style()->drawPrimitive(QStyle::PE_FrameFocusRect, &mark, &painter, this);
    }

private:
    QString m_address;
};

QPlainTextEdit *readOnlyText(const QString &name, const QString &accessibleName, const QString &text,
                             QPlainTextEdit::LineWrapMode wrap, QWidget *parent)
{
    auto *box = new QPlainTextEdit(parent);
    box->setObjectName(name);
    box->setAccessibleName(accessibleName);
    box->setReadOnly(true);
    box->setLineWrapMode(wrap);
    // The texts arrive joined with CR LF; the box is given plain line feeds instead.
    box->setPlainText(QString(text).replace(QStringLiteral("\r\n"), QStringLiteral("\n")));
    return box;
}

} // namespace

QString frmAbout::makerAddress()
{
    return QStringLiteral("https://www.example.com/");
}

frmAbout::frmAbout(QWidget *parent)
    : QDialog(parent)
{
    setObjectName(QStringLiteral("frmAbout"));
    setWindowTitle(QStringLiteral("About..."));
    setModal(true);

    Label1 = label(QStringLiteral("Label1"), QStringLiteral("Quorvane"), this);
    QFont big = Label1->font();
    big.setPointSizeF(big.pointSizeF() * 2);
    big.setBold(true);
    Label1->setFont(big);
    Label3 = label(QStringLiteral("Label3"), QStringLiteral("Version X Release 2"), this);
    Label2 = label(QStringLiteral("Label2"), QStringLiteral("Made by Belmora"), this);
    // Created empty; its notice is set near the end of the constructor.
    Label4 = label(QStringLiteral("Label4"), QString(), this);
    Label5 = new OneLinkLabel(makerAddress(), this);
    Label5->setObjectName(QStringLiteral("Label5"));
    Label5->setAccessibleName(QStringLiteral("The maker's web page"));
    // The lambda reads makerAddress itself rather than the signal's argument, which carries the
    // same address.
    connect(Label5, &QLabel::linkActivated, this, [] {
        // Whatever the desktop makes of a failure is its own to show.
        DesktopLauncher::current().openAddress(makerAddress());
    });
    lblDisclaimer = label(
        QStringLiteral("lblDisclaimer"),
        QStringLiteral("Warning: this program is provided \"as is\", without warranty of any kind. The maker "
                       "is not liable for any damage, loss of data or loss of profit that comes from using it "
                       "or from being unable to use it; you use it at your own risk."),
        this);

    // The credits are read in the pane's width; each line of the report stays whole.
    Text3 = readOnlyText(QStringLiteral("Text3"), QStringLiteral("DTD credits"),
                         dtdCredits(ReferenceTree::programDtdFolder()), QPlainTextEdit::WidgetWidth, this);
    // Created empty and filled near the end of the constructor with a report built from freshly
    // read system facts.
    Text2 = readOnlyText(QStringLiteral("Text2"), QStringLiteral("About your system"), QString(),
                         QPlainTextEdit::NoWrap, this);

    Command1 = new QPushButton(QStringLiteral("&OK"), this);
    Command1->setObjectName(QStringLiteral("Command1"));
    // As the default button, OK answers Enter anywhere in the dialog except on the link, which
    // keeps Enter for itself.
    Command1->setDefault(true);
    connect(Command1, &QPushButton::clicked, this, &QDialog::accept);

    auto *texts = new QHBoxLayout;
    texts->addWidget(Text3);
    texts->addWidget(Text2);
    auto *buttons = new QHBoxLayout;
    buttons->addStretch();
    buttons->addWidget(Command1);
    auto *layout = new QVBoxLayout(this);
    for (QWidget *w : {static_cast<QWidget *>(Label1), static_cast<QWidget *>(Label3), static_cast<QWidget *>(Label2),
                       static_cast<QWidget *>(Label4), static_cast<QWidget *>(Label5),
                       static_cast<QWidget *>(lblDisclaimer)})
        layout->addWidget(w);
    // Stretch factor 1 gives the two panes all the height that the labels and the button row
    // leave.
    layout->addLayout(texts, 1);
    layout->addLayout(buttons);

    // What the form does when it loads: the notice again and a fresh report.
    Label4->setText(QStringLiteral("ActiveX and VBScript are trademarks of Microsoft"));
    Text2->setPlainText(systemReport(readSystemFacts()).replace(QStringLiteral("\r\n"), QStringLiteral("\n")));
    resize(780, 520);
    // Focus is put on OK explicitly, so Space or Enter closes the box straight away.
    Command1->setFocus(Qt::OtherFocusReason);
}
