// "UIDocumentAsset" assets of the bundle container: a UI document, the description of an
// element tree, written as a JSON object tree of our own (docs/BUNDLES.md has the form). The
// asset is read when the bundle loads it; CloneTree builds a new element tree from it each
// time and the asset records every tree it built, in order, as a real engine would show them.
// Read answers nothing, with the reason, for a text that is not a document; the bundle then
// logs an error and leaves the asset plain, so no typed load of a document returns it.
// Main thread only; ReadForm is pure and may run on any thread.
#pragma once

#include "platform/bundles/BundleAsset.h"
#include "platform/ui/UIElement.h"

#include <optional>
#include <string>
#include <string_view>
#include <vector>

namespace platform {

// One element as the document describes it.
struct UIDocumentNode {
    std::u16string type;
    std::u16string name;
    std::u16string text;
    std::vector<UIDocumentNode> children;
};

class UIDocumentAsset : public BundleAsset {
    MORVANE_OBJECT_TYPE(UIDocumentAsset)
public:
    // Elements nest at most this deep (the root is at depth 1).
    static constexpr int kMaxDepth = 64;

    UIDocumentAsset(std::u16string name, std::vector<uint8_t> bytes, UIDocumentNode root)
        : BundleAsset(std::move(name), "UIDocumentAsset", std::move(bytes)), m_root(std::move(root)) {}

    // The document of the text; nothing (and the reason, naming the element) when it is not one.
    static std::optional<UIDocumentNode> ReadForm(std::string_view json, std::string* error = nullptr);
    // The asset of an entry's bytes; null (and the reason) when they are not a document.
    static lang::Ref<UIDocumentAsset> Read(std::u16string name, std::vector<uint8_t> bytes, std::string* error = nullptr);

    const UIDocumentNode& Root() const { return m_root; }
    // A new tree of the document's elements, recorded among the built trees.
    lang::Ref<UIElement> CloneTree();
    const std::vector<lang::Ref<UIElement>>& BuiltTrees() const { return m_built; }

private:
    UIDocumentNode m_root;
    std::vector<lang::Ref<UIElement>> m_built;
};

} // namespace platform
