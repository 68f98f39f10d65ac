#include "fonts/installed_font_catalog.h"

#include <mutex>
#include <set>
#include <vector>

#include "fonts/core_text_family_record.h"
#include "fonts/core_text_font_face.h"
#include "fonts/match_result_caches.h"
#include "fonts/system/core_text_font_helpers.h"
#include "platform/sysbase/thread_heap.h"

namespace {

constexpr double kCatalogFontSize = 24.0;

// The heap room the build ahead makes first (see BuildAhead).
constexpr size_t kBuildHeapReserve = size_t{4} << 20;

std::mutex& BuildMutex() {
  static std::mutex mutex;
  return mutex;
}

// Guards the build-ahead thread object (starting, joining).
std::mutex& AheadMutex() {
  static std::mutex mutex;
  return mutex;
}

}  // namespace

CInstalledFontCatalog* CInstalledFontCatalog::Get(bool noBuild) {
  static CInstalledFontCatalog catalog;
  if (!noBuild && !catalog.Build()) return nullptr;
  return &catalog;
}

bool CInstalledFontCatalog::Build() {
  std::lock_guard<std::mutex> lock(BuildMutex());
  if (!items_.empty()) return true;
  const std::vector<std::string> names = CopyAvailablePostScriptNames();
  if (names.empty()) return true;
  std::map<std::wstring, std::vector<std::shared_ptr<CFontFace>>> faces;
  std::map<std::wstring, std::set<std::wstring>> postScriptNames;
  for (const std::string& name : names) {
    if (name.empty() || name[0] == '.') continue;
    CTFontRef font = CreateCTFontFromName(name, kCatalogFontSize);
    if (!font) continue;
    std::shared_ptr<CCoreTextFontFace> face = CCoreTextFontFace::Create(font);
    if (!face) continue;
    const std::wstring family = face->GetFamilyName();
    faces[family].push_back(face);
    postScriptNames[family].insert(face->GetPostScriptName());
  }
  for (auto& [family, familyFaces] : faces) {
    auto item = std::make_shared<CCoreTextFamilyRecord>(family);
    item->SetPostScriptNames(postScriptNames[family]);
    item->SetFaces(familyFaces);
    items_[kOutlineEither].insert(item);
  }
  return true;
}

CInstalledFontCatalog::~CInstalledFontCatalog() { WaitForBuildAhead(); }

void CInstalledFontCatalog::BuildAhead() {
  std::lock_guard<std::mutex> ahead(AheadMutex());
  // A build ahead, running or done, has filled or is filling it.
  if (ahead_.joinable() || Holds()) return;
  // The matching lock first, as every use takes it before the build's own:
  // a use waits on it while the build runs, and the build never waits on a
  // use. A build that fails leaves the catalogue empty, and the first use
  // builds it again on its own thread.
  ahead_ = std::thread([this] {
    // The build takes about a megabyte in small blocks beside the load:
    // made ahead, the thread's heap does not grow page by page, each step
    // holding up the load's page faults.
    sysbase::ReserveThreadHeap(kBuildHeapReserve);
    try {
      std::lock_guard<std::recursive_mutex> matching(FontMatchingMutex());
      Build();
    } catch (...) {
    }
  });
}

void CInstalledFontCatalog::WaitForBuildAhead() {
  std::lock_guard<std::mutex> ahead(AheadMutex());
  if (ahead_.joinable()) ahead_.join();
}

bool CInstalledFontCatalog::Holds() const {
  std::lock_guard<std::mutex> lock(BuildMutex());
  return !items_.empty();
}

void CInstalledFontCatalog::Release() {
  WaitForBuildAhead();
  std::lock_guard<std::mutex> lock(BuildMutex());
  items_.clear();
}

CatalogItemSet CInstalledFontCatalog::CollectItems(uint32_t mask) const {
  CatalogItemSet collected;
  for (const auto& [key, set] : items_) {
    if ((key & mask) != 0) collected.insert(set.begin(), set.end());
  }
  return collected;
}
