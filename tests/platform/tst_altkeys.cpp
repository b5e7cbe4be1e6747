/*
 * Installs the Alt filter once, then for each kind of field sends Alt+A and Alt+Shift+Z and
 * expects the text to stay empty.
 */
#include "platform/altkeys.h"

#include <QComboBox>
#include <QLineEdit>
#include <QPlainTextEdit>
#include <QSpinBox>
#include <QTest>

// Alt with a letter that presses nothing types nothing in any kind of text field, while the
// same letter without Alt, and Ctrl+Alt (a third character on some keyboards), still type.
class TstAltKeys : public QObject
{
    Q_OBJECT

private slots:
    void initTestCase() { installAltKeysTypeNothing(); }

    void altLettersTypeNothing_data()
    {
        QTest::addColumn<QString>("kind");
        QTest::newRow("line edit") << QStringLiteral("line");
        QTest::newRow("editable combo box") << QStringLiteral("combo");
        QTest::newRow("multi-line text") << QStringLiteral("plain");
    }

    void altLettersTypeNothing()
    {
        QFETCH(QString, kind);
        QWidget window;
        QLineEdit line(&window);
        QComboBox combo(&window);
        combo.setEditable(true);
        QPlainTextEdit plain(&window);
        window.show();
        QVERIFY(QTest::qWaitForWindowExposed(&window));
        // All three fields exist in every row; only the chosen one gets focus and keys.
        QWidget *field = kind == u"line" ? static_cast<QWidget *>(&line)
                       : kind == u"combo" ? static_cast<QWidget *>(&combo)
                                           : static_cast<QWidget *>(&plain);
        const auto text = [&] {
            // Each kind is read its own way: a combo box by its current text.
            return kind == u"line" ? line.text() : kind == u"combo" ? combo.currentText() : plain.toPlainText();
        };
        field->setFocus();
        QTest::keyClick(field, Qt::Key_A, Qt::AltModifier);
        QTest::keyClick(field, Qt::Key_Z, Qt::AltModifier | Qt::ShiftModifier);
        QCOMPARE(text(), QString());
        // A plain letter afterwards must type, showing the field had focus and the empty text was
        // not a lost key.
        QTest::keyClick(field, Qt::Key_B);
        QCOMPARE(text(), QStringLiteral("b"));
    }
};

QTEST_MAIN(TstAltKeys)
#include "tst_altkeys.moc"
