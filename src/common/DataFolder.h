#pragma once

#include <QString>

// The folder that holds jdata.mdb. An installed program (see IsInstalledLayout) always keeps it
// in the per-user data folder, whoever runs it; any other copy keeps it in the executable's own
// folder when the program may write there (a build folder, a copy unpacked in the player's
// home), otherwise in the per-user data folder, which is made unless makeUserFolder is false
// (a reader that must leave no trace).
QString ResolveDataFolder(const QString& executableFolder, bool makeUserFolder = true);

// True when the executable sits in the bin/ folder of an installation: bin/ with the program's
// desktop entry under share/applications beside it. Nothing may be written under such a prefix.
bool IsInstalledLayout(const QString& executableFolder);

// True when a file can be created and removed in the folder.
bool IsFolderWritable(const QString& folder);
