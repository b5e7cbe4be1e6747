#include "support/testenvironment.h"

#include "platform/settingkeys.h"
#include "platform/settingsstore.h"

#include <QDir>
#include <QTest>

// Every setting's default from an empty store, its value form, and the whole-store
// operations.
class TstSettingKeys : public QObject
{
    Q_OBJECT

    TestSettings m_settings;

private slots:
    void init() { TestSettings::clear(); }

    static const std::vector<std::pair<SettingKey, QString>> &defaults()
    {
        static const std::vector<std::pair<SettingKey, QString>> rows = {
            {Keys::Fontsize, "8.5"}, {Keys::Fontname, "Courier New"}, {Keys::RefreshRate, "7"},
            {Keys::WordWrap, "0"}, {Keys::AutoTab, "1"}, {Keys::PopupTag, "1"}, {Keys::VerticalMain, "True"},
            {Keys::EditPercent, "50"}, {Keys::Tables, "8388736"}, {Keys::Frames, "192"}, {Keys::Links, "8388608"},
            {Keys::Comments, "8421504"}, {Keys::Other, "32768"}, {Keys::AspColor, "6776628"}, {Keys::ForeColor, "0"},
            {Keys::BackColor, "16777215"}, {Keys::OnOff, "False"}, {Keys::AspBold, "1"}, {Keys::DtdXhtml, "0"},
            {Keys::DtdSmil, "1"}, {Keys::DtdSvg, "0"}, {Keys::DtdOpen, "1"}, {Keys::DtdWml, "0"}, {Keys::DtdX3d, "0"},
            {Keys::AutoQuote, "0"}, {Keys::AutoEmptySlash, "1"}, {Keys::AutoCase, "1"}, {Keys::FtpUrl, ""},
            {Keys::FtpUserName, ""}, {Keys::FtpPassword, ""}, {Keys::ShowStart, "yes"}, {Keys::WindowState, "2"},
            {Keys::WindowTop, "50"}, {Keys::WindowLeft, "50"}, {Keys::WindowWidth, "600"}, {Keys::WindowHeight, "400"},
            {Keys::ToolbarShown, "True"}, {Keys::SitePaneShown, "True"}, {Keys::ColorBarShown, "True"},
            {Keys::CustomBarShown, "True"}, {Keys::SitePaneHeight, "2600"}, {Keys::FontCount, "-1"},
            {Keys::RegAdded, "False"}, {Keys::UseIE, ""}, {Keys::browser(2), "None"},
            {Keys::customCaption(3), "Custom4"}, {Keys::customText(5), ""}, {Keys::recentFile(3), ""},
            {Keys::siteDrive(), QDir::homePath()}, {Keys::siteDirectory(), QDir::homePath()},
            {Keys::siteFilePath(), QDir::homePath()}, {Keys::AgendaRows, "1"}, {Keys::agendaDate(4), ""},
            {Keys::agendaText(4), ""}, {Keys::PhoneCount, "0"}, {Keys::phoneEntry(2), ""},
            {Keys::FavouriteCount, "0"}, {Keys::favouriteEntry(2), ""},
        };
        return rows;
    }

    void defaultsOfAnEmptyStore_data()
    {
        QTest::addColumn<int>("row");
        for (int i = 0; i < int(defaults().size()); ++i) {
            const SettingKey &key = defaults()[i].first;
            QTest::addRow("%s %s %s", qPrintable(key.app), qPrintable(key.section), qPrintable(key.key)) << i;
        }
    }

    void defaultsOfAnEmptyStore()
    {
        QFETCH(int, row);
        const auto &[key, text] = defaults()[row];
        QCOMPARE(key.read(), text);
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
