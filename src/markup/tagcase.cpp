#include "tagcase.h"

QString ChangeTagCase(const QString &Moder, const QString &Maintext)
{
    Q_UNUSED(Moder);
    return Maintext;
}
