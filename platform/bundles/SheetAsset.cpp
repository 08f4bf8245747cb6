/*
 * Parses sheet text into a size and named rectangles, writes each as a short line of entry data,
 * and builds textures and sprites from that data. Sheet text and entry data go through the same
 * word splitter, count parser and rectangle check, so both accept the same numbers. The texture
 * must be built before its sprites, because each sprite's rectangle is checked again against the
 * size of the texture passed in.
 */
#include "platform/bundles/SheetAsset.h"

#include "platform/render/Sprite.h"
#include "platform/render/Texture2D.h"

#include <charconv>

namespace platform {

namespace {

// A carriage return counts as blank, so lines ending in \r\n give the same words as lines ending
// in \n.
bool IsBlank(char c) { return c == ' ' || c == '\t' || c == '\r'; }

// The words of a line, split at blanks.
std::vector<std::string_view> Words(std::string_view line)
{
    // The words are views into the caller's text and must not outlive it.
    std::vector<std::string_view> words;
    size_t i = 0;
    while (i < line.size()) {
        while (i < line.size() && IsBlank(line[i]))
            ++i;
        const size_t start = i;
        while (i < line.size() && !IsBlank(line[i]))
            ++i;
        if (i > start)
            words.push_back(line.substr(start, i - start));
    }
    return words;
}

// A decimal count without sign, in 0..kMaxSize.
bool Count(std::string_view word, int32_t& out)
{
    // Five digits reach at most 99999, so the conversion below cannot overflow int32_t. Leading
    // zeros count towards the length: "00012" is 12, but "000012" is refused.
    if (word.empty() || word.size() > 5)
        return false;
    for (char c : word)
        if (c < '0' || c > '9')
            return false;
    std::from_chars(word.data(), word.data() + word.size(), out);
    // The value is already stored in out when it is refused for being above kMaxSize, so callers
    // must go by the result.
    return out <= SheetAsset::kMaxSize;
}

// Returns false so that a bool check can report and leave in one statement; a null error just
// loses the text.
bool Fail(std::string* error, std::string what)
{
    if (error)
        *error = std::move(what);
    return false;
}

// The rectangle words of a sprite checked against the texture's size.
bool ReadRect(const std::vector<std::string_view>& w, size_t at, int32_t texW, int32_t texH, SheetSprite& s, std::string* error)
{
    // `at` is the index of the first count: 1 after a sprite's name, 0 in entry data. The word
    // count is tested first, which keeps the indexing below in range.
    if (w.size() != at + 4 || !Count(w[at], s.x) || !Count(w[at + 1], s.y) || !Count(w[at + 2], s.width) || !Count(w[at + 3], s.height))
        return Fail(error, "a sprite is a name and four counts: x y width height");
    if (s.width == 0 || s.height == 0)
        return Fail(error, "a sprite's width and height must be at least 1");
    // Each count is at most 8192, so the sums stay within int32_t. Touching the edge is allowed:
    // in a texture 64 wide, x 48 with width 16 ends at 64 and passes, while width 17 fails.
    if (s.x + s.width > texW || s.y + s.height > texH)
        return Fail(error, "the rectangle leaves the texture of " + std::to_string(texW) + " x " + std::to_string(texH));
    return true;
}

} // namespace

std::optional<Sheet> SheetAsset::ReadSheet(std::string_view text, std::string* error)
{
    Sheet sheet;
    bool sized = false;
    size_t lineNumber = 0;
    auto fail = [&](const std::string& what) -> std::optional<Sheet> {
        Fail(error, "line " + std::to_string(lineNumber) + ": " + what);
        return std::nullopt;
    };
    // With `<=`, empty text or text ending in a newline gives one last empty line, which is
    // skipped. The loop ends because start moves to one past the line's end, at most text.size() +
    // 1.
    for (size_t start = 0; start <= text.size();) {
        size_t end = text.find('\n', start);
        if (end == std::string_view::npos)
            end = text.size();
        const std::string_view line = text.substr(start, end - start);
        start = end + 1;
        ++lineNumber;
        const auto w = Words(line);
        // Skipped lines are still counted, so errors give the line's number in the text. Only a
        // first word starting with '#' makes a comment; after a sprite's counts it is an extra
        // word and fails the line.
        if (w.empty() || w[0].front() == '#')
            continue;
        if (!sized) {
            if (w.size() != 3 || w[0] != "size" || !Count(w[1], sheet.width) || !Count(w[2], sheet.height) || sheet.width == 0
                || sheet.height == 0)
                return fail("the first line must be \"size <width> <height>\", each in 1.." + std::to_string(kMaxSize));
            sized = true;
            continue;
        }
        SheetSprite s;
        s.name.assign(w[0]);
        std::string why;
        if (!ReadRect(w, 1, sheet.width, sheet.height, s, &why))
            return fail("\"" + s.name + "\": " + why);
        // Only names must differ; rectangles may overlap or be equal.
        for (const SheetSprite& known : sheet.sprites)
            if (known.name == s.name)
                return fail("\"" + s.name + "\" is named twice");
        sheet.sprites.push_back(std::move(s));
    }
    if (!sized) {
        Fail(error, "no \"size <width> <height>\" line");
        return std::nullopt;
    }
    return sheet;
}

std::string SheetAsset::TextureData(const Sheet& sheet) { return "sheet " + std::to_string(sheet.width) + " " + std::to_string(sheet.height); }

std::string SheetAsset::SpriteData(const SheetSprite& s)
{
    return std::to_string(s.x) + " " + std::to_string(s.y) + " " + std::to_string(s.width) + " " + std::to_string(s.height);
}

// Reads back what TextureData writes, such as "sheet 256 128". The first word is "sheet", not the
// "size" of the sheet text, and any other data gives null without a reason.
lang::Ref<Texture2D> SheetAsset::ReadTexture(std::u16string name, std::string_view data)
{
    const auto w = Words(data);
    int32_t width = 0, height = 0;
    if (w.size() != 3 || w[0] != "sheet" || !Count(w[1], width) || !Count(w[2], height) || width == 0 || height == 0)
        return nullptr;
    auto texture = lang::MakeRef<Texture2D>(width, height, TextureFormat::RGBA32, false, false);
    texture->SetName(std::move(name));
    return texture;
}

lang::Ref<Sprite> SheetAsset::ReadSprite(std::u16string name, std::string_view data, const lang::Ref<Texture>& texture, std::string* error)
{
    if (!texture) {
        Fail(error, "it is not a sprite of a sheet's texture");
        return nullptr;
    }
    SheetSprite s;
    // Checked against the given texture, not the sheet the data came from, so a smaller texture
    // can refuse a rectangle that ReadSheet accepted.
    if (!ReadRect(Words(data), 0, texture->width(), texture->height(), s, error))
        return nullptr;
    return lang::MakeRef<Sprite>(texture, Rect { static_cast<float>(s.x), static_cast<float>(s.y), static_cast<float>(s.width),
                                                 static_cast<float>(s.height) },
                                 std::move(name));
}

} // namespace platform
