/*
 * Maps the game's enumerations and a few numbers to display text. Each enumeration has a switch
 * whose cases return either a translated term, fetched through Term, or a fixed English text. A
 * value without a text of its own leaves the switch and meets the fallback after it, so callers
 * get a printable string in any case. The functions keep no state and can be called in any order.
 */
#include "game/Shared/CommonStrings.h"

#include <cmath>

#include "engine/core/TextFormat.h"
#include "engine/loc/Localization.h"

namespace {
// The translation is asked for at each call and not kept here, so a caller that holds on to the
// string has to ask again after a change of language.
std::string Term(const char* key) {
    return eng::Localization::Translate(key);
}
}  // namespace

// The switch has no default on purpose of checking: compilers that warn about unhandled
// enumerators can then point at a kind added without a title. None leaves by its break and shares
// the fallback with values outside the enumeration.
std::string CommonStrings::StringForChallengeType(ChallengeType challengeType) {
    switch (challengeType) {
        case ChallengeType::DownwindBlitz:
            return Term("ChallengeMode/DownwindBlitzTitle");
        case ChallengeType::CompZone:
            return Term("ChallengeMode/CompetitionZoneTitle");
        case ChallengeType::TimeTrial:
            return Term("ChallengeMode/TimeTrialTitle");
        case ChallengeType::TokenCollector:
            return "TOKEN COLLECTOR";
        case ChallengeType::PhotoShoot:
            return "PHOTO SHOOT";
        case ChallengeType::PerfectRun:
            return "PERFECT RUN";
        case ChallengeType::OnDemand:
            return Term("ChallengeMode/OnDemandTitle");
        case ChallengeType::None:
            break;
    }
    return "CHALLENGE UNKNOWN";
}

// Goes by the same kinds as StringForChallengeType, so a new kind needs a case in both. The
// fallback is the same text as for the title.
std::string CommonStrings::StringForChallengeRules(ChallengeType challengeType) {
    switch (challengeType) {
        case ChallengeType::DownwindBlitz:
            return Term("ChallengeMode/DownwindBlitzRules");
        case ChallengeType::CompZone:
            return Term("ChallengeMode/CompZoneRules");
        case ChallengeType::TimeTrial:
            return Term("ChallengeMode/TimeTrialRules");
        case ChallengeType::TokenCollector:
        case ChallengeType::PhotoShoot:
        case ChallengeType::PerfectRun:
            return "Rules is rules";  // kinds not playable yet
        case ChallengeType::OnDemand:
            return Term("ChallengeMode/OnDemandRules");
        case ChallengeType::None:
            break;
    }
    return "CHALLENGE UNKNOWN";
}

std::string CommonStrings::StringForFreeride() {
    return "FREERIDE";
}

// Fixed English throughout: no lesson name passes through Term, so these stay the same in every
// language.
std::string CommonStrings::StringForTutorialType(TutorialType tutorialType) {
    switch (tutorialType) {
        case TutorialType::KiteControl:
            return "KITE CONTROL";
        case TutorialType::BodyDragging:
            return "BODY DRAGGING";
        case TutorialType::BoardStarts:
            return "BOARD STARTS";
        case TutorialType::BoardControl:
            return "BOARD CONTROL";
        case TutorialType::ChangeDirection:
            return "CHANGING DIRECTION";
        case TutorialType::CarvingTurns:
            return "CARVING TURNS";
        case TutorialType::FirstJumps:
            return "FIRST JUMPS";
        case TutorialType::AdvancedJumping:
            return "ADVANCED JUMPING";
        case TutorialType::Grabs:
            return "BOARD GRABS";
        case TutorialType::BoardOffs:
            return "BOARD OFFS";
        case TutorialType::UnHooked:
            return "RIDING UNHOOKED";
        case TutorialType::None:
            break;
    }
    return "TUTORIAL UNKNOWN";
}

// ALL and NONE do not name a single trick, so they are listed only to reach the fallback.
// FRONT_180 is the one trick here with fixed English instead of a term.
std::string CommonStrings::StringForAirTrickType(AirTrickType airTrickType) {
    switch (airTrickType) {
        case AirTrickType::JUMP:
            return Term("ChallengeMode/OnDemandJumpStraight");
        case AirTrickType::BACK_180:
            return Term("ChallengeMode/OnDemandJumpBack180");
        case AirTrickType::BACK_360:
            return Term("ChallengeMode/OnDemandJumpBack360");
        case AirTrickType::BACK_540:
            return Term("ChallengeMode/OnDemandJumpBack540");
        case AirTrickType::FRONT_180:
            return "FRONT 180";
        case AirTrickType::FRONT_360:
            return Term("ChallengeMode/OnDemandJumpFront360");
        case AirTrickType::FRONT_540:
            return Term("ChallengeMode/OnDemandJumpFront540");
        case AirTrickType::HOOKED_RALEY:
            return Term("ChallengeMode/OnDemandJumpRaley");
        case AirTrickType::ALL:
        case AirTrickType::NONE:
            break;
    }
    return "Unknown";
}

// Built like StringForAirTrickType: NONE and ALL fall to "Unknown", and the stallfish, slob and
// melon grabs have fixed English names.
std::string CommonStrings::StringForGrabType(BoardGrabType grabType) {
    switch (grabType) {
        case BoardGrabType::BACK_TAIL:
            return Term("ChallengeMode/OnDemandGrabTail");
        case BoardGrabType::BACK_INDY:
            return Term("ChallengeMode/OnDemandGrabIndy");
        case BoardGrabType::BACK_CRAIL:
            return Term("ChallengeMode/OnDemandGrabCrail");
        case BoardGrabType::BACK_NUCLEAR:
            return Term("ChallengeMode/OnDemandGrabNuclear");
        case BoardGrabType::BACK_STALLFISH:
            return "STALLFISH GRAB";
        case BoardGrabType::FRONT_SEATBELT:
            return Term("ChallengeMode/OnDemandGrabSeatbelt");
        case BoardGrabType::FRONT_MUTE:
            return Term("ChallengeMode/OnDemandGrabMute");
        case BoardGrabType::FRONT_SLOB:
            return "SLOB GRAB";
        case BoardGrabType::FRONT_NOSE:
            return Term("ChallengeMode/OnDemandGrabNose");
        case BoardGrabType::FRONT_LIEN:
            return Term("ChallengeMode/OnDemandGrabLien");
        case BoardGrabType::FRONT_MELON:
            return "MELON GRAB";
        case BoardGrabType::NONE:
        case BoardGrabType::ALL:
            break;
    }
    return "Unknown";
}

// Any wind other than the two listed gets "_12", so a new wind speed needs its own case if it is
// to have another kite. The result becomes part of a texture path, so it has to match the names of
// the textures.
std::string CommonStrings::KiteSizeForWindString(WindSpeed windSpeed) {
    switch (windSpeed) {
        case WindSpeed::kt32:
            return "_7";
        case WindSpeed::kt24:
            return "_9";
        default:
            return "_12";
    }
}

// The cut is made before formatting because F1 alone would round: 2.99 becomes 29.9, is cut to 29
// and gives 2.9, where formatting it directly would show 3.0. Negative values move toward zero as
// well, so -2.99 gives -2.9.
std::string CommonStrings::ToStringF1(float value) {
    // Truncate in float (no int cast, which would be undefined for large values).
    const float tenths = std::trunc(value * 10.0f) / 10.0f;
    return eng::fmt::Number(tenths, "F1");
}

// Gives one digit only: 7 gives "7", while 0, -3 and 10 all give "0". A caller with a larger
// number has to split it into digits first.
std::string CommonStrings::StringFor0to9(int value) {
    if (value >= 1 && value <= 9) return std::to_string(value);
    return std::string(zero);
}
