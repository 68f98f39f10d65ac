/*
 * Lists, removes or adds the stamps of a document: watermarks, headers, footers and Bates numbers.
 * StampDocument sets the order: ParseStampLine fills a StampLine, the input is opened, permission
 * is checked, the chosen action runs and the result is saved. AddStamps builds content objects
 * from text pieces and sources made by one creator and gives them to AddThrough, while ListStamps
 * and RemoveStamps walk the kCollections table. Helpers answer null or false on failure, and the
 * int functions return 0 or the exit status to pass on. Changes stay in the open document until
 * the final save.
 */
#include "tools/vantrel/stamp_command.h"

#include <algorithm>
#include <cstdint>
#include <cstdio>
#include <ctime>
#include <set>
#include <string>
#include <vector>

#include "api/public/pdf_artifact_collection.h"
#include "api/public/pdf_artifact_content.h"
#include "api/public/pdf_list.h"
#include "api/public/pdf_ref.h"
#include "api/public/pdf_renderer.h"
#include "api/public/pdf_text_piece.h"
#include "api/public/pdf_watermark_creator.h"
#include "api/public/pdf_watermark_source.h"
#include "tools/vantrel/command_line.h"
#include "tools/vantrel/edit_permission.h"
#include "tools/vantrel/host_exit.h"
#include "tools/vantrel/host_file_stream.h"
#include "tools/vantrel/host_options.h"
#include "tools/vantrel/host_png_file.h"
#include "tools/vantrel/host_objects.h"
#include "tools/vantrel/messages.h"
#include "tools/vantrel/output_staging.h"
#include "tools/vantrel/page_commands.h"
#include "tools/vantrel/host_text.h"

namespace {

constexpr float kMargin = 36.0f;
constexpr float kWatermarkSize = 72.0f;
constexpr float kFieldSize = 10.0f;
constexpr uint32_t kMarginPoints = 2;

struct StampLine {
  std::string input;
  std::string output;
  std::string password;
  std::string text;
  std::string image;
  std::string pdf;
  int64_t pdfPage = 1;
  int32_t rotate = 0;
  float opacity = 1.0f;
  bool behind = false;
  std::string header;
  std::string footer;
  bool bates = false;
  std::string batesPrefix;
  uint32_t batesStart = 1;
  uint32_t batesDigits = 6;
  std::string pages;
  bool list = false;
  bool remove = false;
};

// At most 12 characters are accepted, enough for the largest limit used here, 1000000000; longer
// input never reaches HostParseWhole.
bool ParseNumber(const std::string& text, long long low, long long high, long long* value) {
  return !text.empty() && text.size() <= 12 && HostParseWhole(text, low, high, value);
}

bool ParseStampLine(int argc, char** argv, StampLine* line, std::string* error) {
  std::vector<std::string> positional;
  // Options that take the next argument as their value. The chain below ends in a plain else that
  // stores the password, so a name added here without a branch of its own would overwrite it.
  const std::set<std::string> valued = {"--text", "--image", "--pdf", "--rotate", "--opacity", "--header",
                                        "--footer", "--bates", "--pages", "--password"};
  for (int i = 2; i < argc; ++i) {
    const std::string argument = argv[i];
    if (argument == "--behind") {
      line->behind = true;
    } else if (argument == "--list") {
      line->list = true;
    } else if (argument == "--remove") {
      line->remove = true;
    } else if (valued.count(argument)) {
      if (i + 1 >= argc) {
        *error = argument + " needs a value";
        return false;
      }
      const std::string value = argv[++i];
      long long number = 0;
      if (argument == "--text") {
        line->text = value;
      } else if (argument == "--image") {
        line->image = value;
      } else if (argument == "--pdf") {
        // The last colon splits off a page only when a whole number from 1 up follows it:
        // "a.pdf:3" gives a.pdf and page 3, while "a:b.pdf" and "a.pdf:0" are kept whole as file
        // names.
        const size_t colon = value.rfind(':');
        line->pdf = value;
        if (colon != std::string::npos && ParseNumber(value.substr(colon + 1), 1, 1000000000, &number)) {
          line->pdf = value.substr(0, colon);
          line->pdfPage = number;
        }
      } else if (argument == "--rotate") {
        if (!ParseNumber(value, -360, 360, &number)) {
          *error = "--rotate needs whole degrees from -360 to 360, not \"" + value + "\"";
          return false;
        }
        line->rotate = static_cast<int32_t>(number);
      } else if (argument == "--opacity") {
        char* end = nullptr;
        const float opacity = std::strtof(value.c_str(), &end);
        // An empty text needs its own test, since end then points at the terminator just as after
        // a good number. The range test is negated as a whole so that NaN, for which both
        // comparisons are false, is refused too.
        if (value.empty() || *end != '\0' || !(opacity >= 0.0f && opacity <= 1.0f)) {
          *error = "--opacity needs a number from 0 to 1, not \"" + value + "\"";
          return false;
        }
        line->opacity = opacity;
      } else if (argument == "--header") {
        line->header = value;
      } else if (argument == "--footer") {
        line->footer = value;
      } else if (argument == "--bates") {
        // Split from the right, so the prefix may contain colons: "AB:C:100:6" gives the prefix
        // "AB:C", start 100 and 6 digits. When second is 0, second - 1 would wrap round and make
        // rfind search the whole text again, hence the extra test.
        const size_t second = value.rfind(':');
        const size_t first = second == std::string::npos || second == 0 ? std::string::npos : value.rfind(':', second - 1);
        long long start = 0;
        long long digits = 0;
        if (first == std::string::npos || !ParseNumber(value.substr(first + 1, second - first - 1), 0, 999999999, &start) ||
            !ParseNumber(value.substr(second + 1), 1, 12, &digits)) {
          *error = "--bates needs PREFIX:START:DIGITS (digits 1 to 12), not \"" + value + "\"";
          return false;
        }
        line->bates = true;
        line->batesPrefix = value.substr(0, first);
        line->batesStart = static_cast<uint32_t>(start);
        line->batesDigits = static_cast<uint32_t>(digits);
      } else if (argument == "--pages") {
        line->pages = value;
      } else {
        line->password = value;
      }
    } else if (!HostTakeArgument("stamp", argument, &positional, error)) {
      return false;
    }
  }
  PlaceOutput(&positional);
  // Listing writes nothing, so it returns before the rules on OUTPUT and on stamp options, and
  // output stays empty.
  if (line->list) {
    if (positional.size() != 1) {
      *error = "stamp --list needs one INPUT";
      return false;
    }
    line->input = positional[0];
    return true;
  }
  if (positional.size() != 2) {
    *error = "stamp needs INPUT and OUTPUT";
    return false;
  }
  line->input = positional[0];
  line->output = positional[1];
  // Each test counts as 0 or 1, so a sum above 1 means more than one source. Header, footer and
  // Bates numbers are not in the sum and may go along with a watermark.
  if (!line->text.empty() + !line->image.empty() + !line->pdf.empty() > 1) {
    *error = "give one of --text, --image or --pdf for the watermark";
    return false;
  }
  const bool anything = !line->text.empty() || !line->image.empty() || !line->pdf.empty() || !line->header.empty() ||
                        !line->footer.empty() || line->bates;
  if (line->remove && anything) {
    *error = "--remove takes no stamp to add";
    return false;
  }
  if (!line->remove && !anything) {
    *error = "stamp needs --text, --image, --pdf, --header, --footer or --bates (or --remove)";
    return false;
  }
  return true;
}

// A host list: 64-bit values, or objects that get a reference when handed
// out.
class HostList final : public HostObject<IPdfList> {
 public:
  // With objects true the items are interface pointers stored as integers, and the list holds one
  // reference to each until its destructor gives it back. Otherwise they are plain numbers, such
  // as page indices, and are never followed.
  HostList(std::vector<uint64_t> items, bool objects) : items_(std::move(items)), objects_(objects) {
    if (objects_) {
      for (uint64_t item : items_) PdfListObject<IPdfUnknown>(item)->AddRef();
    }
  }
  ~HostList() {
    if (objects_) {
      for (uint64_t item : items_) PdfListObject<IPdfUnknown>(item)->Release();
    }
  }
  bool IsEmpty() override { return items_.empty(); }
  IPdfListIterator* GetEnumerator() override { return new Cursor(this); }
  // Only forward walks are supported: this and the cursor's Clone return null, and its two
  // position calls return false.
  IPdfListIterator* GetReverseEnumerator() override { return nullptr; }
  uint64_t GetCount() override { return items_.size(); }

 private:
  class Cursor final : public HostObject<IPdfListIterator> {
   public:
    // The cursor reads the list's items in place, so it keeps the list alive with a reference of
    // its own.
    explicit Cursor(HostList* list) : list_(list) { list_->AddRef(); }
    ~Cursor() { list_->Release(); }
    // The position starts at -1, before the first item, so MoveNext has to return true before
    // GetCurrent may be called. On an empty list the first call already gives false.
    bool MoveNext() override { return ++at_ < static_cast<int64_t>(list_->items_.size()); }
    bool MovePrevious() override { return at_ > 0 && --at_ >= 0; }
    uint64_t GetCurrent() override {
      const uint64_t item = list_->items_[static_cast<size_t>(at_)];
      // For an object the caller receives a reference of its own and has to release it.
      if (list_->objects_) PdfListObject<IPdfUnknown>(item)->AddRef();
      return item;
    }
    bool IsSamePosition(IPdfListIterator*) override { return false; }
    bool SetPosition(IPdfListIterator*) override { return false; }
    IPdfListIterator* Clone() override { return nullptr; }

   private:
    HostList* list_;
    int64_t at_ = -1;
  };

  std::vector<uint64_t> items_;
  bool objects_;
};

class HostMargins final : public HostObject<IPdfMargins> {
 public:
  explicit HostMargins(float all) : all_(all) {}
  float GetLeft() override { return all_; }
  float GetRight() override { return all_; }
  float GetTop() override { return all_; }
  float GetBottom() override { return all_; }
  uint32_t GetUnit() override { return kMarginPoints; }

 private:
  float all_;
};

// The pointers are only borrowed here. The list takes its own references, so the caller's PdfRefs
// may end once it exists.
PdfRef<IPdfList> ObjectList(const std::vector<IPdfTextPiece*>& pieces) {
  std::vector<uint64_t> items;
  for (IPdfTextPiece* piece : pieces) items.push_back(reinterpret_cast<uintptr_t>(piece));
  return PdfRef<IPdfList>(new HostList(std::move(items), true));
}

PdfRef<IPdfTextPiece> Literal(IPdfWatermarkCreator* creator, const std::string& text) {
  PdfRef<IPdfLiteralTextPiece> piece(creator->CreateLiteralTextPiece());
  if (!piece) return PdfRef<IPdfTextPiece>();
  PdfRef<IPdfWideString> wide(new HostWideString(text));
  piece->SetText(wide.Get());
  // Detach moves the reference into the PdfRef of the base type, so the piece is not released on
  // return.
  return PdfRef<IPdfTextPiece>(piece.Detach());
}

PdfRef<IPdfTextPiece> NumberField(IPdfWatermarkCreator* creator, uint32_t kind, uint32_t value, uint32_t width) {
  PdfRef<IPdfNumberFieldPiece> piece(creator->CreateNumberFieldPiece(kind));
  if (!piece) return PdfRef<IPdfTextPiece>();
  piece->SetValue(value);
  // A width of 0 leaves the piece's own setting alone, as the page fields want; Bates numbers pass
  // their digit count.
  if (width) piece->SetWidth(width);
  return PdfRef<IPdfTextPiece>(piece.Detach());
}

// The pieces of a header or footer text: literal runs, <<n>> and <<N>>
// page fields and <<date>> as today's date (YYYY-MM-DD), in one page group.
PdfRef<IPdfTextPiece> FieldText(IPdfWatermarkCreator* creator, const std::string& text) {
  const std::time_t now = std::time(nullptr);
  std::tm local{};
  localtime_r(&now, &local);
  char date[48];
  std::snprintf(date, sizeof(date), "%04d-%02d-%02d", local.tm_year + 1900, local.tm_mon + 1, local.tm_mday);
  std::vector<PdfRef<IPdfTextPiece>> pieces;
  std::string literal;
  // Ends the literal run before a field, so the pieces keep the order of the text. An empty run,
  // as between two adjacent fields, adds nothing.
  auto flush = [&] {
    if (!literal.empty()) pieces.push_back(Literal(creator, literal));
    literal.clear();
  };
  // "Page <<n>> of <<N>>, <<date>>" becomes five pieces: "Page ", the page number, " of ", the
  // page total, and ", " joined with the date. Near the end of the text compare sees fewer
  // characters and does not match, so an unfinished "<<n" is kept as written.
  for (size_t i = 0; i < text.size();) {
    if (text.compare(i, 5, "<<n>>") == 0) {
      flush();
      pieces.push_back(NumberField(creator, kPdfFieldPageIndex, 0, 0));
      i += 5;
    } else if (text.compare(i, 5, "<<N>>") == 0) {
      flush();
      pieces.push_back(NumberField(creator, kPdfFieldPageTotal, 0, 0));
      i += 5;
    } else if (text.compare(i, 8, "<<date>>") == 0) {
      // The date does not change from page to page, so it joins the literal run and needs no piece
      // of its own.
      literal += date;
      i += 8;
    } else {
      literal += text[i++];
    }
  }
  flush();
  PdfRef<IPdfTextPieceGroup> group(creator->CreatePageGroup());
  std::vector<IPdfTextPiece*> raw;
  for (const auto& piece : pieces) {
    // HostList calls AddRef on its items, so a null must not get into the list; one failed piece
    // fails the whole text. raw only borrows, and pieces keeps the objects alive meanwhile.
    if (!piece) return PdfRef<IPdfTextPiece>();
    raw.push_back(piece.Get());
  }
  if (!group || !group->SetPieces(ObjectList(raw).Get())) return PdfRef<IPdfTextPiece>();
  return PdfRef<IPdfTextPiece>(group.Detach());
}

PdfRef<IPdfWatermarkSource> TextSource(IPdfWatermarkCreator* creator, IPdfTextPiece* text, float size) {
  PdfRef<IPdfWatermarkTextSource> source(creator->CreateTextSource());
  // Callers pass the result of Literal or FieldText straight in, so a failure there arrives as a
  // null text and leaves as a null source.
  if (!source || !text || !source->SetText(text)) return PdfRef<IPdfWatermarkSource>();
  PdfRef<IPdfWideString> font(new HostWideString("Helvetica"));
  source->SetFontName(font.Get());
  source->SetFontSize(size);
  return PdfRef<IPdfWatermarkSource>(source.Detach());
}

// A picture watermark: the PNG's pixels in a library bitmap (with its alpha
// when some pixel is not opaque).
PdfRef<IPdfWatermarkSource> ImageSource(IPdfFactory* factory, IPdfWatermarkCreator* creator, const std::string& path,
                                        std::string* error) {
  HostPngPixels png;
  if (!ReadHostPngFile(path, &png, error)) return PdfRef<IPdfWatermarkSource>();
  PdfRef<IPdfRenderer> renderer(factory->CreateRenderer());
  const uint32_t format = png.hasAlpha ? kPdfBitmapRgba : kPdfBitmapRgb32;
  // A missing renderer, bitmap or buffer ends in the same null pixels pointer, so one test and one
  // message cover all three.
  PdfRef<IPdfBitmapObject> bitmap(renderer ? renderer->CreateBitmap(format, static_cast<int32_t>(png.width),
                                                                    static_cast<int32_t>(png.height), 0)
                                           : nullptr);
  uint8_t* pixels = bitmap ? bitmap->GetBuffer() : nullptr;
  if (!pixels) {
    *error = "the library cannot hold the " + std::to_string(png.width) + " x " + std::to_string(png.height) +
             " picture of " + path;
    return PdfRef<IPdfWatermarkSource>();
  }
  const uint32_t pitch = bitmap->GetPitch();
  // Four bytes per pixel. The bitmap's rows may be longer than that, so they are copied one by one
  // and start at multiples of pitch; a single copy of the whole picture would shift the rows
  // whenever pitch and row differ. The size_t factors keep the products out of 32-bit arithmetic.
  const size_t row = size_t{png.width} * 4;
  for (uint32_t y = 0; y < png.height; ++y) std::copy_n(&png.bgra[y * row], row, pixels + size_t{y} * pitch);
  PdfRef<IPdfWatermarkImageSource> source(creator->CreateImageSource());
  if (!source || !source->SetBitmap(bitmap.Get())) {
    *error = path + " cannot serve as a stamp";
    return PdfRef<IPdfWatermarkSource>();
  }
  return PdfRef<IPdfWatermarkSource>(source.Detach());
}

// The chosen pages as 0-based indices; empty (every page) without --pages.
bool ChosenPages(const std::string& pages, const std::string& input, int32_t count, PdfRef<IPdfList>* out,
                 std::string* error) {
  // *out stays null, which ChoosePages takes as no restriction.
  if (pages.empty()) return true;
  std::vector<PageSpan> spans;
  if (!ParsePageRange(pages, &spans)) {
    *error = "--pages needs a page list such as 1-3,5,last, not \"" + pages + "\"";
    return false;
  }
  *error = PageRangePastTheEnd("--pages " + pages, spans, input, count);
  if (!error->empty()) return false;
  std::vector<uint64_t> indices;
  // ExpandPageRange counts from 1 and the list from 0: "2-3,5" puts 1, 2 and 4 into it.
  for (uint32_t page : ExpandPageRange(spans, count)) indices.push_back(page - 1);
  if (indices.empty()) {
    *error = "--pages names no page of the document, which has " + std::to_string(count);
    return false;
  }
  *out = PdfRef<IPdfList>(new HostList(std::move(indices), false));
  return true;
}

void ChoosePages(IPdfArtifactContent* content, IPdfList* pages) {
  content->SetPageRange(-1, -1, true, true);
  if (pages) content->SetPages(pages);
}

// Adds `content` through its collection: the step's Redo places it.
bool AddThrough(IPdfUnknown* made, IPdfArtifactContent* content, const HostLibrary& library, const char* what,
                std::string* error) {
  // The document's getters return a bare IPdfUnknown, so the cast holds only for a pointer that
  // came from a collection getter. It is borrowed, and the caller keeps the reference. A null is
  // reported like a failed load.
  auto* collection = static_cast<IPdfArtifactCollection*>(made);
  if (!collection || !collection->Load(nullptr)) {
    *error = WithPdfError(std::string("the document's ") + what + " cannot be read", library.getLastError());
    return false;
  }
  PdfRef<IPdfEditStep> step(collection->Add(content));
  if (!step || !step->Redo(nullptr)) {
    *error = WithPdfError(std::string("the ") + what + " could not be stamped", library.getLastError());
    return false;
  }
  return true;
}

const char* TypeName(uint32_t type) {
  switch (type) {
    case kPdfWatermarkContent: return "watermark";
    case kPdfBackgroundContent: return "background";
    case kPdfHeaderFooterContent: return "header/footer";
    case kPdfBatesContent: return "Bates numbers";
    default: return "stamp";
  }
}

std::string PageList(IPdfArtifactContent* content) {
  PdfRef<IPdfList> pages(content->GetPages());
  // The set sorts the numbers and drops repeats, which the search for runs below depends on.
  std::set<uint64_t> numbers;
  PdfRef<IPdfListIterator> items(pages ? pages->GetEnumerator() : nullptr);
  while (items && items->MoveNext()) numbers.insert(items->GetCurrent() + 1);
  std::string text;
  // Neighbours are joined into runs: 1, 2, 3, 5 gives "1-3,5". The inner loop leaves the iterator
  // on the first number after the run, so the outer loop has no step of its own.
  for (auto at = numbers.begin(); at != numbers.end();) {
    const uint64_t first = *at;
    uint64_t last = first;
    for (++at; at != numbers.end() && *at == last + 1; ++at) last = *at;
    if (!text.empty()) text += ',';
    text += std::to_string(first);
    if (last != first) text += "-" + std::to_string(last);
  }
  return text.empty() ? "none" : text;
}

using CollectionGetter = IPdfUnknown* (IPdfDocument::*)();
// A kind of collection that listing and removal visit, in table order. get is a pointer to a
// member function of IPdfDocument, so both commands take up a further kind from one more row.
struct CollectionKind {
  CollectionGetter get;
  const char* name;  // of several
  const char* one;   // of one
};
constexpr CollectionKind kCollections[] = {
    {&IPdfDocument::GetWatermarks, "watermarks", "watermark"},
    {&IPdfDocument::GetBackgrounds, "backgrounds", "background"},
    {&IPdfDocument::GetHeaderFooters, "headers and footers", "header and footer"},
    {&IPdfDocument::GetBatesNumbers, "Bates numbers", "Bates number"},
};

// The document's collection of `kind`, loaded and held in *made; null
// after saying why when it cannot be read.
IPdfArtifactCollection* LoadCollection(const HostLibrary& library, IPdfDocument* document, const CollectionKind& kind,
                                       PdfRef<IPdfUnknown>* made) {
  *made = PdfRef<IPdfUnknown>((document->*kind.get)());
  // The returned pointer is borrowed from *made and valid only while that reference lives, so
  // callers keep made in the same scope.
  auto* collection = static_cast<IPdfArtifactCollection*>(made->Get());
  if (!collection || !collection->Load(nullptr)) {
    Fail(WithPdfError(std::string("the document's ") + kind.name + " cannot be read", library.getLastError()));
    return nullptr;
  }
  return collection;
}

int ListStamps(const HostLibrary& library, IPdfDocument* document) {
  size_t total = 0;
  for (const CollectionKind& kind : kCollections) {
    PdfRef<IPdfUnknown> made;
    IPdfArtifactCollection* collection = LoadCollection(library, document, kind, &made);
    if (!collection) return kExitFailed;
    const uint64_t count = collection->GetCount();
    for (uint64_t i = 0; i < count; ++i) {
      PdfRef<IPdfArtifactContent> content(collection->GetItem(i));
      if (!content) continue;
      const std::string pages = PageList(content.Get());
      const bool one = pages.find_first_of(",-") == std::string::npos;
      std::printf("%s on %s %s\n", TypeName(content->GetContentType()), one ? "page" : "pages", pages.c_str());
      ++total;
    }
  }
  if (total == 0) std::printf("no stamps\n");
  return 0;
}

int RemoveStamps(const HostLibrary& library, IPdfDocument* document) {
  uint64_t removed = 0;
  for (const CollectionKind& kind : kCollections) {
    PdfRef<IPdfUnknown> made;
    IPdfArtifactCollection* collection = LoadCollection(library, document, kind, &made);
    if (!collection) return kExitFailed;
    // Taken before the removal runs, because the message afterwards needs the number that was
    // there.
    const uint64_t count = collection->GetCount();
    if (count == 0) continue;
    PdfRef<IPdfEditStep> step(collection->RemoveAll());
    // A failure here may leave earlier kinds already removed in memory, but StampDocument then
    // returns before it saves, so that state is not written.
    if (!step || !step->Redo(nullptr)) {
      return Fail(WithPdfError(std::string("the ") + kind.name + " could not be removed", library.getLastError()));
    }
    std::printf("removed %llu %s\n", static_cast<unsigned long long>(count), count == 1 ? kind.one : kind.name);
    removed += count;
  }
  if (removed == 0) std::printf("no stamps to remove\n");
  return 0;
}

int AddStamps(const HostLibrary& library, const StampLine& line, const OpenedInput& opened) {
  IPdfDocument* document = opened.document.Get();
  PdfRef<IPdfWatermarkCreator> creator(opened.factory->CreateWatermarkCreator());
  if (!creator) return Fail(WithPdfError("the library cannot describe stamps", library.getLastError()));
  std::string error;
  PdfRef<IPdfList> pages;
  if (!ChosenPages(line.pages, line.input, opened.pages->GetCount(), &pages, &error)) return Usage(error);

  // Each collection the run adds to reads the document's stamps before the
  // first one is placed: pages that hold no stamp form yet are scanned
  // without parsing their content, and each collection scans a page once.
  const bool watermarks = !line.text.empty() || !line.image.empty() || !line.pdf.empty();
  const bool fields = !line.header.empty() || !line.footer.empty();
  // These references last to the end of the function, because the table below and AddThrough only
  // borrow the pointers. A kind that was not asked for stays null and the loop skips it; one that
  // was asked for but came back null is reported later by AddThrough.
  PdfRef<IPdfUnknown> watermarkCollection(watermarks ? document->GetWatermarks() : nullptr);
  PdfRef<IPdfUnknown> fieldCollection(fields ? document->GetHeaderFooters() : nullptr);
  PdfRef<IPdfUnknown> batesCollection(line.bates ? document->GetBatesNumbers() : nullptr);
  const struct {
    IPdfUnknown* made;
    const char* what;
  } used[] = {{watermarkCollection.Get(), "watermark"},
              {fieldCollection.Get(), "header and footer"},
              {batesCollection.Get(), "Bates numbers"}};
  for (const auto& collection : used) {
    if (collection.made && !static_cast<IPdfArtifactCollection*>(collection.made)->Load(nullptr)) {
      return Fail(WithPdfError(std::string("the document's ") + collection.what + " cannot be read", library.getLastError()));
    }
  }

  if (watermarks) {
    PdfRef<IPdfWatermarkSource> source;
    if (!line.text.empty()) {
      // A failed Literal gives a null source, which the shared test after the branches reports.
      // The image branch returns by itself because ImageSource supplies its own message.
      source = TextSource(creator.Get(), Literal(creator.Get(), line.text).Get(), kWatermarkSize);
    } else if (!line.image.empty()) {
      source = ImageSource(opened.factory.Get(), creator.Get(), line.image, &error);
      if (!source) return Fail(error);
    } else {
      PdfRef<HostFileStream> file(new HostFileStream(line.pdf));
      if (!file->IsOpen()) return Fail("cannot read " + line.pdf);
      PdfRef<IPdfWatermarkFormSource> form(creator->CreateFormSource(0));
      if (!form || !form->SetStream(file.Get()) || !form->SetPageNumber(line.pdfPage)) {
        return Fail(WithPdfError(line.pdf + " cannot serve as a stamp", library.getLastError()));
      }
      source = PdfRef<IPdfWatermarkSource>(form.Detach());
    }
    PdfRef<IPdfWatermarkSettings> watermark(creator->CreateWatermarkSettings());
    if (!source || !watermark) return Fail(WithPdfError("the watermark cannot be made", library.getLastError()));
    watermark->SetSource(source.Get());
    // The remainder keeps the sign in C++, so 360 is added before the second one: -45 gives 315,
    // and both 360 and -360 give 0. Otherwise the cast would turn a negative angle into a huge
    // unsigned number.
    watermark->SetRotation(static_cast<uint32_t>((line.rotate % 360 + 360) % 360));
    watermark->SetOpacity(line.opacity);
    watermark->SetOnTop(!line.behind);
    ChoosePages(watermark.Get(), pages.Get());
    if (!AddThrough(watermarkCollection.Get(), watermark.Get(), library, "watermark", &error)) return Fail(error);
  }

  if (fields) {
    PdfRef<IPdfHeaderFooterContent> content(creator->CreateHeaderFooterContent());
    if (!content) return Fail(WithPdfError("the header and footer cannot be made", library.getLastError()));
    PdfRef<IPdfMargins> margins(new HostMargins(kMargin));
    content->SetMargins(margins.Get());
    content->SetStartNumber(1);
    if (!line.header.empty()) {
      // A failure in FieldText passes through TextSource as null, so this one test covers the
      // pieces, their group and the source.
      PdfRef<IPdfWatermarkSource> header = TextSource(creator.Get(), FieldText(creator.Get(), line.header).Get(), kFieldSize);
      if (!header) return Fail("the header text cannot be used");
      content->SetHeaderCenter(header.Get());
    }
    if (!line.footer.empty()) {
      PdfRef<IPdfWatermarkSource> footer = TextSource(creator.Get(), FieldText(creator.Get(), line.footer).Get(), kFieldSize);
      if (!footer) return Fail("the footer text cannot be used");
      content->SetFooterCenter(footer.Get());
    }
    ChoosePages(content.Get(), pages.Get());
    if (!AddThrough(fieldCollection.Get(), content.Get(), library, "header and footer", &error)) return Fail(error);
  }

  if (line.bates) {
    PdfRef<IPdfBatesContent> content(creator->CreateBatesContent());
    PdfRef<IPdfTextPieceGroup> group(creator->CreateBatesGroup());
    if (!content || !group) return Fail(WithPdfError("the Bates numbers cannot be made", library.getLastError()));
    std::vector<PdfRef<IPdfTextPiece>> pieces;
    if (!line.batesPrefix.empty()) pieces.push_back(Literal(creator.Get(), line.batesPrefix));
    // With "AB:100:6" the group holds the literal "AB" and a number field of value 100 and width
    // 6; with an empty prefix it holds the number field alone.
    pieces.push_back(NumberField(creator.Get(), kPdfFieldBatesNumber, line.batesStart, line.batesDigits));
    std::vector<IPdfTextPiece*> raw;
    for (const auto& piece : pieces) raw.push_back(piece.Get());
    group->SetPieces(ObjectList(raw).Get());
    PdfRef<IPdfWatermarkSource> source = TextSource(creator.Get(), group.Get(), kFieldSize);
    if (!source) return Fail("the Bates text cannot be used");
    // Prefix, start and digit count are given to the content as well as to the pieces above, so a
    // change to one has to be made to the other.
    PdfRef<IPdfWideString> prefix(new HostWideString(line.batesPrefix));
    content->SetPrefix(prefix.Get());
    content->SetStartNumber(line.batesStart);
    content->SetDigitCount(line.batesDigits);
    content->SetIncrement(true);
    content->SetEveryPage(true);
    PdfRef<IPdfMargins> margins(new HostMargins(kMargin));
    content->SetMargins(margins.Get());
    // Bates numbers take the right of the footer, while a --footer text takes the centre, so one
    // run can add both.
    content->SetFooterRight(source.Get());
    ChoosePages(content.Get(), pages.Get());
    if (!AddThrough(batesCollection.Get(), content.Get(), library, "Bates numbers", &error)) return Fail(error);
  }
  return 0;
}

}  // namespace

int StampDocument(const HostLibrary& library, int argc, char** argv) {
  StampLine line;
  std::string error;
  if (!ParseStampLine(argc, argv, &line, &error)) return Usage(error);
  CommandLine open;
  open.command = "stamp";
  open.input = line.input;
  open.output = line.output;
  open.password = line.password;
  if (!line.list) {
    std::string error;
    // Tested before anything is opened, because saving onto the PDF or picture that serves as the
    // stamp would replace it. Listing has no output to compare.
    if (OutputStaging::CheckNotAnInput(line.output, {line.pdf, line.image}, &error) != OutputStaging::Check::kFine) {
      return Usage(error);
    }
  }
  OpenedInput opened;
  if (int status = line.list ? OpenInput(library, open, &opened) : OpenInputToRewrite(library, open, &opened)) {
    return status;
  }
  if (line.list) return ListStamps(library, opened.document.Get());
  // Comes after the listing branch and before the first change, so listing does not ask for
  // permission to modify.
  if (int status = RequireEditPermission(opened.document.Get(), EditPermission::kModify,
                                         line.remove ? "removing its stamps" : "stamping its pages")) {
    return status;
  }
  if (int status = line.remove ? RemoveStamps(library, opened.document.Get()) : AddStamps(library, line, opened)) {
    return status;
  }
  // Reached only when removing or adding returned 0, so a run that failed there never gets as far
  // as writing the output.
  if (!SaveStaged(opened.document.Get(), line.output, &error, library)) return Fail(error);
  std::printf("wrote %s\n", line.output.c_str());
  return 0;
}
