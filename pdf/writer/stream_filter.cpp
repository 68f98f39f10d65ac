/*
 * Keeps a stream encoder's name and its flag for already filtered streams, and decides from them
 * whether a stream may take the filter. EncodeStream asks CanApply before it calls Encode.
 */
#include "pdf/writer/stream_filter.h"

#include "pdf/writer/object_equals.h"
#include "platform/pdf/object/pdfium_array.h"
#include "platform/pdf/object/pdfium_object.h"

CStreamFilter::CStreamFilter(bool allowOnFiltered, const char* name)
    : m_allowOnFiltered(allowOnFiltered), m_name(CWriterObject::NewName(name)) {}

CStreamFilter::~CStreamFilter() = default;

CWriterObject CStreamFilter::GetFilterName() const { return m_name; }

bool CStreamFilter::CanApply(const CWriterObject& object) const {
  const CPdfiumObject* target = object.GetResolvedObject();
  if (target == nullptr || (!target->IsDictionary() && !target->IsStream())) return false;
  const CWriterObject entry = object.GetDictElement("Filter");
  if (!entry.HasObject()) return true;
  const CPdfiumObject* filter = entry.GetResolvedObject();
  // An entry that is present but resolves to nothing is refused, unlike an absent one.
  if (filter == nullptr) return false;
  if (filter->IsName()) return m_allowOnFiltered && !ObjectEquals(m_name, filter);
  if (filter->IsArray()) {
    const CPdfiumArray* names = filter->AsArray();
    // An empty array means no filter is in use, so the flag does not matter.
    if (names->GetCount() == 0) return true;
    if (!m_allowOnFiltered) return false;
    for (size_t i = 0; i < names->GetCount(); ++i) {
      // One match anywhere in the chain is enough to decline.
      if (ObjectEquals(m_name, names->GetObjectAt(i))) return false;
    }
    return true;
  }
  return false;
}
