#include "writers/hwpx/owpml/sub_list.h"

#include "writers/hwpx/owpml/p.h"

namespace hwpx::owpml {

CP CSubList::AddP() const { return CP(AddElement("hp:p")); }

}  // namespace hwpx::owpml
