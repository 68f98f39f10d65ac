#include "writers/docx/docx_document_part.h"

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <algorithm>
#include <cstring>
#include <rapidxml/rapidxml.hpp>
#include <string_view>
#include <vector>

#include "api/worker_threads.h"
#include "writers/docx/docx_document_relationships.h"
#include "writers/docx/wml/body.h"
#include "writers/docx/wml/document.h"
#include "writers/ooxml/directory.h"
#include "writers/ooxml/opc_package.h"
#include "writers/ooxml/opc_xml_part.h"
#include "writers/ooxml/part_path.h"
#include "writers/ooxml/xml_printer.h"

namespace {

// What a save after the first writes behind the last body child: a line of
// two tabs, then the closing tags and the empty line of a printed document.
constexpr std::string_view kClosingText = "\t\t\n\t</w:body>\n</w:document>\n\n";
// How every saved part file with body content ends; a later save writes
// over these bytes.
constexpr std::string_view kFileTail = "\t</w:body>\n</w:document>\n\n";

// Writes all of `bytes` at `offset`; false on any error or short write.
bool WriteAt(int fd, std::string_view bytes, off_t offset) {
  while (!bytes.empty()) {
    ssize_t written = pwrite(fd, bytes.data(), bytes.size(), offset);
    if (written <= 0) return false;
    bytes.remove_prefix(static_cast<size_t>(written));
    offset += written;
  }
  return true;
}

// Owns a file descriptor; closing is checked by the caller through Close.
class CFileDescriptor {
 public:
  explicit CFileDescriptor(int fd) : fd_(fd) {}
  ~CFileDescriptor() {
    if (fd_ >= 0) close(fd_);
  }
  CFileDescriptor(const CFileDescriptor&) = delete;
  CFileDescriptor& operator=(const CFileDescriptor&) = delete;
  int Get() const { return fd_; }
  bool Close() {
    int fd = fd_;
    fd_ = -1;
    return close(fd) == 0;
  }

 private:
  int fd_;
};

// True for an open regular file; a part is never written into anything else.
bool IsRegularFile(int fd, off_t* size) {
  struct stat st {};
  if (fstat(fd, &st) != 0 || !S_ISREG(st.st_mode)) return false;
  *size = st.st_size;
  return true;
}

// Cuts the file back to `size` after a failed write; a failure here leaves
// the length check of the next save to refuse the file.
void RestoreLength(int fd, off_t size) {
  if (ftruncate(fd, size) != 0) return;
}

std::string_view Text(const std::vector<char>& buffer) {
  return std::string_view(buffer.data(), buffer.size());
}

// Opens `folder`, the package's folder, and gives the part's path `full`
// relative to it; false when the folder is empty or does not open.
bool OpenPartFolder(const std::wstring& folder, const std::wstring& full, minizpp::CDirectory& directory,
                    std::string& relative) {
  if (folder.empty()) return false;
  std::string root;
  GetPartPaths(folder, full, &root, &relative);
  return !root.empty() && directory.Open(root.c_str());
}

}  // namespace

CDocxDocumentPart::CDocxDocumentPart()
    : COpcPackagePart(L"/word/", L"document.xml", std::make_shared<CDocxDocumentRelationships>()),
      current_(GetDocument()),
      // The document part grows faster than one thread deflates it when
      // its pages are laid out on several: a third of the threads deflate
      // ahead (more take cores from the lanes).
      ahead_(std::make_shared<minizpp::CDeflateAhead>(
          COpcPackage::kZipLevel, std::min(WorkerThreadCount() / 3, minizpp::CDeflateAhead::kMaxHelpers))) {
  // The relationships are saved with every page and change only with the
  // pages' links and pictures.
  if (auto relationships = GetRelationships()) relationships->SetSkipUnchangedSaves(true);
  BuildRoot();
}

void CDocxDocumentPart::DropAhead() {
  if (ahead_) ahead_->Abandon();
}

void CDocxDocumentPart::FeedAhead(const std::vector<char>& printed, int fd, bool restart) {
  if (!ahead_ || WorkerThreadCount() < 2) return;
  if (restart) {
    // The file was written from its start again: the chunks made so far
    // are not its chunks any more.
    ahead_->Restart();
    aheadBytes_ = 0;
  }
  struct stat st {};
  if (printed.size() < kFileTail.size() ||
      std::memcmp(printed.data() + printed.size() - kFileTail.size(), kFileTail.data(), kFileTail.size()) != 0 ||
      fstat(fd, &st) != 0) {
    ahead_->Abandon();
    return;
  }
  const size_t kept = printed.size() - kFileTail.size();
  ahead_->Append(printed.data(), kept);
  aheadBytes_ += kept;
  minizpp::CDeflateAhead::FileIdentity identity;
  identity.device = static_cast<uint64_t>(st.st_dev);
  identity.inode = static_cast<uint64_t>(st.st_ino);
  identity.size = static_cast<uint64_t>(st.st_size);
  identity.modifiedSeconds = static_cast<int64_t>(st.st_mtim.tv_sec);
  identity.modifiedNanoseconds = static_cast<int64_t>(st.st_mtim.tv_nsec);
  ahead_->SetIdentity(identity);
}

CDocxDocumentPart::~CDocxDocumentPart() {
  // Nothing is appended any more: the bodies only have to stop printing.
  StopAppends();
  for (auto& print : pending_) {
    if (print->printer) print->printer->Wait();
  }
}

void CDocxDocumentPart::KeepUntilPrinted(std::shared_ptr<const void> owner) {
  if (owner) keptForBody_.push_back(std::move(owner));
}

void CDocxDocumentPart::BuildRoot() {
  CXmlDocument* document = current_;
  CXmlNode top(document, document->GetNode());
  if (root_) {
    // Holders of the old root see an empty handle instead of freed nodes.
    static_cast<CXmlNode&>(*root_) = CXmlNode();
    root_.reset();
    document->Clear();
    top.AppendChild(document->NewNode(kXmlNodePi, kXmlPartDeclaration, {}));
  }
  root_ = std::make_shared<wml::CDocument>(document);
  if (!root_->GetBody()) root_->AddBody();
  top.AppendChild(root_->GetNode());
}

std::shared_ptr<DocxPageSetup> CDocxDocumentPart::NewPageSetup() {
  pageSetup_ = std::make_shared<DocxPageSetup>();
  return pageSetup_;
}

bool CDocxDocumentPart::Save(const std::wstring& folder) {
  if (!root_) return false;
  // Behind bodies still printing, this one prints beside them rather than
  // here once they are done; the save then waits for all of them.
  if (!pending_.empty() && PrintAhead(folder) == PrintedAhead::kFailed) return false;
  if (!FinishPending()) return false;
  if (GetStreamMode()) {
    if (!StreamSave(folder) || !SaveRelationships(folder)) return false;
  } else {
    // The file is written whole: nothing deflated ahead stands for it.
    DropAhead();
    if (!COpcPackagePart::Save(folder)) return false;
  }
  // Dropping the body is only safe when the file keeps it: in stream mode.
  if (GetOption2() && GetStreamMode()) {
    BuildRoot();
    keptForBody_.clear();
  }
  return true;
}

bool CDocxDocumentPart::StreamSave(const std::wstring& folder) {
  std::string relative;
  minizpp::CDirectory directory;
  if (!OpenPartFolder(folder, GetFullPath(), directory, relative)) return false;

  std::vector<char>& buffer = GetPrintBuffer();
  buffer.clear();
  if (buffer.capacity() < kXmlPrintBufferCapacity) buffer.reserve(kXmlPrintBufferCapacity);
  auto body = root_->GetBody();
  bool hasContent = body && body->HasChildren();

  if (!streamedContent_) {
    // Nothing to write over yet: the whole document, printed at once.
    CFileDescriptor file(
        directory.OpenDescriptor(relative.c_str(), O_WRONLY | O_CREAT | O_NONBLOCK, 0666));
    off_t size = 0;
    if (file.Get() < 0 || !IsRegularFile(file.Get(), &size) || ftruncate(file.Get(), 0) != 0) {
      return false;
    }
    AppendXmlNode(buffer, current_->GetNode());
    uint64_t length = buffer.size();
    bool written = WriteAt(file.Get(), Text(buffer), 0);
    streamedLength_ = 0;
    streamedContent_ = false;
    if (!written) {
      buffer.clear();
      DropAhead();
      // Nothing complete was written: the file goes back to empty.
      RestoreLength(file.Get(), 0);
      return false;
    }
    // Only a body with content is written over from its closing tail on.
    if (hasContent) {
      FeedAhead(buffer, file.Get(), true);
    } else {
      DropAhead();
    }
    buffer.clear();
    if (!file.Close()) {
      DropAhead();
      return false;
    }
    streamedLength_ = length;
    streamedContent_ = hasContent;
    return true;
  }

  if (!hasContent) return true;
  for (XmlNodeRecord* child = body->GetNode()->first_node(); child; child = child->next_sibling()) {
    AppendXmlNode(buffer, child);
  }
  buffer.insert(buffer.end(), kClosingText.begin(), kClosingText.end());
  return AppendPrinted(folder, buffer);
}

bool CDocxDocumentPart::AppendPrinted(const std::wstring& folder, std::vector<char>& printed) {
  std::string relative;
  minizpp::CDirectory directory;
  if (!OpenPartFolder(folder, GetFullPath(), directory, relative)) return false;
  CFileDescriptor file(directory.OpenDescriptor(relative.c_str(), O_RDWR | O_NONBLOCK, 0));
  off_t size = 0;
  if (file.Get() < 0 || !IsRegularFile(file.Get(), &size)) return false;
  // The file must still be the one the last save completed.
  char tail[kFileTail.size()];
  if (static_cast<uint64_t>(size) != streamedLength_ || size < static_cast<off_t>(sizeof(tail)) ||
      pread(file.Get(), tail, sizeof(tail), size - static_cast<off_t>(sizeof(tail))) !=
          static_cast<ssize_t>(sizeof(tail)) ||
      std::memcmp(tail, kFileTail.data(), sizeof(tail)) != 0) {
    return false;
  }
  off_t at = size - static_cast<off_t>(sizeof(tail));
  uint64_t length = static_cast<uint64_t>(at) + printed.size();
  bool written = WriteAt(file.Get(), Text(printed), at);
  if (!written) {
    printed.clear();
    DropAhead();
    // Back to the last complete file: its closing text, its length.
    WriteAt(file.Get(), kFileTail, at);
    RestoreLength(file.Get(), size);
    return false;
  }
  FeedAhead(printed, file.Get(), false);
  printed.clear();
  if (!file.Close()) {
    DropAhead();
    return false;
  }
  streamedLength_ = length;
  return true;
}

void CDocxDocumentPart::StopAppends() {
  std::lock_guard<std::mutex> lock(appendMutex_);
  appendsStopped_ = true;
}

void CDocxDocumentPart::AppendInTurn(PendingPrint& print) {
  std::unique_lock<std::mutex> lock(appendMutex_);
  appendTurns_.wait(lock, [&] { return printsAppended_ + 1 == print.turn; });
  bool append = !appendsStopped_;
  lock.unlock();
  // Only this print's turn is open: the file and the deflate ahead are its
  // own until it lets the next one go.
  bool appended = false;
  if (append && print.printed) {
    try {
      appended = AppendPrinted(print.folder, print.bytes);
    } catch (...) {
      appended = false;
    }
  }
  print.appended = appended;
  print.bytes.clear();
  lock.lock();
  // The printed body left memory with its document: a failure of its print
  // or write cannot be made good, and no later page is appended behind it.
  if (!appended) appendsStopped_ = true;
  ++printsAppended_;
  lock.unlock();
  appendTurns_.notify_all();
}

bool CDocxDocumentPart::RetireOldest() {
  std::unique_ptr<PendingPrint> print = std::move(pending_.front());
  pending_.pop_front();
  print->printer->Wait();
  print->kept.clear();
  if (!print->appended) aheadFailed_ = true;
  print->printed = false;
  print->appended = false;
  print->document = nullptr;
  idle_.push_back(std::move(print));
  return !aheadFailed_;
}

bool CDocxDocumentPart::FinishPending() {
  while (!pending_.empty()) RetireOldest();
  return !aheadFailed_;
}

CXmlDocument* CDocxDocumentPart::FreeDocument() {
  auto taken = [this](CXmlDocument* document) {
    if (document == current_) return true;
    for (const auto& print : pending_) {
      if (print->document == document) return true;
    }
    return false;
  };
  if (!taken(GetDocument())) return GetDocument();
  for (const auto& spare : spares_) {
    if (!taken(spare.get())) return spare.get();
  }
  spares_.push_back(std::make_unique<CXmlDocument>());
  return spares_.back().get();
}

bool CDocxDocumentPart::SaveAhead(const std::wstring& folder) {
  if (!root_) return false;
  switch (PrintAhead(folder)) {
    case PrintedAhead::kStarted:
      return true;
    case PrintedAhead::kFailed:
      return false;
    case PrintedAhead::kNotAhead:
      break;
  }
  return Save(folder);
}

CDocxDocumentPart::PrintedAhead CDocxDocumentPart::PrintAhead(const std::wstring& folder) {
  auto body = root_->GetBody();
  size_t threads = WorkerThreadCount();
  if (!GetStreamMode() || !GetOption2() || !streamedContent_ || !body || !body->HasChildren() ||
      folder.empty() || threads < 2)
    return PrintedAhead::kNotAhead;
  if (aheadFailed_) return PrintedAhead::kFailed;
  // The oldest print is waited for once the ring is full: one thread stays
  // for the page being built.
  const size_t capacity = std::min(threads - 1, kMaxPendingPrints);
  while (pending_.size() >= capacity) {
    if (!RetireOldest()) return PrintedAhead::kFailed;
  }
  std::unique_ptr<PendingPrint> print;
  if (idle_.empty()) {
    print = std::make_unique<PendingPrint>();
  } else {
    print = std::move(idle_.back());
    idle_.pop_back();
  }
  print->document = current_;
  print->folder = folder;
  print->turn = printsStarted_ + 1;
  print->kept = std::move(keptForBody_);
  keptForBody_.clear();
  PendingPrint* slot = print.get();
  const XmlNodeRecord* first = body->GetNode()->first_node();
  // The printer only prints into its own buffer, which this thread touches
  // only once it has waited, and lets go of what held the body's nodes
  // after the print is done.
  auto printBody = [this, slot, first] {
    try {
      for (const XmlNodeRecord* child = first; child; child = child->next_sibling())
        AppendXmlNode(slot->bytes, child);
      slot->bytes.insert(slot->bytes.end(), kClosingText.begin(), kClosingText.end());
      slot->printed = true;
    } catch (...) {
      slot->bytes.clear();
      slot->printed = false;
    }
    AppendInTurn(*slot);
  };
  bool started = false;
  try {
    if (!slot->printer) slot->printer = std::make_unique<CDocxBodyPrinter>();
    started = slot->printer->Start(printBody, &slot->kept);
  } catch (...) {
    // No printer to be had: the body is saved here instead.
  }
  if (!started) {
    keptForBody_ = std::move(slot->kept);
    slot->kept.clear();
    slot->document = nullptr;
    idle_.push_back(std::move(print));
    return PrintedAhead::kNotAhead;
  }
  ++printsStarted_;
  pending_.push_back(std::move(print));
  // The body has left this document: true from here on, and a failure of
  // the relationships fails the next save (and appends no later body).
  if (!SaveRelationships(folder)) {
    aheadFailed_ = true;
    StopAppends();
  }
  current_ = FreeDocument();
  BuildRoot();
  return PrintedAhead::kStarted;
}
