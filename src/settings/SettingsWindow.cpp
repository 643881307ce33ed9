#include "settings/SettingsWindow.h"

#include <QFrame>
#include <QLabel>
#include <QLineEdit>
#include <QStyle>
#include <QTimer>
#include <QToolButton>

#include "common/Clock.h"
#include "common/GreekFormat.h"
#include "common/Prompter.h"
#include "common/Twips.h"
#include "settings/PriceText.h"
#include "store/Settings.h"
#include "widgets/Looks.h"

namespace {

QLabel* AddLabel(QWidget* parent, const QString& name, const QString& text, const QRect& geometry) {
    auto* label = new QLabel(text, parent);
    label->setObjectName(name);
    label->setGeometry(geometry);
    QPalette pal = label->palette();
    pal.setColor(QPalette::WindowText, Qt::black);
    label->setPalette(pal);
    return label;
}

}  // namespace

SettingsWindow::SettingsWindow(Database& db, const Clock& clock, Prompter& prompter,
                               QWidget* parent)
    : SecondaryWindow(QStringLiteral("Form2"), QStringLiteral("Γενικές ρυθμίσεις"),
                      QColor(192, 192, 255), parent),
      m_db(db),
      m_prompter(prompter) {
    auto* panel = new QFrame(this);
    panel->setObjectName(QStringLiteral("Frame1"));
    panel->setFrameShape(QFrame::Box);
    panel->setFrameShadow(QFrame::Sunken);
    panel->setGeometry(TwRect(120, 120, 12255, 4455));

    const int year = clock.Today().year();
    AddLabel(panel, QStringLiteral("Label1(8)"),
             QStringLiteral("Έτη κληρώσεων : %1 - %2").arg(year - 5).arg(year),
             TwRect(240, 1200, 3375, 255));

    QLabel* maker = AddLabel(panel, QStringLiteral("Label1(7)"),
                             QStringLiteral("brightfold software"), TwRect(4920, 1320, 6615, 1215));
    maker->setFont(looks::ComicSans(36, true));
    maker->setAlignment(Qt::AlignCenter);
    FitTextToWidth(maker);
    QPalette makerPal = maker->palette();
    makerPal.setColor(QPalette::WindowText, QColor(128, 128, 255));
    maker->setPalette(makerPal);

    AddLabel(this, QStringLiteral("Label1(0)"), QStringLiteral("Κόστος στήλης"),
             TwRect(240, 5160, 1695, 255));

    // A file without its settings row reads as the default price; the first save adds the row.
    QString error;
    const SettingsRow row = ReadSettings(m_db, &error);
    m_priceBox = new QLineEdit(greek::Fixed2(row.Num1), this);
    m_priceBox->setObjectName(QStringLiteral("Text1"));
    m_priceBox->setAlignment(Qt::AlignRight | Qt::AlignVCenter);
    m_priceBox->setGeometry(TwRect(2160, 5160, 1095, 315));
    m_priceBox->setMaxLength(20);
    // Enter in the box stores, as "Αποθήκευση" does.
    connect(m_priceBox, &QLineEdit::returnPressed, this, &SettingsWindow::Save);

    QToolButton* save = MakePictureButton(
        this, QStringLiteral("Command1"), QStringLiteral("Αποθήκευση"),
        style()->standardIcon(QStyle::SP_DialogSaveButton), TwRect(240, 8640, 1455, 1095));
    connect(save, &QToolButton::clicked, this, &SettingsWindow::Save);
    AddReturnButton(10800, 8640);

    if (!error.isEmpty()) {
        // Said once the window is up; the box shows the default price meanwhile.
        QTimer::singleShot(0, this, [this, error] {
            m_prompter.Message(
                QStringLiteral("Η αποθηκευμένη τιμή της στήλης δεν διαβάστηκε.\n\n%1").arg(error),
                QStringLiteral("Γενικές ρυθμίσεις"), Prompter::Icon::Warning);
        });
    }
}

void SettingsWindow::Save() {
    const std::optional<float> typed = PriceFromText(m_priceBox->text());
    if (!typed) {
        // Nothing is stored; the player corrects what is still in the box.
        m_prompter.Message(kPriceRule, QStringLiteral("Γενικές ρυθμίσεις"),
                           Prompter::Icon::Warning);
        m_priceBox->setFocus();
        return;
    }
    const float price = *typed;
    const QString error = SavePrice(m_db, price);
    if (!error.isEmpty()) {
        // The player keeps the window and what was typed, and the main window keeps showing the
        // price that is really stored.
        m_prompter.Message(QStringLiteral("Η τιμή της στήλης δεν αποθηκεύτηκε.\n\n%1").arg(error),
                           QStringLiteral("Γενικές ρυθμίσεις"), Prompter::Icon::Critical);
        return;
    }
    Q_EMIT priceSaved(price);
    Q_EMIT returnRequested();
}
