/*
 * Builds the script-reference and snippet roots of the markup reference tree from fixed name
 * tables. A language is a table of categories, and each category pairs a node text with a span
 * over a constexpr array of member names. addLanguage walks one table in order: one root, one
 * child per category, one grandchild per member. addSnippetBranches adds the Date/Time root with
 * numbered children, the emoticon root and the Custom List read from the settings store, then
 * selects the tree's first top-level item. addScriptBranches runs the three builders in a fixed
 * order, so these roots follow any roots already in the tree.
 */
#include "scriptreference.h"

#include "formats/valueforms.h"
#include "platform/settingkeys.h"
#include "platform/settingsstore.h"

#include <QTreeWidget>

#include <algorithm>
#include <span>

namespace {

// A category node's text and its members. The span lets categories of any length share one table
// type. Each span views a constexpr array with static storage, so it stays valid for the whole
// run.
struct Category
{
    // Plain ASCII, turned into the node text with QString::fromLatin1 when the node is made.
    const char *name;
    std::span<const char *const> members;
};

// Members in the order the tree shows them; a few names stand in more than one category.
constexpr const char *jsFunctions[] = {
    "GetObject", "ScriptEngine", "ScriptEngineBuildVersion", "ScriptEngineMajorVersion",
    "ScriptEngineMinorVersion",
};

constexpr const char *jsMethods[] = {
    "abs", "acos", "anchor", "asin", "atan", "atan2", "atEnd", "big", "blink", "bold", "ceil",
    "charAt", "charCodeAt", "compile", "concat", "cos", "dimensions", "escape", "eval", "exec",
    "exp", "fixed", "floor", "fontcolor", "fontsize", "fromCharCode", "getDate", "getDay",
    "getFullYear", "getHours", "getItem", "getMilliseconds", "getMinutes", "getMonth",
    "getSeconds", "getTimezoneOffset", "getUTCDate", "getUTCDay", "getUTCFullYear",
    "getUTCHours", "getUTCMilliseconds", "getUTCMinutes", "getUTCMonth", "getUTCSeconds",
    "getVarDate", "getYear", "indexOf", "isFinite", "isNaN", "italics", "item", "lastIndexOf",
    "lbound", "link", "log", "match", "max", "min", "moveFirst", "moveNext", "parse",
    "parseFloat", "parseInt", "pow", "random", "replace", "reverse", "round", "search",
    "setDate", "setFullYear", "setHours", "setMilliseconds", "setMinutes", "setMonth",
    "setSeconds", "setTime", "setUTCDate", "setUTCFullYear", "setUTCHours",
    "setUTCMilliseconds", "setUTCMinutes", "setUTCMonth", "setUTCSeconds", "setYear", "sin",
    "slice", "small", "sort", "split", "sqrt", "strike", "sub", "substr", "substring", "sup",
    "tan", "test", "toArray", "toGMTString", "toLocaleString", "toLowerCase", "toString",
    "toUpperCase", "toUTCString", "ubound", "unescape", "UTC", "ValueOf",
};

constexpr const char *jsObjects[] = {
    "ActiveXObject", "Array", "Boolean", "Date", "Dictionary", "toArray", "Enumerator", "Error",
    "FileSystemObject", "Function", "Global", "Math", "Number", "Object", "RegExp",
    "RegularExpression", "String", "VBArray",
};

constexpr const char *jsProperties[] = {
    "$1...$9", "arguments", "caller", "constructor", "description", "E", "index", "Infinity",
    "input", "lastIndex", "length", "LN2", "LN10", "LOG2E", "LOG10E", "MAX", "MIN", "NaN",
    "NEGATIVE_INFINITY", "number", "PI", "POSITIVE_INFINITY", "prototype", "source", "SQRT1_2",
    "SQRT2",
};

constexpr const char *jsStatements[] = {
    "break", "catch", "@cc_on", "//", "/* .. */", "continue", "do ... while", "for",
    "for ... in", "function", "@if", "if ... else", "Labeled", "return", "@set", "switch",
    "this", "throw", "try", "var", "while", "with",
};

constexpr const char *vbsEvents[] = {
    "Initialize", "Terminate",
};

constexpr const char *vbsFunctions[] = {
    "Abs", "Array", "Asc", "Atn", "CBool", "CByte", "CCur", "CDate", "CDbl", "Chr", "CInt",
    "CLng", "Cos", "CreateObject", "CSng", "CStr", "Date", "DateAdd", "DateDiff", "DatePart",
    "DateSerial", "DateValue", "Day", "Eval", "Exp", "Filter", "Fix", "FormatCurrency",
    "FormatDateTime", "FormatNumber", "FormatPercent", "GetObject", "GetRef", "Hex", "Hour",
    "InputBox", "InStr", "InStrRev", "Int", "IsArray", "IsDate", "IsEmpty", "IsNull",
    "IsNumeric", "IsObject", "Join", "LBound", "LCase", "Left", "Len", "LoadPicture", "Log",
    "LTrim", "Mid", "Minute", "Month", "MonthName", "MsgBox", "Now", "Oct", "Replace", "RGB",
    "Right", "Rnd", "Round", "RTrim", "ScriptEngine", "ScriptEngineBuildVersion",
    "ScriptEngineMajorVersion", "ScriptEngineMinorVersion", "Second", "Sgn", "Sin", "Space",
    "Split", "Sqr", "StrComp", "String", "StrReverse", "Tan", "Time", "Timer", "TimeSerial",
    "TimeValue", "Trim", "TypeName", "UBound", "UCase", "VarType", "Weekday", "WeekdayName",
    "Year",
};

constexpr const char *vbsMethods[] = {
    "Clear", "Execute", "Raise", "Replace", "Test",
};

constexpr const char *vbsObjects[] = {
    "Class", "Dictionary", "Err", "FileSystemObject", "Match", "Matches", "RegExp",
};

constexpr const char *vbsProperties[] = {
    "Description", "FirstIndex", "Global", "HelpContext", "HelpFile", "IgnoreCase", "Length",
    "Number", "Pattern", "Source", "Value",
};

constexpr const char *vbsStatements[] = {
    "Call", "Class", "Const", "Dim", "Do ... Loop", "Erase", "Execute", "Exit", "For ... Next",
    "For Each ... Next", "Function", "If ... Then ... Else", "On Error", "Option Explicit",
    "Private", "PropertyGet", "PropertyLet", "PropertySet", "Public", "Randomize", "Redim",
    "Rem", "Select Case", "Set", "Sub", "While ... Wend", "With",
};

// The entry order is the order of the category nodes under the JScript root. Each array converts
// to a span of its full length, so adding a name to an array needs no other change.
constexpr Category jsCategories[] = {
    {"Functions", jsFunctions}, {"Methods", jsMethods}, {"Objects", jsObjects},
    {"Properties", jsProperties}, {"Statements", jsStatements},
};

// VBScript has six categories against JScript's five, and Events comes first only here.
constexpr Category vbsCategories[] = {
    {"Events", vbsEvents}, {"Functions", vbsFunctions}, {"Methods", vbsMethods},
    {"Objects", vbsObjects}, {"Properties", vbsProperties}, {"Statements", vbsStatements},
};

// Node texts for the Emoticons root, added in this order with no conversion beyond Latin-1.
constexpr const char *emoticons[] = {
    ": - )", ": - (", ": - o", ": - O", ": - D", ": - |", "; - )", "; - (", "; - o", "; - O",
    "; - D", "; - |", ": o )", ": o (", ": o D", ": o |", "; o )", "; o (", "; o D", "; o |",
};

// Placeholders that expanding "Date/Time" overwrites with the date and time.
constexpr int DateTimeSlots = 7;

// A QTreeWidgetItem built with the tree as parent is appended as the last top-level item, and the
// tree owns it. The pointer is returned only so that children can be hung under it.
QTreeWidgetItem *addRoot(QTreeWidget &tree, const QString &text)
{
    return new QTreeWidgetItem(&tree, QStringList(text));
}

// Nodes are appended in table order, so the tree shows categories and members exactly as the
// arrays list them. A name listed in two categories gets a separate node in each.
void addLanguage(QTreeWidget &tree, const QString &title, std::span<const Category> categories)
{
    QTreeWidgetItem *root = addRoot(tree, title);
    for (const Category &category : categories) {
        QTreeWidgetItem *node = addReferenceNode(*root, QString::fromLatin1(category.name));
        for (const char *member : category.members)
            addReferenceNode(*node, QString::fromLatin1(member));
    }
}

} // namespace

// The root's text must stay equal to ScriptReferenceText::JScript, because the tree's commands
// find the root by that text.
void addJScriptBranch(QTreeWidget &tree)
{
    addLanguage(tree, ScriptReferenceText::JScript, jsCategories);
}

// Likewise tied to ScriptReferenceText::VBScript.
void addVBScriptBranch(QTreeWidget &tree)
{
    addLanguage(tree, ScriptReferenceText::VBScript, vbsCategories);
}

void addSnippetBranches(QTreeWidget &tree, const SettingsStore &store)
{
    // The children read "1" to "7" (DateTimeSlots is 7). They are placeholders that are
    // overwritten when the root is expanded, so their texts carry no meaning of their own.
    QTreeWidgetItem *dateTime = addRoot(tree, ScriptReferenceText::DateTime);
    for (int i = 1; i <= DateTimeSlots; ++i)
        addReferenceNode(*dateTime, QString::number(i));

    QTreeWidgetItem *faces = addRoot(tree, ScriptReferenceText::Emoticons);
    for (const char *face : emoticons)
        addReferenceNode(*faces, QString::fromLatin1(face));

    QTreeWidgetItem *custom = addRoot(tree, ScriptReferenceText::CustomList);
    // An empty list from customSnippets leaves the Custom List root with no children.
    for (const QString &snippet : customSnippets(store))
        addReferenceNode(*custom, snippet);

    // This selects the first top-level item of the whole tree, not of these branches. It is the
    // first root that any caller added, and never null here, because three roots were just added.
    tree.setCurrentItem(tree.topLevelItem(0));
}

// The call order fixes the root order: JScript, VBScript, then Date/Time, Emoticons and Custom
// List. Selecting the first root is the last effect.
void addScriptBranches(QTreeWidget &tree, const SettingsStore &store)
{
    addJScriptBranch(tree);
    addVBScriptBranch(tree);
    addSnippetBranches(tree, store);
}

// An item built with a parent item is appended as that parent's last child, and the parent owns
// it.
QTreeWidgetItem *addReferenceNode(QTreeWidgetItem &parent, const QString &text)
{
    return new QTreeWidgetItem(&parent, QStringList(text));
}

// How a missing or malformed count is read is decided in Keys::CustomTags. This function only
// hands it the store.
QStringList customSnippets(const SettingsStore &store)
{
    return Keys::CustomTags.read(store);
}
