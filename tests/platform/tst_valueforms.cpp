/*
 * Tests the free functions that read numbers and truth values from text, the settings readers, and
 * the conversion of file-type lists into Qt file dialog filters. numericValue reads the longest
 * number at the start and gives 0 when there is none; numericValueWithExponent also reads
 * exponents. wholeNumber, numberValue and truthValue take the whole trimmed text and return
 * nullopt when it holds anything else. The readers return the caller's default where a stored
 * value does not read.
 */
#include "formats/valueforms.h"
#include "platform/prompter.h"
#include "platform/settingsstore.h"

#include <QLocale>
#include <QTemporaryDir>
#include <QTest>

#include <climits>
#include <cmath>
#include <limits>

// Numbers and truth values read from text, under a locale whose decimal point is a comma.
class TstValueForms : public QObject
{
    Q_OBJECT

    static constexpr double Infinity = std::numeric_limits<double>::infinity();

private slots:
    void initTestCase()
    {
        // Set before every case; a parser that followed the default locale would read "1,5" as 1.5
        // and fail the comma rows.
        QLocale::setDefault(QLocale(QLocale::German, QLocale::Germany));
    }

    void numericValue_data()
    {
        QTest::addColumn<QString>("text");
        QTest::addColumn<double>("expected");

        // The number ends at the first character that cannot extend it: a unit, a second point, a
        // comma or an e. So "1.2.3" gives 1.2 and "1e3" gives 1.
        QTest::newRow("unit after") << "10 pt" << 10.0;
        QTest::newRow("fraction") << "2.5" << 2.5;
        // No number at the start gives 0.0, not an error, and so do the empty text, a lone sign
        // and a lone point.
        QTest::newRow("not a number") << "x" << 0.0;
        QTest::newRow("negative") << "-3" << -3.0;
        QTest::newRow("plus") << "+4" << 4.0;
        QTest::newRow("point first") << ".5" << 0.5;
        QTest::newRow("negative point first") << "-.5" << -0.5;
        QTest::newRow("point last") << "5." << 5.0;
        QTest::newRow("empty") << "" << 0.0;
        QTest::newRow("sign only") << "-" << 0.0;
        QTest::newRow("point only") << "." << 0.0;
        // Blanks before the sign are skipped, but a blank between sign and digits ends the number,
        // so "- 3" reads 0.
        QTest::newRow("leading blanks") << " \t7" << 7.0;
        QTest::newRow("second point") << "1.2.3" << 1.2;
        QTest::newRow("comma is no point") << "1,5" << 1.0;
        QTest::newRow("no exponent") << "1e3" << 1.0;
        QTest::newRow("non-ascii digit") << "\u0663" << 0.0;
        QTest::newRow("blank after sign") << "- 3" << 0.0;
        QTest::newRow("nearest double") << "0.1" << 0.1;
        // Too many digits overflow to infinity with the sign kept, and a value too small for a
        // double underflows to 0.
        QTest::newRow("too large") << '-' + QString(400, u'9') << -Infinity;
        QTest::newRow("too small") << "0." + QString(400, u'0') + '1' << 0.0;
    }

    void numericValue()
    {
        QFETCH(QString, text);
        QTEST(::numericValue(text), "expected");
    }

    // Typed numbers read with the forms a number can be written in, exponents included.
    void numericValueWithExponent_data()
    {
        QTest::addColumn<QString>("text");
        QTest::addColumn<double>("expected");

        QTest::newRow("exponent") << "1e2" << 100.0;
        QTest::newRow("capital E, plus sign") << "1E+2" << 100.0;
        QTest::newRow("negative exponent") << "2.5e-1" << 0.25;
        // A d marks the exponent as e does: "3d2" is 3 × 10² = 300.
        QTest::newRow("D exponent") << "3d2" << 300.0;
        QTest::newRow("point first") << ".5E1" << 5.0;
        QTest::newRow("unit after") << "1e2px" << 100.0;
        // The exponent is read only when digits follow the letter and any sign; otherwise the
        // number stops before the letter, so "3em" is 3. A blank before the e also stops it.
        QTest::newRow("no digits after e") << "3em" << 3.0;
        QTest::newRow("sign without digits") << "4e-" << 4.0;
        QTest::newRow("blank before exponent") << "5 e2" << 5.0;
        QTest::newRow("no number before e") << "e2" << 0.0;
        QTest::newRow("plain") << "10 pt" << 10.0;
        QTest::newRow("too large") << "1e999" << Infinity;
        QTest::newRow("too small") << "1e-999" << 0.0;
        // Digits and exponent are combined without overflowing on the way: about 1e400 times
        // 1e-390 gives 1e10, and 0.001e310 gives 1e307 though 1e310 alone is out of range.
        QTest::newRow("large digits, tiny exponent") << QString(400, u'9') + "e-390" << 1e10;
        QTest::newRow("small fraction, large exponent") << "0.001e310" << 1e307;
        // An exponent beyond the int range still gives infinity.
        QTest::newRow("exponent past the int range") << "1e99999999999" << Infinity;
    }

    void numericValueWithExponent()
    {
        QFETCH(QString, text);
        QFETCH(double, expected);
        const double value = ::numericValueWithExponent(text);
        // Infinite and zero results must match exactly; the rest may differ by a relative 1e-12,
        // which allows 0.01 either way for 1e10.
        if (std::isinf(expected) || expected == 0.0)
            QCOMPARE(value, expected);
        else
            QVERIFY2(std::abs(value - expected) <= 1e-12 * std::abs(expected), qPrintable(QString::number(value)));
    }

    void wholeNumber_data()
    {
        QTest::addColumn<QString>("text");
        QTest::addColumn<bool>("converts");
        QTest::addColumn<int>("expected");

        QTest::newRow("plain") << "42" << true << 42;
        QTest::newRow("blanks around") << " \t-12 " << true << -12;
        // Ties go to the even integer on both sides of zero: 2.5 is 2, 3.5 is 4 and -3.5 is -4.
        QTest::newRow("half down to even") << "2.5" << true << 2;
        QTest::newRow("half up to even") << "3.5" << true << 4;
        QTest::newRow("negative half") << "-2.5" << true << -2;
        QTest::newRow("negative half up") << "-3.5" << true << -4;
        QTest::newRow("zero and a half") << "0.5" << true << 0;
        // This text parses to the same double as 2.5 yet must round up, so the half is judged from
        // the digits, not from the parsed double.
        QTest::newRow("just above half") << "2.50000000000000001" << true << 3;
        QTest::newRow("below half") << "2.4999" << true << 2;
        QTest::newRow("point first") << ".6" << true << 1;
        QTest::newRow("leading zeros") << QString(30, u'0') + '7' << true << 7;
        QTest::newRow("largest") << "2147483647" << true << INT_MAX;
        QTest::newRow("smallest") << "-2147483648" << true << INT_MIN;
        // Rounding happens before the range check: INT_MIN - 0.5 ties to the even INT_MIN, while
        // INT_MAX + 0.5 ties up to 2147483648 and fails.
        QTest::newRow("smallest after rounding") << "-2147483648.5" << true << INT_MIN;
        QTest::newRow("too large") << "2147483648" << false << 0;
        QTest::newRow("too large after rounding") << "2147483647.5" << false << 0;
        QTest::newRow("too small") << "-2147483649" << false << 0;
        QTest::newRow("far too large") << "99999999999999999999999" << false << 0;
        QTest::newRow("letters") << "x" << false << 0;
        QTest::newRow("empty") << "" << false << 0;
        // Anything but blanks after the number fails the whole text, including a second number.
        QTest::newRow("trailing letter") << "1x" << false << 0;
        QTest::newRow("inner blank") << "1 2" << false << 0;
        QTest::newRow("point only") << "." << false << 0;
        QTest::newRow("sign only") << "-" << false << 0;
        QTest::newRow("comma") << "1,5" << false << 0;
    }

    void wholeNumber()
    {
        QFETCH(QString, text);
        QFETCH(bool, converts);
        QFETCH(int, expected);
        // Comparing std::optional checks that a failure returns no value at all, not just a zero.
        QCOMPARE(::wholeNumber(text), converts ? std::optional<int>(expected) : std::nullopt);
    }

    // A field that must hold a number and nothing else.
    void numberValue_data()
    {
        QTest::addColumn<QString>("text");
        QTest::addColumn<bool>("isNumber");
        QTest::addColumn<double>("expected");

        QTest::newRow("fraction") << "2.5" << true << 2.5;
        QTest::newRow("blanks around") << " \t-7 " << true << -7.0;
        QTest::newRow("point first") << ".5" << true << 0.5;
        QTest::newRow("unit after") << "10 pt" << false << 0.0;
        QTest::newRow("empty") << "" << false << 0.0;
        QTest::newRow("point only") << "." << false << 0.0;
        QTest::newRow("comma") << "1,5" << false << 0.0;
        QTest::newRow("exponent") << "1e3" << false << 0.0;
    }

    void numberValue()
    {
        QFETCH(QString, text);
        QFETCH(bool, isNumber);
        QFETCH(double, expected);
        QCOMPARE(::numberValue(text), isNumber ? std::optional<double>(expected) : std::nullopt);
    }

    void truthValue_data()
    {
        QTest::addColumn<QString>("text");
        QTest::addColumn<int>("expected"); // -1: not a truth value

        // True and False match in any case once blanks are trimmed. Any number reads as true
        // unless it is zero, so -0.000 is false and 0.4 is true.
        QTest::newRow("True") << "True" << 1;
        QTest::newRow("FALSE") << "FALSE" << 0;
        QTest::newRow("mixed case") << "tRuE" << 1;
        QTest::newRow("blanks around") << " false " << 0;
        QTest::newRow("zero") << "0" << 0;
        QTest::newRow("zero with fraction") << "-0.000" << 0;
        QTest::newRow("minus one") << "-1" << 1;
        QTest::newRow("two") << "2" << 1;
        QTest::newRow("small fraction") << "0.4" << 1;
        QTest::newRow("huge") << "99999999999" << 1;
        // Other words, partial words, empty text and trailing letters are not truth values.
        QTest::newRow("word") << "yes" << -1;
        QTest::newRow("empty") << "" << -1;
        QTest::newRow("trailing letter") << "1x" << -1;
        QTest::newRow("longer word") << "Truely" << -1;
    }

    void truthValue()
    {
        QFETCH(QString, text);
        QFETCH(int, expected);
        QCOMPARE(::truthValue(text), expected < 0 ? std::nullopt : std::optional<bool>(expected == 1));
    }

    void isChecked_data()
    {
        QTest::addColumn<QString>("state");
        QTest::addColumn<bool>("checked");

        // Checked only when the text reads as exactly 1, leading blanks allowed; 2, named grayed
        // in the row, and 1.01 read as unchecked.
        QTest::newRow("one") << "1" << true;
        QTest::newRow("one point zero") << "1.0" << true;
        QTest::newRow("blank before") << " 1" << true;
        QTest::newRow("two (grayed)") << "2" << false;
        QTest::newRow("zero") << "0" << false;
        QTest::newRow("minus one") << "-1" << false;
        QTest::newRow("one and a bit") << "1.01" << false;
        QTest::newRow("word") << "x" << false;
        QTest::newRow("empty") << "" << false;
    }

    void isChecked()
    {
        QFETCH(QString, state);
        QTEST(::isChecked(state), "checked");
    }

    void roundHalfToEven_data()
    {
        QTest::addColumn<double>("value");
        QTest::addColumn<int>("expected");

        // Ties go to the even neighbour for negative values too, and -0.5 gives 0.
        QTest::newRow("0.5") << 0.5 << 0;
        QTest::newRow("1.5") << 1.5 << 2;
        QTest::newRow("2.5") << 2.5 << 2;
        QTest::newRow("-0.5") << -0.5 << 0;
        QTest::newRow("-1.5") << -1.5 << -2;
        QTest::newRow("-2.5") << -2.5 << -2;
        QTest::newRow("2.6") << 2.6 << 3;
        QTest::newRow("-2.6") << -2.6 << -3;
        // This is the largest double below 0.5. Adding 0.5 and flooring would give 1, because the
        // sum rounds up to 1.0.
        QTest::newRow("just below half") << 0.49999999999999994 << 0;
        QTest::newRow("large tie") << 2147483646.5 << 2147483646;
        // Values beyond int saturate at INT_MAX or INT_MIN, infinities included, and NaN gives 0.
        QTest::newRow("above range") << 1e10 << INT_MAX;
        QTest::newRow("below range") << -1e10 << INT_MIN;
        QTest::newRow("infinity") << Infinity << INT_MAX;
        QTest::newRow("minus infinity") << -Infinity << INT_MIN;
        QTest::newRow("nan") << std::numeric_limits<double>::quiet_NaN() << 0;
    }

    void roundHalfToEven()
    {
        QFETCH(double, value);
        QTEST(::roundHalfToEven(value), "expected");
    }

    void readersFallBackToTheDefault_data()
    {
        QTest::addColumn<QString>("stored"); // a null string stores nothing
        QTest::addColumn<int>("whole");
        QTest::addColumn<bool>("truth");
        QTest::addColumn<double>("number");

        // Defaults: 7, true, 1.5
        QTest::newRow("absent") << QString() << 7 << true << 1.5;
        QTest::newRow("empty") << "" << 7 << true << 1.5;
        // The whole-number and truth columns match wholeNumber and truthValue, with the default
        // wherever those give nullopt. readNumber takes a leading number, so "10 pt" gives 10, and
        // it falls back only when no number is there.
        QTest::newRow("number") << "12" << 12 << true << 12.0;
        QTest::newRow("zero") << "0" << 0 << false << 0.0;
        QTest::newRow("fraction") << "2.5" << 2 << true << 2.5;
        QTest::newRow("unit after") << "10 pt" << 7 << true << 10.0;
        QTest::newRow("word") << "False" << 7 << false << 1.5;
        QTest::newRow("out of range") << "99999999999" << 7 << true << 99999999999.0;
    }

    void readersFallBackToTheDefault()
    {
        QFETCH(QString, stored);
        QTemporaryDir dir;
        // A new temporary directory for each row keeps one row's stored value from reaching the
        // next.
        SettingsStore store(dir.path());
        // An empty string, unlike a null one, is written, and the rows expect it to fall back all
        // the same.
        if (!stored.isNull())
            QVERIFY(store.write("QX", "Fonts", "Size", stored));
        QTEST(readWholeNumber(store, "QX", "Fonts", "Size", 7), "whole");
        QTEST(readTruthValue(store, "QX", "Fonts", "Size", true), "truth");
        QTEST(readNumber(store, "QX", "Fonts", "Size", 1.5), "number");
    }

    // File-type lists written as description|patterns pairs, as the file pickers show them.
    void fileFilters_data()
    {
        QTest::addColumn<QString>("filter");
        QTest::addColumn<QString>("shown");
        // Qt takes a filter's patterns from the brackets at its end. So a trailing bracket group
        // in the description is replaced by the patterns joined with spaces, and one is appended
        // when the description ends otherwise. Types are joined with ";;".
        QTest::newRow("patterns repeated in the description")
            << "Style Sheet Files (*.CSS)|*.CSS" << "Style Sheet Files (*.CSS)";
        QTest::newRow("several patterns") << "Image Files (*.gif,*.jpg,*.bmp)|*.gif;*.jpg;*.bmp"
                                          << "Image Files (*.gif *.jpg *.bmp)";
        // "*.*" stands for every file, names without a dot too, which the picker's "*" lists.
        QTest::newRow("bare description") << "All Files|*.*" << "All Files (*)";
        QTest::newRow("description opening with brackets")
            << "(Icon Files) *.ico|*.ico" << "(Icon Files) *.ico (*.ico)";
        QTest::newRow("two types") << "HTML Files (*.htm)|*.htm|All Files (*.*)|*.*"
                                   << "HTML Files (*.htm);;All Files (*)";
    }
    void fileFilters()
    {
        QFETCH(QString, filter);
        QFETCH(QString, shown);
        QCOMPARE(qtFileFilter(filter), shown);
    }
};

QTEST_GUILESS_MAIN(TstValueForms)
#include "tst_valueforms.moc"
