/*
 * Runs the main window: it sets up the widgets, connects their signals to handlers, loads the
 * default word list and then serves searches and language choices. Memo1 holds the loaded list and
 * Memo2 the search result; both lie in one grid cell, so the handlers show one and hide the other.
 * A search reads Memo1 and fills Memo2, while a language command renames Label1 and has
 * LoadPairList fill Memo1 with the help of BFH1. Handlers connected here run inside Guarded, so an
 * exception ends in an error box instead of reaching Qt's event loop.
 */
#include "app/Unit1.h"

#include "app/Unit2.h"
#include "app/button_keys.h"
#include "app/error_box.h"
#include "app/line_edit_events.h"
#include "app/load_cycle.h"
#include "app/memo/memo_search.h"
#include "app/memo_rules.h"
#include "app/window_rules.h"

#include <QGridLayout>

namespace quorvel {

TForm1* Form1 = nullptr;

namespace {
constexpr QSize kClientSize{412, 387};
constexpr int kFocusDelayMs = 1000;
} // namespace

TForm1::TForm1(QWidget* parent) : QMainWindow(parent) {
    setupUi(this);
    ApplyPixelFonts(this);
    KeepFixedClientSize(this, kClientSize);
    // Settings of the memos that the form description cannot carry.
    Memo1->SetReadOnly(true);
    Memo1->SetText(QStringLiteral("Memo1"));
    Memo2->SetHideSelection(false);
    SelectAllOnFocusEntry(Edit1);
    Label1->adjustSize();
    // For screen readers: the pair's name tells what the list view holds.
    Memo1->SetDescribedBy(Label1);
    ClickOnEnter(Button1);
    ClickOnEnter(Button2);

    Timer1.setObjectName(QStringLiteral("Timer1"));
    // Timer1 is a member and a child at once. Members are destroyed before the QObject base
    // deletes its children, and Timer1 then leaves the child list, so it is not deleted twice.
    Timer1.setParent(this);
    ConnectHandlers();
    ArmOneShot(Timer1, kFocusDelayMs);

    // Runs last, as it needs the widgets from setupUi. An exception leaving a constructor would
    // undo the whole window; Guarded stops it here, so the object is completed even when the list
    // fails to load.
    Guarded([this] { FormCreate(this); });
}

TForm1::~TForm1() {
    // Destroying another TForm1 must not clear a pointer that leads to a window still in use.
    if (Form1 == this)
        Form1 = nullptr;
}

void TForm1::ConnectHandlers() {
    connect(Button1, &QPushButton::clicked, this, [this] { Guarded([this] { Button1Click(Button1); }); });
    connect(Button2, &QPushButton::clicked, this, [this] { Guarded([this] { Button2Click(Button2); }); });
    // Edit1 becomes the parent of the new object and deletes it. KeyPress is emitted before Edit1
    // handles the key.
    connect(new KeyPressEvents(Edit1), &KeyPressEvents::KeyPress, this,
            [this](QChar key) { Guarded([this, key] { Edit1KeyPress(Edit1, key); }); });
    connect(Memo1, &TMemo::Click, this, [this] { Guarded([this] { Memo1Click(Memo1); }); });
    connect(Memo1, &TMemo::KeyDown, this, [this](int key, Qt::KeyboardModifiers shift) {
        Guarded([=, this] { Memo1keyDown(Memo1, key, shift); });
    });
    connect(Memo2, &TMemo::Click, this, [this] { Guarded([this] { Memo2Click(Memo2); }); });
    connect(Memo2, &TMemo::KeyDown, this, [this](int key, Qt::KeyboardModifiers shift) {
        Guarded([=, this] { Memo2KeyDown(Memo2, key, shift); });
    });
    connect(Help1, &QAction::triggered, this, [this] { Guarded([this] { Help1Click(Help1); }); });
    connect(Quit1, &QAction::triggered, this, [this] { Guarded([this] { Quit1Click(Quit1); }); });
    connect(&Timer1, &QTimer::timeout, this, [this] { Guarded([this] { Timer1Timer(&Timer1); }); });

    const struct {
        QAction* item;
        void (TForm1::*handler)(QObject*);
    } pairCommands[] = {
        {EnglishSpanish1, &TForm1::EnglishSpanish1Click},
        {EnlishFrench1, &TForm1::EnlishFrench1Click},
        {EnglishtailianI1, &TForm1::EnglishtailianI1Click},
        {EnglishGerman1, &TForm1::EnglishGerman1Click},
        {EnglishSwedish1, &TForm1::EnglishSwedish1Click},
        {EnglishNorwegian1, &TForm1::EnglishNorwegian1Click},
        {EnglishDanish1, &TForm1::EnglishDanish1Click},
        {EnglishFinnish1, &TForm1::EnglishFinnish1Click},
        {EnglishCzech1, &TForm1::EnglishCzech1Click},
        {Englishdutch1, &TForm1::Englishdutch1Click},
    };
    for (const auto& command : pairCommands) {
        // The lambda copies its row, because pairCommands is a local array that is gone by the
        // time a command is triggered.
        connect(command.item, &QAction::triggered, this,
                [this, command] { Guarded([this, command] { (this->*command.handler)(command.item); }); });
    }
}

void TForm1::FormCreate(QObject*) {
    // Both memos fill Panel3, one on top of the other; the list view shows first.
    auto* fill = new QGridLayout(Panel3);
    // A layout's default margins would leave an empty border between Panel3 and the memos.
    fill->setContentsMargins(0, 0, 0, 0);
    fill->addWidget(Memo1, 0, 0);
    fill->addWidget(Memo2, 0, 0);
    Memo2->hide();
    // Label1 names the default pair from the start.
    LoadPairList(BFH1, *Memo1, kDefaultPair);
}

void TForm1::Button1Click(QObject*) {
    Memo1->hide();
    Memo2->show();
    Memo2->Clear();
    // Takes the focus away from Edit1 for a moment. If Edit1 kept it, as after Enter in the search
    // box, the last setFocus would cause no FocusIn event and the old term would stay unselected.
    Memo2->setFocus();

    SearchMemo(*Memo1, Edit1->text(), *Memo2);

    Memo2->SetSelStart(0);
    Memo2->SetSelLength(0);
    Memo2->ScrollCaretIntoView();
    // Coming from Memo2, the search box selects its text: the next word replaces the term.
    Edit1->setFocus();
}

void TForm1::Button2Click(QObject*) {
    Edit1->setText(QString());
    // Nothing is loaded again here: Button1Click only hid Memo1 to make room for the result.
    Memo1->show();
    Memo2->hide(); // keeps its lines until the next search
    Edit1->setFocus();
}

void TForm1::Edit1KeyPress(QObject*, QChar Key) {
    // Enter arrives as a carriage return. Going through click() starts the search by the same
    // guarded connection as a mouse click.
    if (Key == u'\r')
        Button1->click();
    Edit1->setFocus();
}

void TForm1::Memo1Click(QObject*) { CancelSelection(*Memo1); }

void TForm1::Memo1keyDown(QObject*, int, Qt::KeyboardModifiers) { CancelSelection(*Memo1); }

void TForm1::Memo2Click(QObject*) { CancelSelection(*Memo2); }

void TForm1::Memo2KeyDown(QObject*, int, Qt::KeyboardModifiers) { CancelSelection(*Memo2); }

void TForm1::Help1Click(QObject*) {
    // Form2 is null once the help window has been destroyed; the command then does nothing.
    // Otherwise exec() returns only after the dialog is closed.
    if (Form2)
        Form2->exec();
}

void TForm1::Quit1Click(QObject*) { QuitProgram(); }

void TForm1::Timer1Timer(QObject*) {
    // Stopped first, so no later timeout can pull the focus back to Edit1 while the user works
    // elsewhere.
    Timer1.stop();
    // Before the window is first shown (a start-up error box held open) the search
    // box cannot take the focus yet; it then gets it as soon as the window opens.
    Edit1->setFocus();
}

void TForm1::ChoosePair(const LanguagePair& pair) {
    // The caption is a string_view, which promises no closing zero, so its length is passed along.
    Label1->setText(QString::fromUtf8(pair.labelCaption.data(), qsizetype(pair.labelCaption.size())));
    Label1->adjustSize();
    // Which memo is visible does not change: during a search result the new list goes into the
    // hidden Memo1.
    LoadPairList(BFH1, *Memo1, pair);
}

void TForm1::EnglishSpanish1Click(QObject*) { ChoosePair(PairOfMenuItem("EnglishSpanish1")); }
// The literal must equal the table's menuItem letter for letter, odd spelling included:
// "EnlishFrench1" gives kLanguagePairs[1], while a corrected spelling would raise
// std::out_of_range.
void TForm1::EnlishFrench1Click(QObject*) { ChoosePair(PairOfMenuItem("EnlishFrench1")); }
void TForm1::EnglishtailianI1Click(QObject*) { ChoosePair(PairOfMenuItem("EnglishtailianI1")); }
void TForm1::EnglishGerman1Click(QObject*) { ChoosePair(PairOfMenuItem("EnglishGerman1")); }
void TForm1::EnglishSwedish1Click(QObject*) { ChoosePair(PairOfMenuItem("EnglishSwedish1")); }
void TForm1::EnglishNorwegian1Click(QObject*) { ChoosePair(PairOfMenuItem("EnglishNorwegian1")); }
void TForm1::EnglishDanish1Click(QObject*) { ChoosePair(PairOfMenuItem("EnglishDanish1")); }
void TForm1::EnglishFinnish1Click(QObject*) { ChoosePair(PairOfMenuItem("EnglishFinnish1")); }
void TForm1::EnglishCzech1Click(QObject*) { ChoosePair(PairOfMenuItem("EnglishCzech1")); }
void TForm1::Englishdutch1Click(QObject*) { ChoosePair(PairOfMenuItem("Englishdutch1")); }

} // namespace quorvel
