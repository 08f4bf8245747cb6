// The pointer-enter and pointer-exit notifications a component can take. Main thread.
#pragma once

#include "lang/Ref.h"

namespace platform {

class PointerEventData;

class IPointerEnterHandler {
public:
    virtual ~IPointerEnterHandler() = default;
    virtual void OnPointerEnter(const lang::Ref<PointerEventData>& eventData) = 0;
};

class IPointerExitHandler {
public:
    virtual ~IPointerExitHandler() = default;
    virtual void OnPointerExit(const lang::Ref<PointerEventData>& eventData) = 0;
};

} // namespace platform
