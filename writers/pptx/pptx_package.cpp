/*
 * Builds the parts of a presentation, registers them with the content types and relationships, and
 * saves them to the working folder or to memory. New slides wait in slides_; in stream mode with
 * option 2 they can move on to writingSlides_, which a helper thread saves while the next slide is
 * built. FinishSlidesAhead is where the two threads meet, so it runs before any other slide save
 * and before the folder is removed. A failed slide save is kept in slideSaveFailed_ until
 * SaveParts reports it. SaveParts also reopens written slides to cut out jumps to slides that were
 * never made.
 */
#include "writers/pptx/pptx_package.h"

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <atomic>
#include <map>
#include <set>
#include <utility>
#include <vector>

#include "api/file_utils.h"
#include "api/utf8_conversion.h"
#include "api/worker_threads.h"
#include "platform/sysbase/for_each_on_threads.h"
#include "writers/ooxml/namespace_uris.h"
#include "writers/pptx/dml/theme.h"
#include "writers/pptx/embedded_xml.h"
#include "writers/pptx/pml/part_roots.h"
#include "writers/pptx/pptx_content_types_part.h"
#include "writers/pptx/pptx_presentation_part.h"
#include "writers/pptx/pptx_property_parts.h"
#include "writers/pptx/pptx_relationships.h"
#include "writers/pptx/pptx_slide_layout_part.h"
#include "writers/pptx/pptx_slide_master_part.h"
#include "writers/pptx/pptx_slide_part.h"
#include "writers/pptx/stored_templates.h"

namespace {

constexpr wchar_t kMainFolder[] = L"/ppt/";
// The one id every slide master gets.
constexpr uint64_t kSlideMasterId = 2147483648u;

std::string Narrow(const std::wstring& text) {
  std::string narrow;
  WideToUtf8(text.data(), text.size(), &narrow);
  return narrow;
}

// A part already written to the working folder, changed as text. The
// printer writes every element on a line of its own and escapes "<" and
// ">" in texts and values, so an empty-element tag that begins with a
// given name and first attribute can be found and cut out exactly.
class CSavedText {
 public:
  // The part `partPath` of `package`: its held print when the package
  // holds one, else its file at `path`.
  CSavedText(COpcPackage& package, std::wstring partPath, std::string path)
      : package_(package), partPath_(std::move(partPath)), path_(std::move(path)) {}

  // False when the file is not a regular file or cannot be read.
  bool Load() {
    // A held print is copied, since it is const here; held_ makes Save hand the result back to the
    // package instead of to a file.
    if (std::shared_ptr<const minizpp::HeldFile> held = package_.FindHeldFile(partPath_)) {
      text_.assign(held->bytes.begin(), held->bytes.end());
      held_ = true;
      return true;
    }
    // O_NOFOLLOW makes the open fail when the last path component is a symbolic link.
    int fd = open(path_.c_str(), O_RDONLY | O_NOFOLLOW | O_CLOEXEC);
    if (fd < 0) return false;
    struct stat st {};
    bool read = fstat(fd, &st) == 0 && S_ISREG(st.st_mode);
    if (read) {
      text_.resize(static_cast<size_t>(st.st_size));
      size_t done = 0;
      while (read && done < text_.size()) {
        ssize_t n = ::read(fd, text_.data() + done, text_.size() - done);
        // A read of 0 bytes means the file ended before the size fstat gave; it counts as a
        // failure, so a text with a zero-filled tail is never used.
        if (n <= 0) read = false;
        else done += static_cast<size_t>(n);
      }
    }
    close(fd);
    return read;
  }

  // Cuts out, in one pass, every line holding an empty-element tag that
  // begins with `prefix` (a name and the start of a first attribute
  // "rId<number>") and whose number is one of `ids`.
  void RemoveTags(const std::string& prefix, const std::set<uint64_t>& ids) {
    std::string kept;
    kept.reserve(text_.size());
    size_t copied = 0;
    size_t at = 0;
    while ((at = text_.find(prefix, at)) != std::string::npos) {
      size_t digits = at + prefix.size();
      size_t quote = digits;
      uint64_t id = 0;
      // At most 19 digits are read, which keeps the number within 64 bits; a longer one then fails
      // the check for the closing quote.
      while (quote < text_.size() && text_[quote] >= '0' && text_[quote] <= '9' && quote - digits < 19) {
        id = id * 10 + static_cast<uint64_t>(text_[quote++] - '0');
      }
      size_t end = text_.find("/>", quote);
      // The quote must follow the digits directly, so the whole number is compared: with ids {7},
      // "rId7" is cut and "rId70" stays. A tag that does not qualify is stepped over, and its text
      // is copied later with the next kept stretch.
      if (quote == digits || quote >= text_.size() || text_[quote] != '"' || !ids.count(id) ||
          end == std::string::npos) {
        at = digits;
        continue;
      }
      end += 2;
      if (end < text_.size() && text_[end] == '\n') ++end;
      // The tabs that indent the tag go with it, but never back past `copied`, where the previous
      // cut ended.
      size_t begin = at;
      while (begin > copied && text_[begin - 1] == '\t') --begin;
      kept.append(text_, copied, begin - copied);
      copied = at = end;
    }
    kept.append(text_, copied, std::string::npos);
    text_.swap(kept);
  }

  // Writes the text back; false when that fails.
  bool Save() const {
    if (held_) {
      auto file = std::make_shared<minizpp::HeldFile>();
      file->bytes.assign(text_.begin(), text_.end());
      package_.HoldFile(partPath_, std::move(file));
      return true;
    }
    // O_TRUNC is needed because cutting tags makes the text shorter; without it the old tail would
    // remain after the new end.
    int fd = open(path_.c_str(), O_WRONLY | O_TRUNC | O_NOFOLLOW | O_CLOEXEC);
    if (fd < 0) return false;
    size_t done = 0;
    bool written = true;
    while (written && done < text_.size()) {
      ssize_t n = write(fd, text_.data() + done, text_.size() - done);
      if (n <= 0) written = false;
      else done += static_cast<size_t>(n);
    }
    // close comes first in the condition so that the descriptor is released even after a failed
    // write, and because close itself can report a write error.
    return close(fd) == 0 && written;
  }

 private:
  COpcPackage& package_;
  std::wstring partPath_;
  std::string path_;
  std::string text_;
  bool held_ = false;
};

}  // namespace

// The presentation part is set first because the three property parts register their relationships
// through it and would skip that step without it. Their order also fixes the order in which the
// relationships are added.
CPptxPackage::CPptxPackage() : COpcPackage(kMainFolder, std::make_shared<CPptxContentTypesPart>()) {
  SetThemeRootMaker([](CXmlDocument* document) -> std::shared_ptr<CXmlNode> {
    return std::make_shared<dml::COfficeStyleSheet>(document);
  });
  SetPresentation(std::make_shared<CPptxPresentationPart>());
  SetViewProps(std::make_shared<CPptxViewPropsPart>());
  SetPresProps(std::make_shared<CPptxPresPropsPart>());
  SetTableStyles(std::make_shared<CPptxTableStylesPart>());
}

// The helper thread uses this object and writes into the working folder, so it has to be joined
// before the folder goes and the members are destroyed.
CPptxPackage::~CPptxPackage() {
  FinishSlidesAhead();
  RemoveFolder();
}

// Null when contentTypes_ is empty or of another type; callers then skip the registration.
std::shared_ptr<CPptxContentTypesPart> CPptxPackage::GetPptxContentTypes() const {
  return std::dynamic_pointer_cast<CPptxContentTypesPart>(contentTypes_);
}

void CPptxPackage::SetPresentation(const std::shared_ptr<CPptxPresentationPart>& part) {
  presentation_ = part;
  if (!part) return;
  if (auto types = GetPptxContentTypes()) types->AddPresentationOverride(part->GetFullPath());
  if (relationships_) relationships_->AddOfficeDocument(part->GetFullPath());
}

void CPptxPackage::SetViewProps(const std::shared_ptr<CPptxViewPropsPart>& part) {
  viewProps_ = part;
  if (!part || !presentation_) return;
  if (auto types = GetPptxContentTypes()) types->AddViewPropsOverride(part->GetFullPath());
  if (auto relationships = presentation_->GetPresentationRelationships()) {
    relationships->AddViewProps(part->GetFullPath());
  }
}

void CPptxPackage::SetPresProps(const std::shared_ptr<CPptxPresPropsPart>& part) {
  presProps_ = part;
  if (!part || !presentation_) return;
  if (auto types = GetPptxContentTypes()) types->AddPresPropsOverride(part->GetFullPath());
  if (auto relationships = presentation_->GetPresentationRelationships()) {
    relationships->AddPresProps(part->GetFullPath());
  }
}

void CPptxPackage::SetTableStyles(const std::shared_ptr<CPptxTableStylesPart>& part) {
  tableStyles_ = part;
  if (!part || !presentation_) return;
  if (auto types = GetPptxContentTypes()) types->AddTableStylesOverride(part->GetFullPath());
  if (auto relationships = presentation_->GetPresentationRelationships()) {
    relationships->AddTableStyles(part->GetFullPath());
  }
}

bool CPptxPackage::CreateFolders(const std::wstring& folder) {
  if (!COpcPackage::CreateFolders(folder) || !contentTypes_) return false;
  // Held parts need no folder.
  if (HoldsPartsInMemory()) return true;
  std::string main = Narrow(folder_) + "/ppt/";
  // The path is passed without its closing slash.
  if (!CreateDirectories(main.substr(0, main.size() - 1))) return false;
  // Parents are listed before their "_rels" folders. The slide folders are not made here but in
  // AddSlide.
  for (const char* name : {"_rels", "theme", "slideLayouts", "slideMasters", "slideLayouts/_rels",
                           "slideMasters/_rels"}) {
    if (!CreateDirectories(main + name)) return false;
  }
  return true;
}

// Uses shared_from_this, so the package must already be owned by a shared pointer; the constructor
// could not call it. The relationship number ties the entry in the master id list to the part.
std::shared_ptr<CPptxSlideMasterPart> CPptxPackage::AddSlideMaster() {
  if (!presentation_) return nullptr;
  std::shared_ptr<CPptxPresentationRelationships> relationships =
      presentation_->GetPresentationRelationships();
  if (!relationships) return nullptr;
  std::wstring name = L"slideMaster" + std::to_wstring(masters_.size() + 1) + L".xml";
  auto master = std::make_shared<CPptxSlideMasterPart>(shared_from_this(), mainFolder_ + L"slideMasters/", name);
  masters_.push_back(master);
  uint64_t number = relationships->AddSlideMaster(master->GetFullPath());
  if (auto types = GetPptxContentTypes()) types->AddSlideMasterOverride(master->GetFullPath());
  if (auto root = presentation_->GetRoot()) root->AddSldMasterId(number, kSlideMasterId);
  return master;
}

// Earlier slides are saved or handed to the helper before anything is made, even if this call then
// returns null. The checks that can fail come before the first registration, and nextSlideId_
// moves on only at the end, so a failed call uses up no slide number.
std::shared_ptr<CPptxSlidePart> CPptxPackage::AddSlide() {
  SaveSlidesAhead();
  if (!presentation_) return nullptr;
  std::shared_ptr<CPptxPresentationRelationships> relationships =
      presentation_->GetPresentationRelationships();
  if (!relationships) return nullptr;
  std::string slides = Narrow(folder_) + "/ppt/slides";
  if (!HoldsPartsInMemory() && (!CreateDirectories(slides) || !CreateDirectories(slides + "/_rels"))) return nullptr;
  // The first slide has id 256, which gives 256 - 256 + 1 = 1 and the name slide1.xml. The number
  // comes from the id counter because slides_ may have been emptied by earlier saves.
  uint64_t number = static_cast<uint64_t>(nextSlideId_ - kFirstSlideId + 1);
  std::wstring name = L"slide" + std::to_wstring(number) + L".xml";
  auto slide = std::make_shared<CPptxSlidePart>(shared_from_this(), presentation_,
                                                mainFolder_ + L"slides/", name, number);
  slides_.push_back(slide);
  uint64_t relationship = relationships->AddSlide(slide->GetFullPath());
  if (auto types = GetPptxContentTypes()) types->AddSlideOverride(slide->GetFullPath());
  if (auto root = presentation_->GetRoot()) root->AddSldId(relationship, static_cast<uint64_t>(nextSlideId_));
  ++nextSlideId_;
  return slide;
}

// Does nothing when no helper is running. writingSaved_ and writingSlides_ belong to the helper
// until Join returns, so they are read and cleared only after it.
void CPptxPackage::FinishSlidesAhead() {
  if (!slideWriter_.Joinable()) return;
  slideWriter_.Join();
  if (!writingSaved_) slideSaveFailed_ = true;
  writingSlides_.clear();
}

void CPptxPackage::SaveSlidesAhead() {
  FinishSlidesAhead();
  // A helper pays off only if slides are dropped after saving, there are some to write and a
  // second thread is available. Otherwise SaveMainPart does the work here, which outside stream
  // mode means leaving the slides in memory.
  if (!GetStreamMode() || !GetOption2() || slides_.empty() || WorkerThreadCount() < 2) {
    SaveMainPart();
    return;
  }
  // Each slide writes only its own part and relationships files; nothing
  // else of the package is read or changed by the helper.
  writingSlides_ = std::move(slides_);
  // A moved-from vector has no guaranteed content, so it is cleared before AddSlide appends to it.
  slides_.clear();
  writingSaved_ = true;
  try {
    slideWriter_ = sysbase::CPooledThread([this] {
      for (const std::shared_ptr<CPptxSlidePart>& slide : writingSlides_) {
        if (slide && !slide->Save(folder_)) writingSaved_ = false;
      }
    });
  } catch (...) {
    // When the thread cannot be started, the slides are taken back and saved on this thread.
    slides_ = std::move(writingSlides_);
    writingSlides_.clear();
    SaveMainPart();
  }
}

// A failed slide does not stop the ones after it. With `release` the slides are dropped even after
// a failure, so slideSaveFailed_ is what remains to tell SaveParts.
bool CPptxPackage::SaveSlides(bool release) {
  FinishSlidesAhead();
  bool saved = true;
  for (const std::shared_ptr<CPptxSlidePart>& slide : slides_) {
    if (slide && !slide->Save(folder_)) saved = false;
  }
  if (release) slides_.clear();
  if (!saved) slideSaveFailed_ = true;
  return saved;
}

bool CPptxPackage::SaveMainPart() {
  if (!GetStreamMode()) return true;
  return SaveSlides(GetOption2());
}

// Only masters already in masters_ are related to the theme; one added later gets no relationship
// from here.
void CPptxPackage::AddThemePart(const std::shared_ptr<COpcPart>& part) {
  COpcPackage::AddThemePart(part);
  if (!presentation_ || !part) return;
  if (auto relationships = presentation_->GetPresentationRelationships()) {
    relationships->AddTheme(part->GetFullPath());
  }
  for (const std::shared_ptr<CPptxSlideMasterPart>& master : masters_) {
    if (!master) continue;
    if (auto relationships = master->GetMasterRelationships()) relationships->AddTheme(part->GetFullPath());
  }
}

// Parses the stored texts into the root nodes of newly made parts. A layout that fails makes the
// result false, but the remaining ones are still loaded. Layouts are counted from 1.
bool CPptxPackage::LoadTemplates() {
  std::shared_ptr<CPptxSlideMasterPart> master = AddSlideMaster();
  if (!master || !master->GetRoot()) return false;
  bool loaded = ParseEmbeddedXml(*master->GetRoot(), StoredTemplateText(StoredTemplate::kSlideMaster));
  for (size_t k = 1; k <= kStoredLayoutCount; ++k) {
    std::shared_ptr<CPptxSlideLayoutPart> layout = master->AddLayout();
    if (!layout || !layout->GetRoot()) {
      loaded = false;
      continue;
    }
    if (!ParseEmbeddedXml(*layout->GetRoot(), StoredTemplateText(StoredSlideLayout(k)))) loaded = false;
  }
  return loaded;
}

bool CPptxPackage::LoadThemeTemplate() {
  std::shared_ptr<COpcThemePart> theme = CreateThemePart();
  if (!theme || !theme->GetTheme()) return false;
  return ParseEmbeddedXml(*theme->GetTheme(), StoredTemplateText(StoredTemplate::kTheme));
}

// The jump is only recorded, because its target may be a slide that is still to be made.
void CPptxPackage::NoteSlideJump(uint64_t slide, uint64_t relationship, uint64_t target) {
  jumps_.push_back({slide, relationship, target});
}

// Works on slides as saved, so every slide must be written before this runs. With 5 slides made, a
// jump to slide 5 stays and one to slide 7 is removed.
bool CPptxPackage::RemoveJumpsPastLastSlide() {
  uint64_t last = GetSlideCount();
  // Grouping by slide lets each slide's two files be loaded and rewritten once, and keeps two
  // threads from ever working on the same file.
  std::map<uint64_t, std::set<uint64_t>> broken;
  for (const SlideJump& jump : jumps_) {
    if (jump.target > last) broken[jump.slide].insert(jump.relationship);
  }
  // Each slide's two files are its own, and the package's held files are
  // guarded: the slides are repaired side by side.
  std::vector<decltype(broken)::const_iterator> slidesToRepair;
  // The iterators give the threads access by index; the map is not changed while they run.
  for (auto it = broken.cbegin(); it != broken.cend(); ++it) slidesToRepair.push_back(it);
  std::atomic<bool> repaired{true};
  const std::string slides = Narrow(folder_) + "/ppt/slides/";
  sysbase::ForEachOnThreads(slidesToRepair.size(), WorkerThreadCount(), [&](size_t i) {
    const auto& [slide, ids] = *slidesToRepair[i];
    std::string name = "slide" + std::to_string(slide) + ".xml";
    const std::wstring partName = mainFolder_ + L"slides/" + std::wstring(name.begin(), name.end());
    const std::wstring linksName = mainFolder_ + L"slides/_rels/" + std::wstring(name.begin(), name.end()) + L".rels";
    CSavedText part(*this, partName, slides + name);
    CSavedText links(*this, linksName, slides + "_rels/" + name + ".rels");
    // Both texts are loaded before either is changed, so a slide with one unreadable file keeps
    // its link and relationship together.
    if (!part.Load() || !links.Load()) {
      repaired = false;
      return;
    }
    // The link and its relationship are cut with the same ids, since a link whose r:id names no
    // relationship would make the slide invalid.
    part.RemoveTags("<a:hlinkClick r:id=\"rId", ids);
    links.RemoveTags("<Relationship Id=\"rId", ids);
    if (!part.Save() || !links.Save()) repaired = false;
  });
  return repaired;
}

// Once the required parts are known to exist, every step runs even after a failure, and the result
// is gathered in `saved`. The slides have to be saved before the jumps are repaired, since the
// repair edits their written text.
bool CPptxPackage::SaveParts() {
  if (!contentTypes_ || !relationships_ || !coreProperties_ || !presentation_ || !presProps_ ||
      !tableStyles_ || !viewProps_ || !presentation_->GetRelationships()) {
    return false;
  }
  bool saved = true;
  for (const std::shared_ptr<COpcPart>& part : parts_) {
    if (part && !part->Save(folder_)) saved = false;
  }
  for (COpcPart* part : std::initializer_list<COpcPart*>{presentation_.get(), presProps_.get(),
                                                          tableStyles_.get(), viewProps_.get()}) {
    if (!part->Save(folder_)) saved = false;
  }
  for (const std::shared_ptr<CPptxSlideMasterPart>& master : masters_) {
    if (master && !master->Save(folder_)) saved = false;
  }
  if (!SaveSlides(GetOption2())) saved = false;
  if (!RemoveJumpsPastLastSlide()) saved = false;
  if (!COpcPackage::SaveParts()) saved = false;
  // slideSaveFailed_ brings in failures from slides that were saved and dropped during earlier
  // AddSlide calls.
  return saved && !slideSaveFailed_;
}

std::shared_ptr<CPptxPackage> CreatePptxPackage(const std::wstring& folder, bool holdParts) {
  auto package = std::make_shared<CPptxPackage>();
  // Must come before CreateFolders, which asks whether parts are held to decide if the "ppt"
  // folders are needed.
  if (holdParts) package->HoldPartsInMemory();
  if (!package->CreateFolders(folder)) return nullptr;
  return package;
}
