#include "api/engine_staging.h"

#include "api/utf8_conversion.h"

namespace {

std::string Narrow(const std::wstring& text) {
  std::string out;
  WideToUtf8(text.data(), text.size(), &out);
  return out;
}

}  // namespace

std::unique_ptr<CStagedOutput> StageEngineFile(const std::wstring& output) {
  return output.empty() ? nullptr : CStagedOutput::ForNamedFile(Narrow(output));
}

std::unique_ptr<CStagedOutput> StageEngineFolder(const std::wstring& folder) {
  return folder.empty() ? nullptr : CStagedOutput::ForFolder(Narrow(folder));
}

std::wstring EngineStagingPath(const CStagedOutput& staged) {
  std::wstring wide;
  Utf8ToWide(staged.StagingPath().data(), staged.StagingPath().size(), &wide);
  return wide;
}

bool SettleEngineOutput(std::unique_ptr<CStagedOutput> staged, bool ok) {
  if (!staged) return false;
  if (ok) return staged->Commit();
  staged->Discard();
  return false;
}
