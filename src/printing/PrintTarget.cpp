#include "printing/PrintTarget.h"

#include <QDir>
#include <QFileDialog>
#include <QFileInfo>

#include "common/Prompter.h"
#include "printing/PdfTarget.h"
#include "printing/Printer.h"

namespace printtarget {

QString ChoosePdfPathWithDialog(QWidget* parent, const QString& suggested) {
    QFileDialog dialog(parent, QStringLiteral("Αποθήκευση της σελίδας ως PDF"),
                       QFileInfo(suggested).path(), QStringLiteral("Αρχεία PDF (*.pdf)"));
    dialog.setAcceptMode(QFileDialog::AcceptSave);
    // The suffix goes on before the dialog looks for a file to replace.
    dialog.setDefaultSuffix(QStringLiteral("pdf"));
    dialog.selectFile(QFileInfo(suggested).fileName());
    if (dialog.exec() != QDialog::Accepted) return {};
    return dialog.selectedFiles().value(0);
}

bool Prepare(Printer& printer, Prompter& prompter, const PdfPathChooser& choose, QWidget* parent,
             const QString& caption, const QString& fileName, QString* pdfPath) {
    pdfPath->clear();
    if (!printer.DeviceName().isEmpty()) return true;
    if (!prompter.Ask(QStringLiteral("Δεν υπάρχει προεπιλεγμένος εκτυπωτής σε αυτόν τον "
                                     "υπολογιστή.\n\nΝα αποθηκευτεί η ίδια σελίδα ως αρχείο PDF;"),
                      caption))
        return false;
    *pdfPath = pdftarget::WithPdfSuffix(
        choose(parent, QDir(pdftarget::SuggestedFolder()).filePath(fileName)));
    if (pdfPath->isEmpty()) return false;
    printer.SetOutputFile(*pdfPath);
    return true;
}

void Report(Prompter& prompter, const QString& caption, const QString& error,
            const QString& pdfPath) {
    if (!error.isEmpty()) {
        prompter.Message(QStringLiteral("Η εκτύπωση απέτυχε.\n\n%1").arg(error), caption,
                         Prompter::Icon::Critical);
        return;
    }
    if (!pdfPath.isEmpty()) {
        pdftarget::Remember(pdfPath);
        prompter.Message(QStringLiteral("Η σελίδα αποθηκεύτηκε στο αρχείο «%1».")
                             .arg(QDir::toNativeSeparators(pdfPath)),
                         caption, Prompter::Icon::Information);
    }
}

}  // namespace printtarget
