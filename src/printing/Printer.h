#pragma once

#include <QString>

// The printer as the print window drives it: a page of text lines written at positions in twips
// from the top-left corner of the printable area.
class Printer {
public:
    enum class Orientation { Portrait, Landscape };

    virtual ~Printer() = default;

    // The default printer's name; empty when the machine has none.
    virtual QString DeviceName() const = 0;
    // Sends the next document to a PDF file instead of the printer.
    virtual void SetOutputFile(const QString& path) = 0;

    virtual void SetOrientation(Orientation orientation) = 0;
    virtual void SetFontName(const QString& name) = 0;
    virtual void SetFontSize(double points) = 0;
    virtual void SetFontBold(bool bold) = 0;
    virtual void SetCurrentX(int twips) = 0;
    virtual void SetCurrentY(int twips) = 0;
    // Draws the text at the print position, then moves to the start of the next line (x = 0,
    // y one line of the current font lower).
    virtual void PrintLine(const QString& text = QString()) = 0;
    // Ends the page and goes on at the top of a new one (x = y = 0), in the same document.
    virtual void NewPage() = 0;
    // Finishes the page and sends it off. Returns a Greek message when the printer (or the
    // file) could not take it, else an empty text. The next line starts a new document.
    virtual QString EndDoc() = 0;
};
