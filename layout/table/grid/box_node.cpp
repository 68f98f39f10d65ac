/*
 * Tears a box tree down with a work list: each node's children and members are moved out before it
 * is destroyed, so its own destructor finds nothing to descend into.
 */
#include "layout/table/grid/box_node.h"

#include <utility>

CBoxNode::~CBoxNode() {
  std::vector<std::unique_ptr<CBoxNode>> pending;
  auto take = [&pending](CBoxNode& node) {
    for (auto& child : node.children) pending.push_back(std::move(child));
    for (auto& member : node.members) pending.push_back(std::move(member));
    node.children.clear();
    node.members.clear();
  };
  take(*this);
  while (!pending.empty()) {
    std::unique_ptr<CBoxNode> node = std::move(pending.back());
    pending.pop_back();
    if (node) take(*node);
  }
}
