/*
 * Holds one worksheet as an XML document and writes it by one of three routes that Save picks: the
 * document as it stands, the document with prepared row text in place of its empty "sheetData",
 * or, in sheet mode 1, a head, the streamed rows and a tail written one after another. A streamed
 * sheet needs OpenStream first, then AddRow and FlushStream page by page, and Save last. A flush
 * in mode 0 ends the sheet: the worksheet element is gone, so AddRow and GetOrCreateDrawing then
 * return null and Save returns false.
 */
#include "writers/xlsx/xlsx_worksheet_part.h"

#include <fcntl.h>

#include <rapidxml/rapidxml.hpp>

#include <string_view>
#include <utility>

#include "api/utf8_conversion.h"
#include "writers/ooxml/opc_relationships.h"
#include "writers/ooxml/part_holders.h"
#include "writers/ooxml/opc_xml_part.h"
#include "writers/ooxml/xml_printer.h"
#include "writers/xlsx/limits.h"
#include "writers/xlsx/package_file.h"
#include "writers/xlsx/sml/cell.h"
#include "writers/xlsx/sml/worksheet.h"
#include "writers/xlsx/xlsx_content_types_part.h"
#include "writers/xlsx/xlsx_drawing_part.h"
#include "writers/xlsx/xlsx_package.h"
#include "writers/xlsx/xlsx_sheet_ahead.h"
#include "writers/xlsx/xlsx_workbook_part.h"

namespace {

constexpr char kRootEndTag[] = "</worksheet>";
constexpr char kSheetDataStart[] = "\t<sheetData>\n";
constexpr char kSheetDataEnd[] = "\t</sheetData>\n";
constexpr char kRootEnd[] = "</worksheet>\n";
// Must match the printer's output byte for byte, tab and line break included, because SavePrepared
// searches the printed sheet for it.
constexpr std::string_view kEmptySheetData = "\t<sheetData/>\n";

// The elements that follow "sheetData" in a worksheet, in schema order.
constexpr std::string_view kTailElements[] = {"mergeCells", "pageMargins", "pageSetup", "drawing"};

bool WriteText(CPackageFile& file, std::string_view text) { return file.WriteAll(text.data(), text.size()); }

// The printed document up to its root's end tag (a root printed as an
// empty-element tag is opened instead); empty when neither is found.
std::string_view HeadOf(std::string_view printed, std::string* opened) {
  size_t end = printed.rfind(kRootEndTag);
  if (end != std::string_view::npos) return printed.substr(0, end);
  // A root left without children prints as one empty-element tag, which cannot take rows, so its
  // last two characters are replaced by a plain closing bracket.
  size_t close = printed.rfind("/>");
  if (close == std::string_view::npos) return {};
  *opened = std::string(printed.substr(0, close)) + ">\n";
  // This view points into the caller's string, the other one into the printed text; both must stay
  // untouched until the head is written.
  return *opened;
}

}  // namespace

CXlsxWorksheetPart::CXlsxWorksheetPart(uint64_t number, std::weak_ptr<CXlsxContentTypesPart> contentTypes,
                                       std::weak_ptr<CXlsxWorkbookPart> workbookPart)
    : COpcPackagePart(L"/xl/worksheets/", L"sheet" + std::to_wstring(number) + L".xml",
                      std::make_shared<COpcRelationships>(L"/xl/worksheets/",
                                                          L"sheet" + std::to_wstring(number) + L".xml")),
      worksheet_(std::make_shared<sml::CWorksheet>(GetDocument())),
      number_(number),
      contentTypes_(std::move(contentTypes)),
      workbookPart_(std::move(workbookPart)) {
  // Until it is linked here the worksheet element belongs to the document but would not be printed
  // with it.
  GetDocument()->GetNode()->append_node(worksheet_->GetNode());
}

// Defined here because the stream part and stream file are held by unique_ptr and their classes
// are only complete in this file.
CXlsxWorksheetPart::~CXlsxWorksheetPart() = default;

std::shared_ptr<CXlsxWorksheetPart> CXlsxWorksheetPart::MakeApart() {
  auto part = std::make_shared<CXlsxWorksheetPart>(0, std::weak_ptr<CXlsxContentTypesPart>(),
                                                   std::weak_ptr<CXlsxWorkbookPart>());
  // Must be set before the first drawing is asked for, since GetOrCreateDrawing chooses the kind
  // of drawing by it.
  part->apart_ = true;
  return part;
}

std::vector<std::wstring> CXlsxWorksheetPart::GetPartPaths() const {
  std::vector<std::wstring> paths{GetFullPath()};
  if (auto relationships = GetRelationships()) paths.push_back(relationships->GetFullPath());
  if (drawing_) {
    paths.push_back(drawing_->GetFullPath());
    if (auto relationships = drawing_->GetRelationships()) paths.push_back(relationships->GetFullPath());
  }
  return paths;
}

std::shared_ptr<CXlsxDrawingPart> CXlsxWorksheetPart::PlacePreparedDrawing() {
  // The member is emptied first, so a second call finds nothing and cannot take the same drawing
  // over twice.
  std::shared_ptr<CXlsxDrawingPart> prepared = std::exchange(preparedDrawing_, nullptr);
  if (!prepared) return nullptr;
  if (std::shared_ptr<CXlsxDrawingPart> drawing = GetOrCreateDrawing()) drawing->TakeOver(*prepared);
  return prepared;
}

void CXlsxWorksheetPart::SetPreparedRows(std::vector<char> rows, std::vector<uint32_t> styles) {
  preparedRows_ = std::move(rows);
  preparedStyles_ = std::move(styles);
}

bool CXlsxWorksheetPart::SavePrepared(const std::wstring& workingFolder) {
  std::vector<char> printed;
  AppendXmlNode(printed, GetDocument()->GetNode());
  const std::string_view whole(printed.data(), printed.size());
  // A sheet with rows of its own does not print this empty element; the search then fails and
  // nothing is written.
  const size_t at = whole.find(kEmptySheetData);
  if (at == std::string_view::npos) return false;
  std::vector<char> text;
  // The tags need little of the 64 spare bytes: 13 for the start and 14 for the end replace an
  // element of 14, a net 13. Longer style indexes may use the rest, and the vector grows if they
  // need more.
  text.reserve(printed.size() + preparedRows_.size() + 64);
  text.insert(text.end(), printed.begin(), printed.begin() + static_cast<std::ptrdiff_t>(at));
  text.insert(text.end(), kSheetDataStart, kSheetDataStart + sizeof(kSheetDataStart) - 1);
  RenumberCellStyles(text, std::string_view(preparedRows_.data(), preparedRows_.size()), preparedStyles_);
  text.insert(text.end(), kSheetDataEnd, kSheetDataEnd + sizeof(kSheetDataEnd) - 1);
  text.insert(text.end(), printed.begin() + static_cast<std::ptrdiff_t>(at + kEmptySheetData.size()), printed.end());
  printed = {};
  // The joined text is set only for the duration of the base class's save and withdrawn
  // afterwards, whether that succeeded or not.
  SetPrinted(std::move(text));
  const bool saved = COpcPackagePart::Save(workingFolder);
  SetPrinted({});
  return saved;
}

std::shared_ptr<sml::CRow> CXlsxWorksheetPart::AddRow() {
  if (!worksheet_) return nullptr;
  // Mode 1 rows stay out of the sheet's own document, so a flush can print and drop them without
  // touching columns, merged cells or page setup.
  if (streamOpen_ && mode_ == 1) return streamData_ ? streamData_->AddRow() : nullptr;
  return worksheet_->AddRow();
}

std::shared_ptr<CXlsxDrawingPart> CXlsxWorksheetPart::GetOrCreateDrawing() {
  if (drawing_) return drawing_;
  if (!worksheet_) return nullptr;
  if (apart_) {
    drawing_ = CXlsxDrawingPart::MakeApart();
    return drawing_;
  }
  drawing_ = std::make_shared<CXlsxDrawingPart>(number_, workbookPart_);
  if (auto types = GetContentTypes()) types->AddDrawingOverride(drawing_->GetFullPath());
  std::shared_ptr<CXlsxWorkbookPart> workbook = GetWorkbookPart();
  std::shared_ptr<CXlsxPackage> package = workbook ? workbook->GetPackage() : nullptr;
  if (auto relationships = GetRelationships(); relationships && package) {
    // The relationship comes first because its number is what the sheet's "drawing" element refers
    // to.
    uint64_t relationship = relationships->AddDrawing(package->GetPath() + L"drawings/" + drawing_->GetName());
    worksheet_->SetDrawing(relationship);
  }
  return drawing_;
}

void CXlsxWorksheetPart::OpenStream(const std::wstring& workingFolder, uint32_t mode) {
  streamOpen_ = true;
  mode_ = mode;
  if (mode != 0 && mode != 1) return;
  streamFolder_ = workingFolder;
  if (mode == 1) {
    // A name is set in mode 1 only; FlushStream and CopyStreamFile take an empty one as the sign
    // that there are no streamed rows to handle. The file itself is opened by the first flush.
    streamName_ = GetFolder() + L"sheet" + std::to_wstring(number_) + L"_temp.xml";
    streamPart_ = std::make_unique<COpcXmlPart>(false);
    ResetStreamData();
  }
}

void CXlsxWorksheetPart::ResetStreamData() {
  CXmlDocument* document = streamPart_->GetDocument();
  // This drops the nodes of the page just flushed, so rows handed out by AddRow before it must not
  // be used any more.
  document->Clear();
  streamData_ = std::make_shared<sml::CSheetData>(document);
  document->GetNode()->append_node(streamData_->GetNode());
}

bool CXlsxWorksheetPart::FlushStream(uint32_t mode) {
  if (!streamOpen_) return false;
  // The caller's mode replaces the one given to OpenStream and decides where later rows go and
  // which route Save takes.
  mode_ = mode;
  if (mode == 0) {
    bool saved = Save(streamFolder_);
    // Everything the sheet held is on disk (or lost with the failure the
    // result reports); the document goes as a whole.
    GetDocument()->Clear();
    worksheet_.reset();
    drawing_.reset();
    // Freed here, on the thread that saved them, not later where the part
    // goes.
    std::vector<char>().swap(preparedRows_);
    // Swapping with a temporary gives back the capacity as well, which clear() would keep.
    std::vector<uint32_t>().swap(preparedStyles_);
    std::vector<char>().swap(GetPrintBuffer());
    return saved;
  }
  if (mode != 1) return true;
  if (streamName_.empty() || !streamPart_) return false;
  bool written = AppendStreamRows();
  // The rows are dropped even when the write failed, so the next flush does not write them a
  // second time.
  ResetStreamData();
  return written;
}

bool CXlsxWorksheetPart::AppendStreamRows() {
  if (!streamFile_) {
    // Opened once, which empties any file of that name; it then stays open, so each later page
    // lands behind the previous one.
    streamFile_ = CPackageFile::Open(streamFolder_, streamName_, O_WRONLY | O_CREAT | O_TRUNC);
    if (!streamFile_) return false;
  }
  std::vector<char>& buffer = streamPart_->GetPrintBuffer();
  buffer.clear();
  // Only the rows are printed, not their "sheetData", because the splice writes that element's
  // tags once around the rows of all pages.
  for (const XmlNodeRecord* row = streamData_->GetNode()->first_node(); row; row = row->next_sibling()) {
    AppendXmlNode(buffer, row);
  }
  bool written = streamFile_->WriteAll(buffer.data(), buffer.size());
  buffer.clear();
  return written;
}

CXmlNode CXlsxWorksheetPart::DetachChild(std::string_view name) {
  if (!worksheet_) return {};
  // Looked up before the removal; SaveSpliced prints the node and links it again later, so it
  // relies on the node outliving its removal from the root.
  CXmlNode first(GetDocument(), worksheet_->FindChild(name));
  worksheet_->RemoveChildren(name);
  return first;
}

bool CXlsxWorksheetPart::CopyStreamFile(CPackageFile& output) {
  if (streamOpen_ && streamName_.empty()) return false;
  if (!streamFile_) return true;
  // The writing handle is closed before the file is read back, and a failed close counts as a
  // failed copy.
  bool closed = streamFile_->Close();
  streamFile_.reset();
  std::unique_ptr<CPackageFile> input = CPackageFile::Open(streamFolder_, streamName_, O_RDONLY);
  if (!closed || !input) return false;
  const int64_t size = input->Size();
  if (size < 0) return false;
  std::vector<char> block(kStreamCopyBlock);
  int64_t copied = 0;
  for (;;) {
    int64_t got = input->Read(block.data(), block.size());
    if (got < 0) return false;
    if (got == 0) break;
    if (!output.WriteAll(block.data(), static_cast<size_t>(got))) return false;
    copied += got;
  }
  // A file of 2.5 MiB read in full blocks arrives as 1, 1 and 0.5 MiB, then 0 ends the loop with
  // 2621440 bytes copied. Any difference from the size taken beforehand fails the save.
  return copied == size;
}

bool CXlsxWorksheetPart::SaveSpliced(const std::wstring& workingFolder) {
  if (!worksheet_) return false;
  // The splice writes its own "sheetData" tags, so the document's element must not appear in the
  // head.
  worksheet_->RemoveChildren("sheetData");
  std::vector<CXmlNode> tail;
  // Whatever has to follow the rows is taken out before printing; what is left in the root forms
  // the head.
  for (std::string_view name : kTailElements) tail.push_back(DetachChild(name));

  std::vector<char>& buffer = GetPrintBuffer();
  buffer.clear();
  AppendXmlNode(buffer, GetDocument()->GetNode());
  std::string opened;
  std::string_view head = HeadOf(std::string_view(buffer.data(), buffer.size()), &opened);

  // The spliced sheet is its file, never a print held by the package.
  std::string root;
  WideToUtf8(workingFolder.data(), workingFolder.size(), &root);
  CPartHolders::WillWriteFile(root, GetFullPath());
  std::unique_ptr<CPackageFile> file = CPackageFile::Open(workingFolder, GetFullPath(), O_WRONLY | O_CREAT | O_TRUNC);
  // The chain stops at the first piece that fails, so nothing is written behind a gap.
  bool written = file && !head.empty() && WriteText(*file, head) && WriteText(*file, kSheetDataStart) &&
                 CopyStreamFile(*file) && WriteText(*file, kSheetDataEnd);
  // The head may be a view into this buffer, which is why it is reused for the tail only now.
  buffer.clear();
  for (const CXmlNode& element : tail) AppendXmlNode(buffer, element.GetNode());
  written = written && file->WriteAll(buffer.data(), buffer.size()) && WriteText(*file, kRootEnd);
  buffer.clear();
  // Close comes before the test of written so that the file is closed after a failed write too,
  // and its own failure counts.
  written = file && file->Close() && written;
  // The detached elements return to the document, which stays whole.
  for (const CXmlNode& element : tail) {
    if (element.GetNode()) worksheet_->AppendChild(element.GetNode());
  }
  return written && SaveRelationships(workingFolder);
}

bool CXlsxWorksheetPart::Save(const std::wstring& workingFolder) {
  if (!worksheet_ || !worksheet_->GetNode()) return false;
  // A sheet that never received a column width keeps the default widths.
  if (XmlNodeRecord* cols = worksheet_->FindChild("cols"); cols && !CXmlNode(GetDocument(), cols).FindChild("col")) {
    worksheet_->RemoveCols();
  }
  if (streamOpen_ && mode_ == 1) {
    // The stream file is removed only after a successful splice; a failed one leaves it in place.
    if (!SaveSpliced(workingFolder) || !RemovePackageFile(workingFolder, streamName_)) return false;
  } else if (!preparedRows_.empty()) {
    if (!SavePrepared(workingFolder)) return false;
  } else if (!COpcPackagePart::Save(workingFolder)) {
    return false;
  }
  // The drawing is written last and only when the sheet itself was saved.
  return !drawing_ || drawing_->Save(workingFolder);
}
