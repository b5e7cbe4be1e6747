#include "tipscommands.h"

#include "didyouknow.h"
#include "mdiform1.h"
#include "newcommands.h"

#include "platform/settingkeys.h"
#include "platform/windowfit.h"

#include <QCheckBox>

namespace {

Didyouknow *makeTips(MDIform1 &window)
{
    auto *tips = new Didyouknow(&window);
    tips->setAttribute(Qt::WA_DeleteOnClose);
    // Each action starts once the tips have closed, so nothing opens behind or within them.
    QObject::connect(tips, &Didyouknow::newDocumentChosen, &window, [&window] { showNewGallery(window); },
                     Qt::QueuedConnection);
    QObject::connect(tips, &Didyouknow::openPageChosen, &window, [&window] { window.mnuOpenItem_Click(); },
                     Qt::QueuedConnection);
    return tips;
}

} // namespace

void showStartupTips(MDIform1 &window)
{
    Didyouknow *tips = makeTips(window);
    // At start the main window may still be growing to the maximised size the window
    // manager gives it.
    WindowFit::keepCentredOnParent(*tips);
    tips->setWindowModality(Qt::ApplicationModal);
    tips->show();
}

void bindTipsCommands(MDIform1 &window)
{
    window.menus().bind("mnuDidYouKnow", [&window] {
        const bool wanted = Keys::ShowStart.read() != QLatin1String("no");
        Didyouknow *tips = makeTips(window);
        tips->Check1->setChecked(wanted);
        tips->exec();
    });
}
