/*
 * Builds a workbook from a stored template. The constructor reads the globals and remembers where
 * they end, AddSheet parses one more copy of the worksheet found there and enters it in the
 * globals, and Save puts everything together in memory. Save writes the globals twice, because a
 * sheet's offset is known only once the sheets before it are written. Sheets and their BoundSheet
 * entries stay in the same order, which lets Save pair them by position.
 */
#include "writers/office97/xls/xls_workbook_stream.h"

#include "api/byte_vector_stream.h"
#include "api/utf8_conversion.h"
#include "writers/office97/xls/biff_bound_sheet.h"
#include "writers/office97/xls/biff_globals.h"
#include "writers/office97/xls/xls_drawing.h"
#include "writers/office97/xls/biff_sheet.h"
#include "writers/office97/xls/biff_tab_id.h"

namespace xls97 {

namespace {

// The BIFF8 limit on sheets a workbook's tab ids take.
constexpr size_t kMaxSheets = 4096;

}  // namespace

CXlsWorkbookStream::CXlsWorkbookStream(std::shared_ptr<IBinaryStream> input) : stream(std::move(input)) {
  if (!stream) return;
  stream->Seek(0, kBinarySeekStart);
  auto parsed = std::make_shared<CBiffGlobals>(stream);
  if (parsed->IsLoaded()) globals = std::move(parsed);
  sheetTemplatePosition = stream->Tell();
}

CXlsWorkbookStream::~CXlsWorkbookStream() = default;

bool CXlsWorkbookStream::AddSheetName(const std::wstring& name, size_t index) {
  BiffRecordList& records = globals->records;
  if (auto tabs = GetTypedRecord<CBiffTabId>(records, CBiffTabId::kId)) {
    // Sheet 1 takes over the template's own tab id and, below, its sheet entry; only later sheets
    // add new ones.
    if (index == 1) {
      if (tabs->ids.empty()) tabs->ids.push_back(1);
      tabs->ids.back() = 1;
    } else {
      tabs->ids.push_back(static_cast<uint16_t>(index));
    }
  }
  auto first = GetTypedRecord<CBiffBoundSheet>(records, CBiffBoundSheet::kId);
  if (!first) return false;
  if (index == 1) {
    SetShortName(first->stName, name);
    return true;
  }
  auto entry = std::make_shared<CBiffBoundSheet>();
  entry->lbPlyPos = first->lbPlyPos;
  entry->hsState = first->hsState;
  entry->dt = first->dt;
  SetShortName(entry->stName, name);
  size_t at = 0;
  while (at < records.size() && records[at] != first) ++at;
  // With the first entry at record 10, sheet 3 goes to 10 + 2 = 12, right behind sheet 2 at 11.
  at += index - 1;
  // Past the end the entry goes last.
  records.insert(records.begin() + static_cast<long>(std::min(at, records.size())), entry);
  return true;
}

std::shared_ptr<CBiffSheet> CXlsWorkbookStream::AddSheet(const std::string& name) {
  if (!stream || !globals || sheets.size() >= kMaxSheets) return nullptr;
  const size_t index = sheets.size() + 1;
  const std::string text = name.empty() ? "Page" + std::to_string(index) : name;
  std::wstring wide;
  Utf8ToWide(text.data(), text.size(), &wide);
  // Each sheet is parsed afresh from the same bytes, so the position is set before the read and
  // put back after it, even when the sheet fails to load.
  stream->Seek(sheetTemplatePosition, kBinarySeekStart);
  auto sheet = std::make_shared<CBiffSheet>(stream);
  stream->Seek(sheetTemplatePosition, kBinarySeekStart);
  if (!sheet->IsLoaded()) return nullptr;
  if (!AddSheetName(wide, index)) return nullptr;
  sheets.push_back(sheet);
  return sheet;
}

bool CXlsWorkbookStream::Save(const std::shared_ptr<IBinaryStream>& output) {
  if (!output || !globals) return false;
  // A workbook that got no pages still needs one sheet, here "Page1".
  if (sheets.empty() && !AddSheet("")) return false;
  // The stream is put together in memory, offsets fixed, then written once.
  BuildDrawings(*globals, sheets);
  auto buffer = std::make_shared<CByteVectorStream>(0u);
  globals->Write(buffer);
  std::vector<int64_t> positions;
  for (const auto& sheet : sheets) {
    sheet->UpdateDimensions();
    positions.push_back(buffer->Tell());
    sheet->Write(buffer);
  }
  const int64_t streamEnd = buffer->Tell();
  sheetPositions.insert(sheetPositions.end(), positions.begin(), positions.end());
  size_t i = 0;
  for (auto& record : globals->records) {
    if (!record || record->GetType() != CBiffBoundSheet::kId) continue;
    // An entry still held as raw bytes is swapped for a typed one, since the offset is set through
    // the typed field.
    if (record->IsRaw()) {
      auto typed = std::make_shared<CBiffBoundSheet>();
      typed->ParseFrom(*record);
      record = typed;
    }
    auto entry = std::dynamic_pointer_cast<CBiffBoundSheet>(record);
    if (entry && i < positions.size()) entry->lbPlyPos = static_cast<uint32_t>(positions[i]);
    ++i;
  }
  const int64_t globalsEnd = globals->end;
  buffer->Seek(globals->start, kBinarySeekStart);
  globals->Write(buffer);
  // Globals that grew in the second pass would run over the first sheet. Failing here leaves the
  // output untouched.
  if (buffer->Tell() != globalsEnd) return false;
  buffer->Seek(streamEnd, kBinarySeekStart);
  const std::vector<uint8_t> bytes = buffer->WrittenBytes();
  output->Seek(0, kBinarySeekStart);
  return output->Write(bytes.data(), static_cast<int64_t>(bytes.size())) == static_cast<int64_t>(bytes.size());
}

}  // namespace xls97
