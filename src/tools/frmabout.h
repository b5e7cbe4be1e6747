#pragma once

#include <QDialog>

class QLabel;
class QPlainTextEdit;
class QPushButton;

// The about box: the product and its version, the maker and its web page, the warranty
// disclaimer, the credits of the DTDs the program ships and a short report on the system.
class frmAbout : public QDialog
{
    Q_OBJECT

public:
    explicit frmAbout(QWidget *parent = nullptr);

    // The maker's web page, which Label5 opens.
    static QString makerAddress();

    QLabel *Label1 = nullptr; // product
    QLabel *Label3 = nullptr; // version
    QLabel *Label2 = nullptr; // maker
    QLabel *Label4 = nullptr; // trademarks
    QLabel *Label5 = nullptr; // the maker's web page
    QLabel *lblDisclaimer = nullptr;
    QPlainTextEdit *Text3 = nullptr; // DTD credits
    QPlainTextEdit *Text2 = nullptr; // system report
    QPushButton *Command1 = nullptr; // OK
};
