#pragma once

#include <QString>
#include <QStringView>

#include <optional>

// How numbers and truth values are read out of stored and typed text. A "." is always
// the decimal point, whatever the user's locale; blanks are spaces and tabs.

// The number at the start of text, after any blanks: optional sign, digits, optional point
// and digits. Text that does not start with a number reads as 0.
double numericValue(QStringView text);
// The same number, or nothing when text does not start with one.
std::optional<double> leadingNumber(QStringView text);
// The number at the start of text as above, an exponent after it taken too: "E" or "D" in
// either case, an optional sign and digits ("1e2" is 100, "2.5D-1" is 0.25, "3em" is 3).
// Typed numbers read so where a field accepts the forms a number can be written in.
std::optional<double> leadingNumberWithExponent(QStringView text);
double numericValueWithExponent(QStringView text);

// The whole text, blanks around it allowed, as an integer with a fraction rounded half to
// even. Nothing when the text is not a number or the result does not fit an int.
std::optional<int> wholeNumber(QStringView text);

// The whole text, blanks around it allowed, as a number: optional sign, digits, optional
// point and digits. Nothing when the text is anything else.
std::optional<double> numberValue(QStringView text);

// "True" or "False" in any letter case, or a whole-text number: true unless it is zero.
std::optional<bool> truthValue(QStringView text);
QString truthText(bool value); // "True" or "False"

// A check box state is checked only when its numeric value is exactly 1.
bool isChecked(QStringView state);

// Ties go to the even neighbour. Saturates at the ends of the int range; NaN gives 0.
int roundHalfToEven(double value);

// The text without the blanks and Tabs at either end.
QStringView trimmedBlanks(QStringView text);
