#include "systems/SystemsWindow.h"

#include <QCheckBox>
#include <QClipboard>
#include <QDir>
#include <QFileDialog>
#include <QGroupBox>
#include <QGuiApplication>
#include <QLabel>
#include <QListView>
#include <QRadioButton>
#include <QSpinBox>
#include <QStandardPaths>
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
#include "widgets/Looks.h"

using namespace systems;

namespace {

const QString kCaption = QStringLiteral("Συστήματα");
const QColor kBackground(192, 255, 192);
const QColor kCaptionText(64, 64, 64);
const QColor kFigureText(255, 0, 0);
const QColor kFrameCaption(0, 128, 0);

QString Percent(double share) {
    return greek::Locale().toString(share * 100.0, 'f', 1) + QLatin1Char('%');
}

QString Count(long long value) {
    return greek::Grouped(static_cast<double>(value), 1);
}

QLabel* AddLabel(QWidget* parent, const QString& name, const QString& text, const QColor& colour,
                 const QRect& geometry) {
    auto* label = new QLabel(text, parent);
    label->setObjectName(name);
    label->setGeometry(geometry);
    looks::SetLabelColours(label, colour);
    return label;
}

QGroupBox* AddFrame(QWidget* parent, const QString& name, const QString& caption,
                    const QRect& geometry) {
    auto* frame = new QGroupBox(caption, parent);
    frame->setObjectName(name);
    frame->setGeometry(geometry);
    looks::StyleFrame(frame, Qt::white, kFrameCaption);
    return frame;
}

QString ChooseCsvPathWithDialog(QWidget* parent, const QString& suggested) {
    return QFileDialog::getSaveFileName(parent, QStringLiteral("Εξαγωγή στηλών"), suggested,
                                        QStringLiteral("Αρχεία CSV (*.csv)"));
}

}  // namespace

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

void SystemsWindow::BuildWays() {
    QGroupBox* frame = AddFrame(this, QStringLiteral("Frame2"), QStringLiteral("Τρόπος παιχνιδιού"),
                                TwRect(3000, 120, 9435, 2160));
    const char* const names[2] = {"Πλήρες", "Φιλτραρισμένο"};
    const char* const tips[2] = {
        "Όλες οι πεντάδες των αριθμών σας (με τους σταθερούς σε κάθε "
        "στήλη).",
        "Το πλήρες σύστημα, μόνο με τις στήλες που περνούν τα φίλτρα."};
    for (int w = 0; w < 2; ++w) {
        auto* option = new QRadioButton(QString::fromUtf8(names[w]), frame);
        option->setObjectName(QStringLiteral("Option1(%1)").arg(w));
        option->setGeometry(TwRect(240, 300 + 360 * w, 1935, 300));
        option->setToolTip(QString::fromUtf8(tips[w]));
        option->setFont(looks::Tahoma(9.75, true));
        m_ways[static_cast<size_t>(w)] = option;
        m_wayFigures[static_cast<size_t>(w)] =
            AddLabel(frame, QStringLiteral("Label14(%1)").arg(w), QString(), kFigureText,
                     TwRect(2280, 300 + 360 * w, 4800, 300));
        m_wayFigures[static_cast<size_t>(w)]->setFont(looks::Tahoma(9.75));
    }
    m_ways[0]->setChecked(true);
    for (QRadioButton* option : m_ways)
        connect(option, &QRadioButton::toggled, this, [this](bool on) {
            if (on) ShowWay();
        });

    AddLabel(frame, QStringLiteral("Label13(0)"), QStringLiteral("Αξία στήλης"),
             QColor(128, 128, 128), TwRect(6900, 300, 1500, 300))
        ->setFont(looks::Courier(9.75));
    m_price = AddLabel(frame, QStringLiteral("Label13(1)"), QString(), QColor(0, 128, 128),
                       TwRect(8400, 300, 900, 300));
    m_price->setFont(looks::Courier(9.75));
    m_price->setAlignment(Qt::AlignRight | Qt::AlignVCenter);
}

void SystemsWindow::BuildFilters() {
    QGroupBox* frame = AddFrame(this, QStringLiteral("Frame3"), QStringLiteral("Φίλτρα"),
                                TwRect(3000, 2400, 5760, 3960));
    AddLabel(frame, QString(), QStringLiteral("από"), kCaptionText, TwRect(2100, 220, 660, 255));
    AddLabel(frame, QString(), QStringLiteral("έως"), kCaptionText, TwRect(2820, 220, 660, 255));
    AddLabel(frame, QString(), QStringLiteral("Κληρώσεις"), kCaptionText,
             TwRect(3540, 220, 1200, 255));
    AddLabel(frame, QString(), QStringLiteral("Περνούν"), kCaptionText,
             TwRect(4800, 220, 900, 255));
    for (const Filter f : kFilters) {
        const int i = Index(f);
        const int top = 480 + 420 * i;
        const FilterSpec& spec = SpecOf(f);
        FilterRow& row = m_filterRows[static_cast<size_t>(i)];
        row.on = new QCheckBox(spec.name, frame);
        row.on->setObjectName(QStringLiteral("Check1(%1)").arg(i));
        row.on->setGeometry(TwRect(120, top, 1950, 375));
        row.on->setToolTip(spec.tip);
        connect(row.on, &QCheckBox::toggled, this, [this, i](bool on) {
            m_settings[static_cast<size_t>(i)].on = on;
            FiltersChanged();
        });
        if (f != Filter::NeverDrawn) {
            auto spin = [&](const QString& name, int left, int value) {
                auto* s = new QSpinBox(frame);
                s->setObjectName(name);
                s->setGeometry(TwRect(left, top, 660, 375));
                s->setRange(spec.minValue, spec.maxValue);
                s->setValue(value);
                s->setAlignment(Qt::AlignRight);
                return s;
            };
            row.low = spin(QStringLiteral("Spin1(%1)").arg(i), 2100, spec.minValue);
            row.high = spin(QStringLiteral("Spin2(%1)").arg(i), 2820, spec.maxValue);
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
            AddLabel(frame, QString(), QStringLiteral("ποτέ ως πεντάδα"), kCaptionText,
                     TwRect(2100, top + 60, 1400, 255));
        }
        row.chart = new FilterChart(f, frame);
        row.chart->setObjectName(QStringLiteral("Picture1(%1)").arg(i));
        row.chart->setGeometry(TwRect(3540, top, 1200, 375));
        row.chart->SetHistogram(m_histograms[static_cast<size_t>(i)]);
        row.share = AddLabel(frame, QStringLiteral("Label5(%1)").arg(i), QString(),
                             QColor(0, 0, 192), TwRect(4800, top, 840, 375));
        row.share->setAlignment(Qt::AlignRight | Qt::AlignVCenter);
    }
}

void SystemsWindow::BuildColumns() {
    QGroupBox* frame = AddFrame(this, QStringLiteral("Frame4"), QStringLiteral("Στήλες"),
                                TwRect(8880, 2400, 3555, 6240));
    m_columnsCount = AddLabel(frame, QStringLiteral("Label6"), QString(), QColor(0, 0, 192),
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
    FiltersChanged();
}

void SystemsWindow::FiltersChanged() {
    m_filtered = ApplyFilters(m_full, m_settings, m_facts);
    for (const Filter f : kFilters) {
        const size_t i = static_cast<size_t>(Index(f));
        const Range& r = m_settings[i];
        FilterRow& row = m_filterRows[i];
        row.chart->SetRange(r);
        const double drawsIn = ShareIn(m_histograms[i], f, r);
        row.chart->setToolTip(m_facts.HasDraws()
                                  ? QStringLiteral("%1\nΣτο εύρος: %2 των κληρώσεων.")
                                        .arg(SpecOf(f).tip, Percent(drawsIn))
                                  : QStringLiteral("Δεν υπάρχουν κληρώσεις."));
        if (m_filtered.total == 0) {
            row.share->setText(QStringLiteral("—"));
            row.share->setToolTip(QString());
            continue;
        }
        const double pass =
            static_cast<double>(m_filtered.passAlone[i]) / static_cast<double>(m_filtered.total);
        row.share->setText(Percent(pass));
        row.share->setToolTip(QStringLiteral("Από τις %1 στήλες του πλήρους περνούν %2.")
                                  .arg(Count(m_filtered.total), Count(m_filtered.passAlone[i])));
    }
    ShowWay();
}

SystemsWindow::Way SystemsWindow::CurrentWay() const {
    return m_ways[1]->isChecked() ? Way::Filtered : Way::Full;
}

const std::vector<Column>& SystemsWindow::Columns() const {
    return CurrentWay() == Way::Filtered ? m_filtered.kept : m_full;
}

void SystemsWindow::ShowWay() {
    const double price = ColumnPrice;
    m_price->setText(greek::Price(price));
    const long long jokers = static_cast<long long>(m_choice.Jokers().size());
    const bool enough = m_choice.Numbers().size() >= 5;
    const std::array<long long, 2> counts = {static_cast<long long>(m_full.size()),
                                             static_cast<long long>(m_filtered.kept.size())};
    for (size_t w = 0; w < counts.size(); ++w)
        m_wayFigures[w]->setText(enough ? ColumnsAndCost(counts[w], jokers, price)
                                        : QStringLiteral("Επιλέξτε τουλάχιστον 5 αριθμούς."));
    if (enough && jokers == 0)
        m_wayFigures[0]->setText(m_wayFigures[0]->text() + QStringLiteral("  (κανένα τζόκερ)"));
    const std::vector<Column>& shown = Columns();
    if (m_model->Columns() != shown) m_model->SetColumns(shown);
    m_columnsCount->setText(
        shown.size() == 1
            ? QStringLiteral("1 στήλη")
            : QStringLiteral("%1 στήλες").arg(Count(static_cast<long long>(shown.size()))));
}

SystemSheet SystemsWindow::Sheet() const {
    SystemSheet sheet;
    sheet.way =
        CurrentWay() == Way::Filtered ? QStringLiteral("Φιλτραρισμένο") : QStringLiteral("Πλήρες");
    if (CurrentWay() == Way::Filtered) sheet.filters = SettingsText(m_settings);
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
    QString pdfPath;
    if (!printtarget::Prepare(m_printer, m_prompter, m_choosePdfPath, this, kCaption,
                              QStringLiteral("Σύστημα.pdf"), &pdfPath))
        return;
    const QString error = PrintSystem(m_printer, Sheet(), Printer::Orientation::Portrait);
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
