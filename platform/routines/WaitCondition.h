// An object a routine can wait on with WaitFor: the routine goes on in the first frame in
// which KeepWaiting() answers false. Requests and downloads implement it. Main thread only.
#pragma once

#include "lang/Object.h"

namespace platform {

class WaitCondition : public lang::Object {
public:
    virtual bool KeepWaiting() = 0;
};

} // namespace platform
