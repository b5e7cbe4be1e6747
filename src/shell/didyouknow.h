#pragma once

#include <QDialog>
#include <QRandomGenerator>
#include <QStringList>

class QCheckBox;
class QLabel;
class QListWidget;
class QPushButton;

// The tips, in their order.
const QStringList &tipTexts();

// The tip a draw r from [0, 1) picks among count tips: the whole part of r x count, never
// outside 0 to count - 1.
int tipIndex(double r, int count);

// "Did You Know?": one tip about the editor, picked at random, and two ways to start
// working, a new document or an existing page. It is left through those two buttons; each
// closes the dialog before its action starts. The check box switches the tips at start-up
// on and off at once.
class Didyouknow : public QDialog
{
    Q_OBJECT

public:
    explicit Didyouknow(QWidget *parent = nullptr);
    ~Didyouknow() override;

    // The index of the tip shown.
    int tipShown() const { return m_tip; }
    void showRandomTip();

    QListWidget *List1 = nullptr; // the tips, hidden
    QLabel *Label1 = nullptr;
    QLabel *Label2 = nullptr;     // the tip shown
    QLabel *Picture1 = nullptr;
    QLabel *Picture2 = nullptr;
    QPushButton *Command2 = nullptr; // "&Next Tip"
    QPushButton *Command3 = nullptr; // "&Create A New Document"
    QPushButton *Command5 = nullptr; // "&Open an Existing Webpage"
    QCheckBox *Check1 = nullptr;     // "Show me at startup"

signals:
    void newDocumentChosen();
    void openPageChosen();

protected:
    // Only the two action buttons leave the dialog, not Escape.
    void keyPressEvent(QKeyEvent *event) override;

private:
    QRandomGenerator m_random;
    int m_tip = 0;
};
