/*
 * Tests the lookup of accessory programs in a temporary directory given as the only search path. A
 * file counts only when it is executable, so gnome-calculator is passed over, and the calculator
 * lookup returns kcalc's path although xcalc also qualifies. A program that is not found gives an
 * empty QString.
 */
#include "shell/accessories.h"

#include <QFile>
#include <QTemporaryDir>
#include <QTest>

// Finding the desktop program that does an accessory's job.
class TstAccessories : public QObject
{
    Q_OBJECT

private slots:
    void findsTheFirstInstalledProgram()
    {
        QTemporaryDir dir;
        const auto makeFile = [&](const QString &name, bool executable) {
            QFile file(dir.filePath(name));
            QVERIFY(file.open(QIODevice::WriteOnly));
            file.write("#!/bin/sh\n");
            file.setPermissions(executable ? QFile::ReadOwner | QFile::WriteOwner | QFile::ExeOwner
                                           : QFile::ReadOwner | QFile::WriteOwner);
        };
        makeFile("kcalc", true);
        makeFile("gnome-calculator", false); // there, but not a program
        makeFile("xcalc", true);
        QCOMPARE(accessoryProgram(Accessory::Calculator, {dir.path()}), dir.filePath("kcalc"));
        QCOMPARE(accessoryProgram(Accessory::CharacterMap, {dir.path()}), QString());
        QCOMPARE(findProgram({"nothing-here"}, {dir.path()}), QString());
    }
};

QTEST_GUILESS_MAIN(TstAccessories)
#include "tst_accessories.moc"
