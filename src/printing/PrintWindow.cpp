#include "printing/PrintWindow.h"

#include <QCheckBox>
#include <QIcon>
#include <QLabel>
#include <QRadioButton>
#include <QStyle>
#include <QToolButton>

#include "common/Prompter.h"
#include "common/Twips.h"
#include "printing/CouponPicture.h"
#include "printing/PrintLayout.h"
#include "printing/PrintTarget.h"
#include "ticket/MyColumns.h"

namespace {

const QString kCaption = QStringLiteral("Εκτύπωση αριθμών");
const QColor kRowText(64, 64, 64);
const QColor kSelected(255, 0, 0);

void SetColours(QWidget* w, const QColor& text, const QColor& background = QColor()) {
    QPalette pal = w->palette();
    // Disabled controls keep the style's greyed text.
    for (auto group : {QPalette::Active, QPalette::Inactive}) {
        pal.setColor(group, QPalette::WindowText, text);
        pal.setColor(group, QPalette::Text, text);
    }
    if (background.isValid()) {
        pal.setColor(w->backgroundRole(), background);
        w->setAutoFillBackground(true);
    }
    w->setPalette(pal);
}

QLabel* AddLabel(QWidget* parent, const QString& name, const QString& text, const QRect& geometry) {
    auto* label = new QLabel(text, parent);
    label->setObjectName(name);
    label->setGeometry(geometry);
    return label;
}

// A letter box with a single border: the slot letters and the selection tags.
QLabel* AddLetter(QWidget* parent, const QString& name, const QString& text,
                  const QColor& background, const QRect& geometry) {
    QLabel* label = AddLabel(parent, name, text, geometry);
    label->setFrameShape(QFrame::Box);
    label->setAlignment(Qt::AlignCenter);
    SetColours(label, Qt::white, background);
    return label;
}

QRadioButton* AddOption(QWidget* parent, const QString& name, const QString& text,
                        const QRect& geometry) {
    auto* option = new QRadioButton(text, parent);
    option->setObjectName(name);
    option->setGeometry(geometry);
    return option;
}

}  // namespace

PrintWindow::PrintWindow(const MyColumns& columns, Printer& printer, Prompter& prompter,
                         QWidget* parent)
    : SecondaryWindow(QStringLiteral("Form5"), kCaption, Qt::white, parent),
      m_columns(columns),
      m_printer(printer),
      m_prompter(prompter),
      m_choosePdfPath(printtarget::ChoosePdfPathWithDialog) {
    QFont mono(QStringLiteral("Courier New"));
    mono.setPointSizeF(9);
    mono.setStyleHint(QFont::TypeWriter);
    const QColor windowColour = palette().color(QPalette::Base);

    for (int i = 0; i < MyColumns::kSlots; ++i) {
        const int top = 120 + 240 * i;
        auto* tick = new QCheckBox(this);
        tick->setObjectName(QStringLiteral("Check1(%1)").arg(i));
        tick->setGeometry(TwRect(120, top, 255, 255));
        m_ticks[i] = tick;
        QLabel* letter =
            AddLetter(this, QStringLiteral("Label1(%1)").arg(i), printing::kSlotLetters[i],
                      QColor(0, 0, 192), TwRect(360, top, 255, 255));
        QLabel* text = AddLabel(this, QStringLiteral("Label2(%1)").arg(i),
                                printing::ColumnText(m_columns, i), TwRect(720, top, 11655, 255));
        text->setFrameShape(QFrame::Box);
        text->setFont(mono);
        SetColours(text, kRowText, windowColour);
        m_texts[i] = text;
        // An empty slot has nothing to print: its row is not offered at all.
        if (!m_columns.IsFilled(i)) {
            tick->hide();
            letter->hide();
            text->hide();
        }
        connect(tick, &QCheckBox::toggled, this, [this, i](bool ticked) { MarkRow(i, ticked); });
    }

    for (int k = 0; k < 3; ++k) {
        auto* rule = new QFrame(this);
        rule->setObjectName(QStringLiteral("Line1(%1)").arg(k));
        rule->setGeometry(0, Tw(std::array{1680, 3120, 8640}[k]), width(), 1);
        SetColours(rule, QColor(128, 128, 128), QColor(128, 128, 128));
    }

    const QColor optionText(0, 0, 128);
    QRadioButton* plain =
        AddOption(this, QStringLiteral("Option1(0)"), QStringLiteral("Απλή εκτύπωση αριθμών"),
                  TwRect(120, 2280, 4455, 255));
    plain->setChecked(true);
    // The play-coupon printouts are not offered; the options only show they exist.
    QRadioButton* coupon =
        AddOption(this, QStringLiteral("Option1(1)"), QStringLiteral("Δελτίο τζόκερ του ΟΠΑΠ"),
                  TwRect(120, 5280, 4455, 255));
    QRadioButton* couponPrint =
        AddOption(this, QStringLiteral("Option1(2)"), QStringLiteral("Εκτύπωση του δελτίου τζόκερ"),
                  TwRect(120, 6000, 4455, 255));
    for (QRadioButton* o : {plain, coupon, couponPrint}) SetColours(o, optionText, Qt::white);
    coupon->setEnabled(false);
    couponPrint->setEnabled(false);

    auto* preview = new QFrame(this);
    preview->setObjectName(QStringLiteral("Picture1"));
    preview->setGeometry(TwRect(4680, 1800, 6135, 1215));
    preview->setFrameShape(QFrame::Box);
    SetColours(preview, Qt::black, windowColour);
    QFont tiny(QStringLiteral("Terminal"));
    tiny.setStyleHint(QFont::TypeWriter);
    tiny.setPixelSize(8);
    tiny.setBold(true);
    const QString sample = QStringLiteral("10,20,30,40,50  | 15");
    const std::array<std::pair<QString, QRect>, 5> miniature = {{
        {QStringLiteral("abc def abc def abc def"), TwRect(120, 240, 3015, 135)},
        {sample, TwRect(120, 480, 3015, 135)},
        {sample, TwRect(120, 600, 3015, 135)},
        {sample, TwRect(120, 720, 3015, 135)},
        {QStringLiteral("aaa bbb ccc ddd eee fff"), TwRect(120, 960, 4815, 135)},
    }};
    for (size_t k = 0; k < miniature.size(); ++k) {
        QLabel* line = AddLabel(preview, QStringLiteral("Label4(%1)").arg(k), miniature[k].first,
                                miniature[k].second);
        line->setFont(tiny);
        SetColours(line, Qt::black);
    }
    m_portrait =
        AddOption(preview, QStringLiteral("Option2(0)"), QString(), TwRect(5160, 240, 255, 255));
    m_portrait->setChecked(true);
    AddOption(preview, QStringLiteral("Option2(1)"), QString(), TwRect(5160, 720, 255, 255));
    for (auto [name, geometry] :
         {std::pair{QStringLiteral("Shape2(0)"), TwRect(5520, 120, 255, 495)},
          std::pair{QStringLiteral("Shape2(1)"), TwRect(5520, 720, 495, 255)}}) {
        auto* page = new QFrame(preview);
        page->setObjectName(name);
        page->setGeometry(geometry);
        page->setFrameShape(QFrame::Box);
        SetColours(page, Qt::black, Qt::white);
    }

    auto* outline = new QFrame(this);
    outline->setObjectName(QStringLiteral("Shape1"));
    outline->setGeometry(TwRect(4680, 3240, 6135, 5295));
    outline->setFrameShape(QFrame::Box);
    SetColours(outline, QColor(128, 128, 128));
    auto* picture = new CouponPicture(this);
    picture->setObjectName(QStringLiteral("Image1"));
    picture->setGeometry(TwRect(4680, 3240, 6105, 5265).adjusted(1, 1, 0, 0));

    QIcon printIcon = QIcon::fromTheme(QStringLiteral("document-print"),
                                       style()->standardIcon(QStyle::SP_FileIcon));
    QToolButton* print =
        MakePictureButton(this, QStringLiteral("Command1"), QStringLiteral("Εκτύπωση"), printIcon,
                          TwRect(120, 8760, 1455, 1095));
    connect(print, &QToolButton::clicked, this, &PrintWindow::Print);
    for (int i = 0; i < MyColumns::kSlots; ++i) {
        m_tags[i] = AddLetter(this, QStringLiteral("Labelzz(%1)").arg(i), printing::kSlotLetters[i],
                              QColor(0, 0, 255), TwRect(1680 + 240 * i, 8760, 255, 255));
        m_tags[i]->hide();
    }

    const QString device = m_printer.DeviceName();
    QLabel* printerName =
        AddLabel(this, QStringLiteral("Label3"),
                 device.isEmpty() ? QStringLiteral("Δεν υπάρχει προεπιλεγμένος εκτυπωτής: η σελίδα "
                                                   "μπορεί να αποθηκευτεί ως αρχείο PDF")
                                  : device,
                 TwRect(1680, 9600, 9135, 255));
    SetColours(printerName, QColor(128, 128, 128), Qt::white);

    AddReturnButton(10920, 8760);
}

void PrintWindow::MarkRow(int slot, bool ticked) {
    SetColours(m_texts[slot], ticked ? kSelected : kRowText);
    m_tags[slot]->setVisible(ticked);
}

void PrintWindow::Print() {
    QStringList lines;
    for (int i = 0; i < MyColumns::kSlots; ++i)
        if (m_ticks[i]->isChecked() && m_columns.IsFilled(i)) lines << m_texts[i]->text();
    if (lines.isEmpty()) {
        m_prompter.Message(QStringLiteral("Πρέπει να επιλεγεί μία τουλάχιστον στήλη"),
                           QStringLiteral("Προσοχή"), Prompter::Icon::Critical);
        return;
    }

    QString pdfPath;
    if (!printtarget::Prepare(m_printer, m_prompter, m_choosePdfPath, this, kCaption,
                              QStringLiteral("Numvio.pdf"), &pdfPath))
        return;
    const QString error = printing::PrintColumns(
        m_printer, lines,
        m_portrait->isChecked() ? Printer::Orientation::Portrait : Printer::Orientation::Landscape);
    printtarget::Report(m_prompter, kCaption, error, pdfPath);
}
