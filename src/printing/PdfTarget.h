#pragma once

#include <QString>

// Where the print window proposes to save its page as a PDF file, and the name it saves under.
namespace pdftarget {

// The folder proposed for the next PDF: the folder of the last PDF saved during this run, else
// the player's Documents folder when it exists, else the home folder.
QString SuggestedFolder();

// Remembers the folder of a PDF just saved, for the rest of the run.
void Remember(const QString& savedPath);

// The chosen name with ".pdf" added when the player typed no suffix; empty stays empty.
QString WithPdfSuffix(const QString& path);

}  // namespace pdftarget
