#include "convert/iterator_driver.h"

#include <sys/stat.h>

#include <exception>
#include <string>

#include "api/file_utils.h"
#include "api/public/pdf_ref.h"
#include "api/utf8_conversion.h"
#include "convert/iterator_callback.h"
#include "api/std_wide_string.h"

using hwpx_iterator::IDocumentIterator;

namespace {

constexpr uint32_t kConvertFailedCode = 16;
// Deepest folder chain MakeParentFolders makes.
constexpr int kMaxFolderDepth = 256;

std::string Utf8(const std::wstring& text) {
  std::string out;
  WideToUtf8(text.data(), text.size(), &out);
  return out;
}

std::wstring Wide(const std::string& text) {
  std::wstring out;
  Utf8ToWide(text.data(), text.size(), &out);
  return out;
}

bool Exists(const std::wstring& path) {
  struct stat info {};
  return lstat(Utf8(path).c_str(), &info) == 0;
}

bool IsSeparator(wchar_t c) { return c == L'\\' || c == L'/'; }

// Makes the one folder `path` (its parent must exist): true when a folder
// is there, links not followed.
bool MakeFolder(const std::wstring& path) {
  if (path.empty()) return false;
  const std::string narrow = Utf8(path);
  struct stat info {};
  if (lstat(narrow.c_str(), &info) == 0) return S_ISDIR(info.st_mode);
  if (IsSeparator(path.back())) return false;
  return mkdir(narrow.c_str(), 0777) == 0;
}

void MakeParentFoldersAt(const std::wstring& path, int depth) {
  if (depth > kMaxFolderDepth) return;
  const size_t cut = path.find_last_of(L"\\/");
  if (cut == std::wstring::npos) return;
  std::wstring parent = path.substr(0, cut);
  if (parent.find_first_of(L"\\/") == std::wstring::npos) parent += path[cut];
  // A parent that still names the path itself (a bare root) ends the walk.
  if (parent.size() < path.size() && !Exists(parent)) MakeParentFoldersAt(parent, depth + 1);
  MakeFolder(path);
}

int64_t FileSize(const std::string& path) {
  struct stat info {};
  if (lstat(path.c_str(), &info) != 0 || !S_ISREG(info.st_mode)) return -1;
  return static_cast<int64_t>(info.st_size);
}

}  // namespace

void MakeParentFolders(const std::wstring& path) { MakeParentFoldersAt(path, 0); }

void CIteratorDriver::IteratorDeleter::operator()(IDocumentIterator* iterator) const {
  if (iterator) iterator->Release();
}

CIteratorDriver::CIteratorDriver(CErrorReporter* reporter, uint8_t flavour, IteratorMaker maker)
    : reporter_(reporter), flavour_(flavour), maker_(std::move(maker)) {
  Init();
}

CIteratorDriver::~CIteratorDriver() {
  staged_.reset();
  if (reading_) reading_->SetCallback(nullptr);
  if (writing_) writing_->SetCallback(nullptr);
  reading_.reset();
  writing_.reset();
  if (!tempFolder_.empty()) {
    const std::string folder = Utf8(tempFolder_);
    RemoveDirectoryTree(folder.c_str(), folder.size());
  }
}

void CIteratorDriver::Report(const wchar_t* text) {
  if (reporter_) reporter_->ReportErrorText(kConvertFailedCode, text);
}

bool CIteratorDriver::Init() {
  std::string folder;
  if (!CreateTempDirectory(&folder)) {
    tempFolder_.clear();
    Report(L"create temp dir failed.");
    return false;
  }
  tempFolder_ = Wide(folder);
  return true;
}

CIteratorDriver::IteratorRef CIteratorDriver::Make(const IteratorMaker& maker) {
  IDocumentIterator* made = nullptr;
  try {
    made = maker ? maker() : nullptr;
  } catch (...) {
    made = nullptr;
  }
  return made ? IteratorRef(made, IteratorDeleter()) : IteratorRef();
}

void CIteratorDriver::HookCallback(IDocumentIterator* iterator) {
  auto* callback = new CIteratorCallback(this);
  iterator->SetCallback(callback);
  callback->Release();
}

uint32_t CIteratorDriver::Capabilities(IDocumentIterator* iterator) {
  hwpx_iterator::IIteratorInfo* info = iterator->GetInfo();
  if (!info) return 0;
  uint32_t caps = info->GetCapabilities();
  info->Release();
  return caps;
}

bool CIteratorDriver::OpenPdfIterator(const std::wstring& path, const std::wstring& password,
                                      int32_t documentPages) {
  inputPath_ = path;
  password_ = password;
  IteratorRef it = Make(readingMaker_ ? readingMaker_ : maker_);
  if (!it) {
    Report(L"Failed to create PDF Iterator.");
    return false;
  }
  it->GetPluginVersion();
  reading_ = it;
  HookCallback(it.get());
  if ((Capabilities(it.get()) & hwpx_iterator::kIteratorCanRead) == 0) {
    Report(L"PDF Iterator init failed.");
    return false;
  }
  it->SetOption(108, 1);
  const wchar_t* record[2] = {L"", password_.c_str()};
  it->SetOption(109, reinterpret_cast<uintptr_t>(record));
  it->SetOption(7001, reinterpret_cast<uintptr_t>(tempFolder_.c_str()));
  PdfRef<CStdWideString> pathObject(new CStdWideString(inputPath_));
  int32_t count = it->Open(pathObject.Get(), hwpx_iterator::kIteratorRead);
  if (count < 0) {
    Report(L"file is bad!");
    return false;
  }
  if (flavour_ == 0 && documentPages > 0 && count < documentPages) {
    const std::wstring text = L"the document iterator reads " + std::to_wstring(count) + L" of the document's " +
                              std::to_wstring(documentPages) +
                              L" pages, so its HWPX package would lack their content; the default HWPX route "
                              L"writes them";
    Report(text.c_str());
    return false;
  }
  if (writing_) {
    reading_->SetOption(2008, outputVersion_);
    SetCommonOptions();
  }
  return true;
}

bool CIteratorDriver::OpenOutputIterator(const std::wstring& outputPath) {
  outputPath_ = outputPath;
  const size_t cut = outputPath.find_last_of(L"\\/");
  MakeParentFolders(cut == std::wstring::npos ? outputPath : outputPath.substr(0, cut));
  IteratorRef it = Make(maker_);
  if (!it) {
    Report(L"Failed to create Output Iterator.");
    return false;
  }
  outputVersion_ = it->GetPluginVersion();
  writing_ = it;
  HookCallback(it.get());
  if ((Capabilities(it.get()) & hwpx_iterator::kIteratorCanWrite) == 0) {
    Report(L"Output Iterator init failed.");
    return false;
  }
  it->SetOption(108, 1);
  it->SetOption(7001, reinterpret_cast<uintptr_t>(tempFolder_.c_str()));
  staged_ = outputPath_.empty() ? nullptr : CStagedOutput::ForFile(Utf8(outputPath_));
  int32_t result = -1;
  if (staged_) {
    PdfRef<CStdWideString> pathObject(new CStdWideString(Wide(staged_->StagingPath())));
    result = it->Open(pathObject.Get(), hwpx_iterator::kIteratorWrite);
  }
  if (result < 0) {
    staged_.reset();
    Report(L"output file creation failed.");
    return false;
  }
  it->SetOption(8001, flavour_);
  if (properties_)
    it->SetOption(hwpx_iterator::kIteratorOptionDocumentProperties, reinterpret_cast<uintptr_t>(&*properties_));
  if (reading_) {
    reading_->SetOption(2008, outputVersion_);
    SetCommonOptions();
  }
  return true;
}

void CIteratorDriver::SetCommonOptions() {
  reading_->SetOption(3001, 1);
  reading_->SetOption(5020, 0);
  reading_->SetOption(2009, 0);
  writing_->SetOption(5020, 0);
  writing_->SetOption(2009, 0);
  writing_->SetOption(3003, 0);
  writing_->SetOption(3002, 0);
  writing_->SetOption(1003, 0);
  writing_->SetOption(108, 1);
  writing_->SetOption(1007, 0);
  writing_->SetOption(1002, 1);
  writing_->SetOption(5002, 0);
}

bool CIteratorDriver::ConvertPage(int64_t pageNumber) {
  if (!reading_ || !writing_) return false;
  const uint32_t index = static_cast<uint32_t>(pageNumber);
  try {
    hwpx_iterator::CIteratorPageHolder* page = reading_->ReadPage(index, nullptr);
    if (!page) return true;
    int32_t written = -1;
    try {
      written = writing_->WritePage(index, page, nullptr);
    } catch (...) {
      page->Release();
      throw;
    }
    page->Release();
    return written >= 0;
  } catch (const std::exception& error) {
    PrintIteratorLine("exception on page " + std::to_string(pageNumber) + ". " + error.what());
  } catch (...) {
    PrintIteratorLine("Unknow exception on " + std::to_string(pageNumber) + " page.");
  }
  return false;
}

bool CIteratorDriver::Close() {
  if (writing_) {
    try {
      writing_->Close();
    } catch (const std::exception& error) {
      PrintIteratorLine(std::string("exception on close output iterator.") + error.what());
      staged_.reset();
      return false;
    } catch (...) {
      PrintIteratorLine("Unknow exception on close output iterator.");
      staged_.reset();
      return false;
    }
  }
  if (reading_) {
    try {
      reading_->Close();
    } catch (const std::exception& error) {
      PrintIteratorLine(std::string("exception on close pdf iterator.") + error.what());
    } catch (...) {
      PrintIteratorLine("Unknow exception on close pdf iterator.");
    }
  }
  std::unique_ptr<CStagedOutput> staged = std::move(staged_);
  if (!staged) return flavour_ != 0 && writing_ != nullptr;
  if (flavour_ != 0) {
    staged->Discard();
    return true;
  }
  // The package is there only when the writing side zipped it.
  if (FileSize(staged->StagingPath()) <= 0) {
    staged->Discard();
    return false;
  }
  return staged->Commit();
}
