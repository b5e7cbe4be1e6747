/*
 * Data-driven check of TextToXhtml: each row pairs an input with its exact expected output, which
 * textToXhtml compares against the converter's result. The rows fix escaping of "<", ">" and
 * double quotes, ampersands and entity text left alone, blank runs, and "<br />" only before CR LF
 * pairs.
 */
#include "markup/textconverters.h"

#include <QTest>

class TstTextConverters : public QObject
{
    Q_OBJECT

private slots:
    void textToXhtml_data()
    {
        QTest::addColumn<QString>("text");
        QTest::addColumn<QString>("expected");

        QTest::newRow("empty") << "" << "";
        QTest::newRow("markup characters, ampersand kept") << "a<b & \"c\"" << "a&lt;b & &quot;c&quot;";
        QTest::newRow("tag") << "<p>" << "&lt;p&gt;";
        QTest::newRow("entity text is not escaped twice") << "&lt;" << "&lt;";
        // Rows expect each pair of blanks to become one "&nbsp;", with an odd blank left over
        // staying a plain blank.
        QTest::newRow("two blanks") << "a  b" << "a&nbsp;b";
        QTest::newRow("three blanks") << "a   b" << "a&nbsp; b";
        QTest::newRow("four blanks") << "    " << "&nbsp;&nbsp;";
        QTest::newRow("CR LF") << "one\r\ntwo" << "one<br />\r\ntwo";
        QTest::newRow("two CR LF") << "\r\n\r\n" << "<br />\r\n<br />\r\n";
        QTest::newRow("lone LF and CR unchanged") << "a\nb\rc" << "a\nb\rc";
    }

    void textToXhtml()
    {
        QFETCH(QString, text);
        QTEST(TextToXhtml(text), "expected");
    }
};

QTEST_GUILESS_MAIN(TstTextConverters)
#include "tst_textconverters.moc"
