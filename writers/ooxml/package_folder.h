#pragma once

// The working folder of a zipped package that is built as files first (the
// HWPX and Pages packages): made fresh for each package and removed with
// everything in it when the package goes.

#include <string>

// A fresh folder inside `given` when that names an existing folder (made
// from `subfolderTemplate`, such as "/hwpx_XXXXXX", so that the caller's
// own files stay apart), else under the system temporary folder when
// `given` names nothing. `folder` receives it; its narrow path is
// returned. Empty (and no folder made) when `given` names something that
// is not a folder or no folder can be made.
std::string MakePackageFolder(const std::wstring& given, const char* subfolderTemplate, std::wstring* folder);

// Removes `folder` with its contents; nothing for an empty path.
void RemovePackageFolder(const std::wstring& folder);
