#pragma once

#include <QString>
#include <functional>

class Printer;
class Prompter;
class QWidget;

// Where a window's page goes: the default printer, or, on a machine without one, a PDF file the
// player agrees to and names. Shared by the windows that print.
namespace printtarget {

// Asks where to save the PDF; an empty answer cancels.
using PdfPathChooser = std::function<QString(QWidget* parent, const QString& suggested)>;

// The file dialog the windows ask with.
QString ChoosePdfPathWithDialog(QWidget* parent, const QString& suggested);

// Readies the printer for the next document. With a default printer there is nothing to ask.
// Without one the player is asked whether to save a PDF and where (proposing fileName in the
// suggested folder); the printer then writes that file. False when the player said no or chose
// no file: nothing is to be printed then. pdfPath gets the file, empty for the printer.
bool Prepare(Printer& printer, Prompter& prompter, const PdfPathChooser& choose, QWidget* parent,
             const QString& caption, const QString& fileName, QString* pdfPath);

// After the printing: the failure, or the file the page went to.
void Report(Prompter& prompter, const QString& caption, const QString& error,
            const QString& pdfPath);

}  // namespace printtarget
