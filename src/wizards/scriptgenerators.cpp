/*
 * Builds each small script generator's text from its fields by string concatenation, with lines
 * ended by NL. The two random pickers share randomBlocksScript and differ only in the block each
 * choice writes. The other generators build their tags with TagBuilder and wrap their script
 * bodies in ScriptHead and ScriptTail. changingBackgroundScript repeats the checks of
 * changingBackgroundProblem before it reads the steps, so it returns an empty text on bad fields
 * even when nobody checked first.
 */
#include "scriptgenerators.h"

#include "premadescripts.h"

#include "dialogs/tagmarkup.h"

#include <QLocale>
#include <QRandomGenerator>

#include <cmath>
#include <functional>
#include <optional>

namespace {

const QString NL = QStringLiteral("\r\n");

QString quoted(const QString &text)
{
    return u'"' + text + u'"';
}

// The lines of a VBScript that picks one of count blocks at random, each block made by
// block(i); variable is the random number's name as the first test of a block spells it,
// testedAs as the second does.
QString randomBlocksScript(const QString &title, const QString &variable, const QString &testedAs, qsizetype count,
                           const std::function<QString(qsizetype)> &block)
{
    // Rnd gives a number in [0, 1), so the variable lands in [0, count); for a count of 3 and a
    // draw of 0.47 it is 1.41.
    QString text = "<!-- Begin " + title + " -->" + NL + "<script language=\"VBScript\">" + NL + "<!--" + NL +
                   "Dim " + variable + NL + "Randomize" + NL + variable + " = Rnd * " + QString::number(count) + NL;
    // Block i runs only when the number lies strictly between i and i + 1, so 1.41 passes only the
    // test with 2 and 1, and block 1 runs. VBScript names ignore case, so variable and testedAs
    // name one variable even when they are spelled differently.
    for (qsizetype i = 0; i < count; ++i) {
        text += NL + "If " + variable + " < " + QString::number(i + 1) + " AND " + testedAs + " > " +
                QString::number(i) + " Then" + NL + block(i) + NL + "End If" + NL;
    }
    return text + "-->" + NL + "</script>" + NL + "<!-- End " + title + " -->" + NL;
}

// The steps as a number, when the box holds one.
std::optional<double> stepsValue(const QString &steps)
{
    bool ok = false;
    // The C locale makes the box read the same whatever the user's locale: " 2.5 " parses after
    // trimming, "2,5" does not, and infinity or not-a-number is refused like text that does not
    // parse.
    const double value = QLocale::c().toDouble(steps.trimmed(), &ok);
    if (!ok || !std::isfinite(value))
        return std::nullopt;
    return value;
}

// Whole-number division as the page scripts of old did it: both sides rounded to whole
// numbers, halves to even, and the quotient cut toward zero.
int wholeQuotient(double dividend, double divisor)
{
    const auto a = qint64(std::nearbyint(dividend));
    const auto b = qint64(std::nearbyint(divisor));
    // The caller keeps the divisor at 1 or more. For example, 255 / 20 is 12.75 and gives 12, -255
    // / 20 gives -12, and a divisor of 2.5 rounds to 2.
    return int(a / b);
}

QString hexPair(int component)
{
    // Upper-case hexadecimal padded to two digits: 10 gives "0A" and 255 gives "FF".
    return QString::number(component, 16).toUpper().rightJustified(2, u'0');
}

} // namespace

QString popupImageProblem(const PopupImageFields &f)
{
    if (f.id.isEmpty() || f.image.isEmpty() || f.beginWidth.isEmpty() || f.endWidth.isEmpty())
        return QStringLiteral("Please make sure all text boxes have a value.");
    return {};
}

QString popupImageScript(const PopupImageFields &f)
{
    const QString function = f.id + "Script()";
    // The function widens the image by 10 pixels and calls itself again after 50 ms while the
    // width is below endWidth; it is called once as the script loads. The id is both the script's
    // reference to the image and the start of the function's name.
    return TagBuilder("<img").mandatory("width", f.beginWidth).mandatory("id", f.id).mandatory("src", f.image).text() +
           " />" + NL + ScriptHead() + "function " + function + " {" + NL + "if(" + f.id + ".width < " + f.endWidth +
           ")" + NL + "{" + NL + f.id + ".width = " + f.id + ".width+10" + NL + "setTimeout('" + function + "',50)" +
           NL + "}" + NL + "}" + NL + function + NL + ScriptTail();
}

QString randomBackgroundScript(const QStringList &colors)
{
    return randomBlocksScript(QStringLiteral("Random Background Color Script"), QStringLiteral("Random"),
                              QStringLiteral("Random"), colors.size(), [&colors](qsizetype i) {
                                  return "window.document.bgColor = " + quoted(colors.at(i));
                              });
}

QString randomTextScript(const QStringList &texts)
{
    return randomBlocksScript(QStringLiteral("Random Text Script"), QStringLiteral("RandomText"),
                              QStringLiteral("Randomtext"), texts.size(), [&texts](qsizetype i) {
                                  return "window.document.write(" + quoted(texts.at(i)) + ")";
                              });
}

QString linkBoxScript(const LinkBoxFields &f)
{
    const QString form = f.name + "Form";
    QString text = "<!--Begin LinkBox -->" + NL + TagBuilder("<form").mandatory("name", form).text() + ">" + NL +
                   TagBuilder("<select")
                       .mandatory("name", f.name)
                       .mandatory("size", QStringLiteral("1"))
                       .mandatory("onchange", f.name + "Script(" + form + ")")
                       .text() +
                   ">" + NL + "<option>" + f.caption + "</option>" + NL;
    for (const LinkBoxRow &row : f.rows)
        text += "<option>" + row.listing + "</option>" + NL;
    text += "</select>" + NL + "</form>" + NL + ScriptHead() + "function " + f.name + "Script(form)" + NL + "{" + NL;
    // The caption is option 0; row i is option i + 1.
    for (qsizetype i = 0; i < f.rows.size(); ++i) {
        text += "if(form." + f.name + ".selectedIndex==" + QString::number(i + 1) + ") location.href=" +
                quoted(f.rows.at(i).address) + NL;
    }
    return text + "}" + NL + ScriptTail() + "<!-- End LinkBox -->";
}

QString statusBarScript(const QString &message)
{
    // Every 100 ms the message is shown rotated by placer characters: the part from placer on,
    // then the part before it. placer goes back to 0 once it has passed the whole length.
    static const QStringList scroller = {
        "placer = 0",
        "Scrollbar()",
        "function Scrollbar() {",
        "fronter = TheMessage.substring(placer,TheMessage.length)",
        "backer = TheMessage.substring(0,placer)",
        "window.status = fronter + backer",
        "if (placer < TheMessage.length) {",
        "placer++",
        "}",
        "else {",
        "placer = 0",
        "}",
        "setTimeout(\"Scrollbar()\",100)",
        "}",
    };
    // Six blanks keep the end of the message apart from its start as it goes round.
    return NL + ScriptHead() + "TheMessage = " + quoted(message + QStringLiteral("      ")) + NL + scroller.join(NL) +
           NL + ScriptTail();
}

QString rolloverName(double r1, double r2)
{
    // The two draws are scaled and multiplied before rounding: r1 0.5 and r2 0.25 give 250 × 50 =
    // 12500, so the name is "imgroll12500".
    return "imgroll" + QString::number(qint64(std::nearbyint((r2 * 1000) * (r1 * 100))));
}

QString rolloverName(QRandomGenerator &random)
{
    const double r1 = random.generateDouble();
    const double r2 = random.generateDouble();
    return rolloverName(r1, r2);
}

QString rolloverScript(const RolloverFields &f, const QString &name)
{
    const QString a = name + "a", b = name + "b";
    return ScriptHead() + a + " = new Image" + NL + b + " = new Image" + NL + a + ".src = " + quoted(f.mainImage) +
           NL + b + ".src = " + quoted(f.rollImage) + NL + ScriptTail() +
           TagBuilder("<a")
               .mandatory("href", f.url)
               .mandatory("onmouseover", name + ".src=" + b + ".src")
               .mandatory("onmouseout", name + ".src=" + a + ".src")
               .text() +
           ">" + NL +
           TagBuilder("<img").mandatory("border", QStringLiteral("0")).mandatory("name", name).mandatory("src", f.mainImage).text() +
           " /></a>";
}

QString changingBackgroundProblem(const ChangingBackgroundFields &f)
{
    const std::optional<double> steps = stepsValue(f.steps);
    if (!steps || *steps < 1)
        return QStringLiteral("The Steps box must be filled with a numberic value above 0.");
    if (*steps > MaximumBackgroundSteps)
        return QStringLiteral("The Steps box must be filled with a numeric value of %1 or less.").arg(MaximumBackgroundSteps);
    return {};
}

QString changingBackgroundScript(const ChangingBackgroundFields &f)
{
    // The check runs again here so that the dereference of stepsValue below never meets an empty
    // value.
    if (!changingBackgroundProblem(f).isEmpty())
        return {};
    const double steps = *stepsValue(f.steps);
    // Channel c is byte c of the colour, counted from the low byte up, and it is written first in
    // each colour.
    const auto component = [](ColorValue color, int shift) { return int((color >> shift) & 0xFF); };
    int from[3], step[3];
    for (int c = 0; c < 3; ++c) {
        from[c] = component(f.color1, 8 * c);
        // Each channel's step is the whole difference divided by the rounded steps: black to white
        // in 20 steps gives 255 / 20 = 12 per step.
        step[c] = wholeQuotient(component(f.color2, 8 * c) - from[c], steps);
    }
    QString text = "<!-- Place this script right after the BODY tag -->" + NL + ScriptHead() +
                   "var oldcolor = document.bgColor" + NL;
    // One colour for each whole step: i runs from 0 while it is at most steps - 1.
    for (int i = 0; i <= steps - 1; ++i) {
        // With 20 steps the colours run 000000, 0C0C0C and so on up to E4E4E4 (19 × 12 = 228).
        // Because i stays below the rounded steps and each step is cut toward zero, every channel
        // stays between its two colour values.
        text += "document.bgColor=\"#";
        for (int c = 0; c < 3; ++c)
            text += hexPair(from[c] + i * step[c]);
        text += "\"" + NL;
    }
    return text + "document.bgColor=oldcolor" + NL + ScriptTail();
}
