#include "formats/dtdreader.h"
#include "formats/entityreader.h"
#include "markup/dtdfiles.h"

#include <QRandomGenerator>
#include <QTest>

namespace {

// The reader's work, in the units of its budget (a character searched or copied), for each
// character of a text that brings in little through references: real DTDs take 5 to 21.
constexpr qint64 PlainWorkPerCharacter = 40;

// What a reading stopped by its budget may have done: the steps between two checks of the
// budget each handle at most a few times the text or one declaration.
qint64 budgetBound(const QString &text)
{
    return DtdBounds::WorkBudget + 16 * (text.size() + DtdBounds::MaxDeclarationLength);
}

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

// Random damage to real DTD and entity texts: the readers always return, after work bounded
// by the text's length, and give the same answer for the same text. The work is counted,
// not timed, so that a slow or busy machine fails nothing; bench_typingaids times it.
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
            const DtdContent content = readDtd(text);
            const EntityContent entities = readEntities(text);
            QVERIFY2(content.work <= PlainWorkPerCharacter * text.size(),
                     qPrintable(QString("run %1: %2 for %3 characters").arg(run).arg(content.work).arg(text.size())));
            if (run % 10 == 0)
                QCOMPARE(flattened(readDtd(text)), flattened(content));
            for (const CharacterEntity &entity : entities.entities)
                QVERIFY(entity.nodeText().startsWith(u'&'));
        }
    }

    // Texts built to make a reader without bounds loop, recurse or run for hours. Those a
    // sound reader reads whole cost work in step with their length; the others are stopped
    // by a bound before their work passes the budget.
    void pathologicalTexts_data()
    {
        QTest::addColumn<QString>("text");
        QTest::addColumn<bool>("stopped");            // by a bound, with cutShort set
        QTest::addColumn<qint64>("workPerCharacter"); // most work for each character; 0: the budget
        const qint64 Plain = PlainWorkPerCharacter;
        const qint64 Budget = 0;
        const QString elements = QString("<!ELEMENT a EMPTY>\n<!ATTLIST a\n") + QString("  x CDATA #IMPLIED\n").repeated(2000)
                                 + "  >\n";
        QTest::newRow("many unfinished declarations") << QString("<!ELEMENT ").repeated(200000) << false << Plain;
        QTest::newRow("many declarations, no ends") << QString("<!ENTITY x").repeated(200000) << false << Plain;
        QTest::newRow("many elements, each looked up in the whole text") << [] {
            QString s;
            for (int i = 0; i < 30000; ++i)
                s += QString("<!ELEMENT e%1 (#PCDATA)>\n<!ATTLIST e%1 id ID #IMPLIED>\n").arg(i);
            return s;
        }() << false << Plain;
        QTest::newRow("attribute list of thousands of lines, open parenthesis")
            << QString("<!ELEMENT a EMPTY>\n<!ATTLIST a\n  t (x\n") + QString("  y\n").repeated(100000) + "  )>\n"
            << false << Plain;
        QTest::newRow("entity doubling per step")
            << QString("<!ENTITY % a0 \"x\">\n") + [] {
                   QString s;
                   for (int i = 1; i < 64; ++i)
                       s += QString("<!ENTITY % a%1 \"%a%2;%a%2;\">\n").arg(i).arg(i - 1);
                   return s;
               }() + "<!ELEMENT z (%a63;)>\n" + elements
            << true << Budget;
        QTest::newRow("attribute entity referring to itself")
            << QString("<!ENTITY % a \"\n b CDATA #IMPLIED\n %a;\">\n<!ELEMENT a EMPTY>\n<!ATTLIST a %a;>\n")
            << true << Budget;
        QTest::newRow("element references without end")
            << QString("<!ELEMENT %") + QString("%x;").repeated(100000) + ">" << true << Budget;
        QTest::newRow("quotes and brackets only") << QString("\"<>%;(").repeated(100000) << false << Plain;
        QTest::newRow("references without number in one declaration")
            << QString("<!ENTITY % e \"\">\n<!ELEMENT a (") + QString("%e;").repeated(300000) + ")>\n" << true << Budget;
        QTest::newRow("entity names sharing their start") << [] {
            QString s;
            for (int i = 0; i < 50000; ++i)
                s += QString("<!ENTITY % n%1 \"x\">\n<!ELEMENT e%1 (%n%2;)>\n").arg(i).arg(i / 7);
            return s;
        }() << false << Plain;
        // Each of a hundred declarations brings in sixteen thousand references through a
        // chain two thousand entities deep: seeing whether a reference leads back into an
        // entity being replaced must not cost the depth of the chain each time, and an
        // entity's replacement is made once, not at each reference to it. What is left is
        // copying the replacements, some thirty characters for each one of the text.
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
        }() << false << Plain + 32;
        QTest::newRow("element keys found only by searching the text") << [] {
            QString s;
            for (int i = 0; i < 30000; ++i)
                s += QString("<!ELEMENT %k%1 x; EMPTY>\n<!ATTLIST %k%1 x;\n  id ID #IMPLIED>\n").arg(i);
            return s;
        }() << true << Budget;
    }
    void pathologicalTexts()
    {
        QFETCH(QString, text);
        QFETCH(bool, stopped);
        QFETCH(qint64, workPerCharacter);
        const DtdContent content = readDtd(text);
        QCOMPARE(content.cutShort, stopped);
        const qint64 bound = workPerCharacter > 0 ? workPerCharacter * text.size() : budgetBound(text);
        QVERIFY2(content.work <= bound, qPrintable(QString("%1 for %2 characters").arg(content.work).arg(text.size())));
        const EntityContent entities = readEntities(text);
        Q_UNUSED(entities);
    }
};

QTEST_GUILESS_MAIN(TstDtdFuzz)
#include "tst_dtdfuzz.moc"
