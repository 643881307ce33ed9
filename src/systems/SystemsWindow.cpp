#include "systems/SystemsWindow.h"

#include <QAbstractTableModel>
#include <QCheckBox>
#include <QClipboard>
#include <QComboBox>
#include <QDir>
#include <QFileDialog>
#include <QGroupBox>
#include <QGuiApplication>
#include <QHeaderView>
#include <QLabel>
#include <QListView>
#include <QProgressBar>
#include <QRadioButton>
#include <QSpinBox>
#include <QStandardPaths>
#include <QStyleOptionButton>
#include <QStyleOptionSpinBox>
#include <QTableView>
#include <QTimer>
#include <QToolButton>

#include "checker/KeptColumns.h"
#include "checker/PlayedColumn.h"
#include "common/Clock.h"
#include "common/GreekFormat.h"
#include "common/Prompter.h"
#include "common/Twips.h"
#include "printing/PrintTarget.h"
#include "store/Database.h"
#include "store/Settings.h"
#include "systems/ColumnListModel.h"
#include "systems/FilterChart.h"
#include "systems/SystemBoards.h"
#include "ticket/MyColumns.h"
#include "wheel/WheelSearch.h"
#include "widgets/Looks.h"

using namespace systems;

namespace {

const QString kCaption = QStringLiteral("Συστήματα");
const QColor kBackground(192, 255, 192);
const QColor kCaptionText(64, 64, 64);
const QColor kFigureText(255, 0, 0);
const QColor kFrameCaption(0, 128, 0);
// Up to this many pages print without a question.
constexpr int kPagesWithoutAsking = 10;

QString Percent(double share) {
    return greek::Locale().toString(share * 100.0, 'f', 1) + QLatin1Char('%');
}

QString Count(long long value) {
    return greek::Grouped(static_cast<double>(value), 1);
}

QGroupBox* AddFrame(QWidget* parent, const QString& name, const QString& caption,
                    const QRect& geometry) {
    auto* frame = new QGroupBox(caption, parent);
    frame->setObjectName(name);
    frame->setGeometry(geometry);
    looks::StyleFrame(frame, Qt::white, kFrameCaption);
    return frame;
}

// A spin box painted through a cached picture: the fourteen ends of the filters look alike, and
// the style drew each of them afresh for every window opened. Its numbers are its line edit's,
// painted on their own.
class FilterEnd final : public QSpinBox {
public:
    using QSpinBox::QSpinBox;

protected:
    void paintEvent(QPaintEvent*) override {
        QStyleOptionSpinBox opt;
        initStyleOption(&opt);
        const QString what = QStringLiteral("spinbox:%1:%2:%3:%4")
                                 .arg(static_cast<int>(opt.stepEnabled))
                                 .arg(static_cast<int>(opt.subControls) * 256 +
                                      static_cast<int>(opt.activeSubControls))
                                 .arg(static_cast<int>(opt.buttonSymbols))
                                 .arg(opt.frame ? 1 : 0);
        looks::PaintCached(this, opt, what, [this, &opt](QPainter* p) {
            style()->drawComplexControl(QStyle::CC_SpinBox, &opt, p, this);
        });
    }
};

// A check box painted through a cached picture, as FilterEnd: each is drawn once a run in each
// of its states. (The round options are left to the style: their antialiased rims come out a
// shade different when drawn on a transparent picture first.)
template <typename Button, QStyle::ControlElement kElement>
class CachedButton final : public Button {
public:
    using Button::Button;

protected:
    void paintEvent(QPaintEvent*) override {
        QStyleOptionButton opt;
        this->initStyleOption(&opt);
        const QString what =
            QStringLiteral("button%1:%2:%3:%4")
                .arg(static_cast<int>(kElement))
                .arg(opt.text, QString::number(opt.icon.cacheKey()), this->font().key());
        looks::PaintCached(this, opt, what, [this, &opt](QPainter* p) {
            this->style()->drawControl(kElement, &opt, p, this);
        });
    }
};
using FilterCheck = CachedButton<QCheckBox, QStyle::CE_CheckBox>;

QString ChooseCsvPathWithDialog(QWidget* parent, const QString& suggested) {
    return QFileDialog::getSaveFileName(parent, QStringLiteral("Εξαγωγή στηλών"), suggested,
                                        QStringLiteral("Αρχεία CSV (*.csv)"));
}

}  // namespace

// The table of wins: five fixed rows (4 to 1 of the five drawn numbers the player's, then all
// draws together) of four shares and a mean. A model of its own over a plain view: a widget
// table would make an item object for every cell and header it shows.
class WinsTable final : public QAbstractTableModel {
public:
    static constexpr int kRows = 5;
    static constexpr int kFigures = 5;  // the columns after the first

    explicit WinsTable(QObject* parent) : QAbstractTableModel(parent) {}

    int rowCount(const QModelIndex& parent) const override { return parent.isValid() ? 0 : kRows; }
    int columnCount(const QModelIndex& parent) const override {
        return parent.isValid() ? 0 : kFigures + 1;
    }

    QVariant data(const QModelIndex& index, int role) const override {
        const int r = index.row();
        const int c = index.column();
        switch (role) {
            case Qt::DisplayRole:
                if (c == 0)
                    return r < 4 ? QStringLiteral("%1 από 5").arg(5 - r) : QStringLiteral("Όλες");
                if (const QString& text =
                        m_texts[static_cast<size_t>(r)][static_cast<size_t>(c - 1)];
                    !text.isEmpty())
                    return text;
                return {};
            case Qt::TextAlignmentRole:
                return c == 0 ? int(Qt::AlignCenter) : int(Qt::AlignRight | Qt::AlignVCenter);
            case Qt::ToolTipRole:
                if (r == 4 && c == 0) return QStringLiteral("Όλες οι δυνατές κληρώσεις μαζί.");
                return {};
            default:
                return {};
        }
    }

    QVariant headerData(int section, Qt::Orientation orientation, int role) const override {
        if (orientation != Qt::Horizontal || section < 0 || section > kFigures) return {};
        static const char* const kHeads[] = {"Κληρώθηκαν", "5", "4+", "3+", "2+", "Στήλες 3+"};
        static const char* const kTips[] = {
            "Πόσοι από τους πέντε αριθμούς της κλήρωσης είναι δικοί σας.",
            "Μερίδιο των κληρώσεων όπου η καλύτερη στήλη έχει και τους 5.",
            "Μερίδιο των κληρώσεων όπου η καλύτερη στήλη έχει τουλάχιστον 4.",
            "Μερίδιο των κληρώσεων όπου η καλύτερη στήλη έχει τουλάχιστον 3.",
            "Μερίδιο των κληρώσεων όπου η καλύτερη στήλη έχει τουλάχιστον 2.",
            "Πόσες στήλες κατά μέσο όρο έχουν 3, 4 ή 5 αριθμούς (κερδίζουν).",
        };
        if (role == Qt::DisplayRole) return QString::fromUtf8(kHeads[section]);
        if (role == Qt::ToolTipRole) return QString::fromUtf8(kTips[section]);
        return {};
    }

    Qt::ItemFlags flags(const QModelIndex& index) const override {
        return index.isValid() ? Qt::ItemIsSelectable | Qt::ItemIsEnabled : Qt::NoItemFlags;
    }

    void SetRow(int row, const std::array<QString, kFigures>& texts) {
        auto& mine = m_texts[static_cast<size_t>(row)];
        if (mine == texts) return;
        mine = texts;
        Q_EMIT dataChanged(index(row, 1), index(row, kFigures), {Qt::DisplayRole});
    }

private:
    std::array<std::array<QString, kFigures>, kRows> m_texts;
};

SystemsWindow::SystemsWindow(Database& db, const Clock& clock, const MyColumns& columns,
                             Printer& printer, Prompter& prompter, QWidget* parent)
    : SecondaryWindow(QStringLiteral("Form8"), kCaption, kBackground, parent),
      m_db(db),
      m_clock(clock),
      m_runColumns(columns),
      m_printer(printer),
      m_prompter(prompter),
      m_chooseCsvPath(ChooseCsvPathWithDialog),
      m_choosePdfPath(printtarget::ChoosePdfPathWithDialog) {
    QString drawsError;
    const std::vector<Draw> draws = m_db.ReadDraws(&drawsError);
    m_facts = DrawFacts(draws);
    m_histograms = DrawHistograms(draws);

    m_boards = new SystemBoards(m_choice, this);
    m_boards->setGeometry(TwRect(120, 120, 2775, 8520));
    connect(m_boards, &SystemBoards::mainPressed, this, &SystemsWindow::OnMainPressed);
    connect(m_boards, &SystemBoards::jokerPressed, this, &SystemsWindow::OnJokerPressed);
    BuildWays();
    BuildFilters();
    BuildWins();
    BuildColumns();
    BuildButtons();
    AddReturnButton(10920, 8760);
    NumbersChanged();

    if (!drawsError.isEmpty())
        // A message box before the window is up would stand alone on the screen: say it after.
        QTimer::singleShot(0, this, [this, drawsError] {
            m_prompter.Message(
                QStringLiteral("Δεν ήταν δυνατή η ανάγνωση των κληρώσεων· τα φίλτρα δεν "
                               "δείχνουν τις κληρώσεις.\n\n%1")
                    .arg(drawsError),
                kCaption, Prompter::Icon::Warning);
        });
}

SystemsWindow::~SystemsWindow() {
    StopSearch();
}

void SystemsWindow::BuildWays() {
    QGroupBox* frame = AddFrame(this, QStringLiteral("Frame2"), QStringLiteral("Τρόπος παιχνιδιού"),
                                TwRect(3000, 120, 9435, 2160));
    const char* const names[3] = {"Πλήρες", "Φιλτραρισμένο", "Μειωμένο"};
    const char* const tips[3] = {
        "Όλες οι πεντάδες των αριθμών σας (με τους σταθερούς σε κάθε στήλη).",
        "Το πλήρες σύστημα, μόνο με τις στήλες που περνούν τα φίλτρα.",
        "Οι λιγότερες στήλες που κρατούν μια εγγύηση· τις βρίσκει ο υπολογισμός."};
    const int tops[3] = {300, 660, 1020};
    for (int w = 0; w < 3; ++w) {
        auto* option = new QRadioButton(QString::fromUtf8(names[w]), frame);
        option->setObjectName(QStringLiteral("Option1(%1)").arg(w));
        option->setGeometry(TwRect(240, tops[w], 1935, 300));
        option->setToolTip(QString::fromUtf8(tips[w]));
        option->setFont(looks::Tahoma(9.75, true));
        m_ways[static_cast<size_t>(w)] = option;
        m_wayFigures[static_cast<size_t>(w)] =
            looks::AddLabel(frame, QStringLiteral("Label14(%1)").arg(w), QString(), kFigureText,
                            TwRect(2280, tops[w] + 360 * (w == 2 ? 1 : 0), 4800, 300));
        m_wayFigures[static_cast<size_t>(w)]->setFont(looks::Tahoma(9.75));
    }
    BuildReduced(frame);
    m_ways[0]->setChecked(true);
    for (QRadioButton* option : m_ways)
        connect(option, &QRadioButton::toggled, this, [this](bool on) {
            if (on) FiltersChanged();  // the filters' shares follow the way's columns
        });

    looks::AddLabel(frame, QStringLiteral("Label13(0)"), QStringLiteral("Αξία στήλης"),
                    QColor(128, 128, 128), TwRect(6900, 300, 1500, 300))
        ->setFont(looks::Courier(9.75));
    m_price = looks::AddLabel(frame, QStringLiteral("Label13(1)"), QString(), QColor(0, 128, 128),
                              TwRect(8400, 300, 900, 300));
    m_price->setFont(looks::Courier(9.75));
    m_price->setAlignment(Qt::AlignRight | Qt::AlignVCenter);
}

void SystemsWindow::BuildReduced(QWidget* frame) {
    m_guarantees = new QComboBox(frame);
    m_guarantees->setObjectName(QStringLiteral("Combo1"));
    m_guarantees->setGeometry(TwRect(2280, 990, 2400, 345));
    m_guarantees->setToolTip(
        QStringLiteral("«3 αν 4»: αν κληρωθούν 4 από τους αριθμούς σας, τουλάχιστον μία στήλη "
                       "έχει 3 από αυτούς."));
    connect(m_guarantees, &QComboBox::activated, this, [this] {
        StopSearch();
        ForgetReduced();
        FiltersChanged();
    });
    m_startSearch = new QToolButton(frame);
    m_startSearch->setObjectName(QStringLiteral("Command10"));
    m_startSearch->setText(QStringLiteral("Υπολογισμός"));
    m_startSearch->setGeometry(TwRect(4800, 990, 1335, 345));
    connect(m_startSearch, &QToolButton::clicked, this, &SystemsWindow::StartSearch);
    m_stopSearch = new QToolButton(frame);
    m_stopSearch->setObjectName(QStringLiteral("Command11"));
    m_stopSearch->setText(QStringLiteral("Διακοπή"));
    m_stopSearch->setGeometry(TwRect(6240, 990, 1095, 345));
    m_stopSearch->setEnabled(false);
    connect(m_stopSearch, &QToolButton::clicked, this, [this] {
        if (m_search) m_search->Cancel();  // the search hands over its best design
    });
    m_reducedWithFilters = new FilterCheck(QStringLiteral("με τα φίλτρα"), frame);
    m_reducedWithFilters->setObjectName(QStringLiteral("Check2"));
    m_reducedWithFilters->setGeometry(TwRect(7440, 1020, 1860, 300));
    m_reducedWithFilters->setToolTip(
        QStringLiteral("Τα φίλτρα αφαιρούν στήλες και από το μειωμένο· η εγγύηση μετριέται ξανά."));
    connect(m_reducedWithFilters, &QCheckBox::toggled, this, &SystemsWindow::FiltersChanged);
    m_progress = new QProgressBar(frame);
    m_progress->setObjectName(QStringLiteral("Progress1"));
    m_progress->setGeometry(TwRect(7200, 1400, 2100, 255));
    m_progress->setRange(0, static_cast<int>(kSearchSeconds * 10));
    m_progress->setTextVisible(false);
    m_progress->hide();
    m_reducedState = looks::AddLabel(frame, QStringLiteral("Label15"), QString(), QColor(0, 0, 128),
                                     TwRect(2280, 1680, 7035, 420));
    m_reducedState->setFont(looks::Tahoma(8.25));
    m_reducedState->setWordWrap(true);
}

void SystemsWindow::BuildWins() {
    QGroupBox* frame = AddFrame(this, QStringLiteral("Frame5"), QStringLiteral("Τι κερδίζει"),
                                TwRect(3000, 6480, 5760, 2160));
    m_winsTable = new WinsTable(this);
    m_wins = new QTableView(frame);
    m_wins->setModel(m_winsTable);
    m_wins->setObjectName(QStringLiteral("List2"));
    m_wins->setGeometry(TwRect(120, 240, 5520, 1800));
    m_wins->setEditTriggers(QAbstractItemView::NoEditTriggers);
    m_wins->setSelectionMode(QAbstractItemView::NoSelection);
    m_wins->setFocusPolicy(Qt::NoFocus);
    m_wins->verticalHeader()->hide();
    m_wins->setFont(looks::Tahoma(8.25));
    m_wins->horizontalHeader()->setFont(looks::Tahoma(8.25));
    m_wins->horizontalHeader()->setSectionResizeMode(QHeaderView::Fixed);
    m_wins->setColumnWidth(0, Tw(1100));
    for (int c = 1; c < 5; ++c) m_wins->setColumnWidth(c, Tw(840));
    m_wins->setColumnWidth(5, Tw(1000));
    m_wins->horizontalHeader()->setFixedHeight(Tw(300));
    for (int r = 0; r < WinsTable::kRows; ++r) m_wins->setRowHeight(r, Tw(290));
}

void SystemsWindow::BuildFilters() {
    QGroupBox* frame = AddFrame(this, QStringLiteral("Frame3"), QStringLiteral("Φίλτρα"),
                                TwRect(3000, 2400, 5760, 3960));
    looks::AddLabel(frame, QString(), QStringLiteral("από"), kCaptionText,
                    TwRect(2100, 220, 660, 255));
    looks::AddLabel(frame, QString(), QStringLiteral("έως"), kCaptionText,
                    TwRect(2820, 220, 660, 255));
    looks::AddLabel(frame, QString(), QStringLiteral("Κληρώσεις"), kCaptionText,
                    TwRect(3540, 220, 1200, 255));
    looks::AddLabel(frame, QString(), QStringLiteral("Περνούν"), kCaptionText,
                    TwRect(4800, 220, 900, 255));
    for (const Filter f : kFilters) {
        const int i = Index(f);
        const int top = 480 + 420 * i;
        const FilterRule& rule = RuleOf(f);
        FilterRow& row = m_filterRows[static_cast<size_t>(i)];
        row.on = new FilterCheck(rule.name, frame);
        row.on->setObjectName(QStringLiteral("Check1(%1)").arg(i));
        row.on->setGeometry(TwRect(120, top, 1950, 375));
        row.on->setToolTip(rule.tip);
        connect(row.on, &QCheckBox::toggled, this, [this, i](bool on) {
            m_settings[static_cast<size_t>(i)].on = on;
            FiltersChanged();
        });
        if (f != Filter::NeverDrawn) {
            auto spin = [&](const QString& name, int left, int value) {
                auto* s = new FilterEnd(frame);
                s->setObjectName(name);
                s->setGeometry(TwRect(left, top, 660, 375));
                s->setRange(rule.minValue, rule.maxValue);
                s->setValue(value);
                s->setAlignment(Qt::AlignRight);
                return s;
            };
            row.low = spin(QStringLiteral("Spin1(%1)").arg(i), 2100, rule.minValue);
            row.high = spin(QStringLiteral("Spin2(%1)").arg(i), 2820, rule.maxValue);
            // Setting a range turns the filter on; the two ends never cross.
            auto changed = [this, i, &row](bool lowMoved) {
                Range& r = m_settings[static_cast<size_t>(i)];
                if (row.low->value() > row.high->value()) {
                    QSpinBox* other = lowMoved ? row.high : row.low;
                    const QSignalBlocker block(other);
                    other->setValue(lowMoved ? row.low->value() : row.high->value());
                }
                r.low = row.low->value();
                r.high = row.high->value();
                if (!row.on->isChecked())
                    row.on->setChecked(true);  // runs FiltersChanged
                else
                    FiltersChanged();
            };
            connect(row.low, &QSpinBox::valueChanged, this, [changed] { changed(true); });
            connect(row.high, &QSpinBox::valueChanged, this, [changed] { changed(false); });
        } else {
            looks::AddLabel(frame, QString(), QStringLiteral("ποτέ ως πεντάδα"), kCaptionText,
                            TwRect(2100, top + 60, 1400, 255));
        }
        row.chart = new FilterChart(f, frame);
        row.chart->setObjectName(QStringLiteral("Picture1(%1)").arg(i));
        row.chart->setGeometry(TwRect(3540, top, 1200, 375));
        row.chart->SetHistogram(m_histograms[static_cast<size_t>(i)]);
        row.share = looks::AddLabel(frame, QStringLiteral("Label5(%1)").arg(i), QString(),
                                    QColor(0, 0, 192), TwRect(4800, top, 840, 375));
        row.share->setAlignment(Qt::AlignRight | Qt::AlignVCenter);
    }
}

void SystemsWindow::BuildColumns() {
    QGroupBox* frame = AddFrame(this, QStringLiteral("Frame4"), QStringLiteral("Στήλες"),
                                TwRect(8880, 2400, 3555, 6240));
    m_columnsCount = looks::AddLabel(frame, QStringLiteral("Label6"), QString(), QColor(0, 0, 192),
                                     TwRect(120, 240, 3315, 255));
    m_model = new ColumnListModel(this);
    m_list = new QListView(frame);
    m_list->setObjectName(QStringLiteral("List1"));
    m_list->setGeometry(TwRect(120, 540, 3315, 5580));
    m_list->setFont(looks::Courier(9));
    // Every row is as tall as the first: the view never measures the other 142.505.
    m_list->setUniformItemSizes(true);
    m_list->setModel(m_model);
    QPalette pal = m_list->palette();
    pal.setColor(QPalette::Text, QColor(0, 0, 128));
    m_list->setPalette(pal);
}

void SystemsWindow::BuildButtons() {
    struct Action {
        const char* name;
        const char* text;
        looks::Picture picture;
        int left;
        void (SystemsWindow::*slot)();
        const char* tip;
    };
    const Action actions[] = {
        {"Command1", "Τελευταία στήλη", looks::Picture::Generate, 120,
         &SystemsWindow::CopyLastColumn,
         "Παίρνει τους αριθμούς της στήλης που επιλέχθηκε τελευταία στο κύριο παράθυρο."},
        {"Command2", "Καθαρισμός", looks::Picture::Clear, 1680, &SystemsWindow::ClearNumbers,
         "Κανένας αριθμός δεν παίζεται."},
        {"Command3", "Φύλαξη", looks::Picture::Save, 3240, &SystemsWindow::Keep,
         "Φυλάει το σύστημα στις στήλες μου· ο έλεγχος στηλών το μετρά σε όλες τις στήλες του."},
        {"Command4", "Εκτύπωση", looks::Picture::Print, 4800, &SystemsWindow::Print,
         "Εκτυπώνει τις στήλες σε σελίδες."},
        {"Command5", "Εξαγωγή CSV", looks::Picture::Results, 6360, &SystemsWindow::ExportCsv,
         "Γράφει τις στήλες σε αρχείο CSV για υπολογιστικό φύλλο."},
        {"Command6", "Αντιγραφή", looks::Picture::Copy, 7920, &SystemsWindow::CopyToClipboard,
         "Αντιγράφει τις στήλες στο πρόχειρο, μία σε κάθε γραμμή."},
    };
    for (const Action& a : actions) {
        QToolButton* button =
            MakePictureButton(this, QString::fromLatin1(a.name), QString::fromUtf8(a.text),
                              looks::Icon(a.picture), TwRect(a.left, 8760, 1455, 1095));
        button->setToolTip(QString::fromUtf8(a.tip));
        connect(button, &QToolButton::clicked, this, a.slot);
    }
}

void SystemsWindow::OnMainPressed(int number, bool fix) {
    const QString refused = fix ? m_choice.ToggleFixed(number) : m_choice.ToggleMain(number);
    if (!refused.isEmpty()) {
        m_prompter.Message(refused, kCaption, Prompter::Icon::Information);
        return;
    }
    m_boards->Redraw();
    NumbersChanged();
}

void SystemsWindow::OnJokerPressed(int number) {
    m_choice.ToggleJoker(number);
    m_boards->Redraw();
    NumbersChanged();
}

void SystemsWindow::CopyLastColumn() {
    if (!m_runColumns.IsFilled(0)) {
        m_prompter.Message(QStringLiteral("Δεν έχει επιλεγεί ακόμη στήλη στο κύριο παράθυρο."),
                           kCaption, Prompter::Icon::Information);
        return;
    }
    const MyColumns::Slot& last = m_runColumns.At(0);
    const auto column = PlayedColumn::FromPairs(last.main, last.joker);
    if (!column) return;
    const QString refused = m_choice.SetNumbers(column->main, column->jokers);
    if (!refused.isEmpty()) {
        m_prompter.Message(refused, kCaption, Prompter::Icon::Information);
        return;
    }
    m_boards->Redraw();
    NumbersChanged();
}

void SystemsWindow::ClearNumbers() {
    m_choice.Clear();
    m_boards->Redraw();
    NumbersChanged();
}

void SystemsWindow::NumbersChanged() {
    m_full = FullSystem(m_choice.Numbers(), m_choice.Fixed());
    if (!m_reduced.empty() || m_search) {
        // A reduced system belongs to the numbers it was built for.
        if (m_reducedOthers != m_choice.Others() || m_reducedFixed != m_choice.Fixed()) {
            StopSearch();
            ForgetReduced();
        }
    }
    FillGuarantees();
    FiltersChanged();
}

void SystemsWindow::FillGuarantees() {
    const Guarantee before = ChosenGuarantee();
    const int fixed = static_cast<int>(m_choice.Fixed().size());
    const std::vector<Guarantee> choices =
        GuaranteeChoices(static_cast<int>(m_choice.Others().size()), fixed);
    const QSignalBlocker block(m_guarantees);
    m_guarantees->clear();
    for (const Guarantee& g : choices)
        m_guarantees->addItem(GuaranteeName(g, fixed), QVariant::fromValue(g.t * 10 + g.m));
    // The promise the player had stays chosen while it still makes sense; else "3 αν 4" or
    // the nearest there is.
    int at = m_guarantees->findData(before.t * 10 + before.m);
    if (at < 0) at = m_guarantees->findData(3 * 10 + 4);
    if (at < 0) at = m_guarantees->count() / 2;
    m_guarantees->setCurrentIndex(at);
    m_guarantees->setEnabled(!choices.empty() && !m_search);
    m_startSearch->setEnabled(!choices.empty() && !m_search);
}

Guarantee SystemsWindow::ChosenGuarantee() const {
    if (m_guarantees->currentIndex() < 0) return {};
    const int code = m_guarantees->currentData().toInt();
    return {code / 10, code % 10};
}

void SystemsWindow::FiltersChanged() {
    m_filtered = ApplyFilters(m_full, m_settings, m_facts);
    m_reducedFiltered = ApplyFilters(m_reduced, m_settings, m_facts);
    m_coverage = {};
    if (!m_reduced.empty() && m_reducedWithFilters->isChecked() && AnyOn(m_settings))
        m_coverage = MeasureGuarantee(
            ProblemFor(static_cast<int>(m_reducedOthers.size()),
                       static_cast<int>(m_reducedFixed.size()), m_reducedGuarantee),
            ToWheel(m_reducedFiltered.kept, m_reducedOthers));
    // The shares are of the columns the chosen way starts from.
    const FilterOutcome& base = CurrentWay() == Way::Reduced ? m_reducedFiltered : m_filtered;
    for (const Filter f : kFilters) {
        const auto i = static_cast<size_t>(Index(f));
        const Range& r = m_settings[i];
        FilterRow& row = m_filterRows[i];
        row.chart->SetRange(r);
        const double drawsIn = ShareIn(m_histograms[i], f, r);
        row.chart->setToolTip(m_facts.HasDraws()
                                  ? QStringLiteral("%1\nΣτο εύρος: %2 των κληρώσεων.")
                                        .arg(RuleOf(f).tip, Percent(drawsIn))
                                  : QStringLiteral("Δεν υπάρχουν κληρώσεις."));
        if (base.total == 0) {
            row.share->setText(QStringLiteral("—"));
            row.share->setToolTip(QString());
            continue;
        }
        const double pass =
            static_cast<double>(base.passAlone[i]) / static_cast<double>(base.total);
        row.share->setText(Percent(pass));
        row.share->setToolTip(QStringLiteral("Από τις %1 στήλες %2 περνούν %3.")
                                  .arg(Count(base.total),
                                       CurrentWay() == Way::Reduced
                                           ? QStringLiteral("του μειωμένου")
                                           : QStringLiteral("του πλήρους"),
                                       Count(base.passAlone[i])));
    }
    ShowWay();
}

SystemsWindow::Way SystemsWindow::CurrentWay() const {
    if (m_ways[2]->isChecked()) return Way::Reduced;
    return m_ways[1]->isChecked() ? Way::Filtered : Way::Full;
}

const std::vector<Column>& SystemsWindow::Columns() const {
    switch (CurrentWay()) {
        case Way::Filtered:
            return m_filtered.kept;
        case Way::Reduced:
            return m_reducedWithFilters->isChecked() ? m_reducedFiltered.kept : m_reduced;
        case Way::Full:
            break;
    }
    return m_full;
}

void SystemsWindow::ShowWay() {
    const double price = ColumnPrice;
    m_price->setText(greek::Price(price));
    const long long jokers = static_cast<long long>(m_choice.Jokers().size());
    const bool enough = m_choice.Numbers().size() >= 5;
    const auto reduced = static_cast<long long>(
        m_reducedWithFilters->isChecked() ? m_reducedFiltered.kept.size() : m_reduced.size());
    const std::array<long long, 3> counts = {static_cast<long long>(m_full.size()),
                                             static_cast<long long>(m_filtered.kept.size()),
                                             reduced};
    for (size_t w = 0; w < counts.size(); ++w)
        m_wayFigures[w]->setText(enough ? ColumnsAndCost(counts[w], jokers, price)
                                        : QStringLiteral("Επιλέξτε τουλάχιστον 5 αριθμούς."));
    if (enough && jokers == 0)
        m_wayFigures[0]->setText(m_wayFigures[0]->text() + QStringLiteral("  (κανένα τζόκερ)"));
    if (m_reduced.empty())
        m_wayFigures[2]->setText(m_search ? QStringLiteral("Υπολογισμός…") : QString());
    ShowReducedState();
    const std::vector<Column>& shown = Columns();
    // The list and the table of wins change only with the columns (and the numbers they are
    // counted among); a filter step that keeps the same columns costs no more than the filters.
    const bool sameColumns = m_model->Columns() == shown;
    if (!sameColumns) m_model->SetColumns(shown);
    m_columnsCount->setText(
        shown.size() == 1
            ? QStringLiteral("1 στήλη")
            : QStringLiteral("%1 στήλες").arg(Count(static_cast<long long>(shown.size()))));
    if (!sameColumns || m_winsFor != m_choice.Numbers()) ShowWins();
}

void SystemsWindow::ShowWins() {
    const std::vector<Column>& shown = Columns();
    m_winsFor = m_choice.Numbers();
    const bool any = !shown.empty();
    WheelWins wins;
    if (any) wins = WinsOf(shown, m_choice.Others(), m_choice.Fixed());
    for (int r = 0; r < WinsTable::kRows; ++r) {
        const WheelWinRow& row = r < 4 ? wins.byDrawn[static_cast<size_t>(5 - r)] : wins.all;
        std::array<QString, WinsTable::kFigures> texts;
        if (any) {
            for (int c = 1; c <= 4; ++c)
                texts[static_cast<size_t>(c - 1)] =
                    Percent(row.bestAtLeast[static_cast<size_t>(6 - c)]);
            const double winning =
                row.meanColumnsWith[3] + row.meanColumnsWith[4] + row.meanColumnsWith[5];
            texts[4] = greek::Locale().toString(winning, 'f', 2);
        }
        m_winsTable->SetRow(r, texts);
    }
}

void SystemsWindow::ShowReducedState() {
    const int fixed = static_cast<int>(m_choice.Fixed().size());
    QString text;
    if (m_search) {
        text = m_reducedState->text();  // the progress says it
    } else if (!m_reduced.empty()) {
        text = PromiseText(m_reducedGuarantee, static_cast<int>(m_reducedFixed.size()));
        text[0] = text[0].toUpper();
        if (m_reducedWithFilters->isChecked() && AnyOn(m_settings)) {
            text = QStringLiteral("Με τα φίλτρα %1.")
                       .arg(CoverageText(m_coverage, m_reducedGuarantee,
                                         static_cast<int>(m_reducedFixed.size())));
        } else {
            text += m_reducedProved
                        ? QStringLiteral(". Αποδεδειγμένα οι λιγότερες στήλες.")
                        : QStringLiteral(". Κάτω όριο %1 στήλες: ίσως υπάρχει μικρότερο.")
                              .arg(Count(m_reducedBound));
            if (m_reducedCancelled) text += QStringLiteral(" (διακόπηκε)");
        }
    } else if (m_choice.Others().size() < static_cast<size_t>(kWheelMinNumbers)) {
        text = fixed == 0 ? QStringLiteral("Για μειωμένο χρειάζονται τουλάχιστον %1 αριθμοί.")
                                .arg(kWheelMinNumbers)
                          : QStringLiteral(
                                "Για μειωμένο χρειάζονται τουλάχιστον %1 αριθμοί "
                                "εκτός από τους σταθερούς.")
                                .arg(kWheelMinNumbers);
    } else if (m_guarantees->count() == 0) {
        text = QStringLiteral(
                   "Με %1 σταθερούς κάθε στήλη έχει μόνο %2 από τα υπόλοιπα: "
                   "το μειωμένο είναι το πλήρες.")
                   .arg(fixed)
                   .arg(5 - fixed);
    } else {
        text = QStringLiteral("Διαλέξτε εγγύηση και πατήστε «Υπολογισμός».");
    }
    m_reducedState->setText(text);
    m_reducedState->setToolTip(text);
}

void SystemsWindow::StartSearch() {
    if (m_search) return;
    const std::vector<int> others = m_choice.Others();
    const std::vector<int> fixed = m_choice.Fixed();
    const Guarantee g = ChosenGuarantee();
    const WheelProblem problem =
        ProblemFor(static_cast<int>(others.size()), static_cast<int>(fixed.size()), g);
    if (!IsValidWheelProblem(problem)) {
        ShowReducedState();
        return;
    }
    ForgetReduced();
    m_reducedOthers = others;
    m_reducedFixed = fixed;
    m_reducedGuarantee = g;
    const int generation = ++m_generation;
    WheelSearchOptions options;
    options.seconds = kSearchSeconds;
    options.progress = [this, generation](const WheelProgress& p) {
        QMetaObject::invokeMethod(
            this, [this, generation, p] { OnSearchProgress(generation, p); }, Qt::QueuedConnection);
    };
    m_search = std::make_unique<WheelSearch>(problem, options);
    m_worker = std::thread([this, generation, search = m_search.get()] {
        const WheelResult result = search->Run();
        QMetaObject::invokeMethod(
            this, [this, generation, result] { OnSearchDone(generation, result); },
            Qt::QueuedConnection);
    });
    m_ways[2]->setChecked(true);
    m_startSearch->setEnabled(false);
    m_guarantees->setEnabled(false);
    m_stopSearch->setEnabled(true);
    m_progress->setValue(0);
    m_progress->show();
    m_reducedState->setText(QStringLiteral("Υπολογισμός…"));
    FiltersChanged();
}

void SystemsWindow::StopSearch() {
    if (!m_search) return;
    ++m_generation;  // whatever the thread still says is about a search no longer wanted
    m_search->Cancel();
    if (m_worker.joinable()) m_worker.join();
    m_search.reset();
    m_progress->hide();
    m_stopSearch->setEnabled(false);
    m_startSearch->setEnabled(m_guarantees->count() > 0);
    m_guarantees->setEnabled(m_guarantees->count() > 0);
}

void SystemsWindow::OnSearchProgress(int generation, const WheelProgress& p) {
    if (generation != m_generation) return;
    m_progress->setValue(std::min(m_progress->maximum(), static_cast<int>(p.seconds * 10)));
    m_reducedState->setText(
        QStringLiteral("Δοκιμή με %1 στήλες · καλύτερο %2 · κάτω όριο %3 · %4 δευτ.")
            .arg(Count(p.columnsNow), p.best > 0 ? Count(p.best) : QStringLiteral("—"),
                 Count(p.bound), greek::Locale().toString(p.seconds, 'f', 1)));
}

void SystemsWindow::OnSearchDone(int generation, const WheelResult& result) {
    if (generation != m_generation) return;
    if (m_worker.joinable()) m_worker.join();
    m_search.reset();
    m_progress->hide();
    m_stopSearch->setEnabled(false);
    m_startSearch->setEnabled(true);
    m_guarantees->setEnabled(true);
    m_reducedBound = result.bound;
    m_reducedProved = result.provedMinimum;
    m_reducedCancelled = result.cancelled;
    m_reduced = result.verified ? FromWheel(result.columns, m_reducedOthers, m_reducedFixed)
                                : std::vector<Column>{};
    if (m_reduced.empty())
        m_prompter.Message(QStringLiteral("Ο υπολογισμός σταμάτησε πριν βρει σύστημα. "
                                          "Δοκιμάστε ξανά και αφήστε τον να τελειώσει."),
                           kCaption, Prompter::Icon::Information);
    FiltersChanged();
}

void SystemsWindow::ForgetReduced() {
    m_reduced.clear();
    m_reducedFiltered = {};
    m_coverage = {};
    m_reducedProved = false;
    m_reducedCancelled = false;
    m_reducedBound = 0;
}

SystemSheet SystemsWindow::Sheet() const {
    SystemSheet sheet;
    const bool filtersOn = AnyOn(m_settings);
    switch (CurrentWay()) {
        case Way::Full:
            sheet.way = QStringLiteral("Πλήρες");
            break;
        case Way::Filtered:
            sheet.way = QStringLiteral("Φιλτραρισμένο");
            if (filtersOn) sheet.filters = SettingsText(m_settings);
            break;
        case Way::Reduced: {
            const int fixed = static_cast<int>(m_reducedFixed.size());
            sheet.way = QStringLiteral("Μειωμένο %1").arg(GuaranteeName(m_reducedGuarantee, fixed));
            sheet.promise = PromiseText(m_reducedGuarantee, fixed);
            if (m_reducedWithFilters->isChecked() && filtersOn) {
                sheet.filters = SettingsText(m_settings);
                sheet.promise = QStringLiteral("με τα φίλτρα %1")
                                    .arg(CoverageText(m_coverage, m_reducedGuarantee, fixed));
            }
            break;
        }
    }
    sheet.numbers = m_choice.Numbers();
    sheet.fixed = m_choice.Fixed();
    sheet.jokers = m_choice.Jokers();
    sheet.columns = Columns();
    sheet.price = ColumnPrice;
    return sheet;
}

bool SystemsWindow::ReadyToLeave(const QString& caption) {
    QString missing;
    if (m_choice.Numbers().size() < 5)
        missing = QStringLiteral("Επιλέξτε τουλάχιστον 5 αριθμούς.");
    else if (m_choice.Jokers().empty())
        missing = QStringLiteral("Επιλέξτε τουλάχιστον έναν αριθμό τζόκερ.");
    else if (CurrentWay() == Way::Reduced && m_reduced.empty())
        missing = m_search ? QStringLiteral("Ο υπολογισμός του μειωμένου δεν έχει τελειώσει.")
                           : QStringLiteral("Πατήστε «Υπολογισμός» για το μειωμένο σύστημα.");
    else if (Columns().empty())
        missing = QStringLiteral("Τα φίλτρα δεν αφήνουν καμία στήλη.");
    if (missing.isEmpty()) return true;
    m_prompter.Message(missing, caption, Prompter::Icon::Information);
    return false;
}

void SystemsWindow::Keep() {
    if (!ReadyToLeave(kCaption)) return;
    const SystemSheet sheet = Sheet();
    PlayedColumn system{sheet.numbers, sheet.jokers, {}};
    // Every five of the numbers is the full system the checker counts without a list; any
    // other way keeps its columns.
    const bool everyFive =
        sheet.fixed.empty() && static_cast<long long>(sheet.columns.size()) ==
                                   FullSystemSize(static_cast<int>(sheet.numbers.size()), 0);
    if (!everyFive) system.chosen = sheet.columns;
    const QString name = QStringLiteral("%1 · %2 αριθμοί").arg(sheet.way).arg(sheet.numbers.size());
    if (const QString error = kept::Keep(m_db, system, m_clock.Today(), name); !error.isEmpty()) {
        m_prompter.Message(QStringLiteral("Το σύστημα δεν φυλάχτηκε.\n\n%1").arg(error), kCaption,
                           Prompter::Icon::Critical);
        return;
    }
    m_prompter.Message(QStringLiteral("Το σύστημα «%1» φυλάχτηκε στις στήλες μου. Ο έλεγχος "
                                      "στηλών το μετρά σε όλες τις στήλες του.")
                           .arg(name),
                       kCaption, Prompter::Icon::Information);
}

void SystemsWindow::Print() {
    if (!ReadyToLeave(kCaption)) return;
    const SystemSheet sheet = Sheet();
    // A large system is hundreds of pages: the player says so before they go out.
    const int pages = PageCount(sheet, Printer::Orientation::Portrait);
    if (pages > kPagesWithoutAsking &&
        !m_prompter.Ask(QStringLiteral("Οι %1 στήλες θα τυπωθούν σε %2 σελίδες. Να συνεχίσει η "
                                       "εκτύπωση;")
                            .arg(Count(static_cast<long long>(sheet.columns.size())))
                            .arg(pages),
                        kCaption))
        return;
    QString pdfPath;
    if (!printtarget::Prepare(m_printer, m_prompter, m_choosePdfPath, this, kCaption,
                              QStringLiteral("Σύστημα.pdf"), &pdfPath))
        return;
    const QString error = PrintSystem(m_printer, sheet, Printer::Orientation::Portrait);
    printtarget::Report(m_prompter, kCaption, error, pdfPath);
}

void SystemsWindow::ExportCsv() {
    if (!ReadyToLeave(kCaption)) return;
    const QString folder = QStandardPaths::writableLocation(QStandardPaths::DocumentsLocation);
    QString path = m_chooseCsvPath(this, QDir(folder).filePath(QStringLiteral("Σύστημα.csv")));
    if (path.isEmpty()) return;
    if (!path.endsWith(QStringLiteral(".csv"), Qt::CaseInsensitive)) path += QStringLiteral(".csv");
    const QString error = SaveSystemCsv(path, Sheet());
    if (!error.isEmpty()) {
        m_prompter.Message(error, kCaption, Prompter::Icon::Critical);
        return;
    }
    m_prompter.Message(
        QStringLiteral("Οι στήλες γράφτηκαν στο αρχείο «%1».").arg(QDir::toNativeSeparators(path)),
        kCaption, Prompter::Icon::Information);
}

void SystemsWindow::CopyToClipboard() {
    if (!ReadyToLeave(kCaption)) return;
    const SystemSheet sheet = Sheet();
    QGuiApplication::clipboard()->setText(ClipboardText(sheet));
    m_columnsCount->setText(QStringLiteral("Αντιγράφηκαν %1 στήλες στο πρόχειρο.")
                                .arg(Count(static_cast<long long>(sheet.columns.size()))));
}
