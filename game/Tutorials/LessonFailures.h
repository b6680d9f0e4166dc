#pragma once
// Why a leg of a lesson failed, and a row of a lesson's failure table: the report the profile counts
// for a reason and the panel that explains it. A lesson's table lists only the reasons it knows; its
// order is the panels' precedence when a leg records more than one.
#include <cstdint>

enum class LessonFailure : uint8_t {
    KiteCollision,
    TerrainCollision,
    Boundary,        // the riding area left
    CourseBoundary,  // a buoy or the course's edge
    NotFollowing,
    WrongWay,
    WrongWayLeftRight,  // a gate of the other group
    TurnSooner,
    SatDown,
    Wipeout,
    Count
};

// The profile's failure reports, one analytics key each.
enum class FailureReport : uint8_t { KiteCollision, TerrainBoundary, CourseBoundary, SatDown };

template <class UI>
struct LessonFailureRow {
    LessonFailure reason;
    FailureReport report;
    void (UI::*panel)(bool show, bool immediately);
};
