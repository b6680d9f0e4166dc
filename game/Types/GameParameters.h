#pragma once
// The settings of the coming or running riding session. The menus fill it, the
// session build completes it, and everything in play reads it. A copy goes into
// every saved recording's header, in this field order.
#include <string>

#include "game/Types/ChallengeID.h"
#include "game/Types/ChallengeType.h"
#include "game/Types/GameEnums.h"
#include "game/Types/Location.h"
#include "game/Types/TutorialType.h"

class GameParameters {
public:
    GameParameters() = default;
    // Copies the session's choices and abilities but never the rewards of the
    // last session (stars awarded, first-time success): a recording or a
    // watched copy must not hand them out again.
    GameParameters(const GameParameters& gameParameters);
    GameParameters& operator=(const GameParameters&) = delete;

    // Plain properties: each reads or writes its field and nothing else.
    ::GameMode GameMode() const { return mGameMode; }
    void SetGameMode(::GameMode value) { mGameMode = value; }
    TutorialType Tutorial() const { return mTutorial; }
    void SetTutorial(TutorialType value) { mTutorial = value; }
    ::Location Location() const { return mLocation; }
    void SetLocation(::Location value) { mLocation = value; }
    ::WeatherTime WeatherTime() const { return mWeatherTime; }
    void SetWeatherTime(::WeatherTime value) { mWeatherTime = value; }
    ::WindDirection WindDirection() const { return mWindDirection; }
    void SetWindDirection(::WindDirection value) { mWindDirection = value; }
    ::WindSpeed WindSpeed() const { return mWindSpeed; }
    void SetWindSpeed(::WindSpeed value) { mWindSpeed = value; }
    ::ChallengeID ChallengeID() const { return mChallengeID; }
    void SetChallengeID(::ChallengeID value) { mChallengeID = value; }
    ChallengeType Challenge() const { return mChallengeType; }
    void SetChallenge(ChallengeType value) { mChallengeType = value; }
    int KiteID() const { return mKiteID; }
    void SetKiteID(int value) { mKiteID = value; }
    int KiteColorID() const { return mKiteColorID; }
    void SetKiteColorID(int value) { mKiteColorID = value; }
    int BoardID() const { return mBoardID; }
    void SetBoardID(int value) { mBoardID = value; }
    int CharacterID() const { return mCharacterID; }
    void SetCharacterID(int value) { mCharacterID = value; }
    int HarnessID() const { return mHarnessID; }
    void SetHarnessID(int value) { mHarnessID = value; }
    int ChallengeShakasAwarded() const { return mChallengeShakasAwarded; }
    void SetChallengeShakasAwarded(int value) { mChallengeShakasAwarded = value; }
    bool BoardInUse() const { return mBoardInUse; }
    void SetBoardInUse(bool value) { mBoardInUse = value; }
    bool BoardCanCarve() const { return mBoardCanCarve; }
    void SetBoardCanCarve(bool value) { mBoardCanCarve = value; }
    bool CanJump() const { return mCanJump; }
    void SetCanJump(bool value) { mCanJump = value; }
    bool CanGrab() const { return mCanGrab; }
    void SetCanGrab(bool value) { mCanGrab = value; }
    bool FirstTimeGameModeSuccess() const { return mFirstTimeGameModeSuccess; }
    void SetFirstTimeGameModeSuccess(bool value) { mFirstTimeGameModeSuccess = value; }

    // Display texts of the conditions; a value out of range logs and gives "Unknown".
    static std::string WeatherTimeDisplayText(::WeatherTime weatherTime);
    static std::string WindDirectionDisplayText(::WindDirection windDirection);
    static std::string WindSpeedDisplayText(::WindSpeed windSpeed);

private:
    ::GameMode mGameMode = ::GameMode::None;                    // mode of the session
    TutorialType mTutorial = TutorialType::None;                // the lesson (Tutorial mode)
    ::Location mLocation = ::Location::UI;                      // the location to load
    ::WeatherTime mWeatherTime = ::WeatherTime::Patchy;         // weather and time of day
    ::WindDirection mWindDirection = ::WindDirection::SE;       // wind direction
    ::WindSpeed mWindSpeed = ::WindSpeed::kt16;                 // wind speed
    ::ChallengeID mChallengeID = ::ChallengeID::ChallengeNone;  // the challenge (ChallengeMode)
    ChallengeType mChallengeType = ChallengeType::None;         // its kind, filled by the session build
    int mKiteID = 1;                                            // position in the kite list
    int mKiteColorID = 0;                                       // colour variant of the kite
    int mBoardID = 0;                                           // position in the board list
    int mCharacterID = 0;                                       // rider (nothing sets it yet)
    int mHarnessID = 0;                                         // harness (nothing sets it yet)
    int mChallengeShakasAwarded = 0;         // stars awarded by the last challenge success, until consumed
    bool mBoardInUse = false;                // the rider has a board this session
    bool mBoardCanCarve = false;             // the board can be edged
    bool mCanJump = false;                   // jumps are allowed
    bool mCanGrab = false;                   // grabs are allowed
    bool mFirstTimeGameModeSuccess = false;  // a first completion happened, until consumed
    bool mAllowBoardSettingChanges = false;  // unused; kept for the recording header's layout
    bool mAllowBarControlSettingChanges = false;  // unused; kept for the recording header's layout
};
