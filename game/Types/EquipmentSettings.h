#pragma once
// Base of the authored equipment records (kites, boards, harnesses, riders). Plain data; nothing
// writes a record after start-up except its id.
#include <string>
#include <vector>

#include "engine/math/Color.h"
#include "game/Types/Brand.h"

class EquipmentSettings {
public:
    int ID() const { return mID; }
    void SetID(int id) { mID = id; }
    bool IsKite() const { return pIsKite; }
    const std::string& Name() const { return pName; }
    const std::string& NameLogo() const { return pNameSprite; }
    const std::vector<eng::Color>& ColorVariants() const { return pColorVariants; }
    const std::string& ModelFilePath() const { return pModelFilePath; }
    const std::string& TextureFilePath() const { return pTextureFilePath; }
    const std::string& HiResModelFilePath() const { return pHiResModelFilePath; }
    const std::string& HiResTextureFilePath() const { return pHiResTextureFilePath; }
    // "Test", the brand's own name, or "Unknown" for a value outside the enumeration.
    std::string BrandName() const;

    int mID = 0;  // position in its manager's list, set at start-up
    Brand pBrand = Brand::Test;
    std::string pName;                       // display name
    std::string pNameSprite;                 // resource path of the name artwork on the selection page
    std::string pModelFilePath;              // in-game model template
    std::string pTextureFilePath;            // in-game texture; for kites the stem before colour and size
    std::string pHiResModelFilePath;         // selection-page model
    std::string pHiResTextureFilePath;       // selection-page texture stem
    std::vector<eng::Color> pColorVariants;  // colour id = index; fewer than two: no colour choice
    bool pIsKite = false;
};
