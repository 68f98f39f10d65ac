/*
 * Runs the HWPX plug-in as a small state machine around context_, which is non-null exactly while
 * a document is open. Open creates the context, WritePage passes pages on to it, and Close ends
 * its writer and drops it. Paths and mode flags live in the plug-in and are lent to the context by
 * pointer, so the plug-in must outlive it. Some options are stored in the plug-in at any time; the
 * others need an open context.
 */
#include "writers/hwpx_iterator/iterator/hwpx_iterator_plugin.h"

#include <cwchar>
#include <new>

#include "api/document_properties.h"
#include "api/utf8_conversion.h"
#include "writers/hwpx_iterator/iterator/page/page_limits.h"
#include "writers/hwpx_iterator/package/hwpx_plugin_package.h"

namespace hwpx_iterator {

namespace {

constexpr uint32_t kCapabilities = kIteratorCanRead | kIteratorCanWrite;
// Longest folder path, picture path or password taken from an option.
constexpr size_t kMaxOptionText = 1u << 16;

// wcsncpy adds no terminator when the text fills the space, so the last element is set by hand;
// longer text is cut to N - 1 characters.
template <size_t N>
void CopyText(wchar_t (&target)[N], const wchar_t* text) {
  std::wcsncpy(target, text, N - 1);
  target[N - 1] = L'\0';
}

// The value must be a non-null pointer to wide text. At most 65536 characters are taken, and the
// rest is dropped.
std::wstring ReadOptionText(uintptr_t value) {
  const auto* text = reinterpret_cast<const wchar_t*>(value);
  return std::wstring(text, wcsnlen(text, kMaxOptionText));
}

// Overwrites the characters before the text is freed.
void Wipe(std::wstring& text) {
  // Writes through a volatile pointer can't be optimised away, although the text is freed right
  // after.
  volatile wchar_t* data = text.data();
  for (size_t i = 0; i < text.size(); ++i) data[i] = L'\0';
  text.clear();
  text.shrink_to_fit();
}

}  // namespace

CHwpxIteratorPlugin::~CHwpxIteratorPlugin() {
  // Must come first: the context's destructor clears paths_, and paths_, declared after context_,
  // would otherwise already be destroyed.
  context_.reset();
  WipeTexts();
}

void CHwpxIteratorPlugin::WipeTexts() {
  Wipe(text0_);
  Wipe(text1_);
}

IteratorInfoRecord& CHwpxIteratorPlugin::GetInfo(IteratorInfoRecord& record) {
  record.capabilities = kCapabilities;
  record.type = 2;
  CopyText(record.extension, L".hwpx");
  CopyText(record.formatName, L"hwpx 2007");
  CopyText(record.name, L"hwpx documents iterator");
  return record;
}

int32_t CHwpxIteratorPlugin::Open(const std::wstring& path, uint32_t mode) {
  if (context_) return kIteratorNotOpen;
  // Any shared bit passes: mode 4 gives 832 here, while mode 3 passes and is then refused with -1
  // by the context, which accepts exactly 1 or 2.
  if ((kCapabilities & mode) == 0) return kIteratorWrongMode;
  context_ = std::make_shared<CHwpxPluginContext>(&paths_, &modeFlags_);
  int32_t result = context_->Open(path, mode);
  // Only negative results count as failure; the context is dropped so that Open can be tried
  // again.
  if (result < 0) {
    context_->CloseWriter();
    context_.reset();
    return result;
  }
  mode_ = mode;
  return result;
}

int32_t CHwpxIteratorPlugin::ReadPage(uint32_t, std::shared_ptr<CIteratorPage>& page,
                                      const IteratorResultFunction& report) {
  // The caller gets a fresh empty page whatever the outcome. In read mode the result is -1 with no
  // call to report.
  page = std::make_shared<CIteratorPage>();
  if (context_ && (mode_ & kIteratorRead)) return -1;
  int32_t code = context_ ? kIteratorWrongMode : kIteratorNotOpen;
  report(code, 0);
  return code;
}

int32_t CHwpxIteratorPlugin::WritePage(uint32_t index, const std::shared_ptr<CIteratorPage>& page,
                                       const IteratorResultFunction& report) {
  if (context_ && (mode_ & kIteratorWrite)) return context_->WritePage(index, page);
  // Close leaves mode_ as it was, so the context is what tells a wrong mode from nothing open.
  int32_t code = context_ ? kIteratorWrongMode : kIteratorNotOpen;
  report(code, 0);
  return code;
}

void CHwpxIteratorPlugin::Close() {
  if (!context_) return;
  context_->CloseWriter();
  context_.reset();
}

int32_t CHwpxIteratorPlugin::SetOption(uint32_t id, uintptr_t value) {
  if (id == 7001) {
    if (value) paths_.workFolder = ReadOptionText(value);
  } else if (id == 109) {
    if (!value) return -1;
    const auto* texts = reinterpret_cast<const wchar_t* const*>(value);
    // Old texts are wiped before the new ones are read, so a null entry leaves its text empty.
    WipeTexts();
    if (texts[1]) text0_ = ReadOptionText(reinterpret_cast<uintptr_t>(texts[1]));
    if (texts[0]) text1_ = ReadOptionText(reinterpret_cast<uintptr_t>(texts[0]));
    return 0;
  } else if (id == 105) {
    option105_ = value != 0;
    return 0;
  }
  if (!context_) return kIteratorNotOpen;
  switch (id) {
    case 108:
      // Inverted: 0 turns the background on.
      context_->SetBackgroundSwitch(value == 0);
      break;
    case 3004:
      if (value) {
        std::wstring path = ReadOptionText(value);
        std::string utf8;
        WideToUtf8(path.data(), path.size(), &utf8);
        context_->SetBackgroundPath(utf8);
      }
      break;
    case kIteratorOptionDocumentProperties:
      // Takes effect just while a writer exists; otherwise the option is ignored and the result is
      // still 0.
      if (value && context_->Writer())
        context_->Writer()->Package().SetProperties(*reinterpret_cast<const CDocumentProperties*>(value));
      break;
    case 8001:
      // Also inverted: 0 sets the bit, anything else clears it. The flags belong to the plug-in
      // and outlast Close.
      if (value == 0)
        modeFlags_ |= kHwpxPackageModeBit;
      else
        modeFlags_ &= ~kHwpxPackageModeBit;
      break;
    default:
      break;
  }
  return 0;
}

// Deletes the object itself, so it must have been made with new and can't be used afterwards.
void CHwpxIteratorPlugin::Destroy() {
  Close();
  delete this;
}

int32_t CreateHwpxIteratorPlugin(IIteratorPlugin** plugin, uint32_t* version) {
  if (version) *version = kHwpxPluginVersion;
  // A failed allocation leaves null in *plugin while the result stays 0, so the pointer has to be
  // checked.
  if (plugin) *plugin = new (std::nothrow) CHwpxIteratorPlugin();
  return 0;
}

}  // namespace hwpx_iterator
