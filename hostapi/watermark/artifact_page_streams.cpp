#include "hostapi/watermark/artifact_page_streams.h"

#include <algorithm>
#include <memory>
#include <set>
#include <span>
#include <string>
#include <string_view>

#include "pdf/model/content/page_content_generator.h"
#include "platform/pdf/base/limits.h"
#include "platform/pdf/document/pdfium_document.h"
#include "platform/pdf/object/pdfium_array.h"
#include "platform/pdf/object/pdfium_dictionary.h"
#include "platform/pdf/object/pdfium_stream.h"
#include "platform/pdf/page/pdfium_content_lexer.h"
#include "platform/pdf/page/pdfium_page.h"
#include "platform/pdf/page/pdfium_page_object.h"

namespace {

// Artefact streams are a few hundred bytes; anything larger is the page's.
constexpr size_t kMaxArtifactStreamBytes = 4096;

// The streams of a page's Contents, in order; false when some element is
// not a stream that is an indirect object (such a Contents is only ever
// written again whole).
bool ContentStreams(CPdfiumDictionary* dict, std::vector<CPdfiumStream*>* out) {
  CPdfiumObject* contents = dict->GetDirectObjectFor("Contents");
  if (!contents) return true;
  if (contents->IsStream()) {
    out->push_back(contents->AsStream());
  } else if (const CPdfiumArray* array = contents->AsArray()) {
    for (size_t i = 0; i < array->GetCount(); ++i) {
      CPdfiumObject* element = array->GetDirectObjectAt(i);
      if (!element || !element->IsStream()) return false;
      out->push_back(element->AsStream());
    }
  } else {
    return false;
  }
  return std::all_of(out->begin(), out->end(), [](const CPdfiumStream* s) { return s->GetObjNum() != 0; });
}

// Stores `streams` as the page's Contents: none removes it, one is a
// reference to it, more an array of references.
void StoreContents(CPdfiumDictionary* dict, CPdfiumDocument* document, const std::vector<CPdfiumStream*>& streams) {
  if (streams.empty()) {
    dict->RemoveFor("Contents");
    return;
  }
  if (streams.size() == 1) {
    dict->SetFor("Contents", streams.front(), document);
    return;
  }
  auto array = std::make_unique<CPdfiumArray>();
  for (CPdfiumStream* stream : streams) array->Append(stream, document);
  dict->SetFor("Contents", std::move(array));
}

bool DecodedSmall(const CPdfiumStream* stream, std::vector<uint8_t>* data) {
  return stream->GetRawSize() <= static_cast<int64_t>(kMaxArtifactStreamBytes) &&
         stream->GetDecodedData(kMaxArtifactStreamBytes, data);
}

// True when the stream holds the one operator `op` and nothing else.
bool IsLoneOperator(const CPdfiumStream* stream, std::string_view op) {
  std::vector<uint8_t> data;
  if (stream->GetRawSize() > 16 || !DecodedSmall(stream, &data)) return false;
  CPdfiumContentLexer lexer{std::span<const uint8_t>(data)};
  if (lexer.Next() != CPdfiumContentLexer::Token::kKeyword || lexer.GetText() != op) return false;
  return lexer.Next() == CPdfiumContentLexer::Token::kEnd;
}

// The XObject name of a stream that draws one XObject and nothing else:
// only saved states, matrices, graphics states and marked content around
// one "Do", each scope closed again. Empty for any other stream; `states`,
// when given, receives the names of its graphics states.
std::string DrawnXObjectName(const CPdfiumStream* stream, std::set<std::string>* states = nullptr) {
  std::vector<uint8_t> data;
  if (!DecodedSmall(stream, &data)) return {};
  std::set<std::string> used;
  CPdfiumContentLexer lexer{std::span<const uint8_t>(data)};
  std::string lastName;
  std::string drawn;
  int saves = 0;
  int marks = 0;
  int draws = 0;
  for (CPdfiumContentLexer::Token token = lexer.Next(); token != CPdfiumContentLexer::Token::kEnd;
       token = lexer.Next()) {
    using Token = CPdfiumContentLexer::Token;
    if (token == Token::kDictStart || token == Token::kArrayStart) {
      if (!lexer.ReadContainer(token)) return {};
      continue;
    }
    if (token == Token::kName) {
      lastName = std::string(lexer.GetText());
      continue;
    }
    if (token == Token::kNumber) continue;
    if (token != Token::kKeyword) return {};
    const std::string_view op = lexer.GetText();
    if (op == "q") {
      ++saves;
    } else if (op == "Q") {
      if (--saves < 0) return {};
    } else if (op == "BDC" || op == "BMC") {
      ++marks;
    } else if (op == "EMC") {
      if (--marks < 0) return {};
    } else if (op == "Do") {
      if (++draws > 1 || lastName.empty()) return {};
      drawn = lastName;
    } else if (op == "gs") {
      used.insert(lastName);
    } else if (op != "cm") {
      return {};
    }
  }
  if (saves != 0 || marks != 0 || draws != 1) return {};
  if (states) states->insert(used.begin(), used.end());
  return drawn;
}

// The form a stream draws through the page's XObject resources; null when
// it draws anything else.
const CPdfiumStream* DrawnForm(const CPdfiumStream* stream, const CPdfiumDictionary* resources) {
  const std::string name = DrawnXObjectName(stream);
  const CPdfiumDictionary* xobjects = name.empty() || !resources ? nullptr : resources->GetDictFor("XObject");
  CPdfiumObject* object = xobjects ? xobjects->GetDirectObjectFor(name) : nullptr;
  return object ? object->AsStream() : nullptr;
}

// The wrap of a page's own streams: a lone "q" after the artefact streams
// at the front, a lone "Q" with only artefact streams after it.
struct Wrap {
  bool found = false;
  size_t open = 0;
  size_t close = 0;
};

// The number of streams at the front that each draw one XObject.
size_t LeadingArtifactStreams(const std::vector<CPdfiumStream*>& streams) {
  size_t count = 0;
  while (count < streams.size() && !DrawnXObjectName(streams[count]).empty()) ++count;
  return count;
}

Wrap FindWrap(const std::vector<CPdfiumStream*>& streams) {
  const size_t open = LeadingArtifactStreams(streams);
  if (open >= streams.size() || !IsLoneOperator(streams[open], "q")) return {};
  for (size_t k = streams.size() - 1; k > open; --k) {
    if (IsLoneOperator(streams[k], "Q")) return {true, open, k};
    if (DrawnXObjectName(streams[k]).empty()) return {};
  }
  return {};
}

// The names a content stream uses; false when it cannot be read.
bool NamesUsed(const CPdfiumStream* stream, std::set<std::string>* names) {
  std::vector<uint8_t> data;
  if (!stream->GetDecodedData(pdfium_limits::kMaxDecodedStreamSize, &data)) return false;
  CPdfiumContentLexer lexer{std::span<const uint8_t>(data)};
  for (auto token = lexer.Next(); token != CPdfiumContentLexer::Token::kEnd; token = lexer.Next()) {
    if (token == CPdfiumContentLexer::Token::kName) names->insert(std::string(lexer.GetText()));
  }
  return true;
}

// A direct dictionary held under `key` (not a reference to one that others
// may share); null otherwise.
CPdfiumDictionary* OwnDictFor(CPdfiumDictionary* dict, std::string_view key) {
  CPdfiumObject* value = dict ? dict->GetObjectFor(key) : nullptr;
  return value && value->IsDictionary() ? value->GetDict() : nullptr;
}

// Takes the entries `names` of the resource type `type` out of the page's
// own resources when no stream of its Contents uses them any more.
void DropUnusedResources(CPdfiumDictionary* page, const std::vector<CPdfiumStream*>& streams,
                         const std::set<std::string>& xobjects, const std::set<std::string>& states) {
  CPdfiumDictionary* resources = OwnDictFor(page, "Resources");
  if (!resources || (xobjects.empty() && states.empty())) return;
  std::set<std::string> used;
  for (const CPdfiumStream* stream : streams) {
    if (!NamesUsed(stream, &used)) return;
  }
  const std::pair<const char*, const std::set<std::string>*> kinds[] = {{"XObject", &xobjects},
                                                                        {"ExtGState", &states}};
  for (const auto& [type, names] : kinds) {
    CPdfiumDictionary* entries = OwnDictFor(resources, type);
    if (!entries) continue;
    for (const std::string& name : *names) {
      if (!used.count(name)) entries->RemoveFor(name);
    }
    if (entries->GetCount() == 0) resources->RemoveFor(type);
  }
}

CPdfiumStream* NewStream(CPdfiumDocument* document, std::string_view data) {
  CPdfiumStream* stream = document->NewIndirect<CPdfiumStream>(std::make_unique<CPdfiumDictionary>());
  if (stream) stream->SetData(reinterpret_cast<const uint8_t*>(data.data()), data.size(), false);
  return stream;
}

// A new stream for each of `objects`, in order; false when one cannot be
// made.
bool WriteEach(CPageContentGenerator* generator, CPdfiumDocument* document,
               const std::vector<const CPdfiumPageObject*>& objects, std::vector<CPdfiumStream*>* out) {
  for (const CPdfiumPageObject* object : objects) {
    CPdfiumStream* stream = NewStream(document, generator->WriteStandalone({object}));
    if (!stream) return false;
    out->push_back(stream);
  }
  return true;
}

}  // namespace

bool AddArtifactStreams(CPdfiumPage* page, const std::vector<const CPdfiumPageObject*>& placed) {
  CPdfiumDictionary* dict = page ? page->GetDict() : nullptr;
  CPdfiumDocument* document = page ? page->GetDocument() : nullptr;
  std::vector<CPdfiumStream*> streams;
  if (!dict || !document || !ContentStreams(dict, &streams)) return false;
  if (placed.empty()) return true;
  const std::set<const CPdfiumPageObject*> ours(placed.begin(), placed.end());
  std::vector<const CPdfiumPageObject*> behind;
  std::vector<const CPdfiumPageObject*> onTop;
  bool head = true;
  for (auto pos = page->GetHeadPosition(); pos; pos = CPdfiumPageObjects::GetNextPosition(pos)) {
    const CPdfiumPageObject* object = CPdfiumPageObjects::GetObjectAt(pos);
    if (!ours.count(object)) {
      head = false;
      continue;
    }
    (head ? behind : onTop).push_back(object);
  }

  CPageContentGenerator generator(page, false);
  std::vector<CPdfiumStream*> front;
  std::vector<CPdfiumStream*> back;
  if (!WriteEach(&generator, document, behind, &front) || !WriteEach(&generator, document, onTop, &back)) {
    return false;
  }
  // Whatever state the page's own streams leave behind stays inside the
  // wrap; a page already wrapped for artefacts keeps its one wrap.
  if (!back.empty() && !streams.empty() && !FindWrap(streams).found) {
    CPdfiumStream* open = NewStream(document, "q\n");
    CPdfiumStream* close = NewStream(document, "\nQ\n");
    if (!open || !close) return false;
    streams.insert(streams.begin() + static_cast<std::ptrdiff_t>(LeadingArtifactStreams(streams)), open);
    streams.push_back(close);
  }
  streams.insert(streams.begin(), front.begin(), front.end());
  streams.insert(streams.end(), back.begin(), back.end());
  StoreContents(dict, document, streams);
  return true;
}

bool RemoveArtifactStreams(CPdfiumPage* page, const std::vector<const CPdfiumStream*>& forms) {
  CPdfiumDictionary* dict = page ? page->GetDict() : nullptr;
  CPdfiumDocument* document = page ? page->GetDocument() : nullptr;
  std::vector<CPdfiumStream*> streams;
  if (!dict || !document || !ContentStreams(dict, &streams)) return false;
  std::multiset<const CPdfiumStream*> wanted(forms.begin(), forms.end());
  std::set<std::string> xobjects;
  std::set<std::string> states;
  const Wrap wrap = FindWrap(streams);
  bool removedOnTop = false;
  // The objects were removed from the last to the first: so are their
  // streams.
  for (size_t i = streams.size(); i-- > 0 && !wanted.empty();) {
    const CPdfiumStream* form = DrawnForm(streams[i], page->GetResources());
    auto found = form ? wanted.find(form) : wanted.end();
    if (found == wanted.end()) continue;
    wanted.erase(found);
    xobjects.insert(DrawnXObjectName(streams[i], &states));
    if (wrap.found && i > wrap.close) removedOnTop = true;
    streams.erase(streams.begin() + static_cast<std::ptrdiff_t>(i));
  }
  if (!wanted.empty()) return false;
  // The wrap goes with the last artefact that stood after it.
  const Wrap left = FindWrap(streams);
  if (removedOnTop && left.found && left.close + 1 == streams.size()) {
    streams.pop_back();
    streams.erase(streams.begin() + static_cast<std::ptrdiff_t>(left.open));
  }
  StoreContents(dict, document, streams);
  DropUnusedResources(dict, streams, xobjects, states);
  return true;
}
