/*
 * Counts live CommandWait scopes in one process-wide counter; anyWaiting also treats an active
 * modal widget as waiting.
 */
#include "commandwait.h"

#include <QApplication>

namespace {

int &waiting()
{
    static int count = 0;
    return count;
}

} // namespace

CommandWait::CommandWait()
{
    ++waiting();
}

CommandWait::~CommandWait()
{
    --waiting();
}

bool CommandWait::anyWaiting()
{
    return waiting() > 0 || QApplication::activeModalWidget();
}
