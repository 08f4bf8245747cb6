// The replaceable event object of a UI widget: an ordered list of listeners that the widget
// calls when it raises the event. A widget holds one event object per event it raises; setting
// another one drops the former object together with its listeners. A listener that fails is
// logged as an exception and the next listener still runs. Main thread only.
#pragma once

#include "lang/Object.h"
#include "platform/Log.h"

#include <functional>
#include <memory>
#include <vector>

namespace platform {

// The descriptor every widget event object shares.
class WidgetEventBase : public lang::Object {
    MORVANE_OBJECT_TYPE(WidgetEventBase)
};

template <class... Args>
class WidgetEvent final : public WidgetEventBase {
public:
    using Listener = std::function<void(Args...)>;

    // The list is copied on change, not on raise: raising an event allocates nothing.
    void AddListener(Listener listener)
    {
        auto listeners = std::make_shared<std::vector<Listener>>(*m_listeners);
        listeners->push_back(std::move(listener));
        m_listeners = std::move(listeners);
    }
    void RemoveAllListeners() { m_listeners = std::make_shared<const std::vector<Listener>>(); }
    int32_t ListenerCount() const { return static_cast<int32_t>(m_listeners->size()); }

    // Calls every listener in order; a listener added meanwhile waits for the next raise.
    void Invoke(Args... args) const
    {
        const std::shared_ptr<const std::vector<Listener>> listeners = m_listeners;
        for (const Listener& listener : *listeners) {
            try {
                listener(args...);
            } catch (...) {
                Debug::LogException(lang::CurrentExceptionObject());
            }
        }
    }

private:
    std::shared_ptr<const std::vector<Listener>> m_listeners = std::make_shared<const std::vector<Listener>>();
};

} // namespace platform
