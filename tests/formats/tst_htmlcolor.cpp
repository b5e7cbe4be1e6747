/*
 * Checks that HtmlColor and htmlColorChannels turn a ColorValue into "#RRGGBB" text and a red,
 * green, blue triple. Each row of htmlColor_data is run once through htmlColor.
 */
#include "formats/htmlcolor.h"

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
        QTest::addColumn<QList<int>>("channels");
        QTest::newRow("red") << ColorValue(255) << "#FF0000" << QList<int>{255, 0, 0};
        QTest::newRow("green") << ColorValue(65280) << "#00FF00" << QList<int>{0, 255, 0};
        QTest::newRow("blue") << ColorValue(0xFF0000) << "#0000FF" << QList<int>{0, 0, 255};
        QTest::newRow("black") << ColorValue(0) << "#000000" << QList<int>{0, 0, 0};
        // The low byte is red, the next byte green and the third blue. So 18, 52 and 86 are 0x12,
        // 0x34 and 0x56, and the text reads #123456 with red first.
        QTest::newRow("red 18, green 52, blue 86") << ColorValue(18 + 52 * 256 + 86 * 65536) << "#123456" << QList<int>{18, 52, 86};
        // A channel below 16 is padded to two digits, so 10 gives "0A".
        QTest::newRow("below 16") << ColorValue(10) << "#0A0000" << QList<int>{10, 0, 0};
        // These three rows fix the output for values that do not fit in 24 bits.
        QTest::newRow("minus one") << ColorValue(-1) << "#FFFFFF" << QList<int>{255, 255, 255};
        QTest::newRow("system colour") << ColorValue(0x80000005) << "#000080" << QList<int>{0, 0, 128};
        QTest::newRow("seven digits") << ColorValue(0x1000000) << "#000010" << QList<int>{0, 0, 16};
    }
    void htmlColor()
    {
        QFETCH(ColorValue, value);
        QTEST(HtmlColor(value), "text");
        const std::array<int, 3> channels = htmlColorChannels(value);
        // Converts the std::array to a QList so that it matches the column's type for QTEST.
        QTEST(QList<int>(channels.begin(), channels.end()), "channels");
    }
};

QTEST_GUILESS_MAIN(TstHtmlColor)
#include "tst_htmlcolor.moc"
