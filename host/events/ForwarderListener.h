// The listener a forwarder puts on a widget's event: it holds the forwarder weakly and calls
// nothing once the forwarder is gone or destroyed, so a removed forwarder leaves no live
// subscription behind on the event object it installed.
#pragma once

#include "lang/Ref.h"

#include <functional>

namespace host {

template <class... Args, class Forwarder, class Handler>
std::function<void(Args...)> ForwarderListener(const lang::Ref<Forwarder>& forwarder, Handler handler)
{
    lang::WeakRef<Forwarder> weak = forwarder;
    return [weak, handler](Args... args) {
        lang::Ref<Forwarder> self = weak.lock();
        if (!self || self->IsDestroyed())
            return;
        handler(*self, args...);
    };
}

} // namespace host
