#include "platform/pdf/page/pdfium_content_parser.h"

#include "platform/pdf/base/limits.h"
#include "platform/pdf/io/pdfium_pause.h"
#include "platform/pdf/object/pdfium_array.h"
#include "platform/pdf/object/pdfium_dictionary.h"
#include "platform/pdf/object/pdfium_stream.h"
#include "platform/pdf/page/page_limits.h"
#include "platform/pdf/page/pdfium_content_interpreter.h"
#include "platform/pdf/page/pdfium_form.h"

CPdfiumContentParser::CPdfiumContentParser(CPdfiumPageObjects* page)
    : holder_(page), context_{&ownBudget_, &ownChain_} {}

CPdfiumContentParser::CPdfiumContentParser(CPdfiumForm* form, const CPdfiumGraphicStates* states, Context* context)
    : stage_(Stage::kParse), holder_(form), context_(*context) {
  CPdfiumStream* stream = form->GetStream();
  if (!stream || !stream->GetDecodedData(pdfium_limits::kMaxDecodedStreamSize, &data_)) data_.clear();
  interpreter_ = std::make_unique<CPdfiumContentInterpreter>(holder_, data_, states, &context_);
}

CPdfiumContentParser::~CPdfiumContentParser() = default;

void CPdfiumContentParser::GatherPageContent() {
  const CPdfiumDictionary* dict = holder_->GetDict();
  const CPdfiumObject* contents = dict ? dict->GetDirectObjectFor("Contents") : nullptr;
  std::vector<const CPdfiumStream*> streams;
  if (contents && contents->IsStream()) {
    streams.push_back(contents->AsStream());
  } else if (contents && contents->IsArray()) {
    const CPdfiumArray* array = contents->AsArray();
    for (size_t i = 0; i < array->GetCount() && i < pdfium_page_limits::kMaxContentStreams; ++i) {
      if (const CPdfiumStream* stream = array->GetStreamAt(i)) streams.push_back(stream);
    }
  }
  std::vector<uint8_t> part;
  for (const CPdfiumStream* stream : streams) {
    // A stream that does not decode is left out; the others still count.
    const size_t room = pdfium_limits::kMaxDecodedStreamSize - data_.size();
    if (!stream->GetDecodedData(room, &part)) continue;
    if (!data_.empty()) data_.push_back('\n');
    data_.insert(data_.end(), part.begin(), part.end());
    ownChain_.AddOuter(stream);
    if (data_.size() >= pdfium_limits::kMaxDecodedStreamSize) break;
  }
  interpreter_ = std::make_unique<CPdfiumContentInterpreter>(holder_, data_, nullptr, &context_);
  stage_ = Stage::kParse;
}

bool CPdfiumContentParser::Continue(IPdfiumPause* pause) {
  while (stage_ != Stage::kDone) {
    if (stage_ == Stage::kGetContent) {
      GatherPageContent();
    } else if (interpreter_->Step(pdfium_page_limits::kOperatorsPerStep)) {
      Finish();
      break;
    }
    if (pause && pause->NeedToPauseNow()) return false;
  }
  return true;
}

void CPdfiumContentParser::Finish() {
  stoppedEarly_ = interpreter_ && interpreter_->StoppedEarly();
  interpreter_.reset();
  data_.clear();
  data_.shrink_to_fit();
  stage_ = Stage::kDone;
}
