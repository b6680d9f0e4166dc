/*
 * Turns the authored JSON equipment lists into records and checks the numbers on the way in. The
 * list loaders go through LoadList, and the ReadJson overloads fill one record each: ReadEquipment
 * takes the fields shared by the four kinds, then kites and boards add their own. A bad rating or
 * line length is logged and replaced while the rest of the record is kept. EquipmentIndex fits an
 * id to the length of such a list.
 */
#include "game/Shared/EquipmentLoader.h"

#include <cmath>
#include <string>

#include "engine/core/Log.h"
#include "engine/resources/Json.h"

namespace {

constexpr eng::json::EnumName<Brand> cBrandNames[] = {
    {"Test", Brand::Test}, {"Skua", Brand::Skua}, {"Marram", Brand::Marram}, {"Petrel", Brand::Petrel}};

// The log texts in GetRating and in the kite reader spell out 0.5 and 20 m, so a change here needs
// the same change there.
constexpr float cDefaultRating = 0.5f;
constexpr float cDefaultLineLength = 20.0f;  // m

int HexDigit(char c) {
    if (c >= '0' && c <= '9') return c - '0';
    if (c >= 'a' && c <= 'f') return c - 'a' + 10;
    if (c >= 'A' && c <= 'F') return c - 'A' + 10;
    return -1;
}

// "#RRGGBB" or "#RRGGBBAA".
bool ParseColor(const std::string& text, eng::Color& out) {
    if ((text.size() != 7 && text.size() != 9) || text[0] != '#') return false;
    // Alpha starts at 255, so the short form without it comes out opaque.
    uint8_t bytes[4] = {0, 0, 0, 255};
    // Each step takes two digits after the '#': "#1A80FF" runs with i = 0, 2 and 4 and gives 26,
    // 128 and 255. At i = 6 the test 7 < 7 ends the loop before it reads past the text.
    for (size_t i = 0; i + 1 < text.size(); i += 2) {
        const int hi = HexDigit(text[i + 1]);
        const int lo = HexDigit(text[i + 2]);
        if (hi < 0 || lo < 0) return false;
        bytes[i / 2] = static_cast<uint8_t>(hi * 16 + lo);
    }
    out = eng::Color::FromBytes(bytes[0], bytes[1], bytes[2], bytes[3]);
    return true;
}

// A 0..1 rating; a value outside is clamped, one that is not a number takes the default.
void GetRating(const nlohmann::json& j, std::string_view field, float& out) {
    float value = out;
    if (!eng::json::Get(j, field, value)) return;
    // Must come before the range test: NaN compares false with both limits and would pass as in
    // range. Infinity also ends here and becomes 0.5, while 1.3 is clamped to 1.
    if (!std::isfinite(value)) {
        eng::log::Error("ui", "Equipment rating is not a number - using 0.5");
        value = cDefaultRating;
    } else if (value < 0.0f || value > 1.0f) {
        eng::log::Error("ui", "Equipment rating outside 0 to 1 - clamped");
        value = value < 0.0f ? 0.0f : 1.0f;
    }
    out = value;
}

void ReadEquipment(const nlohmann::json& j, EquipmentSettings& r) {
    eng::json::GetEnum(j, "pBrand", r.pBrand, cBrandNames, Brand::Test);
    eng::json::Get(j, "pName", r.pName);
    eng::json::Get(j, "pNameSprite", r.pNameSprite);
    eng::json::Get(j, "pModelFilePath", r.pModelFilePath);
    eng::json::Get(j, "pTextureFilePath", r.pTextureFilePath);
    eng::json::Get(j, "pHiResModelFilePath", r.pHiResModelFilePath);
    eng::json::Get(j, "pHiResTextureFilePath", r.pHiResTextureFilePath);
    std::vector<std::string> colors;
    if (eng::json::Get(j, "pColorVariants", colors)) {
        // Authored colours replace the record's own list instead of adding to it. A bad entry
        // leaves no gap, so later colours move down one index, and the list stays empty if none
        // parses.
        r.pColorVariants.clear();
        for (const std::string& text : colors) {
            eng::Color c;
            if (ParseColor(text, c)) {
                r.pColorVariants.push_back(c);
            } else {
                eng::log::Error("ui", "Equipment colour is not #RRGGBB - skipped");
            }
        }
    }
}

template <class T>
std::vector<T> LoadList(std::string_view path) {
    return eng::json::LoadRecords<T>(path, "records");
}

}  // namespace

void ReadJson(const nlohmann::json& j, KiteSettings& r) {
    ReadEquipment(j, r);
    r.pIsKite = true;
    eng::json::Get(j, "pBarName", r.pBarName);
    eng::json::Get(j, "pBarModelFilePath", r.pBarModelFilePath);
    eng::json::Get(j, "pBarTextureFilePath", r.pBarTextureFilePath);
    eng::json::Get(j, "pKiteSchoolOnly", r.pKiteSchoolOnly);
    // Get has already written the field, so a bad length must be overwritten. The test is negated
    // so that NaN fails it too; 5 and 40 pass, 45 becomes 20.
    if (eng::json::Get(j, "pLineLength", r.pLineLength) &&
        !(r.pLineLength >= cMinKiteLineLength && r.pLineLength <= cMaxKiteLineLength)) {
        eng::log::Error("ui", "Kite line length out of range - using 20 m");
        r.pLineLength = cDefaultLineLength;
    }
    GetRating(j, "pPivotalTurning", r.pPivotalTurning);
    GetRating(j, "pResponse", r.pResponse);
    GetRating(j, "pDrive", r.pDrive);
    GetRating(j, "pTurnSpeed", r.pTurnSpeed);
    GetRating(j, "pTurnSpeed_Display", r.pTurnSpeed_Display);
    GetRating(j, "pKiteloop", r.pKiteloop);
    GetRating(j, "pKiteloop_Display", r.pKiteloop_Display);
    GetRating(j, "pUpwind", r.pUpwind);
    GetRating(j, "pUpwind_Display", r.pUpwind_Display);
    GetRating(j, "pBoost", r.pBoost);
    GetRating(j, "pBoost_Display", r.pBoost_Display);
    GetRating(j, "pHangtime", r.pHangtime);
    GetRating(j, "pHangtime_Display", r.pHangtime_Display);
}

void ReadJson(const nlohmann::json& j, BoardSettings& r) {
    ReadEquipment(j, r);
    GetRating(j, "pSpeed", r.pSpeed);
    GetRating(j, "pSpeed_Display", r.pSpeed_Display);
    GetRating(j, "pGrip", r.pGrip);
    GetRating(j, "pGrip_Display", r.pGrip_Display);
    GetRating(j, "pUpwind", r.pUpwind);
    GetRating(j, "pUpwind_Display", r.pUpwind_Display);
    GetRating(j, "pPop", r.pPop);
    GetRating(j, "pPop_Display", r.pPop_Display);
}

void ReadJson(const nlohmann::json& j, CharacterSettings& r) {
    ReadEquipment(j, r);
}
void ReadJson(const nlohmann::json& j, HarnessSettings& r) {
    ReadEquipment(j, r);
}

std::vector<KiteSettings> LoadKites(std::string_view path) {
    return LoadList<KiteSettings>(path);
}
std::vector<BoardSettings> LoadBoards(std::string_view path) {
    return LoadList<BoardSettings>(path);
}
std::vector<CharacterSettings> LoadRiders(std::string_view path) {
    return LoadList<CharacterSettings>(path);
}
std::vector<HarnessSettings> LoadHarnesses(std::string_view path) {
    return LoadList<HarnessSettings>(path);
}

int EquipmentIndex(int count, int id, std::string_view outOfRangeText) {
    // With four records, id 3 is kept and id 4 gives 0; with none, no id can pass and the result
    // is -1.
    if (id >= 0 && id < count) return id;
    eng::log::Error("ui", outOfRangeText);
    return count > 0 ? 0 : -1;
}
