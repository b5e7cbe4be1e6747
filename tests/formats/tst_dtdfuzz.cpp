#include "formats/dtdreader.h"
#include "formats/entityreader.h"
#include "markup/dtdfiles.h"

#include <QElapsedTimer>
#include <QRandomGenerator>
#include <QTest>

namespace {

// Far above what a real file takes (a few milliseconds), far below a hang.
constexpr qint64 MaxMillisecondsPerText = 10000;

// Pieces that steer the reader into its searches and expansions.
const QStringList Tokens{
    "%", ";", ">", "<", "\"", "(", ")", " ", "\t", "\r", "\n", "\r\n", "EMPTY", "<!ELEMENT ", "<!ATTLIST ",
    "<!ENTITY ", "<!ENTITY % ", "<!DOCTYPE", "PUBLIC \"", "SYSTEM \"", "%a;", "%b;", "&#", "&#38;#60;",
    "<!ENTITY % a \"%a; %a;\">", "<!ENTITY % b \"(%a;|x)\n y CDATA #IMPLIED\">", "<!ATTLIST br %b;>",
    "<!ELEMENT %a; EMPTY>",
};

QString mutated(const QString &base, QRandomGenerator &random)
{
    QString text = base;
    const int edits = random.bounded(1, 6);
    for (int i = 0; i < edits; ++i) {
        const qsizetype at = random.bounded(text.size() + 1);
        const qsizetype length = std::min<qsizetype>(random.bounded(1, 400), text.size() - at);
        switch (random.bounded(5)) {
        case 0:
            text.remove(at, length);
            break;
        case 1:
            text.insert(at, text.mid(random.bounded(text.size() + 1), length));
            break;
        case 2:
            text.insert(at, Tokens.at(random.bounded(Tokens.size())));
            break;
        case 3:
            if (at < text.size())
                text[at] = QChar(char16_t(random.bounded(1, 0x80)));
            break;
        default:
            text.truncate(at);
            break;
        }
    }
    return text;
}

QStringList flattened(const DtdContent &content)
{
    QStringList lines{content.doctype, content.complete ? "complete" : "stopped"};
    for (const DtdElement &element : content.elements)
        lines << element.name + (element.empty ? "!" : "") + u':' + element.attributes.join(u',');
    return lines;
}

} // namespace

// Random damage to real DTD and entity texts: the readers always return, in bounded time,
// and give the same answer for the same text.
class TstDtdFuzz : public QObject
{
    Q_OBJECT

private slots:
    void mutatedTexts_data()
    {
        QTest::addColumn<QString>("file");
        QTest::addColumn<int>("runs");
        QTest::newRow("XHTML") << "xhtml1-transitional.dtd" << 150;
        QTest::newRow("SVG") << "svg.dtd" << 60;
        QTest::newRow("SMIL") << "smil.dtd" << 150;
        QTest::newRow("WML") << "wml13.dtd" << 150;
        QTest::newRow("entities") << "xhtml-special.ent" << 300;
    }
    void mutatedTexts()
    {
        QFETCH(QString, file);
        QFETCH(int, runs);
        const QString base = dtdFileText(file);
        QVERIFY(!base.isEmpty());
        QRandomGenerator random(20240611u + quint32(qHash(file)));
        for (int run = 0; run < runs; ++run) {
            const QString text = mutated(base, random);
            QElapsedTimer timer;
            timer.start();
            const DtdContent content = readDtd(text);
            const EntityContent entities = readEntities(text);
            QVERIFY2(timer.elapsed() < MaxMillisecondsPerText, qPrintable(QString("run %1").arg(run)));
            if (run % 10 == 0)
                QCOMPARE(flattened(readDtd(text)), flattened(content));
            for (const CharacterEntity &entity : entities.entities)
                QVERIFY(entity.nodeText().startsWith(u'&'));
        }
    }

    // Texts built to make a reader without bounds loop, recurse or run for hours.
    void pathologicalTexts_data()
    {
        QTest::addColumn<QString>("text");
        const QString elements = QString("<!ELEMENT a EMPTY>\n<!ATTLIST a\n") + QString("  x CDATA #IMPLIED\n").repeated(2000)
                                 + "  >\n";
        QTest::newRow("many unfinished declarations") << QString("<!ELEMENT ").repeated(200000);
        QTest::newRow("many declarations, no ends") << QString("<!ENTITY x").repeated(200000);
        QTest::newRow("many elements, each looked up in the whole text") << [] {
            QString s;
            for (int i = 0; i < 30000; ++i)
                s += QString("<!ELEMENT e%1 (#PCDATA)>\n<!ATTLIST e%1 id ID #IMPLIED>\n").arg(i);
            return s;
        }();
        QTest::newRow("attribute list of thousands of lines, open parenthesis")
            << QString("<!ELEMENT a EMPTY>\n<!ATTLIST a\n  t (x\n") + QString("  y\n").repeated(100000) + "  )>\n";
        QTest::newRow("entity doubling per step")
            << QString("<!ENTITY % a0 \"x\">\n") + [] {
                   QString s;
                   for (int i = 1; i < 64; ++i)
                       s += QString("<!ENTITY % a%1 \"%a%2;%a%2;\">\n").arg(i).arg(i - 1);
                   return s;
               }() + "<!ELEMENT z (%a63;)>\n" + elements;
        QTest::newRow("attribute entity referring to itself")
            << QString("<!ENTITY % a \"\n b CDATA #IMPLIED\n %a;\">\n<!ELEMENT a EMPTY>\n<!ATTLIST a %a;>\n");
        QTest::newRow("element references without end") << QString("<!ELEMENT %") + QString("%x;").repeated(100000) + ">";
        QTest::newRow("quotes and brackets only") << QString("\"<>%;(").repeated(100000);
        QTest::newRow("references without number in one declaration")
            << QString("<!ENTITY % e \"\">\n<!ELEMENT a (") + QString("%e;").repeated(300000) + ")>\n";
        QTest::newRow("entity names sharing their start") << [] {
            QString s;
            for (int i = 0; i < 50000; ++i)
                s += QString("<!ENTITY % n%1 \"x\">\n<!ELEMENT e%1 (%n%2;)>\n").arg(i).arg(i / 7);
            return s;
        }();
        // Each of a hundred declarations brings in sixteen thousand references through a
        // chain two thousand entities deep: seeing whether a reference leads back into an
        // entity being replaced must not cost the depth of the chain each time.
        QTest::newRow("references nested thousands deep") << [] {
            QString s = QStringLiteral("<!ENTITY % b0 \"x\">\n");
            for (int i = 1; i <= 14; ++i)
                s += QString("<!ENTITY % b%1 \"%b%2;%b%2;\">\n").arg(i).arg(i - 1);
            s += QStringLiteral("<!ENTITY % c0 \"%b14;\">\n");
            for (int i = 1; i <= 2000; ++i)
                s += QString("<!ENTITY % c%1 \"%c%2;\">\n").arg(i).arg(i - 1);
            for (int i = 0; i < 100; ++i)
                s += QString("<!ELEMENT e%1 (%c2000;)>\n").arg(i);
            return s;
        }();
        QTest::newRow("element keys found only by searching the text") << [] {
            QString s;
            for (int i = 0; i < 30000; ++i)
                s += QString("<!ELEMENT %k%1 x; EMPTY>\n<!ATTLIST %k%1 x;\n  id ID #IMPLIED>\n").arg(i);
            return s;
        }();
    }
    void pathologicalTexts()
    {
        QFETCH(QString, text);
        QElapsedTimer timer;
        timer.start();
        const DtdContent content = readDtd(text);
        const EntityContent entities = readEntities(text);
        QVERIFY2(timer.elapsed() < MaxMillisecondsPerText, qPrintable(QString::number(timer.elapsed())));
        Q_UNUSED(content);
        Q_UNUSED(entities);
    }
};

QTEST_GUILESS_MAIN(TstDtdFuzz)
#include "tst_dtdfuzz.moc"
