// The UI widget that shows a line of text in a colour. The stand-in draws nothing; it keeps
// the text and colour and counts text assignments, for tests. Main thread only.
#pragma once

#include "platform/math/Color.h"
#include "platform/scene/Behaviour.h"

#include <cstdint>
#include <string>

namespace platform {

class Text final : public Behaviour {
    MORVANE_OBJECT_TYPE(Text)
    MORVANE_DECLARED_FIELDS(Text, m_text, m_color, m_fontSize)
public:
    Text() = default;
    Text(const Text& other) = default;
    MORVANE_COMPONENT_CLONE(Text)
    const std::u16string& text() const { return m_text; }
    void SetText(std::u16string text)
    {
        ++m_changes;
        m_text = std::move(text);
    }
    Color color() const { return m_color; }
    void SetColor(Color color) { m_color = color; }
    int32_t fontSize() const { return m_fontSize; }
    void SetFontSize(int32_t size) { m_fontSize = size; }
    // How many times a text was set.
    int32_t TextChanges() const { return m_changes; }

protected:
    // Lists the text with the event system's raycast graphics.
    void OnAttached() override;

private:
    std::u16string m_text;
    Color m_color { 0.196f, 0.196f, 0.196f, 1.0f };
    int32_t m_changes = 0;
    int32_t m_fontSize = 14;
};

} // namespace platform
