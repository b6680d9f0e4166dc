#pragma once
// An authored kite. Tuning scalars are 0..1 positions within the kite model's ranges; the _Display
// values only fill the selection page's stat bars.
#include "game/Types/EquipmentSettings.h"

class KiteSettings : public EquipmentSettings {
public:
    KiteSettings() { pIsKite = true; }

    const std::string& BarName() const { return pBarName; }
    const std::string& BarModelFilePath() const { return pBarModelFilePath; }
    const std::string& BarTextureFilePath() const { return pBarTextureFilePath; }
    bool KiteSchoolOnly() const { return pKiteSchoolOnly; }
    float LineLength() const { return pLineLength; }
    float PivotalTurning() const { return pPivotalTurning; }
    float Response() const { return pResponse; }
    float Drive() const { return pDrive; }
    float TurnSpeed() const { return pTurnSpeed; }
    float Kiteloop() const { return pKiteloop; }
    float Upwind() const { return pUpwind; }
    float Boost() const { return pBoost; }
    float Hangtime() const { return pHangtime; }

    std::string pBarName;           // read by nothing
    std::string pBarModelFilePath;  // the bar the rider holds and the thumb bar shows
    std::string pBarTextureFilePath;
    bool pKiteSchoolOnly = false;  // never offered on the kite page
    float pLineLength = 20.0f;     // m
    float pPivotalTurning = 0.5f;  // read by nothing
    float pResponse = 0.5f;        // angular acceleration range
    float pDrive = 0.5f;           // drive speed ranges
    float pTurnSpeed = 0.5f;       // angular velocity ranges
    float pTurnSpeed_Display = 0.5f;
    float pKiteloop = 0.5f;  // overspeed ranges and the jump's kite-loop pull
    float pKiteloop_Display = 0.5f;
    float pUpwind = 0.5f;  // averaged with the board's for upwind limits and drag
    float pUpwind_Display = 0.5f;
    float pBoost = 0.5f;  // boost rating the kite model keeps
    float pBoost_Display = 0.5f;
    float pHangtime = 0.5f;  // hang-time rating the kite model keeps
    float pHangtime_Display = 0.5f;
};
