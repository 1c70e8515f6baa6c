#pragma once

#include "document/DesignFileSections.h"
#include "objects/MemberReference.h"

class C2DGroupShape;

// Chains and groups name their members by type code and record position in
// the file. These resolve such references against the objects of the same
// read only, never against a design the file is added to.
namespace DesignFileMemberLinks {

// The object the record at that position became; null for a position the
// file does not hold or a record that was dropped.
CDesignObject* FindRecord(const ReadDesignObjects& read, MemberReference reference);

// Every read chain takes its stored members, in order; a member of a shape
// set stays out of chains, and a shape named more than once joins only the
// first chain that names it, once.
void LinkChains(ReadDesignObjects& read);

// The group takes every stored member that the file holds.
void LinkGroup(C2DGroupShape& group, const ReadDesignObjects& read);

}  // namespace DesignFileMemberLinks
