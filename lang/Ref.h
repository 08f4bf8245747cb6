// Reference ownership for every object of the language layer.
// Objects are shared; back-references use std::weak_ptr. Any thread may hold a Ref,
// but the objects themselves are not synchronised unless their header says so.
#pragma once

#include <memory>
#include <utility>

namespace lang {

template <class T>
using Ref = std::shared_ptr<T>;

template <class T>
using WeakRef = std::weak_ptr<T>;

template <class T, class... Args>
Ref<T> MakeRef(Args&&... args)
{
    return std::make_shared<T>(std::forward<Args>(args)...);
}

} // namespace lang
