#include "document/DesignFileMemberLinks.h"

#include <memory>

#include "objects/2DChainShape.h"
#include "objects/2DGroupShape.h"
#include "objects/ObjectTypeCodes.h"

namespace DesignFileMemberLinks {

CDesignObject* FindRecord(const ReadDesignObjects& read, MemberReference reference) {
    if (reference.type < 0 || reference.type >= static_cast<int32_t>(read.byRecord.size()) ||
        reference.index < 0) {
        return nullptr;
    }
    const std::vector<CDesignObject*>& records = read.byRecord[reference.type];
    const auto index = static_cast<std::size_t>(reference.index);
    return index < records.size() ? records[index] : nullptr;
}

void LinkChains(ReadDesignObjects& read) {
    for (const std::unique_ptr<CDesignObject>& object : read.lists[kChainShapeType]) {
        auto& chain = static_cast<C2DChainShape&>(*object);
        for (const MemberReference& reference : chain.GetReferences()) {
            auto* member = dynamic_cast<C2DShape*>(FindRecord(read, reference));
            // A shape has one owner chain and stands in it once: a file
            // naming it again, in the same chain or another, would have a
            // chain deletion take it twice. The first mention keeps it.
            if (member != nullptr && member->IsInShapeSet() == 0 &&
                member->GetOwnerChain() == nullptr) {
                chain.AddLast(member);
            }
        }
    }
}

void LinkGroup(C2DGroupShape& group, const ReadDesignObjects& read) {
    for (const MemberReference& reference : group.GetReferences()) {
        if (CDesignObject* member = FindRecord(read, reference)) {
            group.Add(member);
        }
    }
}

}  // namespace DesignFileMemberLinks
