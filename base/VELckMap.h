#pragma once
// A VEMap that carries the VELocker guarding it. The map never locks by
// itself: users hold the lock (normally through a VEAutoLocker) around each
// group of operations that must look atomic to other threads. On destruction
// the lock part goes first, then the map part.
#include "base/VELocker.h"
#include "base/VEMap.h"

template <class KEY, class ARG_KEY, class VALUE, class ARG_VALUE>
class VELckMap : public VEMap<KEY, ARG_KEY, VALUE, ARG_VALUE>, public VELocker {
public:
    VELckMap() {}
    virtual ~VELckMap() {}
};
