#pragma once
// A VEList that carries the VELocker guarding it. The list never locks by
// itself: users hold the lock (normally through a VEAutoLocker) around each
// group of operations that must look atomic to other threads. On destruction
// the lock part goes first, then the list part.
#include "base/VELocker.h"
#include "base/VEList.h"

template <class TYPE, class ARG_TYPE = const TYPE&>
class VELckList : public VEList<TYPE, ARG_TYPE>, public VELocker {
public:
    VELckList() {}
    virtual ~VELckList() {}
};
