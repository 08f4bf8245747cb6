// The base of every object kept in the base library's hash lists: a name that may be null,
// its name hash (5381 for no name), a name-change callback and two update hooks that do
// nothing here. ITHashListObject is what a hash list holds.
// Not synchronised: one thread at a time.
#pragma once

#include "baselib/NameHash.h"
#include "lang/Object.h"

#include <functional>
#include <optional>
#include <string>

namespace baselib {

class ITHashListObject : public lang::Object {
    MORVANE_OBJECT_TYPE(ITHashListObject)
public:
    virtual std::optional<std::u16string> Name() const = 0;
    virtual uint32_t HashId() const = 0;
    virtual void Dispose() = 0;
};

class THashListObject : public ITHashListObject {
    MORVANE_OBJECT_TYPE(THashListObject)
public:
    using NameChange = std::function<void(THashListObject& object, uint32_t oldHash, uint32_t newHash)>;

    THashListObject() = default;
    // Sets the name through the virtual setter when it is neither null nor empty.
    explicit THashListObject(std::optional<std::u16string> name);

    std::optional<std::u16string> Name() const override { return _getName(); }
    void Name(std::optional<std::u16string> value) { _setName(std::move(value)); }
    virtual std::optional<std::u16string> _getName() const { return m_name; }
    // Nothing when the value equals the current name; else stores it and its hash, calling
    // onNameChange (when set) between the two.
    virtual void _setName(std::optional<std::u16string> value);
    uint32_t HashId() const override { return m_hashid; }
    // Clears onNameChange, marks the object disposed and sets the name to null.
    void Dispose() override;
    virtual void OnResourceFileUpdated(const std::u16string& filename) { (void)filename; }
    virtual void OnResourceObjectUpdated(const lang::Ref<lang::Object>& obj, const std::u16string& filename)
    {
        (void)obj;
        (void)filename;
    }

    bool isDiposed() const { return m_isDiposed; }
    NameChange onNameChange;

private:
    std::optional<std::u16string> m_name;
    uint32_t m_hashid = kEmptyNameHash;
    bool m_isDiposed = false;
};

// A named signed 32-bit value.
class THashIntVar : public THashListObject {
    MORVANE_OBJECT_TYPE(THashIntVar)
public:
    THashIntVar(std::optional<std::u16string> name, int32_t v) : THashListObject(std::move(name)), value(v) {}
    int32_t value;
};

} // namespace baselib
