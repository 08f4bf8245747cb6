// A typed read of a text by its two routes, the stream over the text and the object model's node,
// each answered as the record written back, "nothing", or "failed: " and the failure's message:
// the world-file tests compare the two answers.
#pragma once

#include "worldfiles/files/VellFileUtilities.h"
#include "worldfiles/json/JsonNode.h"
#include "tests/worldfiles/ThrownMessage.h"

#include <string>

namespace worldfiles_tests {

template <class T>
std::string ReadByText(const std::string& text)
{
    using V = worldfiles::VellFileUtilities;
    std::string result;
    const std::string m = Message([&] {
        const auto value = V::DeserializeObject<T>(text);
        result = value ? V::SerializeObject(*value) : "nothing";
    });
    return m == "(no failure)" ? result : "failed: " + m;
}

template <class T>
std::string ReadByNode(const std::string& text)
{
    using V = worldfiles::VellFileUtilities;
    std::string result;
    const std::string m = Message([&] {
        const auto value = V::DeserializeNode<T>(worldfiles::JsonNode::Parse(text));
        result = value ? V::SerializeObject(*value) : "nothing";
    });
    return m == "(no failure)" ? result : "failed: " + m;
}

} // namespace worldfiles_tests
