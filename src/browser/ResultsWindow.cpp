#include "browser/ResultsWindow.h"

#include <QComboBox>
#include <QLabel>
#include <QListWidget>
#include <QTimer>

#include "browser/ResultLines.h"
#include "common/Clock.h"
#include "common/Prompter.h"
#include "common/Twips.h"
#include "store/Database.h"
#include "widgets/Looks.h"

namespace {

QLabel* AddLabel(QWidget* parent, int index, const QString& text, const QColor& colour,
                 const QRect& geometry) {
    auto* label = new QLabel(text, parent);
    label->setObjectName(QStringLiteral("Label1(%1)").arg(index));
    label->setGeometry(geometry);
    QPalette pal = label->palette();
    pal.setColor(QPalette::WindowText, colour);
    label->setPalette(pal);
    return label;
}

}  // namespace

ResultsWindow::ResultsWindow(Database& db, const Clock& clock, Prompter& prompter, QWidget* parent)
    : SecondaryWindow(QStringLiteral("Form6"), QStringLiteral("Αποτελέσματα κληρώσεων"), Qt::white,
                      parent),
      m_db(db),
      m_prompter(prompter) {
    m_list = new QListWidget(this);
    m_list->setObjectName(QStringLiteral("List1"));
    m_list->setGeometry(Tw(-8), 0, Tw(12578), Tw(8580));
    m_list->setUniformItemSizes(true);  // thousands of equal lines lay out at once
    QFont mono(QStringLiteral("Courier New"));
    mono.setPointSizeF(9);
    mono.setStyleHint(QFont::TypeWriter);
    m_list->setFont(mono);
    QPalette listPal = m_list->palette();
    listPal.setColor(QPalette::Text, QColor(0, 0, 128));
    m_list->setPalette(listPal);

    m_years = new QComboBox(this);
    m_years->setObjectName(QStringLiteral("Combo1"));
    m_years->setGeometry(TwRect(120, 8760, 1095, 330));
    looks::StyleChooser(m_years, QColor(255, 0, 0), Qt::white);

    const QColor caption(64, 64, 64), value(0, 0, 255);
    AddLabel(this, 0, QStringLiteral("Σύνολο κληρώσεων"), caption, TwRect(1560, 8760, 1935, 255));
    m_count = AddLabel(this, 1, QStringLiteral("0"), value, TwRect(3600, 8760, 1095, 255));
    AddLabel(this, 2, QStringLiteral("Με επιτυχίες 5+1"), caption, TwRect(1560, 9000, 1935, 255));
    m_winDraws = AddLabel(this, 3, QStringLiteral("0"), value, TwRect(3600, 9000, 735, 255));
    m_share =
        AddLabel(this, 4, QStringLiteral("0"), QColor(0, 64, 64), TwRect(4440, 9000, 735, 255));
    AddLabel(this, 6, QStringLiteral("Συνολικά 5+1"), caption, TwRect(1560, 9240, 1935, 255));
    m_winTotal = AddLabel(this, 5, QStringLiteral("0"), value, TwRect(3600, 9240, 735, 255));

    AddReturnButton(10920, 8760);

    m_years->addItems(results::YearChoices(clock.Today()));
    connect(m_years, &QComboBox::activated, this, &ResultsWindow::ListDraws);
    m_years->setCurrentIndex(0);
    // A message box before the window is up would stand alone on the screen: say it after.
    const QString error = Fill(0);
    if (!error.isEmpty()) QTimer::singleShot(0, this, [this, error] { Report(error); });
}

void ResultsWindow::ListDraws(int position) {
    const QString error = Fill(position);
    if (!error.isEmpty()) Report(error);
}

void ResultsWindow::Report(const QString& error) {
    m_prompter.Message(QStringLiteral("Δεν ήταν δυνατή η ανάγνωση των κληρώσεων.\n\n%1").arg(error),
                       QStringLiteral("Αποτελέσματα κληρώσεων"), Prompter::Icon::Critical);
}

QString ResultsWindow::Fill(int position) {
    m_list->clear();
    QString error;
    Snapshot snapshot = m_db.OpenSnapshot(Database::kSelectDrawsByKlir, &error);
    const results::Listing listing = results::ListDraws(
        snapshot, results::RangeForChoice(position, m_years->itemText(position)));
    m_list->addItems(listing.lines);
    m_count->setText(listing.countText);
    m_winDraws->setText(listing.winDrawsText);
    m_share->setText(listing.shareText);
    m_winTotal->setText(listing.winTotalText);
    return error;
}
