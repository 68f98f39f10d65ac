#include "platform/pdf/parser/pdfium_cross_ref_rebuilder.h"

#include <algorithm>
#include <vector>

#include "platform/pdf/base/limits.h"
#include "platform/pdf/object/pdfium_number.h"
#include "platform/pdf/object/pdfium_stream.h"
#include "platform/pdf/object/pdfium_syntax_parser.h"
#include "platform/pdf/parser/pdfium_object_stream.h"

namespace {

// One definition found, in file order.
struct Found {
  int64_t pos;
  uint32_t objNum;
  PdfiumXRefEntry entry;
};

// A word read by the scan: whether it was an integer, its value and where
// it started.
struct Word {
  bool integer = false;
  int64_t value = 0;
  int64_t start = 0;
};

void CopyEntries(const CPdfiumDictionary& from, CPdfiumDictionary* to, std::initializer_list<std::string_view> only) {
  for (size_t i = 0; i < from.GetCount(); ++i) {
    const CPdfiumByteString& key = from.GetKeyAt(i);
    if (only.size() && std::find(only.begin(), only.end(), key.AsView()) == only.end()) continue;
    to->SetFor(key.AsView(), from.GetValueAt(i)->Clone());
  }
}

}  // namespace

bool PdfiumIsCatalogCandidate(const CPdfiumObject* object) {
  const CPdfiumDictionary* dict = object ? object->AsDictionary() : nullptr;
  return dict && dict->GetNameFor("Type") == "Catalog" && dict->GetObjectFor("Pages");
}

bool PdfiumIsInfoCandidate(const CPdfiumObject* object) {
  const CPdfiumDictionary* dict = object ? object->AsDictionary() : nullptr;
  return dict && (dict->KeyExist("Creator") || dict->KeyExist("Producer"));
}

namespace {

bool IsInteger(const CPdfiumByteString& word, int64_t* value) {
  if (word.IsEmpty() || word.GetLength() > 18) return false;
  int64_t v = 0;
  for (char c : word) {
    if (c < '0' || c > '9') return false;
    v = v * 10 + (c - '0');
  }
  *value = v;
  return true;
}

}  // namespace

void CPdfiumCrossRefRebuilder::NoteTrailer(const CPdfiumDictionary& dict, int* trailers) {
  if ((*trailers)++ == 0) firstTrailerPlain_ = dict.KeyExist("Root") && !dict.KeyExist("Encrypt");
}

std::unique_ptr<CPdfiumDictionary> CPdfiumCrossRefRebuilder::Rebuild(CPdfiumCrossRefTable* table) {
  table->Clear();
  sectionOffsets_.clear();
  auto trailer = std::make_unique<CPdfiumDictionary>();
  int trailers = 0;
  firstTrailerPlain_ = false;
  std::vector<Found> found;
  // Catalogs and information dictionaries in file order, with where they
  // stand.
  std::vector<std::pair<int64_t, uint32_t>> catalogs;
  std::vector<std::pair<int64_t, uint32_t>> infos;
  CPdfiumSyntaxParser& syntax = *syntax_;
  const int64_t size = syntax.GetSize();
  Word previous[2];
  syntax.SetPos(0);
  while (!syntax.IsAtEnd()) {
    syntax.SkipWhiteSpace();
    const int64_t start = syntax.GetPos();
    CPdfiumByteString word = syntax.GetNextWord();
    if (word.IsEmpty()) break;
    Word current;
    current.start = start;
    current.integer = IsInteger(word, &current.value);
    if (word == "obj" && previous[0].integer && previous[1].integer) {
      const int64_t headerPos = previous[0].start;
      const int64_t objNum = previous[0].value;
      const int64_t genNum = previous[1].value;
      previous[0] = previous[1] = Word();
      if (objNum <= 0 || objNum >= static_cast<int64_t>(pdfium_limits::kMaxObjectNumber) ||
          genNum > static_cast<int64_t>(pdfium_limits::kMaxGenerationNumber)) {
        continue;
      }
      const int64_t after = syntax.GetPos();
      PdfiumIndirectObject parsed = syntax.ParseIndirectObjectAt(headerPos, list_);
      if (!parsed.object || parsed.objNum != objNum) {
        syntax.SetPos(after);
        continue;
      }
      Found definition{headerPos, parsed.objNum, PdfiumXRefEntry()};
      definition.entry.pos = headerPos;
      definition.entry.gen = static_cast<uint16_t>(parsed.genNum);
      definition.entry.type = PdfiumXRefType::kFile;
      found.push_back(definition);
      if (PdfiumIsCatalogCandidate(parsed.object.get())) catalogs.emplace_back(headerPos, parsed.objNum);
      if (PdfiumIsInfoCandidate(parsed.object.get())) infos.emplace_back(headerPos, parsed.objNum);
      if (const CPdfiumStream* stream = parsed.object->AsStream()) {
        const CPdfiumByteString type = stream->GetDict()->GetNameFor("Type");
        if (type == "XRef") {
          NoteTrailer(*stream->GetDict(), &trailers);
          CopyEntries(*stream->GetDict(), trailer.get(), {"Root", "Info", "Encrypt", "ID"});
          sectionOffsets_.push_back(headerPos);
        } else if (type == "ObjStm") {
          if (std::unique_ptr<CPdfiumObjectStream> objects = CPdfiumObjectStream::Create(*stream)) {
            uint32_t index = 0;
            for (const auto& [member, offset] : objects->GetObjects()) {
              Found compressed{headerPos, member, PdfiumXRefEntry()};
              compressed.entry.pos = parsed.objNum;
              compressed.entry.index = index++;
              compressed.entry.type = PdfiumXRefType::kCompressed;
              found.push_back(compressed);
            }
          }
        }
      }
      syntax.SetPos(std::max(parsed.end, after));
      continue;
    }
    if (word == "trailer") {
      const int64_t after = syntax.GetPos();
      std::unique_ptr<CPdfiumObject> object = syntax.GetObject(list_);
      if (object && object->IsDictionary()) {
        NoteTrailer(*object->AsDictionary(), &trailers);
        CopyEntries(*object->AsDictionary(), trailer.get(), {});
      } else {
        syntax.SetPos(after);
      }
    } else if (word == "xref") {
      sectionOffsets_.push_back(start);
    } else if (word == "stream") {
      // Data no object header claimed: step over it to its end.
      int64_t end = syntax.FindStreamEnd(syntax.GetPos(), size);
      if (end >= 0) syntax.SetPos(end + 9);
    }
    previous[0] = previous[1];
    previous[1] = current;
  }

  // The file order decides: a later definition replaces an earlier one.
  std::stable_sort(found.begin(), found.end(), [](const Found& a, const Found& b) { return a.pos < b.pos; });
  for (const Found& definition : found) table->Set(definition.objNum, definition.entry);
  // Compressed objects need their stream in the file; the stream is marked.
  std::vector<uint32_t> orphans;
  table->ForEach([&](uint32_t objNum, const PdfiumXRefEntry& entry) {
    if (entry.type != PdfiumXRefType::kCompressed) return;
    const PdfiumXRefEntry stream = table->Get(static_cast<uint32_t>(entry.pos));
    if (!stream.IsInFile()) orphans.push_back(objNum);
  });
  for (uint32_t objNum : orphans) table->SetFree(objNum);
  std::vector<uint32_t> streams;
  table->ForEach([&](uint32_t, const PdfiumXRefEntry& entry) {
    if (entry.type == PdfiumXRefType::kCompressed) streams.push_back(static_cast<uint32_t>(entry.pos));
  });
  for (uint32_t stream : streams) {
    if (table->GetType(stream) == PdfiumXRefType::kFile) table->SetType(stream, PdfiumXRefType::kObjectStream);
  }

  // The last catalog and information dictionary whose definitions are the
  // ones the table kept.
  auto lastKept = [&](const std::vector<std::pair<int64_t, uint32_t>>& found) -> uint32_t {
    for (auto it = found.rbegin(); it != found.rend(); ++it) {
      const PdfiumXRefEntry entry = table->Get(it->second);
      if (entry.IsInFile() && entry.pos == it->first) return it->second;
    }
    return 0;
  };
  lastCatalog_ = lastKept(catalogs);
  lastInfo_ = lastKept(infos);

  trailer->RemoveFor("Prev");
  trailer->RemoveFor("XRefStm");
  trailer->SetNewFor<CPdfiumNumber>("Size", static_cast<int32_t>(table->GetSize()));
  std::sort(sectionOffsets_.begin(), sectionOffsets_.end());
  return trailer;
}
