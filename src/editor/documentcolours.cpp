#include "documentcolours.h"

#include "boxchars.h"
#include "freedmemory.h"

#include "textengine/richtextbox.h"

ColourOutcome colourDocument(RichTextBox &box, const ColourScheme &scheme, const ColourRequest &request)
{
    ColourOutcome outcome;
    {
        const ColourPlan plan = colourCode(BoxChars(box), scheme, request);
        if (plan.to > plan.from)
            box.paintFormats(plan.from, plan.to, plan.base ? &*plan.base : nullptr, {&plan.tags, &plan.serverBlocks});
        outcome = {plan.caret.value_or(box.SelStart()), plan.anyTag, plan.constructs};
    }
    if (request.textLength == 0)
        giveBackFreedMemory(box.length());
    return outcome;
}
