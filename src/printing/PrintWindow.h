#pragma once

#include <array>
#include <functional>

#include "printing/PrintTarget.h"
#include "widgets/SecondaryWindow.h"

class MyColumns;
class Printer;
class Prompter;
class QCheckBox;
class QLabel;
class QRadioButton;

// Form5 "Εκτύπωση αριθμών": the six saved columns, ticked for printing, and the paper
// orientation. Without a default printer the same page can be saved as a PDF file.
class PrintWindow final : public SecondaryWindow {
    Q_OBJECT
public:
    // Asks where to save the PDF; an empty answer cancels.
    using PdfPathChooser = printtarget::PdfPathChooser;

    PrintWindow(const MyColumns& columns, Printer& printer, Prompter& prompter,
                QWidget* parent = nullptr);

    // Tests answer the file question themselves.
    void SetPdfPathChooser(PdfPathChooser chooser) { m_choosePdfPath = std::move(chooser); }

private:
    void MarkRow(int slot, bool ticked);
    void Print();

    const MyColumns& m_columns;
    Printer& m_printer;
    Prompter& m_prompter;
    PdfPathChooser m_choosePdfPath;
    std::array<QCheckBox*, 6> m_ticks{};
    std::array<QLabel*, 6> m_texts{};
    std::array<QLabel*, 6> m_tags{};
    QRadioButton* m_portrait = nullptr;
};
