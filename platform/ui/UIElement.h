// One element of a UI document's built tree: its type (as the document names it, such as
// "Label" or "Button"), its name, the text it shows and its children in order. Elements are
// plain objects, not scene objects: a tree lives as long as someone holds its root. The
// stand-in draws nothing; Outline() gives the tree as text lines for tests and logs.
// Main thread only.
#pragma once

#include "lang/Object.h"
#include "lang/Ref.h"

#include <string>
#include <string_view>
#include <vector>

namespace platform {

class UIElement : public lang::Object {
    MORVANE_OBJECT_TYPE(UIElement)
public:
    UIElement(std::u16string elementType, std::u16string name, std::u16string text)
        : m_elementType(std::move(elementType)), m_name(std::move(name)), m_text(std::move(text)) {}

    const std::u16string& elementType() const { return m_elementType; }
    const std::u16string& name() const { return m_name; }
    const std::u16string& text() const { return m_text; }
    void SetText(std::u16string text) { m_text = std::move(text); }

    const std::vector<lang::Ref<UIElement>>& Children() const { return m_children; }
    void Add(lang::Ref<UIElement> child) { m_children.push_back(std::move(child)); }
    // The first element of that name, this one included, depth first in child order; null
    // when there is none.
    lang::Ref<UIElement> Find(std::u16string_view name);
    // This element and those below it: one UTF-8 line each, two spaces per level of depth,
    // `Type "name"` and, when the element shows a text, ` text="..."` (quotes and
    // backslashes escaped with a backslash).
    std::vector<std::string> Outline() const;

private:
    void OutlineInto(std::vector<std::string>& lines, size_t depth) const;

    std::u16string m_elementType;
    std::u16string m_name;
    std::u16string m_text;
    std::vector<lang::Ref<UIElement>> m_children;
};

} // namespace platform
