#include "checker/CheckerWindow.h"

#include <QComboBox>
#include <QDir>
#include <QFileDialog>
#include <QFontMetrics>
#include <QHeaderView>
#include <QLabel>
#include <QLineEdit>
#include <QListWidget>
#include <QStandardPaths>
#include <QStyle>
#include <QTableWidget>
#include <QTimer>
#include <QToolButton>
#include <algorithm>

#include "checker/CheckExport.h"
#include "checker/KeptColumns.h"
#include "checker/TypedColumns.h"
#include "common/Clock.h"
#include "common/GreekFormat.h"
#include "common/Numeric.h"
#include "common/Prompter.h"
#include "common/Twips.h"
#include "store/Database.h"
#include "store/Settings.h"
#include "ticket/MyColumns.h"
#include "widgets/Looks.h"

namespace {

const QString kCaption = QStringLiteral("Έλεγχος στηλών");
const QColor kCaptionText(64, 64, 64);
const QColor kValueText(0, 0, 255);
const QColor kListText(0, 0, 128);
// A drawn number the column plays wears the chosen look of the number boards.
const QColor kMatchText(0, 0, 255);
const QColor kMatchBack(255, 255, 128);
const QColor kWinText(255, 0, 0);

QString ChooseCsvPathWithDialog(QWidget* parent, const QString& suggested) {
    return QFileDialog::getSaveFileName(parent, QStringLiteral("Εξαγωγή αποτελεσμάτων σε CSV"),
                                        suggested, QStringLiteral("Αρχεία CSV (*.csv)"));
}

QTableWidgetItem* Cell(const QString& text, Qt::Alignment align = Qt::AlignCenter) {
    auto* item = new QTableWidgetItem(text);
    item->setTextAlignment(align);
    return item;
}

void MarkCell(QTableWidgetItem* item, const QColor& text, const QColor& back = QColor()) {
    QFont f = item->font();
    f.setBold(true);
    item->setFont(f);
    item->setForeground(text);
    if (back.isValid()) item->setBackground(back);
}

}  // namespace

CheckerWindow::CheckerWindow(Database& db, const Clock& clock, const MyColumns& columns,
                             TypedColumns& typed, Prompter& prompter, QWidget* parent)
    : SecondaryWindow(QStringLiteral("Form7"), kCaption, Qt::white, parent),
      m_db(db),
      m_clock(clock),
      m_runColumns(columns),
      m_typed(typed),
      m_prompter(prompter),
      m_chooseCsvPath(ChooseCsvPathWithDialog) {
    QString drawsError;
    m_draws = m_db.ReadDraws(&drawsError);
    QString prizesError;
    m_prizes = PrizeBook(m_db.ReadPrizes(&prizesError));
    if (drawsError.isEmpty()) drawsError = prizesError;
    m_years = StoredYears(m_draws);

    BuildColumnsArea();
    BuildResultArea();
    BuildSummary();
    SizeSummary();
    AddReturnButton(10920, 8760);

    const QString keptError = FillColumns(0);
    // The player comes here to type a column: typing must not jump about the list.
    m_typedText->setFocus();
    // A message box before the window is up would stand alone on the screen: say it after.
    QTimer::singleShot(0, this, [this, drawsError, keptError] {
        if (!drawsError.isEmpty())
            m_prompter.Message(
                QStringLiteral("Δεν ήταν δυνατή η ανάγνωση των κληρώσεων.\n\n%1").arg(drawsError),
                kCaption, Prompter::Icon::Critical);
        ReportKeptError(keptError);
    });
}

void CheckerWindow::ReportKeptError(const QString& error) {
    if (error.isEmpty()) return;
    m_prompter.Message(
        QStringLiteral("Δεν ήταν δυνατή η ανάγνωση των φυλαγμένων στηλών.\n\n%1").arg(error),
        kCaption, Prompter::Icon::Critical);
}

void CheckerWindow::BuildColumnsArea() {
    looks::AddLabel(this, QStringLiteral("Label2(0)"), QStringLiteral("Οι στήλες μου"),
                    kCaptionText, TwRect(120, 120, 6495, 255));
    m_columnsList = new QListWidget(this);
    m_columnsList->setObjectName(QStringLiteral("List1"));
    m_columnsList->setGeometry(TwRect(120, 360, 6495, 2415));
    m_columnsList->setFont(looks::Courier(9));
    // A long system is cut short with "…" (EntryText) and shown whole in its tooltip.
    m_columnsList->setHorizontalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
    m_columnsList->setTextElideMode(Qt::ElideRight);
    QPalette listPal = m_columnsList->palette();
    listPal.setColor(QPalette::Text, kListText);
    m_columnsList->setPalette(listPal);
    connect(m_columnsList, &QListWidget::currentRowChanged, this, &CheckerWindow::Check);

    looks::AddLabel(this, QStringLiteral("Label2(1)"),
                    QStringLiteral("Νέα στήλη ή σύστημα: κύριοι αριθμοί + τζόκερ"), kCaptionText,
                    TwRect(6840, 120, 5535, 255));
    m_typedText = new QLineEdit(this);
    m_typedText->setObjectName(QStringLiteral("Text1"));
    m_typedText->setGeometry(TwRect(6840, 360, 5535, 330));
    m_typedText->setFont(looks::Courier(9));
    m_typedText->setPlaceholderText(QStringLiteral("3 11 22 28 41 + 16"));
    connect(m_typedText, &QLineEdit::returnPressed, this, &CheckerWindow::AddTyped);
    QLabel* hint = looks::AddLabel(this, QStringLiteral("Label2(3)"), ColumnFormHint(),
                                   kCaptionText, TwRect(6840, 705, 5535, 225));
    hint->setFont(looks::Tahoma(8));

    struct Action {
        const char* name;
        const char* text;
        looks::Picture picture;
        int left;
        void (CheckerWindow::*slot)();
    };
    const Action actions[] = {
        {"Command1", "Προσθήκη", looks::Picture::Generate, 6840, &CheckerWindow::AddTyped},
        {"Command2", "Φύλαξη", looks::Picture::Save, 8400, &CheckerWindow::KeepCurrent},
        {"Command3", "Διαγραφή", looks::Picture::Empty, 9960, &CheckerWindow::RemoveCurrent},
    };
    for (const Action& a : actions) {
        QToolButton* button =
            MakePictureButton(this, QString::fromLatin1(a.name), QString::fromUtf8(a.text),
                              looks::Icon(a.picture), TwRect(a.left, 960, 1455, 1095));
        connect(button, &QToolButton::clicked, this, a.slot);
    }

    looks::AddLabel(this, QStringLiteral("Label2(2)"), QStringLiteral("Κληρώσεις"), kCaptionText,
                    TwRect(6840, 2160, 2895, 255));
    m_drawsChooser = new QComboBox(this);
    m_drawsChooser->setObjectName(QStringLiteral("Combo1"));
    m_drawsChooser->setGeometry(TwRect(6840, 2400, 2895, 330));
    looks::StyleChooser(m_drawsChooser, QColor(255, 0, 0), Qt::white);
    m_drawsChooser->addItems(DrawChoiceTexts(m_years));
    m_drawsChooser->setCurrentIndex(0);
    connect(m_drawsChooser, &QComboBox::activated, this, &CheckerWindow::Check);
}

void CheckerWindow::BuildResultArea() {
    m_resultList = new QTableWidget(this);
    m_resultList->setObjectName(QStringLiteral("List2"));
    m_resultList->setGeometry(TwRect(120, 2880, 12315, 5400));
    m_resultList->setFont(looks::Courier(9));
    m_resultList->setEditTriggers(QAbstractItemView::NoEditTriggers);
    m_resultList->setSelectionBehavior(QAbstractItemView::SelectRows);
    m_resultList->setWordWrap(false);
    m_resultList->verticalHeader()->hide();
    m_resultList->verticalHeader()->setDefaultSectionSize(Tw(270));
    m_resultList->horizontalHeader()->setFont(looks::Tahoma(8));
    m_resultList->horizontalHeader()->setMinimumSectionSize(Tw(360));
    QPalette pal = m_resultList->palette();
    pal.setColor(QPalette::Text, kListText);
    m_resultList->setPalette(pal);
}

void CheckerWindow::BuildSummary() {
    for (int t = 0; t < kTierCount; ++t) {
        const auto i = static_cast<size_t>(t);
        m_tierNames[i] =
            looks::AddLabel(this, QStringLiteral("Label3(%1)").arg(t), TierName(TierAt(t)),
                            kCaptionText, TwRect(120, 8400, 735, 255));
        m_tierNames[i]->setAlignment(Qt::AlignCenter);
        m_tierWins[i] =
            looks::AddLabel(this, QStringLiteral("Label4(%1)").arg(t), QStringLiteral("0"),
                            kValueText, TwRect(120, 8640, 735, 255));
        m_tierWins[i]->setAlignment(Qt::AlignCenter);
    }
    m_drawCountCaption =
        looks::AddLabel(this, QStringLiteral("Label1(0)"), QStringLiteral("Σύνολο κληρώσεων"),
                        kCaptionText, TwRect(120, 8940, 1935, 255));
    m_drawCount = looks::AddLabel(this, QStringLiteral("Label1(1)"), QStringLiteral("0"),
                                  kValueText, TwRect(2160, 8940, 975, 255));
    m_systemColumnsCaption =
        looks::AddLabel(this, QStringLiteral("Label1(2)"), QStringLiteral("Στήλες"), kCaptionText,
                        TwRect(3480, 8940, 735, 255));
    m_systemColumns = looks::AddLabel(this, QStringLiteral("Label1(3)"), QStringLiteral("0"),
                                      kValueText, TwRect(4320, 8940, 1455, 255));
    looks::AddLabel(this, QStringLiteral("Label1(4)"), QStringLiteral("Καλύτερη κατηγορία"),
                    kCaptionText, TwRect(120, 9180, 1935, 255));
    m_bestTier = looks::AddLabel(this, QStringLiteral("Label1(5)"), QString(), kValueText,
                                 TwRect(2160, 9180, 7095, 255));
    // Two lines: the 5+1 line may have to say how many hits have no recorded amount.
    m_note = looks::AddLabel(this, QStringLiteral("Label1(6)"), QString(), QColor(0, 64, 64),
                             TwRect(120, 9420, 9135, 480));
    m_note->setWordWrap(true);
    m_note->setAlignment(Qt::AlignLeft | Qt::AlignTop);
    // The euros go in three lines under everything else, across the whole window, which grows
    // by as much: the summary above keeps its place.
    m_money = looks::AddLabel(this, QStringLiteral("Label5"), QString(), QColor(0, 64, 64),
                              TwRect(120, 9900, 12315, 720));
    m_money->setWordWrap(true);
    m_money->setAlignment(Qt::AlignLeft | Qt::AlignTop);
    setFixedSize(width(), Tw(9900 + 720 + 60));

    QToolButton* save =
        MakePictureButton(this, QStringLiteral("Command4"), QStringLiteral("Εξαγωγή CSV…"),
                          looks::Icon(looks::Picture::Results), TwRect(9360, 8760, 1455, 1095));
    save->setToolTip(QStringLiteral("Γράφει τα αποτελέσματα σε αρχείο CSV για υπολογιστικό φύλλο"));
    connect(save, &QToolButton::clicked, this, &CheckerWindow::Export);
}

void CheckerWindow::SizeSummary() {
    // Every total the stored draws allow must show whole: the cells are as wide as the largest
    // possible one (every number played, every draw won) at the labels' font; only where even
    // the whole row would not fit beside the buttons does that font get smaller.
    const TierCounts most = MostWins(static_cast<long long>(m_draws.size()));
    const int room = Tw(9135);
    const int gap = 6;
    QFont font = m_tierWins[0]->font();
    int cell = 0;
    while (true) {
        const QFontMetrics metrics(font);
        cell = 0;
        for (int t = 0; t < kTierCount; ++t) {
            const auto i = static_cast<size_t>(t);
            cell = std::max(
                {cell, metrics.horizontalAdvance(TierName(TierAt(t))),
                 metrics.horizontalAdvance(greek::Grouped(static_cast<double>(most[i]), 1))});
        }
        cell += gap;
        if (cell * kTierCount <= room || font.pointSizeF() <= 6) break;
        font.setPointSizeF(font.pointSizeF() - 0.5);
    }
    for (int t = 0; t < kTierCount; ++t) {
        const auto i = static_cast<size_t>(t);
        const int left = Tw(120) + cell * t;
        m_tierNames[i]->setGeometry(left, m_tierNames[i]->y(), cell, m_tierNames[i]->height());
        m_tierWins[i]->setFont(font);
        m_tierWins[i]->setGeometry(left, m_tierWins[i]->y(), cell, m_tierWins[i]->height());
    }

    // The draw count and the columns of the largest system, likewise.
    const QFontMetrics metrics(m_drawCount->font());
    const int drawsWidth =
        metrics.horizontalAdvance(greek::Grouped(static_cast<double>(m_draws.size()), 1)) + gap;
    m_drawCount->resize(std::max(m_drawCount->width(), drawsWidth), m_drawCount->height());
    const int captionLeft = m_drawCount->geometry().right() + Tw(240);
    m_systemColumnsCaption->setGeometry(
        captionLeft, m_systemColumnsCaption->y(),
        metrics.horizontalAdvance(m_systemColumnsCaption->text()) + gap,
        m_systemColumnsCaption->height());
    const long long allColumns = Choose(45, 5) * 20;  // the largest system: 45 + 20
    m_systemColumns->setGeometry(
        m_systemColumnsCaption->geometry().right() + Tw(120), m_systemColumns->y(),
        metrics.horizontalAdvance(greek::Grouped(static_cast<double>(allColumns), 1)) + gap,
        m_systemColumns->height());
}

QString CheckerWindow::EntryText(const Entry& e, bool* cut) const {
    QString tag;
    switch (e.origin) {
        case Origin::ThisRun:
            tag = QStringLiteral("Τρέχουσα");
            break;
        case Origin::Typed:
            tag = QStringLiteral("Νέα");
            break;
        case Origin::Kept:
            tag = greek::Date(e.keptOn);
            break;
    }
    tag = tag.leftJustified(11);
    QString numbers = e.name.isEmpty() ? e.column.Text() : e.name;
    QString size;
    if (e.column.IsSystem())
        size = QStringLiteral("  (%1 στήλες)")
                   .arg(greek::Grouped(static_cast<double>(e.column.ColumnCount()), 1));
    // The row's room: the list less its frame, a vertical scroll bar (there or not) and the
    // item's own margins.
    const QFontMetrics metrics(m_columnsList->font());
    const int room = m_columnsList->width() - 2 * m_columnsList->frameWidth() -
                     m_columnsList->style()->pixelMetric(QStyle::PM_ScrollBarExtent) - 8;
    const int forNumbers = room - metrics.horizontalAdvance(tag) - metrics.horizontalAdvance(size);
    const QString shown = metrics.elidedText(numbers, Qt::ElideRight, forNumbers);
    if (cut) *cut = shown != numbers;
    return tag + shown + size;
}

QString CheckerWindow::FillColumns(int select) {
    m_entries.clear();
    for (int s = 0; s < MyColumns::kSlots; ++s) {
        if (!m_runColumns.IsFilled(s)) continue;
        const auto column =
            PlayedColumn::FromPairs(m_runColumns.At(s).main, m_runColumns.At(s).joker);
        if (column) m_entries.push_back({*column, Origin::ThisRun, 0, QDate(), QString()});
    }
    for (const PlayedColumn& c : m_typed.All())
        m_entries.push_back({c, Origin::Typed, 0, QDate(), QString()});
    QString error;
    for (const kept::KeptColumn& k : kept::ReadKept(m_db, &error))
        m_entries.push_back({k.column, Origin::Kept, k.id, k.keptOn, k.name});

    const QSignalBlocker quiet(m_columnsList);
    m_columnsList->clear();
    for (const Entry& e : m_entries) {
        bool cut = false;
        auto* item = new QListWidgetItem(EntryText(e, &cut), m_columnsList);
        if (cut || !e.name.isEmpty()) item->setToolTip(e.column.Text());
    }
    if (!m_entries.empty())
        m_columnsList->setCurrentRow(std::clamp(select, 0, static_cast<int>(m_entries.size()) - 1));
    Check();
    return error;
}

const CheckerWindow::Entry* CheckerWindow::Current() const {
    const int row = m_columnsList->currentRow();
    if (row < 0 || row >= static_cast<int>(m_entries.size())) return nullptr;
    return &m_entries[static_cast<size_t>(row)];
}

int CheckerWindow::RowOf(const PlayedColumn& column) const {
    for (size_t i = 0; i < m_entries.size(); ++i)
        if (m_entries[i].column == column) return static_cast<int>(i);
    return -1;
}

void CheckerWindow::AddTyped() {
    const ParsedColumn parsed = ParseColumn(m_typedText->text());
    if (!parsed.error.isEmpty()) {
        m_prompter.Message(parsed.error, QStringLiteral("Λάθος"), Prompter::Icon::Warning);
        return;
    }
    m_typedText->clear();
    // A column already in the list is only selected: the list holds each column once a kind.
    int row = RowOf(parsed.column);
    if (row < 0) {
        m_typed.Add(parsed.column);
        ReportKeptError(FillColumns(0));
        row = RowOf(parsed.column);
    }
    m_columnsList->setCurrentRow(row);
}

void CheckerWindow::KeepCurrent() {
    const Entry* entry = Current();
    if (!entry) {
        m_prompter.Message(QStringLiteral("Διαλέξτε πρώτα μια στήλη από τη λίστα."), kCaption,
                           Prompter::Icon::Information);
        return;
    }
    for (const Entry& e : m_entries)
        if (e.origin == Origin::Kept && e.column == entry->column) {
            m_prompter.Message(QStringLiteral("Η στήλη είναι ήδη φυλαγμένη από τις %1.")
                                   .arg(greek::Date(e.keptOn)),
                               kCaption, Prompter::Icon::Information);
            return;
        }
    const PlayedColumn column = entry->column;
    if (const QString error = kept::Keep(m_db, column, m_clock.Today()); !error.isEmpty()) {
        m_prompter.Message(QStringLiteral("Η στήλη δεν φυλάχτηκε.\n\n%1").arg(error), kCaption,
                           Prompter::Icon::Critical);
        return;
    }
    // A typed column moves to the kept ones; this run's columns stay where they are.
    m_typed.Remove(column);
    ReportKeptError(FillColumns(0));
    // The kept copy is the newest kept row, the last of the list.
    m_columnsList->setCurrentRow(static_cast<int>(m_entries.size()) - 1);
}

void CheckerWindow::RemoveCurrent() {
    const Entry* entry = Current();
    if (!entry || entry->origin != Origin::Kept) {
        m_prompter.Message(QStringLiteral("Διαλέξτε μια φυλαγμένη στήλη για διαγραφή."), kCaption,
                           Prompter::Icon::Information);
        return;
    }
    const int row = m_columnsList->currentRow();
    if (!m_prompter.Ask(
            QStringLiteral("Να διαγραφεί η φυλαγμένη στήλη «%1»;").arg(entry->column.Text()),
            kCaption, Prompter::Answer::No))
        return;
    if (const QString error = kept::Remove(m_db, entry->keptId); !error.isEmpty()) {
        m_prompter.Message(QStringLiteral("Η στήλη δεν διαγράφηκε.\n\n%1").arg(error), kCaption,
                           Prompter::Icon::Critical);
        return;
    }
    ReportKeptError(FillColumns(row));
}

void CheckerWindow::Export() {
    if (m_result.rows.empty()) {
        m_prompter.Message(QStringLiteral("Δεν υπάρχουν αποτελέσματα για εξαγωγή."), kCaption,
                           Prompter::Icon::Information);
        return;
    }
    const QString folder = QStandardPaths::writableLocation(QStandardPaths::DocumentsLocation);
    const QString path = m_chooseCsvPath(this, QDir(folder.isEmpty() ? QDir::homePath() : folder)
                                                   .filePath(QStringLiteral("Numvio-elegxos.csv")));
    if (path.isEmpty()) return;
    QString drawsChosen = m_drawsChooser->currentText();
    if (const Entry* entry = Current();
        entry &&
        DrawChoiceAt(m_drawsChooser->currentIndex(), m_years).scope == DrawScope::SinceKept)
        drawsChosen += QStringLiteral(" (%1)").arg(greek::Date(entry->keptOn));
    if (const QString error = SaveCheckCsv(path, m_result, drawsChosen); !error.isEmpty()) {
        m_prompter.Message(error, kCaption, Prompter::Icon::Critical);
        return;
    }
    m_prompter.Message(QStringLiteral("Τα αποτελέσματα γράφτηκαν στο αρχείο «%1».")
                           .arg(QDir::toNativeSeparators(path)),
                       kCaption, Prompter::Icon::Information);
}

void CheckerWindow::Check() {
    const Entry* entry = Current();
    const DrawChoice choice = DrawChoiceAt(m_drawsChooser->currentIndex(), m_years);
    // The price as stored now: a price just changed in the settings counts at once.
    const double price = ReadSettings(m_db).Num1;
    m_result = entry ? CheckColumn(entry->column, SelectDraws(m_draws, choice, entry->keptOn),
                                   m_prizes, price)
                     : CheckResult{};
    const bool system = m_result.column.IsSystem();

    // The draw's five numbers, smallest first.
    QStringList headers{
        QStringLiteral("Κλήρωση"), QStringLiteral("Ημερομηνία"), QStringLiteral("1ος"),
        QStringLiteral("2ος"),     QStringLiteral("3ος"),        QStringLiteral("4ος"),
        QStringLiteral("5ος"),     QStringLiteral("Τζόκερ"),     QStringLiteral("Επιτυχίες")};
    if (system)
        for (int t = 0; t < kTierCount; ++t) headers << TierName(TierAt(t));
    else
        headers << QStringLiteral("Κατηγορία");
    const int moneyColumn = static_cast<int>(headers.size());
    headers << QStringLiteral("Κέρδη");
    m_resultList->setUpdatesEnabled(false);
    m_resultList->clear();
    m_resultList->setColumnCount(static_cast<int>(headers.size()));
    m_resultList->setHorizontalHeaderLabels(headers);
    m_resultList->setRowCount(static_cast<int>(m_result.rows.size()));
    int r = 0;
    for (const DrawCheck& row : m_result.rows) {
        m_resultList->setItem(
            r, 0, Cell(QStringLiteral("%1").arg(row.draw.KLIR, 4, 10, QLatin1Char('0'))));
        m_resultList->setItem(r, 1, Cell(greek::Date(row.draw.hmer)));
        for (int i = 0; i < 5; ++i) {
            auto* item = Cell(QString::number(row.numbers[static_cast<size_t>(i)]));
            if (row.matched[static_cast<size_t>(i)]) MarkCell(item, kMatchText, kMatchBack);
            m_resultList->setItem(r, 2 + i, item);
        }
        auto* joker = Cell(QString::number(row.draw.joker));
        if (row.jokerHit) MarkCell(joker, kMatchText, kMatchBack);
        m_resultList->setItem(r, 7, joker);
        m_resultList->setItem(r, 8, Cell(HitsText(row)));
        if (system) {
            for (int t = 0; t < kTierCount; ++t) {
                const long long count = row.counts[static_cast<size_t>(t)];
                auto* item =
                    Cell(count ? greek::Grouped(static_cast<double>(count), 1) : QString());
                if (count) MarkCell(item, kWinText);
                m_resultList->setItem(r, 9 + t, item);
            }
        } else {
            auto* tier = Cell(RowTierText(row));
            MarkCell(tier, kWinText);
            m_resultList->setItem(r, 9, tier);
        }
        auto* money = Cell(RowMoneyText(row), Qt::AlignRight | Qt::AlignVCenter);
        MarkCell(money, kWinText);
        m_resultList->setItem(r, moneyColumn, money);
        ++r;
    }
    // Widths from the widest text a column can hold (a tier column: its largest count), not
    // from measuring every cell of a thousand rows.
    const QFontMetrics cells(m_resultList->font());
    const QFontMetrics heads(m_resultList->horizontalHeader()->font());
    for (int c = 0; c < m_resultList->columnCount(); ++c) {
        QString widest = c == 0   ? QStringLiteral("00000")
                         : c == 1 ? QStringLiteral("00/00/0000")
                         : c < 8  ? QStringLiteral("00")
                                  : QStringLiteral("5+1");
        if (c == moneyColumn) {
            for (const DrawCheck& row : m_result.rows)
                if (const QString text = RowMoneyText(row); text.size() > widest.size())
                    widest = text;
        } else if (system && c >= 9) {
            const auto tier = static_cast<size_t>(c - 9);
            long long most = 0;
            for (const DrawCheck& row : m_result.rows) most = std::max(most, row.counts[tier]);
            widest = greek::Grouped(static_cast<double>(most), 1);
        }
        m_resultList->setColumnWidth(
            c, std::max(cells.horizontalAdvance(widest), heads.horizontalAdvance(headers[c])) + 12);
    }
    m_resultList->setUpdatesEnabled(true);

    QString note;
    if (!entry)
        note = QStringLiteral("Διαλέξτε ή γράψτε μια στήλη για έλεγχο.");
    else if (choice.scope == DrawScope::SinceKept && entry->origin != Origin::Kept)
        note = QStringLiteral(
            "Η στήλη δεν είναι φυλαγμένη: διαλέξτε άλλες κληρώσεις ή "
            "φυλάξτε τη με «Φύλαξη».");
    else
        note = PrizeText(m_result.summary, system);
    ShowSummary(note);
}

void CheckerWindow::ShowSummary(const QString& note) {
    const CheckSummary& s = m_result.summary;
    for (int t = 0; t < kTierCount; ++t)
        m_tierWins[static_cast<size_t>(t)]->setText(
            greek::Grouped(static_cast<double>(s.wins[static_cast<size_t>(t)]), 1));
    m_drawCount->setText(QString::number(s.draws));
    m_systemColumns->setText(greek::Grouped(
        static_cast<double>(m_result.column.main.empty() ? 0 : m_result.column.ColumnCount()), 1));
    m_bestTier->setText(Current() ? BestTierText(s) : QString());
    m_note->setText(note);
    m_money->setText(Current() ? MoneyText(s.money, s.draws) : QString());
}
