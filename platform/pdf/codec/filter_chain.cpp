#include "platform/pdf/codec/filter_chain.h"

#include <algorithm>

#include "platform/pdf/base/limits.h"

namespace {

// Input slice handed to an inner stage at a time; bounds the buffer between
// two stages to what one slice can expand to.
constexpr size_t kChainSlice = 4096;

}  // namespace

void CPdfiumFilterChain::Append(std::unique_ptr<IPdfiumStreamFilter> filter) {
  if (filter) m_stages.push_back(std::move(filter));
}

void CPdfiumFilterChain::FilterIn(const uint8_t* data, size_t size, std::vector<uint8_t>& out) {
  if (m_eof || m_stages.empty()) return;
  Push(0, data, size, out);
  for (size_t k = 0; k < m_stages.size(); ++k) {
    if (m_stages[k]->IsEOF()) {
      FinishFrom(k + 1, out);
      m_eof = true;
      return;
    }
  }
}

void CPdfiumFilterChain::FilterFinish(std::vector<uint8_t>& out) {
  if (m_eof) return;
  FinishFrom(0, out);
  m_eof = true;
}

PdfiumFilterError CPdfiumFilterChain::GetError() const {
  PdfiumFilterError worst = PdfiumFilterError::kNone;
  for (const auto& stage : m_stages) {
    const PdfiumFilterError e = stage->GetError();
    if (e == PdfiumFilterError::kLimitExceeded) return e;
    if (e == PdfiumFilterError::kDamaged) worst = e;
  }
  return worst;
}

void CPdfiumFilterChain::SetOutputLimit(uint64_t limit) {
  // The limit is on what the chain gives out. An inner stage may give out
  // more than that (a predictor drops a tag byte from every row it gets),
  // so it is held to the general cap only; it stops as soon as the last
  // stage does.
  const uint64_t inner = std::max<uint64_t>(limit, pdfium_limits::kMaxDecodedStreamSize);
  for (size_t k = 0; k < m_stages.size(); ++k) m_stages[k]->SetOutputLimit(k + 1 == m_stages.size() ? limit : inner);
}

bool CPdfiumFilterChain::AnyStageEnded(size_t from) const {
  for (size_t k = from; k < m_stages.size(); ++k) {
    if (m_stages[k]->IsEOF()) return true;
  }
  return false;
}

void CPdfiumFilterChain::Push(size_t stage, const uint8_t* data, size_t size, std::vector<uint8_t>& out) {
  if (stage + 1 == m_stages.size()) {
    m_stages[stage]->FilterIn(data, size, out);
    return;
  }
  std::vector<uint8_t> between;
  while (size > 0 && !AnyStageEnded(stage)) {
    const size_t take = std::min(size, kChainSlice);
    between.clear();
    m_stages[stage]->FilterIn(data, take, between);
    data += take;
    size -= take;
    if (!between.empty()) Push(stage + 1, between.data(), between.size(), out);
  }
}

void CPdfiumFilterChain::FinishFrom(size_t stage, std::vector<uint8_t>& out) {
  for (size_t k = stage; k < m_stages.size(); ++k) {
    if (k + 1 == m_stages.size()) {
      m_stages[k]->FilterFinish(out);
      break;
    }
    std::vector<uint8_t> between;
    m_stages[k]->FilterFinish(between);
    if (!between.empty()) Push(k + 1, between.data(), between.size(), out);
  }
}
