#pragma once

#include <QStringList>
#include <vector>

#include "printing/Printer.h"

// Keeps every line as the page would get it, with a line height of 20 twips per point.
struct RecordingPrinter final : Printer {
    struct Line {
        int x = 0;
        int y = 0;
        QString font;  // "Arial 14 bold"
        QString text;
    };

    QString DeviceName() const override { return device; }
    void SetOutputFile(const QString& path) override { outputFile = path; }
    void SetOrientation(Orientation o) override {
        orientation = o;
        orientationAfterLines = !lines.empty();
    }
    void SetFontName(const QString& name) override { fontName = name; }
    void SetFontSize(double points) override { fontSize = points; }
    void SetFontBold(bool b) override { bold = b; }
    void SetCurrentX(int twips) override { x = twips; }
    void SetCurrentY(int twips) override { y = twips; }
    void PrintLine(const QString& text = QString()) override {
        lines.push_back(
            {x, y, QStringLiteral("%1 %2%3").arg(fontName).arg(fontSize).arg(bold ? " bold" : ""),
             text});
        x = 0;
        y += static_cast<int>(fontSize * 20);
    }
    // A new page shows in Page() as a line "--".
    void NewPage() override {
        lines.push_back({0, 0, QString(), QStringLiteral("--")});
        x = y = 0;
        ++pages;
    }
    QString EndDoc() override {
        ++ends;
        return endError;
    }

    // "x|font|text" for each line, "" for the empty ones.
    QStringList Page() const {
        QStringList page;
        for (const Line& l : lines)
            page << (l.text.isEmpty()   ? QString()
                     : l.font.isEmpty() ? l.text
                                        : QStringLiteral("%1|%2|%3").arg(l.x).arg(l.font, l.text));
        return page;
    }

    QString device = QStringLiteral("Office printer");
    QString outputFile;
    Orientation orientation = Orientation::Portrait;
    bool orientationAfterLines = false;
    QString fontName = QStringLiteral("Default");
    double fontSize = 10;
    bool bold = false;
    int x = 0;
    int y = 0;
    std::vector<Line> lines;
    int ends = 0;
    int pages = 1;
    QString endError;
};
