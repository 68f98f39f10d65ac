/*
 * Rewrites the glyph procedures of a Type 3 font and then has the walker repair the colour spaces
 * in the font's resources. A verdict that is already known ends the work early, so the procedures
 * are not stripped again. Missing CharProcs or a failed resource repair ends in Reject, while a
 * procedure that cannot be read or stripped is merely passed over.
 */
#include "pdf/security/pdfa/pdfa_type3_font_fixer.h"

#include <vector>

#include "pdf/security/pdfa/pdfa_content_walker.h"
#include "pdf/security/pdfa/pdfa_limits.h"
#include "platform/pdf/font/pdfium_font.h"
#include "platform/pdf/object/pdfium_dictionary.h"
#include "platform/pdf/object/pdfium_stream.h"

namespace {

// The procedure's data without leading spaces and its outer q ... Q pair;
// false when it does not start with q or has no Q to end at (it then
// stays as it is).
bool StripOuterSave(std::vector<uint8_t>* data) {
  size_t start = 0;
  while (start < data->size() && (*data)[start] == ' ') ++start;
  if (start >= data->size() || (*data)[start] != 'q') return false;
  // Searches backwards for the last Q and drops whatever follows it. For " q 1 0 d0 Q" start is 1
  // and end is 11, which leaves " 1 0 d0 ".
  size_t end = data->size();
  while (end > start + 1 && (*data)[end - 1] != 'Q') --end;
  if (end <= start + 1) return false;
  *data = std::vector<uint8_t>(data->begin() + static_cast<std::ptrdiff_t>(start + 1),
                               data->begin() + static_cast<std::ptrdiff_t>(end - 1));
  return true;
}

}  // namespace

bool CPdfAType3FontFixer::Fix() {
  if (!walker_) return false;
  bool known = false;
  if (!TakeVerdict(&known)) return false;
  if (known) return true;
  CPdfiumDictionary* dict = font_->GetFontDict();
  CPdfiumDictionary* procs = dict->GetDictFor("CharProcs");
  if (!procs) return Reject();
  for (size_t i = 0; i < procs->GetCount(); ++i) {
    CPdfiumObject* value = procs->GetValueAt(i);
    CPdfiumObject* direct = value ? value->GetDirect() : nullptr;
    CPdfiumStream* stream = direct ? direct->AsStream() : nullptr;
    if (!stream) continue;
    std::vector<uint8_t> data;
    if (!stream->GetDecodedData(kPdfAMaxGlyphProcedureSize, &data) || data.empty()) continue;
    if (!StripOuterSave(&data)) continue;
    stream->SetData(std::move(data), false);
    // The stream now holds decoded bytes, so a remaining Filter would make readers decode plain
    // data. Procedures skipped above keep both their bytes and their Filter.
    stream->GetDict()->RemoveFor("Filter");
    stream->GetDict()->RemoveFor("DecodeParms");
  }
  CPdfiumDictionary* resources = dict->GetDictFor("Resources");
  // A font without Resources gets an empty dictionary, so the walker has one to work on.
  if (!resources) resources = dict->SetNewFor<CPdfiumDictionary>("Resources");
  if (!resources) return Reject();
  if (!walker_->FixColorSpaceResources(resources)) return Reject();
  return true;
}
