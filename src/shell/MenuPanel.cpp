#include "shell/MenuPanel.h"

#include <QLabel>
#include <QLinearGradient>
#include <QPainter>
#include <QToolButton>

#include "common/Twips.h"
#include "widgets/Looks.h"

namespace {

struct MenuEntry {
    MenuPanel::Entry entry;
    const char* button;
    int top;
    const char* caption;
    looks::Picture picture;
    int left = 240;  // the left half; entries of the right half give their own
};

const MenuEntry kEntries[] = {
    {MenuPanel::Entry::Download, "Command5", 3000, "Άμεση λήψη αποτελεσμάτων από Ο.Π.Α.Π.",
     looks::Picture::Download},
    {MenuPanel::Entry::Results, "Command11", 3960, "Προβολή παλαιότερων κληρώσεων",
     looks::Picture::Results},
    {MenuPanel::Entry::Statistics, "Command12", 4920, "Στατιστικά στοιχεία κληρώσεων",
     looks::Picture::Stats},
    {MenuPanel::Entry::Print, "Command13", 5880, "Εκτύπωση των επιλεγμένων αριθμών",
     looks::Picture::Print},
    {MenuPanel::Entry::Settings, "Command14", 6840, "Ρυθμίσεις εφαρμογής",
     looks::Picture::Settings},
    {MenuPanel::Entry::Demo, "Command17", 7800, "Έναρξη λειτουργίας επίδειξης",
     looks::Picture::Demo},
    {MenuPanel::Entry::Help, "Command16", 8760, "Βοήθεια χρήσης της εφαρμογής",
     looks::Picture::Help},
    {MenuPanel::Entry::Check, "Command6", 3000, "Έλεγχος των στηλών μου", looks::Picture::Check,
     6480},
    {MenuPanel::Entry::Systems, "Command7", 3960, "Μειωμένα συστήματα και φίλτρα",
     looks::Picture::Systems, 6480},
};

// The stretched banner at the top of the menu.
class Banner : public QWidget {
public:
    using QWidget::QWidget;

protected:
    void paintEvent(QPaintEvent*) override {
        QPainter p(this);
        p.setRenderHint(QPainter::Antialiasing);
        QLinearGradient g(0, 0, width(), height());
        g.setColorAt(0, QColor(0, 90, 90));
        g.setColorAt(1, QColor(0, 160, 140));
        p.fillRect(rect(), g);
        for (int i = 0; i < 9; ++i) {
            const int r = height() / 6;
            const QPoint c(width() * (i + 1) / 10, height() * 3 / 10 + ((i % 2) ? r / 2 : -r / 2));
            p.setBrush(QColor::fromHsv((i * 40) % 360, 180, 250));
            p.setPen(QPen(QColor(255, 255, 255, 160), 2));
            p.drawEllipse(c, r, r);
            p.setPen(QColor(40, 40, 40));
            p.setFont(looks::Tahoma(14, true));
            p.drawText(QRect(c.x() - r, c.y() - r, 2 * r, 2 * r), Qt::AlignCenter,
                       QString::number(i * 5 + 3));
        }
        p.setPen(QColor(255, 255, 192));
        p.setFont(looks::ComicSans(30, true));
        p.drawText(rect().adjusted(0, 0, 0, -height() / 10), Qt::AlignHCenter | Qt::AlignBottom,
                   QStringLiteral("Numvio"));
    }
};

QLabel* TextLabel(QWidget* parent, const QString& text, const QRect& geometry, const QFont& font,
                  const QColor& colour, const QColor& background = QColor()) {
    auto* l = new QLabel(text, parent);
    l->setGeometry(geometry);
    l->setFont(font);
    looks::SetLabelColours(l, colour, background);
    return l;
}

}  // namespace

void OverlayPanel::Open() {
    QWidget* before = window()->focusWidget();
    if (before && before != this && !isAncestorOf(before)) m_focusBefore = before;
    move(0, 0);
    show();
    raise();
    // On the panel itself, not on one of its buttons: a stray Space does nothing, Tab goes on
    // to the first button.
    setFocus(Qt::OtherFocusReason);
}

void OverlayPanel::hideEvent(QHideEvent* event) {
    QFrame::hideEvent(event);
    QWidget* focus = window()->focusWidget();
    // Only a panel closed on a shown window hands the focus back; a window being hidden keeps
    // its focus for when it comes back.
    if (!window()->isVisible() || !focus || (focus != this && !isAncestorOf(focus))) return;
    if (m_focusBefore && m_focusBefore->isVisible() && m_focusBefore->isEnabled())
        m_focusBefore->setFocus(Qt::OtherFocusReason);
    else
        window()->setFocus(Qt::OtherFocusReason);
}

MenuPanel::MenuPanel(QWidget* parent) : OverlayPanel(parent) {
    setObjectName(QStringLiteral("Frame3"));
    setFrameShape(QFrame::NoFrame);
    setGeometry(TwRect(0, 0, 12615, 10095));
    looks::Paint(this, QColor(0, 128, 128));

    auto* banner = new Banner(this);
    banner->setGeometry(TwRect(0, 0, 12585, 2520));
    auto* strip = TextLabel(
        this, QStringLiteral("brightfold software · Numvio, δωρεάν πρόγραμμα για το Τζόκερ"),
        TwRect(0, 2400, 12615, 255), looks::Tahoma(9), QColor(192, 255, 255), QColor(0, 0, 192));
    strip->setAlignment(Qt::AlignCenter);
    auto* line = new QFrame(this);
    line->setGeometry(Tw(6240), Tw(2640), 1, Tw(9960) - Tw(2640));
    looks::Paint(line, QColor(192, 255, 192));

    for (const MenuEntry& e : kEntries) {
        auto* b = looks::PictureButton(this, QString::fromLatin1(e.button), QString(), e.picture,
                                       QColor(0, 150, 150));
        b->setGeometry(TwRect(e.left, e.top, 855, 855));
        connect(b, &QToolButton::clicked, this, [this, entry = e.entry] { Q_EMIT chosen(entry); });
        TextLabel(this, QString::fromUtf8(e.caption), TwRect(e.left + 960, e.top + 240, 4900, 375),
                  looks::Tahoma(11.25), Qt::white);
    }
    auto* hide = looks::PictureButton(this, QStringLiteral("Command10"), QString(),
                                      looks::Picture::Hide, QColor(0, 150, 150));
    hide->setGeometry(TwRect(11520, 8760, 855, 855));
    hide->setToolTip(QStringLiteral("Απόκρυψη (Esc)"));
    connect(hide, &QToolButton::clicked, this, &QWidget::hide);
    QFrame::hide();
}

QToolButton* MenuPanel::Button(Entry entry) const {
    for (const MenuEntry& e : kEntries)
        if (e.entry == entry) return findChild<QToolButton*>(QString::fromLatin1(e.button));
    return nullptr;
}

HelpPanel::HelpPanel(QWidget* parent) : OverlayPanel(parent) {
    setObjectName(QStringLiteral("Frame7"));
    setFrameShape(QFrame::NoFrame);
    setGeometry(TwRect(0, 0, 12615, 9975));
    looks::Paint(this, QColor(128, 128, 255));

    auto* icon = new QLabel(this);
    icon->setGeometry(TwRect(3240, 360, 480, 480));
    icon->setPixmap(looks::Icon(looks::Picture::Program, Tw(480)).pixmap(Tw(480), Tw(480)));
    TextLabel(this, QStringLiteral("Numvio Ver.1.07"), TwRect(4080, 360, 6000, 720),
              looks::ComicSans(27.75, true), QColor(255, 255, 192));
    for (int y : {1320, 8160}) {
        auto* rule = new QFrame(this);
        rule->setGeometry(Tw(1200), Tw(y), Tw(11280) - Tw(1200), 2);
        looks::Paint(rule, QColor(0, 0, 255));
    }
    const char* const rows[6] = {
        // One sentence wrapped over two lines; the parentheses say the join is meant.
        ("Η εφαρμογή Numvio βοηθάει να παίξετε τζόκερ γρήγορα και εύκολα, σύμφωνα με τις επιλογές "
         "σας"),
        "Ακυρώστε τα νούμερα με κλικ ή των τελευταίων 1-20 κληρώσεων",
        "Η αναβάθμιση γίνεται αυτόματα από το site του ΟΠΑΠ",
        "Διανέμεται δωρεάν· μπορείτε να το δώσετε σε φίλους χωρίς αλλαγές.",
        "Νέες εκδόσεις και σχόλια θα βρείτε στη σελίδα της brightfold software",
        "brightfold software, 2026",
    };
    const int tops[6] = {2040, 2520, 3000, 3480, 3960, 4680};
    for (int i = 0; i < 6; ++i) {
        auto* l = TextLabel(this, QString::fromUtf8(rows[i]), TwRect(480, tops[i], 11415, 375),
                            looks::ComicSans(11.25, true), Qt::white);
        l->setObjectName(QStringLiteral("Label21(%1)").arg(i));
    }
    auto* back = looks::PictureButton(this, QStringLiteral("Command19"),
                                      QStringLiteral("Επιστροφή"), looks::Picture::Back);
    back->setGeometry(TwRect(5520, 8520, 1455, 1095));
    connect(back, &QToolButton::clicked, this, &QWidget::hide);
    QFrame::hide();
}
