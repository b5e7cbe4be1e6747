/*
 * Tests how registered controls are read from registry export text into a key store, listed and
 * sorted, and how object tags are written for them under a set of options. Fixtures are wrapped by
 * exportFile in either the ANSI or the Unicode form and passed to readRegistryExport.
 * ListRegControls then walks the resulting store, and several tests check afterwards that no key
 * handle stays open. Further tests cover the folder-backed ExportKeyStore and the tag, block,
 * preview and dimension builders. The last test saves the options to a SettingsStore and loads
 * them back, including stored values that the options cannot hold as written.
 */
#include "support/registryexports.h"

#include "dialogs/objecttagmarkup.h"
#include "dialogs/objecttagoptions.h"
#include "dialogs/registeredcontrols.h"
#include "files/textfilecodec.h"
#include "formats/registryexport.h"
#include "platform/exportkeystore.h"
#include "platform/settingsstore.h"

#include <QDir>
#include <QFile>
#include <QTemporaryDir>
#include <QTest>

// Registering these types lets QTest data columns hold them, so addColumn and QFETCH work with
// whole option sets and rows.
Q_DECLARE_METATYPE(ObjectTagOptions)
Q_DECLARE_METATYPE(ControlRow)

namespace {

// Exports and tags both end their lines with CR LF, so every expected text is joined with this and
// never with a bare newline.
const QString NL = QStringLiteral("\r\n");

// text as the comma-separated bytes of a text value of the file's form.
QString hexText(const QString &text, bool unicode)
{
    // In the Unicode form each UTF-16 code unit becomes two bytes in the machine's native order,
    // taken straight from the string's buffer. On a little-endian machine "A" gives the bytes 41
    // and 00. The ANSI form uses ansi() instead.
    const QByteArray bytes = unicode ? QByteArray(reinterpret_cast<const char *>(text.utf16()), text.size() * 2)
                                     : ansi(text);
    QStringList items;
    for (const char byte : bytes)
        items << QStringLiteral("%1").arg(uchar(byte), 2, 16, QLatin1Char('0'));
    // Joining with commas gives the byte-list syntax that the hex(7) fixture line expects after
    // its colon.
    return items.join(QLatin1Char(','));
}

// Flattening each row to "progId | clsid | displayName" lets a whole table be compared as one
// string list. An empty ProgID shows as a leading " | ".
QStringList rowsText(const ControlTable &table)
{
    QStringList rows;
    for (const ControlRow &row : table)
        rows << row.progId + " | " + row.clsid + " | " + row.displayName;
    return rows;
}

// This is the start of a section header for a key under the classes root's CLSID key; fixtures
// append the key name and the closing bracket.
const QString Classes = QStringLiteral("[HKEY_CLASSES_ROOT\\CLSID\\");

} // namespace

// The registered controls read from registry exports, and the object tags written for them.
class TstObjectTags : public QObject
{
    Q_OBJECT

private slots:
    // Each fixture read in both export forms: the same rows, and every key opened closed.
    void enumeration_data()
    {
        QTest::addColumn<QString>("body"); // %1 stands for the bytes of the value in nulValue
        QTest::addColumn<QString>("nulValue");
        // The expected rows are given in rowsText form and in the order the table holds them.
        QTest::addColumn<QStringList>("expected");

        // A class key with both a Control subkey and a ProgID subkey gives a complete row.
        QTest::newRow("control with ProgID")
            << Classes + "{A1}]\r\n@=\"Alpha\"\r\n" + Classes + "{A1}\\Control]\r\n" + Classes +
                   "{A1}\\ProgID]\r\n@=\"Lib.Alpha.1\"\r\n"
            << QString() << QStringList{"Lib.Alpha.1 | {A1} | Alpha"};
        // The subkey spelled "control" still marks a control, so subkey names are matched without
        // regard to letter case.
        QTest::newRow("control without ProgID, names in any case")
            << Classes + "{B2}]\r\n@=\"Beta\"\r\n" + Classes + "{B2}\\control]\r\n" << QString()
            << QStringList{" | {B2} | Beta"};
        // Without a Control subkey the class key adds no row, whatever other subkeys it has.
        QTest::newRow("ProgID alone is no control")
            << Classes + "{C3}]\r\n@=\"Gamma\"\r\n" + Classes + "{C3}\\ProgID]\r\n@=\"Lib.Gamma\"\r\n" << QString()
            << QStringList{};
        // If the key has only a named value, the display name comes out empty.
        QTest::newRow("no default value")
            << Classes + "{D4}]\r\n\"Other\"=\"x\"\r\n" + Classes + "{D4}\\Control]\r\n" << QString()
            << QStringList{" | {D4} | "};
        // Passing the length 9 to fromLatin1 keeps the embedded NULs, where a plain literal would
        // end at the first one. The listed name stops at the value's first NUL.
        QTest::newRow("NUL inside a value")
            << Classes + "{E5}]\r\n@=hex(7):%1\r\n" + Classes + "{E5}\\Control]\r\n"
            << QString::fromLatin1("One\0Two\0\0", 9) << QStringList{" | {E5} | One"};
        // Blanks around both the display name and the ProgID are trimmed away.
        QTest::newRow("padded values")
            << Classes + "{F6}]\r\n@=\"  Padded Name  \"\r\n" + Classes + "{F6}\\Control]\r\n" + Classes +
                   "{F6}\\ProgID]\r\n@=\" Lib.F \"\r\n"
            << QString() << QStringList{"Lib.F | {F6} | Padded Name"};
        // CLSID keys under HKEY_LOCAL_MACHINE\SOFTWARE\Classes are listed alongside the classes
        // root's own keys. {N0} has no Control subkey and is dropped. A key name needs no braces,
        // and accented text survives both export forms.
        QTest::newRow("registry order, several classes, the machine's classes too")
            << "[HKEY_LOCAL_MACHINE\\SOFTWARE\\Classes\\CLSID\\{Z9}]\r\n@=\"Zed\"\r\n"
                   "[HKEY_LOCAL_MACHINE\\SOFTWARE\\Classes\\CLSID\\{Z9}\\Control]\r\n" +
                   Classes + "{N0}]\r\n@=\"Not a control\"\r\n" + Classes +
                   "NoBraces]\r\n@=\"Contr\u00f4le \u00e9t\u00e9\"\r\n" + Classes + "NoBraces\\Control]\r\n"
            << QString() << QStringList{" | {Z9} | Zed", " | NoBraces | Contr\u00f4le \u00e9t\u00e9"};
        QTest::newRow("no CLSID key") << "[HKEY_CLASSES_ROOT\\Other]\r\n@=\"x\"\r\n" << QString()
                                      << QStringList{};
    }
    void enumeration()
    {
        QFETCH(QString, body);
        QFETCH(QString, nulValue);
        QFETCH(QStringList, expected);
        // Each fixture is read twice, once in each export form, and each pass gets a fresh store.
        for (const bool unicode : {false, true}) {
            MemoryKeyStore store;
            // Only the fixture with a nulValue has a %1 to fill. hexText writes its bytes in the
            // same form as the file around it.
            const QString text = nulValue.isEmpty() ? body : body.arg(hexText(nulValue, unicode));
            const RegistryExportReading reading = readRegistryExport(exportFile(text, unicode), store);
            QVERIFY(reading.recognised);
            QCOMPARE(reading.skippedLines, 0);
            ControlTable table;
            ListRegControls(store, table);
            QCOMPARE(rowsText(table), expected);
            // Listing rows must open more keys than there are rows, so the count can only be
            // checked when rows are expected.
            QVERIFY(expected.isEmpty() || store.keysOpened() > expected.size());
            QCOMPARE(store.openHandles(), 0);
        }
    }

    // The list a user reads, sorted as the user's language sorts names, letter case aside;
    // equal names keep the registry's order.
    void listOrder_data()
    {
        QTest::addColumn<QString>("locale");
        QTest::addColumn<QStringList>("names"); // in registry order
        // The expected list holds indexes into names, in sorted order.
        QTest::addColumn<QList<int>>("expected");
        const QStringList names{"Zeta", "\u00C4rger", "apfel", "Beta", "beta", "Alpha"};
        // Tracing German order: Alpha(5), apfel(2), Ärger(1), Beta(3), beta(4), Zeta(0). Beta and
        // beta tie once case is set aside, so they keep registry order, 3 before 4.
        QTest::newRow("German: an umlaut beside its letter") << "de_DE" << names << QList<int>{5, 2, 1, 3, 4, 0};
        // Swedish sorts Ä after Z, so Ärger (index 1) moves to the end while the rest keep the
        // German order.
        QTest::newRow("Swedish: an umlaut after Z") << "sv_SE" << names << QList<int>{5, 2, 3, 4, 0, 1};
        QTest::newRow("none") << "en_US" << QStringList() << QList<int>();
    }
    void listOrder()
    {
        QFETCH(QString, locale);
        QFETCH(QStringList, names);
        ControlTable table;
        for (const QString &name : names)
            table << ControlRow{{}, "{" + name + "}", name};
        // The leading :: reaches the free function, which the slot of the same name would
        // otherwise hide.
        QTEST(::listOrder(table, QLocale(locale)), "expected");
    }

    void stripNull()
    {
        // The text is cut at the first NUL and then trimmed, so "  ab c " becomes "ab c" and "
        // rest" is dropped.
        QCOMPARE(StripNull(QString::fromLatin1("  ab c \0 rest", 13)), QStringLiteral("ab c"));
        QCOMPARE(StripNull(QStringLiteral("\tx ")), QStringLiteral("\tx")); // blanks only
        // A null string comes back null.
        QCOMPARE(StripNull(QString()), QString());
    }

    void exportReaderSkipsWhatItCannotRead()
    {
        MemoryKeyStore store;
        // A backslash at a line end carries a hex list on to the next line, as in the Named and
        // Control values. Lines after the removal header do not reach the row.
        const QString body = Classes + "{A1}]\r\n"
                             "this is no line of an export\r\n"
                             "@=\"unclosed\r\n"
                             "@=hex:4g\r\n"
                             "@=dword:123456789\r\n"
                             "@=\"first\" trailing\r\n"
                             "[HKEY_CLASSES_ROOT\\CLSID\\{broken}\r\n"
                             "; a comment\r\n" +
                             Classes + "{A1}]\r\n"
                             "\"Named\"=hex:00,01,\\\r\n  02,03\r\n"
                             "@=\"Al\\\\pha \\\"A\\\"\"\r\n"
                             "[-HKEY_CLASSES_ROOT\\CLSID\\{A1}]\r\n"
                             "@=\"after a removal\"\r\n"
                             "[HKEY_CURRENT_USER\\Environment]\r\n@=\"elsewhere\"\r\n" +
                             Classes + QString(256, 'k') + "]\r\n" + Classes +
                             "{A1}\\Control]\r\n@=hex(2):41,\\\r\n  00,42,00,00,00\r\n" + Classes +
                             "{A1}\\ProgID]\r\n@=dword:00000041\r\n";
        const RegistryExportReading reading = readRegistryExport(exportFile(body, false), store);
        QVERIFY(reading.recognised);
        // Malformed lines are counted here and reading goes on with the next line; the comment
        // line is among the lines in the body.
        QCOMPARE(reading.skippedLines, 7);
        ControlTable table;
        ListRegControls(store, table);
        QCOMPARE(rowsText(table), QStringList{"A | {A1} | Al\\pha \"A\""});
        // The continued value, read as text of the ANSI form, holds its NULs.
        const KeyStore::Handle control = store.openKey(KeyStore::ClassesRoot, "CLSID\\{A1}\\Control");
        QCOMPARE(store.defaultValue(control).value_or(QString()), QString::fromLatin1("A\0B\0\0\0", 6));
        store.closeKey(control);
        // The HKEY_CURRENT_USER section is not placed under the classes root.
        QCOMPARE(store.openKey(KeyStore::ClassesRoot, "Environment"), KeyStore::NoKey);

        MemoryKeyStore none;
        // Text passed without the framing exportFile adds is not recognised as an export, and
        // nothing is stored from it.
        QVERIFY(!readRegistryExport("[HKEY_CLASSES_ROOT\\CLSID\\{A1}]\r\n", none).recognised);
        QCOMPARE(none.openKey(KeyStore::ClassesRoot, "CLSID"), KeyStore::NoKey);
    }

    void keyStoreHandles()
    {
        MemoryKeyStore store;
        // addKey takes a path under the classes root, which is where the next line opens it.
        store.addKey("CLSID\\{A}");
        // The lookup ignores letter case in every part of the path.
        const KeyStore::Handle a = store.openKey(KeyStore::ClassesRoot, "clsid\\{a}");
        // An empty subpath opens the same key again but under a new handle, and each handle needs
        // its own close.
        const KeyStore::Handle again = store.openKey(a, QString());
        QVERIFY(a != KeyStore::NoKey && again != KeyStore::NoKey && a != again);
        // The key has neither subkeys nor a default value, so both calls return empty optionals.
        QVERIFY(!store.subkeyName(a, 0) && !store.defaultValue(a));
        store.closeKey(a);
        // A closed handle opens nothing and reads nothing; the root is never closed.
        QCOMPARE(store.openKey(a, QString()), KeyStore::NoKey);
        QCOMPARE(store.subkeyName(KeyStore::ClassesRoot, 0).value_or(QString()), QStringLiteral("CLSID"));
        store.closeKey(KeyStore::ClassesRoot);
        QCOMPARE(store.subkeyName(KeyStore::ClassesRoot, 0).value_or(QString()), QStringLiteral("CLSID"));
        store.closeKey(again);
        // The count drops to zero only because both handles, a and again, have been closed.
        QCOMPARE(store.openHandles(), 0);
    }

    void exportFolders()
    {
        QTemporaryDir dir;
        // The system and user folders copy the layout that defaultFolders builds, so the same
        // subfolder name appears under each.
        const QString system = dir.filePath("system/quorvanex/controls");
        const QString user = dir.filePath("user/quorvanex/controls");
        // A directory named like an export file must be passed over rather than read.
        QVERIFY(QDir().mkpath(system) && QDir().mkpath(user) && QDir().mkpath(user + "/folder.reg"));
        const auto write = [](const QString &path, const QByteArray &bytes) {
            QFile file(path);
            return file.open(QIODevice::WriteOnly) && file.write(bytes) == bytes.size();
        };
        const QString control = Classes + "{A1}\\Control]\r\n";
        QVERIFY(write(system + "/a.reg", exportFile(Classes + "{A1}]\r\n@=\"System\"\r\n" + control, false)));
        // The extension is matched in any letter case, so b.REG is read, while c.txt is ignored
        // and {C3} never appears.
        QVERIFY(write(system + "/b.REG", exportFile(Classes + "{B2}]\r\n" + Classes + "{B2}\\Control]\r\n", true)));
        QVERIFY(write(system + "/c.txt", exportFile(Classes + "{C3}\\Control]\r\n", false)));
        // The user folder is read later, so its a.reg default "Mine" replaces the system folder's
        // "System".
        QVERIFY(write(user + "/a.reg", exportFile(Classes + "{A1}]\r\n@=\"Mine\"\r\n", true)));
        // Too large to be read at all, though it starts well.
        QFile big(user + "/big.reg");
        QVERIFY(big.open(QIODevice::WriteOnly) && big.write(exportFile(Classes + "{D4}\\Control]\r\n", false)) > 0);
        // One byte over MaxFileSize is enough to make the whole file be skipped.
        QVERIFY(big.resize(ExportKeyStore::MaxFileSize + 1));
        big.close();

        // A folder that does not exist is passed over without failing the listing.
        ExportKeyStore store({system, user, dir.filePath("missing")});
        ControlTable table;
        ListRegControls(store, table);
        QCOMPARE(rowsText(table), (QStringList{" | {A1} | Mine", " | {B2} | "}));
        QCOMPARE(store.openHandles(), 0);

        // Without a CLSID key the table stays as it was.
        ExportKeyStore empty({dir.filePath("missing")});
        table = {{"kept", "{0}", "before"}};
        ListRegControls(empty, table);
        QCOMPARE(rowsText(table), QStringList{"kept | {0} | before"});

        qputenv("XDG_DATA_HOME", dir.filePath("user").toUtf8());
        qputenv("XDG_DATA_DIRS", (dir.filePath("system") + ":" + dir.filePath("second")).toUtf8());
        // XDG_DATA_DIRS entries come in reverse order, followed by XDG_DATA_HOME, each with the
        // same subfolder appended. The user's folder therefore comes last, where its files win.
        QCOMPARE(ExportKeyStore::defaultFolders(),
                 (QStringList{dir.filePath("second/quorvanex/controls"), system, user}));
    }

    void tag_data()
    {
        QTest::addColumn<ControlRow>("control");
        QTest::addColumn<ObjectTagOptions>("options");
        QTest::addColumn<QString>("expected");
        const ControlRow withProgId{"Lib.Alpha.1", "{AB-12}", "Alpha Control"};
        const ControlRow withoutProgId{"", "{AB-12}", "Alpha Control"};
        using O = ObjectTagOptions;
        // Default options give the multi-line CLSID form, an uppercase OBJECT element and a size
        // of 80 by 30.
        const O defaults;
        const auto with = [](auto change) {
            O options;
            change(options);
            return options;
        };

        // Each attribute sits on its own tab-indented line, and the closing " >" stays on the
        // HEIGHT line.
        QTest::newRow("defaults: six lines, CLSID without braces")
            << withProgId << defaults
            << "<OBJECT" + NL + "\tID=\"Alpha Control\"" + NL + "\tCLASSID=\"CLSID:AB-12\"" + NL + "\tWIDTH=80" + NL +
                   "\tHEIGHT=30 >" + NL + "</OBJECT>";
        QTest::newRow("one line")
            << withProgId << with([](O &o) { o.lines = false; })
            << R"(<OBJECT ID="Alpha Control" CLASSID="CLSID:AB-12" WIDTH=80 HEIGHT=30 ></OBJECT>)";
        // With tagClassId off, the ProgID form is written when the control has a ProgID.
        QTest::newRow("ProgID form")
            << withProgId << with([](O &o) { o.tagClassId = false, o.lines = false; })
            << R"(<OBJECT ID="Alpha Control" CLASSID="PROGID:Lib.Alpha.1" WIDTH=80 HEIGHT=30 ></OBJECT>)";
        // A control without a ProgID falls back to the CLSID form even when the ProgID form is
        // asked for.
        QTest::newRow("ProgID form, control without one")
            << withoutProgId << with([](O &o) { o.tagClassId = false, o.lines = false; })
            << R"(<OBJECT ID="Alpha Control" CLASSID="CLSID:AB-12" WIDTH=80 HEIGHT=30 ></OBJECT>)";
        // tagCase 1 lowercases element and attribute names, and obj off switches to an insert
        // element. Values, including quotes, ampersands and negative sizes, go out exactly as
        // given.
        QTest::newRow("lower case insert element, values untouched")
            << ControlRow{"Lib.X", "{Mixed-Case}", "Name \"&\" <x>"}
            << with([](O &o) { o.tagCase = 1, o.obj = false, o.lines = false, o.width = -5, o.height = 0; })
            << R"(<insert id="Name "&" <x>" classid="clsid:Mixed-Case" width=-5 height=0 ></insert>)";
        QTest::newRow("mixed case: each stored piece capitalised whole")
            << withProgId << with([](O &o) { o.tagCase = 2, o.tagClassId = false, o.inclCode = 1, o.lines = false; })
            << "<Object Id=\"Alpha Control\" Classid=\"progid:Lib.Alpha.1\" Width=80 Height=30 Codebase=\"http://\" "
               "></Object>";
        // CODEBASE takes its own line after HEIGHT, and the closing " >" moves with it.
        QTest::newRow("CodeBase on its own line")
            << withProgId << with([](O &o) { o.inclCode = 1, o.code = "http://x/a.cab#version=1,0"; })
            << "<OBJECT" + NL + "\tID=\"Alpha Control\"" + NL + "\tCLASSID=\"CLSID:AB-12\"" + NL + "\tWIDTH=80" + NL +
                   "\tHEIGHT=30" + NL + "\tCODEBASE=\"http://x/a.cab#version=1,0\" >" + NL + "</OBJECT>";
        // Only one brace is stripped at each end, so "{{A}}" keeps an inner pair.
        QTest::newRow("braces: only a leading and a trailing one go")
            << ControlRow{"", "{{A}}", "n"} << with([](O &o) { o.lines = false; })
            << "<OBJECT ID=\"n\" CLASSID=\"CLSID:{A}\" WIDTH=80 HEIGHT=30 ></OBJECT>";
        // Stripping needs a leading and a trailing brace, and "A}{" has neither.
        QTest::newRow("braces: a name without them stays")
            << ControlRow{"", "A}{", "n"} << with([](O &o) { o.lines = false; })
            << "<OBJECT ID=\"n\" CLASSID=\"CLSID:A}{\" WIDTH=80 HEIGHT=30 ></OBJECT>";
    }
    void tag()
    {
        QFETCH(ControlRow, control);
        QFETCH(ObjectTagOptions, options);
        QTEST(objectTag(control, options), "expected");
    }

    void applyCase()
    {
        // Mode 0 makes the whole text uppercase.
        QCOMPARE(ApplyCase("cOdeBase=\"", 0), QStringLiteral("CODEBASE=\""));
        QCOMPARE(ApplyCase("cOdeBase=\"", 1), QStringLiteral("codebase=\""));
        // Mode 2 capitalises the first letter and lowercases the rest.
        QCOMPARE(ApplyCase("cOdeBase=\"", 2), QStringLiteral("Codebase=\""));
        // Any other mode, and any empty input, gives an empty string.
        QCOMPARE(ApplyCase("word", 3), QString());
        QCOMPARE(ApplyCase(QString(), 2), QString());
    }

    void blockAndPreview()
    {
        const ControlTable table{{"", "{1}", "One"}, {"", "{2}", "Two"}};
        ObjectTagOptions options;
        options.lines = false;
        const QString one = R"(<OBJECT ID="One" CLASSID="CLSID:1" WIDTH=80 HEIGHT=30 ></OBJECT>)";
        const QString two = R"(<OBJECT ID="Two" CLASSID="CLSID:2" WIDTH=80 HEIGHT=30 ></OBJECT>)";
        const QString begin = "<!-- Begin Object Tag -->" + NL;
        const QString end = "<!--End Object Tag -->";
        // An empty selection still writes both markers, with CR LF only after the opening one.
        QCOMPARE(objectTagBlock({}, options), begin + end);
        QCOMPARE(objectTagBlock({table[1]}, options), begin + two + NL + end);
        // Tags follow the order of the given rows rather than the table's order, and each tag is
        // followed by CR LF.
        QCOMPARE(objectTagBlock({table[1], table[0]}, options), begin + two + NL + one + NL + end);

        // The preview is the single tag for the row at the given index.
        QCOMPARE(objectTagPreview(table, 1, options), two);
        // Index -1 falls back to the first row.
        QCOMPARE(objectTagPreview(table, -1, options), one);
        // An empty table gives a message instead of a tag.
        QCOMPARE(objectTagPreview({}, -1, options), QStringLiteral("No controls registered."));
    }

    void dimension_data()
    {
        QTest::addColumn<QString>("typed");
        QTest::addColumn<int>("value");
        QTest::newRow("empty") << "" << 0;
        QTest::newRow("letters") << "wide" << 0;
        // Leading digits are read and whatever follows is ignored, while text with no number gives
        // 0.
        QTest::newRow("digits then letters") << "120px" << 120;
        QTest::newRow("leading blanks") << "  64" << 64;
        QTest::newRow("negative") << "-5" << -5;
        // Halves round to the even neighbour, so 2.5 gives 2 and 3.5 gives 4.
        QTest::newRow("half to even, down") << "2.5" << 2;
        QTest::newRow("half to even, up") << "3.5" << 4;
        // Results are clamped to the range from -32768 to 32767.
        QTest::newRow("beyond the top") << "99999" << 32767;
        QTest::newRow("beyond the bottom") << "-40000" << -32768;
    }
    void dimension()
    {
        QFETCH(QString, typed);
        // The result is cast to int so it matches the int column.
        QTEST(int(objectTagDimension(typed)), "value");
    }

    void storedOptions()
    {
        QTemporaryDir dir;
        SettingsStore store(dir.path());
        // An empty settings folder loads the default options.
        QCOMPARE(loadObjectTagOptions(store), ObjectTagOptions{});

        ObjectTagOptions changed;
        changed.tagClassId = false;
        changed.obj = false;
        changed.tagCase = 2;
        changed.lines = false;
        changed.width = -7;
        changed.height = 300;
        changed.inclCode = 1;
        changed.code = "http://host/x.cab";
        QVERIFY(saveObjectTagOptions(store, changed));
        // A second store over the same folder shows that the values were written to disk and not
        // only kept in memory.
        SettingsStore reread(dir.path());
        QCOMPARE(loadObjectTagOptions(reread), changed);
        // The lambda reads the raw stored text, and "?" marks a key that is missing.
        const auto stored = [&reread](const char *key) { return reread.read("QuorvaneX", "Options", key, "?"); };
        // Flags are stored as "False" or "True" and numbers as decimal text.
        QCOMPARE(stored("TagClassID"), QStringLiteral("False"));
        QCOMPARE(stored("Obj"), QStringLiteral("False"));
        QCOMPARE(stored("TagCase"), QStringLiteral("2"));
        QCOMPARE(stored("Lines"), QStringLiteral("False"));
        QCOMPARE(stored("Width"), QStringLiteral("-7"));
        QCOMPARE(stored("Height"), QStringLiteral("300"));
        QCOMPARE(stored("InclCode"), QStringLiteral("1"));
        QCOMPARE(stored("Code"), QStringLiteral("http://host/x.cab"));

        // Values that are not what their option holds.
        const struct { const char *key, *text; } odd[] = {
            {"TagClassID", "perhaps"}, {"Obj", "0"},     {"TagCase", "7"},    {"Lines", "true"},
            {"Width", "99999"},        {"Height", "x"}, {"InclCode", "-3"},
        };
        for (const auto &value : odd)
            store.write("QuorvaneX", "Options", value.key, value.text);
        // An unreadable flag falls back to its default of true. "0" reads as false, an
        // out-of-range case becomes 0, a too-large width is clamped, and an unreadable height
        // falls back to 30.
        const ObjectTagOptions read = loadObjectTagOptions(store);
        QCOMPARE(read.tagClassId, true);
        QCOMPARE(read.obj, false);
        QCOMPARE(int(read.tagCase), 0);
        QCOMPARE(read.lines, true);
        QCOMPARE(int(read.width), 32767);
        QCOMPARE(int(read.height), 30);
        QCOMPARE(int(read.inclCode), 1);
    }
};

// QTEST_GUILESS_MAIN supplies main with a QCoreApplication. The moc include is needed because
// Q_OBJECT sits in this .cpp file.
QTEST_GUILESS_MAIN(TstObjectTags)
#include "tst_objecttags.moc"
