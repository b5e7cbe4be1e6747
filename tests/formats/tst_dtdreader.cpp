/*
 * Tests the DTD and entity readers on installed definition files and on small hand-written texts.
 * Each case reads a text with readDtd or readEntities, turns the result into lines, node strings
 * or a lookup with the helpers below, and compares that with expected element counts, doctype
 * strings, attribute lists and entity nodes. Each data function supplies rows that the slot of the
 * same name fetches, and QtTest runs that slot once per row. Failure rows check two flags: an
 * unreadable declaration clears complete without setting cutShort, while endless entity expansion
 * sets cutShort. The last case checks that missing, directory and oversized files give no text.
 */
#include "formats/dtdreader.h"
#include "formats/entityreader.h"
#include "markup/dtdfiles.h"

#include <QDir>
#include <QFile>
#include <QTemporaryDir>
#include <QTest>

namespace {

// The nodes a DTD gives, one line each: the document type, then each element with its
// attributes indented under it.
QStringList nodeLines(const DtdContent &content)
{
    // The doctype gets the same six-space EMPTY suffix as an empty element. It is left out when
    // empty, which is why the declaration rows, having no identifiers, expect lists that start
    // with elements.
    QStringList lines;
    if (!content.doctype.isEmpty())
        lines << content.doctype + QStringLiteral("      EMPTY");
    for (const DtdElement &element : content.elements) {
        // The six spaces before EMPTY and the two-space indent with a trailing '=' must match the
        // expected strings in the data functions, such as "y      EMPTY" and "  id=".
        lines << (element.empty ? element.name + QStringLiteral("      EMPTY") : element.name);
        for (const QString &attribute : element.attributes)
            lines << QStringLiteral("  ") + attribute + u'=';
    }
    return lines;
}

// Returns the first element whose name matches exactly, case included, or nullptr. The pointer
// points into content.elements, so it is valid only while content lives and is unchanged.
const DtdElement *findElement(const DtdContent &content, const QString &name)
{
    for (const DtdElement &element : content.elements) {
        if (element.name == name)
            return &element;
    }
    return nullptr;
}

// Keeps the reader's order of entities, so the QCOMPARE in entityDeclarations also checks order.
QStringList entityNodes(const EntityContent &content)
{
    QStringList nodes;
    for (const CharacterEntity &entity : content.entities)
        nodes << entity.nodeText();
    return nodes;
}

} // namespace

// Each test slot pairs with a _data slot that supplies its rows. Texts come from dtdFileText,
// readDefinitionFile or literals in the rows.
class TstDtdReader : public QObject
{
    Q_OBJECT

private slots:
    // The W3C files as Debian installs them, read from the Dtd folder of the build.
    void xhtmlDtds_data()
    {
        // The columns must be added in the order the values are streamed into each newRow below.
        QTest::addColumn<QString>("file");
        QTest::addColumn<int>("elements");
        QTest::addColumn<QString>("doctype");
        QTest::addColumn<QStringList>("brAttributes");
        // The expected attribute lists are alphabetical. QCOMPARE on QStringList depends on order,
        // so the reader must give attributes sorted the same way. Transitional and frameset add
        // clear to br.
        const QStringList core{"class", "id", "style", "title"};
        const QStringList coreAndClear{"class", "clear", "id", "style", "title"};
        // The doctype joins the public and system identifiers with two spaces, the same form the
        // doctype rows expect.
        QTest::newRow("transitional")
            << "xhtml1-transitional.dtd" << 89
            << "!DOCTYPE PUBLIC \"-//W3C//DTD XHTML 1.0 Transitional//EN\"  "
               "\"http://www.w3.org/TR/xhtml1/DTD/xhtml1-transitional.dtd\""
            << coreAndClear;
        QTest::newRow("strict") << "xhtml1-strict.dtd" << 77
                                << "!DOCTYPE PUBLIC \"-//W3C//DTD XHTML 1.0 Strict//EN\"  "
                                   "\"http://www.w3.org/TR/xhtml1/DTD/xhtml1-strict.dtd\""
                                << core;
        QTest::newRow("frameset") << "xhtml1-frameset.dtd" << 91
                                  << "!DOCTYPE PUBLIC \"-//W3C//DTD XHTML 1.0 Frameset//EN\"  "
                                     "\"http://www.w3.org/TR/xhtml1/DTD/xhtml1-frameset.dtd\""
                                  << coreAndClear;
    }
    void xhtmlDtds()
    {
        QFETCH(QString, file);
        QFETCH(int, elements);
        QFETCH(QString, doctype);
        QFETCH(QStringList, brAttributes);

        // An empty text means the file was not found or read. The failure names the file before
        // any count is compared.
        const QString text = dtdFileText(file);
        QVERIFY2(!text.isEmpty(), qPrintable(file));
        const DtdContent content = readDtd(text);
        QVERIFY(content.complete);
        QCOMPARE(content.elements.size(), elements);
        QCOMPARE(content.doctype, doctype);

        // br is declared EMPTY in all three files, and its list must equal the row's exactly, with
        // no extra attribute.
        const DtdElement *br = findElement(content, "br");
        QVERIFY(br);
        QVERIFY(br->empty);
        QCOMPARE(br->attributes, brAttributes);
        const DtdElement *p = findElement(content, "p");
        QVERIFY(p && !p->empty);
        QVERIFY(p->attributes.contains("xml:lang"));
        QVERIFY(p->attributes.contains("onclick"));

        // Checks each neighbouring pair for case-insensitive order. Starting at 1 lets an empty or
        // one-element list pass without indexing out of range.
        for (qsizetype i = 1; i < content.elements.size(); ++i)
            QVERIFY(QString::compare(content.elements[i - 1].name, content.elements[i].name, Qt::CaseInsensitive) <= 0);
    }

    // Valid DTDs of any size are read whole, in time that grows with their size.
    void largeDtdsAreReadWhole()
    {
        // Shaped like the XHTML ones: shared attribute entities, one list per element.
        QString text = "<!ENTITY % coreattrs\n \"id ID #IMPLIED\n  class CDATA #IMPLIED\">\n"
                       "<!ENTITY % i18n\n \"lang NMTOKEN #IMPLIED\n  dir (ltr|rtl) #IMPLIED\">\n"
                       "<!ENTITY % attrs \"%coreattrs; %i18n;\">\n<!ENTITY % inline \"#PCDATA | e0 | e1\">\n";
        // Each generated block holds a comment and two declarations, a little over two hundred
        // characters, so 5000 of them pass the million characters that the check below requires.
        const int count = 5000;
        for (int i = 0; i < count; ++i) {
            text += QStringLiteral("<!-- ===== Element %1 ====================================================\n"
                                   "     One of the generated set, commented as real declarations are.\n-->\n"
                                   "<!ELEMENT e%1 (%inline;)*>\n<!ATTLIST e%1\n  %attrs;\n  a%1 CDATA #IMPLIED\n  >\n")
                        .arg(i);
        }
        QVERIFY(text.size() > 1000000);
        const DtdContent content = readDtd(text);
        QVERIFY(content.complete);
        QVERIFY(!content.cutShort);
        QCOMPARE(content.elements.size(), count);
        const DtdElement *last = findElement(content, QStringLiteral("e%1").arg(count - 1));
        QVERIFY(last);
        // Trace for e4999: a4999 comes from its own line, id and class from %coreattrs;, and lang
        // and dir from %i18n;, both reached through %attrs;. Sorted, they give the list shown.
        QCOMPARE(last->attributes, (QStringList{"a4999", "class", "dir", "id", "lang"}));

        // QX_W3C_DTD_DIR is a string literal macro joined to the path at compile time.
        // readDefinitionFile gives an empty optional when the file cannot be read, which fails the
        // QVERIFY2 with the path.
        const QString mathFile = QStringLiteral(QX_W3C_DTD_DIR "/XX-MathML2-20031104/xhtml-math11-f.dtd");
        const std::optional<QString> math = readDefinitionFile(mathFile);
        QVERIFY2(math, qPrintable(mathFile));
        const DtdContent mathContent = readDtd(*math);
        QVERIFY(mathContent.complete);
        QCOMPARE(mathContent.elements.size(), 264);
        // Its names carry the prefix of a conditional section the reader does not weigh.
        const auto mfrac = std::find_if(mathContent.elements.cbegin(), mathContent.elements.cend(),
                                        [](const DtdElement &e) { return e.name.endsWith(":mfrac"); });
        QVERIFY(mfrac != mathContent.elements.cend() && mfrac->attributes.contains("linethickness"));
    }

    // The Debian files have LF line ends; CR LF and CR alone read the same.
    void lineEndsReadAlike()
    {
        // The file as installed has LF ends, so unix equals lf unless the file holds CR LF. mac
        // then turns every LF into a lone CR, and all three must give the same node lines.
        const QString lf = dtdFileText("xhtml1-transitional.dtd");
        QVERIFY(!lf.isEmpty());
        QString unix = lf;
        unix.replace("\r\n", "\n");
        QString mac = unix;
        mac.replace('\n', '\r');
        const QStringList expected = nodeLines(readDtd(lf));
        QCOMPARE(nodeLines(readDtd(unix)), expected);
        QCOMPARE(nodeLines(readDtd(mac)), expected);

        // Not const, because replace changes it in place. The expected entities are taken first,
        // from the unchanged text, before the comparison rereads the replaced text.
        QString entitiesLf = dtdFileText("xhtml-lat1.ent");
        const QStringList entities = entityNodes(readEntities(entitiesLf));
        QCOMPARE(entityNodes(readEntities(entitiesLf.replace("\r\n", "\n"))), entities);
    }

    void projectDtds_data()
    {
        QTest::addColumn<QString>("file");
        QTest::addColumn<int>("elements");
        QTest::addColumn<QString>("doctypeStart");
        QTest::addColumn<QString>("emptyElement");
        QTest::addColumn<QString>("attribute");
        // Each row names an element the file declares EMPTY and one attribute that element must
        // carry.
        QTest::newRow("Open eBook documents") << "oebdoc1.dtd" << 66 << "!DOCTYPE html PUBLIC" << "img" << "alt";
        QTest::newRow("Open eBook packages") << "oebpkg1.dtd" << 29 << "!DOCTYPE package PUBLIC" << "item" << "media-type";
        QTest::newRow("WML 1.3") << "wml13.dtd" << 36 << "!DOCTYPE wml PUBLIC" << "input" << "emptyok";
        QTest::newRow("X3D") << "x3d-compromise.dtd" << 68 << "!DOCTYPE X3D PUBLIC" << "Box" << "containerField";
    }
    void projectDtds()
    {
        QFETCH(QString, file);
        QFETCH(int, elements);
        QFETCH(QString, doctypeStart);
        QFETCH(QString, emptyElement);
        QFETCH(QString, attribute);

        const DtdContent content = readDtd(dtdFileText(file));
        QVERIFY(content.complete);
        QCOMPARE(content.elements.size(), elements);
        QVERIFY2(content.doctype.startsWith(doctypeStart), qPrintable(content.doctype));
        const DtdElement *element = findElement(content, emptyElement);
        QVERIFY(element && element->empty);
        QVERIFY(element->attributes.contains(attribute));
        // Every attribute definition stands on its own line: no keyword or value is taken
        // for an attribute name.
        for (const DtdElement &e : content.elements) {
            for (const QString &name : e.attributes)
                QVERIFY2(!name.isEmpty() && name.front().isLetter(), qPrintable(e.name + ": " + name));
        }
    }

    void declarations_data()
    {
        QTest::addColumn<QString>("text");
        QTest::addColumn<QStringList>("nodes");
        QTest::addColumn<bool>("complete");

        // The empty flag comes only from a literal EMPTY. x gets it through %nothing; and is
        // listed without the suffix.
        QTest::newRow("EMPTY through an entity is not marked")
            << "<!ENTITY % nothing \"EMPTY\">\n<!ELEMENT x %nothing;>\n<!ELEMENT y EMPTY>\n"
            << QStringList{"x", "y      EMPTY"} << true;
        // The literal a, declared twice, gives one node without EMPTY, so its first declaration
        // stands. b named through %name; and the literal b stay two separate nodes.
        QTest::newRow("declared twice, and once more under an entity name")
            << "<!ENTITY % name \"b\">\n<!ELEMENT a (#PCDATA)>\n<!ELEMENT a EMPTY>\n"
               "<!ELEMENT %name; (#PCDATA)>\n<!ELEMENT b EMPTY>\n"
            << QStringList{"a", "b", "b      EMPTY"} << true;
        QTest::newRow("sorted without regard to case")
            << "<!ELEMENT b EMPTY>\n<!ELEMENT C EMPTY>\n<!ELEMENT a EMPTY>\n"
            << QStringList{"a      EMPTY", "b      EMPTY", "C      EMPTY"} << true;
        QTest::newRow("name ends at the line end")
            << "<!ELEMENT a\n (#PCDATA)>\n<!ATTLIST a\n  id ID #IMPLIED>\n"
            << QStringList{"a", "  id="} << true;
        QTest::newRow("attribute list on the declaration's line")
            << "<!ENTITY % core\n \"id ID #IMPLIED\n  class CDATA #IMPLIED\n  style CDATA #IMPLIED\n"
               "  title CDATA #IMPLIED\">\n<!ELEMENT br EMPTY>\n<!ATTLIST br %core;>\n"
            << QStringList{"br      EMPTY", "  class=", "  id=", "  style=", "  title="} << true;
        QTest::newRow("enumeration continued on the next line")
            << "<!ELEMENT p (#PCDATA)>\n<!ATTLIST p\n  align (left|center|\n         right|justify) #IMPLIED\n"
               "  lang CDATA #IMPLIED\n  >\n"
            << QStringList{"p", "  align=", "  lang="} << true;
        QTest::newRow("one-line entity value stays on its line")
            << "<!ENTITY % pair \"a CDATA #IMPLIED b CDATA #IMPLIED\">\n<!ELEMENT p (#PCDATA)>\n"
               "<!ATTLIST p\n  %pair;\n  >\n"
            << QStringList{"p", "  a="} << true;
        QTest::newRow("keyword on a line of its own")
            << "<!ELEMENT p (#PCDATA)>\n<!ATTLIST p\n  id ID\n     #IMPLIED\n  title CDATA #IMPLIED>\n"
            << QStringList{"p", "  #IMPLIED=", "  id=", "  title="} << true;
        // An entity with no declaration gives the name ErrorNotFound, both as an element and as an
        // attribute, and the reading still completes.
        QTest::newRow("undeclared entities")
            << "<!ELEMENT %missing; EMPTY>\n<!ATTLIST %missing;\n  %gone;\n  id ID #IMPLIED>\n"
            << QStringList{"ErrorNotFound      EMPTY", "  ErrorNotFound=", "  id="} << true;
        // %name; resolves to namelong's value b, which is declared first and whose name begins
        // with name. The expected node is therefore b, not a.
        QTest::newRow("entity found by the start of its name")
            << "<!ENTITY % namelong \"b\">\n<!ENTITY % name \"a\">\n<!ELEMENT %name; EMPTY>\n"
            << QStringList{"b      EMPTY"} << true;

        // These rows clear complete. Their lists show what each failure keeps: an unfinished
        // attribute list keeps the element a read before it, while the other rows keep no node at
        // all.
        QTest::newRow("element declaration without its end")
            << "<!ELEMENT a EMPTY>\n<!ELEMENT b (#PCDATA)" << QStringList{} << false;
        QTest::newRow("entity reference without its semicolon")
            << "<!ELEMENT a EMPTY>\n<!ELEMENT b (%inline)>\n" << QStringList{} << false;
        QTest::newRow("element name without a blank or line break")
            << "<!ELEMENT a EMPTY>\n<!ELEMENT b>\n" << QStringList{} << false;
        QTest::newRow("attribute list without its end")
            << "<!ELEMENT a EMPTY>\n<!ELEMENT b EMPTY>\n<!ATTLIST a\n  id ID #IMPLIED\n"
            << QStringList{"a      EMPTY"} << false;
        QTest::newRow("identifier on the last line")
            << "<!ELEMENT a EMPTY>\n  PUBLIC \"-//X//DTD Y//EN\"" << QStringList{} << false;
    }
    void declarations()
    {
        QFETCH(QString, text);
        QFETCH(QStringList, nodes);
        QFETCH(bool, complete);
        const DtdContent content = readDtd(text);
        QCOMPARE(nodeLines(content), nodes);
        QCOMPARE(content.complete, complete);
        // A declaration that cannot be read stops the reading silently.
        QVERIFY(!content.cutShort);
    }

    void doctype_data()
    {
        QTest::addColumn<QString>("text");
        QTest::addColumn<QString>("doctype");
        // Identifiers are found even inside a comment. A system identifier alone leaves an empty
        // public part, hence the two spaces after !DOCTYPE in the third row, and PUBLIC ending its
        // line gives no doctype at all.
        QTest::newRow("identifiers in the header")
            << "<!--\n   PUBLIC \"-//X//DTD Y 1.0//EN\"\n   SYSTEM \"http://x.org/y.dtd\"\n-->\n"
            << "!DOCTYPE PUBLIC \"-//X//DTD Y 1.0//EN\"  \"http://x.org/y.dtd\"";
        QTest::newRow("public identifier alone") << "<!--\n PUBLIC \"-//X//DTD Y//EN\"\n-->\n"
                                                 << "!DOCTYPE PUBLIC \"-//X//DTD Y//EN\"";
        QTest::newRow("closing bracket dropped") << "<!ENTITY % e SYSTEM \"e.ent\">\n"
                                                 << "!DOCTYPE  \"e.ent\"";
        QTest::newRow("a declaration wins")
            << "<!--\n PUBLIC \"-//X//DTD Y//EN\"\n <!DOCTYPE y PUBLIC \"-//X//DTD Y//EN\" \"y.dtd\">\n-->\n"
            << "!DOCTYPE y PUBLIC \"-//X//DTD Y//EN\" \"y.dtd\"";
        QTest::newRow("identifier word alone") << "<!ENTITY % e PUBLIC\n \"-//X//Y//EN\">\n" << "";
    }
    void doctype()
    {
        QFETCH(QString, text);
        QFETCH(QString, doctype);
        const DtdContent content = readDtd(text);
        QVERIFY(content.complete);
        QCOMPARE(content.doctype, doctype);
    }

    // Reading stops on entities that never finish expanding, and says it was cut short;
    // what came before stays.
    void runawayEntities_data()
    {
        QTest::addColumn<QString>("text");
        // Every row defines %a; so that its expansion never finishes, either directly or through
        // other entities.
        QTest::newRow("refers to itself") << "<!ENTITY % a \"x %a;\">\n";
        QTest::newRow("is itself") << "<!ENTITY % a \"%a;\">\n";
        QTest::newRow("refer to each other") << "<!ENTITY % a \"%b;\">\n<!ENTITY % b \"(%a;)\">\n";
        QTest::newRow("doubles at each step")
            << "<!ENTITY % a \"%b;%b;\">\n<!ENTITY % b \"%c;%c;\">\n<!ENTITY % c \"%a;%a;\">\n";
    }
    void runawayEntities()
    {
        QFETCH(QString, text);
        // first is read whole. second's attribute list brings in %a;, so the reading stops there,
        // keeping first, its id and second without attributes.
        const QString declarations = "<!ELEMENT first EMPTY>\n<!ATTLIST first\n  id ID #IMPLIED\n  >\n"
                                     "<!ELEMENT second (#PCDATA)>\n<!ATTLIST second\n  %a;\n  >\n";
        const DtdContent inAttributes = readDtd(text + declarations);
        QVERIFY(!inAttributes.complete);
        QVERIFY(inAttributes.cutShort);
        QCOMPARE(nodeLines(inAttributes), (QStringList{"first      EMPTY", "  id=", "second"}));

        // With %a; in an element declaration ahead of everything else, no element survives, not
        // even those declared after it.
        const DtdContent inElement = readDtd(text + "<!ELEMENT x %a;>\n" + declarations);
        QVERIFY(!inElement.complete);
        QVERIFY(inElement.cutShort);
        QVERIFY(inElement.elements.isEmpty());
    }

    void entitySets_data()
    {
        QTest::addColumn<QString>("file");
        QTest::addColumn<int>("count");
        QTest::addColumn<QStringList>("nodes");
        // Node text is the reference padded with spaces to eleven characters, then the value.
        // Latin values show as characters, while &#977; and &#402; in the symbol set stay as
        // reference text.
        QTest::newRow("Latin") << "xhtml-lat1.ent" << 96
                               << QStringList{QStringLiteral("&nbsp;     \u00a0"), QStringLiteral("&yuml;     \u00ff")};
        QTest::newRow("symbols") << "xhtml-symbol.ent" << 124
                                 << QStringList{"&thetasym; &#977;", "&fnof;     &#402;"};
        QTest::newRow("special") << "xhtml-special.ent" << 33
                                 << QStringList{"&lt;       <", "&amp;      &", "&euro;     &#8364;", "&quot;     \""};
    }
    void entitySets()
    {
        QFETCH(QString, file);
        QFETCH(int, count);
        QFETCH(QStringList, nodes);
        const QString text = dtdFileText(file);
        const EntityContent content = readEntities(text);
        QVERIFY(content.complete);
        QCOMPARE(content.entities.size(), count);
        // The sample declaration in the header comment adds no node.
        QCOMPARE(text.count("<!ENTITY "), count + 1);
        const QStringList all = entityNodes(content);
        for (const QString &node : nodes)
            QVERIFY2(all.contains(node), qPrintable(node));
    }

    void entityDeclarations_data()
    {
        QTest::addColumn<QString>("text");
        QTest::addColumn<QStringList>("nodes");
        QTest::addColumn<bool>("complete");
        // &shy; has five characters, so six spaces pad it to eleven. A tab ends the name just as a
        // space does.
        QTest::newRow("name up to a tab") << "<!ENTITY shy\t\"&#173;\">"
                                          << QStringList{QStringLiteral("&shy;      \u00ad")} << true;
        // A reference of twelve characters is already past the padding width, so the value follows
        // it directly.
        QTest::newRow("long name, no filler") << "<!ENTITY abcdefghij \"&#65;\">" << QStringList{"&abcdefghij;A"} << true;
        // &#128; shows as the euro sign, while &#8364; in the special set stays as reference text.
        QTest::newRow("Windows-1252 code") << "<!ENTITY x \"&#128;\">"
                                           << QStringList{QStringLiteral("&x;        \u20ac")} << true;
        QTest::newRow("hexadecimal reference") << "<!ENTITY x \"&#x3A9;\"><!ENTITY y \"&#x41;\">"
                                               << QStringList{"&x;        &#x3A9;", "&y;        A"} << true;
        // Codes 0 and 10, and a reference without a number, keep their reference text as the
        // value.
        QTest::newRow("no character to show") << "<!ENTITY a \"&#0;\"><!ENTITY b \"&#10;\"><!ENTITY c \"&#;\">"
                                              << QStringList{"&a;        &#0;", "&b;        &#10;", "&c;        &#;"}
                                              << true;
        // The parameter entity p and the SYSTEM entity q give no node; only r, with its character
        // reference, does.
        QTest::newRow("other values pass") << "<!ENTITY % p \"x\"><!ENTITY q SYSTEM 'q'><!ENTITY r \"&#82;\">"
                                           << QStringList{"&r;        R"} << true;
        // The entity read before the broken declaration stays, and complete is false.
        QTest::newRow("declaration without its end") << "<!ENTITY a \"&#65;\">\n<!ENTITY b \"&#66;\""
                                                     << QStringList{"&a;        A"} << false;
        QTest::newRow("declaration without a name") << "<!ENTITY a \"&#65;\">\n<!ENTITY b"
                                                    << QStringList{"&a;        A"} << false;
    }
    void entityDeclarations()
    {
        QFETCH(QString, text);
        QFETCH(QStringList, nodes);
        QFETCH(bool, complete);
        const EntityContent content = readEntities(text);
        QCOMPARE(entityNodes(content), nodes);
        QCOMPARE(content.complete, complete);
    }

    void unreadableFiles()
    {
        // The directory and everything in it are removed when dir goes out of scope. A directory
        // named folder.dtd must be refused like a missing file.
        QTemporaryDir dir;
        QVERIFY(QDir(dir.path()).mkdir("folder.dtd"));
        QVERIFY(!readDefinitionFile(dir.filePath("missing.dtd")));
        QVERIFY(!readDefinitionFile(dir.filePath("folder.dtd")));

        QFile huge(dir.filePath("huge.dtd"));
        QVERIFY(huge.open(QIODevice::WriteOnly));
        // One byte over MaxDefinitionFileBytes is enough to make readDefinitionFile give no text,
        // whatever the file holds.
        QVERIFY(huge.resize(MaxDefinitionFileBytes + 1));
        huge.close();
        QVERIFY(!readDefinitionFile(huge.fileName()));
    }
};

// The generated main needs no GUI. The moc include is needed because the Q_OBJECT class is
// declared in this .cpp file.
QTEST_GUILESS_MAIN(TstDtdReader)
#include "tst_dtdreader.moc"
