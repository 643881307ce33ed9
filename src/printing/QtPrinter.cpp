#include "printing/QtPrinter.h"

#include <QDir>
#include <QFontMetricsF>
#include <QPageSize>
#include <QPainter>
#include <QPrinter>
#include <QPrinterInfo>

QString QtPrinter::DefaultPrinterName() {
    return QPrinterInfo::defaultPrinterName();
}

QtPrinter::QtPrinter(QString deviceName) : m_deviceName(std::move(deviceName)) {
    Reset();
}

QtPrinter::~QtPrinter() {
    if (m_painter && m_painter->isActive()) m_painter->end();
}

void QtPrinter::Reset() {
    m_painter.reset();
    m_printer.reset();
    m_outputFile.clear();
    m_error.clear();
    m_orientation = Orientation::Portrait;
    m_font = QFont(QStringLiteral("Arial"));
    m_font.setPointSizeF(12);
    m_x = m_y = 0;
}

void QtPrinter::SetFontName(const QString& name) {
    m_font.setFamily(name);
    ApplyFont();
}

void QtPrinter::SetFontSize(double points) {
    if (points > 0) m_font.setPointSizeF(points);
    ApplyFont();
}

void QtPrinter::SetFontBold(bool bold) {
    m_font.setBold(bold);
    ApplyFont();
}

void QtPrinter::ApplyFont() {
    if (m_painter && m_painter->isActive()) m_painter->setFont(m_font);
}

bool QtPrinter::Begin() {
    if (m_painter) return m_painter->isActive();
    m_printer = std::make_unique<QPrinter>(QPrinter::HighResolution);
    if (!m_outputFile.isEmpty()) {
        m_printer->setOutputFormat(QPrinter::PdfFormat);
        m_printer->setOutputFileName(m_outputFile);
        m_printer->setPageSize(QPageSize(QPageSize::A4));
    } else {
        m_printer->setPrinterName(m_deviceName);
    }
    m_printer->setDocName(QStringLiteral("Numvio"));
    m_printer->setPageOrientation(m_orientation == Orientation::Landscape ? QPageLayout::Landscape
                                                                          : QPageLayout::Portrait);
    m_painter = std::make_unique<QPainter>();
    if (m_deviceName.isEmpty() && m_outputFile.isEmpty()) {
        m_error = QStringLiteral("Δεν υπάρχει προεπιλεγμένος εκτυπωτής.");
        return false;
    }
    if (!m_printer->isValid() || !m_painter->begin(m_printer.get())) {
        m_error =
            m_outputFile.isEmpty()
                ? QStringLiteral("Ο εκτυπωτής «%1» δεν δέχτηκε την εκτύπωση.").arg(m_deviceName)
                : QStringLiteral("Δεν ήταν δυνατό να γραφτεί το αρχείο «%1».")
                      .arg(QDir::toNativeSeparators(m_outputFile));
        return false;
    }
    m_painter->setFont(m_font);
    m_painter->setPen(Qt::black);
    return true;
}

void QtPrinter::PrintLine(const QString& text) {
    if (!Begin()) return;
    // Twips are 1/1440 inch; the painter works in the printer's dots from the printable area.
    const double dotsPerTwip = m_printer->resolution() / 1440.0;
    const QFontMetricsF metrics(m_font, m_printer.get());
    if (!text.isEmpty())
        m_painter->drawText(QPointF(m_x * dotsPerTwip, m_y * dotsPerTwip + metrics.ascent()), text);
    m_x = 0;
    m_y += metrics.lineSpacing() / dotsPerTwip;
}

void QtPrinter::NewPage() {
    if (!Begin()) return;
    if (!m_printer->newPage() && m_error.isEmpty())
        m_error = QStringLiteral("Ο εκτυπωτής δεν δέχτηκε νέα σελίδα.");
    m_x = m_y = 0;
}

QString QtPrinter::EndDoc() {
    QString error = m_error;
    if (m_painter && m_painter->isActive()) {
        if (!m_painter->end() && error.isEmpty())
            error = QStringLiteral("Η εκτύπωση δεν ολοκληρώθηκε.");
    }
    if (error.isEmpty() && m_printer && m_printer->printerState() == QPrinter::Error)
        error = QStringLiteral("Ο εκτυπωτής ανέφερε σφάλμα· η σελίδα δεν εκτυπώθηκε.");
    Reset();
    return error;
}
