/*
 * Builds the ASP dialog as two framed lists, each with its own OK, plus one Cancel. An OK stores
 * its panel in m_panel and calls accepted(); fieldsAccepted then checks that panel's list, and
 * fields() reports the panel with both lists' current texts for aspMarkup. An event filter moves
 * the dialog's default button to the OK beside whichever list gets focus.
 */
#include "asp.h"

#include "dialogfields.h"

#include <QComboBox>
#include <QEvent>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QPushButton>
#include <QVBoxLayout>

using namespace DialogFields;

ASP::ASP(ToolHost &host, QWidget *parent)
    : TagDialog(host, QStringLiteral("ASP"), parent)
{
    setObjectName(QStringLiteral("ASP"));
    auto *layout = new QVBoxLayout(this);
    const auto frame = [this, layout](const QString &title, QComboBox *&combo, const char *comboName,
                                      const QStringList &items, QPushButton *&ok, const char *okName) {
        auto *box = new QGroupBox(title, this);
        auto *row = new QHBoxLayout(box);
        combo = pickCombo(QString::fromLatin1(comboName), items, box);
        // The title without its access-key marker: "&Server Variables" becomes "Server Variables".
        combo->setAccessibleName(QString(title).remove(u'&'));
        ok = button(QString::fromLatin1(okName), tr("OK"), box);
        ok->setAutoDefault(true);
        row->addWidget(combo, 1);
        row->addWidget(ok);
        layout->addWidget(box);
    };
    frame(tr("&Server Variables"), Combo1, "Combo1", serverVariableNames(), Command1, "Command1");
    frame(tr("Con&ditionals"), Combo2, "Combo2", {"Else", "End If", "If"}, Command2, "Command2");
    connect(Command1, &QPushButton::clicked, this, [this] { acceptPanel(AspFields::ServerVariable); });
    connect(Command2, &QPushButton::clicked, this, [this] { acceptPanel(AspFields::Conditional); });

    Command3 = button(QStringLiteral("Command3"), tr("Cancel"), this);
    Command3->setAutoDefault(true);
    // Cancel goes straight to reject.
    connect(Command3, &QPushButton::clicked, this, &ASP::reject);
    auto *row = new QHBoxLayout;
    row->addStretch();
    row->addWidget(Command3);
    layout->addLayout(row);
    setFirstField(Combo1);
    // Enter takes the OK beside the list being picked from.
    Combo1->installEventFilter(this);
    Combo2->installEventFilter(this);
    // A fixed width of 340 with the height the layout asks for.
    resize(340, sizeHint().height());
}

bool ASP::eventFilter(QObject *watched, QEvent *event)
{
    if (event->type() == QEvent::FocusIn) {
        if (watched == Combo1)
            Command1->setDefault(true);
        else if (watched == Combo2)
            Command2->setDefault(true);
    }
    // The base filter still sees every event, and its result is the result, so focus events are
    // never swallowed here.
    return TagDialog::eventFilter(watched, event);
}

AspFields ASP::fields() const
{
    AspFields f;
    f.panel = m_panel;
    f.variable = Combo1->currentText();
    f.conditional = Combo2->currentText();
    return f;
}

void ASP::acceptPanel(int panel)
{
    // Set before accepted() so fieldsAccepted and fields() see the panel whose OK was pressed.
    m_panel = panel;
    accepted();
}

bool ASP::fieldsAccepted()
{
    // An OK whose list has no pick does nothing.
    return !(m_panel == AspFields::Conditional ? Combo2 : Combo1)->currentText().isEmpty();
}
