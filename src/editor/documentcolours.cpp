#include "documentcolours.h"

#include "boxchars.h"

#include "textengine/richtextbox.h"

ColourOutcome colourDocument(RichTextBox &box, const ColourScheme &scheme, const ColourRequest &request)
{
    // A whole document is painted as its runs are found, a part at a time.
    const auto paint = [&box](const ColourPlan &plan, int upTo) {
        if (upTo > plan.from)
            box.paintFormats(plan.from, upTo, plan.base ? &*plan.base : nullptr, {&plan.tags, &plan.serverBlocks});
    };
    const ColourPlan plan = colourCode(BoxChars(box), scheme, request, paint);
    paint(plan, plan.to);
    return {plan.caret.value_or(box.SelStart()), plan.anyTag, plan.constructs};
}
