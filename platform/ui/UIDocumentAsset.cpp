/*
 * Turns JSON text into a checked node tree and, on request, into element trees. ReadNode validates
 * while it descends and throws at the first error, which ReadForm converts into an empty result
 * with a message. CloneTree works from the stored nodes, so the JSON is not parsed again.
 */
#include "platform/ui/UIDocumentAsset.h"

#include "lang/TextCodec.h"
#include "lang/TypeInfo.h"

#include <nlohmann/json.hpp>

#include <stdexcept>

namespace platform {

using Json = nlohmann::json;

namespace {

// A type of its own lets ReadForm pass these messages on unchanged, while parser errors get a
// prefix.
struct DocumentError : std::runtime_error {
    using std::runtime_error::runtime_error;
};

// Where an element stands: "the root", then "child 2 of the root" and so on (counting from 1).
std::string Where(const std::string& parent, size_t index)
{
    return parent.empty() ? "the root element" : "child " + std::to_string(index + 1) + " of " + parent;
}

// The fallback covers a missing key. A present value that is not a string throws, null included,
// and an empty string is returned as it is.
std::u16string Text(const Json& element, const char* key, const std::string& where, std::u16string fallback)
{
    const auto at = element.find(key);
    if (at == element.end())
        return fallback;
    if (!at->is_string())
        throw DocumentError(where + ": \"" + key + "\" must be a text");
    return lang::text::DecodeUtf8Lossy(at->get_ref<const std::string&>());
}

UIDocumentNode ReadNode(const Json& element, const std::string& where, int depth)
{
    // Checked before descending, which bounds the recursion: an element at depth 64 is accepted,
    // its child at 65 is refused.
    if (depth > UIDocumentAsset::kMaxDepth)
        throw DocumentError(where + " is nested more than " + std::to_string(UIDocumentAsset::kMaxDepth) + " deep");
    if (!element.is_object())
        throw DocumentError(where + " must be an object");
    // Refusing unknown keys reports a misspelt "children" instead of silently losing the subtree.
    for (const auto& [key, value] : element.items())
        if (key != "type" && key != "name" && key != "text" && key != "children")
            throw DocumentError(where + " has the unknown key \"" + key + "\"");
    UIDocumentNode node;
    node.type = Text(element, "type", where, u"Element");
    if (node.type.empty())
        throw DocumentError(where + ": \"type\" must not be empty");
    node.name = Text(element, "name", where, u"");
    node.text = Text(element, "text", where, u"");
    // Errors further down carry the name too: the second child of a root named "Menu" is reported
    // as child 2 of the root element ("Menu").
    const std::string self = node.name.empty() ? where : where + " (\"" + lang::text::EncodeUtf8(node.name) + "\")";
    if (const auto children = element.find("children"); children != element.end()) {
        if (!children->is_array())
            throw DocumentError(self + ": \"children\" must be a list");
        for (size_t i = 0; i < children->size(); ++i)
            node.children.push_back(ReadNode((*children)[i], Where(self, i), depth + 1));
    }
    return node;
}

lang::Ref<UIElement> Build(const UIDocumentNode& node)
{
    auto element = lang::MakeRef<UIElement>(node.type, node.name, node.text);
    for (const auto& child : node.children)
        element->Add(Build(child));
    return element;
}

} // namespace

const lang::TypeInfo& UIDocumentAsset::StaticType()
{
    static const lang::TypeInfo& type = lang::DefineType({ .kind = lang::TypeKind::Class, .ns = std::string(lang::kPlatformRootNamespace),
                                                           .name = "UIDocumentAsset", .baseType = &BundleAsset::StaticType() });
    return type;
}

std::optional<UIDocumentNode> UIDocumentAsset::ReadForm(std::string_view json, std::string* error)
{
    // The error text is written on failure alone. Exceptions of other kinds, such as a failed
    // allocation, pass through to the caller.
    try {
        return ReadNode(Json::parse(json), Where("", 0), 1);
    } catch (const Json::exception& e) {
        if (error)
            *error = std::string("not a JSON document: ") + e.what();
    } catch (const DocumentError& e) {
        if (error)
            *error = e.what();
    }
    return std::nullopt;
}

lang::Ref<UIDocumentAsset> UIDocumentAsset::Read(std::u16string name, std::vector<uint8_t> bytes, std::string* error)
{
    // The view borrows the bytes, but the nodes own their decoded text, so the bytes can be moved
    // into the asset afterwards.
    auto root = ReadForm(std::string_view(reinterpret_cast<const char*>(bytes.data()), bytes.size()), error);
    if (!root)
        return nullptr;
    return lang::MakeRef<UIDocumentAsset>(std::move(name), std::move(bytes), std::move(*root));
}

lang::Ref<UIElement> UIDocumentAsset::CloneTree()
{
    auto tree = Build(m_root);
    // The asset shares ownership, so a tree outlives the caller's reference, and later changes to
    // it show in BuiltTrees().
    m_built.push_back(tree);
    return tree;
}

} // namespace platform
