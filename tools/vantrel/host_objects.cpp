#include "tools/vantrel/host_objects.h"

#include <locale.h>
#include <unistd.h>
#include <wchar.h>

#include <cmath>
#include <cstdio>

#include "tools/vantrel/quiet_console.h"
#include "tools/vantrel/signal_watch.h"

namespace {

// The UTF-8 character type, made once for the whole process (null when the
// system has none) and kept until it ends: making a locale loads its
// tables, far too slow to do for every string.
locale_t Utf8Locale() {
  static const locale_t utf8 = newlocale(LC_CTYPE_MASK, "C.UTF-8", static_cast<locale_t>(0));
  return utf8;
}

// Runs `convert` with the thread's character type set to UTF-8.
template <class Function>
void WithUtf8Locale(Function convert) {
  const locale_t utf8 = Utf8Locale();
  if (utf8 == static_cast<locale_t>(0)) return;
  const locale_t previous = uselocale(utf8);
  convert();
  uselocale(previous);
}

}  // namespace

std::wstring HostWideFromUtf8(const std::string& text) {
  std::wstring result;
  WithUtf8Locale([&] {
    mbstate_t state{};
    const char* source = text.c_str();
    size_t count = mbsrtowcs(nullptr, &source, 0, &state);
    if (count == static_cast<size_t>(-1)) return;
    result.resize(count);
    source = text.c_str();
    state = mbstate_t{};
    mbsrtowcs(result.data(), &source, count, &state);
  });
  return result;
}

std::string HostUtf8FromWide(const wchar_t* text, size_t length) {
  std::string result;
  if (text == nullptr) return result;
  std::wstring copy(text, length);
  WithUtf8Locale([&] {
    mbstate_t state{};
    const wchar_t* source = copy.c_str();
    size_t count = wcsrtombs(nullptr, &source, 0, &state);
    if (count == static_cast<size_t>(-1)) return;
    result.resize(count);
    source = copy.c_str();
    state = mbstate_t{};
    wcsrtombs(result.data(), &source, count, &state);
  });
  return result;
}

ProgressLine::ProgressLine(int32_t pageCount, bool show)
    : pageCount_(pageCount), show_(show && HostMessagesOnTerminal()) {}

void ProgressLine::SetRange(float minimum, float maximum) {
  minimum_ = minimum;
  maximum_ = maximum;
}

void ProgressLine::SetPosition(float position) {
  SignalWatch::SafePoint();
  if (!show_) return;
  float span = maximum_ - minimum_;
  float percent = span > 0.0f ? (position - minimum_) / span * 100.0f : 0.0f;
  if (!(percent >= 0.0f)) percent = 0.0f;
  if (percent > 100.0f) percent = 100.0f;
  std::fprintf(HostMessages(), "\r%5.1f%%", static_cast<double>(percent));
  if (pageCount_ > 0) {
    // Each page is one reading and one writing step.
    int32_t steps = static_cast<int32_t>(std::lround(percent / 100.0f * 2.0f * pageCount_));
    int32_t page = steps < 1 ? 1 : (steps + 1) / 2;
    if (page > pageCount_) page = pageCount_;
    std::fprintf(HostMessages(), "  page %d of %d", page, pageCount_);
  }
  std::fflush(HostMessages());
  shown_ = true;
}

bool ProgressLine::IsCancelled() {
  SignalWatch::SafePoint();
  return SignalWatch::Interrupted();
}

void ProgressLine::Finish() {
  // Carriage return and erase to the end of the line.
  if (shown_) std::fputs("\r\033[K", HostMessages());
  shown_ = false;
  std::fflush(HostMessages());
}

bool ErrorLog::OnError(IPdfWideString* text, uint32_t code) {
  entries_.push_back(
      Entry{code, text ? HostUtf8FromWide(text->GetString(), text->GetLength()) : std::string()});
  return true;
}
