#include "documentcolours.h"

#include "boxchars.h"

#include "textengine/richtextbox.h"

ColourOutcome colourDocument(RichTextBox &box, const ColourScheme &scheme, const ColourRequest &request)
{
    const ColourPlan plan = colourCode(BoxChars(box), scheme, request);
    if (plan.to > plan.from)
        box.paintFormats(plan.from, plan.to, plan.base ? &*plan.base : nullptr, {&plan.tags, &plan.serverBlocks});
    return {plan.caret.value_or(box.SelStart()), plan.anyTag, plan.constructs};
}
