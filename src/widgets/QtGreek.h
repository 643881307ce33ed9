#pragma once

// Gives Qt's own dialogs and buttons (the file dialog, its "replace?" question, Yes/No/OK/Cancel,
// the context menu of a text box) Greek texts: the program's own catalogue, built into it, and
// on top of it Qt's Greek catalogue from the system when one is installed. Call once, after the
// application object exists. Returns false when not even the built-in catalogue could be loaded.
bool InstallQtGreek();
