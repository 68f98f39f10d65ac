// CPdfCombinerObject: the public combiner.

#include "hostapi/document/pdf_combiner_object.h"

#include <new>
#include <stdexcept>
#include <string_view>
#include <vector>

#include "api/last_error.h"
#include "api/public/pdf_document.h"
#include "hostapi/base/host_stream_sink.h"
#include "hostapi/document/pdf_engine_combiner.h"
#include "hostapi/document/pdf_document.h"
#include "pdf/writer/dict_keys.h"
#include "pdf/writer/document_info.h"
#include "pdf/writer/object_serializer.h"
#include "pdf/writer/writer_errors.h"

namespace {

// The Info key of a stored property.
using InfoKey = CDictKey (*)(const CWriterObject&);

}  // namespace

void ThrowIfEmptyObject(const CWriterObject& dictionary, const CWriterObject& key, const CWriterObject& value) {
  // Checked before the store, so an empty value leaves the dictionary untouched.
  if (!value.HasObject()) ThrowWriterError(writer_errors::kEmptyObject);
  if (!dictionary.SetDictElementByName(key, value)) ThrowWriterError(writer_errors::kBadException);
}

bool CPdfCombinerObject::QueryInterface(const PdfInterfaceId& id, void** out) {
  if (!(id == kEngineCombinerId)) return false;
  // Without an out-pointer this is a pure query: it answers yes and creates nothing.
  if (!out) return true;
  IPdfCombiner* engine = new (std::nothrow) CPdfEngineCombiner();
  *out = engine;
  return engine != nullptr;
}

bool CPdfCombinerObject::Open(IPdfStream* output) {
  if (!output) return false;
  try {
    // encryptor_ is handed over here, so SetSecurity has to come before Open to take effect on
    // this file.
    combiner_.Begin(std::make_shared<CHostStreamSink>(output), MakeObjectSerializer(), encryptor_);
    return true;
  } catch (...) {
    return false;
  }
}

uint32_t CPdfCombinerObject::AppendPageIndexes(IPdfDocument* source, const uint32_t* indexes, uint32_t count,
                                               IPdfStream*, IPdfWideString* title, IPdfProgress* progress) {
  if (!source) return 0;
  try {
    CEngineDocument* engine = GetEngineDocumentWrapper(source);
    if (!engine || !engine->GetPdfDocument()) return 0;
    // Stays without an object when the caller gives no title, and is passed on in that state.
    CWriterObject titleObject;
    if (title) {
      titleObject = CWriterObject::NewWideString(title->GetString(), title->GetLength());
      if (!titleObject.HasObject()) return 0;
    }
    const CPdfCombiner::ProgressFunction report = [progress](uint64_t done, uint64_t total) {
      // The position is a fraction, so 3 of 12 reports 0.25; the test on total prevents a division
      // by zero. The host's progress object cannot influence the constant answer below.
      if (progress && total > 0) progress->SetPosition(static_cast<float>(done) / static_cast<float>(total));
      return true;
    };
    // The result is a flag and not a page count: appending five pages also returns 1.
    return combiner_.AppendDocument(engine->GetPdfDocument(), titleObject, indexes, count, report) ? 1 : 0;
  } catch (...) {
    return 0;
  }
}

bool CPdfCombinerObject::Finish() {
  try {
    const CWriterObject info = NewInfoDictionary();
    const struct {
      InfoKey key;
      const CWriterObject* value;
    } properties[] = {{&info_keys::Author, &author_},     {&info_keys::CreationDate, &creationDate_},
                      {&info_keys::Creator, &creator_},   {&info_keys::Keywords, &keywords_},
                      {&info_keys::ModDate, &modDate_},   {&info_keys::Producer, &producer_},
                      {&info_keys::Subject, &subject_},   {&info_keys::Title, &title_}};
    for (const auto& property : properties) {
      // A property that was never set has no object, and one set to empty text has length 0;
      // neither gets an entry from this loop.
      if (property.value->HasObject() && property.value->GetStringLength() > 0) {
        // The dictionary receives a clone, so the member keeps its own object after the file is
        // finished.
        ThrowIfEmptyObject(info, property.key(info).GetKeyName(), property.value->CloneDirect());
      }
    }
    // The exact opposite of the loop's test for creator_, so Creator is written once, either from
    // the property or from the default.
    if (!creator_.HasObject() || creator_.GetStringLength() == 0) {
      ThrowIfEmptyObject(info, info_keys::Creator(info).GetKeyName(), CWriterObject::NewString("Quorrelit", 0x80000000u));
    }
    combiner_.Finish(info, {}, {});
    return true;
  } catch (...) {
    // Every failure, of whatever kind, is reported.
    return false;
  }
}

CWriterObject& CPdfCombinerObject::Property(const char* key) {
  // The view makes the comparisons below go by content instead of by pointer.
  const std::string_view name(key);
  if (name == "Author") return author_;
  if (name == "CreationDate") return creationDate_;
  if (name == "Creator") return creator_;
  if (name == "Keywords") return keywords_;
  if (name == "ModDate") return modDate_;
  if (name == "Producer") return producer_;
  if (name == "Subject") return subject_;
  // Title and every key not listed above end here, so a new property needs its own line or it
  // would overwrite the title.
  return title_;
}

bool CPdfCombinerObject::SetText(const char* key, IPdfWideString* value) {
  if (!value) return false;
  CWriterObject& property = Property(key);
  try {
    const wchar_t* text = value->GetString();
    // A null text pointer counts as length 0 without asking for the length; Finish skips such a
    // value, so this also clears a property.
    CWriterObject made = CWriterObject::NewWideString(text ? text : L"", text ? value->GetLength() : 0);
    if (!made.HasObject()) return false;
    // Assigned only once the new object exists, so a failure keeps the previous value.
    property = made;
    return true;
  } catch (...) {
    return false;
  }
}

bool CPdfCombinerObject::SetDate(const char* key, IPdfByteString* value) {
  if (!value) return false;
  CWriterObject& property = Property(key);
  try {
    const char* text = value->GetString();
    // The date is kept as the caller's bytes; its format is not checked here.
    CWriterObject made = CWriterObject::NewString(text ? text : "", text ? value->GetLength() : 0);
    if (!made.HasObject()) return false;
    property = made;
    return true;
  } catch (...) {
    return false;
  }
}

// The sense is inverted: mode 1 passes 0, and every other value, 0 and negatives included, passes
// 1.
void CPdfCombinerObject::SetFieldGrouping(int32_t mode) { combiner_.SetFlatFields(mode == 1 ? 0 : 1); }

void CreatePdfCombiner(IPdfCombiner** out) {
  if (!out) return;
  *out = new (std::nothrow) CPdfCombinerObject();
  // Only a failure touches the last error, so a success leaves an older code standing.
  if (!*out) SetPdfLastError(0x8007000e);
}

IPdfCombiner* NewPdfCombiner() {
  IPdfCombiner* combiner = nullptr;
  CreatePdfCombiner(&combiner);
  return combiner;
}
