#include "shell/MainWindow.h"

#include <QApplication>
#include <QCloseEvent>
#include <QGroupBox>
#include <QKeyEvent>
#include <QLabel>
#include <QMouseEvent>
#include <QScreen>
#include <QTimer>
#include <QToolButton>
#include <functional>

#include "browser/ResultsWindow.h"
#include "checker/CheckerWindow.h"
#include "common/Clock.h"
#include "common/GreekFormat.h"
#include "common/Prompter.h"
#include "common/Twips.h"
#include "printing/PrintWindow.h"
#include "printing/QtPrinter.h"
#include "recent/RecentDrawsPanel.h"
#include "settings/SettingsWindow.h"
#include "shell/MenuPanel.h"
#include "stats/DelayWindow.h"
#include "stats/RepeatWindow.h"
#include "store/Database.h"
#include "store/Settings.h"
#include "sync/SyncPanel.h"
#include "sync/UpdateRecord.h"
#include "systems/SystemsWindow.h"
#include "ticket/BoardsPanel.h"
#include "ticket/InfoPanel.h"
#include "ticket/TicketBuilder.h"
#include "ticket/TicketControls.h"
#include "widgets/Looks.h"

namespace {

// The corner image without a picture: a click on its uncovered part shows or hides the raw list
// of saved columns.
class CornerImage : public QWidget {
public:
    CornerImage(QWidget* parent, std::function<void()> onClick)
        : QWidget(parent), m_onClick(std::move(onClick)) {
        setObjectName(QStringLiteral("Image2"));
        setGeometry(TwRect(0, 0, 735, 735));
    }

protected:
    void mousePressEvent(QMouseEvent* e) override {
        e->accept();
        m_onClick();
    }

private:
    std::function<void()> m_onClick;
};

// The client area inside the 12555 x 9960 outer size of the window.
constexpr int kClientWidth = 12465;
constexpr int kClientHeight = 9690;
}  // namespace

MainWindow::MainWindow(Database& db, const Clock& clock, RandomSource& random, Prompter& prompter,
                       MainWindowOptions options, QWidget* parent)
    : QWidget(parent, Qt::Window | Qt::CustomizeWindowHint | Qt::WindowTitleHint |
                          Qt::WindowCloseButtonHint | Qt::MSWindowsFixedSizeDialogHint),
      m_db(db),
      m_clock(clock),
      m_random(random),
      m_prompter(prompter),
      m_options(std::move(options)) {
    setObjectName(QStringLiteral("Form1"));
    setWindowTitle(QStringLiteral("Numvio Ver.1.07"));
    setWindowIcon(looks::Icon(looks::Picture::Program, 64));
    setFixedSize(Tw(kClientWidth), Tw(kClientHeight));
    setFont(looks::Tahoma(9));
    looks::Paint(this, QColor(192, 255, 192));
    if (QScreen* s = screen()) move(s->availableGeometry().center() - rect().center());

    new CornerImage(this, [this] {
        if (auto* list = findChild<QWidget*>(QStringLiteral("List1")))
            list->setVisible(!list->isVisible());
    });

    m_boardsPanel = new BoardsPanel(m_board, this);
    m_boardsPanel->setGeometry(TwRect(240, 240, 2775, 7935));

    m_infoPanel = new InfoPanel(this);
    m_infoPanel->setGeometry(TwRect(3120, 240, 4095, 7935));

    // The recent draws panel fills this frame.
    m_recentFrame = new QGroupBox(QStringLiteral("Τελευταίες κληρώσεις"), this);
    m_recentFrame->setObjectName(QStringLiteral("Frame2"));
    looks::StyleFrame(m_recentFrame, QColor(192, 255, 192), QColor(0, 128, 0));
    m_recentFrame->setGeometry(TwRect(7320, 240, 4935, 7935));

    BuildBottomRow();

    m_startupSyncTimer = new QTimer(this);
    m_startupSyncTimer->setObjectName(QStringLiteral("Timer1"));
    m_startupSyncTimer->setInterval(500);
    connect(m_startupSyncTimer, &QTimer::timeout, this, &MainWindow::OnStartupSyncTimer);
    m_demoTimer = new QTimer(this);
    m_demoTimer->setObjectName(QStringLiteral("Timer3"));
    m_demoTimer->setInterval(250);
    // The ticket builder fills the info panel and the recent draws, and runs the demo on Timer3.
    m_ticket = new TicketControls(this, m_board, m_columns, m_random, m_prompter, m_db);

    // The menu, help and progress panels are built the first time they are shown: most runs
    // never open them, and a start without them is markedly quicker.
    connect(m_moreButton, &QToolButton::clicked, this, [this] { Menu()->Open(); });
    SetTabOrder();
}

void MainWindow::keyPressEvent(QKeyEvent* event) {
    // Esc closes the panel on top, as its own button does; with none open it does nothing. A
    // key event rather than a shortcut: it arrives only when no control wanted the key, and a
    // panel of its own (the progress panel's) may still give Esc a meaning of its own.
    if (event->key() == Qt::Key_Escape && event->modifiers() == Qt::NoModifier) {
        if (QWidget* panel = CoveringPanel()) panel->hide();
        event->accept();
        return;
    }
    QWidget::keyPressEvent(event);
}

QWidget* MainWindow::CoveringPanel() const {
    if (m_helpPanel && m_helpPanel->isVisible()) return m_helpPanel;
    if (m_menuPanel && m_menuPanel->isVisible()) return m_menuPanel;
    return nullptr;
}

void MainWindow::SetTabOrder() {
    // After the two boards (each one step, see BoardsPanel), the information panel from the
    // top down, then the bottom row from left to right with its chooser in its place.
    const char* const order[] = {"LabelZ(19)", "Command15", "Check1",   "Check2",   "Check3",
                                 "Check4",     "Combo4",    "Combo5",   "Command3", "Command8",
                                 "Combo3",     "Command2",  "Command4", "Command9", "Command1"};
    QWidget* previous = nullptr;
    for (const char* name : order) {
        auto* w = findChild<QWidget*>(QString::fromLatin1(name));
        if (!w) continue;
        if (previous) setTabOrder(previous, w);
        previous = w;
    }
}

bool MainWindow::focusNextPrevChild(bool next) {
    QWidget* panel = CoveringPanel();
    if (!panel) return QWidget::focusNextPrevChild(next);
    // While a panel covers the window, Tab goes round the panel's own controls only: the ones
    // under it cannot be seen, and a key must not act on them unseen.
    QWidget* from = focusWidget() ? focusWidget() : panel;
    for (QWidget* w = from;;) {
        w = next ? w->nextInFocusChain() : w->previousInFocusChain();
        if (!w || w == from) break;
        if (panel->isAncestorOf(w) && w->isVisibleTo(panel) && w->isEnabled() &&
            (w->focusPolicy() & Qt::TabFocus)) {
            w->setFocus(next ? Qt::TabFocusReason : Qt::BacktabFocusReason);
            break;
        }
    }
    return true;
}

MainWindow::~MainWindow() {
    // Before the members it reads through (the saved columns, the printer) go.
    delete m_secondary;
}

MenuPanel* MainWindow::Menu() {
    if (!m_menuPanel) {
        m_menuPanel = new MenuPanel(this);
        connect(m_menuPanel, &MenuPanel::chosen, this, &MainWindow::OnMenu);
    }
    return m_menuPanel;
}

HelpPanel* MainWindow::Help() {
    if (!m_helpPanel) m_helpPanel = new HelpPanel(this);
    return m_helpPanel;
}

SyncPanel* MainWindow::Progress() {
    // Made once and kept, so the animation goes on from the frame where the last run left it.
    if (!m_syncPanel)
        m_syncPanel = new SyncPanel(this, m_db, m_clock, m_options.resultServer,
                                    m_options.readerPath, m_options.dataFolder);
    return m_syncPanel;
}

void MainWindow::BuildBottomRow() {
    QFrame* panel = looks::BorderedPanel(this, TwRect(240, 8280, 12015, 1335),
                                         QColor(224, 224, 224), QColor(128, 128, 128));
    panel->setObjectName(QStringLiteral("Shape1(45)"));

    using looks::Picture;
    m_generateButton = looks::PictureButton(this, QStringLiteral("Command3"),
                                            QStringLiteral("Επέλεξε"), Picture::Generate);
    m_generateButton->setGeometry(TwRect(360, 8400, 2655, 1095));
    m_generateButton->setFont(looks::Tahoma(12, true));
    m_excludeButton = looks::PictureButton(this, QStringLiteral("Command8"),
                                           QStringLiteral("Απόκλεισε"), Picture::Exclude);
    m_excludeButton->setGeometry(TwRect(3120, 8400, 1455, 1095));
    m_exclusionBox = new QWidget(this);
    m_exclusionBox->setObjectName(QStringLiteral("Picture4"));
    m_exclusionBox->setGeometry(TwRect(4680, 8400, 1215, 1095));
    looks::Paint(m_exclusionBox, QColor(224, 224, 224));
    m_clearBoardsButton = looks::PictureButton(this, QStringLiteral("Command2"),
                                               QStringLiteral("Καθαρισμός"), Picture::Clear);
    m_clearBoardsButton->setGeometry(TwRect(6000, 8400, 1455, 1095));
    m_clearChosenButton = looks::PictureButton(this, QStringLiteral("Command4"),
                                               QStringLiteral("Διαγραφή"), Picture::Release);
    m_clearChosenButton->setGeometry(TwRect(7560, 8400, 1455, 1095));
    m_moreButton = looks::PictureButton(this, QStringLiteral("Command9"),
                                        QStringLiteral("Περισσότερα"), Picture::More);
    m_moreButton->setGeometry(TwRect(9120, 8400, 1455, 1095));
    m_exitButton = looks::PictureButton(this, QStringLiteral("Command1"), QStringLiteral("Έξοδος"),
                                        Picture::Exit);
    m_exitButton->setGeometry(TwRect(10680, 8400, 1455, 1095));

    // What each button does, read from what it runs: "Καθαρισμός" and "Διαγραφή" are easily
    // taken one for the other.
    m_generateButton->setToolTip(
        QStringLiteral("Διαλέγει τυχαία μια νέα στήλη από τους ελεύθερους αριθμούς\n"
                       "(όσους αριθμούς και τζόκερ ορίζουν οι επιλογές πάνω από τους πίνακες),\n"
                       "δείχνει στήλες και κόστος και την κρατά στις στήλες μου"));
    m_excludeButton->setToolTip(
        QStringLiteral("Ελευθερώνει όλους τους αριθμούς και αποκλείει όσους κληρώθηκαν\n"
                       "(αριθμούς και τζόκερ) στις τελευταίες κληρώσεις που ορίζει η επιλογή "
                       "δίπλα"));
    m_clearBoardsButton->setToolTip(
        QStringLiteral("Όλοι οι αριθμοί ξανά ελεύθεροι, και οι αποκλεισμένοι και της "
                       "επιλεγμένης στήλης·\nμηδενίζει στήλες, κόστος και αποκλεισμένους"));
    m_clearChosenButton->setToolTip(
        QStringLiteral("Μόνο οι αριθμοί της επιλεγμένης στήλης γίνονται ξανά ελεύθεροι·\n"
                       "οι αποκλεισμένοι μένουν αποκλεισμένοι"));
    m_moreButton->setToolTip(QStringLiteral(
        "Λήψη αποτελεσμάτων, παλαιότερες κληρώσεις, στατιστικά, εκτύπωση, ρυθμίσεις, επίδειξη, "
        "βοήθεια"));
    m_exitButton->setToolTip(QStringLiteral("Κλείνει το πρόγραμμα"));

    connect(m_clearBoardsButton, &QToolButton::clicked, this, &MainWindow::ClearBoards);
    connect(m_clearChosenButton, &QToolButton::clicked, this, &MainWindow::ClearChosen);
    connect(m_exitButton, &QToolButton::clicked, this, &MainWindow::Exit);
    // Command3 (generate) and Command8 (exclude) belong to the ticket builder.
}

QString MainWindow::Load() {
    // 1. The random source is seeded once per run by whoever made it (main).
    // 2. OpenDbConnection.
    const QString error = m_db.Open(m_options.dataFolder);
    if (!error.isEmpty()) return error;
    // 3. LoadSettings; a day other than today arms the start-up synchronisation, once the
    // window below is filled.
    const QDate lastdate = LoadSettings(m_db);
    m_infoPanel->PriceLabel()->setText(greek::Price(ColumnPrice));
    const bool syncDue = NeedsSync(lastdate, m_clock.Today());
    // 4. ResetBoards.
    m_board.ResetBoards();
    // 5. ShowLastDraws.
    m_ticket->ShowLastDraws();
    ShowUpdateSign();
    // 6. The saved columns start empty.
    m_columns.Clear();
    // 7. The cost heading.
    m_infoPanel->CostHeading()->setText(QStringLiteral("Κόστος ") + greek::kEuro);
    // 8. The progress panel, made when a run first shows it, starts with ProgressFrame 0 and its
    // animation images on one spot.
    // 9.-14. List1, Combo1, Combo2, Combo5, the row colours, Combo3.
    m_ticket->FillChoosers();
    // Shown only now, so the synchronisation panel comes up over a complete window rather than
    // empty choosers and placeholder rows.
    if (syncDue) {
        if (!isVisible()) show();
        repaint();
        QApplication::processEvents();
        m_startupSyncTimer->start();
    }
    return {};
}

void MainWindow::ClearChosen() {
    m_ticket->Builder().ClearChosen();
}

void MainWindow::ClearBoards() {
    m_ticket->Builder().ClearBoards();
}

void MainWindow::OnStartupSyncTimer() {
    // Off before anything else, so the tick can never run twice.
    m_startupSyncTimer->stop();
    const QString error = SaveLastDate(m_db, m_clock.Today());
    if (!error.isEmpty())
        m_prompter.Message(error, QStringLiteral("Λάθος"), Prompter::Icon::Warning);
    RunSync();
}

void MainWindow::RunSync() {
    if (m_syncing) return;  // one run at a time: a request during a run does nothing
    m_syncing = true;
    Progress()->SyncResults();
    m_syncing = false;
    if (m_closeAfterSync) {
        close();
        return;
    }
    m_ticket->ShowLastDraws();
    ShowUpdateSign();
}

void MainWindow::ShowUpdateSign() {
    if (RecentDrawsPanel* panel = m_ticket->RecentPanel())
        panel->ShowUpdateWarning(updaterecord::Warning(updaterecord::Read(m_db.Folder())));
}

void MainWindow::OnMenu(MenuPanel::Entry entry) {
    switch (entry) {
        case MenuPanel::Entry::Download:
            RunSync();  // the menu stays open under the progress panel
            break;
        case MenuPanel::Entry::Results:
            OpenForm(QStringLiteral("Form6"));
            break;
        case MenuPanel::Entry::Statistics:
            OpenForm(QStringLiteral("Form3"));
            break;
        case MenuPanel::Entry::Print:
            OpenForm(QStringLiteral("Form5"));
            break;
        case MenuPanel::Entry::Settings:
            OpenForm(QStringLiteral("Form2"));
            break;
        case MenuPanel::Entry::Demo:
            // The menu closes when the demo starts.
            if (m_ticket->StartDemo()) Menu()->hide();
            break;
        case MenuPanel::Entry::Help:
            Help()->Open();
            break;
        case MenuPanel::Entry::Check:
            OpenForm(QStringLiteral("Form7"));
            break;
        case MenuPanel::Entry::Systems:
            OpenForm(QStringLiteral("Form8"));
            break;
    }
}

void MainWindow::OpenForm(const QString& name) {
    if (QWidget* form = MakeForm(name)) SwitchTo(form);
}

QWidget* MainWindow::MakeForm(const QString& name) {
    if (name == QLatin1String("Form2")) {
        auto* w = new SettingsWindow(m_db, m_clock, m_prompter);
        // The stored price is already ColumnPrice: every figure made with it is made again.
        connect(w, &SettingsWindow::priceSaved, this, [this] {
            m_infoPanel->PriceLabel()->setText(greek::Price(ColumnPrice));
            m_ticket->Builder().RepriceSystemFigures();
        });
        return w;
    }
    if (name == QLatin1String("Form3") || name == QLatin1String("Form4")) {
        QWidget* w = name == QLatin1String("Form3")
                         ? static_cast<QWidget*>(new DelayWindow(m_db, m_prompter))
                         : static_cast<QWidget*>(new RepeatWindow(m_db, m_prompter));
        // The two statistics windows hand over to each other without passing through here.
        connect(w, SIGNAL(switchRequested(QString)), this, SLOT(OnSwitchRequested(QString)));
        return w;
    }
    if (name == QLatin1String("Form5")) {
        m_printer = std::make_unique<QtPrinter>();
        return new PrintWindow(m_columns, *m_printer, m_prompter);
    }
    if (name == QLatin1String("Form6")) return new ResultsWindow(m_db, m_clock, m_prompter);
    if (name == QLatin1String("Form7"))
        return new CheckerWindow(m_db, m_clock, m_columns, m_typedColumns, m_prompter);
    if (name == QLatin1String("Form8")) {
        m_printer = std::make_unique<QtPrinter>();
        return new SystemsWindow(m_db, m_clock, m_columns, *m_printer, m_prompter);
    }
    return nullptr;
}

void MainWindow::OnSwitchRequested(const QString& formName) {
    auto* from = qobject_cast<QWidget*>(sender());
    QWidget* to = MakeForm(formName);
    if (!from || !to) return;
    from->hide();
    from->deleteLater();
    SwitchTo(to);
}

void MainWindow::SwitchTo(QWidget* secondary) {
    hide();
    m_secondary = secondary;
    // Every secondary window says returnRequested() when the player leaves it.
    connect(secondary, SIGNAL(returnRequested()), this, SLOT(OnSecondaryReturn()),
            Qt::UniqueConnection);
    if (QScreen* s = screen())
        secondary->move(s->availableGeometry().center() - secondary->rect().center());
    secondary->show();
}

void MainWindow::OnSecondaryReturn() {
    if (auto* secondary = qobject_cast<QWidget*>(sender())) ReturnFrom(secondary);
}

void MainWindow::ReturnFrom(QWidget* secondary) {
    secondary->hide();
    secondary->deleteLater();
    show();
    activateWindow();
    setFocus();
}

void MainWindow::Exit() {
    // As the close box: the run finishes its transaction first, then the program ends.
    if (m_syncing) {
        m_closeAfterSync = true;
        return;
    }
    m_db.Close();
    QApplication::quit();
}

void MainWindow::closeEvent(QCloseEvent* event) {
    // A run in progress owns the connection: let it finish its transaction, then end.
    if (m_syncing) {
        m_closeAfterSync = true;
        event->ignore();
        return;
    }
    m_db.Close();
    event->accept();
}
