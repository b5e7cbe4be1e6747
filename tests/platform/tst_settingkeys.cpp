#include "support/testenvironment.h"

#include "platform/settingkeys.h"
#include "platform/settingsstore.h"

#include <QDir>
#include <QTest>

Q_DECLARE_METATYPE(SettingKey)

// Every setting's default from an empty store, its value form, and the whole-store
// operations.
class TstSettingKeys : public QObject
{
    Q_OBJECT

    TestSettings m_settings;

private slots:
    void init() { TestSettings::clear(); }

    // The defaults that are worked out rather than written down: numbered keys count from
    // their number, the site folders start at home; reading any of them stores nothing.
    void defaultsOfAnEmptyStore_data()
    {
        QTest::addColumn<SettingKey>("key");
        QTest::addColumn<QString>("text");
        QTest::newRow("first custom caption") << Keys::customCaption(0) << "Custom1";
        QTest::newRow("fourth custom caption") << Keys::customCaption(3) << "Custom4";
        QTest::newRow("custom text") << Keys::customText(5) << "";
        QTest::newRow("third browser") << Keys::browser(2) << "None";
        QTest::newRow("recent file") << Keys::recentFile(3) << "";
        QTest::newRow("agenda date") << Keys::agendaDate(4) << "";
        QTest::newRow("site drive") << Keys::siteDrive() << QDir::homePath();
        QTest::newRow("site folder") << Keys::siteDirectory() << QDir::homePath();
        QTest::newRow("site file list") << Keys::siteFilePath() << QDir::homePath();
        QTest::newRow("font size, with a point") << Keys::Fontsize << "8.5";
        QTest::newRow("document kind not yet asked") << Keys::UseIE << "";
    }
    void defaultsOfAnEmptyStore()
    {
        QFETCH(SettingKey, key);
        QTEST(key.read(), "text");
        QVERIFY(!key.isStored());
    }

    void valueForms_data()
    {
        QTest::addColumn<QString>("stored");
        QTest::addColumn<double>("number");    // as Fontsize reads it
        QTest::addColumn<int>("whole");        // as WindowState reads it
        QTest::addColumn<bool>("truth");       // as OnOff reads it
        QTest::addColumn<bool>("checked");     // as WordWrap reads it
        QTest::addColumn<uint>("color");       // as BackColor reads it

        const uint white = 16777215;
        QTest::newRow("absent") << QString() << 8.5 << 2 << false << false << white;
        QTest::newRow("10 pt") << "10 pt" << 10.0 << 2 << false << false << 10u;
        QTest::newRow("2.5") << "2.5" << 2.5 << 2 << true << false << 3u;
        QTest::newRow("x") << "x" << 8.5 << 2 << false << false << white;
        QTest::newRow("1") << "1" << 1.0 << 1 << true << true << 1u;
        QTest::newRow("1.0") << "1.0" << 1.0 << 1 << true << true << 1u;
        QTest::newRow("TRUE") << "TRUE" << 8.5 << 2 << true << false << white;
        QTest::newRow("0") << "0" << 0.0 << 0 << false << false << 0u;
        // Colours edited beyond the 24 bits fall back to the default, not to wrapped bits.
        QTest::newRow("-1") << "-1" << -1.0 << -1 << true << false << white;
        QTest::newRow("16777471") << "16777471" << 16777471.0 << 16777471 << true << false << white;
        QTest::newRow("1e20") << "100000000000000000000" << 1e20 << 2 << true << false << white;
    }

    void valueForms()
    {
        QFETCH(QString, stored);
        if (!stored.isNull()) {
            for (const SettingKey &key : {Keys::Fontsize, Keys::WindowState, Keys::OnOff, Keys::WordWrap, Keys::BackColor})
                key.write(stored);
        }
        QTEST(Keys::Fontsize.number(), "number");
        QTEST(Keys::WindowState.whole(), "whole");
        QTEST(Keys::OnOff.truth(), "truth");
        QTEST(Keys::WordWrap.checked(), "checked");
        QTEST(uint(Keys::BackColor.color()), "color");
    }

    void listsFollowTheCountRule()
    {
        QCOMPARE(Keys::Graphics.read(), QStringList({".bmp", ".jpg", ".gif", ".png", ".wrl"}));
        QVERIFY(Keys::CustomTags.read().isEmpty());
        QVERIFY(Keys::Graphics.write({".a", ".b", ".c", ".d", ".e"}));
        QVERIFY(Keys::Graphics.write({".x", ".y", ".z"}));
        QCOMPARE(Keys::Graphics.read(), QStringList({".x", ".y", ".z"}));
        // Keys left from the longer list stay in the store, unread.
        QCOMPARE(SettingsStore::instance().read("QuorvaneX", "Graphics", "4", ""), QStringLiteral(".e"));
        Keys::Graphics.write({});
        QVERIFY(Keys::Graphics.read().isEmpty());
    }

    void deletingSectionsAndApplications()
    {
        SettingsStore &store = SettingsStore::instance();
        Keys::Fontsize.write("12");
        Keys::Tables.write("1");
        Keys::WindowState.write("0");
        QVERIFY(store.deleteSection("QuorvaneX", "colors"));
        QCOMPARE(Keys::Tables.read(), QStringLiteral("8388736"));
        QCOMPARE(Keys::Fontsize.read(), QStringLiteral("12"));
        QVERIFY(store.deleteApplication("QuorvaneX"));
        QCOMPARE(Keys::Fontsize.read(), QStringLiteral("8.5"));
        QCOMPARE(Keys::WindowState.read(), QStringLiteral("0")); // "QX" is untouched
        QVERIFY(!store.deleteApplication("QuorvaneX"));          // absent now: a failure
    }
};

QTEST_MAIN(TstSettingKeys)
#include "tst_settingkeys.moc"
