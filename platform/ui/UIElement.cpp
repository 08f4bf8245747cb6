/*
 * Searches and prints an element tree by recursion, parent before children. Outline() starts at
 * depth 0 and hands one list down through OutlineInto, so the lines come out in document order.
 */
#include "platform/ui/UIElement.h"

#include "lang/TextCodec.h"
#include "lang/TypeInfo.h"

namespace platform {

namespace {

std::string Quoted(const std::u16string& text)
{
    std::string out = "\"";
    // Escaping byte by byte is sound in UTF-8, because no byte of a multi-byte character equals a
    // quote or backslash.
    for (char c : lang::text::EncodeUtf8(text)) {
        if (c == '"' || c == '\\')
            out += '\\';
        out += c;
    }
    return out + "\"";
}

} // namespace

const lang::TypeInfo& UIElement::StaticType()
{
    static const lang::TypeInfo& type = lang::DefineType({ .kind = lang::TypeKind::Class, .ns = std::string(lang::kPlatformRootNamespace),
                                                           .name = "UIElement", .baseType = &lang::Object::StaticType() });
    return type;
}

lang::Ref<UIElement> UIElement::Find(std::u16string_view name)
{
    // shared_from_this() requires that the element is already owned by a Ref.
    if (m_name == name)
        return std::static_pointer_cast<UIElement>(shared_from_this());
    for (const auto& child : m_children)
        if (auto found = child->Find(name))
            return found;
    return nullptr;
}

std::vector<std::string> UIElement::Outline() const
{
    std::vector<std::string> lines;
    OutlineInto(lines, 0);
    return lines;
}

void UIElement::OutlineInto(std::vector<std::string>& lines, size_t depth) const
{
    // At depth 2 a line starts with four spaces, as in `    Label "Score" text="0"`.
    std::string line(depth * 2, ' ');
    line += lang::text::EncodeUtf8(m_elementType) + " " + Quoted(m_name);
    if (!m_text.empty())
        line += " text=" + Quoted(m_text);
    lines.push_back(std::move(line));
    for (const auto& child : m_children)
        child->OutlineInto(lines, depth + 1);
}

} // namespace platform
