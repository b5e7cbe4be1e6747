#pragma once

#include <QDialog>

class QGroupBox;
class QLabel;
class QPushButton;
class QScrollBar;

// The properties of one site file: name, size, date and attributes; a scrollable preview
// with the size in pixels for a web picture; Play for a sound or video file.
class propform : public QDialog
{
    Q_OBJECT

public:
    propform(const QString &folder, const QString &name, QWidget *parent = nullptr);

    QString filePath() const { return m_path; }

    QGroupBox *Frame1 = nullptr;
    QLabel *Label4 = nullptr;   // name
    QLabel *Label5 = nullptr;   // size
    QLabel *Label6 = nullptr;   // date
    QLabel *lblattrib = nullptr;
    QWidget *Picture1 = nullptr; // the preview's viewport
    QLabel *Image1 = nullptr;    // the picture at its own size, inside Picture1
    QScrollBar *HScroll1 = nullptr;
    QScrollBar *VScroll1 = nullptr;
    QLabel *Label7 = nullptr;   // width
    QLabel *Label8 = nullptr;   // height
    QLabel *Label9 = nullptr;   // "Not A Web Image"
    QPushButton *cmdPlaySound = nullptr;
    QPushButton *Command1 = nullptr;

    static constexpr int ViewportWidth = 320;
    static constexpr int ViewportHeight = 240;

private:
    void showPicture();
    void play();
    void movePicture();

    QString m_path;
};
