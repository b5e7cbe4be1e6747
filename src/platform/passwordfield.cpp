/*
 * Sets a line edit to password echo and gives it a proxy style that answers the password-character
 * hint with an asterisk, passing every other hint on.
 */
#include "passwordfield.h"

#include <QLineEdit>
#include <QProxyStyle>

namespace {

class AsteriskStyle : public QProxyStyle
{
public:
    int styleHint(StyleHint hint, const QStyleOption *option, const QWidget *widget,
                  QStyleHintReturn *returnData) const override
    {
        if (hint == SH_LineEdit_PasswordCharacter)
            return '*';
        return QProxyStyle::styleHint(hint, option, widget, returnData);
    }
};

} // namespace

void makePasswordField(QLineEdit &edit)
{
    edit.setEchoMode(QLineEdit::Password);
    auto *asterisks = new AsteriskStyle;
    // setStyle takes no ownership, so the edit is made the style's parent and deletes it.
    asterisks->setParent(&edit);
    edit.setStyle(asterisks);
}
