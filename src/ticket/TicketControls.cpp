#include "ticket/TicketControls.h"

#include <QApplication>
#include <QCheckBox>
#include <QComboBox>
#include <QFrame>
#include <QGroupBox>
#include <QLabel>
#include <QListWidget>
#include <QRadioButton>
#include <QTimer>
#include <QToolButton>

#include "common/Twips.h"
#include "recent/RecentDrawsPanel.h"
#include "ticket/InfoPanel.h"
#include "ticket/MyColumns.h"
#include "ticket/TicketBuilder.h"
#include "widgets/Looks.h"

namespace {

// The lower white box of the info panel starts at 120,2640 of the frame; the controls inside it
// are laid out in frame coordinates.
QRect InLowerBox(int left, int top, int width, int height) {
    return TwRect(left - 120, top - 2640, width, height);
}

void FillNumbers(QComboBox* combo, int from, int to) {
    const QSignalBlocker quiet(combo);
    combo->clear();
    for (int v = from; v <= to; ++v) combo->addItem(QString::number(v));
}

QComboBox* Chooser(QWidget* parent, const QString& name, const QRect& geometry, double points,
                   const QColor& text, const QColor& background) {
    auto* c = new QComboBox(parent);
    c->setObjectName(name);
    c->setGeometry(geometry);
    c->setFont(looks::Tahoma(points));
    looks::StyleChooser(c, text, background);
    return c;
}

// The selected number of a chooser filled with "1".."n"; 1 when nothing is selected yet.
int Selected(const QComboBox* combo) {
    return combo->currentIndex() < 0 ? 1 : combo->currentText().toInt();
}

}  // namespace

TicketControls::TicketControls(QWidget* form, BoardState& board, MyColumns& columns,
                               RandomSource& random, Prompter& prompter, Database& db)
    : QObject(form), m_form(form), m_db(db) {
    m_builder = new TicketBuilder(board, columns, random, prompter, m_recent, this);
    if (auto* demoTimer = form->findChild<QTimer*>(QStringLiteral("Timer3")))
        m_builder->SetDemoTimer(demoTimer);

    m_info = form->findChild<InfoPanel*>(QStringLiteral("Frame5"));
    if (m_info) BuildSavedColumns(m_info->LowerBox());
    if (auto* recentFrame = form->findChild<QGroupBox*>(QStringLiteral("Frame2")))
        m_recentPanel = new RecentDrawsPanel(recentFrame, m_recent);
    if (auto* exclusionBox = form->findChild<QWidget*>(QStringLiteral("Picture4")))
        BuildExclusionChooser(exclusionBox);
    BuildDemoPanel(form);

    m_rawColumnsList = new QListWidget(form);
    m_rawColumnsList->setObjectName(QStringLiteral("List1"));
    m_rawColumnsList->setGeometry(TwRect(8400, 5880, 2895, 1500));
    m_rawColumnsList->setFont(looks::Courier(8.25));
    m_rawColumnsList->setStyleSheet(QStringLiteral(
        "QListWidget#List1 { background-color: rgb(128,255,255); color: rgb(0,128,128); }"));
    m_rawColumnsList->hide();

    m_mainSizeChooser = form->findChild<QComboBox*>(QStringLiteral("Combo1"));
    m_jokerSizeChooser = form->findChild<QComboBox*>(QStringLiteral("Combo2"));
    if (m_mainSizeChooser) {
        // Changed by code or by the player; and a player's pick of the size already shown
        // (activated without a change) releases the column all the same. Running the rows
        // twice on a changed pick does no harm: they come out the same.
        connect(m_mainSizeChooser, &QComboBox::currentIndexChanged, this,
                [this](int index) { m_builder->ShowSystemRows(index + 5); });
        connect(m_mainSizeChooser, &QComboBox::activated, this,
                [this](int index) { m_builder->ShowSystemRows(index + 5); });
    }
    if (m_jokerSizeChooser)
        connect(m_jokerSizeChooser, &QComboBox::currentIndexChanged, this,
                [this](int index) { m_builder->SetJokerCount(index + 1); });
    if (auto* generateButton = form->findChild<QToolButton*>(QStringLiteral("Command3")))
        connect(generateButton, &QToolButton::clicked, this, &TicketControls::Generate);
    if (auto* excludeButton = form->findChild<QToolButton*>(QStringLiteral("Command8")))
        connect(excludeButton, &QToolButton::clicked, this, &TicketControls::Exclude);

    connect(m_builder, &TicketBuilder::figuresChanged, this, &TicketControls::ShowFigures);
    connect(m_builder, &TicketBuilder::systemRowsChanged, this, &TicketControls::ShowSystemRows);
    connect(m_builder, &TicketBuilder::columnsChanged, this, &TicketControls::ShowColumns);
    connect(m_builder, &TicketBuilder::demoChanged, this, &TicketControls::OnDemoChanged);
    connect(m_builder, &TicketBuilder::busy, this, [](bool drawing) {
        if (drawing)
            QApplication::setOverrideCursor(Qt::WaitCursor);
        else
            QApplication::restoreOverrideCursor();
    });
    connect(m_builder, &TicketBuilder::strikePreviousChanged, this, [this](bool on) {
        if (m_checks[0]) m_checks[0]->setChecked(on);
    });
    ShowColumns();
}

TicketControls::~TicketControls() = default;

void TicketControls::BuildSavedColumns(QWidget* box) {
    const QColor grey(128, 128, 128);
    auto* caption = new QLabel(QStringLiteral("Οι στήλες μου"), box);
    caption->setFont(looks::Tahoma(9.75));
    caption->setGeometry(InLowerBox(360, 2880, 3255, 255));
    looks::SetLabelColours(caption, grey);

    m_clearSavedButton = looks::PictureButton(box, QStringLiteral("Command15"), QString(),
                                              looks::Picture::Empty, Qt::white);
    m_clearSavedButton->setGeometry(InLowerBox(3120, 2760, 615, 375));
    m_clearSavedButton->setIconSize(QSize(18, 18));
    m_clearSavedButton->setToolTip(QStringLiteral("Άδειασμα των αποθηκευμένων στηλών"));
    connect(m_clearSavedButton, &QToolButton::clicked, this,
            [this] { m_builder->ClearSavedColumns(); });

    for (const int y : {3240, 4920, 6840}) {
        auto* line = new QFrame(box);
        line->setGeometry(InLowerBox(360, y, 3360, 15));
        looks::Paint(line, QColor(128, 128, 128));
        line->setFixedHeight(1);
    }
    for (int s = 0; s < MyColumns::kSlots; ++s) {
        auto* line = new QLabel(box);
        line->setObjectName(QStringLiteral("Label15(%1)").arg(s));
        line->setFont(looks::Courier(8.25, s == 0));
        // To the box's right edge; a long system's line runs past it and its tooltip holds it
        // whole.
        line->setGeometry(InLowerBox(360, 3360 + 240 * s, 3615, 255));
        looks::SetLabelColours(line, s == 0 ? QColor(0, 64, 0) : QColor(0, 128, 0));
        line->hide();
        m_lines[static_cast<size_t>(s)] = line;
    }

    const QString captions[4] = {QStringLiteral("Αυτόματη ακύρωση προηγούμενων"),
                                 QStringLiteral("Όχι συνεχόμενοι αριθμοί οριζόντια"),
                                 QStringLiteral("Όχι συνεχόμενοι αριθμοί κάθετα"), QString()};
    const int tops[4] = {5160, 5520, 5880, 6240};
    for (int i = 0; i < 4; ++i) {
        auto* check = new QCheckBox(captions[i], box);
        check->setObjectName(QStringLiteral("Check%1").arg(i + 1));
        check->setFont(looks::Tahoma(9));
        check->setGeometry(InLowerBox(360, tops[i], i == 3 ? 240 : 3360, 255));
        // On the white of the box behind it.
        QPalette text = check->palette();
        text.setColor(QPalette::WindowText, QColor(0, 64, 64));
        check->setPalette(text);
        m_checks[static_cast<size_t>(i)] = check;
    }
    connect(m_checks[0], &QCheckBox::toggled, this,
            [this](bool on) { m_builder->SetStrikePrevious(on); });
    connect(m_checks[1], &QCheckBox::toggled, this,
            [this](bool on) { m_builder->SetNoHorizontal(on); });
    connect(m_checks[2], &QCheckBox::toggled, this,
            [this](bool on) { m_builder->SetNoVertical(on); });
    connect(m_checks[3], &QCheckBox::toggled, this,
            [this](bool on) { m_builder->SetFollowingTest(on); });

    const QColor blue(0, 0, 192);
    m_followingCountChooser =
        Chooser(box, QStringLiteral("Combo4"), InLowerBox(600, 6240, 735, 315), 9, blue, Qt::white);
    auto* following = new QLabel(QStringLiteral("από επόμενες κλρ."), box);
    following->setFont(looks::Tahoma(9));
    following->setGeometry(InLowerBox(1440, 6240, 1560, 315));
    looks::SetLabelColours(following, QColor(0, 64, 64));
    m_followingDrawsChooser = Chooser(box, QStringLiteral("Combo5"),
                                      InLowerBox(3000, 6240, 735, 315), 9, blue, Qt::white);
    connect(m_followingCountChooser, &QComboBox::currentIndexChanged, this,
            [this](int) { m_builder->SetFollowingCount(Selected(m_followingCountChooser)); });
    connect(m_followingDrawsChooser, &QComboBox::currentIndexChanged, this,
            [this](int) { m_builder->SetFollowingDraws(Selected(m_followingDrawsChooser)); });
}

void TicketControls::BuildExclusionChooser(QWidget* exclusionBox) {
    const QColor rust(192, 64, 0);
    auto* above = new QLabel(QStringLiteral("τις τελευταίες"), exclusionBox);
    above->setObjectName(QStringLiteral("Label12(0)"));
    above->setFont(looks::Tahoma(8.25));
    above->setAlignment(Qt::AlignCenter);
    above->setGeometry(TwRect(0, 100, 1215, 255));
    looks::SetLabelColours(above, rust);
    m_excludedDrawsChooser =
        Chooser(exclusionBox, QStringLiteral("Combo3"), TwRect(260, 360, 615, 315), 8.25,
                QColor(0, 0, 255), QColor(224, 224, 224));
    auto* below = new QLabel(QStringLiteral("κληρώσεις"), exclusionBox);
    below->setObjectName(QStringLiteral("Label12(1)"));
    below->setFont(looks::Tahoma(8.25));
    below->setAlignment(Qt::AlignCenter);
    below->setGeometry(TwRect(120, 720, 975, 255));
    looks::SetLabelColours(below, rust);
    connect(m_excludedDrawsChooser, &QComboBox::currentIndexChanged, this,
            [this](int) { m_builder->SetExcludedDraws(Selected(m_excludedDrawsChooser)); });
}

void TicketControls::BuildDemoPanel(QWidget* form) {
    m_demoStopPanel = new QWidget(form);
    m_demoStopPanel->setObjectName(QStringLiteral("Frame6"));
    m_demoStopPanel->resize(Tw(11775), Tw(1095));
    looks::Paint(m_demoStopPanel, QColor(224, 224, 224));
    m_demoStopButton =
        looks::PictureButton(m_demoStopPanel, QStringLiteral("Command18"),
                             QStringLiteral("Διακοπή λειτουργία επίδειξης"), looks::Picture::Demo);
    m_demoStopButton->setGeometry(TwRect(0, 0, 2655, 1095));
    connect(m_demoStopButton, &QToolButton::clicked, this, &TicketControls::StopDemo);
    m_demoStopPanel->hide();
}

void TicketControls::ShowLastDraws() {
    m_recent.ShowLastDraws(m_db);
    if (m_recentPanel) m_recentPanel->ShowRows();
}

void TicketControls::FillChoosers() {
    m_rawColumnsList->clear();
    if (m_mainSizeChooser) {
        FillNumbers(m_mainSizeChooser, 5, 45);
        // The first entry is selected; its handler runs as a player's choice would.
        m_builder->ShowSystemRows(5);
    }
    if (m_jokerSizeChooser) {
        FillNumbers(m_jokerSizeChooser, 1, 20);
        m_jokerSizeChooser->setCurrentIndex(0);
        m_builder->SetJokerCount(1);
    }
    FillNumbers(m_followingDrawsChooser, 1, 5);
    m_followingDrawsChooser->setCurrentIndex(0);
    m_builder->SetFollowingDraws(1);
    if (m_recentPanel) m_recentPanel->ApplyRamp();
    if (m_excludedDrawsChooser) {
        FillNumbers(m_excludedDrawsChooser, 1, 25);
        m_excludedDrawsChooser->setCurrentIndex(0);
        m_builder->SetExcludedDraws(1);
    }
}

void TicketControls::Generate() {
    m_builder->GenerateColumn();
}

void TicketControls::Exclude() {
    m_builder->ExcludeRecent(m_db);
}

bool TicketControls::StartDemo() {
    const bool started = m_builder->StartDemo();
    if (started && m_info) m_info->show();
    return started;
}

void TicketControls::StopDemo() {
    m_builder->StopDemo();
}

void TicketControls::ShowFigures() {
    if (!m_info) return;
    for (int i = 0; i < TicketBuilder::kFigureCount; ++i)
        m_info->SetFigure(i, m_builder->Figure(i));
}

void TicketControls::ShowSystemRows() {
    const StandardSystem* standard = m_builder->Standard();
    if (m_info) {
        m_info->StandardBlock()->setVisible(standard != nullptr);
        m_info->Option(0)->setVisible(standard != nullptr);
        m_info->Option(1)->setVisible(standard != nullptr);
        const bool second = standard && standard->HasSecondCode();
        m_info->Option(2)->setVisible(second);
        if (standard) {
            const QString code = QStringLiteral("Κωδικός : ");
            m_info->Caption(4)->setText(code + QString::fromLatin1(standard->firstCode));
            m_info->Caption(6)->setText(second ? code + QString::fromLatin1(standard->secondCode)
                                               : code);
            for (QWidget* w : {static_cast<QWidget*>(m_info->Caption(6)),
                               static_cast<QWidget*>(m_info->Figure(4)),
                               static_cast<QWidget*>(m_info->Figure(5))})
                w->setVisible(second);
        }
    }
    FillNumbers(m_followingCountChooser, 1, m_builder->Options().mainCount - 1);
    m_followingCountChooser->setCurrentIndex(0);
    m_builder->SetFollowingCount(1);
}

void TicketControls::ShowColumns() {
    const MyColumns& columns = m_builder->Columns();
    for (int s = 0; s < MyColumns::kSlots; ++s) {
        QLabel* line = m_lines[static_cast<size_t>(s)];
        if (!line) continue;
        line->setText(m_builder->SavedLine(s));
        line->setToolTip(line->text());
        line->setVisible(columns.IsFilled(s));
    }
    // Emptying the slots leaves List1's entries as they are: they follow RawColumns only.
    m_rawColumnsList->clear();
    m_rawColumnsList->addItems(m_builder->RawColumns());
}

void TicketControls::OnDemoChanged(bool running) {
    if (running) {
        if (auto* generateButton = m_form->findChild<QWidget*>(QStringLiteral("Command3")))
            m_demoStopPanel->move(generateButton->pos());
        m_demoStopPanel->raise();
        m_demoStopPanel->show();
    } else {
        // The stop button lay over "Επέλεξε": the keyboard goes on from there, rather than on
        // whatever control follows in the Tab order (a second Space must not reach "Έξοδος").
        QWidget* focus = m_form->focusWidget();
        const bool hadFocus = focus && m_demoStopPanel->isAncestorOf(focus);
        m_demoStopPanel->hide();
        if (hadFocus)
            if (auto* generateButton = m_form->findChild<QWidget*>(QStringLiteral("Command3")))
                generateButton->setFocus(Qt::OtherFocusReason);
    }
    if (m_checks[0]) {
        if (running) m_checks[0]->setChecked(false);
        m_checks[0]->setEnabled(!running);
    }
}
