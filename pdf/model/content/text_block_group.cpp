#include "pdf/model/content/text_block_group.h"

#include "pdf/model/content/rewrite_context.h"

bool CTextBlockGroup::Begin(std::string* out) {
  written_.clear();
  if (Children().empty() || !context_) return false;
  SaveState(out);
  *out += "BT\n";
  return true;
}

bool CTextBlockGroup::End(std::string* out) {
  written_.clear();
  *out += "ET\n";
  return CRewriteRecord::End(out);
}
