// Sequence and component helpers of the world code. Sequences are any C++ ranges (vectors,
// spans, lists' items); the random choices use the platform's shared generator (integers
// with the upper end excluded, floats with both ends included). Failures are the language's:
// InvalidOperationException for Only/OnlyOrDefault, ArgumentException for SelectRandom,
// ArgumentNullException for Append, ArgumentOutOfRangeException for a weighted index of -1.
// Main thread (the generator is shared).
#pragma once

#include "lang/Box.h"
#include "lang/Cast.h"
#include "lang/Exception.h"
#include "lang/List.h"
#include "platform/math/Random.h"
#include "platform/scene/GameObject.h"

#include <iterator>
#include <typeinfo>
#include <ranges>
#include <string>
#include <type_traits>
#include <vector>

namespace worldfiles {

class EnumerableExtensions {
public:
    template <std::ranges::input_range R>
    static bool IsEmpty(R&& self)
    {
        return std::ranges::begin(self) == std::ranges::end(self);
    }

    template <std::ranges::input_range R>
    static auto Only(R&& self)
    {
        auto it = std::ranges::begin(self);
        if (it == std::ranges::end(self))
            lang::Throw<lang::InvalidOperationException>(u"Zero elements found in Only call");
        auto value = *it;
        if (++it != std::ranges::end(self))
            lang::Throw<lang::InvalidOperationException>(u"Multiple elements found in Only call");
        return value;
    }

    template <std::ranges::input_range R>
    static auto OnlyOrDefault(R&& self)
    {
        using T = std::ranges::range_value_t<R>;
        auto it = std::ranges::begin(self);
        if (it == std::ranges::end(self))
            return T {};
        T value = *it;
        if (++it != std::ranges::end(self))
            lang::Throw<lang::InvalidOperationException>(u"Multiple elements found in OnlyOrDefault call");
        return value;
    }

    template <std::ranges::input_range R, class P>
    static int32_t IndexWhere(R&& self, P&& predicate)
    {
        int32_t i = 0;
        for (auto&& item : self) {
            if (predicate(item))
                return i;
            ++i;
        }
        return -1;
    }

    template <std::ranges::random_access_range R, class P>
    static int32_t LastIndexWhere(R&& self, P&& predicate)
    {
        for (auto i = static_cast<int32_t>(std::ranges::size(self)) - 1; i >= 0; --i)
            if (predicate(self[static_cast<size_t>(i)]))
                return i;
        return -1;
    }

    // All elements in order as objects (values boxed).
    template <std::ranges::input_range R>
    static lang::Ref<lang::List<lang::Ref<lang::Object>>> ToArrayList(R&& self)
    {
        auto list = lang::MakeRef<lang::List<lang::Ref<lang::Object>>>();
        for (auto&& item : self) {
            using T = std::remove_cvref_t<decltype(item)>;
            if constexpr (std::is_convertible_v<T, lang::Ref<lang::Object>>)
                list->Add(item);
            else
                list->Add(lang::BoxValue<T>(item));
        }
        return list;
    }

    // "nothing"; the only item; else "a, b, and c".
    template <std::ranges::input_range R>
    static std::u16string ToSentenceFragment(R&& self)
    {
        std::vector<std::u16string> items;
        for (auto&& item : self)
            items.emplace_back(item);
        if (items.empty())
            return u"nothing";
        if (items.size() == 1)
            return items[0];
        std::u16string out;
        for (size_t i = 0; i < items.size(); ++i) {
            if (i > 0)
                out += i + 1 == items.size() ? u", and " : u", ";
            out += items[i];
        }
        return out;
    }

    // A new array of the first's elements then the second's.
    template <class T>
    static std::vector<T> Append(const std::vector<T>& self, const std::vector<T>* appended)
    {
        if (!appended)
            lang::Throw<lang::ArgumentNullException>(u"The appended object cannot be null");
        std::vector<T> out(self);
        out.insert(out.end(), appended->begin(), appended->end());
        return out;
    }

    template <class T>
    static void Shuffle(std::vector<T>& self)
    {
        const auto count = static_cast<int32_t>(self.size());
        for (int32_t i = 0; i < count - 1; ++i) {
            const int32_t j = platform::Random::Range(i, count);
            if (j != i)
                std::swap(self[static_cast<size_t>(i)], self[static_cast<size_t>(j)]);
        }
    }

    template <std::ranges::random_access_range R>
    static auto SelectRandom(R&& self)
    {
        const auto count = static_cast<int32_t>(std::ranges::size(self));
        if (count == 0)
            lang::Throw<lang::ArgumentException>(u"No elements (Parameter 'self')");
        return self[static_cast<size_t>(platform::Random::Range(0, count))];
    }

    template <std::ranges::random_access_range R>
    static auto SelectRandomOrDefault(R&& self)
    {
        using T = std::ranges::range_value_t<R>;
        if (std::ranges::size(self) == 0)
            return T {};
        return SelectRandom(self);
    }

    // -1 when the weights sum to 0 or less (or there are none).
    template <std::ranges::input_range R>
    static int32_t SelectRandomIndexWeighted(R&& weights)
    {
        float sum = 0.0f;
        int32_t count = 0;
        for (float w : weights) {
            sum += w;
            ++count;
        }
        if (!(sum > 0.0f))
            return -1;
        float r = platform::Random::Range(0.0f, sum);
        int32_t i = 0;
        for (float w : weights) {
            r -= w;
            if (r < 0.0f)
                return i;
            ++i;
        }
        return count - 1;
    }

    template <std::ranges::input_range R, class W>
    static int32_t SelectRandomIndexWeighted(R&& self, W&& weight)
    {
        std::vector<float> weights;
        for (auto&& item : self)
            weights.push_back(static_cast<float>(weight(item)));
        return SelectRandomIndexWeighted(weights);
    }

    template <std::ranges::random_access_range R, class W>
    static auto SelectRandomWeighted(R&& self, W&& weight)
    {
        const int32_t index = SelectRandomIndexWeighted(self, weight);
        if (index < 0 || static_cast<size_t>(index) >= std::ranges::size(self))
            lang::Throw<lang::ArgumentOutOfRangeException>(u"Index was out of range. Must be non-negative and less than the size of the collection.");
        return self[static_cast<size_t>(index)];
    }

    template <std::ranges::random_access_range R, class W>
    static auto SelectRandomWeightedOrDefault(R&& self, W&& weight)
    {
        using T = std::ranges::range_value_t<R>;
        const int32_t index = SelectRandomIndexWeighted(self, weight);
        if (index < 0 || static_cast<size_t>(index) >= std::ranges::size(self))
            return T {};
        return self[static_cast<size_t>(index)];
    }

    // Copies into `component` the fields that exactly its run-time type declares, from `other`
    // (values copied, references shared); none when the two run-time types differ or the
    // component is not a T. Each component type names its declared fields once with
    // MORVANE_DECLARED_FIELDS. Null arguments raise NullReferenceException.
    template <class T>
    static lang::Ref<T> GetCopyOf(const lang::Ref<platform::Component>& component, const lang::Ref<platform::Component>& other)
    {
        platform::Component& target = lang::deref(component);
        const platform::Component& source = lang::deref(other);
        // The exact dynamic types: a subclass without a descriptor of its own still differs.
        if (typeid(target) != typeid(source))
            return nullptr;
        target.CopyDeclaredFieldsFrom(source);
        return std::dynamic_pointer_cast<T>(component);
    }

    // Adds a new T to the object and copies `toCopy` into it.
    template <class T>
    static lang::Ref<T> AddComponent(const lang::Ref<platform::GameObject>& go, const lang::Ref<T>& toCopy)
    {
        lang::Ref<T> added = lang::deref(go).AddComponent<T>();
        return GetCopyOf<T>(added, toCopy);
    }
};

} // namespace worldfiles
