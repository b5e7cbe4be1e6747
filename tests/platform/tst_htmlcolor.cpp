#include "platform/htmlcolor.h"

#include <QTest>

// Colour values as markup writes them, including the values wider than 24 bits that the
// colour pickers of old settings may still hold.
class TstHtmlColor : public QObject
{
    Q_OBJECT

private slots:
    void htmlColor_data()
    {
        QTest::addColumn<ColorValue>("value");
        QTest::addColumn<QString>("text");
        QTest::newRow("red") << ColorValue(255) << "#FF0000";
        QTest::newRow("green") << ColorValue(65280) << "#00FF00";
        QTest::newRow("blue") << ColorValue(0xFF0000) << "#0000FF";
        QTest::newRow("black") << ColorValue(0) << "#000000";
        QTest::newRow("red 18, green 52, blue 86") << ColorValue(18 + 52 * 256 + 86 * 65536) << "#123456";
        QTest::newRow("below 16") << ColorValue(10) << "#0A0000";
        QTest::newRow("minus one") << ColorValue(-1) << "#FFFFFF";
        QTest::newRow("system colour") << ColorValue(0x80000005) << "#000080";
        QTest::newRow("seven digits") << ColorValue(0x1000000) << "#000010";
    }
    void htmlColor()
    {
        QFETCH(ColorValue, value);
        QTEST(HtmlColor(value), "text");
    }
};

QTEST_GUILESS_MAIN(TstHtmlColor)
#include "tst_htmlcolor.moc"
