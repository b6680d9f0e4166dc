#pragma once
// The toolkit's stateless maths: a float tolerance test, headings and tilts of vectors in degrees,
// angle sums wrapped into one turn, clock parts of a number of seconds and a segment-crossing test in
// the horizontal plane. Every angle is in degrees; the horizontal plane is x-z with y up.
#include "engine/math/Vector3.h"

class QVAMath {
public:
    QVAMath() = delete;

    static constexpr float cRadToDeg = 57.29578f;  // degrees per radian
    static constexpr float cTolerance = 0.0001f;   // the widest gap Approximately accepts

    // |targetVal - floatVal| <= 0.0001; false when either is not a number.
    static bool Approximately(float floatVal, float targetVal);

    // Heading of the x-z part in [-180, 180): 0 along +x, -90 along +z, 90 along -z.
    static float Vector3_AngleXZ(eng::Vector3 vec3);
    // Angle of the y-z part in (-180, 180], from +y toward +z.
    static float Vector3_AngleYZ(eng::Vector3 vec3);
    // Angle of the x-y part in (-180, 180], from +x toward +y.
    static float Vector3_AngleXY(eng::Vector3 vec3);

    // Sum or difference brought back into [-180, 180] by one correction of a full turn; inputs
    // beyond one turn may stay outside.
    static float Angle_Add(float ang1, float ang2);
    static float Angle_Sub(float ang1, float ang2);
    static float Angle_AsNegative(float angle);
    static float Angle_AsPositive(float angle);

    // Whole hours, minutes and seconds, each truncated toward zero (negative times stay negative).
    static void SecondsToHoursMinsSecs(float seconds, int& hours, int& mins, int& secs);
    // As above with the hours folded into the minutes.
    static void SecondsToMinsSecs(float seconds, int& mins, int& secs);

    // Segment p1-p2 meets segment p3-p4 in the x-z plane (heights ignored). End points count;
    // parallel and collinear segments never meet.
    static bool FasterLineSegmentIntersectionXZ(eng::Vector3 p1, eng::Vector3 p2, eng::Vector3 p3,
                                                eng::Vector3 p4);
};
