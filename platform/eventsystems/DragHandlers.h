// The drag notifications of the pointer event system: a component that implements one of these
// receives it when a drag begins on, moves over or ends on its scene object (ExecuteEvents).
#pragma once

#include "lang/Ref.h"

namespace platform {

class PointerEventData;

class IBeginDragHandler {
public:
    virtual ~IBeginDragHandler() = default;
    virtual void OnBeginDrag(const lang::Ref<PointerEventData>& eventData) = 0;
};

class IDragHandler {
public:
    virtual ~IDragHandler() = default;
    virtual void OnDrag(const lang::Ref<PointerEventData>& eventData) = 0;
};

class IEndDragHandler {
public:
    virtual ~IEndDragHandler() = default;
    virtual void OnEndDrag(const lang::Ref<PointerEventData>& eventData) = 0;
};

} // namespace platform
