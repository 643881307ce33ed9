#pragma once

#include <QString>

// The folder that holds jdata.mdb: the executable's own folder when the program may write there
// (a copy unpacked in the player's home), otherwise the per-user data folder (an installed copy).
QString ResolveDataFolder(const QString& executableFolder);

// True when a file can be created and removed in the folder.
bool IsFolderWritable(const QString& folder);
