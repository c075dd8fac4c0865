// The main window: language menu, search box, list view and result view.
#pragma once

#include "app/language_menu.h"
#include "bfh/TBFH.h"
#include "ui_Unit1.h"

#include <QChar>
#include <QMainWindow>
#include <QTimer>

namespace quorvel {

class TForm1 : public QMainWindow, public Ui::TForm1 {
    Q_OBJECT

public:
    // Builds the window, arms Timer1 and runs FormCreate, which loads the default
    // pair; an exception there is shown before the window opens.
    explicit TForm1(QWidget* parent = nullptr);
    ~TForm1() override;

    // The one container component of the program: normal mode, container names
    // taken from the text files, no keyword.
    TBFH BFH1;
    // Moves the focus to the search box once, a second after start.
    QTimer Timer1;

    // Handlers. Sender is the component that raised the event; none uses it.
    void FormCreate(QObject* Sender);
    void Button1Click(QObject* Sender);
    void Button2Click(QObject* Sender);
    void Edit1KeyPress(QObject* Sender, QChar Key);
    void Memo1Click(QObject* Sender);
    void Memo1keyDown(QObject* Sender, int Key, Qt::KeyboardModifiers Shift);
    void Memo2Click(QObject* Sender);
    void Memo2KeyDown(QObject* Sender, int Key, Qt::KeyboardModifiers Shift);
    void Help1Click(QObject* Sender);
    void Quit1Click(QObject* Sender);
    void Timer1Timer(QObject* Sender);

    void EnglishSpanish1Click(QObject* Sender);
    void EnlishFrench1Click(QObject* Sender);
    void EnglishtailianI1Click(QObject* Sender);
    void EnglishGerman1Click(QObject* Sender);
    void EnglishSwedish1Click(QObject* Sender);
    void EnglishNorwegian1Click(QObject* Sender);
    void EnglishDanish1Click(QObject* Sender);
    void EnglishFinnish1Click(QObject* Sender);
    void EnglishCzech1Click(QObject* Sender);
    void Englishdutch1Click(QObject* Sender);

private:
    void ConnectHandlers();
    // A language menu command: name the pair, then load its list.
    void ChoosePair(const LanguagePair& pair);
};

// The main window, while it exists.
extern TForm1* Form1;

} // namespace quorvel
