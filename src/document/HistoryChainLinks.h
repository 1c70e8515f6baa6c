#pragma once

#include "objects/HistoryRecord.h"

class CDesignScene;

// A plan shape the history takes out of the scene leaves the chain it
// belongs to, when that chain stands in the scene; the payload keeps what
// brings it back. A shape whose chain left the scene with it stays in it.
// An emptied chain leaves the scene into the payload's keeping.
void LeaveChainThroughHistory(CDesignScene& scene, CDesignObject& object, HistoryPayload& link);
// The shape comes back to the place it left, its chain with it when the
// chain had gone; the payload is emptied.
void RejoinChainThroughHistory(CDesignScene& scene, CDesignObject& object, HistoryPayload& link);
