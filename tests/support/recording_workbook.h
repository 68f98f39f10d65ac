#pragma once

// A recording spreadsheet writer: an IWorkbookTarget whose sheets, rows,
// cells, runs, style table, pictures, shapes and text boxes record every
// slot call in a CallLog. Drawing units are those of the SpreadsheetML
// writer (points x 12700, rounded half away from zero) or of the Excel 97
// writer (always 0). A cell's plain text is what AppendText added; its
// font id is 1. The style table numbers equal styles once, from 0, and
// gives every new non-empty format code the next id from 164.

#include <memory>

#include "layout/export/sheet_targets.h"
#include "tests/support/call_log.h"

namespace export_test {

enum class WorkbookUnits { kSpreadsheetMl, kExcel97 };

std::shared_ptr<IWorkbookTarget> MakeRecordingWorkbook(WorkbookUnits units, std::shared_ptr<CallLog> log);

}  // namespace export_test
