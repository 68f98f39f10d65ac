#pragma once

// Output staging for the conversions an engine writes by path (the SDK
// engine and the OCR engine's whole-file export): the engine writes into a
// folder under a temporary name beside the output, and what it wrote is
// moved into place only after a whole conversion, so that a failed or
// cancelled one leaves no new file and an existing file keeps its bytes.

#include <memory>
#include <string>

#include "api/staged_output.h"

// A staged output file at the wide path `output`; the engine writes to
// EngineStagingPath, under the output's own name. Null when the folder
// beside it cannot be made (a missing or read-only folder, an output that
// is a folder).
std::unique_ptr<CStagedOutput> StageEngineFile(const std::wstring& output);

// A staged output folder at the wide path `folder` (its missing parents
// made). Null when it cannot be made.
std::unique_ptr<CStagedOutput> StageEngineFolder(const std::wstring& folder);

// Where the engine writes, as a wide path.
std::wstring EngineStagingPath(const CStagedOutput& staged);

// Commits `staged` when `ok`, else discards it; true when the conversion
// was whole and its output is in place.
bool SettleEngineOutput(std::unique_ptr<CStagedOutput> staged, bool ok);
