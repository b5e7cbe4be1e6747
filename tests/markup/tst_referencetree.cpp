/*
 * Checks the reference tree that ReferenceTree builds into a QTreeWidget from the DTD and entity
 * files and from the stored settings. Each test starts from cleared settings and a new widget,
 * writes the settings it needs, then calls build, which constructs the ReferenceTree and calls
 * rebuild. The results are read two ways: through the widget's items (root order, child counts,
 * the bold mark and the tag role) and through the model, which must agree with them. Damaged
 * copies of the definition files show how a failing file shortens the tree and what notice it
 * leaves. Cleanup destroys the ReferenceTree before the widget it was given.
 */
#include "markup/dtdfiles.h"
#include "markup/referencetree.h"
#include "markup/scriptreference.h"
#include "support/testenvironment.h"

#include <QDir>
#include <QFile>
#include <QFontInfo>
#include <QTemporaryDir>
#include <QTest>
#include <QTreeWidget>

namespace {

// The application name under which writeSettings stores every section.
const QString App = QStringLiteral("QuorvaneX");
// The roots that follow Character Sets in every build, in this order, whatever the DTD settings
// and whether or not files fail.
const QStringList ScriptRoots{"JScript 5.0 Language", "VBScript 5.0 Language", "Date/Time", "Emoticons",
                              "Custom List"};

// Texts in column 0 of the direct children only, in order.
QStringList childTexts(const QTreeWidgetItem *item)
{
    QStringList texts;
    for (int i = 0; i < item->childCount(); ++i)
        texts << item->child(i)->text(0);
    return texts;
}

QStringList rootTexts(const QTreeWidget &tree)
{
    QStringList texts;
    for (int i = 0; i < tree.topLevelItemCount(); ++i)
        texts << tree.topLevelItem(i)->text(0);
    return texts;
}

// Without Qt::MatchRecursive, findItems searches only top-level items; returns the first exact
// match, or null when there is none.
QTreeWidgetItem *root(const QTreeWidget &tree, const QString &text)
{
    const QList<QTreeWidgetItem *> found = tree.findItems(text, Qt::MatchExactly);
    return found.isEmpty() ? nullptr : found.first();
}

// Direct children only; null when no child has exactly this text.
QTreeWidgetItem *child(const QTreeWidgetItem *parent, const QString &text)
{
    for (int i = 0; i < parent->childCount(); ++i) {
        if (parent->child(i)->text(0) == text)
            return parent->child(i);
    }
    return nullptr;
}

// The roots up to the character sets, and the sets, each with its number of children.
QStringList fileRootsShape(const QTreeWidget &tree)
{
    QStringList shape;
    for (int i = 0; i < tree.topLevelItemCount(); ++i) {
        const QTreeWidgetItem *item = tree.topLevelItem(i);
        shape << QStringLiteral("%1 (%2)").arg(item->text(0)).arg(item->childCount());
        if (item->text(0) != u"Character Sets")
            continue;
        for (int j = 0; j < item->childCount(); ++j)
            shape << QStringLiteral("- %1 (%2)").arg(item->child(j)->text(0)).arg(item->child(j)->childCount());
        break;
    }
    return shape;
}

// Top-level texts whose font is bold, the mark the tree uses for the active root.
QStringList boldRoots(const QTreeWidget &tree)
{
    QStringList bold;
    for (int i = 0; i < tree.topLevelItemCount(); ++i) {
        if (tree.topLevelItem(i)->font(0).bold())
            bold << tree.topLevelItem(i)->text(0);
    }
    return bold;
}

} // namespace

class TstReferenceTree : public QObject
{
    Q_OBJECT

    TestSettings m_settings;
    // Declared before m_reference, so the widget also outlives the ReferenceTree when the members
    // are destroyed.
    std::unique_ptr<QTreeWidget> m_tree;
    std::unique_ptr<ReferenceTree> m_reference;

    // The process-wide store that writeSettings fills and build hands to the ReferenceTree.
    static SettingsStore &store() { return SettingsStore::instance(); }
    // "key=value" pairs of a section of "QuorvaneX".
    static void writeSettings(const QString &section, const QStringList &pairs)
    {
        for (const QString &pair : pairs)
            store().write(App, section, pair.section(u'=', 0, 0), pair.section(u'=', 1));
    }
    // Tests write their settings before calling this; a damaged copy of the files can be passed as
    // the folder.
    void build(const QString &folder = dtdFolder())
    {
        m_reference = std::make_unique<ReferenceTree>(*m_tree, store(), folder);
        m_reference->rebuild();
    }

private slots:
    // QTest calls init before every row of a data-driven test, so no row sees settings or a tree
    // left by another.
    void init()
    {
        TestSettings::clear();
        m_tree = std::make_unique<QTreeWidget>();
    }
    // The ReferenceTree goes first, before the widget it was built on.
    void cleanup()
    {
        m_reference.reset();
        m_tree.reset();
    }

    // A missing XHTML key gives Transitional, 1 Strict, 2 Frameset and 3 none. SMIL and the two
    // eBook roots show unless switched off, while SVG, WML and X3D need "1". The roots always come
    // in one fixed order.
    void dtdRootsFollowSettings_data()
    {
        QTest::addColumn<QStringList>("settings");
        QTest::addColumn<QStringList>("dtdRoots");
        const QString transitional = "XHTML1 Transitional";
        const QString smil = "SMIL 1.0";
        const QString oebDocuments = "OpenEBook Documents 1.0 ";
        const QString oebPackages = "OpenEBook Packages 1.0 ";
        // Switches off the three roots that show when nothing is stored.
        const QStringList allOff{"XHTML=3", "Smil=0", "Open=0"};
        QTest::newRow("nothing stored") << QStringList{}
                                        << QStringList{transitional, smil, oebDocuments, oebPackages};
        QTest::newRow("XHTML 1") << QStringList{"XHTML=1"}
                                 << QStringList{"XHTML1 Strict", smil, oebDocuments, oebPackages};
        QTest::newRow("XHTML 2 and all the others")
            << QStringList{"XHTML=2", "Smil=1", "Svg=1", "Open=1", "WML=1", "X3D=1"}
            << QStringList{"XHTML1 Frameset", smil, "Scalable Vector Graphics 1.0", oebDocuments, oebPackages,
                           "Wireless Markup Language 1.3", "Extensible 3D (X3D)"};
        QTest::newRow("XHTML 3, all off") << allOff << QStringList{};
        QTest::newRow("Open alone") << QStringList{"XHTML=3", "Smil=0", "Open=1"}
                                    << QStringList{oebDocuments, oebPackages};
        QTest::newRow("Smil alone") << QStringList{"XHTML=3", "Smil=1", "Open=0"} << QStringList{smil};
        QTest::newRow("Svg alone") << allOff + QStringList{"Svg=1"}
                                   << QStringList{"Scalable Vector Graphics 1.0"};
        QTest::newRow("WML alone") << allOff + QStringList{"WML=1"}
                                   << QStringList{"Wireless Markup Language 1.3"};
        QTest::newRow("X3D alone") << allOff + QStringList{"X3D=1"} << QStringList{"Extensible 3D (X3D)"};
        // Values that only resemble 0 or 1 give no root, even for keys whose absence shows one.
        QTest::newRow("values compare as exact text")
            << QStringList{"XHTML= 0", "Smil=1.0", "Open=True", "Svg=01"} << QStringList{};
    }
    void dtdRootsFollowSettings()
    {
        QFETCH(QStringList, settings);
        QFETCH(QStringList, dtdRoots);
        writeSettings("DTD", settings);
        build();

        // Roots come in three runs: the chosen DTDs, Character Sets, then the script roots.
        QCOMPARE(rootTexts(*m_tree), dtdRoots + QStringList{"Character Sets"} + ScriptRoots);
        // The first root is bold, and is the active DTD when it is one.
        QCOMPARE(boldRoots(*m_tree), QStringList{rootTexts(*m_tree).first()});
        // The bold first root is also the current item.
        QCOMPARE(m_tree->currentItem(), m_tree->topLevelItem(0));
        QStringList tagged;
        for (int i = 0; i < m_tree->topLevelItemCount(); ++i) {
            // Only DTD roots carry the tag "DTD" in ReferenceTagRole.
            if (m_tree->topLevelItem(i)->data(0, ReferenceTagRole).toString() == u"DTD")
                tagged << m_tree->topLevelItem(i)->text(0);
        }
        QCOMPARE(tagged, dtdRoots);

        QStringList modelTitles;
        for (const ReferenceDtd &dtd : m_reference->model().dtds())
            modelTitles << dtd.title;
        QCOMPARE(modelTitles, dtdRoots);
        const ReferenceDtd *active = m_reference->model().activeDtd();
        // With no DTD roots activeDtd is null, and dtdRoots.value(0) gives the same empty QString
        // that the null case yields.
        QCOMPARE(active ? active->title : QString(), dtdRoots.value(0));
    }

    void dtdAndEntityNodes()
    {
        build();
        const QTreeWidgetItem *xhtml = m_tree->topLevelItem(0);
        // One document-type node ahead of the 89 element nodes.
        QCOMPARE(xhtml->childCount(), 1 + 89);
        // The root name is left out of the shown declaration; it is filled in only on insertion.
        QCOMPARE(xhtml->child(0)->text(0),
                 "!DOCTYPE PUBLIC \"-//W3C//DTD XHTML 1.0 Transitional//EN\"  "
                 "\"http://www.w3.org/TR/xhtml1/DTD/xhtml1-transitional.dtd\"      EMPTY");
        const QTreeWidgetItem *br = child(xhtml, "br      EMPTY");
        QVERIFY(br);
        // Each attribute is shown with a trailing "=", in the same order as the model's attribute
        // list checked below.
        QCOMPARE(childTexts(br), (QStringList{"class=", "clear=", "id=", "style=", "title="}));
        QVERIFY(child(xhtml, "p"));
        // Element nodes carry no tag; only the DTD roots do.
        QVERIFY(!br->data(0, ReferenceTagRole).isValid());

        const ReferenceDtd *dtd = m_reference->model().activeDtd();
        QVERIFY(dtd);
        QCOMPARE(dtd->content.elements.size(), 89);
        // declaresEmpty matches case exactly, while element() can be asked to ignore case, so "BR"
        // finds the br element.
        QVERIFY(dtd->declaresEmpty(u"br"));
        QVERIFY(!dtd->declaresEmpty(u"BR"));
        QVERIFY(!dtd->declaresEmpty(u"p"));
        QVERIFY(!dtd->declaresEmpty(u"nosuch"));
        const DtdElement *upper = dtd->element(u"BR", Qt::CaseInsensitive);
        QVERIFY(upper);
        QCOMPARE(upper->attributes, (QStringList{"class", "clear", "id", "style", "title"}));
        // An inactive DTD is still kept in the model and found by its title.
        QVERIFY(m_reference->model().dtd(u"SMIL 1.0"));

        const QTreeWidgetItem *sets = root(*m_tree, "Character Sets");
        QVERIFY(sets);
        QCOMPARE(childTexts(sets), (QStringList{"Latin Characters", "Symbol Characters", "Special Characters"}));
        QCOMPARE(sets->child(0)->childCount(), 96);
        QCOMPARE(sets->child(1)->childCount(), 124);
        QCOMPARE(sets->child(2)->childCount(), 33);
        // The reference, blanks up to a fixed column, then the character it stands for.
        QCOMPARE(sets->child(0)->child(0)->text(0), QStringLiteral("&nbsp;     \u00a0"));
        QVERIFY(child(sets->child(2), "&euro;     &#8364;"));

        const QList<CharacterEntity> entities = m_reference->model().entities();
        // The model lists the entities of all three sets in one flat list: 96 + 124 + 33 = 253.
        QCOMPARE(entities.size(), 96 + 124 + 33);
        QCOMPARE(entities.first().reference(), "&nbsp;");
        QCOMPARE(m_reference->model().entitySets().at(1).title, "Symbol Characters");
    }

    // A file that cannot be read, or stops being readable part-way, ends only its own part
    // of the tree.
    // A file that cannot be read, or stops being readable part-way, ends only its own part
    // of the tree.
    void failingFilesEndOnlyTheirSection_data()
    {
        // One or more file names, separated by commas, all given the same damage.
        QTest::addColumn<QString>("file");
        // One of missing, folder, truncated, runaway or huge; for missing the file is only
        // removed.
        QTest::addColumn<QString>("damage");
        QTest::addColumn<QStringList>("settings");
        QTest::addColumn<QStringList>("shape");
        QTest::addColumn<QString>("notice"); // for the status bar
        // Each count includes the document-type node, e.g. 90 = 1 + 89 for XHTML; the two eBook
        // titles end in a blank.
        const QStringList fileRoots{"XHTML1 Transitional (90)", "SMIL 1.0 (19)", "OpenEBook Documents 1.0  (67)",
                                    "OpenEBook Packages 1.0  (30)"};
        const QStringList sets{"Character Sets (3)", "- Latin Characters (96)", "- Symbol Characters (124)",
                               "- Special Characters (33)"};
        // When the symbol file fails, its set stays with no children and the special set after it
        // is not listed.
        const QStringList withoutSymbols{"Character Sets (2)", "- Latin Characters (96)",
                                         "- Symbol Characters (0)"};
        QTest::newRow("symbol entities missing")
            << "xhtml-symbol.ent" << "missing" << QStringList{} << fileRoots + withoutSymbols << "";
        QTest::newRow("symbol entities a folder")
            << "xhtml-symbol.ent" << "folder" << QStringList{} << fileRoots + withoutSymbols << "";
        QTest::newRow("Latin entities missing")
            << "xhtml-lat1.ent" << "missing" << QStringList{}
            << fileRoots + QStringList{"Character Sets (1)", "- Latin Characters (0)"} << "";
        QTest::newRow("special entities missing")
            << "xhtml-special.ent" << "missing" << QStringList{}
            << fileRoots + QStringList{"Character Sets (3)", "- Latin Characters (96)", "- Symbol Characters (124)",
                                       "- Special Characters (0)"} << "";
        QTest::newRow("Open eBook documents missing")
            << "oebdoc1.dtd" << "missing" << QStringList{}
            << QStringList{"XHTML1 Transitional (90)", "SMIL 1.0 (19)", "OpenEBook Documents 1.0  (0)"} + sets << "";
        QTest::newRow("Open eBook packages missing")
            << "oebpkg1.dtd" << "missing" << QStringList{}
            << QStringList{"XHTML1 Transitional (90)", "SMIL 1.0 (19)", "OpenEBook Documents 1.0  (67)",
                           "OpenEBook Packages 1.0  (0)"} + sets << "";
        QTest::newRow("SMIL missing")
            << "smil.dtd" << "missing" << QStringList{}
            << QStringList{"XHTML1 Transitional (90)", "SMIL 1.0 (0)", "OpenEBook Documents 1.0  (67)",
                           "OpenEBook Packages 1.0  (30)"} + sets << "";
        // The truncated XHTML file leaves its root with a single child, and every later root is
        // complete.
        QTest::newRow("XHTML truncated in an attribute list")
            << "xhtml1-transitional.dtd" << "truncated" << QStringList{}
            << QStringList{"XHTML1 Transitional (1)", "SMIL 1.0 (19)", "OpenEBook Documents 1.0  (67)",
                           "OpenEBook Packages 1.0  (30)"} + sets << "";
        // Bounds against hostile text stop a file too, and are named in the notice.
        const QString cutShort = QStringLiteral(
            "Reference tree incomplete: %1 could not be read whole (too large or too deeply nested).");
        QTest::newRow("SMIL with entities referring to each other")
            << "smil.dtd" << "runaway" << QStringList{}
            << QStringList{"XHTML1 Transitional (90)", "SMIL 1.0 (0)", "OpenEBook Documents 1.0  (67)",
                           "OpenEBook Packages 1.0  (30)"} + sets << cutShort.arg("SMIL 1.0");
        // The notice names each stopped section in build order, joined by ", ".
        QTest::newRow("Open eBook documents and symbols too large")
            << "oebdoc1.dtd,xhtml-symbol.ent" << "huge" << QStringList{}
            << QStringList{"XHTML1 Transitional (90)", "SMIL 1.0 (19)", "OpenEBook Documents 1.0  (0)"}
                   + withoutSymbols << cutShort.arg("OpenEBook Documents 1.0, Symbol Characters");
        // The first root is bold even when its file failed and it has no children.
        QTest::newRow("SVG a folder, all on")
            << "svg.dtd" << "folder" << QStringList{"XHTML=3", "Smil=0", "Svg=1", "WML=1", "X3D=1"}
            << QStringList{"Scalable Vector Graphics 1.0 (0)", "OpenEBook Documents 1.0  (67)",
                           "OpenEBook Packages 1.0  (30)", "Wireless Markup Language 1.3 (37)",
                           "Extensible 3D (X3D) (69)"} + sets << "";
    }
    void failingFilesEndOnlyTheirSection()
    {
        QFETCH(QString, file);
        QFETCH(QString, damage);
        QFETCH(QStringList, settings);
        QFETCH(QStringList, shape);
        QFETCH(QString, notice);

        // Damage is done to a temporary copy, so the program's own files stay intact.
        QTemporaryDir folder;
        const QDir source(dtdFolder());
        for (const QString &name : source.entryList(QDir::Files))
            QVERIFY(QFile::copy(source.filePath(name), folder.filePath(name)));
        for (const QString &name : file.split(u',')) {
            // The damaged file is always removed first; a folder of the same name then stands
            // where the file was.
            QVERIFY(QFile::remove(folder.filePath(name)));
            QFile damaged(folder.filePath(name));
            if (damage == u"folder") {
                QVERIFY(QDir(folder.path()).mkdir(name));
            } else if (damage == u"truncated") {
                QVERIFY(damaged.open(QIODevice::WriteOnly));
                damaged.write("<!ELEMENT a EMPTY>\n<!ELEMENT b EMPTY>\n<!ATTLIST a\n  id ID #IMPLIED\n");
            } else if (damage == u"runaway") {
                QVERIFY(damaged.open(QIODevice::WriteOnly));
                // Two parameter entities that expand into each other, so expansion can never
                // finish.
                damaged.write("<!ENTITY % a \"%b;\">\n<!ENTITY % b \"(%a;)\">\n<!ELEMENT x %a;>\n");
            } else if (damage == u"huge") {
                QVERIFY(damaged.open(QIODevice::WriteOnly));
                // One byte over the size bound is enough to stop the file.
                QVERIFY(damaged.resize(MaxDefinitionFileBytes + 1));
            }
        }
        writeSettings("DTD", settings);
        build(folder.path());

        QCOMPARE(fileRootsShape(*m_tree), shape);
        QCOMPARE(m_reference->notice(), notice);
        const QStringList roots = rootTexts(*m_tree);
        // The script roots are still present and in order after any failure.
        QCOMPARE(roots.mid(roots.indexOf("Character Sets") + 1), ScriptRoots);
        QCOMPARE(boldRoots(*m_tree), QStringList{roots.first()});
        // The Emoticons branch keeps all 20 faces however the definition files fail.
        QCOMPARE(root(*m_tree, "Emoticons")->childCount(), 20);
    }

    void activeRootMoves()
    {
        build();
        QTreeWidgetItem *smil = root(*m_tree, "SMIL 1.0");
        // Moving the active root to another DTD root moves both the bold mark and the model's
        // active DTD.
        QVERIFY(m_reference->setActiveRoot(smil));
        QCOMPARE(boldRoots(*m_tree), QStringList{"SMIL 1.0"});
        QCOMPARE(m_reference->model().activeDtd()->title, "SMIL 1.0");

        // Non-DTD roots, a child of a DTD root and null are refused, and the active root stays
        // where it was.
        QVERIFY(!m_reference->setActiveRoot(root(*m_tree, "Character Sets")));
        QVERIFY(!m_reference->setActiveRoot(root(*m_tree, "JScript 5.0 Language")));
        QVERIFY(!m_reference->setActiveRoot(m_tree->topLevelItem(0)->child(1)));
        QVERIFY(!m_reference->setActiveRoot(nullptr));
        QCOMPARE(boldRoots(*m_tree), QStringList{"SMIL 1.0"});
        QCOMPARE(m_reference->model().activeDtd()->title, "SMIL 1.0");

        // A rebuild starts over, with the first root active again.
        const int nodes = m_tree->topLevelItemCount();
        // The root count matching the earlier one shows that rebuild replaces the roots instead of
        // adding to them.
        m_reference->rebuild();
        QCOMPARE(m_tree->topLevelItemCount(), nodes);
        QCOMPARE(boldRoots(*m_tree), QStringList{"XHTML1 Transitional"});
        QCOMPARE(m_reference->model().activeDtdIndex(), 0);
        QCOMPARE(m_reference->model().dtds().size(), 4);
    }

    void fixedPitchFont()
    {
        build();
        const QFont font = m_tree->font();
        // The tree uses 8.25 points, and QFontInfo confirms that the font actually resolved is
        // fixed pitch.
        QCOMPARE(font.pointSizeF(), 8.25);
        QVERIFY(QFontInfo(font).fixedPitch());
        // The bold mark changes only the weight, not the family or size.
        const QFont bold = m_tree->topLevelItem(0)->font(0);
        QVERIFY(bold.bold());
        QCOMPARE(bold.family(), font.family());
        QCOMPARE(bold.pointSizeF(), font.pointSizeF());
    }

    void scriptBranches()
    {
        // All DTD roots are off, so Character Sets is the first root and the script roots follow
        // it.
        writeSettings("DTD", {"XHTML=3", "Smil=0", "Open=0"});
        build();
        const QTreeWidgetItem *js = root(*m_tree, "JScript 5.0 Language");
        const QTreeWidgetItem *vbs = root(*m_tree, "VBScript 5.0 Language");
        QCOMPARE(childTexts(js), (QStringList{"Functions", "Methods", "Objects", "Properties", "Statements"}));
        QCOMPARE(childTexts(vbs),
                 (QStringList{"Events", "Functions", "Methods", "Objects", "Properties", "Statements"}));
        // Child counts per category, in the order childTexts returned the categories above.
        const QList<int> jsCounts{5, 109, 18, 26, 22};
        const QList<int> vbsCounts{2, 92, 5, 7, 11, 27};
        for (int i = 0; i < jsCounts.size(); ++i)
            QCOMPARE(js->child(i)->childCount(), jsCounts[i]);
        for (int i = 0; i < vbsCounts.size(); ++i)
            QCOMPARE(vbs->child(i)->childCount(), vbsCounts[i]);
        QCOMPARE(js->child(1)->child(108)->text(0), "ValueOf");
        QCOMPARE(vbs->child(1)->child(91)->text(0), "Year");
        QCOMPARE(js->child(0)->child(0)->text(0), "GetObject");
        QCOMPARE(js->child(2)->child(5)->text(0), "toArray");
        QCOMPARE(js->child(4)->child(4)->text(0), "/* .. */");
        QCOMPARE(vbs->child(5)->child(26)->text(0), "With");

        // Until refreshDateTimeNode runs, Date/Time holds placeholders "1" to "7".
        QCOMPARE(childTexts(root(*m_tree, "Date/Time")), (QStringList{"1", "2", "3", "4", "5", "6", "7"}));
        const QStringList faces = childTexts(root(*m_tree, "Emoticons"));
        QCOMPARE(faces.size(), 20);
        QCOMPARE(faces.first(), ": - )");
        QCOMPARE(faces.at(12), ": o )");
        QCOMPARE(faces.last(), "; o |");

        // None of these nodes carries a tag or the bold mark.
        for (int i = 1; i < m_tree->topLevelItemCount(); ++i) {
            QTreeWidgetItemIterator it(m_tree->topLevelItem(i));
            // The iterator runs past a subtree into the following roots; stopping at the next item
            // without a parent keeps each pass inside one root.
            for (; *it && (*it == m_tree->topLevelItem(i) || (*it)->parent()); ++it) {
                QVERIFY(!(*it)->data(0, ReferenceTagRole).isValid());
                QVERIFY(!(*it)->font(0).bold());
            }
        }
    }

    void customList_data()
    {
        QTest::addColumn<QStringList>("settings");
        QTest::addColumn<QStringList>("snippets");
        QTest::newRow("nothing stored") << QStringList{} << QStringList{};
        // Only keys 0 to Count - 1 are read, in key order, whatever order they were written in.
        QTest::newRow("three, in key order") << QStringList{"Count=3", "2=c", "0=a", "1=b"}
                                             << QStringList{"a", "b", "c"};
        QTest::newRow("middle key missing") << QStringList{"Count=3", "0=a", "2=c"} << QStringList{"a", "-1", "c"};
        // A count of zero, a negative count or one that is not a number yields no snippets.
        QTest::newRow("count 0") << QStringList{"Count=0", "0=a"} << QStringList{};
        QTest::newRow("count -1") << QStringList{"Count=-1", "0=a"} << QStringList{};
        QTest::newRow("count not a number") << QStringList{"Count=some", "0=a"} << QStringList{};
        QTest::newRow("keys past the count") << QStringList{"Count=1", "0=a", "1=b"} << QStringList{"a"};
        // The stored text is inserted as it stands, "=" signs included.
        QTest::newRow("text as stored") << QStringList{"Count=1", "0=<b> = </b>"} << QStringList{"<b> = </b>"};
    }
    void customList()
    {
        QFETCH(QStringList, settings);
        QFETCH(QStringList, snippets);
        writeSettings("CustomTags", settings);
        build();
        // The Custom List is always the last root.
        QCOMPARE(rootTexts(*m_tree).last(), "Custom List");
        QCOMPARE(childTexts(m_tree->topLevelItem(m_tree->topLevelItemCount() - 1)), snippets);
        // customSnippets, read straight from the store, gives the same list the tree shows.
        QCOMPARE(customSnippets(store()), snippets);
    }
};

// QTEST_MAIN supplies main, and the moc include is needed because the Q_OBJECT class sits in this
// .cpp file.
QTEST_MAIN(TstReferenceTree)
#include "tst_referencetree.moc"
