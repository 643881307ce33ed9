#pragma once

#include <QFont>
#include <memory>

#include "printing/Printer.h"

class QPainter;
class QPrinter;

// The printer operations on a QPrinter: the machine's default printer, or a PDF file when one is
// named for the next document. The page is started at its first line, so the orientation chosen
// before it applies.
class QtPrinter final : public Printer {
public:
    // The default printer as the system names it; empty when there is none.
    static QString DefaultPrinterName();

    explicit QtPrinter(QString deviceName = DefaultPrinterName());
    ~QtPrinter() override;

    QString DeviceName() const override { return m_deviceName; }
    void SetOutputFile(const QString& path) override { m_outputFile = path; }
    void SetOrientation(Orientation orientation) override { m_orientation = orientation; }
    void SetFontName(const QString& name) override;
    void SetFontSize(double points) override;
    void SetFontBold(bool bold) override;
    void SetCurrentX(int twips) override { m_x = twips; }
    void SetCurrentY(int twips) override { m_y = twips; }
    void PrintLine(const QString& text = QString()) override;
    void NewPage() override;
    QString EndDoc() override;

private:
    bool Begin();
    void ApplyFont();
    void Reset();

    QString m_deviceName;
    QString m_outputFile;
    Orientation m_orientation = Orientation::Portrait;
    QFont m_font;
    double m_x = 0;  // twips
    double m_y = 0;
    std::unique_ptr<QPrinter> m_printer;
    std::unique_ptr<QPainter> m_painter;
    QString m_error;
};
