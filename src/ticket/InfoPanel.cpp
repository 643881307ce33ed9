#include "ticket/InfoPanel.h"

#include <QLabel>
#include <QRadioButton>

#include "common/Twips.h"
#include "widgets/Looks.h"

namespace {

QLabel* Cell(QWidget* parent, const QString& name, const QString& text, const QRect& geometry,
             const QColor& fg, const QColor& bg,
             Qt::Alignment align = Qt::AlignLeft | Qt::AlignVCenter, bool border = true) {
    auto* l = new QLabel(text, parent);
    l->setObjectName(name);
    l->setGeometry(geometry);
    l->setFont(looks::Tahoma(9.75));
    l->setAlignment(align);
    looks::SetLabelColours(l, fg, bg);
    if (border) l->setFrameShape(QFrame::Box);
    l->setMargin(0);
    l->setIndent(2);
    return l;
}

}  // namespace

InfoPanel::InfoPanel(QWidget* parent) : QGroupBox(QStringLiteral("Πληροφορίες"), parent) {
    setObjectName(QStringLiteral("Frame5"));
    looks::StyleFrame(this, QColor(192, 255, 192), QColor(0, 128, 0));

    for (const QRect& r : {TwRect(120, 240, 3855, 495), TwRect(120, 840, 3855, 1695)}) {
        auto* box = new QWidget(this);
        box->setGeometry(r);
        looks::Paint(box, Qt::white);
    }
    m_lowerBox = new QWidget(this);
    m_lowerBox->setObjectName(QStringLiteral("LowerBox"));
    m_lowerBox->setGeometry(TwRect(120, 2640, 3855, 5175));
    looks::Paint(m_lowerBox, Qt::white);

    const QColor grey(224, 224, 224), dark(64, 64, 64), blue(0, 0, 192), red(255, 0, 0),
        teal(0, 128, 128);
    const auto right = Qt::AlignRight | Qt::AlignVCenter;
    Cell(this, QStringLiteral("Label13(9)"), QStringLiteral("Αποκλεισμένοι"),
         TwRect(360, 360, 1455, 255), dark, grey);
    m_figures[6] = Cell(this, QStringLiteral("Label14(6)"), QStringLiteral("0"),
                        TwRect(1800, 360, 975, 255), dark, grey, right);
    m_figures[7] = Cell(this, QStringLiteral("Label14(7)"), QStringLiteral("0"),
                        TwRect(2760, 360, 1095, 255), dark, grey, right);

    Cell(this, QStringLiteral("Label13(2)"), QStringLiteral("Σύστημα"),
         TwRect(360, 1080, 1455, 255), blue, grey);
    Cell(this, QStringLiteral("Label13(0)"), QStringLiteral("Στήλες"), TwRect(1800, 1080, 975, 255),
         blue, grey, right);
    m_costHeading = Cell(this, QStringLiteral("Label13(1)"), QStringLiteral("Κόστος"),
                         TwRect(2760, 1080, 1095, 255), blue, grey, right);

    Cell(this, QStringLiteral("Label13(3)"), QStringLiteral("Πλήρες"), TwRect(360, 1320, 1455, 255),
         blue, Qt::white);
    m_figures[0] = Cell(this, QStringLiteral("Label14(0)"), QStringLiteral("0"),
                        TwRect(1800, 1320, 975, 255), red, Qt::white, right);
    m_figures[1] = Cell(this, QStringLiteral("Label14(1)"), QStringLiteral("0"),
                        TwRect(2760, 1320, 1095, 255), red, Qt::white, right);

    m_standardBlock = new QWidget(this);
    m_standardBlock->setObjectName(QStringLiteral("Picture5"));
    m_standardBlock->setGeometry(TwRect(360, 1560, 3600, 855));
    looks::Paint(m_standardBlock, Qt::white);
    Cell(m_standardBlock, QStringLiteral("Label13(5)"), QStringLiteral("Τυποποιημένο"),
         TwRect(0, 0, 3500, 255), teal, QColor(), Qt::AlignLeft | Qt::AlignVCenter, false);
    // The two code rows: caption Label13(4)/(6), columns Label14(2)/(4), cost Label14(3)/(5).
    for (int row = 0; row < 2; ++row) {
        const int top = 240 + 240 * row;
        Cell(m_standardBlock, QStringLiteral("Label13(%1)").arg(4 + 2 * row),
             QStringLiteral("Κωδικός : "), TwRect(0, top, 1455, 255), blue, Qt::white);
        for (int col = 0; col < 2; ++col) {
            const int i = 2 + 2 * row + col;
            m_figures[static_cast<size_t>(i)] =
                Cell(m_standardBlock, QStringLiteral("Label14(%1)").arg(i), QStringLiteral("0"),
                     col == 0 ? TwRect(1440, top, 975, 255) : TwRect(2400, top, 1095, 255), red,
                     Qt::white, right);
        }
    }
    m_standardBlock->hide();

    const int optionTops[3] = {1320, 1800, 2040};
    for (int i = 0; i < 3; ++i) {
        auto* o = new QRadioButton(this);
        o->setObjectName(QStringLiteral("Option1(%1)").arg(i));
        o->setGeometry(TwRect(135, optionTops[i], 200, 255));
        o->setChecked(i == 0);
        o->hide();
        m_options[static_cast<size_t>(i)] = o;
    }

    auto* priceCaption = new QLabel(QStringLiteral("Αξία στήλης"), m_lowerBox);
    priceCaption->setFont(looks::Courier(9.75));
    priceCaption->setGeometry(TwRect(240, 7080 - 2640, 1800, 255));
    looks::SetLabelColours(priceCaption, QColor(128, 128, 128));
    m_price = new QLabel(QStringLiteral("0,30"), m_lowerBox);
    m_price->setObjectName(QStringLiteral("Label13(12)"));
    m_price->setFont(looks::Courier(9.75));
    m_price->setGeometry(TwRect(2040, 7080 - 2640, 1575, 255));
    m_price->setAlignment(Qt::AlignRight | Qt::AlignVCenter);
    looks::SetLabelColours(m_price, teal);
}

QLabel* InfoPanel::Caption(int i) const {
    return findChild<QLabel*>(QStringLiteral("Label13(%1)").arg(i));
}

void InfoPanel::SetFigure(int i, const QString& text) {
    m_figures[static_cast<size_t>(i)]->setText(text);
}

void InfoPanel::ZeroSystemFigures() {
    for (int i = 0; i < 6; ++i) SetFigure(i, QStringLiteral("0"));
}

void InfoPanel::ZeroAllFigures() {
    for (int i = 0; i < 8; ++i) SetFigure(i, QStringLiteral("0"));
}
