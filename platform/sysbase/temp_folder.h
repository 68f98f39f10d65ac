#pragma once

// The system temporary folder and atomic creation of unique files and
// folders (mkstemp, mkdtemp): a name is handed out only once its file or
// folder exists, so no other process can take it in between.

#include <string>

namespace sysbase {

// TMPDIR when it names an existing absolute folder, else "/tmp"; never with
// a trailing slash.
std::string SystemTempFolder();

// Creates a new empty file (mode 0600) from `pathTemplate`, whose last six
// characters must be "XXXXXX" and are replaced in place. Returns the open
// descriptor, or -1 (template unchanged in meaning) on failure.
int CreateUniqueFile(std::string* pathTemplate);

// Creates a new empty folder (mode 0700) from `pathTemplate` as above;
// false on failure.
bool CreateUniqueFolder(std::string* pathTemplate);

}  // namespace sysbase
